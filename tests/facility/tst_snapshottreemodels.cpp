/*
 * Tests the tree models that copy the entity store into nodes: the installation tree, the panel,
 * loop and device tree, writes back through dataSet, and the filter proxy placed over them. Each
 * test builds the installation fixture in init and resets it in cleanup. It fills a model with
 * updateModel and wraps it in QAbstractItemModelTester, so any break of the item-model contract
 * fails the test. Rows are compared as "kind:description:source" strings in tree order, and the
 * expected lists show one leading dash per level of depth.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include "core/treefilterproxymodel.h"
#include "entities/entitymanager.h"
#include "facility/dynamictreemodel.h"
#include "facility/entitytreemodel.h"
#include "facility/looptreemodel.h"
#include "installationfixture.h"
#include "treedump.h"

namespace {

// "kind:description:source" of each row, from the role names the model gives.
QStringList shape(const TreeModel &model)
{
    // The lambda formats a single row, reading each value by role name through dataGet rather than
    // by role number.
    return TreeDump::rows(model, [&](const QModelIndex &index) {
        return QStringLiteral("%1:%2:%3")
            .arg(model.dataGet(index, "entityTypeRole").toString(), model.dataGet(index, "descriptionRole").toString(),
                 model.dataGet(index, "sourceRole").toString());
    });
}

QModelIndex rowOf(const TreeModel &model, const QString &source)
{
    // Gives the first row whose sourceRole equals source, or an invalid index when no row matches
    // (the proxy test relies on this to show a row was left out).
    return TreeDump::find(model, [&](const QModelIndex &i) { return model.dataGet(i, "sourceRole") == source; });
}

} // namespace

class TestSnapshotTreeModels : public QObject
{
    Q_OBJECT

private slots:
    void init() { InstallationFixture::build(); }
    void cleanup() { InstallationFixture::reset(); }

    void entityTreeRows();
    void loopTreeRows();
    void dataSet_data();
    void dataSet();
    void throughTheFilterProxy();
};

void TestSnapshotTreeModels::entityTreeRows()
{
    EntityTreeModel model;
    // The tester checks the model during the reset that updateModel performs, as well as on every
    // later query.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.updateModel();
    // Zone 2's area 5 was made by the store for it and is listed like any other.
    QCOMPARE(shape(model), QStringList({"8:Installation 1:8,0", "-7:Panel 1:7,0", "--3:Ground:3,0",
                                        "---2:Hall [A]:2,0,1", "----1:MCP hall:1,0,0,1", "----1:in 1:1,0,0,2",
                                        "----1:in 2:1,0,0,3", "----1:smoke:1,0,1,1", "--3::3,5", "---2:Loose:2,0,2",
                                        "----1:sounder:1,0,0,4"}));
    // Each role is named after its enum.
    QCOMPARE(model.roleNames().value(EntityTreeModel::CLASS_ROLE), QByteArray("classRole"));
    // Role numbers differ from one model to another, so the roles are read by their enum here and
    // by their names elsewhere.
    QCOMPARE(model.roleNames().value(EntityTreeModel::ENTITY_TYPE_ROLE), QByteArray("entityTypeRole"));
    const QModelIndex sounder = rowOf(model, "1,0,0,4");
    // The sounder is a device, so it carries a class (7) and flags (1) beside its source.
    QCOMPARE(model.data(sounder, EntityTreeModel::CLASS_ROLE), QVariant(7));
    QCOMPARE(model.data(sounder, EntityTreeModel::FLAGS_ROLE), QVariant(1));
    QCOMPARE(model.data(sounder, EntityTreeModel::SOURCE_ROLE), QVariant("1,0,0,4"));
    // A zone row has no class value, so data gives an invalid QVariant for it.
    QVERIFY(!model.data(rowOf(model, "2,0,1"), EntityTreeModel::CLASS_ROLE).isValid());
    // Copies: a change in the store shows only after the next rebuild.
    EntityManager::instance()->getEntity("1,0,0,4")->setDescription("horn");
    // The old index still reads the node copied at the last rebuild, so the new description does
    // not show yet.
    QCOMPARE(model.dataGet(sounder, "descriptionRole"), QVariant("sounder"));
    model.updateModel();
    // The rebuild replaced every node, so the row is looked up again instead of reusing the old
    // index.
    QCOMPARE(model.dataGet(rowOf(model, "1,0,0,4"), "descriptionRole"), QVariant("horn"));
}

void TestSnapshotTreeModels::loopTreeRows()
{
    LoopTreeModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.updateModel();
    QCOMPARE(shape(model), QStringList({"7:Panel 1:7,0", "-6:Loop 1 description:6,0,0", "--1:MCP hall:1,0,0,1",
                                        "--1:in 1:1,0,0,2", "--1:in 2:1,0,0,3", "--1:sounder:1,0,0,4",
                                        "-6:Loop 2 description:6,0,1", "--1:smoke:1,0,1,1"}));
    // The role names take consecutive numbers from the counter all tree models share.
    const int first = model.getRole("entityTypeRole");
    // Role numbers start above Qt::UserRole, which keeps them apart from Qt's own roles.
    QVERIFY(first > Qt::UserRole);
    const QStringList names{"entityTypeRole", "classRole", "descriptionRole", "sourceRole", "flagsRole"};
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(model.getRole(names.at(i)), first + i);
    LoopTreeModel second;
    // A second model's five roles follow the first model's five, because the counter runs across
    // instances and never starts over.
    QCOMPARE(second.getRole("entityTypeRole"), first + names.size());
    QCOMPARE(model.data(rowOf(model, "1,0,0,4"), model.getRole("classRole")), QVariant(7));
}

void TestSnapshotTreeModels::dataSet_data()
{
    QTest::addColumn<bool>("loopTree");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QByteArray>("role");
    QTest::addColumn<QVariant>("value");
    // result is what dataSet returns, and stored is what the store holds afterwards for the row's
    // description, or its flags written as "flags n".
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("stored");

    QTest::newRow("zone renamed") << false << "2,0,1" << QByteArray("descriptionRole") << QVariant("Entry") << true
                                  << "Entry";
    QTest::newRow("device flags") << true << "1,0,0,4" << QByteArray("flagsRole") << QVariant(0) << true << "flags 0";
    // Class can be written into the node but not into the store: dataSet returns false and the
    // element keeps its description "MCP hall".
    QTest::newRow("class stays in the node") << false << "1,0,0,1" << QByteArray("classRole") << QVariant(3) << false
                                             << "MCP hall";
    QTest::newRow("panel 7,0 renamed") << false << "7,0" << QByteArray("descriptionRole") << QVariant("Main") << true
                                       << "Main";
}

void TestSnapshotTreeModels::dataSet()
{
    QFETCH(bool, loopTree);
    QFETCH(QString, row);
    QFETCH(QByteArray, role);
    QFETCH(QVariant, value);
    QFETCH(bool, result);
    QFETCH(QString, stored);

    EntityTreeModel entities;
    LoopTreeModel loops;
    // The cast gives both branches of the conditional the type TreeModel&.
    TreeModel &model = loopTree ? static_cast<TreeModel &>(loops) : entities;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.updateModel();
    QSignalSpy changed(&model, &TreeModel::dataChanged);
    const QModelIndex index = rowOf(model, row);
    QVERIFY(index.isValid());
    QCOMPARE(model.dataSet(index, value, role), result);
    // The node takes the value whatever the store does with it.
    QCOMPARE(changed.size(), 1);
    // Even when dataSet returns false (the class row), the node reads back the value and
    // dataChanged was emitted once.
    QCOMPARE(model.dataGet(index, role), value);
    const Entity *e = EntityManager::instance()->getEntity(row);
    // Rows expecting "flags …" format the entity's flags the same way, so a single QString
    // comparison covers both kinds of row.
    const QString now = stored.startsWith("flags") ? QStringLiteral("flags %1").arg(e->getFlags()) : e->getDescription();
    QCOMPARE(now, stored);

    // An invalid index is refused without a signal, so the spy still counts one.
    QVERIFY(!model.dataSet(QModelIndex(), value, role));
    QCOMPARE(changed.size(), 1);
}

void TestSnapshotTreeModels::throughTheFilterProxy()
{
    // The proxy finds the tree models by their base class name and reaches them by role name.
    EntityTreeModel model;
    model.updateModel();
    TreeFilterProxyModel proxy;
    proxy.setModel(&model);
    proxy.insertFilter(EntityTreeModel::DESCRIPTION_ROLE, false);
    // insertFilter only registers a filter on the description role; setFilter then turns it on
    // with the value "Hall".
    QVERIFY(proxy.setFilter(EntityTreeModel::DESCRIPTION_ROLE, true, QVariant("Hall")));
    const QModelIndex zone = TreeDump::find(proxy, [&](const QModelIndex &i) {
        return proxy.dataGet(i, "sourceRole") == QVariant("2,0,1");
    });
    QVERIFY(zone.isValid());
    QCOMPARE(proxy.dataGet(zone, "descriptionRole"), QVariant("Hall [A]"));
    // A write through the proxy reaches the source model and, from it, the store element.
    QVERIFY(proxy.dataSet(zone, "Hall B", "descriptionRole"));
    QCOMPARE(EntityManager::instance()->getEntity("2,0,1")->getDescription(), QString("Hall B"));
    // Rows that do not match and hold no match are left out; the path to a match stays.
    QVERIFY(!TreeDump::find(proxy, [&](const QModelIndex &i) { return proxy.dataGet(i, "sourceRole") == "2,0,2"; })
                 .isValid());
    // Panel "7,0" does not match either, yet it stays because it lies on the path to the matching
    // zone.
    QVERIFY(TreeDump::find(proxy, [&](const QModelIndex &i) { return proxy.dataGet(i, "sourceRole") == "7,0"; })
                .isValid());

    DynamicTreeModel live;
    live.setEntitiesList({DynamicTreeModel::AreaVisible});
    live.updateModel();
    proxy.resetFilters();
    proxy.setModel(&live);
    // After resetFilters and a new source model, the proxy's first row is the live model's area
    // "3,0".
    QCOMPARE(proxy.dataGet(proxy.index(0, 0), "sourceRole"), QVariant("3,0"));
}

QTEST_GUILESS_MAIN(TestSnapshotTreeModels)
#include "tst_snapshottreemodels.moc"
