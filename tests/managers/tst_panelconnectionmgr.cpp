// The connection manager as an object: properties, transports, texts, forwarded model
// signals, console frames and the single-entity read on the simulated panel.
#include "fakepanel_fixture.h"

#include "comm/command.h"
#include "comm/networkpanelconnection.h"
#include "comm/serialpanelconnection.h"
#include "comm/serialportfinder.h"
#include "comm/virtualpanelconnection.h"
#include "entities/entitymanager.h"
#include "entities/panel.h"
#include "managers/panelconnectionmgr.h"

#include <QJsonDocument>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

#include <atomic>

// init calls resetModel before every test function and data row, so each test starts from a reset
// model.
class TstPanelConnectionMgr : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetModel(); }

    void initialValues();
    void propertiesSignalOnlyOnChange_data();
    void propertiesSignalOnlyOnChange();
    void transportFollowsConnectionType();
    void unknownTypeLeavesNoTransport();
    void errorTexts_data();
    void errorTexts();
    void resultTexts_data();
    void resultTexts();
    void usbCheckUsesTheLatestSearch_data();
    void usbCheckUsesTheLatestSearch();
    void modelSignalsReachEveryManager();
    void panelCommsOfAbsentPanelOrBlock();
    void consoleFrames();
    void consoleFrameNeedsAnOpenLink();
    void accessWithoutUsableLink_data();
    void accessWithoutUsableLink();
    void singleEntityRead_data();
    void singleEntityRead();
    void singleEntityReadKeepsRunnerUntilClose();
    void unsupportedKindSendsNothing();
    void singleEntityReadOnClosedLink();
};

void TstPanelConnectionMgr::initialValues()
{
    // A fresh manager has no transport. So open fails, getStatus is an empty object and link is
    // null.
    PanelConnectionMgr m;
    QCOMPARE(m.property("connectionType").toInt(), -1);
    QCOMPARE(m.property("connectionStatus").toInt(), int(PanelConnection::NOT_CONNECTED));
    QCOMPARE(m.property("password").toString(), QString::number(Defines::DefaultInstallerPsw()));
    QCOMPARE(m.property("timeout").toInt(), 15000);
    QCOMPARE(m.property("syncDateTime").toBool(), true);
    QCOMPARE(m.property("port").toInt(), -1);
    QCOMPARE(m.property("maxSilent").toInt(), PanelConnectionMgr::DefaultMaxSilent);
    QCOMPARE(m.property("windowSize").toInt(), PanelConnectionMgr::DefaultWindowSize);
    QCOMPARE(m.property("silent").toBool(), false);
    QCOMPARE(m.property("flush").toBool(), false);
    QVERIFY(!m.open());
    QCOMPARE(m.getStatus(), QJsonObject());
    QVERIFY(m.link() == nullptr);
    // Harmless without a transport or a runner.
    m.close();
    m.pause();
    m.resume();
    m.deleteConnections();
}

// Each row names a property, a value that differs from its default, and the notify signal's
// signature. The value must differ, or the first write would emit nothing. For example, silent
// starts false and port starts at -1.
void TstPanelConnectionMgr::propertiesSignalOnlyOnChange_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("signal");
    QTest::newRow("url") << "url" << QVariant(QStringLiteral("127.0.0.1")) << "urlChanged()";
    QTest::newRow("port") << "port" << QVariant(6000) << "portChanged()";
    QTest::newRow("silent") << "silent" << QVariant(true) << "silentChanged()";
    QTest::newRow("flush") << "flush" << QVariant(true) << "flushChanged()";
    QTest::newRow("panelId") << "panelId" << QVariant(QStringLiteral("3")) << "panelIdChanged()";
    QTest::newRow("user") << "user" << QVariant(QStringLiteral("installer")) << "userChanged()";
    QTest::newRow("password") << "password" << QVariant(QStringLiteral("1234")) << "passwordChanged()";
    QTest::newRow("maxSilent") << "maxSilent" << QVariant(8) << "maxSilentChanged()";
    QTest::newRow("windowSize") << "windowSize" << QVariant(512) << "windowSizeChanged()";
    QTest::newRow("timeout") << "timeout" << QVariant(2500) << "timeoutChanged()";
    // A property without a read accessor is not a property the bridge can write.
    QTest::newRow("syncDateTime") << "syncDateTime" << QVariant(false) << "syncDateTimeChanged()";
}

// Setting a new value must emit the notify signal once. Writing the same value again must emit
// nothing, so the spy stays at 1.
void TstPanelConnectionMgr::propertiesSignalOnlyOnChange()
{
    QFETCH(QString, name);
    QFETCH(QVariant, value);
    QFETCH(QString, signal);
    PanelConnectionMgr m;
    const QMetaObject* mo = m.metaObject();
    // indexOfProperty gives -1 for an unknown name, and property(-1) is invalid. So a misspelt row
    // fails at isValid rather than later.
    const QMetaProperty prop = mo->property(mo->indexOfProperty(name.toLatin1()));
    QVERIFY(prop.isValid());
    QVERIFY(prop.isReadable());
    QVERIFY(prop.isWritable());
    // methodSignature includes the parentheses, which is why the signal column is written as
    // "urlChanged()".
    QCOMPARE(QString::fromLatin1(prop.notifySignal().methodSignature()), signal);
    QSignalSpy spy(&m, prop.notifySignal());
    QVERIFY(m.setProperty(name.toLatin1(), value));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(m.property(name.toLatin1()), value);
    QVERIFY(m.setProperty(name.toLatin1(), value));
    QCOMPARE(spy.count(), 1);
}

// Choosing the same type twice keeps the same transport object and emits no change. Switching type
// replaces it.
void TstPanelConnectionMgr::transportFollowsConnectionType()
{
    PanelConnectionMgr m;
    QSignalSpy changed(&m, &PanelConnectionMgr::connectionTypeChanged);
    m.setConnectionType(Defines::SERIAL);
    QVERIFY(qobject_cast<SerialPanelConnection*>(m.link()));
    QPointer<PanelConnection> serial = m.link();
    m.setConnectionType(Defines::SERIAL);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m.link(), serial.data());
    m.setConnectionType(Defines::TCP_IP);
    QCOMPARE(changed.count(), 2);
    // The QPointer is checked with no event loop run in between, so a deleteLater would leave it
    // non-null and fail here.
    QVERIFY(serial.isNull()); // deleted at once, not later
    QVERIFY(qobject_cast<NetworkPanelConnection*>(m.link()));
    QCOMPARE(m.property("connectionType").toInt(), int(Defines::TCP_IP));
    // With a network transport, the status carries "commands" and "slip", compared in the sorted
    // order keys() returns.
    QCOMPARE(m.getStatus().keys(), (QStringList{ "commands", "slip" }));
}

// An out-of-range type emits no change and keeps the reported type VIRTUAL. Yet the virtual
// transport is gone, so open fails and the status stays NOT_CONNECTED.
void TstPanelConnectionMgr::unknownTypeLeavesNoTransport()
{
    PanelConnectionMgr m;
    m.setConnectionType(Defines::VIRTUAL);
    QSignalSpy changed(&m, &PanelConnectionMgr::connectionTypeChanged);
    m.setConnectionType(static_cast<Defines::ConnectionType>(9));
    QVERIFY(m.link() == nullptr);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(m.getConnectionType(), Defines::VIRTUAL);
    QVERIFY(!m.open());
    QCOMPARE(m.property("connectionStatus").toInt(), int(PanelConnection::NOT_CONNECTED));
}

// Codes 1 to 6 have texts of their own. Code 0, 7 and -1 fall back to "Unknown error code: "
// followed by the number.
void TstPanelConnectionMgr::errorTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "Unknown error code: 0";
    QTest::newRow("1") << 1 << "error opening port";
    QTest::newRow("2") << 2 << "error sending data";
    QTest::newRow("3") << 3 << "access not granted";
    QTest::newRow("4") << 4 << "already connected";
    QTest::newRow("5") << 5 << "disconnected";
    QTest::newRow("6") << 6 << "wrong answer format, sequence number or expected answer";
    QTest::newRow("7") << 7 << "Unknown error code: 7";
    QTest::newRow("-1") << -1 << "Unknown error code: -1";
}

void TstPanelConnectionMgr::errorTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    PanelConnectionMgr m;
    QCOMPARE(m.errorToString(static_cast<PanelConnection::ErrorComm>(code)), text);
}

// Codes 0 to 17 have texts of their own. Code 18 falls back to a lowercase "unknown result code:
// 18".
void TstPanelConnectionMgr::resultTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "ok";
    QTest::newRow("1") << 1 << "no connection";
    QTest::newRow("2") << 2 << "time out";
    QTest::newRow("3") << 3 << "already started";
    QTest::newRow("4") << 4 << "disconnected";
    QTest::newRow("5") << 5
                       << "incompatible version.\nYou can skip this error by configuring the 'ignore SW control' in "
                          "settings > connections";
    // Refused commands now end an upload: the code has a text of its own.
    QTest::newRow("6") << 6 << "some commands were refused by the panel";
    QTest::newRow("7") << 7 << "the panel's answer does not match the request";
    // Firmware images refused before anything is sent.
    QTest::newRow("8") << 8 << "the file cannot be read";
    QTest::newRow("9") << 9 << "the file is empty";
    QTest::newRow("10") << 10 << "the file does not fit in the flash address range";
    // Installations refused for upload before anything is sent.
    QTest::newRow("11") << 11 << "there is no facility to upload: open or create one first.";
    QTest::newRow("12") << 12
                        << "the facility holds several panels, and an upload carries the configuration of one panel; "
                           "nothing was sent.";
    QTest::newRow("13") << 13
                        << "a group or a rule names an element of a panel other than the one uploaded, and the panel "
                           "would take it as its own; nothing was sent.";
    QTest::newRow("14") << 14 << "the file is larger than the panel's flash (16 MiB at most)";
    // A download the installation cannot keep, and an upload to a panel short of loops.
    QTest::newRow("15") << 15 << "the panel's configuration holds what an installation cannot keep.";
    QTest::newRow("16") << 16 << "devices lie on loops the panel does not have; none of the configuration was sent.";
    // An upload refused before anything is sent: a rule names what the installation or the
    // panel lacks.
    QTest::newRow("17") << 17
                        << "a rule names an element the installation does not hold or a loop the panel does not have, "
                           "and the panel would take it as one of its own; nothing was sent.";
    QTest::newRow("18") << 18 << "unknown result code: 18";
}

void TstPanelConnectionMgr::resultTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    PanelConnectionMgr m;
    QCOMPARE(m.resultToString(static_cast<CommandProcessor::Result>(code)), text);
}

// Only a USB connection with no port found is refused. A network connection ignores the port list,
// so an empty list still gives no refusal.
void TstPanelConnectionMgr::usbCheckUsesTheLatestSearch_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<QString>("refusal");
    const QString noPort = "No panel was found on a USB port: connect the panel's USB cable, or choose another connection.";
    QTest::newRow("USB, a panel port found") << int(Defines::SERIAL) << QStringList{ "/dev/ttyACM7" } << "";
    QTest::newRow("USB, none found") << int(Defines::SERIAL) << QStringList() << noPort;
    QTest::newRow("network, none found") << int(Defines::TCP_IP) << QStringList() << "";
}

// A lister that counts its calls is injected, one search is run, and the test waits up to 20000 ms
// for its found signal. linkRefusal must then use that search's result, so the lister has run
// exactly once.
void TstPanelConnectionMgr::usbCheckUsesTheLatestSearch()
{
    QFETCH(int, type);
    QFETCH(QStringList, found);
    QFETCH(QString, refusal);
    SerialPortFinder* finder = SerialPortFinder::instance();
    // The counter is atomic because the lister runs on the search's worker thread while the test
    // thread reads it.
    std::atomic<int> listings{ 0 };
    finder->setListerForTesting([&listings, found] {
        ++listings;
        return found;
    });
    QSignalSpy answered(finder, &SerialPortFinder::found);
    finder->find();
    QVERIFY(answered.wait(20000));
    PanelConnectionMgr m;
    QCOMPARE(m.linkRefusal(type), refusal);
    // Only the search listed the ports, on its worker thread.
    QCOMPARE(listings.load(), 1);
    // The finder is a singleton, so the real lister is restored to keep later tests from seeing
    // the injected list.
    finder->setListerForTesting(&SerialPanelConnection::availablePorts);
}

// Two managers both relay the entity store's signals. One logged line reaches each log spy once,
// and adding a panel gives each at least one dataChanged, in equal numbers.
void TstPanelConnectionMgr::modelSignalsReachEveryManager()
{
    PanelConnectionMgr first;
    PanelConnectionMgr second;
    QSignalSpy log1(&first, &PanelConnectionMgr::log);
    QSignalSpy log2(&second, &PanelConnectionMgr::log);
    QSignalSpy data1(&first, &PanelConnectionMgr::dataChanged);
    QSignalSpy data2(&second, &PanelConnectionMgr::dataChanged);
    EntityManager::instance()->slotsFromCommands({}); // logs a line
    QCOMPARE(log1.count(), 1);
    QCOMPARE(log2.count(), 1);
    QVERIFY(EntityManager::instance()->addEntity(new Panel(0, QStringLiteral("P"), 1), true));
    QVERIFY(data1.count() >= 1);
    QCOMPARE(data1.count(), data2.count());
}

// With no facility, and for panel 5 absent from a new facility, the panel's comms read as an empty
// object.
void TstPanelConnectionMgr::panelCommsOfAbsentPanelOrBlock()
{
    PanelConnectionMgr m;
    QCOMPARE(m.getPanelComms(0), QJsonObject());
    QVERIFY(m.newFacility(QStringLiteral("Site")));
    QCOMPARE(m.getPanelComms(5), QJsonObject());
}

// With port -1, the simulated panel answers within the write. So events.frames holds the sent
// frame and then the reply as soon as sendFrame returns, with no wait.
void TstPanelConnectionMgr::consoleFrames()
{
    PanelConnectionMgr m;
    ManagerEvents events(&m);
    m.setConnectionType(Defines::VIRTUAL);
    m.setPort(-1); // the simulated panel answers inside the write
    QVERIFY(m.open());
    QVERIFY(events.waitFor(QStringLiteral("connected")));
    QCOMPARE(m.property("connectionStatus").toInt(), int(PanelConnection::CONNECTED));
    // The live-command count is taken after connecting, so the later QTRY_COMPARE measures only
    // the commands that sendFrame makes.
    const int alive = Command::aliveCount();

    m.sendFrame(QStringLiteral(R"({"cmd":"ping"})"));
    QCOMPARE(events.frames.size(), 2);
    const QJsonObject built = QJsonDocument::fromJson(events.frames.at(0).toUtf8()).object();
    QCOMPARE(built.value("cmd").toString(), QStringLiteral("ping"));
    QVERIFY(built.contains("seq"));
    QVERIFY(!built.contains("flags"));
    const QJsonObject reply = QJsonDocument::fromJson(events.frames.at(1).toUtf8()).object();
    // The reply acknowledges the seq the manager added to the frame, which shows the frame was
    // sequenced and not sent as typed.
    QCOMPARE(reply.value("ack").toInt(), built.value("seq").toInt());
    QCOMPARE(reply.value("answer").toString(), QStringLiteral("ping"));

    // A silent frame awaits nothing.
    m.setSilent(true);
    // A silent frame carries flags "S" and no reply comes back, so only one more frame is logged:
    // 3 in all.
    m.sendFrame(QStringLiteral(R"({"cmd":"ping"})"));
    QCOMPARE(events.frames.size(), 3);
    QCOMPARE(QJsonDocument::fromJson(events.frames.at(2).toUtf8()).object().value("flags").toString(), QStringLiteral("S"));

    // QTRY_COMPARE waits until every command made for these frames has been destroyed and the live
    // count is back to the snapshot.
    QTRY_COMPARE(Command::aliveCount(), alive);
    const QJsonObject stats = m.getStatus();
    QVERIFY(stats.value("slip").toObject().value("framesSent").toDouble() >= 2);
}

// sendFrame is tried first with no transport and then with a virtual transport never opened.
// Neither attempt logs a frame or raises an event, and no command outlives them.
void TstPanelConnectionMgr::consoleFrameNeedsAnOpenLink()
{
    PanelConnectionMgr m;
    ManagerEvents events(&m);
    const int alive = Command::aliveCount();
    m.sendFrame(QStringLiteral(R"({"cmd":"ping"})")); // no transport
    m.setConnectionType(Defines::VIRTUAL);
    m.sendFrame(QStringLiteral(R"({"cmd":"ping"})")); // transport not open
    QVERIFY(events.frames.isEmpty());
    QVERIFY(events.events().isEmpty());
    QTRY_COMPARE(Command::aliveCount(), alive);
}

// UNKNOWN leaves the manager with no transport. TCP_IP gives it a network transport that is never
// opened.
void TstPanelConnectionMgr::accessWithoutUsableLink_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("no transport") << int(Defines::UNKNOWN);
    QTest::newRow("transport not open") << int(Defines::TCP_IP);
}

// downloadAll and uploadAll both return true, yet each reports error 6 on its own. No runner is
// left behind for a later transfer to find.
void TstPanelConnectionMgr::accessWithoutUsableLink()
{
    QFETCH(int, type);
    QVERIFY(EntityManager::instance()->addEntity(new Panel(0, QStringLiteral("P"), 1), true));
    PanelConnectionMgr m;
    ManagerEvents events(&m);
    m.setConnectionType(static_cast<Defines::ConnectionType>(type));
    QVERIFY(m.downloadAll());
    QVERIFY(m.uploadAll());
    // The level query cannot go out: each access step fails on its own, nothing is kept.
    QCOMPARE(events.events(), (QStringList{ "error:6", "error:6" }));
    QVERIFY(m.runner() == nullptr);
}

// Each row gives the source text passed to download, the get_entity field expected in the request,
// the key read from the reported entity and the number it must hold. For an array value the second
// element is checked, so the address [1,7] yields 7.
void TstPanelConnectionMgr::singleEntityRead_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("number");
    // A device is read by its loop and 1-based id, as its address names it.
    QTest::newRow("device 2.7") << "1,0,1,7" << R"({"device":[1,7]})" << "address" << 7;
    QTest::newRow("zone 12") << "2,0,12" << R"({"zone":12})" << "zone" << 12;
    QTest::newRow("area 3") << "3,3" << R"({"area":3})" << "area" << 3;
}

// One read on an open link reports connected, one entity and finished:0. The frames sent are
// exactly conf_start, get_entity and conf_end.
void TstPanelConnectionMgr::singleEntityRead()
{
    QFETCH(QString, source);
    QFETCH(QString, request);
    QFETCH(QString, key);
    QFETCH(int, number);
    PanelConnectionMgr m;
    ManagerEvents events(&m);
    m.setConnectionType(Defines::VIRTUAL);
    m.setPort(0);
    m.open();
    QVERIFY(events.waitFor(QStringLiteral("connected")));

    m.download(source);
    QVERIFY(events.waitFor(QStringLiteral("finished:0")));
    QCOMPARE(events.events(), (QStringList{ "connected", "entity", "finished:0" }));
    const QJsonObject expected = QJsonDocument::fromJson(request.toUtf8()).object();
    QStringList names;
    for (const QString& text : events.built) {
        const QJsonObject frame = QJsonDocument::fromJson(text.toUtf8()).object();
        names << frame.value("cmd").toString();
        if (frame.value("cmd") == QLatin1String("get_entity")) {
            // Only the request's single field is compared. A single read must also leave out bulk
            // and it, which mark other kinds of read.
            QCOMPARE(frame.value(expected.keys().first()), expected.value(expected.keys().first()));
            QVERIFY(!frame.contains("bulk"));
            QVERIFY(!frame.contains("it"));
        }
    }
    QCOMPARE(names, (QStringList{ "conf_start", "get_entity", "conf_end" }));
    const QJsonObject entity = QJsonDocument::fromJson(events.entities.first().toUtf8()).object();
    const QJsonValue value = entity.value(key);
    QCOMPARE(value.isArray() ? value.toArray().at(1).toInt() : value.toInt(), number);
}

// After a finished single read the runner stays. A second download then sends no frame until close
// drops the runner, and after reopening the same read goes through, making two entity events.
void TstPanelConnectionMgr::singleEntityReadKeepsRunnerUntilClose()
{
    PanelConnectionMgr m;
    ManagerEvents events(&m);
    m.setConnectionType(Defines::VIRTUAL);
    m.setPort(-1);
    m.open();
    m.download(QStringLiteral("1,0,0,1"));
    QVERIFY(events.waitFor(QStringLiteral("finished:0")));
    events.frames.clear();
    m.download(QStringLiteral("1,0,0,2"));
    QVERIFY(events.frames.isEmpty()); // the first read's runner is still there
    m.close();
    // No transfer was running: closing reports only the link.
    QCOMPARE(events.events(), (QStringList{ "connected", "entity", "finished:0", "disconnected" }));
    QVERIFY(m.runner() == nullptr);
    m.open();
    m.download(QStringLiteral("1,0,0,2"));
    QCOMPARE(events.count("entity"), 2);
}

// Sources starting with 4 and 5 are refused before any runner exists. Each logs one "not
// implemented" line, the first naming GROUP, and a zone read afterwards still works.
void TstPanelConnectionMgr::unsupportedKindSendsNothing()
{
    PanelConnectionMgr m;
    ManagerEvents events(&m);
    m.setConnectionType(Defines::VIRTUAL);
    m.setPort(-1);
    m.open();
    LogCapture capture;
    m.download(QStringLiteral("4,5"));
    m.download(QStringLiteral("5,7"));
    QVERIFY(events.frames.isEmpty());
    QVERIFY(m.runner() == nullptr); // the kind is checked before a runner is made
    QCOMPARE(capture.lines().filter("not implemented").size(), 2);
    QVERIFY(capture.lines().filter("not implemented").first().contains("GROUP"));
    m.download(QStringLiteral("2,0,1"));
    QCOMPARE(events.count("entity"), 1);
}

// On a virtual transport never opened, a read ends at once with finished:1. No connected event and
// no entity come first.
void TstPanelConnectionMgr::singleEntityReadOnClosedLink()
{
    PanelConnectionMgr m;
    ManagerEvents events(&m);
    m.setConnectionType(Defines::VIRTUAL);
    m.download(QStringLiteral("1,0,0,1"));
    QCOMPARE(events.events(), (QStringList{ "finished:1" }));
    // Nothing was read, so nothing is kept: the next read is not refused.
    QVERIFY(m.runner() == nullptr);
}

QTEST_MAIN(TstPanelConnectionMgr)
#include "tst_panelconnectionmgr.moc"
