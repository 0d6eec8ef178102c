#pragma once

#include "peer_panelscript.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

// A panel on TCP, listening on the IPv4 loopback; one client at a time.
class PeerTcpPanel : public QObject
{
    Q_OBJECT
public:
    explicit PeerTcpPanel(QObject* parent = nullptr);

    bool listen();
    quint16 port() const { return server.serverPort(); }
    PeerPanelScript& panel() { return script; }
    QTcpSocket* client() const { return socket; }
    int connections() const { return accepted; }

    // Writes bytes to the client as they are.
    void send(const QByteArray& bytes);

private:
    QTcpServer server;
    PeerPanelScript script;
    QPointer<QTcpSocket> socket;
    int accepted = 0;
};
