#include <QAbstractItemModelTester>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/defines.h"
#include "entities/device.h"
#include "entities/entitymanager.h"
#include "entities/group.h"
#include "entities/loop.h"
#include "entities/panel.h"
#include "entities/vmodule.h"
#include "entities/zone.h"
#include "facility/entitybuilder.h"
#include "facility/entitymgrbridge.h"
#include "facility/entitytreemodel.h"
#include "facility/looptreemodel.h"
#include "facility/pdfmgr.h"
#include "facility/projectfile.h"
#include "facility/xlsxmgr.h"
#include "installationfixture.h"
#include "maneuvers/cause.h"
#include "maneuvers/effect.h"
#include "maneuvers/maneuver.h"
#include "maneuvers/maneuvermanager.h"
#include "maneuvers/maneuvermodel.h"
#include "pdftext.h"
#include "treedump.h"
#include "workbookprobe.h"

// Two panels that reuse the same loop, device and zone numbers: the report, the loop tree,
// the loop counters and the workbook keep each panel's elements with their own panel.
namespace {

EntityManager *store()
{
    return EntityManager::instance();
}

// The text between from and the first of the ends after it.
QString between(const QString &text, const QString &from, const QStringList &ends)
{
    const int start = text.indexOf(from);
    if (start < 0)
        return QString();
    int end = int(text.size());
    for (const QString &e : ends) {
        const int at = text.indexOf(e, start + from.size());
        if (at >= 0)
            end = qMin(end, at);
    }
    return text.mid(start, end - start);
}

// "Panel n name", the heading of a panel's loops.
QString heading(int panel, const QString &name)
{
    return QStringLiteral("Panel %1 %2").arg(panel + 1).arg(name);
}

// The installation exported to a workbook in memory and imported again.
struct WorkbookRoundTrip
{
    XlsxMgr in;
    QSignalSpy finished{&in, &XlsxMgr::finished};
    QSignalSpy leftOut{&in, &XlsxMgr::rowsLeftOut};
    bool exported = false;
    QByteArray bytes;

    WorkbookRoundTrip()
    {
        XlsxMgr out;
        QObject::connect(&out, &XlsxMgr::dataAvailable, &out, [this](const QByteArray &ba) { bytes = ba; });
        out.toFile(QString());
        exported = bytes.startsWith("PK");
        in.setBuffer(bytes);
        in.fromFile(QString());
    }
};

// The rows of the workbook's maneuver sheet as a spreadsheet reader sees them, each row's
// values joined with "|".
QStringList maneuverRows(const QByteArray &bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rules.xlsx"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    file.close();
    QStringList rows;
    const QJsonObject sheet = workbookprobe::sheet(workbookprobe::inspect(path), QStringLiteral("Maneuvers"));
    for (const QJsonValue &row : sheet.value(QStringLiteral("rows")).toArray()) {
        QStringList cells;
        for (const QJsonValue &cell : row.toArray())
            cells << cell.toVariant().toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The stored project of panel 2 alone, with one maneuver.
bool openSecondPanelAlone()
{
    InstallationFixture::reset();
    QFile fixture(QStringLiteral(VYR_FACILITY_TEST_DATA "/secondpanel-project.json"));
    return fixture.open(QIODevice::ReadOnly) && EntityBuilder::processBytes(fixture.readAll()) == EntityBuilder::Ok;
}

QStringList sourcesOf(const QList<Entity *> &elements)
{
    QStringList out;
    for (const Entity *e : elements)
        out << e->getSource() + QLatin1Char(' ') + e->getDescription();
    return out;
}

// The loops the store holds, by address.
QStringList loopsHeld()
{
    QStringList out;
    for (const Entity *loop : store()->getLoops())
        out << loop->getSource();
    return out;
}

} // namespace

class TestTwoPanels : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    QString report; // made once: the fixture is the same for every row

    // One row per panel of the fixture.
    static void panelRows()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("devices"); // description of its devices without the number
        QTest::addColumn<QString>("others"); // the other panel's
        QTest::addColumn<QString>("otherName");
        QTest::newRow("Panel A") << 0 << "Panel A" << "smoke A" << "MCP B" << "Panel B";
        QTest::newRow("Panel B") << 1 << "Panel B" << "MCP B" << "smoke A" << "Panel A";
    }

private slots:
    void init() { InstallationFixture::buildTwoPanels(); }
    void cleanupTestCase() { InstallationFixture::reset(); }

    void reportShowsEachPanelWithItsOwnLoops_data() { panelRows(); }
    void reportShowsEachPanelWithItsOwnLoops()
    {
        QFETCH(int, panel);
        QFETCH(QString, name);
        QFETCH(QString, devices);
        QFETCH(QString, others);
        QFETCH(QString, otherName);
        if (report.isEmpty()) {
            const QString path = dir.filePath("two.pdf");
            PdfMgr mgr;
            QSignalSpy finished(&mgr, &PdfMgr::finished);
            QVERIFY(mgr.generate(path, false));
            QVERIFY(finished.wait(120000));
            report = pdftext::read(path);
        }
        QVERIFY(!report.isEmpty());

        // Its own information: its name and its node number in one table.
        const QString information = between(report, "Panel information", {"Loops information"});
        QVERIFY2(information.contains(QRegularExpression(QStringLiteral("Name\\s+%1\\s+Node\\s+%2\\s")
                                                             .arg(name).arg(panel + 1))),
                 qPrintable(information));

        // Its own loop tables, under its heading: its three devices numbered 1 to 3, none of the other's.
        const QString loops = between(report, "Loops information", {"Zones information"});
        const QString own = between(loops, heading(panel, name), {heading(1 - panel, otherName)});
        QVERIFY2(!own.isEmpty(), qPrintable(loops));
        QCOMPARE(own.count(QRegularExpression("Loop 1\\s")), 1);
        const QString deviceClass = Device::classToString(panel == 0 ? Defines::ELEMENTARY_TYPE_OPTO
                                                                     : Defines::ELEMENTARY_TYPE_MCP);
        for (int address = 1; address <= 3; ++address) {
            const QString row = QStringLiteral("%1 %2 %3 %1").arg(address).arg(deviceClass, devices);
            QCOMPARE(own.count(row), 1);
        }
        QVERIFY2(!own.contains(others), qPrintable(own));

        // Its own zones, under its heading.
        const QString zones = between(report, "Zones information", {"Groups information"});
        const QString ownZones = between(zones, heading(panel, name), {heading(1 - panel, otherName)});
        QVERIFY2(ownZones.contains(panel == 0 ? "Zone A1" : "Zone B1"), qPrintable(zones));
        QVERIFY2(!ownZones.contains(panel == 0 ? "Zone B1" : "Zone A1"), qPrintable(zones));
    }

    void loopTreeAndCountersKeepThePanel_data() { panelRows(); }
    void loopTreeAndCountersKeepThePanel()
    {
        QFETCH(int, panel);
        QFETCH(QString, devices);
        QFETCH(QString, otherName);
        // One more device on panel B, so that the counts of the two differ.
        QVERIFY(store()->addEntity(new Device(0, 3, Defines::ELEMENTARY_TYPE_MCP, "MCP B 4", 1, 1, 1, {0, 0}, {0, 0}),
                                   false));
        const int count = panel == 0 ? 3 : 4;

        LoopTreeModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.updateModel();
        QCOMPARE(model.rowCount(), 2);
        const QModelIndex panelRow = model.index(panel, 0);
        QCOMPARE(model.dataGet(panelRow, "descriptionRole").toString(), QStringLiteral("Panel %1").arg(panel + 1));
        QCOMPARE(model.rowCount(panelRow), 1);
        const QModelIndex loopRow = model.index(0, 0, panelRow);
        QCOMPARE(model.dataGet(loopRow, "sourceRole").toString(), QStringLiteral("6,%1,0").arg(panel));
        QStringList shown;
        for (int r = 0; r < model.rowCount(loopRow); ++r) {
            const QModelIndex device = model.index(r, 0, loopRow);
            shown << model.dataGet(device, "sourceRole").toString() + QLatin1Char(' ')
                         + model.dataGet(device, "descriptionRole").toString();
        }
        QCOMPARE(shown, sourcesOf(store()->getChildren(store()->getLoop(panel, 0))));
        QCOMPARE(shown.size(), count);
        for (const QString &line : shown)
            QVERIFY2(line.contains(devices), qPrintable(line));

        // An edit through the panel's row reaches that panel, not the one numbered like it.
        QVERIFY(model.dataSet(panelRow, "Renamed", "descriptionRole"));
        QCOMPARE(store()->getPanel(panel)->getDescription(), QString("Renamed"));
        QCOMPARE(store()->getPanel(1 - panel)->getDescription(), otherName);

        // The device form's batch limit counts the loop of its own panel.
        QCOMPARE(EntityMgrBridge::instance()->getDeviceCount(panel, 0), count);
        QCOMPARE(store()->getLoopNumbers(panel), QList<int>{0});
        QCOMPARE(store()->getDevicesOfPanelLoop(panel, 0).size(), count);
        QCOMPARE(store()->getCounter(Defines::DEVICE), 7);
    }

    // The zone tree lists under each zone only the devices of that zone's own panel.
    void zoneTreeKeepsThePanel_data() { panelRows(); }
    void zoneTreeKeepsThePanel()
    {
        QFETCH(int, panel);
        QFETCH(QString, devices);
        QFETCH(QString, others);
        EntityTreeModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.updateModel();
        const QString zoneSource = store()->getZone(panel, 1)->getSource();
        const QModelIndex zoneRow = TreeDump::find(model, [&](const QModelIndex &index) {
            return model.dataGet(index, "sourceRole").toString() == zoneSource;
        });
        QVERIFY(zoneRow.isValid());
        QStringList shown;
        for (int r = 0; r < model.rowCount(zoneRow); ++r)
            shown << model.dataGet(model.index(r, 0, zoneRow), "descriptionRole").toString();
        QCOMPARE(shown.size(), 3);
        for (const QString &line : shown) {
            QVERIFY2(line.contains(devices), qPrintable(shown.join(", ")));
            QVERIFY2(!line.contains(others), qPrintable(shown.join(", ")));
        }
    }

    void workbookRoundTripKeepsThePanel_data() { panelRows(); }
    void workbookRoundTripKeepsThePanel()
    {
        QFETCH(int, panel);
        QFETCH(QString, name);
        const QString member = QStringLiteral("1,%1,0,1").arg(panel);
        QVERIFY(store()->getGroup(0)->getMemberSources().contains(member));
        const QStringList devicesBefore = sourcesOf(store()->getDevicesOfPanelLoop(panel, 0));
        const QStringList zonesBefore = sourcesOf(store()->getZonesOfPanel(panel));
        QCOMPARE(devicesBefore.size(), 3);

        WorkbookRoundTrip trip;
        QVERIFY(trip.exported);
        QCOMPARE(trip.finished.size(), 1);
        QCOMPARE(trip.finished.at(0).at(0).value<XlsxMgr::Status>(), XlsxMgr::Ok);
        QCOMPARE(trip.leftOut.size(), 0);

        // Both members, each with its own panel, and every element back on its panel.
        const Group *group = store()->getGroup(0);
        QVERIFY(group);
        QCOMPARE(group->getMemberSources(), QStringList({"1,0,0,1", "1,1,0,1"}));
        QCOMPARE(store()->getGroupsOfEntity(member), QList<int>{0});
        QCOMPARE(sourcesOf(store()->getDevicesOfPanelLoop(panel, 0)), devicesBefore);
        QCOMPARE(sourcesOf(store()->getZonesOfPanel(panel)), zonesBefore);
        QCOMPARE(store()->getPanel(panel)->getDescription(), name);
    }

    // Causes on each panel keep their panel through the workbook (one on the other panel as a
    // remote cause); an effect on the other panel, which no file can hold, is left out rather
    // than moved onto the maneuver's panel.
    void workbookKeepsEachRuleOnItsPanel()
    {
        ManeuverManager *rules = ManeuverManager::instance();
        const int activateAll = 0x01000000;
        QVERIFY(rules->addManeuver(new Maneuver(0, 1, "both panels", 1, Maneuver::Or)));
        QVERIFY(rules->addCause(new Cause(0, 0, {1, 1}, EntitySource("1,1,0,2").toList(true), 1, 1)));
        QVERIFY(rules->addCause(new Cause(1, 0, {1, 1}, EntitySource("1,0,0,1").toList(true), 1, 0)));
        QVERIFY(rules->addEffect(new Effect(0, 0, EntitySource("1,0,0,3").toList(true), activateAll, 0)));
        QVERIFY(rules->addManeuver(new Maneuver(1, 1, "acts on B", 1, Maneuver::Or)));
        QVERIFY(rules->addCause(new Cause(2, 1, {2, 0}, EntitySource("2,1,1").toList(true), 1, 1)));
        // Panel B itself, named from panel A's rules.
        QVERIFY(rules->addCause(new Cause(3, 1, {2, 0}, EntitySource("7,1").toList(true), 1, 1)));
        QVERIFY(rules->addEffect(new Effect(1, 1, EntitySource("1,1,0,3").toList(true), activateAll, 0)));

        WorkbookRoundTrip trip;
        QVERIFY(trip.exported);
        QCOMPARE(trip.finished.size(), 1);
        QCOMPARE(trip.finished.at(0).at(0).value<XlsxMgr::Status>(), XlsxMgr::Ok);
        QCOMPARE(trip.leftOut.size(), 1);
        QCOMPARE(trip.leftOut.at(0).at(0).toMap().value("blocks").toInt(), 1);

        QStringList causes;
        for (int id = 0; id < rules->getCausesCount(); ++id) {
            const Cause *cause = rules->getCause(id);
            QVERIFY(cause);
            causes << QStringLiteral("%1 %2 remote %3").arg(cause->getManId()).arg(cause->getSource().toString())
                                                       .arg(cause->getRemote());
        }
        QCOMPARE(causes, QStringList({"0 1,1,0,2 remote 1", "0 1,0,0,1 remote 0", "1 2,1,1 remote 1", "1 7,1 remote 1"}));
        QCOMPARE(rules->getEffectsCount(), 1);
        QCOMPARE(rules->getEffect(0)->getManId(), 0);
        QCOMPARE(rules->getEffect(0)->getSource().toString(), QStringLiteral("1,0,0,3"));
        // Every panel number counts from 1, an effect's target's too.
        QCOMPARE(maneuverRows(trip.bytes),
                 QStringList({"1|OR|both panels|no|1|Cause||alarm: any|Device 2, Loop 1 , Panel 2|1|0|"
                              "Cause||alarm: any|Device 1, Loop 1 , Panel 1|1|0|Effect|activate all|Device 3, Loop 1 , Panel 1|0||0",
                              // A cause on a panel carries its remote panel in its hidden cell.
                              "1|OR|acts on B|no|1|Cause||fault: any|Zone 2 , Panel 2|1|0|Cause||fault: any|Panel 2|1|0;1|"
                              "Effect|activate all|Device 3, Loop 1 , Panel 2|0||0"}));
    }

    // The editors hand back a rule's record, which names no panel: an edited maneuver, cause
    // or effect of panel 2 alone stays on panel 2.
    void editedRulesOfPanelTwoAloneStayOnIt()
    {
        QVERIFY(openSecondPanelAlone());
        ManeuverModel model;
        QCOMPARE(model.addManeuver(QJsonObject{{"maneuver", QJsonObject{{"flags", 1}, {"type", 1}}},
                                               {"causes", QJsonArray{"1,1,0,1"}},
                                               {"effects", QJsonArray{"2,1,0"}}}),
                 1);
        const QModelIndex row = model.index(1);
        QCOMPARE(row.data(ManeuverModel::ID_ROLE).toInt(), 1);
        const auto edited = [&row](int role, const char *list, const char *key, const QJsonValue &value) {
            QJsonObject record = role == ManeuverModel::MANEUVER_ROLE
                                     ? row.data(role).toJsonObject()
                                     : row.data(role).toJsonObject().value(QLatin1String(list)).toArray().at(0).toObject();
            record.insert(QLatin1String(key), value);
            return QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact));
        };
        QVERIFY(model.setData(row, edited(ManeuverModel::MANEUVER_ROLE, "", "txt", "edited"), ManeuverModel::MANEUVER_ROLE));
        QVERIFY(model.setData(row, edited(ManeuverModel::CAUSES_ROLE, "causes", "evt", QJsonArray{2, 0}),
                              ManeuverModel::CAUSES_ROLE));
        QVERIFY(model.setData(row, edited(ManeuverModel::EFFECTS_ROLE, "effects", "dly", 30), ManeuverModel::EFFECTS_ROLE));
        QCOMPARE(ManeuverManager::instance()->getManeuver(1)->getDescription(), QStringLiteral("edited"));
        QCOMPARE(row.data(ManeuverModel::PANEL_ROLE).toInt(), 1);
        QCOMPARE(InstallationFixture::ruleRows(), QStringList({"cause 0 1,1,0,2 remote 0", "cause 1 1,1,0,1 remote 0",
                                                               "effect 1 2,1,0 found"}));
        QCOMPARE(ManeuverManager::instance()->getCause(1)->getType(), 2);
        QCOMPARE(ManeuverManager::instance()->getEffect(0)->getDelay(), 30);
        // The element's rows in the tree list them.
        QCOMPARE(ManeuverManager::instance()->getCausesBySource(QStringLiteral("1,1,0,1")), QList<int>{1});
        QCOMPARE(ManeuverManager::instance()->getEffectsBySource(QStringLiteral("2,1,0")), QList<int>{0});
    }

    // Deleting elements, one or a selection, takes the causes and effects that name them or
    // what they hold, and the remote causes from a panel that goes, as many as the question
    // before it counted; a loop left without devices goes too, with the rules naming it, for no
    // file keeps an empty loop. The rest keep their elements, on the panel the rules then
    // belong to, and a save and reopen gives back exactly what the deletion left.
    void deletionTakesTheRulesNamingIt_data()
    {
        QTest::addColumn<QStringList>("deleted");
        QTest::addColumn<int>("causes");
        QTest::addColumn<int>("effects");
        QTest::addColumn<int>("rulesPanel");
        QTest::addColumn<QStringList>("loops");
        QTest::addColumn<QStringList>("left");
        const QString localCause = "cause 0 1,0,0,1 remote 0";
        const QString fromB1 = "cause 1 1,1,0,1 remote 1";
        const QString fromB2 = "cause 1 1,1,0,2 remote 1";
        const QString areaCause = "cause 1 3,0 remote 0";
        const QString zoneA1 = "cause 2 2,0,1 remote 0";
        const QString zoneA2 = "cause 2 2,0,2 remote 0";
        const QString zoneB1 = "cause 2 2,1,1 remote 1";
        const QString loopA = "cause 2 6,0,0 remote 0";
        const QString remoteArea = "cause 2 3,0 remote 1";
        const QString remoteGroup = "cause 2 4,0 remote 1";
        const QString remoteModule = "cause 2 5,0 remote 1";
        const QString bell = "effect 0 1,0,0,3 found";
        const QString strobe = "effect 1 1,0,0,2 found";
        const QString groupEffect = "effect 1 4,0 found";
        const QString zoneA2Effect = "effect 2 2,0,2 found";
        const QStringList bothLoops{"6,0,0", "6,1,0"};
        // Panel 2 then holds the rules: its own causes, and those on its installation's
        // elements, are local ones.
        QTest::newRow("panel 1") << QStringList{"7,0"} << 4 << 3 << 1 << QStringList{"6,1,0"}
                                 << QStringList{"cause 1 1,1,0,1 remote 0", "cause 1 1,1,0,2 remote 0", areaCause,
                                                "cause 2 2,1,1 remote 0", "cause 2 3,0 remote 0",
                                                "cause 2 4,0 remote 0", "cause 2 5,0 remote 0", groupEffect};
        const QStringList withoutPanel2{localCause, areaCause, zoneA1, zoneA2, loopA,
                                        bell,       strobe,    groupEffect, zoneA2Effect};
        QTest::newRow("panel 2") << QStringList{"7,1"} << 6 << 0 << 0 << QStringList{"6,0,0"} << withoutPanel2;
        // A selection naming an element and what holds it.
        QTest::newRow("zone of panel 2 with its panel")
            << QStringList{"2,1,1", "7,1"} << 6 << 0 << 0 << QStringList{"6,0,0"} << withoutPanel2;
        QTest::newRow("loop 1 of panel 1")
            << QStringList{"6,0,0"} << 2 << 2 << 0 << QStringList{"6,1,0"}
            << QStringList{fromB1,     fromB2,      areaCause,    zoneA1,      zoneA2, zoneB1,
                           remoteArea, remoteGroup, remoteModule, groupEffect, zoneA2Effect};
        QTest::newRow("device 3 of panel 1")
            << QStringList{"1,0,0,3"} << 0 << 1 << 0 << bothLoops
            << QStringList{localCause, fromB1,      fromB2,       areaCause, zoneA1,      zoneA2,      zoneB1, loopA,
                           remoteArea, remoteGroup, remoteModule, strobe,    groupEffect, zoneA2Effect};
        // Every device of loop 1 lies in the zone: the emptied loop goes with its rule.
        QTest::newRow("zone of panel 1")
            << QStringList{"2,0,1"} << 3 << 2 << 0 << QStringList{"6,1,0"}
            << QStringList{fromB1,     fromB2,      areaCause,    zoneA2,      zoneB1,
                           remoteArea, remoteGroup, remoteModule, groupEffect, zoneA2Effect};
        QTest::newRow("second zone of panel 1")
            << QStringList{"2,0,2"} << 1 << 1 << 0 << bothLoops
            << QStringList{localCause, fromB1,      fromB2,       areaCause, zoneA1, zoneB1,     loopA,
                           remoteArea, remoteGroup, remoteModule, bell,      strobe, groupEffect};
        QTest::newRow("zone of panel 2")
            << QStringList{"2,1,1"} << 3 << 0 << 0 << QStringList{"6,0,0"}
            << QStringList{localCause,  areaCause, zoneA1, zoneA2,      loopA,       remoteArea,
                           remoteGroup, remoteModule, bell, strobe, groupEffect, zoneA2Effect};
        // Both panels' zones lie in the area: every device goes, and with them both loops.
        QTest::newRow("area") << QStringList{"3,0"} << 9 << 3 << 0 << QStringList{}
                              << QStringList{remoteGroup, remoteModule, groupEffect};
        QTest::newRow("group")
            << QStringList{"4,0"} << 1 << 1 << 0 << bothLoops
            << QStringList{localCause, fromB1,     fromB2,       areaCause, zoneA1, zoneA2,      zoneB1,
                           loopA,      remoteArea, remoteModule, bell,      strobe, zoneA2Effect};
        QTest::newRow("virtual module")
            << QStringList{"5,0"} << 1 << 0 << 0 << bothLoops
            << QStringList{localCause, fromB1,     fromB2,      areaCause, zoneA1, zoneA2,      zoneB1,      loopA,
                           remoteArea, remoteGroup, bell,       strobe,    groupEffect, zoneA2Effect};
        QTest::newRow("selection across panels")
            << QStringList{"1,0,0,1", "1,1,0,2", "2,0,2"} << 3 << 1 << 0 << bothLoops
            << QStringList{fromB1,     areaCause,   zoneA1,       zoneB1, loopA,  remoteArea,
                           remoteGroup, remoteModule, bell,       strobe, groupEffect};
    }
    void deletionTakesTheRulesNamingIt()
    {
        QFETCH(QStringList, deleted);
        QFETCH(int, causes);
        QFETCH(int, effects);
        QFETCH(int, rulesPanel);
        QFETCH(QStringList, loops);
        QFETCH(QStringList, left);
        QVERIFY(store()->addEntity(new Zone(2, "Zone A2", 0, 1, 0), false));
        QVERIFY(store()->addEntity(new VModule(0, "module", 1), false));
        ManeuverManager *rules = ManeuverManager::instance();
        const int alarm = Cause::Alarm;
        const int activateAll = 0x01000000;
        const auto cause = [&](int id, int maneuver, const QString &source, int remote) {
            return rules->addCause(new Cause(id, maneuver, {alarm, 2}, EntitySource(source).toList(true), 1, remote));
        };
        const auto effect = [&](int id, int maneuver, const QString &target) {
            return rules->addEffect(new Effect(id, maneuver, EntitySource(target).toList(true), activateAll, 0));
        };
        QVERIFY(rules->addManeuver(new Maneuver(0, 1, "P1 local", 1, Maneuver::Or)));
        QVERIFY(cause(0, 0, "1,0,0,1", 0));
        QVERIFY(effect(0, 0, "1,0,0,3"));
        QVERIFY(rules->addManeuver(new Maneuver(1, 1, "from B", 1, Maneuver::Or)));
        QVERIFY(cause(1, 1, "1,1,0,1", 1));
        QVERIFY(cause(2, 1, "1,1,0,2", 1));
        QVERIFY(cause(3, 1, "3,0", 0));
        QVERIFY(effect(1, 1, "1,0,0,2"));
        QVERIFY(effect(2, 1, "4,0"));
        QVERIFY(rules->addManeuver(new Maneuver(2, 1, "zones, loop, remote", 1, Maneuver::Or)));
        QVERIFY(cause(4, 2, "2,0,1", 0));
        QVERIFY(cause(5, 2, "2,0,2", 0));
        QVERIFY(cause(6, 2, "2,1,1", 1));
        QVERIFY(cause(7, 2, "6,0,0", 0));
        QVERIFY(cause(8, 2, "3,0", 1));
        QVERIFY(cause(9, 2, "4,0", 1));
        QVERIFY(cause(10, 2, "5,0", 1));
        QVERIFY(effect(3, 2, "2,0,2"));

        EntityMgrBridge *bridge = EntityMgrBridge::instance();
        const QJsonObject counted = bridge->rulesRemovedWith(deleted);
        QCOMPARE(counted.value("causes").toInt(), causes);
        QCOMPARE(counted.value("effects").toInt(), effects);
        QVERIFY(bridge->removeEntities(deleted));
        QCOMPARE(InstallationFixture::ruleRows(), left);
        QCOMPARE(loopsHeld(), loops);
        // No maneuver goes with its rules: its number and description stay for the installer.
        QCOMPARE(rules->getManeuversCount(), 3);
        QCOMPARE(rules->panelOfManeuver(0), rulesPanel);
        QCOMPARE(rules->panelOfManeuver(1), rulesPanel);
        // Left with one panel, what the window shows is what an upload of it carries (a remote
        // cause on an element of the whole installation only goes with its panel).
        if (store()->panelsHeld().size() == 1)
            QVERIFY(rules->rulesOffPanels({rulesPanel}).isEmpty());

        const QJsonObject shown = InstallationFixture::contents();
        QCOMPARE(EntityBuilder::processBytes(ProjectFile::documentText(ProjectFile::takeContents(), {})),
                 EntityBuilder::Ok);
        QCOMPARE(InstallationFixture::ruleRows(), left);
        QCOMPARE(InstallationFixture::contents(), shown);
        QCOMPARE(loopsHeld(), loops);
        QCOMPARE(rules->panelOfManeuver(0), rulesPanel);
    }

    // An installation of panel 2 alone (a stored file): its rules are that panel's own. Made on
    // its elements, they go through the workbook naming panel 2 and come back as made.
    void workbookOfPanelTwoAloneKeepsItsRules()
    {
        QVERIFY(openSecondPanelAlone());
        ManeuverModel model;
        const QJsonObject request{{"maneuver", QJsonObject{{"flags", 1}, {"type", 1}}},
                                  {"causes", QJsonArray{"1,1,0,1", "7,1"}},
                                  {"effects", QJsonArray{"1,1,0,3", "2,1,0"}}};
        QCOMPARE(model.addManeuver(request), 1);
        const QStringList made{"cause 0 1,1,0,2 remote 0", "cause 1 1,1,0,1 remote 0", "cause 1 7,1 remote 0",
                               "effect 1 1,1,0,3 found", "effect 1 2,1,0 found"};
        QCOMPARE(InstallationFixture::ruleRows(), made);
        // Saved and opened again: the file's records name no panel.
        QCOMPARE(EntityBuilder::processBytes(ProjectFile::documentText(ProjectFile::takeContents(), {})),
                 EntityBuilder::Ok);
        QCOMPARE(InstallationFixture::ruleRows(), made);
        // Every rule names an element of the installation: clean-up finds nothing to remove.
        QCOMPARE(ManeuverManager::instance()->autoClean(), 0);

        WorkbookRoundTrip trip;
        QVERIFY(trip.exported);
        QCOMPARE(trip.finished.size(), 1);
        QCOMPARE(trip.finished.at(0).at(0).value<XlsxMgr::Status>(), XlsxMgr::Ok);
        QCOMPARE(trip.leftOut.size(), 0);
        QCOMPARE(InstallationFixture::ruleRows(), made);
        QCOMPARE(maneuverRows(trip.bytes),
                 QStringList({"2|OR|Stored smoke|no|1|Cause||alarm: any|Device 2, Loop 1 , Panel 2|1|0",
                              "2|OR||no|1|Cause||alarm: any|Device 1, Loop 1 , Panel 2|1|0|Cause||alarm: any|Panel 2|1|0;0|"
                              "Effect|activate all|Device 3, Loop 1 , Panel 2|0||0|Effect|activate all|Zone 1 , Panel 2|0||0"}));
    }
};

QTEST_MAIN(TestTwoPanels)
#include "tst_twopanels.moc"
