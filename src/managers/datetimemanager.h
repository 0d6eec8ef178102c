#pragma once

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;

// Asks two web services for this machine's public address and for the country of an
// address, one request at a time. Every accepted request ends with exactly one signal: the
// address or the two-letter country code, or an empty text on any failure.
class DateTimeManager : public QObject
{
    Q_OBJECT
public:
    // Longest answer read; a longer one is a failure.
    static constexpr qint64 MaxBodySize = 64 * 1024;

    explicit DateTimeManager(QObject* parent = nullptr);
    ~DateTimeManager() override;

    // The hosts are deployment values.
    QUrl getTimeServiceUrl() const { return timeServiceUrl; }
    // Base ending in "/json/"; the address looked up is appended to it.
    void setTimeServiceUrl(const QUrl& url) { timeServiceUrl = url; }
    QUrl getPublicAddressUrl() const { return publicAddressUrl; }
    // Answers {"ip": ...} when asked with the query item format=json.
    void setPublicAddressUrl(const QUrl& url) { publicAddressUrl = url; }
    // TLS settings of every later request (the trusted authorities among them).
    void setSslConfiguration(const QSslConfiguration& ssl);

    // False, sending nothing, while a request is in flight.
    Q_INVOKABLE bool requestPublicIp();
    // False, sending nothing, while a request is in flight or when ip is not an IP address.
    Q_INVOKABLE bool requestTimeZone(const QString& ip);

signals:
    void publicIpAvailable(QString ip);
    // Carries a country code.
    void timeZoneAvailable(QString timeZone);

private slots:
    void publicIpReply();
    void publicIpError(QNetworkReply::NetworkError code);
    void timeServiceReply();
    void timeServiceError(QNetworkReply::NetworkError code);

private:
    QNetworkReply* get(const QUrl& url);
    // The pending reply when it is the sender, released; null for any other sender.
    QNetworkReply* takeSender();
    static QByteArray readBody(QNetworkReply* reply, bool* ok);

    QUrl timeServiceUrl;
    QUrl publicAddressUrl;
    QSslConfiguration sslConfiguration;
    QNetworkAccessManager* network;
    QPointer<QNetworkReply> pending;
    int lastError = 0;
};
