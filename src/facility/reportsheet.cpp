#include "facility/reportsheet.h"

#include <QPainter>
#include <QTextLayout>

using namespace pdfreport;

namespace {

// The look of the report as a document used to lay it out: 12 px text, 3 px cell padding,
// 1 px borders, headers with black borders and data cells with grey ones, and the spaces the
// document left around its headings and paragraphs.
constexpr int TextPixels = 12;
constexpr qreal Padding = 3;
constexpr qreal Border = 1;
constexpr qreal TitleScale = 1.5;
constexpr qreal HeadingScale = 1.2;
constexpr qreal SpaceAfterLine = 41;
constexpr qreal SpaceAboveParagraph = 11;
constexpr qreal SpaceAfterHeading = 12;
// The table sits a pixel inside the body on either side, as the document placed it.
constexpr qreal TableInset = 1;
const QColor HeaderBorder(Qt::black);
const QColor CellBorder(0x80, 0x80, 0x80);
const QColor EnabledText(Qt::black);
const QColor DisabledText(0x80, 0x80, 0x80);

QFont sized(qreal scale, bool isBold)
{
    QFont font;
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setBold(isBold);
    return font;
}

QFont cellFont(bool isBold, bool isItalic)
{
    QFont font;
    font.setPixelSize(TextPixels);
    font.setBold(isBold);
    font.setItalic(isItalic);
    return font;
}

// Wraps a text too wide for its cell at word boundaries, or anywhere in a word longer than a
// line; returns the height of its lines.
qreal wrap(QTextLayout &layout, qreal width, qreal lineSpacing, Qt::Alignment alignment)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment(alignment);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += lineSpacing;
    }
    layout.endLayout();
    return qMax(lineSpacing, height);
}

} // namespace

// A cell spanning rows: its border is drawn when its last row is, or where a page ends it.
struct ReportSheet::Span
{
    int column = 0;
    qsizetype endRow = 0;
    qreal top = 0;
};

ReportSheet::ReportSheet(QPainter &painter, const QRectF &body, const std::function<bool()> &nextPage)
    : painter(painter),
      body(body),
      nextPage(nextPage),
      text{cellFont(false, false), QFontMetricsF(cellFont(false, false), painter.device())},
      bold{cellFont(true, false), QFontMetricsF(cellFont(true, false), painter.device())},
      disabled{cellFont(false, true), QFontMetricsF(cellFont(false, true), painter.device())},
      title{sized(TitleScale, true), QFontMetricsF(sized(TitleScale, true), painter.device())},
      heading{sized(HeadingScale, true), QFontMetricsF(sized(HeadingScale, true), painter.device())}
{
}

void ReportSheet::draw(const Content &content)
{
    top = body.top();
    pageEmpty = true;
    for (const Block &block : content.blocks) {
        if (ended)
            return;
        switch (block.kind) {
        case Block::Html:
            break;
        case Block::Title:
            drawLine(title, block.text, Qt::AlignHCenter);
            pendingSpace = SpaceAfterLine;
            break;
        case Block::Heading:
            pendingSpace += SpaceAboveParagraph;
            drawLine(heading, block.text, Qt::AlignLeft);
            pendingSpace = SpaceAfterHeading;
            break;
        case Block::Paragraph:
            pendingSpace += SpaceAboveParagraph;
            drawLine(text, block.text, Qt::AlignLeft);
            pendingSpace = SpaceAfterLine;
            break;
        case Block::Break:
            pendingSpace += text.metrics.lineSpacing() + Padding * 2 + Border;
            break;
        case Block::TableBlock:
            drawTable(block.table);
            pendingSpace = 0;
            break;
        }
    }
    flushBorders();
}

bool ReportSheet::newPage()
{
    flushBorders();
    ended = !nextPage();
    top = body.top();
    pageEmpty = true;
    pendingSpace = 0;
    return !ended;
}

bool ReportSheet::makeRoom(qreal height)
{
    if (ended)
        return false;
    if (pageEmpty) {
        pendingSpace = 0;
        return true;
    }
    if (top + pendingSpace + height > body.bottom())
        return newPage();
    top += pendingSpace;
    pendingSpace = 0;
    return true;
}

void ReportSheet::drawLine(const Style &style, const QString &line, Qt::Alignment alignment)
{
    if (!makeRoom(style.metrics.lineSpacing()))
        return;
    const QString shown = line.simplified();
    qreal x = body.left();
    if (alignment & Qt::AlignHCenter)
        x += (body.width() - style.metrics.horizontalAdvance(shown)) / 2;
    painter.setFont(style.font);
    painter.setPen(EnabledText);
    painter.drawText(QPointF(x, top + style.metrics.ascent()), shown);
    top += style.metrics.lineSpacing();
    pageEmpty = false;
}

const ReportSheet::Style &ReportSheet::cellStyle(const Cell &cell) const
{
    if (cell.label)
        return bold;
    return cell.disabled ? disabled : text;
}

qreal ReportSheet::textHeight(const Style &style, const QString &cellText, qreal width) const
{
    const qreal line = style.metrics.lineSpacing();
    if (style.metrics.horizontalAdvance(cellText) <= width && !cellText.contains(QLatin1Char('\n')))
        return line;
    qreal height = 0;
    for (const QString &paragraph : cellText.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, style.font, painter.device());
        height += wrap(layout, width, line, Qt::AlignLeft);
    }
    return height;
}

void ReportSheet::drawText(const Style &style, const QString &cellText, const QRectF &cell, bool centred)
{
    if (cellText.isEmpty())
        return;
    const QRectF inner = cell.adjusted(Border + Padding, Border + Padding, -Padding, -Padding);
    painter.setFont(style.font);
    const qreal advance = style.metrics.horizontalAdvance(cellText);
    if (advance <= inner.width() && !cellText.contains(QLatin1Char('\n'))) {
        const qreal x = centred ? inner.left() + (inner.width() - advance) / 2 : inner.left();
        painter.drawText(QPointF(x, inner.top() + style.metrics.ascent()), cellText);
        return;
    }
    qreal y = inner.top();
    for (const QString &paragraph : cellText.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, style.font, painter.device());
        const qreal height = wrap(layout, inner.width(), style.metrics.lineSpacing(), centred ? Qt::AlignHCenter : Qt::AlignLeft);
        layout.draw(&painter, QPointF(inner.left(), y));
        y += height;
    }
}

bool ReportSheet::drawHeader(const Table &table, const QList<qreal> &x)
{
    const qreal rowHeight = text.metrics.lineSpacing() + 2 * Padding + Border;
    QList<qreal> heights;
    qreal height = rowHeight;
    for (int c = 0; c < table.header.size(); ++c) {
        heights << textHeight(bold, table.header.at(c).title, x.at(c + 1) - x.at(c) - Border - 2 * Padding);
        height = qMax(height, heights.last() + 2 * Padding + Border);
    }
    // A header is never left alone at the foot of a page.
    if (!makeRoom(height + rowHeight))
        return false;
    painter.setPen(EnabledText);
    for (int c = 0; c < table.header.size(); ++c) {
        const QRectF cell(x.at(c), top, x.at(c + 1) - x.at(c), height);
        drawText(bold, table.header.at(c).title, cell, true);
        headerBorders << cell;
    }
    top += height;
    pageEmpty = false;
    return true;
}

namespace {

// Where a row's cells go: the columns a cell spanning from above holds are skipped.
struct Placed
{
    const Cell *cell;
    QString text; // white space collapsed, as HTML shows it
    int column;
    qreal height;
};

} // namespace

void ReportSheet::drawTable(const Table &table)
{
    const QList<int> percents = table.widthsPercent();
    if (percents.isEmpty())
        return;
    QList<qreal> x {body.left() + TableInset};
    const qreal width = body.width() - 4 * TableInset;
    for (int percent : percents)
        x << x.last() + width * percent / 100.0;
    const int columns = int(percents.size());
    if (!table.header.isEmpty() && !drawHeader(table, x))
        return;
    if (table.rows.isEmpty())
        return;

    const qreal minimumRow = text.metrics.lineSpacing() + 2 * Padding + Border;
    QList<qsizetype> heldUntil(columns, 0); // the row where a spanning cell frees its column
    QList<Span> open;
    QList<QList<Placed>> placed;
    QList<qreal> heights;
    const QColor *pen = nullptr;
    const auto closeSpans = [&](qsizetype row, bool all) {
        for (qsizetype i = 0; i < open.size();) {
            const Span &s = open.at(i);
            if (all || s.endRow <= row) {
                cellBorders << QRectF(x.at(s.column), s.top, x.at(s.column + 1) - x.at(s.column), top - s.top);
                if (!all) {
                    open.removeAt(i);
                    continue;
                }
            }
            ++i;
        }
    };

    for (qsizetype first = 0; first < table.rows.size() && !ended;) {
        // The rows a spanning cell joins are placed and measured together.
        qsizetype end = first + 1;
        placed.clear();
        heights.clear();
        for (qsizetype r = first; r < end && r < table.rows.size(); ++r) {
            QList<Placed> row;
            qreal height = minimumRow;
            int column = 0;
            for (const Cell &cell : table.rows.at(r)) {
                while (column < columns && heldUntil.at(column) > r)
                    ++column;
                if (column >= columns)
                    break;
                QString shown = cell.text.simplified();
                const qreal cellHeight = textHeight(cellStyle(cell), shown,
                                                    x.at(column + 1) - x.at(column) - Border - 2 * Padding)
                                         + 2 * Padding + Border;
                row << Placed{&cell, std::move(shown), column, cellHeight};
                if (cell.rowSpan > 1) {
                    heldUntil[column] = r + cell.rowSpan;
                    end = qMax(end, r + cell.rowSpan);
                } else {
                    height = qMax(height, cellHeight);
                }
                ++column;
            }
            placed << row;
            heights << height;
        }
        // A spanning cell taller than its rows makes its last row taller.
        for (qsizetype r = 0; r < placed.size(); ++r) {
            for (const Placed &p : placed.at(r)) {
                const qsizetype last = qMin(placed.size(), r + p.cell->rowSpan) - 1;
                qreal spanned = 0;
                for (qsizetype k = r; k <= last; ++k)
                    spanned += heights.at(k);
                if (p.height > spanned)
                    heights[last] += p.height - spanned;
            }
        }
        qreal blockHeight = 0;
        for (qreal h : heights)
            blockHeight += h;
        if (!makeRoom(blockHeight <= body.height() ? blockHeight : heights.first()))
            return;
        for (qsizetype r = 0; r < placed.size(); ++r) {
            const qsizetype row = first + r;
            if (!pageEmpty && top + heights.at(r) > body.bottom()) {
                closeSpans(row, true);
                if (!newPage())
                    return;
                for (Span &s : open)
                    s.top = top;
            }
            for (const Placed &p : placed.at(r)) {
                const QColor &color = p.cell->disabled ? DisabledText : EnabledText;
                if (pen != &color) {
                    painter.setPen(color);
                    pen = &color;
                }
                const QRectF cell(x.at(p.column), top, x.at(p.column + 1) - x.at(p.column), heights.at(r));
                drawText(cellStyle(*p.cell), p.text, cell, p.cell->centred);
                if (p.cell->rowSpan > 1)
                    open << Span{p.column, row + p.cell->rowSpan, top};
                else
                    cellBorders << cell;
            }
            top += heights.at(r);
            pageEmpty = false;
            closeSpans(row + 1, false);
        }
        first = end;
    }
}

void ReportSheet::flushBorders()
{
    if (headerBorders.isEmpty() && cellBorders.isEmpty())
        return;
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(CellBorder, Border));
    painter.drawRects(cellBorders);
    painter.setPen(QPen(HeaderBorder, Border));
    painter.drawRects(headerBorders);
    painter.restore();
    cellBorders.clear();
    headerBorders.clear();
}
