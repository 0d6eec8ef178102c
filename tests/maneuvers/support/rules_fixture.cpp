#include "rules_fixture.h"

#include "core/defines.h"
#include "entities/area.h"
#include "entities/device.h"
#include "entities/entitymanager.h"
#include "entities/panel.h"
#include "entities/zone.h"
#include "maneuvers/maneuvermanager.h"

namespace RulesFixture {

void reset()
{
    ManeuverManager::instance()->clear();
    EntityManager::instance()->clear();
}

void build()
{
    reset();
    EntityManager* store = EntityManager::instance();
    store->addEntity(new Panel(0, QStringLiteral("Panel 1"), 1), false);
    store->addEntity(new Area(0, QStringLiteral("Ground"), 1), false);
    store->addEntity(new Zone(3, QStringLiteral("Stairs {B}"), 0, 1, 0), false);
    store->addEntity(new Device(1, 6, Defines::ELEMENTARY_TYPE_MCP, QStringLiteral("Lobby [A]"), 3, 1, 0, {0, 0}, {0, 0}),
                     false);
}

} // namespace RulesFixture
