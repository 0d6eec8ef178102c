/*
 * Opens a WebSocket to url, with ":port" added unless it is -1. The socket is made once with the
 * stored TLS settings and reused. Binary and text messages are both passed on as bytesAvailable
 * bytes. A connect timer bounds each attempt: socketConnected stops it, while a timeout, socket
 * error or disconnect during CONNECTING closes the link and emits errorComm. After connecting, a
 * disconnect only closes.
 */
#include "comm/webpanelconnection.h"

#include "comm/linksupport.h"

#include <QDebug>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

WebPanelConnection::WebPanelConnection(QObject* parent)
    : PanelConnection(parent)
    , sslConfig(QSslConfiguration::defaultConfiguration())
{
}

void WebPanelConnection::setSslConfiguration(const QSslConfiguration& config)
{
    sslConfig = config;
    // New settings also reach a socket that already exists. Otherwise they are used when the
    // socket is made.
    if (socket)
        socket->setSslConfiguration(config);
}

void WebPanelConnection::open(const QString& url, int port, const QString& user,
                              const QString& password, const QString& panelId)
{
    Q_UNUSED(user)
    Q_UNUSED(password)
    Q_UNUSED(panelId)
    setStatus(CONNECTING);

    QString target = url;
    if (port != -1)
        target += QLatin1Char(':') + QString::number(port);
    qDebug() << Q_FUNC_INFO << "Connecting to:" << target;

    if (!socket) {
        socket = LinkSupport::newWebSocket(sslConfig, this);
        connect(socket, &QWebSocket::connected, this, &WebPanelConnection::socketConnected);
        connect(socket, &QWebSocket::disconnected, this, &WebPanelConnection::disconnectedError);
        connect(socket, &QWebSocket::binaryMessageReceived, this, &PanelConnection::bytesAvailable);
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this](const QString& text) { emit bytesAvailable(text.toUtf8()); });
        connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
                &WebPanelConnection::socketError);
    }
    // The timer is restarted with getTimeout on every open.
    LinkSupport::connectTimer(connectTimer, this, &WebPanelConnection::connectionTimeoutSlot)->start(getTimeout());
    socket->open(QUrl(target));
}

void WebPanelConnection::socketConnected()
{
    connectTimer->stop();
    setStatus(CONNECTED);
    emit connected();
}

void WebPanelConnection::connectionTimeoutSlot()
{
    qWarning() << Q_FUNC_INFO << "no connection within" << getTimeout() << "ms";
    close();
    emit errorComm(ERROR_OPENING_PORT);
}

void WebPanelConnection::openFailed()
{
    // Reported once, now; the connect timer must not report the same attempt again.
    close();
    emit errorComm(ERROR_OPENING_PORT);
}

void WebPanelConnection::socketError(QAbstractSocket::SocketError error)
{
    qWarning() << Q_FUNC_INFO << "socket error" << error << (socket ? socket->errorString() : QString());
    // Errors after the connection is up are only logged here. Closing is then left to
    // disconnectedError.
    if (getStatus() == CONNECTING)
        openFailed();
}

void WebPanelConnection::disconnectedError()
{
    qWarning() << Q_FUNC_INFO << "disconnected";
    if (getStatus() == CONNECTING)
        openFailed();
    else
        close();
}

void WebPanelConnection::close()
{
    // Stopping the timer here is what keeps openFailed's close from being followed by a timeout
    // report for the same attempt.
    if (connectTimer)
        connectTimer->stop();
    LinkSupport::retire(socket, this);
    PanelConnection::close();
}

void WebPanelConnection::sendFrame(const QByteArray& ba, bool flush)
{
    sendResult(LinkSupport::sendMessage(socket, ba, flush));
}
