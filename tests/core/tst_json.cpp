/*
 * Exercises the Json wrapper end to end: parsing text into a document and printing it back
 * compactly with sorted keys; reading and writing by paths of dotted member names and [n] indexes;
 * turning list-like text into JSON on write; and key listing, merging and pattern comparison. It
 * also checks the refusal text JsonNode::notAnObject builds for an entry that is not an object.
 * init makes every warning a failure, so a test that expects a warning announces it with
 * ignoreMessage before the call that logs it. Most tests come in pairs: a _data slot lists rows,
 * and the matching slot replays each row through one Json call.
 */
#include "core/json.h"

#include "core/jsonnode.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// One JSON value from its text ("1", "\"x\"", "null", "[1,2]").
QJsonValue jv(const QString &text)
{
    // The text is wrapped in brackets and element 0 is taken, so bare scalars such as 5 or null go
    // through the same array parse as lists and objects.
    return QJsonDocument::fromJson(QStringLiteral("[%1]").arg(text).toUtf8()).array().at(0);
}

} // namespace

class TestJson : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void constructAndText_data();
    void constructAndText();
    void toList();

    void read_data();
    void read();
    void readObjectGivesTextThatParsesBack();
    void readUnknownRootWarns();

    void write_data();
    void write();
    void writeThenReadNumericMember();

    void expansion_data();
    void expansion();
    void expansionLeavesOtherValuesAlone();
    void userTextRoundTrips_data();
    void userTextRoundTrips();

    void keys_data();
    void keys();
    void setJson();
    void merge_data();
    void merge();
    void compare_data();
    void compare();

    void notAnObjectNamesPanelsAsTheWindowDoes_data();
    void notAnObjectNamesPanelsAsTheWindowDoes();
};

// QtTest runs init before each test function and before each data row, so the warning rule applies
// to every case on its own.
void TestJson::init()
{
    // Only the warnings a test expects may appear.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
}

void TestJson::constructAndText_data()
{
    // Compact output strips white space and sorts keys, so "b","a" prints as "a","b", and
    // non-ASCII text is kept as characters. Broken text, a bare scalar and empty text are all
    // invalid and print as an empty string.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("array");
    QTest::addColumn<QString>("compact");

    QTest::newRow("object") << "{ \"b\" : 1, \"a\" : [1, 2] }" << true << false << "{\"a\":[1,2],\"b\":1}";
    QTest::newRow("array") << "[ {\"x\": 1}, 2 ]" << true << true << "[{\"x\":1},2]";
    QTest::newRow("utf8") << "{\"t\":\"Sal\u00f3n \u00e9\"}" << true << false << "{\"t\":\"Sal\u00f3n \u00e9\"}";
    QTest::newRow("broken") << "{\"a\":" << false << false << "";
    QTest::newRow("scalar") << "5" << false << false << "";
    QTest::newRow("empty") << "" << false << false << "";
}

void TestJson::constructAndText()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(bool, array);
    QFETCH(QString, compact);

    const Json json(text);
    QCOMPARE(json.isValid(), valid);
    QCOMPARE(json.isArray(), array);
    QCOMPARE(json.toString(), compact);
}

void TestJson::toList()
{
    // Each array element becomes its own Json. Element 1, the number 5, is neither an object nor
    // an array and prints as "{}". An object document gives an empty list.
    const QList<Json> list = Json(QStringLiteral("[{\"a\":1},5,{\"b\":2}]")).toList();
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.at(0).toString(), QStringLiteral("{\"a\":1}"));
    QCOMPARE(list.at(1).toString(), QStringLiteral("{}"));
    QCOMPARE(list.at(2).getValue(QStringLiteral("b")).toInt(), 2);
    QVERIFY(Json(QStringLiteral("{\"a\":1}")).toList().isEmpty());
}

void TestJson::read_data()
{
    // Paths use dots for members and [n] for elements; for example "a[2].c" goes to member a, then
    // its third element {"c":5}, then c, giving 5. A path that runs into a string returns the
    // string and ignores the rest. JSON null counts as not found, while an empty string counts as
    // found. Arrays come back as QVariantList, and a number after a dot names a member, not an
    // element.
    QTest::addColumn<QString>("doc");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<bool>("found");

    QTest::newRow("member") << "{\"a\":1}" << "a" << QVariant(1) << true;
    QTest::newRow("nested") << "{\"a\":{\"b\":{\"c\":\"x\"}}}" << "a.b.c" << QVariant("x") << true;
    QTest::newRow("rest ignored on a string") << "{\"a\":\"x\"}" << "a.b" << QVariant("x") << true;
    QTest::newRow("missing") << "{}" << "a.b" << QVariant() << false;
    QTest::newRow("json null") << "{\"a\":null}" << "a" << QVariant() << false;
    QTest::newRow("null document") << "" << "a" << QVariant() << false;
    QTest::newRow("empty string is found") << "{\"a\":\"\"}" << "a" << QVariant("") << true;
    QTest::newRow("bool") << "{\"a\":false}" << "a" << QVariant(false) << true;
    QTest::newRow("array as list") << "{\"a\":[1,2]}" << "a" << QVariant(QVariantList{ 1, 2 }) << true;
    QTest::newRow("array element") << "{\"a\":[1,2,3]}" << "a[2]" << QVariant(3) << true;
    QTest::newRow("element member") << "{\"a\":[{\"c\":1},{\"c\":2},{\"c\":5}]}" << "a[2].c" << QVariant(5) << true;
    QTest::newRow("element outside") << "{\"a\":[1]}" << "a[5]" << QVariant() << false;
    QTest::newRow("form template") << "[{\"content\":[{\"value\":1},{\"value\":7}]}]"
                                   << "[0].content[1].value" << QVariant(7) << true;
    QTest::newRow("dotted number is a member") << "{\"panels\":{\"0\":{\"x\":4}}}" << "panels.0.x" << QVariant(4)
                                               << true;
    // An array document is addressed like the writer addresses it: "1" and "[1]" are element 1,
    // and the bracket number is not applied a second time to an element that is an array.
    QTest::newRow("array doc numeric key") << "[10,20,30]" << "1" << QVariant(20) << true;
    QTest::newRow("array doc bracket") << "[10,20,30]" << "[2]" << QVariant(30) << true;
    QTest::newRow("array doc nested array") << "[[1,2],[3,4]]" << "[1]" << QVariant(QVariantList{ 3, 4 })
                                            << true;
    QTest::newRow("array doc two brackets") << "[[1,2],[3,4]]" << "[1][0]" << QVariant(3) << true;
    QTest::newRow("array doc negative") << "[1]" << "[-1]" << QVariant() << false;
}

void TestJson::read()
{
    QFETCH(QString, doc);
    QFETCH(QString, path);
    QFETCH(QVariant, expected);
    QFETCH(bool, found);

    const Json json(doc);
    // wasFound starts opposite to the expected value, so the check proves getValue sets it in both
    // the found and the not-found case.
    bool wasFound = !found;
    const QVariant value = json.getValue(path, &wasFound);
    QCOMPARE(value, expected);
    QCOMPARE(wasFound, found);
    QCOMPARE(json.contains(path), found);
    // getValueOr must return the default "dflt" exactly when getValue reports not found.
    QCOMPARE(json.getValueOr(path, QStringLiteral("dflt")), found ? expected : QVariant("dflt"));
}

void TestJson::readObjectGivesTextThatParsesBack()
{
    // A member holding an object is read back as a QByteArray of JSON text, not as a map. Parsing
    // that text again gives a Json equal to the inner object, with its keys in sorted order.
    const Json json(QStringLiteral("{\"a\":{\"z\":[1,{\"q\":\"w\"}],\"b\":true}}"));
    const QVariant value = json.getValue(QStringLiteral("a"));
    QCOMPARE(value.typeId(), QMetaType::QByteArray);
    const Json back(value.toString());
    QVERIFY(back.isValid());
    QCOMPARE(back, Json(QStringLiteral("{\"b\":true,\"z\":[1,{\"q\":\"w\"}]}")));
}

void TestJson::readUnknownRootWarns()
{
    // getJsonValue on a root that is neither object nor array returns a null variant and logs this
    // warning. The ignoreMessage must come first, or init's rule fails the test.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Error: unknown destination type:")));
    QVERIFY(Json::getJsonValue(QJsonValue(5), QStringLiteral("a")).isNull());
}

void TestJson::write_data()
{
    // Rows show how setValue reshapes the document. Missing objects are created along the path. An
    // index as the last step pads an array with nulls, so "list[3]" on nothing gives three nulls
    // and then 1. A scalar met on the way is replaced by the value itself. JSON null deletes a
    // member, or removes an element from an array document. An index beyond an existing array that
    // is followed by more path, or any negative index, leaves the document unchanged.
    QTest::addColumn<QString>("doc");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("creates objects") << "" << "a.b.c" << "1" << "{\"a\":{\"b\":{\"c\":1}}}";
    QTest::newRow("numeric member") << "" << "panels.0.x" << "1" << "{\"panels\":{\"0\":{\"x\":1}}}";
    QTest::newRow("pads array") << "" << "list[3]" << "1" << "{\"list\":[null,null,null,1]}";
    QTest::newRow("replaces element") << "{\"list\":[0,1,2,3,4]}" << "list[1]" << "9" << "{\"list\":[0,9,2,3,4]}";
    QTest::newRow("replaces member") << "{\"a\":{\"b\":1}}" << "a" << "2" << "{\"a\":2}";
    QTest::newRow("scalar on the way replaced") << "{\"a\":\"x\"}" << "a.b" << "2" << "{\"a\":2}";
    QTest::newRow("null deletes member") << "{\"a\":1,\"b\":2}" << "a" << "null" << "{\"b\":2}";
    QTest::newRow("null deletes nested") << "{\"a\":{\"b\":1,\"c\":2}}" << "a.b" << "null" << "{\"a\":{\"c\":2}}";
    QTest::newRow("array doc null removes") << "[0,1,2]" << "1" << "null" << "[0,2]";
    QTest::newRow("array doc replaces") << "[0,1,2]" << "1" << "7" << "[0,7,2]";
    QTest::newRow("array doc bracket replaces") << "[{\"x\":1},{\"x\":2}]" << "[1]" << "5" << "[{\"x\":1},5]";
    QTest::newRow("array doc bracket pads") << "[0]" << "[2]" << "5" << "[0,null,5]";
    QTest::newRow("array doc nested bracket") << "[[1,2],[3,4]]" << "[1][0]" << "9" << "[[1,2],[9,4]]";
    QTest::newRow("form template") << "[{\"content\":[{\"value\":1},{\"value\":2}]}]" << "[0].content[1].value"
                                   << "\"v\"" << "[{\"content\":[{\"value\":1},{\"value\":\"v\"}]}]";
    QTest::newRow("element member") << "{\"a\":[{\"x\":1}]}" << "a[0].y" << "2" << "{\"a\":[{\"x\":1,\"y\":2}]}";
    QTest::newRow("null element gets object") << "{\"a\":[null]}" << "a[0].y" << "2" << "{\"a\":[{\"y\":2}]}";
    QTest::newRow("element outside unchanged") << "{\"a\":[1]}" << "a[3].x" << "2" << "{\"a\":[1]}";
    QTest::newRow("negative unchanged") << "[1,2]" << "[-1]" << "2" << "[1,2]";
    QTest::newRow("object value") << "{}" << "o" << "{\"k\":[1]}" << "{\"o\":{\"k\":[1]}}";
}

void TestJson::write()
{
    QFETCH(QString, doc);
    QFETCH(QString, path);
    QFETCH(QString, value);
    QFETCH(QString, expected);

    Json json(doc);
    // jv parses the value column as JSON, so "null" becomes JSON null and "\"v\"" becomes a string
    // rather than text with quotes.
    json.setValue(path, jv(value));
    QCOMPARE(json.toString(), expected);
}

void TestJson::writeThenReadNumericMember()
{
    // Both writes land in one "panels" object with members "0" and "1", not in an array, so the
    // second write keeps the first value in place.
    Json json;
    json.setValue(QStringLiteral("panels.0.x"), 3);
    json.setValue(QStringLiteral("panels.1.x"), 4);
    QCOMPARE(json.getValue(QStringLiteral("panels.0.x")).toInt(), 3);
    QCOMPARE(json.getValue(QStringLiteral("panels.1.x")).toInt(), 4);
}

void TestJson::expansion_data()
{
    // With expandText set, text that parses as a JSON array is stored as that array. Object text
    // is expanded only when forceExpand is set, even with expandText off. Text that is not valid
    // JSON, such as "[a,b]" or "{x}", stays a string even when forced, and so does forced scalar
    // text like "5".
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expandText");
    QTest::addColumn<bool>("forceExpand");
    QTest::addColumn<QString>("expected");

    QTest::newRow("list") << "[1,2]" << true << false << "{\"v\":[1,2]}";
    QTest::newRow("list with spaces") << "[1, 2, 3]" << true << false << "{\"v\":[1,2,3]}";
    QTest::newRow("empty list") << "[]" << true << false << "{\"v\":[]}";
    QTest::newRow("list of pairs") << "[[1,7],[2,3]]" << true << false << "{\"v\":[[1,7],[2,3]]}";
    QTest::newRow("object holding a list") << "{\"a\":[1]}" << true << false << "{\"v\":{\"a\":[1]}}";
    QTest::newRow("expansion off") << "[1,2]" << false << false << "{\"v\":\"[1,2]\"}";
    QTest::newRow("object text without bracket") << "{\"a\":1}" << true << false << "{\"v\":\"{\\\"a\\\":1}\"}";
    QTest::newRow("object text forced") << "{\"a\":1}" << false << true << "{\"v\":{\"a\":1}}";
    QTest::newRow("text with brackets") << "Hall [B]" << true << false << "{\"v\":\"Hall [B]\"}";
    QTest::newRow("bracketed words") << "[a,b]" << true << false << "{\"v\":\"[a,b]\"}";
    QTest::newRow("text forced") << "{x}" << true << true << "{\"v\":\"{x}\"}";
    QTest::newRow("quotes forced") << "Room \"A\"" << true << true << "{\"v\":\"Room \\\"A\\\"\"}";
    QTest::newRow("scalar text forced") << "5" << true << true << "{\"v\":\"5\"}";
}

void TestJson::expansion()
{
    QFETCH(QString, text);
    QFETCH(bool, expandText);
    QFETCH(bool, forceExpand);
    QFETCH(QString, expected);

    Json json;
    // The two flags are passed in the order expandText, then forceExpand.
    json.setValue(QStringLiteral("v"), text, expandText, forceExpand);
    QCOMPARE(json.toString(), expected);
}

// Expanding one value must not rewrite the texts already in the document.
void TestJson::expansionLeavesOtherValuesAlone()
{
    // setText stores text as a plain string, while setValue with two arguments expands list text,
    // as ctype shows. raw passes false and stays text, and info.txt is forced into a list. The
    // reads afterwards confirm that the later expansions did not change the earlier strings'
    // quotes, brackets or backslashes.
    Json json;
    json.setText(QStringLiteral("txt"), QStringLiteral("Room \"A\""));
    json.setText(QStringLiteral("name"), QStringLiteral("[1]"));
    json.setText(QStringLiteral("dir"), QStringLiteral("C:\\dir\\"));
    json.setValue(QStringLiteral("raw"), QStringLiteral("{\"x\":2}"), false);
    json.setValue(QStringLiteral("ctype"), QStringLiteral("[1,2]"));
    json.setValue(QStringLiteral("ent[0]"), QStringLiteral("[1,7]"));
    json.setValue(QStringLiteral("info.txt"), QStringLiteral("[\"a\",\"b\"]"), true, true);

    QCOMPARE(json.getValue(QStringLiteral("txt")).toString(), QStringLiteral("Room \"A\""));
    QCOMPARE(json.getValue(QStringLiteral("name")).toString(), QStringLiteral("[1]"));
    QCOMPARE(json.getValue(QStringLiteral("dir")).toString(), QStringLiteral("C:\\dir\\"));
    QCOMPARE(json.getValue(QStringLiteral("raw")).toString(), QStringLiteral("{\"x\":2}"));
    QCOMPARE(json.getValue(QStringLiteral("ctype")), QVariant(QVariantList{ 1, 2 }));
    QCOMPARE(json.getValue(QStringLiteral("ent")), QVariant(QVariantList() << QVariant(QVariantList{ 1, 7 })));
    QCOMPARE(json.getValue(QStringLiteral("info.txt")), QVariant(QVariantList{ "a", "b" }));
}

void TestJson::userTextRoundTrips_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("brackets in text") << "Hall [B]";
    QTest::newRow("quotes") << "Room \"A\"";
    QTest::newRow("backslashes") << "C:\\dir\\";
    QTest::newRow("list-like") << "[1]";
    QTest::newRow("braces") << "{x}";
    QTest::newRow("object-like") << "{\"a\":1}";
    // This row combines unbalanced brackets, a closing brace, plain and escaped quotes, and a
    // trailing comma in one text.
    QTest::newRow("mixed") << "[\"x\", \\\"y\\\"] }\",";
}

// User text written through setText survives the document's text form unchanged, next to
// expanded lists.
void TestJson::userTextRoundTrips()
{
    QFETCH(QString, text);

    // setText calls are placed between expanding setValue calls. "a.b[1]" also builds an object
    // and a padded array on the way. The document is then printed and parsed again before any
    // value is compared.
    Json json;
    json.setValue(QStringLiteral("ctype"), QStringLiteral("[3]"));
    json.setText(QStringLiteral("txt"), text);
    json.setValue(QStringLiteral("ttype"), QStringLiteral("[4,5]"));
    json.setText(QStringLiteral("a.b[1]"), text);

    const Json back(json.toString());
    QVERIFY(back.isValid());
    QCOMPARE(back.getValue(QStringLiteral("txt")).toString(), text);
    QCOMPARE(back.getValue(QStringLiteral("a.b[1]")).toString(), text);
    QCOMPARE(back.getValue(QStringLiteral("ctype")), QVariant(QVariantList{ 3 }));
    QCOMPARE(back.getValue(QStringLiteral("ttype")), QVariant(QVariantList{ 4, 5 }));
}

void TestJson::keys_data()
{
    // keys returns member names sorted as strings, so "10" comes before "2". A string holding
    // object text is parsed for its keys. An empty path means the document root. Arrays, scalars,
    // unresolved paths and a null document all give an empty list.
    QTest::addColumn<QString>("doc");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("document sorted") << "{\"b\":1,\"a\":2}" << "" << QStringList{ "a", "b" };
    QTest::newRow("nested") << "{\"m\":{\"2\":{},\"10\":{}}}" << "m" << QStringList{ "10", "2" };
    QTest::newRow("object text in string") << "{\"s\":\"{\\\"y\\\":1,\\\"x\\\":2}\"}" << "s"
                                           << QStringList{ "x", "y" };
    QTest::newRow("array document") << "[{\"a\":1}]" << "" << QStringList();
    QTest::newRow("unresolved") << "{\"a\":1}" << "b.c" << QStringList();
    QTest::newRow("array member") << "{\"a\":[1]}" << "a" << QStringList();
    QTest::newRow("scalar") << "{\"a\":\"x\"}" << "a" << QStringList();
    QTest::newRow("null document") << "" << "" << QStringList();
}

void TestJson::keys()
{
    QFETCH(QString, doc);
    QFETCH(QString, path);
    QFETCH(QStringList, expected);

    QCOMPARE(Json(doc).keys(path), expected);
}

void TestJson::setJson()
{
    // "1.0.0" is not valid JSON, so it stays a string even though expansion is on by default.
    Json facility;
    facility.setValue(QStringLiteral("version"), QStringLiteral("1.0.0"));
    Json maneuvers;
    // maneuvers gets its "[1]" with expansion off, so the embedded object carries a string, not a
    // list.
    maneuvers.setValue(QStringLiteral("0.txt"), QStringLiteral("[1]"), false);
    // setJson creates the "panels" and "0" objects on the way and puts maneuvers' object under
    // "maneuvers".
    facility.setJson(QStringLiteral("panels.0.maneuvers"), maneuvers);

    QCOMPARE(facility.toString(),
             QStringLiteral("{\"panels\":{\"0\":{\"maneuvers\":{\"0\":{\"txt\":\"[1]\"}}}},\"version\":\"1.0.0\"}"));
    // An object is stored as it is: text inside it is never expanded.
    QCOMPARE(facility.getValue(QStringLiteral("panels.0.maneuvers.0.txt")).toString(), QStringLiteral("[1]"));
}

void TestJson::merge_data()
{
    // merge adds only the members this document lacks, so on a shared key its own value wins. An
    // empty or null other changes nothing, and an array document is left as it is.
    QTest::addColumn<QString>("doc");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("expected");

    QTest::newRow("both members") << "{\"b\":2}" << "{\"a\":1}" << "{\"a\":1,\"b\":2}";
    QTest::newRow("empty other") << "{\"b\":2}" << "{}" << "{\"b\":2}";
    QTest::newRow("null other") << "{\"b\":2}" << "" << "{\"b\":2}";
    QTest::newRow("empty this") << "{}" << "{\"a\":1}" << "{\"a\":1}";
    QTest::newRow("null this") << "" << "{\"a\":[1]}" << "{\"a\":[1]}";
    QTest::newRow("shared key keeps own") << "{\"a\":2}" << "{\"a\":1,\"c\":3}" << "{\"a\":2,\"c\":3}";
    QTest::newRow("array this unchanged") << "[1]" << "{\"a\":1}" << "[1]";
}

void TestJson::merge()
{
    QFETCH(QString, doc);
    QFETCH(QString, other);
    QFETCH(QString, expected);

    Json json(doc);
    json.merge(Json(other));
    QCOMPARE(json.toString(), expected);
}

void TestJson::compare_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<bool>("warns");

    // compare is true when every member of the pattern is found in the target with the same type
    // and value, recursing into objects. Strings holding object text are compared as objects, so
    // their key order does not matter. The warns column marks which rows log "doesn't match"; a
    // missing key or a different type returns false without a warning, except when a null pattern
    // value has no target member.
    QTest::newRow("empty pattern") << "{}" << "{\"a\":1}" << true << false;
    QTest::newRow("subset") << "{\"ack\":3}" << "{\"ack\":3,\"x\":[1]}" << true << false;
    QTest::newRow("missing key") << "{\"a\":1}" << "{\"b\":1}" << false << false;
    QTest::newRow("other type") << "{\"a\":1}" << "{\"a\":\"1\"}" << false << false;
    QTest::newRow("other value") << "{\"a\":1}" << "{\"a\":2}" << false << true;
    QTest::newRow("nested subset") << "{\"o\":{\"x\":1}}" << "{\"o\":{\"x\":1,\"y\":2}}" << true << false;
    QTest::newRow("nested mismatch") << "{\"o\":{\"x\":1}}" << "{\"o\":{\"x\":2}}" << false << true;
    QTest::newRow("nested then mismatch") << "{\"o\":{\"x\":1},\"p\":1}" << "{\"o\":{\"x\":1},\"p\":2}" << false
                                          << true;
    QTest::newRow("lists equal") << "{\"l\":[1,2]}" << "{\"l\":[1,2]}" << true << false;
    QTest::newRow("lists differ") << "{\"l\":[1,2]}" << "{\"l\":[1,3]}" << false << true;
    QTest::newRow("object text against other text") << "{\"s\":\"hello\"}" << "{\"s\":\"{\\\"a\\\":1}\"}"
                                                    << false << true;
    QTest::newRow("object texts match") << "{\"s\":\"{\\\"a\\\":1}\"}" << "{\"s\":\"{\\\"b\\\":2,\\\"a\\\":1}\"}"
                                        << true << false;
    QTest::newRow("list texts differ") << "{\"s\":\"[1,2]\"}" << "{\"s\":\"[3]\"}" << false << true;
    QTest::newRow("pattern null, target missing") << "{\"a\":null}" << "{}" << false << true;
}

void TestJson::compare()
{
    QFETCH(QString, pattern);
    QFETCH(QString, target);
    QFETCH(bool, expected);
    QFETCH(bool, warns);

    if (warns)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("key:.*doesn't match")));
    const Json targetJson(target);
    QCOMPARE(targetJson.compare(Json(pattern)), expected);
    if (warns)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("key:.*doesn't match")));
    // The same check is repeated through the form that takes the target as a pointer, called on an
    // empty Json.
    QCOMPARE(Json().compare(Json(pattern), &targetJson), expected);
}

void TestJson::notAnObjectNamesPanelsAsTheWindowDoes_data()
{
    // under is the dotted path of the entry's parent. When the path starts with "panels." followed
    // by a panel key, the panel is named as Panel key+1 (so 0 becomes Panel 1) and the rest of the
    // path follows; for example, "1" under "panels.0.devices.1" becomes the entry "1" under
    // "devices.1" of Panel 1.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("under");
    QTest::addColumn<QString>("refusal");

    QTest::newRow("top") << "areas" << "" << "The entry \"areas\" is not an object.";
    QTest::newRow("kind no panel holds") << "3" << "areas" << "The entry \"3\" under \"areas\" is not an object.";
    QTest::newRow("first panel's entry") << "0" << "panels" << "The entry of Panel 1 is not an object.";
    QTest::newRow("last panel's entry") << "31" << "panels" << "The entry of Panel 32 is not an object.";
    QTest::newRow("member of a panel's entry") << "devices" << "panels.2" << "The entry \"devices\" of Panel 3 is not an object.";
    QTest::newRow("deep in a panel's entry")
        << "1" << "panels.0.devices.1" << "The entry \"1\" under \"devices.1\" of Panel 1 is not an object.";
    // A key that names no panel is told as the file writes it.
    for (const char *key : {"32", "01", "+1", "-1", "x", " 1"}) {
        QTest::addRow("panel key \"%s\"", key) << "2" << QStringLiteral("panels.%1").arg(key)
                                               << QStringLiteral("The entry \"2\" under \"panels.%1\" is not an object.").arg(key);
    }
    QTest::newRow("entry under a panel key that is no number")
        << "x" << "panels" << "The entry \"x\" under \"panels\" is not an object.";
    QTest::newRow("way that only starts like panels") << "1" << "panelsx.0" << "The entry \"1\" under \"panelsx.0\" is not an object.";
    // Keys are the file's text: a marker in them stays as written.
    QTest::newRow("markers in keys") << "%3%2" << "panels.0.%1" << "The entry \"%3%2\" under \"%1\" of Panel 1 is not an object.";
    QTest::newRow("marker in a key of a panel's entry") << "%2" << "panels.4" << "The entry \"%2\" of Panel 5 is not an object.";
}

void TestJson::notAnObjectNamesPanelsAsTheWindowDoes()
{
    QFETCH(QString, key);
    QFETCH(QString, under);
    // QTEST fetches the "refusal" column by name and compares it with the result.
    QTEST(JsonNode::notAnObject(key, under), "refusal");
}

QTEST_GUILESS_MAIN(TestJson)
#include "tst_json.moc"
