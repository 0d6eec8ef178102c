/*
 * Wraps JSON text written by the caller as a command: its seq, conf_start marker and silent flag
 * are read from that text once, at construction.
 */
#include "comm/commandraw.h"

#include <QJsonObject>

CommandRaw::CommandRaw(const QByteArray& json, bool noSeq, bool autoDelete, QObject* parent)
    : Command(autoDelete, parent)
    , text(json)
    , parsed(QString::fromUtf8(json))
{
    setNoSeq(noSeq);
    const QJsonObject o = parsed.object();
    const int seq = intValue(o.value(QStringLiteral("seq")), -1);
    if (seq != -1)
        setOwnSeq(seq);
    // The marker is found anywhere in the raw bytes, not only as a top-level key.
    setConfStart(json.contains("conf_start"));
    setSilent(o.value(QStringLiteral("flags")).toVariant().toString().contains(QLatin1Char('S')));
}

Json CommandRaw::payload() const
{
    return parsed;
}

Command* CommandRaw::clone() const
{
    // The copy is rebuilt from the original text and has no parent.
    return new CommandRaw(text, isNoSeq(), isAutoDelete(), nullptr);
}
