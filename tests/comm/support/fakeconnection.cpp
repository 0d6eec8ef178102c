/*
 * Stands in for a panel link. Each frame that sendFrame writes is recorded and decoded by a
 * private parser, as the peer would decode it. answer() then replies with the next scripted
 * payload or a built {"ack":seq}. Replies come back through receive(), the same bytesAvailable
 * signal a real link emits, either at once or held in queued until deliverQueued(). open() only
 * reports success, and close() counts its calls before the base close runs.
 */
#include "fakeconnection.h"

#include "comm/myslipparser.h"

#include <QJsonDocument>

FakeConnection::FakeConnection(QObject* parent)
    : PanelConnection(parent)
    , peerDecoder(new MySlipParser(this))
{
    connect(peerDecoder, &MySlipParser::frameComplete, this, [this](const QByteArray& payload) {
        const QJsonObject request = QJsonDocument::fromJson(payload).object();
        requests.append(request);
        answer(request);
    });
}

void FakeConnection::open(const QString&, int, const QString&, const QString&, const QString&)
{
    setStatus(CONNECTED);
    emit connected();
}

void FakeConnection::close()
{
    ++closeCount;
    PanelConnection::close();
}

void FakeConnection::sendFrame(const QByteArray& ba, bool flush)
{
    if (failWrites) {
        // A failed write reports the whole frame as unsent and is neither recorded nor decoded, so
        // no answer follows it.
        sendResult(ba);
        return;
    }
    written.append(ba);
    flushes.append(flush);
    sendResult(QByteArray());
    // Decoded after the write report, as a real peer answers after it has the frame.
    peerDecoder->read(ba);
}

QByteArray FakeConnection::framed(const QByteArray& payload)
{
    return MySlipParser::frameOf(payload);
}

void FakeConnection::answer(const QJsonObject& request)
{
    if (replyMode == NoReply)
        return;
    QByteArray reply;
    if (!script.isEmpty()) {
        reply = script.takeFirst();
    } else {
        // Without a scripted reply, requests whose flags contain 'S' get no automatic
        // acknowledgement.
        if (request.value(QStringLiteral("flags")).toString().contains(QLatin1Char('S')))
            return;
        reply = QByteArray("{\"ack\":") + QByteArray::number(request.value(QStringLiteral("seq")).toInt()) + "}";
    }
    // An empty scripted reply leaves that one request unanswered but still uses up its place in
    // the script.
    if (reply.isEmpty())
        return;
    if (replyMode == Immediate)
        receive(framed(reply));
    else
        queued.append(framed(reply));
}

int FakeConnection::deliverQueued()
{
    // Only what was queued before the call: answers to frames written meanwhile wait.
    const QList<QByteArray> now = queued;
    // Cleared before delivery, so replies queued while these are received wait for the next call.
    queued.clear();
    for (const QByteArray& reply : now)
        receive(reply);
    return int(now.size());
}
