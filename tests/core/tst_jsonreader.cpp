/*
 * Tests JsonReader, a pull reader over text: beginObject, nextKey and the read calls walk members
 * in order, skipValue passes over one value and can return its text span, and failed() reports
 * whether any step stopped. By default it accepts only a narrow form: sorted, unique, non-empty
 * ASCII keys without escapes; non-negative integers without a leading zero and of at most 15
 * digits; nesting up to 64; and strings without surrogates, noncharacters, control characters or
 * unknown escapes. With Skipped::OnlyFound, a skipped value is only delimited, so any valid JSON
 * inside it passes.
 */
#include <QTest>

#include "core/jsonreader.h"

namespace {

// Reads text as one value followed by nothing but white space.
bool readsWhole(const QString& text)
{
    // atEnd rejects trailing content such as "{}{}", and failed() rejects a step that stopped part
    // way even if the position looks finished.
    JsonReader in(text);
    return in.skipValue() && in.atEnd() && !in.failed();
}

QString nestedObjects(int depth)
{
    // Builds depth objects nested through key "a" around 1; for example, depth 2 gives
    // {"a":{"a":1}}. The rows accept depth 64 and reject depth 65.
    QString text;
    for (int i = 0; i < depth; ++i)
        text += "{\"a\":";
    text += "1";
    for (int i = 0; i < depth; ++i)
        text += "}";
    return text;
}

} // namespace

class TestJsonReader : public QObject
{
    Q_OBJECT

private slots:
    // The reader takes the plain form and stops at everything else, however valid.
    void readsOnlyThePlainForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("read");

        QTest::newRow("members of every kind") << "{\"a\":[1,\"x\",true,false,null,{},[]],\"b\":{\"c\":0}}" << true;
        QTest::newRow("white space") << " \t\r\n{ \"a\" : [ 1 , 2 ] } \n" << true;
        // 999999999999999 has 15 digits and reads; the 16-digit row below is rejected.
        QTest::newRow("15 digits") << "{\"a\":999999999999999}" << true;
        QTest::newRow("nesting of 64") << nestedObjects(64) << true;
        QTest::newRow("escapes") << "{\"a\":\"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e9\"}" << true;

        QTest::newRow("keys out of order") << "{\"b\":1,\"a\":2}" << false;
        QTest::newRow("key twice") << "{\"a\":1,\"a\":2}" << false;
        QTest::newRow("empty key") << "{\"\":1}" << false;
        QTest::newRow("escaped key") << "{\"\\u0061\":1}" << false;
        QTest::newRow("non-ASCII key") << QString("{\"\u00e9\":1}") << false;
        QTest::newRow("fraction") << "{\"a\":1.5}" << false;
        QTest::newRow("exponent") << "{\"a\":1e3}" << false;
        QTest::newRow("minus") << "{\"a\":-1}" << false;
        QTest::newRow("leading zero") << "{\"a\":01}" << false;
        QTest::newRow("16 digits") << "{\"a\":1000000000000000}" << false;
        QTest::newRow("escaped surrogate") << "{\"a\":\"\\ud83d\\ude00\"}" << false;
        QTest::newRow("surrogate") << QString("{\"a\":\"") + QChar(0xd83d) + QChar(0xde00) + "\"}" << false;
        QTest::newRow("noncharacter") << QString("{\"a\":\"") + QChar(0xfdd0) + "\"}" << false;
        QTest::newRow("control character") << "{\"a\":\"\x01\"}" << false;
        QTest::newRow("escaped control character") << "{\"a\":\"\\u001f\"}" << false;
        QTest::newRow("unknown escape") << "{\"a\":\"\\x\"}" << false;
        QTest::newRow("cut escape") << "{\"a\":\"\\u00e\"}" << false;
        QTest::newRow("misspelt word") << "{\"a\":tru}" << false;
        QTest::newRow("trailing comma") << "{\"a\":1,}" << false;
        QTest::newRow("missing comma") << "{\"a\":1 \"b\":2}" << false;
        QTest::newRow("unclosed") << "{\"a\":[1}" << false;
        QTest::newRow("cut short") << "{\"a\":1" << false;
        QTest::newRow("more after the value") << "{}{}" << false;
        QTest::newRow("nesting of 65") << nestedObjects(65) << false;
        QTest::newRow("byte order mark") << QChar(0xfeff) + QString("{}") << false;
    }

    void readsOnlyThePlainForm()
    {
        QFETCH(QString, text);
        QFETCH(bool, read);
        QCOMPARE(readsWhole(text), read);
    }

    void readsMembersAndValues()
    {
        JsonReader in(u"{\"list\":[0,7,999999999],\"n\":42,\"text\":\"a\\\"b\\u20ACc\",\"z\":{\"x\":[]}}");
        QVERIFY(in.beginObject());
        QStringView key;
        QVERIFY(in.nextKey(&key));
        QCOMPARE(key, u"list");
        QList<int> list;
        QVERIFY(in.readNumberList(&list));
        QCOMPARE(list, QList<int>({0, 7, 999999999}));
        QVERIFY(in.nextKey(&key));
        qint64 n = 0;
        QVERIFY(in.readNumber(&n));
        QCOMPARE(n, 42);
        QVERIFY(in.nextKey(&key));
        QString text;
        QVERIFY(in.readString(&text));
        QCOMPARE(text, QString("a\"b\u20acc"));
        QVERIFY(in.nextKey(&key));
        QVERIFY(in.nextIsObject());
        QStringView value;
        QVERIFY(in.skipValue(&value));
        QCOMPARE(value, u"{\"x\":[]}");
        QVERIFY(!in.nextKey(&key));
        QVERIFY(in.atEnd());
        QVERIFY(!in.failed());
    }

    // For text a parser judges as well, a skipped value is only found, whatever it holds; the
    // members around it are still read in full.
    void skipsToTheEndOfAnyValue_data()
    {
        QTest::addColumn<QString>("value");

        QTest::newRow("escaped quote and brace in a string") << "\"x\\\"}\"";
        QTest::newRow("backslash at the end of a string") << "\"a\\\\\"";
        QTest::newRow("brackets in a string") << "{\"k\":\"]}[{\"}";
        QTest::newRow("nested arrays and objects") << "[1,{\"a\":[[],{}]},\"]\"]";
        QTest::newRow("keys out of order, repeated") << "{\"b\":1,\"a\":2,\"a\":3}";
        QTest::newRow("fraction, exponent and sign") << "-1.5e3";
        QTest::newRow("word") << "true";
        QTest::newRow("escaped key and surrogates") << QString("{\"\\u0061\":\"") + QChar(0xd83d) + QChar(0xde00) + "\"}";
    }

    void skipsToTheEndOfAnyValue()
    {
        QFETCH(QString, value);
        // Each value is tried bare and with " \n" on both sides. The span must equal the value, so
        // surrounding white space is never part of it.
        for (const QString& space : {QString(), QString(" \n")}) {
            const QString text = "{\"a\":" + space + value + space + ",\"b\":7}";
            // OnlyFound lets the reader pass over values that the default form rejects, while b
            // must still be read in full after them.
            JsonReader in(text, JsonReader::Skipped::OnlyFound);
            QStringView key;
            QVERIFY(in.beginObject());
            QVERIFY(in.nextKey(&key));
            QStringView skipped;
            QVERIFY(in.skipValue(&skipped));
            QCOMPARE(skipped.toString(), value);
            QVERIFY(in.nextKey(&key));
            QCOMPARE(key.toString(), QString("b"));
            qint64 n = 0;
            QVERIFY(in.readNumber(&n));
            QCOMPARE(n, 7);
            QVERIFY(!in.nextKey(&key));
            QVERIFY(in.atEnd());
        }
    }

    void skippingStopsAtAValueThatDoesNotEnd()
    {
        // Each text has no complete value: an unterminated string, a string whose last quote is
        // escaped, a mismatched bracket, an unclosed array, empty text and a lone closing brace.
        for (const char16_t* text : {u"\"abc", u"\"abc\\\"", u"{\"a\":[1,2}", u"[[]", u"", u"}"}) {
            JsonReader in(text, JsonReader::Skipped::OnlyFound);
            QVERIFY2(!in.skipValue(), qPrintable(QString::fromUtf16(text)));
            QVERIFY(in.failed());
        }
    }

    // A number list holds whole numbers within int only.
    void numberListStopsAtOtherValues()
    {
        // The nine-digit 999999999 reads in the earlier test, but the ten-digit 1000000000 is
        // refused here. Strings, fractions, signs, a trailing comma, null and a bare number
        // outside a list are refused too.
        for (const char16_t* text : {u"[1000000000]", u"[\"1\"]", u"[1.5]", u"[-1]", u"[1,]", u"[null]", u"1"}) {
            JsonReader in(text);
            QList<int> list{5};
            QVERIFY2(!in.readNumberList(&list), qPrintable(QString::fromUtf16(text)));
            QVERIFY(in.failed());
            // The list starts as {5} and must still be {5}, so a refused read leaves the output
            // unchanged.
            QCOMPARE(list, QList<int>{5});
        }
    }
};

QTEST_GUILESS_MAIN(TestJsonReader)
#include "tst_jsonreader.moc"
