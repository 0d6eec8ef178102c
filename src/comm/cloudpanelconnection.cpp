/*
 * Opens a panel link through the cloud relay. start points the REST client at the host and port
 * and logs in, and the client's logged signal brings the connection code. cloudLogged then opens
 * the WebSocket at the relay URL, bounded by the connect timer. Once connected, the access token
 * goes out first; after that, frames are sent with sendFrame and binary messages are passed on as
 * bytes. Every failure path ends in close, which drops the REST request, the timer and the socket;
 * an error is emitted only when the link was still being opened, except on connect time-out, which
 * always reports one.
 */
#include "comm/cloudpanelconnection.h"

#include "comm/linksupport.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QTimer>
#include <QWebSocket>

CloudPanelConnection::CloudPanelConnection(QObject* parent)
    : PanelConnection(parent)
    , cloudApi(new CloudApi(this))
    , sslConfig(QSslConfiguration::defaultConfiguration())
{
    connect(cloudApi, &CloudApi::logged, this, &CloudPanelConnection::cloudLogged);
    connect(cloudApi, &CloudApi::error, this, &CloudPanelConnection::cloudError);
}

void CloudPanelConnection::setRequestTimeout(int ms)
{
    cloudApi->setRequestTimeout(ms);
}

void CloudPanelConnection::setSslConfiguration(const QSslConfiguration& config)
{
    // Kept for a socket made later, and handed to the REST client and any current socket, so both
    // the REST calls and the relay check the peer with the same settings.
    sslConfig = config;
    cloudApi->setSslConfiguration(config);
    if (socket)
        socket->setSslConfiguration(config);
}

void CloudPanelConnection::start(const QString& host, int hostPort, const QString& user,
                                 const QString& password, const QString& panelId, CloudApi::State next)
{
    url = host;
    port = hostPort;
    setStatus(CONNECTING);
    // The host is shared by every client; its result is not checked here because an unusable host
    // makes login fail at once with an error signal, which reaches cloudError while the status is
    // still CONNECTING.
    CloudApi::setHost(host);
    cloudApi->setPort(hostPort);
    cloudApi->setPanelCode(panelId);
    cloudApi->login(user, password, next);
}

void CloudPanelConnection::open(const QString& host, int hostPort, const QString& user,
                                const QString& password, const QString& panelId)
{
    // After login, the client fetches the panels and opens the relay; an empty panelId makes it
    // take the account's first panel code.
    start(host, hostPort, user, password, panelId, CloudApi::LOGIN_GET_PANELS);
}

void CloudPanelConnection::deleteConnections(const QString& host, int hostPort, const QString& user,
                                             const QString& password)
{
    // After login, the client sends the delete instead of opening a relay, so no panel code is
    // needed and logged is not emitted.
    start(host, hostPort, user, password, QString(), CloudApi::LOGIN_DELETE_CONNECTIONS);
}

void CloudPanelConnection::cloudLogged()
{
    const QUrl relay = cloudApi->relayUrl();
    qDebug() << Q_FUNC_INFO << "Connecting to:" << relay.toString();

    // The socket and its connections are made only when none is held, so a later login reuses them
    // without connecting the slots twice.
    if (!socket) {
        socket = LinkSupport::newWebSocket(sslConfig, this);
        connect(socket, &QWebSocket::connected, this, &CloudPanelConnection::socketConnected);
        connect(socket, &QWebSocket::disconnected, this, &CloudPanelConnection::disconnectedError);
        connect(socket, &QWebSocket::binaryMessageReceived, this, &CloudPanelConnection::binaryDataAvailable);
        connect(socket, &QWebSocket::handshakeInterruptedOnError, this, &CloudPanelConnection::onHandShakeError);
        connect(socket, &QWebSocket::sslErrors, this, &CloudPanelConnection::onSslErrors);
        connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
                &CloudPanelConnection::onSocketError);
    }
    // Bounds the WebSocket opening to connectTimeout ms; socketConnected stops the timer, and on
    // expiry connectionTimeoutSlot closes the link and reports an error.
    LinkSupport::connectTimer(connectTimer, this, &CloudPanelConnection::connectionTimeoutSlot)->start(connectTimeout);
    socket->open(relay);
}

void CloudPanelConnection::socketConnected()
{
    connectTimer->stop();
    setStatus(CONNECTED);
    // The relay takes the access token first, as one unframed message.
    const QJsonObject token{ { QStringLiteral("token"), cloudApi->getAccessToken() } };
    socket->sendBinaryMessage(QJsonDocument(token).toJson(QJsonDocument::Compact));
    emit connected();
}

void CloudPanelConnection::connectionTimeoutSlot()
{
    qWarning() << Q_FUNC_INFO << "relay not connected within" << connectTimeout << "ms";
    close();
    emit errorComm(ERROR_OPENING_PORT);
}

void CloudPanelConnection::relayLost()
{
    // A relay that fails while being opened is reported once, now (the connect timer
    // stops with the close); one that drops later ends the link.
    const bool opening = getStatus() == CONNECTING;
    close();
    if (opening)
        emit errorComm(ERROR_OPENING_PORT);
}

void CloudPanelConnection::disconnectedError()
{
    qWarning() << Q_FUNC_INFO << "disconnected";
    relayLost();
}

void CloudPanelConnection::dataAvailable(const QString& data)
{
    qDebug() << Q_FUNC_INFO << data.size() << "characters";
    emit bytesAvailable(data.toUtf8());
}

void CloudPanelConnection::binaryDataAvailable(const QByteArray& data)
{
    emit bytesAvailable(data);
}

void CloudPanelConnection::onSslErrors(const QList<QSslError>& errors)
{
    // Reported only: the socket refuses the peer, nothing here overrides that.
    for (const QSslError& e : errors)
        qDebug() << Q_FUNC_INFO << e.errorString();
}

void CloudPanelConnection::onHandShakeError(const QSslError& error)
{
    qDebug() << Q_FUNC_INFO << error.errorString();
}

void CloudPanelConnection::onSocketError(QAbstractSocket::SocketError socketError)
{
    // The socket may be gone when this arrives, hence the empty text.
    qDebug() << Q_FUNC_INFO << socketError << (socket ? socket->errorString() : QString());
    // Once connected, socket errors are only logged; a drop is handled through the disconnected
    // signal instead.
    if (getStatus() == CONNECTING)
        relayLost();
}

void CloudPanelConnection::cloudError(QNetworkReply::NetworkError error)
{
    // valueToKey gives null for a code with no enum name; the number is logged as well.
    const char* name = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error);
    qWarning() << Q_FUNC_INFO << (name ? name : "unknown") << error;
    // Like every other link, an attempt that fails is also reported as such.
    const bool opening = getStatus() == CONNECTING;
    close();
    if (opening)
        emit errorComm(ERROR_OPENING_PORT);
}

void CloudPanelConnection::close()
{
    // Whatever the REST client still waits for is dropped with the link.
    cloudApi->reset();
    // The timer exists only after a first relay attempt.
    if (connectTimer)
        connectTimer->stop();
    LinkSupport::retire(socket, this);
    PanelConnection::close();
}

void CloudPanelConnection::sendFrame(const QByteArray& ba, bool flush)
{
    sendResult(LinkSupport::sendMessage(socket, ba, flush));
}
