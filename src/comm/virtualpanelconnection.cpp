/*
 * Answers each frame written to it. sendFrame decodes the bytes with a MySlipParser, and
 * frameCompleted builds a JSON reply for ping, get_entity or clear_entities, with error 4 for any
 * other command. The reply is framed by MySlipParser::frameOf and comes back through
 * bytesAvailable. The delay given to open, or clearEntitiesDelay for clear_entities, decides
 * whether it is emitted inside the write or later from a timer.
 */
#include "comm/virtualpanelconnection.h"

#include "comm/myslipparser.h"
#include "comm/secretmask.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>

namespace {

// The address is read as the array [loop, id], and missing entries read as 0. The text numbers
// both from 1: address [0, 4] gives "Device description @ 1.5".
QJsonObject deviceAnswer(const QJsonValue& address)
{
    const QJsonArray a = address.toArray();
    const int loop = a.at(0).toInt();
    const int id = a.at(1).toInt();
    return QJsonObject{
        { QStringLiteral("address"), QJsonArray{ loop, id } },
        { QStringLiteral("txt"), QStringLiteral("Device description @ %1.%2").arg(loop + 1).arg(id + 1) },
        { QStringLiteral("flags"), 1 },
        { QStringLiteral("type"), 0 },
        { QStringLiteral("zone"), 0 },
    };
}

// Zone 2 gives "Zone description @ 3". areaAnswer below numbers areas the same way.
QJsonObject zoneAnswer(int zone)
{
    return QJsonObject{
        { QStringLiteral("zone"), zone },
        { QStringLiteral("txt"), QStringLiteral("Zone description @ %1").arg(zone + 1) },
        { QStringLiteral("flags"), 1 },
        { QStringLiteral("area"), 0 },
    };
}

QJsonObject areaAnswer(int area)
{
    return QJsonObject{
        { QStringLiteral("area"), area },
        { QStringLiteral("txt"), QStringLiteral("Area description @ %1").arg(area + 1) },
        { QStringLiteral("flags"), 1 },
    };
}

} // namespace

VirtualPanelConnection::VirtualPanelConnection(QObject* parent)
    : PanelConnection(parent)
{
}

void VirtualPanelConnection::open(const QString& url, int port, const QString& user,
                                  const QString& password, const QString& panelId)
{
    Q_UNUSED(url)
    Q_UNUSED(user)
    Q_UNUSED(password)
    Q_UNUSED(panelId)
    delay = port;
    // There is no real link to wait for, so open reports the connection at once.
    setStatus(CONNECTED);
    emit connected();
}

void VirtualPanelConnection::close()
{
    // A timer still pending compares its captured session with this one and stays silent once they
    // differ.
    ++session;
    PanelConnection::close();
}

void VirtualPanelConnection::sendFrame(const QByteArray& ba, bool flush)
{
    Q_UNUSED(flush)
    // One decoder per written frame, gone once the frame is read, answered or not.
    MySlipParser decoder;
    connect(&decoder, &MySlipParser::frameComplete, this, &VirtualPanelConnection::frameCompleted);
    // An answer given at once completes its command inside this call; whoever waited for
    // it may delete the link.
    QPointer<VirtualPanelConnection> self(this);
    // frameComplete can reach frameCompleted only during this call, because the local decoder is
    // destroyed on return. Bytes of an unfinished frame are dropped with it.
    decoder.read(ba);
    // When the reply was given at once, it is already out before this result. A deleted link is
    // not touched.
    if (self)
        sendResult(QByteArray());
}

void VirtualPanelConnection::frameCompleted(const QByteArray& ba)
{
    // Bytes that are not a JSON object give an empty request. The command is then empty and seq is
    // 0, so the reply is {"ack":0,"error":4}.
    const QJsonObject request = QJsonDocument::fromJson(ba).object();
    // A silent request awaits no answer.
    if (request.value(QStringLiteral("flags")).toString().contains(QLatin1Char('S')))
        return;

    const QString cmd = request.value(QStringLiteral("cmd")).toString();
    // Reading through QVariant accepts seq sent as a number or as a numeric string.
    const int seq = request.value(QStringLiteral("seq")).toVariant().toInt();
    int replyDelay = delay;

    QJsonObject reply{ { QStringLiteral("ack"), seq } };
    if (cmd == QLatin1String("ping")) {
        reply.insert(QStringLiteral("answer"), cmd);
    } else if (cmd == QLatin1String("get_entity")) {
        // Only one entity is answered, checked in the order device, zone, area. A request with
        // none of them gets just the answer field.
        if (request.contains(QStringLiteral("device")))
            reply.insert(QStringLiteral("device"), deviceAnswer(request.value(QStringLiteral("device"))));
        else if (request.contains(QStringLiteral("zone")))
            reply.insert(QStringLiteral("zone"), zoneAnswer(request.value(QStringLiteral("zone")).toInt()));
        else if (request.contains(QStringLiteral("area")))
            reply.insert(QStringLiteral("area"), areaAnswer(request.value(QStringLiteral("area")).toInt()));
        reply.insert(QStringLiteral("answer"), cmd);
    } else if (cmd == QLatin1String("clear_entities")) {
        reply.insert(QStringLiteral("answer"), cmd);
        replyDelay = clearEntitiesDelay;
    } else {
        reply.insert(QStringLiteral("error"), 4);
    }

    const QByteArray text = QJsonDocument(reply).toJson(QJsonDocument::Compact);
    // The request is masked before logging, while the built reply is logged as it is.
    qDebug() << Q_FUNC_INFO << "rcv:" << SecretMask::mask(ba) << "reply:" << text;
    const QByteArray frame = MySlipParser::frameOf(text);
    // A negative delay emits the reply inside sendFrame, before its sendResult.
    if (replyDelay < 0) {
        emit bytesAvailable(frame);
        return;
    }
    const int sent = session;
    QTimer::singleShot(replyDelay, this, [this, frame, sent] {
        if (sent == session)
            emit bytesAvailable(frame);
    });
}
