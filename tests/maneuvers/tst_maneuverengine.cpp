#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include "simfixture.h"
#include "simtest.h"

#include "core/entitysource.h"
#include "entities/entity.h"
#include "entities/entitymanager.h"
#include "maneuvers/cause.h"
#include "maneuvers/effect.h"
#include "maneuvers/incident.h"
#include "maneuvers/incidentmanager.h"
#include "maneuvers/maneuver.h"
#include "maneuvers/maneuverengine.h"
#include "maneuvers/maneuvermanager.h"

using namespace SimFixture;

namespace {

// Builds an incident from the given fields, appends it to the shared list and returns it;
// clearOwnedList later deletes it. The defaults give an enabled, plain incident with no delay.
Incident *addIncident(const QString &source, int type, int subType, int delay = 0, bool logicNot = false,
                      bool enabled = true)
{
    auto *incident = new Incident(EntitySource(source), type, subType, logicNot, enabled);
    incident->setDelay(delay);
    IncidentManager::instance()->append(incident);
    return incident;
}

// Holds what one run of the list passed on: the rendered log lines in order, and one entry for
// each finished emission. A run that finishes once therefore yields a single total.
struct Outcome
{
    QStringList log;
    QList<int> finished;
};

// Runs the incident list and collects what the list passes on.
Outcome runList()
{
    Outcome outcome;
    IncidentManager *list = IncidentManager::instance();
    QList<Json> entries;
    auto logged = QObject::connect(list, &IncidentManager::activated, [&](Json json) { entries.append(json); });
    auto ended = QObject::connect(list, &IncidentManager::finished, [&](int total) { outcome.finished.append(total); });
    // Both lambdas capture locals by reference and are disconnected right after start(). Anything
    // the run reports after start() returns is not collected, so callers use this only for runs
    // that end inside start().
    list->start();
    QObject::disconnect(logged);
    QObject::disconnect(ended);
    outcome.log = render(entries);
    return outcome;
}

// Real time with 10 ms per second of delay; with a delay given, a rule device 1 -> device 2.
void useRealTime(int ruleDelay = -1)
{
    ManeuverEngine *engine = ManeuverEngine::instance();
    engine->setRealTime(true);
    engine->setMsPerSecond(10);
    // The default of -1 stops here and sets only the timing. A value of 0 or more also adds the
    // rule, so a rule delay of 3 waits 30 ms.
    if (ruleDelay < 0)
        return;
    // When no other maneuver exists, this one is maneuver 0, as the "maneuver=0" log lines show.
    // clearingStopsARun relies on this when it calls addEffect(0, ...).
    const int m = addManeuver();
    addCause(m, device(1), Cause::Alarm, Cause::AnyAlarm);
    addEffect(m, device(2), ruleDelay);
}

// What the log says of incident number n on device 1, Alarm/any, delay 0.
QString alarmText(int address, const QString &subType = QStringLiteral("any"), int delay = 0)
{
    // The address fills in the device number and subType the text after "alarm". For example,
    // alarmText(3) gives "Device 3, Loop 1 , Panel 1  alarm any; delay: 0".
    return QStringLiteral("Device %1, Loop 1 , Panel 1  alarm %2; delay: %3").arg(address).arg(subType).arg(delay);
}

} // namespace

class TestManeuverEngine : public SimTest
{
    Q_OBJECT

private slots:
    // Each row names a scenario built in scenarios(), the log it must produce, and the total that
    // finished must carry; in every row the total equals the number of A lines. Delays show in the
    // stamps: the effect delayed by 5, after Running at 5, is stamped 5006, and an incident delay
    // of 3 puts the next Processing line at 3002.
    void scenarios_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("total");

        const QString p1 = "Processing incident 1: ";
        const QString r1 = "Running incident 1: ";
        QTest::newRow("no rules") << "no rules"
                                  << QStringList{"I 1 " + p1 + alarmText(1) + "; enabled: true",
                                                 "I 5 " + r1 + alarmText(1)}
                                  << 0;
        QTest::newRow("delayed effect")
            << "delayed effect"
            << QStringList{"I 1 " + p1 + alarmText(1) + "; enabled: true", "I 5 " + r1 + alarmText(1),
                           "A 5006 effect=1,0,0,2 cause=0 maneuver=0 delay=5"}
            << 1;
        // The cause needs two matches. The first incident only counts; the second and third each
        // fire, giving two A lines and a total of 2.
        QTest::newRow("cause needs two events")
            << "count of 2"
            << QStringList{"I 1 " + p1 + alarmText(1) + "; enabled: true", "I 5 " + r1 + alarmText(1),
                           "I 6 Processing incident 2: " + alarmText(1) + "; enabled: true",
                           "I 13 Running incident 2: " + alarmText(1),
                           "A 14 effect=1,0,0,2 cause=0 maneuver=0 delay=0",
                           "I 15 Processing incident 3: " + alarmText(1) + "; enabled: true",
                           "I 26 Running incident 3: " + alarmText(1),
                           "A 27 effect=1,0,0,2 cause=0 maneuver=0 delay=0"}
            << 2;
        // An empty source of type Undefined only waits. It logs Processing but no Running line,
        // and the next incident starts 3000 later.
        QTest::newRow("delay-only incident")
            << "delay only"
            << QStringList{"I 1 Processing incident 1: delay: 3; enabled: true",
                           "I 3002 Processing incident 2: " + alarmText(1) + "; enabled: true",
                           "I 3005 Running incident 2: " + alarmText(1),
                           "A 3006 effect=1,0,0,2 cause=0 maneuver=0 delay=0"}
            << 1;
        // Incidents 1 and 2 each satisfy one cause of the AND maneuver, which fires on the second,
        // reported as cause=1. The repeated device 1 alarm in incident 3 does not fire it again.
        QTest::newRow("AND maneuver fires once")
            << "and"
            << QStringList{"I 1 " + p1 + alarmText(1) + "; enabled: true", "I 5 " + r1 + alarmText(1),
                           "I 6 Processing incident 2: " + alarmText(3) + "; enabled: true",
                           "I 13 Running incident 2: " + alarmText(3),
                           "A 14 effect=1,0,0,2 cause=1 maneuver=0 delay=0",
                           "I 15 Processing incident 3: " + alarmText(1) + "; enabled: true",
                           "I 26 Running incident 3: " + alarmText(1)}
            << 1;
        // A disabled incident logs Processing with enabled: false and nothing else, so the next
        // incident follows one step later, at stamp 2.
        QTest::newRow("disabled incident")
            << "disabled"
            << QStringList{"I 1 " + p1 + alarmText(1) + "; enabled: false",
                           "I 2 Processing incident 2: " + alarmText(1) + "; enabled: true",
                           "I 7 Running incident 2: " + alarmText(1),
                           "A 8 effect=1,0,0,2 cause=0 maneuver=0 delay=0"}
            << 1;
        // The list must end also when its last incident is disabled after effects have run.
        QTest::newRow("disabled incident last")
            << "disabled last"
            << QStringList{"I 1 " + p1 + alarmText(1) + "; enabled: true", "I 5 " + r1 + alarmText(1),
                           "A 6 effect=1,0,0,2 cause=0 maneuver=0 delay=0",
                           "I 7 Processing incident 2: " + alarmText(1) + "; enabled: false"}
            << 1;
        // In debug mode the parents of the incident's source are walked depth first, each level
        // indented two more spaces. Source 7,0 is reached from both 2,0,1 and 6,0,0; the second
        // time it is reported as already processed and not walked again. No rules exist, so the
        // total is 0.
        QTest::newRow("debug lines walk the parents once")
            << "debug"
            << QStringList{"I 1 " + p1 + alarmText(1) + "; enabled: true",
                           "I 5 " + r1 + alarmText(1),
                           "D 6 Processing source: 1,0,0,1",
                           "D 7 Processing parents of 1,0,0,1",
                           "D 8   Processing source: 2,0,1",
                           "D 9   Processing parents of 2,0,1",
                           "D 10     Processing source: 3,0",
                           "D 11     Processing parents of 3,0",
                           "D 12     Processing source ends",
                           "D 13     Processing source: 7,0",
                           "D 14     Processing parents of 7,0",
                           "D 15     Processing source ends",
                           "D 16   Processing source ends",
                           "D 17   Processing source: 6,0,0",
                           "D 18   Processing parents of 6,0,0",
                           "D 19     Processing source: 7,0",
                           "D 20     Already processed: 7,0",
                           "D 21     Processing source ends",
                           "D 22   Processing source ends",
                           "D 23 Processing source ends",
                           "D 24 Processing incident 1 ends"}
            << 0;
    }

    void scenarios()
    {
        QFETCH(QString, scenario);
        QFETCH(QStringList, expected);
        QFETCH(int, total);
        // Debug mode is set on both branches, so the "no rules" scenario runs with it switched off
        // explicitly.
        if (scenario == "no rules" || scenario == "debug") {
            ManeuverEngine::instance()->setDebugMode(scenario == "debug");
            addIncident(device(1), Cause::Alarm, Cause::AnyAlarm);
        } else if (scenario == "delayed effect") {
            const int m = addManeuver();
            addCause(m, device(1), Cause::Alarm, Cause::AnyAlarm);
            addEffect(m, device(2), 5);
            addIncident(device(1), Cause::Alarm, Cause::AnyAlarm);
        } else if (scenario == "count of 2") {
            const int m = addManeuver();
            // The fifth argument is the cause's count: here two matches are needed before the
            // maneuver fires.
            addCause(m, device(1), Cause::Alarm, Cause::AnyAlarm, 2);
            addEffect(m, device(2));
            for (int i = 0; i < 3; ++i)
                addIncident(device(1), Cause::Alarm, Cause::AnyAlarm);
        } else if (scenario == "delay only") {
            const int m = addManeuver();
            addCause(m, device(1), Cause::Alarm, Cause::AnyAlarm);
            addEffect(m, device(2));
            // Empty source, type Undefined, subtype 1 and a delay of 3 make an incident that only
            // waits.
            addIncident(QString(), Cause::Undefined, 1, 3);
            addIncident(device(1), Cause::Alarm, Cause::AnyAlarm);
        } else if (scenario == "and") {
            // Passing true gives the maneuver that needs all of its causes, the AND case.
            const int m = addManeuver(true);
            addCause(m, device(1), Cause::Alarm, Cause::AnyAlarm);
            addCause(m, device(3), Cause::Alarm, Cause::AnyAlarm);
            addEffect(m, device(2));
            addIncident(device(1), Cause::Alarm, Cause::AnyAlarm);
            addIncident(device(3), Cause::Alarm, Cause::AnyAlarm);
            addIncident(device(1), Cause::Alarm, Cause::AnyAlarm);
        } else if (scenario == "disabled") {
            const int m = addManeuver();
            addCause(m, device(1), Cause::Alarm, Cause::AnyAlarm);
            addEffect(m, device(2));
            addIncident(device(1), Cause::Alarm, Cause::AnyAlarm, 0, false, false);
            addIncident(device(1), Cause::Alarm, Cause::AnyAlarm);
        } else if (scenario == "disabled last") {
            const int m = addManeuver();
            addCause(m, device(1), Cause::Alarm, Cause::AnyAlarm);
            addEffect(m, device(2));
            addIncident(device(1), Cause::Alarm, Cause::AnyAlarm);
            addIncident(device(1), Cause::Alarm, Cause::AnyAlarm, 0, false, false);
        }
        // Each scenario must end inside start(), because runList collects only that far. Exactly
        // one finished, carrying the row's total, is expected.
        const Outcome outcome = runList();
        QCOMPARE(outcome.log, expected);
        QCOMPARE(outcome.finished, QList<int>{total});
    }

    // Each row sets one cause and one incident as type, subtype and logic-not, a tweak applied
    // before the run, and whether the maneuver fires. Alarm subtype 1 and fault subtype 0 accept
    // any subtype of their type, technical subtypes must be equal, the key type ignores subtypes,
    // and logic-not must agree on both sides. A zone or panel cause matches a device incident
    // through its parents, and counts once.
    void matching_data()
    {
        QTest::addColumn<QString>("causeSource");
        QTest::addColumn<QList<int>>("cause"); // type, subtype, logic-not
        QTest::addColumn<QString>("incidentSource");
        QTest::addColumn<QList<int>>("incident");
        QTest::addColumn<QString>("tweak");
        QTest::addColumn<int>("fired");

        const QString d1 = device(1);
        QTest::newRow("any alarm takes smoke") << d1 << QList<int>{1, 1, 0} << d1 << QList<int>{1, 4, 0} << "" << 1;
        QTest::newRow("smoke takes smoke") << d1 << QList<int>{1, 4, 0} << d1 << QList<int>{1, 4, 0} << "" << 1;
        QTest::newRow("heat refuses smoke") << d1 << QList<int>{1, 5, 0} << d1 << QList<int>{1, 4, 0} << "" << 0;
        QTest::newRow("any fault takes power") << d1 << QList<int>{2, 0, 0} << d1 << QList<int>{2, 1, 0} << "" << 1;
        QTest::newRow("sounder fault refuses power") << d1 << QList<int>{2, 2, 0} << d1 << QList<int>{2, 1, 0} << "" << 0;
        QTest::newRow("tech needs the exact subtype") << d1 << QList<int>{3, 0, 0} << d1 << QList<int>{3, 1, 0} << "" << 0;
        QTest::newRow("tech on takes on") << d1 << QList<int>{3, 0, 0} << d1 << QList<int>{3, 0, 0} << "" << 1;
        QTest::newRow("key ignores the subtype") << "7,0" << QList<int>{8, 3, 0} << "7,0" << QList<int>{8, -1, 0} << "" << 1;
        QTest::newRow("type must match") << d1 << QList<int>{1, 1, 0} << d1 << QList<int>{2, 0, 0} << "" << 0;
        QTest::newRow("negated cause refuses plain") << d1 << QList<int>{1, 1, 1} << d1 << QList<int>{1, 1, 0} << "" << 0;
        QTest::newRow("negated takes negated") << d1 << QList<int>{1, 1, 1} << d1 << QList<int>{1, 1, 1} << "" << 1;
        QTest::newRow("plain cause refuses negated") << d1 << QList<int>{1, 1, 0} << d1 << QList<int>{1, 1, 1} << "" << 0;
        QTest::newRow("zone cause through the device") << zone(1) << QList<int>{1, 1, 0} << d1 << QList<int>{1, 1, 0} << "" << 1;
        QTest::newRow("panel cause through zone and loop, once")
            << "7,0" << QList<int>{1, 1, 0} << d1 << QList<int>{1, 1, 0} << "" << 1;
        QTest::newRow("disabled maneuver") << d1 << QList<int>{1, 1, 0} << d1 << QList<int>{1, 1, 0} << "maneuver off" << 0;
        // With device 1 disabled, the walk from the incident stops there, so the zone cause never
        // sees the alarm.
        QTest::newRow("disabled entity is not searched")
            << zone(1) << QList<int>{1, 1, 0} << d1 << QList<int>{1, 1, 0} << "entity off" << 0;
        // The effect targets device 9, the same source the "unknown source" row uses, and the
        // maneuver then reports no activation.
        QTest::newRow("effect without target") << d1 << QList<int>{1, 1, 0} << d1 << QList<int>{1, 1, 0} << "no target" << 0;
        QTest::newRow("unknown source") << d1 << QList<int>{1, 1, 0} << device(9) << QList<int>{1, 1, 0} << "" << 0;
    }

    void matching()
    {
        QFETCH(QString, causeSource);
        QFETCH(QList<int>, cause);
        QFETCH(QString, incidentSource);
        QFETCH(QList<int>, incident);
        QFETCH(QString, tweak);
        QFETCH(int, fired);
        const int m = addManeuver();
        // cause[2] is the logic-not flag. The count is fixed at 1, so a single matching incident
        // decides.
        addCause(m, causeSource, cause[0], cause[1], 1, cause[2]);
        addEffect(m, tweak == "no target" ? device(9) : device(2));
        if (tweak == "maneuver off")
            ManeuverManager::instance()->getManeuver(m)->setDisabled(true);
        if (tweak == "entity off")
            EntityManager::instance()->getEntity(device(1))->setDisabled(true);
        // incident[2] is passed as logicNot, with a delay of 0.
        addIncident(incidentSource, incident[0], incident[1], 0, incident[2]);
        const Outcome outcome = runList();
        // Three checks must agree: the total from finished, the number of A lines, and whether
        // device 2 became active.
        QCOMPARE(outcome.finished, QList<int>{fired});
        QCOMPARE(outcome.log.filter(QRegularExpression("^A ")).size(), fired);
        QCOMPARE(EntityManager::instance()->getEntity(device(2))->isActive(), fired == 1);
    }

    void hitsCountEveryMatch()
    {
        // An OR maneuver with a count of 3 fires on the third match and every later one; the
        // same cause matching twice brings an AND maneuver of two causes to its count, as the
        // panel counts it.
        const int orId = addManeuver();
        addCause(orId, device(1), Cause::Alarm, Cause::AnyAlarm, 3);
        addEffect(orId, device(2));
        // This second maneuver's effect targets device 3, which tells its A lines apart from the
        // OR maneuver's lines for device 2.
        const int andId = addManeuver(true);
        addCause(andId, device(1), Cause::Alarm, Cause::AnyAlarm);
        addCause(andId, device(4), Cause::Alarm, Cause::AnyAlarm);
        addEffect(andId, device(3));
        // Five device 1 alarms: the AND maneuver reaches its two hits on the second, and the OR
        // maneuver reaches its count of 3 on the third and fires again on the fourth and fifth.
        // That makes four activations in all.
        for (int i = 0; i < 5; ++i)
            addIncident(device(1), Cause::Alarm, Cause::AnyAlarm);
        const Outcome outcome = runList();
        const QStringList fired = outcome.log.filter(QRegularExpression("^A "));
        QCOMPARE(fired.size(), 4);
        QVERIFY(fired[0].contains("effect=1,0,0,3")); // AND: second match of the same cause
        QVERIFY(fired[1].contains("effect=1,0,0,2")); // OR: third match
        QVERIFY(fired[2].contains("effect=1,0,0,2"));
        QVERIFY(fired[3].contains("effect=1,0,0,2"));
        // Hits keep counting after the AND maneuver has fired, one for each incident.
        QCOMPARE(ManeuverManager::instance()->getManeuver(andId)->getHits(), 5);

        // A new run starts from zero.
        const Outcome again = runList();
        // The logs match exactly, stamps included, so hits, the AND maneuver's firing and the
        // stamps all start over with each run.
        QCOMPARE(again.log, outcome.log);
    }

    void endComesAfterEveryDelayedActivation()
    {
        // The longer delay is activated first; the end of the log must still follow it.
        const int m = addManeuver();
        addCause(m, device(1), Cause::Alarm, Cause::AnyAlarm);
        addEffect(m, device(2), 10);
        addEffect(m, device(3), 5);
        addIncident(device(1), Cause::Alarm, Cause::AnyAlarm);
        const Outcome outcome = runList();
        // mid(2) skips the Processing and Running lines. The effects are reported in the order
        // they were added, at 6 + 10 × 1000 and 7 + 5 × 1000.
        QCOMPARE(outcome.log.mid(2), (QStringList{"A 10006 effect=1,0,0,2 cause=0 maneuver=0 delay=10",
                                                 "A 5007 effect=1,0,0,3 cause=0 maneuver=0 delay=5"}));
        // Simulated time ends past 10006, so the run waited out the longer delay even though it
        // was reported first.
        QVERIFY(ManeuverEngine::instance()->getSimulatedTime() > 10006);
    }

    void realTimeCountsEveryActivation()
    {
        // One delayed effect activated twice before its delay ends reports twice, and the run
        // finishes.
        ManeuverEngine *engine = ManeuverEngine::instance();
        // Adds a rule from device 1 to device 2 with a delay of 2, which is 20 ms in real time.
        useRealTime(2);
        addIncident(device(1), Cause::Alarm, Cause::AnyAlarm);
        addIncident(device(1), Cause::Alarm, Cause::AnyAlarm);

        IncidentManager *list = IncidentManager::instance();
        QList<Json> entries;
        auto logged = connect(list, &IncidentManager::activated, this, [&](Json json) { entries.append(json); });
        QSignalSpy finished(list, &IncidentManager::finished);
        list->start();
        // Nothing finishes inside start(), because both activations are still waiting on their 20
        // ms delay.
        QCOMPARE(finished.count(), 0);
        QVERIFY(finished.wait(2000));
        disconnect(logged);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), 2);
        QCOMPARE(engine->getActivatedEffects(), 2);
        // Both A lines carry delay=2 and are stamped 2014 and 2015: the steps after Running at 13,
        // plus 2000 for the delay.
        QCOMPARE(render(entries),
                 (QStringList{"I 1 Processing incident 1: " + alarmText(1) + "; enabled: true",
                              "I 5 Running incident 1: " + alarmText(1),
                              "I 6 Processing incident 2: " + alarmText(1) + "; enabled: true",
                              "I 13 Running incident 2: " + alarmText(1),
                              "A 2014 effect=1,0,0,2 cause=0 maneuver=0 delay=2",
                              "A 2015 effect=1,0,0,2 cause=0 maneuver=0 delay=2"}));
        QVERIFY(!list->isRunning());
    }

    void realTimeNegativeDelaysFinish()
    {
        // Delays below 0 (a hand-edited file) must not leave a real-time run waiting forever.
        useRealTime();
        const int m = addManeuver();
        addCause(m, device(1), Cause::Alarm, Cause::AnyAlarm);
        addEffect(m, device(2), -2);
        addIncident(device(1), Cause::Alarm, Cause::AnyAlarm, -3);
        IncidentManager *list = IncidentManager::instance();
        QSignalSpy finished(list, &IncidentManager::finished);
        list->start();
        // finished may come inside start() or from a timer, so either path is accepted. One
        // activation is counted either way.
        QVERIFY(finished.count() == 1 || finished.wait(2000));
        QCOMPARE(finished.first().first().toInt(), 1);
        QCOMPARE(ManeuverEngine::instance()->getActivatedEffects(), 1);
    }

    void realTimeIncidentDelay()
    {
        // No rule is added, so the total is 0. The incident delay of 3 waits 30 ms.
        useRealTime();
        addIncident(device(1), Cause::Alarm, Cause::AnyAlarm, 3);
        addIncident(device(2), Cause::Alarm, Cause::AnyAlarm);
        IncidentManager *list = IncidentManager::instance();
        QSignalSpy logged(list, &IncidentManager::activated);
        QSignalSpy finished(list, &IncidentManager::finished);
        list->start();
        QCOMPARE(logged.count(), 1); // only "Processing incident 1" until the delay ends
        QVERIFY(finished.wait(2000));
        // After the wait all four lines are in: Processing and Running for each of the two
        // incidents.
        QCOMPARE(logged.count(), 4);
        QCOMPARE(finished.first().first().toInt(), 0);
    }

    // Rows choose what is cleared, the rule delay and the first incident's delay, and whether the
    // clear happens inside the first activation's report or after start() returns. Every row that
    // clears after start() has a delay of 3 pending, so the run is still waiting when the clear
    // comes.
    void clearingStopsARun_data()
    {
        QTest::addColumn<bool>("clearRules"); // else the elements
        QTest::addColumn<int>("ruleDelay");
        QTest::addColumn<int>("incidentDelay");
        QTest::addColumn<bool>("onActivation");
        QTest::newRow("rules, effect delay running") << true << 3 << 0 << false;
        QTest::newRow("rules, from the activation report") << true << 0 << 0 << true;
        QTest::newRow("elements, effect delay running") << false << 3 << 0 << false;
        QTest::newRow("elements, incident delay running") << false << 0 << 3 << false;
        QTest::newRow("elements, from the activation report") << false << 0 << 0 << true;
    }

    void clearingStopsARun()
    {
        // The run stops before anything is deleted; its timers and the steps still on the
        // stack find nothing to act on and report nothing more.
        QFETCH(bool, clearRules);
        QFETCH(int, ruleDelay);
        QFETCH(int, incidentDelay);
        QFETCH(bool, onActivation);
        ManeuverEngine *engine = ManeuverEngine::instance();
        EntityManager *store = EntityManager::instance();
        // One branch clears the rules, the other the elements. Either way the incident list ends
        // up empty as well, as the count check below requires.
        const auto clear = [clearRules, store] {
            if (clearRules)
                ManeuverManager::instance()->clear();
            else
                store->clear();
        };
        useRealTime(ruleDelay);
        addEffect(0, device(3), 0); // a second effect of the same rule, after the first
        addIncident(device(1), Cause::Alarm, Cause::AnyAlarm, incidentDelay);
        addIncident(device(2), Cause::Alarm, Cause::AnyAlarm);
        IncidentManager *list = IncidentManager::instance();
        QSignalSpy logged(list, &IncidentManager::activated);
        QSignalSpy finished(list, &IncidentManager::finished);
        int before = -1;
        // The spy was connected first, so it has already counted the A line when this slot runs,
        // and before becomes 3. Only the first A line triggers the clear.
        auto clearOnce = connect(list, &IncidentManager::activated, this, [&](const Json &json) {
            if (before < 0 && render(json).startsWith(QLatin1Char('A'))) {
                before = int(logged.count());
                clear();
            }
        });
        // Rows that clear after start() returns drop this hook before the run begins.
        if (!onActivation)
            disconnect(clearOnce);

        list->start();
        if (onActivation) {
            QCOMPARE(before, 3); // processing, running, the first activation
        } else {
            // A delay of 3 is pending in these rows, so start() returns with the run still going.
            QVERIFY(list->isRunning());
            before = int(logged.count());
            clear();
        }
        disconnect(clearOnce);
        QVERIFY(engine->isStopped());
        QVERIFY(!list->isRunning());
        QCOMPARE(list->count(), 0);
        QTest::qWait(80);
        // 80 ms covers every 30 ms delay, so a timer that survived the clear would have added
        // lines or a finished by now.
        QCOMPARE(logged.count(), before);
        QCOMPARE(finished.count(), 0);
        // Device 2 is checked only when the rules are cleared while the effect delay is pending.
        // Clearing from the report comes after an effect was already activated, and clearing the
        // elements leaves no installation until it is rebuilt.
        if (clearRules && !onActivation)
            QVERIFY(!store->getEntity(device(2))->isActive());

        // A new run after the clear starts clean.
        if (!clearRules)
            buildInstallation();
        addIncident(device(1), Cause::Alarm, Cause::AnyAlarm);
        list->start();
        QTRY_COMPARE(finished.count(), 1);
        // With the rules gone, the new run matches nothing and totals 0. With the rules kept,
        // device 1 fires both effects, on devices 2 and 3, for a total of 2, after the rule delay
        // where one is set.
        QCOMPARE(finished.first().first().toInt(), clearRules ? 0 : 2);
    }

    void timersOfAStoppedRunStayInIt()
    {
        ManeuverEngine *engine = ManeuverEngine::instance();
        useRealTime(3);
        Entity *target = EntityManager::instance()->getEntity(device(2));
        IncidentManager *list = IncidentManager::instance();
        addIncident(device(1), Cause::Alarm, Cause::AnyAlarm);

        // Stopped, and nothing else started: the effect still acts when its delay ends, silently.
        QSignalSpy logged(list, &IncidentManager::activated);
        list->start();
        list->stop();
        const int afterStop = logged.count();
        // The rule delay of 3 takes 30 ms. The target turns active once it ends, while the log
        // stays at its count from stop().
        QTRY_VERIFY_WITH_TIMEOUT(target->isActive(), 2000);
        QCOMPARE(logged.count(), afterStop);

        // Stopped, then a new run: the old timer may not act inside it.
        list->start();
        list->stop();
        // The second start() scheduled another 30 ms timer. The list is then cleared and given a
        // device 3 incident that no rule takes, so the next run ends inside start().
        list->clearOwnedList();
        addIncident(device(3), Cause::Alarm, Cause::AnyAlarm);
        QSignalSpy finished(list, &IncidentManager::finished);
        list->start();
        QCOMPARE(finished.count(), 1);
        // Device 2 was left active by the first part, yet reads inactive right after the new
        // start. It stays so after 80 ms, past the old timer, and the new run counts no effect.
        QVERIFY(!target->isActive());
        QTest::qWait(80);
        QVERIFY(!target->isActive());
        QCOMPARE(engine->getActivatedEffects(), 0);
    }

    void incidentRemovedDuringItsDelay()
    {
        // No rule is added. The incident's delay of 3 waits 30 ms.
        useRealTime();
        addIncident(device(1), Cause::Alarm, Cause::AnyAlarm, 3);
        IncidentManager *list = IncidentManager::instance();
        QSignalSpy logged(list, &IncidentManager::activated);
        list->start();
        // Clearing the list during the delay ends the run. After 80 ms only the first Processing
        // line exists, so the delay's timer produced nothing more.
        list->clearOwnedList();
        QVERIFY(!list->isRunning());
        QTest::qWait(80);
        QCOMPARE(logged.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestManeuverEngine)
#include "tst_maneuverengine.moc"
