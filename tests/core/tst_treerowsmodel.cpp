#include "core/treerowsmodel.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTest>

namespace {

// "a" with children "a.1", "a.2", and so on, names telling where each row stands.
QStandardItem *branch(const QString &name, int children, int depth)
{
    auto *item = new QStandardItem(name);
    if (depth > 0) {
        for (int c = 1; c <= children; ++c)
            item->appendRow(branch(name + "." + QString::number(c), children, depth - 1));
    }
    return item;
}

void fill(QStandardItemModel &source, int tops, int children, int depth)
{
    for (int t = 1; t <= tops; ++t)
        source.appendRow(branch(QString(QChar('a' + t - 1)), children, depth));
}

// What a tree view shows: depth-first, children right after their parent when it is open.
void expected(const QAbstractItemModel &source, const QModelIndex &parent, int depth,
              const std::function<bool(const QModelIndex &)> &open, QStringList &out)
{
    for (int r = 0; r < source.rowCount(parent); ++r) {
        const QModelIndex index = source.index(r, 0, parent);
        out << QString::number(depth) + ":" + index.data().toString();
        if (open(index))
            expected(source, index, depth + 1, open, out);
    }
}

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
    expected(source, QModelIndex(), 0, [&](const QModelIndex &index) {
        const int row = rows.rowOf(index);
        return row >= 0 && rows.isExpanded(row);
    }, out);
    return out;
}

int rowNamed(const TreeRowsModel &rows, const QString &name)
{
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (rows.index(r, 0).data().toString() == name)
            return r;
    }
    return -1;
}

class NameFilter : public QSortFilterProxyModel
{
public:
    QString hidden;
    void hide(const QString &prefix)
    {
        hidden = prefix;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        const QString name = sourceModel()->index(row, 0, parent).data().toString();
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
        fill(source, 3, 3, 3);
        TreeRowsModel rows;
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
        rows.setSourceModel(&source);
        QCOMPARE(shown(rows), (QStringList{"0:a", "0:b", "0:c"}));

        rows.expandAll();
        QStringList all;
        expected(source, QModelIndex(), 0, [](const QModelIndex &) { return true; }, all);
        QCOMPARE(rows.rowCount(), 3 + 9 + 27 + 81);
        QCOMPARE(shown(rows), all);
        // Leaves do not count as open.
        QVERIFY(!rows.isExpanded(rowNamed(rows, "a.1.1.1")));
        QVERIFY(!rows.index(rowNamed(rows, "a.1.1.1"), 0).data(TreeRowsModel::HasChildrenRole).toBool());

        for (int r = 0; r < rows.rowCount(); ++r)
            QCOMPARE(rows.rowOf(rows.sourceIndex(r)), r);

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
        QCOMPARE(before, (QStringList{"0:a", "1:a.1", "1:a.2", "2:a.2.1", "2:a.2.2", "0:b"}));

        rows.collapse(rowNamed(rows, "a"));
        QCOMPARE(shown(rows), (QStringList{"0:a", "0:b"}));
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
        filter.setRecursiveFilteringEnabled(false);
        TreeRowsModel rows;
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
        rows.setSourceModel(&filter);
        rows.expandAll();
        rows.collapse(rowNamed(rows, "c"));

        // Under an open row: shown, collapsed, after its earlier sibling's subtree.
        source.item(0)->insertRow(1, branch("a.new", 2, 1));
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
        QVERIFY(rowNamed(rows, "b") > rowNamed(rows, "a.2.2"));
        QVERIFY(!rows.isExpanded(rowNamed(rows, "b")));
        QCOMPARE(shown(rows), consistent(filter, rows));

        // A change of data reaches the row that shows it.
        QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
        source.item(1)->child(1)->setText("renamed");
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().data().toString(), QStringLiteral("renamed"));

        // A reset collapses everything.
        source.clear();
        fill(source, 2, 1, 1);
        QCOMPARE(shown(rows), (QStringList{"0:a", "0:b"}));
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
        QRandomGenerator random(38);
        int made = 0;
        for (int step = 0; step < 400; ++step) {
            const int count = rows.rowCount();
            const int row = count > 0 ? int(random.bounded(count)) : -1;
            const QModelIndex at = filter.mapToSource(rows.sourceIndex(row));
            QStandardItem *item = at.isValid() ? source.itemFromIndex(at) : nullptr;
            switch (random.bounded(8)) {
            case 0: rows.expand(row); break;
            case 1: rows.collapse(row); break;
            case 2: if (random.bounded(4) == 0) rows.expandAll(); break;
            case 3:
                if (item)
                    item->insertRow(int(random.bounded(item->rowCount() + 1)), branch("n" + QString::number(++made), 2, 1));
                break;
            case 4:
                if (item && item->parent())
                    item->parent()->removeRow(item->row());
                else if (item)
                    source.removeRow(item->row());
                break;
            case 5: filter.hide(item ? item->text() : QString()); break;
            case 6: filter.hide(QString()); break;
            default: if (item) item->setText(item->text() + "'"); break;
            }
            QCOMPARE(shown(rows), consistent(filter, rows));
        }
    }
};

QTEST_GUILESS_MAIN(TestTreeRowsModel)
#include "tst_treerowsmodel.moc"
