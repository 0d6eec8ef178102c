/*
 * Tests how the store returned by EntityManager::instance() follows the changes its elements
 * report: its lookups by zone, loop, area, group and panel, the added and changed events it passes
 * on, and the dataChanged signal that marks the installation unsaved. Each test begins from
 * freshStore() and builds a small installation with the storetest helpers. Only after that does it
 * attach a StoreRecorder or QSignalSpy, so what gets recorded is the one write under test.
 * Recorded events read "changed:source:type", "added:source" or "data". A source's first number
 * gives its kind: 1 device, 2 zone, 3 area, 4 group, 5 virtual module, 6 loop, 7 panel, 8
 * facility. The last two tests run their writes on a worker thread and check that the lookups are
 * already current before any queued event is delivered.
 */
#include <QCoreApplication>
#include <functional>
#include <utility>
#include <QJsonArray>
#include <QPointer>
#include <QSignalSpy>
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
#include "undateddocument.h"

using namespace storetest;

namespace {
// Looks up a device by its source string. getEntity answers null for a source the store does not
// hold, and the cast keeps that null. Only pass sources whose first number is 1.
Device* device(const QString& source)
{
    return static_cast<Device*>(EntityManager::instance()->getEntity(source));
}

// One installer's write to the store; what the writer answers (accepted or not).
using Write = std::function<bool(EntityManager*)>;

QJsonObject deviceRecord(int loop, int address, int zone, const QString& text)
{
    // A device record as the store reads it from a file. The address holds the loop and the
    // written address number, which is one above the device id. So deviceRecord(0, 1, ...) names
    // the existing device 1,0,0,1 and is merged into it rather than added. Class 2, flags 1 and
    // panel 0 are fixed.
    return {{"address", QJsonArray{loop, address}}, {"zone", zone}, {"class", 2}, {"txt", text}, {"flags", 1},
            {"panel", 0}};
}

// Runs work on a thread of its own and waits for it, as a document worker would.
void onWorker(const std::function<void()>& work)
{
    // QThread::create wraps the function. The scoped pointer deletes the thread once wait has
    // returned, and wait blocks until the work has finished, for at most five seconds.
    QScopedPointer<QThread> thread(QThread::create(work));
    thread->start();
    QVERIFY(thread->wait(5000));
}
} // namespace

// Lets a Write travel in a QTest data column and be read back by QFETCH.
Q_DECLARE_METATYPE(Write)

class TestChangeTracking : public QObject
{
    Q_OBJECT

private slots:
    // Every test function, and every data row of one, starts from freshStore(). The run ends with
    // one more call, so nothing one row builds is seen by the next.
    void init() { freshStore(); }
    void cleanupTestCase() { freshStore(); }

    void descriptionChangeIsPassedOn()
    {
        addDevice(0, 0, 4);
        EntityManager* store = EntityManager::instance();
        StoreRecorder rec(store);
        QVERIFY(store->setEntityData("1,0,0,1", Entity::DescriptionChanged, "Lobby"));
        // One changed event follows, with DescriptionChanged as type 1, and then one data event
        // marking the installation unsaved.
        QCOMPARE(rec.events, QStringList({"changed:1,0,0,1:1", "data"}));
        // On this path setEntityData refuses a class change, and also a source the store does not
        // hold (1,0,9,1 is on loop 9). Both answer false.
        QVERIFY(!store->setEntityData("1,0,0,1", Entity::ClassChanged, 3));
        QVERIFY(!store->setEntityData("1,0,9,1", Entity::DescriptionChanged, "x"));
        // After these writes the device is still listed under zone 4.
        QCOMPARE(store->getDevicesOfZone(4, true).size(), 1);
        // The store follows its elements through its own connections only: it offers no slot
        // that, connected to an element as well, would report each change twice.
        QCOMPARE(store->metaObject()->indexOfMethod("entityChangedSlot(Entity::ChangeType,QVariant)"), -1);
        // A change made on the element itself reaches the store through that same connection. The
        // list then holds two description changes, one per write, and never a doubled one.
        QVERIFY(store->getEntity("1,0,0,1")->setDescription("Hall"));
        QCOMPARE(rec.only("changed"), QStringList({"1,0,0,1:1", "1,0,0,1:1"}));
    }

    // Each of the installation's writers, as an editor, a tree row or a screen reaches it: a
    // change tells once that the installation is unsaved, however many elements it writes; a
    // refused or an unchanged write tells nothing. The installation: panel 1, area 1, zone 5
    // with devices 1 and 2 of loop 1, group 1 holding device 1.
    void everyChangeIsToldOnce_data()
    {
        QTest::addColumn<Write>("write");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("told");

        // Looks up device 1 at the moment the write runs, not when the row is made, because the
        // store is rebuilt for each row.
        const auto d1 = [](EntityManager* s) { return static_cast<Device*>(s->getEntity("1,0,0,1")); };
        // One character over the description limit, used by the rows that must be refused.
        const QString tooLong(Entity::MaxDescriptionLength + 1, QLatin1Char('x'));

        // The rows up to the unchanged record each change the installation. Each must be accepted
        // and emit dataChanged exactly once, even here, where the record names loop 3 and zone 9,
        // which are not yet held.
        QTest::newRow("device added on a new loop and zone")
            << Write([](EntityManager* s) { return s->addEntity(deviceRecord(3, 1, 9, "new")); }) << true << 1;
        QTest::newRow("device merged: text, zone and class")
            << Write([](EntityManager* s) {
                   QJsonObject r = deviceRecord(0, 1, 12, "renamed");
                   r["class"] = 3;
                   return s->addEntity(r);
               })
            << true << 1;
        // Three records go in one call: the new area 3, zone 20 placed in it, and a device at loop
        // 0, address 3 in zone 20. It is still one dataChanged.
        QTest::newRow("zone, area and device written together")
            << Write([](EntityManager* s) {
                   return s->addEntities({QJsonObject{{"area", 3}, {"txt", "Roof"}, {"flags", 1}},
                                          QJsonObject{{"zone", 20}, {"area", 3}, {"txt", "Z"}, {"flags", 1}, {"panel", 0}},
                                          deviceRecord(0, 3, 20, "third")});
               })
            << true << 1;
        QTest::newRow("device moved to another loop and renamed, its membership with it")
            << Write([d1](EntityManager* s) {
                   return s->updateEntity(d1(s), Json(QJsonObject{{"address", QJsonArray{5, 1}}, {"txt", "moved"}}));
               })
            << true << 1;
        QTest::newRow("device given a new zone with the zone along")
            << Write([d1](EntityManager* s) {
                   return s->updateEntity(d1(s), Json(QJsonObject{{"zone", 20}, {"txt", "here"}}),
                                          {QJsonObject{{"zone", 20}, {"area", 0}, {"txt", "Z20"}, {"flags", 1}, {"panel", 0}}});
               })
            << true << 1;
        QTest::newRow("area removed with its zone and devices")
            << Write([](EntityManager* s) { return s->removeEntity(s->getArea(0), true, false); }) << true << 1;
        QTest::newRow("device removed with its membership")
            << Write([d1](EntityManager* s) { return s->removeEntity(d1(s), true, true); }) << true << 1;
        QTest::newRow("loop copied twice")
            << Write([](EntityManager* s) { return s->duplicateEntity("6,0,0", "6,0,1", 2, {}); }) << true << 1;
        QTest::newRow("description set") << Write([](EntityManager* s) {
            return s->setEntityData("1,0,0,2", Entity::DescriptionChanged, "Lobby");
        }) << true << 1;
        QTest::newRow("member added") << Write([](EntityManager* s) {
            return s->addEntityInGroup(0, "1,0,0,2") == Group::NoError;
        }) << true << 1;
        QTest::newRow("member taken out") << Write([](EntityManager* s) {
            return s->removeEntityInGroup(0, "1,0,0,1") == Group::NoError;
        }) << true << 1;
        QTest::newRow("zone set in a new area by its row")
            << Write([](EntityManager* s) { return s->getZone(0, 4)->setArea(7); }) << true << 1;
        QTest::newRow("device set in a new zone by its row")
            << Write([d1](EntityManager* s) { return d1(s)->setZone(12); }) << true << 1;
        QTest::newRow("facility renamed")
            << Write([](EntityManager* s) { return s->getFacility()->setDescription("Site"); }) << true << 1;
        QTest::newRow("virtual module added")
            << Write([](EntityManager* s) { return s->addEntity(new VModule(2, "vm", 1), false); }) << true << 1;

        // The rows from here change nothing: dataChanged stays silent and the saved text stays the
        // same. Device 1,0,0,2 already holds exactly this record, text "dev 0.1" included, so the
        // merge is accepted with no change.
        QTest::newRow("unchanged record")
            << Write([](EntityManager* s) { return s->addEntity(deviceRecord(0, 2, 4, "dev 0.1")); }) << true << 0;
        QTest::newRow("record refused")
            << Write([tooLong](EntityManager* s) { return s->addEntity(deviceRecord(0, 2, 4, tooLong)); }) << false << 0;
        // The first record is valid and the second too long. The call is refused as a whole, and
        // nothing of the first may remain, since the undated text must still match the one taken
        // before.
        QTest::newRow("records refused at the second")
            << Write([tooLong](EntityManager* s) {
                   return s->addEntities({deviceRecord(0, 3, 4, "fine"), deviceRecord(0, 4, 4, tooLong)});
               })
            << false << 0;
        QTest::newRow("element record unchanged")
            << Write([d1](EntityManager* s) { return s->updateEntity(d1(s), d1(s)->toJson()); }) << true << 0;
        // Address [0,2] is where device 2 sits, so the move is refused.
        QTest::newRow("device moved onto another")
            << Write([d1](EntityManager* s) {
                   return s->updateEntity(d1(s), Json(QJsonObject{{"address", QJsonArray{0, 2}}, {"txt", "x"}}));
               })
            << false << 0;
        QTest::newRow("record along refused")
            << Write([d1, tooLong](EntityManager* s) {
                   return s->updateEntity(d1(s), Json(QJsonObject{{"txt", "x"}}),
                                          {QJsonObject{{"zone", 20}, {"area", 0}, {"txt", tooLong}, {"panel", 0}}});
               })
            << false << 0;
        QTest::newRow("facility not removed")
            << Write([](EntityManager* s) { return s->removeEntity(s->getFacility(), true, false); }) << false << 0;
        QTest::newRow("loop copied onto devices")
            << Write([](EntityManager* s) { return s->duplicateEntity("6,0,0", "6,0,0", 1, {}); }) << false << 0;
        QTest::newRow("same description") << Write([](EntityManager* s) {
            return s->setEntityData("1,0,0,2", Entity::DescriptionChanged, "dev 0.1");
        }) << false << 0;
        QTest::newRow("member already held") << Write([](EntityManager* s) {
            return s->addEntityInGroup(0, "1,0,0,1") == Group::NoError;
        }) << false << 0;
        QTest::newRow("member not held") << Write([](EntityManager* s) {
            return s->removeEntityInGroup(0, "1,0,0,2") == Group::NoError;
        }) << false << 0;
        // Device 1 is already in zone 4.
        QTest::newRow("same zone") << Write([d1](EntityManager* s) { return d1(s)->setZone(4); }) << false << 0;
        // Zone numbers run below Defines::MAX_ZONES, and the limit itself is refused.
        QTest::newRow("zone out of range")
            << Write([d1](EntityManager* s) { return d1(s)->setZone(Defines::MAX_ZONES); }) << false << 0;
        QTest::newRow("description too long")
            << Write([d1, tooLong](EntityManager* s) { return d1(s)->setDescription(tooLong); }) << false << 0;
        // Accepted yet silent: the active mark is not part of the saved installation.
        QTest::newRow("simulation lights the device")
            << Write([d1](EntityManager* s) { return d1(s)->setActive(true); }) << true << 0;
    }

    void everyChangeIsToldOnce()
    {
        QFETCH(Write, write);
        QFETCH(bool, accepted);
        QFETCH(int, told);
        EntityManager* store = EntityManager::instance();
        // Builds the installation described above the data rows. addDevice(0, 1, 4) becomes
        // 1,0,0,2, and the group takes index 0, the index the group rows use.
        QVERIFY(store->addEntity(new Panel(0, "Panel 1", 1), false));
        addArea(0, "Hall");
        addZone(4, 0, "Z5");
        addDevice(0, 0, 4);
        addDevice(0, 1, 4);
        addGroup(0, Defines::DEVICE, {"1,0,0,1"});
        // Taken with its date removed and before the spy is attached. The only difference the
        // later comparison can find is then one the write made.
        const QString before = undatedStoreText();
        QSignalSpy changed(store, &EntityManager::dataChanged);

        QCOMPARE(write(store), accepted);
        // The count must equal the row's expectation exactly, so a write that reports once per
        // element it touches fails here.
        QCOMPARE(changed.count(), told);
        // Told or not, as the installation changed or not.
        QCOMPARE(undatedStoreText() != before, told > 0);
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
        // Starts from the device's current flags, so only the bits under test change.
        quint32 flags = d->getFlags();
        // Setting activeBit alone gives a FlagsChanged (type 5) with no data event. Clearing
        // enabledBit, alone or together with it, adds the data event.
        if (active)
            flags |= quint32(1) << Entity::activeBit;
        if (disabled)
            flags &= ~(quint32(1) << Entity::enabledBit);
        QVERIFY(d->setFlags(flags));
        QCOMPARE(rec.events, events);
        rec.events.clear();
        // Clearing the active mark again must not mark the installation unsaved either.
        d->deactivate();
        QVERIFY(!rec.events.contains("data"));
    }

    void changesWithoutIndexWork_data()
    {
        // Change types on elements that no lookup is keyed by. The store must pass each one on as
        // a changed event plus a data event, and leave every index as it was.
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
        // Adds virtual module 5,1 so that the row for it finds an element.
        QVERIFY(store->addEntity(new VModule(1, "vm", 1), false));
        const int devices = store->getCounter(Defines::DEVICE);
        const int zones = store->getCounter(Defines::ZONE);
        StoreRecorder rec(store);
        Entity* e = store->getEntity(source);
        QVERIFY(e);
        // Emits the element's signal by hand, with a made-up old value of 7. Nothing of the
        // element really changed, so any index the store rewrote from this value would show in the
        // counters or the zone lookup below.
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
        // The new zone 2,0,12 is added before the device's ZoneChanged (type 4) goes out, and the
        // data event comes last.
        QCOMPARE(rec.events, QStringList({"added:2,0,12", "changed:1,0,0,1:4", "data"}));
        QVERIFY(store->getDevicesOfZone(4, true).isEmpty());
        QCOMPARE(store->getDevicesOfZone(12, true), QList<Entity*>{d});
        // The created zone is placed in area 0, the same area as zone 4 here, so area 0 now holds
        // two zones.
        QCOMPARE(store->getZone(0, 12)->getArea(), 0);
        QCOMPARE(store->getZonesOfArea(0, true).size(), 2);
    }

    void loopChangeRekeysTheDeviceAndItsGroups()
    {
        // A device on loop 2 with written address 1, so its source is 1,0,2,1.
        Device* d = static_cast<Device*>(addDevice(2, 0, 4));
        EntityManager* store = EntityManager::instance();
        Group* g = static_cast<Group*>(addGroup(0, Defines::DEVICE, {"1,0,2,1"}));
        QCOMPARE(store->getGroupsOfEntity("1,0,2,1", true), QList<int>{0});
        StoreRecorder rec(store);

        // Only the loop changes, from 2 to 3, with the same number 1, so the device's source
        // becomes 1,0,3,1.
        QVERIFY(d->fromJson(Json(QJsonObject{{"address", QJsonArray{3, 1}}})));
        // The base part reports first (nothing of its own changed), then the loop.
        QCOMPARE(rec.only("changed"), QStringList({"1,0,2,1:10", "4,0:9", "4,0:8", "1,0,3,1:7"}));
        // Loop 3 was not held and is created for the device.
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
        // getLoopNumbers lists only loops that hold devices: loop 2 is still stored, but it is
        // empty and not listed.
        QCOMPARE(store->getLoopNumbers(), QList<int>{3});
    }

    // Panels 0 and 1 both use loop 2 and zone 4: a change on panel 1 moves its own device in
    // the loop and zone lookups and leaves panel 0's device of the same numbers where it is.
    void changesKeepToTheirPanel_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("lookups");
        // After the zone change only 1,1,2,2 has left zone 4, so the lookup by bare zone number
        // still shows one device from each panel.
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
        // Removing panel 1's zone 4 takes both of its devices with it. Panel 1 then lists no loop
        // numbers at all, so its row ends after the colon.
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
        // Panel 0's device is 1,0,2,1. The loop below adds 1,1,2,1 and 1,1,2,2 on panel 1, loop 2,
        // zone 4, with the same loop and zone numbers.
        addDevice(2, 0, 4);
        for (int id : {0, 1})
            QVERIFY(store->addEntity(new Device(2, id, 2, "annex", 4, 1, 1, {0, 0}, {0, 0}), false));
        // Every change works on 1,1,2,2. Any mix-up between panels would move 1,0,2,1 or 1,1,2,1
        // instead and show up in the lists.
        if (change == "zone")
            QVERIFY(device("1,1,2,2")->setZone(6));
        else if (change == "loop")
            QVERIFY(device("1,1,2,2")->fromJson(Json(QJsonObject{{"address", QJsonArray{3, 2}}})));
        else if (change == "removal")
            QVERIFY(store->removeEntity(store->getZone(1, 4), true, false));

        // Joins the sources in the order the store gives them, or writes "-" for none, so an empty
        // lookup still shows plainly in the comparison.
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
            // The count must agree with the list, so both stay in step after each change.
            QCOMPARE(store->getDeviceCount(panel, loop), devices.size());
            found << QStringLiteral("loop %1.%2: ").arg(panel).arg(loop) + listed(devices);
        }
        for (int panel : {0, 1}) {
            QStringList numbers;
            for (int loop : store->getLoopNumbers(panel))
                numbers << QString::number(loop);
            found << QStringLiteral("loops of %1: ").arg(panel) + numbers.join(' ');
        }
        // getDevicesOfZone takes no panel and gathers zone 4 from every panel.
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
        // Loop 3, address 1 is where other sits. The result is not checked here; the refusal shows
        // in the log message and in the unchanged lookups.
        moved->fromJson(Json(QJsonObject{{"address", QJsonArray{3, 1}}}));
        QVERIFY(log.contains("address change refused"));
        QCOMPARE(moved->getLoop(), 2);
        QCOMPARE(store->getEntity("1,0,2,1"), moved);
        QCOMPARE(store->getEntity("1,0,3,1"), other);
        QCOMPARE(store->getDevicesOfLoop(3, true), QList<Entity*>{other});
        QCOMPARE(rec.only("changed"), QStringList{"1,0,2,1:10"}); // no loop change goes out
        // Removing moved must drop only its own entry, keyed 1,0,2,1, and other stays reachable
        // under 1,0,3,1.
        QVERIFY(store->removeEntity(moved, true, false));
        QCOMPARE(store->getEntity("1,0,3,1"), other);
    }

    void areaChangeCreatesTheArea()
    {
        addDevice(0, 0, 4);
        EntityManager* store = EntityManager::instance();
        Zone* z = store->getZone(0, 4);
        StoreRecorder rec(store);
        // Area 7 is not held. Setting it creates area 3,7, which is announced before the zone's
        // change of type 3.
        QVERIFY(z->setArea(7));
        QCOMPARE(rec.events, QStringList({"added:3,7", "changed:2,0,4:3", "data"}));
        // The created area carries flags 1.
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
        // Emitted by hand, as if the group had reported a member. The store indexes the member
        // without brackets, so either form finds group 3 under 2,0,5.
        emit g->entityChanged(Entity::MembersAdded, text);
        emit g->entityChanged(Entity::MembersAdded, text); // reported twice, listed once
        QCOMPARE(store->getGroupsOfEntity("2,0,5", false), QList<int>{3});
        // A removal given in the same form drops the single entry.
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

        // Both zone changes run on another thread. They are checked right after that thread ends
        // and before this thread handles any event.
        onWorker([d] {
            d->setZone(5);
            d->setZone(6);
        });
        // The lookups already show zone 6 only, so the store updated them while the worker ran and
        // not from a queue.
        QCOMPARE(store->getDevicesOfZone(6, false), QList<Entity*>{d});
        QVERIFY(store->getDevicesOfZone(4, false).isEmpty());
        QVERIFY(store->getDevicesOfZone(5, false).isEmpty());

        // Delivering the queued events now must not index anything again. The recorder then sees
        // both ZoneChanged events, type 4.
        QCoreApplication::processEvents();
        QCOMPARE(store->getDevicesOfZone(6, false), QList<Entity*>{d});
        QCOMPARE(rec.only("changed"), QStringList({"1,0,0,1:4", "1,0,0,1:4"}));
    }

    void elementRemovedOnAWorkerAfterAChange()
    {
        addDevice(0, 0, 4);
        EntityManager* store = EntityManager::instance();
        // The QPointer turns null when the device is deleted, so the test can tell the removal
        // went through without touching freed memory.
        QPointer<Device> d = device("1,0,0,1");
        // The description write, the move into zone 9 and the removal all follow one another on
        // the worker.
        onWorker([store, d] {
            d->setDescription("changed on the worker");
            d->setZone(9);
            store->removeEntity(d, true, true);
        });
        QVERIFY(d.isNull());
        QCoreApplication::processEvents(); // nothing queued refers to the deleted device
        // Neither the device nor the zone 9 created for its move remains. Zone 4, now empty, is
        // still held with id 4.
        QVERIFY(store->getDevicesOfZone(9, false).isEmpty());
        QVERIFY(!store->getZone(0, 9));
        QCOMPARE(store->getZone(0, 4)->getId(), 4);
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication, which processEvents and the queued deliveries to
// the recorder need.
QTEST_GUILESS_MAIN(TestChangeTracking)
#include "tst_changetracking.moc"
