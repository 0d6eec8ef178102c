/*
 * Walks a pointer from at to end over the text: each reader skips white space, then consumes one
 * token. Any step outside the plain form goes through fail(), which sets hasFailed and moves at to
 * end, so every later call fails without reading. lastKeys keeps one entry per open object:
 * beginObject pushes a null view, nextKey checks and replaces it, and the closing brace pops it.
 * skipValue checks a value through skipValueAt, or with Skipped::OnlyFound only counts brackets
 * through findValueEnd.
 */
#include "core/jsonreader.h"

namespace {

// Open objects allowed at once: beginObject refuses a 65th, and skipValueAt refuses a value nested
// deeper than this.
constexpr int maxDepth = 64;

bool isSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// Characters a string of the plain form holds as they are or through an escape.
bool isPlainChar(char16_t c)
{
    if (c < 0x20)
        return false;
    // Either half of a surrogate pair is refused, so any character beyond the basic plane fails
    // the plain form.
    if (c >= 0xd800 && c <= 0xdfff)
        return false;
    return !(c >= 0xfdd0 && c <= 0xfdef) && c != 0xfffe && c != 0xffff;
}

int hexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

} // namespace

JsonReader::JsonReader(QStringView text, Skipped skipped)
    : at(text.data())
    , end(text.data() + text.size())
    , skipped(skipped)
{
}

bool JsonReader::fail()
{
    hasFailed = true;
    // With at at end, every later take() and skipSpace() sees nothing left.
    at = end;
    return false;
}

void JsonReader::skipSpace()
{
    while (at < end && isSpace(at->unicode()))
        ++at;
}

bool JsonReader::take(char16_t c)
{
    skipSpace();
    // On false only white space has been consumed, so a caller can try another character at the
    // same place.
    if (at < end && at->unicode() == c) {
        ++at;
        return true;
    }
    return false;
}

bool JsonReader::beginObject()
{
    if (hasFailed || !take(u'{') || lastKeys.size() >= maxDepth)
        return fail();
    // A null view marks an object whose first key has not come yet; nextKey then asks for no comma
    // and no order.
    lastKeys.append(QStringView());
    return true;
}

bool JsonReader::nextKey(QStringView* key)
{
    if (hasFailed || lastKeys.isEmpty())
        return fail();
    QStringView& last = lastKeys.last();
    // The brace is tried before a comma, so "{}" ends at once; ", }" fails because a quoted key
    // must follow the comma.
    if (take(u'}')) {
        lastKeys.removeLast();
        return false;
    }
    if (!last.isNull() && !take(u','))
        return fail();
    if (!take(u'"'))
        return fail();
    const QChar* start = at;
    while (at < end && at->unicode() != u'"') {
        const char16_t c = at->unicode();
        if (c < 0x20 || c > 0x7e || c == u'\\')
            return fail();
        ++at;
    }
    if (at == end)
        return fail();
    // A key is never empty (the view then tells the first key from the others).
    const QStringView name(start, at - start);
    ++at;
    // Each key must sort strictly after the one before: "a" then "b" passes; "b" then "a", or "a"
    // twice, fails.
    if (name.isEmpty() || (!last.isNull() && name.compare(last) <= 0) || !take(u':'))
        return fail();
    last = name;
    *key = name;
    return true;
}

bool JsonReader::nextIsObject()
{
    skipSpace();
    return !hasFailed && at < end && at->unicode() == u'{';
}

bool JsonReader::readString(QString* out)
{
    if (hasFailed || !take(u'"'))
        return fail();
    const QChar* start = at;
    // Without an escape the string is copied once, straight from the text.
    while (at < end && at->unicode() != u'"' && at->unicode() != u'\\') {
        if (!isPlainChar(at->unicode()))
            return fail();
        ++at;
    }
    if (at == end)
        return fail();
    if (at->unicode() == u'"') {
        *out = QStringView(start, at - start).toString();
        ++at;
        return true;
    }
    // From the first backslash on, characters are appended one by one to text, which already holds
    // the plain run before it.
    QString text(start, at - start);
    while (at < end && at->unicode() != u'"') {
        char16_t c = at->unicode();
        ++at;
        if (c == u'\\') {
            if (at == end)
                return fail();
            const char16_t escape = at->unicode();
            ++at;
            switch (escape) {
            case u'"': c = u'"'; break;
            case u'\\': c = u'\\'; break;
            case u'/': c = u'/'; break;
            case u'b': c = u'\b'; break;
            case u'f': c = u'\f'; break;
            case u'n': c = u'\n'; break;
            case u'r': c = u'\r'; break;
            case u't': c = u'\t'; break;
            case u'u': {
                if (end - at < 4)
                    return fail();
                int code = 0;
                for (int i = 0; i < 4; ++i) {
                    const int digit = hexValue(at[i].unicode());
                    if (digit < 0)
                        return fail();
                    code = code * 16 + digit;
                }
                at += 4;
                c = char16_t(code);
                if (!isPlainChar(c))
                    return fail();
                break;
            }
            default:
                return fail();
            }
        } else if (!isPlainChar(c)) {
            return fail();
        }
        text.append(QChar(c));
    }
    if (at == end)
        return fail();
    ++at;
    *out = text;
    return true;
}

bool JsonReader::readDigits(qint64* out, int maxDigits)
{
    skipSpace();
    const QChar* start = at;
    qint64 n = 0;
    while (at < end && at->unicode() >= u'0' && at->unicode() <= u'9') {
        n = n * 10 + (at->unicode() - u'0');
        ++at;
        // Checked after each digit, so at most maxDigits digits pass: with 9, a tenth digit fails.
        if (at - start > maxDigits)
            return fail();
    }
    // A minus sign leaves zero digits here and so fails.
    const qsizetype digits = at - start;
    // A leading zero only stands alone: "0" passes, "07" fails.
    if (digits == 0 || (digits > 1 && start->unicode() == u'0'))
        return fail();
    // A fraction or an exponent goes to the full parser.
    if (at < end && (at->unicode() == u'.' || at->unicode() == u'e' || at->unicode() == u'E'))
        return fail();
    *out = n;
    return true;
}

bool JsonReader::readNumber(qint64* out)
{
    return !hasFailed && readDigits(out, 15);
}

bool JsonReader::readNumberList(QList<int>* out)
{
    if (hasFailed || !take(u'['))
        return fail();
    QList<int> list;
    if (!take(u']')) {
        do {
            qint64 n = 0;
            // readDigits has already failed the reader, so false is only passed on.
            if (!readDigits(&n, 9))
                return false;
            // Nine digits keep each number below 10^9, within int.
            list.append(int(n));
        } while (take(u','));
        if (!take(u']'))
            return fail();
    }
    *out = list;
    return true;
}

bool JsonReader::skipString()
{
    QString ignored;
    return readString(&ignored);
}

bool JsonReader::skipValueAt(int depth)
{
    skipSpace();
    // depth counts the objects and arrays around the value; skipValue starts it at the number of
    // objects already open.
    if (hasFailed || at == end || depth > maxDepth)
        return fail();
    const char16_t c = at->unicode();
    if (c == u'{') {
        if (!beginObject())
            return false;
        QStringView key;
        while (nextKey(&key)) {
            if (!skipValueAt(depth + 1))
                return false;
        }
        // nextKey returns false both at '}' and on failure; hasFailed tells them apart.
        return !hasFailed;
    }
    if (c == u'[') {
        ++at;
        if (take(u']'))
            return true;
        do {
            if (!skipValueAt(depth + 1))
                return false;
        } while (take(u','));
        // True at the closing bracket; otherwise the reader fails.
        return take(u']') || fail();
    }
    if (c == u'"')
        return skipString();
    if (c >= u'0' && c <= u'9') {
        qint64 ignored = 0;
        return readDigits(&ignored, 15);
    }
    for (const QStringView word : {u"true", u"false", u"null"}) {
        if (QStringView(at, end - at).startsWith(word)) {
            at += word.size();
            return true;
        }
    }
    return fail();
}

bool JsonReader::findValueEnd()
{
    const QChar* start = at;
    int depth = 0;
    // No character is judged: a number, word or anything else runs until a ',', white space or a
    // closing bracket at depth 0.
    while (at < end) {
        const char16_t c = at->unicode();
        if (c == u'"') {
            ++at;
            // An escape takes the next character with it, unless the text ends first.
            while (at < end && at->unicode() != u'"')
                at += at->unicode() == u'\\' && at + 1 < end ? 2 : 1;
            if (at >= end)
                return fail();
            ++at;
        } else if (c == u'{' || c == u'[') {
            ++depth;
            ++at;
        } else if (c == u'}' || c == u']') {
            // At depth 0 the bracket closes what holds the value.
            if (depth == 0)
                break;
            --depth;
            ++at;
        } else if (depth == 0 && (c == u',' || isSpace(c))) {
            break;
        } else {
            ++at;
        }
        // A string, an object or an array ends with its last character.
        if (depth == 0 && (c == u'"' || c == u'}' || c == u']'))
            return true;
    }
    // In "[1,{"a":2}]" from the '{', depth becomes 1, stays 1 over the string and the 2, falls to
    // 0 at '}', and true returns just past it.
    return depth == 0 && at > start ? true : fail();
}

bool JsonReader::skipValue(QStringView* text)
{
    skipSpace();
    const QChar* start = at;
    if (skipped == Skipped::OnlyFound) {
        if (hasFailed || at == end || !findValueEnd())
            return fail();
    } else if (!skipValueAt(lastKeys.size())) {
        return false;
    }
    // text views the caller's text, so it is valid only while that text lives.
    if (text)
        *text = QStringView(start, at - start);
    return true;
}

bool JsonReader::atEnd()
{
    skipSpace();
    return !hasFailed && at == end;
}
