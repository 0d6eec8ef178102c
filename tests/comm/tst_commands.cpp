/*
 * Exercises the command classes on their own, with no link or protocol except where framing is
 * compared. Each catalogue command is built through a factory, numbered 5 and compared byte for
 * byte with an expected request whose keys appear in alphabetical order. Other slots check what
 * clone carries over and how raw text yields seq, silent and conf_start. They also check how a
 * final answer is judged against the partial answers stored before it. The rest cover the
 * time-out, auto-delete and live-count bookkeeping on Command itself.
 */
#include "comm/commandcatalogue.h"
#include "comm/commandraw.h"
#include "comm/kavoprotocol.h"

#include <QJsonDocument>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

// Registers the factory type with the meta-type system so that QTest::addColumn and QFETCH can
// carry a std::function through the data rows.
Q_DECLARE_METATYPE(std::function<Command*()>)

namespace {
// Parses UTF-8 text into a Json value so that rows can write payloads as raw string literals.
Json doc(const char* text)
{
    return Json(QString::fromUtf8(text));
}
} // namespace

class TestCommands : public QObject
{
    Q_OBJECT
private slots:
    void catalogueRequests_data();
    void catalogueRequests();
    void cloneKeepsArguments();
    void rawCommands_data();
    void rawCommands();
    void silentFlagFollowsCommand();
    void bulkAcknowledge_data();
    void bulkAcknowledge();
    void ackWithErrorIsAccepted();
    void flashRead();
    void timeoutSignalsAndState();
    void autoDeleteOnComplete();
    void aliveCounter();
};

// Each row gives a factory, the request expected once the command is numbered 5, and the command's
// auto-delete default, which for the getters follows their last constructor argument. An iteration
// argument of -1 leaves "it" out ("get group" has none, while "get zone" with 3 sends "it":3). A
// bulk of 0 leaves "bulk" out ("get device" has none, while "get device bulk" with 4 sends
// "bulk":4). The set_poll and conf_start rows expect no "seq" at all.
void TestCommands::catalogueRequests_data()
{
    using Factory = std::function<Command*()>;
    QTest::addColumn<Factory>("make");
    QTest::addColumn<QByteArray>("request"); // as built with sequence number 5
    QTest::addColumn<bool>("autoDelete");

    // The payload escapes a non-ASCII letter; the expected set_entity request carries it as raw
    // UTF-8 and with the device's keys reordered.
    const Json device = doc(R"({"address":3,"txt":"Hall \u00e9","ctype":[1,2]})");
    QTest::newRow("get device") << Factory([] { return new CommandGetDevice(3, 17, 0, 0, true); })
                                << QByteArray(R"({"cmd":"get_entity","device":[3,17],"it":0,"seq":5})") << true;
    QTest::newRow("get device bulk") << Factory([] { return new CommandGetDevice(1, 2, -1, 4, false); })
                                     << QByteArray(R"({"bulk":4,"cmd":"get_entity","device":[1,2],"seq":5})") << false;
    QTest::newRow("get zone") << Factory([] { return new CommandGetZone(12, 3, 0, true); })
                              << QByteArray(R"({"cmd":"get_entity","it":3,"seq":5,"zone":12})") << true;
    QTest::newRow("get area") << Factory([] { return new CommandGetArea(4, 0, 2, false); })
                              << QByteArray(R"({"area":4,"bulk":2,"cmd":"get_entity","it":0,"seq":5})") << false;
    QTest::newRow("get group") << Factory([] { return new CommandGetGroup(9, -1, 0, true); })
                               << QByteArray(R"({"cmd":"get_entity","group":9,"seq":5})") << true;
    QTest::newRow("get vmodule") << Factory([] { return new CommandGetVm(5, 0, true); })
                                 << QByteArray(R"({"cmd":"get_entity","seq":5,"vmodule":5})") << true;
    QTest::newRow("get vmodule bulk") << Factory([] { return new CommandGetVm(5, 7, true); })
                                      << QByteArray(R"({"bulk":7,"cmd":"get_entity","seq":5,"vmodule":5})") << true;
    QTest::newRow("get cause") << Factory([] { return new CommandGetCause(0, 0, 0, true); })
                               << QByteArray(R"({"cmd":"get_cause","id":0,"it":0,"seq":5})") << true;
    QTest::newRow("get effect") << Factory([] { return new CommandGetEffect(8, 1, 0, true); })
                                << QByteArray(R"({"cmd":"get_effect","id":8,"it":1,"seq":5})") << true;
    QTest::newRow("get maneuver") << Factory([] { return new CommandGetManeuver(4095, 0, 0, true); })
                                  << QByteArray(R"({"cmd":"get_man","id":4095,"it":0,"seq":5})") << true;
    QTest::newRow("get slot") << Factory([] { return new CommandGetSlot("general"); })
                              << QByteArray(R"({"cmd":"get_conf","seq":5,"slot":"general"})") << true;
    QTest::newRow("set device") << Factory([device] { return new CommandSetDevice(device, false); })
                                << QByteArray(R"({"cmd":"set_entity","device":{"address":3,"ctype":[1,2],"txt":"Hall é"},"seq":5})")
                                << false;
    QTest::newRow("set zone") << Factory([] { return new CommandSetZone(doc(R"({"id":1})"), true); })
                              << QByteArray(R"({"cmd":"set_entity","seq":5,"zone":{"id":1}})") << true;
    QTest::newRow("set area") << Factory([] { return new CommandSetArea(doc(R"({"id":2})"), true); })
                              << QByteArray(R"({"area":{"id":2},"cmd":"set_entity","seq":5})") << true;
    QTest::newRow("set group") << Factory([] { return new CommandSetGroup(doc(R"({"ent":["1,0,1,2"]})"), true); })
                               << QByteArray(R"({"cmd":"set_entity","group":{"ent":["1,0,1,2"]},"seq":5})") << true;
    QTest::newRow("set vmodule") << Factory([] { return new CommandSetVModule(doc(R"({"id":3})"), true); })
                                 << QByteArray(R"({"cmd":"set_entity","seq":5,"vmodule":{"id":3}})") << true;
    QTest::newRow("append cause") << Factory([] { return new CommandSetCause(doc(R"({"evt":[1]})"), true); })
                                  << QByteArray(R"({"cause":{"evt":[1]},"cmd":"append_cause","seq":5})") << true;
    QTest::newRow("append effect") << Factory([] { return new CommandSetEffect(doc(R"({"cmd":7})"), true); })
                                   << QByteArray(R"({"cmd":"append_effect","effect":{"cmd":7},"seq":5})") << true;
    QTest::newRow("append maneuver") << Factory([] { return new CommandSetManeuver(doc(R"({"id":0})"), true); })
                                     << QByteArray(R"({"cmd":"append_man","man":{"id":0},"seq":5})") << true;
    QTest::newRow("poll off") << Factory([] { return new CommandSetPoll(false); })
                              << QByteArray(R"({"cmd":"set_poll","mode":false})") << true;
    QTest::newRow("poll on") << Factory([] { return new CommandSetPoll(true); })
                             << QByteArray(R"({"cmd":"set_poll","mode":true})") << true;
    QTest::newRow("conf start") << Factory([] { return new CommandConfStart(); })
                                << QByteArray(R"({"cmd":"conf_start"})") << true;
    QTest::newRow("conf end") << Factory([] { return new CommandConfEnd(); })
                              << QByteArray(R"({"cmd":"conf_end","seq":5})") << true;
    QTest::newRow("flash flush") << Factory([] { return new CommandFlashFlush(); })
                                 << QByteArray(R"({"cmd":"flash_flush","seq":5})") << true;
    // A write sends its three bytes encoded in "data" beside "size"; the read row below passes
    // data too, but the request sends "data" empty.
    QTest::newRow("flash write") << Factory([] { return new CommandFlash(4096, 3, true, QByteArray("\x01\x02\xff", 3)); })
                                 << QByteArray(R"({"addr":4096,"cmd":"wr_flash","data":"AQL/","seq":5,"size":3})") << true;
    QTest::newRow("flash read") << Factory([] { return new CommandFlash(0, 256, false, QByteArray("ignored")); })
                                << QByteArray(R"({"addr":0,"cmd":"rd_flash","data":"","seq":5,"size":256})") << true;
}

void TestCommands::catalogueRequests()
{
    QFETCH(std::function<Command*()>, make);
    QFETCH(QByteArray, request);
    QFETCH(bool, autoDelete);
    // unique_ptr frees every command, auto-delete ones included, because none is completed here
    // and nothing else deletes them.
    std::unique_ptr<Command> cmd(make());
    QCOMPARE(cmd->isAutoDelete(), autoDelete);
    // The number goes into the request when it is built, so setSeq must come before buildRequest
    // for "seq":5 to appear.
    cmd->setSeq(5);
    cmd->buildRequest();
    QCOMPARE(cmd->getRequest().toString().toUtf8(), request);
    // commandName is checked against the "cmd" key parsed from the expected bytes, so the name and
    // the wire command cannot drift apart.
    QCOMPARE(cmd->commandName(), QJsonDocument::fromJson(request).object().value("cmd").toString());
}

// A catalogue clone keeps the constructor arguments, the parent and the auto-delete flag, but
// starts unnumbered and not silent. A raw clone instead has no parent, and it is silent again
// because its text still holds "S".
void TestCommands::cloneKeepsArguments()
{
    QObject owner;
    CommandGetDevice original(2, 40, 1, 3, false, &owner);
    original.setSeq(9);
    original.setSilent(true);
    std::unique_ptr<Command> copy(original.clone());
    QCOMPARE(copy->parent(), &owner);
    QCOMPARE(copy->isAutoDelete(), false);
    QCOMPARE(copy->getSeq(), -1); // the number and flags are not copied
    QVERIFY(!copy->isSilent());
    copy->setSeq(9);
    copy->buildRequest();
    // The rebuilt request repeats the original's arguments (device 2,40, it 1, bulk 3) under the
    // number given to the copy.
    QCOMPARE(copy->getRequest().toString(), QString(R"({"bulk":3,"cmd":"get_entity","device":[2,40],"it":1,"seq":9})"));

    // The raw command is made with noSeq true and auto-delete false.
    CommandRaw raw(R"({"cmd":"x","flags":"S"})", true, false, &owner);
    std::unique_ptr<Command> rawCopy(raw.clone());
    QCOMPARE(rawCopy->parent(), nullptr);
    QVERIFY(rawCopy->isSilent());
    QCOMPARE(rawCopy->isAutoDelete(), false);
}

// Each row gives raw text and the constructor's noSeq flag, then what the command reads from the
// text: its own seq (-1 when absent), silent only for an upper-case S in "flags", and conf_start
// whenever "conf_start" appears, even as another key's value. The request is what a fresh protocol
// frames; its next number is 1.
void TestCommands::rawCommands_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("noSeq");
    QTest::addColumn<int>("seq");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<bool>("confStart");
    QTest::addColumn<QByteArray>("request"); // built as the protocol would number it (next 1)
    QTest::newRow("plain") << QByteArray(R"({"cmd":"x"})") << false << -1 << false << false
                           << QByteArray(R"({"cmd":"x","seq":1})");
    QTest::newRow("own seq") << QByteArray(R"({"cmd":"x","seq":5})") << false << 5 << false << false
                             << QByteArray(R"({"cmd":"x","seq":5})");
    QTest::newRow("silent with other flags") << QByteArray(R"({"cmd":"x","flags":"RS"})") << false << -1 << true << false
                                             << QByteArray(R"({"cmd":"x","flags":"RS","seq":1})");
    QTest::newRow("lower-case s is not silent") << QByteArray(R"({"cmd":"x","flags":"s"})") << false << -1 << false
                                                << false << QByteArray(R"({"cmd":"x","flags":"s","seq":1})");
    QTest::newRow("conf_start anywhere") << QByteArray(R"({"cmd":"level_get","note":"conf_start"})") << false << -1
                                         << false << true << QByteArray(R"({"cmd":"level_get","note":"conf_start","seq":1})");
    QTest::newRow("no seq") << QByteArray(R"({"cmd":"user_try","psw":"1234"})") << true << -1 << false << false
                            << QByteArray(R"({"cmd":"user_try","psw":"1234"})");
    // Text that is not JSON yields nothing, yet the protocol still frames an object holding only
    // the number.
    QTest::newRow("not JSON") << QByteArray("garbage") << false << -1 << false << false << QByteArray(R"({"seq":1})");
}

void TestCommands::rawCommands()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, noSeq);
    QFETCH(int, seq);
    QFETCH(bool, silent);
    QFETCH(bool, confStart);
    QFETCH(QByteArray, request);
    // The third argument turns auto-delete off for this stack object.
    CommandRaw cmd(text, noSeq, false);
    QCOMPARE(cmd.getSeq(), seq);
    QCOMPARE(cmd.isSilent(), silent);
    QCOMPARE(cmd.isConfStart(), confStart);
    KavoProtocol protocol;
    // A row with its own seq keeps it instead of taking 1, and the noSeq row gets no number.
    QCOMPARE(protocol.buildFrameBytes(&cmd), request);
}

void TestCommands::silentFlagFollowsCommand()
{
    // A silent request carries "flags":"S"; made acknowledged (as the batch runner does at
    // its pipelining limit) it must not keep telling the panel not to answer.
    CommandConfEnd end;
    // The flag is read when the request is built, so buildRequest must run again after setSilent
    // for the change to reach the bytes.
    end.setSeq(2);
    end.setSilent(true);
    end.buildRequest();
    QCOMPARE(end.getRequest().toString(), QString(R"({"cmd":"conf_end","flags":"S","seq":2})"));
    end.setSilent(false);
    end.buildRequest();
    QCOMPARE(end.getRequest().toString(), QString(R"({"cmd":"conf_end","seq":2})"));

    // For raw text, clearing silent removes only the S from "RS" and keeps the other flag.
    CommandRaw raw(R"({"cmd":"x","flags":"RS","seq":3})", false, false);
    raw.setSilent(false);
    raw.buildRequest();
    QCOMPARE(raw.getRequest().toString(), QString(R"({"cmd":"x","flags":"R","seq":3})"));
}

// Each row feeds a CommandConfEnd its partial answers, each of which must be accepted, and then
// one final answer. "stored" counts the responses kept: every prt and the final answer, even a
// refused one, but never a dly. A final "bulk":n is accepted only when n prt answers came first; 3
// after 2 is refused.
void TestCommands::bulkAcknowledge_data()
{
    QTest::addColumn<QByteArrayList>("partials");
    QTest::addColumn<QByteArray>("final");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("stored");
    const QByteArray prt = R"({"prt":1})";
    const QByteArray dly = R"({"dly":1})";
    QTest::newRow("ack") << QByteArrayList{} << QByteArray(R"({"ack":1})") << true << 1;
    QTest::newRow("bulk 3 after 3 prt") << QByteArrayList{ prt, prt, prt } << QByteArray(R"({"ack":1,"bulk":3})")
                                        << true << 4;
    QTest::newRow("bulk 3 after 2 prt") << QByteArrayList{ prt, prt } << QByteArray(R"({"ack":1,"bulk":3})") << false
                                        << 3;
    // A count of 0 asks for no check, so it is accepted after two partial answers.
    QTest::newRow("bulk 0 after prt") << QByteArrayList{ prt, prt } << QByteArray(R"({"ack":1,"bulk":0})") << true << 3;
    // A "dly" carries no data: not kept, not counted among the partial answers.
    QTest::newRow("bulk 2 after prt, dly, prt") << QByteArrayList{ prt, dly, prt }
                                                << QByteArray(R"({"ack":1,"bulk":2})") << true << 3;
    QTest::newRow("nack") << QByteArrayList{} << QByteArray(R"({"nack":1})") << false << 1;
    // A lone dly is accepted but keeps nothing, so nothing is stored.
    QTest::newRow("dly") << QByteArrayList{} << dly << true << 0;
    // An object with none of ack, nack, prt or dly is refused, yet it is still stored.
    QTest::newRow("neither") << QByteArrayList{} << QByteArray(R"({"seq":1})") << false << 1;
}

void TestCommands::bulkAcknowledge()
{
    QFETCH(QByteArrayList, partials);
    QFETCH(QByteArray, final);
    QFETCH(bool, accepted);
    QFETCH(int, stored);
    CommandConfEnd cmd;
    // std::as_const keeps the range-for from detaching the implicitly shared list.
    for (const QByteArray& partial : std::as_const(partials))
        QVERIFY(cmd.processResponse(Json(QString::fromUtf8(partial))));
    QCOMPARE(cmd.processResponse(Json(QString::fromUtf8(final))), accepted);
    QCOMPARE(cmd.getResponses().size(), stored);
}

void TestCommands::ackWithErrorIsAccepted()
{
    // The panel's error code rides on the final answer; the caller reads it.
    CommandConfEnd cmd;
    // The final answer is accepted despite its error code, and getResponse(0) gives back the whole
    // object so the caller can read "error".
    QVERIFY(cmd.processResponse(doc(R"({"ack":1,"error":3})")));
    QCOMPARE(cmd.getResponse(0).getValue("error").toInt(), 3);
}

void TestCommands::flashRead()
{
    // A read accepts its ack only when it carries "data", which getData returns decoded. A write
    // keeps the bytes given to its constructor, and a nack is refused even when it carries data.
    CommandFlash read(0x100, 4, false, QByteArray());
    QVERIFY(!read.processResponse(doc(R"({"ack":1})")));
    QVERIFY(read.processResponse(doc(R"({"ack":1,"data":"3q2+7w=="})")));
    QCOMPARE(read.getData(), QByteArray::fromHex("deadbeef"));

    CommandFlash write(0x100, 2, true, QByteArray("ab"));
    QVERIFY(write.processResponse(doc(R"({"ack":1})")));
    QCOMPARE(write.getData(), QByteArray("ab"));
    QVERIFY(!write.processResponse(doc(R"({"nack":1,"data":"AA=="})")));
}

void TestCommands::timeoutSignalsAndState()
{
    CommandConfEnd cmd;
    // Auto-delete is turned off so that the time-out does not schedule this stack object for
    // deletion.
    cmd.setAutoDelete(false);
    cmd.setTimeout(20);
    QSignalSpy timeouts(&cmd, &Command::timeout);
    cmd.startTimers();
    // The wait allows 2000 ms for a 20 ms time-out so that a slow machine does not fail the test.
    QVERIFY(timeouts.wait(2000));
    QCOMPARE(cmd.getState(), int(Command::TIMED_OUT));

    // A partial answer restarts the time-out: it measures silence.
    CommandConfEnd slow;
    slow.setAutoDelete(false);
    slow.setTimeout(60);
    QSignalSpy slowTimeouts(&slow, &Command::timeout);
    slow.startTimers();
    // Four partial answers 30 ms apart span 120 ms, twice the 60 ms time-out, so only restarting
    // the timer on each answer keeps the count at zero.
    for (int i = 0; i < 4; ++i) {
        QTest::qWait(30);
        slow.processResponse(doc(R"({"prt":1})"));
    }
    QCOMPARE(slowTimeouts.count(), 0);
    slow.complete();
    // Waiting past the time-out after complete shows that completion stops the timer and the state
    // stays COMPLETED.
    QTest::qWait(100);
    QCOMPARE(slowTimeouts.count(), 0);
    QCOMPARE(slow.getState(), int(Command::COMPLETED));
}

void TestCommands::autoDeleteOnComplete()
{
    // CommandConfEnd is auto-delete by default; CommandGetZone here is built with false.
    QPointer<Command> owned = new CommandConfEnd();
    QPointer<Command> kept = new CommandGetZone(1, 0, 0, false);
    QSignalSpy done(owned.data(), &Command::completed);
    // complete returns true and emits completed once, but deletion of an auto-delete command only
    // happens when deferred deletions are processed.
    QVERIFY(owned->complete());
    QCOMPARE(done.count(), 1);
    QVERIFY(owned); // deletion is deferred
    kept->complete();
    QTest::qWait(0);
    // Delivers the pending deferred deletions so that the checks below see their outcome.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!owned);
    QVERIFY(kept);
    // A command that is not auto-delete survives completion, so the test frees it.
    delete kept.data();
}

void TestCommands::aliveCounter()
{
    // aliveCount is a static total that rises with each command built and falls with each
    // destroyed. Reading it first keeps the check independent of commands left alive by earlier
    // tests.
    const int before = Command::aliveCount();
    {
        CommandConfEnd a;
        CommandRaw b("{}");
        QCOMPARE(Command::aliveCount(), before + 2);
    }
    QCOMPARE(Command::aliveCount(), before);
}

// The GUI-less main still creates a QCoreApplication, which the timers, signal waits and deferred
// deletion above need.
QTEST_GUILESS_MAIN(TestCommands)
#include "tst_commands.moc"
