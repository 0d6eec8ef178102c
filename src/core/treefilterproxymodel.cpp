/*
 * Filters a tree model with per-role text filters declared by insertFilter and switched by
 * setFilter; a row is kept when every enabled filter matches it or when some descendant is kept.
 * Filter state lives in m_filters, keyed by role, and in m_orGroups, which lists the member roles
 * of each OR group. Each change of that state calls invalidateFilter, so filterAcceptsRow is asked
 * again for every row. The other methods pass edits, row inserts and removals, and role-name reads
 * and writes through to the source model, mapping proxy indexes with mapToSource.
 */
#include "core/treefilterproxymodel.h"

#include <QList>
#include <QVarLengthArray>
#include <QMetaObject>

#include <algorithm>

TreeFilterProxyModel::TreeFilterProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

// The role starts with its filter off and one empty value. With an orRole other than -1, the role
// also joins that group's list in m_orGroups, which filterAcceptsRow walks when the group is
// evaluated.
void TreeFilterProxyModel::insertFilter(int role, bool exactMatch, int orRole)
{
    FilterEntry entry;
    entry.enabled = false;
    entry.exactMatch = exactMatch;
    entry.values = QVariantList{QString()};
    entry.orRole = orRole;
    m_filters.insert(role, entry);
    if (orRole != -1)
        m_orGroups[orRole].append(role);
}

QAbstractItemModel *TreeFilterProxyModel::getModel() const
{
    return sourceModel();
}

void TreeFilterProxyModel::setModel(QAbstractItemModel *model)
{
    setSourceModel(model);
    emit modelChanged();
}

// Returns false for a role that was never declared with insertFilter. With resetModel, an empty
// reset is emitted before the change, so attached views rebuild completely instead of only
// re-filtering. The new values replace the old ones; they are not merged.
bool TreeFilterProxyModel::setFilter(int role, bool enable, const QVariantList &filters, bool resetModel)
{
    auto it = m_filters.find(role);
    if (it == m_filters.end())
        return false;
    if (resetModel) {
        beginResetModel();
        endResetModel();
    }
    it->enabled = enable;
    it->values = filters;
    invalidateFilter();
    return true;
}

bool TreeFilterProxyModel::setFilter(int role, bool enable, const QVariant &filter, bool resetModel)
{
    return setFilter(role, enable, QVariantList{filter}, resetModel);
}

void TreeFilterProxyModel::resetFilters()
{
    for (auto it = m_filters.begin(); it != m_filters.end(); ++it)
        it->enabled = false;
    invalidateFilter();
}

bool TreeFilterProxyModel::updateIndex(const QModelIndex &index, const QVariant &data, int role)
{
    if (!sourceModel())
        return false;
    // Writes at the mapped source index, then announces the proxy cell with an empty role list,
    // which means every role.
    const bool ok = sourceModel()->setData(mapToSource(index), data, role);
    if (ok)
        emit dataChanged(index, index, {});
    return ok;
}

bool TreeFilterProxyModel::removeIndex(const QModelIndex &index)
{
    return removeRow(index.row(), index.parent());
}

bool TreeFilterProxyModel::insertIndex(const QModelIndex &index)
{
    // Always inserts at row 0 under index's parent, whatever index's own row is.
    return insertRow(0, index.parent());
}

void TreeFilterProxyModel::refreshFilters()
{
    invalidateFilter();
}

// The tree model lives in a layer above this one, so its role-name access is reached
// through the meta-object rather than a cast.
bool TreeFilterProxyModel::sourceIsTreeModel() const
{
    return sourceModel() && sourceModel()->inherits("TreeModel");
}

QVariant TreeFilterProxyModel::dataGet(const QModelIndex &index, const QByteArray &roleName) const
{
    // Only a source that inherits TreeModel is asked. A failed invoke, as when the source has no
    // invokable dataGet with this signature, gives an invalid QVariant.
    if (!sourceIsTreeModel())
        return QVariant();
    QVariant result;
    const bool invoked = QMetaObject::invokeMethod(sourceModel(), "dataGet", Qt::DirectConnection,
                                                   Q_RETURN_ARG(QVariant, result),
                                                   Q_ARG(QModelIndex, mapToSource(index)),
                                                   Q_ARG(QByteArray, roleName));
    return invoked ? result : QVariant();
}

bool TreeFilterProxyModel::dataSet(const QModelIndex &index, const QVariant &value, const QByteArray &roleName,
                                   const QStringList &affectedRoles)
{
    if (!sourceIsTreeModel())
        return false;
    bool result = false;
    const bool invoked = QMetaObject::invokeMethod(sourceModel(), "dataSet", Qt::DirectConnection,
                                                   Q_RETURN_ARG(bool, result),
                                                   Q_ARG(QModelIndex, mapToSource(index)),
                                                   Q_ARG(QVariant, value), Q_ARG(QByteArray, roleName),
                                                   Q_ARG(QStringList, affectedRoles));
    // True only when the invoke succeeds and the source's own dataSet also reports success.
    return invoked && result;
}

void TreeFilterProxyModel::selectRows(QItemSelectionModel *selection, int first, int last) const
{
    if (!selection)
        return;
    selection->clear();
    // Example: first -3 and last 10 over 5 rows selects rows 0..4. With no rows, last becomes -1,
    // so only the clear takes effect.
    first = std::max(first, 0);
    last = std::min(last, rowCount() - 1);
    if (first <= last)
        selection->select(QItemSelection(index(first, 0), index(last, 0)), QItemSelectionModel::Select);
}

TreeFilterProxyModel::FilterEntry TreeFilterProxyModel::filter(int role) const
{
    return m_filters.value(role);
}

void TreeFilterProxyModel::refreshAll()
{
    invalidate();
}

// Compares the cell text for role with each value in turn. Exact mode needs equality, so an empty
// value matches an empty cell. Substring mode is case-sensitive and skips empty values, so a list
// of only empty values matches nothing.
bool TreeFilterProxyModel::matches(const QModelIndex &sourceIndex, int role, const FilterEntry &entry) const
{
    const QAbstractItemModel *model = sourceIndex.model();
    const QString cell = model ? model->data(sourceIndex, role).toString() : QString();
    for (const QVariant &value : entry.values) {
        const QString text = value.toString();
        if (entry.exactMatch) {
            if (cell == text)
                return true;
        } else if (!text.isEmpty() && cell.contains(text, Qt::CaseSensitive)) {
            return true;
        }
    }
    return false;
}

bool TreeFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QAbstractItemModel *source = sourceModel();
    if (!source)
        return false;
    const QModelIndex index = source->index(sourceRow, 0, sourceParent);
    if (!index.isValid())
        return false;

    // Asked for every row of the tree on each keystroke: nothing here allocates.
    static const FilterEntry undeclared;
    QVarLengthArray<int, 4> usedGroups;
    bool ok = true;
    for (auto it = m_filters.cbegin(); it != m_filters.cend(); ++it) {
        const FilterEntry &entry = it.value();
        if (!entry.enabled)
            continue;
        if (entry.orRole == -1 || usedGroups.contains(entry.orRole)) {
            ok = matches(index, it.key(), entry);
        } else {
            // The first enabled member in role order evaluates the whole group. The row passes
            // when any member role matches the entry declared under the group's own role, using
            // that entry's values and exactMatch even while it is disabled. Example: roles 5 and 6
            // form group 10, and entry 10 holds "ab" as a substring filter; a row whose role 6
            // reads "xaby" passes. A later enabled member of the same group is then matched alone,
            // against its own values.
            usedGroups.append(entry.orRole);
            const auto groupEntry = m_filters.constFind(entry.orRole);
            // A group role that was never declared reads as an entry with no values, which matches
            // no row.
            const FilterEntry &group = groupEntry != m_filters.cend() ? groupEntry.value() : undeclared;
            ok = false;
            const auto members = m_orGroups.constFind(entry.orRole);
            for (int member : members != m_orGroups.cend() ? members.value() : QList<int>()) {
                if (matches(index, member, group)) {
                    ok = true;
                    break;
                }
            }
        }
        if (!ok)
            break;
    }
    if (ok)
        return true;

    // A rejected row is still kept when any child is accepted. Since the recursion covers the
    // whole subtree, a row is kept exactly when it or some descendant passes.
    const int children = source->rowCount(index);
    for (int row = 0; row < children; ++row) {
        if (filterAcceptsRow(row, index))
            return true;
    }
    return false;
}
