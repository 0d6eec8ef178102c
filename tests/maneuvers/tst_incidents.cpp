/*
 * Tests the incident list on its own: how a single incident renders as text, which types and
 * subtypes the manager offers for a source, how the shared list owns, moves and deletes its
 * incidents, and how a run over the list ends. Each test takes IncidentManager::instance(), fills
 * it, calls start() and reads its signals: activated for each log entry and finished with a total.
 * Runs without real time end inside start(). With real time, a delay leaves the run waiting on a
 * timer.
 */
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "simfixture.h"
#include "simtest.h"

#include "core/entitysource.h"
#include "maneuvers/cause.h"
#include "maneuvers/incident.h"
#include "maneuvers/incidentmanager.h"
#include "maneuvers/maneuverengine.h"

using namespace SimFixture;

class TestIncidents : public SimTest
{
    Q_OBJECT

private slots:
    // Each row gives the fields passed to the Incident constructor and the text toString() must
    // return, including a negated and delayed incident and a source without subtypes.
    void text_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("subType");
        QTest::addColumn<bool>("logicNot");
        QTest::addColumn<int>("delay");
        QTest::addColumn<QString>("expected");

        QTest::newRow("device smoke") << device(1) << 1 << 4 << false << 0
                                      << "Device 1, Loop 1 , Panel 1  alarm smoke detector; delay: 0";
        QTest::newRow("negated, delayed") << device(2) << 1 << 4 << true << 7
                                          << "Device 2, Loop 1 , Panel 1 not alarm smoke detector; delay: 7";
        // A subtype of -1 leaves only a blank where the subtype text goes, so "key" is followed by
        // a space before the semicolon.
        QTest::newRow("no subtype") << "7,0" << 8 << -1 << false << 0 << "Panel 1  key ; delay: 0";
        // The zone alarm as stored files hold it, and a subtype past the texts: no subtype text.
        QTest::newRow("zone alarm subtype 0") << "2,0,3" << 1 << 0 << true << 0 << "Zone 4 , Panel 1 not alarm ; delay: 0";
        QTest::newRow("alarm subtype 9") << device(1) << 1 << 9 << false << 0 << "Device 1, Loop 1 , Panel 1  alarm ; delay: 0";
        // An empty source with type 0 prints neither a source nor a type, only the delay.
        QTest::newRow("delay only") << QString() << 0 << 1 << false << 4 << "delay: 4";
    }

    void text()
    {
        QFETCH(QString, source);
        QFETCH(int, type);
        QFETCH(int, subType);
        QFETCH(bool, logicNot);
        QFETCH(int, delay);
        QFETCH(QString, expected);
        // A fresh incident has index -1 and is not selected; finishedFollowsTheLastIncident shows
        // that a run gives each incident its position as index.
        Incident incident(EntitySource(source), type, subType, logicNot, true);
        incident.setDelay(delay);
        QCOMPARE(incident.toString(), expected);
        QCOMPARE(incident.getIndex(), -1);
        QVERIFY(!incident.isSelected());
    }

    // Every source shown offers types 1 to 3; the module source "5,3" adds 9, and the panel source
    // "7,0" adds 7 and 8, which have no subtypes.
    void choices_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<QList<int>>("subTypes");
        QTest::addColumn<int>("defaultSubType");

        QTest::newRow("device alarm") << device(1) << 1 << QList<int>{1, 2, 3} << QList<int>{1, 2, 3, 4, 5, 6} << 1;
        QTest::newRow("device fault") << device(1) << 2 << QList<int>{1, 2, 3} << QList<int>{0, 1} << 0;
        QTest::newRow("zone fault") << zone(1) << 2 << QList<int>{1, 2, 3} << QList<int>{0} << 0;
        QTest::newRow("zone tech") << zone(1) << 3 << QList<int>{1, 2, 3} << QList<int>{0, 1} << 0;
        QTest::newRow("vmodule activated") << "5,3" << 9 << QList<int>{1, 2, 3, 9} << QList<int>{0, 1} << 0;
        QTest::newRow("panel key") << "7,0" << 8 << QList<int>{1, 2, 3, 7, 8} << QList<int>{} << -1;
        QTest::newRow("panel reset") << "7,0" << 7 << QList<int>{1, 2, 3, 7, 8} << QList<int>{} << -1;
    }

    void choices()
    {
        QFETCH(QString, source);
        QFETCH(int, type);
        QFETCH(QList<int>, types);
        QFETCH(QList<int>, subTypes);
        QFETCH(int, defaultSubType);
        QCOMPARE(IncidentManager::getTypeList(EntitySource(source)), types);
        QCOMPARE(IncidentManager::getSubTypeList(EntitySource(source), type), subTypes);
        // defaultSubType depends on the type alone: 1 for type 1, 0 for types 2, 3 and 9, and -1
        // for types 7 and 8.
        QCOMPARE(IncidentManager::defaultSubType(type), defaultSubType);
    }

    // takeAt hands an incident back without deleting it, so it can be inserted again. remove and
    // clearOwnedList delete what they drop, and the QPointer guards show this by turning null.
    void listOperations()
    {
        IncidentManager *list = IncidentManager::instance();
        auto *a = new Incident(EntitySource(device(1)), 1, 1, false, true);
        auto *b = new Incident(EntitySource(device(2)), 1, 1, false, true);
        auto *c = new Incident(EntitySource(device(3)), 1, 1, false, true);
        list->append(a);
        list->append(b);
        list->append(c);
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->objectAt(-1), nullptr);
        QCOMPARE(list->objectAt(3), nullptr);

        // After takeAt(0) the list holds b, c. Inserting a at 2 appends it, giving b, c, a.
        QCOMPARE(list->takeAt(0), a);
        list->insert(2, a);
        QCOMPARE(list->objectAt(2), a);

        QPointer<Incident> removed(b);
        // Indices 3 and -1 fall outside the three entries, so remove returns false and the count
        // stays at 3.
        QVERIFY(!list->remove(3));
        QVERIFY(!list->remove(-1));
        QCOMPARE(list->count(), 3);
        // Removing index 0 deletes b and moves c to the front.
        QVERIFY(list->remove(0));
        QVERIFY(removed.isNull());
        QCOMPARE(list->objectAt(0), c);

        QPointer<Incident> kept(c);
        list->clearOwnedList();
        QCOMPARE(list->count(), 0);
        QVERIFY(kept.isNull());
    }

    // Starting an empty list emits finished with a total of 0 inside start(). It logs nothing and
    // leaves the list not running.
    void emptyListFinishesAtOnce()
    {
        IncidentManager *list = IncidentManager::instance();
        QSignalSpy finished(list, &IncidentManager::finished);
        QSignalSpy logged(list, &IncidentManager::activated);
        list->start();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), 0);
        QCOMPARE(logged.count(), 0);
        QVERIFY(!list->isRunning());
    }

    // No rules are added, so the engine emits completed once for each of the three incidents, and
    // finished arrives only after the third, with a total of 0.
    void finishedFollowsTheLastIncident()
    {
        IncidentManager *list = IncidentManager::instance();
        for (int i = 1; i <= 3; ++i)
            list->append(new Incident(EntitySource(device(i)), 1, 1, false, true));
        QStringList order;
        ManeuverEngine *engine = ManeuverEngine::instance();
        auto c1 = connect(engine, &ManeuverEngine::completed, this, [&](int) { order << "completed"; });
        auto c2 = connect(list, &IncidentManager::finished, this, [&](int total) { order << QString("finished %1").arg(total); });
        list->start();
        // Both lambdas capture the local order list by reference, so they are disconnected before
        // it goes out of scope.
        disconnect(c1);
        disconnect(c2);
        QCOMPARE(order, (QStringList{"completed", "completed", "completed", "finished 0"}));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(list->objectAt(i)->getIndex(), i);
    }

    void longListRunsWithoutNesting()
    {
        // Each incident leads into the next; the list must not nest one call per incident.
        IncidentManager *list = IncidentManager::instance();
        // Empty sources of type 0 have no matches and no delays, so 20000 entries test only the
        // step from one incident to the next. A single finished and an index of 19999 on the last
        // entry show that the run reached the end.
        for (int i = 0; i < 20000; ++i)
            list->append(new Incident(EntitySource(), 0, 1, false, true));
        QSignalSpy finished(list, &IncidentManager::finished);
        list->start();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(list->objectAt(19999)->getIndex(), 19999);
    }

    // At 10 ms per simulated second, the delay of 2 on the first incident waits 20 ms. stop() is
    // called during that wait.
    void stopDuringARealTimeDelay()
    {
        ManeuverEngine *engine = ManeuverEngine::instance();
        engine->setRealTime(true);
        engine->setMsPerSecond(10);
        IncidentManager *list = IncidentManager::instance();
        auto *first = new Incident(EntitySource(device(1)), 1, 1, false, true);
        first->setDelay(2);
        list->append(first);
        list->append(new Incident(EntitySource(device(2)), 1, 1, false, true));
        QSignalSpy finished(list, &IncidentManager::finished);
        QSignalSpy logged(list, &IncidentManager::activated);
        list->start();
        list->stop();
        QVERIFY(engine->isStopped());
        // 60 ms is past the 20 ms delay, so a surviving timer would have fired by now. Only the
        // first Processing entry may exist, finished must not have come, and the second incident
        // never receives its index.
        QTest::qWait(60);
        QCOMPARE(logged.count(), 1);
        QCOMPARE(finished.count(), 0);
        QCOMPARE(list->objectAt(1)->getIndex(), -1);
    }
};

QTEST_GUILESS_MAIN(TestIncidents)
#include "tst_incidents.moc"
