/*
 * Runs NetworkPanelConnection against local TCP peers. PeerTcpPanel accepts the link and answers
 * through its panel script, while PeerSilentHost gives a port where the attempt stays pending and
 * a closed port. The tests check exchanges across close and reopen, and how scripted replies map
 * to command state, responses and error signals. They also check that connect timeouts and
 * refusals are each reported once, a drop mid-batch, bounded read chunks under a flood, writing
 * with no socket, and which typed host texts are refused before connecting. openTo makes each test
 * start on an established link.
 */
#include "peer_checks.h"
#include "peer_eventlog.h"
#include "peer_silenthost.h"
#include "peer_tcppanel.h"

#include "comm/commandprocessor.h"
#include "comm/commandraw.h"
#include "comm/linksupport.h"
#include "comm/networkpanelconnection.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

class TestTcpLink : public QObject
{
    Q_OBJECT
private slots:
    void exchangeAndClose();
    void scriptedReplies_data();
    void scriptedReplies();
    void silentHostTimesOut();
    void refusedAttemptReportedOnce();
    void dropMidBatch();
    void floodIsReadInBoundedChunks();
    void writeWithoutSocketFails();
    void typedAddress_data();
    void typedAddress();

private:
    static bool openTo(NetworkPanelConnection& link, quint16 port);
};

// Returns true only when the connected signal arrives within 5 s and the status then reads
// CONNECTED.
bool TestTcpLink::openTo(NetworkPanelConnection& link, quint16 port)
{
    QSignalSpy connected(&link, &PanelConnection::connected);
    link.open(QStringLiteral("127.0.0.1"), port, QString(), QString(), QString());
    return connected.wait(5000) && link.getStatus() == PanelConnection::CONNECTED;
}

void TestTcpLink::exchangeAndClose()
{
    PeerTcpPanel peer;
    QVERIFY(peer.listen());
    NetworkPanelConnection link;
    PeerEventLog log(&link);
    QVERIFY(openTo(link, peer.port()));
    const QString failure = PeerChecks::exchange(&link, peer.panel());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    link.close();
    QCOMPARE(link.getStatus(), PanelConnection::NOT_CONNECTED);
    // The test waits until the server-side socket is unconnected, which shows close shut the TCP
    // connection and did not only change the status.
    QVERIFY(QTest::qWaitFor([&] { return peer.client()->state() == QAbstractSocket::UnconnectedState; }, 2000));
    QCOMPARE(log.events(), QStringList({ "connected", "disconnected" }));

    // The same object opens again and carries frames once (signals are not wired twice).
    QSignalSpy received(&link, &PanelConnection::frameReceived);
    QVERIFY(openTo(link, peer.port()));
    // Two accepted connections show that the reopen made a new TCP connection on the same object.
    QCOMPARE(peer.connections(), 2);
    const QString again = PeerChecks::exchange(&link, peer.panel());
    QVERIFY2(again.isEmpty(), qPrintable(again));
    QCOMPARE(received.count(), 5);
}

void TestTcpLink::scriptedReplies_data()
{
    using Step = PeerPanelScript::Step;
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("replies");
    QTest::addColumn<QList<int>>("errors");

    QTest::newRow("ack") << QList<Step>{ Step::ack() } << int(Command::COMPLETED) << 1 << QList<int>{};
    // The three prt replies come before the ack announcing bulk 3, so the command keeps four
    // responses.
    QTest::newRow("bulk of three") << QList<Step>{ Step::prt(), Step::prt(), Step::prt(), Step::ack({ { "bulk", 3 } }) }
                                   << int(Command::COMPLETED) << 4 << QList<int>{};
    QTest::newRow("delay then ack") << QList<Step>{ Step::dly(), Step::ack() } << int(Command::COMPLETED) << 1
                                    << QList<int>{};
    // A nack with 3 emits ERROR_COMMAND and one with 7 emits no error, yet both complete the
    // command with one response.
    QTest::newRow("nack") << QList<Step>{ Step::nack(3) } << int(Command::COMPLETED) << 1
                          << QList<int>{ PanelConnection::ERROR_COMMAND };
    QTest::newRow("nack with quiet error") << QList<Step>{ Step::nack(7) } << int(Command::COMPLETED) << 1
                                           << QList<int>{};
    // A reply with a bad checksum is discarded, so the command times out with no response and no
    // error, just as in silence.
    QTest::newRow("bad crc") << QList<Step>{ Step::badCrc() } << int(Command::TIMED_OUT) << 0 << QList<int>{};
    QTest::newRow("silence") << QList<Step>{} << int(Command::TIMED_OUT) << 0 << QList<int>{};
}

void TestTcpLink::scriptedReplies()
{
    QFETCH(QList<PeerPanelScript::Step>, steps);
    QFETCH(int, state);
    QFETCH(int, replies);
    QFETCH(QList<int>, errors);

    PeerTcpPanel peer;
    QVERIFY(peer.listen());
    // Only the probe command gets these scripted replies.
    peer.panel().on(QStringLiteral("probe"), steps);
    NetworkPanelConnection link;
    QVERIFY(openTo(link, peer.port()));

    QSignalSpy errorSpy(&link, &PanelConnection::errorComm);
    CommandRaw cmd(QByteArrayLiteral("{\"cmd\":\"probe\"}"), false, false);
    // 300 ms lets the rows that time out end well inside the 3 s wait.
    cmd.setTimeout(300);
    QSignalSpy completed(&cmd, &Command::completed);
    QSignalSpy timedOut(&cmd, &Command::timeout);
    QVERIFY(link.sendCommand(&cmd) > 0);
    QVERIFY(QTest::qWaitFor([&] { return !completed.isEmpty() || !timedOut.isEmpty(); }, 3000));
    QCOMPARE(cmd.getState(), state);
    QCOMPARE(int(cmd.getResponses().size()), replies);
    QList<int> seen;
    for (const auto& args : errorSpy)
        seen << args.first().toInt();
    QCOMPARE(seen, errors);
    // No row closes the link: a nack, a bad reply or a timeout leaves it connected.
    QCOMPARE(link.getStatus(), PanelConnection::CONNECTED);
}

void TestTcpLink::silentHostTimesOut()
{
    PeerSilentHost host;
    QVERIFY(host.isValid());
    NetworkPanelConnection link;
    // The default connect timeout is 5000 ms; 300 keeps the test short.
    QCOMPARE(link.getTimeout(), 5000);
    link.setTimeout(300);
    PeerEventLog log(&link);
    QElapsedTimer clock;
    clock.start();
    link.open(QStringLiteral("127.0.0.1"), host.port(), QString(), QString(), QString());
    // Right after open the status is CONNECTING, so the outcome arrives later from the event loop.
    QCOMPARE(link.getStatus(), PanelConnection::CONNECTING);
    QVERIFY(log.waitFor(QStringLiteral("error:1"), 3000));
    // At least 250 ms have passed, so the error came from the 300 ms connect timer, with slack for
    // timer precision.
    QVERIFY(clock.elapsed() >= 250);
    QCOMPARE(link.getStatus(), PanelConnection::NOT_CONNECTED);
    // Waiting past another timeout period shows the error is not reported a second time.
    QTest::qWait(400);
    QCOMPARE(log.events(), QStringList({ "disconnected", "error:1" }));
}

void TestTcpLink::refusedAttemptReportedOnce()
{
    // A refused attempt is reported at once; the connect timer must not report it again,
    // neither for this attempt nor doubled on the next one.
    NetworkPanelConnection link;
    link.setTimeout(300);
    PeerEventLog log(&link);
    link.open(QStringLiteral("127.0.0.1"), PeerSilentHost::closedPort(), QString(), QString(), QString());
    QVERIFY(log.waitFor(QStringLiteral("error:1"), 2000));
    QTest::qWait(500);
    QCOMPARE(log.events(), QStringList({ "disconnected", "error:1" }));
    QCOMPARE(link.getStatus(), PanelConnection::NOT_CONNECTED);

    // The second attempt on the same object goes to a pending host. A timer left from the refused
    // attempt would add a second error here.
    PeerSilentHost host;
    QVERIFY(host.isValid());
    log.clear();
    link.open(QStringLiteral("127.0.0.1"), host.port(), QString(), QString(), QString());
    QVERIFY(log.waitFor(QStringLiteral("error:1"), 2000));
    QTest::qWait(500);
    QCOMPARE(log.events(), QStringList({ "disconnected", "error:1" }));
}

void TestTcpLink::dropMidBatch()
{
    PeerTcpPanel peer;
    QVERIFY(peer.listen());
    NetworkPanelConnection link;
    PeerEventLog log(&link);
    QVERIFY(openTo(link, peer.port()));
    const QString failure = PeerChecks::dropMidBatch(&link, peer.panel(), log);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestTcpLink::floodIsReadInBoundedChunks()
{
    PeerTcpPanel peer;
    QVERIFY(peer.listen());
    NetworkPanelConnection link;
    QVERIFY(openTo(link, peer.port()));
    qint64 largest = 0;
    qint64 total = 0;
    connect(&link, &PanelConnection::bytesAvailable, this, [&](const QByteArray& ba) {
        largest = qMax(largest, qint64(ba.size()));
        total += ba.size();
    });
    // A start byte and then bytes that never end a frame.
    const QByteArray flood = QByteArray(1, '\x1e') + QByteArray(4 * 1024 * 1024, 'x');
    // Four MiB after one start byte never ends a frame, so only raw emission sizes are measured.
    peer.send(flood);
    QVERIFY(QTest::qWaitFor([&] { return total == flood.size(); }, 10000));
    QVERIFY(largest <= LinkSupport::ReadChunk);

    // The link still carries frames afterwards.
    CommandRaw cmd(QByteArrayLiteral("{\"cmd\":\"ping\"}"), false, false);
    QSignalSpy completed(&cmd, &Command::completed);
    QVERIFY(link.sendCommand(&cmd) > 0);
    // The ping completing shows the parser recovered from the unfinished frame.
    QVERIFY(completed.wait(3000));
}

void TestTcpLink::writeWithoutSocketFails()
{
    NetworkPanelConnection link;
    QSignalSpy errorSpy(&link, &PanelConnection::errorComm);
    QSignalSpy sent(&link, &PanelConnection::frameSent);
    // Without open there is no socket: nothing is reported as sent and exactly one ERROR_TX is
    // emitted.
    link.sendFrame(QByteArrayLiteral("\x1e{}\xab\x00\x7f"), true);
    QCOMPARE(sent.count(), 0);
    QCOMPARE(errorSpy.count(), 1);
    QCOMPARE(errorSpy.first().first().toInt(), int(PanelConnection::ERROR_TX));
}

// A bare number is no host: the resolver would turn "47001" into 0.0.183.153 and "10.1" into
// 10.0.0.1. Such a text is refused before anything is sent; a real address goes on to connect.
void TestTcpLink::typedAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");

    QTest::newRow("bare number") << "47001" << false;
    QTest::newRow("two numbers") << "10.1" << false;
    QTest::newRow("hexadecimal") << "0x7f000001" << false;
    QTest::newRow("number above 255") << "192.168.1.256" << false;
    QTest::newRow("numbers only name") << "panel.7" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dotted quad") << "127.0.0.1" << true;
    QTest::newRow("host name") << "localhost" << true;
    QTest::newRow("dotted name") << "panel-7.site" << true;
    QTest::newRow("IPv6") << "::1" << true;
}

void TestTcpLink::typedAddress()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);

    // open applies the same check. Invalid text leaves the link NOT_CONNECTED at once, while valid
    // text starts CONNECTING.
    QCOMPARE(LinkSupport::hostNameValid(text), valid);
    NetworkPanelConnection link;
    link.setTimeout(300);
    PeerEventLog log(&link);
    link.open(text, PeerSilentHost::closedPort(), QString(), QString(), QString());
    QCOMPARE(link.getStatus(), valid ? PanelConnection::CONNECTING : PanelConnection::NOT_CONNECTED);
    // Both paths end with error code 1: invalid text straight away, and valid text once the
    // attempt on the closed port fails.
    QVERIFY(log.waitFor(QStringLiteral("error:1"), 3000));
    QCOMPARE(link.getStatus(), PanelConnection::NOT_CONNECTED);
}

QTEST_GUILESS_MAIN(TestTcpLink)
#include "tst_tcplink.moc"
