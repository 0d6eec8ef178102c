/*
 * Records a link's connected, disconnected and error reports, and the finished results of any
 * watched processors, as strings in arrival order so that tests can compare whole sequences.
 */
#include "peer_eventlog.h"
#include "eventwait.h"

#include "comm/commandprocessor.h"
#include "comm/panelconnection.h"

#include <QTest>

PeerEventLog::PeerEventLog(PanelConnection* link, QObject* parent)
    : QObject(parent)
{
    connect(link, &PanelConnection::connected, this, [this] { list << QStringLiteral("connected"); });
    connect(link, &PanelConnection::disconnected, this, [this] { list << QStringLiteral("disconnected"); });
    connect(link, &PanelConnection::errorComm, this,
            [this](int code) { list << QStringLiteral("error:%1").arg(code); });
}

void PeerEventLog::watch(CommandProcessor* processor)
{
    // The result enum is written as its integer, e.g. "finished:0".
    connect(processor, &CommandProcessor::finished, this,
            [this](CommandProcessor::Result r) { list << QStringLiteral("finished:%1").arg(int(r)); });
}

bool PeerEventLog::waitFor(const QString& event, int ms) const
{
    // Waits through waitUntil until the event has appeared at least once; earlier copies of the
    // event also count.
    return waitUntil([&] { return list.contains(event); }, ms);
}
