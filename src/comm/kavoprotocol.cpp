#include "comm/kavoprotocol.h"

#include "comm/command.h"
#include "core/repeatedmember.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonParseError>

namespace {
// Reply keys in the order that decides which one names the command.
const char* const SequenceKeys[] = { "ack", "prt", "nack", "dly", "seq" };
const char* const ReplyKeys[] = { "answer", "ack", "nack", "prt", "dly" };
} // namespace

KavoProtocol::KavoProtocol(int cleanIntervalMs, QObject* parent)
    : QObject(parent)
    , cleanInterval(cleanIntervalMs)
{
    if (cleanInterval != 0) {
        connect(&cleanTimer, &QTimer::timeout, this, &KavoProtocol::cleanTimeoutsSlot);
        cleanTimer.start(cleanInterval);
    }
}

QString KavoProtocol::buildFrame(Command* cmd)
{
    return QString::fromUtf8(buildFrameBytes(cmd));
}

QByteArray KavoProtocol::buildFrameBytes(Command* cmd)
{
    const int previous = cmd->getSeq();
    if (previous == -1)
        cmd->setSeq(nextSeq);
    cmd->buildRequest();
    const QByteArray bytes = cmd->getRequest().toString().toUtf8();
    // A command sent without "seq" reads 0 once built (or holds a number given while it
    // was sized); that number is not on the wire, so numbering must not jump back to it.
    const bool ownNumber = previous != -1 && !cmd->isNoSeq();
    nextSeq = (ownNumber ? previous : nextSeq) + 1;
    if (cmd->isConfStart())
        nextSeq = 1;
    messagesSent += 1;
    bytesParsedTX += bytes.size();
    emit frameBuilt(bytes);
    if (!cmd->isSilent()) {
        connect(cmd, &Command::timeout, this, &KavoProtocol::commandTimedOut, Qt::UniqueConnection);
        pending.insert(cmd->getSeq(), cmd);
    }
    return bytes;
}

QByteArray KavoProtocol::getFrame(Command* cmd)
{
    if (cmd->getSeq() == -1)
        cmd->setSeq(nextSeq);
    cmd->buildRequest();
    return cmd->getRequest().toString().toUtf8();
}

bool KavoProtocol::parseFrame(const QByteArray& frame)
{
    bytesParsedRX += frame.size();
    QJsonParseError error{};
    // As a project file is read: a mark inside a text is kept.
    const QJsonDocument doc = Json::parse(frame, &error);
    if (error.error == QJsonParseError::NoError && doc.isObject()) {
        const QJsonObject o = doc.object();
        bool isReply = false;
        for (const char* key : ReplyKeys)
            isReply = isReply || o.contains(QLatin1String(key));
        // The parser keeps the later of two values of one member: such a reply is not read
        // as sent, and its command ends refused.
        const QStringList repeated = isReply ? RepeatedMember::find(frame) : QStringList();
        if (!repeated.isEmpty())
            qWarning() << Q_FUNC_INFO << "reply gives a member twice:" << repeated;
        // Completing a command may end a batch whose owner deletes the link, and this
        // layer with it: nothing here is touched once it is gone.
        QPointer<KavoProtocol> self(this);
        const bool accepted = isReply && checkResponse(Json(o), !repeated.isEmpty());
        if (!self)
            return accepted;
        if (accepted) {
            messagesReceived += 1;
            return true;
        }
    }
    errors += 1;
    return false;
}

bool KavoProtocol::checkResponse(const Json& reply, bool refused)
{
    const QJsonObject o = reply.object();
    QString key;
    int seq = -1;
    for (const char* candidate : SequenceKeys) {
        const QString name = QLatin1String(candidate);
        if (o.contains(name)) {
            key = name;
            seq = Command::intValue(o.value(name), -1);
            break;
        }
    }
    if (seq < 0) {
        qWarning() << Q_FUNC_INFO << "Wrong sequence number";
        return false;
    }
    QPointer<Command> cmd = pendingCommand(seq);
    if (!cmd) {
        pending.remove(seq);
        qWarning() << Q_FUNC_INFO << "Command not found -likely deleted due to timeout or received twice-" << seq;
        return false;
    }
    const bool accepted = !refused && cmd->processResponse(reply);
    if (accepted)
        messagesMatched += 1;
    else
        messagesNonMatched += 1;
    if (refused || (key != QLatin1String("prt") && key != QLatin1String("dly"))) {
        pending.remove(seq);
        cmd->elapseResponseTime();
        const int time = cmd->getResponseTime();
        if (time >= 2) {
            unusualResponseTime += 1;
            totalUnusualResponseTime += time;
        }
        // Last: completing may run the next step of a batch, which sends more frames.
        cmd->complete(accepted);
    }
    return accepted;
}

Command* KavoProtocol::pendingCommand(int seq) const
{
    return pending.value(seq).data();
}

void KavoProtocol::drop(int seq)
{
    const QPointer<Command> cmd = pending.take(seq);
    if (cmd && cmd->isAutoDelete())
        cmd->deleteLater();
}

void KavoProtocol::commandTimedOut()
{
    auto* cmd = qobject_cast<Command*>(sender());
    if (!cmd)
        return;
    if (pendingCommand(cmd->getSeq()) != cmd) {
        // Displaced from the table by a later command under the same number (numbering
        // restarted, or two commands sent without "seq"): no clean-up will find it, so an
        // auto-delete one goes now or it would live for ever.
        if (cmd->isAutoDelete())
            cmd->deleteLater();
        return;
    }
    if (cleanInterval == 0)
        cleanTimeouts(cmd->getSeq());
    else
        dirty = true;
}

void KavoProtocol::cleanTimeouts(int seq)
{
    qDebug() << Q_FUNC_INFO << seq;
    if (seq == -1) {
        const QList<int> keys = pending.keys();
        for (int key : keys) {
            const Command* cmd = pendingCommand(key);
            if (!cmd)
                pending.remove(key);
            else if (cmd->getState() == Command::TIMED_OUT)
                drop(key);
        }
    } else if (pending.contains(seq)) {
        drop(seq);
    }
    dirty = false;
}

void KavoProtocol::cleanTimeoutsSlot()
{
    if (dirty)
        cleanTimeouts(-1);
}

void KavoProtocol::clear()
{
    const QList<int> keys = pending.keys();
    for (int key : keys)
        drop(key);
    pending.clear();
}

void KavoProtocol::resetStatistics()
{
    messagesReceived = 0;
    messagesSent = 0;
    bytesParsedRX = 0;
    bytesParsedTX = 0;
    errors = 0;
    messagesMatched = 0;
    messagesNonMatched = 0;
    unusualResponseTime = 0;
    totalUnusualResponseTime = 0;
}

Command* KavoProtocol::getLastCommand() const
{
    return pendingCommand(nextSeq - 1);
}

int KavoProtocol::pendingCount() const
{
    int n = 0;
    for (const auto& cmd : pending)
        n += cmd ? 1 : 0;
    return n;
}

QJsonObject KavoProtocol::getStatistics() const
{
    QJsonObject o;
    o.insert(QStringLiteral("commands_alive"), Command::aliveCount());
    o.insert(QStringLiteral("queued_commands"), pendingCount());
    o.insert(QStringLiteral("messagesSent"), messagesSent);
    o.insert(QStringLiteral("messagesReceived"), messagesReceived);
    o.insert(QStringLiteral("bytesParsedTX"), bytesParsedTX);
    o.insert(QStringLiteral("bytesParsedRX"), bytesParsedRX);
    o.insert(QStringLiteral("errors"), errors);
    o.insert(QStringLiteral("messagesMatched"), messagesMatched);
    o.insert(QStringLiteral("messagesNonMatched"), messagesNonMatched);
    o.insert(QStringLiteral("unusualResponseTime"), unusualResponseTime);
    o.insert(QStringLiteral("totalUnusualResponseTime"), totalUnusualResponseTime);
    return o;
}
