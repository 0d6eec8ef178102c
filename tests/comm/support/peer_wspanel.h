#pragma once

#include "peer_panelscript.h"

#include <QPointer>
#include <QSslConfiguration>
#include <QWebSocket>
#include <QWebSocketServer>

// A panel behind a WebSocket server on the IPv4 loopback, plain or TLS; one client at a
// time. Every binary message it receives is fed to the panel script.
class PeerWsPanel : public QObject
{
    Q_OBJECT
public:
    // With a server configuration the server speaks TLS (wss).
    explicit PeerWsPanel(const QSslConfiguration& tls = QSslConfiguration(), QObject* parent = nullptr);

    bool listen();
    // "ws://127.0.0.1" or "wss://127.0.0.1", without the port.
    QString url() const;
    quint16 port() const { return server.serverPort(); }
    PeerPanelScript& panel() { return script; }
    QWebSocket* client() const { return socket; }
    int connections() const { return accepted; }
    // Every message received, as it came (text messages as UTF-8).
    const QList<QByteArray>& messages() const { return received; }

    void sendBinary(const QByteArray& bytes);
    void sendText(const QString& text);

private:
    bool secure;
    QWebSocketServer server;
    PeerPanelScript script;
    QPointer<QWebSocket> socket;
    QList<QByteArray> received;
    int accepted = 0;
};
