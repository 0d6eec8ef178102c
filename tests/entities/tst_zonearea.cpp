/*
 * Tests Zone and Area entities with Qt Test: reading and writing their JSON, their enabled and
 * test flag objects, merging JSON into a live zone and the signals that merge emits, and how a
 * stored zone takes its test and disabled state from its area. Each _data method fills rows that
 * its test fetches by column name. Some tests fill the process-wide EntityManager, so cleanup
 * empties it after each test function and later tests start from an empty store.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "entities/area.h"
#include "entities/entitymanager.h"
#include "entities/zone.h"

namespace {
// Text that is not valid JSON, or not a JSON object, yields an empty QJsonObject, so a malformed
// literal shows up as a mismatch.
QJsonObject object(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// Any kind other than "zone" builds an Area. The caller owns the returned element.
Entity* readKind(const QString& kind, const QString& json)
{
    if (kind == "zone")
        return new Zone(Json(json));
    return new Area(Json(json));
}
} // namespace

class TestZoneArea : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { EntityManager::instance()->clear(); }

    void readsJson_data();
    void readsJson();
    void writesJson_data();
    void writesJson();
    void zoneFromJsonMovesArea();
    void flagObjects_data();
    void flagObjects();
    void testAndDisabledFollowArea();
    void zoneFromJsonRefusesAreaOutOfRange();
};

void TestZoneArea::readsJson_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("json");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("area");
    QTest::addColumn<uint>("flags");
    QTest::addColumn<QString>("source");

    // A zone missing "flags" reads 0, while an area missing it reads 1. A zone's source is 2,
    // panel 0 and its number, so zone 3 gives "2,0,3".
    QTest::newRow("zone without flags is disabled") << "zone" << R"({"zone":3,"area":1})" << 3 << 1 << 0u << "2,0,3";
    QTest::newRow("zone full") << "zone" << R"({"zone":999,"area":249,"flags":3,"txt":"Z"})" << 999 << 249 << 3u
                               << "2,0,999";
    QTest::newRow("zone missing its number reads 0") << "zone" << R"({"flags":1,"area":0})" << 0 << 0 << 1u << "2,0,0";
    // An area takes its id from the "area" key and ignores "zone", so this row expects id 1 and
    // source "3,1" with no panel. The area column is -1 because readsJson only checks it for
    // zones.
    QTest::newRow("area without flags is enabled") << "area" << R"({"zone":3,"area":1})" << 1 << -1 << 1u << "3,1";
    QTest::newRow("area full") << "area" << R"({"area":249,"flags":2,"txt":"A"})" << 249 << -1 << 2u << "3,249";
}

void TestZoneArea::readsJson()
{
    QFETCH(QString, kind);
    QFETCH(QString, json);
    QFETCH(int, area);
    std::unique_ptr<Entity> e(readKind(kind, json));
    QVERIFY2(e->isValid(), qPrintable(e->invalidReason()));
    QTEST(e->getId(), "id");
    QTEST(e->getFlags(), "flags");
    QTEST(e->getSource(), "source");
    QCOMPARE(e->getPanel(), 0);
    // A JSON object without "txt" gives an empty string here, which must match the empty
    // description the entity read.
    QCOMPARE(e->getDescription(), object(json).value("txt").toString());
    if (kind == "zone")
        QCOMPARE(static_cast<Zone*>(e.get())->getArea(), area);
}

void TestZoneArea::writesJson_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<int>("panel");

    QTest::newRow("zone") << "zone" << R"({"txt":"Z","flags":3,"zone":12,"area":4})" << "menus/zone.svg" << 0;
    QTest::newRow("area") << "area" << R"({"txt":"A","flags":3,"area":4})" << "menus/area.svg" << -1;
}

void TestZoneArea::writesJson()
{
    QFETCH(QString, kind);
    QFETCH(QString, json);
    QFETCH(QString, icon);
    std::unique_ptr<Entity> e;
    if (kind == "zone")
        e.reset(new Zone(12, "Z", 4, 3, 0));
    else
        e.reset(new Area(4, "A", 3));
    // QJsonObject equality ignores key order, so only the keys and their values must match.
    QCOMPARE(e->toJson().object(), object(json));
    QCOMPARE(e->getIcon(), "qrc:/resources/icons/" + icon);
    QTEST(e->getPanel(), "panel");

    std::unique_ptr<Entity> copy(e->clone());
    QCOMPARE(copy->toJson(), e->toJson());

    // Default objects.
    QCOMPARE(Zone().toJson().object(), object(R"({"txt":"","flags":1,"zone":0,"area":0})"));
    QCOMPARE(Area().toJson().object(), object(R"({"txt":"","flags":1,"area":0})"));
}

void TestZoneArea::zoneFromJsonMovesArea()
{
    Zone zone(3, "Z", 1, 1, 0);
    QSignalSpy spy(&zone, &Entity::entityChanged);
    // The flags stay 1, so the only real change is the area moving from 1 to 2, which adds the
    // second signal.
    QVERIFY(zone.fromJson(Json(object(R"({"zone":9,"area":2,"flags":1})"))));
    // The base keys changed nothing (UpdatedFromJson), then the area moved.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).value<Entity::ChangeType>(), Entity::UpdatedFromJson);
    QCOMPARE(spy.at(1).at(0).value<Entity::ChangeType>(), Entity::AreaChanged);
    QCOMPARE(spy.at(1).at(1), QVariant(1));
    QCOMPARE(zone.getArea(), 2);
    QCOMPARE(zone.getId(), 3);  // the id never comes from a merge

    spy.clear();
    // Merging the area the zone already has emits only UpdatedFromJson and no AreaChanged.
    QVERIFY(zone.fromJson(Json(object(R"({"area":2})"))));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<Entity::ChangeType>(), Entity::UpdatedFromJson);
}

void TestZoneArea::flagObjects_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<uint>("flagsBefore");
    QTest::addColumn<QString>("input");
    QTest::addColumn<uint>("flagsAfter");
    QTest::addColumn<QString>("output");

    // The rows show that bit 0 is enabled and bit 1 is test. Flags 3 with {"enabled":true} leave
    // 1, and 7 with {} leave 4, so absent keys clear both bits and other bits survive. The written
    // object always holds both keys.
    for (const QString kind : {"zone", "area"}) {
        QTest::addRow("%s enabled clears test", qPrintable(kind))
            << kind << 3u << R"({"enabled":true})" << 1u << R"({"enabled":true,"test":false})";
        QTest::addRow("%s both", qPrintable(kind))
            << kind << 0u << R"({"enabled":true,"test":true})" << 3u << R"({"enabled":true,"test":true})";
        QTest::addRow("%s empty", qPrintable(kind)) << kind << 7u << R"({})" << 4u << R"({"enabled":false,"test":false})";
    }
}

void TestZoneArea::flagObjects()
{
    QFETCH(QString, kind);
    QFETCH(uint, flagsBefore);
    QFETCH(QString, input);
    QFETCH(QString, output);
    // The cast gives the conditional operator one pointer type for both branches.
    std::unique_ptr<Entity> e(kind == "zone" ? static_cast<Entity*>(new Zone()) : new Area());
    e->setFlags(flagsBefore);
    e->flagsFromJson(object(input));
    QTEST(e->getFlags(), "flagsAfter");
    QJsonObject written;
    e->flagsToJson(&written);
    QCOMPARE(written, object(output));
}

void TestZoneArea::testAndDisabledFollowArea()
{
    EntityManager* store = EntityManager::instance();
    auto* zone = new Zone(5, "Z", 7, 1, 0);
    QVERIFY(!zone->isInTest());  // no area stored: its own state only
    QVERIFY(!zone->isDisabled());
    QVERIFY(store->addEntity(new Area(7, "A", 1), false));
    QVERIFY(store->addEntity(zone, false));
    Area* area = store->getArea(7);

    // Putting area 7 in test makes the stored zone report isInTest, while the zone's own isTest
    // and test bit stay clear. A zone's own test never reaches its area.
    QVERIFY(area->setTest(true));
    QVERIFY(area->isInTest());
    QVERIFY(zone->isInTest());
    QVERIFY(!zone->isTest());
    QVERIFY(!zone->testFlag(Zone::testBit));
    area->setTest(false);
    QVERIFY(!zone->isInTest());
    zone->setTest(true);
    QVERIFY(zone->isInTest());
    QVERIFY(!area->isInTest());

    // Disabling follows the same rule: the zone reads as disabled through its area while its own
    // enabled bit is still set.
    area->setDisabled(true);
    QVERIFY(zone->isDisabled());
    QVERIFY(zone->testFlag(Entity::enabledBit));
    area->setDisabled(false);
    QVERIFY(!zone->isDisabled());
    zone->setDisabled(true);
    QVERIFY(zone->isDisabled());
    QVERIFY(!area->isDisabled());
}

void TestZoneArea::zoneFromJsonRefusesAreaOutOfRange()
{
    Zone zone(3, "Z", 1, 1, 0);
    QSignalSpy spy(&zone, &Entity::entityChanged);
    // The test fails if this warning is not emitted. Area 249 is accepted in readsJson_data, so
    // 250 is the value refused here.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused:.*area 251"));
    // A refused merge applies nothing: the new txt is dropped, the area stays 1 and no signal is
    // emitted.
    QVERIFY(!zone.fromJson(Json(object(R"({"txt":"new","area":250})"))));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(zone.getArea(), 1);
    QCOMPARE(zone.getDescription(), QString("Z"));
}

// Builds a main that runs the tests under QCoreApplication. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestZoneArea)
#include "tst_zonearea.moc"
