/*
 * Tests TreeFilterProxyModel over a small two-panel tree. The table-driven case runs a scripted
 * list of operations on the proxy and compares the depth-first list of visible display texts with
 * the expected one. The other cases check several things: that setFilter refuses roles never
 * declared and emits a reset only when asked, that the proxy follows source edits while
 * dynamicFilter is on, that reads and writes by role name reach a source offering dataGet and
 * dataSet through the meta-object, and that selectRows selects one clipped range. Most cases
 * attach a QAbstractItemModelTester before setModel, so every change the proxy announces is also
 * checked against the item-model rules.
 */
#include "core/treefilterproxymodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

namespace {

// The operation texts below write these roles as plain numbers, so "decl 257 0 -1" declares a
// filter on DescriptionRole; 257 is Qt::UserRole + 1.
enum Roles { DescriptionRole = 257, ZoneDescriptionRole = 271, AreaDescriptionRole = 272 };

// Stands in for the tree model of the facility layer: the proxy reaches its role-name
// access through the meta-object.
class TreeModel : public QStandardItemModel
{
    Q_OBJECT
public:
    using QStandardItemModel::QStandardItemModel;
    // Answers with the row's display text, a slash and the role name, for example
    // "devOffice/descriptionRole", so a test sees both the source row the proxy mapped to and the
    // name it passed on; an invalid index gives an invalid QVariant.
    Q_INVOKABLE QVariant dataGet(const QModelIndex &index, const QByteArray &roleName)
    {
        return index.isValid() ? QVariant(index.data(Qt::DisplayRole).toString() + "/" + roleName) : QVariant();
    }
    // Keeps the role name and affected roles for the test to inspect, then writes the value to
    // DescriptionRole whatever name arrived, and returns what setData returns.
    Q_INVOKABLE bool dataSet(const QModelIndex &index, const QVariant &value, const QByteArray &roleName,
                             const QStringList &affectedRoles = QStringList())
    {
        lastRoleName = roleName;
        lastAffected = affectedRoles;
        return setData(index, value, DescriptionRole);
    }
    QByteArray lastRoleName;
    QStringList lastAffected;
};

// Builds one row with the name as display text and the description, zone and area texts in their
// roles; a missing zone or area is stored as empty text.
QStandardItem *node(const QString &name, const QString &desc, const QString &zone = {}, const QString &area = {})
{
    auto *item = new QStandardItem(name);
    item->setData(desc, DescriptionRole);
    item->setData(zone, ZoneDescriptionRole);
    item->setData(area, AreaDescriptionRole);
    return item;
}

// The texts are chosen for the cases: "hall" sits in devHall's description, devOffice's zone and
// devStore's area. devCapital has "Hall" with a capital for the case tests, and devEmpty has empty
// text in all three roles.
void fillTree(QStandardItemModel &model)
{
    QStandardItem *a = node("panelA", "Panel A");
    a->appendRow(node("devHall", "hall", "north", "ground"));
    a->appendRow(node("devOffice", "office", "hall way", "first"));
    a->appendRow(node("devStore", "store", "south", "main hall"));
    a->appendRow(node("devEmpty", "", "", ""));
    QStandardItem *b = node("panelB", "Panel B");
    b->appendRow(node("devCapital", "Hall", "x", "y"));
    model.appendRow(a);
    model.appendRow(b);
}

// Depth-first, parent before its children, column 0 only; it descends under every row the model
// reports, so a hidden row and everything below it are absent from the list.
void collect(const QAbstractItemModel &model, const QModelIndex &parent, QStringList &out)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex idx = model.index(row, 0, parent);
        out << idx.data(Qt::DisplayRole).toString();
        collect(model, idx, out);
    }
}

QStringList visible(const QAbstractItemModel &model)
{
    QStringList out;
    collect(model, QModelIndex(), out);
    return out;
}

// What visible() yields when nothing is filtered: each panel followed by its devices, in source
// order.
const QStringList allRows{"panelA", "devHall", "devOffice", "devStore", "devEmpty", "panelB", "devCapital"};

// Operations, one per text: "decl role exact orRole", "set role enable v1|v2|...", "reset", "refresh".
void apply(TreeFilterProxyModel &proxy, const QStringList &ops)
{
    // Each text is split on single spaces, so "set 257 1 " gives an empty fourth field and thus
    // one empty value, while "hal|hall" gives two values. For "decl" the fields are the role, the
    // exact flag (1 or 0) and the orRole passed to insertFilter.
    for (const QString &op : ops) {
        const QStringList p = op.split(' ');
        if (p[0] == "decl") {
            proxy.insertFilter(p[1].toInt(), p[2] == "1", p[3].toInt());
        } else if (p[0] == "set") {
            QVariantList values;
            for (const QString &v : p.value(3).split('|'))
                values << v;
            // On a refused setFilter, QVERIFY records the failure and returns from apply, so the
            // remaining operations are skipped.
            QVERIFY(proxy.setFilter(p[1].toInt(), p[2] == "1", values));
        } else if (p[0] == "reset") {
            proxy.resetFilters();
        } else if (p[0] == "refresh") {
            proxy.refreshFilters();
        }
    }
}

} // namespace

class TestTreeFilterProxyModel : public QObject
{
    Q_OBJECT

private slots:
    void filtering_data()
    {
        QTest::addColumn<QStringList>("ops");
        QTest::addColumn<QStringList>("expected");

        // With no filter declared every row stays.
        QTest::newRow("nothing declared") << QStringList{} << allRows;
        // A declared filter hides nothing until setFilter enables it.
        QTest::newRow("declared, never enabled") << QStringList{"decl 257 0 -1"} << allRows;
        // Three roles share orRole 257 and only 257 is enabled with "hall", yet devOffice passes
        // through its zone "hall way" and devStore through its area "main hall". devCapital's
        // "Hall" fails on case, so panelB has no passing row and goes.
        QTest::newRow("or group: own, zone or area contains")
            << QStringList{"decl 257 0 257", "decl 271 0 257", "decl 272 0 257", "set 257 1 hall"}
            << QStringList{"panelA", "devHall", "devOffice", "devStore"};
        // Only devCapital holds "Hall", so panelB stays as its parent and panelA, with no passing
        // row, goes.
        QTest::newRow("case-sensitive contains")
            << QStringList{"decl 257 0 -1", "set 257 1 Hall"} << QStringList{"panelB", "devCapital"};
        // Even devEmpty, whose description is empty, is hidden by an empty contains value.
        QTest::newRow("empty contains value matches nothing")
            << QStringList{"decl 257 0 -1", "set 257 1 "} << QStringList{};
        // An exact empty value passes devEmpty only, and panelA is kept as its parent.
        QTest::newRow("exact empty value matches empty cell")
            << QStringList{"decl 257 1 -1", "set 257 1 "} << QStringList{"panelA", "devEmpty"};
        // "hal" equals no description and "hall" equals only devHall's; devCapital's "Hall"
        // differs in case.
        QTest::newRow("exact needs the whole text")
            << QStringList{"decl 257 1 -1", "set 257 1 hal|hall"} << QStringList{"panelA", "devHall"};
        QTest::newRow("parent shown for a passing child")
            << QStringList{"decl 271 1 -1", "set 271 1 south"} << QStringList{"panelA", "devStore"};
        // Both panel descriptions contain "Panel" but none of their children's do, so the devices
        // are hidden under the shown panels.
        QTest::newRow("parent passing keeps only passing children")
            << QStringList{"decl 257 0 -1", "set 257 1 Panel"} << QStringList{"panelA", "panelB"};
        // Containing "o" passes "office" and "store"; of these, only devStore's zone is exactly
        // "south".
        QTest::newRow("two filters must both match")
            << QStringList{"decl 257 0 -1", "decl 271 1 -1", "set 257 1 o", "set 271 1 south"}
            << QStringList{"panelA", "devStore"};
        // Setting the same role with enable 0 switches it off again.
        QTest::newRow("switched off again")
            << QStringList{"decl 257 0 -1", "set 257 1 Hall", "set 257 0 Hall"} << allRows;
        QTest::newRow("resetFilters disables all")
            << QStringList{"decl 257 0 -1", "decl 271 0 -1", "set 257 1 Hall", "set 271 1 x", "reset"} << allRows;
        // Declaring role 257 again leaves it disabled, so after refreshFilters every row is back.
        QTest::newRow("redeclaring disables and replaces")
            << QStringList{"decl 257 0 -1", "set 257 1 Hall", "decl 257 1 -1", "refresh"} << allRows;
    }

    void filtering()
    {
        QFETCH(QStringList, ops);
        QFETCH(QStringList, expected);
        QStandardItemModel source;
        fillTree(source);
        TreeFilterProxyModel proxy;
        // The tester is attached before setModel so that the model switch itself is checked too.
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        proxy.setModel(&source);
        apply(proxy, ops);
        QCOMPARE(visible(proxy), expected);
    }

    void setFilterRefusesUndeclaredRoles()
    {
        QStandardItemModel source;
        fillTree(source);
        TreeFilterProxyModel proxy;
        proxy.setModel(&source);
        QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
        // With no declared filter for DescriptionRole the call returns false and changes nothing.
        QVERIFY(!proxy.setFilter(DescriptionRole, true, QVariant("hall")));
        proxy.insertFilter(ZoneDescriptionRole, false);
        // Declaring another role does not make DescriptionRole acceptable.
        QVERIFY(!proxy.setFilter(DescriptionRole, true, QVariant("hall")));
        QCOMPARE(resets.count(), 0);
        QCOMPARE(visible(proxy), allRows);

        // Asking for an undeclared role gives a default entry: disabled, orRole 0, no values.
        const TreeFilterProxyModel::FilterEntry undeclared = proxy.filter(DescriptionRole);
        QVERIFY(!undeclared.enabled);
        QCOMPARE(undeclared.orRole, 0);
        QVERIFY(undeclared.values.isEmpty());

        // With the last argument false the call succeeds but emits no modelReset.
        QVERIFY(proxy.setFilter(ZoneDescriptionRole, true, QVariant("north"), false));
        QCOMPARE(resets.count(), 0);
        // The same call with the default emits exactly one reset, after which only devHall passes,
        // with panelA kept as its parent.
        QVERIFY(proxy.setFilter(ZoneDescriptionRole, true, QVariant("north")));
        QCOMPARE(resets.count(), 1);
        QCOMPARE(visible(proxy), (QStringList{"panelA", "devHall"}));
    }

    void followsSourceChangesWhenDynamic()
    {
        QStandardItemModel source;
        fillTree(source);
        TreeFilterProxyModel proxy;
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The spy is made before setModel so the one modelChanged from setModel is counted.
        QSignalSpy modelChanged(&proxy, &TreeFilterProxyModel::modelChanged);
        proxy.setModel(&source);
        QCOMPARE(modelChanged.count(), 1);
        QCOMPARE(proxy.getModel(), &source);
        QVERIFY(proxy.property("dynamicFilter").toBool());
        proxy.insertFilter(DescriptionRole, false);
        proxy.setFilter(DescriptionRole, true, QVariant("hall"));
        QCOMPARE(visible(proxy), (QStringList{"panelA", "devHall"}));

        // With dynamicFilter on, the source's change alone is enough: devOffice now contains
        // "hall" and appears without refreshFilters.
        source.item(0)->child(1)->setData("small hall", DescriptionRole);
        QCOMPARE(visible(proxy), (QStringList{"panelA", "devHall", "devOffice"}));
        // Row 0 of panelA is devHall, and removing it drops it from the proxy.
        source.item(0)->removeRow(0);
        QCOMPARE(visible(proxy), (QStringList{"panelA", "devOffice"}));
        // Below a hidden parent the base class does not look; refreshFilters does.
        source.item(1)->child(0)->setData("small hall", DescriptionRole);
        proxy.refreshFilters();
        QCOMPARE(visible(proxy), (QStringList{"panelA", "devOffice", "panelB", "devCapital"}));

        // With dynamicFilter off, the next edit is not filtered again, so devCapital stays shown
        // with "nothing" until refreshFilters hides it, and panelB with it.
        proxy.setProperty("dynamicFilter", false);
        source.item(1)->child(0)->setData("nothing", DescriptionRole);
        QCOMPARE(visible(proxy), (QStringList{"panelA", "devOffice", "panelB", "devCapital"}));
        proxy.refreshFilters();
        QCOMPARE(visible(proxy), (QStringList{"panelA", "devOffice"}));
    }

    void editingThroughTheProxy()
    {
        TreeModel source;
        fillTree(source);
        TreeFilterProxyModel proxy;
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        proxy.setModel(&source);
        proxy.insertFilter(DescriptionRole, false);
        proxy.setFilter(DescriptionRole, true, QVariant("o"));
        // Visible: panelA > devOffice, devStore.
        const QModelIndex office = proxy.index(0, 0, proxy.index(0, 0));
        QCOMPARE(office.data().toString(), QString("devOffice"));

        // dataGet reaches the source's dataGet with the mapped source index, as the row name in
        // the answer shows.
        QCOMPARE(proxy.dataGet(office, "descriptionRole"), QVariant("devOffice/descriptionRole"));
        QVERIFY(!proxy.dataGet(QModelIndex(), "descriptionRole").isValid());

        // The role name and affected roles arrive unchanged; TreeModel writes the value to the
        // DescriptionRole of devOffice, row 1 under panelA.
        QVERIFY(proxy.dataSet(office, "big office", "descriptionRole", {"a", "b"}));
        QCOMPARE(source.lastRoleName, QByteArray("descriptionRole"));
        QCOMPARE(source.lastAffected, (QStringList{"a", "b"}));
        QCOMPARE(source.item(0)->child(1)->data(DescriptionRole).toString(), QString("big office"));

        QSignalSpy changed(&proxy, &QAbstractItemModel::dataChanged);
        // "post office" still contains "o", so the row keeps passing and office can still be used
        // below.
        QVERIFY(proxy.updateIndex(office, "post office", DescriptionRole));
        QVERIFY(changed.count() >= 1);
        // The change is announced for the proxy index itself, with an empty role list.
        QCOMPARE(changed.last().at(0).value<QModelIndex>(), office);
        QVERIFY(changed.last().at(2).value<QList<int>>().isEmpty());
        QCOMPARE(source.item(0)->child(1)->data(DescriptionRole).toString(), QString("post office"));

        // Removing office removes devOffice from the source, leaving devStore at row 1.
        QVERIFY(proxy.removeIndex(office));
        QCOMPARE(source.item(0)->rowCount(), 3);
        QCOMPARE(source.item(0)->child(1)->text(), QString("devStore"));

        // After the removal, the first visible child of panelA is devStore; inserting there adds
        // one source row under panelA.
        QVERIFY(proxy.insertIndex(proxy.index(0, 0, proxy.index(0, 0))));
        QCOMPARE(source.item(0)->rowCount(), 4);
    }

    // Select all: the rows as one range after a clear (current index dropped too), clipped
    // to the rows there are.
    void selectRowsTakesOneClippedRange()
    {
        QStandardItemModel source;
        fillTree(source);
        TreeFilterProxyModel proxy;
        proxy.setModel(&source);
        QItemSelectionModel selection(&proxy);
        // A current index is set on a child row so the check after selectRows can show that it is
        // dropped.
        selection.setCurrentIndex(proxy.index(0, 0, proxy.index(0, 0)), QItemSelectionModel::Select);
        QSignalSpy changes(&selection, &QItemSelectionModel::selectionChanged);

        // Rows -5 to 10 are clipped to the two top-level rows, and the test expects two
        // selectionChanged signals for it.
        proxy.selectRows(&selection, -5, 10);
        QCOMPARE(selection.selectedIndexes(), (QModelIndexList{proxy.index(0, 0), proxy.index(1, 0)}));
        QCOMPARE(changes.count(), 2);
        QVERIFY(!selection.currentIndex().isValid());

        proxy.selectRows(&selection, 1, 1);
        QCOMPARE(selection.selectedIndexes(), QModelIndexList{proxy.index(1, 0)});
        // A first row past the last row leaves the selection empty.
        proxy.selectRows(&selection, 1, 0);
        QVERIFY(selection.selectedIndexes().isEmpty());
        // A null selection model is only expected to return.
        proxy.selectRows(nullptr, 0, 1);
    }

    void dataAccessByNameNeedsTreeModel()
    {
        QStandardItemModel source;
        fillTree(source);
        TreeFilterProxyModel proxy;
        proxy.setModel(&source);
        const QModelIndex first = proxy.index(0, 0);
        // A plain QStandardItemModel offers no dataGet or dataSet, so reads by name give an
        // invalid value and writes return false without touching the data.
        QVERIFY(!proxy.dataGet(first, "descriptionRole").isValid());
        QVERIFY(!proxy.dataSet(first, "x", "descriptionRole"));
        QCOMPARE(first.data(DescriptionRole).toString(), QString("Panel A"));

        // A proxy with no model refuses these calls as well.
        TreeFilterProxyModel empty;
        QVERIFY(!empty.dataGet(QModelIndex(), "descriptionRole").isValid());
        QVERIFY(!empty.updateIndex(QModelIndex(), 1, DescriptionRole));
    }
};

// QTEST_GUILESS_MAIN builds main on a QCoreApplication; the moc include is needed because the
// Q_OBJECT classes live in this .cpp.
QTEST_GUILESS_MAIN(TestTreeFilterProxyModel)
#include "tst_treefilterproxymodel.moc"
