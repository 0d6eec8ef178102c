/*
 * Tests EntitySource, an element address made of kind, panel, loop and id, across its constructors
 * and its text, list, JSON and display forms. Most tests are table-driven: each _data slot lists
 * rows, and the matching slot fetches them and compares with operator==, using the toString
 * overload below to print failures. Any input a reader cannot use must give the empty address:
 * kind NONE, panel and loop -1, id 0. The round-trip tests check that writing an address and
 * reading it back gives the same address.
 */
#include "core/entitysource.h"

#include <QTest>

// Readable failure output for QCOMPARE.
char *toString(const EntitySource &source)
{
    // QTest frees the returned buffer. Every field is printed so that a failed comparison shows
    // which one differs.
    return QTest::toString(QStringLiteral("type %1 panel %2 loop %3 id %4")
                               .arg(source.type)
                               .arg(source.panel)
                               .arg(source.loop)
                               .arg(source.id));
}

class TestEntitySource : public QObject
{
    Q_OBJECT

private slots:
    void emptyAddress_data();
    void emptyAddress();
    void constructorOrder();

    void toString_data();
    void toString();
    void fromString_data();
    void fromString();
    void readsEveryTextAsItsNumbers_data();
    void readsEveryTextAsItsNumbers();
    void fromList_data();
    void fromList();
    void toList();

    void json_data();
    void json();
    void fromJson_data();
    void fromJson();

    void displayRoundTrip_data();
    void displayRoundTrip();
    void displayText_data();
    void displayText();
    void fromDisplayString_data();
    void fromDisplayString();
};

void TestEntitySource::emptyAddress_data()
{
    QTest::addColumn<EntitySource>("source");
    QTest::newRow("default") << EntitySource();
    QTest::newRow("empty text") << EntitySource(QString());
    QTest::newRow("brackets") << EntitySource(QStringLiteral("[]"));
    // An empty list has no kind, so it reads the same as the default address.
    QTest::newRow("empty list") << EntitySource(QList<int>{});
}

void TestEntitySource::emptyAddress()
{
    QFETCH(EntitySource, source);
    QCOMPARE(source.type, Defines::NONE);
    QCOMPARE(source.panel, -1);
    QCOMPARE(source.loop, -1);
    QCOMPARE(source.id, 0);
    QVERIFY(!source.isValid());
    // An empty address has no JSON form: toJson gives an invalid value, not an empty object.
    QVERIFY(!source.toJson().isValid());
}

void TestEntitySource::constructorOrder()
{
    // The argument order is kind, id, panel, loop, so 7 is the id even though it comes before the
    // panel and loop.
    const EntitySource device(Defines::DEVICE, 7, 0, 1);
    QCOMPARE(device.panel, 0);
    QCOMPARE(device.loop, 1);
    QCOMPARE(device.id, 7);
    QVERIFY(device.isValid());
    QCOMPARE(device.separator, ',');
    // Seven keys, as many as the JSON names used in json_data below.
    QCOMPARE(device.kindKeys.size(), 7);
}

void TestEntitySource::toString_data()
{
    QTest::addColumn<EntitySource>("source");
    QTest::addColumn<bool>("withPanel");
    QTest::addColumn<bool>("brackets");
    QTest::addColumn<bool>("withType");
    QTest::addColumn<bool>("dotted");
    QTest::addColumn<QString>("expected");

    // In the dotted form, panel 0 and loop 1 are written one higher, giving 1.2.7, while the
    // device id 7 stays as stored. The zone row below writes id 0 as 1.
    const EntitySource device(Defines::DEVICE, 7, 0, 1);
    QTest::newRow("device full") << device << true << false << true << false << "1,0,1,7";
    QTest::newRow("device dotted") << device << true << false << false << true << "1.2.7";
    QTest::newRow("device no panel") << device << false << true << true << false << "[1,1,7]";
    QTest::newRow("zone bracketed") << EntitySource(Defines::ZONE, 12, 1) << true << true << true << false
                                    << "[2,1,12]";
    QTest::newRow("zone dotted") << EntitySource(Defines::ZONE, 0, 2) << true << false << true << true << "2.3.1";
    // An area is written without its panel even when withPanel is set.
    QTest::newRow("area never has panel") << EntitySource(Defines::AREA, 3, 0) << true << false << true << false
                                          << "3,3";
    // A panel's id and panel are the same number, and it is written once after kind 7.
    QTest::newRow("panel") << EntitySource(Defines::PANEL, 2, 2) << true << false << true << false << "7,2";
    // A loop built from its id alone writes just kind 6 and id 4.
    QTest::newRow("loop without panel") << EntitySource(Defines::LOOP, 4) << true << false << true << false
                                        << "6,4";
    QTest::newRow("id only") << EntitySource(Defines::GROUP, 9) << false << false << false << false << "9";
}

void TestEntitySource::toString()
{
    QFETCH(EntitySource, source);
    QFETCH(bool, withPanel);
    QFETCH(bool, brackets);
    QFETCH(bool, withType);
    QFETCH(bool, dotted);
    QFETCH(QString, expected);

    QCOMPARE(source.toString(withPanel, brackets, withType, dotted), expected);
    // Only typed, comma-separated forms can be read back, so only those rows also check that
    // reading the expected text and writing it again leaves it unchanged.
    if (withType && !dotted)
        QCOMPARE(EntitySource(expected).toString(withPanel, brackets, withType, dotted), expected);
}

void TestEntitySource::fromString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<EntitySource>("expected");

    const EntitySource none;
    QTest::newRow("device") << "1,0,1,7" << EntitySource(Defines::DEVICE, 7, 0, 1);
    QTest::newRow("bracketed zone") << "[2,1,12]" << EntitySource(Defines::ZONE, 12, 1);
    QTest::newRow("group member") << "4,9" << EntitySource(Defines::GROUP, 9);
    // A part that is not a number reads as 0, so the loop becomes 0 instead of the whole address
    // failing.
    QTest::newRow("no number reads 0") << "1,0,x,7" << EntitySource(Defines::DEVICE, 7, 0, 0);
    // Numbers beyond those the kind needs are ignored.
    QTest::newRow("extra numbers") << "1,0,1,7,8,9" << EntitySource(Defines::DEVICE, 7, 0, 1);
    // Outside text that names no element gives the empty address.
    QTest::newRow("words") << "abc" << none;
    QTest::newRow("separators only") << ",,,," << none;
    QTest::newRow("brackets only") << "[[[" << none;
    // A kind with no id names nothing.
    QTest::newRow("type only") << "1" << none;
    QTest::newRow("unknown kind") << "99,1" << none;
    QTest::newRow("negative kind") << "-1,1" << none;
    QTest::newRow("kind none") << "0,5" << none;
    QTest::newRow("negative id") << "3,-4" << none;
    QTest::newRow("negative panel") << "1,-5,0,3" << none;
    // A panel or loop out of range gives the empty address, not a clamped value.
    QTest::newRow("panel too high") << "2,1000,3" << none;
    QTest::newRow("loop too high") << "1,0,16,3" << none;
    // A number too large for int reads as 0 like any other unreadable part, so this is area 0
    // rather than the empty address.
    QTest::newRow("overflow") << "3,99999999999999999999" << EntitySource(Defines::AREA, 0);
}

void TestEntitySource::fromString()
{
    QFETCH(QString, text);
    QFETCH(EntitySource, expected);
    QCOMPARE(EntitySource(text), expected);
}

// Texts on both sides of the plain numeric form that is read without splitting: each must read
// as the list of its parts taken as numbers (no number reads 0), brackets left out.
void TestEntitySource::readsEveryTextAsItsNumbers_data()
{
    QTest::addColumn<QString>("text");
    // Edge cases for the numeric reader: signs, spaces, int limits, hex, decimals, exponents,
    // non-ASCII digits, stray brackets and separators. Whatever QString::toInt makes of each part
    // is the expected value.
    const QStringList texts{
        "1,0,1,7", "2,1,12", "4,9", "7,2", "8,0", "1,0,15,250", "1,-0,1,7", "-1,0,1,7", "1,0,1,-7",
        "3,123456789", "3,1234567890", "3,2147483647", "3,2147483648", "3,-2147483648", "3,99999999999999999999",
        "1,0,1,7,8,9,10,11", "1,0,1,7,8,9,10,11,12", "[1,0,1,7]", "1,0,[1],7", "1,0,1,7,", ",1,0,1,7", "1,,1,7",
        " 1,0,1,7", "1,0,1,7 ", "1, 0,1,7", "+1,0,1,7", "1,0,1,0x7", "1,0,1,7.0", "1,0,1,1e2", "-", "1,-", "--1,2",
        QString::fromUtf8("1,0,1,\u0667"), QString::fromUtf8("1,0,1,\uff17"), "", ",", "1"};
    for (const QString &text : texts)
        QTest::newRow(qPrintable(text.isEmpty() ? QStringLiteral("(empty)") : text)) << text;
}

void TestEntitySource::readsEveryTextAsItsNumbers()
{
    QFETCH(QString, text);
    QString plain = text;
    // Brackets are removed anywhere in the text, not only at the ends, so 1,0,[1],7 reads like
    // 1,0,1,7.
    plain.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    QList<int> numbers;
    for (const QString &part : plain.split(QLatin1Char(',')))
        numbers.append(part.toInt());
    // The reference is the list constructor, which ties the text reader to the list reader for
    // every row.
    QCOMPARE(EntitySource(text), EntitySource(numbers));
}

void TestEntitySource::fromList_data()
{
    QTest::addColumn<QList<int>>("list");
    QTest::addColumn<EntitySource>("expected");

    QTest::newRow("panel") << QList<int>{ 7, 2 } << EntitySource(Defines::PANEL, 2, 2);
    // A device list takes three shapes: kind and id; kind, loop and id with panel -1; or kind,
    // panel, loop and id.
    QTest::newRow("device without panel") << QList<int>{ 1, 4, 9 } << EntitySource(Defines::DEVICE, 9, -1, 4);
    QTest::newRow("device with panel") << QList<int>{ 1, 3, 4, 9 } << EntitySource(Defines::DEVICE, 9, 3, 4);
    QTest::newRow("device id only") << QList<int>{ 1, 9 } << EntitySource(Defines::DEVICE, 9);
    // Three numbers for a zone are kind, panel and id.
    QTest::newRow("zone with panel") << QList<int>{ 2, 1, 12 } << EntitySource(Defines::ZONE, 12, 1);
    QTest::newRow("loop id only") << QList<int>{ 6, 3 } << EntitySource(Defines::LOOP, 3);
    // A virtual module takes only the number after the kind, so the trailing 1 is dropped.
    QTest::newRow("vmodule ignores extra") << QList<int>{ 5, 8, 1 } << EntitySource(Defines::VIRTUAL_MODULE, 8);
    QTest::newRow("facility") << QList<int>{ 8, 0 } << EntitySource(Defines::FACILITY, 0);
    // A kind with no id gives the empty address.
    QTest::newRow("type only") << QList<int>{ 5 } << EntitySource();
}

void TestEntitySource::fromList()
{
    QFETCH(QList<int>, list);
    QFETCH(EntitySource, expected);
    QCOMPARE(EntitySource(list), expected);
}

void TestEntitySource::toList()
{
    const EntitySource device(Defines::DEVICE, 7, 0, 1);
    QCOMPARE(device.toList(true), (QList<int>{ 1, 0, 1, 7 }));
    // Without the panel the list is kind, loop, id.
    QCOMPARE(device.toList(false), (QList<int>{ 1, 1, 7 }));
    // An area's list never carries the panel, whatever the argument says.
    QCOMPARE(EntitySource(Defines::AREA, 3, 0).toList(true), (QList<int>{ 3, 3 }));
    QCOMPARE(EntitySource(Defines::ZONE, 5, 1).toList(true), (QList<int>{ 2, 1, 5 }));
    QCOMPARE(EntitySource(device.toList(true)), device);
}

void TestEntitySource::json_data()
{
    QTest::addColumn<EntitySource>("source");
    QTest::addColumn<QString>("text");
    QTest::addColumn<EntitySource>("back");

    // Device JSON keeps only loop and id, so the panel is lost and reads back as -1.
    QTest::newRow("device") << EntitySource(Defines::DEVICE, 12, 2, 3) << "{\"dev\":[3,12]}"
                            << EntitySource(Defines::DEVICE, 12, -1, 3);
    // Zone JSON drops the panel too, so it reads back as the two-argument zone.
    QTest::newRow("zone") << EntitySource(Defines::ZONE, 5, 1) << "{\"zone\":5}" << EntitySource(Defines::ZONE, 5);
    QTest::newRow("area") << EntitySource(Defines::AREA, 0) << "{\"area\":0}" << EntitySource(Defines::AREA, 0);
    QTest::newRow("group") << EntitySource(Defines::GROUP, 4) << "{\"group\":4}" << EntitySource(Defines::GROUP, 4);
    QTest::newRow("vmodule") << EntitySource(Defines::VIRTUAL_MODULE, 2) << "{\"vmodule\":2}"
                             << EntitySource(Defines::VIRTUAL_MODULE, 2);
    QTest::newRow("loop") << EntitySource(Defines::LOOP, 1, 0) << "{\"loop\":1}" << EntitySource(Defines::LOOP, 1);
    // A panel read back names itself by its id.
    QTest::newRow("panel") << EntitySource(Defines::PANEL, 3, 3) << "{\"panel\":3}"
                           << EntitySource(Defines::PANEL, 3, 3);
    // A facility has no JSON key: the text is empty and reading it back gives the empty address.
    QTest::newRow("facility has no key") << EntitySource(Defines::FACILITY, 0) << "" << EntitySource();
}

void TestEntitySource::json()
{
    QFETCH(EntitySource, source);
    QFETCH(QString, text);
    QFETCH(EntitySource, back);

    const Json json = source.toJson();
    QCOMPARE(json.toString(), text);
    // Starting from a non-empty address shows that fromJson resets every field, including on the
    // rows that expect the empty address.
    EntitySource read(Defines::AREA, 99);
    read.fromJson(json);
    QCOMPARE(read, back);
}

void TestEntitySource::fromJson_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<EntitySource>("expected");

    const EntitySource none;
    // When several kind keys are present, the kind order picks one: dev wins here even though zone
    // is written first.
    QTest::newRow("first key in kind order") << "{\"zone\":5,\"dev\":[1,2]}" << EntitySource(Defines::DEVICE, 2, -1, 1);
    QTest::newRow("other keys ignored") << "{\"txt\":\"x\",\"area\":7}" << EntitySource(Defines::AREA, 7);
    // A number written as text is read as its value.
    QTest::newRow("number as text") << "{\"zone\":\"5\"}" << EntitySource(Defines::ZONE, 5);
    QTest::newRow("no kind key") << "{\"txt\":1}" << none;
    QTest::newRow("null document") << "" << none;
    QTest::newRow("array document") << "[{\"zone\":1}]" << none;
    QTest::newRow("dev not a list") << "{\"dev\":5}" << none;
    QTest::newRow("dev too short") << "{\"dev\":[1]}" << none;
    QTest::newRow("dev not numbers") << "{\"dev\":[\"a\",\"b\"]}" << none;
    QTest::newRow("dev objects") << "{\"dev\":[{},{}]}" << none;
    QTest::newRow("zone object") << "{\"zone\":{\"a\":1}}" << none;
    QTest::newRow("zone words") << "{\"zone\":\"x\"}" << none;
    QTest::newRow("zone null") << "{\"zone\":null}" << none;
    QTest::newRow("negative id") << "{\"group\":-3}" << none;
    // Loop 40 is out of range, so the whole address is refused.
    QTest::newRow("loop out of range") << "{\"dev\":[40,1]}" << none;
}

void TestEntitySource::fromJson()
{
    QFETCH(QString, text);
    QFETCH(EntitySource, expected);

    EntitySource source(Defines::AREA, 99);
    source.fromJson(Json(text));
    QCOMPARE(source, expected);
}

void TestEntitySource::displayRoundTrip_data()
{
    QTest::addColumn<EntitySource>("source");

    QTest::newRow("device") << EntitySource(Defines::DEVICE, 7, 0, 1);
    QTest::newRow("device high") << EntitySource(Defines::DEVICE, 250, 31, 15);
    QTest::newRow("zone") << EntitySource(Defines::ZONE, 0, 2);
    QTest::newRow("loop") << EntitySource(Defines::LOOP, 3, 4);
    QTest::newRow("area") << EntitySource(Defines::AREA, 5);
    QTest::newRow("group") << EntitySource(Defines::GROUP, 0);
    QTest::newRow("vmodule") << EntitySource(Defines::VIRTUAL_MODULE, 3);
    QTest::newRow("facility") << EntitySource(Defines::FACILITY, 0);
    QTest::newRow("composite") << EntitySource(Defines::COMPOSITE_DEVICE, 1);
}

void TestEntitySource::displayRoundTrip()
{
    QFETCH(EntitySource, source);
    // The display text is written with the panel and read back, and every row must come back
    // exactly, including a device's panel and loop.
    QCOMPARE(EntitySource::fromDisplayString(source.toDisplayString(true)), source);
}

void TestEntitySource::displayText_data()
{
    QTest::addColumn<EntitySource>("source");
    QTest::addColumn<bool>("withPanel");
    QTest::addColumn<QString>("expected");

    // The display form shows panel, loop and non-device ids one higher: loop 1 shows as Loop 2 and
    // panel 0 as Panel 1, while device id 7 stays 7. The panel part has a space before its comma.
    QTest::newRow("device") << EntitySource(Defines::DEVICE, 7, 0, 1) << true << "Device 7, Loop 2 , Panel 1";
    QTest::newRow("device no panel") << EntitySource(Defines::DEVICE, 7, 0, 1) << false << "Device 7, Loop 2";
    QTest::newRow("zone") << EntitySource(Defines::ZONE, 0, 2) << true << "Zone 1 , Panel 3";
    // Areas get no panel here either, and id 3 shows as Area 4.
    QTest::newRow("area") << EntitySource(Defines::AREA, 3, 0) << true << "Area 4";
    QTest::newRow("vmodule") << EntitySource(Defines::VIRTUAL_MODULE, 3) << true << "Virtual module 4";
}

void TestEntitySource::displayText()
{
    QFETCH(EntitySource, source);
    QFETCH(bool, withPanel);
    QFETCH(QString, expected);
    QCOMPARE(source.toDisplayString(withPanel), expected);
}

void TestEntitySource::fromDisplayString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<EntitySource>("expected");

    const EntitySource none;
    QTest::newRow("virtual module") << "Virtual module 4" << EntitySource(Defines::VIRTUAL_MODULE, 3);
    QTest::newRow("no space before comma") << "Device 7, Loop 2, Panel 1" << EntitySource(Defines::DEVICE, 7, 0, 1);
    // Case and extra spaces are ignored: zone 3 on panel 2 is stored as id 2 on panel 1.
    QTest::newRow("any case and spacing") << "  zone   3 ,PANEL  2 " << EntitySource(Defines::ZONE, 2, 1);
    // Parts that match no known name are skipped instead of failing the whole text.
    QTest::newRow("unreadable parts skipped") << "Zone 3, a b c d, Panel 2" << EntitySource(Defines::ZONE, 2, 1);
    // Only the first kind name counts, and later ones are ignored.
    QTest::newRow("first kind wins") << "Area 2, Zone 5" << EntitySource(Defines::AREA, 1);
    QTest::newRow("empty") << "" << none;
    // A text whose first name is no kind names no element.
    QTest::newRow("unknown kind") << "Sensor 3, Panel 1" << none;
    QTest::newRow("undefined kind text") << "Undefined entity type: 0" << none;
    // Shown zone numbers start at 1, so Zone 0 names nothing.
    QTest::newRow("zone zero") << "Zone 0" << none;
    // Panel 99 is above the panel range, so the whole text is refused.
    QTest::newRow("panel too high") << "Zone 1, Panel 99" << none;
}

void TestEntitySource::fromDisplayString()
{
    QFETCH(QString, text);
    QFETCH(EntitySource, expected);
    QCOMPARE(EntitySource::fromDisplayString(text), expected);
}

QTEST_GUILESS_MAIN(TestEntitySource)
#include "tst_entitysource.moc"
