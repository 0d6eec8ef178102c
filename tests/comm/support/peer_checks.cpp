#include "peer_checks.h"

#include "peer_eventlog.h"
#include "peer_panelscript.h"

#include "comm/commandcatalogue.h"
#include "comm/commandprocessor.h"
#include "comm/commandraw.h"
#include "comm/panelconnection.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QSignalSpy>

namespace PeerChecks {

namespace {
// Bound of every wait for the panel, and the answer time-out of the commands: far above what
// a loopback answer takes on a loaded machine, so that only the awaited event ends a wait.
constexpr int AnswerBound = 30000;
} // namespace

QString exchange(PanelConnection* link, PeerPanelScript& panel)
{
    using Step = PeerPanelScript::Step;
    const QJsonObject general{ { QStringLiteral("general"), QJsonObject{ { QStringLiteral("lang"), 2 } } } };
    panel.on(QStringLiteral("get_conf"), { Step::prt(general), Step::ack({ { QStringLiteral("bulk"), 1 } }) });
    panel.on(QStringLiteral("get_cause"),
             { Step::dly(), Step::ack({ { QStringLiteral("cause"), QJsonObject{ { QStringLiteral("id"), 3 } } } }) });

    CommandProcessor batch(link, true);
    batch.addCommand(new CommandRaw(QByteArrayLiteral("{\"cmd\":\"ping\"}"), false, false));
    batch.addCommand(new CommandGetSlot(QStringLiteral("general")));
    batch.addCommand(new CommandGetCause(3, 0, 0, false));
    QSignalSpy finished(&batch, &CommandProcessor::finished);
    if (!batch.start())
        return QStringLiteral("batch did not start");
    if (!finished.wait(AnswerBound) && finished.isEmpty())
        return QStringLiteral("batch did not finish");
    const auto result = finished.first().first().value<CommandProcessor::Result>();
    if (result != CommandProcessor::OK)
        return QStringLiteral("batch finished with %1").arg(int(result));

    const QList<Command*> commands = batch.getCommands();
    // A "dly" is waited through but not kept: it carries no data.
    const QList<int> replies{ 1, 2, 1 };
    for (int i = 0; i < commands.size(); ++i) {
        if (!commands.at(i) || commands.at(i)->getState() != Command::COMPLETED)
            return QStringLiteral("command %1 not completed").arg(i);
        if (commands.at(i)->getResponses().size() != replies.at(i))
            return QStringLiteral("command %1 has %2 replies").arg(i).arg(commands.at(i)->getResponses().size());
    }
    if (commands.at(1)->getResponse(0).getValue(QStringLiteral("general.lang")).toInt() != 2)
        return QStringLiteral("partial answer lost");
    if (commands.at(2)->getResponse(0).getValue(QStringLiteral("cause.id")).toInt() != 3)
        return QStringLiteral("final answer lost");
    const QStringList expected{ QStringLiteral("ping"), QStringLiteral("get_conf"), QStringLiteral("get_cause") };
    if (panel.commandNames().mid(panel.commandNames().size() - 3) != expected)
        return QStringLiteral("panel saw %1").arg(panel.commandNames().join(QLatin1Char(',')));
    return QString();
}

QString dropMidBatch(PanelConnection* link, PeerPanelScript& panel, PeerEventLog& log)
{
    panel.on(QStringLiteral("get_man"), { PeerPanelScript::Step::close() });
    CommandProcessor batch(link, true);
    batch.addCommand(new CommandRaw(QByteArrayLiteral("{\"cmd\":\"ping\"}"), false, false));
    batch.addCommand(new CommandGetManeuver(0, 0, 0, false));
    batch.addCommand(new CommandRaw(QByteArrayLiteral("{\"cmd\":\"ping\"}"), false, false));
    for (Command* cmd : batch.getCommands())
        cmd->setTimeout(AnswerBound);
    log.watch(&batch);
    log.clear();
    if (!batch.start())
        return QStringLiteral("batch did not start");
    const auto events = [&] { return QStringLiteral("events: %1").arg(log.events().join(QLatin1Char(','))); };
    // The drop, not a time-out, ends the batch: the commands wait far longer than this.
    if (!log.waitFor(QStringLiteral("disconnected"), AnswerBound))
        return QStringLiteral("drop not reported; ") + events();
    if (link->getStatus() != PanelConnection::NOT_CONNECTED)
        return QStringLiteral("status %1 after the drop").arg(int(link->getStatus()));
    // The batch ended on the drop itself, reported before the link's disconnected().
    const QStringList expected{ QStringLiteral("finished:%1").arg(int(CommandProcessor::DISCONNECTED)),
                                QStringLiteral("disconnected") };
    if (log.events() != expected)
        return QStringLiteral("ending: ") + events();
    // The time-out of every command, the one in flight among them, run out now: no second
    // ending, no second close.
    for (Command* cmd : batch.getCommands())
        cmd->timeoutSlot();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    if (log.events() != expected)
        return QStringLiteral("after the time-out: ") + events();
    if (link->sendCommand(batch.getCommands().last()) != 0)
        return QStringLiteral("the dropped link still sends; ") + events();
    return QString();
}

} // namespace PeerChecks
