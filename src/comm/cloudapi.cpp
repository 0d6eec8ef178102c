#include "comm/cloudapi.h"

#include "comm/secretmask.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonDocument>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QSslSocket>

#include <algorithm>
#include <limits>

const QString CloudApi::DefaultHost = QStringLiteral("relay.vyr.example");
const QByteArray CloudApi::DeleteOrigin = QByteArrayLiteral("http://localhost:30000");

namespace {

QString& sharedHost()
{
    static QString host = CloudApi::DefaultHost;
    return host;
}

// Outside text (a panel code, a connection code) placed into a URL path must stay one
// segment: everything but the unreserved characters is percent-encoded, and the texts
// that a URL would read as "this" or "parent" folder are refused.
QString pathSegment(const QString& text)
{
    if (text.isEmpty() || text == QLatin1String(".") || text == QLatin1String(".."))
        return QString();
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString errorName(QNetworkReply::NetworkError code)
{
    const char* name = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(code);
    return name ? QString::fromLatin1(name) : QString::number(code);
}

// A code may come back as a text or a whole number. A whole number is read as the 64-bit
// number the reader keeps, not through a double, which holds only 53 bits; anything that does
// not convert exactly (a fraction, a number past 64 bits, another kind) counts as missing:
// read as a neighbouring number, it would name another session or panel.
QString textOf(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    if (!value.isDouble())
        return QString();
    // A number that does not convert gives back the default: two defaults tell it apart.
    const qint64 whole = value.toInteger(0);
    if (whole == 0 && value.toInteger(1) != 0)
        return QString();
    // The reader also rounds a number just below the 64-bit range to the lowest one.
    if (whole == std::numeric_limits<qint64>::min())
        return QString();
    return QString::number(whole);
}

// A token travels in a header line: one holding a control character (CR, LF, ...) could add
// lines of its own, so it counts as missing.
QString tokenOf(const QJsonValue& value)
{
    const QString text = textOf(value);
    const bool control = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
    return control ? QString() : text;
}

} // namespace

CloudApi::CloudApi(QObject* parent)
    : QObject(parent)
{
    qDebug() << Q_FUNC_INFO << "SSL supported:" << QSslSocket::supportsSsl();
    qDebug() << Q_FUNC_INFO << "SSL build version:" << QSslSocket::sslLibraryBuildVersionString();
    qDebug() << Q_FUNC_INFO << "SSL runtime version:" << QSslSocket::sslLibraryVersionString();
    qDebug() << Q_FUNC_INFO << "SSL Qt library path" << QCoreApplication::libraryPaths();

    sslConfig = QSslConfiguration::defaultConfiguration();
    networkManager = new QNetworkAccessManager(this);
    connect(networkManager, &QNetworkAccessManager::finished, this, &CloudApi::replyReady);
    connect(networkManager, &QNetworkAccessManager::sslErrors, this, &CloudApi::onSslError);

    requestTimer.setSingleShot(true);
    connect(&requestTimer, &QTimer::timeout, this, &CloudApi::timeoutConnection);
}

CloudApi::~CloudApi()
{
    reset();
}

bool CloudApi::setHost(const QString& host)
{
    sharedHost() = host;
    const bool valid = isValidHost(host);
    if (!valid)
        qWarning() << Q_FUNC_INFO << "not a host name:" << host;
    return valid;
}

QString CloudApi::getHost()
{
    return sharedHost();
}

bool CloudApi::isValidHost(const QString& host)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host, QUrl::StrictMode);
    return !url.host().isEmpty();
}

void CloudApi::setPort(int value)
{
    port = value;
}

void CloudApi::setPanelCode(const QString& code)
{
    panelCode = code;
}

void CloudApi::setRequestTimeout(int ms)
{
    requestTimeout = ms;
}

void CloudApi::setSslConfiguration(const QSslConfiguration& config)
{
    sslConfig = config;
}

QString CloudApi::authority() const
{
    if (!isValidHost(sharedHost()))
        return QString();
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(sharedHost(), QUrl::StrictMode);
    if (port != -1)
        url.setPort(port);
    return url.authority(QUrl::FullyEncoded);
}

QUrl CloudApi::buildUrl(const QString& pattern, const QString& segment) const
{
    const QString auth = authority();
    if (auth.isEmpty())
        return QUrl();
    QString text = pattern.arg(auth);
    if (pattern.contains(QLatin1String("%2"))) {
        const QString encoded = pathSegment(segment);
        if (encoded.isEmpty())
            return QUrl();
        text = text.arg(encoded);
    }
    return QUrl(text, QUrl::StrictMode);
}

QUrl CloudApi::relayUrl() const
{
    return buildUrl(relayUrlPattern, connectionCode);
}

QNetworkRequest CloudApi::buildRequest(const QUrl& url) const
{
    QNetworkRequest request(url);
    request.setSslConfiguration(sslConfig);
    return request;
}

void CloudApi::track(QNetworkReply* reply)
{
    if (inFlight) {
        QNetworkReply* old = inFlight;
        inFlight = nullptr;
        old->abort();
    }
    inFlight = reply;
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64) {
        if (reply != inFlight || received <= MaxAnswerSize)
            return;
        qWarning() << Q_FUNC_INFO << "answer longer than" << MaxAnswerSize << "bytes";
        inFlight = nullptr;
        reply->abort();
        fail(QNetworkReply::ProtocolFailure);
    });
    requestTimer.start(requestTimeout);
}

void CloudApi::fail(QNetworkReply::NetworkError code)
{
    qWarning() << Q_FUNC_INFO << "error:" << errorName(code);
    reset();
    emit error(code);
}

bool CloudApi::startRequest(const QUrl& url, const char* signature)
{
    if (!url.isValid() || url.isEmpty()) {
        // Nothing is sent to a host or path that the texts given could have bent.
        qWarning() << signature << "refused: host" << sharedHost() << "or code is not usable";
        return false;
    }
    qDebug() << signature << url.toString();
    return true;
}

void CloudApi::login(const QString& user, const QString& password, CloudApi::State next)
{
    status = 1;
    state = next;
    accessToken.clear();
    refreshToken.clear();
    connectionCode.clear();
    const QUrl url = buildUrl(loginUrl);
    if (!startRequest(url, Q_FUNC_INFO)) {
        fail(QNetworkReply::HostNotFoundError);
        return;
    }
    QNetworkRequest request = buildRequest(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    const QJsonObject body{ { QStringLiteral("username"), user }, { QStringLiteral("password"), password } };
    track(networkManager->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact)));
}

void CloudApi::getPanels()
{
    state = GET_PANELS;
    const QUrl url = buildUrl(meUrl);
    if (!startRequest(url, Q_FUNC_INFO)) {
        fail(QNetworkReply::HostNotFoundError);
        return;
    }
    QNetworkRequest request = buildRequest(url);
    request.setRawHeader(QByteArrayLiteral("Authorization"), "Bearer " + accessToken.toUtf8());
    track(networkManager->get(request));
}

void CloudApi::open(const QString& code)
{
    state = OPEN;
    const QUrl url = buildUrl(openUrl, code);
    if (!startRequest(url, Q_FUNC_INFO)) {
        fail(isValidHost(sharedHost()) ? QNetworkReply::ContentNotFoundError
                                       : QNetworkReply::HostNotFoundError);
        return;
    }
    QNetworkRequest request = buildRequest(url);
    request.setRawHeader(QByteArrayLiteral("Authorization"), "Bearer " + accessToken.toUtf8());
    track(networkManager->post(request, QByteArray()));
}

void CloudApi::deleteConnections()
{
    state = DELETE_CONNECTIONS;
    const QUrl url = buildUrl(deleteUrl);
    if (!startRequest(url, Q_FUNC_INFO)) {
        fail(QNetworkReply::HostNotFoundError);
        return;
    }
    QNetworkRequest request = buildRequest(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader(QByteArrayLiteral("Origin"), DeleteOrigin);
    track(networkManager->deleteResource(request));
}

void CloudApi::reset()
{
    requestTimer.stop();
    status = 0;
    state = IDLE;
    if (inFlight) {
        // Cleared first: the abort reports the reply as finished at once, and that
        // report must find nothing in flight.
        QNetworkReply* reply = inFlight;
        inFlight = nullptr;
        reply->abort();
    }
}

void CloudApi::replyReady(QNetworkReply* reply)
{
    if (!reply)
        return;
    reply->deleteLater();
    if (reply != inFlight) {
        qDebug() << Q_FUNC_INFO << "answer of a dropped request ignored";
        return;
    }
    inFlight = nullptr;
    requestTimer.stop();

    if (reply->error() != QNetworkReply::NoError) {
        fail(reply->error());
        return;
    }

    const QByteArray body = reply->readAll();
    if (state == DELETE_CONNECTIONS) {
        // Nothing is read from this answer: a success status is the whole result, with or
        // without a body ("no content" is the usual answer to a delete).
        handleAnswer(QJsonObject());
        return;
    }
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        // Left alone, the connection would wait for ever: report it as a protocol fault.
        qWarning() << Q_FUNC_INFO << "answer is not a JSON object:" << SecretMask::mask(body);
        fail(QNetworkReply::ProtocolFailure);
        return;
    }
    qDebug() << Q_FUNC_INFO << SecretMask::mask(body);
    handleAnswer(doc.object());
}

void CloudApi::handleAnswer(const QJsonObject& answer)
{
    switch (state) {
    case LOGIN_GET_PANELS:
    case LOGIN_DELETE_CONNECTIONS: {
        const QString access = tokenOf(answer.value(QStringLiteral("accessToken")));
        const QString refresh = tokenOf(answer.value(QStringLiteral("refreshToken")));
        if (access.isEmpty() || refresh.isEmpty()) {
            fail(QNetworkReply::NetworkSessionFailedError);
            return;
        }
        accessToken = access;
        refreshToken = refresh;
        if (state == LOGIN_GET_PANELS)
            getPanels();
        else
            deleteConnections();
        return;
    }
    case GET_PANELS: {
        panels = answer.value(QStringLiteral("panels")).toArray();
        for (const QJsonValue& value : qAsConst(panels)) {
            const QJsonObject panel = value.toObject();
            qDebug() << Q_FUNC_INFO << "Panel code:" << textOf(panel.value(QStringLiteral("code")))
                     << "Name:" << panel.value(QStringLiteral("name")).toString()
                     << "ID:" << panel.value(QStringLiteral("id")).toVariant().toString()
                     << "Facility ID:" << panel.value(QStringLiteral("facilityId")).toVariant().toString()
                     << "Facility:" << panel.value(QStringLiteral("facilityName")).toString();
        }
        if (panelCode.isEmpty() && !panels.isEmpty())
            panelCode = textOf(panels.first().toObject().value(QStringLiteral("code")));
        open(panelCode);
        return;
    }
    case OPEN: {
        const QString code = textOf(answer.value(QStringLiteral("connectionCode")));
        if (pathSegment(code).isEmpty()) {
            fail(QNetworkReply::AuthenticationRequiredError);
            return;
        }
        connectionCode = code;
        status = 2;
        emit logged();
        return;
    }
    case DELETE_CONNECTIONS:
        qInfo() << Q_FUNC_INFO << "connections deleted";
        state = IDLE;
        return;
    case IDLE:
        return;
    }
}

void CloudApi::onSslError(QNetworkReply* reply, const QList<QSslError>& errors)
{
    Q_UNUSED(reply)
    // Reported only: the network layer refuses the peer, nothing here overrides that.
    for (const QSslError& e : errors)
        qDebug() << Q_FUNC_INFO << e.errorString();
}

void CloudApi::timeoutConnection()
{
    qWarning() << Q_FUNC_INFO << "no answer within" << requestTimeout << "ms";
    fail(QNetworkReply::TimeoutError);
}
