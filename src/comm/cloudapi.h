#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslError>
#include <QString>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;

// REST client of the cloud relay service: logs in with the user's account, finds the
// panel and asks the service to open a relay connection, which yields the connection
// code that the relay WebSocket is opened with.
class CloudApi : public QObject
{
    Q_OBJECT
public:
    enum State {
        IDLE = 0,
        LOGIN_GET_PANELS = 1,
        LOGIN_DELETE_CONNECTIONS = 2,
        OPEN = 3,
        DELETE_CONNECTIONS = 4,
        GET_PANELS = 5
    };
    Q_ENUM(State)

    static constexpr int DefaultRequestTimeout = 5000;
    static constexpr int DefaultPort = 9091;
    // Largest REST answer read; a longer one ends the request as a protocol failure, so a
    // service that sends without end cannot grow memory without limit.
    static constexpr qint64 MaxAnswerSize = 4 * 1024 * 1024;
    static const QString DefaultHost;
    // The admin delete is sent from this fixed local web origin.
    static const QByteArray DeleteOrigin;

    explicit CloudApi(QObject* parent = nullptr);
    ~CloudApi() override;

    // The relay host is shared by every client. A text that is not a plain host name
    // (a path, query, fragment, user or port part) is kept but makes every request fail
    // without anything being sent; the result tells whether it is usable.
    static bool setHost(const QString& host);
    static QString getHost();
    static bool isValidHost(const QString& host);

    void setPort(int port);
    int getPort() const { return port; }
    void setPanelCode(const QString& code);
    QString getPanelCode() const { return panelCode; }
    QString getAccessToken() const { return accessToken; }
    QString getConnectionCode() const { return connectionCode; }
    int getStatus() const { return status; }
    State getState() const { return state; }
    // A request is in flight or its time-out still runs: an answer or an error may follow.
    bool isWaiting() const { return inFlight || requestTimer.isActive(); }
    void setRequestTimeout(int ms);
    int getRequestTimeout() const { return requestTimeout; }
    // TLS settings used for every request (the trusted authorities among them).
    void setSslConfiguration(const QSslConfiguration& config);
    QSslConfiguration getSslConfiguration() const { return sslConfig; }

    // The host, with ":" and the port unless the port is -1; empty for an unusable host.
    QString authority() const;
    // "wss://<authority>/vyr/<connection code>"; invalid when the host or the code is unusable.
    QUrl relayUrl() const;

    void login(const QString& user, const QString& password, CloudApi::State next);
    void getPanels();
    void open(const QString& code);
    void deleteConnections();
    // Stops the request in flight: its answer, should one still come, is ignored.
    void reset();

public slots:
    void replyReady(QNetworkReply* reply);
    void onSslError(QNetworkReply* reply, const QList<QSslError>& errors);
    void timeoutConnection();

signals:
    void logged();
    void error(QNetworkReply::NetworkError error);

private:
    QUrl buildUrl(const QString& pattern, const QString& segment = QString()) const;
    QNetworkRequest buildRequest(const QUrl& url) const;
    bool startRequest(const QUrl& url, const char* signature);
    void track(QNetworkReply* reply);
    void fail(QNetworkReply::NetworkError code);
    // text: the answer as received, where a number's written form is read.
    void handleAnswer(const QJsonObject& answer, const QByteArray& text);

    const QString loginUrl = QStringLiteral("https://%1/auth/login");
    const QString meUrl = QStringLiteral("https://%1/auth/me");
    const QString openUrl = QStringLiteral("https://%1/vyr/oxu/%2/open");
    const QString deleteUrl = QStringLiteral("https://%1/admin/connections");
    int requestTimeout = DefaultRequestTimeout;
    const QString relayUrlPattern = QStringLiteral("wss://%1/vyr/%2");
    int port = DefaultPort;
    QString panelCode;
    QJsonArray panels;
    QNetworkAccessManager* networkManager = nullptr;
    QString accessToken;
    QString refreshToken;
    QString connectionCode;
    int status = 0;
    State state = IDLE;
    QTimer requestTimer;
    QSslConfiguration sslConfig;
    QPointer<QNetworkReply> inFlight;
};
