/*
 * Checks DynamicTreeModel against the shared installation store. Each test picks the entity kinds
 * the tree shows, rebuilds with updateModel, and then checks the tree's shape, its roles, its
 * setData edits and how it follows later store changes. Rows are compared as text: label gives
 * each row a string, and shape lists all rows with each parent before its children and one leading
 * dash per level of depth. init builds the fixture before every test function and data row, and
 * cleanup resets it afterwards, so each case starts from the same installation. Several tests
 * attach QAbstractItemModelTester so that rebuilds, slices and edits also keep the item-model
 * contract.
 */
#include <QAbstractItemModelTester>
#include <QJsonDocument>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "entities/area.h"
#include "entities/device.h"
#include "entities/entitymanager.h"
#include "entities/group.h"
#include "entities/panel.h"
#include "entities/vmodule.h"
#include "entities/zone.h"
#include "facility/dynamictreemodel.h"
#include "installationfixture.h"
#include "treedump.h"

using Kinds = QList<DynamicTreeModel::VisibleEntityType>;
using DTM = DynamicTreeModel;

namespace {

// Rows are named by their source string. A row with an empty source, such as a folder or a
// composite, is named "#" followed by its entity type; the zones folder, for example, reads "#2".
// Every expected list and every rowOf lookup uses these names.
QString label(const QModelIndex &index)
{
    const QString source = index.data(DTM::SOURCE_ROLE).toString();
    return source.isEmpty() ? QStringLiteral("#") + index.data(DTM::ENTITY_TYPE_ROLE).toString() : source;
}

// Flattens the whole tree through TreeDump::rows using label. A tree with no rows gives an empty
// list, which the "no panel" shape expects.
QStringList shape(const DTM &model)
{
    return TreeDump::rows(model, label);
}

// Returns the index that TreeDump::find reports for the first label matching text. When no row
// matches, it returns an invalid index, and later checks rely on that to prove a row is gone.
QModelIndex rowOf(const DTM &model, const QString &text)
{
    return TreeDump::find(model, [&](const QModelIndex &index) { return label(index) == text; });
}

// All models and the fixture share this single store. An edit made through the store is therefore
// seen by every model in the same test.
EntityManager *store()
{
    return EntityManager::instance();
}

} // namespace

// QTest runs each private slot as a test. It calls init before and cleanup after every test
// function and every data row, and each *_data slot supplies the rows for the slot of the same
// name.
class TestDynamicTreeModel : public QObject
{
    Q_OBJECT

private slots:
    // Runs again before each data row, so no row sees edits that an earlier row made.
    void init()
    {
        InstallationFixture::build();
        // Zone 2 keeps naming area 5, which is gone: a link that leads nowhere.
        store()->removeEntity(store()->getArea(5), false, false);
    }
    // Undoes every store edit a test made, including entities added with addEntity, so the next
    // case starts clean.
    void cleanup() { InstallationFixture::reset(); }

    void shapes_data();
    void shapes();
    void compositeGrouping_data();
    void compositeGrouping();
    void roles_data();
    void roles();
    void rolesFollowTheStore_data();
    void rolesFollowTheStore();
    void qtRolesAnswerNothing();
    void setDataPerRole_data();
    void setDataPerRole();
    void rawRowTakesWhatTheStoreKeeps_data();
    void rawRowTakesWhatTheStoreKeeps();
    void groupMembersNameTheirPanel_data();
    void groupMembersNameTheirPanel();
    void requestModelUpdated();
    void removeEntity();
    void selectableRows();
    void buildInSlices_data();
    void buildInSlices();
    void testerThroughRebuildsAndEdits();
    void eachPanelListsItsOwn_data();
    void eachPanelListsItsOwn();
    void keptTreeFollowsTheStore_data();
    void keptTreeFollowsTheStore();
    void storeActions();
    void qmlSurface();
    void nodeFromQmlSurvivesCollection();
};

// Each row pairs a set of visible kinds with the full expected dump. The dump shows where folders
// appear, how deep each kind sits, and which elements drop out.
void TestDynamicTreeModel::shapes_data()
{
    QTest::addColumn<Kinds>("kinds");
    QTest::addColumn<QStringList>("rows");

    // Loop 0's rows with their own depth. Devices 1,0,0,2 and 1,0,0,3 hang one level below the
    // composite row "#9", between the plain devices 1,0,0,1 and 1,0,0,4.
    const QStringList loop0{"1,0,0,1", "#9", "-1,0,0,2", "-1,0,0,3", "1,0,0,4"};
    // Pushes a block deeper by prefixing every line. For example, "--" turns "-1,0,0,2" into
    // "---1,0,0,2", so loop0 can be reused below a loop row.
    auto under = [](const QString &dashes, QStringList lines) {
        for (QString &line : lines)
            line.prepend(dashes);
        return lines;
    };
    // With DeviceVisible, loops hang directly under the panel and are not put in folders. Loop 0
    // holds the five rows of loop0, and loop 1 holds its single device.
    QTest::newRow("panel, loops, devices") << Kinds{DTM::PanelVisible, DTM::LoopVisible, DTM::DeviceVisible}
                                           << (QStringList{"7,0", "-6,0,0"} + under("--", loop0)
                                               + QStringList{"-6,0,1", "--1,0,1,1"});
    // With the facility shown, panels and areas each get a folder row ("#7" and "#3") under the
    // facility row. Their elements sit one level below the folder.
    QTest::newRow("facility, panels and areas in folders")
        << Kinds{DTM::FacilityVisible, DTM::PanelVisible, DTM::AreaVisible}
        << QStringList{"8,0", "-#7", "--7,0", "-#3", "--3,0"};
    QTest::newRow("panel with loop and zone folders")
        << Kinds{DTM::PanelVisible, DTM::LoopVisible, DTM::ZoneVisible}
        << QStringList{"7,0",       "-#6",       "--6,0,0",   "--6,0,1",   "-#2",       "--2,0,1", "---1,0,0,1",
                       "---1,0,0,2", "---1,0,0,3", "---1,0,1,1", "--2,0,2", "---1,0,0,4"};
    // Loops and panel zones only hang under a panel row, so without PanelVisible the tree has no
    // rows at all.
    QTest::newRow("no panel, no loops or panel zones") << Kinds{DTM::LoopVisible, DTM::ZoneVisible, DTM::DeviceVisible}
                                                      << QStringList{};
    // Devices are listed under their zone and zones under their area. Zone 2,0,2 and device
    // 1,0,0,4 are absent because that zone's area is not in the store, as the "area missing" role
    // rows show.
    QTest::newRow("areas with zones and devices")
        << Kinds{DTM::AreaVisible, DTM::ZoneVisible}
        << QStringList{"3,0", "-2,0,1", "--1,0,0,1", "--1,0,0,2", "--1,0,0,3", "--1,0,1,1"};
    // Once areas are shown, zones move under the area rows. The panel row keeps no zone folder.
    QTest::newRow("zones under areas, not under the panel")
        << Kinds{DTM::FacilityVisible, DTM::PanelVisible, DTM::ZoneVisible, DTM::AreaVisible}
        << QStringList{"8,0", "-#7", "--7,0", "-#3", "--3,0", "---2,0,1", "----1,0,0,1", "----1,0,0,2",
                       "----1,0,0,3", "----1,0,1,1"};
    // ZoneNoItemsVisible lists the panel's zones with no devices below them.
    QTest::newRow("zones without items") << Kinds{DTM::PanelVisible, DTM::ZoneNoItemsVisible}
                                         << QStringList{"7,0", "-2,0,1", "-2,0,2"};
    // Groups and virtual modules each get a folder ("#4" and "#5"). Under GroupVisible, a group's
    // member rows appear under the group.
    QTest::newRow("groups with members, virtual modules")
        << Kinds{DTM::GroupVisible, DTM::VirtualModuleVisible}
        << QStringList{"#4", "-4,0", "--1,0,0,1", "#5", "-5,0"};
    // GroupNoItemsVisible drops both the folder and the member rows, leaving only the group row.
    QTest::newRow("groups without members") << Kinds{DTM::GroupNoItemsVisible} << QStringList{"4,0"};
}

// Besides the dump, checks three things: the rebuild logs nothing, every row counts as selectable,
// and reading the source by role name agrees with data().
void TestDynamicTreeModel::shapes()
{
    QFETCH(Kinds, kinds);
    QFETCH(QStringList, rows);
    DTM model;
    model.setEntitiesList(kinds);
    // A rebuild is routine: it logs nothing.
    static QStringList logged;
    // logged has to be static because the handler is a captureless lambda turned into a function
    // pointer. It is cleared because the static list outlives each data row.
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { logged << text; });
    model.updateModel();
    // Restores the previous handler right after the rebuild, so only messages emitted by
    // updateModel are collected.
    qInstallMessageHandler(previous);
    QCOMPARE(logged, QStringList());
    QCOMPARE(shape(model), rows);
    // Folder and composite rows count as selectable too. The count therefore equals the full dump
    // length, which is 12 for the zone-folder row.
    QCOMPARE(model.getSelectableRows(), rows.size());
    // Access by role name reads each row's source too (a folder's and a composite's kind).
    const QStringList byName = TreeDump::rows(model, [&](const QModelIndex &index) {
        return model.dataGet(index, "sourceRole").toString();
    });
    QStringList expected = rows;
    for (QString &row : expected)
        row.replace(QRegularExpression(QStringLiteral("^(-*)#")), QStringLiteral("\\1"));
    QCOMPARE(byName, expected);
    // Skipped for the empty tree, where index(0, 0) is invalid and there is no row to write to.
    if (!rows.isEmpty()) {
        // A source set by role name afterwards is the one read back.
        QVERIFY(model.dataSet(model.index(0, 0), QStringLiteral("x"), "sourceRole", {}));
        QCOMPARE(model.dataGet(model.index(0, 0), "sourceRole").toString(), QStringLiteral("x"));
    }
}

// ctypes and ttypes give each of four devices its two lists, in source order 1,0,0,1 to 1,0,0,4.
// rows is the loop's dump, and composite is the JSON expected on the first "#9" row, empty when no
// group forms.
void TestDynamicTreeModel::compositeGrouping_data()
{
    QTest::addColumn<QList<QList<int>>>("ctypes");
    QTest::addColumn<QList<QList<int>>>("ttypes");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("composite");

    const QList<int> plain{0, 0};
    // A {2,0} device followed by a {2,1} device forms one composite of two members. Its JSON
    // reports firstId 2, matching the first member's row 1,0,0,2.
    QTest::newRow("two channels grouped") << QList<QList<int>>{plain, {2, 0}, {2, 1}, plain}
                                          << QList<QList<int>>{plain, plain, plain, plain}
                                          << QStringList{"1,0,0,1", "#9", "-1,0,0,2", "-1,0,0,3", "1,0,0,4"}
                                          << R"({"firstId":2,"loop":1,"text":"2 Inputs","totalId":2,"type":2})";
    // The same composite forms when only the device-type lists carry the channel pair and the
    // class lists are plain.
    QTest::newRow("composite from the device type") << QList<QList<int>>{plain, plain, plain, plain}
                                                    << QList<QList<int>>{plain, {74, 0}, {74, 1}, plain}
                                                    << QStringList{"1,0,0,1", "#9", "-1,0,0,2", "-1,0,0,3", "1,0,0,4"}
                                                    << R"({"firstId":2,"loop":1,"text":"2 Inputs","totalId":2,"type":2})";
    // Lists shorter than two entries never start a group, so all four devices stay plain rows.
    QTest::newRow("short lists make plain devices") << QList<QList<int>>{plain, {2}, {}, plain}
                                                    << QList<QList<int>>{plain, {74}, {}, plain}
                                                    << QStringList{"1,0,0,1", "1,0,0,2", "1,0,0,3", "1,0,0,4"}
                                                    << QString();
    // A {2,1} device with no {2,0} device just before it is not grouped.
    QTest::newRow("lone later channel shows on its own") << QList<QList<int>>{plain, plain, {2, 1}, plain}
                                                         << QList<QList<int>>{plain, plain, plain, plain}
                                                         << QStringList{"1,0,0,1", "1,0,0,2", "1,0,0,3", "1,0,0,4"}
                                                         << QString();
    // The plain second device ends the first group after one member. The {4,1} third device then
    // stands alone, and the {4,0} fourth device starts a second single-member "#9". The first
    // group therefore reports firstId 1 and totalId 1.
    QTest::newRow("a plain device closes the group") << QList<QList<int>>{{4, 0}, plain, {4, 1}, {4, 0}}
                                                     << QList<QList<int>>{plain, plain, plain, plain}
                                                     << QStringList{"#9", "-1,0,0,1", "1,0,0,2", "1,0,0,3", "#9",
                                                                    "-1,0,0,4"}
                                                     << R"({"firstId":1,"loop":1,"text":"1 Outputs","totalId":1,"type":4})";
}

void TestDynamicTreeModel::compositeGrouping()
{
    QFETCH(QList<QList<int>>, ctypes);
    QFETCH(QList<QList<int>>, ttypes);
    QFETCH(QStringList, rows);
    QFETCH(QString, composite);

    // Resets the store, so panel 0's loop holds only the four devices built below.
    InstallationFixture::reset();
    store()->addEntity(new Panel(0, QStringLiteral("Panel 1"), 1), false);
    for (int id = 0; id < ctypes.size(); ++id)
        QVERIFY(store()->addEntity(new Device(0, id, 5, QString(), 0, 1, 0, ctypes.at(id), ttypes.at(id)), false));
    DTM model;
    model.setEntitiesList({DTM::LoopVisible, DTM::PanelVisible});
    model.updateModel();
    // mid(2) drops the panel and loop rows, and removing two characters strips the loop's depth
    // dashes. This lets the rows be compared with the data as written.
    QStringList loopRows = shape(model).mid(2);
    for (QString &row : loopRows)
        row.remove(0, 2);
    QCOMPARE(loopRows, rows);
    // When no group formed, rowOf gives an invalid index. Its data reads as an empty QVariant,
    // whose string matches the empty composite.
    const QModelIndex group = rowOf(model, "#9");
    QCOMPARE(group.data(DTM::COMPOSITE_ROLE).toString(), composite);
    if (group.isValid()) {
        QCOMPARE(group.data(DTM::IS_COMPOSITE_ROLE), QVariant(true));
        // The composite data the device type gives is kept on the device.
        auto *first = static_cast<Device *>(store()->getEntity(group.model()->index(0, 0, group).data().toString()));
        // For the device-type row, the device's class list started as {0, 0}. Reading 2 here,
        // equal to the composite's "type", shows that the model wrote the type onto the device.
        QCOMPARE(first->getCtype().value(0), QJsonDocument::fromJson(composite.toUtf8()).object().value("type").toInt());
    }
}

namespace {
// The widest kind list the tests use: zones without items, groups with members, and facility,
// panel, loop, area and module rows.
const Kinds everything{DTM::FacilityVisible, DTM::PanelVisible, DTM::LoopVisible, DTM::ZoneNoItemsVisible,
                       DTM::AreaVisible, DTM::GroupVisible, DTM::VirtualModuleVisible};
} // namespace

// Each row names a tree row by its label, a role, and the value expected. none, an empty string,
// is what a role gives when it does not apply to that row's kind; it differs from an invalid
// QVariant.
void TestDynamicTreeModel::roles_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");

    const QString mcp = "1,0,0,1", second = "1,0,0,2", sounder = "1,0,0,4", zone = "2,0,1";
    const QVariant none = QString();
    // A one-element list holding 0, used for the causes, effects and groups roles.
    const QVariantList first{0};
    QTest::newRow("description") << mcp << int(DTM::DESCRIPTION_ROLE) << QVariant("MCP hall");
    QTest::newRow("class of a device") << mcp << int(DTM::CLASS_ROLE) << QVariant(1);
    QTest::newRow("class of a zone") << zone << int(DTM::CLASS_ROLE) << none;
    QTest::newRow("kind of a device") << mcp << int(DTM::ENTITY_TYPE_ROLE) << QVariant(1);
    // Folder and composite rows report their kind as a string, while device rows report an int.
    QTest::newRow("kind of the zones folder") << "#2" << int(DTM::ENTITY_TYPE_ROLE) << QVariant("2");
    QTest::newRow("kind of a composite") << "#9" << int(DTM::ENTITY_TYPE_ROLE) << QVariant("9");
    QTest::newRow("flags") << mcp << int(DTM::FLAGS_ROLE) << QVariant(1);
    QTest::newRow("input") << mcp << int(DTM::IS_INPUT_ROLE) << QVariant(true);
    QTest::newRow("in") << mcp << int(DTM::IN_OUT_ROLE) << QVariant("in");
    QTest::newRow("out") << sounder << int(DTM::IN_OUT_ROLE) << QVariant("out");
    QTest::newRow("causes") << mcp << int(DTM::CAUSES_ROLE) << QVariant(first);
    QTest::newRow("effects") << zone << int(DTM::EFFECTS_ROLE) << QVariant(first);
    QTest::newRow("groups") << mcp << int(DTM::GROUPS_ROLE) << QVariant(first);
    QTest::newRow("zone of a device") << mcp << int(DTM::ZONE_ROLE) << QVariant(2);
    QTest::newRow("zone of a zone") << zone << int(DTM::ZONE_ROLE) << none;
    QTest::newRow("area of a device") << mcp << int(DTM::AREA_ROLE) << QVariant(1);
    QTest::newRow("area of a zone") << zone << int(DTM::AREA_ROLE) << QVariant(1);
    // The sounder's AREA_ROLE still gives the number its zone names (6), even though that area is
    // not in the store. The area's description and disabled state therefore read empty.
    QTest::newRow("area of a missing area") << sounder << int(DTM::AREA_ROLE) << QVariant(6);
    QTest::newRow("area of an area") << "3,0" << int(DTM::AREA_ROLE) << none;
    QTest::newRow("zone description") << mcp << int(DTM::ZONE_DESCRIPTION_ROLE) << QVariant("Hall [A]");
    QTest::newRow("area description of a device") << mcp << int(DTM::AREA_DESCRIPTION_ROLE) << QVariant("Ground");
    QTest::newRow("area description of a zone") << zone << int(DTM::AREA_DESCRIPTION_ROLE) << QVariant("Ground");
    QTest::newRow("area description, area missing") << sounder << int(DTM::AREA_DESCRIPTION_ROLE) << none;
    QTest::newRow("extended source") << mcp << int(DTM::SOURCE_EXTENDED_ROLE) << QVariant("[1,0,0,1]");
    QTest::newRow("module flag of a module") << "5,0" << int(DTM::IS_LOGGABLE_ROLE) << QVariant(false);
    // A role that only modules answer gives the empty string on a device.
    QTest::newRow("module flag of a device") << mcp << int(DTM::IS_VIEW_ON_TOP) << none;
    QTest::newRow("own disabled") << mcp << int(DTM::DISABLED_ROLE) << QVariant(false);
    QTest::newRow("zone disabled of a device") << sounder << int(DTM::ZONE_DISABLED_ROLE) << QVariant(false);
    QTest::newRow("zone disabled of a zone") << zone << int(DTM::ZONE_DISABLED_ROLE) << none;
    QTest::newRow("area disabled, area missing") << sounder << int(DTM::AREA_DISABLED_ROLE) << none;
    QTest::newRow("area disabled of a zone") << zone << int(DTM::AREA_DISABLED_ROLE) << QVariant(false);
    // ID_ROLE is text: "1.4" for source 1,0,0,4, "1.1" for 1,0,0,1, and "2" for zone 2,0,1.
    QTest::newRow("id of device 4 on loop 0") << sounder << int(DTM::ID_ROLE) << QVariant("1.4");
    QTest::newRow("id of zone 1") << zone << int(DTM::ID_ROLE) << QVariant("2");
    QTest::newRow("group type") << "4,0" << int(DTM::GROUP_TYPE_ROLE) << QVariant(1);
    // Device 1,0,0,2 sits inside the composite, so it reports true even though it is a device. The
    // zones folder reports false.
    QTest::newRow("composite member") << second << int(DTM::IS_COMPOSITE_ROLE) << QVariant(true);
    QTest::newRow("plain device") << mcp << int(DTM::IS_COMPOSITE_ROLE) << QVariant(false);
    QTest::newRow("folder is no composite") << "#2" << int(DTM::IS_COMPOSITE_ROLE) << QVariant(false);
    QTest::newRow("composite text of a device") << mcp << int(DTM::COMPOSITE_ROLE) << none;
    QTest::newRow("sounder flag") << sounder << int(DTM::IS_SOUNDER_ROLE) << QVariant(false);
    QTest::newRow("sounder flag of a zone") << zone << int(DTM::IS_SOUNDER_ROLE) << none;
    QTest::newRow("folder description") << "#2" << int(DTM::DESCRIPTION_ROLE) << none;
    QTest::newRow("folder source") << "#7" << int(DTM::SOURCE_ROLE) << none;
}

// Builds the widest tree once per row, finds the row by label, and compares the single role.
// QVERIFY2 prints the label when the row is missing.
void TestDynamicTreeModel::roles()
{
    QFETCH(QString, row);
    QFETCH(int, role);
    QFETCH(QVariant, value);
    DTM model;
    model.setEntitiesList(everything);
    model.updateModel();
    const QModelIndex index = rowOf(model, row);
    QVERIFY2(index.isValid(), qPrintable(row));
    QCOMPARE(index.data(role), value);
}

// A row read once, then its element or what it links to changed in the store: the next read
// shows the store as it is now, never what the row saw before.
void TestDynamicTreeModel::rolesFollowTheStore_data()
{
    // change picks one branch of the switch in the test slot. Each data row pairs that branch with
    // the role whose value it changes.
    QTest::addColumn<int>("change");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");
    const QVariant none = QString();
    // Zone 2 is described "Loose", and its area gives no description, as the next row checks.
    QTest::newRow("device moved to another zone") << 0 << int(DTM::ZONE_DESCRIPTION_ROLE) << QVariant("Loose");
    QTest::newRow("its area with it") << 0 << int(DTM::AREA_DESCRIPTION_ROLE) << none;
    QTest::newRow("its zone moved to another area") << 1 << int(DTM::AREA_DESCRIPTION_ROLE) << QVariant("Roof");
    QTest::newRow("its zone removed") << 2 << int(DTM::ZONE_DESCRIPTION_ROLE) << none;
    QTest::newRow("its zone's area removed") << 3 << int(DTM::AREA_DESCRIPTION_ROLE) << none;
    QTest::newRow("the device removed") << 4 << int(DTM::DESCRIPTION_ROLE) << none;
    QTest::newRow("the store cleared") << 5 << int(DTM::ZONE_DESCRIPTION_ROLE) << none;
}

// The index is taken before the change and read again after it. The three checks before the switch
// pin the old values, so a stale read would fail.
void TestDynamicTreeModel::rolesFollowTheStore()
{
    QFETCH(int, change);
    QFETCH(int, role);
    QFETCH(QVariant, value);
    DTM model;
    model.setEntitiesList({DTM::PanelVisible, DTM::LoopVisible});
    model.updateModel();
    const QModelIndex mcp = rowOf(model, "1,0,0,1");
    QCOMPARE(mcp.data(DTM::ZONE_DESCRIPTION_ROLE), QVariant("Hall [A]"));
    QCOMPARE(mcp.data(DTM::AREA_DESCRIPTION_ROLE), QVariant("Ground"));
    QCOMPARE(mcp.data(DTM::DESCRIPTION_ROLE), QVariant("MCP hall"));
    // The cast assumes the source names a device, which the fixture guarantees for 1,0,0,1.
    auto *device = static_cast<Device *>(store()->getEntity("1,0,0,1"));
    switch (change) {
    case 0: QVERIFY(device->setZone(2)); break;
    case 1:
        // Adds a new area first, so that setArea on the zone can point to an area the store holds.
        QVERIFY(store()->addEntity(new Area(3, QStringLiteral("Roof"), 1), false));
        QVERIFY(store()->getZone(0, 1)->setArea(3));
        break;
    case 2: QVERIFY(store()->removeEntity(store()->getZone(0, 1), false, false)); break;
    case 3: QVERIFY(store()->removeEntity(store()->getArea(0), false, false)); break;
    case 4: QVERIFY(store()->removeEntity(device, false, false)); break;
    // Clearing the store leaves the row pointing at nothing. Its zone description must then read
    // empty.
    default: store()->clear(); break;
    }
    // Even after the device itself was removed, the same index still answers, returning empty
    // values.
    QCOMPARE(mcp.data(role), value);
}

void TestDynamicTreeModel::qtRolesAnswerNothing()
{
    DTM model;
    model.setEntitiesList(everything);
    model.updateModel();
    const QModelIndex device = rowOf(model, "1,0,0,1");
    // ENTITY_JSON gives the stored entity's JSON object, and ICON_ROLE gives the entity's icon,
    // read straight from the store.
    QCOMPARE(device.data(DTM::ENTITY_JSON), QVariant(store()->getEntity("1,0,0,1")->toJson().object()));
    QCOMPARE(device.data(DTM::ICON_ROLE), QVariant(store()->getEntity("1,0,0,1")->getIcon()));
    // Qt's own roles: nothing and no warning (a warning fails the test run's message check).
    for (int role : {-1, int(Qt::EditRole), int(Qt::SizeHintRole), int(Qt::ToolTipRole), int(Qt::UserRole)})
        QVERIFY(!device.data(role).isValid());
    // An unknown role number gives an empty string and one warning. ignoreMessage consumes that
    // warning so the run's message check stays quiet.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unknown role: 300"));
    QCOMPARE(device.data(300), QVariant(QString()));
    // roleNames feeds QML and dataGet. IN_OUT_ROLE has no name, so it can only be read by number.
    QCOMPARE(model.roleNames().value(DTM::CLASS_ROLE), QByteArray("classRole"));
    QCOMPARE(model.roleNames().value(DTM::SOURCE_ROLE), QByteArray("sourceRole"));
    QVERIFY(!model.roleNames().contains(DTM::IN_OUT_ROLE));
}

// result is what setData returns, and reported is the roles list carried by the single
// dataChanged. readFrom, readRole and stored give the read-back check, which may be on another row
// when the edit goes through a link.
void TestDynamicTreeModel::setDataPerRole_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QList<int>>("reported");
    QTest::addColumn<QString>("readFrom");
    QTest::addColumn<int>("readRole");
    QTest::addColumn<QVariant>("stored");

    const QString mcp = "1,0,0,1", sounder = "1,0,0,4", zone = "2,0,1";
    QTest::newRow("rename") << mcp << int(DTM::DESCRIPTION_ROLE) << QVariant("Lobby") << true
                            << QList<int>{DTM::DESCRIPTION_ROLE} << mcp << int(DTM::DESCRIPTION_ROLE) << QVariant("Lobby");
    // Writing the value the row already holds returns false and emits nothing.
    QTest::newRow("same description") << mcp << int(DTM::DESCRIPTION_ROLE) << QVariant("MCP hall") << false
                                      << QList<int>{} << mcp << int(DTM::DESCRIPTION_ROLE) << QVariant("MCP hall");
    // A class change also reports ICON_ROLE, since the icon is read from the same entity.
    QTest::newRow("class") << mcp << int(DTM::CLASS_ROLE) << QVariant(2) << true
                           << QList<int>{DTM::CLASS_ROLE, DTM::ICON_ROLE} << mcp << int(DTM::CLASS_ROLE) << QVariant(2);
    QTest::newRow("class of a zone") << zone << int(DTM::CLASS_ROLE) << QVariant(2) << false << QList<int>{} << zone
                                     << int(DTM::CLASS_ROLE) << QVariant(QString());
    // Setting flags from 1 to 0 also reports the disabled and test roles, both own and inherited.
    // After it, DISABLED_ROLE reads true where it read false before.
    QTest::newRow("flags") << mcp << int(DTM::FLAGS_ROLE) << QVariant(0) << true
                           << QList<int>{DTM::FLAGS_ROLE, DTM::INHERITED_DISABLED_ROLE, DTM::INHERITED_TEST_ROLE,
                                         DTM::DISABLED_ROLE, DTM::TEST_ROLE}
                           << mcp << int(DTM::DISABLED_ROLE) << QVariant(true);
    // A JSON write reports six roles. Its "txt" field becomes the description.
    QTest::newRow("JSON") << mcp << int(DTM::ENTITY_JSON) << QVariant(R"({"txt":"from JSON"})") << true
                          << QList<int>{DTM::ENTITY_JSON, DTM::DESCRIPTION_ROLE, DTM::CLASS_ROLE, DTM::FLAGS_ROLE,
                                        DTM::ENTITY_TYPE_ROLE, DTM::ICON_ROLE}
                          << mcp << int(DTM::DESCRIPTION_ROLE) << QVariant("from JSON");
    // The role reads back 3, while the device's getZone gives 2 after the same write (see
    // requestModelUpdated), so the role number and the stored number differ by one.
    QTest::newRow("zone 3 stores zone 2") << mcp << int(DTM::ZONE_ROLE) << QVariant(3) << true
                                          << QList<int>{DTM::ZONE_ROLE} << mcp << int(DTM::ZONE_ROLE) << QVariant(3);
    // AREA_ROLE on a device writes its zone's area, so the value is read back from the zone row.
    QTest::newRow("area through a device's zone") << mcp << int(DTM::AREA_ROLE) << QVariant(4) << true
                                                  << QList<int>{DTM::AREA_ROLE} << zone << int(DTM::AREA_ROLE) << QVariant(4);
    // Writing the zone description on a device renames the device's zone, and the zone row then
    // shows "Entry".
    QTest::newRow("zone description through a device") << mcp << int(DTM::ZONE_DESCRIPTION_ROLE) << QVariant("Entry")
                                                       << true << QList<int>{DTM::ZONE_DESCRIPTION_ROLE} << zone
                                                       << int(DTM::DESCRIPTION_ROLE) << QVariant("Entry");
    QTest::newRow("area description through a zone") << zone << int(DTM::AREA_DESCRIPTION_ROLE) << QVariant("Top")
                                                     << true << QList<int>{DTM::AREA_DESCRIPTION_ROLE} << "3,0"
                                                     << int(DTM::DESCRIPTION_ROLE) << QVariant("Top");
    // The sounder's zone names an area that is not in the store. The write is refused and area 3,0
    // keeps "Ground".
    QTest::newRow("area description, area missing") << sounder << int(DTM::AREA_DESCRIPTION_ROLE) << QVariant("Top")
                                                    << false << QList<int>{} << "3,0" << int(DTM::DESCRIPTION_ROLE)
                                                    << QVariant("Ground");
    QTest::newRow("module flag") << "5,0" << int(DTM::IS_LOGGABLE_ROLE) << QVariant(true) << true
                                 << QList<int>{DTM::IS_LOGGABLE_ROLE} << "5,0" << int(DTM::IS_LOGGABLE_ROLE) << QVariant(true);
    QTest::newRow("module flag on a device") << mcp << int(DTM::IS_LOGGABLE_ROLE) << QVariant(true) << false
                                             << QList<int>{} << mcp << int(DTM::IS_LOGGABLE_ROLE) << QVariant(QString());
    // Disabling the zone makes the device in it read as inherited-disabled.
    QTest::newRow("disabled") << zone << int(DTM::DISABLED_ROLE) << QVariant(true) << true
                              << QList<int>{DTM::DISABLED_ROLE} << mcp << int(DTM::INHERITED_DISABLED_ROLE) << QVariant(true);
    QTest::newRow("test") << zone << int(DTM::TEST_ROLE) << QVariant(true) << true << QList<int>{DTM::TEST_ROLE} << zone
                          << int(DTM::TEST_ROLE) << QVariant(true);
    // ID_ROLE has no edit. The write is refused and the id stays "1.1".
    QTest::newRow("role without an edit") << mcp << int(DTM::ID_ROLE) << QVariant("9.9") << false << QList<int>{} << mcp
                                          << int(DTM::ID_ROLE) << QVariant("1.1");
    // A composite row has no entity behind it. The write is refused and its description stays
    // empty.
    QTest::newRow("composite row") << "#9" << int(DTM::DESCRIPTION_ROLE) << QVariant("x") << false << QList<int>{}
                                   << "#9" << int(DTM::DESCRIPTION_ROLE) << QVariant(QString());
}

void TestDynamicTreeModel::setDataPerRole()
{
    QFETCH(QString, row);
    QFETCH(int, role);
    QFETCH(QVariant, value);
    QFETCH(bool, result);
    QFETCH(QList<int>, reported);
    QFETCH(QString, readFrom);
    QFETCH(int, readRole);
    QFETCH(QVariant, stored);

    DTM model;
    model.setEntitiesList(everything);
    model.updateModel();
    // Both spies start after the rebuild, so they count only the edit's signals.
    QSignalSpy changed(&model, &DTM::dataChanged);
    QSignalSpy reset(&model, &DTM::modelReset);
    const QModelIndex index = rowOf(model, row);
    QVERIFY(index.isValid());
    QCOMPARE(model.setData(index, value, role), result);
    // An accepted edit gives exactly one dataChanged, and a refused one gives none.
    QCOMPARE(changed.size(), result ? 1 : 0);
    if (result) {
        // The signal's top-left is the edited row, even when the value changed belongs to a linked
        // zone or area.
        QCOMPARE(changed.at(0).at(0).toModelIndex(), index);
        QCOMPARE(changed.at(0).at(2).value<QList<int>>(), reported);
    }
    // No edit resets the model; only updateModel rebuilds it.
    QCOMPARE(reset.size(), 0);
    QCOMPARE(rowOf(model, readFrom).data(readRole), stored);
}

// The developer's raw row writes only what an editor could add: a refused record changes
// nothing, says why, and leaves an installation every save takes.
void TestDynamicTreeModel::rawRowTakesWhatTheStoreKeeps_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("fullGroup");
    QTest::addColumn<QString>("refusal");

    // After the setup loop the group holds 100 members. This record adds one more, making 101 and
    // exceeding the limit.
    QTest::newRow("101st group member") << "4,0" << R"({"type":1,"ent":[[2,100]]})" << true
                                        << "Group 1 cannot be kept: 101 members, more than 100.";
    QTest::newRow("device class 99") << "1,0,0,1" << R"({"class":99})" << false
                                     << "Device 1 of loop 1 of panel 1 cannot be kept: its class 99 is not one of the "
                                        "device classes.";
    // A 40-character description is refused against the 30 that an installation keeps.
    QTest::newRow("40-character description")
        << "1,0,0,1" << QStringLiteral(R"({"txt":"%1"})").arg(QString(40, QLatin1Char('d'))) << false
        << "Device 1 of loop 1 of panel 1: its description has 40 characters, more than the 30 an installation keeps.";
    QTest::newRow("member on an absent panel")
        << "4,0" << R"({"type":1,"ent":[[0,1,5]]})" << false
        << "Group 1 cannot take the member [0,1,5]: The item names no element of the installation";
    QTest::newRow("device onto a taken address")
        << "1,0,0,1" << R"({"txt":"moved","address":[1,1]})" << false
        << "Device 1 of loop 1 of panel 1 cannot move to Device 1 of loop 2 of panel 1: another element is there.";
    // Accepted: afterwards the group lists 1,0,0,1 and 1,0,1,1, checked at the end of the test
    // slot.
    QTest::newRow("member added") << "4,0" << R"({"type":1,"ent":[[1,1]]})" << false << QString();
}

void TestDynamicTreeModel::rawRowTakesWhatTheStoreKeeps()
{
    QFETCH(QString, row);
    QFETCH(QString, record);
    QFETCH(bool, fullGroup);
    QFETCH(QString, refusal);
    if (fullGroup) {
        // Group 1 holds device 1.1 and 99 of loop 3's: as many members as a group takes.
        for (int address = 0; address < 100; ++address) {
            QVERIFY(store()->addEntity(new Device(2, address, 1, QString(), 1, 1, 0, {0, 0}, {0, 0}), false));
            if (address < 99)
                QCOMPARE(store()->addEntityInGroup(0, QStringLiteral("1,0,2,%1").arg(address + 1)), Group::NoError);
        }
    }
    DTM model;
    model.setEntitiesList(everything);
    model.updateModel();
    // A snapshot of the whole installation before the write, used to prove that a refusal changes
    // nothing.
    const QJsonObject before = InstallationFixture::contents();
    const QModelIndex index = rowOf(model, row);
    QVERIFY(index.isValid());
    // Only a refused write logs the "updateEntity refused" warning. An accepted write logs nothing
    // to ignore.
    if (!refusal.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("updateEntity refused"));
    // setData returns true exactly when no refusal text is expected.
    QCOMPARE(model.setData(index, record, DTM::ENTITY_JSON), refusal.isEmpty());
    // entityJsonRefusal holds the reason for the last refused JSON write and is empty after an
    // accepted one.
    QCOMPARE(model.entityJsonRefusal(), refusal);
    // Neither a refused nor an accepted write may leave a document fault in the store.
    QCOMPARE(store()->documentFault(), QString());
    if (!refusal.isEmpty()) {
        QCOMPARE(InstallationFixture::contents(), before);
        return;
    }
    QCOMPARE(store()->getGroup(0)->getMemberSources(), QStringList({"1,0,0,1", "1,0,1,1"}));
}

// Device and zone numbers repeat on every panel: a group's member row names its panel, as the
// panel's own row does, once the installation holds another panel.
void TestDynamicTreeModel::groupMembersNameTheirPanel_data()
{
    // twoPanels switches to the two-panel fixture and adds a group of one zone and a group of one
    // area. kinds chooses between group members and the loop tree.
    QTest::addColumn<bool>("twoPanels");
    QTest::addColumn<Kinds>("kinds");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("panel");

    const Kinds groups{DTM::GroupVisible};
    QTest::newRow("device of panel 1") << true << groups << "1,0,0,1" << "Panel 1";
    QTest::newRow("same address on panel 2") << true << groups << "1,1,0,1" << "Panel 2";
    QTest::newRow("zone of panel 2") << true << groups << "2,1,1" << "Panel 2";
    // An area belongs to no panel, so its member row names none.
    QTest::newRow("area, on no panel") << true << groups << "3,0" << QString();
    QTest::newRow("the group itself") << true << groups << "4,0" << QString();
    // Outside a group the device row names no panel, even with two panels.
    QTest::newRow("device under its loop") << true << Kinds{DTM::PanelVisible, DTM::LoopVisible} << "1,1,0,1"
                                           << QString();
    // With a single panel, member rows name no panel.
    QTest::newRow("installation of one panel") << false << groups << "1,0,0,1" << QString();
}

void TestDynamicTreeModel::groupMembersNameTheirPanel()
{
    QFETCH(bool, twoPanels);
    QFETCH(Kinds, kinds);
    QFETCH(QString, row);
    QFETCH(QString, panel);
    if (twoPanels) {
        // Replaces the installation that init built with the two-panel fixture.
        InstallationFixture::buildTwoPanels();
        QVERIFY(store()->addEntity(new Group(1, QStringLiteral("zones"), Defines::ZONE, {"2,1,1"}, 1), false));
        QVERIFY(store()->addEntity(new Group(2, QStringLiteral("areas"), Defines::AREA, {"3,0"}, 1), false));
    }
    DTM model;
    model.setEntitiesList(kinds);
    model.updateModel();
    const QModelIndex index = rowOf(model, row);
    QVERIFY2(index.isValid(), qPrintable(row));
    // toString makes an invalid QVariant and an empty string compare equal.
    QCOMPARE(index.data(DTM::MEMBER_PANEL_ROLE).toString(), panel);
    QCOMPARE(model.roleNames().value(DTM::MEMBER_PANEL_ROLE), QByteArray("memberPanelRole"));
}

// Tracks when the model asks for a rebuild. The request fires after an edit, once a shape-changing
// edit or a store change has happened since the last rebuild.
void TestDynamicTreeModel::requestModelUpdated()
{
    DTM model;
    model.setEntitiesList(everything);
    QSignalSpy request(&model, &DTM::requestModelUpdated);
    QSignalSpy updated(&model, &DTM::modelUpdated);
    model.updateModel();
    // modelUpdated fires once for each finished rebuild.
    QCOMPARE(updated.size(), 1);

    const QModelIndex mcp = rowOf(model, "1,0,0,1");
    // A class change does not alter the tree's shape.
    QVERIFY(model.setData(mcp, 2, DTM::CLASS_ROLE));
    QCOMPARE(request.size(), 0);
    // Moving a device to another zone changes the tree's shape, so the model requests a rebuild.
    QVERIFY(model.setData(mcp, 3, DTM::ZONE_ROLE));
    QCOMPARE(static_cast<Device *>(store()->getEntity("1,0,0,1"))->getZone(), 2);
    QCOMPARE(request.size(), 1);
    // The mark stays until the rebuild, whatever the next edit does.
    QVERIFY(!model.setData(mcp, 3, DTM::ZONE_ROLE));
    QCOMPARE(request.size(), 2);
    // The rebuild clears the mark, so the same refused write no longer requests anything.
    model.updateModel();
    QVERIFY(!model.setData(rowOf(model, "1,0,0,1"), 3, DTM::ZONE_ROLE));
    QCOMPARE(request.size(), 2);
    // Changes made elsewhere count as well.
    store()->getEntity("2,0,1")->setDescription("renamed elsewhere");
    model.setData(rowOf(model, "1,0,0,1"), 3, DTM::ZONE_ROLE);
    QCOMPARE(request.size(), 3);
}

// Removing through the model deletes from the store. The tree's rows stay until the next rebuild.
void TestDynamicTreeModel::removeEntity()
{
    DTM model;
    model.setEntitiesList(everything);
    model.updateModel();
    QVERIFY(model.removeEntity(rowOf(model, "1,0,0,4")));
    QVERIFY(!store()->getEntity("1,0,0,4"));
    // Until the rebuild the row answers as a missing element.
    QVERIFY(!model.removeEntity(rowOf(model, "#2")));
    // Removing the composite row removes every device under it, in this case both 1,0,0,2 and
    // 1,0,0,3.
    QVERIFY(model.removeEntity(rowOf(model, "#9")));
    QVERIFY(!store()->getEntity("1,0,0,2"));
    QVERIFY(!store()->getEntity("1,0,0,3"));
    // An invalid index removes nothing.
    QVERIFY(!model.removeEntity(QModelIndex()));

    // A composite row with no rows below it.
    auto *empty = new TreeNode();
    empty->setProperty("sourceRole", "9");
    QVERIFY(model.insertNode(empty));
    // The empty composite removes cleanly and deletes no device. The two of the fixture's five
    // devices that were never removed remain.
    QVERIFY(model.removeEntity(model.index(model.rowCount() - 1, 0)));
    QCOMPARE(store()->getDevices().size(), 2);
}

void TestDynamicTreeModel::selectableRows()
{
    DTM model;
    QSignalSpy rows(&model, &DTM::selectableRowsChanged);
    model.setEntitiesList({DTM::PanelVisible, DTM::LoopVisible});
    model.updateModel();
    // The panel, two loops, loop 0's five rows and loop 1's one device make 9 rows.
    QCOMPARE(model.getSelectableRows(), 9);
    QCOMPARE(rows.size(), 1);
    // Rebuilding to the same count emits nothing; the signal fires only when the count changes.
    model.updateModel();
    QCOMPARE(rows.size(), 1);
    // Removing loop 1's only device drops the count to 8 at the next rebuild.
    store()->removeEntity(store()->getEntity("1,0,1,1"), true, false);
    model.updateModel();
    QCOMPARE(model.getSelectableRows(), 8);
    QCOMPARE(rows.size(), 2);
    // Setting the value it already holds emits nothing.
    model.setSelectableRows(8);
    QCOMPARE(rows.size(), 2);
}

// A tree built a slice at a time: the tree shown stays until the new one is in place, and the
// new one shows the store as it is when the build ends.
void TestDynamicTreeModel::buildInSlices_data()
{
    // change picks one branch of the switch in the test slot. shown must be in the finished tree,
    // and gone, when not empty, must be absent.
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("gone");
    QTest::newRow("nothing changes") << 0 << "1,0,1,1" << "";
    QTest::newRow("a device added") << 1 << "1,0,1,2" << "";
    QTest::newRow("a device in a group removed") << 2 << "1,0,0,4" << "1,0,0,1";
    QTest::newRow("other kinds asked for") << 3 << "2,0,1" << "7,0";
    QTest::newRow("the model deleted") << 4 << "" << "";
    QTest::newRow("other kinds set, not asked for") << 5 << "7,0" << "";
}

void TestDynamicTreeModel::buildInSlices()
{
    QFETCH(int, change);
    QFETCH(QString, shown);
    QFETCH(QString, gone);
    // Held through unique_ptr so the deletion branch can destroy the model while a build is
    // running.
    auto model = std::make_unique<DTM>();
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    model->setEntitiesList({DTM::GroupNoItemsVisible});
    model->updateModel();
    // Built at once, since slicing is not yet set.
    QCOMPARE(shape(*model), QStringList{"4,0"});
    QSignalSpy updated(model.get(), &DTM::modelUpdated);
    // After this call, updateModel no longer finishes within the call. Until the build ends, the
    // old tree stays shown and modelUpdated does not fire.
    model->setBuildSlicing(1, 0);
    model->setEntitiesList(everything);
    model->updateModel();
    QVERIFY(model->isBuilding());
    QCOMPARE(shape(*model), QStringList{"4,0"});
    QCOMPARE(updated.size(), 0);
    switch (change) {
    case 1:
        QVERIFY(store()->addEntity(new Device(1, 1, 2, QStringLiteral("new"), 1, 1, 0, {0, 0}, {0, 0}), false));
        break;
    case 2: QVERIFY(store()->removeEntity(store()->getEntity("1,0,0,1"), false, false)); break;
    case 3:
        model->setEntitiesList({DTM::AreaVisible, DTM::ZoneVisible});
        model->updateModel();
        break;
    case 5:
        // Only the next rebuild lists these.
        model->setEntitiesList({DTM::AreaVisible, DTM::ZoneVisible});
        break;
    case 4:
        model.reset();
        // Runs the pending events after the model is gone, so any queued slice work meets a
        // deleted model.
        QCoreApplication::processEvents();
        return;
    default: break;
    }
    // QTRY_VERIFY spins the event loop until the build ends or its timeout passes. This is where
    // the slices run.
    QTRY_VERIFY(!model->isBuilding());
    // Exactly one modelUpdated fires, even in the branch that called updateModel twice mid-build.
    QCOMPARE(updated.size(), 1);
    QVERIFY(rowOf(*model, shown).isValid());
    if (!gone.isEmpty())
        QVERIFY(!rowOf(*model, gone).isValid());
    // The same as the tree built at once from the store as it is now.
    DTM atOnce;
    // In the branch that only set other kinds, the build that was already running still lists
    // everything. getEntitiesList already returns the new kinds, so the reference build is given
    // everything.
    atOnce.setEntitiesList(change == 5 ? everything : model->getEntitiesList());
    atOnce.updateModel();
    QVERIFY(!atOnce.isBuilding());
    // The sliced tree must match a tree built at once from the store as it now is.
    QCOMPARE(shape(*model), shape(atOnce));
    QCOMPARE(model->getSelectableRows(), shape(atOnce).size());
    if (change == 5) {
        // The tree goes with the kinds it lists when its model does.
        const QStringList built = shape(*model);
        // Deleting the model must leave a tree that a fresh model with the same kinds rebuilds
        // identically. A model with other kinds must not see its panel row.
        model.reset();
        DTM next;
        next.setEntitiesList(everything);
        next.updateModel();
        QCOMPARE(shape(next), built);
        DTM other;
        other.setEntitiesList({DTM::AreaVisible, DTM::ZoneVisible});
        other.updateModel();
        QVERIFY(!rowOf(other, "7,0").isValid());
    }
}

// Runs the model through several rebuilds, setData edits, an insert and an emptied store, all
// while QAbstractItemModelTester checks every change.
void TestDynamicTreeModel::testerThroughRebuildsAndEdits()
{
    DTM model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (const Kinds &kinds : {everything, Kinds{DTM::PanelVisible, DTM::LoopVisible, DTM::ZoneVisible},
                               Kinds{DTM::AreaVisible, DTM::ZoneVisible}}) {
        model.setEntitiesList(kinds);
        model.updateModel();
        // Stops after the first failing rebuild so the tester's errors do not pile up.
        if (QTest::currentTestFailed())
            return;
    }
    model.setEntitiesList(everything);
    model.updateModel();
    QVERIFY(model.setData(rowOf(model, "1,0,0,1"), 3, DTM::ZONE_ROLE));
    QVERIFY(model.setData(rowOf(model, "2,0,1"), "Renamed", DTM::DESCRIPTION_ROLE));
    model.updateModel();
    // Appends a blank node under the area row, which the tester must also accept.
    QVERIFY(model.insertNode(new TreeNode(), rowOf(model, "3,0")));
    // After the store is emptied, the rebuild must leave no top-level rows.
    InstallationFixture::reset();
    model.updateModel();
    QCOMPARE(model.rowCount(), 0);
}

void TestDynamicTreeModel::eachPanelListsItsOwn_data()
{
    QTest::addColumn<Kinds>("kinds");
    QTest::addColumn<QStringList>("rows");

    // Panel 7,1 lists its loops 0 and 2 and only its own devices. Device 1,1,0,7 sits among them,
    // with address numbers repeating those of panel 7,0.
    QTest::newRow("loops and their devices")
        << Kinds{DTM::PanelVisible, DTM::LoopVisible, DTM::DeviceVisible}
        << QStringList{"7,0", "-6,0,0", "--1,0,0,1", "--#9", "---1,0,0,2", "---1,0,0,3", "--1,0,0,4", "-6,0,1",
                       "--1,0,1,1", "7,1", "-6,1,0", "--1,1,0,1", "--1,1,0,7", "-6,1,2", "--1,1,2,1"};
    QTest::newRow("loops and zones in folders")
        << Kinds{DTM::PanelVisible, DTM::LoopVisible, DTM::ZoneVisible}
        << QStringList{"7,0",        "-#6",        "--6,0,0",    "--6,0,1",   "-#2",      "--2,0,1",
                       "---1,0,0,1", "---1,0,0,2", "---1,0,0,3", "---1,0,1,1", "--2,0,2", "---1,0,0,4",
                       "7,1",        "-#6",        "--6,1,0",    "--6,1,2",   "-#2",      "--2,1,1",
                       "---1,1,0,1", "---1,1,0,7", "--2,1,3",   "---1,1,2,1"};
    QTest::newRow("zones under areas keep to their panel")
        << Kinds{DTM::AreaVisible, DTM::ZoneVisible}
        << QStringList{"3,0", "-2,0,1", "--1,0,0,1", "--1,0,0,2", "--1,0,0,3", "--1,0,1,1", "-2,1,1", "--1,1,0,1",
                       "--1,1,0,7", "-2,1,3", "--1,1,2,1"};
}

// A second panel with loops and zones of the same numbers as the first: each panel, loop and
// zone row holds only its own panel's elements.
void TestDynamicTreeModel::eachPanelListsItsOwn()
{
    QFETCH(Kinds, kinds);
    QFETCH(QStringList, rows);
    // A second panel whose zones 1 and 3 and whose devices share numbers with the first panel.
    // Devices land at sources 1,1,0,1, 1,1,0,7 and 1,1,2,1.
    QVERIFY(store()->addEntity(new Panel(1, QStringLiteral("Annex"), 1), false));
    QVERIFY(store()->addEntity(new Zone(1, QStringLiteral("Annex hall"), 0, 1, 1), false));
    QVERIFY(store()->addEntity(new Zone(3, QStringLiteral("Annex store"), 0, 1, 1), false));
    QVERIFY(store()->addEntity(new Device(0, 0, 2, QStringLiteral("annex smoke"), 1, 1, 1, {0, 0}, {0, 0}), false));
    QVERIFY(store()->addEntity(new Device(0, 6, 2, QStringLiteral("annex heat"), 1, 1, 1, {0, 0}, {0, 0}), false));
    QVERIFY(store()->addEntity(new Device(2, 0, 1, QStringLiteral("annex call"), 3, 1, 1, {0, 0}, {0, 0}), false));

    DTM model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setEntitiesList(kinds);
    model.updateModel();
    QCOMPARE(shape(model), rows);
    QCOMPARE(model.getSelectableRows(), rows.size());
}

void TestDynamicTreeModel::keptTreeFollowsTheStore_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QStringList>("rows");
    // Each edit names the store change made between two views. rows is what the second view must
    // show.
    QTest::newRow("unchanged") << "none"
                               << QStringList{"3,0", "-2,0,1", "--1,0,0,1", "--1,0,0,2", "--1,0,0,3", "--1,0,1,1"};
    QTest::newRow("renamed") << "rename"
                             << QStringList{"3,0", "-2,0,1", "--1,0,0,1", "--1,0,0,2", "--1,0,0,3", "--1,0,1,1"};
    // Device 1,0,0,1 moves to a zone that lists no area, so it leaves area 3,0.
    QTest::newRow("device moved to a zone of no area") << "zone"
                                                       << QStringList{"3,0", "-2,0,1", "--1,0,0,2", "--1,0,0,3", "--1,0,1,1"};
    // Area 3,0 keeps no zone, and the zone is listed under a row "3,7" for the area number it now
    // names.
    QTest::newRow("zone moved to a new area")
        << "area" << QStringList{"3,0", "3,7", "-2,0,1", "--1,0,0,1", "--1,0,0,2", "--1,0,0,3", "--1,0,1,1"};
    QTest::newRow("device added") << "add"
                                  << QStringList{"3,0", "-2,0,1", "--1,0,0,1", "--1,0,0,2", "--1,0,0,3", "--1,0,0,6",
                                                 "--1,0,1,1"};
    QTest::newRow("device removed") << "remove" << QStringList{"3,0", "-2,0,1", "--1,0,0,1", "--1,0,0,2", "--1,0,0,3"};
    // After reading the installation again, only the hall zone and its one device remain.
    QTest::newRow("installation read again") << "reread" << QStringList{"3,0", "-2,0,1", "--1,0,0,1"};
}

// A view's tree outlives its model for the next view of the same kinds while the store is
// unchanged; a change of the store in between makes the next view show the store as it is.
void TestDynamicTreeModel::keptTreeFollowsTheStore()
{
    QFETCH(QString, edit);
    QFETCH(QStringList, rows);
    const Kinds kinds{DTM::AreaVisible, DTM::ZoneVisible};
    // Read again: the same numbers with fewer devices, which a kept tree of the same names
    // would still list.
    QJsonObject smaller;
    // Removes four devices and zone 2,0,2, keeps that smaller installation as JSON, and then calls
    // init to rebuild the full one. The first view therefore sees the same numbers with more
    // devices.
    if (edit == "reread") {
        for (const char *source : {"1,0,0,2", "1,0,0,3", "1,0,0,4", "1,0,1,1", "2,0,2"})
            QVERIFY(store()->removeEntity(store()->getEntity(source), false, false));
        smaller = InstallationFixture::contents();
        init();
    }
    {
        DTM shown;
        shown.setEntitiesList(kinds);
        shown.updateModel();
        // The full area view: one area, one zone and its four devices.
        QCOMPARE(shape(shown).size(), 6);
    }
    if (edit == "rename") {
        QVERIFY(store()->getEntity("2,0,1")->setDescription("Renamed"));
    } else if (edit == "zone") {
        QVERIFY(static_cast<Device *>(store()->getEntity("1,0,0,1"))->setZone(2));
    } else if (edit == "area") {
        QVERIFY(static_cast<Zone *>(store()->getEntity("2,0,1"))->setArea(7));
    } else if (edit == "add") {
        QVERIFY(store()->addEntity(new Device(0, 5, 2, QStringLiteral("new"), 1, 1, 0, {0, 0}, {0, 0}), false));
    } else if (edit == "remove") {
        QVERIFY(store()->removeEntity(store()->getEntity("1,0,1,1"), false, false));
    } else if (edit == "reread") {
        // Loads the smaller installation kept earlier. The kept tree still names elements with the
        // same sources.
        QVERIFY(store()->entitiesFromJson(QString::fromUtf8(QJsonDocument(smaller).toJson(QJsonDocument::Compact))));
    }

    DTM next;
    QAbstractItemModelTester tester(&next, QAbstractItemModelTester::FailureReportingMode::QtTest);
    next.setEntitiesList(kinds);
    next.updateModel();
    QCOMPARE(shape(next), rows);
    QCOMPARE(next.getSelectableRows(), rows.size());
    if (edit == "rename")
        QCOMPARE(rowOf(next, "2,0,1").data(DTM::DESCRIPTION_ROLE).toString(), QStringLiteral("Renamed"));
}

// The model answers store queries directly, with no entity list and no rebuild.
void TestDynamicTreeModel::storeActions()
{
    DTM model;
    const QJsonObject zone = model.getEntity("2,0,1");
    QCOMPARE(zone.value("txt").toString(), QString("Hall [A]"));
    // getEntity returns the stored JSON, which has no "entityType" field.
    QVERIFY(!zone.contains("entityType"));
    // An unknown source gives an empty object.
    QVERIFY(model.getEntity("2,0,500").isEmpty());
    QCOMPARE(model.getFreeId(Defines::ZONE), 0);
    QVERIFY(!model.isIdFree(Defines::ZONE, 1));
    // setFlags for Defines::NONE returns 0.
    QCOMPARE(model.setFlags(Defines::NONE, QJsonObject{{"enabled", true}}), 0);
}

void TestDynamicTreeModel::qmlSurface()
{
    // Registration lets QML create the model and read its enums and role numbers under the given
    // import.
    qmlRegisterType<DTM>("MyTree", 1, 0, "DynamicTreeModel");
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import MyTree 1.0
        DynamicTreeModel {
            entitiesList: [DynamicTreeModel.PanelVisible, DynamicTreeModel.LoopVisible]
            property int noExists: DynamicTreeModel.NoExists
            property int classRole: DynamicTreeModel.CLASS_ROLE
        }
    )", QUrl());
    // create returns null on a QML error, so QVERIFY2 prints the component's errors.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    auto *model = qobject_cast<DTM *>(object.get());
    // The Group enum value NoExists can be read through the model's QML type.
    QCOMPARE(object->property("noExists").toInt(), int(Group::NoExists));
    // CLASS_ROLE is 258, which is Qt::UserRole (256) plus 2.
    QCOMPARE(object->property("classRole").toInt(), 258);
    // The QML array assigned to entitiesList arrives as the C++ list of kinds.
    QCOMPARE(model->getEntitiesList(), Kinds({DTM::PanelVisible, DTM::LoopVisible}));
}

void TestDynamicTreeModel::nodeFromQmlSurvivesCollection()
{
    DTM model;
    model.setEntitiesList(everything);
    model.updateModel();
    QQmlEngine engine;
    // CppOwnership keeps the JS engine from ever deleting the model it is handed.
    engine.setObjectOwnership(&model, QQmlEngine::CppOwnership);
    engine.globalObject().setProperty("tree", engine.newQObject(&model));
    // getNodeByIndex, pos, parentNode and count can be called from JavaScript without raising an
    // error.
    const QJSValue top = engine.evaluate("tree.getNodeByIndex(tree.index(0, 0)).pos()");
    QVERIFY2(!top.isError(), qPrintable(top.toString()));
    const QJSValue parent = engine.evaluate("tree.getNodeByIndex(tree.index(0, 0, tree.index(0, 0))).parentNode().count()");
    QVERIFY2(!parent.isError(), qPrintable(parent.toString()));
    // QPointer turns null if the node is deleted, which the checks below rely on.
    QPointer<TreeNode> facility = model.getNodeByIndex(model.index(0, 0));
    engine.collectGarbage();
    // Collecting garbage and then flushing deferred deletes gives the engine every chance to
    // delete nodes it returned. The facility node must still exist afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(facility);
    // The display role of a row is its source, here "8,0" for the facility.
    QCOMPARE(rowOf(model, "8,0").data().toString(), QString("8,0"));
    // insertNode refuses a null node.
    QVERIFY(!model.insertNode(nullptr));
}

// Runs with a QCoreApplication, since the model needs no GUI.
QTEST_GUILESS_MAIN(TestDynamicTreeModel)
#include "tst_dynamictreemodel.moc"
