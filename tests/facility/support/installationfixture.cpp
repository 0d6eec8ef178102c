/*
 * Builds fixed installations in the process-wide store and rule tables for the facility tests. It
 * can also render their contents as comparison rows or as a document without its save date, and
 * write such a document to a file. build and buildTwoPanels each start from reset, so a fixture
 * never mixes with the previous one. Every add in them ignores its return value, so an element the
 * store refuses simply goes missing, and only contents or ruleRows reveal it.
 */
#include "installationfixture.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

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
#include "undateddocument.h"

namespace InstallationFixture {

// Incidents are left alone; only the rule tables and the store are emptied.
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
    // Zone 2 names area 5, which build never creates.
    store->addEntity(new Zone(2, QStringLiteral("Loose"), 5, 1, 0), false);
    // Device ids here are 0-based addresses, while the fixture description counts devices from 1.
    store->addEntity(new Device(0, 0, Defines::ELEMENTARY_TYPE_MCP, QStringLiteral("MCP hall"), 1, 1, 0, {0, 0}, {0, 0}), false);
    store->addEntity(new Device(0, 1, 5, QStringLiteral("in 1"), 1, 1, 0, {2, 0}, {0, 0}), false);
    store->addEntity(new Device(0, 2, 5, QStringLiteral("in 2"), 1, 1, 0, {2, 1}, {0, 0}), false);
    store->addEntity(new Device(0, 3, 7, QStringLiteral("sounder"), 2, 1, 0, {0, 0}, {0, 0}), false);
    store->addEntity(new Device(1, 0, 2, QStringLiteral("smoke"), 1, 1, 0, {0, 0}, {0, 0}), false);
    store->addEntity(new Group(0, QStringLiteral("devices"), Defines::DEVICE, {QStringLiteral("1,0,0,1")}, 1), false);
    store->addEntity(new VModule(0, QStringLiteral("vm"), 1), false);

    ManeuverManager* rules = ManeuverManager::instance();
    rules->addManeuver(new Maneuver(0, 0, QStringLiteral("Alarm hall"), 1, 0));
    // The cause's source list has the same form as the text "1,0,0,1" used for device sources,
    // naming loop 0 number 1, the MCP at address 0.
    rules->addCause(new Cause(0, 0, {1, 0}, {1, 0, 0, 1}, 1, 0));
    rules->addEffect(new Effect(0, 0, {2, 0, 1}, 0x01000000, 5));
}

void buildTwoPanels()
{
    reset();
    EntityManager* store = EntityManager::instance();
    store->addEntity(new Facility(0, QStringLiteral("Two-panel site")), false);
    // Each row makes one panel with its own ip slot, a zone 1 and three devices at addresses 0 to
    // 2. Both panels reuse these numbers, so only the panel tells them apart.
    const struct {
        int panel;
        const char* name;
        const char* ip;
        const char* zone;
        int deviceClass;
        const char* device;
    } panels[] = {
        {0, "Panel A", "10.0.0.10", "Zone A1", Defines::ELEMENTARY_TYPE_OPTO, "smoke A"},
        {1, "Panel B", "10.0.0.11", "Zone B1", Defines::ELEMENTARY_TYPE_MCP, "MCP B"},
    };
    QStringList members;
    for (const auto& p : panels) {
        auto* panel = new Panel(p.panel, QString::fromLatin1(p.name), 1);
        panel->setSlot(QStringLiteral("ip"), Json(QJsonObject{
                                                 {QStringLiteral("ver"), 0},
                                                 {QStringLiteral("ip"), QString::fromLatin1(p.ip)},
                                                 {QStringLiteral("gw"), QStringLiteral("10.0.0.1")},
                                                 {QStringLiteral("msk"), QStringLiteral("255.255.255.0")},
                                                 {QStringLiteral("mode"), 0},
                                                 {QStringLiteral("dns"), QStringLiteral("10.0.0.1")},
                                                 {QStringLiteral("dns2"), QStringLiteral("0.0.0.0")},
                                             }));
        store->addEntity(panel, false);
        store->addEntity(new Zone(1, QString::fromLatin1(p.zone), 0, 1, p.panel), false);
        for (int address = 0; address < 3; ++address) {
            // Descriptions count from 1, so panel A's devices read "smoke A 1" to "smoke A 3".
            store->addEntity(new Device(0, address, p.deviceClass,
                                        QStringLiteral("%1 %2").arg(QString::fromLatin1(p.device)).arg(address + 1),
                                        1, 1, p.panel, {0, 0}, {0, 0}),
                             false);
        }
        // Each panel adds its first device, loop 0 number 1, to the shared group. For panel 1 the
        // member is the DEVICE value followed by ",1,0,1".
        members << QStringLiteral("%1,%2,0,1").arg(int(Defines::DEVICE)).arg(p.panel);
    }
    store->addEntity(new Group(0, QStringLiteral("first of each"), Defines::DEVICE, members, 1), false);
}

QStringList ruleRows()
{
    const ManeuverManager *rules = ManeuverManager::instance();
    QStringList rows;
    // Causes are listed before effects, and each cause row also shows its remote value.
    for (const Cause *c : rules->getCauses(-1, true))
        rows << QStringLiteral("cause %1 %2 remote %3").arg(c->getManId()).arg(c->getSource().toString()).arg(c->getRemote());
    for (const Effect *e : rules->getEffects(-1, true))
        rows << QStringLiteral("effect %1 %2 %3")
                    .arg(e->getManId())
                    .arg(e->getSource().toString(), e->hasTarget() ? QStringLiteral("found") : QStringLiteral("missing"));
    return rows;
}

QJsonObject contents()
{
    // The rule tables go under the "rules" key of the store's document, replacing any key of that
    // name already there.
    QJsonObject root = withoutDate(EntityManager::instance()->toJson().object());
    root.insert(QStringLiteral("rules"), ManeuverManager::instance()->toJson().object());
    return root;
}

void writeFile(const QString& path, const QJsonObject& document, bool compress)
{
    // The document is written compact. When compress is set, the bytes pass through Tools::encrypt
    // before writing.
    QByteArray bytes = QJsonDocument(document).toJson(QJsonDocument::Compact);
    if (compress)
        bytes = Tools::encrypt(bytes);
    QFile file(path);
    // A file that cannot be opened is left unwritten without any error. QFile closes it when it
    // goes out of scope.
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

} // namespace InstallationFixture
