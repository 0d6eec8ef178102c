#pragma once

#include <QAbstractItemModel>
#include <QModelIndex>
#include <QStringList>

#include <functional>

// Helpers that read a tree model the way a view does.
namespace TreeDump {
// One line per row in display order, indented by depth with "-": the row's label.
QStringList rows(const QAbstractItemModel &model, const std::function<QString(const QModelIndex &)> &label);
// The first row, in display order, for which match holds; invalid when none.
QModelIndex find(const QAbstractItemModel &model, const std::function<bool(const QModelIndex &)> &match);
}
