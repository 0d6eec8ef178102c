/*
 * Tests Device on its own. It covers reading a device from JSON, including the loose number forms
 * and the limits a file may hold, writing it back, and the order and old values of the changes
 * fromJson reports. It also checks the fixed tables that turn class and composite numbers into
 * texts, ids and icons. A device's source reads 1,panel,loop,number, where the number is the one
 * written in the file, one above the device id. Most tests use devices outside any store;
 * disabledFollowsZoneAndArea and storeNeverAliasesRefusedDevice use the EntityManager store, which
 * cleanup empties after each test function.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include "entities/area.h"
#include "entities/device.h"
#include "entities/entitymanager.h"
#include "entities/zone.h"

using IntList = QList<int>;

namespace {
// Parses literal JSON text into an object. Text that is not a JSON object gives an empty object,
// which fails any comparison that expects content.
QJsonObject object(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}
} // namespace

class TestDevice : public QObject
{
    Q_OBJECT

private slots:
    // Empties the store after each test function, since disabledFollowsZoneAndArea leaves its
    // area, zone and device in it.
    void cleanup() { EntityManager::instance()->clear(); }

    void readsJson_data();
    void readsJson();
    void readsDescriptionAsText_data();
    void readsDescriptionAsText();
    void writesJson_data();
    void writesJson();
    void fromJsonSignalsInOrder();
    void classTexts_data();
    void classTexts();
    void classNames();
    void composites_data();
    void composites();
    void modelCodeToComposite_data();
    void modelCodeToComposite();
    void inputOutputAndIcon_data();
    void inputOutputAndIcon();
    void disabledFollowsZoneAndArea();
    void fromJsonRefusesOutOfRange_data();
    void fromJsonRefusesOutOfRange();
    void storeNeverAliasesRefusedDevice();
};

void TestDevice::readsJson_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<int>("loop");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("zone");
    QTest::addColumn<int>("eClass");
    QTest::addColumn<IntList>("ctype");
    QTest::addColumn<IntList>("ttype");
    QTest::addColumn<uint>("flags");
    QTest::addColumn<QString>("source");

    // Address [2,1] gives loop 2 and id 0: the written number is the id plus one, and the source
    // keeps the written number. Flags default to 1 when absent.
    QTest::newRow("address and zone only") << R"({"address":[2,1],"zone":0})" << 2 << 0 << 0 << 0 << IntList{0, 0} << IntList{0, 0} << 1u
                                  << "1,0,2,1";
    QTest::newRow("full") << R"({"address":[3,17],"zone":12,"class":7,"txt":"S","flags":5,"ctype":[3,1],"ttype":[75,1]})"
                          << 3 << 16 << 12 << 7 << IntList{3, 1} << IntList{75, 1} << 5u << "1,0,3,17";
    // isSounder and isOutput are written by toJson from the class, and reading ignores them.
    QTest::newRow("output keys not read") << R"({"address":[0,250],"zone":0,"isSounder":true,"isOutput":true})" << 0 << 249 << 0
                                          << 0 << IntList{0, 0} << IntList{0, 0} << 1u << "1,0,0,250";
    // These are the highest accepted values: loop 15, address 250 (id 249) and zone 999. Loop 16
    // and zone 1000 are refused in fromJsonRefusesOutOfRange.
    QTest::newRow("limits") << R"({"address":[15,250],"zone":999})" << 15 << 249 << 999 << 0 << IntList{0, 0}
                            << IntList{0, 0} << 1u << "1,0,15,250";
    // Looser forms a file may hold, read as they always were.
    QTest::newRow("whole doubles and decimal text")
        << R"({"address":[3.0,"17"],"zone":"12","class":7.0,"flags":"5","ctype":[3.0,"1"],"ttype":[75,1.0]})" << 3
        << 16 << 12 << 7 << IntList{3, 1} << IntList{75, 1} << 5u << "1,0,3,17";
    // A bare number is taken as both the loop and the address number: 4 gives loop 4, id 3 and
    // source 1,0,4,4.
    QTest::newRow("address as one number") << R"({"address":4,"zone":0})" << 4 << 3 << 0 << 0 << IntList{0, 0}
                                           << IntList{0, 0} << 1u << "1,0,4,4";
    // All 32 bits set read back as 0xFFFF7FFF: bit 15, the simulation bit, is not taken from a
    // file.
    QTest::newRow("flags at 32 bits, simulation bit") << R"({"address":[1,1],"zone":0,"flags":4294967295})" << 1 << 0
                                                      << 0 << 0 << IntList{0, 0} << IntList{0, 0} << 0xFFFF7FFFu
                                                      << "1,0,1,1";
    // The lists keep whatever length the file gives, whether one entry or three.
    QTest::newRow("composite lists of any length") << R"({"address":[1,1],"zone":0,"ctype":[4],"ttype":[75,2,9]})" << 1 << 0
                                                   << 0 << 0 << IntList{4} << IntList{75, 2, 9} << 1u << "1,0,1,1";
}

void TestDevice::readsJson()
{
    QFETCH(QString, json);
    // If the read fails, isValid is false and invalidReason becomes the failure message.
    const Device device{Json(json)};
    QVERIFY2(device.isValid(), qPrintable(device.invalidReason()));
    QTEST(device.getLoop(), "loop");
    QTEST(device.getId(), "id");
    QTEST(device.getZone(), "zone");
    QTEST(device.getClass(), "eClass");
    QTEST(device.getCtype(), "ctype");
    QTEST(device.getTtype(), "ttype");
    QTEST(device.getFlags(), "flags");
    QTEST(device.getSource(), "source");
    QCOMPARE(device.getPanel(), 0);
    QCOMPARE(device.getType(), Defines::DEVICE);
}

void TestDevice::readsDescriptionAsText_data()
{
    QTest::addColumn<QString>("txt");
    QTest::addColumn<QString>("description");

    // A text of another type, null included, is refused (TestEntity::refusesNumbersOutOfRange).
    QTest::newRow("text") << R"("S 1")" << "S 1";
}

void TestDevice::readsDescriptionAsText()
{
    QFETCH(QString, txt);
    // Places the row's JSON value as the txt of an otherwise minimal device.
    const Device device{Json(QStringLiteral(R"({"address":[1,1],"zone":0,"txt":%1})").arg(txt))};
    QVERIFY2(device.isValid(), qPrintable(device.invalidReason()));
    QTEST(device.getDescription(), "description");
}

void TestDevice::writesJson_data()
{
    QTest::addColumn<int>("eClass");
    QTest::addColumn<int>("flags");
    QTest::addColumn<IntList>("ctype");
    QTest::addColumn<IntList>("ttype");
    QTest::addColumn<QString>("json");

    // toJson writes isSounder and isOutput from the class: class 7 sets both, class 2 neither.
    QTest::newRow("detector") << 2 << 1 << IntList{0, 0} << IntList{0, 0}
                              << R"({"txt":"T","flags":1,"address":[2,1],"zone":4,"class":2,"isSounder":false,"isOutput":false})";
    QTest::newRow("sounder") << 7 << 5 << IntList{0, 0} << IntList{0, 0}
                             << R"({"txt":"T","flags":5,"address":[2,1],"zone":4,"class":7,"isSounder":true,"isOutput":true})";
    // ctype and ttype are expected only when they start with an entry other than zero. {3,0} and
    // {75,0} are written, while an empty ctype and a ttype of {0,3} are left out.
    QTest::newRow("composite lists") << 5 << 1 << IntList{3, 0} << IntList{75, 0}
                                     << R"({"txt":"T","flags":1,"address":[2,1],"zone":4,"class":5,"isSounder":false,"isOutput":false,"ctype":[3,0],"ttype":[75,0]})";
    QTest::newRow("empty and zero lists left out") << 11 << 1 << IntList{} << IntList{0, 3}
                                                   << R"({"txt":"T","flags":1,"address":[2,1],"zone":4,"class":11,"isSounder":false,"isOutput":false})";
}

void TestDevice::writesJson()
{
    QFETCH(int, eClass);
    QFETCH(int, flags);
    QFETCH(IntList, ctype);
    QFETCH(IntList, ttype);
    QFETCH(QString, json);

    // The constructor takes loop, id, class, text, zone, flags, panel, ctype and ttype in that
    // order. Loop 2 with id 0 writes address [2,1].
    const Device device(2, 0, eClass, "T", 4, flags, 0, ctype, ttype);
    QCOMPARE(device.toJson().object(), object(json.toUtf8()));

    // What is written reads back as the same device.
    const Device back{Json(device.toJson().toString())};
    QCOMPARE(back.getSource(), device.getSource());
    QCOMPARE(back.toJson(), device.toJson());

    // A default device writes empty text, address [0,1], flags 1 and class 0.
    const Device plain;
    QCOMPARE(plain.toJson().object(),
             object(R"({"txt":"","flags":1,"address":[0,1],"zone":0,"class":0,"isSounder":false,"isOutput":false})"));
}

void TestDevice::fromJsonSignalsInOrder()
{
    // Starts at loop 2, id 0, zone 4, class 2, with text T.
    Device device(2, 0, 2, "T", 4, 1, 0, {3, 0}, {75, 0});
    QSignalSpy spy(&device, &Entity::entityChanged);
    // The merge changes text, address, zone and class, and also carries a ctype.
    QVERIFY(device.fromJson(Json(object(R"({"txt":"U","address":[3,9],"zone":5,"class":3,"ctype":[0,0]})"))));
    QCOMPARE(spy.count(), 4);
    // The address is one change, its loop and number together, told with the old address.
    const QList<Entity::ChangeType> order{Entity::DescriptionChanged, Entity::AddressChanged, Entity::ZoneChanged,
                                          Entity::ClassChanged};
    // The old values, in the same order: text T, the address as written [2,1], zone 4 and class 2.
    const QVariantList old{"T", QVariantList{2, 1}, 4, 2};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(spy.at(i).at(0).value<Entity::ChangeType>(), order.at(i));
        QCOMPARE(spy.at(i).at(1), old.at(i));
    }
    // Address [3,9] gives id 8 and loop 3.
    QCOMPARE(device.getId(), 8);
    QCOMPARE(device.getLoop(), 3);
    // The lists are never taken from a merge.
    QCOMPARE(device.getCtype(), (IntList{3, 0}));
    // A loop alone is a loop change, told with the old loop.
    spy.clear();
    // Number 9 is kept, and the loop goes from 3 to 4.
    QVERIFY(device.fromJson(Json(object(R"({"address":[4,9]})"))));
    // The base part reports first (nothing of its own changed), then the loop.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).value<Entity::ChangeType>(), Entity::UpdatedFromJson);
    QCOMPARE(spy.at(1).at(0).value<Entity::ChangeType>(), Entity::LoopChanged);
    QCOMPARE(spy.at(1).at(1), QVariant(3));
}

void TestDevice::classTexts_data()
{
    QTest::addColumn<int>("eClass");
    QTest::addColumn<QString>("text");
    // Texts by class number, 0 to 11. Class 9 has no text of its own and reads as undefined, as do
    // 12 and -1.
    const QStringList texts{"", "MCP", "Smoke", "Heat", "Opto-Heat", "Input", "Output", "Sounder",
                            "Conventional zone", "Undefined class type: 9", "All", "Input/Output"};
    for (int i = 0; i < texts.size(); ++i)
        QTest::addRow("%d", i) << i << texts.at(i);
    QTest::newRow("12") << 12 << "Undefined class type: 12";
    QTest::newRow("-1") << -1 << "Undefined class type: -1";
}

void TestDevice::classTexts()
{
    QFETCH(int, eClass);
    QTEST(Device::classToString(eClass), "text");
}

void TestDevice::classNames()
{
    // stringToClass answers 9 for the names checked here other than "Smoke" and "Conventional
    // zone", including "All", "Input/Output" and the empty text.
    QCOMPARE(Device::stringToClass("Smoke"), 2);
    QCOMPARE(Device::stringToClass("Conventional zone"), 8);
    QCOMPARE(Device::stringToClass("Input/Output"), 9);
    QCOMPARE(Device::stringToClass("All"), 9);
    QCOMPARE(Device::stringToClass(""), 9);
    // classList holds the eight names of classes 1 to 8, sorted. With true, each name is wrapped
    // in double quotes.
    const QStringList sorted{"Conventional zone", "Heat", "Input", "MCP", "Opto-Heat", "Output", "Smoke", "Sounder"};
    QCOMPARE(Device::classList(false), sorted);
    QCOMPARE(Device::classList(true).first(), QString("\"Conventional zone\""));
    QCOMPARE(Device::classList(true).size(), 8);
}

void TestDevice::composites_data()
{
    QTest::addColumn<int>("composite");
    QTest::addColumn<int>("ids");
    QTest::addColumn<QString>("text");
    // Id counts and texts for composites 0 to 12. Composite 13 reads as undefined, with 0 ids.
    const QList<int> ids{0, 1, 2, 4, 1, 2, 4, 2, 4, 8, 1, 2, 4};
    const QStringList texts{"", "1 Input", "2 Inputs", "4 Inputs", "1 Outputs", "2 Outputs", "4 Outputs",
                            "1 Input 1 Output", "2 Inputs 2 Outputs", "4 Inputs 4 Outputs",
                            "1 Conventional zones", "2 Conventional zones", "4 Conventional zones"};
    for (int i = 0; i < ids.size(); ++i)
        QTest::addRow("%d", i) << i << ids.at(i) << texts.at(i);
    QTest::newRow("13") << 13 << 0 << "Undefined composite type: 13";
}

void TestDevice::composites()
{
    QFETCH(int, composite);
    QTEST(Device::compositeToIds(composite), "ids");
    QTEST(Device::compositeToString(composite), "text");
}

void TestDevice::modelCodeToComposite_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("composite");
    // Model codes 73 to 81 and 82 to 90 both map to composites 1 to 9. For example, 75 and 84 both
    // map to 3.
    for (int i = 0; i < 9; ++i) {
        QTest::addRow("%d", 73 + i) << 73 + i << 1 + i;
        QTest::addRow("%d", 82 + i) << 82 + i << 1 + i;
    }
    // Codes between and around the mapped ranges give 0.
    for (int code : {91, 92, 93, 94, 0, 2, 72, 103, 65534})
        QTest::addRow("%d", code) << code << 0;
    // 95 and 96 give 5 and 6. 97 to 99 and 100 to 102 both give 10 to 12.
    QTest::newRow("95") << 95 << 5;
    QTest::newRow("96") << 96 << 6;
    for (int i = 0; i < 3; ++i) {
        QTest::addRow("%d", 97 + i) << 97 + i << 10 + i;
        QTest::addRow("%d", 100 + i) << 100 + i << 10 + i;
    }
}

void TestDevice::modelCodeToComposite()
{
    QFETCH(int, code);
    QTEST(Device::deviceTypeToComposite(code), "composite");
}

void TestDevice::inputOutputAndIcon_data()
{
    QTest::addColumn<int>("eClass");
    QTest::addColumn<bool>("input");
    QTest::addColumn<bool>("output");
    QTest::addColumn<QString>("icon");
    // Classes 1 to 5 and 8 count as input, and 6 and 7 as output. Classes 0, 9, 10 and 11 count as
    // neither.
    QTest::newRow("empty") << 0 << false << false << "devices/deviceEmpty.svg";
    QTest::newRow("mcp") << 1 << true << false << "devices/deviceMcp.svg";
    QTest::newRow("opto") << 2 << true << false << "devices/deviceOpto.svg";
    QTest::newRow("heat") << 3 << true << false << "devices/deviceHeat.svg";
    QTest::newRow("opto-heat") << 4 << true << false << "devices/deviceOptoHeat.svg";
    QTest::newRow("input") << 5 << true << false << "modes/input.svg";
    QTest::newRow("output") << 6 << false << true << "modes/output.svg";
    QTest::newRow("sounder") << 7 << false << true << "devices/deviceSounder.svg";
    QTest::newRow("conventional zone") << 8 << true << false << "menus/zone.svg";
    QTest::newRow("unknown") << 9 << false << false << "devices/deviceEmpty.svg";
    QTest::newRow("all") << 10 << false << false << "devices/deviceEmpty.svg";
    QTest::newRow("input/output") << 11 << false << false << "devices/inputOutput.svg";
}

void TestDevice::inputOutputAndIcon()
{
    QFETCH(int, eClass);
    QFETCH(QString, icon);
    const Device device(0, 0, eClass, "", 0, 1, 0, {0, 0}, {0, 0});
    QTEST(device.isInput(), "input");
    QTEST(device.isOutput(), "output");
    // Icons are resource URLs under qrc:/resources/icons/.
    QCOMPARE(device.getIcon(), "qrc:/resources/icons/" + icon);
}

void TestDevice::disabledFollowsZoneAndArea()
{
    EntityManager* store = EntityManager::instance();
    // Loop 1, id 0, class 2, zone 4, panel 0, and not yet in the store.
    auto* device = new Device(1, 0, 2, "", 4, 1, 0, {0, 0}, {0, 0});
    QVERIFY(!device->isDisabled());  // its zone is not stored: its own state only
    QVERIFY(store->addEntity(new Area(2, "A", 1), false));
    QVERIFY(store->addEntity(new Zone(4, "Z", 2, 1, 0), false));
    QVERIFY(store->addEntity(device, false));
    Zone* zone = store->getZone(0, 4);
    Area* area = store->getArea(2);

    // A disabled zone makes its device read as disabled. The device's own enabledBit is left
    // untouched and stays set.
    zone->setDisabled(true);
    QVERIFY(device->isDisabled());
    QVERIFY(device->testFlag(Entity::enabledBit));
    zone->setDisabled(false);
    QVERIFY(!device->isDisabled());

    // Disabling the area makes its zone read as disabled, and through the zone the device as well.
    area->setDisabled(true);
    QVERIFY(zone->isDisabled());
    QVERIFY(device->isDisabled());
    area->setDisabled(false);
    // Disabling the device itself does not spread up to its zone.
    device->setDisabled(true);
    QVERIFY(device->isDisabled());
    QVERIFY(!zone->isDisabled());
}

void TestDevice::fromJsonRefusesOutOfRange_data()
{
    QTest::addColumn<QString>("json");
    // Each row sets one field past its limit, or gives it the wrong type, next to a valid txt. The
    // whole merge is refused, so the txt is not taken either.
    QTest::newRow("loop 16") << R"({"txt":"new","address":[16,1]})";
    QTest::newRow("zone 1000") << R"({"txt":"new","zone":1000,"flags":0})";
    QTest::newRow("zone text") << R"({"txt":"new","zone":"seven"})";
    QTest::newRow("class text") << R"({"txt":"new","class":"smoke"})";
}

void TestDevice::fromJsonRefusesOutOfRange()
{
    QFETCH(QString, json);
    Device device(2, 0, 2, "old", 4, 1, 0, {0, 0}, {0, 0});
    // The JSON taken before the merge, used to show that nothing changed.
    const Json before = device.toJson();
    QSignalSpy spy(&device, &Entity::entityChanged);
    const Json input(json);
    // The refusal must log a warning containing "refused:". QTest fails the test if that message
    // does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused:"));
    QVERIFY(!device.fromJson(input));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(device.toJson(), before);
}

void TestDevice::storeNeverAliasesRefusedDevice()
{
    // Loop 16 of panel 0 would be keyed as loop 0 of panel 1.
    EntityManager* store = EntityManager::instance();
    // The refusal warning names the loop as 17.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("loop 17"));
    QVERIFY(!store->addEntity(object(R"({"address":[16,1],"zone":3})")));
    // Nothing was added: the device counter stays 0, and source 1,1,0,1 holds nothing.
    QCOMPARE(store->getCounter(Defines::DEVICE), 0);
    QVERIFY(!store->getEntity(QString("1,1,0,1")));
}

QTEST_GUILESS_MAIN(TestDevice)
#include "tst_device.moc"
