/*
 * Drives KavoProtocol with real commands and checks frame numbering, the table of commands
 * awaiting answers, reply matching and statistics. buildFrameBytes gives a command the next
 * number, emits frameBuilt, counts the frame and, unless the command is silent, records it as
 * awaited. parseFrame reads the number under ack, nack, prt or dly, finds the awaited command
 * holding it and hands the reply on. Time-outs, deletion, clear and the periodic clean-up remove
 * entries, and a conf_start frame makes numbering start again at 1. Tests that rely on timers use
 * short time-outs and QTRY macros.
 */
#include "comm/commandcatalogue.h"
#include "comm/commandraw.h"
#include "comm/kavoprotocol.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QJsonDocument>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

namespace {
// Returns the "seq" of a framed request, or -1 when there is none; text that is not a JSON object
// parses to an empty object and so also gives -1.
int seqOf(const QByteArray& request)
{
    const QJsonObject o = QJsonDocument::fromJson(request).object();
    return o.contains("seq") ? o.value("seq").toInt() : -1;
}

// Each call takes a fresh snapshot, so a value read before later calls does not change.
QJsonObject stats(const KavoProtocol& p)
{
    return p.getStatistics();
}
} // namespace

class TestKavoProtocol : public QObject
{
    Q_OBJECT
private slots:
    void numbering();
    void getFrameDoesNotAdvance();
    void commandWithoutNumberSentAgain();
    void silentCommandsAreNotAwaited();
    void replyMatching_data();
    void replyMatching();
    void partialAnswersThenBulkAck();
    void statisticsKeysAndReset();
    void timedOutCommandIsDropped();
    void periodicCleanUp();
    void timeoutAfterRestartKeepsNewerCommand_data();
    void timeoutAfterRestartKeepsNewerCommand();
    void deletedCommandIsNotTouched();
    void clearDeletesOnlyAutoDelete();
    void valueWithoutNumberCompletesNothing_data();
    void valueWithoutNumberCompletesNothing();
    void endlessPartialAnswersEnd_data();
    void endlessPartialAnswersEnd();
    void countersPastTwoGigabytes();
};

void TestKavoProtocol::numbering()
{
    // Sequence numbers as they go on the wire, one row per frame built.
    KavoProtocol p;
    // keep owns every command so that the test frees them all, since none is ever answered or
    // completed.
    std::vector<std::unique_ptr<Command>> keep;
    auto send = [&](Command* cmd) {
        keep.emplace_back(cmd);
        return seqOf(p.buildFrameBytes(cmd));
    };
    QCOMPARE(send(new CommandConfEnd), 1);                         // first frame after construction
    QCOMPARE(send(new CommandConfEnd), 2);
    // set_poll goes out without "seq" and is recorded under 0, but it still uses up number 3, so
    // the next conf_end gets 4.
    QCOMPARE(send(new CommandSetPoll(false)), -1);                 // sent without seq...
    QCOMPARE(keep.back()->getSeq(), 0);                            // ...recorded as 0
    QCOMPARE(send(new CommandConfEnd), 4);                         // but it used a number
    // A raw command's own 40 is sent as is, and numbering continues from it.
    QCOMPARE(send(new CommandRaw(R"({"cmd":"x","seq":40})")), 40); // own number
    QCOMPARE(send(new CommandConfEnd), 41);                        // numbering goes on past it
    QCOMPARE(send(new CommandConfStart), -1);
    QCOMPARE(send(new CommandConfEnd), 1);                         // restarts after conf_start
    // A raw command counts as conf_start by its text, so it restarts numbering like
    // CommandConfStart while keeping its own 9.
    QCOMPARE(send(new CommandRaw(R"({"cmd":"conf_start","seq":9})")), 9);
    QCOMPARE(send(new CommandConfEnd), 1);
    QCOMPARE(stats(p).value("messagesSent").toInt(), 10);
}

// getFrame numbers a command and returns its bytes without emitting frameBuilt, counting the
// frame, queueing the command or using up the number. Building the same command afterwards still
// gives 1, and the next command gets 2.
void TestKavoProtocol::getFrameDoesNotAdvance()
{
    KavoProtocol p;
    QSignalSpy built(&p, &KavoProtocol::frameBuilt);
    CommandConfEnd sized(nullptr);
    sized.setAutoDelete(false);
    QCOMPARE(seqOf(p.getFrame(&sized)), 1);
    QCOMPARE(sized.getSeq(), 1);
    QCOMPARE(built.count(), 0);
    QCOMPARE(stats(p).value("messagesSent").toInt(), 0);
    QCOMPARE(stats(p).value("queued_commands").toInt(), 0);
    QCOMPARE(seqOf(p.buildFrameBytes(&sized)), 1);
    CommandConfEnd next;
    QCOMPARE(seqOf(p.buildFrameBytes(&next)), 2);
    QCOMPARE(built.count(), 2);
    // frameBuilt's first argument is the frame exactly as built.
    QCOMPARE(built.at(0).at(0).toByteArray(), QByteArray(R"({"cmd":"conf_end","seq":1})"));
}

void TestKavoProtocol::commandWithoutNumberSentAgain()
{
    // A command sent without "seq" (sized first, or sent twice) must not send the
    // numbering back to 1 while numbered commands still await their answers.
    KavoProtocol p;
    CommandConfEnd first;
    first.setAutoDelete(false);
    QCOMPARE(seqOf(p.buildFrameBytes(&first)), 1);
    CommandSetPoll poll(true);
    poll.setAutoDelete(false);
    // getFrame uses no number, but each of the two builds does (2 and 3), so next gets 4 instead
    // of restarting at 1.
    QCOMPARE(seqOf(p.getFrame(&poll)), -1);
    QCOMPARE(seqOf(p.buildFrameBytes(&poll)), -1);
    QCOMPARE(seqOf(p.buildFrameBytes(&poll)), -1);
    CommandConfEnd next;
    next.setAutoDelete(false);
    QCOMPARE(seqOf(p.buildFrameBytes(&next)), 4);
    // The ack for 1 completes first, while next, under 4, keeps waiting in SEQ_ASSIGNED.
    QVERIFY(p.parseFrame(R"({"ack":1})"));
    QCOMPARE(first.getState(), int(Command::COMPLETED));
    QCOMPARE(next.getState(), int(Command::SEQ_ASSIGNED));
}

void TestKavoProtocol::silentCommandsAreNotAwaited()
{
    KavoProtocol p;
    CommandConfEnd silent;
    silent.setSilent(true);
    // A silent frame carries "flags":"S" and is neither queued nor remembered as the last command.
    QCOMPARE(p.buildFrameBytes(&silent), QByteArray(R"({"cmd":"conf_end","flags":"S","seq":1})"));
    QCOMPARE(stats(p).value("queued_commands").toInt(), 0);
    QVERIFY(!p.getLastCommand());
    // A reply to it, if one comes, finds no command.
    QVERIFY(!p.parseFrame(R"({"ack":1})"));
    // The unmatched ack counts as an error, and the silent command is left in SEQ_ASSIGNED.
    QCOMPARE(stats(p).value("errors").toInt(), 1);
    QCOMPARE(silent.getState(), int(Command::SEQ_ASSIGNED));
}

// Each row gives a reply to a command numbered 1, whether parseFrame accepts it and whether the
// command completes, then the error, matched and non-matched counts. A nack completes the command
// but is refused and counts as an error and a non-match, while prt and dly are accepted and leave
// it waiting. When keys are mixed, ack and prt are read before nack. Numeric text counts as a
// number. Negative, null, out-of-range and unknown numbers, wrong-case keys, non-JSON text and
// arrays are refused as errors that match nothing.
void TestKavoProtocol::replyMatching_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("completed"); // the awaited command (seq 1)
    QTest::addColumn<int>("errors");
    QTest::addColumn<int>("matched");
    QTest::addColumn<int>("nonMatched");
    QTest::newRow("ack") << QByteArray(R"({"ack":1})") << true << true << 0 << 1 << 0;
    QTest::newRow("ack with error") << QByteArray(R"({"ack":1,"error":3})") << true << true << 0 << 1 << 0;
    QTest::newRow("nack") << QByteArray(R"({"nack":1,"error":7})") << false << true << 1 << 0 << 1;
    QTest::newRow("prt keeps waiting") << QByteArray(R"({"prt":1})") << true << false << 0 << 1 << 0;
    QTest::newRow("dly keeps waiting") << QByteArray(R"({"dly":1})") << true << false << 0 << 1 << 0;
    // A body with "seq" beside "answer" still completes the command, but as a refusal.
    QTest::newRow("answer with seq") << QByteArray(R"({"answer":{"v":1},"seq":1})") << false << true << 1 << 0 << 1;
    QTest::newRow("ack read before nack") << QByteArray(R"({"nack":2,"ack":1})") << true << true << 0 << 1 << 0;
    QTest::newRow("prt read before nack") << QByteArray(R"({"nack":1,"prt":1})") << true << false << 0 << 1 << 0;
    QTest::newRow("numeric text") << QByteArray(R"({"ack":"1"})") << true << true << 0 << 1 << 0;
    QTest::newRow("seq alone is no reply") << QByteArray(R"({"seq":1})") << false << false << 1 << 0 << 0;
    QTest::newRow("negative number") << QByteArray(R"({"ack":-1})") << false << false << 1 << 0 << 0;
    QTest::newRow("null number") << QByteArray(R"({"ack":null})") << false << false << 1 << 0 << 0;
    QTest::newRow("huge number") << QByteArray(R"({"ack":1e300})") << false << false << 1 << 0 << 0;
    QTest::newRow("unknown number") << QByteArray(R"({"ack":2})") << false << false << 1 << 0 << 0;
    QTest::newRow("keys are case-sensitive") << QByteArray(R"({"ACK":1})") << false << false << 1 << 0 << 0;
    QTest::newRow("not JSON") << QByteArray("ack 1") << false << false << 1 << 0 << 0;
    QTest::newRow("array") << QByteArray(R"([{"ack":1}])") << false << false << 1 << 0 << 0;
    // Read, the later value would stand for both: the command ends refused.
    QTest::newRow("count given twice") << QByteArray(R"({"ack":1,"bulk":3,"bulk":0})") << false << true << 1 << 0 << 1;
    QTest::newRow("partial answer giving a member twice")
        << QByteArray(R"({"prt":1,"zone":{"zone":1,"zone":2}})") << false << true << 1 << 0 << 1;
}

void TestKavoProtocol::replyMatching()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, accepted);
    QFETCH(bool, completed);
    QFETCH(int, errors);
    QFETCH(int, matched);
    QFETCH(int, nonMatched);
    KavoProtocol p;
    CommandConfEnd cmd;
    cmd.setAutoDelete(false);
    p.buildFrameBytes(&cmd);
    QSignalSpy done(&cmd, &Command::completed);
    QCOMPARE(p.parseFrame(reply), accepted);
    QCOMPARE(done.count(), completed ? 1 : 0);
    // getLastCommand keeps returning the command only while it still waits.
    QCOMPARE(p.getLastCommand() == &cmd, !completed);
    const QJsonObject s = stats(p);
    QCOMPARE(s.value("errors").toInt(), errors);
    QCOMPARE(s.value("messagesMatched").toInt(), matched);
    QCOMPARE(s.value("messagesNonMatched").toInt(), nonMatched);
    // messagesReceived counts only accepted replies, while bytesParsedRX counts every byte handed
    // in.
    QCOMPARE(s.value("messagesReceived").toInt(), accepted ? 1 : 0);
    QCOMPARE(s.value("bytesParsedRX").toInt(), int(reply.size()));
    // A second final answer for the same number finds nothing.
    if (completed)
        QVERIFY(!p.parseFrame(R"({"ack":1})"));
}

// CommandGetZone is built with auto-delete false, so the stack object outlives its completion.
void TestKavoProtocol::partialAnswersThenBulkAck()
{
    KavoProtocol p;
    CommandGetZone cmd(3, 0, 0, false);
    p.buildFrameBytes(&cmd);
    QSignalSpy done(&cmd, &Command::completed);
    QVERIFY(p.parseFrame(R"({"prt":1,"zone":{"id":3}})"));
    QVERIFY(p.parseFrame(R"({"prt":1,"zone":{"id":4}})"));
    QCOMPARE(done.count(), 0);
    QVERIFY(p.parseFrame(R"({"ack":1,"bulk":2})"));
    QCOMPARE(done.count(), 1);
    // The command keeps all three responses in arrival order, so index 1 is the second prt and
    // getValue follows the dotted path into its zone.
    QCOMPARE(cmd.getResponses().size(), 3);
    QCOMPARE(cmd.getResponse(1).getValue("zone.id").toInt(), 4);
    QCOMPARE(cmd.getState(), int(Command::COMPLETED));
}

void TestKavoProtocol::statisticsKeysAndReset()
{
    KavoProtocol p;
    CommandConfEnd a, b;
    a.setAutoDelete(false);
    b.setAutoDelete(false);
    p.buildFrameBytes(&a);
    p.buildFrameBytes(&b);
    p.parseFrame(R"({"ack":1})");
    // Text that is not JSON counts as one error.
    p.parseFrame("junk");
    QJsonObject s = stats(p);
    const QStringList keys = { "commands_alive", "queued_commands", "messagesSent", "messagesReceived", "bytesParsedTX",
                               "bytesParsedRX", "errors", "messagesMatched", "messagesNonMatched",
                               "unusualResponseTime", "totalUnusualResponseTime" };
    // The statistics hold exactly these eleven keys, and each is a number.
    QCOMPARE(s.size(), keys.size());
    for (const QString& key : keys)
        QVERIFY2(s.value(key).isDouble(), qPrintable(key));
    QCOMPARE(s.value("messagesSent").toInt(), 2);
    // Frames numbered 1 and 2 have the same length, so the transmitted total is twice the size of
    // the frame numbered 1.
    QCOMPARE(s.value("bytesParsedTX").toInt(), 2 * int(QByteArray(R"({"cmd":"conf_end","seq":1})").size()));
    // The ack for 1 completes a, leaving only b queued.
    QCOMPARE(s.value("queued_commands").toInt(), 1);
    QVERIFY(s.value("commands_alive").toInt() >= 2);
    // resetStatistics zeroes the counters but leaves the two gauges, commands_alive and
    // queued_commands, as they were.
    p.resetStatistics();
    const QJsonObject r = stats(p);
    for (const QString& key : keys) {
        if (key == "commands_alive" || key == "queued_commands")
            QCOMPARE(r.value(key), s.value(key));
        else
            QCOMPARE(r.value(key).toInt(), 0);
    }
    // Numbering is not statistics.
    CommandConfEnd c;
    // Numbering survives the reset, so the third frame gets 3.
    QCOMPARE(seqOf(p.buildFrameBytes(&c)), 3);
}

void TestKavoProtocol::timedOutCommandIsDropped()
{
    KavoProtocol p;
    QPointer<Command> cmd = new CommandConfEnd;
    cmd->setTimeout(10);
    // The QPointer converts to a Command* for buildFrameBytes, and it becomes null once the
    // command is deleted.
    p.buildFrameBytes(cmd);
    cmd->startTimers();
    QSignalSpy timedOut(cmd.data(), &Command::timeout);
    QVERIFY(timedOut.wait(2000));
    // This command is auto-delete, and it has left the table by the time its timeout signal is
    // received.
    QCOMPARE(stats(p).value("queued_commands").toInt(), 0);
    QVERIFY(!p.parseFrame(R"({"ack":1})")); // late answer
    // Auto-delete: deleted once control returns to the event loop.
    QTRY_VERIFY(!cmd);
}

void TestKavoProtocol::periodicCleanUp()
{
    KavoProtocol p(20);
    CommandConfEnd cmd;
    cmd.setAutoDelete(false);
    cmd.setTimeout(5);
    p.buildFrameBytes(&cmd);
    int queuedAtTimeout = -1;
    // Reads the queue size while timeout is being emitted, to show that the entry is still there
    // at that moment.
    connect(&cmd, &Command::timeout, this, [&] { queuedAtTimeout = stats(p).value("queued_commands").toInt(); });
    cmd.startTimers();
    QTRY_COMPARE(cmd.getState(), int(Command::TIMED_OUT));
    // A command that is not auto-delete stays queued after timing out until the protocol's own
    // clean-up removes it, which QTRY waits for.
    QCOMPARE(queuedAtTimeout, 1); // left for the periodic clean-up
    QTRY_COMPARE(stats(p).value("queued_commands").toInt(), 0);
}

void TestKavoProtocol::timeoutAfterRestartKeepsNewerCommand_data()
{
    QTest::addColumn<bool>("autoDelete");
    QTest::newRow("owned by its caller") << false;
    QTest::newRow("auto-delete") << true;
}

void TestKavoProtocol::timeoutAfterRestartKeepsNewerCommand()
{
    // After conf_start the numbers are given again; an older command timing out under a
    // number must not drop the newer command that now holds it. The older one, displaced
    // from the table, is still deleted when it is auto-delete.
    QFETCH(bool, autoDelete);
    KavoProtocol p;
    QPointer<Command> older = new CommandConfEnd;
    older->setAutoDelete(autoDelete);
    older->setTimeout(10);
    QCOMPARE(seqOf(p.buildFrameBytes(older)), 1);
    CommandConfStart start;
    // The conf_start frame restarts numbering, so newer is given 1 while older still waits under
    // 1.
    p.buildFrameBytes(&start);
    CommandGetZone newer(1, 0, 0, false);
    QCOMPARE(seqOf(p.buildFrameBytes(&newer)), 1);
    bool timedOut = false;
    connect(older, &Command::timeout, this, [&] { timedOut = true; });
    older->startTimers();
    QTRY_VERIFY(timedOut);
    QSignalSpy done(&newer, &Command::completed);
    // The ack for 1 reaches newer, so older's time-out did not remove newer's entry.
    QVERIFY(p.parseFrame(R"({"ack":1})"));
    QCOMPARE(done.count(), 1);
    if (autoDelete) {
        QTRY_VERIFY(!older);
    } else {
        // For the caller-owned command, delivering deferred deletions shows that it was not
        // scheduled for deletion, so the test frees it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(older);
        delete older.data();
    }
}

void TestKavoProtocol::deletedCommandIsNotTouched()
{
    // The batch runner deletes its commands when it goes; an answer for one of them that
    // arrives later must find nothing instead of a freed object.
    KavoProtocol p;
    auto* cmd = new CommandConfEnd;
    cmd->setAutoDelete(false);
    p.buildFrameBytes(cmd);
    // Deleting the command takes it out of the table at once, without a turn of the event loop.
    delete cmd;
    QCOMPARE(stats(p).value("queued_commands").toInt(), 0);
    QVERIFY(!p.getLastCommand());
    QVERIFY(!p.parseFrame(R"({"ack":1})"));
    QCOMPARE(stats(p).value("errors").toInt(), 1);
}

void TestKavoProtocol::clearDeletesOnlyAutoDelete()
{
    KavoProtocol p;
    QPointer<Command> autoCmd = new CommandConfEnd;
    QPointer<Command> owned = new CommandGetZone(1, 0, 0, false);
    p.buildFrameBytes(autoCmd);
    p.buildFrameBytes(owned);
    // clear empties the table and schedules only the auto-delete command for deferred deletion;
    // the owned one is left for the test to free.
    p.clear();
    QCOMPARE(stats(p).value("queued_commands").toInt(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!autoCmd);
    QVERIFY(owned);
    delete owned.data();
}

void TestKavoProtocol::valueWithoutNumberCompletesNothing_data()
{
    // Each reply puts text, empty text, an array or an object where a number belongs.
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("text") << QByteArray(R"({"ack":"x"})");
    QTest::newRow("empty text") << QByteArray(R"({"ack":""})");
    QTest::newRow("array") << QByteArray(R"({"ack":[0]})");
    QTest::newRow("object") << QByteArray(R"({"nack":{"seq":0}})");
    QTest::newRow("text under prt") << QByteArray(R"({"prt":"zero"})");
}

void TestKavoProtocol::valueWithoutNumberCompletesNothing()
{
    // A command sent without "seq" awaits number 0; a reply whose number is no number must
    // not be taken for it.
    QFETCH(QByteArray, reply);
    KavoProtocol p;
    CommandSetPoll poll(true);
    poll.setAutoDelete(false);
    p.buildFrameBytes(&poll);
    QCOMPARE(poll.getSeq(), 0);
    QSignalSpy done(&poll, &Command::completed);
    QVERIFY(!p.parseFrame(reply));
    QCOMPARE(done.count(), 0);
    QCOMPARE(poll.getResponses().size(), 0);
    QCOMPARE(stats(p).value("queued_commands").toInt(), 1);
    // A real 0 does match the command sent without "seq".
    QVERIFY(p.parseFrame(R"({"ack":0})"));
    QCOMPARE(done.count(), 1);
}

void TestKavoProtocol::endlessPartialAnswersEnd_data()
{
    QTest::addColumn<QByteArray>("partial");
    QTest::addColumn<int>("timeoutMs");
    // The 60 000 ms rows can end only through the cap on partial answers. The trickle row restarts
    // a 50 ms time-out every 10 ms.
    QTest::addColumn<int>("pauseMs"); // between partial answers; 0: as fast as they come
    QTest::newRow("prt flood") << QByteArray(R"({"prt":1,"zone":{"id":1}})") << 60000 << 0;
    QTest::newRow("dly flood") << QByteArray(R"({"dly":1})") << 60000 << 0;
    QTest::newRow("dly trickle past ten time-outs") << QByteArray(R"({"dly":1})") << 50 << 10;
}

void TestKavoProtocol::endlessPartialAnswersEnd()
{
    // Each partial answer restarts the time-out; a panel that never stops sending them must
    // still not hold the command (and a batch behind it) for ever, nor grow memory.
    QFETCH(QByteArray, partial);
    QFETCH(int, timeoutMs);
    QFETCH(int, pauseMs);
    KavoProtocol p;
    CommandGetZone cmd(1, 0, 0, false);
    cmd.setTimeout(timeoutMs);
    p.buildFrameBytes(&cmd);
    QSignalSpy timedOut(&cmd, &Command::timeout);
    cmd.startTimers();
    QElapsedTimer clock;
    clock.start();
    int sent = 0;
    // The loop stops at the time-out or after MaxPartialReplies plus ten replies, whichever comes
    // first.
    while (timedOut.isEmpty() && sent < Command::MaxPartialReplies + 10) {
        p.parseFrame(partial);
        ++sent;
        if (pauseMs > 0)
            QTest::qWait(pauseMs);
        else if (sent > Command::MaxPartialReplies)
            QCoreApplication::processEvents();
        // A command that never ends fails the test instead of hanging it.
        QVERIFY(clock.elapsed() < 60000);
    }
    QTRY_COMPARE(cmd.getState(), int(Command::TIMED_OUT));
    // At most MaxPartialReplies responses are kept, however many arrived.
    QVERIFY(cmd.getResponses().size() <= Command::MaxPartialReplies);
    QCOMPARE(stats(p).value("queued_commands").toInt(), 0);
    // The timed-out command has left the table, so a late ack finds nothing.
    QVERIFY(!p.parseFrame(R"({"ack":1})"));
}

// Forty frames of 64 MiB make 2 684 354 560 bytes, past the 2 147 483 647 that a signed 32-bit
// counter holds. The buffer is shared across frames, so memory stays at one frame.
void TestKavoProtocol::countersPastTwoGigabytes()
{
    // A long session passes 2 GiB of reply bytes; the counters must not wrap.
    KavoProtocol p;
    const QByteArray junk(64 * 1024 * 1024, '#');
    const int frames = 40; // 2.5 GiB
    for (int i = 0; i < frames; ++i)
        QVERIFY(!p.parseFrame(junk));
    const QJsonObject s = stats(p);
    // toInteger reads the full 64-bit value, so a counter that wrapped at 32 bits would show a
    // mismatch.
    QCOMPARE(s.value("bytesParsedRX").toInteger(), qint64(frames) * junk.size());
    QCOMPARE(s.value("errors").toInteger(), qint64(frames));
}

// The GUI-less main supplies the QCoreApplication that the timers, QTRY waits and deferred
// deletions need.
QTEST_GUILESS_MAIN(TestKavoProtocol)
#include "tst_kavoprotocol.moc"
