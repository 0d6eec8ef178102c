/*
 * Drives a WebPanelConnection against local peers over plain and TLS web sockets and checks its
 * signals, status and delivered messages. Each test builds its own peer, link and PeerEventLog;
 * the log records the link's signals as text such as "connected" or "error:1", so the tests
 * compare whole event sequences rather than single signals. openTo wraps open and waits for the
 * connected signal. The shared PeerCertificate is created once in initTestCase and supplies both
 * the server configuration and a client configuration that trusts it. Several tests wait past the
 * connect time-out to prove that no second failure follows the first.
 */
#include "peer_certificate.h"
#include "peer_checks.h"
#include "peer_eventlog.h"
#include "peer_silenthost.h"
#include "peer_wspanel.h"

#include "comm/linksupport.h"
#include "comm/webpanelconnection.h"

#include <QSignalSpy>
#include <QTest>

class TestWebSocketLink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void exchangeAndClose_data();
    void exchangeAndClose();
    void textMessageIsFedAsUtf8();
    void untrustedCertificateIsRefused();
    void silentHostTimesOut();
    void refusedAttemptReportedOnce();
    void unusableUrlFailsOnce_data();
    void unusableUrlFailsOnce();
    void dropMidBatch();
    void messageSizeIsBounded_data();
    void messageSizeIsBounded();

private:
    // Passes empty strings for the last three open arguments and returns true only if connected
    // arrives within 5 s and the status then reads CONNECTED.
    static bool openTo(WebPanelConnection& link, const QString& url, int port);
    // Created once in initTestCase and shared by every TLS test, which take both the server side
    // and the trusting client side from it.
    PeerCertificate certificate;
};

void TestWebSocketLink::initTestCase()
{
    // Every TLS test depends on this certificate, so a failure stops the run here with the
    // certificate's own error text.
    QVERIFY2(certificate.create(), qPrintable(certificate.error()));
}

bool TestWebSocketLink::openTo(WebPanelConnection& link, const QString& url, int port)
{
    // The spy exists before open is called, so a connected signal raised inside open is not
    // missed.
    QSignalSpy connected(&link, &PanelConnection::connected);
    link.open(url, port, QString(), QString(), QString());
    return connected.wait(5000) && link.getStatus() == PanelConnection::CONNECTED;
}

void TestWebSocketLink::exchangeAndClose_data()
{
    QTest::addColumn<bool>("tls");
    QTest::addColumn<bool>("portInUrl");
    QTest::newRow("ws, port argument") << false << false;
    // In this row the port is written into the URL and -1 is passed as the port argument.
    QTest::newRow("ws, port in the url (-1)") << false << true;
    QTest::newRow("wss, trusted for the test") << true << false;
}

void TestWebSocketLink::exchangeAndClose()
{
    QFETCH(bool, tls);
    QFETCH(bool, portInUrl);
    // A default QSslConfiguration gives a plain ws peer, and the certificate's server
    // configuration gives a wss peer.
    PeerWsPanel peer(tls ? certificate.serverConfiguration() : QSslConfiguration());
    QVERIFY(peer.listen());
    WebPanelConnection link;
    // Without the trusting configuration the link would refuse the test certificate, as
    // untrustedCertificateIsRefused expects.
    if (tls)
        link.setSslConfiguration(certificate.trustingConfiguration());
    // Attached before open, so the first recorded event is connected.
    PeerEventLog log(&link);
    const int listenPort = peer.port();
    if (portInUrl)
        QVERIFY(openTo(link, peer.url() + QLatin1Char(':') + QString::number(listenPort), -1));
    else
        QVERIFY(openTo(link, peer.url(), listenPort));

    // An empty string means the helper found no fault; otherwise it holds the message that
    // QVERIFY2 prints.
    const QString failure = PeerChecks::exchange(&link, peer.panel());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    link.close();
    QCOMPARE(link.getStatus(), PanelConnection::NOT_CONNECTED);
    // Closing must add exactly one disconnected after the single connected.
    QCOMPARE(log.events(), QStringList({ "connected", "disconnected" }));

    // Opened again, the same object carries each reply once.
    QSignalSpy received(&link, &PanelConnection::frameReceived);
    QVERIFY(openTo(link, peer.url(), listenPort));
    const QString again = PeerChecks::exchange(&link, peer.panel());
    QVERIFY2(again.isEmpty(), qPrintable(again));
    // The spy was created after the first close, so only the second session is counted; a reply
    // delivered twice after reopening would push the count above 5.
    QCOMPARE(received.count(), 5);
}

void TestWebSocketLink::textMessageIsFedAsUtf8()
{
    PeerWsPanel peer;
    QVERIFY(peer.listen());
    WebPanelConnection link;
    QVERIFY(openTo(link, peer.url(), peer.port()));
    QSignalSpy bytes(&link, &PanelConnection::bytesAvailable);
    // A non-ASCII character shows whether a text message reaches bytesAvailable as its UTF-8 bytes
    // rather than in another encoding.
    peer.sendText(QStringLiteral("z\u00f3na"));
    QVERIFY(bytes.wait(3000));
    // The first first() is the first emission and the second is its QByteArray argument.
    QCOMPARE(bytes.first().first().toByteArray(), QStringLiteral("z\u00f3na").toUtf8());
}

void TestWebSocketLink::untrustedCertificateIsRefused()
{
    PeerWsPanel peer(certificate.serverConfiguration());
    QVERIFY(peer.listen());
    WebPanelConnection link; // the system's trust only
    // A one-second connect time-out, so the later 1.2 s wait runs past it and would expose a
    // second error if the timer were still armed.
    link.setTimeout(1000);
    PeerEventLog log(&link);
    link.open(peer.url(), peer.port(), QString(), QString(), QString());
    QVERIFY(log.waitFor(QStringLiteral("error:1"), 3000));
    QTest::qWait(1200); // past the connect time-out: nothing more may follow
    // The refusal must appear as disconnected followed by error:1 and nothing else; connected
    // never appears.
    QCOMPARE(log.events(), QStringList({ "disconnected", "error:1" }));
    QCOMPARE(link.getStatus(), PanelConnection::NOT_CONNECTED);
    // The peer's connection count stays 0 and it receives no message, so the refusal happened
    // before any data was sent.
    QCOMPARE(peer.connections(), 0);
    QVERIFY(peer.messages().isEmpty());
}

void TestWebSocketLink::silentHostTimesOut()
{
    // The host takes the connection but never answers the handshake, so the test expects the
    // attempt to end through the link's own time-out.
    PeerSilentHost host;
    QVERIFY(host.isValid());
    WebPanelConnection link;
    // Checks the 5000 ms default before lowering it to 300 ms to keep the test short.
    QCOMPARE(link.getTimeout(), 5000);
    link.setTimeout(300);
    PeerEventLog log(&link);
    link.open(QStringLiteral("ws://127.0.0.1"), host.port(), QString(), QString(), QString());
    // open returns while the link is still CONNECTING; the failure has to come later from the
    // timer.
    QCOMPARE(link.getStatus(), PanelConnection::CONNECTING);
    QVERIFY(log.waitFor(QStringLiteral("error:1"), 3000));
    QCOMPARE(link.getStatus(), PanelConnection::NOT_CONNECTED);
    // One more time-out period shows that the timer reported only once.
    QTest::qWait(300);
    QCOMPARE(log.events(), QStringList({ "disconnected", "error:1" }));
}

void TestWebSocketLink::refusedAttemptReportedOnce()
{
    // 0 means no closed port could be found, and the test cannot run without one.
    const quint16 port = PeerSilentHost::closedPort();
    QVERIFY(port != 0);

    WebPanelConnection link;
    link.setTimeout(300);
    PeerEventLog log(&link);
    link.open(QStringLiteral("ws://127.0.0.1"), port, QString(), QString(), QString());
    QVERIFY(log.waitFor(QStringLiteral("error:1"), 2000));
    // Waiting past the 300 ms time-out checks that the refused connection and the timer do not
    // both report the failure.
    QTest::qWait(500);
    QCOMPARE(log.events(), QStringList({ "disconnected", "error:1" }));
}

void TestWebSocketLink::unusableUrlFailsOnce_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("no scheme") << "127.0.0.1";
    QTest::newRow("http scheme") << "http://127.0.0.1";
    QTest::newRow("empty") << "";
}

void TestWebSocketLink::unusableUrlFailsOnce()
{
    // The socket refuses such a URL inside open(): one failure, and no connect timer left
    // to report it again.
    QFETCH(QString, url);
    WebPanelConnection link;
    link.setTimeout(200);
    PeerEventLog log(&link);
    link.open(url, 9000, QString(), QString(), QString());
    QVERIFY(log.waitFor(QStringLiteral("error:1"), 1000));
    // 300 ms is longer than the 200 ms time-out, so a leftover timer would add a second error:1.
    QTest::qWait(300);
    QCOMPARE(log.events(), QStringList({ "disconnected", "error:1" }));
    QCOMPARE(link.getStatus(), PanelConnection::NOT_CONNECTED);
}

void TestWebSocketLink::dropMidBatch()
{
    PeerWsPanel peer;
    QVERIFY(peer.listen());
    WebPanelConnection link;
    PeerEventLog log(&link);
    QVERIFY(openTo(link, peer.url(), peer.port()));
    // The helper receives the log so it can check the events around the drop itself.
    const QString failure = PeerChecks::dropMidBatch(&link, peer.panel(), log);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestWebSocketLink::messageSizeIsBounded_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("accepted");
    // The message should arrive as a single bytesAvailable call carrying its full size.
    QTest::newRow("large message, several frames") << 600 * 1024 << true;
    // One byte over LinkSupport::maxMessageSize must close the link instead of delivering
    // anything.
    QTest::newRow("over the bound") << int(LinkSupport::maxMessageSize()) + 1 << false;
}

void TestWebSocketLink::messageSizeIsBounded()
{
    QFETCH(int, size);
    QFETCH(bool, accepted);
    PeerWsPanel peer;
    QVERIFY(peer.listen());
    WebPanelConnection link;
    PeerEventLog log(&link);
    QVERIFY(openTo(link, peer.url(), peer.port()));
    QList<int> sizes;
    // The lambda captures sizes by reference. Destroying link at the end of the scope removes the
    // connection, so the lambda cannot run after sizes is gone.
    connect(&link, &PanelConnection::bytesAvailable, this, [&](const QByteArray& ba) { sizes << int(ba.size()); });
    peer.sendBinary(QByteArray(size, 'x'));
    if (accepted) {
        QVERIFY(QTest::qWaitFor([&] { return !sizes.isEmpty(); }, 5000));
        // Exactly one delivery of the full size, so the frames are joined before the link passes
        // the message on.
        QCOMPARE(sizes, QList<int>{ size });
        QCOMPARE(link.getStatus(), PanelConnection::CONNECTED);
    } else {
        QVERIFY(log.waitFor(QStringLiteral("disconnected"), 5000));
        QVERIFY(sizes.isEmpty());
        QCOMPARE(link.getStatus(), PanelConnection::NOT_CONNECTED);
    }
}

QTEST_GUILESS_MAIN(TestWebSocketLink)
#include "tst_websocketlink.moc"
