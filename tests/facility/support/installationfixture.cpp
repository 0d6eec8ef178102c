#include "installationfixture.h"

#include <QFile>
#include <QJsonDocument>

#include "core/defines.h"
#include "core/tools.h"
#include "entities/area.h"
#include "entities/device.h"
#include "entities/entitymanager.h"
#include "entities/facility.h"
#include "entities/group.h"
#include "entities/panel.h"
#include "entities/vmodule.h"
#include "entities/zone.h"
#include "maneuvers/cause.h"
#include "maneuvers/effect.h"
#include "maneuvers/maneuver.h"
#include "maneuvers/maneuvermanager.h"

namespace InstallationFixture {

void reset()
{
    ManeuverManager::instance()->clear();
    EntityManager::instance()->clear();
}

void build()
{
    reset();
    EntityManager* store = EntityManager::instance();
    store->addEntity(new Facility(0, QStringLiteral("Site \"North\"")), false);
    store->addEntity(new Panel(0, QStringLiteral("Panel 1"), 1), false);
    store->addEntity(new Area(0, QStringLiteral("Ground"), 1), false);
    store->addEntity(new Zone(1, QStringLiteral("Hall [A]"), 0, 1, 0), false);
    store->addEntity(new Zone(2, QStringLiteral("Loose"), 5, 1, 0), false);
    store->addEntity(new Device(0, 0, Defines::ELEMENTARY_TYPE_MCP, QStringLiteral("MCP hall"), 1, 1, 0, {0, 0}, {0, 0}), false);
    store->addEntity(new Device(0, 1, 5, QStringLiteral("in 1"), 1, 1, 0, {2, 0}, {0, 0}), false);
    store->addEntity(new Device(0, 2, 5, QStringLiteral("in 2"), 1, 1, 0, {2, 1}, {0, 0}), false);
    store->addEntity(new Device(0, 3, 7, QStringLiteral("sounder"), 2, 1, 0, {0, 0}, {0, 0}), false);
    store->addEntity(new Device(1, 0, 2, QStringLiteral("smoke"), 1, 1, 0, {0, 0}, {0, 0}), false);
    store->addEntity(new Group(0, QStringLiteral("devices"), Defines::DEVICE, {QStringLiteral("1,0,0,1")}, 1), false);
    store->addEntity(new VModule(0, QStringLiteral("vm"), 1), false);

    ManeuverManager* rules = ManeuverManager::instance();
    rules->addManeuver(new Maneuver(0, 0, QStringLiteral("Alarm hall"), 1, 0));
    rules->addCause(new Cause(0, 0, {1, 0}, {1, 0, 0, 1}, 1, 0));
    rules->addEffect(new Effect(0, 0, {2, 0, 1}, 0x01000000, 5));
}

QJsonObject contents()
{
    QJsonObject root = EntityManager::instance()->toJson().object();
    QJsonObject settings = root.value(QStringLiteral("settings")).toObject();
    settings.remove(QStringLiteral("date"));
    root.insert(QStringLiteral("settings"), settings);
    root.insert(QStringLiteral("rules"), ManeuverManager::instance()->toJson().object());
    return root;
}

void writeFile(const QString& path, const QJsonObject& document, bool compress)
{
    QByteArray bytes = QJsonDocument(document).toJson(QJsonDocument::Compact);
    if (compress)
        bytes = Tools::encrypt(bytes);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

} // namespace InstallationFixture
