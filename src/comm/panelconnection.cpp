/*
 * Shared half of every panel transport: owns the codec and the protocol layer, sends each command
 * as an encoded frame through the transport's sendFrame(), and passes received bytes through the
 * codec so each decoded frame reaches the protocol layer and then frameReceived() or errorComm().
 * The link status is kept here and changes only through setStatus().
 */
#include "comm/panelconnection.h"

#include "comm/command.h"
#include "comm/kavoprotocol.h"
#include "comm/myslipparser.h"
#include "comm/secretmask.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLoggingCategory>
#include <QPointer>

PanelConnection::PanelConnection(QObject* parent)
    : QObject(parent)
    , slip(new MySlipParser(this))
    , kavo(new KavoProtocol(0, this))
{
    // Wired once for the life of the object; open and close never connect again.
    connect(this, qOverload<QByteArray, bool>(&PanelConnection::sendData), this,
            qOverload<const QByteArray&, bool>(&PanelConnection::sendFrame), Qt::DirectConnection);
    // Being direct, each emit of sendData() is a plain call into sendFrame(), so a send and its
    // sendResult() finish inside sendCommand().
    connect(this, qOverload<QByteArray>(&PanelConnection::sendData), this,
            qOverload<const QByteArray&>(&PanelConnection::sendFrame), Qt::DirectConnection);
    // Received bytes go straight into the decoder, and each good frame on to frameReceivedSlot(),
    // within the transport's own emit.
    connect(this, &PanelConnection::bytesAvailable, this, &PanelConnection::readyRead, Qt::DirectConnection);
    connect(slip, &MySlipParser::frameComplete, this, &PanelConnection::frameReceivedSlot, Qt::DirectConnection);
    connect(kavo, &KavoProtocol::frameBuilt, this, &PanelConnection::frameBuiltSlot, Qt::DirectConnection);
}

PanelConnection::~PanelConnection() = default;

int PanelConnection::sendCommand(Command* cmd)
{
    // A null command or a link that is not CONNECTED sends nothing and returns 0.
    if (!cmd || status != CONNECTED)
        return 0;
    QByteArray frame = kavo->buildFrameBytes(cmd);
    slip->encode(frame);
    if (QLoggingCategory::defaultCategory()->isDebugEnabled()) {
        qDebug() << QDateTime::currentMSecsSinceEpoch() << Q_FUNC_INFO << "seq:" << cmd->getSeq()
                 << cmd->logText() << "silent:" << cmd->isSilent() << "flush:" << cmd->isFlush();
    }
    // Silent commands get no timers started.
    if (!cmd->isSilent())
        cmd->startTimers();
    // The length of the encoded frame, start and end bytes and escapes included.
    const int length = int(frame.size());
    emit sendData(frame, cmd->isFlush());
    return length;
}

QByteArray PanelConnection::buildFrame(Command* cmd)
{
    // Sizing only: the frame is counted once, when it is really sent.
    return MySlipParser::frameOf(kavo->getFrame(cmd));
}

void PanelConnection::setStatus(ConnectionStatus value)
{
    // Setting the same status again emits nothing.
    if (status == value)
        return;
    status = value;
    emit connectionStatusChanged(status);
}

QJsonObject PanelConnection::getStatistics() const
{
    QJsonObject o;
    o.insert(QStringLiteral("slip"), slip->getStatistics());
    o.insert(QStringLiteral("commands"), kavo->getStatistics());
    return o;
}

void PanelConnection::resetStatistics()
{
    kavo->resetStatistics();
    slip->reset();
}

void PanelConnection::sendResult(const QByteArray& unsent)
{
    if (unsent.isEmpty())
        emit frameSent();
    else
        emit errorComm(ERROR_TX);
}

void PanelConnection::close()
{
    // Drops the commands still awaiting replies before receivers of disconnected() run.
    kavo->clear();
    setStatus(NOT_CONNECTED);
    emit disconnected();
}

void PanelConnection::readyRead(const QByteArray& ba)
{
    // The result of read() is not needed: complete frames arrive through frameComplete().
    slip->read(ba);
}

void PanelConnection::frameReceivedSlot(const QByteArray& ba)
{
    // Taken before parseFrame(), which may move on from or delete the last command; the QPointer
    // becomes null on deletion, and the response time is then reported as -1.
    QPointer<Command> last = kavo->getLastCommand();
    QPointer<PanelConnection> self(this);
    const bool accepted = kavo->parseFrame(ba);
    // A receiver of the protocol layer's signals may have deleted this connection during parsing.
    if (!self)
        return;
    if (accepted) {
        emit frameReceived(ba, last ? last->getResponseTime() : -1);
        return;
    }
    qWarning() << QDateTime::currentMSecsSinceEpoch() << Q_FUNC_INFO << ">> error parsing frame"
               << (last ? last->logText() : QString()) << SecretMask::mask(ba);
    QJsonParseError error{};
    const QJsonDocument doc = Json::parse(ba, &error);
    // A reply that is no JSON object counts as code 0 and is reported; only SilentPanelError stays
    // out of errorComm().
    const int code = doc.isObject() ? Command::intValue(doc.object().value(QStringLiteral("error")), 0) : 0;
    if (code != SilentPanelError)
        emit errorComm(ERROR_COMMAND);
}

void PanelConnection::frameBuiltSlot(const QByteArray& ba)
{
    emit frameBuilt(ba);
}
