/*
 * Runs DateTimeManager against a local TLS stub that plays both lookup services. A test points a
 * new manager at the stub with point(), arms a QSignalSpy, makes one request, then checks the
 * value signalled and the exact paths the stub received. The certificate and the stub are created
 * once in initTestCase and shared across tests. So a test that inspects the stub first sets its
 * path's answer with answer() and clears received. Rows cover well-formed answers, malformed,
 * oversized and HTTP-error bodies, addresses refused before sending, the one-request-at-a-time
 * rule, and recovery after an unreachable or untrusted service.
 */
#include "managers/datetimemanager.h"

#include "peer_certificate.h"
#include "peer_silenthost.h"

#include <QAbstractHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QSignalSpy>
#include <QTest>

namespace {

// Both lookup services on the IPv4 loopback over TLS. Every request is answered with the
// body and status set for its path (without the query), 404 for any other path.
class LookupStub : public QAbstractHttpServer
{
public:
    // TLS is set up before listening so the first connection already gets it. Port 0 lets the
    // system pick a free port, and listen() returns 0 on failure, which initTestCase rejects.
    explicit LookupStub(const QSslConfiguration& tls)
    {
        sslSetup(tls);
        port = listen(QHostAddress::LocalHost, 0);
    }

    QUrl url(const QString& path) const { return QUrl(QString("https://127.0.0.1:%1%2").arg(port).arg(path)); }

    // QHash::insert overwrites, so a later answer for the same path replaces the earlier one. It
    // takes effect from the next request, because handleRequest looks both values up per request.
    void answer(const QString& path, const QByteArray& body, int status = 200)
    {
        bodies.insert(path, body);
        statuses.insert(path, status);
    }

    quint16 port = 0;
    // Kept in arrival order, so comparing the whole list proves that no extra, altered or
    // reordered request went out.
    QStringList received; // path and query as sent

protected:
    // The request is recorded before any answer, so even one that gets a 404 shows up in received.
    // Lookup is by path alone, so "/ip?format=json" finds the answer set for "/ip".
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override
    {
        const QUrl url = request.url();
        // The path is taken percent-encoded. A request whose characters were escaped would not
        // match a stored key, and it appears in received exactly as sent.
        const QString path = url.path(QUrl::FullyEncoded);
        received << path + (url.hasQuery() ? "?" + url.query(QUrl::FullyEncoded) : QString());
        QHttpServerResponder responder = makeResponder(request, socket);
        if (!bodies.contains(path)) {
            responder.write(QHttpServerResponder::StatusCode::NotFound);
            return true;
        }
        // A status is stored with each body in answer(), so the lookup here always finds the one
        // given with the body.
        responder.write(bodies.value(path), "application/json",
                        QHttpServerResponder::StatusCode(statuses.value(path)));
        return true;
    }
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override
    {
        makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
    }

private:
    QHash<QString, QByteArray> bodies;
    QHash<QString, int> statuses;
};

const QString AddressPath = "/ip";
const QString Address = "203.0.113.7";
const QString CountryPath = "/json/" + Address;

// The closing brace is dropped and a pad field of MaxBodySize bytes appended, e.g. {"ip":"x"}
// becomes {"ip":"x","pad":"ppp…"}. The rows that use it expect an empty result.
QByteArray padded(const QByteArray& json)
{
    // Valid JSON, longer than any answer is read.
    return json.left(json.size() - 1) + ",\"pad\":\"" + QByteArray(DateTimeManager::MaxBodySize, 'p') + "\"}";
}

} // namespace

class TestDateTimeManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void defaults();
    void publicAddress_data();
    void publicAddress();
    void country_data();
    void country();
    void addressesThatWouldChangeTheRequest_data();
    void addressesThatWouldChangeTheRequest();
    void oneRequestAtATime();
    void unreachableOrUntrustedServiceThenAnother();

private:
    void point(DateTimeManager& mgr) const;

    PeerCertificate certificate;
    // Built only in initTestCase, after the certificate exists, since its TLS configuration comes
    // from it.
    std::unique_ptr<LookupStub> stub;
};

void TestDateTimeManager::initTestCase()
{
    // QVERIFY2 reports the certificate's own error text when creation fails.
    QVERIFY2(certificate.create(), qPrintable(certificate.error()));
    stub = std::make_unique<LookupStub>(certificate.serverConfiguration());
    QVERIFY(stub->port != 0);
}

// Aims both lookups at the stub and trusts the generated certificate. The last test shows that
// with the default configuration instead, the lookup fails and signals an empty result.
void TestDateTimeManager::point(DateTimeManager& mgr) const
{
    mgr.setPublicAddressUrl(stub->url(AddressPath));
    mgr.setTimeServiceUrl(stub->url("/json/"));
    mgr.setSslConfiguration(certificate.trustingConfiguration());
}

// Only the shape of the built-in URLs is checked; no request is made.
void TestDateTimeManager::defaults()
{
    DateTimeManager mgr;
    QCOMPARE(mgr.getTimeServiceUrl().scheme(), QString("https"));
    QVERIFY(mgr.getTimeServiceUrl().path().endsWith("/json/"));
    QCOMPARE(mgr.getPublicAddressUrl().scheme(), QString("https"));
}

void TestDateTimeManager::publicAddress_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    // The expected signal argument; an empty string means the answer was rejected.
    QTest::addColumn<QString>("ip");

    QTest::newRow("IPv4") << QByteArray("{\"ip\":\"203.0.113.7\"}") << 200 << "203.0.113.7";
    QTest::newRow("IPv6") << QByteArray("{\"ip\":\"2001:db8::1\"}") << 200 << "2001:db8::1";
    QTest::newRow("not JSON") << QByteArray("203.0.113.7") << 200 << "";
    QTest::newRow("no ip") << QByteArray("{\"address\":\"203.0.113.7\"}") << 200 << "";
    QTest::newRow("ip not an address") << QByteArray("{\"ip\":\"<b>x</b>\"}") << 200 << "";
    QTest::newRow("ip shorthand") << QByteArray("{\"ip\":\"127.1\"}") << 200 << "";
    QTest::newRow("ip a number") << QByteArray("{\"ip\":2130706433}") << 200 << "";
    QTest::newRow("HTTP error") << QByteArray("{\"ip\":\"203.0.113.7\"}") << 500 << "";
    QTest::newRow("too long") << padded("{\"ip\":\"203.0.113.7\"}") << 200 << "";
}

void TestDateTimeManager::publicAddress()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QString, ip);

    stub->answer(AddressPath, body, status);
    stub->received.clear();
    DateTimeManager mgr;
    point(mgr);
    // The spy is armed before the request so an early emission is not missed.
    QSignalSpy available(&mgr, &DateTimeManager::publicIpAvailable);
    QVERIFY(mgr.requestPublicIp());
    // Failed lookups also signal once, with an empty string, so every row can wait for the signal.
    QVERIFY(available.wait(20000));
    QCOMPARE(available.at(0).at(0).toString(), ip);
    // The configured URL has no query; the "format=json" query is added by the manager.
    QCOMPARE(stub->received, QStringList{ AddressPath + "?format=json" });

    // The request has ended with its one signal: the next is taken and ends with one too.
    stub->answer(AddressPath, "{\"ip\":\"198.51.100.1\"}");
    QVERIFY(mgr.requestPublicIp());
    // QTRY polls because the second emission arrives asynchronously; the count check after it
    // shows that no third one followed.
    QTRY_COMPARE_WITH_TIMEOUT(available.count(), 2, 20000);
    QCOMPARE(available.at(1).at(0).toString(), QString("198.51.100.1"));
    QCOMPARE(available.count(), 2);
}

void TestDateTimeManager::country_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("code");

    // Only status "success" with a two-letter upper-case countryCode is accepted. The extra
    // "query" field is ignored.
    QTest::newRow("success") << QByteArray("{\"status\":\"success\",\"countryCode\":\"ES\",\"query\":\"x\"}") << 200
                             << "ES";
    QTest::newRow("status fail") << QByteArray("{\"status\":\"fail\",\"countryCode\":\"ES\"}") << 200 << "";
    QTest::newRow("no status") << QByteArray("{\"countryCode\":\"ES\"}") << 200 << "";
    QTest::newRow("no code") << QByteArray("{\"status\":\"success\"}") << 200 << "";
    QTest::newRow("lower-case code") << QByteArray("{\"status\":\"success\",\"countryCode\":\"es\"}") << 200 << "";
    QTest::newRow("three letters") << QByteArray("{\"status\":\"success\",\"countryCode\":\"ESP\"}") << 200 << "";
    QTest::newRow("markup") << QByteArray("{\"status\":\"success\",\"countryCode\":\"<b>\"}") << 200 << "";
    QTest::newRow("not JSON") << QByteArray("<html>ES</html>") << 200 << "";
    QTest::newRow("HTTP error") << QByteArray("{\"status\":\"success\",\"countryCode\":\"ES\"}") << 404 << "";
    QTest::newRow("too long") << padded("{\"status\":\"success\",\"countryCode\":\"ES\"}") << 200 << "";
}

void TestDateTimeManager::country()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QString, code);

    stub->answer(CountryPath, body, status);
    stub->received.clear();
    DateTimeManager mgr;
    point(mgr);
    QSignalSpy available(&mgr, &DateTimeManager::timeZoneAvailable);
    QVERIFY(mgr.requestTimeZone(Address));
    QVERIFY(available.wait(20000));
    QCOMPARE(available.at(0).at(0).toString(), code);
    // The address goes into the path after "/json/", with no query added.
    QCOMPARE(stub->received, QStringList{ CountryPath });

    stub->answer("/json/2001:db8::1", "{\"status\":\"success\",\"countryCode\":\"FR\"}");
    // Given in upper case, but the stub only answers the lower-case path. So the signalled "FR"
    // shows the address is sent in lower case; otherwise the stub's 404 would give an empty code.
    QVERIFY(mgr.requestTimeZone("2001:DB8::1"));
    QTRY_COMPARE_WITH_TIMEOUT(available.count(), 2, 20000);
    QCOMPARE(available.at(1).at(0).toString(), QString("FR"));
    QCOMPARE(available.count(), 2);
}

void TestDateTimeManager::addressesThatWouldChangeTheRequest_data()
{
    QTest::addColumn<QString>("ip");
    // Texts that would add path segments, a query or a fragment, carry surrounding spaces, use
    // partial or non-standard address forms, a scope suffix or a host name, or hold an escaped
    // character.
    for (const char* text : { "", "../admin", "203.0.113.7/../../admin", "203.0.113.7?x=1", "203.0.113.7#x",
                              " 203.0.113.7", "203.0.113.7 ", "203.0.113", "0x7f.1", "fe80::1%eth0",
                              "fe80::1%2fadmin", "localhost", "203.0.113.7%00" })
        QTest::addRow("'%s'", text) << QString(text);
}

void TestDateTimeManager::addressesThatWouldChangeTheRequest()
{
    QFETCH(QString, ip);
    stub->received.clear();
    DateTimeManager mgr;
    point(mgr);
    QSignalSpy available(&mgr, &DateTimeManager::timeZoneAvailable);
    // Refused at once: requestTimeZone returns false and sends nothing.
    QVERIFY(!mgr.requestTimeZone(ip));
    // Nothing went out and nothing is pending: a good request is taken and is the only one.
    stub->answer(CountryPath, "{\"status\":\"success\",\"countryCode\":\"ES\"}");
    // oneRequestAtATime shows a pending request makes a new one return false, so acceptance here
    // proves the refusal left nothing pending.
    QVERIFY(mgr.requestTimeZone(Address));
    QVERIFY(available.wait(20000));
    QCOMPARE(stub->received, QStringList{ CountryPath });
}

void TestDateTimeManager::oneRequestAtATime()
{
    stub->answer(AddressPath, "{\"ip\":\"203.0.113.7\"}");
    stub->answer(CountryPath, "{\"status\":\"success\",\"countryCode\":\"ES\"}");
    stub->received.clear();
    DateTimeManager mgr;
    point(mgr);
    QSignalSpy ip(&mgr, &DateTimeManager::publicIpAvailable);
    QSignalSpy country(&mgr, &DateTimeManager::timeZoneAvailable);
    QVERIFY(mgr.requestPublicIp());
    QVERIFY(!mgr.requestPublicIp());
    // While the address lookup is pending, the other kind of lookup is refused too, not only a
    // second of the same kind.
    QVERIFY(!mgr.requestTimeZone(Address));
    QVERIFY(ip.wait(20000));
    QCOMPARE(ip.at(0).at(0).toString(), Address);
    QVERIFY(mgr.requestTimeZone(Address));
    QVERIFY(country.wait(20000));
    QCOMPARE(ip.count(), 1);
    QCOMPARE(country.count(), 1);
    QCOMPARE(stub->received, QStringList({ AddressPath + "?format=json", CountryPath }));
}

void TestDateTimeManager::unreachableOrUntrustedServiceThenAnother()
{
    // A loopback port with nothing listening; 0 means none could be found.
    const quint16 closed = PeerSilentHost::closedPort();
    QVERIFY(closed != 0);
    stub->answer(AddressPath, "{\"ip\":\"203.0.113.7\"}");

    DateTimeManager mgr;
    point(mgr);
    QSignalSpy ip(&mgr, &DateTimeManager::publicIpAvailable);
    // Overrides the stub URL that point() set, so this request fails to connect and still signals
    // once, with an empty address.
    mgr.setPublicAddressUrl(QUrl(QString("https://127.0.0.1:%1/ip").arg(closed)));
    QVERIFY(mgr.requestPublicIp());
    QVERIFY(ip.wait(20000));
    QCOMPARE(ip.at(0).at(0).toString(), QString());

    // The stub's certificate is trusted only where a test says so.
    mgr.setPublicAddressUrl(stub->url(AddressPath));
    // The default configuration does not trust the generated certificate, so the handshake fails
    // and the lookup signals empty.
    mgr.setSslConfiguration(QSslConfiguration::defaultConfiguration());
    QVERIFY(mgr.requestPublicIp());
    QTRY_COMPARE_WITH_TIMEOUT(ip.count(), 2, 20000);
    QCOMPARE(ip.at(1).at(0).toString(), QString());

    // The same manager now succeeds, so neither failure left a pending request behind.
    mgr.setSslConfiguration(certificate.trustingConfiguration());
    QVERIFY(mgr.requestPublicIp());
    QTRY_COMPARE_WITH_TIMEOUT(ip.count(), 3, 20000);
    QCOMPARE(ip.at(2).at(0).toString(), Address);
    QCOMPARE(ip.count(), 3);
}

// Runs with a QCoreApplication; the spies' waits drive its event loop.
QTEST_GUILESS_MAIN(TestDateTimeManager)
#include "tst_datetimemanager.moc"
