/*
 * Helpers shared by the link classes. They check a host name or address, size web-socket message
 * limits from the SLIP parser's maximum frame, write to a socket or device, tear down a socket or
 * serial port, and read received data into a callback. The write helpers return an empty array on
 * success and the whole input otherwise, so a caller can keep the bytes for another try.
 */
#include "comm/linksupport.h"

#include "comm/myslipparser.h"

#include <QAbstractSocket>
#include <QHostAddress>
#include <QIODevice>
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>
#include <QSerialPort>
#include <QTcpSocket>
#include <QWebSocket>

#include <utility>

namespace LinkSupport {

bool hostNameValid(const QString& text)
{
    static const QRegularExpression dottedQuad(
        QStringLiteral("^((25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])\\.){3}(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])$"));
    static const QRegularExpression label(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?$"));
    // What the resolver reads as a number (decimal or 0x hexadecimal) names no host.
    static const QRegularExpression number(QStringLiteral("^([0-9]+|0[xX][0-9A-Fa-f]*)$"));
    if (dottedQuad.match(text).hasMatch())
        return true;
    // Any colon means only an IPv6 address is accepted, so "host:80" is rejected.
    if (text.contains(QLatin1Char(':'))) {
        QHostAddress address;
        return address.setAddress(text) && address.protocol() == QAbstractSocket::IPv6Protocol;
    }
    if (text.isEmpty() || text.size() > 253)
        return false;
    const QStringList labels = text.split(QLatin1Char('.'));
    for (const QString& part : labels) {
        if (!label.match(part).hasMatch())
            return false;
    }
    return !number.match(labels.last()).hasMatch();
}

qint64 maxMessageSize()
{
    // SLIP can escape each byte into two, and a delimiter may sit at each end of the frame.
    return 2 * qint64(MySlipParser::MaxFrameLength) + 2;
}

QWebSocket* newWebSocket(const QSslConfiguration& ssl, QObject* parent)
{
    auto* socket = new QWebSocket(QString(), QWebSocketProtocol::Version13, parent);
    socket->setMaxAllowedIncomingMessageSize(maxMessageSize());
    socket->setMaxAllowedIncomingFrameSize(maxMessageSize());
    socket->setSslConfiguration(ssl);
    return socket;
}

QByteArray sendMessage(QWebSocket* socket, const QByteArray& ba, bool flush)
{
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        return ba;
    const qint64 n = socket->sendBinaryMessage(ba);
    if (!written(n, ba))
        return ba;
    if (flush)
        socket->flush();
    return QByteArray();
}

QByteArray writeDevice(QIODevice* device, const QByteArray& ba, bool flush)
{
    if (!device || !device->isOpen())
        return ba;
    const qint64 n = device->write(ba);
    if (!written(n, ba))
        return ba;
    if (flush) {
        if (auto* socket = qobject_cast<QAbstractSocket*>(device))
            socket->flush();
        else if (auto* port = qobject_cast<QSerialPort*>(device))
            port->flush();
    }
    return QByteArray();
}

void retire(QWebSocket*& socket, QObject* owner)
{
    QWebSocket* old = std::exchange(socket, nullptr);
    if (!old)
        return;
    // Cutting the owner's connections first keeps abort() from emitting into the owner's slots.
    old->disconnect(owner);
    old->abort();
    // Deletion is deferred because this may be called from one of the socket's own signals.
    old->deleteLater();
}

void retire(QTcpSocket*& socket, QObject* owner)
{
    QTcpSocket* old = std::exchange(socket, nullptr);
    if (!old)
        return;
    old->disconnect(owner);
    old->disconnectFromHost();
    old->close();
    old->deleteLater();
}

void retire(QSerialPort*& port, QObject* owner)
{
    QSerialPort* old = std::exchange(port, nullptr);
    if (!old)
        return;
    old->disconnect(owner);
    if (old->isOpen()) {
        old->flush();
        old->close();
    }
    old->deleteLater();
}

void drain(QIODevice* device, const std::function<void(const QByteArray&)>& deliver)
{
    // The receiver may close the link while handling a chunk: check the device each turn.
    QPointer<QIODevice> guard(device);
    while (guard && guard->isOpen() && guard->bytesAvailable() > 0) {
        const QByteArray chunk = guard->read(ReadChunk);
        // An empty read ends the loop even if bytesAvailable() still reports data, so the loop
        // cannot spin.
        if (chunk.isEmpty())
            break;
        deliver(chunk);
    }
}

} // namespace LinkSupport
