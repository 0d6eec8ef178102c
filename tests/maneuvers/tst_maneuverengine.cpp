#include <QSignalSpy>
#include <QTest>

#include "simfixture.h"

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

Incident *addIncident(const QString &source, int type, int subType, int delay = 0, bool logicNot = false,
                      bool enabled = true)
{
    auto *incident = new Incident(EntitySource(source), type, subType, logicNot, enabled);
    incident->setDelay(delay);
    IncidentManager::instance()->append(incident);
    return incident;
}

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
    list->start();
    QObject::disconnect(logged);
    QObject::disconnect(ended);
    outcome.log = render(entries);
    return outcome;
}

// What the log says of incident number n on device 1, Alarm/any, delay 0.
QString alarmText(int address, const QString &subType = QStringLiteral("any"), int delay = 0)
{
    return QStringLiteral("Device %1, Loop 1 , Panel 1  alarm %2; delay: %3").arg(address).arg(subType).arg(delay);
}

} // namespace

class TestManeuverEngine : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        resetWorld();
        buildInstallation();
    }

    void cleanupTestCase() { resetWorld(); }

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
        QTest::newRow("delay-only incident")
            << "delay only"
            << QStringList{"I 1 Processing incident 1: delay: 3; enabled: true",
                           "I 3002 Processing incident 2: " + alarmText(1) + "; enabled: true",
                           "I 3005 Running incident 2: " + alarmText(1),
                           "A 3006 effect=1,0,0,2 cause=0 maneuver=0 delay=0"}
            << 1;
        QTest::newRow("AND maneuver fires once")
            << "and"
            << QStringList{"I 1 " + p1 + alarmText(1) + "; enabled: true", "I 5 " + r1 + alarmText(1),
                           "I 6 Processing incident 2: " + alarmText(3) + "; enabled: true",
                           "I 13 Running incident 2: " + alarmText(3),
                           "A 14 effect=1,0,0,2 cause=1 maneuver=0 delay=0",
                           "I 15 Processing incident 3: " + alarmText(1) + "; enabled: true",
                           "I 26 Running incident 3: " + alarmText(1)}
            << 1;
        QTest::newRow("disabled incident")
            << "disabled"
            << QStringList{"I 1 " + p1 + alarmText(1) + "; enabled: false",
                           "I 2 Processing incident 2: " + alarmText(1) + "; enabled: true",
                           "I 7 Running incident 2: " + alarmText(1),
                           "A 8 effect=1,0,0,2 cause=0 maneuver=0 delay=0"}
            << 1;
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
            addCause(m, device(1), Cause::Alarm, Cause::AnyAlarm, 2);
            addEffect(m, device(2));
            for (int i = 0; i < 3; ++i)
                addIncident(device(1), Cause::Alarm, Cause::AnyAlarm);
        } else if (scenario == "delay only") {
            const int m = addManeuver();
            addCause(m, device(1), Cause::Alarm, Cause::AnyAlarm);
            addEffect(m, device(2));
            addIncident(QString(), Cause::Undefined, 1, 3);
            addIncident(device(1), Cause::Alarm, Cause::AnyAlarm);
        } else if (scenario == "and") {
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
        }
        const Outcome outcome = runList();
        QCOMPARE(outcome.log, expected);
        QCOMPARE(outcome.finished, QList<int>{total});
    }
};

QTEST_GUILESS_MAIN(TestManeuverEngine)
#include "tst_maneuverengine.moc"
