#include "facility/xlsxtext.h"

#include <cctype>

namespace xlsxtext {

namespace {

constexpr qsizetype EscapeLength = 7; // "_xHHHH_"

// The code unit of an escape starting at i, or -1 when none starts there.
int escapeAt(QStringView text, qsizetype i)
{
    if (text.size() - i < EscapeLength || text.at(i) != u'_' || text.at(i + 1) != u'x' || text.at(i + 6) != u'_')
        return -1;
    const QStringView digits = text.mid(i + 2, 4);
    for (const QChar c : digits) {
        if (c.unicode() > 0x7F || !std::isxdigit(c.unicode()))
            return -1;
    }
    return digits.toUShort(nullptr, 16);
}

// Characters an XML text cannot hold as they are (a CR would come back as LF), and the
// halves of a surrogate pair that stand alone.
bool needsEscape(QStringView text, qsizetype i)
{
    const char16_t u = text.at(i).unicode();
    if (u < 0x20)
        return u != u'\t' && u != u'\n';
    if (u == 0xFFFE || u == 0xFFFF)
        return true;
    if (QChar::isHighSurrogate(u))
        return i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate();
    if (QChar::isLowSurrogate(u))
        return i == 0 || !text.at(i - 1).isHighSurrogate();
    return false;
}

void appendEscape(QString *out, char16_t unit)
{
    static const char digits[] = "0123456789ABCDEF";
    *out += QLatin1String("_x");
    for (int shift = 12; shift >= 0; shift -= 4)
        *out += QLatin1Char(digits[(unit >> shift) & 0xF]);
    *out += QLatin1Char('_');
}

} // namespace

QString escaped(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (needsEscape(text, i) || escapeAt(text, i) >= 0)
            appendEscape(&out, text.at(i).unicode());
        else
            out += text.at(i);
    }
    return out;
}

QString unescaped(QStringView text)
{
    if (!text.contains(QLatin1String("_x")))
        return text.toString();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const int unit = escapeAt(text, i);
        if (unit >= 0) {
            out += QChar(char16_t(unit));
            i += EscapeLength;
        } else {
            out += text.at(i++);
        }
    }
    return out;
}

} // namespace xlsxtext
