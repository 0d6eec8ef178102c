/*
 * Exercises the EntityManager singleton as one shared store. Each test builds a small installation
 * through the storetest helpers and drives the store through addEntity, addEntities, updateEntity,
 * removeEntity, duplicateEntity and the group calls. It then compares lookups, the events a
 * StoreRecorder saw and the undated store text with what each row expects. Elements are named by
 * source texts: "1,0,0,1" is the device with id 0 on loop 0 of panel 0, "2,0,1" a zone, "3,1" an
 * area, "4,0" a group, "5,0" a virtual module, "6,0,0" a loop, "7,0" a panel and "8,0" the
 * facility. A refusal is checked by comparing the whole store text before and after.
 */
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <tuple>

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
#include "undateddocument.h"

using namespace storetest;

// A QObject so that QtTest runs each private slot as a test function; the two private helpers are
// not slots, so they run only when a test calls them.
class TestEntityManager : public QObject
{
    Q_OBJECT

private:
    // Facility, panel 0, areas 0 and 1, zone 1 (area 0) with devices 1,0,0,1 and 1,0,0,2,
    // zone 2 (area 1) with device 1,0,1,1, group 0 listing 1,0,0,1 and 1,0,1,1.
    void buildSmallInstallation()
    {
        addArea(0, "A0");
        addArea(1, "A1");
        addZone(1, 0, "Z1");
        addZone(2, 1, "Z2");
        // addDevice takes loop, 0-based id and zone, so (0, 0, 1) is stored as "1,0,0,1", the
        // address one above the id.
        addDevice(0, 0, 1);
        addDevice(0, 1, 1);
        addDevice(1, 0, 2);
        // Group 0 is of device kind and holds devices on two loops and two zones, so the relation
        // lookups and the removal rows can see a membership cut when one of them goes.
        addGroup(0, Defines::DEVICE, {"1,0,0,1", "1,0,1,1"});
    }

    // Device 1,0,0,1 in groups 0 to 3 (as many as an element can be in), group 4 listing
    // 1,0,0,2: every way in refuses what would pass the limit or name nothing, and leaves the
    // store as it was.
    void fullMembershipsForTheEntries()
    {
        buildSmallInstallation();
        // The loop starts at 1 because group 0 from the installation already lists 1,0,0,1;
        // stopping below MAX_GROUPS_PER_ENTITY leaves that device in exactly as many groups as the
        // limit allows.
        for (int g = 1; g < Defines::MAX_GROUPS_PER_ENTITY; ++g)
            addGroup(g, Defines::DEVICE, {"1,0,0,1"});
        // Group 4 is the group the entry tests add to: of device kind, already holding 1,0,0,2, so
        // 1,0,1,1 is the one stored device that can still join it.
        addGroup(4, Defines::DEVICE, {"1,0,0,2"});
        // Virtual module 0 gives a stored "5,0", so a source of another kind names a real element
        // and is refused for its kind (NoMatch), not for naming nothing.
        EntityManager::instance()->addEntity(new VModule(0, "vm", 1), false);
    }

private slots:
    // Each test and each data row expects the empty store freshStore leaves; the singleton would
    // otherwise carry one row's elements into the next.
    void init() { freshStore(); }
    // The store is emptied once more after the last test.
    void cleanupTestCase() { freshStore(); }

    void addingADeviceCreatesItsContainersFirst()
    {
        EntityManager* store = EntityManager::instance();
        // The recorder starts on an empty store, so it sees every container the single addDevice
        // call below has to create.
        StoreRecorder rec(store);
        Entity* d = addDevice(3, 0, 7);
        // On an empty store, device 1,0,3,1 in zone 7 brings in the facility, loop 3, area 0,
        // panel 0 and zone 7 before the device, in that order, followed by one "data" event for
        // the whole change.
        QVERIFY(d);
        // One element added with the containers it needs is one change.
        QCOMPARE(rec.events, QStringList({"added:8,0", "added:6,0,3", "added:3,0", "added:7,0", "added:2,0,7",
                                          "added:1,0,3,1", "data"}));
        // A panel the store makes on its own gets the description "Panel 1", panel 0 counted from
        // 1.
        QCOMPARE(store->getPanel(0)->getDescription(), QString("Panel 1"));
        QCOMPARE(store->getLoopNumbers(), QList<int>{3});
        // The zone, loop and area indexes are filled by the same add, so the new device and its
        // zone are found through each of them at once.
        QCOMPARE(store->getDevicesOfZone(7, true), QList<Entity*>{d});
        QCOMPARE(store->getDevicesOfLoop(3, true), QList<Entity*>{d});
        QCOMPARE(store->getZonesOfArea(0, true), QList<Entity*>{store->getZone(0, 7)});
    }

    // Elements read before their containers (a download, a workbook import): the blank zone
    // and area made for a device go again when the real zone puts it elsewhere, unless the
    // data names them; a container the data never sends stays while something lies in it.
    void containersReadAfterTheirElements_data()
    {
        QTest::addColumn<QList<int>>("zoneAreas"); // the zone 7 read, in area n; none: not read
        QTest::addColumn<QList<int>>("areasRead");
        QTest::addColumn<QList<int>>("areas");
        // The device 1,0,0,1 read first names zone 7, so the store makes a blank zone 7 in area 0
        // and a blank area 0; reading zone 7 into area 2 moves it, and area 0, now empty and never
        // read, goes, leaving only area 2.
        QTest::newRow("zone and area read") << QList<int>{2} << QList<int>{2} << QList<int>{2};
        QTest::newRow("area 0 read as well") << QList<int>{2} << QList<int>{2, 0} << QList<int>{0, 2};
        QTest::newRow("area 0 is the zone's") << QList<int>{0} << QList<int>{0} << QList<int>{0};
        // Zone 7 read into area 3 has the store make area 3; read again into area 2, both
        // store-made areas 0 and 3 are left empty and go.
        QTest::newRow("zone read twice") << QList<int>{3, 2} << QList<int>{2} << QList<int>{2};
        // Zone 7 in area 3 with area 3 never read: the store makes area 3 and keeps it while zone
        // 7 lies in it, while area 0 empties and goes.
        QTest::newRow("area never read") << QList<int>{3} << QList<int>{} << QList<int>{3};
        // Only the device is read: the zone made for it stays in the area made for it, area 0.
        QTest::newRow("zone never read") << QList<int>{} << QList<int>{} << QList<int>{0};
    }

    void containersReadAfterTheirElements()
    {
        QFETCH(QList<int>, zoneAreas);
        QFETCH(QList<int>, areasRead);
        QFETCH(QList<int>, areas);
        EntityManager* store = EntityManager::instance();
        // Adding with true merges over a stored element of the same source; the device names zone
        // 7, which no data has sent yet, so the store makes that zone itself.
        QVERIFY(store->addEntity(new Device(0, 0, 2, "d", 7, 1, 0, {0, 0}, {0, 0}), true));
        for (int area : zoneAreas)
            store->addEntity(new Zone(7, "Z7", area, 1, 0), true);
        for (int area : areasRead)
            store->addEntity(new Area(area, QString("A%1").arg(area), 1), true);
        QList<int> stored;
        for (Entity* a : store->getAreas())
            stored << a->getId();
        QCOMPARE(stored, areas);
        // The zone's area follows the last read of zone 7, or stays 0, the area of the zone made
        // for the device, when the zone is never read.
        QCOMPARE(store->getZone(0, 7)->getArea(), zoneAreas.isEmpty() ? 0 : zoneAreas.last());
        QCOMPARE(store->getDevicesOfZone(7, true).size(), 1);
    }

    // A zone the editor moves keeps the area it leaves: only a container the store made itself goes.
    void namedAreaStaysWhenItsZoneMoves()
    {
        EntityManager* store = EntityManager::instance();
        addArea(0, "A0");
        addDevice(0, 0, 7);
        // Area 0 came from addArea, not from the store, so moving its only zone away to area 2
        // leaves it standing while the store makes area 2 for the zone.
        store->addEntity(new Zone(7, "Z7", 2, 1, 0), true);
        QVERIFY(store->getArea(0));
        QVERIFY(store->getArea(2));
    }

    // The zone a device needs is made on the device's panel, where getZone finds it; made on
    // panel 0 it would be merged, blank, over panel 0's zone of that number at every add.
    void devicesOfAnotherPanelGetTheirOwnZone()
    {
        EntityManager* store = EntityManager::instance();
        // Panel 0's zone 5 is data: area 3, description "Hall"; the panel 1 devices naming zone 5
        // below must leave it as it is.
        addZone(5, 3, "Hall");
        // Devices 1,1,0,1 and 1,1,0,2 on panel 1: adding with false succeeds since neither source
        // is stored, and makes panel 1 and its own zone 5 on the way.
        for (int id : {0, 1})
            QVERIFY(store->addEntity(new Device(0, id, 2, "p1", 5, 1, 1, {0, 0}, {0, 0}), false));
        QCOMPARE(store->getZone(0, 5)->getDescription(), QString("Hall"));
        QCOMPARE(store->getZone(0, 5)->getArea(), 3);
        QVERIFY(store->getZone(1, 5));
        QVERIFY(store->getPanel(1));
        // A device's first parent is its zone, here panel 1's zone 5 and not panel 0's.
        QCOMPARE(store->getParents(store->getEntity("1,1,0,1")).first(), store->getZone(1, 5));

        // Each zone's children are its own panel's devices: removing panel 0's zone 5 with its
        // children, or its last device with the emptied zone, leaves panel 1's devices alone.
        Entity* own = addDevice(0, 2, 5);
        // own is 1,0,0,3, the only device of panel 0's zone 5, while panel 1's zone 5 holds its
        // two devices.
        QCOMPARE(store->getChildren(store->getZone(0, 5)), QList<Entity*>{own});
        QCOMPARE(store->getChildren(store->getZone(1, 5)).size(), 2);
        // Removing without children but with the emptied parent also takes panel 0's zone 5, since
        // own was its last device; panel 1's zone of the same number stays.
        QVERIFY(store->removeEntity(own, false, true));
        QVERIFY(!store->getZone(0, 5));
        QVERIFY(store->getZone(1, 5));
        // Adding own again makes panel 0's zone 5 anew, so it can be removed next with its
        // children.
        own = addDevice(0, 2, 5);
        // With children: only 1,0,0,3 goes with the zone, and the two zone-5 devices left are
        // panel 1's.
        QVERIFY(store->removeEntity(store->getZone(0, 5), true, false));
        QVERIFY(!store->getEntity("1,0,0,3"));
        QCOMPARE(store->getDevicesOfZone(5, true).size(), 2);
        QVERIFY(store->getEntity("1,1,0,1"));
        QVERIFY(store->getEntity("1,1,0,2"));
    }

    void lookupsByKey_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("description"); // empty: no element

        // buildSmallInstallation stores dev 0.0 at 1,0,0,1, dev 0.1 at 1,0,0,2 and dev 1.0 at
        // 1,0,1,1, so a found key is checked by its description.
        QTest::newRow("device") << "1,0,0,2" << "dev 0.1";
        QTest::newRow("device on loop 1") << "1,0,1,1" << "dev 1.0";
        QTest::newRow("device id 0 names nothing") << "1,0,0,0" << "";
        QTest::newRow("device without panel") << "1,0,1" << "";
        // Address 251 of loop 0, loop 16 of panel 0 and zone 1001 of panel 0 are each out of
        // range, and each must find nothing rather than the in-range element named in the row.
        QTest::newRow("address 251 is not loop 1's first") << "1,0,0,251" << "";
        QTest::newRow("loop 16 is not panel 1's loop 0") << "1,0,16,1" << "";
        QTest::newRow("zone") << "2,0,1" << "Z1";
        QTest::newRow("zone 1001 is not panel 1's zone 1") << "2,0,1001" << "";
        QTest::newRow("zone of another panel") << "2,1,1" << "";
        QTest::newRow("area") << "3,1" << "A1";
        QTest::newRow("group") << "4,0" << "group 0";
        QTest::newRow("panel") << "7,0" << "Panel 1";
        QTest::newRow("facility") << "8,0" << "";
        // Source kinds with no stored element, such as 9, and texts that are no numbers give null.
        QTest::newRow("composite kind") << "9,0" << "";
        QTest::newRow("garbage") << "x,y" << "";
    }

    void lookupsByKey()
    {
        QFETCH(QString, source);
        QFETCH(QString, description);
        buildSmallInstallation();
        addDevice(1, 0, 2); // already there: refused, changes nothing
        Entity* e = EntityManager::instance()->getEntity(source);
        // An empty expected description means no element, except for the facility "8,0", which
        // exists with an empty description and so goes through the compare.
        if (description.isEmpty() && source != "8,0")
            QVERIFY(!e);
        else
            QCOMPARE(e ? e->getDescription() : QString("<none>"), description);
    }

    void lookupsOfRelations()
    {
        buildSmallInstallation();
        EntityManager* store = EntityManager::instance();
        Entity* d00 = store->getEntity("1,0,0,1");
        Entity* d01 = store->getEntity("1,0,0,2");
        Entity* d10 = store->getEntity("1,0,1,1");
        // Device lists come in device order: both devices of loop 0, only dev 1.0 in zone 2; panel
        // 0's zones by number.
        QCOMPARE(store->getDevicesOfLoop(0, true), QList<Entity*>({d00, d01}));
        QCOMPARE(store->getDevicesOfZone(2, true), QList<Entity*>({d10}));
        QCOMPARE(store->getZonesOfPanel(0), QList<Entity*>({store->getZone(0, 1), store->getZone(0, 2)}));
        QCOMPARE(store->getGroupsOfEntity("1,0,1,1", true), QList<int>{0});
        // getParents lists the zone, then the loop, then each group holding the element.
        QCOMPARE(store->getParents(d10),
                 QList<Entity*>({store->getZone(0, 2), store->getLoop(0, 1), store->getGroup(0)}));
        QCOMPARE(store->getChildren(store->getGroup(0)), QList<Entity*>({d00, d10}));
        QCOMPARE(store->getChildren(store->getFacility()), QList<Entity*>{store->getPanel(0)});
        // getCounter counts the stored elements of a kind, and getDeviceCount(0, 0) those of panel
        // 0 loop 0; NONE, a kind with no count, gives -1.
        QCOMPARE(store->getCounter(Defines::DEVICE), 3);
        QCOMPARE(store->getDeviceCount(0, 0), 2);
        QCOMPARE(store->getCounter(Defines::FACILITY), 1);
        QCOMPARE(store->getCounter(Defines::NONE), -1);
        // clear drops the facility as well, so its count falls from 1 to 0.
        store->clear();
        QCOMPARE(store->getCounter(Defines::FACILITY), 0);
    }

    void addingAStoredSourceAgain()
    {
        EntityManager* store = EntityManager::instance();
        Entity* stored = addArea(4, "old");
        StoreRecorder rec(store);

        // addEntity with false refuses a source already stored, leaves the given object with the
        // caller, which deletes it, and keeps the stored description.
        auto* same = new Area(4, "new", 1);
        QVERIFY(!store->addEntity(same, false));
        QCOMPARE(stored->getDescription(), QString("old"));
        delete same; // refused: still ours

        // With true the new fields go into the stored area and the given object is deleted, as the
        // null QPointer shows; the recorder sees one change of "3,4" and no add.
        QPointer<Entity> merged = new Area(4, "new", 1);
        QVERIFY(store->addEntity(merged, true));
        QVERIFY(merged.isNull());
        QCOMPARE(stored->getDescription(), QString("new"));
        QVERIFY(rec.only("added").isEmpty());
        QCOMPARE(rec.only("changed"), QStringList{"3,4:1"});

        // Adding the stored element itself must not delete it.
        QVERIFY(!store->addEntity(stored, true));
        // Passing the stored object itself is refused, and the area stays stored under 3,4.
        QCOMPARE(store->getArea(4), stored);
    }

    // Numbers out of range would alias another element's key; such elements are refused.
    void outOfRangeElementsAreRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("c");

        // device: loop, 0-based id, zone; zone: id, area; others: id
        QTest::newRow("device loop 16") << "device" << 16 << 0 << 1;
        // Address 251, that is id 250, on loop 0 is where the neighbour below, loop 1's first
        // device, would be found; id -1 and zone 1001 are out of range the same way.
        QTest::newRow("device address 251") << "device" << 0 << 250 << 1;
        QTest::newRow("device id -1") << "device" << 0 << -1 << 1;
        QTest::newRow("device zone 1001") << "device" << 0 << 3 << 1001;
        QTest::newRow("zone 1001") << "zone" << 1001 << 0 << 0;
        // A zone's area 250, and area, group or module number 250, are out of range; so are panel
        // 32 and loop 16.
        QTest::newRow("zone area 250") << "zone" << 5 << 250 << 0;
        QTest::newRow("area 250") << "area" << 250 << 0 << 0;
        QTest::newRow("group 250") << "group" << 250 << 0 << 0;
        QTest::newRow("virtual module 250") << "vmodule" << 250 << 0 << 0;
        QTest::newRow("panel 32") << "panel" << 32 << 0 << 0;
        QTest::newRow("loop 16") << "loop" << 16 << 0 << 0;
    }

    void outOfRangeElementsAreRefused()
    {
        QFETCH(QString, kind);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, c);
        EntityManager* store = EntityManager::instance();
        Entity* neighbour = addDevice(1, 0, 1); // key 250 + 0: where loop 0 address 251 would land
        // The store made zone 1 for the neighbour; a refused device naming zone 1001, or a refused
        // zone, must not replace it or merge into it.
        Zone* zone1 = store->getZone(0, 1);
        Entity* e = nullptr;
        if (kind == "device")
            e = new Device(a, b, 2, "bad", c, 1, 0, {0, 0}, {0, 0});
        else if (kind == "zone")
            e = new Zone(a, "bad", b, 1, 0);
        else if (kind == "area")
            e = new Area(a, "bad", 1);
        else if (kind == "group")
            e = new Group(a, "bad", 0, {}, 1);
        else if (kind == "vmodule")
            e = new VModule(a, "bad", 1);
        else if (kind == "panel")
            e = new Panel(a, "bad", 1);
        else
            e = new Loop(a, 0);
        // Counts of five kinds before the add, to show that a refused element brought no container
        // in with it.
        const int before = store->getDevices().size() + store->getZones().size() + store->getAreas().size()
            + store->getPanels().size() + store->getLoops().size();

        MessageCapture log;
        // Even with merging on, an out-of-range element is refused and logged with "refused"; the
        // object stays the caller's, which deletes it just below.
        QVERIFY(!store->addEntity(e, true));
        QVERIFY(log.contains("refused"));
        delete e;
        QCOMPARE(store->getEntity("1,0,1,1"), neighbour);
        QCOMPARE(neighbour->getDescription(), QString("dev 1.0"));
        QCOMPARE(store->getZone(0, 1), zone1);
        QCOMPARE(store->getDevices().size() + store->getZones().size() + store->getAreas().size()
                     + store->getPanels().size() + store->getLoops().size(),
                 before);
    }

    void freeIds_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("panel");
        QTest::addColumn<int>("loop");
        QTest::addColumn<int>("expected");

        // areas 0, 1, 2, 5; loop 1 full; zones 0 to 9 and 11
        QTest::newRow("area from 0") << int(Defines::AREA) << 0 << 0 << 0 << 3;
        QTest::newRow("area from 4") << int(Defines::AREA) << 4 << 0 << 0 << 4;
        // A min of -1 gives -1, no number.
        QTest::newRow("area from -1") << int(Defines::AREA) << -1 << 0 << 0 << -1;
        QTest::newRow("area above top") << int(Defines::AREA) << 300 << 0 << 0 << 300;
        // Zones 0 to 9 are taken, so the first free is 10; from 11, which is taken, the next is
        // 12; panel 1 holds no zones, so 0.
        QTest::newRow("zone") << int(Defines::ZONE) << 0 << 0 << 0 << 10;
        QTest::newRow("zone after gap") << int(Defines::ZONE) << 11 << 0 << 0 << 12;
        QTest::newRow("zone other panel") << int(Defines::ZONE) << 0 << 1 << 0 << 0;
        // Loop 1 holds MAX_DEVICES devices, so no id is free there and the result is -1; loops 0
        // and 2 are empty and give 0, and loop 16 lies past the last loop and gives -1.
        QTest::newRow("device full loop") << int(Defines::DEVICE) << 0 << 0 << 1 << -1;
        QTest::newRow("device empty loop") << int(Defines::DEVICE) << 0 << 0 << 0 << 0;
        QTest::newRow("device loop after full") << int(Defines::DEVICE) << 0 << 0 << 2 << 0;
        QTest::newRow("device loop 16") << int(Defines::DEVICE) << 0 << 0 << 16 << -1;
        // Only loop 1 is in use, so from 0 the free loop is 0 and from 1 it is 2; no group is
        // stored, so group 0 is free.
        QTest::newRow("loop") << int(Defines::LOOP) << 0 << 0 << 0 << 0;
        QTest::newRow("loop from 1") << int(Defines::LOOP) << 1 << 0 << 0 << 2;
        QTest::newRow("group") << int(Defines::GROUP) << 0 << 0 << 0 << 0;
        // A panel and NONE both give -1.
        QTest::newRow("panel") << int(Defines::PANEL) << 0 << 0 << 0 << -1;
        QTest::newRow("none") << int(Defines::NONE) << 0 << 0 << 0 << -1;
    }

    void freeIds()
    {
        QFETCH(int, type);
        QFETCH(int, min);
        QFETCH(int, panel);
        QFETCH(int, loop);
        QFETCH(int, expected);
        for (int area : {0, 1, 2, 5})
            addArea(area);
        for (int zone = 0; zone < 10; ++zone)
            addZone(zone, 0);
        addZone(11, 0);
        // Fills loop 1 with every id below MAX_DEVICES, all in zone 0, so "device full loop" finds
        // no room.
        for (int id = 0; id < Defines::MAX_DEVICES; ++id)
            addDevice(1, id, 0);
        QCOMPARE(EntityManager::instance()->getFreeId(Defines::EntityType(type), min, panel, loop), expected);
    }

    void idsInUse_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("loop");
        QTest::addColumn<bool>("free");

        // The store holds area 5 and devices 1,0,1,1 and 1,0,1,5; isIdFree reports a panel number
        // as free.
        QTest::newRow("panel always") << int(Defines::PANEL) << 0 << 0 << true;
        QTest::newRow("stored area") << int(Defines::AREA) << 5 << 0 << false;
        QTest::newRow("free area") << int(Defines::AREA) << 3 << 0 << true;
        QTest::newRow("stored device") << int(Defines::DEVICE) << 4 << 1 << false;
        QTest::newRow("same id other loop") << int(Defines::DEVICE) << 4 << 0 << true;
        // A device id is checked within its loop: id 250 on loop 0 is free, not taken for loop 1's
        // id 0.
        QTest::newRow("id 250 is not loop 1's id 0") << int(Defines::DEVICE) << 250 << 0 << true;
        // Zone -1 is reported free, as is device id 4 on loop 0, where only loop 1 has an id 4.
        QTest::newRow("zone -1") << int(Defines::ZONE) << -1 << 0 << true;
        QTest::newRow("stored zone") << int(Defines::ZONE) << 0 << 0 << false;
    }

    void idsInUse()
    {
        QFETCH(int, type);
        QFETCH(int, id);
        QFETCH(int, loop);
        QFETCH(bool, free);
        addArea(5);
        addDevice(1, 0, 0);
        addDevice(1, 4, 0);
        QCOMPARE(EntityManager::instance()->isIdFree(Defines::EntityType(type), id, 0, loop), free);
    }

    void removal_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("withChildren");
        QTest::addColumn<bool>("withEmptyParent");
        QTest::addColumn<QStringList>("removed");

        // Removing 1,0,1,1 with the emptied parent also removes zone 2, whose only device it was;
        // without that flag the zone stays.
        QTest::newRow("device leaving its zone empty")
            << "1,0,1,1" << true << true << QStringList({"1,0,1,1", "2,0,2"});
        QTest::newRow("device, zone kept") << "1,0,1,1" << true << false << QStringList({"1,0,1,1"});
        // A zone with children takes its two devices; without children only the zone goes.
        QTest::newRow("zone with its devices")
            << "2,0,1" << true << false << QStringList({"1,0,0,1", "1,0,0,2", "2,0,1"});
        QTest::newRow("zone alone") << "2,0,1" << false << false << QStringList({"2,0,1"});
        // An area removes its zone and that zone's devices, but not zone 2, which lies in area 1.
        QTest::newRow("area with zones and devices")
            << "3,0" << true << false << QStringList({"1,0,0,1", "1,0,0,2", "2,0,1", "3,0"});
        QTest::newRow("loop with devices")
            << "6,0,0" << true << false << QStringList({"1,0,0,1", "1,0,0,2", "6,0,0"});
        // A panel takes its loops, its zones and all their devices; areas and group 0 are not
        // among its children and stay.
        QTest::newRow("panel with loops and zones")
            << "7,0" << true << false
            << QStringList({"1,0,0,1", "1,0,0,2", "6,0,0", "1,0,1,1", "6,0,1", "2,0,1", "2,0,2", "7,0"});
        // Group 0 goes alone: the devices it lists are not its children.
        QTest::newRow("group") << "4,0" << true << false << QStringList({"4,0"});
    }

    void removal()
    {
        QFETCH(QString, source);
        QFETCH(bool, withChildren);
        QFETCH(bool, withEmptyParent);
        QFETCH(QStringList, removed);
        buildSmallInstallation();
        EntityManager* store = EntityManager::instance();
        Group* group = store->getGroup(0);
        StoreRecorder rec(store);

        QVERIFY(store->removeEntity(store->getEntity(source), withChildren, withEmptyParent));
        // Children go in hash order; what is removed is fixed.
        QStringList got = rec.only("removed");
        got.sort();
        removed.sort();
        QCOMPARE(got, removed);
        for (const QString& gone : removed) {
            QVERIFY2(!store->getEntity(gone), qPrintable(gone));
            // Every removed element also leaves the group index.
            QVERIFY(store->getGroupsOfEntity(gone, true).isEmpty());
            // When group 0 itself is the removed element, its object is no longer read.
            if (source != "4,0")
                QVERIFY(!group->getMemberSources().contains(gone));
        }
        // The indexes hold only what is still stored.
        for (int number : store->getLoopNumbers())
            QCOMPARE(store->getDevicesOfLoop(number, true).size(), store->getDeviceCount(0, number));
        // Every device still stored is in zone 1 or zone 2, so the two zone lists together must
        // count exactly the stored devices.
        QCOMPARE(store->getDevicesOfZone(1, false).size() + store->getDevicesOfZone(2, false).size(),
                 store->getDevices().size());
    }

    // A loop's or a panel's children are its own panel's.
    void removalStaysOnItsPanel_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("removed");
        // Panel 0 holds 1,0,2,1 on loop 2 in zone 4; panel 1 holds 1,1,2,1 and 1,1,3,1 in its zone
        // 5. Panel 1's removal takes both its loops and its zone, never panel 0's loop 2 of the
        // same number.
        QTest::newRow("panel 1 with its children")
            << "7,1" << QStringList({"1,1,2,1", "1,1,3,1", "2,1,5", "6,1,2", "6,1,3", "7,1"});
        QTest::newRow("loop 2 of panel 0 with its devices") << "6,0,2" << QStringList({"1,0,2,1", "6,0,2"});
        QTest::newRow("loop 3 of panel 1 with its devices") << "6,1,3" << QStringList({"1,1,3,1", "6,1,3"});
    }

    void removalStaysOnItsPanel()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, removed);
        EntityManager* store = EntityManager::instance();
        addDevice(2, 0, 4);
        for (int loop : {2, 3})
            QVERIFY(store->addEntity(new Device(loop, 0, 2, "p1", 5, 1, 1, {0, 0}, {0, 0}), false));
        // Before any removal, each loop's children are only its own panel's devices.
        QCOMPARE(sources(store->getChildren(store->getLoop(0, 2))), QStringList({"1,0,2,1"}));
        QCOMPARE(sources(store->getChildren(store->getLoop(1, 3))), QStringList({"1,1,3,1"}));
        // The sources stored before removal; every one not expected to go must still be found
        // afterwards.
        const QStringList before = sources(store->getDevices() + store->getLoops() + store->getZones()
                                           + store->getPanels());
        StoreRecorder rec(store);

        QVERIFY(store->removeEntity(store->getEntity(source), true, false));
        QStringList got = rec.only("removed");
        got.sort();
        QCOMPARE(got, removed);
        QStringList kept = before;
        for (const QString& gone : removed)
            kept.removeAll(gone);
        for (const QString& other : kept)
            QVERIFY2(store->getEntity(other), qPrintable(other));
    }

    void removalRefusals()
    {
        buildSmallInstallation();
        EntityManager* store = EntityManager::instance();
        // A null element is refused outright.
        QVERIFY(!store->removeEntity(nullptr, true, false));
        {
            MessageCapture log;
            // The facility cannot be removed; the refusal logs the unsupported type by name.
            QVERIFY(!store->removeEntity(store->getFacility(), true, false));
            QVERIFY(log.contains("Entity type not supported:"));
            QVERIFY(log.contains("FACILITY"));
        }
        QVERIFY(store->getFacility());
        // An element the store does not hold stays the caller's, and the stored one is untouched.
        QPointer<Entity> foreign = new Device(0, 0, 2, "foreign", 1, 1, 0, {0, 0}, {0, 0});
        // foreign has the same source as a stored device but is not the stored object: the store
        // refuses, deletes neither, and the caller deletes foreign itself.
        QVERIFY(!store->removeEntity(foreign, true, false));
        QVERIFY(!foreign.isNull());
        QCOMPARE(store->getEntity("1,0,0,1")->getDescription(), QString("dev 0.0"));
        delete foreign;
    }

    void duplication_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("taken"); // a loop given a device first; -1: none
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QString>("refusal"); // empty: copied

        // Refusal texts count panels and loops from 1: loop index 16 reads "loop 17" and panel 0
        // reads "panel 1".
        const QString noLoop = "The copy names no loop of the installation: nothing was copied.";
        const QString holds = "Loop %1 of panel 1 already holds devices: nothing was copied.";
        const QString past = "Loop %1 is past the last loop of a panel, loop 16: nothing was copied.";
        QTest::newRow("not a loop") << "3,0" << "6,0,4" << 1 << -1 << QStringList() << noLoop;
        QTest::newRow("no copy") << "6,0,0" << "6,0,4" << 0 << -1 << QStringList() << noLoop;
        // Loop 7 of panel 0 holds no devices, so its message names "Loop 8" and nothing is copied.
        QTest::newRow("a loop without devices") << "6,0,7" << "6,0,4" << 1 << -1 << QStringList()
                                                << "Loop 8 of panel 1 holds no devices: there is nothing to copy.";
        // Zones in use: 1, 2 (area 0 and 1): each copy takes the lowest free zone (0, then 3),
        // never one in use, and the first free area.
        QTest::newRow("one copy") << "6,0,0" << "6,0,4" << 1 << -1
                                  << QStringList({"3,2", "2,0,0", "6,0,4", "1,0,4,1", "1,0,4,2"}) << QString();
        // The second copy goes on the next loop, 5, with the next free area, 3, and the next free
        // zone, 3.
        QTest::newRow("two copies")
            << "6,0,0" << "6,0,4" << 2 << -1
            << QStringList({"3,2", "2,0,0", "6,0,4", "1,0,4,1", "1,0,4,2", "3,3", "2,0,3", "6,0,5", "1,0,5,1",
                            "1,0,5,2"})
            << QString();
        // Loops 14 and 15 are the last two, so two copies fit exactly.
        QTest::newRow("two copies ending at the last loop")
            << "6,0,0" << "6,0,14" << 2 << -1
            << QStringList({"3,2", "2,0,0", "6,0,14", "1,0,14,1", "1,0,14,2", "3,3", "2,0,3", "6,0,15", "1,0,15,1",
                            "1,0,15,2"})
            << QString();
        // Every loop is checked before anything is written: a refusal writes nothing.
        QTest::newRow("past the last loop") << "6,0,0" << "6,0,16" << 1 << -1 << QStringList() << past.arg(17);
        // Three copies from 14 would reach loop index 16, named "Loop 17", so even the copies onto
        // 14 and 15 are not written; starting at 16 fails at once the same way.
        QTest::newRow("three copies running past the last loop")
            << "6,0,0" << "6,0,14" << 3 << -1 << QStringList() << past.arg(17);
        // Onto itself, or onto loop 1, named "Loop 2", the copy meets a loop that already holds
        // devices; two copies starting on loop 1 fail there too.
        QTest::newRow("onto itself") << "6,0,0" << "6,0,0" << 1 << -1 << QStringList() << holds.arg(1);
        QTest::newRow("onto a loop with devices") << "6,0,0" << "6,0,1" << 1 << -1 << QStringList() << holds.arg(2);
        QTest::newRow("from a loop with devices on") << "6,0,0" << "6,0,1" << 2 << -1 << QStringList() << holds.arg(2);
        // taken puts a device on loop 3 first, so copies onto 2, 3 and 4 fail at the middle loop,
        // named "Loop 4".
        QTest::newRow("three copies, the middle loop holding a device")
            << "6,0,0" << "6,0,2" << 3 << 3 << QStringList() << holds.arg(4);
        // The destination is a loop of the source's panel, or nothing is written.
        const QString noDestination = "The copy names no loop of panel 1 to copy onto: nothing was copied.";
        // An empty or unreadable destination, a device, a loop source without its panel, or a loop
        // of another panel each name no loop of panel 0.
        QTest::newRow("onto no address") << "6,0,0" << "" << 1 << -1 << QStringList() << noDestination;
        QTest::newRow("onto a text of no address") << "6,0,0" << "garbage" << 1 << -1 << QStringList()
                                                  << noDestination;
        QTest::newRow("onto a device") << "6,0,0" << "1,0,4,5" << 1 << -1 << QStringList() << noDestination;
        QTest::newRow("onto a loop of no panel") << "6,0,0" << "6,4" << 1 << -1 << QStringList() << noDestination;
        QTest::newRow("onto a loop of another panel") << "6,0,0" << "6,1,4" << 1 << -1 << QStringList()
                                                     << noDestination;
    }

    void duplication()
    {
        QFETCH(QString, source);
        QFETCH(QString, destination);
        QFETCH(int, count);
        QFETCH(int, taken);
        QFETCH(QStringList, added);
        QFETCH(QString, refusal);
        buildSmallInstallation();
        EntityManager* store = EntityManager::instance();
        // A device with id 5 in zone 2 on loop taken makes that loop occupied before the copy.
        if (taken >= 0)
            addDevice(taken, 5, 2);
        const QString before = undatedStoreText();
        StoreRecorder rec(store);
        // reason starts non-empty to show that duplicateEntity sets it, empty on success.
        QString reason = "stale";
        // The empty list is the sources named elsewhere (by rules), so only stored numbers count
        // as in use here.
        QCOMPARE(store->duplicateEntity(source, destination, count, {}, &reason), refusal.isEmpty());
        QCOMPARE(reason, refusal);
        QCOMPARE(rec.only("added"), added);
        // A refusal must leave the store text identical.
        if (!refusal.isEmpty())
            QCOMPARE(undatedStoreText(), before);
        // The zones the installation had keep their area and description.
        QCOMPARE(store->getZone(0, 1)->getArea(), 0);
        QCOMPARE(store->getZone(0, 1)->getDescription(), QString("Z1"));
        QCOMPARE(store->getZone(0, 2)->getArea(), 1);
        // The source loop keeps both its devices: a copy moves nothing.
        QCOMPARE(store->getDevicesOfLoop(0, true).size(), 2);
        // The installation's devices keep their zone and description.
        const QList<std::tuple<QString, int, QString>> kept{
            {"1,0,0,1", 1, "dev 0.0"}, {"1,0,0,2", 1, "dev 0.1"}, {"1,0,1,1", 2, "dev 1.0"}};
        for (const auto& [device, zone, description] : kept) {
            auto* d = static_cast<Device*>(store->getEntity(device));
            QVERIFY(d);
            QCOMPARE(d->getZone(), zone);
            QCOMPARE(d->getDescription(), description);
        }
    }

    // Copies take the lowest free zones and areas, wherever the highest in use stands; a copy
    // that needs more than the store has room for is found out on a trial: nothing is written,
    // and the refusal says what ran out.
    void duplicationRoom_data()
    {
        QTest::addColumn<QList<int>>("areasHeld"); // besides the installation's 0 and 1
        QTest::addColumn<QList<int>>("zonesHeld"); // of panel 1, besides the installation's 1 and 2
        QTest::addColumn<QStringList>("named");    // elements the rules name
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QString>("refusal"); // empty: copied

        // Inclusive list from first to last, for marking ranges of areas or zones as held.
        const auto range = [](int first, int last) {
            QList<int> numbers;
            for (int n = first; n <= last; ++n)
                numbers << n;
            return numbers;
        };
        // The last valid 0-based numbers; messages show them one higher.
        const int lastArea = int(Defines::MAX_AREAS) - 1;
        const int lastZone = int(Defines::MAX_ZONES) - 1;
        const QStringList twoCopies{"3,2", "2,0,0", "6,0,4", "1,0,4,1", "1,0,4,2",
                                    "3,3", "2,0,3", "6,0,5", "1,0,5,1", "1,0,5,2"};
        const QStringList none;
        // Holding the top zone or area does not push the copies upward: they still take area 2
        // with zone 0, then area 3 with zone 3.
        QTest::newRow("the last zone held, lower ones free") << QList<int>() << QList<int>{lastZone} << none
                                                             << twoCopies << QString();
        QTest::newRow("the last area held, lower ones free") << QList<int>{lastArea} << QList<int>() << none
                                                             << twoCopies << QString();
        // Every zone of panel 0 is held but 11 and 500 (1 and 2 are the installation's), so the
        // two copies take zone 11, then zone 500.
        QTest::newRow("the zones free only between the held ones")
            << QList<int>() << (QList<int>{0} + range(3, 10) + range(12, 499) + range(501, lastZone)) << none
            << QStringList({"3,2", "2,0,11", "6,0,4", "1,0,4,1", "1,0,4,2", "3,3", "2,0,500", "6,0,5", "1,0,5,1",
                            "1,0,5,2"})
            << QString();
        // Areas 2 to the last, on top of 0 and 1, leave none; zones 0 and 3 to the last, with 1
        // and 2, leave none on panel 0.
        QTest::newRow("no area free") << range(2, lastArea) << QList<int>() << none << QStringList()
                                      << "No area is free for the copy of loop 1: nothing was copied.";
        QTest::newRow("no zone free") << QList<int>() << (QList<int>{0} + range(3, lastZone)) << none
                                      << QStringList()
                                      << "No zone of panel 1 is free for the copy of loop 1: nothing was copied.";
        // The first copy fits: the second's refusal still leaves the store as it was.
        QTest::newRow("a zone free for the first copy only")
            << QList<int>() << range(3, lastZone) << none << QStringList()
            << "No zone of panel 1 is free for the copy of loop 1: nothing was copied.";
        // A number a rule names is in use, whether or not the installation holds its element; a
        // zone number named on another panel is that panel's.
        QTest::newRow("the lowest free zone and area named")
            << QList<int>() << QList<int>() << QStringList({"2,0,0", "3,2", "3,4"})
            << QStringList({"3,3", "2,0,3", "6,0,4", "1,0,4,1", "1,0,4,2", "3,5", "2,0,4", "6,0,5", "1,0,5,1",
                            "1,0,5,2"})
            << QString();
        // Naming 2,0,0, 3,2 and 3,4 in the row above pushes the copies to area 3 with zone 3, then
        // area 5 with zone 4; naming panel 1's zone 0 here leaves panel 0's zone 0 free, so the
        // copies are the plain two.
        QTest::newRow("a zone of another panel named") << QList<int>() << QList<int>() << QStringList({"2,1,0"})
                                                       << twoCopies << QString();
        // Two numbers free, one of them named: room for the first copy only.
        QTest::newRow("an area free for the first copy only, the next named")
            << range(2, lastArea - 2) << QList<int>() << QStringList({QString("3,%1").arg(lastArea)}) << QStringList()
            << "No area is free for the copy of loop 1: nothing was copied.";
        // Zones 0 and 3 to lastZone - 2 held leave lastZone - 1 and lastZone free, but lastZone is
        // named, so only the first copy fits and the whole change is refused; the area row above
        // works the same way with lastArea.
        QTest::newRow("a zone free for the first copy only, the next named")
            << QList<int>() << (QList<int>{0} + range(3, lastZone - 2)) << QStringList({QString("2,0,%1").arg(lastZone)})
            << QStringList() << "No zone of panel 1 is free for the copy of loop 1: nothing was copied.";
    }

    void duplicationRoom()
    {
        QFETCH(QList<int>, areasHeld);
        QFETCH(QList<int>, zonesHeld);
        QFETCH(QStringList, named);
        QFETCH(QStringList, added);
        QFETCH(QString, refusal);
        buildSmallInstallation();
        EntityManager* store = EntityManager::instance();
        // The rule-named texts become EntitySource values for duplicateEntity.
        QList<EntitySource> namedElsewhere;
        for (const QString& text : named)
            namedElsewhere << EntitySource(text);
        for (int area : areasHeld)
            addArea(area, "");
        for (int zone : zonesHeld)
            addZone(zone, 1, "held");
        const QString before = undatedStoreText();
        StoreRecorder rec(store);
        QString reason = "stale";
        QCOMPARE(store->duplicateEntity("6,0,0", "6,0,4", 2, namedElsewhere, &reason), refusal.isEmpty());
        QCOMPARE(reason, refusal);
        QCOMPARE(rec.only("added"), added);
        if (!refusal.isEmpty())
            QCOMPARE(undatedStoreText(), before);
        // Held zones keep their description whether or not the copies went through: a copy never
        // merges into a zone in use.
        for (int zone : zonesHeld)
            QCOMPARE(store->getZone(0, zone)->getDescription(), QString("held"));
    }

    // A loop of another panel copies into that panel's own free zones, never into its zones in use.
    void duplicationOnAnotherPanel()
    {
        EntityManager* store = EntityManager::instance();
        // Panel 0 zones 1 and 2 in area 0; panel 1 zones 0 to 5, also in area 0, each with its own
        // description; then two panel 1 devices on loop 3 in zone 1.
        addZone(1, 0, "Z1");
        addZone(2, 0, "Z2");
        for (int zone = 0; zone <= 5; ++zone)
            QVERIFY(store->addEntity(new Zone(zone, QString("P2 Z%1").arg(zone), 0, 1, 1), false));
        for (int id : {0, 1})
            QVERIFY(store->addEntity(new Device(3, id, 2, "p1", 1, 1, 1, {0, 0}, {0, 0}), false));
        StoreRecorder rec(store);
        // Only area 0 is in use, so the copy takes area 1; panel 1's zones 0 to 5 are taken, so
        // its first free zone is 6, though panel 0's zone 0 is free.
        QVERIFY(store->duplicateEntity("6,1,3", "6,1,6", 1, {}));
        QCOMPARE(rec.only("added"), QStringList({"3,1", "2,1,6", "6,1,6", "1,1,6,1", "1,1,6,2"}));
        for (int zone = 0; zone <= 5; ++zone)
            QCOMPARE(store->getZone(1, zone)->getDescription(), QString("P2 Z%1").arg(zone));
        QCOMPARE(store->getZone(0, 1)->getDescription(), QString("Z1"));
        QCOMPARE(store->getZone(0, 2)->getDescription(), QString("Z2"));
    }

    void clearDeletesEverythingSilently()
    {
        buildSmallInstallation();
        EntityManager* store = EntityManager::instance();
        // The QPointers show whether clear deleted the device and facility objects.
        QPointer<Entity> device = store->getEntity("1,0,0,1");
        QPointer<Entity> facility = store->getFacility();
        // Entity keeps a count of live objects, which must fall once clear has deleted the
        // elements.
        const int alive = Entity::getInstanceCounter();
        StoreRecorder rec(store);
        // Told first, while every element is still there to let go of.
        QList<bool> toldWhileStored;
        // A direct connection runs the slot inside clear's emit, so it sees the store before
        // anything is deleted; the device must still be found under 1,0,0,1 then.
        const auto told = connect(store, &EntityManager::aboutToClear, this,
                                  [&] { toldWhileStored << (store->getEntity("1,0,0,1") == device); },
                                  Qt::DirectConnection);
        store->clear();
        disconnect(told);
        QCOMPARE(toldWhileStored, QList<bool>{true});
        // clear announces no per-element change: the recorder saw nothing.
        QVERIFY(rec.events.isEmpty());
        QVERIFY(device.isNull());
        QVERIFY(facility.isNull());
        QVERIFY(Entity::getInstanceCounter() < alive);
        QCOMPARE(store->getLoopNumbers(), QList<int>());
        QVERIFY(store->getGroupsOfEntity("1,0,0,1", false).isEmpty());
    }

    void createAndAddFromJson()
    {
        EntityManager* store = EntityManager::instance();
        // createEntity gives null for NONE and a new, unstored element for a real kind; the scoped
        // pointer deletes the panel.
        QCOMPARE(store->createEntity(Defines::NONE), nullptr);
        QScopedPointer<Entity> panel(store->createEntity(Defines::PANEL));
        QCOMPARE(panel->getType(), Defines::PANEL);
        QVERIFY(panel->toJson().contains("slots.vyr"));

        // A JSON record's kind follows from its keys: "zone" makes this zone 3, and its area 2 is
        // made along with it.
        QVERIFY(store->addEntity(QJsonObject{{"zone", 3}, {"area", 2}, {"txt", "Hall"}, {"flags", 1}}));
        QCOMPARE(store->getZone(0, 3)->getDescription(), QString("Hall"));
        QVERIFY(store->getArea(2));
        // A record with only "loop", one with no kind key, and zone 3000, out of range, are each
        // refused.
        QVERIFY(!store->addEntity(QJsonObject{{"loop", 2}}));
        QVERIFY(!store->addEntity(QJsonObject{{"txt", "nothing"}}));
        QVERIFY(!store->addEntity(QJsonObject{{"zone", 3000}, {"area", 2}}));
    }

    void groupMembershipThroughTheStore()
    {
        buildSmallInstallation();
        EntityManager* store = EntityManager::instance();
        // Group 7 does not exist and gives NoExists; group 0 takes 1,0,0,2, and the group index
        // shows it at once.
        QCOMPARE(store->addEntityInGroup(7, "1,0,0,2"), Group::NoExists);
        QCOMPARE(store->addEntityInGroup(0, "1,0,0,2"), Group::NoError);
        QCOMPARE(store->getGroupsOfEntity("1,0,0,2", true), QList<int>{0});
        // Leaving group 0 clears 1,0,0,1 from the index; group 9 does not exist and again gives
        // NoExists.
        QCOMPARE(store->removeEntityInGroup(0, "1,0,0,1"), Group::NoError);
        QVERIFY(store->getGroupsOfEntity("1,0,0,1", true).isEmpty());
        QCOMPARE(store->removeEntityInGroup(9, "1,0,0,1"), Group::NoExists);
    }

    void groupEntryRefusesWhatItCannotKeep_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("code");
        // 1,0,0,1 already sits in as many groups as allowed; 1,0,0,9 and loop 7 name no stored
        // device, and neither does a text or an empty text; a panel is no member kind; module 5,0
        // is not of group 4's device kind.
        QTest::newRow("a fifth group") << "1,0,0,1" << int(Group::GroupsPerElementExceeded);
        QTest::newRow("a device that does not exist") << "1,0,0,9" << int(Group::NoElement);
        QTest::newRow("a device on a loop that does not exist") << "1,0,7,1" << int(Group::NoElement);
        QTest::newRow("a text naming nothing") << "xyz" << int(Group::NoElement);
        QTest::newRow("an empty text") << "" << int(Group::NoElement);
        QTest::newRow("a panel") << "7,0" << int(Group::NotMemberKind);
        QTest::newRow("another kind") << "5,0" << int(Group::NoMatch);
    }
    void groupEntryRefusesWhatItCannotKeep()
    {
        QFETCH(QString, source);
        fullMembershipsForTheEntries();
        EntityManager* store = EntityManager::instance();
        const QString before = undatedStoreText();
        // QTEST compares with the "code" column; each refusal must then leave the store text and
        // documentFault unchanged.
        QTEST(int(store->addEntityInGroup(4, source)), "code");
        QCOMPARE(undatedStoreText(), before);
        QCOMPARE(store->documentFault(), QString());
        // 1,0,1,1 is in one group only, so group 4 still takes it: the refusals left the group
        // usable.
        QCOMPARE(store->addEntityInGroup(4, "1,0,1,1"), Group::NoError);
    }

    void groupRecordRefusesWhatItCannotKeep_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("reason");
        // Builds an "ent" list of [loop, address] pairs, the form device members take: [0, 1] is
        // 1,0,0,1.
        const auto devices = [](std::initializer_list<QJsonArray> pairs) {
            QJsonArray list;
            for (const QJsonArray& pair : pairs)
                list.append(pair);
            return list;
        };
        // Group numbers in messages count from 1, so group 4 is "Group 5"; [0,2] alone could stay,
        // but [0,1] would be in one group too many, which refuses the whole record.
        QTest::newRow("merged into a fifth group")
            << QJsonObject{{"group", 4}, {"type", 1}, {"txt", "G"}, {"ent", devices({{0, 2}, {0, 1}})}}
            << "Group 5 cannot take the member [0,1]: The item is already in 4 groups";
        QTest::newRow("a new fifth group") << QJsonObject{{"group", 5}, {"type", 1}, {"ent", devices({{0, 1}})}}
                                           << "Group 6 cannot take the member [0,1]: The item is already in 4 groups";
        // Members naming nothing: address 9 on loop 0, zone 42 and area 9, none of them stored.
        QTest::newRow("merged, a device that does not exist")
            << QJsonObject{{"group", 4}, {"type", 1}, {"ent", devices({{0, 9}})}}
            << "member [0,9]: The item names no element";
        QTest::newRow("new, a zone that does not exist") << QJsonObject{{"group", 5}, {"type", 2}, {"ent", QJsonArray{42}}}
                                                         << "member 42: The item names no element";
        QTest::newRow("new, an area that does not exist") << QJsonObject{{"group", 5}, {"type", 3}, {"ent", QJsonArray{9}}}
                                                          << "member 9: The item names no element";
        // "type" gives the member kind: 5 against group 4's device kind is refused; 0 with members
        // and 7 are no member kind; a device given as one number, without its loop, is refused
        // too.
        QTest::newRow("merged, members of another kind")
            << QJsonObject{{"group", 4}, {"type", 5}, {"ent", QJsonArray{0}}} << "kind 1, not of kind 5";
        QTest::newRow("merged, members of no kind") << QJsonObject{{"group", 4}, {"type", 0}, {"ent", QJsonArray{0}}}
                                                    << "no member kind";
        QTest::newRow("new, items of no member kind") << QJsonObject{{"group", 5}, {"type", 7}, {"ent", QJsonArray{0}}}
                                                      << "no member kind";
        QTest::newRow("new, a device without its loop") << QJsonObject{{"group", 5}, {"type", 1}, {"ent", QJsonArray{1}}}
                                                        << "a device without its loop";
    }
    void groupRecordRefusesWhatItCannotKeep()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QString, reason);
        fullMembershipsForTheEntries();
        EntityManager* store = EntityManager::instance();
        const QString before = undatedStoreText();
        QString refusal;
        // The refusal pointer is filled with the reason; comparing the whole store text shows no
        // part of the group record was kept.
        QVERIFY(!store->addEntity(record, &refusal));
        QVERIFY2(refusal.contains(reason), qPrintable(refusal));
        QCOMPARE(undatedStoreText(), before);
        QCOMPARE(store->documentFault(), QString());
    }

    void groupRecordsWithinTheLimitsAreTaken()
    {
        fullMembershipsForTheEntries();
        EntityManager* store = EntityManager::instance();
        // A member the group holds already stays; a rename, of no kind, keeps the group's kind
        // and members.
        QVERIFY(store->addEntity(QJsonObject{{"group", 4}, {"type", 1}, {"ent", QJsonArray{QJsonArray{0, 2}, QJsonArray{1, 1}}}}));
        QString refusal = "stale";
        // type 0 with no "ent" renames the group and sets its flags while keeping its kind and
        // members, and clears the refusal text.
        QVERIFY(store->addEntity(QJsonObject{{"group", 4}, {"type", 0}, {"txt", "renamed"}, {"flags", 0}}, &refusal));
        QCOMPARE(refusal, QString());
        const Group* group = store->getGroup(4);
        QCOMPARE(group->getDescription(), QString("renamed"));
        QCOMPARE(group->getFlags(), 0u);
        QCOMPARE(group->getMemberSources(), (QStringList{"1,0,0,2", "1,0,1,1"}));
        // A new group of kind 5 takes virtual module 0 as "5,0".
        QVERIFY(store->addEntity(QJsonObject{{"group", 5}, {"type", 5}, {"ent", QJsonArray{0}}}));
        QCOMPARE(store->getGroup(5)->getMemberSources(), QStringList{"5,0"});
        QCOMPARE(store->documentFault(), QString());
    }

    // Several editors' records as one change: one refused record, wherever it lies in the
    // list, leaves every element as it was and names why; without it the list is written whole.
    void editorRecordsAreWrittenAllOrNone_data()
    {
        QTest::addColumn<int>("at");
        QTest::addColumn<QJsonValue>("refused");
        QTest::addColumn<QString>("reason");
        // A device with class 99 is refused; inserted at 0, 2 or 4 it lies before, among or after
        // the four good records.
        const QJsonValue badClass = QJsonObject{{"address", QJsonArray{0, 2}}, {"zone", 3}, {"class", 99}, {"panel", 0}};
        QTest::newRow("first") << 0 << badClass << "its class 99 is not one of the device classes";
        QTest::newRow("between the devices") << 2 << badClass << "its class 99 is not one of the device classes";
        QTest::newRow("last") << 4 << badClass << "its class 99 is not one of the device classes";
        // A value that is not an object names no kind at all.
        QTest::newRow("no object") << 4 << QJsonValue(3) << "The record names no kind of element.";
        // A device form's zone or area past its limit, as the records it would write: the store
        // refuses them whole.
        const QString zoneOutside = QStringLiteral("zone %1 is outside 1 to %2").arg(Defines::MAX_ZONES + 1).arg(Defines::MAX_ZONES);
        const QString areaOutside = QStringLiteral("area %1 is outside 1 to %2").arg(Defines::MAX_AREAS + 1).arg(Defines::MAX_AREAS);
        QTest::newRow("a device's zone past the last")
            << 4
            << QJsonValue(QJsonObject{{"address", QJsonArray{0, 2}}, {"zone", Defines::MAX_ZONES}, {"class", 2}, {"panel", 0}})
            << zoneOutside;
        QTest::newRow("a zone past the last")
            << 1 << QJsonValue(QJsonObject{{"zone", Defines::MAX_ZONES}, {"area", 0}, {"panel", 0}, {"txt", ""}, {"flags", 1}})
            << zoneOutside;
        QTest::newRow("a zone's area past the last")
            << 2 << QJsonValue(QJsonObject{{"zone", 3}, {"area", Defines::MAX_AREAS}, {"panel", 0}, {"txt", ""}, {"flags", 1}})
            << areaOutside;
        QTest::newRow("an area past the last")
            << 0 << QJsonValue(QJsonObject{{"area", Defines::MAX_AREAS}, {"txt", ""}, {"flags", 1}}) << areaOutside;
    }
    void editorRecordsAreWrittenAllOrNone()
    {
        QFETCH(int, at);
        QFETCH(QJsonValue, refused);
        QFETCH(QString, reason);
        buildSmallInstallation();
        EntityManager* store = EntityManager::instance();
        const auto device = [](int loop, int address) {
            return QJsonObject{{"address", QJsonArray{loop, address}}, {"zone", 3}, {"class", 2}, {"txt", ""},
                               {"flags", 1}, {"panel", 0}};
        };
        // The good records rename area 1, make zone 3 in area 1, and move 1,0,0,1 and 1,0,1,1 into
        // zone 3.
        QJsonArray records{QJsonObject{{"area", 1}, {"txt", "A1 renamed"}, {"flags", 1}},
                           QJsonObject{{"zone", 3}, {"area", 1}, {"panel", 0}, {"txt", "Z3"}, {"flags", 1}},
                           device(0, 1), device(1, 1)};
        const QString before = undatedStoreText();
        QJsonArray withRefused = records;
        // Inserting at index at puts the refused value before the record there, or at the end when
        // at is 4.
        withRefused.insert(at, refused);
        QString refusal;
        QVERIFY(!store->addEntities(withRefused, &refusal));
        QVERIFY2(refusal.contains(reason), qPrintable(refusal));
        QCOMPARE(undatedStoreText(), before);

        // Without the refused value the same records are written whole, and the refusal text is
        // left empty.
        QVERIFY(store->addEntities(records, &refusal));
        QCOMPARE(refusal, QString());
        QCOMPARE(store->getArea(1)->getDescription(), QString("A1 renamed"));
        QCOMPARE(store->getZone(0, 3)->getDescription(), QString("Z3"));
        QCOMPARE(sources(store->getDevicesOfPanelZone(0, 3)), (QStringList{"1,0,0,1", "1,0,1,1"}));
        // 1,0,0,2 is not in the records and keeps zone 1.
        QCOMPARE(sources(store->getDevicesOfPanelZone(0, 1)), QStringList{"1,0,0,2"});
    }

    // A batch is one change: each record is checked against the store with the records before
    // it applied. Records that each keep to a limit but pass it together (one device put in a
    // fourth and a fifth group, one new group given twice with 60 zones each) are refused
    // whole, wherever the refused record lies, and the store is left as it was; an accepted
    // batch is saved and read back as it was written.
    void batchIsCheckedAsOneChange_data()
    {
        QTest::addColumn<QJsonArray>("batch");
        QTest::addColumn<QString>("reason"); // empty: the batch is taken
        const QJsonObject rename{{"area", 1}, {"txt", "A1 renamed"}, {"flags", 1}};
        const QJsonObject badClass{{"address", QJsonArray{0, 2}}, {"zone", 3}, {"class", 99}, {"panel", 0}};
        // Each device group puts 1,0,0,1 into group 5 or 6; the device starts one group short of
        // the limit, so one such group is allowed and two are not.
        const auto deviceGroup = [](int group) {
            return QJsonObject{{"group", group}, {"type", 1}, {"txt", "G"}, {"ent", QJsonArray{QJsonArray{0, 1}}}};
        };
        // Zone group 9 with count zones from first; given twice, both records fill the same group:
        // 60 + 60 = 120 members is refused, 50 + 50 = 100 is taken.
        const auto zoneGroup = [](int first, int count) {
            QJsonArray zones;
            for (int z = first; z < first + count; ++z)
                zones.append(z);
            return QJsonObject{{"group", 9}, {"type", 2}, {"txt", "Zones"}, {"ent", zones}};
        };
        const QString fifthGroup = "would be in more than 4 groups";
        const QString groupFull = "Maximum allowed items exceeded";
        QTest::newRow("refused record first") << QJsonArray{badClass, rename, deviceGroup(5)} << "class 99";
        QTest::newRow("fifth group, refused between") << QJsonArray{deviceGroup(5), deviceGroup(6), rename}
                                                      << fifthGroup;
        QTest::newRow("fifth group, refused last") << QJsonArray{rename, deviceGroup(5), deviceGroup(6)} << fifthGroup;
        QTest::newRow("group given twice, refused last") << QJsonArray{zoneGroup(0, 60), zoneGroup(60, 60)} << groupFull;
        QTest::newRow("group given twice, refused between")
            << QJsonArray{zoneGroup(0, 60), zoneGroup(60, 60), rename} << groupFull;
        QTest::newRow("fourth group and a rename") << QJsonArray{rename, deviceGroup(5)} << QString();
        QTest::newRow("group given twice within its size") << QJsonArray{zoneGroup(0, 50), zoneGroup(50, 50), rename}
                                                           << QString();
    }
    void batchIsCheckedAsOneChange()
    {
        QFETCH(QJsonArray, batch);
        QFETCH(QString, reason);
        buildSmallInstallation();
        EntityManager* store = EntityManager::instance();
        // Group 0 and groups 1 to MAX_GROUPS_PER_ENTITY - 2 leave 1,0,0,1 one group short of the
        // limit, as the compare below confirms.
        for (int g = 1; g < Defines::MAX_GROUPS_PER_ENTITY - 1; ++g)
            addGroup(g, Defines::DEVICE, {"1,0,0,1"});
        // Zones 0 to 119 of panel 0, skipping 1 and 2, already stored, so every zone a zone group
        // names is stored.
        for (int z = 0; z < 120; ++z) {
            if (!store->getZone(0, z))
                addZone(z, 1);
        }
        QCOMPARE(store->getGroupsOfEntity("1,0,0,1").size(), Defines::MAX_GROUPS_PER_ENTITY - 1);
        const QString before = undatedStoreText();
        QString refusal;
        // The batch returns true exactly when no reason is expected; a refusal must leave the
        // store text as it was.
        QCOMPARE(store->addEntities(batch, &refusal), reason.isEmpty());
        if (!reason.isEmpty()) {
            QVERIFY2(refusal.contains(reason), qPrintable(refusal));
            QCOMPARE(undatedStoreText(), before);
            return;
        }
        QCOMPARE(refusal, QString());
        QCOMPARE(store->getArea(1)->getDescription(), QString("A1 renamed"));
        QCOMPARE(store->documentFault(), QString());
        // An accepted batch changes the text; saving it and reading it back must give the same
        // JSON, so nothing the batch wrote is lost on reload.
        QVERIFY(undatedStoreText() != before);
        const QString saved = store->toJsonText();
        QVERIFY(store->entitiesFromJson(saved));
        QCOMPARE(store->toJsonText(), saved);
    }

    // A form's OK that changed nothing sends each element's record as it is stored: nothing is
    // written and the store announces no change, so the installation is not marked changed.
    // The same record with a new description is a change.
    void unchangedEditorRecordChangesNothing_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QJsonObject>("extra");
        // extra adds what a form sends beside the element's own JSON: the panel for devices, zones
        // and panels; for a group, type 0 with an empty member list is a bare rename.
        QTest::newRow("device") << "1,0,0,1" << QJsonObject{{"panel", 0}};
        QTest::newRow("zone") << "2,0,2" << QJsonObject{{"panel", 0}};
        QTest::newRow("area") << "3,1" << QJsonObject{};
        QTest::newRow("group") << "4,0" << QJsonObject{};
        QTest::newRow("group renamed with no kind") << "4,0" << QJsonObject{{"type", 0}, {"ent", QJsonArray{}}};
        QTest::newRow("virtual module") << "5,0" << QJsonObject{};
        QTest::newRow("panel") << "7,0" << QJsonObject{{"panel", 0}};
    }
    void unchangedEditorRecordChangesNothing()
    {
        QFETCH(QString, source);
        QFETCH(QJsonObject, extra);
        buildSmallInstallation();
        EntityManager* store = EntityManager::instance();
        QVERIFY(store->addEntity(new VModule(0, "vm", 1), false));
        // The stored element's own JSON, so every field matches what is stored.
        QJsonObject record = store->getEntity(source)->toJson().object();
        for (auto it = extra.begin(); it != extra.end(); ++it)
            record.insert(it.key(), it.value());
        const QString before = undatedStoreText();
        StoreRecorder rec(store);
        // One record, and a batch of the same record twice: no event and no change to the store
        // text.
        QVERIFY(store->addEntity(record));
        QVERIFY(store->addEntities(QJsonArray{record, record}));
        QCOMPARE(rec.events, QStringList());
        QCOMPARE(undatedStoreText(), before);

        // A different description makes it a change, which the recorder sees as a "data" event.
        record.insert("txt", "Renamed");
        QVERIFY(store->addEntity(record));
        QVERIFY(rec.events.contains("data"));
        QCOMPARE(store->getEntity(source)->getDescription(), QString("Renamed"));
    }

    // An unchanged record of a zone the store made for a device still names it as the data's
    // own: a read that then moves the device elsewhere leaves it, as it leaves a written one.
    void unchangedRecordOfAStoreMadeZoneKeepsIt()
    {
        EntityManager* store = EntityManager::instance();
        addArea(0, "A0");
        // The store makes zone 7 for the device.
        addDevice(0, 0, 7);
        const QJsonObject zone = store->getZone(0, 7)->toJson().object();
        StoreRecorder rec(store);
        // Posting the zone's own record announces nothing, yet marks zone 7 as the data's own.
        QVERIFY(store->addEntity(zone));
        QCOMPARE(rec.events, QStringList());
        // Re-reading 1,0,0,1 into zone 3 leaves zone 7 empty; it stays, as a zone that was read
        // would.
        QVERIFY(store->addEntity(new Device(0, 0, 2, "d", 3, 1, 0, {0, 0}, {0, 0}), true));
        QCOMPARE(sources(store->getDevicesOfPanelZone(0, 3)), QStringList{"1,0,0,1"});
        QVERIFY(store->getZone(0, 7));
    }

    // The device form writes an edited element as a record (addEntity): a device moved to
    // another zone keeps the zone it leaves, and a zone moved to another area the area it
    // leaves, even one the store made for them. A read's merge of the same record drops them,
    // which shows that they were made by the store.
    void formMoveKeepsTheContainerItLeaves_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<bool>("asRead");
        QTest::addColumn<QString>("left");
        // Device 1,0,0,1 moved to zone 5, and zone 4 moved to area 3; "left" is the container each
        // move leaves.
        const QJsonObject toZone5{{"address", QJsonArray{0, 1}}, {"zone", 5}, {"class", 2},
                                  {"txt", "moved"},          {"flags", 1},   {"panel", 0}};
        const QJsonObject toArea3{{"zone", 4}, {"area", 3}, {"txt", "moved"}, {"flags", 1}, {"panel", 0}};
        QTest::newRow("device to another zone, by the form") << toZone5 << false << "2,0,4";
        QTest::newRow("device to another zone, by a read") << toZone5 << true << "2,0,4";
        QTest::newRow("zone to another area, by the form") << toArea3 << false << "3,0";
        QTest::newRow("zone to another area, by a read") << toArea3 << true << "3,0";
    }
    void formMoveKeepsTheContainerItLeaves()
    {
        QFETCH(QJsonObject, record);
        QFETCH(bool, asRead);
        QFETCH(QString, left);
        EntityManager* store = EntityManager::instance();
        // Device 1.1 in zone 4, zone 4 in area 0: both made by the store for the device.
        QVERIFY(addDevice(0, 0, 4));
        // Zone 4 and area 0 exist, both made by the store for the device.
        QVERIFY(store->getEntity(left));
        const bool device = record.contains("address");
        if (asRead) {
            // A read merges an object built from the record; the form path passes the JSON record
            // to addEntity instead.
            Entity* read = device ? static_cast<Entity*>(new Device(record)) : new Zone(record);
            QVERIFY(store->addEntity(read, true));
        } else {
            QString refusal = "stale";
            QVERIFY(store->addEntity(record, &refusal));
            QCOMPARE(refusal, QString());
        }
        QCOMPARE(store->getEntity(device ? "1,0,0,1" : "2,0,4")->getDescription(), QString("moved"));
        if (device)
            QCOMPARE(static_cast<Device*>(store->getEntity("1,0,0,1"))->getZone(), 5);
        else
            QCOMPARE(store->getZone(0, 4)->getArea(), 3);
        // The left container stays after the form's write and is gone after the read.
        QCOMPARE(store->getEntity(left) != nullptr, !asRead);
        QCOMPARE(store->documentFault(), QString());
    }

    // The raw row's record is checked whole before any of it is applied: a refused one leaves
    // the store exactly as it was, and nothing is announced. An element keeps its number and
    // panel (what names it would not follow); only a device moves, to a free address.
    void refusedRecordChangesNothing_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("refusal");
        // For an address that cannot be used at all, past 250 or not a whole number, the message
        // names the device's stored place, not the requested one.
        const QString unkept = QStringLiteral("Device 1 of loop 1 of panel 1 cannot be kept: it does not fit the installation.");
        QTest::newRow("device: a class past the list, after a move")
            << "1,0,0,1" << QJsonObject{{"txt", "moved"}, {"address", QJsonArray{3, 9}}, {"zone", 2}, {"class", 99}}
            << "Device 9 of loop 4 of panel 1 cannot be kept: its class 99 is not one of the device classes.";
        // 40 characters against a limit of 30.
        QTest::newRow("device: a description too long")
            << "1,0,0,1" << QJsonObject{{"zone", 2}, {"txt", QString(40, QLatin1Char('d'))}}
            << "Device 1 of loop 1 of panel 1: its description has 40 characters, more than the 30 an installation "
               "keeps.";
        // Address [0,2] is 1,0,0,2, already stored.
        QTest::newRow("device: onto a taken address")
            << "1,0,0,1" << QJsonObject{{"txt", "moved"}, {"zone", 2}, {"address", QJsonArray{0, 2}}}
            << "Device 1 of loop 1 of panel 1 cannot move to Device 2 of loop 1 of panel 1: another element is there.";
        QTest::newRow("device: past the last address")
            << "1,0,0,1" << QJsonObject{{"txt", "moved"}, {"address", QJsonArray{0, 251}}} << unkept;
        QTest::newRow("device: an address that is no whole number")
            << "1,0,0,1" << QJsonObject{{"txt", "moved"}, {"address", QJsonArray{0, 1.5}}} << unkept;
        // No element moves to another panel, and zones, areas, groups, modules and panels cannot
        // be renumbered through a record, because what names them would keep the old number.
        QTest::newRow("device: to another panel")
            << "1,0,0,1" << QJsonObject{{"txt", "moved"}, {"panel", 1}}
            << "Device 1 of loop 1 of panel 1 cannot move to panel 2 through its record: an element stays on the "
               "panel it lies on.";
        QTest::newRow("zone: renumbered")
            << "2,0,1" << QJsonObject{{"txt", "moved"}, {"zone", 7}}
            << "Zone 2 of panel 1 cannot become Zone 8 of panel 1 through its record: what names it would go on "
               "naming the old number.";
        QTest::newRow("zone: to another panel")
            << "2,0,1" << QJsonObject{{"txt", "moved"}, {"panel", 1}}
            << "Zone 2 of panel 1 cannot move to panel 2 through its record: an element stays on the panel it lies on.";
        // A number given as text is no whole number.
        QTest::newRow("zone: its number as text")
            << "2,0,1" << QJsonObject{{"txt", "moved"}, {"zone", "1"}}
            << "Zone 2 of panel 1 cannot be kept: its zone is no whole number.";
        QTest::newRow("area: renumbered")
            << "3,0" << QJsonObject{{"txt", "moved"}, {"area", 5}}
            << "Area 1 cannot become Area 6 through its record: what names it would go on naming the old number.";
        QTest::newRow("group: renumbered")
            << "4,0" << QJsonObject{{"txt", "moved"}, {"group", 3}, {"type", 1}}
            << "Group 1 cannot become Group 4 through its record: what names it would go on naming the old number.";
        QTest::newRow("virtual module: renumbered")
            << "5,0" << QJsonObject{{"txt", "moved"}, {"vmodule", 2}}
            << "Virtual module 1 cannot become Virtual module 3 through its record: what names it would go on "
               "naming the old number.";
        QTest::newRow("panel: renumbered")
            << "7,0" << QJsonObject{{"txt", "moved"}, {"panel", 2}}
            << "Panel 1 cannot become Panel 3 through its record: what names it would go on naming the old number.";
        // A group member [0,9] names no stored device, so the whole record is refused.
        QTest::newRow("group: a member naming nothing")
            << "4,0" << QJsonObject{{"txt", "moved"}, {"type", 1}, {"ent", QJsonArray{QJsonArray{0, 9}}}}
            << "Group 1 cannot take the member [0,9]: The item names no element of the installation";
    }
    void refusedRecordChangesNothing()
    {
        QFETCH(QString, source);
        QFETCH(QJsonObject, record);
        QFETCH(QString, refusal);
        buildSmallInstallation();
        EntityManager* store = EntityManager::instance();
        QVERIFY(store->addEntity(new VModule(0, "vm", 1), false));
        Entity* stored = store->getEntity(source);
        QVERIFY(stored);
        const QString before = undatedStoreText();
        StoreRecorder rec(store);
        // entityMoved must not fire for a refused update.
        QSignalSpy moves(store, &EntityManager::entityMoved);
        MessageCapture log;
        QString reason;
        // updateEntity takes the stored element and the new fields wrapped in Json; on refusal it
        // returns false and sets the reason, which is compared whole.
        QVERIFY(!store->updateEntity(stored, Json(record), &reason));
        QCOMPARE(reason, refusal);
        QCOMPARE(undatedStoreText(), before);
        QCOMPARE(rec.events, QStringList());
        QCOMPARE(moves.size(), 0);
        QCOMPARE(store->getEntity(source), stored);
    }

    // A device's record naming a free address moves it there, re-keyed with its group
    // memberships; the store tells where it went, for what else names it (the rules) to follow.
    void recordMovesADevice_data()
    {
        QTest::addColumn<QJsonArray>("address");
        QTest::addColumn<QString>("moved");
        // Moves to address 9 of loop 0, to address 1 of loop 3, which holds nothing yet, and to
        // address 9 of loop 3.
        QTest::newRow("another address of its loop") << QJsonArray{0, 9} << "1,0,0,9";
        QTest::newRow("another loop, the same address") << QJsonArray{3, 1} << "1,0,3,1";
        QTest::newRow("another loop and address") << QJsonArray{3, 9} << "1,0,3,9";
    }
    void recordMovesADevice()
    {
        QFETCH(QJsonArray, address);
        QFETCH(QString, moved);
        buildSmallInstallation();
        EntityManager* store = EntityManager::instance();
        Entity* d = store->getEntity("1,0,0,1");
        QSignalSpy moves(store, &EntityManager::entityMoved);
        QString refusal = "stale";
        // The record gives only description and address; the device keeps its zone, as the zone
        // lookup below shows.
        QVERIFY(store->updateEntity(d, Json(QJsonObject{{"txt", "moved"}, {"address", address}}), &refusal));
        QCOMPARE(refusal, QString());
        QVERIFY(!store->getEntity("1,0,0,1"));
        // The same object answers under the new source, and the old one finds nothing.
        QCOMPARE(store->getEntity(moved), d);
        QCOMPARE(d->getDescription(), QString("moved"));
        QCOMPARE(moves.size(), 1);
        // entityMoved fires once, with the old and the new source texts.
        QCOMPARE(moves.at(0), (QVariantList{"1,0,0,1", moved}));
        // Group 0 re-keys the member, listing it after 1,0,1,1.
        QCOMPARE(store->getGroup(0)->getMemberSources(), (QStringList{"1,0,1,1", moved}));
        QCOMPARE(store->getGroupsOfEntity(moved, true), QList<int>{0});
        QVERIFY(store->getGroupsOfEntity("1,0,0,1", true).isEmpty());
        const int loop = address.at(0).toInt();
        // The loop is made when the device moves onto one not yet stored.
        QVERIFY(store->getLoop(0, loop));
        QVERIFY(store->getDevicesOfPanelLoop(0, loop).contains(d));
        // The device keeps zone 1, which now lists it beside 1,0,0,2 under its new source.
        QCOMPARE(sources(store->getDevicesOfPanelZone(0, 1)), (QStringList{"1,0,0,2", moved}));
        // Its old id 0 on loop 0 is free again.
        QVERIFY(store->isIdFree(Defines::DEVICE, 0, 0, 0));
        QCOMPARE(store->documentFault(), QString());
    }

    // A device's record written with the zone and area its form writes along: the whole
    // change, or nothing when either the device or one of the records is refused.
    void recordWithItsZoneAllOrNone_data()
    {
        QTest::addColumn<QJsonArray>("address");
        QTest::addColumn<QString>("zoneText");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QJsonArray>("alsoAlong"); // records along besides the area and the zone
        const QJsonArray none;
        // The device moves into zone 7 with area 2 and zone 7 sent along; the rows vary the
        // address, the zone's description and any extra device records.
        QTest::newRow("device onto a taken address")
            << QJsonArray{0, 2} << "New"
            << "Device 1 of loop 1 of panel 1 cannot move to Device 2 of loop 1 of panel 1: another element is there."
            << none;
        // A zone description of 40 characters refuses the whole change, the device's move
        // included.
        QTest::newRow("zone record refused")
            << QJsonArray{0, 9} << QString(40, QLatin1Char('z'))
            << "Zone 8 of panel 1: its description has 40 characters, more than the 30 an installation keeps."
            << none;
        // Written first, the device along would take the address and the move would not happen.
        QTest::newRow("device onto the address of a device along")
            << QJsonArray{0, 9} << "New"
            << "Device 1 of loop 1 of panel 1 cannot move to Device 9 of loop 1 of panel 1: another element is there."
            << QJsonArray{QJsonObject{{"address", QJsonArray{0, 9}}, {"zone", 7}, {"class", 2}, {"txt", ""},
                                      {"flags", 1}, {"panel", 0}}};
        // Written first, a device along in the place the move leaves would be merged into the
        // moved device: it would never be made, and its fields would be the moved one's.
        const QJsonArray newInPlace{QJsonObject{{"address", QJsonArray{0, 1}}, {"zone", 7}, {"class", 2},
                                                {"txt", "New one"}, {"flags", 1}, {"panel", 0}}};
        QTest::newRow("device along in the place the move leaves")
            << QJsonArray{0, 9} << "New"
            << "Device 1 of loop 1 of panel 1 cannot move to Device 9 of loop 1 of panel 1 while another element "
               "is put in its place in the same change."
            << newInPlace;
        // With a new device given at 0,1 along, moving 1,0,0,1 to address 9 is refused, and
        // keeping it at 0,1 gives that source twice.
        QTest::newRow("device along at the address of the device kept in place")
            << QJsonArray{0, 1} << "New" << "Device 1 of loop 1 of panel 1 cannot be kept: it is given twice."
            << newInPlace;
        QTest::newRow("both kept") << QJsonArray{0, 9} << "New" << QString() << none;
        // A device along at address 8 touches neither address, so everything is written.
        QTest::newRow("kept with a device along elsewhere")
            << QJsonArray{0, 9} << "New" << QString()
            << QJsonArray{QJsonObject{{"address", QJsonArray{0, 8}}, {"zone", 7}, {"class", 2}, {"txt", ""},
                                      {"flags", 1}, {"panel", 0}}};
    }
    void recordWithItsZoneAllOrNone()
    {
        QFETCH(QJsonArray, address);
        QFETCH(QString, zoneText);
        QFETCH(QString, refusal);
        QFETCH(QJsonArray, alsoAlong);
        buildSmallInstallation();
        EntityManager* store = EntityManager::instance();
        Entity* d = store->getEntity("1,0,0,1");
        const QString before = undatedStoreText();
        QJsonArray along{QJsonObject{{"area", 2}, {"txt", "Annex"}, {"flags", 1}},
                         QJsonObject{{"zone", 7}, {"panel", 0}, {"area", 2}, {"txt", zoneText}, {"flags", 1}}};
        for (const QJsonValue& record : alsoAlong)
            along.append(record);
        MessageCapture log;
        QString reason = "stale";
        // The along records travel with the device's own fields; reason is checked in both
        // outcomes, empty on success.
        const bool kept = store->updateEntity(d, Json(QJsonObject{{"zone", 7}, {"address", address}}), along, &reason);
        QCOMPARE(reason, refusal);
        if (!refusal.isEmpty()) {
            QVERIFY(!kept);
            QCOMPARE(undatedStoreText(), before);
            QCOMPARE(store->getEntity("1,0,0,1"), d);
            return;
        }
        QVERIFY(kept);
        // On success the device answers at 1,0,0,9 in zone 7, and the zone and area sent along are
        // stored.
        QCOMPARE(store->getEntity("1,0,0,9"), d);
        QCOMPARE(static_cast<Device*>(d)->getZone(), 7);
        QVERIFY(store->getZone(0, 7));
        QVERIFY(store->getArea(2));
        QCOMPARE(store->documentFault(), QString());
    }

    void deactivateAllClearsTheActiveBit()
    {
        buildSmallInstallation();
        EntityManager* store = EntityManager::instance();
        // Devices, zones, areas and the facility are set active first.
        for (Entity* e : store->getDevices() + store->getZones() + store->getAreas())
            e->setActive(true);
        store->getFacility()->setActive(true);
        store->deactivateAll();
        for (Entity* e : store->getDevices() + store->getZones() + store->getAreas())
            QVERIFY(!e->isActive());
        // deactivateAll clears devices, zones and areas but leaves the facility's active bit as it
        // was.
        QVERIFY(store->getFacility()->isActive());
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestEntityManager)
#include "tst_entitymanager.moc"
