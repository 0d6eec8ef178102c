#include <QCoreApplication>
#include <functional>
#include <utility>
#include <QJsonArray>
#include <QPointer>
#include <QTest>
#include <QThread>

#include "entities/area.h"
#include "entities/device.h"
#include "entities/entitymanager.h"
#include "entities/facility.h"
#include "entities/group.h"
#include "entities/loop.h"
#include "entities/panel.h"
#include "entities/vmodule.h"
#include "entities/zone.h"
#include "messagecapture.h"
#include "storerecorder.h"

using namespace storetest;

namespace {
Device* device(const QString& source)
{
    return static_cast<Device*>(EntityManager::instance()->getEntity(source));
}

// Runs work on a thread of its own and waits for it, as a document worker would.
void onWorker(const std::function<void()>& work)
{
    QScopedPointer<QThread> thread(QThread::create(work));
    thread->start();
    QVERIFY(thread->wait(5000));
}
} // namespace

class TestChangeTracking : public QObject
{
    Q_OBJECT

private slots:
    void init() { freshStore(); }
    void cleanupTestCase() { freshStore(); }

    void descriptionChangeIsPassedOn()
    {
        addDevice(0, 0, 4);
        EntityManager* store = EntityManager::instance();
        StoreRecorder rec(store);
        QVERIFY(store->setEntityData("1,0,0,1", Entity::DescriptionChanged, "Lobby"));
        QCOMPARE(rec.events, QStringList({"changed:1,0,0,1:1", "data"}));
        QVERIFY(!store->setEntityData("1,0,0,1", Entity::ClassChanged, 3));
        QVERIFY(!store->setEntityData("1,0,9,1", Entity::DescriptionChanged, "x"));
        QCOMPARE(store->getDevicesOfZone(4, true).size(), 1);
        // The store follows its elements through its own connections only: it offers no slot
        // that, connected to an element as well, would report each change twice.
        QCOMPARE(store->metaObject()->indexOfMethod("entityChangedSlot(Entity::ChangeType,QVariant)"), -1);
        QVERIFY(store->getEntity("1,0,0,1")->setDescription("Hall"));
        QCOMPARE(rec.only("changed"), QStringList({"1,0,0,1:1", "1,0,0,1:1"}));
    }

    // A simulation's active mark is never saved: views hear of it, the unsaved state does not.
    void onlySavedFlagsAreDataChanges_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<QStringList>("events");

        QTest::newRow("activated") << true << false << QStringList({"changed:1,0,0,1:5"});
        QTest::newRow("disabled") << false << true << QStringList({"changed:1,0,0,1:5", "data"});
        QTest::newRow("both") << true << true << QStringList({"changed:1,0,0,1:5", "data"});
    }

    void onlySavedFlagsAreDataChanges()
    {
        QFETCH(bool, active);
        QFETCH(bool, disabled);
        QFETCH(QStringList, events);

        addDevice(0, 0, 4);
        Device* d = device("1,0,0,1");
        StoreRecorder rec(EntityManager::instance());
        quint32 flags = d->getFlags();
        if (active)
            flags |= quint32(1) << Entity::activeBit;
        if (disabled)
            flags &= ~(quint32(1) << Entity::enabledBit);
        QVERIFY(d->setFlags(flags));
        QCOMPARE(rec.events, events);
        rec.events.clear();
        d->deactivate();
        QVERIFY(!rec.events.contains("data"));
    }

    void changesWithoutIndexWork_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("type");

        QTest::newRow("device flags") << "1,0,0,1" << int(Entity::FlagsChanged);
        QTest::newRow("device from json") << "1,0,0,1" << int(Entity::UpdatedFromJson);
        QTest::newRow("zone flags") << "2,0,4" << int(Entity::FlagsChanged);
        QTest::newRow("area flags") << "3,0" << int(Entity::FlagsChanged);
        QTest::newRow("area description") << "3,0" << int(Entity::DescriptionChanged);
        QTest::newRow("virtual module") << "5,1" << int(Entity::FlagsChanged);
        QTest::newRow("loop") << "6,0,0" << int(Entity::DescriptionChanged);
        QTest::newRow("panel") << "7,0" << int(Entity::FlagsChanged);
        QTest::newRow("facility") << "8,0" << int(Entity::UpdatedFromJson);
    }

    void changesWithoutIndexWork()
    {
        QFETCH(QString, source);
        QFETCH(int, type);
        addDevice(0, 0, 4);
        EntityManager* store = EntityManager::instance();
        QVERIFY(store->addEntity(new VModule(1, "vm", 1), false));
        const int devices = store->getCounter(Defines::DEVICE);
        const int zones = store->getCounter(Defines::ZONE);
        StoreRecorder rec(store);
        Entity* e = store->getEntity(source);
        QVERIFY(e);
        emit e->entityChanged(Entity::ChangeType(type), QVariant(7));
        QCOMPARE(rec.events, QStringList({QStringLiteral("changed:%1:%2").arg(source).arg(type), "data"}));
        QCOMPARE(store->getCounter(Defines::DEVICE), devices);
        QCOMPARE(store->getCounter(Defines::ZONE), zones);
        QCOMPARE(store->getDevicesOfZone(4, true).size(), 1);
    }

    void zoneChangeMovesTheDeviceAndCreatesTheZone()
    {
        Device* d = static_cast<Device*>(addDevice(0, 0, 4));
        EntityManager* store = EntityManager::instance();
        StoreRecorder rec(store);
        QVERIFY(d->setZone(12));
        QCOMPARE(rec.events, QStringList({"added:2,0,12", "data", "changed:1,0,0,1:4", "data"}));
        QVERIFY(store->getDevicesOfZone(4, true).isEmpty());
        QCOMPARE(store->getDevicesOfZone(12, true), QList<Entity*>{d});
        QCOMPARE(store->getZone(0, 12)->getArea(), 0);
        QCOMPARE(store->getZonesOfArea(0, true).size(), 2);
    }

    void loopChangeRekeysTheDeviceAndItsGroups()
    {
        Device* d = static_cast<Device*>(addDevice(2, 0, 4));
        EntityManager* store = EntityManager::instance();
        Group* g = static_cast<Group*>(addGroup(0, Defines::DEVICE, {"1,0,2,1"}));
        QCOMPARE(store->getGroupsOfEntity("1,0,2,1", true), QList<int>{0});
        StoreRecorder rec(store);

        QVERIFY(d->fromJson(Json(QJsonObject{{"address", QJsonArray{3, 1}}})));
        // The base part reports first (nothing of its own changed), then the loop.
        QCOMPARE(rec.only("changed"), QStringList({"1,0,2,1:10", "4,0:9", "4,0:8", "1,0,3,1:7"}));
        QCOMPARE(rec.only("added"), QStringList{"6,0,3"});
        QCOMPARE(store->getEntity("1,0,3,1"), d);
        QVERIFY(!store->getEntity("1,0,2,1"));
        QCOMPARE(store->getDevicesOfLoop(3, true), QList<Entity*>{d});
        QVERIFY(store->getDevicesOfLoop(2, true).isEmpty());
        QCOMPARE(store->getDevicesOfZone(4, true), QList<Entity*>{d});
        QCOMPARE(g->getMemberSources(), QStringList{"1,0,3,1"});
        QCOMPARE(store->getGroupsOfEntity("1,0,3,1", true), QList<int>{0});
        QVERIFY(store->getGroupsOfEntity("1,0,2,1", true).isEmpty());
        QVERIFY(store->getLoop(0, 2)); // the old loop stays
        QCOMPARE(store->getLoopNumbers(), QList<int>{3});
    }

    // Panels 0 and 1 both use loop 2 and zone 4: a change on panel 1 moves its own device in
    // the loop and zone lookups and leaves panel 0's device of the same numbers where it is.
    void changesKeepToTheirPanel_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("lookups");
        const QString bothInZone4 = QStringLiteral("bare zone 4: 1,0,2,1 1,1,2,1");
        QTest::newRow("none") << "none"
                              << QStringList{"zone 0.4: 1,0,2,1", "zone 1.4: 1,1,2,1 1,1,2,2", "zone 1.6: -",
                                             "loop 0.2: 1,0,2,1", "loop 1.2: 1,1,2,1 1,1,2,2", "loop 1.3: -",
                                             "loops of 0: 2", "loops of 1: 2",
                                             "bare zone 4: 1,0,2,1 1,1,2,1 1,1,2,2"};
        QTest::newRow("zone change") << "zone"
                                     << QStringList{"zone 0.4: 1,0,2,1", "zone 1.4: 1,1,2,1", "zone 1.6: 1,1,2,2",
                                                    "loop 0.2: 1,0,2,1", "loop 1.2: 1,1,2,1 1,1,2,2", "loop 1.3: -",
                                                    "loops of 0: 2", "loops of 1: 2", bothInZone4};
        QTest::newRow("loop change") << "loop"
                                     << QStringList{"zone 0.4: 1,0,2,1", "zone 1.4: 1,1,2,1 1,1,3,2", "zone 1.6: -",
                                                    "loop 0.2: 1,0,2,1", "loop 1.2: 1,1,2,1", "loop 1.3: 1,1,3,2",
                                                    "loops of 0: 2", "loops of 1: 2 3",
                                                    "bare zone 4: 1,0,2,1 1,1,2,1 1,1,3,2"};
        QTest::newRow("zone removed with its devices")
            << "removal"
            << QStringList{"zone 0.4: 1,0,2,1", "zone 1.4: -", "zone 1.6: -", "loop 0.2: 1,0,2,1", "loop 1.2: -",
                           "loop 1.3: -", "loops of 0: 2", "loops of 1: ", "bare zone 4: 1,0,2,1"};
    }

    void changesKeepToTheirPanel()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, lookups);
        EntityManager* store = EntityManager::instance();
        addDevice(2, 0, 4);
        for (int id : {0, 1})
            QVERIFY(store->addEntity(new Device(2, id, 2, "annex", 4, 1, 1, {0, 0}, {0, 0}), false));
        if (change == "zone")
            QVERIFY(device("1,1,2,2")->setZone(6));
        else if (change == "loop")
            QVERIFY(device("1,1,2,2")->fromJson(Json(QJsonObject{{"address", QJsonArray{3, 2}}})));
        else if (change == "removal")
            QVERIFY(store->removeEntity(store->getZone(1, 4), true, false));

        const auto listed = [](const QList<Entity*>& devices) {
            QStringList sources;
            for (const Entity* d : devices)
                sources << d->getSource();
            return sources.isEmpty() ? QStringLiteral("-") : sources.join(' ');
        };
        QStringList found;
        for (auto [panel, zone] : {std::pair{0, 4}, std::pair{1, 4}, std::pair{1, 6}}) {
            const QList<Entity*> devices = store->getDevicesOfPanelZone(panel, zone);
            // The zone's children, where the zone is stored, are the same devices.
            if (Entity* z = store->getZone(panel, zone))
                QCOMPARE(store->getChildren(z), devices);
            found << QStringLiteral("zone %1.%2: ").arg(panel).arg(zone) + listed(devices);
        }
        for (auto [panel, loop] : {std::pair{0, 2}, std::pair{1, 2}, std::pair{1, 3}}) {
            const QList<Entity*> devices = store->getDevicesOfPanelLoop(panel, loop);
            QCOMPARE(store->getDeviceCount(panel, loop), devices.size());
            found << QStringLiteral("loop %1.%2: ").arg(panel).arg(loop) + listed(devices);
        }
        for (int panel : {0, 1}) {
            QStringList numbers;
            for (int loop : store->getLoopNumbers(panel))
                numbers << QString::number(loop);
            found << QStringLiteral("loops of %1: ").arg(panel) + numbers.join(' ');
        }
        found << QStringLiteral("bare zone 4: ") + listed(store->getDevicesOfZone(4, true));
        QCOMPARE(found, lookups);
    }

    // Moving a device onto an address in use would overwrite the other device in the map.
    void loopChangeOntoAnotherDeviceIsUndone()
    {
        Device* moved = static_cast<Device*>(addDevice(2, 0, 4));
        Device* other = static_cast<Device*>(addDevice(3, 0, 5));
        EntityManager* store = EntityManager::instance();
        StoreRecorder rec(store);
        MessageCapture log;
        moved->fromJson(Json(QJsonObject{{"address", QJsonArray{3, 1}}}));
        QVERIFY(log.contains("address change refused"));
        QCOMPARE(moved->getLoop(), 2);
        QCOMPARE(store->getEntity("1,0,2,1"), moved);
        QCOMPARE(store->getEntity("1,0,3,1"), other);
        QCOMPARE(store->getDevicesOfLoop(3, true), QList<Entity*>{other});
        QCOMPARE(rec.only("changed"), QStringList{"1,0,2,1:10"}); // no loop change goes out
        QVERIFY(store->removeEntity(moved, true, false));
        QCOMPARE(store->getEntity("1,0,3,1"), other);
    }

    void areaChangeCreatesTheArea()
    {
        addDevice(0, 0, 4);
        EntityManager* store = EntityManager::instance();
        Zone* z = store->getZone(0, 4);
        StoreRecorder rec(store);
        QVERIFY(z->setArea(7));
        QCOMPARE(rec.events, QStringList({"added:3,7", "data", "changed:2,0,4:3", "data"}));
        QCOMPARE(store->getArea(7)->getFlags(), quint32(1));
        QVERIFY(store->getZonesOfArea(0, true).isEmpty());
        QCOMPARE(store->getZonesOfArea(7, true), QList<Entity*>{z});
    }

    void groupMembersAreIndexedWithoutBrackets_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "2,0,5";
        QTest::newRow("bracketed") << "[2,0,5]";
    }

    void groupMembersAreIndexedWithoutBrackets()
    {
        QFETCH(QString, text);
        EntityManager* store = EntityManager::instance();
        Group* g = static_cast<Group*>(addGroup(3, Defines::ZONE, {}));
        emit g->entityChanged(Entity::MembersAdded, text);
        emit g->entityChanged(Entity::MembersAdded, text); // reported twice, listed once
        QCOMPARE(store->getGroupsOfEntity("2,0,5", false), QList<int>{3});
        emit g->entityChanged(Entity::MemberRemoved, text);
        QVERIFY(store->getGroupsOfEntity("2,0,5", false).isEmpty());
    }

    // A worker thread changes elements: the indexes follow at once, each change is indexed once
    // and nothing waits in a queue for an element that may be gone.
    void changesOnAWorkerThreadAreIndexedOnce()
    {
        Device* d = static_cast<Device*>(addDevice(0, 0, 4));
        EntityManager* store = EntityManager::instance();
        StoreRecorder rec(store); // lives on this thread: the store's signals reach it queued

        onWorker([d] {
            d->setZone(5);
            d->setZone(6);
        });
        QCOMPARE(store->getDevicesOfZone(6, false), QList<Entity*>{d});
        QVERIFY(store->getDevicesOfZone(4, false).isEmpty());
        QVERIFY(store->getDevicesOfZone(5, false).isEmpty());

        QCoreApplication::processEvents();
        QCOMPARE(store->getDevicesOfZone(6, false), QList<Entity*>{d});
        QCOMPARE(rec.only("changed"), QStringList({"1,0,0,1:4", "1,0,0,1:4"}));
    }

    void elementRemovedOnAWorkerAfterAChange()
    {
        addDevice(0, 0, 4);
        EntityManager* store = EntityManager::instance();
        QPointer<Device> d = device("1,0,0,1");
        onWorker([store, d] {
            d->setDescription("changed on the worker");
            d->setZone(9);
            store->removeEntity(d, true, true);
        });
        QVERIFY(d.isNull());
        QCoreApplication::processEvents(); // nothing queued refers to the deleted device
        QVERIFY(store->getDevicesOfZone(9, false).isEmpty());
        QVERIFY(!store->getZone(0, 9));
        QCOMPARE(store->getZone(0, 4)->getId(), 4);
    }
};

QTEST_GUILESS_MAIN(TestChangeTracking)
#include "tst_changetracking.moc"
