/*
 * Runs a batch of commands over one PanelConnection, one index at a time. start() resets the run
 * state, and every later step is queued as a pending flag that pump() works off in a single loop.
 * processCommandList() decides whether the command at the current index goes silent or
 * acknowledged, then either arms the delay timer or calls sendCurrent(). Completion, time-out,
 * frame-written, delay-timer and link-status signals feed back by setting flags and calling
 * pump(), or by calling finish(). finish() ends a started run: it records the elapsed time, clears
 * every flag and emits finished().
 */
#include "comm/commandprocessor.h"

#include "comm/command.h"
#include "comm/panelconnection.h"

#include <QDebug>
#include <QJsonObject>

#include <algorithm>

CommandProcessor::CommandProcessor(PanelConnection* conn, bool abortOnTimeout, QObject* parent)
    : QObject(parent)
    , connection(conn)
    , abortOnTimeout(abortOnTimeout)
{
    delayTimer.setSingleShot(true);
    // A command's delay is a least wait (the panel's flash settling before a reset); a coarse
    // timer may fire up to 5% early.
    delayTimer.setTimerType(Qt::PreciseTimer);
    // When a command's delay runs out, only sendPending is set; the send itself happens inside
    // pump().
    connect(&delayTimer, &QTimer::timeout, this, &CommandProcessor::delayedTimerSlot);
    // With no connection there is no link status to watch, and start() ends the batch with
    // NO_CONNECTION.
    if (conn) {
        connect(conn, &PanelConnection::connectionStatusChanged, this,
                [this](PanelConnection::ConnectionStatus status) { linkStatusChanged(int(status)); });
    }
}

CommandProcessor::~CommandProcessor()
{
    qDebug() << Q_FUNC_INFO << "total:" << total << "current:" << current;
    delayTimer.stop();
    if (Command* cmd = currentCommand()) {
        qDebug() << Q_FUNC_INFO << "Unprocessed command" << cmd->getSeq() << cmd->getState() << cmd->logText();
        detach(cmd);
    }
    // A command deleted elsewhere reads as null here, and deleting null does nothing.
    for (const QPointer<Command>& cmd : std::as_const(commands))
        delete cmd.data();
}

void CommandProcessor::addCommand(Command* cmd, bool flush)
{
    if (!cmd)
        return;
    cmd->setFlush(flush);
    commands.append(cmd);
}

// Unlike addCommand(), this leaves each command's flush setting as it is; null entries are
// skipped.
void CommandProcessor::addCommands(const QList<Command*>& list)
{
    for (Command* cmd : list) {
        if (cmd)
            commands.append(cmd);
    }
}

QList<Command*> CommandProcessor::getCommands() const
{
    QList<Command*> list;
    list.reserve(commands.size());
    for (const QPointer<Command>& cmd : commands)
        list.append(cmd.data());
    return list;
}

Command* CommandProcessor::currentCommand() const
{
    // Once the batch has run past its last command, current equals the list size and this returns
    // null.
    return (current >= 0 && current < commands.size()) ? commands.at(current).data() : nullptr;
}

// A signal from a command that is no longer the current one (a late answer after a
// time-out, for instance) must not move the batch on.
bool CommandProcessor::isCurrentSender() const
{
    QObject* from = sender();
    // A direct call has no sender and is treated as coming from the current command.
    return !from || from == currentCommand();
}

bool CommandProcessor::start()
{
    if (state == RUNNING || state == PAUSED) {
        emit finished(ALREADY_STARTED);
        return false;
    }
    // This path sets FINISHED without finish(), so elapsed keeps the value from any earlier run.
    if (!connection) {
        state = FINISHED;
        emit finished(NO_CONNECTION);
        return false;
    }
    connection->resetStatistics();
    // A batch run again must not match the new answers against the old ones or send the
    // old numbers.
    for (const QPointer<Command>& cmd : std::as_const(commands)) {
        if (cmd)
            cmd->restart();
    }
    // total is fixed here and is the divisor for progress; the end test in processCommandList()
    // reads the live list size instead.
    total = int(commands.size());
    current = 0;
    silentFrames = 0;
    silentBytes = 0;
    frameWritten = false;
    inFlight = false;
    advancePending = false;
    sendPending = false;
    state = RUNNING;
    runClock.restart();
    processPending = true;
    pump();
    return true;
}

bool CommandProcessor::pause()
{
    if (state != RUNNING)
        return false;
    // While paused, a command in flight still completes or times out and moves the index on.
    // processCommandList() then refuses to take up the next command until resume(). A delayed
    // command whose timer is already running is still sent.
    state = PAUSED;
    return true;
}

bool CommandProcessor::resume()
{
    if (state != PAUSED)
        return false;
    state = RUNNING;
    // A command still in flight moves the batch on when it ends; sending it again would
    // put the same request on the wire twice.
    if (!inFlight) {
        processPending = true;
        pump();
    }
    return true;
}

bool CommandProcessor::clear()
{
    if (state == RUNNING || state == PAUSED)
        return false;
    delayTimer.stop();
    // The member list is emptied before any command is deleted, so anything reached during a
    // deletion finds an empty batch.
    const QList<QPointer<Command>> list = commands;
    commands.clear();
    for (const QPointer<Command>& cmd : list)
        delete cmd.data();
    current = 0;
    total = 0;
    state = IDLE;
    return true;
}

void CommandProcessor::pump()
{
    // A reply that arrives during a write calls pump() again; that nested call returns at once and
    // leaves its flag for this loop.
    if (pumping)
        return;
    pumping = true;
    // Emitting progress or finished can run outside code, and the loop stops if that code deleted
    // the processor.
    QPointer<CommandProcessor> self(this);
    while (self && (advancePending || processPending || sendPending)) {
        if (advancePending) {
            advancePending = false;
            current += 1;
            processPending = true;
            if (total > 0) {
                // For example, 3 of 8 done gives int(37.5) = 37. With 1 of 200 done, 0.5 truncates
                // to 0 and is reported as 1.
                const int value = int(float(current) / float(total) * 100.0f);
                emit progress(std::max(1, value));
            }
        } else if (sendPending) {
            sendPending = false;
            // The timer can fire after the batch has ended or the command was given up; inFlight
            // and state filter those cases out.
            if (Command* cmd = currentCommand(); cmd && inFlight && state != FINISHED)
                sendCurrent(cmd);
        } else {
            processPending = false;
            processCommandList();
        }
    }
    if (self)
        pumping = false;
}

bool CommandProcessor::processCommandList()
{
    if (state != RUNNING)
        return false;
    if (current >= commands.size()) {
        finish(OK);
        return false;
    }
    Command* cmd = currentCommand();
    if (!cmd) {
        // Deleted by someone else before its turn: nothing to send.
        advancePending = true;
        return false;
    }
    // The protocol layer deletes only auto-delete commands that it drops, and this processor owns
    // its commands.
    cmd->setAutoDelete(false);
    bool acknowledged = !cmd->isSilent();
    if (!acknowledged) {
        silentFrames += 1;
        const int size = connection ? int(connection->buildFrame(cmd).size()) : 0;
        // For example, with maxSilent 4, frames 1 to 3 stay silent and the 4th is forced
        // acknowledged. With windowSize 1000, 900 bytes already sent and a 150-byte frame, 1050 is
        // not under 1000, so this frame is forced acknowledged as well.
        const bool framesLeft = maxSilent == 0 || silentFrames < maxSilent;
        const bool bytesLeft = windowSize == 0 || silentBytes + size < windowSize;
        if (!framesLeft || !bytesLeft) {
            const QJsonObject slip = connection ? connection->getStatistics().value(QStringLiteral("slip")).toObject()
                                                : QJsonObject();
            qDebug() << Q_FUNC_INFO << "Total bytes sent:" << slip.value(QStringLiteral("bytesSentRaw")).toInt()
                     << "Bytes consecutive:" << silentBytes + size << "Consecutive frames" << silentFrames;
            cmd->setSilent(false);
            acknowledged = true;
        }
    }
    // The acknowledged command closes the silent window, so both counts start again.
    // UniqueConnection keeps a rerun from connecting the slots twice.
    if (acknowledged) {
        silentFrames = 0;
        silentBytes = 0;
        connect(cmd, &Command::completed, this, &CommandProcessor::commandFinished, Qt::UniqueConnection);
        connect(cmd, &Command::timeout, this, &CommandProcessor::commandTimedout, Qt::UniqueConnection);
    }
    // inFlight is set before the delay, so resume() does not send the command again and the timer
    // slot knows it is still wanted.
    inFlight = true;
    if (cmd->getDelay() != 0) {
        delayTimer.start(cmd->getDelay());
        return true;
    }
    return sendCurrent(cmd);
}

bool CommandProcessor::sendCurrent(Command* cmd)
{
    if (!connection) {
        qWarning() << Q_FUNC_INFO << "no connection";
        finish(NO_CONNECTION);
        return false;
    }
    const bool silent = cmd->isSilent();
    frameWritten = false;
    // The frame-sent report can arrive during the write, so the slot must be connected before
    // sendCommand() is called.
    if (silent)
        connect(connection, &PanelConnection::frameSent, this, &CommandProcessor::commandSent, Qt::UniqueConnection);
    QPointer<CommandProcessor> self(this);
    // The write can run slots that end the batch or delete the processor; the QPointer detects the
    // deletion.
    const int length = connection->sendCommand(cmd);
    if (!self)
        return false;
    if (silent && connection)
        disconnect(connection, &PanelConnection::frameSent, this, &CommandProcessor::commandSent);
    if (state == FINISHED)
        return false; // the link went down during the write and the batch has ended
    if (length == 0) {
        // Refused by a link that is not connected: nothing would ever complete it.
        qWarning() << Q_FUNC_INFO << "command refused: not connected" << cmd->logText();
        detach(cmd);
        finish(NO_CONNECTION);
        return false;
    }
    // An acknowledged command moves the batch on later, through commandFinished() or
    // commandTimedout().
    if (!silent)
        return true;
    if (!frameWritten) {
        // A silent frame has no reply and no time-out: without the written report the
        // batch would wait for ever.
        qWarning() << Q_FUNC_INFO << "silent frame not written" << cmd->logText();
        finish(DISCONNECTED);
        return false;
    }
    frameWritten = false;
    // Only written silent bytes count toward the window. The move on is queued for the pump loop
    // that called this method.
    silentBytes += length;
    inFlight = false;
    advancePending = true;
    return true;
}

void CommandProcessor::commandSent()
{
    // The slot disconnects itself, so only the first frame-sent report after the write is counted.
    if (connection)
        disconnect(connection, &PanelConnection::frameSent, this, &CommandProcessor::commandSent);
    frameWritten = true;
}

void CommandProcessor::advance()
{
    inFlight = false;
    advancePending = true;
    pump();
}

void CommandProcessor::commandFinished()
{
    if (!isCurrentSender() || !inFlight || (state != RUNNING && state != PAUSED))
        return;
    Command* cmd = currentCommand();
    detach(cmd);
    // A refused command ends the batch. It gives SOME_NACK if its last reply holds a "nack" key,
    // and WRONG_ANSWER otherwise, for example for a count mismatch.
    if (cmd && cmd->isRefused()) {
        const QList<Json> replies = cmd->getResponses();
        const bool nack = !replies.isEmpty() && replies.last().object().contains(QStringLiteral("nack"));
        qWarning() << Q_FUNC_INFO << "answer not accepted at command" << current << "of" << total << cmd->logText();
        finish(nack ? SOME_NACK : WRONG_ANSWER);
        return;
    }
    advance();
}

void CommandProcessor::commandTimedout()
{
    if (!isCurrentSender() || !inFlight || (state != RUNNING && state != PAUSED))
        return;
    qWarning() << Q_FUNC_INFO << "command timeout" << abortOnTimeout;
    detach(currentCommand());
    // Without abortOnTimeout, the timed-out command is skipped and the batch goes on with the next
    // one.
    if (!abortOnTimeout) {
        advance();
        return;
    }
    inFlight = false;
    QPointer<CommandProcessor> self(this);
    if (connection) {
        // closingLink makes linkStatusChanged() ignore the drop that this close() causes, so it
        // does not end the batch as DISCONNECTED.
        closingLink = true;
        connection->close();
    }
    if (!self)
        return;
    closingLink = false;
    // Something run during close() may already have finished the batch.
    if (state != FINISHED)
        finish(TIME_OUT);
}

void CommandProcessor::linkStatusChanged(int status)
{
    // Only a drop to NOT_CONNECTED during a run counts; other status changes and drops while idle
    // or finished are ignored.
    if (status != PanelConnection::NOT_CONNECTED || closingLink || (state != RUNNING && state != PAUSED))
        return;
    // Nothing in flight will be answered over a dropped link; waiting for its time-out
    // would only delay the end, and an aborting time-out would close the link again.
    qWarning() << Q_FUNC_INFO << "link lost during the batch at command" << current << "of" << total;
    detach(currentCommand());
    finish(DISCONNECTED);
}

void CommandProcessor::delayedTimerSlot()
{
    sendPending = true;
    pump();
}

void CommandProcessor::finish(Result result)
{
    // The time is in milliseconds; a processor that never started reports 0.
    elapsed = runClock.isValid() ? runClock.elapsed() : 0;
    state = FINISHED;
    inFlight = false;
    advancePending = false;
    processPending = false;
    sendPending = false;
    // Stopping the timer keeps a pending delayed send from firing into a finished batch.
    delayTimer.stop();
    emit finished(result);
}

void CommandProcessor::detach(Command* cmd)
{
    if (!cmd)
        return;
    disconnect(cmd, &Command::completed, this, &CommandProcessor::commandFinished);
    disconnect(cmd, &Command::timeout, this, &CommandProcessor::commandTimedout);
}
