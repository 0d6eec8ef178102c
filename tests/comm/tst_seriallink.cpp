/*
 * Checks the serial panel link over a pseudo-terminal pair: the link opens one end, while a Panel
 * opens the other and answers through a PeerPanelScript. The tests cover picking panel ports by
 * vendor and product id, exchanges before and after reopening, and failures on a missing port or a
 * vanished peer. They also cover a drop mid-batch, reading a flood in bounded chunks, reopening
 * while open, and which refused line settings stop the link. PeerEventLog records the link's
 * signals as text, so each test can compare the exact order of connected, disconnected and error
 * events.
 */
#include "peer_checks.h"
#include "peer_eventlog.h"
#include "peer_panelscript.h"
#include "peer_ptypair.h"

#include "comm/linksupport.h"
#include "comm/serialpanelconnection.h"

#include <QSerialPort>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
// A port that refuses one line setting, as some adapters do.
class RefusingSerialLink : public SerialPanelConnection
{
public:
    // refused is compared with the LineSetting being applied, so it holds that setting's position
    // in the order listed in refusedLineSetting_data. A value matching no setting refuses nothing.
    explicit RefusingSerialLink(int refused)
        : refused(refused)
    {
    }

protected:
    // The base is still called, so the device receives every setting. Only the refused one is then
    // reported as failed, and a setting the base fails itself stays failed.
    bool applyLineSetting(QSerialPort* device, LineSetting setting) override
    {
        const bool applied = SerialPanelConnection::applyLineSetting(device, setting);
        return applied && setting != refused;
    }

private:
    int refused;
};
} // namespace

class TestSerialLink : public QObject
{
    Q_OBJECT
private slots:
    void panelPorts_data();
    void panelPorts();
    void exchangeOverPtyPair();
    void missingPortFails();
    void noErrorKeepsTheLink();
    void peerGoneClosesTheLink();
    void dropMidBatch();
    void floodIsReadInBoundedChunks();
    void openWhileOpen();
    void refusedLineSetting_data();
    void refusedLineSetting();

private:
    // The panel's end of the cable.
    struct Panel
    {
        QSerialPort port;
        PeerPanelScript script;
        bool open(const QString& name);
    };
};

// Returns false only if the port cannot be opened. After that it wires both directions: every byte
// read from the port is fed to the script, and everything the script outputs is written back to
// the port.
bool TestSerialLink::Panel::open(const QString& name)
{
    port.setPortName(name);
    if (!port.open(QIODevice::ReadWrite))
        return false;
    port.setBaudRate(SerialPanelConnection::BaudRate);
    // Both connections are tied to port and script, which are members of this Panel, so they end
    // when the Panel is destroyed.
    QObject::connect(&port, &QSerialPort::readyRead, &script, [this] { script.feed(port.readAll()); });
    QObject::connect(&script, &PeerPanelScript::output, &port, [this](const QByteArray& b) { port.write(b); });
    return true;
}

void TestSerialLink::panelPorts_data()
{
    QTest::addColumn<bool>("hasVendor");
    QTest::addColumn<int>("vendor");
    QTest::addColumn<bool>("hasProduct");
    QTest::addColumn<int>("product");
    QTest::addColumn<bool>("listed");
    // A port is listed only when both ids are present and form one of the two accepted pairs. A
    // missing id excludes the port even when the stored value would match.
    QTest::newRow("0483:5710") << true << 0x0483 << true << 0x5710 << true;
    QTest::newRow("0484:5710") << true << 0x0484 << true << 0x5710 << true;
    QTest::newRow("0483, other product") << true << 0x0483 << true << 0x5740 << false;
    QTest::newRow("other vendor") << true << 0x0485 << true << 0x5710 << false;
    QTest::newRow("no vendor id") << false << 0x0483 << true << 0x5710 << false;
    QTest::newRow("no product id") << true << 0x0483 << false << 0x5710 << false;
}

void TestSerialLink::panelPorts()
{
    QFETCH(bool, hasVendor);
    QFETCH(int, vendor);
    QFETCH(bool, hasProduct);
    QFETCH(int, product);
    QFETCH(bool, listed);
    // The port under test sits between two ports without ids, so a listed result must pick exactly
    // the one matching name out of three descriptions.
    SerialPanelConnection::PortDescription other{ QStringLiteral("/dev/ttyS0"), false, 0, false, 0 };
    SerialPanelConnection::PortDescription port{ QStringLiteral("/dev/ttyACM3"), hasVendor, quint16(vendor),
                                                 hasProduct, quint16(product) };
    const QStringList found = SerialPanelConnection::panelPorts({ other, port, other });
    QCOMPARE(found, listed ? QStringList{ QStringLiteral("/dev/ttyACM3") } : QStringList{});
}

void TestSerialLink::exchangeOverPtyPair()
{
    PeerPtyPair pair;
    QVERIFY2(pair.start(), qPrintable(pair.error()));
    Panel panel;
    QVERIFY(panel.open(pair.panelEnd()));

    SerialPanelConnection link;
    PeerEventLog log(&link);
    // The serial link is opened by port name; zero and empty strings are passed for the other
    // arguments.
    link.open(pair.linkEnd(), 0, QString(), QString(), QString());
    // A pseudo terminal refuses some line settings; the link goes on without them.
    QCOMPARE(link.getStatus(), PanelConnection::CONNECTED);
    const QString failure = PeerChecks::exchange(&link, panel.script);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    link.close();
    QCOMPARE(link.getStatus(), PanelConnection::NOT_CONNECTED);
    // Exactly one connected and one disconnected event are logged, so close reports no error.
    QCOMPARE(log.events(), QStringList({ "connected", "disconnected" }));

    // Opened again, each reply arrives once.
    QSignalSpy received(&link, &PanelConnection::frameReceived);
    link.open(pair.linkEnd(), 0, QString(), QString(), QString());
    QCOMPARE(link.getStatus(), PanelConnection::CONNECTED);
    const QString again = PeerChecks::exchange(&link, panel.script);
    QVERIFY2(again.isEmpty(), qPrintable(again));
    // Each reply arriving once gives five frames. Ten would mean the read handler was wired a
    // second time by the reopen.
    QCOMPARE(received.count(), 5);
}

void TestSerialLink::missingPortFails()
{
    SerialPanelConnection link;
    PeerEventLog log(&link);
    link.open(QStringLiteral("/nonexistent/ttyPanel"), 0, QString(), QString(), QString());
    // A port that cannot be opened gives disconnected followed by error code 1, and never
    // connected.
    QCOMPARE(log.events(), QStringList({ "disconnected", "error:1" }));
    QCOMPARE(link.getStatus(), PanelConnection::NOT_CONNECTED);
}

void TestSerialLink::noErrorKeepsTheLink()
{
    PeerPtyPair pair;
    QVERIFY2(pair.start(), qPrintable(pair.error()));
    SerialPanelConnection link;
    PeerEventLog log(&link);
    link.open(pair.linkEnd(), 0, QString(), QString(), QString());
    QCOMPARE(link.getStatus(), PanelConnection::CONNECTED);
    // The error slot is called directly with NoError, which must be ignored: the status stays
    // CONNECTED and no event is added.
    link.errorOcurred(QSerialPort::NoError);
    QCOMPARE(link.getStatus(), PanelConnection::CONNECTED);
    QCOMPARE(log.events(), QStringList({ "connected" }));
}

void TestSerialLink::peerGoneClosesTheLink()
{
    auto pair = std::make_unique<PeerPtyPair>();
    QVERIFY2(pair->start(), qPrintable(pair->error()));
    SerialPanelConnection link;
    PeerEventLog log(&link);
    link.open(pair->linkEnd(), 0, QString(), QString(), QString());
    QCOMPARE(link.getStatus(), PanelConnection::CONNECTED);
    pair.reset(); // the cable is pulled
    // The link must notice the loss on its own within 5 s, without any call from the test.
    QVERIFY(log.waitFor(QStringLiteral("disconnected"), 5000));
    QCOMPARE(link.getStatus(), PanelConnection::NOT_CONNECTED);
    // The extra wait shows the loss is reported only once, with no error event following it.
    QTest::qWait(100);
    QCOMPARE(log.events(), QStringList({ "connected", "disconnected" }));
}

void TestSerialLink::dropMidBatch()
{
    // The pair is held by pointer so the closeRequested handler can destroy it while the link
    // still uses its other end.
    auto pair = std::make_unique<PeerPtyPair>();
    QVERIFY2(pair->start(), qPrintable(pair->error()));
    Panel panel;
    QVERIFY(panel.open(pair->panelEnd()));
    // The panel drops the link by pulling the cable.
    connect(&panel.script, &PeerPanelScript::closeRequested, this, [&] {
        panel.port.close();
        pair.reset();
    });
    SerialPanelConnection link;
    PeerEventLog log(&link);
    link.open(pair->linkEnd(), 0, QString(), QString(), QString());
    QCOMPARE(link.getStatus(), PanelConnection::CONNECTED);
    const QString failure = PeerChecks::dropMidBatch(&link, panel.script, log);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestSerialLink::floodIsReadInBoundedChunks()
{
    PeerPtyPair pair;
    QVERIFY2(pair.start(), qPrintable(pair.error()));
    Panel panel;
    QVERIFY(panel.open(pair.panelEnd()));
    SerialPanelConnection link;
    link.open(pair.linkEnd(), 0, QString(), QString(), QString());
    QCOMPARE(link.getStatus(), PanelConnection::CONNECTED);
    qint64 largest = 0;
    qint64 total = 0;
    connect(&link, &PanelConnection::bytesAvailable, this, [&](const QByteArray& ba) {
        largest = qMax(largest, qint64(ba.size()));
        total += ba.size();
    });
    // A start byte and then bytes that never end a frame.
    const QByteArray flood = QByteArray(1, '\x1e') + QByteArray(1024 * 1024, 'x');
    panel.port.write(flood);
    // The test first waits until every byte has arrived, then checks that no single emission
    // exceeded LinkSupport::ReadChunk.
    QVERIFY(QTest::qWaitFor([&] { return total == flood.size(); }, 10000));
    QVERIFY(largest <= LinkSupport::ReadChunk);

    // The link still carries frames afterwards.
    const QString failure = PeerChecks::exchange(&link, panel.script);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestSerialLink::openWhileOpen()
{
    PeerPtyPair pair;
    QVERIFY2(pair.start(), qPrintable(pair.error()));
    Panel panel;
    QVERIFY(panel.open(pair.panelEnd()));
    SerialPanelConnection link;
    PeerEventLog log(&link);
    link.open(pair.linkEnd(), 0, QString(), QString(), QString());
    QCOMPARE(link.getStatus(), PanelConnection::CONNECTED);
    // Opened again without a close: the link starts over on the same port.
    link.open(pair.linkEnd(), 0, QString(), QString(), QString());
    QCOMPARE(link.getStatus(), PanelConnection::CONNECTED);
    // Two connected events with no disconnected between them: the second open restarts the link
    // without reporting a close.
    QCOMPARE(log.events(), QStringList({ "connected", "connected" }));
    QSignalSpy received(&link, &PanelConnection::frameReceived);
    const QString failure = PeerChecks::exchange(&link, panel.script);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(received.count(), 5); // each reply once: the old port reads nothing more
}

void TestSerialLink::refusedLineSetting_data()
{
    // LineSetting order: baud rate, data bits, parity, stop bits, flow control.
    QTest::addColumn<int>("refused");
    QTest::addColumn<bool>("connects");
    // Refusing the baud rate or data bits must fail the open. Refusing parity, stop bits or flow
    // control still leaves the link connected.
    QTest::newRow("baud rate") << 0 << false;
    QTest::newRow("data bits") << 1 << false;
    QTest::newRow("parity") << 2 << true;
    QTest::newRow("stop bits") << 3 << true;
    QTest::newRow("flow control") << 4 << true;
}

void TestSerialLink::refusedLineSetting()
{
    // Without its speed or character size the link would garble every frame while it
    // reports itself connected.
    QFETCH(int, refused);
    QFETCH(bool, connects);
    PeerPtyPair pair;
    QVERIFY2(pair.start(), qPrintable(pair.error()));
    RefusingSerialLink link(refused);
    PeerEventLog log(&link);
    link.open(pair.linkEnd(), 0, QString(), QString(), QString());
    QCOMPARE(link.getStatus(), connects ? PanelConnection::CONNECTED : PanelConnection::NOT_CONNECTED);
    // A refused required setting gives the same events as a missing port: disconnected, then error
    // code 1.
    QCOMPARE(log.events(), connects ? QStringList({ "connected" }) : QStringList({ "disconnected", "error:1" }));
}

QTEST_GUILESS_MAIN(TestSerialLink)
#include "tst_seriallink.moc"
