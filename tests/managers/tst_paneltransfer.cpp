// Whole-panel transfers against the fake panel on loopback TCP: installer access, the
// size query, download and upload as the panel receives them, pipelining limits, the
// version rule, firmware writes and an upload-then-download round trip.
#include "fakepanel_fixture.h"
#include "eventwait.h"
#include "installationfixture.h"

#include "comm/cloudpanelconnection.h"
#include "comm/command.h"
#include "comm/myslipparser.h"
#include "core/json.h"
#include "core/settings.h"
#include "entities/area.h"
#include "entities/device.h"
#include "entities/entitymanager.h"
#include "entities/facility.h"
#include "entities/group.h"
#include "entities/loop.h"
#include "entities/panel.h"
#include "entities/zone.h"
#include "facility/entitybuilder.h"
#include "facility/entitystoreactions.h"
#include "facility/projectfile.h"
#include "facility/xlsxmgr.h"
#include "maneuvers/cause.h"
#include "maneuvers/effect.h"
#include "maneuvers/maneuver.h"
#include "maneuvers/maneuvermanager.h"
#include "maneuvers/maneuvermodel.h"
#include "managers/panelconnectionmgr.h"
#include "peer_certificate.h"
#include "peer_cloudservice.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <ctime>

namespace {

QStringList after(const QStringList& names, const QString& first)
{
    const qsizetype at = names.indexOf(first);
    return at < 0 ? QStringList() : names.mid(at);
}

QStringList transferEvents(const ManagerEvents& events)
{
    QStringList list = events.events();
    list.removeAll(QStringLiteral("connected"));
    return list;
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& data)
{
    // The file is written only if it opens, but the path is returned either way, so a failed write
    // shows up later as a missing or short file rather than here.
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(data);
    return path;
}

// Size of the frame a request makes when sent silent.
int silentFrameSize(QJsonObject request)
{
    // The request is taken by value, so adding "flags":"S" leaves the caller's object alone.
    // pipeliningLimits measures every device frame this way, silent or awaited, so the bytes it
    // counts do not depend on whether the flag was really sent.
    request.insert(QStringLiteral("flags"), QStringLiteral("S"));
    // The compact JSON is framed by MySlipParser::frameOf. The framed length, not the JSON length,
    // is what counts against a window size.
    return int(MySlipParser::frameOf(QJsonDocument(request).toJson(QJsonDocument::Compact)).size());
}

// The transfer's end ("finished:<result>"), once it has come.
QString transferEnd(const ManagerEvents& events)
{
    // Gives the first finish event, or an empty string while none has come.
    // QTRY_VERIFY_WITH_TIMEOUT polls this, so a test can wait for any result and then compare
    // which one it was.
    for (const QString& event : events.events()) {
        if (event.startsWith(QLatin1String("finished:")))
            return event;
    }
    return QString();
}

// Panel 0 with areas 1 and 2 only: no element lies in area 0.
void buildInstallationWithoutAreaZero()
{
    // The zones are built with 1 and 2 where areas are named, and the devices with 0 and 4, the
    // zones' own numbers. No element is put in area 0, which roundTripGivesTheSameDocuments needs
    // when devices arrive before zones and areas.
    EntityManager* store = EntityManager::instance();
    store->addEntity(new Panel(0, QStringLiteral("Panel one"), 1), true);
    store->addEntity(new Area(1, QStringLiteral("Upper"), 1), true);
    store->addEntity(new Area(2, QStringLiteral("Lower"), 1), true);
    store->addEntity(new Zone(0, QStringLiteral("Zone 1"), 1, 1, 0), true);
    store->addEntity(new Zone(4, QStringLiteral("Zone 5"), 2, 1, 0), true);
    store->addEntity(new Device(0, 0, Defines::ELEMENTARY_TYPE_OPTO, QStringLiteral("Device 1.1"), 0, 1, 0, { 0, 0 },
                                { 0, 0 }),
                     true);
    store->addEntity(new Device(1, 3, Defines::ELEMENTARY_TYPE_SOUNDER, QStringLiteral("Device 2.4"), 4, 1, 0,
                                { 0, 0 }, { 0, 0 }),
                     true);
}

// Uploads the shared model to the rig's panel, its clock left alone; the link stays open.
bool uploadModel(TransferRig& rig)
{
    // With date sync off no set_datetime goes out, so tests that list the requests see only the
    // installation. The setting is made before connecting and stays with the rig's manager.
    rig.manager->setSyncDateTime(false);
    if (!rig.connect())
        return false;
    rig.manager->uploadAll();
    // Any result but 0, or no finish before waitFor gives up, makes this false. The link is not
    // closed, so the caller can download over it afterwards.
    return rig.events->waitFor(QStringLiteral("finished:0"));
}

// Uploads the small installation to the rig's panel; the link stays open.
bool uploadSmallInstallation(TransferRig& rig)
{
    // Unlike uploadModel, this builds the installation itself and leaves date sync as the manager
    // already has it.
    buildSmallInstallation();
    if (!rig.connect())
        return false;
    rig.manager->uploadAll();
    return rig.events->waitFor(QStringLiteral("finished:0"));
}

// A panel of two loops holding a bell at address 1 of loop 1 and maneuver 0, no rule yet.
void holdBellAndManeuver(FakePanel& panel)
{
    // Two loops, so a rule on loop index 2 (Loop 3) lies past what the panel reports. The bell is
    // written [0, 1], loop index 0 and address 1, as the panel's records name devices.
    panel.loops = 2;
    panel.stored["device"].append(
        QJsonObject{ { "address", QJsonArray{ 0, 1 } }, { "class", 7 }, { "zone", 0 }, { "flags", 1 }, { "txt", "Bell" } });
    // Maneuver 0 is the one that rules appended by the tests point to with man_id 0.
    panel.stored["man"].append(QJsonObject{ { "id", 0 }, { "txt", "Hall" }, { "flags", 1 }, { "type", 1 }, { "panel", 0 } });
}

} // namespace

class TstPanelTransfer : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init before each test function and each data row. The tests build into the
    // shared EntityManager and ManeuverManager instances, so resetModel comes first every time.
    void init() { resetModel(); }

    void accessLevels_data();
    void accessLevels();
    void refusedCodeKeepsTheRunnerUntilClose();
    void secondTransferWhileOneRunsIsRefused();
    void downloadRequests_data();
    void downloadRequests();
    void downloadStoresThePanelsLoops_data();
    void downloadStoresThePanelsLoops();
    void panelSourceDownloadsTheWholePanel();
    void sizeAnswerOutsideWhatAPanelHoldsIsRefused_data();
    void sizeAnswerOutsideWhatAPanelHoldsIsRefused();
    void versionRule_data();
    void versionRule();
    void versionOfAnyTypeTakenWithTheCheckOff_data();
    void versionOfAnyTypeTakenWithTheCheckOff();
    void uploadRequests_data();
    void uploadRequests();
    void uploadOfEmptyInstallation();
    void uploadRefusedBeforeAnythingIsSent_data();
    void uploadRefusedBeforeAnythingIsSent();
    void uploadRefusalNamesHowManyAndTheFirstFew_data();
    void uploadRefusalNamesHowManyAndTheFirstFew();
    void firstRefusalNamesLoopsPastTheStoredCount_data();
    void firstRefusalNamesLoopsPastTheStoredCount();
    void uploadSendsARemoteCauseWithItsPanel();
    void remoteCauseOnAnInstallationElementHasOneVerdict_data();
    void remoteCauseOnAnInstallationElementHasOneVerdict();
    void rulesOfAnInstallationOfPanelTwoAlone();
    void panelTwoAloneComesBackFromItsPanel();
    void downloadKeepsWhatThePanelDoesNotSend_data();
    void downloadKeepsWhatThePanelDoesNotSend();
    void downloadOfWhatAnInstallationCannotKeepChangesNothing_data();
    void downloadOfWhatAnInstallationCannotKeepChangesNothing();
    void ruleAnswersAreKeptAsSentOrRefusedWhole_data();
    void ruleAnswersAreKeptAsSentOrRefusedWhole();
    void emptyTablesClosedWithoutACountAreKept_data();
    void emptyTablesClosedWithoutACountAreKept();
    void downloadKeepsEachElementExactlyOrRefusesIt_data();
    void downloadKeepsEachElementExactlyOrRefusesIt();
    void uploadToAPanelWithFewerLoopsSendsNothing_data();
    void uploadToAPanelWithFewerLoopsSendsNothing();
    void rulesOnLoopsGoToAPanelThatHasThem_data();
    void rulesOnLoopsGoToAPanelThatHasThem();
    void unEditedDownloadOfARuleOnAnEmptyLoopGoesBack();
    void downloadNamesRulesAnUploadRefuses_data();
    void downloadNamesRulesAnUploadRefuses();
    void rulesOfNoManeuverHeldAreKeptAndNamed_data();
    void rulesOfNoManeuverHeldAreKeptAndNamed();
    void normalTransfersLogNothing();
    void pipeliningLimits_data();
    void pipeliningLimits();
    void roundTripGivesTheSameDocuments_data();
    void roundTripGivesTheSameDocuments();
    void downloadShortOfOneAnswerChangesNothing();
    void singleDeviceReadNamesThatDevice();
    void downloadStoresConnectionBlock();
    // An upload and a download that change nothing give back the connection block's installer
    // code in the type the block held it, as a project file then keeps it.
    void roundTripKeepsTheInstallerCodeType_data();
    void roundTripKeepsTheInstallerCodeType();
    void cloudDownloadKeepsTheInstallerCode_data();
    void cloudDownloadKeepsTheInstallerCode();
    void firmwareChunks_data();
    void firmwareChunks();
    void firmwareResetWaitsAfterFlush();
    void firmwareRefusedBeforeAnythingIsSent_data();
    void firmwareRefusedBeforeAnythingIsSent();
    void firmwareImageBounds_data();
    void firmwareImageBounds();
    void connectionTypeChangeEndsTransfer();
};

void TstPanelTransfer::accessLevels_data()
{
    // level is what the fake panel answers to level_get, with -1 for no level. userTries is how
    // many user_try requests are expected, and psw the code the first one must carry.
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("userTries");
    QTest::addColumn<int>("psw");
    // Levels 2 and 3 are granted with no user_try. Below that the code is sent, so "80a2" still
    // makes one user_try, with psw 0 because the text is no number, and is refused with error:3.
    const QStringList granted{ "accessGranted", "size:0", "finished:0" };
    QTest::newRow("engineer") << 3 << "8052" << granted << 0 << 0;
    QTest::newRow("installer") << 2 << "8052" << granted << 0 << 0;
    QTest::newRow("user, right code") << 1 << "8052" << granted << 1 << 8052;
    QTest::newRow("none, right code") << 0 << "8052" << granted << 1 << 8052;
    QTest::newRow("no level answered") << -1 << "8052" << granted << 1 << 8052;
    QTest::newRow("wrong code") << 0 << "1111" << QStringList{ "error:3" } << 1 << 1111;
    QTest::newRow("code not a number") << 1 << "80a2" << QStringList{ "error:3" } << 1 << 0;
}

void TstPanelTransfer::accessLevels()
{
    QFETCH(int, level);
    QFETCH(QString, password);
    QFETCH(QStringList, expected);
    QFETCH(int, userTries);
    QFETCH(int, psw);
    TransferRig rig;
    rig.panel.level = level;
    // No loops keeps the download to its fixed reads, so every granted row expects the same three
    // events.
    rig.panel.loops = 0;
    rig.manager->setPassword(password);
    QVERIFY(rig.connect());
    QVERIFY(rig.manager->downloadAll());
    // Waiting for the last expected event and then settling lets any later, unwanted event arrive
    // before the whole list is compared.
    QVERIFY(rig.events->waitFor(expected.last()));
    rig.events->settle();
    QCOMPARE(transferEvents(*rig.events), expected);
    const QList<QJsonObject> tries = rig.panel.requestsOf(QStringLiteral("user_try"));
    QCOMPARE(tries.size(), userTries);
    if (userTries > 0) {
        // The code must reach the panel as a JSON number, not as text. isDouble holds for any JSON
        // number.
        QVERIFY(tries.first().value("psw").isDouble());
        QCOMPARE(tries.first().value("psw").toInt(), psw);
    }
}

void TstPanelTransfer::refusedCodeKeepsTheRunnerUntilClose()
{
    TransferRig rig;
    // Level 1 forces the code check, and "1" is refused, ending in error:3.
    rig.panel.level = 1;
    rig.manager->setPassword(QStringLiteral("1"));
    QVERIFY(rig.connect());
    rig.manager->downloadAll();
    QVERIFY(rig.events->waitFor(QStringLiteral("error:3")));
    // The number of requests sent so far. The second download must add none.
    const qsizetype sent = rig.panel.requests().size();
    // This runs while the refused runner is still held. error:4 is already recorded when the call
    // returns, since the list is compared without waiting. The 100 ms pause then shows that no
    // request followed.
    rig.manager->downloadAll();
    QCOMPARE(transferEvents(*rig.events), (QStringList{ "error:3", "error:4" }));
    QTest::qWait(100);
    QCOMPARE(rig.panel.requests().size(), sent);

    // Closing drops the idle runner without ending a transfer; a new link starts afresh.
    rig.manager->close();
    // Closing records disconnected after the two errors, with no finish event, and leaves no
    // runner.
    QCOMPARE(transferEvents(*rig.events), (QStringList{ "error:3", "error:4", "disconnected" }));
    QVERIFY(rig.manager->runner() == nullptr);
    rig.events->clear();
    // The right code on a fresh link: the earlier refusal must not linger in the new session.
    rig.manager->setPassword(QStringLiteral("8052"));
    rig.manager->open();
    QVERIFY(rig.events->waitFor(QStringLiteral("connected")));
    // Zero loops, so this download needs no device reads to reach finished:0.
    rig.panel.loops = 0;
    rig.manager->downloadAll();
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:0")));
}

void TstPanelTransfer::secondTransferWhileOneRunsIsRefused()
{
    TransferRig rig;
    rig.panel.loops = 0;
    QVERIFY(rig.connect());
    // The download is started but not awaited, so the next two calls arrive while it runs.
    rig.manager->downloadAll();
    rig.manager->uploadAll();
    // The file does not exist, yet this also ends in error:4 before the access events, not in the
    // unreadable-file result that firmwareRefusedBeforeAnythingIsSent expects. A busy link is
    // refused first.
    rig.manager->uploadFlash(QUrl::fromLocalFile(QStringLiteral("/nonexistent")), 0, false);
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:0")));
    rig.events->settle();
    QCOMPARE(transferEvents(*rig.events), (QStringList{ "error:4", "error:4", "accessGranted", "size:0", "finished:0" }));
    // Only the download reached the panel: one level_get.
    QCOMPARE(rig.panel.requestsOf(QStringLiteral("level_get")).size(), 1);
    // The runner is dropped once the download has finished.
    QVERIFY(rig.manager->runner() == nullptr);
}

void TstPanelTransfer::downloadRequests_data()
{
    // loops is what sys_info reports, with -1 for the row whose name says loops are not answered.
    // deviceReads is how many loops get their own device read. With no answer two are read, the
    // same two that downloadStoresThePanelsLoops stores.
    QTest::addColumn<int>("loops");
    QTest::addColumn<int>("deviceReads");
    QTest::newRow("4 loops") << 4 << 4;
    QTest::newRow("0 loops") << 0 << 0;
    QTest::newRow("loops not answered") << -1 << 2;
}

void TstPanelTransfer::downloadRequests()
{
    QFETCH(int, loops);
    QFETCH(int, deviceReads);
    TransferRig rig;
    rig.panel.loops = loops;
    // False only for the -1 row, the one where the panel's answer gives no loop count.
    rig.panel.keepSysInfoLoops = loops >= 0;
    QVERIFY(rig.connect());
    rig.manager->downloadAll();
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:0")));

    // The full read order: access and size, polling off, conf_start, six settings blocks, one
    // device read per loop, four reads of the other element tables, the three rule tables,
    // conf_end, and polling back on. With 4 loops that is 4 + 4 = 8 get_entity requests.
    QStringList expected{ "level_get", "sys_info", "set_poll", "conf_start" };
    for (int i = 0; i < 6; ++i)
        expected << "get_conf";
    for (int i = 0; i < deviceReads + 4; ++i)
        expected << "get_entity";
    expected << "get_cause" << "get_effect" << "get_man" << "conf_end" << "set_poll";
    QCOMPARE(rig.panel.commandNames(), expected);

    // Indices follow the list above: 2 is set_poll, 3 is conf_start, 4 to 9 are the settings
    // reads, and device reads start at 10.
    const QList<QJsonObject> requests = rig.panel.requests();
    // Polling and conf_start go without a number; numbering restarts after conf_start.
    QVERIFY(!requests.at(2).contains("seq"));
    QCOMPARE(requests.at(2).value("mode").toBool(), false);
    QVERIFY(!requests.at(3).contains("seq"));
    // The first get_conf carries seq 1.
    QCOMPARE(requests.at(4).value("seq").toInt(), 1);
    QStringList slotNames;
    for (int i = 4; i < 10; ++i)
        slotNames << requests.at(i).value("slot").toString();
    QCOMPARE(slotNames, (QStringList{ "info", "ip", "net", "delay", "gui", "general" }));
    // Each loop's device read names [loop, 0], starts at it 0 and asks for up to 250, the highest
    // device address a download accepts.
    for (int loop = 0; loop < deviceReads; ++loop) {
        const QJsonObject read = requests.at(10 + loop);
        QCOMPARE(read.value("device").toArray(), (QJsonArray{ loop, 0 }));
        QCOMPARE(read.value("it").toInt(), 0);
        QCOMPARE(read.value("bulk").toInt(), 250);
    }
    // z is the first read after the devices, 14 for 4 loops. The zone read asks for 1000, as zones
    // run to 1000. z + 1 and z + 2 ask for 250, the second being the group read, and the
    // virtual-module read at z + 3 has no "it".
    const int z = 10 + deviceReads;
    QCOMPARE(requests.at(z).value("bulk").toInt(), 1000);
    QVERIFY(requests.at(z).contains("zone"));
    QCOMPARE(requests.at(z + 1).value("bulk").toInt(), 250);
    QCOMPARE(requests.at(z + 2).value("bulk").toInt(), 250);
    QVERIFY(requests.at(z + 2).contains("group"));
    QVERIFY(requests.at(z + 3).contains("vmodule"));
    QVERIFY(!requests.at(z + 3).contains("it"));
    // The three rule reads, z + 4 to z + 6, each ask for 4096 starting at 0.
    for (int i = z + 4; i < z + 7; ++i) {
        QCOMPARE(requests.at(i).value("bulk").toInt(), 4096);
        QCOMPARE(requests.at(i).value("it").toInt(), 0);
    }
    for (const QJsonObject& r : requests)
        QVERIFY(!r.contains("flags")); // every read is awaited
    // Polling is switched back on last, after conf_end.
    QCOMPARE(requests.last().value("mode").toBool(), true);
    // The transfer log line carries the frame counters of a download.
    QVERIFY(rig.events->logs.filter("finished with result 0").first().contains("frames received:"));
}

void TstPanelTransfer::downloadStoresThePanelsLoops_data()
{
    // stored is the bios.loops value expected after the download. deviceLoops lists the loop index
    // of each device the panel holds, one device per listed loop.
    QTest::addColumn<int>("loops");
    QTest::addColumn<QList<int>>("deviceLoops");
    QTest::addColumn<int>("stored");
    QTest::newRow("3 loops, devices on 2 of them") << 3 << QList<int>{ 0, 1 } << 3;
    QTest::newRow("5 loops, no devices") << 5 << QList<int>() << 5;
    QTest::newRow("0 loops") << 0 << QList<int>() << 0;
    QTest::newRow("loops not answered: two") << -1 << QList<int>{ 0 } << 2;
}

// The stored number of loops is the one the panel reports, not the loops its devices lie on.
void TstPanelTransfer::downloadStoresThePanelsLoops()
{
    QFETCH(int, loops);
    QFETCH(QList<int>, deviceLoops);
    QFETCH(int, stored);
    TransferRig rig;
    rig.panel.loops = loops;
    rig.panel.keepSysInfoLoops = loops >= 0;
    for (int loop : deviceLoops) {
        // One device at address 1 of each listed loop.
        rig.panel.stored["device"].append(QJsonObject{ { "address", QJsonArray{ loop, 1 } }, { "class", 1 },
                                                        { "zone", 0 }, { "flags", 1 }, { "txt", "D" } });
    }
    QVERIFY(rig.connect());
    rig.manager->downloadAll();
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:0")));
    // The store holds loops only where devices lie. Three loops reported with devices on 0 and 1
    // gives two Loop entities, while bios.loops still says 3.
    QCOMPARE(EntityManager::instance()->getLoops().size(), deviceLoops.size());
    const QJsonObject bios = EntityManager::instance()->getPanel(0)->toJson().object().value("slots").toObject()
                                 .value("bios").toObject();
    // ver and mark are compared as the fake panel answers them; only loops changes from row to
    // row.
    QCOMPARE(bios, (QJsonObject{ { "ver", 0 }, { "mark", 51914 }, { "loops", stored } }));
}

void TstPanelTransfer::panelSourceDownloadsTheWholePanel()
{
    TransferRig rig;
    rig.panel.loops = 1;
    QVERIFY(rig.connect());
    // "7,0" is panel 0's source text. Downloading it runs the whole-panel sequence, not a single
    // element's read.
    rig.manager->download(QStringLiteral("7,0"));
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:0")));
    QCOMPARE(transferEvents(*rig.events), (QStringList{ "accessGranted", "size:0", "finished:0" }));
    QCOMPARE(rig.panel.commandNames().mid(0, 4), (QStringList{ "level_get", "sys_info", "set_poll", "conf_start" }));
    // One start line in the log: the panel source makes a single transfer.
    QCOMPARE(rig.events->logs.filter(" starts").size(), 1);
}

void TstPanelTransfer::sizeAnswerOutsideWhatAPanelHoldsIsRefused_data()
{
    QTest::addColumn<bool>("upload");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("note");
    // The notes repeat the offending value as JSON text. The string "3" appears quoted and the
    // list as [2], so a count sent as text is not read as the number 3.
    const QString loops = QStringLiteral("The panel reports %1 loops; a panel has 0 to 16 loops.");
    const QString version = QStringLiteral("The panel reports its software version as %1, which is no version text.");
    // Each bad answer is tried in both directions, since both read sys_info before anything else.
    for (bool upload : { false, true }) {
        const char* op = upload ? "upload" : "download";
        QTest::addRow("%s, 17 loops", op) << upload << QJsonObject{ { "loops", 17 } } << loops.arg("17");
        QTest::addRow("%s, 99 loops", op) << upload << QJsonObject{ { "loops", 99 } } << loops.arg("99");
        QTest::addRow("%s, -3 loops", op) << upload << QJsonObject{ { "loops", -3 } } << loops.arg("-3");
        QTest::addRow("%s, loops null", op) << upload << QJsonObject{ { "loops", QJsonValue::Null } } << loops.arg("null");
        QTest::addRow("%s, loops as text", op) << upload << QJsonObject{ { "loops", "3" } } << loops.arg("\"3\"");
        QTest::addRow("%s, 1.5 loops", op) << upload << QJsonObject{ { "loops", 1.5 } } << loops.arg("1.5");
        QTest::addRow("%s, loops a list", op) << upload << QJsonObject{ { "loops", QJsonArray{ 2 } } } << loops.arg("[2]");
        QTest::addRow("%s, version a number", op) << upload << QJsonObject{ { "version", 1.2 } } << version.arg("1.2");
        QTest::addRow("%s, version null", op) << upload << QJsonObject{ { "version", QJsonValue::Null } }
                                              << version.arg("null");
    }
}

// A number of loops the store cannot key, or a version that is no text, is a malformed answer:
// the transfer ends before the batch, naming it, where it used to read a number made up of it.
void TstPanelTransfer::sizeAnswerOutsideWhatAPanelHoldsIsRefused()
{
    QFETCH(bool, upload);
    QFETCH(QJsonObject, answer);
    QFETCH(QString, note);
    buildSmallInstallation();
    // A snapshot of the whole installation, compared at the end to show the refused answer changed
    // nothing.
    const QJsonObject before = InstallationFixture::contents();
    TransferRig rig;
    // sysInfoOver holds the field this row sends in the sys_info answer.
    rig.panel.sysInfoOver = answer;
    QVERIFY(rig.connect());
    upload ? rig.manager->uploadAll() : rig.manager->downloadAll();
    const QString end = QStringLiteral("finished:%1").arg(int(CommandProcessor::WRONG_ANSWER));
    QVERIFY(rig.events->waitFor(end));
    rig.events->settle();
    QCOMPARE(transferEvents(*rig.events), (QStringList{ "accessGranted", "size:7", end }));
    QCOMPARE(rig.manager->refusalNote(), note);
    // Only level_get and sys_info were sent: the refusal comes before set_poll and the batch.
    QCOMPARE(rig.panel.commandNames(), (QStringList{ "level_get", "sys_info" }));
    QVERIFY(rig.manager->runner() == nullptr);
    QCOMPARE(InstallationFixture::contents(), before);
}

void TstPanelTransfer::versionRule_data()
{
    // version is the text sys_info reports, and ignore is the value written to the
    // ignoreSwConstraint setting.
    QTest::addColumn<bool>("upload");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("ignore");
    QTest::addColumn<int>("result");
    for (bool upload : { false, true }) {
        const char* op = upload ? "upload" : "download";
        // With the check on, 0.5.0, anything below it, an empty text and a non-version all end
        // with 5, while 0.5.1 and 1.0 go through. With the check off, the empty text and 0.5.0 go
        // through as well.
        QTest::addRow("%s 0.5.0", op) << upload << "0.5.0" << "false" << 5;
        QTest::addRow("%s 0.4.9", op) << upload << "0.4.9" << "false" << 5;
        QTest::addRow("%s empty", op) << upload << "" << "false" << 5;
        QTest::addRow("%s not a version", op) << upload << "beta" << "false" << 5;
        QTest::addRow("%s 0.5.1", op) << upload << "0.5.1" << "false" << 0;
        QTest::addRow("%s 1.0", op) << upload << "1.0" << "false" << 0;
        QTest::addRow("%s empty, check off", op) << upload << "" << "true" << 0;
        QTest::addRow("%s 0.5.0, check off", op) << upload << "0.5.0" << "true" << 0;
    }
}

void TstPanelTransfer::versionRule()
{
    QFETCH(bool, upload);
    QFETCH(QString, version);
    QFETCH(QString, ignore);
    QFETCH(int, result);
    // Written as text before the rig exists, in the form the rows hold it.
    Settings::instance()->setVal(QStringLiteral("ignoreSwConstraint"), ignore);
    buildSmallInstallation();
    // The transferable document before the transfer, checked only when the panel is refused.
    const QString before = transferableDocument();
    TransferRig rig;
    rig.panel.version = version;
    // The panel has the loops of the installation's devices, and a download reads none.
    rig.panel.loops = upload ? 2 : 0;
    QVERIFY(rig.connect());
    upload ? rig.manager->uploadAll() : rig.manager->downloadAll();
    const QString end = QStringLiteral("finished:%1").arg(result);
    QVERIFY(rig.events->waitFor(end));
    rig.events->settle();
    QCOMPARE(transferEvents(*rig.events), (QStringList{ "accessGranted", "size:0", end }));
    // conf_start opens the batch, so it is present exactly when the transfer was accepted.
    const bool batchSent = rig.panel.commandNames().contains(QStringLiteral("conf_start"));
    QCOMPARE(batchSent, result == 0);
    if (result != 0) {
        QCOMPARE(transferableDocument(), before); // a refused panel leaves the model alone
        QVERIFY(rig.manager->runner() == nullptr);
    }
}

void TstPanelTransfer::versionOfAnyTypeTakenWithTheCheckOff_data()
{
    // The version the panel sends, of any type, with the version check turned off.
    QTest::addColumn<bool>("upload");
    // Numbers, null and a list. sizeAnswerOutsideWhatAPanelHoldsIsRefused refuses the first two
    // when the check is on.
    QTest::addColumn<QJsonValue>("version");
    for (bool upload : { false, true }) {
        const char* op = upload ? "upload" : "download";
        QTest::addRow("%s, version a number", op) << upload << QJsonValue(1.2);
        QTest::addRow("%s, version null", op) << upload << QJsonValue(QJsonValue::Null);
        QTest::addRow("%s, version a list", op) << upload << QJsonValue(QJsonArray{ 1, 2 });
    }
}

// With the check off any version goes, whatever its type (sizeAnswerOutsideWhatAPanelHoldsIsRefused
// holds the same answers refused with the check on).
void TstPanelTransfer::versionOfAnyTypeTakenWithTheCheckOff()
{
    QFETCH(bool, upload);
    QFETCH(QJsonValue, version);
    Settings::instance()->setVal(QStringLiteral("ignoreSwConstraint"), QStringLiteral("true"));
    buildSmallInstallation();
    TransferRig rig;
    // Only the version field is set here. loops is 2 for an upload so the small installation's
    // devices fit, and 0 for a download so no device is read.
    rig.panel.sysInfoOver = QJsonObject{ { "version", version } };
    rig.panel.loops = upload ? 2 : 0;
    QVERIFY(rig.connect());
    upload ? rig.manager->uploadAll() : rig.manager->downloadAll();
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:0")));
    // A version that is taken leaves no refusal note.
    QCOMPARE(rig.manager->refusalNote(), QString());
    QVERIFY(rig.panel.commandNames().contains(QStringLiteral("conf_start")));
}

void TstPanelTransfer::uploadRequests_data()
{
    QTest::addColumn<bool>("sync");
    QTest::newRow("date sync on") << true;
    QTest::newRow("date sync off") << false;
}

void TstPanelTransfer::uploadRequests()
{
    QFETCH(bool, sync);
    // A host one hour east of UTC: the panel clock gets the local wall-clock time.
    const QByteArray oldTz = qgetenv("TZ");
    // A POSIX TZ text: the zone is named +01, and the offset -1 puts local time one hour ahead of
    // UTC. tzset makes the C library read the new value at once.
    qputenv("TZ", "<+01>-1");
    tzset();
    buildSmallInstallation();
    TransferRig rig;
    rig.manager->setSyncDateTime(sync);
    QVERIFY(rig.connect());
    // UTC seconds read just before and after the upload bound the time the panel is sent.
    const qint64 utcBefore = QDateTime::currentSecsSinceEpoch();
    rig.manager->uploadAll();
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:0")));
    const qint64 utcAfter = QDateTime::currentSecsSinceEpoch();
    // TZ is put back as it was, or removed if it was unset, before the checks below. A failing
    // check there then leaves the process out of the +01 zone.
    if (oldTz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", oldTz);
    tzset();

    // Access, size, polling off, conf_start and clear_all_db, then set_datetime only when sync is
    // on.
    QStringList expected{ "level_get", "sys_info", "set_poll", "conf_start", "clear_all_db" };
    if (sync)
        expected << "set_datetime";
    // Thirteen set_entity frames. In the pattern below they come as runs of 5, 3, 2, 1 and 2, one
    // run per element kind.
    for (int i = 0; i < 5 + 3 + 2 + 1 + 2; ++i)
        expected << "set_entity";
    expected << "append_man" << "append_man" << "append_cause" << "append_cause" << "append_effect"
             << "append_effect" << "conf_end" << "flash_flush" << "set_poll";
    QCOMPARE(rig.panel.commandNames(), expected);

    // Within each kind's run every command is silent but the last.
    QString pattern;
    // kind is the command name plus whichever element key the request holds, so device and zone
    // set_entity frames form different runs. Each change of kind adds "|", and each request adds S
    // if silent or A if awaited.
    QString previousKind;
    for (const QJsonObject& r : rig.panel.requests()) {
        QString kind = r.value("cmd").toString();
        for (const char* key : { "device", "zone", "area", "group", "vmodule" })
            kind += r.contains(QLatin1String(key)) ? QLatin1String(key) : QLatin1String("");
        pattern += kind != previousKind ? QStringLiteral("|") : QString();
        previousKind = kind;
        pattern += r.value("flags").toString() == QLatin1String("S") ? QLatin1Char('S') : QLatin1Char('A');
    }
    // Each opening command is a run of one awaited request: five, or six with set_datetime.
    const QString core = sync ? QStringLiteral("|A|A|A|A|A|A") : QStringLiteral("|A|A|A|A|A");
    // After the five element runs come runs of SA for the maneuvers, causes and effects, then
    // conf_end, flash_flush and set_poll, each awaited alone.
    QCOMPARE(pattern, core + QStringLiteral("|SSSSA|SSA|SA|A|SA|SA|SA|SA|A|A|A"));

    if (sync) {
        // The datetime is read as seconds. It must be the local wall-clock time read as UTC, which
        // here is UTC plus 3600: with UTC at 1000 the panel gets 4600.
        const qint64 sent = qint64(rig.panel.requestsOf(QStringLiteral("set_datetime")).first().value("datetime").toDouble());
        // Bounded by the upload's own start and end, so a slow machine cannot fail it.
        QVERIFY2(sent >= utcBefore + 3600 && sent <= utcAfter + 3600,
                 qPrintable(QStringLiteral("%1 to %2 after the upload's start").arg(sent - utcBefore - 3600).arg(utcAfter - utcBefore)));
    }
    // Maneuvers 0 and 5 go to the panel, and stay in the model, as 0 and 1.
    QCOMPARE(rig.panel.stored.value("man").at(1).toObject().value("id").toInt(), 1);
    QCOMPARE(ManeuverManager::instance()->getManeuverIds(), (QList<int>{ 0, 1 }));
    // Exactly one transfer log line, with result 0.
    QVERIFY(rig.events->logs.filter("finished with result 0").size() == 1);
}

void TstPanelTransfer::uploadOfEmptyInstallation()
{
    // A panel and nothing else. The upload still clears the panel's database and closes the batch,
    // but sends no element or rule.
    EntityManager::instance()->addEntity(new Panel(0, QStringLiteral("Panel one"), 1), true);
    TransferRig rig;
    rig.manager->setSyncDateTime(false);
    QVERIFY(rig.connect());
    rig.manager->uploadAll();
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:0")));
    QCOMPARE(rig.panel.commandNames(), (QStringList{ "level_get", "sys_info", "set_poll", "conf_start", "clear_all_db",
                                                     "conf_end", "flash_flush", "set_poll" }));
    // Progress still reaches 100 with nothing to send.
    QVERIFY(rig.events->progress.last() == 100);
}

void TstPanelTransfer::uploadRefusedBeforeAnythingIsSent_data()
{
    // "two panels", or a one-panel installation with one more record: members and rule
    // sources go to the panel as [loop, id], so one on another panel would name its own element.
    QTest::addColumn<QString>("installation");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("note"); // the rule the refusal names
    // The installation column is a word, an EntitySource text and optionally "remote N". In a
    // source text the first number is the kind, then the panel index, then for devices the 0-based
    // loop and the address. So "cause 1,0,1,9 remote 0" is device 9 of loop index 1 on panel 0,
    // named "Device 9, Loop 2", while "2,0,7" is Zone 8 and "3,4" is Area 5.
    const int otherPanel = CommandProcessor::OTHER_PANEL_NAMED;
    // Rule 10, of maneuver 0: the first of the maneuver rows, as the screens number them.
    const QString offPanel = QStringLiteral("A rule names an element of another panel: maneuver 1, the %1 (ID 10).");
    // No installation text builds nothing, so there is no facility to upload.
    QTest::newRow("no facility") << "" << int(CommandProcessor::NO_FACILITY) << "";
    QTest::newRow("two panels") << "two panels" << int(CommandProcessor::SEVERAL_PANELS) << "";
    QTest::newRow("device member on panel 5") << "member 1,5,0,2" << otherPanel << "";
    QTest::newRow("zone member on panel 2") << "member 2,2,1" << otherPanel << "";
    QTest::newRow("cause source on panel 1")
        << "cause 1,1,0,1 remote 0" << otherPanel << offPanel.arg("cause on Device 1, Loop 1");
    QTest::newRow("effect target on panel 1")
        << "effect 1,1,0,2" << otherPanel << offPanel.arg("effect on Device 2, Loop 1");
    // An area member names no panel, so the upload takes it.
    QTest::newRow("area member, on no panel") << "member 3,1" << int(CommandProcessor::OK) << "";
    QTest::newRow("cause source on panel 0") << "cause 1,0,1,2 remote 0" << int(CommandProcessor::OK) << "";
    QTest::newRow("effect target on panel 0") << "effect 2,0,1" << int(CommandProcessor::OK) << "";
    // Sent with its "remote" panel, which the panel reads as the source's.
    QTest::newRow("remote cause from panel 3") << "cause 1,3,0,1 remote 3" << int(CommandProcessor::OK) << "";
    // Its record would name panel 3's device 1.2 instead of this panel's.
    QTest::newRow("remote panel not the source's")
        << "cause 1,0,1,2 remote 3" << otherPanel << offPanel.arg("cause on Device 2, Loop 2 , Panel 1");
    // The panel would take the record as naming one of its own elements it never received.
    const int absent = CommandProcessor::ABSENT_ELEMENT_NAMED;
    const QString absentRule =
        QStringLiteral("A rule names an element the installation does not hold, or none: maneuver 1, the %1 (ID 10).");
    QTest::newRow("cause on an absent device") << "cause 1,0,1,9 remote 0" << absent << absentRule.arg("cause on Device 9, Loop 2");
    QTest::newRow("cause on an absent zone") << "cause 2,0,7 remote 0" << absent << absentRule.arg("cause on Zone 8");
    QTest::newRow("effect on an absent zone") << "effect 2,0,7" << absent << absentRule.arg("effect on Zone 8");
    QTest::newRow("effect on an absent area") << "effect 3,4" << absent << absentRule.arg("effect on Area 5");
    QTest::newRow("cause on an absent group") << "cause 4,5 remote 0" << absent << absentRule.arg("cause on Group 6");
    QTest::newRow("effect on an absent virtual module") << "effect 5,3" << absent << absentRule.arg("effect on Virtual module 4");
    // A rule of no element would reach the panel as a rule on nothing it holds.
    QTest::newRow("cause naming nothing") << "cause none remote 0" << absent << absentRule.arg("cause naming no element");
    QTest::newRow("effect naming nothing") << "effect none" << absent << absentRule.arg("effect naming no element");
    // Until the panel has said how many loops it has, any loop may be one of them, devices or
    // none (rulesOnLoopsGoToAPanelThatHasThem holds the rest).
    QTest::newRow("effect on a loop without devices") << "effect 6,0,5" << int(CommandProcessor::OK) << "";
    QTest::newRow("effect on a loop with devices") << "effect 6,0,1" << int(CommandProcessor::OK) << "";
    // The remote panel's own zone, which this installation does not hold.
    QTest::newRow("remote cause on a zone of panel 3") << "cause 2,3,7 remote 3" << int(CommandProcessor::OK) << "";
    // What no reader takes back names nothing on another panel either: nothing is sent.
    QTest::newRow("remote cause on device 0") << "cause 1,1,0,0 remote 1" << absent
                                              << absentRule.arg("cause on Device 0, Loop 1 , Panel 2");
    // Address 0, address 300, zone index 4999 and loop index 16 lie outside what a download
    // accepts (1 to 250, 1 to 1000, 1 to 16 as its notes count). These remote rules are therefore
    // refused as absent.
    QTest::newRow("remote cause on device 300") << "cause 1,1,0,300 remote 1" << absent
                                                << absentRule.arg("cause on Device 300, Loop 1 , Panel 2");
    QTest::newRow("remote cause on zone 5000") << "cause 2,1,4999 remote 1" << absent
                                               << absentRule.arg("cause on Zone 5000 , Panel 2");
    QTest::newRow("remote cause on loop 17") << "cause 6,1,16 remote 1" << absent
                                             << absentRule.arg("cause on Loop 17 , Panel 2");
}

void TstPanelTransfer::uploadRefusedBeforeAnythingIsSent()
{
    QFETCH(QString, installation);
    QFETCH(int, result);
    QFETCH(QString, note);
    // words[0] is member, cause or effect, words[1] is the source text, and words[3] is a cause's
    // remote panel.
    const QStringList words = installation.split(' ');
    if (installation == "two panels") {
        InstallationFixture::buildTwoPanels();
    } else if (!installation.isEmpty()) {
        buildSmallInstallation(); // panel 0 alone
        // A Loop entity is added for every non-empty row before its rule is made. The "effect
        // 6,0,5" row names loop index 5 of panel 0.
        QVERIFY(EntityManager::instance()->addEntity(new Loop(5, 0), false));
        const EntitySource source(words.at(1));
        // "none" gives an empty element list, a rule naming nothing. Any other text becomes its
        // number list through EntitySource::toList.
        const QList<int> element = words.at(1) == "none" ? QList<int>() : source.toList(true);
        // A member goes into group 1 of the source's own kind. A cause is made as rule 9 of
        // maneuver 0 with event {1, 1} and remote words[3], and an effect as rule 9 of maneuver 0.
        // The notes show them as "ID 10" and "maneuver 1".
        if (words.at(0) == "member")
            QVERIFY(EntityManager::instance()->addEntity(new Group(1, "Other", source.type, { words.at(1) }, 1), true));
        else if (words.at(0) == "cause")
            QVERIFY(ManeuverManager::instance()->addCause(new Cause(9, 0, { 1, 1 }, element, 1, words.at(3).toInt())));
        else
            QVERIFY(ManeuverManager::instance()->addEffect(new Effect(9, 0, element, 0x01000000, 3)));
    }
    const QJsonObject before = InstallationFixture::contents();
    TransferRig rig;
    QVERIFY(rig.connect());
    rig.events->clear();
    // uploadRefusal and its note give the verdict without a transfer. OK rows stop here, since
    // only refusals are followed through.
    QCOMPARE(rig.manager->uploadRefusal(), result);
    QCOMPARE(rig.manager->uploadRefusalNote(), note);
    if (result == CommandProcessor::OK)
        return;
    rig.manager->uploadAll();
    // A refused upload ends before uploadAll returns, so its one finish event is compared without
    // waiting.
    QCOMPARE(transferEvents(*rig.events), (QStringList{ QStringLiteral("finished:%1").arg(result) }));
    QCOMPARE(rig.manager->refusalNote(), note);
    QVERIFY(rig.manager->runner() == nullptr);
    QCOMPARE(InstallationFixture::contents(), before);
    // Each refusal result has its own text, not the generic unknown one.
    const QString text = rig.manager->resultToString(CommandProcessor::Result(result));
    QVERIFY2(!text.contains(QLatin1String("unknown")), qPrintable(text));
    // The note goes on the next line: the refusal ends its own sentence first.
    QVERIFY2(text.endsWith(QLatin1Char('.')), qPrintable(text));

    // The next transfer on the link is the first thing the panel hears.
    rig.events->clear();
    rig.manager->downloadAll();
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:0")));
    // level_get comes first and no clear_all_db appears: nothing of the refused upload reached the
    // panel.
    QCOMPARE(rig.panel.commandNames().first(), QStringLiteral("level_get"));
    QVERIFY(!rig.panel.commandNames().contains(QStringLiteral("clear_all_db")));
}

void TstPanelTransfer::uploadRefusalNamesHowManyAndTheFirstFew_data()
{
    // Effects on absent zones 8, 9, ... of maneuver 5 (the second maneuver row), after a cause
    // of maneuver 0 naming nothing.
    QTest::addColumn<int>("effects");
    QTest::addColumn<QString>("note");
    // Rules are named by 1-based numbers: the cause with id 10 is "ID 11", maneuver 0 is "maneuver
    // 1", and maneuver 5, the second maneuver row, is "maneuver 2". With effects 3 there are four
    // rules, so three are named plus "and 1 more"; with 11 there are twelve, so 9 more.
    const QString rules = QStringLiteral("%1 rules name an element the installation does not hold, or none: maneuver 1, "
                                         "the cause naming no element (ID 11); maneuver 2, the effect on Zone 8 (ID 11); "
                                         "maneuver 2, the effect on Zone 9 (ID 12)%2.");
    QTest::newRow("three rules, all named") << 2 << rules.arg(3).arg("");
    QTest::newRow("four rules, three named") << 3 << rules.arg(4).arg("; and 1 more");
    QTest::newRow("twelve rules, three named") << 11 << rules.arg(12).arg("; and 9 more");
}

// The installer meets every rule the upload refuses at once: how many, and the first few as
// the maneuver screens show them.
void TstPanelTransfer::uploadRefusalNamesHowManyAndTheFirstFew()
{
    QFETCH(int, effects);
    QFETCH(QString, note);
    buildSmallInstallation();
    ManeuverManager* rules = ManeuverManager::instance();
    // A cause of maneuver 0 with an empty element list, one that names no element.
    QVERIFY(rules->addCause(new Cause(10, 0, { 1, 1 }, {}, 1, 0)));
    for (int i = 0; i < effects; ++i)
        QVERIFY(rules->addEffect(new Effect(10 + i, 5, { Defines::ZONE, 0, 7 + i }, 0x01000000, 0)));
    const QJsonObject before = InstallationFixture::contents();
    TransferRig rig;
    QVERIFY(rig.connect());
    rig.events->clear();
    // The same note is available before the link is used.
    QCOMPARE(rig.manager->uploadRefusalNote(), note);
    rig.manager->uploadAll();
    const QString end = QStringLiteral("finished:%1").arg(int(CommandProcessor::ABSENT_ELEMENT_NAMED));
    QCOMPARE(transferEvents(*rig.events), QStringList{ end });
    QCOMPARE(rig.manager->refusalNote(), note);
    // Not even level_get: the refusal comes before any request.
    QVERIFY(rig.panel.commandNames().isEmpty());
    QCOMPARE(InstallationFixture::contents(), before);
}

void TstPanelTransfer::firstRefusalNamesLoopsPastTheStoredCount_data()
{
    QTest::addColumn<QJsonValue>("stored"); // the panel's "bios.loops"; undefined: the key is missing
    QTest::addColumn<QString>("refusal"); // before the link opens
    // With 2 stored, Loop 4 lies past the stored count and is named alongside the absent zone.
    // With 4 stored only the zone is named. A missing count, or one that is no number, adds a line
    // saying loops are checked after connecting.
    const QString absentZone =
        "A rule names an element the installation does not hold, or none: maneuver 1, the effect on Zone 8 (ID 11).";
    const QString notStored = absentZone + "\nNo number of loops is stored for the panel: the loops the rules name are "
                                           "checked once it is connected.";
    QTest::newRow("2 stored, as the download stores a panel's own")
        << QJsonValue(2)
        << absentZone + "\nA rule names a loop past the number of loops stored for the panel (2), which is checked "
                        "against the panel's own once it is connected: maneuver 1, the effect on Loop 4 (ID 12).";
    QTest::newRow("4 stored") << QJsonValue(4) << absentZone;
    QTest::newRow("none stored") << QJsonValue(QJsonValue::Undefined) << notStored;
    QTest::newRow("no number stored") << QJsonValue("two") << notStored;
}

// Refused before the link opens, the upload names the rules on loops past the number stored
// for the panel with the others, not on the next try; the verdict leaves those to the panel's
// own number, which decides once connected, whatever was stored.
void TstPanelTransfer::firstRefusalNamesLoopsPastTheStoredCount()
{
    QFETCH(QJsonValue, stored);
    QFETCH(QString, refusal);
    buildSmallInstallation();
    Entity* panel = EntityManager::instance()->getPanel(0);
    // The panel's bios block is copied, its loops replaced by the row's value or removed, and set
    // back as the bios slot.
    QJsonObject bios = panel->toJson().object().value("slots").toObject().value("bios").toObject();
    bios.remove("loops");
    if (!stored.isUndefined())
        bios.insert("loops", stored);
    QVERIFY(qobject_cast<Panel*>(panel)->setSlot("bios", Json(bios)));
    ManeuverManager* rules = ManeuverManager::instance();
    // Effect 10 targets zone index 7 (Zone 8), which the small installation lacks. Effect 11
    // targets loop index 3 (Loop 4). Both belong to maneuver 0.
    QVERIFY(rules->addEffect(new Effect(10, 0, { Defines::ZONE, 0, 7 }, 0x01000000, 0)));
    QVERIFY(rules->addEffect(new Effect(11, 0, { Defines::LOOP, 0, 3 }, 0x01000000, 0)));
    TransferRig rig; // a panel of two loops
    QVERIFY(rig.connect());
    const QString refused = QStringLiteral("finished:%1").arg(int(CommandProcessor::ABSENT_ELEMENT_NAMED));
    rig.events->clear();
    rig.manager->uploadAll();
    // The first upload is refused before it returns, so the panel's own count is never asked for.
    QCOMPARE(transferEvents(*rig.events), QStringList{ refused });
    QCOMPARE(rig.manager->refusalNote(), refusal);
    QVERIFY(rig.panel.commandNames().isEmpty());

    // With the zone rule gone only Loop 4 is left, and that needs the panel's own count. The
    // upload connects and is refused with the rig's 2 loops, whatever bios.loops held.
    QVERIFY(rules->removeEffect(10));
    rig.events->clear();
    rig.manager->uploadAll();
    QVERIFY(rig.events->waitFor(refused));
    QCOMPARE(rig.manager->refusalNote(), "A rule names a loop the panel does not have (number of loops the panel "
                                         "reports: 2): maneuver 1, the effect on Loop 4 (ID 12).");
    // Refused after sys_info and before the batch, so clear_all_db never went out.
    QVERIFY(!rig.panel.commandNames().contains(QStringLiteral("clear_all_db")));
}

// A cause on another panel of the network, made in the editor, goes to the panel with that
// panel as its remote one, and stays so.
void TstPanelTransfer::uploadSendsARemoteCauseWithItsPanel()
{
    buildSmallInstallation(); // panel 0 alone
    ManeuverModel model;
    // Cause "1,2,0,7" is device 7 of loop index 0 on panel index 2. "2,0,1" is zone index 1 on
    // panel 0, and the effect "1,0,1,2" is device 2 of loop index 1 on panel 0.
    const QJsonObject request{ { "maneuver", QJsonObject{ { "flags", 1 }, { "type", 1 } } },
                               { "causes", QJsonArray{ "1,2,0,7", "2,0,1" } },
                               { "effects", QJsonArray{ "1,0,1,2" } } };
    QVERIFY(model.addManeuver(request) >= 0);
    TransferRig rig;
    QVERIFY(uploadModel(rig));
    QStringList sent;
    // For each append_cause, the rule's own fields are dropped and the element keys kept, so the
    // list shows which element each cause names and with which remote panel.
    for (const QJsonObject& r : rig.panel.requests()) {
        if (r.value("cmd").toString() != QLatin1String("append_cause"))
            continue;
        const QJsonObject cause = r.value("cause").toObject();
        QJsonObject address = cause;
        for (const char* key : { "cause_id", "man_id", "cnt", "evt", "flags", "remote" })
            address.remove(QLatin1String(key));
        sent << QStringLiteral("remote %1 %2")
                    .arg(cause.value("remote").toInt())
                    .arg(QString::fromUtf8(QJsonDocument(address).toJson(QJsonDocument::Compact)));
    }
    // The first two are the small installation's causes. The third is the remote one, sent as
    // device [0, 7] with remote 2, its source's panel index. The zone cause goes as zone 1 with
    // remote 0.
    QCOMPARE(sent, (QStringList{ R"(remote 0 {"dev":[0,1]})", R"(remote 0 {"dev":[0,1]})",
                                 R"(remote 2 {"dev":[0,7]})", R"(remote 0 {"zone":1})" }));
    // Cause 2 is the remote one. After the upload it still has panel 2 as both its source panel
    // and its remote.
    const Cause* remote = ManeuverManager::instance()->getCause(2);
    QVERIFY(remote);
    QCOMPARE(remote->getSource().toString(), QStringLiteral("1,2,0,7"));
    QCOMPARE(remote->getRemote(), 2);
}

namespace {

// The causes on an area, a group or a virtual module, as the store holds them: each record as
// a file writes it, with the panel its element lies on, which the record leaves to "remote".
QStringList installationElementCauses()
{
    // Only causes whose source type isTopLevelType accepts are listed. Each is written as
    // RuleRecords::toJson writes it for a file, followed by the source panel plus one.
    QStringList held;
    for (const Cause* cause : ManeuverManager::instance()->getCauses(-1, true)) {
        if (!EntitySource::isTopLevelType(cause->getSource().type))
            continue;
        held << QStringLiteral("%1 on panel %2")
                    .arg(QString::fromUtf8(QJsonDocument(RuleRecords::toJson(cause->record(), true)).toJson(QJsonDocument::Compact)))
                    .arg(cause->getSource().panel + 1);
    }
    return held;
}

} // namespace

void TstPanelTransfer::remoteCauseOnAnInstallationElementHasOneVerdict_data()
{
    // A cause of the small installation's maneuver 5 (written as the second, 1), from another
    // panel, on an element the installation holds or not; and a cause on a panel, which the
    // upload sends only from that panel's own number.
    QTest::addColumn<QJsonObject>("cause");
    QTest::addColumn<int>("verdict");
    // remoteCause builds a cause of maneuver 1 with one event {1, 1}, remote set to the row's
    // panel index, and the element under its kind's key.
    const auto remoteCause = [](const char* kind, int id, int remote) {
        return QJsonObject{ { "cnt", 1 }, { "evt", QJsonArray{ 1, 1 } }, { "flags", 0 }, { "man_id", 1 },
                            { "remote", remote }, { QLatin1String(kind), id } };
    };
    const int ok = CommandProcessor::OK;
    const int otherPanel = CommandProcessor::OTHER_PANEL_NAMED;
    QTest::newRow("held area") << remoteCause("area", 1, 5) << ok;
    QTest::newRow("area not held") << remoteCause("area", 3, 2) << ok;
    QTest::newRow("held group") << remoteCause("group", 0, 5) << ok;
    QTest::newRow("group not held") << remoteCause("group", 9, 1) << ok;
    QTest::newRow("held virtual module") << remoteCause("vmodule", 1, 5) << ok;
    QTest::newRow("virtual module not held") << remoteCause("vmodule", 9, 1) << ok;
    // A cause on panel index 4 sent from remote 2 or 0 is refused. From remote 4, the panel
    // itself, it goes.
    QTest::newRow("panel 5 from panel 3") << remoteCause("panel", 4, 2) << otherPanel;
    // As a panel's download may send it.
    QTest::newRow("panel 5 from remote 0") << remoteCause("panel", 4, 0) << otherPanel;
    QTest::newRow("panel 5 from itself") << remoteCause("panel", 4, 4) << ok;
}

// A remote cause names its own panel's element, whatever its kind: the file reader keeps it and
// the upload sends it, whether or not the installation holds an element of that number; a
// cause on a panel from another panel than that one the upload refuses. An unedited workbook
// over the open installation and into none, an unchanged edit through the rule form and the
// deletion of another panel leave the record and its verdict so.
void TstPanelTransfer::remoteCauseOnAnInstallationElementHasOneVerdict()
{
    QFETCH(QJsonObject, cause);
    QFETCH(int, verdict);
    buildSmallInstallation(); // panel 0 alone
    // The small installation is written as a project document, and the row's record is placed at
    // causes.2 after the two causes it holds. It is then read back through EntityBuilder as a file
    // would be.
    QJsonValue document = QJsonDocument::fromJson(ProjectFile::documentText(ProjectFile::takeContents())).object();
    Json::setJsonValue(document, QStringLiteral("panels.0.maneuvers.causes.2"), cause);
    QCOMPARE(EntityBuilder::processBytes(QJsonDocument(document.toObject()).toJson(QJsonDocument::Compact)), EntityBuilder::Ok);

    // A PanelConnectionMgr that is never connected: uploadRefusal judges the installation alone.
    PanelConnectionMgr upload;
    const QStringList kept = installationElementCauses();
    // Exactly one cause on a top-level element: the one just placed.
    QCOMPARE(kept.size(), 1);
    QCOMPARE(upload.uploadRefusal(), verdict);
    // QVERIFY2 inside a lambda returns from the lambda only. After each call the test checks
    // currentTestFailed and returns itself.
    const auto sameVerdict = [&](const char* path) {
        QVERIFY2(installationElementCauses() == kept, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(path),
                                                                                           installationElementCauses().join("; "))));
        QVERIFY2(upload.uploadRefusal() == verdict, qPrintable(QLatin1String(path) + QLatin1String(": ")
                                                                + upload.uploadRefusalNote()));
    };

    // The open installation is exported to memory: the bytes dataAvailable emits during toFile are
    // caught in workbook.
    QByteArray workbook;
    {
        XlsxMgr out;
        QObject::connect(&out, &XlsxMgr::dataAvailable, &out, [&workbook](const QByteArray& bytes) { workbook = bytes; });
        out.toFile(QString());
    }
    // An xlsx workbook is a zip archive, and a zip opens with the bytes "PK".
    QVERIFY(workbook.startsWith("PK"));
    // The workbook is read twice: over the installation still open, then into none after
    // closeFacility.
    for (const bool intoNone : { false, true }) {
        if (intoNone)
            upload.closeFacility();
        XlsxMgr in;
        QSignalSpy imported(&in, &XlsxMgr::finished);
        QSignalSpy leftOut(&in, &XlsxMgr::rowsLeftOut);
        in.setBuffer(workbook);
        in.fromFile(QString());
        QCOMPARE(imported.size(), 1);
        QCOMPARE(imported.at(0).at(0).value<XlsxMgr::Status>(), XlsxMgr::Ok);
        // rowsLeftOut must not fire. If it does, the rows it left out are printed.
        QVERIFY2(leftOut.isEmpty(), leftOut.isEmpty() ? "" : qPrintable(leftOut.at(0).at(1).toStringList().join('\n')));
        sameVerdict(intoNone ? "after the workbook into none" : "after the workbook");
        if (QTest::currentTestFailed())
            return;
    }

    // The edit goes through the maneuver model. The last top-level-element cause is picked, and
    // its maneuver's row is found by ID_ROLE.
    ManeuverModel model;
    const Cause* edited = nullptr;
    for (const Cause* c : ManeuverManager::instance()->getCauses(-1, true))
        edited = EntitySource::isTopLevelType(c->getSource().type) ? c : edited;
    QVERIFY(edited);
    int row = 0;
    while (row < model.rowCount() && model.index(row).data(ManeuverModel::ID_ROLE).toInt() != edited->getManId())
        ++row;
    // The rule's own record is given back unchanged. editRule answers an empty string when it
    // takes the edit.
    const QByteArray record = QJsonDocument(RuleRecords::toJson(edited->record(), true)).toJson(QJsonDocument::Compact);
    QCOMPARE(model.editRule(model.index(row), ManeuverModel::CAUSES_ROLE, edited->getCauseId(), QString::fromUtf8(record)),
             QString());
    sameVerdict("after an unchanged edit");
    if (QTest::currentTestFailed())
        return;

    // A second panel entry, deleted as the window deletes it: the rules are placed again.
    QVERIFY(EntityManager::instance()->addEntity(new Panel(7, QStringLiteral("Annex"), 1), true));
    // "7,7" is the source text of the panel just added as 7, as "7,0" names panel 0 in
    // panelSourceDownloadsTheWholePanel.
    QVERIFY(EntityStoreActions::removeEntities({ QStringLiteral("7,7") }));
    sameVerdict("after a panel deleted");
}

// An installation of panel 2 alone (a stored file): its rules are that panel's own. Made in
// the editor on its own elements, they are kept, saved and opened again as made, and go to
// the panel as a panel 1 installation's go: causes local, effects on [loop, id].
void TstPanelTransfer::rulesOfAnInstallationOfPanelTwoAlone()
{
    PanelConnectionMgr files;
    QTemporaryDir dir;
    // The project comes from the folder named by VYR_FACILITY_TEST_DATA and holds panel index 1
    // only.
    QCOMPARE(files.loadFacility(QUrl::fromLocalFile(QStringLiteral(VYR_FACILITY_TEST_DATA "/secondpanel-project.json")), false),
             int(EntityBuilder::Ok));
    QVERIFY(EntityManager::instance()->getPanel(1));
    QVERIFY(!EntityManager::instance()->getPanel(0));
    // The stored cause on the panel's own device 1.2 (written as remote 1 before) is its own.
    QCOMPARE(InstallationFixture::ruleRows(), QStringList{ "cause 0 1,1,0,2 remote 0" });

    ManeuverModel model;
    const QJsonObject request{ { "maneuver", QJsonObject{ { "flags", 1 }, { "type", 1 } } },
                               { "causes", QJsonArray{ "1,1,0,1" } },
                               { "effects", QJsonArray{ "1,1,0,3", "2,1,0" } } };
    // addManeuver gives 1, the number after the file's maneuver 0. Its cause is device 1 of loop
    // index 0 on panel index 1; its effects are device 3 of that loop and zone index 0 of the same
    // panel.
    QCOMPARE(model.addManeuver(request), 1);
    const QStringList made{ "cause 0 1,1,0,2 remote 0", "cause 1 1,1,0,1 remote 0", "effect 1 1,1,0,3 found",
                            "effect 1 2,1,0 found" };
    QCOMPARE(InstallationFixture::ruleRows(), made);

    const QString path = dir.filePath(QStringLiteral("annex.ktc"));
    // Saved to a temporary file and read back as raw JSON, to see the records exactly as written.
    QVERIFY(files.saveFacility(QUrl::fromLocalFile(path), false, false));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QJsonObject document = QJsonDocument::fromJson(saved.readAll()).object();
    // record reads one rule under panels.0 of the saved document.
    const auto record = [&document](const char* path) {
        return Json::getJsonValue(document, QLatin1String("panels.0.maneuvers.") + QLatin1String(path)).toObject();
    };
    // Written as a panel 1 installation writes them: device [0, 1], with no panel number and
    // remote 0.
    QCOMPARE(record("causes.1"), (QJsonObject{ { "cnt", 1 }, { "dev", QJsonArray{ 0, 1 } }, { "evt", QJsonArray{ 1, 1 } },
                                               { "flags", 0 }, { "man_id", 1 }, { "remote", 0 } }));
    QCOMPARE(record("effects.1"), (QJsonObject{ { "cmd", 0x01000000 }, { "dly", 0 }, { "man_id", 1 }, { "zone", 0 } }));
    // Every maneuver is written with panel 0, as panels and earlier files have it.
    QCOMPARE(record("maneuvers.1").value("panel"), QJsonValue(0));
    // Close and reopen: the rule rows must come back unchanged.
    files.closeFacility();
    QCOMPARE(files.loadFacility(QUrl::fromLocalFile(path), false), int(EntityBuilder::Ok));
    QCOMPARE(InstallationFixture::ruleRows(), made);

    TransferRig rig;
    QVERIFY(uploadModel(rig));
    QStringList sent;
    // Every man, cause and effect object sent, in the order the requests went.
    for (const QJsonObject& r : rig.panel.requests()) {
        for (const char* key : { "man", "cause", "effect" }) {
            if (r.contains(QLatin1String(key)))
                sent << QString::fromUtf8(QJsonDocument(r.value(QLatin1String(key)).toObject()).toJson(QJsonDocument::Compact));
        }
    }
    // Two maneuvers, ids 0 and 1, both with panel 0. Then the stored cause and the new one as
    // [loop, address] with remote 0, and the effects on [0, 3] and zone 0.
    QCOMPARE(sent, (QStringList{
                       R"({"flags":1,"id":0,"panel":0,"txt":"Stored smoke","type":1})",
                       R"({"flags":1,"id":1,"panel":0,"txt":"","type":1})",
                       R"({"cause_id":0,"cnt":1,"dev":[0,2],"evt":[1,1],"flags":0,"man_id":0,"remote":0})",
                       R"({"cause_id":1,"cnt":1,"dev":[0,1],"evt":[1,1],"flags":0,"man_id":1,"remote":0})",
                       R"({"cmd":16777216,"dev":[0,3],"dly":0,"effect_id":0,"man_id":1})",
                       R"({"cmd":16777216,"dly":0,"effect_id":1,"man_id":1,"zone":0})" }));

    // The panel gives its elements back as the installation's panel 2, and the rules with them.
    rig.events->clear();
    rig.manager->downloadAll();
    // The download rebuilds the same rule rows from the panel.
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:0")));
    QCOMPARE(InstallationFixture::ruleRows(), made);
}

// An installation of panel 2 alone with groups and rules: the panel is sent its own elements
// as it names them, and its download gives the installation back as it was.
void TstPanelTransfer::panelTwoAloneComesBackFromItsPanel()
{
    PanelConnectionMgr files;
    QCOMPARE(files.loadFacility(QUrl::fromLocalFile(QStringLiteral(VYR_FACILITY_TEST_DATA "/secondpanel-project.json")), false),
             int(EntityBuilder::Ok));
    EntityManager* store = EntityManager::instance();
    // Group 0 lists devices 1 and 2 of loop index 0 on panel index 1. Group 1 lists zone index 0
    // of that panel.
    QVERIFY(store->addEntity(new Group(0, QStringLiteral("Annex pair"), Defines::DEVICE, { "1,1,0,1", "1,1,0,2" }, 1), true));
    QVERIFY(store->addEntity(new Group(1, QStringLiteral("Annex zones"), Defines::ZONE, { "2,1,0" }, 1), true));
    ManeuverModel model;
    // A maneuver whose cause is device 1 and whose effect is group 0 ("4,0"), numbered 1 after the
    // file's maneuver.
    QCOMPARE(model.addManeuver(QJsonObject{ { "maneuver", QJsonObject{ { "flags", 1 }, { "type", 1 } } },
                                            { "causes", QJsonArray{ "1,1,0,1" } },
                                            { "effects", QJsonArray{ "4,0" } } }),
             1);
    // The panel's own blocks come from the panel; the rest is the installation's.
    const auto kept = [] {
        // Panel 1's settings slots are dropped from the snapshot, since the download replaces them
        // with the panel's blocks. Everything else must match.
        QJsonObject root = InstallationFixture::contents();
        QJsonObject panels = root.value("panels").toObject();
        QJsonObject panel = panels.value("1").toObject();
        QJsonObject settings = panel.value("settings").toObject();
        settings.remove("slots");
        panel.insert("settings", settings);
        panels.insert("1", panel);
        root.insert("panels", panels);
        return root;
    };
    const QJsonObject before = kept();
    QVERIFY(before.value("panels").toObject().contains("1"));
    QVERIFY(!before.value("panels").toObject().value("0").toObject().contains("settings"));

    TransferRig rig;
    QVERIFY(uploadModel(rig));
    QStringList groups;
    for (const QJsonObject& r : rig.panel.requestsOf(QStringLiteral("set_entity"))) {
        if (r.contains("group"))
            groups << QString::fromUtf8(QJsonDocument(r.value("group").toObject().value("ent").toArray()).toJson(QJsonDocument::Compact));
    }
    // Members go as the panel names them, with no panel index: devices as [loop, address] pairs
    // and zones as their number alone.
    QCOMPARE(groups, (QStringList{ "[[0,1],[0,2]]", "[0]" }));
    QStringList maneuverPanels;
    for (const QJsonObject& r : rig.panel.requestsOf(QStringLiteral("append_man")))
        maneuverPanels << QString::fromUtf8(QJsonDocument(r.value("man").toObject()).toJson(QJsonDocument::Compact));
    // Both maneuvers are sent with panel 0.
    QCOMPARE(maneuverPanels, (QStringList{ R"({"flags":1,"id":0,"panel":0,"txt":"Stored smoke","type":1})",
                                           R"({"flags":1,"id":1,"panel":0,"txt":"","type":1})" }));

    rig.events->clear();
    rig.manager->downloadAll();
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:0")));
    QCOMPARE(rig.manager->refusalNote(), QString());
    // The installation comes back as panel 1 with the same groups and rules, and no panel 0
    // appears.
    QCOMPARE(kept(), before);
    QVERIFY(!store->getPanel(0));
    // The link the download went through stays with the panel it read.
    QCOMPARE(rig.manager->getPanelComms(1).value("connectionPort").toInt(), rig.panel.port());
}

void TstPanelTransfer::downloadKeepsWhatThePanelDoesNotSend_data()
{
    // info is the settings block the panel answers. panelName is the description panel 0 must have
    // afterwards: without a "panel" field, the fixture's Panel A stays.
    QTest::addColumn<QJsonObject>("info"); // the panel's "info" block
    QTest::addColumn<QString>("panelName");
    QTest::newRow("no name sent") << QJsonObject{ { "ver", 0 } } << "Panel A";
    QTest::newRow("name sent") << QJsonObject{ { "ver", 0 }, { "panel", "Hall" } } << "Hall";
}

void TstPanelTransfer::downloadKeepsWhatThePanelDoesNotSend()
{
    QFETCH(QJsonObject, info);
    QFETCH(QString, panelName);
    InstallationFixture::buildTwoPanels();
    TransferRig rig;
    rig.panel.loops = 1;
    // The info block is the row's, and the panel has one loop and no stored devices.
    rig.panel.settingsBlocks = QJsonObject{ { "info", info } };
    QVERIFY(rig.connect());
    rig.manager->downloadAll();
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:0")));
    EntityManager* store = EntityManager::instance();
    QVERIFY(store->getFacility());
    // The facility's description is not the panel's to send, so it survives the download.
    QCOMPARE(store->getFacility()->getDescription(), QStringLiteral("Two-panel site"));
    QVERIFY(store->getPanel(0));
    QCOMPARE(store->getPanel(0)->getDescription(), panelName);
    // The rest is the panel's: the other panel and every element are gone.
    QVERIFY(!store->getPanel(1));
    // No devices: the panel held none, and the fixture's devices are not kept.
    QCOMPARE(store->getDevices().size(), 0);
}

// A session of ordinary transfers writes no line an installer or support would not act on.
void TstPanelTransfer::downloadOfWhatAnInstallationCannotKeepChangesNothing_data()
{
    // What the panel holds, and what the installer is told (empty: the download is taken).
    QTest::addColumn<QString>("kind");
    // kind chooses where the record goes: "info" is the info block, and any other kind is a record
    // of that table. An empty note means the download is taken.
    QTest::addColumn<QJsonObject>("record");
    QTest::addColumn<QString>("note");
    const int limit = Defines::MAX_DESCRIPTION_LENGTH;
    // longest is exactly the limit and tooLong one past it. The maneuver row's note shows the
    // limit is 30, so tooLong has 31 characters.
    const QString longest(limit, QLatin1Char('d'));
    const QString tooLong = longest + QLatin1Char('!');
    const QString told = QStringLiteral("%1: its description has %2 characters, more than the %3 an installation keeps.");
    const QString notKept = QStringLiteral("%1 cannot be kept: %2.");
    const QJsonObject device{ { "address", QJsonArray{ 0, 1 } }, { "class", 1 }, { "zone", 0 }, { "flags", 1 } };
    // The member [0, 2, 3] carries a third number, panel index 3, which the note names panel 4: a
    // panel the file does not hold.
    QTest::newRow("group member on panel 3")
        << "group" << QJsonObject{ { "group", 1 }, { "type", 1 }, { "txt", "far" }, { "flags", 1 }, { "ent", QJsonArray() << QJsonArray{ 0, 2, 3 } } }
        << "Group 2 lists the member Device 2 of loop 1 of panel 4, which lies on a panel the file does not hold.";
    QJsonObject named = device;
    named.insert("txt", tooLong);
    QTest::newRow("device description too long")
        << "device" << named << told.arg("Device 1 of loop 1 of panel 1").arg(limit + 1).arg(limit);
    named.insert("txt", longest);
    QTest::newRow("device description at the limit") << "device" << named << QString();

    // A panel's name is its own 32 characters, not the 30 of other descriptions.
    const int nameLimit = Defines::MAX_PANEL_NAME_LENGTH;
    // 31 characters and the limit itself are taken; one past the limit is refused.
    QTest::newRow("panel name of 31") << "info" << QJsonObject{ { "ver", 0 }, { "panel", QString(31, 'p') } } << QString();
    QTest::newRow("panel name at the limit")
        << "info" << QJsonObject{ { "ver", 0 }, { "panel", QString(nameLimit, 'p') } } << QString();
    QTest::newRow("panel name too long") << "info" << QJsonObject{ { "ver", 0 }, { "panel", QString(nameLimit + 1, 'p') } }
                                         << QStringLiteral("Panel 1: its name has %1 characters, more than the %2 an installation keeps.")
                                                .arg(nameLimit + 1)
                                                .arg(nameLimit);

    // Answers past what the installation holds: none is left out or kept as it came.
    QJsonObject at = device;
    // Addresses 0 and 251 lie outside 1 to 250. Zone index 5000 is Zone 5001, past 1000, and area
    // index 250 is Area 251, past 250.
    at.insert("address", QJsonArray{ 0, 0 });
    QTest::newRow("device at address 0")
        << "device" << at << notKept.arg("Device 0 of loop 1 of panel 1", "device address 0 is outside 1 to 250");
    at.insert("address", QJsonArray{ 0, 251 });
    QTest::newRow("device at address 251")
        << "device" << at << notKept.arg("Device 251 of loop 1 of panel 1", "device address 251 is outside 1 to 250");
    QTest::newRow("zone 5000") << "zone" << QJsonObject{ { "zone", 5000 }, { "area", 0 }, { "txt", "z" }, { "flags", 1 } }
                               << notKept.arg("Zone 5001 of panel 1", "zone 5001 is outside 1 to 1000");
    QTest::newRow("area 250") << "area" << QJsonObject{ { "area", 250 }, { "txt", "a" }, { "flags", 1 } }
                              << notKept.arg("Area 251", "area 251 is outside 1 to 250");
    QJsonArray members;
    // 150 zone members against the 100 a group holds.
    for (int zone = 0; zone < 150; ++zone)
        members.append(zone);
    QTest::newRow("group of 150 members")
        << "group" << QJsonObject{ { "group", 1 }, { "type", 2 }, { "txt", "big" }, { "flags", 1 }, { "ent", members } }
        << notKept.arg("Group 2", "150 members, more than 100");
    QTest::newRow("group member on loop 20")
        << "group" << QJsonObject{ { "group", 1 }, { "type", 1 }, { "txt", "far" }, { "flags", 1 }, { "ent", QJsonArray() << QJsonArray{ 20, 1 } } }
        << notKept.arg("Group 2", "member loop 21 is outside 1 to 16");
    const QJsonObject cause{ { "cause_id", 0 }, { "man_id", 0 }, { "cnt", 1 }, { "evt", QJsonArray{ 1, 1 } },
                             { "remote", 0 }, { "flags", 0 }, { "dev", QJsonArray{ 0, 1 } } };
    QJsonObject odd = cause;
    // cnt 999 refuses the cause, and so does remote 40, which names panel 41 of at most 32.
    odd.insert("cnt", 999);
    QTest::newRow("cause count of 999") << "cause" << odd << "Cause 1: its number of events, 999, is outside 1 to 250.";
    odd = cause;
    odd.insert("remote", 40);
    QTest::newRow("remote panel 40") << "cause" << odd << "Cause 1: it names panel 41, and an installation has panels 1 to 32.";
    QTest::newRow("effect delay of 9999")
        << "effect"
        << QJsonObject{ { "effect_id", 0 }, { "man_id", 0 }, { "dly", 9999 }, { "cmd", 0 }, { "dev", QJsonArray{ 0, 1 } } }
        << "Effect 1: its delay of 9999 seconds is outside 0 to 600.";
    // Maneuver id 2 is named Maneuver 3 in the note.
    const QJsonObject maneuver{ { "id", 2 }, { "flags", 1 }, { "type", 1 }, { "txt", longest } };
    QTest::newRow("maneuver description at the limit") << "man" << maneuver << QString();
    QJsonObject described = maneuver;
    described.insert("txt", tooLong);
    QTest::newRow("maneuver description too long")
        << "man" << described << "Maneuver 3: its description has 31 characters, more than the 30 an installation keeps.";
}

void TstPanelTransfer::downloadOfWhatAnInstallationCannotKeepChangesNothing()
{
    QFETCH(QString, kind);
    QFETCH(QJsonObject, record);
    QFETCH(QString, note);
    // The full fixture, so a refused download shows that an installation with content is left
    // unchanged.
    InstallationFixture::build();
    const QJsonObject before = InstallationFixture::contents();
    TransferRig rig;
    rig.panel.loops = 1;
    // info goes to the settings block, and every other kind is appended to the panel's table of
    // that kind.
    if (kind == "info")
        rig.panel.settingsBlocks = QJsonObject{ { "info", record } };
    else
        rig.panel.stored[kind].append(record);
    QVERIFY(rig.connect());
    rig.manager->downloadAll();
    const int result = note.isEmpty() ? CommandProcessor::OK : CommandProcessor::ANSWER_NOT_KEPT;
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:%1").arg(result)));
    QCOMPARE(rig.manager->refusalNote(), note);
    if (note.isEmpty()) {
        // Kept as the panel holds it.
        if (kind == "device")
            QCOMPARE(EntityManager::instance()->getDevices().size(), 1);
        else if (kind == "info")
            QCOMPARE(EntityManager::instance()->getPanel(0)->getDescription(), record.value("panel").toString());
        else
            QCOMPARE(ManeuverManager::instance()->getManeuver(record.value("id").toInt())->getDescription(),
                     record.value("txt").toString());
        return;
    }
    // A refused row leaves the whole installation as it was.
    QCOMPARE(InstallationFixture::contents(), before);
    const QString text = rig.manager->resultToString(CommandProcessor::Result(result));
    QVERIFY2(!text.contains(QLatin1String("unknown")), qPrintable(text));
}

void TstPanelTransfer::ruleAnswersAreKeptAsSentOrRefusedWhole_data()
{
    // One answer of the panel, what the installation then holds of it (kept rows), and what
    // the installer is told (refused rows).
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QJsonObject>("record");
    QTest::addColumn<QJsonObject>("stored");
    QTest::addColumn<QString>("note");
    const QJsonObject maneuver{ { "id", 0 }, { "txt", "Hall" }, { "flags", 1 }, { "type", 1 }, { "panel", 0 } };
    const QJsonObject cause{ { "cause_id", 0 }, { "man_id", 0 }, { "cnt", 1 }, { "evt", QJsonArray{ 1, 1 } },
                             { "remote", 0 }, { "flags", 0 }, { "dev", QJsonArray{ 0, 1 } } };
    const QJsonObject effect{ { "effect_id", 0 }, { "man_id", 0 }, { "dly", 0 }, { "cmd", 16777216 },
                              { "dev", QJsonArray{ 0, 1 } } };
    // with sets key to value on a copy of the record, or removes the key when value is undefined.
    const auto with = [](QJsonObject record, const char* key, const QJsonValue& value) {
        if (value.isUndefined())
            record.remove(QLatin1String(key));
        else
            record.insert(QLatin1String(key), value);
        return record;
    };
    // A rule whose element is named by key instead of "dev".
    const auto on = [&with](const QJsonObject& record, const char* key, const QJsonValue& value) {
        return with(with(record, "dev", QJsonValue::Undefined), key, value);
    };
    // A kept row expects the rule back exactly as sent. A refused row expects nothing held and
    // names the refusal.
    const auto kept = [](const char* name, const QString& kind, const QJsonObject& record) {
        QTest::newRow(name) << kind << record << record << QString();
    };
    const auto refused = [](const char* name, const QString& kind, const QJsonObject& record, const QString& note) {
        QTest::newRow(name) << kind << record << QJsonObject() << note;
    };
    const QString causeNot = QStringLiteral("Cause 1 cannot be kept: %1.");
    const QString effectNot = QStringLiteral("Effect 1 cannot be kept: %1.");
    const QString maneuverNot = QStringLiteral("Maneuver 1 cannot be kept: %1.");

    kept("maneuver", "man", maneuver);
    kept("maneuver of type 0", "man", with(maneuver, "type", 0));
    kept("cause", "cause", cause);
    kept("effect", "effect", effect);

    // Values of another type, never converted.
    refused("remote as text", "cause", with(cause, "remote", "x"), causeNot.arg("its remote panel is no whole number"));
    refused("remote 1.5", "cause", with(cause, "remote", 1.5), causeNot.arg("its remote panel is no whole number"));
    refused("cause without man_id", "cause", with(cause, "man_id", QJsonValue::Undefined),
            causeNot.arg("its maneuver is missing"));
    refused("cause man_id null", "cause", with(cause, "man_id", QJsonValue::Null), causeNot.arg("its maneuver is no whole number"));
    refused("effect without man_id", "effect", with(effect, "man_id", QJsonValue::Undefined),
            effectNot.arg("its maneuver is missing"));
    refused("effect man_id 1.5", "effect", with(effect, "man_id", 1.5), effectNot.arg("its maneuver is no whole number"));
    refused("delay 1.5", "effect", with(effect, "dly", 1.5), effectNot.arg("its delay is no whole number"));
    refused("count 1.5", "cause", with(cause, "cnt", 1.5), causeNot.arg("its number of events is no whole number"));
    refused("cause flags as text", "cause", with(cause, "flags", "1"), causeNot.arg("its flags word is no whole number"));
    refused("event as text", "cause", with(cause, "evt", "x"), causeNot.arg("its event is no list of whole numbers"));
    refused("event subtype 1.5", "cause", with(cause, "evt", QJsonArray{ 1, 1.5 }),
            causeNot.arg("its event is no list of whole numbers"));
    // 2^32 does not fit 32 bits, signed or not, so it is refused.
    refused("command 2^32", "effect", with(effect, "cmd", 4294967296.0),
            effectNot.arg("its command is no whole number from -2147483648 to 4294967295"));
    // 4294967295 is taken and held as -1, the same 32 bits read as signed.
    QTest::newRow("command 2^32 - 1") << "effect" << with(effect, "cmd", 4294967295.0) << with(effect, "cmd", -1)
                                      << QString();
    refused("maneuver text as an object", "man", with(maneuver, "txt", QJsonObject{ { "a", 1 } }),
            maneuverNot.arg("its description is no text"));
    refused("maneuver type 1.5", "man", with(maneuver, "type", 1.5), maneuverNot.arg("its type is no whole number"));
    refused("maneuver flags null", "man", with(maneuver, "flags", QJsonValue::Null),
            maneuverNot.arg("its flags word is no whole number"));
    kept("maneuver of type 2", "man", with(maneuver, "type", 2));
    refused("maneuver type 255", "man", with(maneuver, "type", 255),
            maneuverNot.arg("its type 255 is not one of those an installation knows"));
    refused("maneuver type -1", "man", with(maneuver, "type", -1),
            maneuverNot.arg("its type -1 is not one of those an installation knows"));
    // A rule without what makes it act would be kept as one that never fires or acts.
    refused("effect without cmd", "effect", with(effect, "cmd", QJsonValue::Undefined), effectNot.arg("its command is missing"));
    refused("cause without evt", "cause", with(cause, "evt", QJsonValue::Undefined), causeNot.arg("its event is missing"));
    refused("cause evt null", "cause", with(cause, "evt", QJsonValue::Null),
            causeNot.arg("its event is no list of whole numbers"));
    refused("cause device null", "cause", with(cause, "dev", QJsonValue::Null),
            causeNot.arg("its device is no loop and address of whole numbers"));

    // Elements that cannot be read.
    refused("device of one number", "cause", with(cause, "dev", QJsonArray{ 0 }),
            causeNot.arg("its device is no loop and address of whole numbers"));
    refused("device as text", "effect", with(effect, "dev", "x"), effectNot.arg("its device is no loop and address of whole numbers"));
    refused("device of three numbers", "cause", with(cause, "dev", QJsonArray{ 0, 1, 0 }),
            causeNot.arg("its device is no loop and address of whole numbers"));
    refused("zone 1.5", "cause", on(cause, "zone", 1.5), causeNot.arg("its zone is no whole number"));
    refused("two elements", "effect", with(effect, "zone", 1), effectNot.arg("it names two elements, a device and a zone"));
    // A rule names exactly one element, and a cause an event: else it acts on or fires for nothing.
    refused("cause naming no element", "cause", with(cause, "dev", QJsonValue::Undefined), causeNot.arg("it names no element"));
    refused("effect naming no element", "effect", with(effect, "dev", QJsonValue::Undefined),
            effectNot.arg("it names no element"));
    refused("cause of no event", "cause", with(cause, "evt", QJsonArray()), causeNot.arg("it names no event"));

    // Each limit: at it kept, one past it refused.
    kept("device address 250", "cause", with(cause, "dev", QJsonArray{ 0, 250 }));
    refused("device address 251", "cause", with(cause, "dev", QJsonArray{ 0, 251 }),
            causeNot.arg("device 251 is outside 1 to 250"));
    refused("device address 0", "effect", with(effect, "dev", QJsonArray{ 0, 0 }),
            effectNot.arg("device 0 is outside 1 to 250"));
    kept("device on loop 15", "effect", with(effect, "dev", QJsonArray{ 15, 1 }));
    refused("device on loop 16", "cause", with(cause, "dev", QJsonArray{ 16, 1 }), causeNot.arg("loop 17 is outside 1 to 16"));
    // Zones, areas, groups, virtual modules, loops and panels are 0-based in records and 1-based
    // in notes: zone -1 is Zone 0 and zone 1000 is Zone 1001.
    kept("zone 0", "cause", on(cause, "zone", 0));
    refused("zone -1", "cause", on(cause, "zone", -1), causeNot.arg("zone 0 is outside 1 to 1000"));
    kept("zone 999", "effect", on(effect, "zone", 999));
    refused("zone 1000", "effect", on(effect, "zone", 1000), effectNot.arg("zone 1001 is outside 1 to 1000"));
    kept("area 249", "cause", on(cause, "area", 249));
    refused("area 250", "cause", on(cause, "area", 250), causeNot.arg("area 251 is outside 1 to 250"));
    kept("group 249", "effect", on(effect, "group", 249));
    refused("group 250", "effect", on(effect, "group", 250), effectNot.arg("group 251 is outside 1 to 250"));
    kept("virtual module 249", "cause", on(cause, "vmodule", 249));
    refused("virtual module 250", "cause", on(cause, "vmodule", 250), causeNot.arg("virtual module 251 is outside 1 to 250"));
    kept("loop 15", "cause", on(cause, "loop", 15));
    refused("loop 16", "cause", on(cause, "loop", 16), causeNot.arg("loop 17 is outside 1 to 16"));
    kept("panel 31", "cause", on(cause, "panel", 31));
    refused("panel 32", "cause", on(cause, "panel", 32), causeNot.arg("panel 33 is outside 1 to 32"));
    // Maneuver ids run 0 to 4095, named 1 to 4096.
    kept("cause of maneuver 4095", "cause", with(cause, "man_id", 4095));
    refused("cause of maneuver 4096", "cause", with(cause, "man_id", 4096), causeNot.arg("maneuver 4097 is outside 1 to 4096"));
    refused("effect of maneuver -1", "effect", with(effect, "man_id", -1), effectNot.arg("maneuver 0 is outside 1 to 4096"));
    kept("delay 600", "effect", with(effect, "dly", 600));
    refused("delay 601", "effect", with(effect, "dly", 601), "Effect 1: its delay of 601 seconds is outside 0 to 600.");
    kept("count 250", "cause", with(on(cause, "zone", 1), "cnt", 250));
    refused("count 251", "cause", with(cause, "cnt", 251), "Cause 1: its number of events, 251, is outside 1 to 250.");
    refused("count 0", "cause", with(cause, "cnt", 0), "Cause 1: its number of events, 0, is outside 1 to 250.");
    // Remote panel indexes run 0 to 31, named panels 1 to 32.
    kept("remote 31", "cause", with(cause, "remote", 31));
    refused("remote 32", "cause", with(cause, "remote", 32), "Cause 1: it names panel 33, and an installation has panels 1 to 32.");
}

void TstPanelTransfer::ruleAnswersAreKeptAsSentOrRefusedWhole()
{
    QFETCH(QString, kind);
    QFETCH(QJsonObject, record);
    QFETCH(QJsonObject, stored);
    QFETCH(QString, note);
    InstallationFixture::build();
    const QJsonObject before = InstallationFixture::contents();
    TransferRig rig;
    rig.panel.loops = 1;
    rig.panel.stored[kind].append(record);
    QVERIFY(rig.connect());
    rig.manager->downloadAll();
    // Waits up to 20 s for whichever finish comes, since the row decides which one is expected.
    // The next checks say which it was.
    QTRY_VERIFY_WITH_TIMEOUT(!transferEnd(*rig.events).isEmpty(), 20000);
    QCOMPARE(rig.manager->refusalNote(), note);
    const int result = note.isEmpty() ? CommandProcessor::OK : CommandProcessor::ANSWER_NOT_KEPT;
    QCOMPARE(transferEnd(*rig.events), QStringLiteral("finished:%1").arg(result));
    if (!note.isEmpty()) {
        QCOMPARE(InstallationFixture::contents(), before);
        return;
    }
    const ManeuverManager* rules = ManeuverManager::instance();
    // The held rule is read back as the manager writes it and compared with what the row expects:
    // the record itself, or with cmd -1 for the 2^32 - 1 row.
    QJsonObject held;
    if (kind == "man")
        held = rules->getManeuver(0)->toJson().object();
    else if (kind == "cause")
        held = rules->getCause(0)->toJson(false).object();
    else
        held = rules->getEffect(0)->toJson(false).object();
    QCOMPARE(held, stored);
}

void TstPanelTransfer::emptyTablesClosedWithoutACountAreKept_data()
{
    // What the panel holds besides one device; every table it does not hold ends on a bare "ack".
    QTest::addColumn<QStringList>("kinds");
    // The final answer may also name its command: an element read and a rule read take it alike.
    QTest::addColumn<bool>("namesCommand");
    // kinds lists the rule tables holding one record. The rest are empty, and with
    // countEmptyTables off each of them ends on an answer without a count.
    QTest::newRow("no rules") << QStringList{} << false;
    QTest::newRow("a maneuver and its cause, no effect") << QStringList{ "man", "cause" } << false;
    QTest::newRow("an effect, no maneuver or cause") << QStringList{ "effect" } << false;
    QTest::newRow("no rules, closings naming their command") << QStringList{} << true;
    QTest::newRow("an effect, closings naming their command") << QStringList{ "effect" } << true;
}

void TstPanelTransfer::emptyTablesClosedWithoutACountAreKept()
{
    QFETCH(QStringList, kinds);
    QFETCH(bool, namesCommand);
    InstallationFixture::build();
    TransferRig rig;
    rig.panel.loops = 1;
    // countEmptyTables and closingNamesCommand decide how the fake panel closes a table it holds
    // nothing of, as the data rows describe.
    rig.panel.countEmptyTables = false;
    rig.panel.closingNamesCommand = namesCommand;
    rig.panel.stored["device"].append(
        QJsonObject{ { "address", QJsonArray{ 0, 1 } }, { "class", 1 }, { "zone", 0 }, { "flags", 1 }, { "txt", "D" } });
    const QJsonObject records{
        { "man", QJsonObject{ { "id", 0 }, { "txt", "M" }, { "flags", 1 }, { "type", 1 }, { "panel", 0 } } },
        { "cause", QJsonObject{ { "cause_id", 0 }, { "man_id", 0 }, { "cnt", 1 }, { "evt", QJsonArray{ 1, 1 } },
                                { "remote", 0 }, { "flags", 0 }, { "dev", QJsonArray{ 0, 1 } } } },
        { "effect", QJsonObject{ { "effect_id", 0 }, { "man_id", 0 }, { "dly", 0 }, { "cmd", 16777216 },
                                 { "dev", QJsonArray{ 0, 1 } } } } };
    // Only the listed kinds get their maneuver, cause or effect record from above.
    for (const QString& kind : kinds)
        rig.panel.stored[kind].append(records.value(kind));
    QVERIFY(rig.connect());
    rig.manager->downloadAll();
    QTRY_VERIFY_WITH_TIMEOUT(!transferEnd(*rig.events).isEmpty(), 20000);
    QCOMPARE(rig.manager->refusalNote(), QString());
    QCOMPARE(transferEnd(*rig.events), QStringLiteral("finished:0"));
    QCOMPARE(EntityManager::instance()->getDevices().size(), 1);
    const ManeuverManager* rules = ManeuverManager::instance();
    // Each table holds one record if listed and none otherwise.
    QCOMPARE(rules->getManeuvers().size(), int(kinds.contains("man")));
    QCOMPARE(rules->getCausesCount(), int(kinds.contains("cause")));
    QCOMPARE(rules->getEffects(-1, true).size(), int(kinds.contains("effect")));
}

// Each element answer and settings block is kept exactly as the panel sent it, or the whole
// download is refused naming the first one that cannot be: nothing converted, merged or left out.
void TstPanelTransfer::downloadKeepsEachElementExactlyOrRefusesIt_data()
{
    // kind: the records the panel holds of that kind; "raw <kind>": whole partial answers of
    // that kind's read; "block <slot>": the block answered ([] = an answer without it);
    // "count": the count the read of two zones closes with ([] = none).
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QJsonArray>("answers");
    QTest::addColumn<QString>("note"); // empty: kept
    // The base device, zone and group records are taken as they stand; each row changes one field.
    const QJsonObject device{ { "address", QJsonArray{ 0, 1 } }, { "class", 1 }, { "zone", 0 }, { "flags", 1 }, { "txt", "d" } };
    const QJsonObject zone{ { "zone", 1 }, { "area", 0 }, { "flags", 1 }, { "txt", "z" } };
    const QJsonObject group{ { "group", 0 }, { "type", 1 }, { "flags", 1 }, { "txt", "g" } };
    const auto with = [](QJsonObject record, const QString& key, const QJsonValue& value) {
        if (value.isUndefined())
            record.remove(key);
        else
            record.insert(key, value);
        return record;
    };
    // one wraps a single value as a one-element list, the form the answers column takes.
    const auto one = [](const QJsonValue& value) { return QJsonArray() << value; };
    const auto row = [](const char* name, const char* kind, const QJsonArray& answers, const QString& note) {
        QTest::newRow(name) << QString(kind) << answers << note;
    };
    const QString device1 = QStringLiteral("Device 1 of loop 1 of panel 1 cannot be kept: %1.");
    const QString flagsRefused = device1.arg("its flags word is no whole number from 0 to 4294967295");
    const QString listRefused = device1.arg("its composite type is no list of whole numbers");
    const QString group1 = QStringLiteral("Group 1 cannot be kept: %1.");

    row("device zone 999", "device", one(with(device, "zone", 999)), QString());
    row("device zone 1000", "device", one(with(device, "zone", 1000)), device1.arg("zone 1001 is outside 1 to 1000"));
    row("device without zone", "device", one(with(device, "zone", QJsonValue::Undefined)), device1.arg("its zone is missing"));
    // The largest word but the simulation bit, which is the program's own at run time.
    row("device flags of 32 bits", "device", one(with(device, "flags", qint64(4294934527))), QString());
    // 2^32 is one past the 0 to 4294967295 that the flags note allows.
    row("device flags of 33 bits", "device", one(with(device, "flags", qint64(4294967296))), flagsRefused);
    row("device flags fraction", "device", one(with(device, "flags", 1.5)), flagsRefused);
    row("device flags text", "device", one(with(device, "flags", "x")), flagsRefused);
    row("device description object", "device", one(with(device, "txt", QJsonObject{ { "a", 1 } })),
        device1.arg("its description is no text"));
    row("device description number", "device", one(with(device, "txt", 12)), device1.arg("its description is no text"));
    row("device composite", "device", one(with(device, "ctype", QJsonArray{ 1, 0 })), QString());
    row("device composite text", "device", one(with(device, "ctype", "x")), listRefused);
    row("device composite fraction", "device", one(with(device, "ctype", QJsonArray{ 1.5, 0 })), listRefused);
    row("device address fraction", "device", one(with(device, "address", QJsonArray{ 0, 1.5 })),
        "Device 0 of loop 1 of panel 1 cannot be kept: its device address is no whole number.");
    // Two answers for the same device refuse it, though the second differs only in text.
    row("device answered twice", "device", QJsonArray{ device, with(device, "txt", "again") }, device1.arg("it is given twice"));
    // A number sent as text is not the number: read as one, "1" would put the device at loop 2.
    const QString addressRefused =
        QStringLiteral("An answer to the reading of the devices cannot be kept: its device address is no list of whole numbers.");
    // With no readable address the device cannot be named, so the note names the read instead.
    row("device address as text", "device", one(with(device, "address", "1")), addressRefused);
    row("device address as one number", "device", one(with(device, "address", 1)), addressRefused);
    row("device address of texts", "device", one(with(device, "address", QJsonArray{ "0", "1" })), addressRefused);
    row("device address null", "device", one(with(device, "address", QJsonValue::Null)), addressRefused);
    row("device zone as text", "device", one(with(device, "zone", "0")), device1.arg("its zone is no whole number"));
    row("device class as text", "device", one(with(device, "class", "1")), device1.arg("its class is no whole number"));
    row("device flags as decimal text", "device", one(with(device, "flags", "1")), flagsRefused);
    row("device composite of texts", "device", one(with(device, "ctype", QJsonArray{ "1", "0" })), listRefused);
    row("device model of texts", "device", one(with(device, "ttype", QJsonArray{ 75, "1" })),
        device1.arg("its device model is no list of whole numbers"));
    row("zone number as text", "zone", one(with(zone, "zone", "1")),
        "An answer to the reading of the zones cannot be kept: its zone is no whole number.");
    row("zone number true", "zone", one(with(zone, "zone", true)),
        "An answer to the reading of the zones cannot be kept: its zone is no whole number.");
    row("zone area as text", "zone", one(with(zone, "area", "0")), "Zone 2 of panel 1 cannot be kept: its area is no whole number.");
    row("area number as text", "area", one(QJsonObject{ { "area", "2" }, { "flags", 1 }, { "txt", "a" } }),
        "An answer to the reading of the areas cannot be kept: its area is no whole number.");
    row("area flags as text", "area", one(QJsonObject{ { "area", 2 }, { "flags", "1" }, { "txt", "a" } }),
        "Area 3 cannot be kept: its flags word is no whole number from 0 to 4294967295.");
    row("group number as text", "group", one(with(group, "group", "0")),
        "An answer to the reading of the groups cannot be kept: its group is no whole number.");
    row("group type as text", "group", one(with(group, "type", "1")), group1.arg("its type is no whole number"));
    row("group member of texts", "group", one(with(group, "ent", QJsonArray() << QJsonArray{ "0", "1" })),
        group1.arg("member address is not a pair of whole numbers"));
    row("virtual module number as text", "vmodule", one(QJsonObject{ { "vmodule", "3" }, { "flags", 1 }, { "txt", "v" } }),
        "An answer to the reading of the virtual modules cannot be kept: its virtual module is no whole number.");

    row("zone 999", "zone", one(with(zone, "zone", 999)), QString());
    row("zone 1000", "zone", one(with(zone, "zone", 1000)), "Zone 1001 of panel 1 cannot be kept: zone 1001 is outside 1 to 1000.");
    row("zone without area", "zone", one(with(zone, "area", QJsonValue::Undefined)),
        "Zone 2 of panel 1 cannot be kept: its area is missing.");
    row("zone answered twice", "zone", QJsonArray{ zone, with(zone, "area", 1) },
        "Zone 2 of panel 1 cannot be kept: it is given twice.");
    // A byte order mark opening a text is part of it.
    row("zone description opening with a byte order mark", "zone", one(with(zone, "txt", QString(QChar(0xfeff)) + "Hall")),
        QString());
    row("area 249", "area", one(QJsonObject{ { "area", 249 }, { "flags", 1 }, { "txt", "a" } }), QString());
    row("area 250", "area", one(QJsonObject{ { "area", 250 }, { "flags", 1 }, { "txt", "a" } }),
        "Area 251 cannot be kept: area 251 is outside 1 to 250.");
    row("virtual module 249", "vmodule", one(QJsonObject{ { "vmodule", 249 }, { "flags", 1 }, { "txt", "v" } }), QString());
    row("virtual module 250", "vmodule", one(QJsonObject{ { "vmodule", 250 }, { "flags", 1 }, { "txt", "v" } }),
        "Virtual module 251 cannot be kept: virtual module 251 is outside 1 to 250.");

    // Members given as null, true or 1.5 rather than a list. The row name shows the value as JSON.
    for (const QJsonValue& ent : { QJsonValue(QJsonValue::Null), QJsonValue(true), QJsonValue(1.5) })
        QTest::addRow("group members %s", qPrintable(QJsonDocument(QJsonArray{ ent }).toJson(QJsonDocument::Compact)))
            << "group" << one(with(group, "ent", ent)) << group1.arg("its members are not a list");
    row("group member listed twice", "group", one(with(group, "ent", QJsonArray() << QJsonArray{ 0, 1 } << QJsonArray{ 0, 1 })),
        group1.arg("member [0,1] is listed twice"));
    // Loop index 15 and address 250, the highest of each, are taken.
    row("group device on loop 15", "group", one(with(group, "ent", QJsonArray() << QJsonArray{ 15, 250 })), QString());
    row("group device on loop 16", "group", one(with(group, "ent", QJsonArray() << QJsonArray{ 16, 1 })),
        group1.arg("member loop 17 is outside 1 to 16"));
    row("group device of four numbers", "group", one(with(group, "ent", QJsonArray() << QJsonArray{ 0, 1, 0, 9 })),
        group1.arg("member [0,1,0,9] holds more than a loop, a number and a panel"));
    // type 2 makes the members zones: plain numbers, not [loop, address] pairs.
    const QJsonObject zones = with(group, "type", 2);
    row("group zone 999", "group", one(with(zones, "ent", QJsonArray{ 999 })), QString());
    row("group zone 1000", "group", one(with(zones, "ent", QJsonArray{ 1000 })), group1.arg("member 1001 is outside 1 to 1000"));
    row("group zone on a loop", "group", one(with(zones, "ent", QJsonArray() << QJsonArray{ 5, 1 })),
        group1.arg("member [5,1] names loop 5, and a zone lies on none"));
    QJsonArray hundred;
    // Exactly MAX_ENTITIES_PER_GROUP members are taken. One more gives the 101 the note names.
    for (int n = 0; n < Defines::MAX_ENTITIES_PER_GROUP; ++n)
        hundred.append(n);
    row("group of 100 members", "group", one(with(zones, "ent", hundred)), QString());
    hundred.append(Defines::MAX_ENTITIES_PER_GROUP);
    row("group of 101 members", "group", one(with(zones, "ent", hundred)), group1.arg("101 members, more than 100"));
    QJsonArray groups;
    // MAX_GROUPS_PER_ENTITY + 1 groups, numbered from 0, each holding device [0, 1]. The last,
    // Group 5 in the note, would put the device in a fifth group. Dropping it leaves four, which
    // is taken.
    for (int n = 0; n <= Defines::MAX_GROUPS_PER_ENTITY; ++n)
        groups.append(with(with(group, "group", n), "ent", QJsonArray() << QJsonArray{ 0, 1 }));
    row("device in five groups", "group", groups, "Group 5 cannot be kept: its member [0,1] would be in more than 4 groups.");
    groups.removeLast();
    row("device in four groups", "group", groups, QString());

    const QString noElement = QStringLiteral("An answer to the reading of the zones cannot be kept: it holds no record of them (%1).");
    // "raw" rows send whole answers to the read of the table named after "raw".
    row("answer of an unknown kind", "raw zone", one(QJsonObject{ { "foo", QJsonObject() } }), noElement.arg("foo"));
    row("answer of a panel", "raw zone", one(QJsonObject{ { "panel", QJsonObject{ { "panel", 0 } } } }), noElement.arg("panel"));
    // Each answer holds one record of the table read, or the whole download is refused.
    row("zone and area in one answer", "raw zone", one(QJsonObject{ { "zone", zone }, { "area", QJsonObject{ { "area", 0 } } } }),
        "An answer to the reading of the zones cannot be kept: it holds 2 records at once (area, zone).");
    row("device with a group in one answer", "raw device", one(QJsonObject{ { "device", device }, { "group", group } }),
        "An answer to the reading of the devices cannot be kept: it holds 2 records at once (device, group).");
    row("device in the zone read", "raw zone", one(QJsonObject{ { "device", device } }),
        "An answer to the reading of the zones cannot be kept: it gives one of the devices.");
    row("zone in the area read", "raw area", one(QJsonObject{ { "zone", zone } }),
        "An answer to the reading of the areas cannot be kept: it gives one of the zones.");
    row("effect in the cause read", "raw cause",
        one(QJsonObject{ { "effect", QJsonObject{ { "effect_id", 0 }, { "man_id", 0 }, { "dly", 0 }, { "cmd", 1 } } } }),
        "An answer to the reading of the causes cannot be kept: it gives one of the effects.");
    row("cause with an effect in one answer", "raw cause",
        one(QJsonObject{ { "cause", QJsonObject() }, { "effect", QJsonObject() } }),
        "An answer to the reading of the causes cannot be kept: it holds 2 records at once (cause, effect).");
    // A record that is no object, null included, would be read as an empty one.
    const QString noObject = QStringLiteral("An answer to the reading of the %1 cannot be kept: its record is no object.");
    row("device record null", "raw device", one(QJsonObject{ { "device", QJsonValue::Null } }), noObject.arg("devices"));
    row("zone record null", "raw zone", one(QJsonObject{ { "zone", QJsonValue::Null } }), noObject.arg("zones"));
    row("area record a list", "raw area", one(QJsonObject{ { "area", QJsonArray{ 2 } } }), noObject.arg("areas"));
    row("group record null", "raw group", one(QJsonObject{ { "group", QJsonValue::Null } }), noObject.arg("groups"));
    row("virtual module record null", "raw vmodule", one(QJsonObject{ { "vmodule", QJsonValue::Null } }),
        noObject.arg("virtual modules"));
    row("maneuver record null", "raw man", one(QJsonObject{ { "man", QJsonValue::Null } }), noObject.arg("maneuvers"));
    row("cause record null", "raw cause", one(QJsonObject{ { "cause", QJsonValue::Null } }), noObject.arg("causes"));
    row("effect record text", "raw effect", one(QJsonObject{ { "effect", "x" } }), noObject.arg("effects"));
    row("device model null", "device", one(with(device, "ttype", QJsonValue::Null)),
        device1.arg("its device model is no list of whole numbers"));
    // The panel has one loop: a device of loop 4 would be kept and then refused on upload.
    row("device of loop 4 in the loop 1 read", "raw device", one(QJsonObject{ { "device", with(device, "address", QJsonArray{ 3, 1 }) } }),
        "An answer to the reading of the devices of loop 1 cannot be kept: it gives a device of loop 4.");
    // A null value is not an absent one: no default stands for it.
    row("device flags null", "device", one(with(device, "flags", QJsonValue::Null)), flagsRefused);
    row("device class null", "device", one(with(device, "class", QJsonValue::Null)), device1.arg("its class is no whole number"));
    row("device description null", "device", one(with(device, "txt", QJsonValue::Null)), device1.arg("its description is no text"));
    row("zone flags null", "zone", one(with(zone, "flags", QJsonValue::Null)),
        "Zone 2 of panel 1 cannot be kept: its flags word is no whole number from 0 to 4294967295.");
    row("device composite null", "device", one(with(device, "ctype", QJsonValue::Null)), listRefused);
    row("device class 11", "device", one(with(device, "class", 11)), QString());
    row("device class 12", "device", one(with(device, "class", 12)), device1.arg("its class 12 is not one of the device classes"));
    row("device class 999", "device", one(with(device, "class", 999)), device1.arg("its class 999 is not one of the device classes"));
    row("device class -1", "device", one(with(device, "class", -1)), device1.arg("its class -1 is not one of the device classes"));

    // The closing answer of a read counts the answers sent before it: any other count, or none,
    // refuses the download whole, naming the read.
    const QString countNotWhole =
        QStringLiteral("The last answer to the reading of the zones cannot be kept: its count of answers is no whole number.");
    // Two zones are stored, so only a count of 2 closes the read, and 2.0 is still the whole
    // number 2.
    row("count 2", "count", one(2), QString());
    row("count 2.0", "count", one(2.0), QString());
    row("count 0", "count", one(0),
        "The last answer to the reading of the zones cannot be kept: it counts 0 answers, and 2 were sent.");
    row("no count", "count", QJsonArray(),
        "The last answer to the reading of the zones cannot be kept: it gives no count of the 2 answers sent.");
    row("count null", "count", one(QJsonValue::Null), countNotWhole);
    row("count text 2", "count", one("2"), countNotWhole);
    row("count text x", "count", one("x"), countNotWhole);
    row("count 2.5", "count", one(2.5), countNotWhole);

    // A gui block that is null, text or left out counts as no block.
    const QString blockRefused = QStringLiteral("The panel's settings block \"gui\" cannot be kept: its answer holds no such block.");
    row("gui timeout of 123", "block gui", one(QJsonObject{ { "ver", 0 }, { "timeout", 123 }, { "flags", 0 } }), QString());
    row("info contact", "block info", one(QJsonObject{ { "ver", 0 }, { "contact", "Ann" }, { "install", "" }, { "panel", "Hall" } }),
        QString());
    row("gui left out", "block gui", QJsonArray(), blockRefused);
    row("gui null", "block gui", one(QJsonValue::Null), blockRefused);
    row("gui text", "block gui", one("x"), blockRefused);
}

void TstPanelTransfer::downloadKeepsEachElementExactlyOrRefusesIt()
{
    QFETCH(QString, kind);
    QFETCH(QJsonArray, answers);
    QFETCH(QString, note);
    InstallationFixture::build();
    const QJsonObject before = InstallationFixture::contents();
    TransferRig rig;
    rig.panel.loops = 1;
    // "block gui" gives the slot "gui"; every other kind gives an empty slot.
    const QString slot = kind.startsWith("block ") ? kind.mid(6) : QString();
    if (!slot.isEmpty()) {
        // An empty list leaves the block out of the answer. Otherwise the first value is the
        // block.
        if (answers.isEmpty())
            rig.panel.blocksLeftOut << slot;
        else
            rig.panel.settingsBlocks.insert(slot, answers.first());
    } else if (kind.startsWith("raw ")) {
        // Each raw answer is queued for the read named after "raw ".
        for (const QJsonValue& answer : answers)
            rig.panel.rawAnswers[kind.mid(4)] << answer.toObject();
    } else if (kind == "count") {
        // Zones 1 and 2 are stored, then the row's closing count, with Undefined for a closing
        // that has none.
        for (int zone : { 1, 2 })
            rig.panel.stored["zone"].append(QJsonObject{ { "zone", zone }, { "area", 0 }, { "flags", 1 }, { "txt", "z" } });
        rig.panel.closingCounts.insert("zone", answers.isEmpty() ? QJsonValue(QJsonValue::Undefined) : answers.first());
    } else {
        // Any other kind replaces the panel's whole table with the row's answers.
        rig.panel.stored[kind] = answers;
    }
    QVERIFY(rig.connect());
    rig.manager->downloadAll();
    const int result = note.isEmpty() ? CommandProcessor::OK : CommandProcessor::ANSWER_NOT_KEPT;
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:%1").arg(result)));
    QCOMPARE(rig.manager->refusalNote(), note);
    if (!note.isEmpty()) {
        QCOMPARE(InstallationFixture::contents(), before);
        return;
    }
    EntityManager* store = EntityManager::instance();
    if (!slot.isEmpty()) {
        // A kept block must equal the answer given.
        QCOMPARE(store->getPanel(0)->toJson().object().value("slots").toObject().value(slot), answers.first());
        return;
    }
    if (kind == "count") {
        QCOMPARE(store->getZones().size(), 2);
        return;
    }
    // Every member the panel sent is the element's own, as sent.
    for (const QJsonValue& answer : answers) {
        const QJsonObject record = answer.toObject();
        const QJsonArray address = record.value("address").toArray();
        // Each record is looked up by the key its own numbers make on panel 0: a device by its
        // address and loop, the rest by their number.
        const QHash<QString, EntitySource> sources{
            { "device", EntitySource(Defines::DEVICE, address.at(1).toInt(), 0, address.at(0).toInt()) },
            { "zone", EntitySource(Defines::ZONE, record.value("zone").toInt(), 0) },
            { "area", EntitySource(Defines::AREA, record.value("area").toInt()) },
            { "group", EntitySource(Defines::GROUP, record.value("group").toInt()) },
            { "vmodule", EntitySource(Defines::VIRTUAL_MODULE, record.value("vmodule").toInt()) },
        };
        const Entity* element = store->getEntity(sources.value(kind));
        QVERIFY2(element, qPrintable(kind));
        const QJsonObject kept = element->toJson().object();
        // Every field sent must appear with the same value in the element's JSON. Fields the
        // element adds itself are not checked.
        for (auto it = record.begin(); it != record.end(); ++it)
            QCOMPARE(kept.value(it.key()), it.value());
    }
}

void TstPanelTransfer::uploadToAPanelWithFewerLoopsSendsNothing_data()
{
    QTest::addColumn<int>("panelLoops");
    QTest::addColumn<QList<int>>("deviceLoops"); // 0-based
    QTest::addColumn<QString>("note"); // empty: the upload goes ahead
    const QString told = QStringLiteral("The installation has devices on %1, which the panel does not have "
                                        "(number of loops the panel reports: %2).");
    // Device loops are 0-based and named 1-based. Loops 1 and 3 on a panel of one loop are named
    // Loop 2 and Loop 4.
    QTest::newRow("loop 3 on a panel of 2") << 2 << QList<int>{ 0, 2 } << told.arg("Loop 3").arg(2);
    QTest::newRow("loops 2 and 4 on a panel of 1") << 1 << QList<int>{ 0, 1, 3 } << told.arg("Loop 2, Loop 4").arg(1);
    QTest::newRow("any loop on a panel of none") << 0 << QList<int>{ 0 } << told.arg("Loop 1").arg(0);
    QTest::newRow("every loop on the panel") << 2 << QList<int>{ 0, 1 } << QString();
}

void TstPanelTransfer::uploadToAPanelWithFewerLoopsSendsNothing()
{
    QFETCH(int, panelLoops);
    QFETCH(QList<int>, deviceLoops);
    QFETCH(QString, note);
    EntityManager* store = EntityManager::instance();
    store->addEntity(new Panel(0, QStringLiteral("Panel one"), 1), true);
    // One device per listed loop, all built with the same address argument.
    for (int loop : deviceLoops)
        QVERIFY(store->addEntity(new Device(loop, 0, Defines::ELEMENTARY_TYPE_OPTO, QStringLiteral("on loop"), 0, 1, 0,
                                            { 0, 0 }, { 0, 0 }),
                                 true));
    const QJsonObject before = InstallationFixture::contents();
    TransferRig rig;
    rig.panel.loops = panelLoops;
    QVERIFY(rig.connect());
    rig.manager->uploadAll();
    // LOOPS_NOT_ON_PANEL is expected whenever the row has a note.
    const int result = note.isEmpty() ? CommandProcessor::OK : CommandProcessor::LOOPS_NOT_ON_PANEL;
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:%1").arg(result)));
    QCOMPARE(rig.manager->refusalNote(), note);
    if (note.isEmpty()) {
        // Accepted: the panel holds one device per listed loop.
        QCOMPARE(rig.panel.stored.value("device").size(), deviceLoops.size());
        return;
    }
    // Asked for access and its size, the panel is sent nothing of the installation.
    QCOMPARE(rig.panel.commandNames(), (QStringList{ "level_get", "sys_info" }));
    QVERIFY(rig.panel.stored.isEmpty());
    QVERIFY(rig.manager->runner() == nullptr);
    QCOMPARE(InstallationFixture::contents(), before);
    const QString text = rig.manager->resultToString(CommandProcessor::Result(result));
    QVERIFY2(!text.contains(QLatin1String("unknown")), qPrintable(text));
}

void TstPanelTransfer::rulesOnLoopsGoToAPanelThatHasThem_data()
{
    // The small installation's devices lie on loops 1 and 2; one more rule, of maneuver 0, on
    // a loop without devices (0-based), sent to a panel of panelLoops loops.
    QTest::addColumn<int>("panelLoops");
    QTest::addColumn<bool>("isCause");
    QTest::addColumn<int>("loop");
    QTest::addColumn<QString>("note"); // empty: the upload goes ahead
    // Named as the refusal of devices on such loops names them: by the panel's own count.
    const QString refused = QStringLiteral("A rule names a loop the panel does not have (number of loops the panel "
                                           "reports: %1): maneuver 1, the %2 (ID 10).");
    // Loop index 2 on a panel of 3 and index 15 on a panel of 16 are inside. Index 2 of 2 and
    // index 5 of 5 are one past, and are named with the panel's count.
    QTest::newRow("effect on loop 3 of a panel of 3") << 3 << false << 2 << QString();
    QTest::newRow("cause on loop 16 of a panel of 16") << 16 << true << 15 << QString();
    QTest::newRow("effect on loop 3 of a panel of 2") << 2 << false << 2 << refused.arg(2).arg("effect on Loop 3");
    QTest::newRow("cause on loop 6 of a panel of 5") << 5 << true << 5 << refused.arg(5).arg("cause on Loop 6");
}

// A loop the panel reports is one it holds, with or without devices; one past them is not,
// and is refused once the panel has said so, before anything is sent.
void TstPanelTransfer::rulesOnLoopsGoToAPanelThatHasThem()
{
    QFETCH(int, panelLoops);
    QFETCH(bool, isCause);
    QFETCH(int, loop);
    QFETCH(QString, note);
    buildSmallInstallation();
    // A rule on a loop: the LOOP kind, panel 0 and the loop index.
    const QList<int> element{ Defines::LOOP, 0, loop };
    ManeuverManager* rules = ManeuverManager::instance();
    if (isCause)
        QVERIFY(rules->addCause(new Cause(9, 0, { 1, 1 }, element, 1, 0)));
    else
        QVERIFY(rules->addEffect(new Effect(9, 0, element, 0x01000000, 0)));
    const QJsonObject before = InstallationFixture::contents();
    TransferRig rig;
    rig.panel.loops = panelLoops;
    QVERIFY(rig.connect());
    // Before the panel gives its count, any loop passes this check.
    QCOMPARE(rig.manager->uploadRefusal(), int(CommandProcessor::OK));
    rig.manager->uploadAll();
    const int result = note.isEmpty() ? CommandProcessor::OK : CommandProcessor::ABSENT_ELEMENT_NAMED;
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:%1").arg(result)));
    QCOMPARE(rig.manager->refusalNote(), note);
    if (note.isEmpty()) {
        const QJsonArray sent = rig.panel.stored.value(isCause ? "cause" : "effect");
        // Three: the small installation's two rules of that kind and the new one, sent last with
        // its loop index.
        QCOMPARE(sent.size(), 3);
        QCOMPARE(sent.last().toObject().value("loop"), QJsonValue(loop));
        return;
    }
    QCOMPARE(rig.panel.commandNames(), (QStringList{ "level_get", "sys_info" }));
    QVERIFY(rig.panel.stored.isEmpty());
    QVERIFY(rig.manager->runner() == nullptr);
    QCOMPARE(InstallationFixture::contents(), before);
}

// A panel may hold a rule on a loop with nothing fitted yet: its download, unedited, goes back.
void TstPanelTransfer::unEditedDownloadOfARuleOnAnEmptyLoopGoesBack()
{
    // The effect names loop index 2 by the loop key. The panel has three loops, but only loop 0
    // holds a device.
    const QJsonObject effect{ { "effect_id", 0 }, { "man_id", 0 }, { "dly", 0 }, { "cmd", 16777216 }, { "loop", 2 } };
    TransferRig rig;
    rig.panel.loops = 3;
    rig.panel.stored["device"].append(
        QJsonObject{ { "address", QJsonArray{ 0, 1 } }, { "class", 1 }, { "zone", 0 }, { "flags", 1 }, { "txt", "D" } });
    rig.panel.stored["man"].append(
        QJsonObject{ { "id", 0 }, { "txt", "Spare loop" }, { "flags", 1 }, { "type", 1 }, { "panel", 0 } });
    rig.panel.stored["effect"].append(effect);
    QVERIFY(rig.connect());
    rig.manager->downloadAll();
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:0")));
    QCOMPARE(rig.manager->refusalNote(), QString());
    rig.events->clear();
    rig.manager->uploadAll();
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:0")));
    QCOMPARE(rig.manager->refusalNote(), QString());
    // The upload sends the effect back exactly as the panel first held it.
    QCOMPARE(rig.panel.stored.value("effect"), QJsonArray{ effect });
}

void TstPanelTransfer::downloadNamesRulesAnUploadRefuses_data()
{
    // The panel, of two loops, lists one device, 1.1; each element is the target of one effect
    // (the source of one cause) of maneuver 0, numbered from 0.
    QTest::addColumn<QList<QJsonObject>>("targets");
    QTest::addColumn<QList<QJsonObject>>("sources");
    QTest::addColumn<QString>("note"); // as the upload refusal words it; empty: the upload goes ahead
    QTest::addColumn<int>("result"); // of the unedited upload
    // The unedited upload's refusal when it differs from the note: before the link opens, a
    // rule on a loop past the panel's is named by the number the download stored.
    QTest::addColumn<QString>("refusal");
    // fitted is the bell at [0, 1]. device makes another address on loop index 0, and loop names a
    // loop by its index.
    const QJsonObject fitted{ { "dev", QJsonArray{ 0, 1 } } };
    const auto device = [](int address) { return QJsonObject{ { "dev", QJsonArray{ 0, address } } }; };
    const auto loop = [](int number) { return QJsonObject{ { "loop", number } }; };
    const QList<QJsonObject> none;
    const int ok = CommandProcessor::OK;
    const int absent = CommandProcessor::ABSENT_ELEMENT_NAMED;
    const int otherPanel = CommandProcessor::OTHER_PANEL_NAMED;
    QTest::newRow("device listed") << QList<QJsonObject>{ fitted } << none << QString() << ok << QString();
    QTest::newRow("loop 2, without devices") << QList<QJsonObject>{ loop(1) } << none << QString() << ok << QString();
    QTest::newRow("device not fitted")
        << QList<QJsonObject>{ fitted, device(5) } << none
        << "A rule names an element the installation does not hold, or none: maneuver 1, the effect on Device 5, Loop 1 "
           "(ID 2)."
        << absent << QString();
    QTest::newRow("zone not listed")
        << QList<QJsonObject>{ QJsonObject{ { "zone", 7 } } } << none
        << "A rule names an element the installation does not hold, or none: maneuver 1, the effect on Zone 8 (ID 1)."
        << absent << QString();
    QTest::newRow("loop 3")
        << QList<QJsonObject>{ loop(2) } << none
        << "A rule names a loop the panel does not have (number of loops the panel reports: 2): maneuver 1, the effect "
           "on Loop 3 (ID 1)."
        << absent << QString();
    // IDs count from 1 in list order: Device 5 is ID 1, Device 6 ID 2, Loop 3 ID 3, Device 7 ID 4,
    // Loop 6 ID 5, and Device 8 ID 6, which is the "1 more" of the four absent devices.
    QTest::newRow("four devices not fitted, two loops past the panel's")
        << QList<QJsonObject>{ device(5), device(6), loop(2), device(7), loop(5), device(8) } << none
        << "4 rules name an element the installation does not hold, or none: maneuver 1, the effect on Device 5, Loop 1 "
           "(ID 1); maneuver 1, the effect on Device 6, Loop 1 (ID 2); maneuver 1, the effect on Device 7, Loop 1 (ID 4); "
           "and 1 more.\n2 rules name a loop the panel does not have (number of loops the panel reports: 2): maneuver 1, "
           "the effect on Loop 3 (ID 3); maneuver 1, the effect on Loop 6 (ID 5)."
        << absent
        << "4 rules name an element the installation does not hold, or none: maneuver 1, the effect on Device 5, Loop 1 "
           "(ID 1); maneuver 1, the effect on Device 6, Loop 1 (ID 2); maneuver 1, the effect on Device 7, Loop 1 (ID 4); "
           "and 1 more.\n2 rules name a loop past the number of loops stored for the panel (2), which is checked against "
           "the panel's own once it is connected: maneuver 1, the effect on Loop 3 (ID 3); maneuver 1, the effect on "
           "Loop 6 (ID 5).";
    // Of another panel: named once, in the words the upload refuses it with.
    QTest::newRow("cause on panel 5")
        << QList<QJsonObject>{ fitted } << QList<QJsonObject>{ QJsonObject{ { "panel", 4 } } }
        << "A rule names an element of another panel: maneuver 1, the cause on Panel 5 (ID 1)." << otherPanel << QString();
    QTest::newRow("effect on panel 4")
        << QList<QJsonObject>{ QJsonObject{ { "panel", 3 } } } << none
        << "A rule names an element of another panel: maneuver 1, the effect on Panel 4 (ID 1)." << otherPanel << QString();
    QTest::newRow("effect on panel 4, one on a zone not listed")
        << QList<QJsonObject>{ QJsonObject{ { "panel", 3 } }, QJsonObject{ { "zone", 7 } } } << none
        << "A rule names an element of another panel: maneuver 1, the effect on Panel 4 (ID 1).\nA rule names an element "
           "the installation does not hold, or none: maneuver 1, the effect on Zone 8 (ID 2)."
        << otherPanel << QString();
}

// A download keeps every rule as the panel sends it; those the upload refuses (of another
// panel, on an element the panel does not list, on a loop past its own) are named in the
// download's result by the upload's own check, in its words.
void TstPanelTransfer::downloadNamesRulesAnUploadRefuses()
{
    QFETCH(QList<QJsonObject>, targets);
    QFETCH(QList<QJsonObject>, sources);
    QFETCH(QString, note);
    QFETCH(int, result);
    QFETCH(QString, refusal);
    TransferRig rig;
    holdBellAndManeuver(rig.panel);
    // append gives each record an id equal to the table's current size, so ids run 0, 1, 2 in
    // order. It then merges in the element keys.
    const auto append = [&rig](const QString& table, QJsonObject record, const QJsonObject& element) {
        record.insert(table + QStringLiteral("_id"), rig.panel.stored[table].size());
        for (auto it = element.begin(); it != element.end(); ++it)
            record.insert(it.key(), it.value());
        rig.panel.stored[table].append(record);
    };
    for (const QJsonObject& target : targets)
        append("effect", QJsonObject{ { "man_id", 0 }, { "dly", 0 }, { "cmd", 16777216 } }, target);
    for (const QJsonObject& source : sources)
        append("cause", QJsonObject{ { "man_id", 0 }, { "cnt", 1 }, { "evt", QJsonArray{ 1, 1 } }, { "remote", 0 },
                                     { "flags", 0 } },
               source);
    // The tables as first held, compared after the upload.
    const QJsonArray sentEffects = rig.panel.stored.value("effect");
    const QJsonArray sentCauses = rig.panel.stored.value("cause");
    QVERIFY(rig.connect());
    rig.manager->downloadAll();
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:0")));
    QCOMPARE(rig.manager->refusalNote(), QString());
    // The download itself succeeds. The refused rules are named in its note, which ends by saying
    // the installation cannot be uploaded as it is.
    QCOMPARE(rig.manager->downloadNote(),
             note.isEmpty() ? QString() : note + QStringLiteral("\nThe installation cannot be uploaded as it is."));
    // Every rule is kept, whether the upload refuses it or not.
    QCOMPARE(ManeuverManager::instance()->getEffectsCount(), targets.size());
    QCOMPARE(ManeuverManager::instance()->getCausesCount(), sources.size());

    // Unedited, it goes back whole, or is refused with the same words before anything is sent,
    // every rule at once: a rule the installation does not hold before the link opens, with
    // those on loops past the number the download stored; those alone, once the panel has said
    // how many loops it has.
    rig.events->clear();
    rig.manager->uploadAll();
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:%1").arg(result)));
    // The refusal reuses the note, unless the row gives another text for the check made before the
    // link opens.
    QCOMPARE(rig.manager->refusalNote(), refusal.isEmpty() ? note : refusal);
    // A new transfer clears the download's note.
    QCOMPARE(rig.manager->downloadNote(), QString());
    // The panel's tables are as they were: the upload was either refused before clear_all_db or
    // sent everything back as held.
    QCOMPARE(rig.panel.stored.value("effect"), sentEffects);
    QCOMPARE(rig.panel.stored.value("cause"), sentCauses);
}

void TstPanelTransfer::rulesOfNoManeuverHeldAreKeptAndNamed_data()
{
    QTest::addColumn<int>("maneuver"); // of the panel's effect; the panel holds maneuver 0 only
    QTest::addColumn<QString>("note");
    QTest::newRow("of the maneuver held") << 0 << QString();
    QTest::newRow("of a maneuver not held")
        << 3
        << "A rule belongs to a maneuver the installation does not hold, and the maneuver screens do not show it: "
           "a maneuver not held, the effect on Device 1, Loop 1 (ID 1).";
}

// A panel's effect of a maneuver it does not hold is kept as sent and named by the download,
// and by the upload that sends it back: neither reports done without it.
void TstPanelTransfer::rulesOfNoManeuverHeldAreKeptAndNamed()
{
    QFETCH(int, maneuver);
    QFETCH(QString, note);
    TransferRig rig;
    holdBellAndManeuver(rig.panel);
    rig.panel.stored["effect"].append(QJsonObject{ { "effect_id", 0 }, { "man_id", maneuver }, { "dly", 0 },
                                                   { "cmd", 16777216 }, { "dev", QJsonArray{ 0, 1 } } });
    const QJsonArray sent = rig.panel.stored.value("effect");
    QVERIFY(rig.connect());
    rig.manager->downloadAll();
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:0")));
    QCOMPARE(rig.manager->downloadNote(), note);
    // The effect keeps the maneuver number it came with, held or not.
    QCOMPARE(ManeuverManager::instance()->getEffect(0)->getManId(), maneuver);

    rig.events->clear();
    rig.manager->uploadAll();
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:0")));
    // The upload still finishes with 0 but names the same rule in its own note.
    QCOMPARE(rig.manager->uploadNote(), note);
    QCOMPARE(rig.manager->downloadNote(), QString());
    QCOMPARE(rig.panel.stored.value("effect"), sent);
}

void TstPanelTransfer::normalTransfersLogNothing()
{
    // Debug output is filtered out for every category, so only higher-level lines are captured.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    QStringList lines;
    {
        // The rigs live inside the capture's scope, so lines written while they close and are
        // destroyed are captured too.
        LogCapture capture;
        {
            TransferRig rig; // an empty panel: every table answers empty
            QVERIFY(rig.connect());
            rig.manager->downloadAll();
            QVERIFY(rig.events->waitFor(QStringLiteral("finished:0")));
            rig.manager->close();
            QVERIFY(rig.events->waitFor(QStringLiteral("disconnected")));
        }
        {
            TransferRig rig;
            QVERIFY(uploadSmallInstallation(rig));
            rig.manager->close();
            QVERIFY(rig.events->waitFor(QStringLiteral("disconnected")));
        }
        lines = capture.lines();
    }
    // Empty rules give Qt's default filtering back for the later tests.
    QLoggingCategory::setFilterRules(QString());
    QVERIFY2(lines.isEmpty(), qPrintable(lines.join(QLatin1Char('\n'))));
}

void TstPanelTransfer::pipeliningLimits_data()
{
    QTest::addColumn<int>("maxSilent");
    QTest::addColumn<int>("windowSize");
    QTest::addColumn<QString>("devicePattern"); // empty: checked by the limits alone
    // maxSilent is the longest run of frames counting the awaited one, so 3 gives SSA runs.
    // windowSize caps the framed bytes of silent frames in flight, and 1 byte fits none. Zero
    // turns a limit off; with both off only the last device is awaited.
    QTest::newRow("defaults") << int(PanelConnectionMgr::DefaultMaxSilent) << int(PanelConnectionMgr::DefaultWindowSize) << "";
    QTest::newRow("no limits") << 0 << 0 << "SSSSSSSSSSSA";
    QTest::newRow("3 frames") << 3 << 0 << "SSASSASSASSA";
    QTest::newRow("stop and wait") << 1 << 0 << "AAAAAAAAAAAA";
    QTest::newRow("600 bytes") << 0 << 600 << "";
    QTest::newRow("one byte") << 0 << 1 << "AAAAAAAAAAAA";
}

void TstPanelTransfer::pipeliningLimits()
{
    QFETCH(int, maxSilent);
    QFETCH(int, windowSize);
    QFETCH(QString, devicePattern);
    EntityManager* store = EntityManager::instance();
    store->addEntity(new Panel(0, QStringLiteral("P"), 1), true);
    // Twelve devices on loop index 0, addresses 1 to 12, each its own set_entity frame.
    for (int id = 0; id < 12; ++id)
        store->addEntity(QJsonObject{ { "address", QJsonArray{ 0, id + 1 } }, { "txt", QStringLiteral("Dev %1").arg(id) },
                                      { "class", 2 }, { "zone", 0 } });
    TransferRig rig;
    rig.manager->setMaxSilent(maxSilent);
    rig.manager->setWindowSize(windowSize);
    rig.manager->setSyncDateTime(false);
    QVERIFY(rig.connect());
    rig.manager->uploadAll();
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:0")));

    // The loop replays the limits. frames counts the run so far including this frame, and bytes
    // the silent frames' sizes. A frame may be silent only while frames < maxSilent and bytes +
    // size < windowSize. With maxSilent 3, the third frame fails this and must be awaited, which
    // resets both counters.
    QString pattern;
    int frames = 0;
    int bytes = 0;
    for (const QJsonObject& r : rig.panel.requests()) {
        if (!r.contains("device"))
            continue;
        const bool silent = r.value("flags").toString() == QLatin1String("S");
        pattern += silent ? QLatin1Char('S') : QLatin1Char('A');
        const int size = silentFrameSize(r);
        frames += 1;
        const bool fits = (maxSilent == 0 || frames < maxSilent) && (windowSize == 0 || bytes + size < windowSize);
        if (silent) {
            QVERIFY2(fits, qPrintable(pattern));
            bytes += size;
        } else {
            // An awaited frame that would still have fitted is allowed only as the twelfth, the
            // last device.
            QVERIFY2(!fits || pattern.size() == 12, qPrintable(pattern));
            frames = 0;
            bytes = 0;
        }
    }
    QCOMPARE(pattern.size(), 12);
    if (!devicePattern.isEmpty())
        QCOMPARE(pattern, devicePattern);
    // The last device is always awaited.
    QVERIFY(pattern.endsWith(QLatin1Char('A')));
}

void TstPanelTransfer::roundTripGivesTheSameDocuments_data()
{
    QTest::addColumn<bool>("withoutAreaZero");
    QTest::newRow("small installation") << false;
    // The panel sends devices before zones and areas: no area 0 may appear on the way.
    QTest::newRow("no area 0") << true;
}

void TstPanelTransfer::roundTripGivesTheSameDocuments()
{
    QFETCH(bool, withoutAreaZero);
    if (withoutAreaZero)
        buildInstallationWithoutAreaZero();
    else
        buildSmallInstallation();
    TransferRig rig;
    QVERIFY(rig.connect());
    rig.manager->uploadAll();
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:0")));
    const QString uploaded = transferableDocument(); // after renumbering
    // Closing the facility empties the model, so the download must rebuild it entirely from the
    // panel.
    rig.manager->closeFacility();
    // The document must differ once closed, or the final comparison would show nothing.
    QVERIFY(transferableDocument() != uploaded);

    rig.events->clear();
    rig.manager->downloadAll();
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:0")));
    QCOMPARE(transferableDocument(), uploaded);
}

void TstPanelTransfer::downloadShortOfOneAnswerChangesNothing()
{
    TransferRig rig;
    QVERIFY(uploadSmallInstallation(rig));
    // A local edit the panel does not know of. A complete download would replace it, so finding it
    // afterwards shows nothing was taken.
    EntityManager::instance()->getEntity(QStringLiteral("1,0,0,3"))->setDescription(QStringLiteral("Edited here"));
    const QString before = transferableDocument();

    // Loop 0's read: two of its three devices come, then "bulk" counts three.
    rig.panel.failAt(QStringLiteral("get_entity"), 1, FakePanel::MissingPartial);
    rig.events->clear();
    // Commands alive before the download, compared after flushDeletions.
    const int alive = Command::aliveCount();
    rig.manager->downloadAll();
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:7")));
    rig.events->settle();
    // The finish comes first, then error:6.
    QCOMPARE(transferEvents(*rig.events), (QStringList{ "accessGranted", "size:0", "finished:7", "error:6" }));
    // The batch stops at the short answer: nothing after it is read.
    QCOMPARE(rig.panel.commandNames().last(), QStringLiteral("get_entity"));
    QCOMPARE(transferableDocument(), before);
    QVERIFY(rig.manager->runner() == nullptr);
    // Lets the ended transfer's pending deletions run before counting.
    flushDeletions();
    QCOMPARE(Command::aliveCount(), alive);
}

void TstPanelTransfer::singleDeviceReadNamesThatDevice()
{
    TransferRig rig;
    QVERIFY(uploadSmallInstallation(rig));
    rig.events->clear();

    // One device's source text: address 2 on loop index 1 of panel 0, read as [1, 2].
    rig.manager->download(QStringLiteral("1,0,1,2")); // loop 2, device 2
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:0")));
    QCOMPARE(rig.panel.requestsOf(QStringLiteral("get_entity")).last().value("device").toArray(), (QJsonArray{ 1, 2 }));
    // Exactly one entity is reported: the device "Device 2.2" at [1, 2].
    QCOMPARE(rig.events->entities.size(), 1);
    const QJsonObject device = QJsonDocument::fromJson(rig.events->entities.first().toUtf8()).object();
    QCOMPARE(device.value("txt").toString(), QStringLiteral("Device 2.2"));
    QCOMPARE(device.value("address").toArray(), (QJsonArray{ 1, 2 }));
}

void TstPanelTransfer::downloadStoresConnectionBlock()
{
    TransferRig rig;
    rig.panel.loops = 0;
    // The info block is named Fake, and zero loops means no device reads.
    rig.panel.settingsBlocks = QJsonObject{ { "info", QJsonObject{ { "panel", "Fake" }, { "ver", 3 } } } };
    rig.manager->setUser(QStringLiteral("someone"));
    rig.manager->setSyncDateTime(false);
    QVERIFY(rig.connect());
    rig.manager->downloadAll();
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:0")));
    // The stored block holds the link's settings: the fake panel's URL and port, the user, the
    // code as text, and date sync as set.
    const QJsonObject block = rig.manager->getPanelComms(0);
    QCOMPARE(block, (QJsonObject{ { "connectionType", 1 },
                                  { "connectionUrl", "127.0.0.1" },
                                  { "connectionPort", int(rig.panel.port()) },
                                  { "userName", "someone" },
                                  { "userPsw", "8052" },
                                  { "syncDateTime", false } }));
    // The info block the panel answered is kept among the panel's settings slots.
    const QJsonObject panel = EntityManager::instance()->toJson().object().value("panels").toObject().value("0").toObject();
    QCOMPARE(panel.value("settings").toObject().value("slots").toObject().value("info").toObject().value("panel").toString(),
             QStringLiteral("Fake"));
}

void TstPanelTransfer::roundTripKeepsTheInstallerCodeType_data()
{
    QTest::addColumn<QJsonValue>("stored"); // the code the panel's block holds, the link's own
    QTest::newRow("a number, as a new panel holds it") << QJsonValue(8052);
    QTest::newRow("a text, as earlier downloads wrote it") << QJsonValue("8052");
}

void TstPanelTransfer::roundTripKeepsTheInstallerCodeType()
{
    QFETCH(QJsonValue, stored);
    buildSmallInstallation();
    Panel* panel = EntityManager::instance()->getPanel(0);
    QVERIFY(panel);
    TransferRig rig;
    // The rig's own block with userPsw swapped for the row's value in its type, stored as the
    // panel's "vyr" slot before the upload.
    QJsonObject block = rig.manager->getPanelComms(0);
    block.insert("userPsw", stored);
    panel->setSlot(QStringLiteral("vyr"), Json(block));
    QVERIFY(uploadModel(rig));
    rig.events->clear();
    rig.manager->downloadAll();
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:0")));
    const QJsonValue kept = rig.manager->getPanelComms(0).value("userPsw");
    // The type is checked first: a number stays a number and text stays text, though both read
    // 8052.
    QCOMPARE(kept.type(), stored.type());
    QCOMPARE(kept, stored);
}

void TstPanelTransfer::cloudDownloadKeepsTheInstallerCode_data()
{
    // The replaced panel's "userPsw"; null: the block a new panel holds, its code a number.
    QTest::addColumn<QJsonValue>("previous");
    QTest::addColumn<QJsonValue>("kept"); // in the type the block held it
    QTest::newRow("block with a code") << QJsonValue("4711") << QJsonValue("4711");
    QTest::newRow("the block of a new panel") << QJsonValue() << QJsonValue(8052);
}

void TstPanelTransfer::cloudDownloadKeepsTheInstallerCode()
{
    QFETCH(QJsonValue, previous);
    QFETCH(QJsonValue, kept);
    PeerCertificate certificate;
    // The certificate is made for the local cloud service. If making it fails, its error is
    // printed.
    QVERIFY2(certificate.create(), qPrintable(certificate.error()));
    PeerCloudService service(certificate.serverConfiguration());
    QVERIFY(service.start() != 0);
    FakePanel panel;
    panel.loops = 0;
    // The fake panel answers through the service's panel side. With no loops, no device reads are
    // made.
    panel.answerOn(service.panel());

    buildSmallInstallation();
    // A default QJsonValue is null, so that row leaves the panel's block as built.
    if (!previous.isNull()) {
        EntityManager::instance()->getPanel(0)->setSlot(
            QStringLiteral("vyr"), Json(QJsonObject{ { "connectionType", 1 }, { "userPsw", previous } }));
    }
    PanelConnectionMgr manager;
    ManagerEvents events(&manager);
    manager.setConnectionType(Defines::CLOUD);
    // The client is given the configuration that trusts the certificate made above.
    qobject_cast<CloudPanelConnection*>(manager.link())->setSslConfiguration(certificate.trustingConfiguration());
    manager.setUrl(QStringLiteral("127.0.0.1"));
    manager.setPort(service.port());
    manager.setUser(service.user);
    manager.setPassword(service.password);
    manager.open();
    QVERIFY(events.waitFor(QStringLiteral("connected")));
    manager.downloadAll();
    QVERIFY(events.waitFor(QStringLiteral("finished:0")));

    const QJsonObject block = manager.getPanelComms(0);
    QCOMPARE(block.value("connectionType").toInt(), int(Defines::CLOUD));
    QCOMPARE(block.value("userName").toString(), service.user);
    // userPsw is the previous block's code, or 8052 as a number when the panel had no such block.
    QCOMPARE(block.value("userPsw"), kept);
    // The account's password is nowhere in what a project file holds, nor in the log.
    QVERIFY(!EntityManager::instance()->toJson().toString().contains(service.password));
    for (const QString& line : std::as_const(events.logs))
        QVERIFY2(!line.contains(service.password), qPrintable(line));
}

void TstPanelTransfer::firmwareChunks_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("address");
    QTest::addColumn<bool>("reset");
    QTest::addColumn<QList<int>>("addresses");
    QTest::addColumn<QList<int>>("sizes");
    // 600 bytes at 0x1000 (4096) go as 256-byte writes at 4096, 4352 and 4608, the last one 88
    // bytes.
    QTest::newRow("600 bytes at 0x1000") << 600 << 0x1000 << false << QList<int>{ 4096, 4352, 4608 }
                                         << QList<int>{ 256, 256, 88 };
    QTest::newRow("one chunk, reset") << 256 << 0 << true << QList<int>{ 0 } << QList<int>{ 256 };
    // 300 bytes ending on 0x7FFFFFFF: writes at 0x7FFFFFFF - 299 and, 256 later, at 0x7FFFFFFF -
    // 43, which holds the last 44.
    QTest::newRow("last byte at the highest address") << 300 << 0x7FFFFFFF - 299 << false
                                                      << QList<int>{ 0x7FFFFFFF - 299, 0x7FFFFFFF - 43 }
                                                      << QList<int>{ 256, 44 };
}

void TstPanelTransfer::firmwareChunks()
{
    QFETCH(int, size);
    QFETCH(int, address);
    QFETCH(bool, reset);
    QFETCH(QList<int>, addresses);
    QFETCH(QList<int>, sizes);
    QTemporaryDir dir;
    QByteArray data(size, '\0');
    // Each byte is (i * 7 + 3) & 0xFF, so a misplaced or reordered chunk changes what the panel's
    // flash holds.
    for (int i = 0; i < size; ++i)
        data[i] = char((i * 7 + 3) & 0xFF);
    const QString path = writeFile(dir, QStringLiteral("fw.bin"), data);
    TransferRig rig;
    QVERIFY(rig.connect());
    QVERIFY(rig.manager->uploadFlash(QUrl::fromLocalFile(path), address, reset));
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:0")));
    // A firmware write asks for access only, with no sys_info, polling or batch.
    QStringList expected{ "level_get" };
    for (int i = 0; i < addresses.size(); ++i)
        expected << "wr_flash";
    expected << "flash_flush";
    if (reset)
        expected << "reset_hard";
    QCOMPARE(rig.panel.commandNames(), expected);
    const QList<QJsonObject> writes = rig.panel.requestsOf(QStringLiteral("wr_flash"));
    for (int i = 0; i < writes.size(); ++i) {
        // addr must be a JSON number.
        QVERIFY(writes.at(i).value("addr").isDouble());
        QCOMPARE(writes.at(i).value("addr").toInt(), addresses.at(i));
        QCOMPARE(writes.at(i).value("size").toInt(), sizes.at(i));
    }
    // The flash the fake panel assembles from the writes equals the file.
    QCOMPARE(rig.panel.flash, data);
    QCOMPARE(rig.events->logs.filter("uploadFlash").size(), 1); // "... starts"
    QCOMPARE(rig.events->logs.filter("finished with result 0").size(), 1);
}

void TstPanelTransfer::firmwareResetWaitsAfterFlush()
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("fw.bin"), QByteArray(10, 'x'));
    TransferRig rig;
    QVERIFY(rig.connect());
    rig.manager->uploadFlash(QUrl::fromLocalFile(path), 0, true);
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:0")));
    const QStringList names = rig.panel.commandNames();
    const qsizetype flushAt = names.indexOf(QStringLiteral("flash_flush"));
    // The reset follows the flush directly.
    QCOMPARE(names.at(flushAt + 1), QStringLiteral("reset_hard"));
    // reset_hard arrives at least 990 after flash_flush, by the fake panel's arrival stamps.
    QVERIFY(rig.panel.arrivals.at(flushAt + 1) - rig.panel.arrivals.at(flushAt) >= 990);
}

void TstPanelTransfer::firmwareRefusedBeforeAnythingIsSent_data()
{
    QTest::addColumn<int>("size"); // -1: no file
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("result");
    QTest::newRow("missing file") << -1 << 0 << int(CommandProcessor::FILE_NOT_READABLE);
    QTest::newRow("empty file") << 0 << 0x1000 << int(CommandProcessor::FILE_EMPTY);
    // 300 bytes from 0x7FFFFFFF - 298 would end one past 0x7FFFFFFF. firmwareChunks' row starting
    // at - 299 ends exactly on it.
    QTest::newRow("end passes the highest address") << 300 << 0x7FFFFFFF - 298 << int(CommandProcessor::ADDRESS_OUT_OF_RANGE);
    QTest::newRow("negative address") << 16 << -16 << int(CommandProcessor::ADDRESS_OUT_OF_RANGE);
    // The panel's flash holds 16 MiB at most.
    QTest::newRow("larger than the flash") << 16 * 1024 * 1024 + 1 << 0x5000 << int(CommandProcessor::IMAGE_TOO_LARGE);
}

void TstPanelTransfer::firmwareRefusedBeforeAnythingIsSent()
{
    QFETCH(int, size);
    QFETCH(int, address);
    QFETCH(int, result);
    QTemporaryDir dir;
    // A missing file is a path in the temporary directory that is never written.
    const QString path = size < 0 ? dir.filePath(QStringLiteral("missing.bin"))
                                  : writeFile(dir, QStringLiteral("fw.bin"), QByteArray(size, 'f'));
    TransferRig rig;
    QVERIFY(rig.connect());
    // uploadFlash returns false, and the finish is recorded before it returns. Nothing reaches the
    // panel in the next 100 ms.
    QVERIFY(!rig.manager->uploadFlash(QUrl::fromLocalFile(path), address, true));
    QCOMPARE(transferEvents(*rig.events), (QStringList{ QStringLiteral("finished:%1").arg(result) }));
    QTest::qWait(100);
    QVERIFY(rig.panel.requests().isEmpty());
    QVERIFY(rig.manager->runner() == nullptr);
    // Each refusal has its own text.
    const QString text = rig.manager->resultToString(CommandProcessor::Result(result));
    QVERIFY(!text.contains(QLatin1String("unknown")));
    // The refusal's text is not the no-connection one, though the link is open.
    QVERIFY(text != rig.manager->resultToString(CommandProcessor::NO_CONNECTION));

    // A good image on the same link afterwards is written.
    const QString good = writeFile(dir, QStringLiteral("good.bin"), QByteArray(3, 'a'));
    // Three bytes at address 16 on the same link: the refused try left no runner in the way.
    QVERIFY(rig.manager->uploadFlash(QUrl::fromLocalFile(good), 16, false));
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:0")));
    QCOMPARE(rig.panel.flash, QByteArray(3, 'a'));
}

void TstPanelTransfer::firmwareImageBounds_data()
{
    // The panel's flash holds 16 MiB at most; addresses end at 0x7FFFFFFF.
    const int flash = 16 * 1024 * 1024;
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("writes"); // "wr_flash" commands of an accepted image
    // The whole flash goes as flash / 256 = 65536 writes.
    QTest::newRow("the whole flash") << flash << 0 << int(CommandProcessor::OK) << flash / 256;
    QTest::newRow("one byte more") << flash + 1 << 0 << int(CommandProcessor::IMAGE_TOO_LARGE) << 0;
    // Starting at 0x7FFFFFFF - flash + 1 puts the last byte exactly on 0x7FFFFFFF.
    QTest::newRow("the whole flash up to the highest address")
        << flash << 0x7FFFFFFF - flash + 1 << int(CommandProcessor::OK) << flash / 256;
    // The same size from 0x7FFFFFFF - 99 passes the highest address after 100 bytes.
    QTest::newRow("the highest address passed before the flash is full")
        << flash << 0x7FFFFFFF - 99 << int(CommandProcessor::ADDRESS_OUT_OF_RANGE) << 0;
}

void TstPanelTransfer::firmwareImageBounds()
{
    QFETCH(int, size);
    QFETCH(int, address);
    QFETCH(int, result);
    QFETCH(int, writes);
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("fw.bin"), QByteArray(size, 'f'));
    // FirmwareImage is used directly, with no link. load checks size and address, and
    // writeCommands cuts the image into 256-byte commands.
    FirmwareImage image;
    QCOMPARE(int(image.load(path, address)), result);
    // A refused image keeps no bytes and so yields no writes.
    QCOMPARE(image.size(), result == CommandProcessor::OK ? size : 0);
    const QList<Command*> commands = image.writeCommands(256);
    QCOMPARE(commands.size(), writes);
    // The commands are only counted, then deleted here; none is sent.
    qDeleteAll(commands);
}

void TstPanelTransfer::connectionTypeChangeEndsTransfer()
{
    buildSmallInstallation();
    const QString before = transferableDocument();
    // ShortAnswerTimeoutMs shortens the answer time-out, so the wait below stays short.
    TransferRig rig(TransferRig::ShortAnswerTimeoutMs);
    // The panel stops answering at a get_entity, so the download stalls inside the batch.
    rig.panel.failAt(QStringLiteral("get_entity"), 1, FakePanel::NoAnswer);
    QVERIFY(rig.connect());
    const int alive = Command::aliveCount();
    rig.manager->downloadAll();
    // Wait until the panel has seen a get_entity, so the type changes while the download is
    // mid-batch.
    QVERIFY(waitUntil([&] { return rig.panel.commandNames().contains(QStringLiteral("get_entity")); }, 10000));
    // Switching to VIRTUAL ends the transfer with finished:4 before the call returns, and drops
    // the runner.
    rig.manager->setConnectionType(Defines::VIRTUAL);
    QCOMPARE(transferEvents(*rig.events), (QStringList{ "accessGranted", "size:0", "finished:4" }));
    QVERIFY(rig.manager->runner() == nullptr);
    // The old runner's pending time-out must not report anything.
    QTest::qWait(TransferRig::ShortAnswerTimeoutMs + 500);
    QCOMPARE(transferEvents(*rig.events), (QStringList{ "accessGranted", "size:0", "finished:4" }));
    // No command outlives the ended transfer.
    flushDeletions();
    QCOMPARE(Command::aliveCount(), alive);
    // The model is as it was before the download.
    QCOMPARE(transferableDocument(), before);
}

// QTEST_MAIN supplies main: it makes the application object and runs each private slot of
// TstPanelTransfer.
QTEST_MAIN(TstPanelTransfer)
#include "tst_paneltransfer.moc"
