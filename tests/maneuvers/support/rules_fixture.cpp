/*
 * Sets up and empties the process-wide entity and rule stores for the rule tests, and gives small
 * helpers that reduce cause and effect lists to their ids and turn JSON text into an object. build
 * always calls reset first, so each call yields the same installation whatever an earlier test
 * left in the stores.
 */
#include "rules_fixture.h"

#include "core/defines.h"
#include "entities/area.h"
#include "entities/device.h"
#include "entities/entitymanager.h"
#include "entities/panel.h"
#include "entities/zone.h"
#include "maneuvers/cause.h"
#include "maneuvers/effect.h"
#include "maneuvers/maneuvermanager.h"

#include <QJsonDocument>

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

QList<int> causeIds(const QList<Cause*>& causes)
{
    QList<int> ids;
    for (const Cause* cause : causes)
        ids.append(cause->getCauseId());
    return ids;
}

QList<int> effectIds(const QList<Effect*>& effects)
{
    QList<int> ids;
    for (const Effect* effect : effects)
        ids.append(effect->getEffectId());
    return ids;
}

QJsonObject parse(const QString& text)
{
    // Text that is not valid JSON, or whose top level is an array, gives an empty object, since
    // fromJson then returns a null document and object() of a non-object document is empty.
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

} // namespace RulesFixture
