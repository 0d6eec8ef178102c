#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

class Command;
class PanelConnection;

// Runs a list of commands over one connection, in order, and reports progress and one
// final result. An acknowledged command goes out after the previous one completed;
// silent commands are pipelined, each as soon as the previous frame is written, until
// maxSilent frames (counting the one being sent) or windowSize bytes of silent frames
// are reached; then one command goes acknowledged and both counts restart.
//
// The processor owns the commands it holds. It must outlive its run: delete it with
// deleteLater(), also from a slot connected to its own finished().
//
// A command whose final answer it did not accept (a "nack", a count that differs) ends
// the batch at once with SOME_NACK or WRONG_ANSWER: what follows it must not run on a
// result that is missing or wrong.
//
// A link that goes down during a run (the peer closes it, a transport error) ends the
// batch at once with DISCONNECTED, ahead of the link's disconnected(); the command in
// flight is given up and the link is not closed again.
class CommandProcessor : public QObject
{
    Q_OBJECT
public:
    enum Result {
        OK = 0,
        NO_CONNECTION = 1,
        TIME_OUT = 2,
        ALREADY_STARTED = 3,
        DISCONNECTED = 4,
        INCOMPATIBLE_VERSION = 5,
        SOME_NACK = 6,
        // A final answer that does not fit its request (a "bulk" count that differs from
        // the partial answers received, a reply the command cannot read).
        WRONG_ANSWER = 7,
        // Firmware images refused before anything is sent.
        FILE_NOT_READABLE = 8,
        FILE_EMPTY = 9,
        ADDRESS_OUT_OF_RANGE = 10,
        // Installations refused for upload before anything is sent: none is open, it holds
        // elements of more than one panel, or a group or rule names an element of a panel
        // other than the one uploaded, while the panel's records carry no panel.
        NO_FACILITY = 11,
        SEVERAL_PANELS = 12,
        OTHER_PANEL_NAMED = 13,
        // A firmware image larger than the panel's flash, refused before anything is sent.
        IMAGE_TOO_LARGE = 14,
        // A download whose answers hold what an installation does not keep (a description
        // too long, a group member on a panel the installation does not hold): the
        // installation is left as it was.
        ANSWER_NOT_KEPT = 15,
        // An upload refused once the panel has told its loops, before any of the configuration
        // is sent: devices lie on loops the panel lacks.
        LOOPS_NOT_ON_PANEL = 16,
        // An upload refused before anything is sent: a rule names an element the installation
        // does not hold, which the panel would take as one of its own it never received.
        ABSENT_ELEMENT_NAMED = 17
    };
    Q_ENUM(Result)

    enum State { IDLE = 0, RUNNING = 1, PAUSED = 2, FINISHED = 3 };
    Q_ENUM(State)

    explicit CommandProcessor(PanelConnection* conn, bool abortOnTimeout = false, QObject* parent = nullptr);
    ~CommandProcessor() override;

    void addCommand(Command* cmd, bool flush = false);
    void addCommands(const QList<Command*>& list);
    // The commands in batch order (a command deleted elsewhere reads as null).
    QList<Command*> getCommands() const;
    qint64 getElapsed() const { return elapsed; }
    int getState() const { return state; }

    void setMaxSilent(int frames) { maxSilent = frames; }
    void setWindowSize(int bytes) { windowSize = bytes; }

    bool start();
    bool pause();
    bool resume();
    bool clear();

signals:
    void finished(CommandProcessor::Result result);
    void progress(int value);

public slots:
    void commandFinished();
    void commandTimedout();
    void delayedTimerSlot();
    void commandSent();

private:
    bool processCommandList();
    bool sendCurrent(Command* cmd);
    Command* currentCommand() const;
    bool isCurrentSender() const;
    void advance();
    void pump();
    void finish(Result result);
    void detach(Command* cmd);
    void linkStatusChanged(int status);

    QList<QPointer<Command>> commands;
    QPointer<PanelConnection> connection;
    QElapsedTimer runClock;
    QTimer delayTimer;
    qint64 elapsed = 0;
    int current = 0;
    int state = IDLE;
    bool abortOnTimeout;
    int total = 0;
    bool frameWritten = false;
    int maxSilent = 0;
    int silentFrames = 0;
    int windowSize = 0;
    int silentBytes = 0;
    // The current command has been sent (or scheduled) and its end is awaited.
    bool inFlight = false;
    // Work for the pump. Replies may arrive inside a write (a loopback link answers at
    // once); the steps they cause are queued here and run by one loop, so a long batch
    // never recurses and a command is never sent twice.
    bool advancePending = false; // the current command is done: move on
    bool processPending = false; // process the command at the current index
    bool sendPending = false;    // its delay is over: send it
    bool pumping = false;
    // The processor is closing the link itself (aborting time-out): the drop is its own.
    bool closingLink = false;
};
