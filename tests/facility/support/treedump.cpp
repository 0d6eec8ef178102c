/*
 * Walks a tree model depth first from its invisible root, reading column 0 only and visiting each
 * row before its children, the way a view lists them fully expanded. rows gathers one labelled
 * line per row with the depth shown as leading dashes. find stops at the first row that matches.
 */
#include "treedump.h"

namespace TreeDump {

namespace {
void walk(const QAbstractItemModel &model, const QModelIndex &parent, int depth,
          const std::function<bool(const QModelIndex &, int)> &visit)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        // A false from visit ends this level only: the caller's loop one level up goes on with its
        // next row.
        if (!visit(index, depth))
            return;
        // Children come right after their parent, so a row at depth 2 shows as "--label" under its
        // parent's "-label".
        walk(model, index, depth + 1, visit);
    }
}
} // namespace

QStringList rows(const QAbstractItemModel &model, const std::function<QString(const QModelIndex &)> &label)
{
    QStringList out;
    walk(model, QModelIndex(), 0, [&](const QModelIndex &index, int depth) {
        out << QString(depth, QLatin1Char('-')) + label(index);
        return true;
    });
    return out;
}

QModelIndex find(const QAbstractItemModel &model, const std::function<bool(const QModelIndex &)> &match)
{
    QModelIndex found;
    std::function<bool(const QModelIndex &)> search = [&](const QModelIndex &parent) {
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex index = model.index(row, 0, parent);
            if (match(index)) {
                found = index;
                return true;
            }
            // A match found deeper down ends every enclosing loop, so found holds the first match
            // in display order.
            if (search(index))
                return true;
        }
        return false;
    };
    search(QModelIndex());
    return found;
}

} // namespace TreeDump
