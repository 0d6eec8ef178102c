/*
 * Renders a Content's blocks as HTML for the report. html walks the blocks in order: raw HTML
 * blocks go in as given, while titles, headings, paragraphs and every table text are escaped
 * first. Tables are written row by row, label cells in bold, data cells with optional rowspan,
 * width and centring, and disabled cells grey and italic.
 */
#include "facility/reportcontent.h"

namespace pdfreport {

namespace {

const QString BackgroundColor = QStringLiteral("transparent");
const QString DisabledColor = QStringLiteral("grey");
const QString EnabledColor = QStringLiteral("black");

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

QString tableStart()
{
    return QStringLiteral("<table class='vyrTableStyle' align='center' border='1' cellpadding='3' width='100%'>");
}

QString headerCell(const Column &column)
{
    // Escaping comes before the newline replacement, so the inserted <br> stays markup and a title
    // can span lines.
    return QStringLiteral("<th width='%1%'><p style='font-size:12px'>%2</p></th>")
        .arg(column.widthPercent)
        .arg(escaped(column.title).replace(QLatin1Char('\n'), QStringLiteral("<br>")));
}

QString labelCell(const Cell &c)
{
    // The two-argument arg fills %2 and %3 in one pass, so a "%1" typed in the text is not taken
    // as a placeholder.
    return QStringLiteral("<td width='%1%' style='background-color: %2'><p style='font-size:12px'><b>%3</b></p></td>")
        .arg(c.widthPercent)
        .arg(BackgroundColor, escaped(c.text));
}

QString dataCell(const Cell &c)
{
    QString attributes;
    // Attributes are written only when they differ from the defaults: rowSpan 3, width 20 and
    // centred give " rowspan='3' width='20%' align='center'", while rowSpan 1 and width 0 write
    // nothing.
    if (c.rowSpan > 1)
        attributes += QStringLiteral(" rowspan='%1'").arg(c.rowSpan);
    if (c.widthPercent > 0)
        attributes += QStringLiteral(" width='%1%'").arg(c.widthPercent);
    if (c.centred)
        attributes += QStringLiteral(" align='center'");
    const QString text = escaped(c.text);
    const QString content = c.disabled ? QStringLiteral("<i>%1</i>").arg(text) : text;
    // All four values go in one arg call, so escaped text holding "%2" is never substituted.
    return QStringLiteral("<td%1 style='background-color: %2'><p style='font-size:12px; color: %3'>%4</p></td>")
        .arg(attributes, BackgroundColor, c.disabled ? DisabledColor : EnabledColor, content);
}

void addTable(QString &html, const Table &table)
{
    html += tableStart();
    if (!table.header.isEmpty()) {
        html += QStringLiteral("<tr>");
        for (const Column &column : table.header)
            html += headerCell(column);
        html += QStringLiteral("</tr>");
    }
    for (const Row &row : table.rows) {
        html += QStringLiteral("<tr>");
        for (const Cell &c : row)
            html += c.label ? labelCell(c) : dataCell(c);
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
}

} // namespace

QList<int> Table::widthsPercent() const
{
    QList<int> widths;
    // Widths come from the header, else from the first row; a table with neither gives an empty
    // list.
    if (!header.isEmpty()) {
        for (const Column &column : header)
            widths << column.widthPercent;
    } else if (!rows.isEmpty()) {
        for (const Cell &c : rows.first())
            widths << c.widthPercent;
    }
    return widths;
}

QString Content::html() const
{
    QString html;
    for (const Block &block : blocks) {
        switch (block.kind) {
        case Block::Html:
            // Html blocks are appended unescaped, so only markup the code itself built may go into
            // them.
            html += block.text;
            break;
        case Block::Title:
            html += QStringLiteral("<h2 align='center'><b>%1</b></h2><br>").arg(escaped(block.text));
            break;
        case Block::Heading:
            html += QStringLiteral("<h3>%1</h3>").arg(escaped(block.text));
            break;
        case Block::Paragraph:
            html += QStringLiteral("<p>%1</p><br>").arg(escaped(block.text));
            break;
        case Block::Break:
            html += QStringLiteral("<br>");
            break;
        case Block::TableBlock:
            addTable(html, block.table);
            break;
        }
    }
    return html;
}

} // namespace pdfreport
