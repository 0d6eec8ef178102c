#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// Reads an xlsx workbook into plain cell tables; touches nothing else, so it runs on any thread.
namespace xlsxread {

// Bounds on outside input, far above the largest installation's workbook (about 110 000 cells).
constexpr int MaxEntries = 4096;
constexpr int MaxCells = 1000000;
constexpr int MaxSharedStrings = 1000000;

struct Sheet
{
    QString name;
    // Sparse: 0-based (row, column) to the cell's text; a cell without value is present and empty.
    QHash<quint64, QString> cells;

    static quint64 key(int row, int column) { return (quint64(quint32(row)) << 16) | quint32(column); }
    bool contains(int row, int column) const { return cells.contains(key(row, column)); }
    QString text(int row, int column) const { return cells.value(key(row, column)); }
};

struct Workbook
{
    QList<Sheet> sheets; // in workbook order
    QString status; // the "status" document property
};

// False, with the reason, for bytes that are no workbook or pass one of the bounds.
bool fromBytes(const QByteArray &zip, Workbook *out, QString *error);

} // namespace xlsxread
