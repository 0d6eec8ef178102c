#pragma once

#include <QAbstractListModel>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QList>
#include <QSet>
#include <QTimer>

#include <vector>

// The rows of a tree model as a tree view shows them: every row whose ancestors are all
// expanded, once and in order, each with its depth. A table view over it draws the tree.
// Expanding the whole tree is one walk that adds each collapsed subtree as one block; a view
// that expands node by node copies every shown row at each node, which with thousands of
// rows made opening a tree take most of its time.
//
// Rows the source adds come collapsed and a reset collapses everything, as in a tree view; a
// collapsed row keeps the expansion of its subtree for when it is expanded again. Every role
// of the source reads through; depth, expanded and hasChildren are added.
//
// Expanding everything shows the first rows at once and the rest in slices, with the event
// loop running between them, so that a tree of a hundred thousand rows never holds the window
// for long. A change of the source while that goes on closes the row being expanded and opens
// it again afterwards: when expanding is over, everything the source then holds is expanded.
// Expanding or collapsing one row meanwhile first completes the expansion.
class TreeRowsModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel *sourceModel READ sourceModel WRITE setSourceModel NOTIFY sourceModelChanged)
    Q_PROPERTY(bool expanding READ isExpanding NOTIFY expandingChanged)

public:
    // Far above the roles a source model declares.
    enum Roles { DepthRole = Qt::UserRole + 0x10000, ExpandedRole, HasChildrenRole };

    explicit TreeRowsModel(QObject *parent = nullptr);

    QAbstractItemModel *sourceModel() const;
    void setSourceModel(QAbstractItemModel *model);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The source row a row shows (invalid outside the rows), and back (-1 when not shown).
    Q_INVOKABLE QModelIndex sourceIndex(int row) const;
    Q_INVOKABLE int rowOf(const QModelIndex &sourceIndex) const;

    Q_INVOKABLE bool isExpanded(int row) const;
    Q_INVOKABLE void expand(int row);
    Q_INVOKABLE void collapse(int row);
    Q_INVOKABLE void toggleExpanded(int row);
    Q_INVOKABLE void expandAll();
    Q_INVOKABLE void collapseAll();
    // Whether an expandAll still has rows to show; completeExpansion shows them at once.
    bool isExpanding() const { return m_walkPending; }
    Q_INVOKABLE void completeExpansion();
    // How an expansion is sliced: rows shown before the clock is looked at, then the time a
    // slice may take.
    Q_INVOKABLE void setSlicing(int rowsBeforeSlicing, int sliceMs);

signals:
    void sourceModelChanged();
    void expandingChanged();

private:
    // A row keeps its source index as a plain index, renumbered when rows move in beside it:
    // a persistent index for each of a hundred thousand rows made every change of the rows
    // a search through all of them.
    struct Row
    {
        QModelIndex index;
        int depth = 0;
        bool expanded = false;
        // Whether the source had children under the row when it was last looked at: expanding
        // everything again skips the leaves without asking the source about each.
        bool hasChildren = false;
    };

    // One open row of the depth-first walk that expands everything: the children of parent
    // from next on are still to be shown. Any change of the source stops the walk first, so
    // plain indexes hold.
    struct WalkLevel
    {
        QModelIndex parent;
        int next = 0;
        int count = 0;
        int depth = 0;
    };

    void connectSource();
    bool shows(const QModelIndex &index) const;
    // One past the last row of the subtree shown under row.
    int subtreeEnd(int row) const;
    // Appends the rows under parent as the view shows them: every one expanded when all is
    // true, else those named in expanded.
    void appendChildren(const QModelIndex &parent, int depth, bool all, const QSet<QModelIndex> &expanded,
                        std::vector<Row> &out) const;
    void appendRow(const QModelIndex &index, int depth, bool all, const QSet<QModelIndex> &expanded,
                   std::vector<Row> &out) const;
    // Replaces the rows with the source's top level, and below it the rows named in expanded.
    void showTopLevel(const QSet<QModelIndex> &expanded);
    // The hidden expanded rows, as plain indexes to look up.
    QSet<QModelIndex> hiddenExpanded() const;
    // Drops from the hidden expanded rows those block shows expanded, and any gone.
    void forgetShown(const std::vector<Row> &block);
    // Where the children of parent would be shown, -1 when they are not (collapsed parent,
    // or a parent that is not shown).
    int childrenStart(const QModelIndex &parent) const;
    void insertBlock(int at, std::vector<Row> &&rows);
    void removeBlock(int first, int end);
    void announceRow(int row, const QList<int> &roles);

    void sourceRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void sourceRowsRemoved(const QModelIndex &parent, int first, int last);
    // The shown children of parent from source row from on have moved by delta.
    void renumberChildren(const QModelIndex &parent, int from, int delta);
    void sourceRowsInserted(const QModelIndex &parent, int first, int last);
    void sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles);

    void sourceLayoutAboutToChange();
    void sourceLayoutChanged();

    // Shows more of an expandAll: within a slice of time, or all of it when budgeted is false.
    void walk(bool budgeted);
    // Stops expanding everything. A row being expanded is closed first, so that no row shows
    // only part of its children; resume then expands everything again later.
    void stopWalk(bool resume);
    void setWalkPending(bool pending);

    QPointer<QAbstractItemModel> m_source;
    std::vector<Row> m_rows;
    // Expanded rows hidden under a collapsed one (persistent indexes change their hash as rows
    // move, so they are kept in a list and hashed only while looked up).
    QList<QPersistentModelIndex> m_hiddenExpanded;
    // Every expanded row while the source rearranges itself.
    QList<QPersistentModelIndex> m_expandedDuringLayout;
    QList<QMetaObject::Connection> m_connections;
    // Where the last search for a source row ended: lookups mostly go to neighbouring rows.
    mutable int m_lastFound = 0;

    // The expandAll under way: the open rows of the walk (empty between two subtrees), the
    // row the walk started under, and where its next rows go or its next search starts.
    bool m_walkPending = false;
    std::vector<WalkLevel> m_walk;
    int m_walkRoot = -1;
    int m_walkAt = 0;
    QTimer m_walkSlice;
    int m_rowsBeforeSlicing;
    int m_sliceMs;
};
