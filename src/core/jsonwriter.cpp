/*
 * Builds compact JSON text by appending to one QString as each begin, key and value call arrives.
 * The needsComma flag, shared by every call, decides whether a comma goes first: opening a
 * container or writing a key clears it, and finishing a value or closing a container sets it.
 * Nothing checks nesting, so the caller pairs begin and end calls and writes a key before each
 * object member. Strings go through appendString, while numbers, null and containers given as
 * QJsonValue are formatted by QJsonDocument itself.
 */
#include "core/jsonwriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <charconv>

namespace {

void appendJsonNumber(QString& out, qint64 n)
{
    // 24 bytes hold any qint64, since the longest, the minimum with its sign, takes 20 characters;
    // to_chars writes no terminator, so the length comes from the returned end pointer.
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof(digits), n).ptr;
    out.append(QLatin1String(digits, end - digits));
}

void appendJsonHexEscape(QString& out, char16_t c)
{
    static const char hex[] = "0123456789abcdef";
    const char escape[6] = {'\\', 'u', hex[(c >> 12) & 0xf], hex[(c >> 8) & 0xf], hex[(c >> 4) & 0xf], hex[c & 0xf]};
    out.append(QLatin1String(escape, 6));
}

} // namespace

JsonWriter::JsonWriter(qsizetype expectedSize)
{
    out.reserve(expectedSize);
}

// The flag is false right after an opening bracket or a key, so a container's first member and a
// key's value get no comma.
void JsonWriter::separate()
{
    if (needsComma)
        out.append(QLatin1Char(','));
}

void JsonWriter::beginObject()
{
    separate();
    out.append(QLatin1Char('{'));
    needsComma = false;
}

void JsonWriter::endObject()
{
    out.append(QLatin1Char('}'));
    needsComma = true;
}

void JsonWriter::beginArray()
{
    separate();
    out.append(QLatin1Char('['));
    needsComma = false;
}

void JsonWriter::endArray()
{
    out.append(QLatin1Char(']'));
    needsComma = true;
}

// The name is copied as is, with no escaping, unlike the QString overload below, which goes
// through appendString.
void JsonWriter::key(QLatin1String name)
{
    separate();
    out.append(QLatin1Char('"'));
    out.append(name);
    out.append(QLatin1String("\":"));
    needsComma = false;
}

void JsonWriter::key(const QString& name)
{
    separate();
    appendString(out, name);
    out.append(QLatin1Char(':'));
    needsComma = false;
}

void JsonWriter::value(int n)
{
    value(qint64(n));
}

void JsonWriter::value(qint64 n)
{
    separate();
    appendJsonNumber(out, n);
    needsComma = true;
}

void JsonWriter::value(bool b)
{
    separate();
    out.append(b ? QLatin1String("true") : QLatin1String("false"));
    needsComma = true;
}

void JsonWriter::value(const QString& text)
{
    separate();
    appendString(out, text);
    needsComma = true;
}

void JsonWriter::value(const QJsonValue& json)
{
    switch (json.type()) {
    case QJsonValue::String:
        value(json.toString());
        return;
    case QJsonValue::Bool:
        value(json.toBool());
        return;
    case QJsonValue::Object:
    case QJsonValue::Array: {
        separate();
        // Containers are serialised whole by QJsonDocument in compact form and appended as one
        // value.
        const QJsonDocument document =
            json.isObject() ? QJsonDocument(json.toObject()) : QJsonDocument(json.toArray());
        out.append(QString::fromUtf8(document.toJson(QJsonDocument::Compact)));
        needsComma = true;
        return;
    }
    default: {
        // Numbers and null: Qt's own formatting, taken from a one-element array.
        separate();
        const QByteArray list = QJsonDocument(QJsonArray{json}).toJson(QJsonDocument::Compact);
        // The array serialises as [1.5] for 1.5 and [null] for null; mid drops the first and last
        // byte, the two brackets.
        out.append(QString::fromUtf8(list.mid(1, list.size() - 2)));
        needsComma = true;
        return;
    }
    }
}

qsizetype JsonWriter::valueLeftOpen()
{
    // The comma, when due, goes in before the position is taken, so text inserted there later
    // needs none; setting the flag gives the next sibling its comma.
    separate();
    needsComma = true;
    return out.size();
}

void JsonWriter::appendString(QString& out, const QString& text)
{
    out.append(QLatin1Char('"'));
    const auto* begin = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* end = begin + text.size();
    // Works on UTF-16 code units; plainFrom marks the start of the run of plain characters not yet
    // copied, so plain text goes out in whole runs.
    const char16_t* plainFrom = begin;
    for (const char16_t* at = begin; at != end; ++at) {
        const char16_t c = *at;
        const bool control = c < 0x20;
        const bool special = c == u'"' || c == u'\\';
        const bool surrogate = c >= 0xd800 && c <= 0xdfff;
        if (!control && !special && !surrogate)
            continue;
        // A well-formed pair is written as the character it encodes.
        if (surrogate && c < 0xdc00 && at + 1 != end && at[1] >= 0xdc00 && at[1] <= 0xdfff) {
            // Stepping over the low half keeps the pair inside the plain run, copied unchanged.
            ++at;
            continue;
        }
        // Flushes the run before the escape: for a"b the a goes out here, then \", and the next
        // run starts after the quote.
        out.append(QStringView(plainFrom, at));
        plainFrom = at + 1;
        switch (c) {
        case u'"': out.append(QLatin1String("\\\"")); break;
        case u'\\': out.append(QLatin1String("\\\\")); break;
        case u'\b': out.append(QLatin1String("\\b")); break;
        case u'\f': out.append(QLatin1String("\\f")); break;
        case u'\n': out.append(QLatin1String("\\n")); break;
        case u'\r': out.append(QLatin1String("\\r")); break;
        case u'\t': out.append(QLatin1String("\\t")); break;
        default: appendJsonHexEscape(out, c); break;
        }
    }
    // The tail after the last escape, or the whole text when nothing needed escaping.
    out.append(QStringView(plainFrom, end));
    out.append(QLatin1Char('"'));
}
