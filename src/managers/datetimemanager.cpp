#include "managers/datetimemanager.h"

#include <QDebug>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QUrlQuery>

namespace {

// An address written out in full: four decimal parts, or an IPv6 address without a zone.
// The parser alone also takes shorthand ("1.2.3", "0x7f.1") and zone names.
bool parseAddress(const QString& text, QHostAddress* address)
{
    static const QRegularExpression ipv4(QStringLiteral("^\\d{1,3}(\\.\\d{1,3}){3}$"));
    static const QRegularExpression ipv6(QStringLiteral("^[0-9A-Fa-f:.]+$"));
    const bool shaped = text.contains(QLatin1Char(':')) ? ipv6.match(text).hasMatch() : ipv4.match(text).hasMatch();
    return shaped && address->setAddress(text) && address->scopeId().isEmpty();
}

bool isCountryCode(const QString& text)
{
    static const QRegularExpression code(QStringLiteral("^[A-Z]{2}$"));
    return code.match(text).hasMatch();
}

// The JSON object of a body, or an empty object when the body is none.
QJsonObject bodyObject(const QByteArray& body)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    return error.error == QJsonParseError::NoError ? doc.object() : QJsonObject();
}

} // namespace

DateTimeManager::DateTimeManager(QObject* parent)
    : QObject(parent)
    , timeServiceUrl(QStringLiteral("https://geo.example.com/json/"))
    , publicAddressUrl(QStringLiteral("https://address.example.com/"))
    , sslConfiguration(QSslConfiguration::defaultConfiguration())
    , network(new QNetworkAccessManager(this))
{
}

DateTimeManager::~DateTimeManager()
{
    if (pending) {
        pending->disconnect(this);
        pending->abort();
    }
}

void DateTimeManager::setSslConfiguration(const QSslConfiguration& ssl)
{
    sslConfiguration = ssl;
    // A kept connection would go on with the TLS settings it was made with.
    network->clearConnectionCache();
}

bool DateTimeManager::requestPublicIp()
{
    if (pending)
        return false;
    QUrl url = publicAddressUrl;
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("format"), QStringLiteral("json"));
    url.setQuery(query);
    QNetworkReply* reply = get(url);
    connect(reply, &QNetworkReply::finished, this, &DateTimeManager::publicIpReply);
    connect(reply, &QNetworkReply::errorOccurred, this, &DateTimeManager::publicIpError);
    return true;
}

bool DateTimeManager::requestTimeZone(const QString& ip)
{
    if (pending)
        return false;
    // The address becomes part of the path: anything else could change the request.
    QHostAddress address;
    if (!parseAddress(ip, &address)) {
        qWarning() << Q_FUNC_INFO << "not an IP address";
        return false;
    }
    QUrl url = timeServiceUrl;
    url.setPath(url.path() + address.toString());
    QNetworkReply* reply = get(url);
    connect(reply, &QNetworkReply::finished, this, &DateTimeManager::timeServiceReply);
    connect(reply, &QNetworkReply::errorOccurred, this, &DateTimeManager::timeServiceError);
    return true;
}

QNetworkReply* DateTimeManager::get(const QUrl& url)
{
    lastError = 0;
    QNetworkRequest request(url);
    request.setSslConfiguration(sslConfiguration);
    // A service that never answers still ends the request.
    request.setTransferTimeout(QNetworkRequest::DefaultTransferTimeoutConstant);
    QNetworkReply* reply = network->get(request);
    // Too long an answer ends the request as a failure (OperationCanceledError).
    connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 received, qint64 total) {
        if (received > MaxBodySize || total > MaxBodySize)
            reply->abort();
    });
    pending = reply;
    return reply;
}

QNetworkReply* DateTimeManager::takeSender()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply || reply != pending)
        return nullptr;
    pending = nullptr;
    // Nothing more of this reply reaches us: its request has had its one signal.
    reply->disconnect(this);
    reply->deleteLater();
    return reply;
}

QByteArray DateTimeManager::readBody(QNetworkReply* reply, bool* ok)
{
    const QByteArray body = reply->read(MaxBodySize + 1);
    *ok = body.size() <= MaxBodySize;
    return *ok ? body : QByteArray();
}

void DateTimeManager::publicIpReply()
{
    qDebug() << Q_FUNC_INFO;
    QNetworkReply* reply = takeSender();
    if (!reply || lastError != 0)
        return;
    bool ok = false;
    const QString ip = bodyObject(readBody(reply, &ok)).value(QStringLiteral("ip")).toString();
    QHostAddress address;
    emit publicIpAvailable(parseAddress(ip, &address) ? ip : QString());
}

void DateTimeManager::timeServiceReply()
{
    qDebug() << Q_FUNC_INFO;
    QNetworkReply* reply = takeSender();
    if (!reply || lastError != 0)
        return;
    bool ok = false;
    const QJsonObject o = bodyObject(readBody(reply, &ok));
    QString code;
    if (o.value(QStringLiteral("status")).toString() == QLatin1String("success"))
        code = o.value(QStringLiteral("countryCode")).toString();
    emit timeZoneAvailable(isCountryCode(code) ? code : QString());
}

void DateTimeManager::publicIpError(QNetworkReply::NetworkError code)
{
    qDebug() << Q_FUNC_INFO << QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(code);
    if (!takeSender())
        return;
    lastError = code;
    emit publicIpAvailable(QString());
}

void DateTimeManager::timeServiceError(QNetworkReply::NetworkError code)
{
    qDebug() << Q_FUNC_INFO << QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(code);
    if (!takeSender())
        return;
    lastError = code;
    emit timeZoneAvailable(QString());
}
