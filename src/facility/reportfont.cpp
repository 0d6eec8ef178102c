#include "facility/reportfont.h"

#include <QTextBoundaryFinder>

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
    qsizetype from = 0;
    for (qsizetype end = text.indexOf(QLatin1Char('\n')); end >= 0; end = text.indexOf(QLatin1Char('\n'), from)) {
        addParagraph(text, from, end, room, result);
        from = end + 1;
    }
    addParagraph(text, from, text.size(), room, result);
    return result;
}

void ReportFont::addParagraph(const QString &text, qsizetype from, qsizetype to, qreal room, QList<Line> &out) const
{
    const QStringView all(text);
    const qreal whole = width(all.mid(from, to - from));
    if (whole <= room) {
        out << Line{from, to - from, whole};
        return;
    }
    // Where the text may break, as a document lays it out: after spaces, around ideographs.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text.constData() + from, to - from);
    qsizetype start = from; // the line being filled is [start, pos)
    qsizetype pos = from;
    qreal used = 0;
    qreal shown = 0; // used without the spaces it ends with
    while (pos < to) {
        const qsizetype boundary = finder.toNextBoundary();
        const qsizetype next = boundary < 0 ? to : from + boundary;
        qsizetype end = next;
        while (end > pos && text.at(end - 1) == QLatin1Char(' '))
            --end;
        const qreal visible = width(all.mid(pos, end - pos));
        const qreal spaces = width(all.mid(end, next - end));
        if (pos > start && used + visible > room) {
            out << Line{start, pos - start, shown};
            start = pos;
            used = shown = 0;
        }
        if (used + visible <= room) {
            shown = used + visible;
            used = shown + spaces;
            pos = next;
            continue;
        }
        // A piece wider than a line alone is broken between characters.
        qsizetype length = 1;
        for (qsizetype i = pos; i < end; i += length) {
            const qreal a = advance(all, i, &length);
            if (i > start && used + a > room) {
                out << Line{start, i - start, used};
                start = i;
                used = 0;
            }
            used += a;
        }
        shown = used;
        used += spaces;
        pos = next;
    }
    out << Line{start, to - start, shown};
}
