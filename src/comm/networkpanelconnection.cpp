/*
 * TCP transport of a panel link: open() checks the host, makes and wires the socket once, starts
 * the single-shot connect timer and connects, and the first of socketConnected(), errorOcurred()
 * or connectionTimeoutSlot() settles the attempt. close() retires the socket, so each later open()
 * makes a fresh one.
 */
#include "comm/networkpanelconnection.h"

#include "comm/linksupport.h"

#include <QDebug>
#include <QTcpSocket>
#include <QTimer>

NetworkPanelConnection::NetworkPanelConnection(QObject* parent)
    : PanelConnection(parent)
{
}

void NetworkPanelConnection::open(const QString& url, int port, const QString& user,
                                  const QString& password, const QString& panelId)
{
    Q_UNUSED(user)
    Q_UNUSED(password)
    Q_UNUSED(panelId)
    // Refused here, not left to the resolver, which takes a bare number as an IPv4 address.
    if (!LinkSupport::hostNameValid(url)) {
        qWarning() << Q_FUNC_INFO << "not a host address:" << url;
        // Queued so receivers get the error after open() has returned, as they would a socket
        // failure.
        QMetaObject::invokeMethod(this, [this]() { emit errorComm(ERROR_OPENING_PORT); }, Qt::QueuedConnection);
        return;
    }
    setStatus(CONNECTING);

    // Signals are wired when an object is made, never again on a later open.
    if (!socket) {
        socket = new QTcpSocket(this);
        // Caps the socket's own buffer at the same bound drain() reads with.
        socket->setReadBufferSize(LinkSupport::ReadChunk);
        connect(socket, &QTcpSocket::connected, this, &NetworkPanelConnection::socketConnected);
        connect(socket, &QTcpSocket::errorOccurred, this, &NetworkPanelConnection::errorOcurred);
        connect(socket, &QTcpSocket::readyRead, this, qOverload<>(&NetworkPanelConnection::readyRead));
    }

    // Started before connecting, so an attempt that never answers is still ended by
    // connectionTimeoutSlot().
    LinkSupport::connectTimer(connectTimer, this, &NetworkPanelConnection::connectionTimeoutSlot)->start(getTimeout());
    qDebug() << Q_FUNC_INFO << "Connecting to" << url << ":" << port;
    if (socket->state() != QAbstractSocket::UnconnectedState)
        socket->abort();
    socket->connectToHost(url, quint16(port), QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

void NetworkPanelConnection::socketConnected()
{
    connectTimer->stop();
    setStatus(CONNECTED);
    // Sends small frames at once instead of holding them back to coalesce.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    emit connected();
}

void NetworkPanelConnection::connectionTimeoutSlot()
{
    qWarning() << Q_FUNC_INFO << "no connection within" << getTimeout() << "ms";
    // close() ends in the shared close, so disconnected() is emitted before the error.
    close();
    emit errorComm(ERROR_OPENING_PORT);
}

void NetworkPanelConnection::errorOcurred(QAbstractSocket::SocketError error)
{
    qWarning() << Q_FUNC_INFO << error << (socket ? socket->errorString() : QString());
    // A failed attempt is reported once, now; the connect timer must not report it again.
    const bool opening = getStatus() == CONNECTING;
    // close() sets NOT_CONNECTED, so the status is read before it; an error on an established link
    // only closes it.
    close();
    if (opening)
        emit errorComm(ERROR_OPENING_PORT);
}

void NetworkPanelConnection::readyRead()
{
    LinkSupport::drain(socket, [this](const QByteArray& chunk) { emit bytesAvailable(chunk); });
}

void NetworkPanelConnection::close()
{
    if (connectTimer)
        connectTimer->stop();
    LinkSupport::retire(socket, this);
    PanelConnection::close();
}

void NetworkPanelConnection::sendFrame(const QByteArray& ba, bool flush)
{
    // writeDevice returns what stayed unsent, and sendResult turns that into frameSent() or
    // errorComm(ERROR_TX) before this returns.
    sendResult(LinkSupport::writeDevice(socket, ba, flush));
}
