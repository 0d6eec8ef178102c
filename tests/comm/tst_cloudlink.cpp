/*
 * Tests the cloud link against PeerCloudService over TLS on loopback. Opening must run login,
 * account and open as REST calls, then the relay WebSocket with the token as its first message.
 * Every failing step must close the link with one error report. init gives each test a new
 * service, and cleanup checks that no log line written during a test holds the password or either
 * token. newLink, openLink and verifyQuiet set up a link that trusts the test certificate, open it
 * fully, and check that nothing is still pending.
 */
#include "peer_certificate.h"
#include "eventwait.h"
#include "peer_checks.h"
#include "peer_cloudservice.h"
#include "peer_eventlog.h"
#include "peer_silenthost.h"

#include "comm/cloudapi.h"
#include "comm/cloudpanelconnection.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Bound of every wait for an answer, and the request time-out wherever the answer must win:
// TLS over loopback takes seconds under the sanitizers on a loaded machine. A wait ends as
// soon as its event has come.
constexpr int AnswerBound = 60000;
// Request or relay time-out where running out is what a test looks at.
constexpr int ShortTimeout = 300;

// Every log line written while a test runs, to look for secrets in.
QStringList logLines;
// Messages are passed on to the earlier handler, so test output still shows them.
QtMessageHandler previousHandler = nullptr;

void keepLogLine(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    logLines << text;
    if (previousHandler)
        previousHandler(type, context, text);
}

} // namespace

class TestCloudLink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void authority_data();
    void authority();
    void openRunsTheRestStepsThenTheRelay_data();
    void openRunsTheRestStepsThenTheRelay();
    void restErrorsCloseTheLink_data();
    void restErrorsCloseTheLink();
    void secondAttemptAfterFailure();
    void unusableHostSendsNothing_data();
    void unusableHostSendsNothing();
    void untrustedServiceIsRefused();
    void silentHostTimesOut();
    void closeStopsTheRestClient();
    void relayTimesOut();
    void relayDropMidBatch();
    void deleteConnections_data();
    void deleteConnections();

private:
    std::unique_ptr<CloudPanelConnection> newLink(int requestTimeout = AnswerBound);
    bool openLink(CloudPanelConnection& link, const QString& panelCode = QString());
    // Nothing of the link can report again: no request waits for its answer or time-out,
    // no relay is being opened, and what was already posted has been handled.
    static void verifyQuiet(CloudPanelConnection& link);

    // The certificate is made once for the whole run; the service is made again for each test.
    PeerCertificate certificate;
    std::unique_ptr<PeerCloudService> service;
};

void TestCloudLink::initTestCase()
{
    QVERIFY2(certificate.create(), qPrintable(certificate.error()));
    // Installed once and kept for the whole run; init empties logLines so each test's check sees
    // only its own lines.
    previousHandler = qInstallMessageHandler(keepLogLine);
}

void TestCloudLink::init()
{
    service = std::make_unique<PeerCloudService>(certificate.serverConfiguration());
    // start returns 0 when the service could not listen.
    QVERIFY(service->start() != 0);
    logLines.clear();
}

void TestCloudLink::cleanup()
{
    // Nothing secret reaches a log line, whatever the test did.
    for (const QString& line : std::as_const(logLines)) {
        // The password is read from the service, so it is whatever that test set. The tokens are
        // the loginAnswer defaults.
        QVERIFY2(!line.contains(service->password), qPrintable(line));
        QVERIFY2(!line.contains(QLatin1String("access-123")), qPrintable(line));
        QVERIFY2(!line.contains(QLatin1String("refresh-456")), qPrintable(line));
    }
    // Dropping the service here means the next test starts from the default user, codes and
    // overrides.
    service.reset();
}

std::unique_ptr<CloudPanelConnection> TestCloudLink::newLink(int requestTimeout)
{
    auto link = std::make_unique<CloudPanelConnection>();
    // Trusts the test certificate; untrustedServiceIsRefused builds its link without this, so the
    // handshake fails.
    link->setSslConfiguration(certificate.trustingConfiguration());
    link->setRequestTimeout(requestTimeout);
    return link;
}

bool TestCloudLink::openLink(CloudPanelConnection& link, const QString& panelCode)
{
    QSignalSpy connected(&link, &PanelConnection::connected);
    link.open(QStringLiteral("127.0.0.1"), service->port(), service->user, service->password, panelCode);
    // Waits for the connected signal, then also requires the status to read CONNECTED.
    return waitUntil([&] { return !connected.isEmpty(); }, AnswerBound) && link.getStatus() == PanelConnection::CONNECTED;
}

void TestCloudLink::verifyQuiet(CloudPanelConnection& link)
{
    QVERIFY(!link.getCloudApi()->isWaiting());
    QCOMPARE(link.getStatus(), PanelConnection::NOT_CONNECTED);
    // Delivers anything already posted so that late reports land in the logs before the caller
    // compares them.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void TestCloudLink::authority_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("authority");
    // A non-empty authority means setHost must accept the host: port -1 leaves the port out, and
    // IPv6 gets brackets.
    QTest::newRow("name and port") << "relay.example.org" << 9091 << "relay.example.org:9091";
    QTest::newRow("no port") << "relay.example.org" << -1 << "relay.example.org";
    QTest::newRow("IPv6 loopback") << "::1" << 9091 << "[::1]:9091";
    // Each empty authority marks a host that setHost must refuse: one with a path, query,
    // fragment, user or port part, or an empty one.
    QTest::newRow("path") << "relay.example.org/x" << 9091 << "";
    QTest::newRow("query") << "relay.example.org?x=1" << 9091 << "";
    QTest::newRow("fragment") << "relay.example.org#x" << 9091 << "";
    QTest::newRow("user") << "me@relay.example.org" << 9091 << "";
    QTest::newRow("port part") << "relay.example.org:80" << 9091 << "";
    QTest::newRow("empty") << "" << 9091 << "";
}

void TestCloudLink::authority()
{
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, authority);
    CloudApi api;
    // Defaults of a fresh CloudApi: port 9091 and a 5000 ms request time-out.
    QCOMPARE(api.getPort(), 9091);
    QCOMPARE(api.getRequestTimeout(), 5000);
    // The host is static, and getHost must return the given text on every row, even when setHost
    // refused it.
    QCOMPARE(CloudApi::setHost(host), !authority.isEmpty());
    QCOMPARE(CloudApi::getHost(), host);
    api.setPort(port);
    QCOMPARE(api.authority(), authority);
}

void TestCloudLink::openRunsTheRestStepsThenTheRelay_data()
{
    QTest::addColumn<QString>("panelCode");
    QTest::addColumn<QString>("connectionCode");
    QTest::addColumn<QString>("openPath");
    QTest::addColumn<QString>("relayPath");
    // Raw answers in place of the service's own, empty = its own.
    QTest::addColumn<QByteArray>("panelsBody");
    QTest::addColumn<QByteArray>("openBody");
    QTest::newRow("first panel of the account") << "" << "relay-789" << "/vyr/oxu/P-100/open" << "/vyr/relay-789"
                                                << QByteArray() << QByteArray();
    QTest::newRow("given panel") << "P-200" << "relay-789" << "/vyr/oxu/P-200/open" << "/vyr/relay-789"
                                 << QByteArray() << QByteArray();
    // Characters that would split or end a path segment must be percent-encoded in both the open
    // path and the relay path.
    QTest::newRow("codes stay one segment") << "a/b c?d" << "x/../y"
                                            << "/vyr/oxu/a%2Fb%20c%3Fd/open" << "/vyr/x%2F..%2Fy"
                                            << QByteArray() << QByteArray();
    // A code given as a number is the whole number written, up to the last whole number a
    // double holds exactly.
    QTest::newRow("numeric codes at 2^53")
        << "" << "-9007199254740992" << "/vyr/oxu/9007199254740992/open" << "/vyr/-9007199254740992"
        << QByteArray(R"({"panels":[{"code":9007199254740992}]})")
        << QByteArray(R"({"connectionCode":-9007199254740992})");
}

void TestCloudLink::openRunsTheRestStepsThenTheRelay()
{
    QFETCH(QString, panelCode);
    QFETCH(QString, connectionCode);
    QFETCH(QString, openPath);
    QFETCH(QString, relayPath);
    QFETCH(QByteArray, panelsBody);
    QFETCH(QByteArray, openBody);
    service->connectionCode = connectionCode;
    if (!panelsBody.isEmpty())
        service->bodyFor.insert(QStringLiteral("/auth/me"), panelsBody);
    if (!openBody.isEmpty())
        service->bodyFor.insert(openPath, openBody);
    auto link = newLink();
    PeerEventLog log(link.get());
    QVERIFY(openLink(*link, panelCode));
    QCOMPARE(CloudApi::getHost(), QStringLiteral("127.0.0.1"));

    // Exactly three REST requests, in this order, before the relay.
    QCOMPARE(service->paths(), QStringList({ "POST /auth/login", "GET /auth/me", "POST " + openPath }));
    const auto& requests = service->requests();
    QCOMPARE(requests.at(0).header("Content-Type"), QByteArray("application/json"));
    QCOMPARE(requests.at(0).json(), QJsonObject({ { "username", service->user }, { "password", service->password } }));
    // The Host header must carry the port along with the address.
    QCOMPARE(requests.at(0).header("Host"), QString("127.0.0.1:%1").arg(service->port()).toUtf8());
    QCOMPARE(requests.at(1).header("Authorization"), QByteArray("Bearer access-123"));
    QCOMPARE(requests.at(2).header("Authorization"), QByteArray("Bearer access-123"));
    // The open request is a POST with no body.
    QVERIFY(requests.at(2).body.isEmpty());

    // The relay: the connection code in the path, the token first and alone.
    QCOMPARE(service->relayPaths(), QStringList({ relayPath }));
    QVERIFY(waitUntil([&] { return !service->relayMessages().isEmpty(); }, AnswerBound));
    // The relay's first message is the token alone, as a compact JSON object.
    QCOMPARE(service->relayMessages().first(), QByteArray("{\"token\":\"access-123\"}"));
    QCOMPARE(link->getCloudApi()->getStatus(), 2);

    const QString failure = PeerChecks::exchange(link.get(), service->panel());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // The token message plus the three commands that the exchange sent.
    QCOMPARE(service->relayMessages().size(), 4);

    link->close();
    QCOMPARE(link->getStatus(), PanelConnection::NOT_CONNECTED);
    // relayClient is a QPointer, so it may read null once the socket is gone.
    QVERIFY(waitUntil([&] { return !service->relayClient() || !service->relayClient()->isValid(); }, AnswerBound));
    // One connected and one disconnected, with no error, since the close was asked for.
    QCOMPARE(log.events(), QStringList({ "connected", "disconnected" }));
}

void TestCloudLink::restErrorsCloseTheLink_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");      // HTTP status answered instead, 0 = none
    QTest::addColumn<QByteArray>("body"); // body answered instead, empty = none
    QTest::addColumn<bool>("silent");
    QTest::addColumn<int>("error");
    // The request whose arrival at the service shortens the link's request time-out to
    // ShortTimeout ("start": the first, from the start), so that the silent request runs out
    // and every request before it is answered; empty: every answer is waited for.
    QTest::addColumn<QString>("shortFrom");
    using E = QNetworkReply;
    // Either a status or a raw body replaces the service's answer for path; silent rows get no
    // answer at all.
    QTest::newRow("login refused") << "/auth/login" << 401 << QByteArray() << false
                                   << int(E::AuthenticationRequiredError) << QString();
    QTest::newRow("login without token") << "/auth/login" << 0 << QByteArray("{\"refreshToken\":\"r\"}") << false
                                         << int(E::NetworkSessionFailedError) << QString();
    QTest::newRow("login without refresh token") << "/auth/login" << 0 << QByteArray("{\"accessToken\":\"a\"}")
                                                 << false << int(E::NetworkSessionFailedError) << QString();
    QTest::newRow("account fails") << "/auth/me" << 500 << QByteArray() << false << int(E::InternalServerError) << QString();
    QTest::newRow("no connection code") << "/vyr/oxu/P-100/open" << 0 << QByteArray("{}") << false
                                        << int(E::AuthenticationRequiredError) << QString();
    // A token goes into a header line, a code into a path: one that would add a header line
    // or be read as another number is missing.
    QTest::newRow("token with a line break")
        << "/auth/login" << 0 << QByteArray(R"({"accessToken":"a\r\nX-Extra: 1","refreshToken":"r"})") << false
        << int(E::NetworkSessionFailedError) << QString();
    QTest::newRow("refresh token with a control character")
        << "/auth/login" << 0 << QByteArray(R"({"accessToken":"a","refreshToken":"r\u0007"})") << false
        << int(E::NetworkSessionFailedError) << QString();
    // A code given as a number that is not whole, or that a double may already have rounded,
    // is not valid: sent on, it could name another panel or session.
    const QByteArray notValid[] = { "9007199254740993.0", "9.007199254740993e15", "9007199254740993",
                                    "-9007199254740993", "1.0", "1.5", "1e300", "9223372036854775807" };
    // Each number makes two rows: as a panel code in the account answer and as a connection code
    // in the open answer.
    for (const QByteArray& number : notValid) {
        QTest::addRow("panel code %s", number.constData())
            << "/auth/me" << 0 << R"({"panels":[{"code":)" + number + "}]}" << false
            << int(E::UnknownContentError) << QString();
        QTest::addRow("connection code %s", number.constData())
            << "/vyr/oxu/P-100/open" << 0 << R"({"connectionCode":)" + number + "}" << false
            << int(E::UnknownContentError) << QString();
    }
    QTest::newRow("fractional panel code") << "/auth/me" << 0 << QByteArray(R"({"panels":[{"code":0.5}]})") << false
                                           << int(E::UnknownContentError) << QString();
    QTest::newRow("panel code past 64 bits") << "/auth/me" << 0
                                             << QByteArray(R"({"panels":[{"code":9223372036854775808}]})") << false
                                             << int(E::UnknownContentError) << QString();
    QTest::newRow("fractional connection code") << "/vyr/oxu/P-100/open" << 0 << QByteArray(R"({"connectionCode":7.25})")
                                                << false << int(E::UnknownContentError) << QString();
    QTest::newRow("huge connection code") << "/vyr/oxu/P-100/open" << 0 << QByteArray(R"({"connectionCode":1e20})")
                                          << false << int(E::UnknownContentError) << QString();
    // Read as a double, it would come back as the lowest 64-bit number, -9223372036854775808.
    QTest::newRow("connection code past 64 bits") << "/vyr/oxu/P-100/open" << 0
                                                  << QByteArray(R"({"connectionCode":-9223372036854775809})")
                                                  << false << int(E::UnknownContentError) << QString();
    // A code that is an object is treated like a missing code, not like a code that is not valid.
    QTest::newRow("connection code an object") << "/vyr/oxu/P-100/open" << 0
                                               << QByteArray(R"({"connectionCode":{"id":1}})") << false
                                               << int(E::AuthenticationRequiredError) << QString();
    QTest::newRow("answer not JSON") << "/auth/me" << 0 << QByteArray("<html>") << false << int(E::ProtocolFailure) << QString();
    QTest::newRow("answer over the size bound")
        << "/auth/me" << 0 << "{\"panels\":[" + QByteArray(CloudApi::MaxAnswerSize + 1024, ' ') + "]}" << false
        << int(E::ProtocolFailure) << QString();
    // The link's time-out is short from its first request, so login runs out.
    QTest::newRow("login time-out") << "/auth/login" << 0 << QByteArray() << true << int(E::TimeoutError) << "start";
    // The time-out is shortened only when /auth/me arrives, so login and account are answered and
    // the open request runs out.
    QTest::newRow("open time-out") << "/vyr/oxu/P-100/open" << 0 << QByteArray() << true << int(E::TimeoutError)
                                    << "/auth/me";
}

void TestCloudLink::restErrorsCloseTheLink()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, silent);
    QFETCH(int, error);
    QFETCH(QString, shortFrom);
    if (status)
        service->statusFor.insert(path, status);
    if (!body.isEmpty())
        service->bodyFor.insert(path, body);
    if (silent)
        service->silentPaths.insert(path);

    auto link = newLink(shortFrom == QLatin1String("start") ? ShortTimeout : AnswerBound);
    // Handled before the service answers: the next request is sent with the short time-out.
    connect(service.get(), &PeerCloudService::requestReceived, link.get(), [&](const QString& received) {
        if (received == shortFrom)
            link->setRequestTimeout(ShortTimeout);
    });
    PeerEventLog log(link.get());
    QSignalSpy apiError(link->getCloudApi(), &CloudApi::error);
    link->open(QStringLiteral("127.0.0.1"), service->port(), service->user, service->password, QString());
    // open only starts the steps; each failure is reported later.
    QCOMPARE(link->getStatus(), PanelConnection::CONNECTING);
    QVERIFY(log.waitFor(QStringLiteral("disconnected"), AnswerBound));
    QCOMPARE(apiError.count(), 1);
    QCOMPARE(apiError.first().first().toInt(), error);
    // Exactly one "code is not valid" line is logged, and only on the UnknownContentError rows.
    const bool saysNotValid = logLines.filter(QStringLiteral("code is not valid")).size() == 1;
    QCOMPARE(saysNotValid, error == int(QNetworkReply::UnknownContentError));
    QCOMPARE(link->getCloudApi()->getStatus(), 0);
    QCOMPARE(link->getCloudApi()->getState(), CloudApi::IDLE);
    verifyQuiet(*link);
    QCOMPARE(log.events(), QStringList({ "disconnected", "error:1" }));
    // Counted again after verifyQuiet has delivered posted events, so a late second report would
    // fail here.
    QCOMPARE(apiError.count(), 1);
    QVERIFY(service->relayPaths().isEmpty());
}

void TestCloudLink::secondAttemptAfterFailure()
{
    auto link = newLink();
    PeerEventLog log(link.get());
    // The wrong password is answered with 401, so this first attempt fails at login.
    link->open(QStringLiteral("127.0.0.1"), service->port(), service->user, QStringLiteral("wrong"), QString());
    QVERIFY(log.waitFor(QStringLiteral("disconnected"), AnswerBound));
    QVERIFY(openLink(*link));
    // The second attempt starts again from login and runs every step.
    QCOMPARE(service->paths(), QStringList({ "POST /auth/login", "POST /auth/login", "GET /auth/me",
                                             "POST /vyr/oxu/P-100/open" }));
    const QString failure = PeerChecks::exchange(link.get(), service->panel());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestCloudLink::unusableHostSendsNothing_data()
{
    QTest::addColumn<QString>("host");
    // Hosts with a user, path, query or fragment part, each of which must fail with
    // HostNotFoundError before any request is sent.
    QTest::newRow("user part") << "installer@127.0.0.1";
    QTest::newRow("path") << "127.0.0.1/auth/login?";
    QTest::newRow("query") << "127.0.0.1?next=";
    QTest::newRow("fragment") << "127.0.0.1#";
}

void TestCloudLink::unusableHostSendsNothing()
{
    QFETCH(QString, host);
    auto link = newLink();
    PeerEventLog log(link.get());
    QSignalSpy apiError(link->getCloudApi(), &CloudApi::error);
    link->open(host, service->port(), service->user, service->password, QString());
    QVERIFY(log.waitFor(QStringLiteral("disconnected"), AnswerBound));
    QCOMPARE(apiError.count(), 1);
    QCOMPARE(apiError.first().first().toInt(), int(QNetworkReply::HostNotFoundError));
    verifyQuiet(*link);
    // Nothing reached the service.
    QVERIFY(service->requests().isEmpty());
    QCOMPARE(log.events(), QStringList({ "disconnected", "error:1" }));
}

void TestCloudLink::silentHostTimesOut()
{
    // The TCP handshake is never answered there, so only the link's short time-out ends the
    // attempt.
    PeerSilentHost host;
    QVERIFY(host.isValid());
    auto link = newLink(ShortTimeout);
    PeerEventLog log(link.get());
    QSignalSpy apiError(link->getCloudApi(), &CloudApi::error);
    link->open(QStringLiteral("127.0.0.1"), host.port(), service->user, service->password, QString());
    QCOMPARE(link->getStatus(), PanelConnection::CONNECTING);
    QVERIFY(log.waitFor(QStringLiteral("error:1"), AnswerBound));
    QCOMPARE(apiError.count(), 1);
    // The time-out is reported once, as TimeoutError.
    QCOMPARE(apiError.first().first().toInt(), int(QNetworkReply::TimeoutError));
    verifyQuiet(*link);
    QCOMPARE(log.events(), QStringList({ "disconnected", "error:1" }));
}

void TestCloudLink::untrustedServiceIsRefused()
{
    // Without the trusting configuration, the handshake fails before any HTTP request is sent.
    CloudPanelConnection link; // the system's trust only
    link.setRequestTimeout(AnswerBound);
    PeerEventLog log(&link);
    QSignalSpy apiError(link.getCloudApi(), &CloudApi::error);
    link.open(QStringLiteral("127.0.0.1"), service->port(), service->user, service->password, QString());
    QVERIFY(log.waitFor(QStringLiteral("disconnected"), AnswerBound));
    QCOMPARE(apiError.count(), 1);
    QCOMPARE(apiError.first().first().toInt(), int(QNetworkReply::SslHandshakeFailedError));
    QVERIFY(service->requests().isEmpty()); // the password never left
    QCOMPARE(log.events(), QStringList({ "disconnected", "error:1" }));
}

void TestCloudLink::closeStopsTheRestClient()
{
    auto link = newLink();
    PeerEventLog log(link.get());
    QSignalSpy logged(link->getCloudApi(), &CloudApi::logged);
    QSignalSpy apiError(link->getCloudApi(), &CloudApi::error);
    link->open(QStringLiteral("127.0.0.1"), service->port(), service->user, service->password, QString());
    // Closed straight after open, before login is answered: no logged signal, no error, and no
    // account request may follow.
    link->close();
    verifyQuiet(*link);
    QCOMPARE(log.events(), QStringList({ "disconnected" }));
    QCOMPARE(logged.count(), 0);
    QCOMPARE(apiError.count(), 0);
    QVERIFY(!service->paths().contains(QStringLiteral("GET /auth/me")));
    QVERIFY(service->relayPaths().isEmpty());
}

void TestCloudLink::relayTimesOut()
{
    // The relay upgrade is refused and never answered, so only the connect time-out ends the
    // attempt.
    service->silentPaths.insert(QStringLiteral("/vyr/relay-789"));
    auto link = newLink();
    // Default connect time-out, checked before it is shortened.
    QCOMPARE(link->getConnectTimeout(), 15000);
    link->setConnectTimeout(ShortTimeout);
    PeerEventLog log(link.get());
    QSignalSpy apiError(link->getCloudApi(), &CloudApi::error);
    link->open(QStringLiteral("127.0.0.1"), service->port(), service->user, service->password, QString());
    QVERIFY2(log.waitFor(QStringLiteral("error:1"), AnswerBound),
             qPrintable(log.events().join(',') + service->paths().join(',')));
    // The REST steps were answered: it is the relay that ran out.
    QCOMPARE(apiError.count(), 0);
    // The open request was sent, so the REST steps all ran before the relay.
    QVERIFY(service->paths().contains(QStringLiteral("POST /vyr/oxu/P-100/open")));
    verifyQuiet(*link);
    QCOMPARE(log.events(), QStringList({ "disconnected", "error:1" }));
}

void TestCloudLink::relayDropMidBatch()
{
    auto link = newLink();
    PeerEventLog log(link.get());
    QVERIFY(openLink(*link));
    const QString failure = PeerChecks::dropMidBatch(link.get(), service->panel(), log);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestCloudLink::deleteConnections_data()
{
    QTest::addColumn<int>("status");
    QTest::newRow("JSON answer") << 0;
    QTest::newRow("no content") << 204;
}

void TestCloudLink::deleteConnections()
{
    QFETCH(int, status);
    // The 204 row answers with no body at all.
    if (status)
        service->statusFor.insert(QStringLiteral("/admin/connections"), status);
    auto link = newLink();
    PeerEventLog log(link.get());
    QSignalSpy apiError(link->getCloudApi(), &CloudApi::error);
    // deleteConnections logs in and then sends DELETE, without opening a relay.
    link->deleteConnections(QStringLiteral("127.0.0.1"), service->port(), service->user, service->password);
    QCOMPARE(link->getStatus(), PanelConnection::CONNECTING);
    QVERIFY(waitUntil([&] { return service->requests().size() == 2; }, AnswerBound));
    QCOMPARE(service->paths(), QStringList({ "POST /auth/login", "DELETE /admin/connections" }));
    const auto& del = service->requests().at(1);
    QCOMPARE(del.header("Content-Type"), QByteArray("application/json"));
    // The delete request carries this fixed Origin header.
    QCOMPARE(del.header("Origin"), QByteArray("http://localhost:30000"));
    QCOMPARE(del.header("Host"), QString("127.0.0.1:%1").arg(service->port()).toUtf8());
    // The API is idle again once the delete has been answered.
    QVERIFY(waitUntil([&] { return link->getCloudApi()->getState() == CloudApi::IDLE; }, AnswerBound));
    // The link's status stays CONNECTING, and neither connected nor disconnected is reported.
    QCOMPARE(link->getStatus(), PanelConnection::CONNECTING);
    // A success, whatever its body: nothing reported as failed.
    QCOMPARE(apiError.count(), 0);
    QVERIFY(log.events().isEmpty());
}

QTEST_GUILESS_MAIN(TestCloudLink)
#include "tst_cloudlink.moc"
