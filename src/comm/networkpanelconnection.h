#pragma once

#include "comm/panelconnection.h"

#include <QAbstractSocket>

class QTcpSocket;
class QTimer;

// Panel link over a TCP socket.
class NetworkPanelConnection : public PanelConnection
{
    Q_OBJECT
public:
    explicit NetworkPanelConnection(QObject* parent = nullptr);

public:
    using PanelConnection::readyRead;
    using PanelConnection::sendFrame;

public slots:
    // url: host name or address; port: TCP port. The other arguments are not used.
    void open(const QString& url, int port, const QString& user, const QString& password,
              const QString& panelId) override;
    void close() override;
    void socketConnected();
    void errorOcurred(QAbstractSocket::SocketError error);
    void readyRead();
    void connectionTimeoutSlot();
    void sendFrame(const QByteArray& ba, bool flush) override;

private:
    QTcpSocket* socket = nullptr;
    QTimer* connectTimer = nullptr;
};
