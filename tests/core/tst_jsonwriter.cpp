/*
 * Checks that JsonWriter, driven by begin, key, value and end calls, produces exactly the text
 * QJsonDocument gives in compact form for the same data. Each test builds its output through the
 * writer, builds an equivalent QJsonObject, and compares the two texts byte for byte through
 * compact(). Data-driven rows cover string escaping, including unpaired surrogates, then number
 * ranges, literals and nesting. The last test mixes the writer's typed value overloads with empty
 * and nested containers. Every test opens an object first, because compact() only serialises
 * objects.
 */
#include "core/jsonwriter.h"

#include <QJsonArray>
#include <climits>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// Compact output has no spaces or newlines, and QJsonObject keeps its keys sorted, so this text
// also sets the key order the writer has to match.
QString compact(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

// The writer must give QJsonDocument's compact text to the byte: files written either way
// are compared and read by the same readers.
class TestJsonWriter : public QObject
{
    Q_OBJECT

private slots:
    void stringsAsTheDocumentWritesThem_data()
    {
        QTest::addColumn<QString>("text");
        // A null QString, which must come out as an empty key and two empty strings.
        QTest::newRow("empty") << QString();
        QTest::newRow("plain") << QString("Hall 1, east");
        QTest::newRow("quotes and backslashes") << QString("\"a\" \\ \\\\ \"\" / \\u0041");
        QTest::newRow("short escapes") << QString("\b\f\n\r\t");
        QTest::newRow("other control characters") << QString("\x01\x0b\x0e\x1a\x1f|\x7f");
        // The NUL characters are added as QChar because a C string literal would end at the first
        // one.
        QTest::newRow("nul") << QString(QChar(0)) + "x" + QChar(0);
        QTest::newRow("non-ASCII") << QString::fromUtf8("Clínica Ñandú – 日本 \u00a0\u0085\u2028\ufeff\ufffe");
        QTest::newRow("surrogate pair") << QString::fromUtf8("😀 at 𝄞");
        // Unpaired surrogates at the start, in the middle and at the end, so whatever the document
        // does with invalid UTF-16 must be copied exactly.
        QTest::newRow("lone surrogates") << QString(QChar(0xd800)) + "a" + QChar(0xdfff) + QChar(0xdbff);
        QTest::newRow("high surrogate at the end") << QString("end") + QChar(0xd83d);
        QTest::newRow("low then high") << QString(QChar(0xde00)) + QChar(0xd83d) + "z";
        QTest::newRow("looks like JSON") << QString("{\"a\":[1,2]}");
    }

    void stringsAsTheDocumentWritesThem()
    {
        QFETCH(QString, text);
        JsonWriter out;
        out.beginObject();
        // The same text goes through key(), the QString value() and the QJsonValue value(), so all
        // three escaping paths are held to one expected string.
        out.key(text);
        out.beginArray();
        out.value(text);
        out.value(QJsonValue(text));
        out.endArray();
        out.endObject();
        QCOMPARE(out.text(), compact(QJsonObject{{text, QJsonArray{text, text}}}));
    }

    void valuesAsTheDocumentWritesThem_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::newRow("zero") << QJsonValue(0);
        // The int bounds and -1 share one array row, which also checks commas between numbers.
        QTest::newRow("int bounds") << QJsonValue(QJsonArray{INT_MIN, INT_MAX, -1});
        // 0xffffffff does not fit in int, so it reaches the writer as a 64-bit integer.
        QTest::newRow("flags word above int") << QJsonValue(qint64(0xffffffffu));
        // One below -2^53, so a double cannot hold it exactly; the writer must produce the same
        // digits the document does.
        QTest::newRow("64-bit") << QJsonValue(qint64(-9007199254740993LL));
        QTest::newRow("fraction") << QJsonValue(0.1);
        // A whole double, where the choice between "3" and "3.0" has to agree with the document.
        QTest::newRow("whole double") << QJsonValue(3.0);
        QTest::newRow("large double") << QJsonValue(1e300);
        QTest::newRow("booleans and null") << QJsonValue(QJsonArray{true, false, QJsonValue()});
        QTest::newRow("empty object and array") << QJsonValue(QJsonArray{QJsonObject(), QJsonArray()});
        // The expected text lists keys in QJsonObject's sorted order, "a" before "b" and "10"
        // before "9", so the writer must follow that order, not the insertion order.
        QTest::newRow("nested") << QJsonValue(QJsonObject{{"b", QJsonArray{1, "x\n"}}, {"a", QJsonObject{{"9", 1}, {"10", 2}}}});
    }

    void valuesAsTheDocumentWritesThem()
    {
        QFETCH(QJsonValue, value);
        JsonWriter out;
        out.beginObject();
        // Two keys carrying the same nested value check that the writer puts the comma right after
        // a closed container.
        out.key(QLatin1String("v"));
        out.value(value);
        out.key(QLatin1String("w"));
        out.value(value);
        out.endObject();
        QCOMPARE(out.text(), compact(QJsonObject{{"v", value}, {"w", value}}));
    }

    void typedValuesAndNesting()
    {
        JsonWriter out;
        out.beginObject();
        out.key(QLatin1String("a"));
        out.beginArray();
        out.value(1);
        // Empty arrays and objects placed between values check comma placement around containers
        // with no elements.
        out.beginArray();
        out.endArray();
        out.beginArray();
        out.value(qint64(-2));
        out.value(true);
        out.endArray();
        out.beginObject();
        out.endObject();
        out.value(QString("s"));
        out.endArray();
        out.key(QLatin1String("b"));
        out.beginObject();
        out.key(QLatin1String("c"));
        out.value(false);
        out.endObject();
        out.endObject();
        // The keys "a" and "b" are already in sorted order, so the expected object reads in the
        // same order the writer was fed.
        const QJsonObject expected{{"a", QJsonArray{1, QJsonArray(), QJsonArray{-2, true}, QJsonObject(), "s"}},
                                   {"b", QJsonObject{{"c", false}}}};
        QCOMPARE(out.text(), compact(expected));
    }
};

QTEST_GUILESS_MAIN(TestJsonWriter)
#include "tst_jsonwriter.moc"
