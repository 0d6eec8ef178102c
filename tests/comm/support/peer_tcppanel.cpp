/*
 * Serves one TCP client on loopback. Received bytes are fed to the panel script, and the script's
 * output and close requests go back to the current client.
 */
#include "peer_tcppanel.h"

PeerTcpPanel::PeerTcpPanel(QObject* parent)
    : QObject(parent)
{
    connect(&server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* next = server.nextPendingConnection()) {
            ++accepted;
            // A newer client replaces the older one, which is aborted; accepted still counts every
            // connection.
            if (socket)
                socket->abort();
            socket = next;
            // The lambda captures next, so bytes from the socket that sent them are fed even after
            // a newer client has taken over.
            connect(next, &QTcpSocket::readyRead, this, [this, next] { script.feed(next->readAll()); });
        }
    });
    connect(&script, &PeerPanelScript::output, this, &PeerTcpPanel::send);
    connect(&script, &PeerPanelScript::closeRequested, this, [this] {
        if (socket)
            socket->close();
    });
}

bool PeerTcpPanel::listen()
{
    return server.listen(QHostAddress::LocalHost, 0);
}

void PeerTcpPanel::send(const QByteArray& bytes)
{
    if (socket)
        socket->write(bytes);
}
