#include "comm/command.h"

#include "comm/secretmask.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QDebug>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QString>

#include <climits>

namespace {
QAtomicInt liveCommands;
}

Command::Command(bool autoDelete, QObject* parent)
    : QObject(parent)
    , autoDelete(autoDelete)
{
    liveCommands.ref();
    timeoutTimer.setSingleShot(true);
    connect(&timeoutTimer, &QTimer::timeout, this, &Command::timeoutSlot);
}

Command::~Command()
{
    liveCommands.deref();
}

int Command::aliveCount()
{
    return liveCommands.loadRelaxed();
}

int Command::intValue(const QJsonValue& value, int fallback)
{
    switch (value.type()) {
    case QJsonValue::Double: {
        const double d = value.toDouble();
        // Checked before the cast: an out-of-range conversion is undefined.
        if (!(d > double(INT_MIN) - 1.0 && d < double(INT_MAX) + 1.0))
            return fallback;
        return int(d);
    }
    case QJsonValue::String: {
        bool ok = false;
        const int n = value.toString().trimmed().toInt(&ok);
        return ok ? n : fallback;
    }
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    default:
        // Text, arrays and objects carry no number: reading them as 0 would name command 0.
        return fallback;
    }
}

Json Command::getResponse(int index) const
{
    return (index >= 0 && index < responses.size()) ? responses.at(index) : Json();
}

QList<Json> Command::getDataResponses() const
{
    if (responses.size() < 2)
        return responses;
    return responses.first(responses.size() - 1);
}

void Command::setSeq(int value)
{
    seq = value;
    state = SEQ_ASSIGNED;
}

void Command::setOwnSeq(int value)
{
    ownSeq = value;
    setSeq(value);
}

void Command::restart()
{
    timeoutTimer.stop();
    responses.clear();
    responseTime = 0;
    partialReplies = 0;
    waitClock.invalidate();
    responseClock.invalidate();
    seq = ownSeq;
    state = ownSeq == -1 ? NEW : SEQ_ASSIGNED;
    refused = false;
}

void Command::buildRequest()
{
    QJsonObject o = payload().object();
    const QString name = commandName();
    if (!name.isEmpty())
        o.insert(QStringLiteral("cmd"), name);
    if (noSeq) {
        seq = 0;
        o.remove(QStringLiteral("seq"));
    } else {
        o.insert(QStringLiteral("seq"), seq);
    }
    // A caller's own flag letters are kept; only "S" follows the silent flag, so a command
    // the batch runner sends acknowledged never tells the panel not to answer.
    QString flags = o.value(QStringLiteral("flags")).toString();
    if (silent) {
        if (!flags.contains(QLatin1Char('S')))
            flags = QStringLiteral("S");
    } else {
        flags.remove(QLatin1Char('S'));
    }
    if (flags.isEmpty())
        o.remove(QStringLiteral("flags"));
    else
        o.insert(QStringLiteral("flags"), flags);
    if (bulk != 0)
        o.insert(QStringLiteral("bulk"), bulk);
    if (it >= 0)
        o.insert(QStringLiteral("it"), it);
    request = Json(o);
}

bool Command::processResponse(const Json& reply)
{
    const QJsonObject o = reply.object();
    // The key that decides, in the order the reply matching reads them.
    QLatin1String key;
    for (const char* candidate : { "ack", "prt", "nack", "dly" }) {
        if (o.contains(QLatin1String(candidate))) {
            key = QLatin1String(candidate);
            break;
        }
    }
    const bool partial = key == QLatin1String("prt") || key == QLatin1String("dly");
    if (partial) {
        ++partialReplies;
        const bool tooMany = partialReplies > MaxPartialReplies;
        const bool tooLong = waitClock.isValid() && waitClock.elapsed() > qint64(MaxWaitTimeouts) * timeoutMs;
        if (tooMany || tooLong) {
            // Ends through the ordinary time-out, from the event loop: the caller is still
            // inside the reply matching.
            if (state != TIMED_OUT && state != COMPLETED)
                timeoutTimer.start(0);
            return false;
        }
    }
    // A "dly" only asks for patience: kept, it would pass for data and count as a "prt".
    if (key != QLatin1String("dly"))
        responses.append(reply);
    timeoutTimer.start(timeoutMs);
    if (filter.isValid() && !filter.compare(filter, &reply))
        return false;
    if (o.contains(QStringLiteral("ack"))) {
        // "bulk" on the final answer counts the partial answers sent before it.
        const int expected = intValue(o.value(QStringLiteral("bulk")), 0);
        if (expected == 0)
            return true;
        return expected == responses.size() - 1;
    }
    return o.contains(QStringLiteral("prt")) || o.contains(QStringLiteral("dly"));
}

void Command::startTimers()
{
    timeoutTimer.start(timeoutMs);
    responseClock.restart();
    waitClock.restart();
    partialReplies = 0;
}

void Command::elapseResponseTime()
{
    responseTime = responseClock.isValid() ? int(responseClock.elapsed()) : 0;
    if (QLoggingCategory::defaultCategory()->isDebugEnabled()) {
        const QString first = responses.isEmpty() ? QString() : SecretMask::mask(responses.first().toString());
        qDebug() << QDateTime::currentMSecsSinceEpoch() << Q_FUNC_INFO << "elapsed:" << responseTime << "ms"
                 << "rcv:" << first;
    }
}

bool Command::complete(bool accepted)
{
    state = COMPLETED;
    refused = !accepted;
    timeoutTimer.stop();
    if (autoDelete)
        deleteLater();
    emit completed();
    return true;
}

QString Command::logText() const
{
    return request.isValid() ? SecretMask::mask(request.toString()) : QString();
}

void Command::timeoutSlot()
{
    qWarning() << QDateTime::currentMSecsSinceEpoch() << Q_FUNC_INFO << seq << logText();
    state = TIMED_OUT;
    emit timeout();
}
