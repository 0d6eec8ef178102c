#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

// Reads JSON text one token at a time, without building an object tree: the mirror of
// JsonWriter for the documents this program writes. It reads only a plain form of JSON that
// QJsonDocument reads the same way, and stops (failed()) at anything beyond it, however
// valid: a fraction, an exponent, a minus sign or more than 15 digits in a number; a control
// character, surrogate or noncharacter in a string; an escape in a key; keys that are not in
// strictly ascending order (QJsonObject's order, so no key is written twice); nesting deeper
// than 64; anything but white space after the top-level value. A caller that meets failed()
// hands the text to QJsonDocument, which decides what it means or why it is refused.
class JsonReader
{
public:
    // What skipValue does with the values it skips: holds them to the plain form, or only finds
    // where they end, for text that QJsonDocument parses as well and so judges.
    enum class Skipped { Checked, OnlyFound };

    explicit JsonReader(QStringView text, Skipped skipped = Skipped::Checked);

    bool failed() const { return hasFailed; }

    // '{'. The members then follow through nextKey() and a value reader each.
    bool beginObject();
    // The next key of the open object, or false at its end (the '}' is read then).
    bool nextKey(QStringView* key);

    bool nextIsObject();
    bool readString(QString* out);
    // A whole number from 0 to 10^15 - 1.
    bool readNumber(qint64* out);
    // An array of whole numbers from 0 to 999,999,999.
    bool readNumberList(QList<int>* out);
    // Any value of the plain form (any JSON value with Skipped::OnlyFound); *text is its text.
    bool skipValue(QStringView* text = nullptr);

    // Only white space is left after the top-level value.
    bool atEnd();

private:
    bool fail();
    void skipSpace();
    bool take(char16_t c);
    bool readDigits(qint64* out, int maxDigits);
    bool skipString();
    bool skipValueAt(int depth);
    // Past the value at, counting brackets outside strings, whatever lies between.
    bool findValueEnd();
    // The open objects' last keys, to hold each next key above the one before.
    QVarLengthArray<QStringView, 16> lastKeys;

    const QChar* at;
    const QChar* end;
    const Skipped skipped;
    bool hasFailed = false;
};
