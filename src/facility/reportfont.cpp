#include "facility/reportfont.h"

namespace {

// Kerning can make a line a little wider than its characters' advances: a line is filled only
// to this much less than its width (less than a cell's padding).
constexpr qreal KerningReserve = 1;

} // namespace

ReportFont::ReportFont(const QFont &font, const QPaintDevice *device)
    : qfont(font),
      metrics(font, device),
      lineHeight(metrics.lineSpacing()),
      ascender(metrics.ascent()),
      advances(0x10000, -1)
{
}

qreal ReportFont::advance(QStringView text, qsizetype at, qsizetype *length) const
{
    const QChar c = text.at(at);
    if (c.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()) {
        *length = 2;
        return metrics.horizontalAdvance(text.mid(at, 2).toString());
    }
    *length = 1;
    float &known = advances[c.unicode()];
    if (known < 0)
        known = float(metrics.horizontalAdvance(c));
    return known;
}

qreal ReportFont::width(QStringView text) const
{
    qreal sum = 0;
    qsizetype length = 1;
    for (qsizetype i = 0; i < text.size(); i += length)
        sum += advance(text, i, &length);
    return sum;
}

QList<ReportFont::Line> ReportFont::lines(const QString &text, qreal width) const
{
    const qreal room = width - KerningReserve;
    QList<Line> result;
    const qsizetype n = text.size();
    qsizetype start = 0;
    while (start < n || result.isEmpty()) {
        qreal used = 0;
        qsizetype i = start;
        qsizetype lastSpace = -1;
        qreal widthAtSpace = 0;
        qsizetype length = 1;
        bool broken = false;
        while (i < n) {
            if (text.at(i) == QLatin1Char('\n')) {
                broken = true;
                break;
            }
            const qreal a = advance(text, i, &length);
            if (text.at(i) == QLatin1Char(' ')) {
                lastSpace = i;
                widthAtSpace = used;
            }
            if (used + a > room && i > start)
                break;
            used += a;
            i += length;
        }
        if (i >= n || broken) {
            result << Line{start, i - start, used};
            start = i + 1; // past the line break, or the end
            if (broken && start == n)
                result << Line{n, 0, 0};
            continue;
        }
        if (lastSpace > start) {
            result << Line{start, lastSpace - start, widthAtSpace};
            start = lastSpace + 1;
        } else {
            result << Line{start, i - start, used};
            start = i;
        }
        while (start < n && text.at(start) == QLatin1Char(' '))
            ++start;
    }
    return result;
}
