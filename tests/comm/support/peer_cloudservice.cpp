/*
 * Plays the cloud service for the link tests, over TLS on one loopback port. handleRequest records
 * each REST request and picks an answer in a fixed order: held silent, relay upgrade, status
 * override, body override, then the built-in routes for login, account, open and connection
 * delete. A relay upgrade is stored only in relayRequests and handed to acceptRelay, which keeps
 * one socket in relay. That socket's first binary message must carry the login access token. After
 * that every message is fed to the panel script, whose output and close requests go back over the
 * same socket.
 */
#include "peer_cloudservice.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QMetaEnum>

namespace {
// Every open path also starts with RelayPrefix, so each relay test below must also rule out
// OpenPrefix.
const QString OpenPrefix = QStringLiteral("/vyr/oxu/");
const QString OpenSuffix = QStringLiteral("/open");
const QString RelayPrefix = QStringLiteral("/vyr/");
} // namespace

// Header names match without regard to case and the first match wins; a missing header gives an
// empty array.
QByteArray PeerCloudService::Request::header(const QByteArray& name) const
{
    for (const auto& h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return QByteArray();
}

QJsonObject PeerCloudService::Request::json() const
{
    // A body that is not a JSON object gives an empty object.
    return QJsonDocument::fromJson(body).object();
}

PeerCloudService::PeerCloudService(const QSslConfiguration& tls, QObject* parent)
    : QAbstractHttpServer(parent)
{
    sslSetup(tls);
    // /auth/me answers with these panels in this order, unless bodyFor holds a raw answer for it.
    panels = QJsonArray{
        QJsonObject{ { QStringLiteral("code"), QStringLiteral("P-100") }, { QStringLiteral("name"), QStringLiteral("Hall") },
                     { QStringLiteral("id"), 1 }, { QStringLiteral("facilityId"), 7 },
                     { QStringLiteral("facilityName"), QStringLiteral("Depot") } },
        QJsonObject{ { QStringLiteral("code"), QStringLiteral("P-200") }, { QStringLiteral("name"), QStringLiteral("Annex") },
                     { QStringLiteral("id"), 2 }, { QStringLiteral("facilityId"), 7 },
                     { QStringLiteral("facilityName"), QStringLiteral("Depot") } },
    };
    connect(this, &QAbstractHttpServer::newWebSocketConnection, this, &PeerCloudService::acceptRelay);
    // relay is a QPointer, so it reads null when no socket has come or the socket was deleted;
    // output is then dropped.
    connect(&script, &PeerPanelScript::output, this, [this](const QByteArray& bytes) {
        if (relay)
            relay->sendBinaryMessage(bytes);
    });
    connect(&script, &PeerPanelScript::closeRequested, this, [this] {
        if (relay)
            relay->close();
    });
}

quint16 PeerCloudService::start()
{
    // Port 0 lets the system choose a free port; listen returns 0 when it fails, which init
    // checks.
    portNumber = listen(QHostAddress::LocalHost, 0);
    return portNumber;
}

QStringList PeerCloudService::paths() const
{
    QStringList list;
    for (const Request& r : received)
        list << r.method + QLatin1Char(' ') + r.path;
    return list;
}

QString PeerCloudService::accessToken() const
{
    return loginAnswer.value(QStringLiteral("accessToken")).toString();
}

bool PeerCloudService::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    Request r;
    // The method's enum key is upper-cased, so Post is recorded as "POST" and paths() reads like
    // "POST /auth/login".
    const char* method = QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(request.method()));
    r.method = QString::fromLatin1(method).toUpper();
    // FullyEncoded keeps escapes as sent, so a panel code "a/b c?d" stays one segment:
    // "/vyr/oxu/a%2Fb%20c%3Fd/open".
    r.path = request.url().path(QUrl::FullyEncoded);
    r.headers = request.headers();
    r.body = request.body();
    emit requestReceived(r.path);

    // A path held silent gets no answer. A relay upgrade is refused here, so that the
    // base class leaves it to missingHandler, which stays silent too.
    if (silentPaths.contains(r.path)) {
        received << r;
        // For example, a silent "/vyr/relay-789" returns false, while a silent
        // "/vyr/oxu/P-100/open" returns true with no answer written, so the client waits until its
        // own time-out.
        return !r.path.startsWith(RelayPrefix) || r.path.startsWith(OpenPrefix);
    }
    // The relay socket: the base class upgrades the connection once this returns true.
    if (r.path.startsWith(RelayPrefix) && !r.path.startsWith(OpenPrefix)
        && request.value(QByteArrayLiteral("upgrade")).compare("websocket", Qt::CaseInsensitive) == 0) {
        // Upgrades are not added to received, so paths() and requests() show only REST calls.
        relayRequests << r.path;
        return true;
    }
    received << r;

    QHttpServerResponder responder = makeResponder(request, socket);
    using Status = QHttpServerResponder::StatusCode;
    // value() gives 0 for an absent path, so only an explicit 204 is answered without a body.
    if (statusFor.value(r.path) == int(Status::NoContent)) {
        responder.write(Status::NoContent);
        return true;
    }
    if (statusFor.contains(r.path)) {
        // Any other overriding status is answered with the body "{}".
        responder.write(QByteArrayLiteral("{}"), QByteArrayLiteral("application/json"), Status(statusFor.value(r.path)));
        return true;
    }
    // A raw body is used only when no status override exists for the path, and it is sent with
    // status 200.
    if (bodyFor.contains(r.path)) {
        responder.write(bodyFor.value(r.path), QByteArrayLiteral("application/json"));
        return true;
    }
    // The expected token is read from loginAnswer, so a test that changes loginAnswer also changes
    // which bearer header is accepted.
    const bool authorised = r.header("Authorization") == "Bearer " + accessToken().toUtf8();

    if (r.path == QLatin1String("/auth/login") && r.method == QLatin1String("POST")) {
        const QJsonObject body = r.json();
        // A wrong user name or password gets 401 with no body.
        if (body.value(QStringLiteral("username")).toString() != user
            || body.value(QStringLiteral("password")).toString() != password) {
            responder.write(Status::Unauthorized);
            return true;
        }
        responder.write(QJsonDocument(loginAnswer));
    } else if (r.path == QLatin1String("/auth/me") && r.method == QLatin1String("GET")) {
        if (!authorised)
            responder.write(Status::Unauthorized);
        else
            responder.write(QJsonDocument(QJsonObject{ { QStringLiteral("panels"), panels } }));
    } else if (r.path.startsWith(OpenPrefix) && r.path.endsWith(OpenSuffix) && r.method == QLatin1String("POST")) {
        QJsonObject answer;
        // With an empty connectionCode the answer is "{}", which the link must treat as having no
        // code.
        if (!connectionCode.isEmpty())
            answer.insert(QStringLiteral("connectionCode"), connectionCode);
        if (!authorised)
            responder.write(Status::Unauthorized);
        else
            responder.write(QJsonDocument(answer));
    } else if (r.path == QLatin1String("/admin/connections") && r.method == QLatin1String("DELETE")) {
        // The delete route does not check the bearer header and always answers with an empty
        // object.
        responder.write(QJsonDocument(QJsonObject{}));
    } else {
        // An unknown path, or a known path with another method, gets 404.
        responder.write(Status::NotFound);
    }
    return true;
}

void PeerCloudService::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    // Reached for an upgrade that handleRequest refused because its path is silent; writing
    // nothing keeps the client waiting.
    if (silentPaths.contains(request.url().path(QUrl::FullyEncoded)))
        return;
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}

void PeerCloudService::acceptRelay()
{
    while (hasPendingWebSocketConnections()) {
        // Ownership leaves the unique_ptr, and the parent makes the service delete the socket.
        QWebSocket* next = nextPendingWebSocketConnection().release();
        next->setParent(this);
        // Only one relay is kept. An earlier socket is aborted, and the new one becomes relay even
        // if its path is then refused.
        if (relay)
            relay->abort();
        relay = next;
        relayAuthorised = false;
        // Only the code this service gave out opens a relay.
        const QString expected = RelayPrefix + QString::fromLatin1(QUrl::toPercentEncoding(connectionCode));
        if (next->requestUrl().path(QUrl::FullyEncoded) != expected) {
            next->close();
            continue;
        }
        connect(next, &QWebSocket::binaryMessageReceived, this, [this, next](const QByteArray& m) {
            // Every message is recorded, including the token message, so after one batch of three
            // commands the list holds four.
            relayReceived << m;
            if (relayAuthorised) {
                script.feed(m);
                return;
            }
            // Until authorisation, a message that is not a JSON object carrying the current access
            // token closes the socket.
            const QJsonObject first = QJsonDocument::fromJson(m).object();
            if (first.value(QStringLiteral("token")).toString() != accessToken()) {
                next->close();
                return;
            }
            relayAuthorised = true;
        });
    }
}
