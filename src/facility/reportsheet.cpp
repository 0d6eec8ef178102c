#include "facility/reportsheet.h"

#include <QPainter>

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

// The text as HTML shows it: runs of white space as one space, none at either end. Most texts
// have nothing to collapse and are returned as they are.
QString collapsedWhiteSpace(const QString &text)
{
    bool space = true;
    for (QChar c : text) {
        const bool isSpace = c.isSpace();
        if (isSpace && (space || c != QLatin1Char(' ')))
            return text.simplified();
        space = isSpace;
    }
    return space && !text.isEmpty() ? text.simplified() : text;
}

} // namespace

ReportSheet::Fonts::Fonts(const QPaintDevice *device)
    : text(cellFont(false, false), device),
      bold(cellFont(true, false), device),
      disabled(cellFont(false, true), device),
      title(sized(TitleScale, true), device),
      heading(sized(HeadingScale, true), device)
{
}

ReportSheet::ReportSheet(QPainter &painter, const Fonts &fonts, const QRectF &body, const std::function<bool()> &nextPage)
    : painter(painter),
      body(body),
      nextPage(nextPage),
      text(fonts.text),
      bold(fonts.bold),
      disabled(fonts.disabled),
      title(fonts.title),
      heading(fonts.heading)
{
}

void ReportSheet::setFont(const Style &style)
{
    if (font != &style) {
        painter.setFont(style.font());
        font = &style;
    }
}

void ReportSheet::setPen(const QColor &color)
{
    if (pen != color) {
        painter.setPen(color);
        pen = color;
    }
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
            pendingSpace += text.lineSpacing() + Padding * 2 + Border;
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
    if (!makeRoom(style.lineSpacing()))
        return;
    const QString shown = line.simplified();
    qreal x = body.left();
    if (alignment & Qt::AlignHCenter)
        x += (body.width() - style.width(shown)) / 2;
    setFont(style);
    setPen(EnabledText);
    painter.drawText(QPointF(x, top + style.ascent()), shown);
    top += style.lineSpacing();
    pageEmpty = false;
}

const ReportSheet::Style &ReportSheet::cellStyle(const Cell &cell) const
{
    if (cell.label)
        return bold;
    return cell.disabled ? disabled : text;
}

qreal ReportSheet::cellHeight(const Style &style, const QList<ReportFont::Line> &lines)
{
    return lines.size() * style.lineSpacing() + 2 * Padding + Border;
}

qreal ReportSheet::textWidth(const QList<qreal> &x, int column)
{
    return x.at(column + 1) - x.at(column) - Border - 2 * Padding;
}

void ReportSheet::drawText(const Style &style, const QString &cellText, const QList<ReportFont::Line> &lines,
                           const QRectF &cell, bool centred)
{
    if (cellText.isEmpty())
        return;
    const QRectF inner = cell.adjusted(Border + Padding, Border + Padding, -Padding, -Padding);
    setFont(style);
    qreal baseline = inner.top() + style.ascent();
    for (const ReportFont::Line &line : lines) {
        const qreal x = centred ? inner.left() + (inner.width() - line.width) / 2 : inner.left();
        painter.drawText(QPointF(x, baseline), lines.size() == 1 ? cellText : cellText.mid(line.from, line.length));
        baseline += style.lineSpacing();
    }
}

bool ReportSheet::drawHeader(const Table &table, const QList<qreal> &x)
{
    const qreal rowHeight = text.lineSpacing() + 2 * Padding + Border;
    QList<QList<ReportFont::Line>> lines;
    qreal height = rowHeight;
    for (int c = 0; c < table.header.size(); ++c) {
        lines << bold.lines(table.header.at(c).title, textWidth(x, c));
        height = qMax(height, cellHeight(bold, lines.last()));
    }
    // A header is never left alone at the foot of a page.
    if (!makeRoom(height + rowHeight))
        return false;
    setPen(EnabledText);
    for (int c = 0; c < table.header.size(); ++c) {
        const QRectF cell(x.at(c), top, x.at(c + 1) - x.at(c), height);
        drawText(bold, table.header.at(c).title, lines.at(c), cell, true);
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
    QList<ReportFont::Line> lines;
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
    const qreal minimumRow = text.lineSpacing() + 2 * Padding + Border;
    if (table.header.isEmpty() ? !makeRoom(minimumRow) : !drawHeader(table, x))
        return;
    if (table.rows.isEmpty())
        return;

    // Borders as lines: one across a row where its cells end, and the columns' sides once for
    // each page the table takes.
    qreal segmentTop = top;
    const auto lineAcross = [&] { cellBorders << QLineF(x.first(), top, x.last(), top); };
    const auto closeSegment = [&] {
        for (qreal side : x)
            cellBorders << QLineF(side, segmentTop, side, top);
        lineAcross();
    };
    const auto breakPage = [&] {
        closeSegment();
        if (!newPage())
            return false;
        segmentTop = top;
        lineAcross();
        return true;
    };
    lineAcross();

    QList<qsizetype> heldUntil(columns, 0); // the row where a spanning cell frees its column
    QList<QList<Placed>> placed;
    QList<qreal> heights;
    // heldUntil as each row left it: a cell spanning from a later row of the block does not
    // hold its column under the rows above it.
    QList<QList<qsizetype>> heldAfter;
    for (qsizetype first = 0; first < table.rows.size();) {
        // The rows a spanning cell joins are placed and measured together.
        qsizetype end = first + 1;
        placed.clear();
        heights.clear();
        heldAfter.clear();
        for (qsizetype r = first; r < end && r < table.rows.size(); ++r) {
            QList<Placed> row;
            qreal height = minimumRow;
            int column = 0;
            for (const Cell &cell : table.rows.at(r)) {
                while (column < columns && heldUntil.at(column) > r)
                    ++column;
                if (column >= columns)
                    break;
                QString shown = collapsedWhiteSpace(cell.text);
                QList<ReportFont::Line> lines = cellStyle(cell).lines(shown, textWidth(x, column));
                const qreal needed = cellHeight(cellStyle(cell), lines);
                row << Placed{&cell, std::move(shown), std::move(lines), column, needed};
                if (cell.rowSpan > 1) {
                    heldUntil[column] = r + cell.rowSpan;
                    end = qMax(end, r + cell.rowSpan);
                } else {
                    height = qMax(height, needed);
                }
                ++column;
            }
            placed << row;
            heights << height;
            heldAfter << heldUntil;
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
        // Rows joined by a spanning cell start a new page together, unless they take more than
        // a page: they are then split between two rows.
        if (blockHeight <= body.height() && !pageEmpty && top + blockHeight > body.bottom() && !breakPage())
            return;
        for (qsizetype r = 0; r < placed.size(); ++r) {
            const qsizetype row = first + r;
            if (!pageEmpty && top + heights.at(r) > body.bottom() && !breakPage())
                return;
            for (const Placed &p : placed.at(r)) {
                const QRectF cell(x.at(p.column), top, x.at(p.column + 1) - x.at(p.column), heights.at(r));
                setPen(p.cell->disabled ? DisabledText : EnabledText);
                drawText(cellStyle(*p.cell), p.text, p.lines, cell, p.cell->centred);
            }
            top += heights.at(r);
            pageEmpty = false;
            // The line under the row, where its columns' cells end.
            const QList<qsizetype> &held = heldAfter.at(r);
            for (int c = 0; c < columns;) {
                if (held.at(c) > row + 1) {
                    ++c;
                    continue;
                }
                int last = c;
                while (last + 1 < columns && held.at(last + 1) <= row + 1)
                    ++last;
                cellBorders << QLineF(x.at(c), top, x.at(last + 1), top);
                c = last + 1;
            }
        }
        first = end;
    }
    for (qreal side : x)
        cellBorders << QLineF(side, segmentTop, side, top);
}

void ReportSheet::flushBorders()
{
    if (headerBorders.isEmpty() && cellBorders.isEmpty())
        return;
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(CellBorder, Border));
    painter.drawLines(cellBorders);
    painter.setPen(QPen(HeaderBorder, Border));
    painter.drawRects(headerBorders);
    painter.restore();
    cellBorders.clear();
    headerBorders.clear();
}
