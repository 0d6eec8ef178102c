/*
 * Plays the panel side of the protocol. Fed bytes go to MySlipParser, and each complete frame
 * reaches answer. answer parses the JSON request, records it and plays the steps chosen for it.
 * Each reply is wrapped by MySlipParser::frameOf and emitted as output; a Close step emits
 * closeRequested. The transport classes connect to these two signals.
 */
#include "peer_panelscript.h"

#include "comm/myslipparser.h"

#include <QJsonDocument>

PeerPanelScript::Step PeerPanelScript::Step::ack(const QJsonObject& extra)
{
    return Step{ Reply, QStringLiteral("ack"), extra, {} };
}

PeerPanelScript::Step PeerPanelScript::Step::prt(const QJsonObject& extra)
{
    return Step{ Reply, QStringLiteral("prt"), extra, {} };
}

PeerPanelScript::Step PeerPanelScript::Step::dly()
{
    return Step{ Reply, QStringLiteral("dly"), {}, {} };
}

PeerPanelScript::Step PeerPanelScript::Step::nack(int error)
{
    return Step{ Reply, QStringLiteral("nack"), QJsonObject{ { QStringLiteral("error"), error } }, {} };
}

PeerPanelScript::Step PeerPanelScript::Step::badCrc()
{
    // Built like an ack, so only the corrupted byte in answer tells it apart.
    return Step{ BadCrc, QStringLiteral("ack"), {}, {} };
}

PeerPanelScript::Step PeerPanelScript::Step::rawBytes(const QByteArray& data)
{
    // Raw bytes go out exactly as given, with no framing.
    return Step{ Raw, {}, {}, data };
}

PeerPanelScript::Step PeerPanelScript::Step::close()
{
    return Step{ Close, {}, {}, {} };
}

PeerPanelScript::PeerPanelScript(QObject* parent)
    : QObject(parent)
    , decoder(new MySlipParser(this))
{
    connect(decoder, &MySlipParser::frameComplete, this, &PeerPanelScript::answer);
}

PeerPanelScript::~PeerPanelScript() = default;

void PeerPanelScript::on(const QString& cmd, const QList<Step>& steps)
{
    script.insert(cmd, steps);
}

void PeerPanelScript::feed(const QByteArray& bytes)
{
    decoder->read(bytes);
}

QStringList PeerPanelScript::commandNames() const
{
    QStringList names;
    for (const QJsonObject& r : received)
        names << r.value(QStringLiteral("cmd")).toString();
    return names;
}

QByteArray PeerPanelScript::frame(const QJsonObject& reply)
{
    return MySlipParser::frameOf(QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

void PeerPanelScript::answer(const QByteArray& payload)
{
    const QJsonObject request = QJsonDocument::fromJson(payload).object();
    received << request;
    const QString cmd = request.value(QStringLiteral("cmd")).toString();
    // A request without "seq" is answered with seq 0.
    const int seq = request.value(QStringLiteral("seq")).toInt();

    // Default answer when nothing is set up for cmd: {"ack": seq, "answer": cmd}, sent only if the
    // "flags" text has no 'S'.
    if (!responder && !script.contains(cmd)) {
        if (!request.value(QStringLiteral("flags")).toString().contains(QLatin1Char('S')))
            emit output(frame(QJsonObject{ { QStringLiteral("ack"), seq }, { QStringLiteral("answer"), cmd } }));
        return;
    }
    // A responder takes precedence over the per-command script. An empty list means the request
    // gets no answer at all.
    const QList<Step> steps = responder ? responder(request) : script.value(cmd);
    for (const Step& step : steps) {
        switch (step.kind) {
        case Step::Reply: {
            QJsonObject reply = step.extra;
            // The seq goes in under the step's key and replaces any member of that name in extra;
            // e.g. ack() for seq 5 sends {"ack":5}.
            reply.insert(step.key, seq);
            emit output(frame(reply));
            break;
        }
        case Step::BadCrc: {
            QByteArray bytes = frame(QJsonObject{ { step.key, seq } });
            bytes[1] = char(bytes.at(1) ^ 0x01); // '{' becomes 'z': same length, wrong CRC
            emit output(bytes);
            break;
        }
        case Step::Raw:
            emit output(step.bytes);
            break;
        case Step::Close:
            emit closeRequested();
            // Returns at once, so any steps listed after Close are never played.
            return;
        }
    }
}
