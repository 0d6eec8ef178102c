/*
 * Tests the TreeModel base class through SmallTree, a subclass that rebuilds one fixed tree on
 * every updateModel. It covers indexes and parents, inserting nodes at given positions, node
 * positions, role numbering through setRoles, reading and writing items by role name, and
 * TreeNode's QML list of children. SmallTree registers a single role, "nameRole", and stores each
 * item's name as a dynamic property of that same name, which is where data and dataGet read it
 * from.
 */
#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "facility/treemodel.h"

namespace {

// Two top-level nodes "a" and "b"; "a" holds "a0" and "a1".
class SmallTree : public TreeModel
{
public:
    SmallTree()
    {
        // Roles are set before the first build so that "nameRole" already has a number when the
        // tester and views read the model.
        setRoles({"nameRole"});
        updateModel();
    }
    void updateModel() override
    {
        beginResetModel();
        // Old nodes are dropped inside the reset, so calling updateModel again yields "a" and "b"
        // once each rather than duplicates.
        clearTree();
        TreeNode *a = top("a");
        child(a, "a0");
        child(a, "a1");
        top("b");
        endResetModel();
    }
    int nameRole() const { return getRole("nameRole"); }
    // An index of the item in column 1, which the model never hands out itself.
    QModelIndex columnIndex(const QModelIndex &index) const { return createIndex(index.row(), 1, index.internalPointer()); }

private:
    TreeNode *top(const char *name)
    {
        auto *node = new TreeNode();
        node->setProperty("nameRole", name);
        // The node is created without a parent; appendTopLevel hangs it under the root, which then
        // becomes its parentItem.
        appendTopLevel(node);
        return node;
    }
    static void child(TreeNode *parent, const char *name)
    {
        auto *node = new TreeNode(parent);
        node->setProperty("nameRole", name);
        // A position of -1 appends at the end, as the "append under a" row expects.
        parent->insertNode(node, -1);
    }
};

QStringList names(const TreeModel &model, const QModelIndex &parent = QModelIndex())
{
    QStringList out;
    for (int row = 0; row < model.rowCount(parent); ++row)
        out << model.dataGet(model.index(row, 0, parent), "nameRole").toString();
    return out;
}

TreeNode *named(const char *name)
{
    auto *node = new TreeNode();
    node->setProperty("nameRole", name);
    return node;
}

} // namespace

class TestTreeModel : public QObject
{
    Q_OBJECT

private slots:
    void indexesAndParents();
    void insertNode_data();
    void insertNode();
    void positions();
    void roleNumbering();
    void dataGetAndSet();
    void nodeListProperty();
};

void TestTreeModel::indexesAndParents()
{
    SmallTree model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QModelIndex a = model.index(0, 0);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.rowCount(a), 2);
    QVERIFY(!model.index(0, 1).isValid());
    // Only column 0 holds children, so a column-1 index of "a" has none.
    QCOMPARE(model.rowCount(model.columnIndex(a)), 0);
    // A top-level node's parent node is the root, yet its parent index is invalid.
    QVERIFY(model.getNodeByIndex(a)->parentItem());
    QVERIFY(!model.parent(a).isValid());
    QCOMPARE(model.parent(model.index(1, 0, a)), a);
    QCOMPARE(model.columnCount(), 1);
    QVERIFY(!model.headerData(0, Qt::Horizontal).isValid());
    QCOMPARE(model.flags(QModelIndex()), Qt::NoItemFlags);
    QVERIFY(model.flags(a) & Qt::ItemIsSelectable);
    QVERIFY(!model.getNodeByIndex(QModelIndex()));
    // A second build replaces the tree rather than adding to it.
    model.updateModel();
    QCOMPARE(names(model), QStringList({"a", "b"}));
}

void TestTreeModel::insertNode_data()
{
    QTest::addColumn<bool>("underA");
    QTest::addColumn<int>("pos");
    QTest::addColumn<bool>("inserted");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("append at top") << false << -1 << true << QStringList{"a", "b", "new"};
    QTest::newRow("first at top") << false << 0 << true << QStringList{"new", "a", "b"};
    // Position 2, equal to the number of rows, is refused; only -1 appends, and no rowsInserted
    // signal is sent.
    QTest::newRow("pos equal to the count") << false << 2 << false << QStringList{"a", "b"};
    QTest::newRow("append under a") << true << -1 << true << QStringList{"a0", "a1", "new"};
    QTest::newRow("between under a") << true << 1 << true << QStringList{"a0", "new", "a1"};
}

void TestTreeModel::insertNode()
{
    QFETCH(bool, underA);
    QFETCH(int, pos);
    QFETCH(bool, inserted);
    QFETCH(QStringList, rows);
    SmallTree model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy added(&model, &TreeModel::rowsInserted);
    const QModelIndex parent = underA ? model.index(0, 0) : QModelIndex();
    TreeNode *node = named("new");
    QCOMPARE(model.insertNode(node, parent, pos), inserted);
    QCOMPARE(added.size(), inserted ? 1 : 0);
    QCOMPARE(names(model, parent), rows);
    if (inserted)
        QCOMPARE(model.getNodeByIndex(model.getIndexByNode(node)), node);
    else
        delete node;
    // A null node is always refused, whatever the parent or position.
    QVERIFY(!model.insertNode(nullptr, parent));
}

void TestTreeModel::positions()
{
    SmallTree model;
    TreeNode *a = model.getNodeByIndex(model.index(0, 0));
    TreeNode *a1 = model.getNodeByIndex(model.index(1, 0, model.index(0, 0)));
    TreeNode *root = a->parentItem();
    // The root sits at position 0 even though it has no index.
    QCOMPARE(root->pos(), 0);
    QCOMPARE(a1->pos(), 1);
    QCOMPARE(a->count(), 2);
    QCOMPARE(a->objectAt(2), nullptr);
    // Both out-of-range positions, one past the end and -1, give null instead of failing.
    QCOMPARE(a->objectAt(-1), nullptr);
    TreeNode unlisted(a);
    // A node that names a as its parent but was never inserted into a's list has no position (-1).
    QCOMPARE(unlisted.pos(), -1);
    // The root and null both map to an invalid index, matching the invalid parent index of
    // top-level rows.
    QVERIFY(!model.getIndexByNode(root).isValid());
    QVERIFY(!model.getIndexByNode(nullptr).isValid());
    QCOMPARE(model.getIndexByNode(a), model.index(0, 0));
    QCOMPARE(model.getIndexByNode(a1), model.index(1, 0, model.index(0, 0)));
    // A node put in front moves its later siblings: their rows follow at once.
    QVERIFY(model.insertNode(new TreeNode(), model.index(0, 0), 0));
    QCOMPARE(a1->pos(), 2);
    QCOMPARE(model.getIndexByNode(a1), model.index(2, 0, model.index(0, 0)));
}

void TestTreeModel::roleNumbering()
{
    SmallTree model;
    QCOMPARE(model.getRole("nameRole"), model.roleNames().key("nameRole"));
    QVERIFY(model.getRole("nameRole") > Qt::UserRole);
    QSignalSpy rolesChanged(&model, &TreeModel::rolesChanged);
    model.setRoles({"x", "y"});
    const int x = model.getRole("x");
    model.setRoles({"p", "q"});
    // Numbers keep counting across calls and are not reused: x and y took x and x+1, so p and q
    // get x+2 and x+3.
    QCOMPARE(model.getRole("p"), x + 2);
    QCOMPARE(model.getRole("q"), x + 3);
    QCOMPARE(model.getRole("x"), -1);
    QCOMPARE(model.roles().size(), 2);
    model.setRoles({});
    // Each of the three setRoles calls emits rolesChanged, the empty one included.
    QCOMPARE(rolesChanged.size(), 3);
    QVERIFY(model.roleNames().isEmpty());
    QCOMPARE(model.getRole("p"), -1);
}

void TestTreeModel::dataGetAndSet()
{
    SmallTree model;
    QSignalSpy changed(&model, &TreeModel::dataChanged);
    const QModelIndex b = model.index(1, 0);
    QCOMPARE(model.data(b, model.nameRole()), QVariant("b"));
    QVERIFY(!model.data(b, Qt::UserRole + 5000).isValid());
    QVERIFY(!model.dataGet(QModelIndex(), "nameRole").isValid());

    QVERIFY(model.dataSet(b, "B", "nameRole"));
    // The third argument of dataChanged lists the role numbers that were written.
    QCOMPARE(changed.takeFirst().at(2).value<QList<int>>(), QList<int>{model.nameRole()});
    QVERIFY(model.dataSet(b, 1, "other", {"nameRole", "unnamed"}));
    // Several names give several roles; "unnamed" has no number and is reported as -1, while the
    // value is still stored under the property "other".
    QCOMPARE(changed.takeFirst().at(2).value<QList<int>>(), QList<int>({model.nameRole(), -1}));
    QCOMPARE(model.dataGet(b, "other"), QVariant(1));
    QVERIFY(!model.dataSet(QModelIndex(), 1, "nameRole"));

    QVERIFY(model.setData(b, "again", model.nameRole()));
    QCOMPARE(changed.takeFirst().at(2).value<QList<int>>(), QList<int>{model.nameRole()});
    QCOMPARE(model.dataGet(b, "nameRole"), QVariant("again"));
    QVERIFY(!model.setData(QModelIndex(), "x", model.nameRole()));
    QVERIFY(changed.isEmpty());
    // A role without a name has no property to write; the item's data stay as they were.
    QVERIFY(model.setData(b, "lost", Qt::UserRole + 5000));
    // setData still reports success; any signal it sent is discarded so the spy counts only the
    // checks that follow.
    changed.clear();
    QCOMPARE(model.dataGet(b, "nameRole"), QVariant("again"));
    QVERIFY(!model.data(b, Qt::UserRole + 5000).isValid());

    // A model whose roles were never written: every name is -1.
    model.setRoles({});
    QVERIFY(model.dataSet(b, 2, "nameRole"));
    // With no roles, "nameRole" maps to -1, yet the property is written and the signal carries -1.
    QCOMPARE(changed.takeFirst().at(2).value<QList<int>>(), QList<int>{-1});
}

void TestTreeModel::nodeListProperty()
{
    TreeNode parent;
    QQmlListProperty<TreeNode> list = parent.nodes();
    auto *child = named("c");
    // Appending through the list property makes parent the child's parent item.
    list.append(&list, child);
    QCOMPARE(list.count(&list), 1);
    QCOMPARE(list.at(&list, 0), child);
    QCOMPARE(list.at(&list, 1), nullptr);
    QCOMPARE(child->parentItem(), &parent);
    QPointer<TreeNode> watched = child;
    list.clear(&list);
    QCOMPARE(parent.count(), 0);
    // clear removes the child and deletes it, which is why the QPointer becomes null.
    QVERIFY(!watched);
}

QTEST_GUILESS_MAIN(TestTreeModel)
#include "tst_treemodel.moc"
