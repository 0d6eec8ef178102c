/*
 * Tests TreeRowsModel, which lays a tree source out as one flat list of rows with depth, expanded
 * and has-children roles, the way a tree view shows it. Trees are built with names that give each
 * row's path, such as "a.2.1", sometimes behind NameFilter. The flat rows, written as
 * "depth:name", are compared with a depth-first walk of the source that descends wherever the flat
 * model reports an open row. Cases cover expand and collapse memory; inserts, removals, filtering
 * and resets in the source; expansion of a large tree in slices that finishes while QTRY lets
 * events run; and 400 seeded random steps.
 */
#include "core/treerowsmodel.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QRegularExpression>
#include <QTest>

namespace {

// "a" with children "a.1", "a.2", and so on, names telling where each row stands.
QStandardItem *branch(const QString &name, int children, int depth)
{
    // A node at depth 0 is a leaf, and each level above it has the given number of children, so
    // branch("a", 3, 3) holds 1 + 3 + 9 + 27 = 40 rows.
    auto *item = new QStandardItem(name);
    if (depth > 0) {
        for (int c = 1; c <= children; ++c)
            item->appendRow(branch(name + "." + QString::number(c), children, depth - 1));
    }
    return item;
}

// Top-level names run from "a", so t = 3 gives "c".
void fill(QStandardItemModel &source, int tops, int children, int depth)
{
    for (int t = 1; t <= tops; ++t)
        source.appendRow(branch(QString(QChar('a' + t - 1)), children, depth));
}

// What a tree view shows: depth-first, children right after their parent when it is open.
void expected(const QAbstractItemModel &source, const QModelIndex &parent, int depth,
              const std::function<bool(const QModelIndex &)> &open, QStringList &out)
{
    // Each row is written as "depth:name", and its children follow only when open says so, as in a
    // view.
    for (int r = 0; r < source.rowCount(parent); ++r) {
        const QModelIndex index = source.index(r, 0, parent);
        out << QString::number(depth) + ":" + index.data().toString();
        if (open(index))
            expected(source, index, depth + 1, open, out);
    }
}

// Reads the flat list top to bottom in the same "depth:name" form, taking the depth from
// DepthRole.
QStringList shown(const TreeRowsModel &rows)
{
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QModelIndex index = rows.index(r, 0);
        out << index.data(TreeRowsModel::DepthRole).toString() + ":" + index.data().toString();
    }
    return out;
}

// The rows as a tree view would show them with the model's own open rows.
QStringList consistent(const QAbstractItemModel &source, const TreeRowsModel &rows)
{
    QStringList out;
    // A source row counts as open only when the flat model has a row for it and marks that row
    // expanded; rows without one, such as those under a closed parent, are not descended into.
    expected(source, QModelIndex(), 0, [&](const QModelIndex &index) {
        const int row = rows.rowOf(index);
        return row >= 0 && rows.isExpanded(row);
    }, out);
    return out;
}

// The first flat row with that display text, or -1.
int rowNamed(const TreeRowsModel &rows, const QString &name)
{
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (rows.index(r, 0).data().toString() == name)
            return r;
    }
    return -1;
}

// Hides the row named by the prefix and, since names carry their path, every row below it:
// hide("b") drops "b" and "b.1.2", while hide("b.2") keeps "b".
class NameFilter : public QSortFilterProxyModel
{
public:
    QString hidden;
    void hide(const QString &prefix)
    {
        hidden = prefix;
        // invalidateFilter makes the proxy re-run the filter and announce the rows it removes or
        // brings back, which the flat model must follow.
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        const QString name = sourceModel()->index(row, 0, parent).data().toString();
        // An empty prefix accepts every row.
        return hidden.isEmpty() || !(name == hidden || name.startsWith(hidden + "."));
    }
};

} // namespace

class TestTreeRowsModel : public QObject
{
    Q_OBJECT

private slots:
    void showsTheTreeAsAViewDoes()
    {
        QStandardItemModel source;
        // Three top rows with three children each, three levels deep; only the top rows show at
        // first.
        fill(source, 3, 3, 3);
        TreeRowsModel rows;
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
        rows.setSourceModel(&source);
        QCOMPARE(shown(rows), (QStringList{"0:a", "0:b", "0:c"}));

        rows.expandAll();
        QStringList all;
        expected(source, QModelIndex(), 0, [](const QModelIndex &) { return true; }, all);
        // 3 + 9 + 27 + 81 rows once everything is open.
        QCOMPARE(rows.rowCount(), 3 + 9 + 27 + 81);
        QCOMPARE(shown(rows), all);
        // Leaves do not count as open.
        QVERIFY(!rows.isExpanded(rowNamed(rows, "a.1.1.1")));
        QVERIFY(!rows.index(rowNamed(rows, "a.1.1.1"), 0).data(TreeRowsModel::HasChildrenRole).toBool());

        // sourceIndex and rowOf map each flat row to its source index and back again.
        for (int r = 0; r < rows.rowCount(); ++r)
            QCOMPARE(rows.rowOf(rows.sourceIndex(r)), r);

        // collapseAll leaves only the top rows.
        rows.collapseAll();
        QCOMPARE(shown(rows), (QStringList{"0:a", "0:b", "0:c"}));
    }

    // Collapsing a row and opening it again brings back what was open under it.
    void collapsedRowKeepsItsSubtree()
    {
        QStandardItemModel source;
        fill(source, 2, 2, 3);
        TreeRowsModel rows;
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
        rows.setSourceModel(&source);
        rows.expand(rowNamed(rows, "a"));
        rows.expand(rowNamed(rows, "a.2"));
        const QStringList before = shown(rows);
        // Expanding "a" and then "a.2" shows a.2's children at depth 2, themselves still closed.
        QCOMPARE(before, (QStringList{"0:a", "1:a.1", "1:a.2", "2:a.2.1", "2:a.2.2", "0:b"}));

        rows.collapse(rowNamed(rows, "a"));
        QCOMPARE(shown(rows), (QStringList{"0:a", "0:b"}));
        // Toggling the collapsed "a" opens it again with "a.2" still open under it.
        rows.toggleExpanded(rowNamed(rows, "a"));
        QCOMPARE(shown(rows), before);
        QVERIFY(rows.index(rowNamed(rows, "a.2"), 0).data(TreeRowsModel::ExpandedRole).toBool());

        // After collapsing everything nothing is remembered.
        rows.collapseAll();
        rows.expand(rowNamed(rows, "a"));
        QCOMPARE(shown(rows), (QStringList{"0:a", "1:a.1", "1:a.2", "0:b"}));
    }

    // Rows the source adds, removes or filters out land where a view shows them.
    void followsTheSource()
    {
        QStandardItemModel source;
        fill(source, 3, 2, 2);
        NameFilter filter;
        filter.setSourceModel(&source);
        // Without recursive filtering, a rejected row hides its whole subtree and a passing child
        // never keeps a rejected parent.
        filter.setRecursiveFilteringEnabled(false);
        TreeRowsModel rows;
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
        rows.setSourceModel(&filter);
        rows.expandAll();
        // "c" is closed so that an insert under a closed row can be checked.
        rows.collapse(rowNamed(rows, "c"));

        // Under an open row: shown, collapsed, after its earlier sibling's subtree.
        source.item(0)->insertRow(1, branch("a.new", 2, 1));
        // Inserted at row 1 of "a", the new row lands after a.1 and its open children (a, a.1,
        // a.1.1, a.1.2), so a.new is flat row 4.
        QCOMPARE(shown(rows).mid(0, 5), (QStringList{"0:a", "1:a.1", "2:a.1.1", "2:a.1.2", "1:a.new"}));
        QVERIFY(!rows.isExpanded(rowNamed(rows, "a.new")));
        QCOMPARE(shown(rows), consistent(filter, rows));
        // Under a collapsed row: not shown.
        source.item(2)->appendRow(branch("c.new", 1, 1));
        QCOMPARE(rowNamed(rows, "c.new"), -1);
        // At the top.
        source.insertRow(0, branch("first", 1, 1));
        QCOMPARE(shown(rows).first(), QStringLiteral("0:first"));
        QCOMPARE(shown(rows), consistent(filter, rows));

        // Removed with its subtree.
        source.item(1)->removeRow(0);
        QCOMPARE(rowNamed(rows, "a.1"), -1);
        QCOMPARE(rowNamed(rows, "a.1.1"), -1);
        QCOMPARE(shown(rows), consistent(filter, rows));

        // Filtered out and back: the rows come back collapsed, in place.
        filter.hide("b");
        QCOMPARE(rowNamed(rows, "b"), -1);
        QCOMPARE(rowNamed(rows, "b.1"), -1);
        filter.hide(QString());
        // Once the filter is cleared, "b" comes back after a.2.2, the last row of the open subtree
        // of "a".
        QVERIFY(rowNamed(rows, "b") > rowNamed(rows, "a.2.2"));
        QVERIFY(!rows.isExpanded(rowNamed(rows, "b")));
        QCOMPARE(shown(rows), consistent(filter, rows));

        // A change of data reaches the row that shows it.
        QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
        // item(1) is "a", and its row 1 is now "a.2", since "a.1" was removed and "a.new" sits at
        // row 0.
        source.item(1)->child(1)->setText("renamed");
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().data().toString(), QStringLiteral("renamed"));

        // A reset collapses everything.
        source.clear();
        fill(source, 2, 1, 1);
        QCOMPARE(shown(rows), (QStringList{"0:a", "0:b"}));
    }

    // Expanding a large tree shows the first rows at once and the rest in slices; once done the
    // rows are the whole tree, each once, in order.
    void expandsALargeTreeInSlices()
    {
        QStandardItemModel source;
        // Three top rows with six children over three levels give 3 × (1 + 6 + 36 + 216) = 777
        // rows when fully open.
        fill(source, 3, 6, 3);
        TreeRowsModel rows;
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
        rows.setSourceModel(&source);
        // With setSlicing(1, 0), expandAll shows only a first part at once, and the rest follows
        // while QTRY_VERIFY lets events run.
        rows.setSlicing(1, 0);
        QSignalSpy expanding(&rows, &TreeRowsModel::expandingChanged);
        rows.expandAll();
        QStringList all;
        expected(source, QModelIndex(), 0, [](const QModelIndex &) { return true; }, all);
        // So far: the first rows of the whole tree, then the top-level rows still closed.
        QVERIFY(rows.isExpanding());
        const QStringList first = shown(rows);
        QVERIFY(first.size() > 5 && first.size() < all.size());
        // Expansion has not reached "b" and "c" yet, so they are the last two rows, still closed,
        // after the open part of "a".
        QCOMPARE(first.mid(first.size() - 2), (QStringList{"0:b", "0:c"}));
        // The rows before them match the start of the fully open walk.
        QCOMPARE(first.mid(0, first.size() - 2), all.mid(0, first.size() - 2));
        QTRY_VERIFY(!rows.isExpanding());
        // expandingChanged fires once at the start and once when the expansion is done.
        QCOMPARE(expanding.size(), 2);
        QCOMPARE(shown(rows), all);

        // Completed at once on request.
        rows.collapseAll();
        rows.expandAll();
        QVERIFY(rows.isExpanding());
        // completeExpansion finishes the pending work at once.
        rows.completeExpansion();
        QVERIFY(!rows.isExpanding());
        QCOMPARE(shown(rows), all);
    }

    // Whatever happens while a large tree is being expanded, the rows stay what a view shows,
    // and once it is done everything the source then holds is expanded, unless the change
    // itself collapsed.
    void staysConsistentWhileExpandingInSlices_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("allExpanded");
        QTest::newRow("rows added under an open row") << 0 << true;
        QTest::newRow("rows removed") << 1 << true;
        QTest::newRow("rows filtered out") << 2 << true;
        QTest::newRow("filtered rows back") << 3 << true;
        QTest::newRow("one row collapsed") << 4 << false;
        QTest::newRow("one row expanded") << 5 << true;
        QTest::newRow("everything collapsed") << 6 << false;
        QTest::newRow("source reset") << 7 << false;
    }

    void staysConsistentWhileExpandingInSlices()
    {
        QFETCH(int, change);
        QFETCH(bool, allExpanded);
        QStandardItemModel source;
        fill(source, 3, 6, 3);
        NameFilter filter;
        filter.setSourceModel(&source);
        TreeRowsModel rows;
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
        rows.setSourceModel(&filter);
        // "b.2" is hidden before the expansion so that case 3 can bring it back midway.
        if (change == 3)
            filter.hide("b.2");
        rows.setSlicing(1, 0);
        rows.expandAll();
        // The first slice ends part of the way through "a", within "a.2".
        QVERIFY(rows.isExpanding());
        QVERIFY(rowNamed(rows, "a.2.1") >= 0);
        QCOMPARE(rowNamed(rows, "a.3"), -1);
        // Holds the flat row of "a.1" in case 4 and stays -1 otherwise, which the check below uses
        // to tell whether "a.1" is expected closed.
        int collapsed = -1;
        switch (change) {
        // Inserts under "a.2", the row the first slice has reached.
        case 0: source.item(0)->child(1)->insertRow(1, branch("a.2.new", 2, 2)); break;
        case 1: source.item(0)->child(1)->removeRow(0); break;
        case 2: filter.hide("a.2"); break;
        case 3: filter.hide(QString()); break;
        case 4:
            rows.collapse(rowNamed(rows, "a.1"));
            collapsed = rowNamed(rows, "a.1");
            break;
        case 5: rows.expand(rowNamed(rows, "c")); break;
        case 6: rows.collapseAll(); break;
        default:
            source.clear();
            fill(source, 2, 3, 2);
            break;
        }
        // The rows must match a view right after the change, while expansion is still pending, and
        // again once it ends.
        QCOMPARE(shown(rows), consistent(filter, rows));
        QTRY_VERIFY(!rows.isExpanding());
        QCOMPARE(shown(rows), consistent(filter, rows));
        QStringList all;
        // Where the change collapsed something, the model's own open rows are the reference;
        // otherwise every row is expected open except "a.1" after case 4.
        expected(filter, QModelIndex(), 0, [&](const QModelIndex &index) {
            return !allExpanded ? rows.rowOf(index) >= 0 && rows.isExpanded(rows.rowOf(index))
                                : index.data().toString() != "a.1" || collapsed < 0;
        }, all);
        QCOMPARE(shown(rows), all);
        if (allExpanded) {
            // Every row with children is open and every leaf is not.
            for (int r = 0; r < rows.rowCount(); ++r)
                QCOMPARE(rows.isExpanded(r), rows.index(r, 0).data(TreeRowsModel::HasChildrenRole).toBool());
        }
        if (change == 4) {
            QVERIFY(!rows.isExpanded(rowNamed(rows, "a.1")));
            // "c.6.6.6", the deepest row under the last top row, shows that expansion went on past
            // the collapsed "a.1".
            QVERIFY(rowNamed(rows, "c.6.6.6") >= 0);
        }
        // After collapseAll or a reset no row deeper than 0 remains, so no "depth:name" text
        // starts with a digit from 1 to 9.
        if (change == 6 || change == 7)
            QCOMPARE(shown(rows).filter(QRegularExpression("^[1-9]")), QStringList());
    }

    // Random edits, expansions and filters: after each, the rows are what a view shows.
    void staysConsistentUnderRandomChanges()
    {
        QStandardItemModel source;
        fill(source, 4, 3, 3);
        NameFilter filter;
        filter.setSourceModel(&source);
        TreeRowsModel rows;
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
        rows.setSourceModel(&filter);
        // A fixed seed makes the 400 steps the same on every run.
        QRandomGenerator random(38);
        int made = 0;
        for (int step = 0; step < 400; ++step) {
            const int count = rows.rowCount();
            const int row = count > 0 ? int(random.bounded(count)) : -1;
            const QModelIndex at = filter.mapToSource(rows.sourceIndex(row));
            // item stays null whenever no valid source index comes back, and the steps that need a
            // row then do nothing.
            QStandardItem *item = at.isValid() ? source.itemFromIndex(at) : nullptr;
            switch (random.bounded(8)) {
            case 0: rows.expand(row); break;
            case 1: rows.collapse(row); break;
            // expandAll runs on only a quarter of these draws.
            case 2: if (random.bounded(4) == 0) rows.expandAll(); break;
            case 3:
                if (item)
                    item->insertRow(int(random.bounded(item->rowCount() + 1)), branch("n" + QString::number(++made), 2, 1));
                break;
            case 4:
                // A row with a parent is removed through that parent, a top-level row through the
                // source.
                if (item && item->parent())
                    item->parent()->removeRow(item->row());
                else if (item)
                    source.removeRow(item->row());
                break;
            // Hides the chosen row by its name, or clears the filter when there is no row.
            case 5: filter.hide(item ? item->text() : QString()); break;
            case 6: filter.hide(QString()); break;
            // Appending a mark renames the row, which reaches the flat model as a data change.
            default: if (item) item->setText(item->text() + "'"); break;
            }
            // Checked after every step, so a failure points at the step that broke consistency.
            QCOMPARE(shown(rows), consistent(filter, rows));
        }
    }
};

// The moc include is needed because the Q_OBJECT test class lives in this .cpp.
QTEST_GUILESS_MAIN(TestTreeRowsModel)
#include "tst_treerowsmodel.moc"
