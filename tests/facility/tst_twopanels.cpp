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
                              "1|OR|acts on B|no|1|Cause||fault: any|Zone 2 , Panel 2|1|0|Cause||fault: any|Panel 2|1|0|"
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

    // Deleting an element takes the causes and effects that name it or what it holds, as many
    // as the question before it counted; the rest keep their elements, on the panel the rules
    // then belong to, and a save and reopen gives back exactly what the deletion left.
    void deletionTakesTheRulesNamingIt_data()
    {
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<int>("causes");
        QTest::addColumn<int>("effects");
        QTest::addColumn<int>("rulesPanel");
        QTest::addColumn<QStringList>("left");
        const QString localCause = "cause 0 1,0,0,1 remote 0";
        const QString areaCause = "cause 1 3,0 remote 0";
        const QString bell = "effect 0 1,0,0,3 found";
        const QString strobe = "effect 1 1,0,0,2 found";
        const QString groupEffect = "effect 1 4,0 found";
        // Panel 2 then holds the rules: its own causes are local ones.
        QTest::newRow("panel 1") << "7,0" << 1 << 2 << 1
                                 << QStringList{"cause 1 1,1,0,1 remote 0", "cause 1 1,1,0,2 remote 0", areaCause,
                                                groupEffect};
        QTest::newRow("panel 2") << "7,1" << 2 << 0 << 0
                                 << QStringList{localCause, areaCause, bell, strobe, groupEffect};
        QTest::newRow("loop 1 of panel 1") << "6,0,0" << 1 << 2 << 0
                                           << QStringList{"cause 1 1,1,0,1 remote 1", "cause 1 1,1,0,2 remote 1",
                                                          areaCause, groupEffect};
        QTest::newRow("device 3 of panel 1") << "1,0,0,3" << 0 << 1 << 0
                                             << QStringList{localCause, "cause 1 1,1,0,1 remote 1",
                                                            "cause 1 1,1,0,2 remote 1", areaCause, strobe, groupEffect};
        QTest::newRow("zone of panel 2") << "2,1,1" << 2 << 0 << 0
                                         << QStringList{localCause, areaCause, bell, strobe, groupEffect};
        // Both panels' zones lie in the area: every device goes, the group stays.
        QTest::newRow("area") << "3,0" << 4 << 2 << 0 << QStringList{groupEffect};
        QTest::newRow("group") << "4,0" << 0 << 1 << 0
                               << QStringList{localCause, "cause 1 1,1,0,1 remote 1", "cause 1 1,1,0,2 remote 1",
                                              areaCause, bell, strobe};
    }
    void deletionTakesTheRulesNamingIt()
    {
        QFETCH(QString, deleted);
        QFETCH(int, causes);
        QFETCH(int, effects);
        QFETCH(int, rulesPanel);
        QFETCH(QStringList, left);
        ManeuverManager *rules = ManeuverManager::instance();
        const int alarm = Cause::Alarm;
        const int activateAll = 0x01000000;
        QVERIFY(rules->addManeuver(new Maneuver(0, 1, "P1 local", 1, Maneuver::Or)));
        QVERIFY(rules->addCause(new Cause(0, 0, {alarm, 2}, EntitySource("1,0,0,1").toList(true), 1, 0)));
        QVERIFY(rules->addEffect(new Effect(0, 0, EntitySource("1,0,0,3").toList(true), activateAll, 0)));
        QVERIFY(rules->addManeuver(new Maneuver(1, 1, "from B", 1, Maneuver::Or)));
        QVERIFY(rules->addCause(new Cause(1, 1, {alarm, 2}, EntitySource("1,1,0,1").toList(true), 1, 1)));
        QVERIFY(rules->addCause(new Cause(2, 1, {alarm, 2}, EntitySource("1,1,0,2").toList(true), 1, 1)));
        QVERIFY(rules->addCause(new Cause(3, 1, {alarm, 1}, EntitySource(Defines::AREA, 0, 0).toList(true), 1, 0)));
        QVERIFY(rules->addEffect(new Effect(1, 1, EntitySource("1,0,0,2").toList(true), activateAll, 0)));
        QVERIFY(rules->addEffect(new Effect(2, 1, EntitySource("4,0").toList(true), activateAll, 0)));

        EntityMgrBridge *bridge = EntityMgrBridge::instance();
        QCOMPARE(bridge->rulesRemovedWith({deleted}), (QJsonObject{{"causes", causes}, {"effects", effects}}));
        QVERIFY(bridge->removeEntity(deleted));
        QCOMPARE(InstallationFixture::ruleRows(), left);
        // No maneuver goes with its rules: its number and description stay for the installer.
        QCOMPARE(rules->getManeuversCount(), 2);
        QCOMPARE(rules->panelOfManeuver(0), rulesPanel);
        QCOMPARE(rules->panelOfManeuver(1), rulesPanel);
        // What the window shows is what an upload of the panel carries.
        bool isCause = false;
        QCOMPARE(rules->ruleOffPanels({rulesPanel}, &isCause), -1);

        const QJsonObject shown = InstallationFixture::contents().value("rules").toObject();
        QCOMPARE(EntityBuilder::processBytes(ProjectFile::documentText(ProjectFile::takeContents(), {})),
                 EntityBuilder::Ok);
        QCOMPARE(InstallationFixture::ruleRows(), left);
        QCOMPARE(InstallationFixture::contents().value("rules").toObject(), shown);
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
                              "2|OR||no|1|Cause||alarm: any|Device 1, Loop 1 , Panel 2|1|0|Cause||alarm: any|Panel 2|1|0|"
                              "Effect|activate all|Device 3, Loop 1 , Panel 2|0||0|Effect|activate all|Zone 1 , Panel 2|0||0"}));
    }
};

QTEST_MAIN(TestTwoPanels)
#include "tst_twopanels.moc"
