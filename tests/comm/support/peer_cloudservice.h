#pragma once

#include "peer_panelscript.h"

#include <QAbstractHttpServer>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QSslConfiguration>
#include <QWebSocket>

class QHttpServerRequest;

// The cloud relay service on the IPv4 loopback over TLS: the REST calls of the account
// and, on the same port, the relay WebSocket, which takes the access token as its first
// message and then carries frames to and from a scripted panel.
class PeerCloudService : public QAbstractHttpServer
{
    Q_OBJECT
public:
    struct Request
    {
        QString method;
        QString path; // as sent, percent-encoding kept
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        QByteArray header(const QByteArray& name) const;
        QJsonObject json() const;
    };

    explicit PeerCloudService(const QSslConfiguration& tls, QObject* parent = nullptr);

    quint16 start();
    quint16 port() const { return portNumber; }

    // What the service answers; tests change these before the calls.
    QString user = QStringLiteral("installer");
    QString password = QStringLiteral("s3cret-pass");
    QJsonObject loginAnswer{ { QStringLiteral("accessToken"), QStringLiteral("access-123") },
                             { QStringLiteral("refreshToken"), QStringLiteral("refresh-456") } };
    QJsonArray panels;
    QString connectionCode = QStringLiteral("relay-789"); // empty: the open answer lacks it
    QHash<QString, int> statusFor;     // path -> HTTP status answered instead (204: no body)
    QHash<QString, QByteArray> bodyFor; // path -> raw body answered with status 200
    QSet<QString> silentPaths;          // paths never answered

    const QList<Request>& requests() const { return received; }
    QStringList paths() const;
    PeerPanelScript& panel() { return script; }
    // Relay side: the path each relay socket asked for, and every message, in order.
    const QStringList& relayPaths() const { return relayRequests; }
    const QList<QByteArray>& relayMessages() const { return relayReceived; }
    QWebSocket* relayClient() const { return relay; }

signals:
    // A REST request has arrived (silent ones too), before any answer is written.
    void requestReceived(const QString& path);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    void acceptRelay();
    QString accessToken() const;

    quint16 portNumber = 0;
    PeerPanelScript script;
    QList<Request> received;
    QStringList relayRequests;
    QList<QByteArray> relayReceived;
    QPointer<QWebSocket> relay;
    bool relayAuthorised = false;
};
