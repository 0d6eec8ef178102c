// Whole-panel transfers against the fake panel on loopback TCP: installer access, the
// size query, download and upload as the panel receives them, pipelining limits, the
// version rule, firmware writes and an upload-then-download round trip.
#include "fakepanel_fixture.h"

#include "comm/command.h"
#include "comm/myslipparser.h"
#include "core/settings.h"
#include "entities/entitymanager.h"
#include "entities/panel.h"
#include "maneuvers/maneuvermanager.h"
#include "managers/panelconnectionmgr.h"

#include <QDateTime>
#include <QJsonDocument>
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
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(data);
    return path;
}

// Size of the frame a request makes when sent silent.
int silentFrameSize(QJsonObject request)
{
    request.insert(QStringLiteral("flags"), QStringLiteral("S"));
    return int(MySlipParser::frameOf(QJsonDocument(request).toJson(QJsonDocument::Compact)).size());
}

} // namespace

class TstPanelTransfer : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetModel(); }

    void accessLevels_data();
    void accessLevels();
    void refusedCodeKeepsTheRunnerUntilClose();
    void secondTransferWhileOneRunsIsRefused();
    void downloadRequests_data();
    void downloadRequests();
    void panelSourceDownloadsTheWholePanel();
    void sizeQueryClampsLoops_data();
    void sizeQueryClampsLoops();
    void versionRule_data();
    void versionRule();
    void uploadRequests_data();
    void uploadRequests();
    void uploadOfEmptyInstallation();
    void pipeliningLimits_data();
    void pipeliningLimits();
    void roundTripGivesTheSameDocuments();
    void downloadStoresConnectionBlock();
    void firmwareChunks_data();
    void firmwareChunks();
    void firmwareResetWaitsAfterFlush();
    void firmwareFileMissingReleasesRunner();
    void connectionTypeChangeEndsTransfer();
};

void TstPanelTransfer::accessLevels_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("userTries");
    QTest::addColumn<int>("psw");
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
    rig.panel.loops = 0;
    rig.manager->setPassword(password);
    QVERIFY(rig.connect());
    QVERIFY(rig.manager->downloadAll());
    QVERIFY(rig.events->waitFor(expected.last()));
    rig.events->settle();
    QCOMPARE(transferEvents(*rig.events), expected);
    const QList<QJsonObject> tries = rig.panel.requestsOf(QStringLiteral("user_try"));
    QCOMPARE(tries.size(), userTries);
    if (userTries > 0) {
        QVERIFY(tries.first().value("psw").isDouble());
        QCOMPARE(tries.first().value("psw").toInt(), psw);
    }
}

void TstPanelTransfer::refusedCodeKeepsTheRunnerUntilClose()
{
    TransferRig rig;
    rig.panel.level = 1;
    rig.manager->setPassword(QStringLiteral("1"));
    QVERIFY(rig.connect());
    rig.manager->downloadAll();
    QVERIFY(rig.events->waitFor(QStringLiteral("error:3")));
    const qsizetype sent = rig.panel.requests().size();
    rig.manager->downloadAll();
    QCOMPARE(transferEvents(*rig.events), (QStringList{ "error:3", "error:4" }));
    QTest::qWait(100);
    QCOMPARE(rig.panel.requests().size(), sent);

    // Closing drops the idle runner without ending a transfer; a new link starts afresh.
    rig.manager->close();
    QCOMPARE(transferEvents(*rig.events), (QStringList{ "error:3", "error:4", "disconnected" }));
    QVERIFY(rig.manager->runner() == nullptr);
    rig.events->clear();
    rig.manager->setPassword(QStringLiteral("8052"));
    rig.manager->open();
    QVERIFY(rig.events->waitFor(QStringLiteral("connected")));
    rig.panel.loops = 0;
    rig.manager->downloadAll();
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:0")));
}

void TstPanelTransfer::secondTransferWhileOneRunsIsRefused()
{
    TransferRig rig;
    rig.panel.loops = 0;
    QVERIFY(rig.connect());
    rig.manager->downloadAll();
    rig.manager->uploadAll();
    rig.manager->uploadFlash(QUrl::fromLocalFile(QStringLiteral("/nonexistent")), 0, false);
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:0")));
    rig.events->settle();
    QCOMPARE(transferEvents(*rig.events), (QStringList{ "error:4", "error:4", "accessGranted", "size:0", "finished:0" }));
    QCOMPARE(rig.panel.requestsOf(QStringLiteral("level_get")).size(), 1);
    QVERIFY(rig.manager->runner() == nullptr);
}

void TstPanelTransfer::downloadRequests_data()
{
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
    rig.panel.keepSysInfoLoops = loops >= 0;
    QVERIFY(rig.connect());
    rig.manager->downloadAll();
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:0")));

    QStringList expected{ "level_get", "sys_info", "set_poll", "conf_start" };
    for (int i = 0; i < 6; ++i)
        expected << "get_conf";
    for (int i = 0; i < deviceReads + 4; ++i)
        expected << "get_entity";
    expected << "get_cause" << "get_effect" << "get_man" << "conf_end" << "set_poll";
    QCOMPARE(rig.panel.commandNames(), expected);

    const QList<QJsonObject> requests = rig.panel.requests();
    // Polling and conf_start go without a number; numbering restarts after conf_start.
    QVERIFY(!requests.at(2).contains("seq"));
    QCOMPARE(requests.at(2).value("mode").toBool(), false);
    QVERIFY(!requests.at(3).contains("seq"));
    QCOMPARE(requests.at(4).value("seq").toInt(), 1);
    QStringList slotNames;
    for (int i = 4; i < 10; ++i)
        slotNames << requests.at(i).value("slot").toString();
    QCOMPARE(slotNames, (QStringList{ "info", "ip", "net", "delay", "gui", "general" }));
    for (int loop = 0; loop < deviceReads; ++loop) {
        const QJsonObject read = requests.at(10 + loop);
        QCOMPARE(read.value("device").toArray(), (QJsonArray{ loop, 0 }));
        QCOMPARE(read.value("it").toInt(), 0);
        QCOMPARE(read.value("bulk").toInt(), 250);
    }
    const int z = 10 + deviceReads;
    QCOMPARE(requests.at(z).value("bulk").toInt(), 1000);
    QVERIFY(requests.at(z).contains("zone"));
    QCOMPARE(requests.at(z + 1).value("bulk").toInt(), 250);
    QCOMPARE(requests.at(z + 2).value("bulk").toInt(), 250);
    QVERIFY(requests.at(z + 2).contains("group"));
    QVERIFY(requests.at(z + 3).contains("vmodule"));
    QVERIFY(!requests.at(z + 3).contains("it"));
    for (int i = z + 4; i < z + 7; ++i) {
        QCOMPARE(requests.at(i).value("bulk").toInt(), 4096);
        QCOMPARE(requests.at(i).value("it").toInt(), 0);
    }
    for (const QJsonObject& r : requests)
        QVERIFY(!r.contains("flags")); // every read is awaited
    QCOMPARE(requests.last().value("mode").toBool(), true);
    // The transfer log line carries the frame counters of a download.
    QVERIFY(rig.events->logs.filter("finished with result 0").first().contains("frames received:"));
}

void TstPanelTransfer::panelSourceDownloadsTheWholePanel()
{
    TransferRig rig;
    rig.panel.loops = 1;
    QVERIFY(rig.connect());
    rig.manager->download(QStringLiteral("7,0"));
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:0")));
    QCOMPARE(transferEvents(*rig.events), (QStringList{ "accessGranted", "size:0", "finished:0" }));
    QCOMPARE(rig.panel.commandNames().mid(0, 4), (QStringList{ "level_get", "sys_info", "set_poll", "conf_start" }));
    QCOMPARE(rig.events->logs.filter(" starts").size(), 1);
}

void TstPanelTransfer::sizeQueryClampsLoops_data()
{
    QTest::addColumn<int>("loops");
    QTest::addColumn<int>("deviceReads");
    QTest::newRow("too many") << 99 << 16;
    QTest::newRow("negative") << -3 << 0;
}

void TstPanelTransfer::sizeQueryClampsLoops()
{
    QFETCH(int, loops);
    QFETCH(int, deviceReads);
    TransferRig rig;
    rig.panel.loops = loops;
    QVERIFY(rig.connect());
    rig.manager->downloadAll();
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:0")));
    int reads = 0;
    for (const QJsonObject& r : rig.panel.requestsOf(QStringLiteral("get_entity")))
        reads += r.contains("device") ? 1 : 0;
    QCOMPARE(reads, deviceReads);
    QCOMPARE(rig.events->logs.filter(QStringLiteral("loops reported: %1").arg(loops)).size(), 1);
}

void TstPanelTransfer::versionRule_data()
{
    QTest::addColumn<bool>("upload");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("ignore");
    QTest::addColumn<int>("result");
    for (bool upload : { false, true }) {
        const char* op = upload ? "upload" : "download";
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
    Settings::instance()->setVal(QStringLiteral("ignoreSwConstraint"), ignore);
    buildSmallInstallation();
    const QString before = transferableDocument();
    TransferRig rig;
    rig.panel.version = version;
    rig.panel.loops = 0;
    QVERIFY(rig.connect());
    upload ? rig.manager->uploadAll() : rig.manager->downloadAll();
    const QString end = QStringLiteral("finished:%1").arg(result);
    QVERIFY(rig.events->waitFor(end));
    rig.events->settle();
    QCOMPARE(transferEvents(*rig.events), (QStringList{ "accessGranted", "size:0", end }));
    const bool batchSent = rig.panel.commandNames().contains(QStringLiteral("conf_start"));
    QCOMPARE(batchSent, result == 0);
    if (result != 0) {
        QCOMPARE(transferableDocument(), before); // a refused panel leaves the model alone
        QVERIFY(rig.manager->runner() == nullptr);
    }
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
    qputenv("TZ", "<+01>-1");
    tzset();
    buildSmallInstallation();
    TransferRig rig;
    rig.manager->setSyncDateTime(sync);
    QVERIFY(rig.connect());
    rig.manager->uploadAll();
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:0")));
    const qint64 utcNow = QDateTime::currentSecsSinceEpoch();
    if (oldTz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", oldTz);
    tzset();

    QStringList expected{ "level_get", "sys_info", "set_poll", "conf_start", "clear_all_db" };
    if (sync)
        expected << "set_datetime";
    for (int i = 0; i < 5 + 3 + 2 + 1 + 2; ++i)
        expected << "set_entity";
    expected << "append_man" << "append_man" << "append_cause" << "append_cause" << "append_effect"
             << "append_effect" << "conf_end" << "flash_flush" << "set_poll";
    QCOMPARE(rig.panel.commandNames(), expected);

    // Within each kind's run every command is silent but the last.
    QString pattern;
    QString previousKind;
    for (const QJsonObject& r : rig.panel.requests()) {
        QString kind = r.value("cmd").toString();
        for (const char* key : { "device", "zone", "area", "group", "vmodule" })
            kind += r.contains(QLatin1String(key)) ? QLatin1String(key) : QLatin1String("");
        pattern += kind != previousKind ? QStringLiteral("|") : QString();
        previousKind = kind;
        pattern += r.value("flags").toString() == QLatin1String("S") ? QLatin1Char('S') : QLatin1Char('A');
    }
    const QString core = sync ? QStringLiteral("|A|A|A|A|A|A") : QStringLiteral("|A|A|A|A|A");
    QCOMPARE(pattern, core + QStringLiteral("|SSSSA|SSA|SA|A|SA|SA|SA|SA|A|A|A"));

    if (sync) {
        const qint64 sent = qint64(rig.panel.requestsOf(QStringLiteral("set_datetime")).first().value("datetime").toDouble());
        QVERIFY2(qAbs(sent - (utcNow + 3600)) <= 5, qPrintable(QString::number(sent - utcNow)));
    }
    // Maneuvers 0 and 5 go to the panel, and stay in the model, as 0 and 1.
    QCOMPARE(rig.panel.stored.value("man").at(1).toObject().value("id").toInt(), 1);
    QCOMPARE(ManeuverManager::instance()->getManeuverIds(), (QList<int>{ 0, 1 }));
    QVERIFY(rig.events->logs.filter("finished with result 0").size() == 1);
}

void TstPanelTransfer::uploadOfEmptyInstallation()
{
    TransferRig rig;
    rig.manager->setSyncDateTime(false);
    QVERIFY(rig.connect());
    rig.manager->uploadAll();
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:0")));
    QCOMPARE(rig.panel.commandNames(), (QStringList{ "level_get", "sys_info", "set_poll", "conf_start", "clear_all_db",
                                                     "conf_end", "flash_flush", "set_poll" }));
    QVERIFY(rig.events->progress.last() == 100);
}

void TstPanelTransfer::pipeliningLimits_data()
{
    QTest::addColumn<int>("maxSilent");
    QTest::addColumn<int>("windowSize");
    QTest::addColumn<QString>("devicePattern"); // empty: checked by the limits alone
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
            QVERIFY2(!fits || pattern.size() == 12, qPrintable(pattern));
            frames = 0;
            bytes = 0;
        }
    }
    QCOMPARE(pattern.size(), 12);
    if (!devicePattern.isEmpty())
        QCOMPARE(pattern, devicePattern);
    QVERIFY(pattern.endsWith(QLatin1Char('A')));
}

void TstPanelTransfer::roundTripGivesTheSameDocuments()
{
    buildSmallInstallation();
    TransferRig rig;
    QVERIFY(rig.connect());
    rig.manager->uploadAll();
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:0")));
    const QString uploaded = transferableDocument(); // after renumbering
    rig.manager->closeFacility();
    QVERIFY(transferableDocument() != uploaded);

    rig.events->clear();
    rig.manager->downloadAll();
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:0")));
    QCOMPARE(transferableDocument(), uploaded);
}

void TstPanelTransfer::downloadStoresConnectionBlock()
{
    TransferRig rig;
    rig.panel.loops = 0;
    rig.panel.settingsBlocks = QJsonObject{ { "info", QJsonObject{ { "panel", "Fake" }, { "ver", 3 } } } };
    rig.manager->setUser(QStringLiteral("someone"));
    rig.manager->setSyncDateTime(false);
    QVERIFY(rig.connect());
    rig.manager->downloadAll();
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:0")));
    const QJsonObject block = rig.manager->getPanelComms(0);
    QCOMPARE(block, (QJsonObject{ { "connectionType", 1 },
                                  { "connectionUrl", "127.0.0.1" },
                                  { "connectionPort", int(rig.panel.port()) },
                                  { "userName", "someone" },
                                  { "userPsw", "8052" },
                                  { "syncDateTime", false } }));
    const QJsonObject panel = EntityManager::instance()->toJson().object().value("panels").toObject().value("0").toObject();
    QCOMPARE(panel.value("settings").toObject().value("slots").toObject().value("info").toObject().value("panel").toString(),
             QStringLiteral("Fake"));
}

void TstPanelTransfer::firmwareChunks_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("address");
    QTest::addColumn<bool>("reset");
    QTest::addColumn<QList<int>>("addresses");
    QTest::addColumn<QList<int>>("sizes");
    QTest::newRow("600 bytes at 0x1000") << 600 << 0x1000 << false << QList<int>{ 4096, 4352, 4608 }
                                         << QList<int>{ 256, 256, 88 };
    QTest::newRow("one chunk") << 256 << 0 << false << QList<int>{ 0 } << QList<int>{ 256 };
    QTest::newRow("empty file, reset") << 0 << 0 << true << QList<int>{} << QList<int>{};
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
    for (int i = 0; i < size; ++i)
        data[i] = char((i * 7 + 3) & 0xFF);
    const QString path = writeFile(dir, QStringLiteral("fw.bin"), data);
    TransferRig rig;
    QVERIFY(rig.connect());
    QVERIFY(rig.manager->uploadFlash(QUrl::fromLocalFile(path), address, reset));
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:0")));
    QStringList expected{ "level_get" };
    for (int i = 0; i < addresses.size(); ++i)
        expected << "wr_flash";
    expected << "flash_flush";
    if (reset)
        expected << "reset_hard";
    QCOMPARE(rig.panel.commandNames(), expected);
    const QList<QJsonObject> writes = rig.panel.requestsOf(QStringLiteral("wr_flash"));
    for (int i = 0; i < writes.size(); ++i) {
        QVERIFY(writes.at(i).value("addr").isDouble());
        QCOMPARE(writes.at(i).value("addr").toInt(), addresses.at(i));
        QCOMPARE(writes.at(i).value("size").toInt(), sizes.at(i));
    }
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
    QCOMPARE(names.at(flushAt + 1), QStringLiteral("reset_hard"));
    QVERIFY(rig.panel.arrivals.at(flushAt + 1) - rig.panel.arrivals.at(flushAt) >= 990);
}

void TstPanelTransfer::firmwareFileMissingReleasesRunner()
{
    QTemporaryDir dir;
    TransferRig rig;
    QVERIFY(rig.connect());
    rig.manager->uploadFlash(QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing.bin"))), 0, false);
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:1")));
    QVERIFY(rig.manager->runner() == nullptr);
    // A retry on the same link is not refused as "already connected".
    const QString path = writeFile(dir, QStringLiteral("fw.bin"), QByteArray(3, 'a'));
    rig.manager->uploadFlash(QUrl::fromLocalFile(path), 16, false);
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:0")));
    QCOMPARE(transferEvents(*rig.events), (QStringList{ "accessGranted", "finished:1", "accessGranted", "finished:0" }));
}

void TstPanelTransfer::connectionTypeChangeEndsTransfer()
{
    buildSmallInstallation();
    const QString before = transferableDocument();
    TransferRig rig;
    rig.panel.failAt(QStringLiteral("get_entity"), 1, FakePanel::NoAnswer);
    QVERIFY(rig.connect());
    const int alive = Command::aliveCount();
    rig.manager->downloadAll();
    QVERIFY(QTest::qWaitFor([&] { return rig.panel.commandNames().contains(QStringLiteral("get_entity")); }, 10000));
    rig.manager->setConnectionType(Defines::VIRTUAL);
    QCOMPARE(transferEvents(*rig.events), (QStringList{ "accessGranted", "size:0", "finished:4" }));
    QVERIFY(rig.manager->runner() == nullptr);
    // The old runner's pending time-out must not report anything.
    QTest::qWait(TransferRig::AnswerTimeoutMs + 500);
    QCOMPARE(transferEvents(*rig.events), (QStringList{ "accessGranted", "size:0", "finished:4" }));
    flushDeletions();
    QCOMPARE(Command::aliveCount(), alive);
    QCOMPARE(transferableDocument(), before);
}

QTEST_MAIN(TstPanelTransfer)
#include "tst_paneltransfer.moc"
