/*
 * Drives PanelConnection through FakeConnection, which records each written frame in written and
 * its flush flag in flushes, and lets a test inject received bytes with receive. The tests check
 * the exact wire bytes and when they are written, and how replies complete commands, raise
 * errorComm or are passed on. They also cover status, close and write-failure signals, what the
 * statistics count, UTF-8 text both ways, and that secrets never reach the log. SecretMask::mask
 * is tested on valid, cut and damaged JSON. On a fresh link the first numbered command gets
 * sequence 1, so replies answer it with "ack":1.
 */
#include "comm/commandcatalogue.h"
#include "comm/commandraw.h"
#include "comm/myslipparser.h"
#include "comm/secretmask.h"

#include "fakeconnection.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// The handler appends every message here whatever its type. CaptureLog clears the list on
// construction, so a test sees only its own output.
QStringList captured;
void capture(QtMsgType, const QMessageLogContext&, const QString& message)
{
    captured.append(message);
}

// Installs capture for its lifetime and restores the previous handler in its destructor, so a
// check that returns early still leaves logging as it was.
struct CaptureLog
{
    QtMessageHandler previous;
    CaptureLog() { captured.clear(); previous = qInstallMessageHandler(capture); }
    ~CaptureLog() { qInstallMessageHandler(previous); }
};

} // namespace

class TestPanelConnection : public QObject
{
    Q_OBJECT
private slots:
    void refusedWhileNotConnected();
    void framesOnTheWire();
    void repliesComplete_data();
    void repliesComplete();
    void responseTimeInFrameReceived();
    void statusChangesSignalledOnce();
    void closeClearsAwaitedCommands();
    void writeResult();
    void sizingCountsNothing();
    void utf8BothWays();
    void secretsNeverLogged();
    void secretMask_data();
    void secretMask();
};

void TestPanelConnection::refusedWhileNotConnected()
{
    FakeConnection link;
    CommandConfEnd cmd;
    cmd.setAutoDelete(false);
    cmd.setTimeout(10);
    QSignalSpy timeouts(&cmd, &Command::timeout);
    // Without open the link refuses the command: it reports no bytes, takes no sequence number and
    // writes nothing.
    QCOMPARE(link.sendCommand(&cmd), 0);
    QCOMPARE(cmd.getSeq(), -1);
    QVERIFY(link.written.isEmpty());
    // Waiting three times the 10 ms timeout shows that no timeout is armed for a refused command.
    QTest::qWait(30);
    QCOMPARE(timeouts.count(), 0);
}

void TestPanelConnection::framesOnTheWire()
{
    FakeConnection link;
    link.open({}, 0, {}, {}, {});
    QSignalSpy built(&link, &PanelConnection::frameBuilt);
    QSignalSpy sent(&link, &PanelConnection::frameSent);

    CommandConfEnd end;
    // Only conf_end asks for a flush, and flushes records one flag per written frame: true, then
    // three falses.
    end.setFlush(true);
    CommandSetPoll poll(false);
    CommandConfStart start;
    CommandGetCause cause(14, -1, 0, true);
    int total = 0;
    // Each sendCommand returns the bytes written for its frame, so total must equal the summed
    // frame sizes checked below.
    for (Command* cmd : QList<Command*>{ &end, &poll, &start, &cause })
        total += link.sendCommand(cmd);

    const QList<QByteArray> expected = {
        hex("1E 7B 22 63 6D 64 22 3A 22 63 6F 6E 66 5F 65 6E 64 22 2C 22 73 65 71 22 3A 31 7D 11 D3 7F"),
        hex("1E 7B 22 63 6D 64 22 3A 22 73 65 74 5F 70 6F 6C 6C 22 2C 22 6D 6F 64 65 22 3A 66 61 6C 73 65 7D E1 66 7F"),
        hex("1E 7B 22 63 6D 64 22 3A 22 63 6F 6E 66 5F 73 74 61 72 74 22 7D 7D 03 7F"),
        // after conf_start the numbering restarts; this frame's CRC (0xBC7F) is escaped
        hex("1E 7B 22 63 6D 64 22 3A 22 67 65 74 5F 63 61 75 73 65 22 2C 22 69 64 22 3A 31 34 2C 22 73 65 71 22 3A"
            " 31 7D 1B 5F BC 7F"),
    };
    QCOMPARE(link.written.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(link.written.at(i).toHex(' '), expected.at(i).toHex(' '));
    QCOMPARE(link.flushes, (QList<bool>{ true, false, false, false }));
    QCOMPARE(built.count(), 4);
    // frameBuilt carries the JSON before framing, here with seq 1 after the restart.
    QCOMPARE(built.at(3).at(0).toByteArray(), QByteArray(R"({"cmd":"get_cause","id":14,"seq":1})"));
    QCOMPARE(sent.count(), 4);
    int wire = 0;
    for (const QByteArray& frame : link.written)
        wire += int(frame.size());
    QCOMPARE(total, wire);
}

// Rows give whether completed fires, whether frameReceived fires, and the errorComm code. An ack
// completes and is passed on even with an error field. In these rows a nack completes but is not
// passed on, and raises 6 except with error 7. Non-JSON text and an unknown number complete
// nothing.
void TestPanelConnection::repliesComplete_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("completed");
    QTest::addColumn<bool>("received"); // frameReceived emitted
    QTest::addColumn<int>("errorComm"); // -1: none
    QTest::newRow("ack") << QByteArray(R"({"ack":1})") << true << true << -1;
    QTest::newRow("ack carrying an error") << QByteArray(R"({"ack":1,"error":3})") << true << true << -1;
    QTest::newRow("nack error 7 is logged only") << QByteArray(R"({"nack":1,"error":7})") << true << false << -1;
    QTest::newRow("nack error 3") << QByteArray(R"({"nack":1,"error":3})") << true << false << 6;
    QTest::newRow("nack without error") << QByteArray(R"({"nack":1})") << true << false << 6;
    QTest::newRow("not JSON") << QByteArray("\x01\x02 no json") << false << false << 6;
    QTest::newRow("unknown number, error 7") << QByteArray(R"({"ack":5,"error":7})") << false << false << -1;
}

void TestPanelConnection::repliesComplete()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, completed);
    QFETCH(bool, received);
    QFETCH(int, errorComm);
    FakeConnection link;
    link.open({}, 0, {}, {}, {});
    CommandConfEnd cmd;
    cmd.setAutoDelete(false);
    // The command takes seq 1, so "ack":1 answers it and "ack":5 matches nothing.
    link.sendCommand(&cmd);
    QSignalSpy done(&cmd, &Command::completed);
    QSignalSpy frames(&link, &PanelConnection::frameReceived);
    QSignalSpy errors(&link, &PanelConnection::errorComm);
    link.receive(FakeConnection::framed(reply));
    QCOMPARE(done.count(), completed ? 1 : 0);
    QCOMPARE(frames.count(), received ? 1 : 0);
    if (received)
        QCOMPARE(frames.at(0).at(0).toByteArray(), reply);
    QCOMPARE(errors.count(), errorComm < 0 ? 0 : 1);
    if (errorComm >= 0)
        QCOMPARE(errors.at(0).at(0).toInt(), errorComm);
    const QJsonObject commands = link.getStatistics().value("commands").toObject();
    // The command error count rises exactly in the rows where frameReceived stays silent.
    QCOMPARE(commands.value("errors").toInt(), received ? 0 : 1);
}

void TestPanelConnection::responseTimeInFrameReceived()
{
    FakeConnection link;
    link.open({}, 0, {}, {}, {});
    QSignalSpy frames(&link, &PanelConnection::frameReceived);
    // No command awaited at all: -1.
    link.receive(FakeConnection::framed(R"({"ack":77})"));
    QCOMPARE(frames.count(), 0);
    CommandGetZone cmd(1, 0, 0, false);
    link.sendCommand(&cmd);
    // The second argument of frameReceived is the response time. This reply carries no ack, does
    // not complete the command and reports 0.
    link.receive(FakeConnection::framed(R"({"prt":1})"));
    QCOMPARE(frames.count(), 1);
    QCOMPARE(frames.at(0).at(1).toInt(), 0); // not measured before the final answer
    QTest::qWait(5);
    link.receive(FakeConnection::framed(R"({"ack":1,"bulk":1})"));
    QCOMPARE(frames.count(), 2);
    // The lower bound is looser than the 5 ms wait. The value must equal what the command itself
    // records.
    QVERIFY(frames.at(1).at(1).toInt() >= 2);
    QCOMPARE(frames.at(1).at(1).toInt(), cmd.getResponseTime());
}

void TestPanelConnection::statusChangesSignalledOnce()
{
    FakeConnection link;
    QSignalSpy changes(&link, &PanelConnection::connectionStatusChanged);
    link.setStatus(PanelConnection::CONNECTED);
    // Setting the status it already has emits nothing, so exactly one change is seen.
    link.setStatus(PanelConnection::CONNECTED);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(link.getStatus(), PanelConnection::CONNECTED);
}

void TestPanelConnection::closeClearsAwaitedCommands()
{
    FakeConnection link;
    link.open({}, 0, {}, {}, {});
    QSignalSpy gone(&link, &PanelConnection::disconnected);
    QSignalSpy changes(&link, &PanelConnection::connectionStatusChanged);
    CommandConfEnd cmd;
    cmd.setAutoDelete(false);
    link.sendCommand(&cmd);
    link.close();
    // Each close emits disconnected, but the status changes only once. The awaited command no
    // longer appears in the queue count.
    link.close();
    QCOMPARE(gone.count(), 2); // always
    QCOMPARE(changes.count(), 1);
    QCOMPARE(link.getStatistics().value("commands").toObject().value("queued_commands").toInt(), 0);
    // Numbering survives a close; the inner wiring is not doubled by reopening.
    link.open({}, 0, {}, {}, {});
    QSignalSpy sent(&link, &PanelConnection::frameSent);
    QSignalSpy received(&link, &PanelConnection::frameReceived);
    CommandConfEnd next;
    next.setAutoDelete(false);
    link.sendCommand(&next);
    // Numbering continues from the 1 used before the close, and written still holds the earlier
    // frame, hence two entries.
    QCOMPARE(next.getSeq(), 2);
    QCOMPARE(link.written.size(), 2);
    QCOMPARE(sent.count(), 1);
    link.receive(FakeConnection::framed(R"({"ack":2})"));
    QCOMPARE(received.count(), 1);
}

void TestPanelConnection::writeResult()
{
    FakeConnection link;
    link.open({}, 0, {}, {}, {});
    QSignalSpy sent(&link, &PanelConnection::frameSent);
    QSignalSpy errors(&link, &PanelConnection::errorComm);
    // With writes failing, sendCommand still returns the frame size. Instead of frameSent, the
    // link raises errorComm with ERROR_TX.
    link.setFailWrites(true);
    CommandConfEnd cmd;
    cmd.setAutoDelete(false);
    QVERIFY(link.sendCommand(&cmd) > 0);
    QCOMPARE(sent.count(), 0);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toInt(), int(PanelConnection::ERROR_TX));
    // A later sendResult with an empty argument emits frameSent once.
    link.sendResult(QByteArray());
    QCOMPARE(sent.count(), 1);
}

void TestPanelConnection::sizingCountsNothing()
{
    // Sizing a frame for the pipelining must not count it: only frames put on the wire
    // appear in the link statistics.
    FakeConnection link;
    link.open({}, 0, {}, {}, {});
    CommandConfEnd cmd;
    cmd.setAutoDelete(false);
    cmd.setSilent(true);
    // buildFrame returns the full wire bytes for the command without writing or counting them.
    const QByteArray sized = link.buildFrame(&cmd);
    QCOMPARE(sized, hex("1E 7B 22 63 6D 64 22 3A 22 63 6F 6E 66 5F 65 6E 64 22 2C 22 66 6C 61 67 73 22 3A 22 53 22 2C 22 73 65"
                        " 71 22 3A 31 7D B6 1B 3B 7F"));
    QJsonObject s = link.getStatistics();
    QCOMPARE(s.value("slip").toObject().value("framesSent").toInt(), 0);
    QCOMPARE(s.value("slip").toObject().value("bytesSentRaw").toInt(), 0);
    QCOMPARE(s.value("commands").toObject().value("messagesSent").toInt(), 0);
    // Sending afterwards writes the very same bytes and returns their length. Only now do
    // framesSent, bytesSentRaw and messagesSent move.
    QCOMPARE(link.sendCommand(&cmd), int(sized.size()));
    QCOMPARE(link.written.value(0), sized);
    s = link.getStatistics();
    QCOMPARE(s.value("slip").toObject().value("framesSent").toInt(), 1);
    QCOMPARE(s.value("slip").toObject().value("bytesSentRaw").toInt(), int(sized.size()));
    QCOMPARE(s.value("commands").toObject().value("messagesSent").toInt(), 1);
}

void TestPanelConnection::utf8BothWays()
{
    FakeConnection link;
    link.open({}, 0, {}, {}, {});
    CommandSetZone zone(Json(QString::fromUtf8(R"({"txt":"Sótano ñ €"})")), false);
    link.sendCommand(&zone);
    // Non-ASCII text must leave inside the frame as UTF-8 bytes.
    QVERIFY(link.written.value(0).contains(QString::fromUtf8("Sótano ñ €").toUtf8()));
    CommandGetZone get(1, 0, 0, false);
    link.sendCommand(&get);
    // get is the second command, seq 2, so "ack":2 answers it. The UTF-8 reply must come back as
    // the same QString.
    link.receive(FakeConnection::framed(QString::fromUtf8(R"({"ack":2,"zone":{"txt":"Sótano ñ €"}})").toUtf8()));
    QCOMPARE(get.getResponse(0).getValue("zone.txt").toString(), QString::fromUtf8("Sótano ñ €"));
}

void TestPanelConnection::secretsNeverLogged()
{
    // Each step below logs one way with its own secret: request, rejected reply, response time,
    // damaged frame and timeout.
    CaptureLog log;
    FakeConnection link;
    link.open({}, 0, {}, {}, {});
    // Request log line.
    CommandRaw login(R"({"cmd":"user_try","psw":"8642"})", false, false);
    login.setTimeout(10);
    link.sendCommand(&login);
    // Rejected reply: logged with the request and the frame.
    link.receive(FakeConnection::framed(R"({"nack":1,"error":3,"token":"tk-secret","userPsw":"up-secret"})"));
    // Response time log line of an accepted reply.
    CommandRaw cloud(R"({"cmd":"x","password":"pw-secret"})", false, false);
    link.sendCommand(&cloud);
    link.receive(FakeConnection::framed(R"({"ack":2,"accessToken":"at-secret","refreshToken":"rt-secret"})"));
    // Damaged frame: the codec logs its bytes.
    QByteArray damaged = FakeConnection::framed(R"({"ack":3,"psw":"crc-secret"})");
    damaged[damaged.size() - 2] = char(damaged.at(damaged.size() - 2) ^ 0x01);
    link.receive(damaged);
    // Time-out log line.
    CommandRaw slow(R"({"cmd":"user_try","psw":"timeout-secret"})", false, false);
    slow.setTimeout(5);
    link.sendCommand(&slow);
    // QTRY_COMPARE keeps the event loop running until the 5 ms timeout marks the command TIMED_OUT
    // and its log line is written.
    QTRY_COMPARE(slow.getState(), int(Command::TIMED_OUT));

    const QString all = captured.join('\n');
    // At least one mask must appear, so the check cannot pass just because nothing was logged.
    QVERIFY2(all.contains("***"), qPrintable(all));
    for (const char* secret : { "8642", "tk-secret", "up-secret", "pw-secret", "at-secret", "rt-secret", "crc-secret",
                                "timeout-secret" })
        QVERIFY2(!all.contains(QLatin1String(secret)), secret);
}

// Valid JSON is parsed, and each value under the keys used here becomes "***", numbers too and at
// any depth. The result is written back compact with keys sorted, which moves "Token" before
// "pswd". Key matching is exact and case-sensitive. Text that does not parse keeps its own
// spacing, and only the secret value becomes "***", even when it is cut off.
void TestPanelConnection::secretMask_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("masked");
    QTest::newRow("top level") << QByteArray(R"({"cmd":"user_try","psw":"1234"})")
                               << QString(R"({"cmd":"user_try","psw":"***"})");
    QTest::newRow("numbers too") << QByteArray(R"({"psw":1234})") << QString(R"({"psw":"***"})");
    QTest::newRow("nested and in arrays")
        << QByteArray(R"({"a":{"token":"x"},"l":[{"refreshToken":"y"},1]})")
        << QString(R"({"a":{"token":"***"},"l":[{"refreshToken":"***"},1]})");
    QTest::newRow("other keys untouched") << QByteArray(R"({"pswd":"keep","Token":"keep"})")
                                          << QString(R"({"Token":"keep","pswd":"keep"})");
    QTest::newRow("cut text") << QByteArray(R"({"cmd":"x","password" : "abc\"def)")
                              << QString(R"({"cmd":"x","password" : "***")");
    QTest::newRow("damaged text") << QByteArray("\x01{\"userPsw\":\"9\",\"accessToken\":77,") << QString("\x01{\"userPsw\":\"***\",\"accessToken\":\"***\",");
    QTest::newRow("unclosed value with spaces") << QByteArray("{\"ack\":1,\"psw\":\"my secret \x01\x02")
                                                << QString(R"({"ack":1,"psw":"***")");
    QTest::newRow("key written with escapes") << QByteArray(R"({"ack":1,"\u0070sw":"esc-secret"})")
                                              << QString(R"({"ack":1,"psw":"***"})");
    QTest::newRow("plain text") << QByteArray("no secrets") << QString("no secrets");
    // Past the pattern's reach everything after the first secret key goes, whatever follows.
    const QByteArray tail(30000, 'x');
    // Here the key itself also goes: only the text up to and including the comma before it
    // survives ahead of "***".
    QTest::newRow("unclosed value, long tail") << QByteArray(R"({"ack":1,"psw":"s3cret )") + tail
                                               << QString(R"({"ack":1,***)");
    QTest::newRow("long text, late secret") << tail + QByteArray(R"(,"token":"s3cret","x":1)")
                                            << QString::fromLatin1(tail + ",***");
}

void TestPanelConnection::secretMask()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, masked);
    QCOMPARE(SecretMask::mask(text), masked);
}

QTEST_GUILESS_MAIN(TestPanelConnection)
#include "tst_panelconnection.moc"
