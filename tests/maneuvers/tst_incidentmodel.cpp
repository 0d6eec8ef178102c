/*
 * Tests the incident list model that feeds the simulation: its rows and roles, editing and moving
 * rows, and the log it relays from the maneuver engine. Each test starts from SimTest's
 * four-device installation; rules come from ruleWithDelays, incidents from add(), and LogView
 * records every incidentUpdate so the log can be compared line by line through SimFixture::render.
 * Simulated-time runs finish inside start(), while real-time runs are paced by the engine's
 * ms-per-second setting and awaited through signal spies. Runs can be ended by stop, clear, or
 * clearing the rule or element stores, and none of these emits finished.
 */
#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>

#include "simfixture.h"
#include "simtest.h"

#include "entities/entity.h"
#include "entities/entitymanager.h"
#include "maneuvers/cause.h"
#include "maneuvers/incident.h"
#include "maneuvers/incidentmanager.h"
#include "maneuvers/incidentmodel.h"
#include "maneuvers/maneuverengine.h"
#include "maneuvers/maneuvermanager.h"

using namespace SimFixture;

namespace {

// The log as the view receives it, rendered one line per entry.
struct LogView
{
    explicit LogView(IncidentModel &model)
    {
        // Each entry is appended as it arrives, so entries keep the order in which the model
        // emitted them.
        QObject::connect(&model, &IncidentModel::incidentUpdate, &model,
                         [this](const QJsonObject &json) { entries.append(Json(json)); });
    }
    QStringList lines() const { return render(entries); }
    QList<Json> entries;
};

// Reads SourceRole of every row from top to bottom, giving the row order as source texts.
QStringList sourcesOf(const IncidentModel &model)
{
    QStringList sources;
    for (int row = 0; row < model.rowCount(); ++row)
        sources << model.index(row, 0).data(IncidentModel::SourceRole).toString();
    return sources;
}

// One maneuver whose only cause is any alarm on device 1, with one effect per delay on devices 2,
// 3 and on in order; e.g. {10, 5} puts delay 10 on device 2 and delay 5 on device 3.
void ruleWithDelays(const QList<int> &delays)
{
    const int m = addManeuver();
    addCause(m, device(1), Cause::Alarm, Cause::AnyAlarm);
    for (int i = 0; i < delays.size(); ++i)
        addEffect(m, device(2 + i), delays[i]);
}

// How an incident on device 1 with the default alarm type and no delay reads in the log.
const QString text1 = QStringLiteral("Device 1, Loop 1 , Panel 1  alarm any; delay: 0");

} // namespace

class TestIncidentModel : public SimTest
{
    Q_OBJECT

private slots:
    // counterChanged fires once per add and per successful remove, and once for update and clear
    // together; setData, moves and refused removes (row 3 and -1 on three rows) leave it alone, so
    // the count goes 3, 3, 4, 5.
    void passesTheModelTester()
    {
        IncidentModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy counter(&model, &IncidentModel::counterChanged);
        model.add(device(1));
        // An empty source adds a delay-only row of type 0 whose delay is the second argument, as
        // rolesOfARow checks.
        model.add(QString(), 3);
        model.add(device(2));
        QCOMPARE(counter.count(), 3);
        QCOMPARE(model.property("counter").toInt(), 3);
        QVERIFY(model.setData(model.index(0, 0), 2, IncidentModel::TypeRole));
        QVERIFY(model.moveRows(QModelIndex(), 0, 1, QModelIndex(), 2));
        QVERIFY(!model.remove(3));
        QVERIFY(!model.remove(-1));
        QCOMPARE(counter.count(), 3);
        QVERIFY(model.remove(1));
        QCOMPARE(counter.count(), 4);
        model.update();
        model.clear();
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(counter.count(), 5);
    }

    // A device row starts as alarm type 1, subtype 1, enabled, not inverted, not selected, delay
    // 0, with three types and six subtypes on offer.
    void rolesOfARow()
    {
        IncidentModel model;
        model.add(device(1));
        model.add(QString(), 3);
        const QModelIndex alarm = model.index(0, 0);
        QCOMPARE(alarm.data(IncidentModel::SourceRole).toString(), device(1));
        QCOMPARE(alarm.data(IncidentModel::SourceTextRole).toString(), QString("Device 1, Loop 1 , Panel 1"));
        QCOMPARE(alarm.data(IncidentModel::TypeRole).toInt(), 1);
        QCOMPARE(alarm.data(IncidentModel::SubTypeRole).toInt(), 1);
        QCOMPARE(alarm.data(IncidentModel::LogicNotRole).toBool(), false);
        QCOMPARE(alarm.data(IncidentModel::DelayRole).toInt(), 0);
        QCOMPARE(alarm.data(IncidentModel::EnableRole).toBool(), true);
        QCOMPARE(alarm.data(IncidentModel::SelectedRole).toBool(), false);
        QCOMPARE(alarm.data(IncidentModel::TypeListRole).toJsonArray(),
                 (QJsonArray{QJsonObject{{"text", "alarm"}, {"value", 1}}, QJsonObject{{"text", "fault"}, {"value", 2}},
                             QJsonObject{{"text", "technical"}, {"value", 3}}}));
        const QJsonArray subTypes = alarm.data(IncidentModel::SubTypeListRole).toJsonArray();
        QCOMPARE(subTypes.size(), 6);
        QCOMPARE(subTypes[3].toObject(), (QJsonObject{{"text", "smoke detector"}, {"value", 4}}));

        const QModelIndex delayOnly = model.index(1, 0);
        QCOMPARE(delayOnly.data(IncidentModel::TypeRole).toInt(), 0);
        QCOMPARE(delayOnly.data(IncidentModel::DelayRole).toInt(), 3);
        QCOMPARE(delayOnly.data(IncidentModel::EnableRole).toBool(), true);

        // 267 lies past the model's roles and DisplayRole is not served, so both give an invalid
        // QVariant, as does a root index.
        QVERIFY(!alarm.data(267).isValid());
        QVERIFY(!alarm.data(Qt::DisplayRole).isValid());
        QVERIFY(!model.data(QModelIndex(), IncidentModel::TypeRole).isValid());
        QCOMPARE(model.roleNames().value(266), QByteArray("selectedRole"));
        QCOMPARE(model.columnCount(), 1);
    }

    // Roles are given as numbers: 257 source, 258 source text, 259 type, 260 subtype, 261 logic
    // not, 262 delay, 263 type list, 264 subtype list, 265 enable, 266 selected. changed is the
    // role list of the single dataChanged, and type and subType are what the row holds afterwards,
    // starting from 1 and 1.
    void setData_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QList<int>>("changed");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("subType");

        // Setting the type also resets the subtype and its list, so three roles change: type 2
        // gives subtype 0, type 8 gives -1.
        QTest::newRow("fault resets the subtype") << 259 << QVariant(2) << true << QList<int>{259, 260, 264} << 2 << 0;
        QTest::newRow("key has no subtype") << 259 << QVariant(8) << true << QList<int>{259, 260, 264} << 8 << -1;
        QTest::newRow("subtype") << 260 << QVariant(5) << true << QList<int>{260} << 1 << 5;
        QTest::newRow("logic not") << 261 << QVariant(true) << true << QList<int>{261} << 1 << 1;
        QTest::newRow("delay") << 262 << QVariant(12) << true << QList<int>{262} << 1 << 1;
        QTest::newRow("enable") << 265 << QVariant(false) << true << QList<int>{265} << 1 << 1;
        QTest::newRow("selected") << 266 << QVariant(true) << true << QList<int>{266} << 1 << 1;
        QTest::newRow("source is read-only") << 257 << QVariant("1,0,0,2") << false << QList<int>{} << 1 << 1;
        QTest::newRow("source text is read-only") << 258 << QVariant("x") << false << QList<int>{} << 1 << 1;
        QTest::newRow("type list is read-only") << 263 << QVariant() << false << QList<int>{} << 1 << 1;
        QTest::newRow("subtype list is read-only") << 264 << QVariant() << false << QList<int>{} << 1 << 1;
        QTest::newRow("unknown role") << 300 << QVariant(1) << false << QList<int>{} << 1 << 1;
    }

    void setData()
    {
        QFETCH(int, role);
        QFETCH(QVariant, value);
        QFETCH(bool, accepted);
        QFETCH(QList<int>, changed);
        QFETCH(int, type);
        QFETCH(int, subType);
        IncidentModel model;
        model.add(device(1));
        QSignalSpy spy(&model, &QAbstractItemModel::dataChanged);
        const QModelIndex row = model.index(0, 0);
        QCOMPARE(model.setData(row, value, role), accepted);
        QCOMPARE(spy.count(), accepted ? 1 : 0);
        if (accepted) {
            // Argument 2 of dataChanged is the list of changed roles.
            QCOMPARE(spy.first().at(2).value<QList<int>>(), changed);
            // Type and subtype are not read back here because the type and subType columns check
            // them below.
            if (role != 259 && role != 260)
                QCOMPARE(row.data(role), value);
        }
        QCOMPARE(row.data(IncidentModel::TypeRole).toInt(), type);
        QCOMPARE(row.data(IncidentModel::SubTypeRole).toInt(), subType);

        // A row that no longer holds an incident.
        model.clear();
        // The index kept from before clear() now lies past the rows, so every role is refused,
        // even those accepted above.
        QVERIFY(!model.setData(row, value, role));
    }

    // Three rows hold devices 1, 2 and 3; order lists them top to bottom after moving row from so
    // that it ends in row to, e.g. 0 to 2 gives 2,3,1. A move onto itself or touching row 3 is
    // refused and keeps 1,2,3.
    void moveRows_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<QString>("order");

        QTest::newRow("first to last") << 0 << 2 << true << "2,3,1";
        QTest::newRow("last to first") << 2 << 0 << true << "3,1,2";
        QTest::newRow("one down") << 1 << 2 << true << "1,3,2";
        QTest::newRow("one up") << 1 << 0 << true << "2,1,3";
        QTest::newRow("onto itself") << 1 << 1 << false << "1,2,3";
        QTest::newRow("past the end") << 0 << 3 << false << "1,2,3";
        QTest::newRow("from past the end") << 3 << 0 << false << "1,2,3";
    }

    void moveRows()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, moved);
        QFETCH(QString, order);
        IncidentModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (int i = 1; i <= 3; ++i)
            model.add(device(i));
        QCOMPARE(model.moveRows(QModelIndex(), from, 1, QModelIndex(), to), moved);
        QStringList expected;
        for (const QString &address : order.split(','))
            expected << device(address.toInt());
        QCOMPARE(sourcesOf(model), expected);
    }

    // Off real time, start() runs the whole simulation before it returns; the watch sums the
    // view's entries at each engine activation and stays 0, so the model hands on the log only
    // after the engine is done.
    void logInSimulatedTimeOrder()
    {
        ruleWithDelays({5});
        IncidentModel model;
        model.add(device(1));
        LogView view(model);
        QSignalSpy finished(&model, &IncidentModel::finished);
        QSignalSpy running(&model, &IncidentModel::simulationRunningChanged);
        int seenDuringRun = 0;
        const auto watch = connect(ManeuverEngine::instance(), &ManeuverEngine::activated, this,
                                   [&] { seenDuringRun += view.entries.size(); });
        model.start();
        disconnect(watch);
        QCOMPARE(seenDuringRun, 0);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), 1);
        QCOMPARE(running.count(), 2);
        QVERIFY(!model.isSimulationRunning());
        // Stamps are simulated ms: the effect's delay of 5 at 1000 ms per second puts the
        // activation 5001 after the running line at 5, and the end one later.
        QCOMPARE(view.lines(), (QStringList{"I 0 Start of simulation. Total incidents to process: 1",
                                            "I 1 Processing incident 1: " + text1 + "; enabled: true",
                                            "I 5 Running incident 1: " + text1,
                                            "A 5006 effect=1,0,0,2 cause=0 maneuver=0 delay=5",
                                            "I 5007 End of simulation. Total effects triggered: 1"}));
        const Json start = view.entries.first();
        QCOMPARE(start.getValue("info.typeText").toString(), QString("Information"));
        QCOMPARE(start.getValue("info.icon").toString(), QString("qrc:/resources/icons/miscellaneous/info.svg"));
        // The start entry's timestamp reads as hh:mm:ss:zzz.
        QVERIFY(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d:\\d\\d\\d$")
                    .match(start.getValue("info.timestamp").toString())
                    .hasMatch());
        const Json activation = view.entries.at(3);
        QCOMPARE(activation.getValue("info.typeText").toString(), QString("Activation"));
        // An activation shows the icon of its target device.
        QCOMPARE(activation.getValue("info.icon").toString(),
                 EntityManager::instance()->getEntity(device(2))->getIcon());
    }

    // The log follows time, not effect order: device 3's delay 5 fires at 5007 before device 2's
    // delay 10 at 10006, and the end comes after the later one.
    void endOfLogFollowsTheLongestDelay()
    {
        ruleWithDelays({10, 5});
        IncidentModel model;
        model.add(device(1));
        LogView view(model);
        model.start();
        const QStringList lines = view.lines();
        QCOMPARE(lines.mid(3), (QStringList{"A 5007 effect=1,0,0,3 cause=0 maneuver=0 delay=5",
                                            "A 10006 effect=1,0,0,2 cause=0 maneuver=0 delay=10",
                                            "I 10008 End of simulation. Total effects triggered: 2"}));
    }

    // With no incidents the run still logs its start and end, 1 ms apart, finishes at once with 0
    // and is not left running.
    void emptyListEndsAtOnce()
    {
        IncidentModel model;
        LogView view(model);
        QSignalSpy finished(&model, &IncidentModel::finished);
        model.start();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), 0);
        QVERIFY(!model.isSimulationRunning());
        QCOMPARE(view.lines(), (QStringList{"I 0 Start of simulation. Total incidents to process: 0",
                                            "I 1 End of simulation. Total effects triggered: 0"}));
    }

    // At 10 ms per second the 2 s delay lasts about 20 ms, so start() returns after three entries
    // and the rest come through the event loop.
    void realTimeEntriesArriveAsTheyHappen()
    {
        ruleWithDelays({2});
        ManeuverEngine::instance()->setMsPerSecond(10);
        IncidentModel model;
        model.setRealTime(true);
        QVERIFY(ManeuverEngine::instance()->isRealTime());
        model.add(device(1));
        LogView view(model);
        QSignalSpy finished(&model, &IncidentModel::finished);
        model.start();
        QCOMPARE(view.entries.size(), 3); // start, processing, running
        QVERIFY(model.isSimulationRunning());
        QVERIFY(finished.wait(2000));
        // Real-time end entries carry no simulated stamp, hence the double space after the I.
        QCOMPARE(view.lines().mid(3), (QStringList{"A 2006 effect=1,0,0,2 cause=0 maneuver=0 delay=2",
                                                   "I  End of simulation. Total effects triggered: 1"}));
        const QString elapsed = view.entries.at(3).getValue("info.timestamp").toString();
        // info.timestamp holds real elapsed time; the 20 ms delay must show at least 15 ms and
        // under 5 s.
        QVERIFY2(elapsed >= QString("00:00:00:015") && elapsed < QString("00:00:05:000"), qPrintable(elapsed));
    }

    void stopAndClearDuringARun()
    {
        ruleWithDelays({10});
        // At 50 ms per second the 10 s delay lasts 500 ms, so stop() after 25 ms always meets a
        // waiting run.
        ManeuverEngine::instance()->setMsPerSecond(50); // far beyond the waits below
        IncidentModel model;
        model.setRealTime(true);
        model.add(device(1));
        LogView view(model);
        QSignalSpy finished(&model, &IncidentModel::finished);
        model.start();
        QTest::qWait(25);
        model.stop();
        QVERIFY(!model.isSimulationRunning());
        QCOMPARE(view.lines().last(), QString("I  User stopped simulation. Total effects triggered so far: 0"));
        const QString stoppedAfter = view.entries.last().getValue("info.timestamp").toString();
        // The stop line's real timestamp covers at least 20 of the 25 ms waited.
        QVERIFY2(stoppedAfter >= QString("00:00:00:020"), qPrintable(stoppedAfter));

        model.start();
        QVERIFY(model.isSimulationRunning());
        // clear() during a run stops it as well: no finished within 120 ms, and the stop line
        // stays last.
        model.clear();
        QVERIFY(!model.isSimulationRunning());
        QCOMPARE(model.rowCount(), 0);
        QTest::qWait(120);
        QCOMPARE(finished.count(), 0);
        QVERIFY(view.lines().last().contains("User stopped simulation"));

        // Clearing the rules or the elements ends a run, too; the incident's delay keeps the
        // run going once the rules are gone.
        const QList<std::function<void()>> clears{[] { ManeuverManager::instance()->clear(); },
                                                  [] { EntityManager::instance()->clear(); }};
        for (const auto &clear : clears) {
            model.add(device(1), 1);
            model.start();
            QVERIFY(model.isSimulationRunning());
            // The view learns that its rows went, without being told to reload.
            QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
            QSignalSpy counter(&model, &IncidentModel::counterChanged);
            clear();
            QVERIFY(!model.isSimulationRunning());
            // Each store clear empties the model with one reset and one counter change; 60 ms is
            // past the incident's 50 ms delay, and still no finished comes.
            QCOMPARE(reset.count(), 1);
            QCOMPARE(counter.count(), 1);
            QCOMPARE(model.rowCount(), 0);
            QCOMPARE(model.getCounter(), 0);
            QTest::qWait(60);
            QCOMPARE(finished.count(), 0);
        }
    }

    void realTimeRunFollowsItsIncident_data()
    {
        // Incidents on devices 1..n, each with its delay in s; one change made while the first
        // delayed incident waits; the devices of the incidents that then run, in order.
        QTest::addColumn<QList<int>>("devices");
        QTest::addColumn<QList<int>>("delays");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QList<int>>("ran");
        // change is "remove row" or "move from to"; removing the waiting first incident leaves
        // devices 2 and 3 to run.
        QTest::newRow("waiting incident removed") << QList<int>{1, 2, 3} << QList<int>{1, 0, 0} << "remove 0"
                                                  << QList<int>{2, 3};
        // Device 4 has already run when row 0 goes, so the waiting incident on device 1 keeps its
        // place and all three appear.
        QTest::newRow("row before it removed") << QList<int>{4, 1, 2} << QList<int>{0, 1, 0} << "remove 0"
                                               << QList<int>{4, 1, 2};
        QTest::newRow("row after it removed") << QList<int>{1, 2, 3} << QList<int>{1, 0, 0} << "remove 1"
                                              << QList<int>{1, 3};
        // Moving device 3 above the waiting row puts it behind the run's position, so it never
        // runs.
        QTest::newRow("last row moved to the top") << QList<int>{1, 2, 3} << QList<int>{1, 0, 0} << "move 2 0"
                                                   << QList<int>{1, 2};
        // Moving the waiting incident to row 1 puts device 2 above it, already passed, so devices
        // 1 and 3 run.
        QTest::newRow("waiting incident moved down") << QList<int>{1, 2, 3} << QList<int>{1, 0, 0} << "move 0 1"
                                                     << QList<int>{1, 3};
    }

    void realTimeRunFollowsItsIncident()
    {
        QFETCH(QList<int>, devices);
        QFETCH(QList<int>, delays);
        QFETCH(QString, change);
        QFETCH(QList<int>, ran);
        // At 20 ms per second each delay of 1 lasts 20 ms.
        ManeuverEngine::instance()->setMsPerSecond(20);
        IncidentModel model;
        model.setRealTime(true);
        for (int i = 0; i < devices.size(); ++i)
            model.add(device(devices[i]), delays[i]);
        QList<int> running;
        // Collects the device number of each running line as the engine emits it, giving the order
        // the incidents ran in.
        static const QRegularExpression runningLine(QStringLiteral("^Running incident \\d+: Device (\\d+),"));
        connect(ManeuverEngine::instance(), &ManeuverEngine::activated, &model, [&](const Json &entry) {
            const QRegularExpressionMatch m = runningLine.match(entry.getValue("info.txt").toString());
            if (m.hasMatch())
                running << m.captured(1).toInt();
        });
        QSignalSpy finished(&model, &IncidentModel::finished);
        model.start();
        // Only the delayed incident keeps the run going, so the change lands while it waits.
        QVERIFY(model.isSimulationRunning()); // a delay is running
        const QStringList words = change.split(' ');
        if (words.first() == "remove")
            QVERIFY(model.remove(words.at(1).toInt()));
        else
            QVERIFY(model.moveRows(QModelIndex(), words.at(1).toInt(), 1, QModelIndex(), words.at(2).toInt()));
        QVERIFY(finished.wait(5000));
        QCOMPARE(running, ran);
        // A further 50 ms shows that finished does not come twice.
        QTest::qWait(50);
        QCOMPARE(finished.count(), 1);
    }

    void hugeDelaysKeepTheLogInOrder()
    {
        // A delay read from a file has no bound: past 24 days of simulated time the entries
        // must still come in order, the end last.
        ruleWithDelays({5});
        IncidentModel model;
        // 3000000 s is 3e9 ms, past the 2^31 ms (about 24.8 days) a signed 32-bit millisecond
        // count holds.
        model.add(device(1), 3000000);
        LogView view(model);
        model.start();
        QList<qint64> times;
        for (const Json &entry : std::as_const(view.entries))
            times << entry.getValue("info.calculatedTimestamp").toLongLong();
        QCOMPARE(times.size(), 5);
        QVERIFY2(std::is_sorted(times.cbegin(), times.cend()), qPrintable(view.lines().join('\n')));
        // The activation must land after the incident delay plus the effect's 5000 ms, past
        // 3000005000.
        QVERIFY(times.at(3) > qint64(3000000) * 1000 + 5000);
        QVERIFY(view.lines().at(3).startsWith("A "));
        QVERIFY(view.lines().last().contains("End of simulation"));
    }

    void typeTextsAndIcons_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("icon");
        QTest::newRow("info") << 0 << "Information" << "qrc:/resources/icons/miscellaneous/info.svg";
        QTest::newRow("debug") << 2 << "Debug" << "qrc:/resources/icons/menus/maintenance.svg";
        QTest::newRow("unknown") << 5 << "Unknown incident type: 5" << "qrc:/resources/icons/menus/help.svg";
        // The entry's target 1,0,0,9 is no device of the four-device installation, so an
        // activation falls back to the help icon.
        QTest::newRow("activation without target") << 1 << "Activation" << "qrc:/resources/icons/menus/help.svg";
    }

    void typeTextsAndIcons()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(QString, icon);
        IncidentModel model;
        Json entry;
        entry.setValue("effect.extra.source.src", QJsonArray{1, 0, 0, 9});
        QCOMPARE(model.typeToString(IncidentModel::LogType(type)), text);
        QCOMPARE(model.typeToIcon(IncidentModel::LogType(type), entry), icon);
    }

    void copiesToTheClipboard()
    {
        IncidentModel model;
        model.copyToClipboard("log text");
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("log text"));
    }
};

QTEST_MAIN(TestIncidentModel)
#include "tst_incidentmodel.moc"
