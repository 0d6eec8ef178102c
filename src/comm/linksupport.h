#pragma once

#include <QByteArray>
#include <QString>
#include <QSslConfiguration>
#include <QTimer>
#include <QtGlobal>

#include <functional>

class QIODevice;
class QObject;
class QSerialPort;
class QTcpSocket;
class QWebSocket;

// Pieces shared by the device-backed transports.
namespace LinkSupport {

// Whether text names a network host: four dotted numbers of 0 to 255, an IPv6 address, or
// a host name whose last label is not a number. The address parser also takes "47001" or
// "10.1" as an IPv4 address, which is never what a user who typed them meant.
bool hostNameValid(const QString& text);

// Bytes taken from a device per read; the device holds no more than this either, so a
// peer that floods the link cannot grow memory here (the frame decoder bounds the rest).
constexpr qint64 ReadChunk = 64 * 1024;

// Largest WebSocket message (and frame) accepted: one frame of the largest size the
// decoder takes, every byte escaped, plus its delimiters.
qint64 maxMessageSize();

// A panel-link WebSocket: protocol version 13, empty origin, bounded messages, the given
// TLS settings.
QWebSocket* newWebSocket(const QSslConfiguration& ssl, QObject* parent);

// Whether a write that returned n for the frame ba counts as done (a partial write does).
inline bool written(qint64 n, const QByteArray& ba)
{
    return n > 0 || (n == 0 && ba.isEmpty());
}

// Writes one frame as one binary message; flushes when asked and the send did not fail.
// Returns what is left unsent: empty when written, the whole frame when not.
QByteArray sendMessage(QWebSocket* socket, const QByteArray& ba, bool flush);

// Writes one frame with one device write; the same result as sendMessage.
QByteArray writeDevice(QIODevice* device, const QByteArray& ba, bool flush);

// Takes a device off the link: it says nothing more to owner, is closed, and is deleted
// once control is back in the event loop (a link may close inside one of its signals).
// The pointer is cleared; the next open makes a new device.
void retire(QWebSocket*& socket, QObject* owner);
void retire(QTcpSocket*& socket, QObject* owner);
void retire(QSerialPort*& port, QObject* owner);

// The single-shot connect timer of a network link, made and wired on first use only.
template <class Owner>
QTimer* connectTimer(QTimer*& timer, Owner* owner, void (Owner::*onTimeout)())
{
    if (!timer) {
        timer = new QTimer(owner);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, owner, onTimeout);
    }
    return timer;
}

// Hands everything the device has received to deliver, at most ReadChunk bytes at a time.
void drain(QIODevice* device, const std::function<void(const QByteArray&)>& deliver);

} // namespace LinkSupport
