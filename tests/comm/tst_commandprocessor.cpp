/*
 * Tests a CommandProcessor that runs a batch of commands over a FakeConnection, which records each
 * written frame and its parsed request. Each test builds a Run fixture holding the link, the
 * runner and spies on its finished and progress signals. It chooses whether replies come at once
 * or wait for deliverQueued, queues commands made by ack() and silent(), and calls start(). It
 * then checks the order of silent and acknowledged requests, the single finished result and the
 * progress percentages. The cases cover pipelining limits, pause and resume, each way a batch can
 * end early, delays, statistics, deletion from inside finished, and running the same batch again.
 */
#include "comm/commandcatalogue.h"
#include "comm/commandprocessor.h"
#include "comm/commandraw.h"
#include "comm/myslipparser.h"

#include "fakeconnection.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

// Lets QVariant carry a Result, so a spy's stored arguments can be read back with value<Result>().
// initTestCase still registers the type at run time for the spies.
Q_DECLARE_METATYPE(CommandProcessor::Result)

namespace {

// An acknowledged command: it is never marked silent, so its request carries no "S" flag and
// pattern() records it as 'A'. The batch that receives it is its owner, as deleteLaterFromFinished
// shows.
Command* ack()
{
    return new CommandConfEnd;
}

// A silent command, which is expected on the wire with flags "S"; the batch does not wait for its
// answer before moving on.
Command* silent()
{
    auto* cmd = new CommandFlashFlush;
    cmd->setSilent(true);
    return cmd;
}

// Only the exact string "S" counts as silent; a missing or different "flags" value reads as
// acknowledged.
bool isSilentRequest(const QJsonObject& request)
{
    return request.value("flags").toString() == QLatin1String("S");
}

QString pattern(const FakeConnection& link)
{
    // One letter per request written: S silent, A acknowledged.
    QString out;
    // Follows link.requests in write order, so "ASSA" means one acknowledged request, two silent
    // ones, then another acknowledged one.
    for (const QJsonObject& r : link.requests)
        out += isSilentRequest(r) ? 'S' : 'A';
    return out;
}

// Member order matters: link is built before runner, which points at it, and the spies come after
// the runner they watch. Destruction runs in reverse, so the link outlives the runner.
struct Run
{
    FakeConnection link;
    CommandProcessor runner;
    QSignalSpy finished;
    QSignalSpy progress;

    // abortOnTimeout defaults to false. The link is opened with empty arguments so that commands
    // are accepted; tests that need a refused link close it afterwards.
    explicit Run(bool abortOnTimeout = false)
        : runner(&link, abortOnTimeout)
        , finished(&runner, &CommandProcessor::finished)
        , progress(&runner, &CommandProcessor::progress)
    {
        link.open({}, 0, {}, {}, {});
    }
    // The i-th outcome; NoOutcome when the batch has not finished that often, so a batch that
    // never ends fails the comparison instead of reading past the spy's list.
    static constexpr CommandProcessor::Result NoOutcome = CommandProcessor::Result(-1);
    // Reads the first argument of the i-th finished emission; index 1 is used where an earlier,
    // immediate finished came before the real end.
    CommandProcessor::Result result(int i = 0) const
    {
        return i < finished.count() ? finished.at(i).at(0).value<CommandProcessor::Result>() : NoOutcome;
    }
    // Collects the first argument of every progress emission in order. Each command reports once,
    // silent or not.
    QList<int> progressValues() const
    {
        QList<int> out;
        for (const QList<QVariant>& args : progress)
            out.append(args.at(0).toInt());
        return out;
    }
};

} // namespace

// QTest runs the private slots in declared order, and each *_data slot feeds rows to the test of
// the same name.
class TestCommandProcessor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qRegisterMetaType<CommandProcessor::Result>(); }
    void pipeliningByFrameCount();
    void pipeliningByteWindowCountsSilentFramesOnly();
    void silentFirstCommand();
    void progressValues_data();
    void progressValues();
    void pauseAndResume();
    void resumeWhileInFlightSendsNothingTwice();
    void emptyList();
    void alreadyStarted();
    void noConnectionAtStart();
    void refusedCommandEndsBatch_data();
    void refusedCommandEndsBatch();
    void failedSilentWriteEndsBatch();
    void unacceptedFinalAnswerEndsBatch_data();
    void unacceptedFinalAnswerEndsBatch();
    void linkDropEndsBatch_data();
    void linkDropEndsBatch();
    void timeoutAborts();
    void timeoutWithoutAbortGoesOn();
    void delayedCommands();
    void framesCountedOnce();
    void deleteLaterFromFinished_data();
    void deleteLaterFromFinished();
    void runnerGoneBeforeAnswer();
    void clearAndRerun();
    void longLoopbackBatch();
    void rerunStartsEveryCommandAfresh();
};

void TestCommandProcessor::pipeliningByFrameCount()
{
    // maxSilent 3 with queued replies, so every pause for an answer can be seen between
    // deliverQueued calls.
    Run run;
    run.link.setReplyMode(FakeConnection::Queued);
    run.runner.setMaxSilent(3);
    run.runner.addCommands({ ack(), silent(), silent(), silent(), silent(), ack() });
    QVERIFY(run.runner.start());
    // Only the first acknowledged request goes out; the runner waits for its answer before sending
    // anything else.
    QCOMPARE(pattern(run.link), QString("A"));
    QCOMPARE(run.link.deliverQueued(), 1);
    // Two silent frames, then the third goes acknowledged (it is the third frame counted)
    // and the batch waits for it.
    QCOMPARE(pattern(run.link), QString("ASSA"));
    QCOMPARE(run.link.deliverQueued(), 1);
    QCOMPARE(pattern(run.link), QString("ASSASA"));
    QCOMPARE(run.finished.count(), 0);
    // The answer to the final acknowledged request ends the batch.
    run.link.deliverQueued();
    QCOMPARE(run.finished.count(), 1);
    QCOMPARE(run.result(), CommandProcessor::OK);
    // Six commands give 100*k/6 rounded down: 1→16, 2→33, 3→50, 4→66, 5→83, 6→100.
    QCOMPARE(run.progressValues(), (QList<int>{ 16, 33, 50, 66, 83, 100 }));
}

void TestCommandProcessor::pipeliningByteWindowCountsSilentFramesOnly()
{
    // The window counts the bytes of silent frames since the last acknowledged one. A
    // long acknowledged frame before them must not eat into it.
    auto frameSize = [](int seq) {
        // Size of the SLIP frame of a silent flash_flush request with sequence number seq. The
        // long acknowledged command takes number 1, so the silent ones are 2 to 5.
        return int(MySlipParser::frameOf(QByteArray(R"({"cmd":"flash_flush","flags":"S","seq":)") +
                                         QByteArray::number(seq) + "}")
                       .size());
    };
    Run run;
    run.link.setReplyMode(FakeConnection::Immediate);
    // The window holds frames 2 and 3 with one byte to spare, so the frame that follows them
    // cannot also fit.
    run.runner.setWindowSize(frameSize(2) + frameSize(3) + 1);
    // 200 padding bytes make this acknowledged frame longer than the whole window; if it were
    // counted, the first silent frame could not fit.
    auto* longAck = new CommandRaw(R"({"cmd":"x","pad":")" + QByteArray(200, 'p') + "\"}");
    run.runner.addCommands({ longAck, silent(), silent(), silent(), silent() });
    QVERIFY(run.runner.start());
    // With immediate replies the whole batch runs inside start(), so its result can be checked at
    // once.
    QCOMPARE(run.result(), CommandProcessor::OK);
    // Two silent frames fit, the third reaches the window and goes acknowledged; the
    // count restarts after it.
    QCOMPARE(pattern(run.link), QString("ASSAS"));
}

void TestCommandProcessor::silentFirstCommand()
{
    Run run;
    run.link.setReplyMode(FakeConnection::Queued);
    // Default limits: the two leading silent commands go out back to back, and the runner then
    // waits at the acknowledged one.
    run.runner.addCommands({ silent(), silent(), ack(), silent() });
    QVERIFY(run.runner.start());
    QCOMPARE(pattern(run.link), QString("SSA"));
    run.link.deliverQueued();
    QCOMPARE(pattern(run.link), QString("SSAS"));
    // One delivery is enough: the trailing silent command is sent and the batch finishes without
    // waiting for any answer to it.
    QCOMPARE(run.finished.count(), 1);
    QCOMPARE(run.result(), CommandProcessor::OK);
}

void TestCommandProcessor::progressValues_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("first");
    QTest::newRow("three") << 3 << QList<int>{ 33, 66, 100 };
    // 100*1/300 rounds down to 0, yet the row expects 1 for each of the first four values, so
    // progress is never reported below 1.
    QTest::newRow("three hundred starts at 1") << 300 << QList<int>{ 1, 1, 1, 1 };
}

void TestCommandProcessor::progressValues()
{
    QFETCH(int, count);
    QFETCH(QList<int>, first);
    Run run;
    run.link.setReplyMode(FakeConnection::Immediate);
    for (int i = 0; i < count; ++i)
        run.runner.addCommand(ack(), false);
    QVERIFY(run.runner.start());
    QCOMPARE(run.result(), CommandProcessor::OK);
    const QList<int> values = run.progressValues();
    QCOMPARE(values.size(), count);
    QCOMPARE(values.mid(0, first.size()), first);
    QCOMPARE(values.last(), 100);
    // Progress must never go backwards.
    QVERIFY(std::is_sorted(values.begin(), values.end()));
}

void TestCommandProcessor::pauseAndResume()
{
    Run run;
    run.link.setReplyMode(FakeConnection::Queued);
    run.runner.addCommands({ ack(), ack(), ack() });
    // Pausing an idle runner is refused.
    QVERIFY(!run.runner.pause()); // idle
    QVERIFY(run.runner.start());
    QVERIFY(run.runner.pause());
    // A second pause while already paused returns false.
    QVERIFY(!run.runner.pause());
    QCOMPARE(run.link.written.size(), 1);
    run.link.deliverQueued(); // the command in flight still completes...
    QCOMPARE(run.progressValues(), QList<int>{ 33 });
    QCOMPARE(run.link.written.size(), 1); // ...and the batch stops
    // resume sends the next command at once; the sequence check shows it is the second command and
    // not a resend of the first.
    QVERIFY(run.runner.resume());
    // A second resume fails because the runner is no longer paused.
    QVERIFY(!run.runner.resume());
    QCOMPARE(run.link.written.size(), 2);
    QCOMPARE(run.link.requests.at(1).value("seq").toInt(), 2);
    run.link.deliverQueued();
    run.link.deliverQueued();
    QCOMPARE(run.result(), CommandProcessor::OK);
}

void TestCommandProcessor::resumeWhileInFlightSendsNothingTwice()
{
    Run run;
    run.link.setReplyMode(FakeConnection::Queued);
    run.runner.addCommands({ ack(), ack() });
    run.runner.start();
    QVERIFY(run.runner.pause());
    // Resume succeeds while the first command is still awaited, but nothing is written until its
    // answer arrives.
    QVERIFY(run.runner.resume()); // the first command is still awaited
    QCOMPARE(run.link.written.size(), 1);
    run.link.deliverQueued();
    QCOMPARE(run.link.written.size(), 2);
    QCOMPARE(run.link.requests.at(1).value("seq").toInt(), 2);
    run.link.deliverQueued();
    QCOMPARE(run.finished.count(), 1);
    QCOMPARE(run.result(), CommandProcessor::OK);
    // The link's "commands.errors" statistic stays at zero for this sequence.
    QCOMPARE(run.link.getStatistics().value("commands").toObject().value("errors").toInt(), 0);
}

void TestCommandProcessor::emptyList()
{
    Run run;
    // An empty batch succeeds at once: start returns true, finished reports OK, no progress is
    // emitted and the state is FINISHED.
    QVERIFY(run.runner.start());
    QCOMPARE(run.finished.count(), 1);
    QCOMPARE(run.result(), CommandProcessor::OK);
    QCOMPARE(run.progress.count(), 0);
    QCOMPARE(run.runner.getState(), int(CommandProcessor::FINISHED));
}

void TestCommandProcessor::alreadyStarted()
{
    Run run;
    run.link.setReplyMode(FakeConnection::Queued);
    run.runner.addCommands({ ack(), ack() });
    QVERIFY(run.runner.start());
    // A second start is refused and reports ALREADY_STARTED through finished, so the real ending
    // becomes the second emission.
    QVERIFY(!run.runner.start());
    QCOMPARE(run.result(), CommandProcessor::ALREADY_STARTED);
    QCOMPARE(run.link.written.size(), 1); // the running batch is untouched
    run.link.deliverQueued();
    run.link.deliverQueued();
    QCOMPARE(run.finished.count(), 2);
    QCOMPARE(run.result(1), CommandProcessor::OK);
}

void TestCommandProcessor::noConnectionAtStart()
{
    // A null connection: start returns false and still emits finished once with NO_CONNECTION
    // before returning.
    CommandProcessor runner(nullptr, true);
    QSignalSpy finished(&runner, &CommandProcessor::finished);
    runner.addCommand(ack(), false);
    QVERIFY(!runner.start());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).value<CommandProcessor::Result>(), CommandProcessor::NO_CONNECTION);
    QCOMPARE(runner.getState(), int(CommandProcessor::FINISHED));
}

void TestCommandProcessor::refusedCommandEndsBatch_data()
{
    QTest::addColumn<bool>("firstSilent");
    QTest::newRow("acknowledged") << false;
    QTest::newRow("silent") << true;
}

void TestCommandProcessor::refusedCommandEndsBatch()
{
    // A link that is not connected refuses the command: it is neither sent nor timed, so
    // waiting for it would wait for ever.
    QFETCH(bool, firstSilent);
    Run run;
    run.link.setReplyMode(FakeConnection::Immediate);
    // The link is closed before start, so the first command is refused whether it is silent or
    // acknowledged.
    run.link.close();
    run.runner.addCommands({ firstSilent ? silent() : ack(), ack() });
    run.runner.start();
    QCOMPARE(run.finished.count(), 1);
    QCOMPARE(run.result(), CommandProcessor::NO_CONNECTION);
    QVERIFY(run.link.written.isEmpty());
    // closeCount stays at 1, so ending the batch does not close the link again.
    QCOMPARE(run.link.closeCount, 1); // only the test's own close
}

void TestCommandProcessor::failedSilentWriteEndsBatch()
{
    Run run;
    run.link.setReplyMode(FakeConnection::Immediate);
    QSignalSpy errors(&run.link, &PanelConnection::errorComm);
    Command* first = ack();
    // Writes start failing once the first command completes, so the first silent frame cannot be
    // written.
    connect(first, &Command::completed, &run.link, [&] { run.link.setFailWrites(true); });
    run.runner.addCommands({ first, silent(), silent(), ack() });
    run.runner.start();
    QCOMPARE(run.finished.count(), 1);
    QCOMPARE(run.result(), CommandProcessor::DISCONNECTED);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toInt(), int(PanelConnection::ERROR_TX));
    // The failed silent write is not recorded, so only the first frame appears; the batch reports
    // DISCONNECTED after one ERROR_TX.
    QCOMPARE(run.link.written.size(), 1);
}

namespace {
// Where the batch stands when the link goes down.
enum Drop {
    DropInFlight,       // an acknowledged command awaits its answer
    DropPausedInFlight, // paused with a command awaiting its answer
    DropPausedBetween,  // paused after a command completed
    DropInDelay,        // the next command waits out its delay
    DropAfterCompleted, // inside the completion of a command, before the batch moves on
    DropInSilentWrite,  // the link goes down while a silent frame is written
    DropOnFailedWrite   // a silent frame is not written and the link closes on the error
};
} // namespace

void TestCommandProcessor::linkDropEndsBatch_data()
{
    QTest::addColumn<int>("drop");
    QTest::addColumn<bool>("abortOnTimeout");
    QTest::addColumn<int>("writtenAtDrop");
    QTest::newRow("in flight, aborting") << int(DropInFlight) << true << 1;
    QTest::newRow("in flight, not aborting") << int(DropInFlight) << false << 1;
    QTest::newRow("paused, in flight") << int(DropPausedInFlight) << true << 1;
    QTest::newRow("paused between commands") << int(DropPausedBetween) << true << 1;
    QTest::newRow("waiting out a delay") << int(DropInDelay) << true << 1;
    QTest::newRow("inside a completion") << int(DropAfterCompleted) << true << 1;
    QTest::newRow("inside a silent write") << int(DropInSilentWrite) << true << 2;
    QTest::newRow("on a failed silent write") << int(DropOnFailedWrite) << true << 1;
}

void TestCommandProcessor::unacceptedFinalAnswerEndsBatch_data()
{
    QTest::addColumn<QByteArrayList>("replies"); // to the zone read; "%1" is its number
    QTest::addColumn<int>("result");
    // A partial answer to the zone read, with %1 replaced by the read's sequence number. The final
    // answer's "bulk" must match the number of partial answers received, which is 2 here.
    const QByteArray prt = R"({"prt":%1,"zone":{"zone":0}})";
    QTest::newRow("bulk counts one more") << QByteArrayList{ prt, prt, R"({"ack":%1,"bulk":3})" }
                                          << int(CommandProcessor::WRONG_ANSWER);
    QTest::newRow("bulk counts one less") << QByteArrayList{ prt, prt, R"({"ack":%1,"bulk":1})" }
                                          << int(CommandProcessor::WRONG_ANSWER);
    QTest::newRow("nack") << QByteArrayList{ R"({"nack":%1,"error":5})" } << int(CommandProcessor::SOME_NACK);
    QTest::newRow("counts match") << QByteArrayList{ prt, prt, R"({"ack":%1,"bulk":2})" } << int(CommandProcessor::OK);
}

void TestCommandProcessor::unacceptedFinalAnswerEndsBatch()
{
    // What follows a short or refused read must not run as if the read had succeeded.
    QFETCH(QByteArrayList, replies);
    QFETCH(int, result);
    Run run;
    // The acknowledged command after the read is sent only if the read is accepted.
    run.runner.addCommands({ ack(), new CommandGetZone(0, 0, 1000, true), ack() });
    run.link.setReplyMode(FakeConnection::Queued);
    QVERIFY(run.runner.start());
    // Releasing the first answer sends the zone read, so there are now 2 requests.
    QCOMPARE(run.link.deliverQueued(), 1);
    QCOMPARE(run.link.requests.size(), 2);
    // The read is answered here; its plain queued "ack" comes too late to count.
    const QByteArray seq = QByteArray::number(run.link.requests.last().value("seq").toInt());
    for (const QByteArray& reply : std::as_const(replies))
        run.link.receive(FakeConnection::framed(QByteArray(reply).replace("%1", seq)));
    run.link.deliverQueued();
    QCOMPARE(run.finished.count(), 1);
    QCOMPARE(int(run.result()), result);
    // A third request appears only on OK; a wrong bulk count or a nack ends the batch before it.
    QCOMPARE(run.link.requests.size(), result == CommandProcessor::OK ? 3 : 2);
}

void TestCommandProcessor::linkDropEndsBatch()
{
    // A dropped link ends the batch at once with DISCONNECTED, reported before the link's
    // own disconnected(); the command in flight is given up, so no later time-out ends
    // the batch a second time or closes the link again.
    QFETCH(int, drop);
    QFETCH(bool, abortOnTimeout);
    QFETCH(int, writtenAtDrop);
    constexpr int CommandTimeout = 30;
    Run run(abortOnTimeout);
    QStringList events;
    // events records the order of the runner's finished and the link's disconnected, which the
    // test checks below.
    connect(&run.runner, &CommandProcessor::finished, &run.link,
            [&](CommandProcessor::Result r) { events << QStringLiteral("finished:%1").arg(int(r)); });
    connect(&run.link, &PanelConnection::disconnected, &run.runner, [&] { events << QStringLiteral("disconnected"); });

    Command* first = ack();
    // The drops that happen during a write need a silent second command, because only silent
    // frames are written without waiting for an answer.
    Command* second = (drop == DropInSilentWrite || drop == DropOnFailedWrite) ? silent() : ack();
    if (drop == DropInDelay)
        second->setDelay(CommandTimeout);
    const QList<Command*> batch{ first, second, ack() };
    for (Command* cmd : batch)
        cmd->setTimeout(CommandTimeout);
    run.runner.addCommands(batch);

    switch (drop) {
    case DropInFlight:
    case DropPausedInFlight:
    case DropPausedBetween:
        run.link.setReplyMode(FakeConnection::Queued);
        break;
    case DropInDelay:
        run.link.setReplyMode(FakeConnection::Immediate);
        break;
    case DropAfterCompleted:
        run.link.setReplyMode(FakeConnection::Immediate);
        // The close happens inside the first command's completion, before the runner moves to the
        // next command.
        connect(first, &Command::completed, &run.link, [&] { run.link.close(); });
        break;
    case DropInSilentWrite:
        run.link.setReplyMode(FakeConnection::Immediate);
        // frameSent is hooked only after the first command completes, so the close hits the silent
        // frame's write. That frame has already been recorded, hence 2 written.
        connect(first, &Command::completed, &run.link, [&] {
            connect(&run.link, &PanelConnection::frameSent, &run.link, [&] { run.link.close(); });
        });
        break;
    case DropOnFailedWrite:
        run.link.setReplyMode(FakeConnection::Immediate);
        connect(first, &Command::completed, &run.link, [&] { run.link.setFailWrites(true); });
        // Writes fail after the first command, and the resulting errorComm closes the link, so the
        // failed frame is never recorded.
        connect(&run.link, &PanelConnection::errorComm, &run.link, [&] { run.link.close(); });
        break;
    }

    QVERIFY(run.runner.start());
    if (drop == DropPausedInFlight || drop == DropPausedBetween)
        QVERIFY(run.runner.pause());
    if (drop == DropPausedBetween)
        QCOMPARE(run.link.deliverQueued(), 1);
    if (drop <= DropInDelay) {
        QCOMPARE(run.finished.count(), 0);
        run.link.close();
    }

    QCOMPARE(events, QStringList({ QStringLiteral("finished:%1").arg(int(CommandProcessor::DISCONNECTED)),
                                   QStringLiteral("disconnected") }));
    QCOMPARE(run.runner.getState(), int(CommandProcessor::FINISHED));
    QCOMPARE(run.link.written.size(), writtenAtDrop);
    // Past every time-out and delay: nothing more happens.
    QTest::qWait(3 * CommandTimeout);
    run.link.deliverQueued();
    QCOMPARE(run.finished.count(), 1);
    QCOMPARE(run.link.closeCount, 1);
    QCOMPARE(run.link.written.size(), writtenAtDrop);
    // A finished batch cannot be resumed.
    QVERIFY(!run.runner.resume());

    // Reopened, the same runner runs its batch again from the start.
    run.link.setFailWrites(false);
    run.link.setReplyMode(FakeConnection::Immediate);
    // The drop hooks are removed so that the second run is not cut off again.
    disconnect(&run.link, &PanelConnection::frameSent, nullptr, nullptr);
    disconnect(&run.link, &PanelConnection::errorComm, nullptr, nullptr);
    disconnect(first, &Command::completed, &run.link, nullptr);
    run.link.open({}, 0, {}, {}, {});
    // The runner accepts start again from FINISHED and runs all three commands from the beginning.
    QVERIFY(run.runner.start());
    QTRY_COMPARE(run.finished.count(), 2);
    QCOMPARE(run.result(1), CommandProcessor::OK);
}

void TestCommandProcessor::timeoutAborts()
{
    // abortOnTimeout is true and the first command times out after 20 ms; the wait allows up to 2
    // s.
    Run run(true);
    QSignalSpy disconnected(&run.link, &PanelConnection::disconnected);
    Command* first = ack();
    first->setTimeout(20);
    run.runner.addCommands({ first, ack() });
    run.runner.start();
    QVERIFY(run.finished.wait(2000));
    // The runner's own close is no dropped link: the batch ends once, with TIME_OUT.
    QCOMPARE(run.finished.count(), 1);
    QCOMPARE(run.result(), CommandProcessor::TIME_OUT);
    // The runner's own close on time-out counts once and leaves the link NOT_CONNECTED; the second
    // command is never written.
    QCOMPARE(run.link.closeCount, 1);
    QCOMPARE(disconnected.count(), 1);
    QCOMPARE(run.link.getStatus(), PanelConnection::NOT_CONNECTED);
    QCOMPARE(run.link.written.size(), 1);
}

void TestCommandProcessor::timeoutWithoutAbortGoesOn()
{
    Run run(false);
    run.link.setReplyMode(FakeConnection::Immediate);
    run.link.scriptReplies({ QByteArray() }); // the first request gets no answer
    Command* first = ack();
    first->setTimeout(20);
    run.runner.addCommands({ first, ack() });
    run.runner.start();
    QVERIFY(run.finished.wait(2000));
    QCOMPARE(run.result(), CommandProcessor::OK);
    // Without abort, the runner moves on after the time-out and the second command is sent and
    // answered.
    QCOMPARE(run.link.written.size(), 2);
    QCOMPARE(run.link.closeCount, 0);
    // The timed-out command still counts toward progress: 1 of 2 gives 50.
    QCOMPARE(run.progressValues(), (QList<int>{ 50, 100 }));
    // A late answer for the timed-out command moves nothing.
    run.link.receive(FakeConnection::framed(R"({"ack":1})"));
    QCOMPARE(run.finished.count(), 1);
}

void TestCommandProcessor::delayedCommands()
{
    Run run;
    run.link.setReplyMode(FakeConnection::Immediate);
    Command* waitThenAck = ack();
    waitThenAck->setDelay(20);
    Command* waitThenSilent = silent();
    waitThenSilent->setDelay(20);
    run.runner.addCommands({ ack(), waitThenAck, waitThenSilent, silent(), ack() });
    run.runner.start();
    // Only the first command is written synchronously; the delayed second waits 20 ms even though
    // replies are immediate.
    QCOMPARE(run.link.written.size(), 1);
    QVERIFY(run.finished.wait(2000));
    QCOMPARE(run.result(), CommandProcessor::OK);
    // The delays change the timing but not each command's kind: acknowledged commands stay 'A' and
    // silent ones stay 'S'.
    QCOMPARE(pattern(run.link), QString("AASSA"));
}

void TestCommandProcessor::framesCountedOnce()
{
    Run run;
    run.link.setReplyMode(FakeConnection::Immediate);
    run.runner.setMaxSilent(4);
    run.runner.addCommands({ ack(), silent(), silent(), silent(), silent(), silent(), ack() });
    run.runner.start();
    QCOMPARE(run.result(), CommandProcessor::OK);
    // The sum of the sizes of every recorded frame must equal the link's raw byte statistic, and
    // framesSent and messagesSent must equal the number of frames, so no frame is counted twice.
    int bytes = 0;
    for (const QByteArray& frame : run.link.written)
        bytes += int(frame.size());
    const QJsonObject slip = run.link.getStatistics().value("slip").toObject();
    QCOMPARE(slip.value("framesSent").toInt(), int(run.link.written.size()));
    QCOMPARE(slip.value("bytesSentRaw").toInt(), bytes);
    QCOMPARE(run.link.getStatistics().value("commands").toObject().value("messagesSent").toInt(),
             int(run.link.written.size()));
}

void TestCommandProcessor::deleteLaterFromFinished_data()
{
    // 0 OK, 1 link closed before start, 2 first request unanswered and timed out, 3 failed silent
    // write, 4 link closed inside the first completion.
    QTest::addColumn<int>("ending");
    QTest::newRow("ok") << 0;
    QTest::newRow("no connection") << 1;
    QTest::newRow("time-out") << 2;
    QTest::newRow("failed silent write") << 3;
    QTest::newRow("link dropped") << 4;
}

void TestCommandProcessor::deleteLaterFromFinished()
{
    QFETCH(int, ending);
    FakeConnection link;
    link.open({}, 0, {}, {}, {});
    link.setReplyMode(FakeConnection::Immediate);
    // QPointer becomes null when the object is deleted, which lets the test see the deleteLater
    // connected below take effect.
    QPointer<CommandProcessor> runner = new CommandProcessor(&link, true);
    connect(runner.data(), &CommandProcessor::finished, runner.data(), &QObject::deleteLater);
    QPointer<Command> first = ack();
    first->setTimeout(20);
    runner->addCommands({ first.data(), silent(), ack() });
    if (ending == 1)
        link.close();
    if (ending == 2)
        link.scriptReplies({ QByteArray() });
    if (ending == 3)
        connect(first.data(), &Command::completed, &link, [&] { link.setFailWrites(true); });
    if (ending == 4)
        connect(first.data(), &Command::completed, &link, [&] { link.close(); });
    runner->start();
    // QTRY_VERIFY spins the event loop until the deferred deletion has run.
    QTRY_VERIFY(!runner);
    QVERIFY(!first); // the runner's commands went with it
    // Anything arriving afterwards finds nothing to touch.
    link.receive(FakeConnection::framed(R"({"ack":1})"));
}

void TestCommandProcessor::runnerGoneBeforeAnswer()
{
    FakeConnection link;
    link.open({}, 0, {}, {}, {});
    link.setReplyMode(FakeConnection::Queued);
    auto* runner = new CommandProcessor(&link, false);
    runner->addCommands({ ack(), ack() });
    runner->start();
    runner->deleteLater();
    // Runs the pending deferred delete now, while the first request is still awaiting its answer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(link.deliverQueued(), 1);
    // An answer that arrives after the runner is gone has no owner, and the link counts it as one
    // error.
    QCOMPARE(link.getStatistics().value("commands").toObject().value("errors").toInt(), 1);
}

void TestCommandProcessor::clearAndRerun()
{
    Run run;
    run.link.setReplyMode(FakeConnection::Queued);
    QPointer<Command> first = ack();
    run.runner.addCommands({ first.data(), ack() });
    run.runner.start();
    // clear is refused while the batch runs, and both commands stay in place.
    QVERIFY(!run.runner.clear());
    QCOMPARE(run.runner.getCommands().size(), 2);
    run.link.deliverQueued();
    run.link.deliverQueued();
    QCOMPARE(run.result(), CommandProcessor::OK);
    // Responses stay on the commands after the batch ends, until clear is called.
    QCOMPARE(run.runner.getCommands().at(0)->getResponses().size(), 1); // answers stay for the caller
    // After the batch finishes, clear deletes the commands, as the null QPointer shows, and
    // returns the runner to IDLE.
    QVERIFY(run.runner.clear());
    QVERIFY(!first);
    QVERIFY(run.runner.getCommands().isEmpty());
    QCOMPARE(run.runner.getState(), int(CommandProcessor::IDLE));
    run.runner.addCommand(ack(), true);
    QVERIFY(run.runner.start());
    QCOMPARE(run.link.flushes.last(), true);
    run.link.deliverQueued();
    QCOMPARE(run.finished.count(), 2);
    QCOMPARE(run.result(1), CommandProcessor::OK);
}

void TestCommandProcessor::longLoopbackBatch()
{
    // A link that answers inside the write completes each command before sendCommand
    // returns; a long batch must run as a loop, not as ever deeper calls.
    Run run;
    run.link.setReplyMode(FakeConnection::Immediate);
    run.runner.setMaxSilent(8);
    // i % 3 == 0 marks the acknowledged commands, so the requests follow the pattern ASSASS…, with
    // 6667 acknowledged in total. There are never more than two silent frames in a row, so
    // maxSilent 8 is never reached.
    for (int i = 0; i < 20000; ++i)
        run.runner.addCommand(i % 3 ? silent() : ack(), false);
    QVERIFY(run.runner.start());
    QCOMPARE(run.finished.count(), 1);
    QCOMPARE(run.result(), CommandProcessor::OK);
    QCOMPARE(run.link.written.size(), 20000);
}

void TestCommandProcessor::rerunStartsEveryCommandAfresh()
{
    // A second run is answered like the first: a new number on the wire, the "bulk" count
    // over this run's partial answers only, and this run's data handed back.
    Run run;
    QSignalSpy errors(&run.link, &PanelConnection::errorComm);
    // The link's reply mode is left unchanged here; each answer is pushed in by hand with receive.
    auto* get = new CommandGetZone(0, 0, 2, false);
    run.runner.addCommand(get);
    QList<int> numbers;
    for (int pass = 0; pass < 2; ++pass) {
        QVERIFY(run.runner.start());
        const QByteArray seq = QByteArray::number(run.link.requests.last().value("seq").toInt());
        numbers << seq.toInt();
        // Zones 0 and 1 in the first pass and 10 and 11 in the second, so data left over from the
        // first pass would be seen.
        for (int zone : { 10 * pass, 10 * pass + 1 })
            run.link.receive(FakeConnection::framed(R"({"prt":)" + seq + R"(,"zone":{"zone":)" + QByteArray::number(zone) + "}}"));
        // bulk 2 matches only this pass's two partial answers; counting the first pass's as well
        // would give 4.
        run.link.receive(FakeConnection::framed(R"({"ack":)" + seq + R"(,"bulk":2})"));
        QCOMPARE(run.finished.count(), pass + 1);
        QCOMPARE(run.result(pass), CommandProcessor::OK);
        const QList<Json> data = get->getDataResponses();
        QCOMPARE(data.size(), 2);
        QCOMPARE(data.first().getValue("zone.zone").toInt(), 10 * pass);
        QCOMPARE(get->getState(), int(Command::COMPLETED));
    }
    // The second run sends the command under a new sequence number.
    QVERIFY(numbers.at(1) != numbers.at(0));
    QCOMPARE(errors.count(), 0);
}

QTEST_GUILESS_MAIN(TestCommandProcessor)
#include "tst_commandprocessor.moc"
