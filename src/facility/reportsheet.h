#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QVector>

#include <functional>

#include "facility/reportcontent.h"
#include "facility/reportfont.h"

class QPaintDevice;
class QPainter;

// Draws one piece's headings and tables from the top of a page, row after row, on as many
// pages as they take: a row that does not fit starts a new page, and so do rows joined by a
// spanning cell, unless they take more than a page, when they are split between two rows. A
// text wider than its cell wraps onto more lines. Sizes are the writer's pixels at 96 dpi.
class ReportSheet
{
public:
    // The report's fonts on a device, kept from piece to piece: each learns the widths of the
    // characters it meets once.
    struct Fonts
    {
        explicit Fonts(const QPaintDevice *device);

        ReportFont text;
        ReportFont bold;
        ReportFont disabled;
        ReportFont title;
        ReportFont heading;
    };

    // nextPage starts a new page and says whether there is one.
    ReportSheet(QPainter &painter, const Fonts &fonts, const QRectF &body, const std::function<bool()> &nextPage);

    void draw(const pdfreport::Content &content);

private:
    using Style = ReportFont;

    bool newPage();
    // Room for height below the next top, a new page when it does not fit there.
    bool makeRoom(qreal height);
    void drawLine(const Style &style, const QString &text, Qt::Alignment alignment);
    void drawTable(const pdfreport::Table &table);
    bool drawHeader(const pdfreport::Table &table, const QList<qreal> &x);
    // A cell's height with its text in these lines, and the width its text has in a column.
    static qreal cellHeight(const Style &style, const QList<ReportFont::Line> &lines);
    static qreal textWidth(const QList<qreal> &x, int column);
    // A cell's text in its lines, inside its border and padding.
    void drawText(const Style &style, const QString &text, const QList<ReportFont::Line> &lines, const QRectF &cell,
                  bool centred);
    void flushBorders();
    // The painter's font and pen, set only when they change: setting either costs a lookup.
    void setFont(const Style &style);
    void setPen(const QColor &color);
    const Style &cellStyle(const pdfreport::Cell &cell) const;

    QPainter &painter;
    QRectF body;
    std::function<bool()> nextPage;
    qreal top = 0;
    bool ended = false;
    bool pageEmpty = true;
    // Space a block asks for above it; none at the top of a page.
    qreal pendingSpace = 0;

    const Style &text;
    const Style &bold;
    const Style &disabled;
    const Style &title;
    const Style &heading;
    const Style *font = nullptr;
    QColor pen;
    QVector<QRectF> headerBorders;
    QVector<QLineF> cellBorders;
};
