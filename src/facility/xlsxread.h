#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>

// Reads an xlsx workbook into plain cell tables; touches nothing else, so it runs on any thread.
namespace xlsxread {

struct Sheet
{
    QString name;
    // Sparse: 0-based (row, column) to the cell's text; a cell without value is present and empty.
    QHash<quint64, QString> cells;
    // 0-based row of the last cell holding a value; -1 for a sheet without any.
    int lastRow = -1;

    static quint64 key(int row, int column) { return (quint64(quint32(row)) << 16) | quint32(column); }
    static int rowOf(quint64 key) { return int(key >> 16); }
    static int columnOf(quint64 key) { return int(key & 0xffff); }
    bool contains(int row, int column) const { return cells.contains(key(row, column)); }
    QString text(int row, int column) const { return cells.value(key(row, column)); }
};

struct Workbook
{
    QList<Sheet> sheets; // in workbook order
    QString status; // the "status" document property
};

// False, with the reason always given and *out left empty, for bytes that are no workbook,
// are broken anywhere or pass one of the bounds of filelimits::workbook. The reason is for
// the installer, translated.
bool fromBytes(const QByteArray &zip, Workbook *out, QString *error);

// Whether a workbook just written, of cells cells whose longest text has longestText
// characters, stays within the bounds fromBytes reads within, as far as they show without
// parsing: the file's size, its entries and the unpacked size of each part read. False with
// the reason, translated, otherwise.
bool withinBounds(const QByteArray &zip, qint64 cells, qsizetype longestText, QString *error);

} // namespace xlsxread
