/*
 * Tests VirtualPanelConnection, a link that answers panel requests itself with no hardware behind
 * it. ask frames a JSON request with MySlipParser, writes it, and decodes whatever the link emits
 * through bytesAvailable. The tests check reply contents and when replies arrive relative to the
 * write for each delay setting. They also check that silent and corrupted frames get no answer,
 * that close drops replies still pending, and that CommandProcessor batches run and end on close.
 * The last test shows the link may be deleted by whoever receives its final answer.
 */
#include "peer_eventlog.h"

#include "comm/commandcatalogue.h"
#include "comm/commandprocessor.h"
#include "comm/commandraw.h"
#include "comm/myslipparser.h"
#include "comm/virtualpanelconnection.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

class TestVirtualPanel : public QObject
{
    Q_OBJECT
private slots:
    void replies_data();
    void replies();
    void replyTiming_data();
    void replyTiming();
    void silentFramesAreNotAnswered();
    void badFrameIsNotAnswered();
    void closeDropsRepliesOnTheirWay();
    void batchRunsWithoutHardware();
    void closeMidBatchEndsIt();
    void linkDeletedWhenItsAnswerEndsTheWork_data();
    void linkDeletedWhenItsAnswerEndsTheWork();

private:
    // Writes one request and collects the replies, decoded.
    static QList<QJsonObject> ask(VirtualPanelConnection& link, const QByteArray& request, int waitMs = 0);
};

// With waitMs 0 only replies emitted inside sendFrame are collected, which works when the link was
// opened with a negative delay. A positive waitMs also gathers replies sent later from the event
// loop.
QList<QJsonObject> TestVirtualPanel::ask(VirtualPanelConnection& link, const QByteArray& request, int waitMs)
{
    QList<QJsonObject> replies;
    MySlipParser decoder;
    connect(&decoder, &MySlipParser::frameComplete, &decoder,
            [&](const QByteArray& f) { replies << QJsonDocument::fromJson(f).object(); });
    // The feed connection is removed before returning, so nothing reaches the local decoder or
    // replies list after the call ends.
    const auto feed = connect(&link, &PanelConnection::bytesAvailable, &decoder, &MySlipParser::read);
    link.sendFrame(MySlipParser::frameOf(request));
    if (waitMs > 0)
        QTest::qWait(waitMs);
    disconnect(feed);
    return replies;
}

void TestVirtualPanel::replies_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("reply");
    // Entity texts count from one: device [3,17] reads 4.18, zone 9 reads 10 and area 4 reads 5.
    QTest::newRow("ping") << QByteArray(R"({"cmd":"ping","seq":5})") << QByteArray(R"({"ack":5,"answer":"ping"})");
    QTest::newRow("device 0.0") << QByteArray(R"({"cmd":"get_entity","device":[0,0],"it":0,"seq":6})")
                                << QByteArray(R"({"ack":6,"answer":"get_entity","device":{"address":[0,0],)"
                                              R"("flags":1,"txt":"Device description @ 1.1","type":0,"zone":0}})");
    QTest::newRow("device 3.17") << QByteArray(R"({"cmd":"get_entity","device":[3,17],"seq":7})")
                                 << QByteArray(R"({"ack":7,"answer":"get_entity","device":{"address":[3,17],)"
                                               R"("flags":1,"txt":"Device description @ 4.18","type":0,"zone":0}})");
    QTest::newRow("zone 9") << QByteArray(R"({"cmd":"get_entity","zone":9,"seq":8})")
                            << QByteArray(R"({"ack":8,"answer":"get_entity","zone":{"area":0,"flags":1,)"
                                          R"("txt":"Zone description @ 10","zone":9}})");
    QTest::newRow("area 4") << QByteArray(R"({"cmd":"get_entity","area":4,"seq":9})")
                            << QByteArray(R"({"ack":9,"answer":"get_entity","area":{"area":4,"flags":1,)"
                                          R"("txt":"Area description @ 5"}})");
    // When a request names both a device and a zone, only the device is answered.
    QTest::newRow("device before zone") << QByteArray(R"({"cmd":"get_entity","zone":1,"device":[1,1],"seq":10})")
                                        << QByteArray(R"({"ack":10,"answer":"get_entity","device":{"address":[1,1],)"
                                                      R"("flags":1,"txt":"Device description @ 2.2","type":0,"zone":0}})");
    QTest::newRow("group: nothing known") << QByteArray(R"({"cmd":"get_entity","group":2,"seq":11})")
                                          << QByteArray(R"({"ack":11,"answer":"get_entity"})");
    // set_entity and conf_start both get error 4, and a request without seq is acked as 0.
    QTest::newRow("set_entity") << QByteArray(R"({"cmd":"set_entity","zone":{"zone":1},"seq":12})")
                                << QByteArray(R"({"ack":12,"error":4})");
    QTest::newRow("no seq") << QByteArray(R"({"cmd":"conf_start"})") << QByteArray(R"({"ack":0,"error":4})");
}

void TestVirtualPanel::replies()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, reply);
    VirtualPanelConnection link;
    link.open(QString(), -1, QString(), QString(), QString());
    QCOMPARE(link.getStatus(), PanelConnection::CONNECTED);
    const QList<QJsonObject> replies = ask(link, request);
    QCOMPARE(replies.size(), 1);
    // The comparison uses compact JSON, and QJsonDocument writes object keys in sorted order, so
    // the expected texts list keys alphabetically.
    QCOMPARE(QJsonDocument(replies.first()).toJson(QJsonDocument::Compact), reply);
}

void TestVirtualPanel::replyTiming_data()
{
    QTest::addColumn<int>("delay");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<bool>("inside");  // answered before the write returns
    QTest::addColumn<int>("earliest"); // ms
    // A negative delay answers inside sendFrame and zero answers on the next event-loop turn. A
    // positive delay answers after that many ms. clear_entities waits for the clear-entities
    // delay, 200 here, even with a negative delay, and earliest leaves 10 ms of slack.
    QTest::newRow("negative delay: at once") << -1 << QByteArray(R"({"cmd":"ping","seq":1})") << true << 0;
    QTest::newRow("zero delay: next turn") << 0 << QByteArray(R"({"cmd":"ping","seq":1})") << false << 0;
    QTest::newRow("delay 150") << 150 << QByteArray(R"({"cmd":"ping","seq":1})") << false << 140;
    QTest::newRow("clear_entities waits, negative delay or not")
        << -1 << QByteArray(R"({"cmd":"clear_entities","seq":1})") << false << 190;
}

void TestVirtualPanel::replyTiming()
{
    QFETCH(int, delay);
    QFETCH(QByteArray, request);
    QFETCH(bool, inside);
    QFETCH(int, earliest);
    VirtualPanelConnection link;
    // The default clear-entities delay is 4000 ms; it is lowered to 200 to keep the test short.
    QCOMPARE(link.getClearEntitiesDelay(), 4000);
    link.setClearEntitiesDelay(200);
    link.open(QString(), delay, QString(), QString(), QString());
    QCOMPARE(link.getDelay(), delay);
    QSignalSpy bytes(&link, &PanelConnection::bytesAvailable);
    QElapsedTimer clock;
    clock.start();
    link.sendFrame(MySlipParser::frameOf(request));
    // The count is taken right after the write: one reply already present means it was emitted
    // inside sendFrame.
    QCOMPARE(bytes.count(), inside ? 1 : 0);
    QVERIFY(QTest::qWaitFor([&] { return bytes.count() == 1; }, 2000));
    QVERIFY(clock.elapsed() >= earliest);
}

void TestVirtualPanel::silentFramesAreNotAnswered()
{
    VirtualPanelConnection link;
    link.open(QString(), -1, QString(), QString(), QString());
    // A request with flags S is silent, so no reply arrives within 20 ms.
    QVERIFY(ask(link, R"({"cmd":"set_entity","flags":"S","seq":3})", 20).isEmpty());

    // Through the stack: a silent command draws no stray reply, so no error either.
    QSignalSpy errors(&link, &PanelConnection::errorComm);
    CommandRaw silent(R"({"cmd":"ping","flags":"S"})", false, false);
    // A raw command whose JSON carries flags S counts as silent, so the link expects no answer and
    // raises no error.
    QVERIFY(silent.isSilent());
    QVERIFY(link.sendCommand(&silent) > 0);
    QTest::qWait(20);
    QCOMPARE(errors.count(), 0);
}

void TestVirtualPanel::badFrameIsNotAnswered()
{
    VirtualPanelConnection link;
    link.open(QString(), -1, QString(), QString(), QString());
    QSignalSpy bytes(&link, &PanelConnection::bytesAvailable);
    QSignalSpy sent(&link, &PanelConnection::frameSent);
    QByteArray frame = MySlipParser::frameOf(R"({"cmd":"ping","seq":1})");
    // Changing the second byte makes the frame no longer match what was encoded, so the panel must
    // not answer it.
    frame[1] = 'z';
    link.sendFrame(frame);
    QTest::qWait(20);
    QCOMPARE(bytes.count(), 0);
    // The write itself is still reported as sent; only the answer is missing.
    QCOMPARE(sent.count(), 1);
}

void TestVirtualPanel::closeDropsRepliesOnTheirWay()
{
    VirtualPanelConnection link;
    link.open(QString(), 50, QString(), QString(), QString());
    QSignalSpy bytes(&link, &PanelConnection::bytesAvailable);
    link.sendFrame(MySlipParser::frameOf(R"({"cmd":"ping","seq":1})"));
    // With a 50 ms delay the reply is still pending when close runs. It must never be emitted, and
    // this is checked after 120 ms.
    link.close();
    QTest::qWait(120);
    QCOMPARE(bytes.count(), 0);
    QCOMPARE(link.getStatus(), PanelConnection::NOT_CONNECTED);
}

void TestVirtualPanel::batchRunsWithoutHardware()
{
    // Reads answered, and silent writes pipelined between acknowledged ones, with no
    // error from the silent frames.
    VirtualPanelConnection link;
    PeerEventLog log(&link);
    link.open(QString(), 0, QString(), QString(), QString());
    CommandProcessor batch(&link, true);
    // Five silent sets are queued against a limit of 3, so the limit comes into play during the
    // batch.
    batch.setMaxSilent(3);
    batch.addCommand(new CommandGetDevice(0, 0, 0, 0, false));
    for (int i = 0; i < 5; ++i) {
        auto* set = new CommandSetDevice(Json(QJsonObject{ { "address", QJsonArray{ 0, i } } }), false);
        set->setSilent(true);
        batch.addCommand(set);
    }
    batch.addCommand(new CommandGetZone(9, 0, 0, false));
    log.watch(&batch);
    QVERIFY(batch.start());
    QVERIFY(log.waitFor(QStringLiteral("finished:0"), 3000));
    // Only connected and finished with result 0 are logged: the silent frames produced no error
    // event.
    QCOMPARE(log.events(), QStringList({ "connected", "finished:0" }));
    const QList<Command*> commands = batch.getCommands();
    // The first and last commands are the acknowledged reads. Their texts match the replies
    // checked in replies_data.
    QCOMPARE(commands.first()->getResponse(0).getValue(QStringLiteral("device.txt")).toString(),
             QStringLiteral("Device description @ 1.1"));
    QCOMPARE(commands.last()->getResponse(0).getValue(QStringLiteral("zone.txt")).toString(),
             QStringLiteral("Zone description @ 10"));
    QCOMPARE(commands.last()->getResponse(0).getValue(QStringLiteral("zone.area")).toInt(), 0);
}

void TestVirtualPanel::closeMidBatchEndsIt()
{
    // Replies take 20 ms; the link goes down while the second one is on its way.
    VirtualPanelConnection link;
    PeerEventLog log(&link);
    link.open(QString(), 20, QString(), QString(), QString());
    CommandProcessor batch(&link, true);
    auto* first = new CommandGetZone(1, 0, 0, false);
    batch.addCommand(first);
    batch.addCommand(new CommandGetZone(2, 0, 0, false));
    batch.addCommand(new CommandGetZone(3, 0, 0, false));
    for (Command* cmd : batch.getCommands())
        cmd->setTimeout(100);
    connect(first, &Command::completed, &link, [&] {
        // Closing 5 ms after the first command completes falls while the second reply, due after
        // 20 ms, is still pending.
        QTimer::singleShot(5, &link, [&] { link.close(); });
    });
    log.watch(&batch);
    // Clearing drops the connected event from open, so the expected list starts with the batch's
    // end.
    log.clear();
    QVERIFY(batch.start());
    QVERIFY(log.waitFor(QStringLiteral("disconnected"), 1000));
    const QStringList expected{ QStringLiteral("finished:%1").arg(int(CommandProcessor::DISCONNECTED)),
                                QStringLiteral("disconnected") };
    // The batch reports DISCONNECTED before the link's own disconnected event is logged.
    QCOMPARE(log.events(), expected);
    QTest::qWait(150); // past the time-out of the command that was in flight
    // The in-flight command's 100 ms timeout added no event after the batch ended.
    QCOMPARE(log.events(), expected);
    // The second command has no response, so its pending reply was dropped by the close.
    QCOMPARE(batch.getCommands().at(1)->getResponses().size(), 0);
}

void TestVirtualPanel::linkDeletedWhenItsAnswerEndsTheWork_data()
{
    // replyDelay: -1 answers inside the write, 0 from the event loop.
    QTest::addColumn<int>("replyDelay");
    QTest::addColumn<bool>("viaBatch");
    QTest::newRow("batch ends on a later answer") << 0 << true;
    QTest::newRow("command ends on an answer in the write") << -1 << false;
    QTest::newRow("command ends on a later answer") << 0 << false;
}

void TestVirtualPanel::linkDeletedWhenItsAnswerEndsTheWork()
{
    // Whoever waited for the answer may delete the link right there; nothing may touch it
    // afterwards (the sanitizer build reports any use).
    QFETCH(int, replyDelay);
    QFETCH(bool, viaBatch);
    // QPointer turns null when the link is deleted, so !link at the end confirms the handler
    // deleted it.
    QPointer<VirtualPanelConnection> link = new VirtualPanelConnection;
    link->open(QString(), replyDelay, QString(), QString(), QString());
    bool ended = false;
    if (viaBatch) {
        auto* runner = new CommandProcessor(link);
        // With two commands, finished follows the second answer, which comes from the event loop
        // because the delay is 0.
        runner->addCommands({ new CommandConfEnd, new CommandConfEnd });
        connect(runner, &CommandProcessor::finished, this, [&, runner](CommandProcessor::Result result) {
            QCOMPARE(result, CommandProcessor::OK);
            ended = true;
            delete link.data();
            // The runner is still emitting finished, so it is released with deleteLater rather
            // than deleted at once.
            runner->deleteLater();
        });
        QVERIFY(runner->start());
    } else {
        // With replyDelay -1 the completion, and so the link's deletion, happen inside sendCommand
        // itself.
        auto* ping = new CommandConfEnd;
        connect(ping, &Command::completed, this, [&] {
            ended = true;
            delete link.data();
        });
        link->sendCommand(ping);
    }
    // QTRY keeps the event loop running, so replies sent on a later turn can arrive.
    QTRY_VERIFY_WITH_TIMEOUT(ended, 5000);
    QVERIFY(!link);
}

QTEST_GUILESS_MAIN(TestVirtualPanel)
#include "tst_virtualpanel.moc"
