#pragma once

#include "comm/cloudapi.h"
#include "comm/panelconnection.h"

#include <QAbstractSocket>
#include <QList>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QSslError>

class QTimer;
class QWebSocket;

// Panel link through the cloud relay: the REST client logs in, finds the panel and asks
// for a relay connection; then a WebSocket to the relay is opened with the connection
// code, the access token goes first, and frames follow as binary messages.
class CloudPanelConnection : public PanelConnection
{
    Q_OBJECT
public:
    static constexpr int DefaultConnectTimeout = 15000;

    explicit CloudPanelConnection(QObject* parent = nullptr);

    // Logs in and asks the service to drop every relay connection of the account; the
    // link stays CONNECTING, success shows only in the log.
    void deleteConnections(const QString& url, int port, const QString& user, const QString& password);

    // How long the relay socket may take to connect.
    void setConnectTimeout(int ms) { connectTimeout = ms; }
    int getConnectTimeout() const { return connectTimeout; }
    // How long each REST request may wait for its answer.
    void setRequestTimeout(int ms);
    // TLS settings for the REST calls and the relay socket (the trusted authorities among them).
    void setSslConfiguration(const QSslConfiguration& config);
    QSslConfiguration getSslConfiguration() const { return sslConfig; }
    CloudApi* getCloudApi() const { return cloudApi; }

public:
    using PanelConnection::sendFrame;

public slots:
    // url: the relay host; port: its port (-1 = none); panelId: the panel code (empty =
    // the account's first panel).
    void open(const QString& url, int port, const QString& user, const QString& password,
              const QString& panelId) override;
    void close() override;
    void socketConnected();
    void connectionTimeoutSlot();
    void disconnectedError();
    void dataAvailable(const QString& data);
    void binaryDataAvailable(const QByteArray& data);
    void onSslErrors(const QList<QSslError>& errors);
    void onHandShakeError(const QSslError& error);
    void onSocketError(QAbstractSocket::SocketError socketError);
    void cloudLogged();
    void cloudError(QNetworkReply::NetworkError error);
    void sendFrame(const QByteArray& ba, bool flush) override;

private:
    void start(const QString& host, int hostPort, const QString& user, const QString& password,
               const QString& panelId, CloudApi::State next);
    void relayLost();

    CloudApi* cloudApi;
    QWebSocket* socket = nullptr;
    QTimer* connectTimer = nullptr;
    QString url;
    int port = CloudApi::DefaultPort;
    int connectTimeout = DefaultConnectTimeout;
    QSslConfiguration sslConfig;
};
