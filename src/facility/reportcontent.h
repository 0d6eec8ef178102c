#pragma once

#include <QList>
#include <QString>

// What one piece of the report shows, read once from the installation: both its HTML and its
// drawn pages are made from it. Texts are kept as typed; the HTML escapes them.
namespace pdfreport {

struct Cell
{
    QString text;
    bool disabled = false;
    bool centred = false;
    // A bold label in front of its value (the panel's table).
    bool label = false;
    int rowSpan = 1;
    // Given to the HTML cell only; 0 leaves the width to the header.
    int widthPercent = 0;
};

struct Column
{
    QString title; // a line break in it stays a line break
    int widthPercent = 0;
};

// A row holds the cells that start in it; a cell spanning rows is left out of the rows below.
using Row = QList<Cell>;

struct Table
{
    // Empty for a table without a header row; widths then come from its first row's cells.
    QList<Column> header;
    QList<Row> rows;

    QList<int> widthsPercent() const;
};

struct Block
{
    enum Kind {
        Html, // finished HTML, laid out as a document (the title page)
        Title, // a section's centred title
        Heading, // a panel's heading
        Paragraph, // a line of text before a table
        Break, // an empty line
        TableBlock,
    };
    Kind kind = Paragraph;
    QString text;
    Table table;
};

struct Content
{
    QList<Block> blocks;

    // The table the last block holds: rows read later are added to it.
    Table &lastTable() { return blocks.last().table; }
    QString html() const;
};

} // namespace pdfreport
