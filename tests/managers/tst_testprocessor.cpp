/*
 * Tests TestProcessor, which runs a script of JSON test lines or single console frames and reports
 * progress, processing, verdicts and the end of a run as signals. ScriptOwner plays the other
 * side: it receives each sendRequest, wraps the request in a CommandRaw, hands it to the processor
 * with awaitCommand and answers it, and the command's completed or timeout signal returns control
 * to the processor, which then gives its verdict and takes the next line. Transcript turns every
 * signal into one line of tokens, so most tests compare a whole run with one expected string. A
 * test loads lines with addLine or takeScript, may set stop on error, calls start, and may pause,
 * resume, stop or drop the link while a command waits.
 */
#include "comm/commandraw.h"
#include "eventwait.h"
#include "managers/testprocessor.h"

#include <QJsonDocument>
#include <QLoggingCategory>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

// Plays the processor's owner without a link: turns each request into a command and
// answers it as the test says, by the request's "cmd":
//   an object: the reply members (with "ack" set to the command's number);
//   "timeout": the command times out; "notsent": reported as not sent;
//   "silence": never answered. A silent request is reported as written.
// Answers come inside the send (inlineReplies) or from the event loop.
class ScriptOwner : public QObject
{
public:
    // Connecting here means every sendRequest emitted from now on, including those emitted inside
    // start(), reaches send directly, since both objects live in the same thread.
    ScriptOwner(TestProcessor& processor, const QJsonObject& behaviour, bool inlineReplies = false)
        : processor(processor)
        , behaviour(behaviour)
        , inlineReplies(inlineReplies)
    {
        connect(&processor, &TestProcessor::sendRequest, this, &ScriptOwner::send);
    }

    // Every request in arrival order, not-sent and silent ones included, because it is recorded
    // before any branch; tests count sends by its size.
    QList<QByteArray> requests;
    // Kept in step with requests: entry i is the timeout passed with request i.
    QList<int> timeouts;
    // Used only when answers come from the event loop; a value of 30 lets a run exceed a max_time
    // of 1 ms.
    int replyDelayMs = 0;
    // Commands left unanswered, in the order sent, for a test to answer or time out by hand;
    // QPointer reads as null if a command has been deleted.
    QList<QPointer<Command>> silenced;

private:
    // The behaviour is looked up by the request's "cmd" value; a cmd with no entry gives an
    // undefined value and so a plain reply holding only "ack".
    void send(int timeout, const QByteArray& request)
    {
        requests << request;
        timeouts << timeout;
        const QJsonObject r = QJsonDocument::fromJson(request).object();
        const QJsonValue how = behaviour.value(r.value("cmd").toString());
        // Checked before the silent flag, so a silent request whose cmd is marked "notsent" is
        // still reported as not sent (row "silent not written").
        if (how == QJsonValue("notsent")) {
            processor.requestNotSent();
            return;
        }
        // Only an upper-case S anywhere in flags, such as "FS", makes the request silent: it is
        // never turned into a command, and the processor is told at once to take the next line.
        if (r.value("flags").toString().contains('S')) {
            processor.requestNextTestLine();
            return;
        }
        // Parented to the owner, so every command is freed with it, silenced ones included.
        auto* cmd = new CommandRaw(request, false, true, this);
        // The counter starts at 0, so the first command of a test gets 1, which verdicts() finds
        // as "seq" in the request and "ack" in the answer.
        cmd->setSeq(++seq);
        cmd->buildRequest();
        cmd->startTimers();
        connect(cmd, &Command::completed, &processor, &TestProcessor::commandFinished);
        connect(cmd, &Command::timeout, &processor, &TestProcessor::commandTimedout);
        // The processor learns of the command before any answer, so even an answer given inside
        // send finds the command awaited.
        processor.awaitCommand(cmd);
        if (how == QJsonValue("silence")) {
            silenced << cmd;
            return;
        }
        // For "timeout", or a cmd with no entry, toObject gives an empty object, so the reply is
        // just {"ack": seq}.
        QJsonObject reply = how.toObject();
        reply.insert("ack", cmd->getSeq());
        // A timed-out command is answered only through timeoutSlot; processResponse and complete
        // are not called for it.
        const bool timesOut = how == QJsonValue("timeout");
        // Captures by value, as the lambda may run after send has returned.
        auto answer = [cmd, reply, timesOut] {
            if (timesOut) {
                cmd->timeoutSlot();
                return;
            }
            cmd->processResponse(Json(reply));
            cmd->elapseResponseTime();
            cmd->complete();
        };
        // Inline answers complete the command before send returns, deep inside the processor's own
        // call; the timer path returns to the event loop first. With cmd as the timer's context,
        // the answer is dropped if the command is destroyed first.
        if (inlineReplies)
            answer();
        else
            QTimer::singleShot(replyDelayMs, cmd, answer);
    }

    TestProcessor& processor;
    QJsonObject behaviour;
    bool inlineReplies;
    // Counts commands only; silent and not-sent requests take no number.
    int seq = 0;
};

// Everything the processor reports, as one line of tokens:
//   %N progress, pL=R processing, rL=V/T verdict, f=R finished.
class Transcript : public QObject
{
public:
    // Every connection uses this as context, so nothing is recorded once the transcript is gone.
    explicit Transcript(TestProcessor& processor)
    {
        connect(&processor, &TestProcessor::progress, this, [this](int v) { add(QString("%%1").arg(v)); });
        connect(&processor, &TestProcessor::processing, this,
                [this](int line, const QString&, TestProcessor::Result r) { add(QString("p%1=%2").arg(line).arg(r)); });
        connect(&processor, &TestProcessor::result, this,
                [this](int line, TestProcessor::Result v, TestProcessor::LogType t, const QString& request,
                       const QString& answer, const QString& expected, int lapse) {
                    add(QString("r%1=%2/%3").arg(line).arg(v).arg(t));
                    // Overwritten on each verdict, so after a run it holds the last verdict's
                    // texts only.
                    last = { request, answer, expected, QString::number(lapse) };
                });
        // Counted as well as logged, so a test can wait for a second run or check that nothing
        // ended.
        connect(&processor, &TestProcessor::finished, this, [this](TestProcessor::Result r) {
            add(QString("f=%1").arg(r));
            ++finishes;
        });
    }
    // Waits (generously) for the run to end.
    bool waitFinished(int count = 1) { return waitUntil([&] { return finishes >= count; }, 20000); }

    QString text;
    QStringList last; // request, answer, expected, lapse of the last verdict
    int finishes = 0;

private:
    // One space between tokens and none in front: "%0" then "p1=10" gives "%0 p1=10".
    void add(const QString& token) { text += (text.isEmpty() ? "" : " ") + token; }
};

// Text that is not a JSON object parses to an empty object.
QJsonObject object(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

// Lines keep the order given, and a run numbers them from 1.
void load(TestProcessor& processor, const QStringList& lines)
{
    for (const QString& line : lines)
        processor.addLine(line);
}

} // namespace

// Each test builds its own processor, owner and transcript, so no state passes from one test to
// the next.
class TestTestProcessor : public QObject
{
    Q_OBJECT
private slots:
    void processLineResults_data();
    void processLineResults();
    void verdicts_data();
    void verdicts();
    void runs_data();
    void runs();
    void longScriptRunsWithoutRecursion();
    void pauseHoldsTheNextLineUntilResume();
    void stopEndsAtOnceWhenNothingIsPending();
    void stopWhileIdleChangesNothing();
    void stopWhileWaitingEndsOnTheVerdict();
    void linkDroppedEndsTheWaitingLine_data();
    void linkDroppedEndsTheWaitingLine();
    void countersAndStart();
    void consoleFrames();
    void consoleVerdictDoesNotMoveALaterRun();
    void repeatedLineGoesBackToTheEventLoop_data();
    void repeatedLineGoesBackToTheEventLoop();
    void stopEndsTheRepeatsOfAConsoleFrame();
    void emptyLinesTakeNoneOfTheLineBound_data();
    void emptyLinesTakeNoneOfTheLineBound();
};

// An empty request column means nothing may be sent; timeout is the first argument expected on
// sendRequest.
void TestTestProcessor::processLineResults_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("request"); // empty: nothing sent
    QTest::addColumn<int>("timeout");

    const int sent = TestProcessor::CommandSent;
    const int invalid = TestProcessor::InvalidTestLine;
    QTest::newRow("comment") << "# a comment {\"cmd\":\"x\"}" << int(TestProcessor::CommentLine) << "" << 0;
    QTest::newRow("indented comment") << "  \t# note" << int(TestProcessor::CommentLine) << "" << 0;
    QTest::newRow("empty") << "" << int(TestProcessor::EmptyLine) << "" << 0;
    QTest::newRow("blanks") << " \t \r" << int(TestProcessor::EmptyLine) << "" << 0;
    QTest::newRow("not JSON") << "cmd: sys_info" << invalid << "" << 0;
    QTest::newRow("two objects") << "{\"cmd\":\"a\"} {\"cmd\":\"b\"}" << invalid << "" << 0;
    QTest::newRow("array line") << "[{\"cmd\":\"a\"}]" << invalid << "" << 0;
    QTest::newRow("array request") << "{\"test\":[{\"cmd\":\"a\"}]}" << invalid << "" << 0;
    QTest::newRow("array request text") << "{\"test\":\"[1]\"}" << invalid << "" << 0;
    QTest::newRow("res array") << "{\"test\":{\"cmd\":\"a\"},\"res\":[1]}" << invalid << "" << 0;
    QTest::newRow("res number") << "{\"test\":{\"cmd\":\"a\"},\"res\":1}" << invalid << "" << 0;
    QTest::newRow("res unreadable text") << "{\"test\":{\"cmd\":\"a\"},\"res\":\"{ack\"}" << invalid << "" << 0;
    // Control bytes and bytes that are not valid UTF-8 are refused as invalid before anything is
    // sent.
    QTest::newRow("binary") << QString::fromUtf8("\x01\x02{\x7f\xff\xfe") << invalid << "" << 0;
    // Blanks around the object are dropped and the request is sent in compact form.
    QTest::newRow("whole line") << " {\"cmd\":\"sys_info\"} " << sent << "{\"cmd\":\"sys_info\"}" << 0;
    // When "test" is an object, only it is sent, and the line's "timeout" becomes the send's
    // timeout.
    QTest::newRow("test object") << "{\"test\":{\"cmd\":\"a\",\"x\":[1]},\"res\":{\"ack\":1},\"timeout\":250}" << sent
                                 << "{\"cmd\":\"a\",\"x\":[1]}" << 250;
    // "test" and "res" may also be given as text holding JSON, parsed before sending.
    QTest::newRow("test as text") << "{\"test\":\"{\\\"cmd\\\":\\\"a\\\"}\",\"res\":\"{\\\"v\\\":1}\"}" << sent
                                  << "{\"cmd\":\"a\"}" << 0;
    // With a "test" that is neither object nor JSON text, the whole line is sent, keys in the
    // sorted order Qt writes them.
    QTest::newRow("unusable test sends the line") << "{\"test\":5,\"cmd\":\"b\"}" << sent << "{\"cmd\":\"b\",\"test\":5}"
                                                  << 0;
    // A negative timeout is sent as 0.
    QTest::newRow("negative timeout") << "{\"test\":{\"cmd\":\"a\"},\"timeout\":-40}" << sent << "{\"cmd\":\"a\"}" << 0;
    QTest::newRow("silent") << "{\"test\":{\"cmd\":\"a\",\"flags\":\"FS\"}}" << int(TestProcessor::SilentSent)
                            << "{\"cmd\":\"a\",\"flags\":\"FS\"}" << 0;
    QTest::newRow("lower-case s is not silent") << "{\"cmd\":\"a\",\"flags\":\"s\"}" << sent
                                                << "{\"cmd\":\"a\",\"flags\":\"s\"}" << 0;
}

// Checks processLine's result and the one sendRequest it may emit, without any owner to answer it.
void TestTestProcessor::processLineResults()
{
    QFETCH(QString, line);
    QFETCH(int, result);
    QFETCH(QString, request);
    QFETCH(int, timeout);

    TestProcessor processor;
    QSignalSpy sends(&processor, &TestProcessor::sendRequest);
    QCOMPARE(int(processor.processLine(line, true)), result);
    if (request.isEmpty()) {
        QCOMPARE(sends.count(), 0);
        return;
    }
    QCOMPARE(sends.count(), 1);
    QCOMPARE(sends.at(0).at(0).toInt(), timeout);
    QCOMPARE(QString::fromUtf8(sends.at(0).at(1).toByteArray()), request);
}

// The expected "res" works as a pattern: each key it names must be present with an equal value and
// type, while extra keys in the reply are allowed, also inside nested objects.
void TestTestProcessor::verdicts_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<QString>("verdict"); // value/type

    // Lines with a "res" of {"ver":"1.0"}; rows differ in the reply given by the owner.
    const QString ver = "{\"test\":{\"cmd\":\"a\"},\"res\":{\"ver\":\"1.0\"}}";
    QTest::newRow("pattern matched, extra keys") << ver << object("{\"ver\":\"1.0\",\"n\":2}") << 0 << "0/1";
    QTest::newRow("value differs") << ver << object("{\"ver\":\"2.0\"}") << 0 << "7/3";
    QTest::newRow("key missing") << ver << object("{\"answer\":\"a\"}") << 0 << "7/3";
    QTest::newRow("type differs") << "{\"test\":{\"cmd\":\"a\"},\"res\":{\"n\":1}}" << object("{\"n\":\"1\"}") << 0 << "7/3";
    QTest::newRow("nested match") << "{\"test\":{\"cmd\":\"a\"},\"res\":{\"o\":{\"b\":1}}}"
                                  << object("{\"o\":{\"b\":1,\"c\":2}}") << 0 << "0/1";
    QTest::newRow("nested differs") << "{\"test\":{\"cmd\":\"a\"},\"res\":{\"o\":{\"b\":1}}}"
                                    << object("{\"o\":{\"b\":2}}") << 0 << "7/3";
    // Without "res", a reply with "nack" still fails, with a verdict other than a mismatch's 7/3.
    QTest::newRow("nack without res") << "{\"cmd\":\"a\"}" << object("{\"nack\":1,\"error\":4}") << 0 << "8/2";
    QTest::newRow("plain reply") << "{\"cmd\":\"a\"}" << object("{\"answer\":\"a\"}") << 0 << "0/1";
    // A matching reply that arrives after max_time (1 ms here, the reply held back 30 ms) is still
    // failed.
    QTest::newRow("max_time exceeded although matching")
        << "{\"test\":{\"cmd\":\"a\"},\"res\":{\"ver\":\"1.0\"},\"max_time\":1}" << object("{\"ver\":\"1.0\"}") << 30
        << "4/2";
    QTest::newRow("within max_time") << "{\"cmd\":\"a\",\"max_time\":600000}" << object("{}") << 0 << "0/1";
}

// Each row runs a one-line script whose command "a" is answered with the row's reply after the
// row's delay.
void TestTestProcessor::verdicts()
{
    QFETCH(QString, line);
    QFETCH(QJsonObject, reply);
    QFETCH(int, delayMs);
    QFETCH(QString, verdict);

    TestProcessor processor;
    ScriptOwner owner(processor, QJsonObject{ { "a", reply } });
    owner.replyDelayMs = delayMs;
    Transcript t(processor);
    load(processor, { line });
    QVERIFY(processor.start());
    QVERIFY(t.waitFinished());
    QVERIFY2(t.text.contains(QString("r1=%1").arg(verdict)), qPrintable(t.text));
    // The verdict carries the request as sent and the texts compared.
    QCOMPARE(QJsonDocument::fromJson(t.last.at(0).toUtf8()).object().value("seq").toInt(), 1);
    // The answer shown carries the "ack" the owner added, equal to the request's "seq".
    QCOMPARE(QJsonDocument::fromJson(t.last.at(1).toUtf8()).object().value("ack").toInt(), 1);
    if (line.contains("\"res\""))
        QVERIFY(!t.last.at(2).isEmpty());
    // The reported lapse covers at least the time the reply was held back.
    if (delayMs > 0)
        QVERIFY(t.last.at(3).toInt() >= delayMs);
}

// Progress before line n of N is (n-1)*100/N in integer arithmetic: 3 lines give %0, %33 and %66
// (200/3 truncates to 66).
void TestTestProcessor::runs_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<bool>("stopOnError");
    QTest::addColumn<QJsonObject>("behaviour");
    QTest::addColumn<QString>("transcript");

    const QString wrong = "{\"test\":{\"cmd\":\"a\"},\"res\":{\"x\":1}}";
    const QJsonObject answersTwo{ { "a", object("{\"x\":2}") } };
    QTest::newRow("only comments") << QStringList{ "# one", "#two" } << true << QJsonObject()
                                   << "%0 p1=1 r1=1/0 %50 p2=1 r2=1/0 f=0";
    // An empty script only finishes, with no progress token.
    QTest::newRow("empty script") << QStringList() << true << QJsonObject() << "f=0";
    // Empty lines are reported as processed but get no verdict.
    QTest::newRow("empty lines log nothing") << QStringList{ "", "  " } << true << QJsonObject() << "%0 p1=2 %50 p2=2 f=0";
    QTest::newRow("progress of four lines") << QStringList{ "#", "{\"cmd\":\"a\"}", "#", "#" } << true << QJsonObject()
                                            << "%0 p1=1 r1=1/0 %25 p2=10 r2=0/1 %50 p3=1 r3=1/0 %75 p4=1 r4=1/0 f=0";
    // With stop on error the run ends on the failing line and its finish carries that verdict's
    // value; going on, the finish is 0.
    QTest::newRow("wrong answer, stop on error") << QStringList{ wrong, "# after" } << true << answersTwo
                                                 << "%0 p1=10 r1=7/3 f=7";
    QTest::newRow("wrong answer, go on") << QStringList{ wrong, "# after" } << false << answersTwo
                                         << "%0 p1=10 r1=7/3 %50 p2=1 r2=1/0 f=0";
    QTest::newRow("invalid line, stop on error") << QStringList{ "oops", "# after" } << true << QJsonObject()
                                                 << "%0 p1=9 r1=9/2 f=9";
    QTest::newRow("invalid line, go on") << QStringList{ "oops", "# after" } << false << QJsonObject()
                                         << "%0 p1=9 r1=9/2 %50 p2=1 r2=1/0 f=0";
    QTest::newRow("timeout, stop on error") << QStringList{ "{\"cmd\":\"t\"}", "#" } << true
                                            << QJsonObject{ { "t", "timeout" } } << "%0 p1=10 r1=4/4 f=4";
    // A timed-out line with a "res" gets two verdicts, the time-out and then the mismatch of the
    // empty answer.
    QTest::newRow("timeout then the second verdict")
        << QStringList{ "{\"test\":{\"cmd\":\"t\"},\"res\":{\"x\":1}}", "#" } << false
        << QJsonObject{ { "t", "timeout" } } << "%0 p1=10 r1=4/4 r1=7/3 %50 p2=1 r2=1/0 f=0";
    // Repetitions keep their line number and progress, each with its own send and verdict.
    QTest::newRow("repeat 3") << QStringList{ "{\"cmd\":\"a\",\"repeat\":3}" } << true << QJsonObject()
                              << "%0 p1=10 r1=0/1 %0 p1=10 r1=0/1 %0 p1=10 r1=0/1 f=0";
    QTest::newRow("repeat keeps its line number") << QStringList{ "#", "{\"cmd\":\"a\",\"repeat\":2}", "#" } << true
                                                  << QJsonObject()
                                                  << "%0 p1=1 r1=1/0 %33 p2=10 r2=0/1 %33 p2=10 r2=0/1 %66 p3=1 r3=1/0 f=0";
    // A repeat of 0 or below still runs the line once.
    QTest::newRow("repeat 0 counts as 1") << QStringList{ "{\"cmd\":\"a\",\"repeat\":0}" } << true << QJsonObject()
                                          << "%0 p1=10 r1=0/1 f=0";
    QTest::newRow("repeat -3 counts as 1") << QStringList{ "{\"cmd\":\"a\",\"repeat\":-3}" } << true << QJsonObject()
                                           << "%0 p1=10 r1=0/1 f=0";
    QTest::newRow("repeat stops at the failure") << QStringList{ "{\"test\":{\"cmd\":\"a\"},\"res\":{\"x\":1},\"repeat\":3}" }
                                                 << true << answersTwo << "%0 p1=10 r1=7/3 f=7";
    // A silent line is processed but gets no verdict and lets the next line go at once.
    QTest::newRow("silent then normal") << QStringList{ "{\"cmd\":\"s\",\"flags\":\"S\"}", "{\"cmd\":\"a\"}" } << true
                                        << QJsonObject() << "%0 p1=11 %50 p2=10 r2=0/1 f=0";
    QTest::newRow("silent repeated") << QStringList{ "{\"cmd\":\"s\",\"flags\":\"S\",\"repeat\":3}", "#" } << true
                                     << QJsonObject() << "%0 p1=11 %0 p1=11 %0 p1=11 %50 p2=1 r2=1/0 f=0";
    QTest::newRow("not sent, stop on error") << QStringList{ "{\"cmd\":\"n\"}", "#" } << true
                                             << QJsonObject{ { "n", "notsent" } } << "%0 p1=10 r1=3/4 f=3";
    QTest::newRow("not sent, go on") << QStringList{ "{\"cmd\":\"n\"}", "#" } << false
                                     << QJsonObject{ { "n", "notsent" } } << "%0 p1=10 r1=3/4 %50 p2=1 r2=1/0 f=0";
    // A silent request reported as not sent gets a verdict after all.
    QTest::newRow("silent not written") << QStringList{ "{\"cmd\":\"n\",\"flags\":\"S\"}", "#" } << false
                                        << QJsonObject{ { "n", "notsent" } } << "%0 p1=11 r1=3/4 %50 p2=1 r2=1/0 f=0";
}

// Each row runs twice, once per reply mode, with a fresh processor each time.
void TestTestProcessor::runs()
{
    QFETCH(QStringList, script);
    QFETCH(bool, stopOnError);
    QFETCH(QJsonObject, behaviour);
    QFETCH(QString, transcript);

    // Answers from the event loop and answers inside the send read the same.
    for (const bool inlineReplies : { false, true }) {
        TestProcessor processor;
        ScriptOwner owner(processor, behaviour, inlineReplies);
        Transcript t(processor);
        load(processor, script);
        processor.setStopOnError(stopOnError);
        QVERIFY(processor.start());
        QVERIFY2(t.waitFinished(), qPrintable(t.text));
        QCOMPARE(t.text, transcript);
        // Every run, stopped on error or not, leaves the processor Idle.
        QCOMPARE(processor.getState(), TestProcessor::Idle);
    }
}

void TestTestProcessor::longScriptRunsWithoutRecursion()
{
    // Answered inside the send, every line moves on without recursion: a recursive loop
    // would run out of stack long before the end.
    QLoggingCategory::setFilterRules("default.debug=false");
    TestProcessor processor;
    ScriptOwner owner(processor, QJsonObject(), true);
    QSignalSpy finished(&processor, &TestProcessor::finished);
    QSignalSpy results(&processor, &TestProcessor::result);
    // Lines cycle through sent, silent and comment, so 20000 verdicts are expected: one for each
    // sent line and each comment, none for the 10000 silent lines.
    const int lines = 30000;
    for (int i = 0; i < lines; ++i)
        processor.addLine(i % 3 == 0 ? "{\"cmd\":\"a\"}" : i % 3 == 1 ? "{\"cmd\":\"s\",\"flags\":\"S\"}" : "# c");
    QVERIFY(processor.start());
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    QCOMPARE(finished.at(0).at(0).value<TestProcessor::Result>(), TestProcessor::Ok);
    QCOMPARE(results.count(), 2 * lines / 3);
    QLoggingCategory::setFilterRules(QString());
}

void TestTestProcessor::pauseHoldsTheNextLineUntilResume()
{
    TestProcessor processor;
    ScriptOwner owner(processor, QJsonObject{ { "w", "silence" } });
    Transcript t(processor);
    load(processor, { "{\"cmd\":\"w\"}", "# two" });
    QVERIFY(processor.start());
    processor.pause();
    // Resuming while the line still waits takes no new line.
    QVERIFY(processor.resume());
    processor.pause();
    QCOMPARE(t.text, QString("%0 p1=10"));
    QPointer<Command> cmd = owner.silenced.value(0);
    QVERIFY(cmd);
    cmd->processResponse(Json(QJsonObject{ { "ack", cmd->getSeq() } }));
    cmd->complete();
    QCOMPARE(t.text, QString("%0 p1=10 r1=0/1"));
    QVERIFY(processor.resume());
    // Resume runs the comment and ends the run before it returns, with no event loop.
    QCOMPARE(t.text, QString("%0 p1=10 r1=0/1 %50 p2=1 r2=1/0 f=0"));
    // Once the run has ended there is nothing to resume.
    QVERIFY(!processor.resume());
}

void TestTestProcessor::stopEndsAtOnceWhenNothingIsPending()
{
    TestProcessor processor;
    ScriptOwner owner(processor, QJsonObject());
    Transcript t(processor);
    load(processor, { "{\"cmd\":\"a\"}", "# two" });
    QVERIFY(processor.start());
    processor.pause();
    QTRY_COMPARE_WITH_TIMEOUT(t.text, QString("%0 p1=10 r1=0/1"), 20000);
    processor.stop();
    // With no command pending, stop ends the run inside the call, with the finish value 12.
    QCOMPARE(t.text, QString("%0 p1=10 r1=0/1 f=12"));
    QCOMPARE(processor.getState(), TestProcessor::Idle);
}

void TestTestProcessor::stopWhileIdleChangesNothing()
{
    TestProcessor processor;
    ScriptOwner owner(processor, QJsonObject());
    Transcript t(processor);
    load(processor, { "# one" });
    // Stop on an idle processor emits nothing and leaves a later start free to run the script.
    processor.stop();
    QCOMPARE(processor.getState(), TestProcessor::Idle);
    QVERIFY(t.text.isEmpty());
    QVERIFY(processor.start());
    // A script of comments alone is run to its end inside start().
    QCOMPARE(t.text, QString("%0 p1=1 r1=1/0 f=0"));
}

void TestTestProcessor::stopWhileWaitingEndsOnTheVerdict()
{
    TestProcessor processor;
    ScriptOwner owner(processor, QJsonObject());
    Transcript t(processor);
    load(processor, { "{\"cmd\":\"a\"}", "# two" });
    QVERIFY(processor.start());
    // A command still waits, so stop only sets Stopping, and start is refused until the run ends.
    processor.stop();
    QCOMPARE(processor.getState(), TestProcessor::Stopping);
    QVERIFY(!processor.start());
    QVERIFY(t.waitFinished());
    QCOMPARE(t.text, QString("%0 p1=10 r1=0/1 f=12"));
}

void TestTestProcessor::linkDroppedEndsTheWaitingLine_data()
{
    QTest::addColumn<bool>("stopOnError");
    QTest::addColumn<QString>("transcript");
    QTest::newRow("stop on error") << true << "%0 p1=10 r1=6/4 f=6";
    QTest::newRow("go on") << false << "%0 p1=10 r1=6/4 %50 p2=1 r2=1/0 f=0";
}

void TestTestProcessor::linkDroppedEndsTheWaitingLine()
{
    QFETCH(bool, stopOnError);
    QFETCH(QString, transcript);

    TestProcessor processor;
    ScriptOwner owner(processor, QJsonObject{ { "w", "silence" } });
    Transcript t(processor);
    load(processor, { "{\"cmd\":\"w\"}", "# two" });
    processor.setStopOnError(stopOnError);
    QVERIFY(processor.start());
    processor.linkDropped();
    QCOMPARE(t.text, transcript);
    // The dropped command ends nothing more if it ever reports.
    QPointer<Command> cmd = owner.silenced.value(0);
    QVERIFY(cmd);
    // The command the drop let go reports a time-out later; the processor no longer waits for it
    // and adds nothing.
    cmd->timeoutSlot();
    QCOMPARE(t.text, transcript);
}

void TestTestProcessor::countersAndStart()
{
    TestProcessor processor;
    // Five lines, one each of comment, invalid, mismatching, nacked and plain; the two warnings
    // match the invalid line and the nack, which share verdict type 2 in the rows above, and the
    // mismatch of type 3 is the one error.
    ScriptOwner owner(processor, QJsonObject{ { "w", object("{\"x\":2}") }, { "n", object("{\"nack\":3}") } });
    Transcript t(processor);
    load(processor, { "# info", "bad", "{\"test\":{\"cmd\":\"w\"},\"res\":{\"x\":1}}", "{\"cmd\":\"n\"}", "{\"cmd\":\"ok\"}" });
    processor.setStopOnError(false);
    QVERIFY(processor.start());
    // A second start during a run is refused.
    QVERIFY(!processor.start());
    QVERIFY(t.waitFinished());
    const QJsonObject expected{ { "info", 1 }, { "ok", 1 }, { "warning", 2 }, { "error", 1 }, { "critical", 0 } };
    QCOMPARE(processor.getCounters(), expected);
    // A new run counts from 0.
    processor.clear();
    processor.addLine("#");
    QVERIFY(processor.start());
    const QJsonObject second{ { "info", 1 }, { "ok", 0 }, { "warning", 0 }, { "error", 0 }, { "critical", 0 } };
    QCOMPARE(processor.getCounters(), second);
}

// The owner times out "t" and answers every other cmd with a plain reply from the event loop.
void TestTestProcessor::consoleFrames()
{
    TestProcessor processor;
    ScriptOwner owner(processor, QJsonObject{ { "t", "timeout" } });
    Transcript t(processor);

    // Repetitions of a console frame go out one after the other's verdict.
    QCOMPARE(processor.sendFrame("{\"cmd\":\"a\",\"repeat\":2}"), TestProcessor::CommandSent);
    QTRY_COMPARE_WITH_TIMEOUT(t.text, QString("p0=10 r0=0/1 r0=0/1"), 20000);
    QCOMPARE(owner.requests.size(), 2);
    // A console time-out, even with stop on error, ends no run.
    QCOMPARE(processor.sendFrame("{\"cmd\":\"t\"}"), TestProcessor::CommandSent);
    QTRY_VERIFY_WITH_TIMEOUT(t.text.endsWith("p0=10 r0=4/4"), 20000);
    QCOMPARE(t.finishes, 0);
    // Comments and invalid frames are only reported as processed.
    QCOMPARE(processor.sendFrame("# c"), TestProcessor::CommentLine);
    QCOMPARE(processor.sendFrame("nope"), TestProcessor::InvalidTestLine);
    // A comment frame reports processed 1 and an invalid one 9, neither with a verdict or a send.
    QVERIFY(t.text.endsWith("r0=4/4 p0=1 p0=9"));

    // During a run a console frame is refused and sends nothing.
    processor.addLine("{\"cmd\":\"a\"}");
    QVERIFY(processor.start());
    const int sent = int(owner.requests.size());
    // The refused frame is still reported, as p0=5, between the run's own tokens.
    QCOMPARE(processor.sendFrame("{\"cmd\":\"x\"}"), TestProcessor::AlreadyStarted);
    QCOMPARE(owner.requests.size(), sent);
    QVERIFY(t.waitFinished());
    QVERIFY2(t.text.endsWith("%0 p1=10 p0=5 r1=0/1 f=0"), qPrintable(t.text));
}

void TestTestProcessor::consoleVerdictDoesNotMoveALaterRun()
{
    TestProcessor processor;
    // Both commands stay silent, so the test decides which answer comes first.
    ScriptOwner owner(processor, QJsonObject{ { "late", "silence" }, { "w", "silence" } });
    Transcript t(processor);
    processor.sendFrame("{\"cmd\":\"late\"}");
    load(processor, { "{\"cmd\":\"w\"}", "# two" });
    QVERIFY(processor.start());
    // silenced holds the console frame's command first, as it was sent before the run started.
    QPointer<Command> console = owner.silenced.value(0);
    QVERIFY(console);
    console->processResponse(Json(QJsonObject{ { "ack", console->getSeq() } }));
    console->complete();
    // The console frame's answer is reported, and the run still waits for its own line.
    QCOMPARE(t.text, QString("p0=10 %0 p1=10 r0=0/1"));
    QPointer<Command> line = owner.silenced.value(1);
    QVERIFY(line);
    line->processResponse(Json(QJsonObject{ { "ack", line->getSeq() } }));
    line->complete();
    QCOMPARE(t.text, QString("p0=10 %0 p1=10 r0=0/1 r1=0/1 %50 p2=1 r2=1/0 f=0"));
}

// A repeat of 300000 keeps each line going far past the three sends the test watches.
void TestTestProcessor::repeatedLineGoesBackToTheEventLoop_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("inlineReplies");
    QTest::newRow("silent") << "{\"test\":{\"cmd\":\"poll\",\"flags\":\"S\"},\"repeat\":300000}" << false;
    QTest::newRow("answered inside the send") << "{\"cmd\":\"a\",\"repeat\":300000}" << true;
}

// Silent sends and answers given inside the send are the two cases where a repetition could follow
// in the same call.
void TestTestProcessor::repeatedLineGoesBackToTheEventLoop()
{
    QFETCH(QString, line);
    QFETCH(bool, inlineReplies);

    QLoggingCategory::setFilterRules("default.debug=false");
    TestProcessor processor;
    ScriptOwner owner(processor, QJsonObject(), inlineReplies);
    Transcript t(processor);
    load(processor, { line });
    // Each repetition waits for the event loop, so the window and Stop act between them.
    QVERIFY(processor.start());
    // start sends only the first repetition; each pass of the event loop sends one more.
    QCOMPARE(owner.requests.size(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(owner.requests.size(), 2);
    QCoreApplication::processEvents();
    QCOMPARE(owner.requests.size(), 3);
    processor.stop();
    // Stop between repetitions has nothing pending and ends the run at once, and no later event
    // sends again.
    QCOMPARE(t.finishes, 1);
    QVERIFY2(t.text.endsWith("f=12"), qPrintable(t.text));
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(owner.requests.size(), 3);
    QCOMPARE(t.finishes, 1);
    QLoggingCategory::setFilterRules(QString());
}

void TestTestProcessor::stopEndsTheRepeatsOfAConsoleFrame()
{
    // A ping repeated 1e9 times and a silent frame repeated 300000 times, each on a fresh
    // processor.
    for (const char* frame : { "{\"cmd\":\"ping\",\"repeat\":1000000000}", "{\"cmd\":\"s\",\"flags\":\"S\",\"repeat\":300000}" }) {
        TestProcessor processor;
        ScriptOwner owner(processor, QJsonObject());
        QSignalSpy verdicts(&processor, &TestProcessor::result);
        processor.sendFrame(frame);
        QTRY_VERIFY_WITH_TIMEOUT(owner.requests.size() >= 3, 20000);
        processor.stop();
        QCOMPARE(processor.getState(), TestProcessor::Idle);
        // The frame in flight still gets its verdict; nothing more is sent.
        const int sent = int(owner.requests.size());
        // Silent frames get no verdicts, so the wait is only for the answered frame, whose last
        // request still gets its verdict.
        if (!QByteArray(frame).contains("\"S\""))
            QTRY_COMPARE_WITH_TIMEOUT(int(verdicts.count()), sent, 20000);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        // After stop, further event loop passes send nothing more.
        QCOMPARE(owner.requests.size(), sent);
    }
}

// The two tests below are declared slots of the class, so they run although defined after main.
QTEST_GUILESS_MAIN(TestTestProcessor)

void TestTestProcessor::emptyLinesTakeNoneOfTheLineBound_data()
{
    // Lines of the script loaded first and of the one taken after it: tests, and lines a run
    // skips (empty, or white space alone).
    QTest::addColumn<int>("loadedTests");
    // Counts of test lines and of blank lines in the script loaded first, then in the one offered
    // after it.
    QTest::addColumn<int>("loadedEmpty");
    QTest::addColumn<int>("nextTests");
    QTest::addColumn<int>("nextEmpty");
    QTest::addColumn<bool>("append");
    QTest::addColumn<bool>("taken");
    // The bound counts test lines alone; 500 blank lines more never reach it.
    const int bound = TestProcessor::MaxLines;
    QTest::newRow("bound of tests and empty lines") << 0 << 0 << bound << 500 << false << true;
    QTest::newRow("one test past the bound") << 0 << 0 << bound + 1 << 500 << false << false;
    // Appending adds to the tests already loaded: bound-10 plus 10 is taken, plus 11 is refused.
    QTest::newRow("appended up to the bound") << bound - 10 << 500 << 10 << 500 << true << true;
    QTest::newRow("appended one test past the bound") << bound - 10 << 500 << 11 << 0 << true << false;
    // Without append the loaded lines are replaced, so a full script can follow another full one.
    QTest::newRow("loaded empty lines replaced") << bound << 500 << bound << 500 << false << true;
}

void TestTestProcessor::emptyLinesTakeNoneOfTheLineBound()
{
    QFETCH(int, loadedTests);
    QFETCH(int, loadedEmpty);
    QFETCH(int, nextTests);
    QFETCH(int, nextEmpty);
    QFETCH(bool, append);
    QFETCH(bool, taken);
    // Empty lines between the tests, as a script's author spaces them.
    const auto script = [](int tests, int empty) {
        QByteArray text;
        for (int i = 0; i < std::max(tests, empty); ++i) {
            if (i < tests)
                text += "{\"cmd\":\"a\"}\n";
            if (i < empty)
                text += i % 2 ? "\n" : " \t\r\n";
        }
        return text;
    };
    TestProcessor processor;
    // The second argument false replaces whatever was loaded.
    QCOMPARE(processor.takeScript(script(loadedTests, loadedEmpty), false), TestProcessor::ScriptRefusal::None);
    const int loaded = loadedTests + loadedEmpty;
    QCOMPARE(processor.getLines().size(), loaded);
    QCOMPARE(processor.takeScript(script(nextTests, nextEmpty), append),
             taken ? TestProcessor::ScriptRefusal::None : TestProcessor::ScriptRefusal::TooManyLines);
    // Every line is kept, the empty ones too: a run reports lines by their number in the file.
    const int next = nextTests + nextEmpty;
    // A refused script leaves the loaded lines as they were; an appended one adds its lines, a
    // replacing one leaves only its own.
    QCOMPARE(processor.getLines().size(), !taken ? loaded : append ? loaded + next : next);
}

#include "tst_testprocessor.moc"
