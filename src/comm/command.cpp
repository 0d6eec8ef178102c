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
        return ok ? n : 0;
    }
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return fallback;
    default:
        return 0;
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
    responses.append(reply);
    timeoutTimer.start(timeoutMs);
    if (filter.isValid() && !filter.compare(filter, &reply))
        return false;
    const QJsonObject o = reply.object();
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

bool Command::complete()
{
    state = COMPLETED;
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
