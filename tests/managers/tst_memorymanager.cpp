// Live-object counts next to the stores' counts.
#include "comm/commandcatalogue.h"
#include "entities/device.h"
#include "entities/entitymanager.h"
#include "entities/loop.h"
#include "entities/panel.h"
#include "entities/zone.h"
#include "maneuvers/cause.h"
#include "maneuvers/effect.h"
#include "maneuvers/maneuver.h"
#include "maneuvers/maneuvermanager.h"
#include "managers/memorymanager.h"

#include <QJsonObject>
#include <QTest>

#include <memory>

namespace {

struct Build
{
    int loops = 0;
    int devicesPerLoop = 0;
    int maneuvers = 0;
    int causesPerManeuver = 0;
    int effectsPerManeuver = 0;
};

// Builds the requested installation in the two singleton stores. A panel is added only when loops
// is above zero. Loops are numbered from 0, each with devicesPerLoop devices. Because QVERIFY in a
// void helper only returns from the helper, a failed add is recorded but the calling test still
// goes on to read the counts.
void build(const Build& b)
{
    EntityManager* store = EntityManager::instance();
    if (b.loops > 0)
        QVERIFY(store->addEntity(new Panel(0, QStringLiteral("Panel"), 1), true));
    for (int l = 0; l < b.loops; ++l) {
        QVERIFY(store->addEntity(new Loop(l, 0), true));
        for (int d = 0; d < b.devicesPerLoop; ++d)
            QVERIFY(store->addEntity(new Device(l, d, 1, QString(), 0, 1, 0, {}, {}), true));
    }
    ManeuverManager* rules = ManeuverManager::instance();
    // Cause and effect ids run on across maneuvers so each one is distinct. For example, 2
    // maneuvers with 3 causes each give cause ids 0 to 5.
    int causeId = 0;
    int effectId = 0;
    for (int m = 0; m < b.maneuvers; ++m) {
        QVERIFY(rules->addManeuver(new Maneuver(m, 0, QStringLiteral("M"), 1, 1)));
        for (int c = 0; c < b.causesPerManeuver; ++c)
            QVERIFY(rules->addCause(new Cause(causeId++, m, {1, 1}, {1, 0, 0, c}, 1, 0)));
        for (int e = 0; e < b.effectsPerManeuver; ++e)
            QVERIFY(rules->addEffect(new Effect(effectId++, m, {1, 0, 0, e}, 0, 0)));
    }
}

// Flattens the two-level reading into "group.member" keys, so {"man":{"causes":6}} becomes
// {"man.causes":6}. A group whose value is not an object turns into an empty object and
// contributes nothing.
QJsonObject flat(const QJsonObject& memory)
{
    QJsonObject out;
    for (const QString& group : memory.keys()) {
        const QJsonObject members = memory.value(group).toObject();
        for (auto it = members.begin(); it != members.end(); ++it)
            out.insert(group + '.' + it.key(), it.value());
    }
    return out;
}

} // namespace

class TstMemoryManager : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so each row counts from empty stores
    // even though the managers are singletons that live across tests.
    void init()
    {
        EntityManager::instance()->clear();
        ManeuverManager::instance()->clear();
    }

    void countsStoresAndLiveObjects_data();
    void countsStoresAndLiveObjects();
    void everyCallReadsAfresh();
};

void TstMemoryManager::countsStoresAndLiveObjects_data()
{
    QTest::addColumn<Build>("setup");
    // Objects made outside the stores: an entity, a cause, a command.
    QTest::addColumn<bool>("strays");
    // Expected values, by "group.member"; members not named are 0.
    QTest::addColumn<QVariantMap>("expected");

    // Nothing is built, so every one of the sixteen members is expected to read 0. For the panel
    // row, 1 facility, 1 panel, 1 area, 1 zone, 2 loops and 10 devices give the 16 internal
    // entities.
    QTest::newRow("nothing open") << Build{} << false << QVariantMap{};
    // A panel brings its default area and zone along.
    QTest::newRow("panel, two loops, ten devices")
        << Build{2, 5} << false
        << QVariantMap{{"entities.facilities", 1}, {"entities.panels", 1}, {"entities.areas", 1},
                       {"entities.zones", 1}, {"entities.loops", 2}, {"entities.devices", 10},
                       {"internal.entities", 16}};
    // Two maneuvers times three causes give 6 causes, and two maneuvers times one effect give 2
    // effects. With no strays, the live-object counts equal the stores' counts.
    QTest::newRow("maneuvers with causes and effects")
        << Build{0, 0, 2, 3, 1} << false
        << QVariantMap{{"man.maneuvers", 2}, {"man.causes", 6}, {"man.effects", 2},
                       {"internal.maneuvers", 2}, {"internal.causes", 6}, {"internal.effects", 2}};
    // The store holds 6 entities; the stray zone makes 7 live ones while entities.zones stays 1.
    // Likewise the stored cause plus the stray one make internal.causes 2, and the stray command
    // is the only live command.
    QTest::newRow("objects alive outside the stores")
        << Build{1, 1, 1, 1, 0} << true
        << QVariantMap{{"entities.facilities", 1}, {"entities.panels", 1}, {"entities.areas", 1},
                       {"entities.zones", 1}, {"entities.loops", 1}, {"entities.devices", 1},
                       {"internal.entities", 7}, {"man.maneuvers", 1},
                       {"man.causes", 1}, {"internal.maneuvers", 1}, {"internal.causes", 2},
                       {"internal.commands", 1}};
}

void TstMemoryManager::countsStoresAndLiveObjects()
{
    QFETCH(Build, setup);
    QFETCH(bool, strays);
    QFETCH(QVariantMap, expected);

    build(setup);
    // The strays are held by unique_ptr so they stay alive through the reading and are destroyed
    // when the test returns, even on a failed check.
    std::unique_ptr<Zone> strayEntity;
    std::unique_ptr<Cause> strayCause;
    std::unique_ptr<Command> strayCommand;
    if (strays) {
        strayEntity = std::make_unique<Zone>();
        strayCause = std::make_unique<Cause>();
        strayCommand = std::make_unique<CommandGetDevice>(0, 0, 0, 0, false);
    }

    // The manager is made after the build, and getMemory is read once, so the counts reflect the
    // objects alive at this point.
    MemoryManager memory;
    const QJsonObject counts = flat(memory.getMemory());
    const QStringList members{"entities.facilities", "entities.panels", "entities.areas", "entities.zones",
                              "entities.groups", "entities.vms", "entities.loops", "entities.devices",
                              "man.maneuvers", "man.causes", "man.effects", "internal.commands",
                              "internal.entities", "internal.maneuvers", "internal.causes",
                              "internal.effects"};
    QStringList sortedMembers = members;
    sortedMembers.sort();
    // QJsonObject::keys returns its keys sorted, so the list is sorted before comparing. This
    // checks that exactly these sixteen members are reported, no more and no fewer.
    QCOMPARE(counts.keys(), sortedMembers);
    for (const QString& member : members) {
        QVERIFY2(counts.value(member).isDouble(), qPrintable(member));
        // A member absent from the expected map defaults to 0 through value(member, 0). The
        // failure message names the member and the count actually read.
        QVERIFY2(counts.value(member).toInt() == expected.value(member, 0).toInt(),
                 qPrintable(QStringLiteral("%1: %2").arg(member).arg(counts.value(member).toInt())));
    }
}

// Each getMemory call counts anew. A zone made on the stack shows as one live entity while in
// scope and is gone once its destructor has run, though it was never added to the store.
void TstMemoryManager::everyCallReadsAfresh()
{
    MemoryManager memory;
    QCOMPARE(memory.getMemory().value("internal").toObject().value("entities").toInt(), 0);
    {
        Zone stray;
        QCOMPARE(memory.getMemory().value("internal").toObject().value("entities").toInt(), 1);
    }
    QCOMPARE(memory.getMemory().value("internal").toObject().value("entities").toInt(), 0);
}

QTEST_GUILESS_MAIN(TstMemoryManager)
#include "tst_memorymanager.moc"
