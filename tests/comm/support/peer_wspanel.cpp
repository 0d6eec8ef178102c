/*
 * Serves one WebSocket client on loopback, with TLS when a configuration is given. Every binary or
 * text message is recorded and fed to the panel script, and the script's output goes back as
 * binary messages.
 */
#include "peer_wspanel.h"

PeerWsPanel::PeerWsPanel(const QSslConfiguration& tls, QObject* parent)
    : QObject(parent)
    , secure(!tls.isNull())
    , server(QStringLiteral("panel"), secure ? QWebSocketServer::SecureMode : QWebSocketServer::NonSecureMode)
{
    if (secure)
        server.setSslConfiguration(tls);
    connect(&server, &QWebSocketServer::newConnection, this, [this] {
        while (QWebSocket* next = server.nextPendingConnection()) {
            ++accepted;
            // A newer client replaces the older one, which is aborted; accepted counts them all.
            if (socket)
                socket->abort();
            socket = next;
            connect(next, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray& m) {
                received << m;
                script.feed(m);
            });
            connect(next, &QWebSocket::textMessageReceived, this, [this](const QString& m) {
                // Text messages are fed as UTF-8 too, so the script decodes them like binary ones.
                received << m.toUtf8();
                script.feed(m.toUtf8());
            });
        }
    });
    connect(&script, &PeerPanelScript::output, this, &PeerWsPanel::sendBinary);
    connect(&script, &PeerPanelScript::closeRequested, this, [this] {
        if (socket)
            socket->close();
    });
}

bool PeerWsPanel::listen()
{
    return server.listen(QHostAddress::LocalHost, 0);
}

QString PeerWsPanel::url() const
{
    // No port is included; callers pair this with port().
    return QStringLiteral("%1://127.0.0.1").arg(secure ? QStringLiteral("wss") : QStringLiteral("ws"));
}

void PeerWsPanel::sendBinary(const QByteArray& bytes)
{
    // Sends nothing when no client is connected or it has been deleted.
    if (socket)
        socket->sendBinaryMessage(bytes);
}

void PeerWsPanel::sendText(const QString& text)
{
    if (socket)
        socket->sendTextMessage(text);
}
