/*
 * Tests the EntityStoreActions functions against a small installation that docfixture rebuilds
 * before each test. The functions covered read an element as JSON with or without its address
 * keys, turn flag bits into named booleans and back, find free ids, add, move and remove elements,
 * and manage group membership. Elements are named by source strings such as "1,0,1,5", which the
 * store looks them up by. Each test checks what EntityManager and ManeuverManager hold after the
 * call, so changes one test makes never reach the next.
 */
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include "docfixture.h"
#include "entities/entitymanager.h"
#include "entities/area.h"
#include "entities/group.h"
#include "entities/zone.h"
#include "entities/device.h"
#include "facility/dynamictreemodel.h"
#include "facility/entitystoreactions.h"
#include "maneuvers/maneuvermanager.h"
#include "treedump.h"

using namespace EntityStoreActions;

class TestEntityStoreActions : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function, so each one starts from the same installation even after an
    // earlier test removed or moved elements.
    void init() { docfixture::smallInstallation(); }
    // Runs once after the last test and leaves the store empty.
    void cleanupTestCase() { docfixture::clearAll(); }

    void getEntityAddsTheAddressOnlyWhenAsked_data()
    {
        // Columns: the element's source, then the id, entity type and panel expected in the full
        // object.
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("entityType");
        QTest::addColumn<int>("panel");
        // The table expects id 4 from device "1,0,1,5". Zone, area and group read the last number
        // of their source as their id.
        QTest::newRow("device") << "1,0,1,5" << 4 << int(Defines::DEVICE) << 0;
        QTest::newRow("zone") << "2,0,1" << 1 << int(Defines::ZONE) << 0;
        // Areas and groups have no panel, so the full object must carry panel -1 for them.
        QTest::newRow("area has no panel") << "3,1" << 1 << int(Defines::AREA) << -1;
        QTest::newRow("group has no panel") << "4,2" << 2 << int(Defines::GROUP) << -1;
    }
    void getEntityAddsTheAddressOnlyWhenAsked()
    {
        QFETCH(QString, source);
        // Without the address flag the object must not carry the added keys, which the entityType
        // check shows.
        const QJsonObject plain = getEntity(source, false);
        QVERIFY(!plain.isEmpty());
        QVERIFY(!plain.contains("entityType"));
        const QJsonObject full = getEntity(source, true);
        // toInt(-99) makes a missing key read -99, which matches no row, so an absent key fails
        // even where -1 is expected.
        QTEST(full.value("id").toInt(-99), "id");
        QTEST(full.value("entityType").toInt(-99), "entityType");
        QTEST(full.value("panel").toInt(-99), "panel");
        // The element's own keys come first and stay as they were.
        for (auto it = plain.begin(); it != plain.end(); ++it)
            QCOMPARE(full.value(it.key()), it.value());
    }

    void getEntityOfNothingIsAnEmptyObject()
    {
        // An address with no element behind it, an empty string and unparsable text must all give
        // an empty object, whichever way the address flag is set.
        for (const QString &text : {QString("1,0,9,9"), QString(), QString("garbage")}) {
            QVERIFY(getEntity(text, true).isEmpty());
            QVERIFY(getEntity(text, false).isEmpty());
        }
    }

    void flagsTurnIntoNamedBooleansAndBack_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QJsonObject>("named");
        // Worked example: flags 3 (bits 1 and 2) give enabled and test for a zone, while 0 gives
        // both false for an area. A group with 1 gets only the enabled key, because groups have no
        // test key at all.
        QTest::newRow("zone in test") << int(Defines::ZONE) << 3 << QJsonObject{{"enabled", true}, {"test", true}};
        QTest::newRow("area disabled") << int(Defines::AREA) << 0 << QJsonObject{{"enabled", false}, {"test", false}};
        QTest::newRow("group enabled") << int(Defines::GROUP) << 1 << QJsonObject{{"enabled", true}};
    }
    void flagsTurnIntoNamedBooleansAndBack()
    {
        QFETCH(int, type);
        QFETCH(int, flags);
        QFETCH(QJsonObject, named);
        // Checked both ways, so the map from bits to names and the map back must agree for each
        // kind.
        QCOMPARE(getFlags(Defines::EntityType(type), flags), named);
        QCOMPARE(setFlags(Defines::EntityType(type), named), flags);
    }

    void flagsOfAKindWithoutElementsAreEmpty()
    {
        // NONE has no flags. A set enabled still gives 0, and reading every bit set gives no
        // names.
        QCOMPARE(setFlags(Defines::NONE, QJsonObject{{"enabled", true}}), 0);
        QVERIFY(getFlags(Defines::NONE, 0xFFFF).isEmpty());
    }

    // A zone or area that exists only because an element names it (read from a file without
    // its entry, typed in a cell) stays when an installer's move takes its last element
    // elsewhere, whatever names it: no rule or group member is left naming nothing. The device
    // form and the tree's cells move alike.
    void moveKeepsWhatIsNamed_data()
    {
        QTest::addColumn<bool>("throughCell");
        QTest::addColumn<int>("kind"); // of the container the move leaves empty
        QTest::addColumn<QString>("namedBy");
        // 2 ways of editing × 2 kinds of container × 4 namers = 16 rows.
        for (const bool cell : {false, true}) {
            for (const int kind : {int(Defines::ZONE), int(Defines::AREA)}) {
                for (const char *by : {"nothing", "cause", "effect", "group"})
                    QTest::addRow("%s, %s named by %s", cell ? "cell" : "form", kind == Defines::ZONE ? "zone" : "area", by)
                        << cell << kind << QString(by);
            }
        }
    }
    void moveKeepsWhatIsNamed()
    {
        QFETCH(bool, throughCell);
        QFETCH(int, kind);
        QFETCH(QString, namedBy);
        // Device 2.1 alone in zone 7, which nothing else makes; zone 8 alone in area 9, likewise.
        docfixture::device(2, 0, 7);
        // Zone 8 is made in area 9 only so that area 9 exists and holds it, which gives the area
        // rows a container emptied by moving zone 8.
        docfixture::zone(8, 9);
        docfixture::device(2, 1, 8);
        EntityManager *store = EntityManager::instance();
        // The container the move empties: zone 7 on panel 0, or area 9.
        const QString container = kind == Defines::ZONE ? "2,0,7" : "3,9";
        // The container must exist before the move. Otherwise its still being there afterwards
        // would prove nothing.
        QVERIFY(store->getEntity(container));
        // The namer is a cause, an effect or group 9 whose rule or member is the container. The
        // "nothing" row adds none, so the container must stay even unnamed.
        if (namedBy == "cause")
            docfixture::cause(20, 0, {1, 0}, container);
        else if (namedBy == "effect")
            docfixture::effect(20, 0, 1, container, 0);
        else if (namedBy == "group")
            docfixture::group(9, kind, {container});
        // Counts taken before the move. Equal counts afterwards show the move dropped no cause or
        // effect.
        const qsizetype causes = ManeuverManager::instance()->getCauses(-1, true).size();
        const qsizetype effects = ManeuverManager::instance()->getEffects(-1, true).size();

        // Zone 7's device to zone 0, or zone 8 to area 0; the form writes the target's record
        // before the moved one.
        const QString moved = kind == Defines::ZONE ? "1,0,2,1" : "1,0,2,2";
        if (throughCell) {
            DynamicTreeModel model;
            // Panels and loops are shown so the device and zone rows exist in the tree for the
            // search below.
            model.setEntitiesList({DynamicTreeModel::PanelVisible, DynamicTreeModel::LoopVisible});
            model.updateModel();
            const QModelIndex row = TreeDump::find(model, [&](const QModelIndex &index) {
                return index.data(DynamicTreeModel::SOURCE_ROLE).toString() == moved;
            });
            QVERIFY(row.isValid());
            // The cell is given 1, and the checks below expect zone or area 0: the number in the
            // cell is one above the stored one.
            QVERIFY(model.setData(row, 1, kind == Defines::ZONE ? DynamicTreeModel::ZONE_ROLE : DynamicTreeModel::AREA_ROLE));
        } else if (kind == Defines::ZONE) {
            QJsonObject device = getEntity(moved, true);
            device.insert("zone", 0);
            // The target's record is written back as it is, as the form does, before the moved
            // element's record names it.
            QVERIFY(addEntity(getEntity("2,0,0", true)));
            QVERIFY(addEntity(device));
        } else {
            QJsonObject zone = getEntity("2,0,8", true);
            zone.insert("area", 0);
            QVERIFY(addEntity(getEntity("3,0", true)));
            QVERIFY(addEntity(zone));
        }
        const auto *device = static_cast<const Device *>(store->getEntity(moved));
        // In the zone rows the device is now in zone 0. In the area rows it stays in zone 8, which
        // itself moved.
        QCOMPARE(device->getZone(), kind == Defines::ZONE ? 0 : 8);
        // Zone 8 stays in area 9 when only the device moves, and goes to area 0 in the area rows.
        QCOMPARE(store->getZone(0, 8)->getArea(), kind == Defines::ZONE ? 9 : 0);
        // The emptied container must survive in every row, the unnamed one included.
        QVERIFY(store->getEntity(container));
        QCOMPARE(ManeuverManager::instance()->getCauses(-1, true).size(), causes);
        QCOMPARE(ManeuverManager::instance()->getEffects(-1, true).size(), effects);
        // The group still holds its one member, the container.
        if (namedBy == "group")
            QCOMPARE(store->getGroup(9)->getMemberSources().size(), 1);
    }

    void freeIdsAndTheirDefaults()
    {
        // Devices 0 and 1 on panel 0, loop 0: the defaults search from 0 there.
        QCOMPARE(getFreeId(Defines::DEVICE), 2);
        // With the last argument changed from its default the search is elsewhere, and 0 is free
        // there.
        QCOMPARE(getFreeId(Defines::DEVICE, 0, 0, 1), 0);
        // Searching areas from 1 gives 2, so area 1 is taken in the fixture.
        QCOMPARE(getFreeId(Defines::AREA, 1), 2);
        // NONE has no ids, so -1 means no free id.
        QCOMPARE(getFreeId(Defines::NONE), -1);
        QVERIFY(!isIdFree(Defines::DEVICE, 1));
        // The same device number 1 is free once the last argument is 2 instead of its default.
        QVERIFY(isIdFree(Defines::DEVICE, 1, 0, 2));
        QVERIFY(!isIdFree(Defines::ZONE, 1, 0));
        // Zone 1 is taken with panel argument 0 but free with 1, so zone ids are counted
        // separately per panel.
        QVERIFY(isIdFree(Defines::ZONE, 1, 1));
    }

    void removeEntityTakesChildrenAndKeepsTheEmptyParent()
    {
        EntityManager *store = EntityManager::instance();
        // Removing what does not exist, or an empty source, returns false.
        QVERIFY(!removeEntity("2,0,7"));
        QVERIFY(!removeEntity(QString()));
        QVERIFY(removeEntity("2,0,0"));
        // Zone 0 goes along with both of its devices, while area 0, now empty, stays.
        QVERIFY(!store->getZone(0, 0));
        QVERIFY(!store->getEntity("1,0,0,1"));
        QVERIFY(!store->getEntity("1,0,0,2"));
        QVERIFY(store->getArea(0));
    }

    // A selection removed is one change of the installation, however many elements go with it;
    // a refused one is none.
    void removalIsToldOnce_data()
    {
        QTest::addColumn<QStringList>("selection");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<int>("told");
        QTest::newRow("zones with their devices") << QStringList{"2,0,0", "2,0,1"} << true << 1;
        QTest::newRow("devices emptying a loop") << QStringList{"1,0,0,1", "1,0,0,2"} << true << 1;
        // The area takes zone 0 with it. Listing that zone as well must still make one change, not
        // two.
        QTest::newRow("area and a zone it holds") << QStringList{"3,0", "2,0,0"} << true << 1;
        // Any part that is refused refuses the whole selection: false and no dataChanged.
        QTest::newRow("with the facility") << QStringList{"2,0,0", "8,0"} << false << 0;
        QTest::newRow("naming nothing") << QStringList{"2,0,7"} << false << 0;
    }

    void removalIsToldOnce()
    {
        QFETCH(QStringList, selection);
        // Counts dataChanged emissions made during the one removeEntities call.
        QSignalSpy changed(EntityManager::instance(), &EntityManager::dataChanged);
        QTEST(removeEntities(selection), "removed");
        QTEST(int(changed.count()), "told");
    }

    void groupMembershipGoesThroughTheStore()
    {
        // The fixture has no group 9, so adding to it reports NoExists and changes nothing.
        QCOMPARE(addEntityInGroup(9, "1,0,0,2"), Group::NoExists);
        QCOMPARE(addEntityInGroup(2, "1,0,0,2"), Group::NoError);
        // A second add of the same source is reported as AlreadyAdded and not stored twice, which
        // the single-entry list below confirms.
        QCOMPARE(addEntityInGroup(2, "1,0,0,2"), Group::AlreadyAdded);
        QCOMPARE(EntityManager::instance()->getGroupsOfEntity("1,0,0,2"), QList<int>{2});
        QCOMPARE(removeEntityInGroup(2, "1,0,0,2"), Group::NoError);
        // Removing from a group that does not exist reports NoExists even though the device is
        // real.
        QCOMPARE(removeEntityInGroup(9, "1,0,0,2"), Group::NoExists);
        QVERIFY(EntityManager::instance()->getGroupsOfEntity("1,0,0,2").isEmpty());
    }

    void addEntityAndDefaultsCreateWhatTheScreensShow()
    {
        // An object whose only address key is "area" is taken as area 7, and its txt becomes the
        // description.
        QVERIFY(addEntity(QJsonObject{{"area", 7}, {"txt", "Roof"}, {"flags", 1}}));
        QCOMPARE(EntityManager::instance()->getArea(7)->getDescription(), QString("Roof"));
        QVERIFY(!getDefaultPanel().isEmpty());
        // Different device types must map to different icon files, and those files are SVG.
        QVERIFY(getDeviceIcon(Defines::ELEMENTARY_TYPE_MCP) != getDeviceIcon(Defines::ELEMENTARY_TYPE_OPTO));
        QVERIFY(getDeviceIcon(Defines::ELEMENTARY_TYPE_MCP).endsWith(".svg"));
    }

    // A device or zone the editors write for another panel goes there, leaving panel 0's
    // element with the same number as it was.
    void addEntityPlacesDevicesAndZonesInTheirPanel()
    {
        EntityManager *store = EntityManager::instance();
        // Panel 0's device 1 keeps its text when a device with the same address is added on panel
        // 1; this reads that text first.
        const QString device0 = getEntity("1,0,0,1", false).value("txt").toString();
        // Worked example: address [0, 1] with panel 1 gives the source "1,1,0,1" checked below.
        QVERIFY(addEntity(QJsonObject{{"address", QJsonArray{0, 1}}, {"class", 1}, {"zone", 4}, {"panel", 1},
                                      {"txt", "far"}, {"flags", 1}}));
        QVERIFY(addEntity(QJsonObject{{"zone", 4}, {"area", 0}, {"panel", 1}, {"txt", "far zone"}, {"flags", 1}}));
        QVERIFY(store->getEntity(QString("1,1,0,1")));
        QCOMPARE(store->getEntity(QString("1,1,0,1"))->getDescription(), QString("far"));
        QCOMPARE(store->getEntity(QString("1,0,0,1"))->getDescription(), device0);
        QVERIFY(store->getZone(1, 4));
        QCOMPARE(store->getZone(1, 4)->getDescription(), QString("far zone"));
        // The zone written for panel 1 must not also appear on panel 0.
        QCOMPARE(store->getZone(0, 4), nullptr);
        // A panel number out of range is refused, not moved to another panel.
        QVERIFY(!addEntity(QJsonObject{{"address", QJsonArray{0, 2}}, {"class", 1}, {"zone", 0}, {"panel", 99}}));
    }
};

QTEST_GUILESS_MAIN(TestEntityStoreActions)
#include "tst_entitystoreactions.moc"
