#pragma once

#include "comm/panelconnection.h"

#include <QAbstractSocket>
#include <QSslConfiguration>

class QTimer;
class QWebSocket;

// Panel link over a WebSocket (ws or wss); each frame travels as one binary message.
class WebPanelConnection : public PanelConnection
{
    Q_OBJECT
public:
    explicit WebPanelConnection(QObject* parent = nullptr);

    // TLS settings for wss (the trusted authorities among them); the system's by default.
    void setSslConfiguration(const QSslConfiguration& config);
    QSslConfiguration getSslConfiguration() const { return sslConfig; }

public:
    using PanelConnection::sendFrame;

public slots:
    // url: the WebSocket URL; port: added to it as ":port" unless -1. The other arguments
    // are not used.
    void open(const QString& url, int port, const QString& user, const QString& password,
              const QString& panelId) override;
    void close() override;
    void socketConnected();
    void connectionTimeoutSlot();
    void disconnectedError();
    void sendFrame(const QByteArray& ba, bool flush) override;

private:
    void socketError(QAbstractSocket::SocketError error);
    void openFailed();

    QWebSocket* socket = nullptr;
    QTimer* connectTimer = nullptr;
    QSslConfiguration sslConfig;
};
