/*
 * Runs a test script one line at a time and also sends single console frames outside a run. Each
 * line is a JSON object giving a request, an optional expected answer ("res"), a repeat count and
 * time limits. takeLine turns a line into an Expectation and emits sendRequest. The answer,
 * time-out, failed write or lost link comes back through commandFinished, commandTimedout,
 * requestNotSent or linkDropped, each ending in conclude, or for a silent write through
 * requestNextTestLine; either way runLoop then takes the next line. Every request gets a serial,
 * and only the newest one moves things on, while results arriving during sendRequest are queued in
 * deferred and replayed after takeLine returns.
 */
#include "managers/testprocessor.h"

#include "comm/command.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QTextStream>

#include <algorithm>

namespace {

// A line that starts with it after trimming is a comment.
const QLatin1Char CommentCharacter('#');

// What readObject found: nothing (missing or null), an object or text holding one, other JSON, or
// something with no object form.
enum class Member { Absent, Object, NotObject, Unreadable };

// A line of white space alone: a run skips it, so it takes none of the script's line bound.
bool isEmptyLine(QStringView line)
{
    return line.trimmed().isEmpty();
}

// A line member that should hold a JSON object, either as an object or as its text.
Member readObject(const QJsonValue& value, QJsonObject* out)
{
    // For example {"res":{"a":1}} and {"res":"{\"a\":1}"} both give Object; "res":[1] gives
    // NotObject; "res":"abc" and "res":5 give Unreadable.
    switch (value.type()) {
    case QJsonValue::Undefined:
    case QJsonValue::Null:
        return Member::Absent;
    case QJsonValue::Object:
        *out = value.toObject();
        return Member::Object;
    case QJsonValue::Array:
        return Member::NotObject;
    case QJsonValue::String: {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(value.toString().toUtf8(), &error);
        if (error.error != QJsonParseError::NoError)
            return Member::Unreadable;
        if (!doc.isObject())
            return Member::NotObject;
        *out = doc.object();
        return Member::Object;
    }
    default:
        return Member::Unreadable;
    }
}

} // namespace

TestProcessor::TestProcessor(QObject* parent)
    : QObject(parent)
{
}

void TestProcessor::addLine(const QString& line)
{
    lines.append(line);
    // Each line counts its UTF-8 bytes plus one for its line end, so "{}" adds 3.
    scriptBytes += line.toUtf8().size() + 1;
}

TestProcessor::ScriptRefusal TestProcessor::takeScript(const QByteArray& text, bool append)
{
    // Replacing drops the loaded size and appending adds to it, so the bound applies to the total.
    const qint64 bytesBefore = append ? scriptBytes : 0;
    if (bytesBefore + text.size() > MaxBytes)
        return ScriptRefusal::TooLarge;
    // Only non-empty lines count. With 3 loaded and append set, room starts at MaxLines - 3, and
    // the first new non-empty line that drives it below zero refuses the whole script.
    qsizetype room = MaxLines;
    if (append)
        room -= std::count_if(lines.cbegin(), lines.cend(), [](const QString& l) { return !isEmptyLine(l); });
    // New lines are gathered apart from the loaded ones, so a refusal, which returns inside the
    // loop, changes nothing; empty lines are kept, so each line keeps its place from the file.
    QStringList taken;
    QTextStream in(text);
    QString line;
    while (in.readLineInto(&line)) {
        if (!isEmptyLine(line) && --room < 0)
            return ScriptRefusal::TooManyLines;
        taken.append(line);
    }
    // Cleared only once both bounds have passed.
    if (!append)
        clear();
    lines += taken;
    scriptBytes = bytesBefore + text.size();
    return ScriptRefusal::None;
}

void TestProcessor::clear()
{
    lines.clear();
    scriptBytes = 0;
}

bool TestProcessor::start()
{
    if (state != Idle)
        return false;
    // Counters, repeats and the line position start over with each run; lineCount is fixed here,
    // so the run covers the lines present at its start.
    std::fill(std::begin(counters), std::end(counters), 0);
    repeatLeft = 0;
    repeating = false;
    lineIndex = 0;
    lineNumber = 0;
    lineCount = int(lines.size());
    // A console frame still in flight is only reported when it answers.
    waiting = false;
    state = Running;
    noteConsoleRepeating();
    runLoop();
    return true;
}

void TestProcessor::pause()
{
    // Only the state changes: a request in flight still concludes, and the runLoop call that
    // follows stops in step until resume.
    if (state == Running)
        state = Paused;
}

bool TestProcessor::resume()
{
    if (state != Paused)
        return false;
    state = Running;
    runLoop();
    return true;
}

void TestProcessor::stop()
{
    if (state == Idle) {
        // The repetitions of a console frame: the frame in flight is still reported.
        repeatLeft = 0;
        repeating = false;
        noteConsoleRepeating();
        return;
    }
    // With a request in flight, the run ends as Cancelled only once that request concludes, from
    // step; otherwise it ends at once, paused or not.
    if (waiting)
        state = Stopping;
    else
        endRun(Cancelled);
}

QJsonObject TestProcessor::getCounters() const
{
    // "ok" reports the Processing count, the type judge gives a passing answer.
    return QJsonObject{
        { QStringLiteral("info"), counters[Info] },
        { QStringLiteral("ok"), counters[Processing] },
        { QStringLiteral("warning"), counters[Warning] },
        { QStringLiteral("error"), counters[Error] },
        { QStringLiteral("critical"), counters[Critical] },
    };
}

// Takes a line whatever the state, then replays the results deferred while it was being sent.
TestProcessor::Result TestProcessor::processLine(const QString& line, bool reset)
{
    const Result r = takeLine(line, reset);
    flushDeferred();
    return r;
}

TestProcessor::Result TestProcessor::sendFrame(const QString& frame)
{
    // A frame sent now would be taken for the running line's answer.
    if (state != Idle) {
        emit processing(0, frame, AlreadyStarted);
        return AlreadyStarted;
    }
    // reset clears any repeats left from the previous frame, so the new frame starts its own
    // count.
    const Result r = takeLine(frame, true);
    noteConsoleRepeating();
    emit processing(0, frame, r);
    flushDeferred();
    return r;
}

TestProcessor::Result TestProcessor::takeLine(const QString& line, bool reset)
{
    // The trimmed line is kept in currentLine, which console repeats send again.
    currentLine = line.trimmed();
    if (reset) {
        repeating = false;
        repeatLeft = 0;
    }
    // Checked before parsing, so a "#" line is never sent; an all-blank line gives EmptyLine.
    if (currentLine.startsWith(CommentCharacter))
        return CommentLine;
    if (isEmptyLine(currentLine))
        return EmptyLine;

    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(currentLine.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return InvalidTestLine;
    const QJsonObject whole = doc.object();

    QJsonObject request;
    // Without a usable "test" member, the whole line, with its res, repeat and timeout members, is
    // sent as the request; a "test" member holding other JSON makes the line invalid.
    switch (readObject(whole.value(QStringLiteral("test")), &request)) {
    case Member::NotObject:
        return InvalidTestLine;
    case Member::Absent:
    case Member::Unreadable:
        request = whole;
        break;
    case Member::Object:
        break;
    }
    // A pattern that cannot be read would let any answer pass.
    QJsonObject pattern;
    // A missing "res" is allowed and leaves expected invalid, so judge then only looks for a nack.
    const Member res = readObject(whole.value(QStringLiteral("res")), &pattern);
    if (res == Member::NotObject || res == Member::Unreadable)
        return InvalidTestLine;

    // Read only on a line's first send: "repeat":3 leaves 2 more sends, and 0 or a negative count
    // sends once.
    if (!repeating)
        repeatLeft = std::max(Command::intValue(whole.value(QStringLiteral("repeat")), 1), 1) - 1;
    // A negative time-out becomes 0, which the manager takes as its default.
    const int timeout = std::max(Command::intValue(whole.value(QStringLiteral("timeout")), 0), 0);
    // Any "flags" value whose text holds an 'S', for example "RS", marks the request silent, so no
    // answer is awaited.
    const bool silent =
        request.value(QStringLiteral("flags")).toVariant().toString().contains(QLatin1Char('S'));
    const QByteArray text = QJsonDocument(request).toJson(QJsonDocument::Compact);

    current = Expectation{};
    // Serials only grow, so conclude can tell a late verdict for an older request from one for the
    // newest.
    current.serial = ++lastSerial;
    current.run = state != Idle;
    current.line = current.run ? lineNumber : 0;
    current.silent = silent;
    current.request = QString::fromUtf8(text);
    current.expected = res == Member::Object ? Json(pattern) : Json();
    // 0 or an absent member turns off the response-time check in judge.
    current.maxTime = Command::intValue(whole.value(QStringLiteral("max_time")), 0);
    waiting = true;

    // Handlers of sendRequest may report back before it returns; while sending is set, conclude
    // and requestNextTestLine queue their work in deferred instead of running it inside takeLine.
    sending = true;
    emit sendRequest(timeout, text);
    sending = false;
    return silent ? SilentSent : CommandSent;
}

void TestProcessor::runLoop()
{
    // A verdict or write report that comes while a line is being sent moves the run on from
    // the event loop: a long run of lines answered at once (a silent line repeated many
    // times) would otherwise hold the window, and Stop, until its end.
    if (looping) {
        scheduleStep();
        return;
    }
    looping = true;
    // Steps that finish without a request (comment, empty or invalid lines) set goOn, so they run
    // in this loop rather than by recursion.
    do {
        goOn = false;
        step();
    } while (goOn);
    looping = false;
}

void TestProcessor::step()
{
    // Stopping waits for the request in flight; its conclusion calls runLoop again and ends the
    // run here.
    if (state == Stopping) {
        if (!waiting)
            endRun(Cancelled);
        return;
    }
    if (state == Paused || waiting)
        return;

    // Idle with repeats left means a console frame asked for more sends; each send waits for the
    // previous one to conclude.
    if (state == Idle) {
        // The repetitions of a console frame.
        if (repeatLeft <= 0)
            return;
        --repeatLeft;
        repeating = true;
        const Result r = takeLine(currentLine, false);
        repeating = false;
        noteConsoleRepeating();
        if (r == CommandSent || r == SilentSent)
            flushDeferred();
        return;
    }

    // A repeat sends currentRaw again with repeating set, so takeLine keeps repeatLeft instead of
    // reading "repeat" anew.
    if (repeatLeft > 0) {
        --repeatLeft;
        repeating = true;
    } else if (lineIndex < lineCount) {
        currentRaw = lines.at(lineIndex);
        lineNumber = ++lineIndex;
    } else {
        endRun(Ok);
        return;
    }
    emit progress(int(float(lineNumber - 1) / float(lineCount) * 100.0f));
    const Result r = takeLine(currentRaw, false);
    repeating = false;
    emit processing(lineNumber, currentRaw, r);
    // A sent line continues when its verdict or write report arrives; flushing here replays one
    // that came in during the send.
    if (r == CommandSent || r == SilentSent) {
        flushDeferred();
        return;
    }
    // Comment lines and invalid lines are logged, invalid ones as Warning; empty lines leave no
    // trace.
    if (r != EmptyLine)
        log(lineNumber, Verdict{ r, r == InvalidTestLine ? Warning : Info, currentLine, QString(), 0 }, QString());
    if (r == InvalidTestLine && stopOnError) {
        endRun(r);
        return;
    }
    goOn = true;
}

void TestProcessor::scheduleStep()
{
    // Several calls made before the queued one runs give a single step.
    if (stepScheduled)
        return;
    stepScheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            stepScheduled = false;
            runLoop();
        },
        Qt::QueuedConnection);
}

void TestProcessor::flushDeferred()
{
    // takeFirst each round, so work appended while one entry runs is replayed as well.
    while (!deferred.isEmpty()) {
        const std::function<void()> next = deferred.takeFirst();
        next();
    }
}

void TestProcessor::awaitCommand(QObject* command)
{
    // Each command keeps its own copy of the current expectation, so later lines do not change
    // what an earlier command is judged against.
    if (command)
        awaited.insert(command, current);
}

bool TestProcessor::takeAwaited(QObject* cmd, Expectation* e)
{
    // Removing the entry turns a second signal from the same command, such as a completion after a
    // time-out, into a no-op.
    const auto it = awaited.find(cmd);
    if (it == awaited.end())
        return false;
    *e = it.value();
    awaited.erase(it);
    return true;
}

void TestProcessor::requestNotSent()
{
    // Only the current request can fail to be written, and only while it is awaited.
    if (!waiting)
        return;
    // The manager registered the command before sending and then deleted it, so its entry is found
    // by serial, not by pointer.
    for (auto it = awaited.begin(); it != awaited.end();) {
        if (it.value().serial == current.serial)
            it = awaited.erase(it);
        else
            ++it;
    }
    conclude(current, { Verdict{ NoConnection, Critical, current.request, QString(), 0 } }, NoConnection);
}

void TestProcessor::requestNextTestLine()
{
    // A non-silent request moves on only through its verdict.
    if (!waiting || !current.silent)
        return;
    const quint64 serial = current.serial;
    // The serial is captured so that a deferred call does nothing once a newer request has been
    // sent.
    const auto goOnAfterWrite = [this, serial] {
        if (serial != lastSerial || !waiting)
            return;
        waiting = false;
        runLoop();
    };
    if (sending)
        deferred.append(goOnAfterWrite);
    else
        goOnAfterWrite();
}

void TestProcessor::linkDropped()
{
    // Copied and cleared before concluding, because conclude may send the next line, whose command
    // is added to awaited during the loop.
    QList<QPair<QObject*, Expectation>> all;
    for (auto it = awaited.cbegin(); it != awaited.cend(); ++it)
        all.append({ it.key(), it.value() });
    awaited.clear();
    // Sorted by serial so that verdicts are logged in the order sent, and the newest, the only one
    // that can move on, comes last.
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.second.serial < b.second.serial; });
    for (const auto& [cmd, e] : all) {
        // The link drops its awaited commands later, so the request text is still there.
        const auto* command = qobject_cast<Command*>(cmd);
        const QString request = command ? command->getRequest().toString() : e.request;
        conclude(e, { Verdict{ Disconnected, Critical, request, QString(), 0 } }, Disconnected);
    }
}

void TestProcessor::commandFinished()
{
    // sender() is the command, because the manager connects these slots to each command;
    // unregistered commands are ignored.
    auto* cmd = qobject_cast<Command*>(sender());
    Expectation e;
    if (!cmd || !takeAwaited(cmd, &e))
        return;
    const Verdict v = judge(cmd, e);
    conclude(e, { v }, v.value);
}

void TestProcessor::commandTimedout()
{
    auto* cmd = qobject_cast<Command*>(sender());
    Expectation e;
    if (!cmd || !takeAwaited(cmd, &e))
        return;
    qWarning() << Q_FUNC_INFO << "line:" << e.line;
    const Verdict timedOut{ Timeout, Critical, cmd->getRequest().toString(), QString(), 0 };
    // With stopOnError the time-out counts as a failure. Otherwise the time-out and a judgement of
    // whatever answer came are both logged, and Ok lets the run go on.
    if (stopOnError)
        conclude(e, { timedOut }, Timeout);
    else
        conclude(e, { timedOut, judge(cmd, e) }, Ok);
}

TestProcessor::Verdict TestProcessor::judge(const Command* cmd, const Expectation& e) const
{
    const QList<Json> replies = cmd->getResponses();
    // Only the last of several responses is judged; no response gives an empty Json.
    const Json answer = replies.isEmpty() ? Json() : replies.last();
    Verdict v{ Ok, Processing, cmd->getRequest().toString(), answer.toString(), cmd->getResponseTime() };
    // The checks are exclusive and run in this order: a lapse of 250 with max_time 200 gives
    // Timeout even if the answer matches.
    if (e.maxTime != 0 && v.lapse > e.maxTime) {
        v.value = Timeout;
        v.type = Warning;
    } else if (e.expected.isValid()) {
        if (!answer.compare(e.expected)) {
            v.value = WrongAnswer;
            v.type = Error;
        }
    } else if (answer.object().contains(QStringLiteral("nack"))) {
        v.value = WrongRequest;
        v.type = Warning;
    }
    return v;
}

void TestProcessor::conclude(const Expectation& e, const QList<Verdict>& verdicts, Result failure)
{
    // A verdict that comes while its line is being sent follows the line's processing.
    if (sending) {
        // Everything is captured by value, so the replay uses the verdicts as they were.
        deferred.append([this, e, verdicts, failure] { conclude(e, verdicts, failure); });
        return;
    }
    const QString expected = e.expected.toString();
    for (const Verdict& v : verdicts)
        log(e.line, v, expected);
    // An older request (a console frame overtaken by a newer one) is only reported.
    if (e.serial != lastSerial || !waiting)
        return;
    waiting = false;
    // Only a failing run line ends the run; a failing console frame, or any failure without
    // stopOnError, is only logged.
    if (failure != Ok && stopOnError && e.run && state != Idle) {
        endRun(failure);
        return;
    }
    runLoop();
}

void TestProcessor::log(int line, const Verdict& v, const QString& expected)
{
    // Counters are indexed by log type, and getCounters reads them back.
    counters[v.type] += 1;
    emit result(line, v.value, v.type, v.request, v.answer, expected, v.lapse);
}

void TestProcessor::endRun(Result result)
{
    state = Idle;
    repeatLeft = 0;
    repeating = false;
    noteConsoleRepeating();
    emit finished(result);
}

void TestProcessor::noteConsoleRepeating()
{
    // consoleRepeatingShown holds the last announced value, so the signal fires only on a change.
    if (isConsoleRepeating() == consoleRepeatingShown)
        return;
    consoleRepeatingShown = !consoleRepeatingShown;
    emit consoleRepeatingChanged();
}
