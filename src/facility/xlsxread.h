#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>

// Reads an xlsx workbook into plain cell tables; touches nothing else, so it runs on any thread.
namespace xlsxread {

// Bounds on outside input, about eight times the largest installation's workbook (every
// element at its limit with full descriptions: a 0.5 MB file, 6.2 MB unpacked, 103 000
// cells), checked before the memory is taken.
constexpr qint64 MaxWorkbookSize = qint64(4) * 1024 * 1024;
constexpr qint64 MaxUnpackedSize = qint64(48) * 1024 * 1024;
constexpr int MaxEntries = 4096;
constexpr int MaxCells = 850000;
constexpr int MaxSharedStrings = MaxCells;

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

// False, with the reason always given and *out left empty, for bytes that are no workbook,
// are broken anywhere or pass one of the bounds.
bool fromBytes(const QByteArray &zip, Workbook *out, QString *error);

} // namespace xlsxread
