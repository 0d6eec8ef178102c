/*
 * Flattens a source tree into a list model whose rows are the source items now shown, in display
 * order, each carrying its depth and expanded state. m_rows holds these rows. Expanding or
 * collapsing a row inserts or removes the block of its subtree right after it, and expanded
 * descendants of a collapsed row are remembered in m_hiddenExpanded so they reopen along with it.
 * expandAll walks the tree depth first in time slices driven by the single-shot m_walkSlice timer,
 * and any structural change of the source first rolls back and reschedules that walk. Source
 * signals become inserts, removals, data changes or resets of the flat list.
 */
#include "core/treerowsmodel.h"

#include <QElapsedTimer>

namespace {

// Rows an expansion shows before it looks at the clock: a small tree is expanded at once.
constexpr int RowsBeforeSlicing = 4000;
// Work per slice past those, well under what an installer feels as a frozen window.
constexpr int SliceMs = 25;
// Rows between two looks at the clock.
constexpr int RowsPerLook = 64;

} // namespace

TreeRowsModel::TreeRowsModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_rowsBeforeSlicing(RowsBeforeSlicing)
    , m_sliceMs(SliceMs)
{
    // Each later slice of an expandAll walk runs from the event loop through this zero-interval
    // single-shot timer; stopWalk and setWalkPending(false) stop it.
    m_walkSlice.setSingleShot(true);
    m_walkSlice.setInterval(0);
    connect(&m_walkSlice, &QTimer::timeout, this, [this] { walk(true); });
}

QAbstractItemModel *TreeRowsModel::sourceModel() const
{
    return m_source;
}

void TreeRowsModel::setSourceModel(QAbstractItemModel *model)
{
    // Setting the same model does nothing. Otherwise, inside one reset, the old connections, any
    // walk in progress and the remembered expansion are all dropped, and the new source starts
    // with only its top-level rows, all collapsed.
    if (m_source == model)
        return;
    beginResetModel();
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_walk.clear();
    setWalkPending(false);
    m_source = model;
    m_hiddenExpanded.clear();
    m_rows.clear();
    if (m_source) {
        connectSource();
        showTopLevel({});
    }
    endResetModel();
    emit sourceModelChanged();
}

void TreeRowsModel::connectSource()
{
    QAbstractItemModel *s = m_source;
    // A reset collapses everything, an expansion under way included.
    m_connections << connect(s, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
                         beginResetModel();
                         m_walk.clear();
                         setWalkPending(false);
                     })
                  << connect(s, &QAbstractItemModel::modelReset, this, [this] {
                         m_hiddenExpanded.clear();
                         showTopLevel({});
                         endResetModel();
                     })
                  << connect(s, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] { stopWalk(true); })
                  << connect(s, &QAbstractItemModel::rowsAboutToBeRemoved, this, &TreeRowsModel::sourceRowsAboutToBeRemoved)
                  << connect(s, &QAbstractItemModel::rowsRemoved, this, &TreeRowsModel::sourceRowsRemoved)
                  << connect(s, &QAbstractItemModel::rowsInserted, this, &TreeRowsModel::sourceRowsInserted)
                  << connect(s, &QAbstractItemModel::dataChanged, this, &TreeRowsModel::sourceDataChanged)
                  << connect(s, &QAbstractItemModel::layoutAboutToBeChanged, this, &TreeRowsModel::sourceLayoutAboutToChange)
                  << connect(s, &QAbstractItemModel::layoutChanged, this, &TreeRowsModel::sourceLayoutChanged)
                  << connect(s, &QAbstractItemModel::rowsAboutToBeMoved, this, &TreeRowsModel::sourceLayoutAboutToChange)
                  << connect(s, &QAbstractItemModel::rowsMoved, this, &TreeRowsModel::sourceLayoutChanged)
                  << connect(s, &QObject::destroyed, this, [this] {
                         // When the source is destroyed the list empties. Qt ends its connections
                         // along with it, so the handles are only dropped.
                         beginResetModel();
                         m_walk.clear();
                         setWalkPending(false);
                         m_rows.clear();
                         m_hiddenExpanded.clear();
                         m_connections.clear();
                         endResetModel();
                     });
}

bool TreeRowsModel::shows(const QModelIndex &index) const
{
    // True only for an index of this model that lies within the shown rows; data, setData and
    // flags answer nothing for any other index.
    return index.isValid() && index.model() == this && index.row() < int(m_rows.size());
}

int TreeRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant TreeRowsModel::data(const QModelIndex &index, int role) const
{
    if (!shows(index) || !m_source)
        return {};
    const Row &row = m_rows[size_t(index.row())];
    switch (role) {
    case DepthRole:
        return row.depth;
    case ExpandedRole:
        return row.expanded;
    case HasChildrenRole:
        // Read live from the source rather than from the cached Row flag.
        return m_source->hasChildren(row.index);
    default:
        return m_source->data(row.index, role);
    }
}

bool TreeRowsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // The three added roles are derived from the list, so they cannot be written.
    if (!shows(index) || !m_source
        || role == DepthRole || role == ExpandedRole || role == HasChildrenRole)
        return false;
    return m_source->setData(m_rows[size_t(index.row())].index, value, role);
}

Qt::ItemFlags TreeRowsModel::flags(const QModelIndex &index) const
{
    if (!shows(index) || !m_source)
        return Qt::NoItemFlags;
    return m_source->flags(m_rows[size_t(index.row())].index);
}

QHash<int, QByteArray> TreeRowsModel::roleNames() const
{
    // Uses the source's role names plus the three added roles, which overwrite any source role
    // that has the same number.
    QHash<int, QByteArray> names = m_source ? m_source->roleNames() : QAbstractListModel::roleNames();
    names.insert(DepthRole, "depth");
    names.insert(ExpandedRole, "expanded");
    names.insert(HasChildrenRole, "hasChildren");
    return names;
}

QModelIndex TreeRowsModel::sourceIndex(int row) const
{
    return row >= 0 && row < int(m_rows.size()) ? QModelIndex(m_rows[size_t(row)].index) : QModelIndex();
}

int TreeRowsModel::rowOf(const QModelIndex &sourceIndex) const
{
    // Linear search that starts at m_lastFound and widens by one step on each side, so repeated
    // lookups near the same place stay short. Example: with 10 rows and 4 found last, rows are
    // checked in the order 4, 3, 5, 2, 6, 1 and so on. The loop ends once both sides are out of
    // range, and a hit updates m_lastFound.
    const int count = int(m_rows.size());
    if (!sourceIndex.isValid() || sourceIndex.model() != m_source || count == 0)
        return -1;
    // Outwards from the last row found.
    const int from = qBound(0, m_lastFound, count - 1);
    for (int step = 0; step < count; ++step) {
        for (int row : {from + step, from - step - 1}) {
            if (row >= 0 && row < count && m_rows[size_t(row)].index == sourceIndex) {
                m_lastFound = row;
                return row;
            }
        }
        if (from + step >= count && from - step - 1 < 0)
            break;
    }
    return -1;
}

bool TreeRowsModel::isExpanded(int row) const
{
    return row >= 0 && row < int(m_rows.size()) && m_rows[size_t(row)].expanded;
}

void TreeRowsModel::expand(int row)
{
    // While expandAll is still walking, the rest of the walk is finished first with no time limit.
    // That inserts rows, so the target row is looked up again by its source index.
    if (m_walkPending && row >= 0 && row < int(m_rows.size())) {
        const QPersistentModelIndex target = m_rows[size_t(row)].index;
        completeExpansion();
        row = rowOf(target);
    }
    if (row < 0 || row >= int(m_rows.size()) || m_rows[size_t(row)].expanded)
        return;
    Row &shown = m_rows[size_t(row)];
    shown.expanded = true;
    std::vector<Row> block;
    // Descendants that were expanded before an earlier collapse reopen with this row. forgetShown
    // then drops them from the remembered set, since they are shown again.
    appendChildren(shown.index, shown.depth + 1, false, hiddenExpanded(), block);
    forgetShown(block);
    announceRow(row, {ExpandedRole});
    insertBlock(row + 1, std::move(block));
}

void TreeRowsModel::collapse(int row)
{
    if (m_walkPending && row >= 0 && row < int(m_rows.size())) {
        const QPersistentModelIndex target = m_rows[size_t(row)].index;
        completeExpansion();
        row = rowOf(target);
    }
    if (row < 0 || row >= int(m_rows.size()) || !m_rows[size_t(row)].expanded)
        return;
    // Every expanded row inside the subtree is remembered, so expanding this row later restores
    // the same view.
    const int end = subtreeEnd(row);
    for (int r = row + 1; r < end; ++r) {
        if (m_rows[size_t(r)].expanded)
            m_hiddenExpanded << m_rows[size_t(r)].index;
    }
    m_rows[size_t(row)].expanded = false;
    removeBlock(row + 1, end);
    announceRow(row, {ExpandedRole});
}

void TreeRowsModel::toggleExpanded(int row)
{
    if (isExpanded(row))
        collapse(row);
    else
        expand(row);
}

void TreeRowsModel::expandAll()
{
    // One under way already ends with everything expanded.
    if (!m_source || m_walkPending)
        return;
    // The remembered expansion is dropped because the walk leaves every row with children expanded
    // anyway. The first slice runs now, in the caller.
    m_hiddenExpanded.clear();
    m_walk.clear();
    m_walkAt = 0;
    setWalkPending(true);
    walk(true);
}

void TreeRowsModel::setSlicing(int rowsBeforeSlicing, int sliceMs)
{
    m_rowsBeforeSlicing = rowsBeforeSlicing;
    m_sliceMs = sliceMs;
}

void TreeRowsModel::completeExpansion()
{
    walk(false);
}

void TreeRowsModel::walk(bool budgeted)
{
    if (!m_walkPending || !m_source)
        return;
    QElapsedTimer clock;
    clock.start();
    int shown = 0;
    const auto sliceOver = [&] {
        // Only a budgeted walk pauses, and only after m_rowsBeforeSlicing rows, looking at the
        // clock every RowsPerLook rows. With the defaults, the first look comes at 4032 shown
        // rows, the first multiple of 64 not below 4000, and the next at 4096.
        return budgeted && shown >= m_rowsBeforeSlicing && shown % RowsPerLook == 0 && clock.elapsed() >= m_sliceMs;
    };
    for (;;) {
        if (m_walk.empty()) {
            // The next collapsed row with children; each one's whole subtree is new.
            const int count = int(m_rows.size());
            // Rows the walk inserted are all either expanded or childless, so this scan passes
            // over them and stops only at rows that were collapsed before.
            while (m_walkAt < count && (m_rows[size_t(m_walkAt)].expanded || !m_rows[size_t(m_walkAt)].hasChildren))
                ++m_walkAt;
            if (m_walkAt >= count) {
                setWalkPending(false);
                return;
            }
            Row &root = m_rows[size_t(m_walkAt)];
            root.expanded = true;
            // m_walkRoot marks the subtree now being filled, which stopWalk removes if the walk is
            // interrupted. m_walkAt moves past the root, so the subtree's rows go in right after
            // it.
            m_walkRoot = m_walkAt;
            m_walk.push_back(WalkLevel{root.index, 0, m_source->rowCount(root.index), root.depth + 1});
            announceRow(m_walkRoot, {ExpandedRole});
            ++m_walkAt;
        }
        // Depth first from where the last slice stopped: the rows come in the order they show.
        std::vector<Row> block;
        bool paused = false;
        while (!m_walk.empty() && !paused) {
            WalkLevel &level = m_walk.back();
            // A level ends when its children are used up or when its parent index is no longer
            // valid.
            if (level.next >= level.count || !level.parent.isValid()) {
                m_walk.pop_back();
                continue;
            }
            const QModelIndex index = m_source->index(level.next++, 0, level.parent);
            const int depth = level.depth;
            const bool children = m_source->hasChildren(index);
            // Each walked row is shown expanded when it has children, and its own level is pushed
            // so those children come next, in display order.
            block.push_back(Row{index, depth, children, children});
            if (children)
                m_walk.push_back(WalkLevel{block.back().index, 0, m_source->rowCount(index), depth + 1});
            ++shown;
            paused = sliceOver();
        }
        const int added = int(block.size());
        // Each batch goes in as one block at the walk position, which then moves past it so the
        // next batch follows directly.
        insertBlock(m_walkAt, std::move(block));
        m_walkAt += added;
        if (m_walk.empty())
            m_walkRoot = -1;
        // Besides a pause inside a subtree, a budgeted walk also yields between subtrees once its
        // budget is spent; the timer resumes it later.
        if (paused || (budgeted && shown >= m_rowsBeforeSlicing && clock.elapsed() >= m_sliceMs)) {
            m_walkSlice.start();
            return;
        }
    }
}

void TreeRowsModel::stopWalk(bool resume)
{
    if (!m_walkPending)
        return;
    m_walkSlice.stop();
    // A half-filled subtree is collapsed again and its rows are removed; subtrees the walk already
    // finished stay expanded.
    if (!m_walk.empty() && m_walkRoot >= 0) {
        const int end = subtreeEnd(m_walkRoot);
        m_rows[size_t(m_walkRoot)].expanded = false;
        removeBlock(m_walkRoot + 1, end);
        announceRow(m_walkRoot, {ExpandedRole});
    }
    m_walk.clear();
    m_walkRoot = -1;
    // The next slice scans again from the first row, and expanded rows are skipped on the way.
    m_walkAt = 0;
    // Started again once the source is done changing: it may be in the middle of it now.
    if (resume)
        m_walkSlice.start();
    else
        setWalkPending(false);
}

void TreeRowsModel::setWalkPending(bool pending)
{
    // Turning the walk off stops the timer and drops the walk state even when it was already off;
    // expandingChanged is emitted only on a real change.
    if (!pending) {
        m_walkSlice.stop();
        m_walk.clear();
        m_walkRoot = -1;
    }
    if (pending == m_walkPending)
        return;
    m_walkPending = pending;
    emit expandingChanged();
}

void TreeRowsModel::collapseAll()
{
    stopWalk(false);
    m_hiddenExpanded.clear();
    // Works bottom up, so removing one top-level subtree does not shift the top-level rows still
    // to be visited above it. Every shown nested row lies inside some top-level subtree. The
    // remembered expansion is cleared first, so nothing reopens later.
    for (int row = int(m_rows.size()) - 1; row >= 0; --row) {
        if (m_rows[size_t(row)].depth == 0 && m_rows[size_t(row)].expanded) {
            m_rows[size_t(row)].expanded = false;
            removeBlock(row + 1, subtreeEnd(row));
            announceRow(row, {ExpandedRole});
        }
    }
}

int TreeRowsModel::subtreeEnd(int row) const
{
    // A subtree's rows follow its root and are deeper; the first row that is not deeper ends it.
    // Example: depths 0,1,2,1,0 give subtreeEnd(0) = 4 and subtreeEnd(1) = 3.
    const int depth = m_rows[size_t(row)].depth;
    int end = row + 1;
    while (end < int(m_rows.size()) && m_rows[size_t(end)].depth > depth)
        ++end;
    return end;
}

void TreeRowsModel::appendChildren(const QModelIndex &parent, int depth, bool all, const QSet<QModelIndex> &expanded,
                                   std::vector<Row> &out) const
{
    const int count = m_source->rowCount(parent);
    for (int r = 0; r < count; ++r)
        appendRow(m_source->index(r, 0, parent), depth, all, expanded, out);
}

void TreeRowsModel::appendRow(const QModelIndex &index, int depth, bool all, const QSet<QModelIndex> &expanded,
                              std::vector<Row> &out) const
{
    const bool children = m_source->hasChildren(index);
    // A row opens, with its children following right after it recursively, when it has children
    // and either all is set or the row is in expanded.
    const bool open = (all || expanded.contains(index)) && children;
    out.push_back(Row{index, depth, open, children});
    if (open)
        appendChildren(index, depth + 1, all, expanded, out);
}

void TreeRowsModel::showTopLevel(const QSet<QModelIndex> &expanded)
{
    m_rows.clear();
    appendChildren(QModelIndex(), 0, false, expanded, m_rows);
}

int TreeRowsModel::childrenStart(const QModelIndex &parent) const
{
    // Gives the position in m_rows where the shown children of parent begin: 0 for the root, the
    // row after parent when parent is shown and expanded, and -1 otherwise, meaning those children
    // are not shown.
    if (!parent.isValid())
        return 0;
    const int row = rowOf(parent);
    return row >= 0 && m_rows[size_t(row)].expanded ? row + 1 : -1;
}

QSet<QModelIndex> TreeRowsModel::hiddenExpanded() const
{
    QSet<QModelIndex> set;
    // Entries whose source rows were removed are invalid and are skipped. Copying the rest into a
    // set of plain indexes gives fast lookups while rows are built.
    for (const QPersistentModelIndex &index : m_hiddenExpanded) {
        if (index.isValid())
            set.insert(index);
    }
    return set;
}

void TreeRowsModel::forgetShown(const std::vector<Row> &block)
{
    if (m_hiddenExpanded.isEmpty())
        return;
    QSet<QModelIndex> shown;
    for (const Row &row : block) {
        if (row.expanded)
            shown.insert(row.index);
    }
    // Rows just shown expanded are no longer hidden, and invalid entries are pruned at the same
    // time.
    m_hiddenExpanded.removeIf([&](const QPersistentModelIndex &index) { return !index.isValid() || shown.contains(index); });
}

void TreeRowsModel::insertBlock(int at, std::vector<Row> &&rows)
{
    // An empty block emits nothing, because an insert signal needs last not below first.
    if (rows.empty())
        return;
    beginInsertRows(QModelIndex(), at, at + int(rows.size()) - 1);
    m_rows.insert(m_rows.begin() + at, std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    endInsertRows();
}

void TreeRowsModel::removeBlock(int first, int end)
{
    // end is exclusive, and an empty range emits nothing.
    if (end <= first)
        return;
    beginRemoveRows(QModelIndex(), first, end - 1);
    m_rows.erase(m_rows.begin() + first, m_rows.begin() + end);
    endRemoveRows();
}

void TreeRowsModel::announceRow(int row, const QList<int> &roles)
{
    const QModelIndex changed = index(row, 0);
    emit dataChanged(changed, changed, roles);
}

void TreeRowsModel::sourceRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last)
{
    // A walk in progress is rolled back and rescheduled before the list changes.
    stopWalk(true);
    if (childrenStart(parent) < 0)
        return;
    // The removed siblings and all of their shown descendants form one contiguous run, from the
    // first sibling's row to the end of the last sibling's subtree.
    const int from = rowOf(m_source->index(first, 0, parent));
    const int to = rowOf(m_source->index(last, 0, parent));
    if (from < 0 || to < 0)
        return;
    removeBlock(from, subtreeEnd(to));
}

void TreeRowsModel::renumberChildren(const QModelIndex &parent, int from, int delta)
{
    const int start = childrenStart(parent);
    if (start < 0)
        return;
    // Only direct children of parent, at exactly this depth, are rewritten. Deeper rows in between
    // are skipped, and the scan stops at the end of parent's subtree.
    const int depth = parent.isValid() ? m_rows[size_t(start - 1)].depth + 1 : 0;
    for (int r = start; r < int(m_rows.size()) && m_rows[size_t(r)].depth >= depth; ++r) {
        Row &shown = m_rows[size_t(r)];
        if (shown.depth == depth && shown.index.row() >= from)
            shown.index = m_source->index(shown.index.row() + delta, 0, parent);
    }
}

void TreeRowsModel::sourceRowsRemoved(const QModelIndex &parent, int first, int last)
{
    // Children after the removed ones move up by the number removed. Example: removing rows 2..4
    // gives from 5 and delta -3, so the child at row 5 now uses row 2.
    renumberChildren(parent, last + 1, first - last - 1);
    m_hiddenExpanded.removeIf([](const QPersistentModelIndex &index) { return !index.isValid(); });
    // A shown parent may have lost its last child.
    const int row = parent.isValid() ? rowOf(parent) : -1;
    if (row >= 0) {
        m_rows[size_t(row)].hasChildren = m_source->hasChildren(parent);
        announceRow(row, {HasChildrenRole});
    }
}

void TreeRowsModel::sourceRowsInserted(const QModelIndex &parent, int first, int last)
{
    // Example: inserting rows 2..3 shifts the shown children from row 2 onward by 2, so the child
    // at row 2 becomes row 4.
    renumberChildren(parent, first, last - first + 1);
    const int parentRow = parent.isValid() ? rowOf(parent) : -1;
    if (parentRow >= 0) {
        // The parent is marked as having children even while it stays collapsed.
        m_rows[size_t(parentRow)].hasChildren = true;
        announceRow(parentRow, {HasChildrenRole});
    }
    const int start = childrenStart(parent);
    if (start < 0)
        return;
    int at = start;
    // New rows go after the whole shown subtree of the sibling just before them, or at the start
    // of parent's children when first is 0.
    if (first > 0) {
        const int before = rowOf(m_source->index(first - 1, 0, parent));
        if (before < 0)
            return;
        at = subtreeEnd(before);
    }
    const int depth = parentRow >= 0 ? m_rows[size_t(parentRow)].depth + 1 : 0;
    // Inserted rows that are in the remembered set come back expanded.
    const QSet<QModelIndex> expanded = hiddenExpanded();
    std::vector<Row> block;
    for (int r = first; r <= last; ++r)
        appendRow(m_source->index(r, 0, parent), depth, false, expanded, block);
    forgetShown(block);
    insertBlock(at, std::move(block));
}

void TreeRowsModel::sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    if (!topLeft.isValid() || !bottomRight.isValid())
        return;
    // Both corners are mapped through column 0, and nothing is emitted if either one is not shown.
    // The emitted range may also cover shown descendants between them that did not change.
    const int from = rowOf(topLeft.siblingAtColumn(0));
    const int to = rowOf(bottomRight.siblingAtColumn(0));
    if (from < 0 || to < 0)
        return;
    emit dataChanged(index(std::min(from, to), 0), index(std::max(from, to), 0), roles);
}

void TreeRowsModel::sourceLayoutAboutToChange()
{
    stopWalk(true);
    beginResetModel();
    // Every expanded row, shown or remembered, is kept as a persistent index so it follows the
    // source's reordering; moved rows take this path too.
    m_expandedDuringLayout = m_hiddenExpanded;
    for (const Row &row : m_rows) {
        if (row.expanded)
            m_expandedDuringLayout << row.index;
    }
}

void TreeRowsModel::sourceLayoutChanged()
{
    // Indexes that did not survive are dropped. The rest reopen in a full rebuild, and the rows
    // now shown leave the remembered set.
    m_hiddenExpanded.clear();
    for (const QPersistentModelIndex &index : std::as_const(m_expandedDuringLayout)) {
        if (index.isValid())
            m_hiddenExpanded << index;
    }
    m_expandedDuringLayout.clear();
    showTopLevel(hiddenExpanded());
    forgetShown(m_rows);
    endResetModel();
}
