#pragma once

#include "core/defines.h"
#include "core/json.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class Command;

// Runs a panel-test script: comment lines ("#"), empty lines and one JSON test per line.
// Each test asks the owner to send a request (sendRequest), and its verdict comes from the
// command the owner sent (commandFinished, commandTimedout) or from the owner's report that
// the request never left (requestNotSent) or that the link went away (linkDropped). It
// knows nothing of links.
//
// Owner protocol, all inside the sendRequest emission: awaitCommand(cmd) for a request that
// awaits an answer, before handing it to the link; then requestNotSent() when the frame was
// not written, or requestNextTestLine() when a silent frame was.
class TestProcessor : public QObject
{
    Q_OBJECT
public:
    enum Result {
        Ok = 0,
        CommentLine = 1,
        EmptyLine = 2,
        NoConnection = 3,
        Timeout = 4,
        AlreadyStarted = 5,
        Disconnected = 6,
        WrongAnswer = 7,
        WrongRequest = 8,
        InvalidTestLine = 9,
        CommandSent = 10,
        SilentSent = 11,
        Cancelled = 12
    };
    Q_ENUM(Result)

    enum LogType { Info = 0, Processing = 1, Warning = 2, Error = 3, Critical = 4 };
    Q_ENUM(LogType)

    enum State { Idle = 0, Running = 1, Paused = 2, Stopping = 3 };
    Q_ENUM(State)

    // A command's response time-out when the line gives none.
    static constexpr int DefaultTimeout = 15000;

    // Bounds of the loaded script, over every file appended to it. A script that reads and
    // checks every element of the largest installation takes two lines per element (about
    // 1.5 MB); eight times that leaves room for comments and repetitions.
    static constexpr int LargestInstallationElements = Defines::MAX_LOOPS * Defines::MAX_DEVICES
        + Defines::MAX_ZONES + Defines::MAX_AREAS + Defines::MAX_GROUPS + Defines::MAX_VMODULES;
    static constexpr int MaxLines = 8 * 2 * LargestInstallationElements;
    static constexpr qint64 MaxBytes = qint64(12) * 1024 * 1024;

    enum class ScriptRefusal { None, TooLarge, TooManyLines };

    explicit TestProcessor(QObject* parent = nullptr);

    void addLine(const QString& line);
    // Takes the lines of a script's text (UTF-8), after the loaded ones when append, else in
    // their place. A script that would pass a bound is refused whole and changes nothing;
    // reading stops at the first line past the bound.
    ScriptRefusal takeScript(const QByteArray& text, bool append);
    void clear();
    QStringList getLines() const { return lines; }
    void setStopOnError(bool value) { stopOnError = value; }
    bool getStopOnError() const { return stopOnError; }
    State getState() const { return state; }

    // Idle -> running from the first line; false (and nothing changes) in any other state.
    bool start();
    void pause();
    // Paused -> running; false in any other state.
    bool resume();
    // Ends a run: at once when no request awaits its verdict, else when it arrives. While
    // idle it ends the repetitions of a console frame.
    void stop();
    // True while a console frame has repetitions still to send (which stop() ends).
    bool isConsoleRepeating() const { return state == Idle && repeatLeft > 0; }

    // {"info", "ok", "warning", "error", "critical"}: verdicts since the run started.
    QJsonObject getCounters() const;

    // Classifies one line and, for a test, asks for its request to be sent. reset starts
    // the line's repetitions afresh.
    Result processLine(const QString& line, bool reset);
    // One line typed at the console: processed (and sent) only while no run is under way,
    // else AlreadyStarted. Emits processing(0, frame, result).
    Result sendFrame(const QString& frame);

    // Owner reports on the request being sent (see the class comment).
    void awaitCommand(QObject* command);
    void requestNotSent();
    // Every request awaiting its answer ends with Disconnected.
    void linkDropped();

public slots:
    void commandFinished();
    void commandTimedout();
    // The silent frame of the last request was written.
    void requestNextTestLine();

signals:
    void finished(TestProcessor::Result result);
    void result(int line, TestProcessor::Result value, TestProcessor::LogType type, QString request,
                QString answer, QString expected, int lapse);
    void progress(int value);
    void sendRequest(int timeout, QByteArray request);
    void processing(int line, QString test, TestProcessor::Result result);
    void consoleRepeatingChanged();

private:
    // What a sent request is judged against.
    struct Expectation
    {
        quint64 serial = 0;
        int line = 0;
        bool run = false;
        bool silent = false;
        QString request;
        Json expected;
        int maxTime = 0;
    };
    struct Verdict
    {
        Result value;
        LogType type;
        QString request;
        QString answer;
        int lapse;
    };

    Result takeLine(const QString& line, bool reset);
    void runLoop();
    // One runLoop from the event loop; at most one is pending.
    void scheduleStep();
    void step();
    void settleSentLine(Result result);
    void flushDeferred();
    Verdict judge(const Command* cmd, const Expectation& e) const;
    // Logs the verdicts of a request; the latest request's verdict also moves the run on
    // (or ends it with failure under stop on error).
    void conclude(const Expectation& e, const QList<Verdict>& verdicts, Result failure);
    void log(int line, const Verdict& v, const QString& expected);
    void endRun(Result result);
    void noteConsoleRepeating();
    bool takeAwaited(QObject* cmd, Expectation* e);

    QStringList lines;
    qint64 scriptBytes = 0; // of the text the loaded lines came from
    State state = Idle;
    int lineIndex = 0; // lines taken so far in this run
    int lineCount = 0;
    int lineNumber = 0; // 1-based number of the line under way; 0 for a console frame
    bool stopOnError = true;
    int repeatLeft = 0;
    bool repeating = false;
    bool consoleRepeatingShown = false; // as last announced by consoleRepeatingChanged
    QString currentLine;
    QString currentRaw;

    Expectation current;    // of the latest request
    quint64 lastSerial = 0;
    bool waiting = false;   // the latest request has no verdict yet
    QHash<QObject*, Expectation> awaited;

    bool looping = false;
    bool goOn = false;
    bool sending = false;
    bool stepScheduled = false;
    QList<std::function<void()>> deferred;

    int counters[5] = { 0, 0, 0, 0, 0 };
};
