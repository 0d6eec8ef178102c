#include "comm/cloudapi.h"

#include "comm/secretmask.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonDocument>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QSslSocket>
#include <QRegularExpression>
#include <QVariant>

#include <algorithm>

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

// Whole numbers past this size do not survive a double, and a service or proxy on the way
// may have passed the code through one.
constexpr qint64 ExactWholeBound = qint64(1) << 53;

const QByteArray NumberEnds(",]} \t\r\n");

// What a code read from an answer turned out to be.
enum class Code { Usable, Missing, NotValid };

// The written text of the number at path (object keys, and "[i]" for array element i) in a
// JSON text already parsed as valid; empty when no number, or more than one, stands there.
// The JSON reader rounds every number to a double: only the text tells what was written.
QByteArray numberText(const QByteArray& json, const QStringList& path)
{
    struct Level
    {
        bool object;
        QString element;
        int index;
    };
    QList<Level> levels;
    const auto atPath = [&levels, &path] {
        if (levels.size() != path.size())
            return false;
        for (qsizetype i = 0; i < levels.size(); ++i) {
            if (levels.at(i).element != path.at(i))
                return false;
        }
        return true;
    };
    QByteArray found;
    int matches = 0;
    bool expectKey = false;
    const qsizetype n = json.size();
    for (qsizetype i = 0; i < n;) {
        const char c = json.at(i);
        if (c == '{' || c == '[') {
            levels.append({ c == '{', c == '[' ? QStringLiteral("[0]") : QString(), 0 });
            expectKey = c == '{';
            ++i;
        } else if (c == '}' || c == ']') {
            levels.removeLast();
            expectKey = false;
            ++i;
        } else if (c == ',') {
            Level& level = levels.last();
            expectKey = level.object;
            if (!level.object)
                level.element = QStringLiteral("[%1]").arg(++level.index);
            ++i;
        } else if (c == '"') {
            qsizetype end = i + 1;
            while (end < n && json.at(end) != '"')
                end += json.at(end) == '\\' ? 2 : 1;
            if (expectKey) {
                // The reader's own decoding of the key, escapes and all.
                const QJsonArray key = QJsonDocument::fromJson('[' + json.mid(i, end + 1 - i) + ']').array();
                levels.last().element = key.at(0).toString();
                expectKey = false;
            }
            i = end + 1;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            qsizetype end = i;
            while (end < n && !NumberEnds.contains(json.at(end)))
                ++end;
            if (atPath()) {
                found = json.mid(i, end - i);
                ++matches;
            }
            i = end;
        } else {
            ++i; // white space, ':', and the letters of true, false and null
        }
    }
    return matches == 1 ? found : QByteArray();
}

// A code may come back as a text or a whole number. A number counts only as written in the
// answer's text: whole, without fraction or exponent, and within the whole numbers a double
// holds exactly. Any other is not valid: read as a neighbouring number, it would name another
// session or panel.
Code readCode(const QJsonValue& value, const QByteArray& written, QString* text)
{
    text->clear();
    if (value.isString()) {
        *text = value.toString();
        return Code::Usable;
    }
    if (!value.isDouble())
        return Code::Missing;
    static const QRegularExpression wholeNumber(QStringLiteral("^-?(0|[1-9][0-9]*)$"));
    bool converted = false;
    const qint64 whole = written.toLongLong(&converted);
    if (!wholeNumber.match(QString::fromLatin1(written)).hasMatch() || !converted || whole > ExactWholeBound
        || whole < -ExactWholeBound)
        return Code::NotValid;
    *text = QString::number(whole);
    return Code::Usable;
}

// A token travels in a header line: one holding a control character (CR, LF, ...) could add
// lines of its own, so it counts as missing.
QString tokenOf(const QJsonObject& answer, const QByteArray& text, const QString& key)
{
    QString token;
    readCode(answer.value(key), numberText(text, { key }), &token);
    const bool control = std::any_of(token.cbegin(), token.cend(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
    return control ? QString() : token;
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
        handleAnswer(QJsonObject(), QByteArray());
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
    handleAnswer(doc.object(), body);
}

void CloudApi::handleAnswer(const QJsonObject& answer, const QByteArray& text)
{
    switch (state) {
    case LOGIN_GET_PANELS:
    case LOGIN_DELETE_CONNECTIONS: {
        const QString access = tokenOf(answer, text, QStringLiteral("accessToken"));
        const QString refresh = tokenOf(answer, text, QStringLiteral("refreshToken"));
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
            qDebug() << Q_FUNC_INFO << "Panel code:" << panel.value(QStringLiteral("code")).toVariant().toString()
                     << "Name:" << panel.value(QStringLiteral("name")).toString()
                     << "ID:" << panel.value(QStringLiteral("id")).toVariant().toString()
                     << "Facility ID:" << panel.value(QStringLiteral("facilityId")).toVariant().toString()
                     << "Facility:" << panel.value(QStringLiteral("facilityName")).toString();
        }
        if (panelCode.isEmpty() && !panels.isEmpty()
            && readCode(panels.first().toObject().value(QStringLiteral("code")),
                        numberText(text, { QStringLiteral("panels"), QStringLiteral("[0]"), QStringLiteral("code") }),
                        &panelCode)
                == Code::NotValid) {
            qWarning() << Q_FUNC_INFO << "the account's first panel code is not valid";
            fail(QNetworkReply::UnknownContentError);
            return;
        }
        open(panelCode);
        return;
    }
    case OPEN: {
        QString code;
        if (readCode(answer.value(QStringLiteral("connectionCode")),
                     numberText(text, { QStringLiteral("connectionCode") }), &code)
            == Code::NotValid) {
            qWarning() << Q_FUNC_INFO << "the connection code is not valid";
            fail(QNetworkReply::UnknownContentError);
            return;
        }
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
