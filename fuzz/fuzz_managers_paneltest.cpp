// A panel-test script read from a file and run against a link that answers as the input says.
// The input's first line steers the link, one character per turn:
//   a: answer the awaited request    w: answer it with other values    n: refuse it (nack)
//   t: time it out    d: drop the link and connect again    x: drop it    o: connect again
//   p: pause    r: resume    s: stop    any other: nothing but the event loop.
// The rest of the input is the script (".ktt"). Once the turns are used up, every request is
// answered until the run ends; a run still going after many turns is stopped.
//
// Besides "no crash": a run ends with exactly one finished, and Stop ends it within the line
// under way; every verdict and processed line names a line of the script; the counters equal
// the verdicts by kind; nothing is sent or judged after the run ended. At start, a script of
// known outcome must give its known verdicts.
//
// Seeds: fuzz/seeds/fuzz_managers_paneltest (the test fixtures with a steering line).
#include "comm/command.h"
#include "comm/kavoprotocol.h"
#include "comm/myslipparser.h"
#include "comm/panelconnection.h"
#include "managers/paneltestmgr.h"
#include "support/installation.h"

#include <QEvent>
#include <QJsonObject>
#include <QPointer>
#include <QTemporaryFile>
#include <QUrl>

#include <cstddef>
#include <cstdint>

using namespace fuzzsupport;

namespace {

class ScriptedLink : public PanelConnection
{
public:
    void open(const QString &, int, const QString &, const QString &, const QString &) override
    {
        setStatus(CONNECTED);
        emit connected();
    }
    void close() override { PanelConnection::close(); }
    void sendFrame(const QByteArray &, bool) override
    {
        ++sent;
        awaited = protocol()->getLastCommand();
        sendResult(QByteArray());
    }

    void answer(const QJsonObject &members)
    {
        if (!awaited)
            return;
        QJsonObject reply = members;
        reply.insert(members.contains(QLatin1String("nack")) ? "nack" : "ack", awaited->getSeq());
        emit bytesAvailable(MySlipParser::frameOf(QJsonDocument(reply).toJson(QJsonDocument::Compact)));
    }
    void timeOut()
    {
        if (awaited)
            awaited->timeoutSlot();
    }

    QPointer<Command> awaited;
    int sent = 0;
};

class Harness : public PanelTestMgr
{
public:
    Harness()
    {
        link = new ScriptedLink;
        adoptLink(link, Defines::SERIAL);
        link->open({}, 0, {}, {}, {});
    }
    ScriptedLink *link;
};

// One turn of the link as the steering line's character says, then the event loop.
void takeTurn(Harness &mgr, char c)
{
    switch (c) {
    case 'a': mgr.link->answer(QJsonObject{ { "answer", "x" } }); break;
    case 'w': mgr.link->answer(QJsonObject{ { "ver", 2 }, { "x", QJsonObject{ { "y", 1 } } } }); break;
    case 'n': mgr.link->answer(QJsonObject{ { "nack", 0 }, { "error", 3 } }); break;
    case 't': mgr.link->timeOut(); break;
    case 'd': mgr.close(); mgr.open(); break;
    case 'x': mgr.close(); break;
    case 'o': mgr.open(); break;
    case 'p': mgr.pause(); break;
    case 'r': mgr.resume(); break;
    case 's': mgr.stop(); break;
    default: break;
    }
    QCoreApplication::processEvents();
}

// A script whose verdicts are known, run with the link's turns (then answers until it ends).
// Verdicts as "line:value:type" (TestProcessor::Result, TestProcessor::LogType) and, for a
// line with a pattern, ":" and the pattern the answer was held to, in order; then the
// result the run finished with.
const char *const KnownScript = "# known verdicts\n"
                                "{\"cmd\":\"ping\"}\n"
                                "{\"test\":{\"cmd\":\"sys_info\"},\"res\":{\"ver\":2}}\n"
                                "{\"test\":{\"cmd\":\"sys_info\"},\"res\":{\"ver\":2}}\n"
                                "{\"cmd\":\"ping\"}\n"
                                "not json\n"
                                "\n"
                                "{\"cmd\":\"ping\"}\n"
                                "{\"test\":{\"cmd\":\"sys_info\"},\"res\":{\"ver\":3}}\n";

struct KnownRun
{
    bool stopOnError;
    const char *turns;
    const char *verdicts;
};

const KnownRun KnownRuns[] = {
    // Comment: information. Answered without a pattern: ok. Answer matching the pattern: ok;
    // not matching it: wrong answer, an error. Refused (nack): wrong request, a warning. No
    // JSON: invalid line, a warning. Empty: nothing. Timed out: the time-out, critical, then
    // the (missing) answer judged. A pattern the answer misses a value of: wrong answer.
    { false, "awantw",
      "1:1:0 2:0:1 3:0:1:{\"ver\":2} 4:7:3:{\"ver\":2} 5:8:2 6:9:2 8:4:4 8:0:1 9:7:3:{\"ver\":3} finished 0" },
    // Stopping on errors, the wrong answer ends the run with its result.
    { true, "awa", "1:1:0 2:0:1 3:0:1:{\"ver\":2} 4:7:3:{\"ver\":2} finished 7" },
};

void checkKnownVerdicts(const KnownRun &known)
{
    QTemporaryFile file;
    const QByteArray script(KnownScript);
    if (!file.open() || file.write(script) != script.size() || !file.flush())
        violated("the script of known verdicts could not be written");
    QByteArray verdicts;
    {
        Harness mgr;
        mgr.setStopOnError(known.stopOnError);
        if (!mgr.loadTest(QUrl::fromLocalFile(file.fileName()), false))
            violated("the script of known verdicts was not loaded");
        int finishes = 0;
        QObject::connect(&mgr, &PanelTestMgr::finished, &mgr, [&](int result) {
            ++finishes;
            verdicts += "finished " + QByteArray::number(result);
        });
        QObject::connect(&mgr, &PanelTestMgr::result, &mgr,
                         [&](int line, int value, int type, const QString &, const QString &,
                             const QString &expected, int) {
                             verdicts += QByteArray::number(line) + ':' + QByteArray::number(value) + ':'
                                 + QByteArray::number(type) + (expected.isEmpty() ? "" : ':' + expected.toUtf8()) + ' ';
                         });
        if (!mgr.runTest())
            violated("the script of known verdicts did not start");
        for (const char c : QByteArray(known.turns))
            takeTurn(mgr, c);
        for (int i = 0; i < 8 && finishes == 0; ++i)
            takeTurn(mgr, 'a');
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (verdicts != known.verdicts)
        violated("a script of known outcome gave other verdicts", verdicts + "\n--- expected\n" + known.verdicts);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    application();
    for (const KnownRun &known : KnownRuns)
        checkKnownVerdicts(known);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    application();
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype split = input.indexOf('\n');
    const QByteArray turns = split < 0 ? input : input.left(split);
    const QByteArray script = split < 0 ? QByteArray() : input.mid(split + 1);
    if (turns.size() > 256)
        return -1;

    QTemporaryFile file;
    if (!file.open() || file.write(script) != script.size() || !file.flush())
        return 0;
    {
        Harness mgr;
        mgr.setStopOnError(!turns.isEmpty() && (turns.at(0) & 1));
        if (!mgr.loadTest(QUrl::fromLocalFile(file.fileName()), false))
            violated("a readable script was not loaded", script);
        const int lineCount = int(mgr.getProcessor()->getLines().size());

        int finishes = 0;
        int counted[5] = { 0, 0, 0, 0, 0 };
        bool inRange = true;
        QObject::connect(&mgr, &PanelTestMgr::finished, &mgr, [&](int) { ++finishes; });
        QObject::connect(&mgr, &PanelTestMgr::result, &mgr,
                         [&](int line, int, int type, const QString &, const QString &, const QString &, int) {
                             if (finishes > 0)
                                 violated("a verdict came after the run ended", script);
                             if (type < 0 || type > 4)
                                 violated("a verdict of no kind", script);
                             ++counted[type];
                             inRange = inRange && line >= 1 && line <= lineCount;
                         });
        QObject::connect(&mgr, &PanelTestMgr::processing, &mgr, [&](int line, const QString &, int) {
            inRange = inRange && line >= 1 && line <= lineCount;
        });

        if (!mgr.runTest())
            violated("an idle run did not start", script);
        const auto turn = [&mgr](char c) { takeTurn(mgr, c); };
        for (const char c : turns)
            turn(c);
        if (mgr.getConnectionStatus() != PanelConnection::CONNECTED)
            mgr.open();
        mgr.resume();
        for (int i = 0; i < 2000 && finishes == 0; ++i)
            turn('a');
        if (finishes == 0) {
            mgr.stop();
            const int sentAtStop = mgr.link->sent;
            for (int i = 0; i < 4 && finishes == 0; ++i)
                turn('a');
            if (finishes == 0)
                violated("a stopped run did not end on its line's answer", script);
            if (mgr.link->sent != sentAtStop)
                violated("a stopped run sent another line", script);
        }
        const int sentAtEnd = mgr.link->sent;
        for (int i = 0; i < 3; ++i)
            turn('t');
        if (finishes != 1)
            violated("a run did not end with exactly one finished", script);
        if (mgr.link->sent != sentAtEnd)
            violated("a frame was sent after the run ended", script);
        if (!inRange)
            violated("a verdict or processed line names no line of the script", script);
        const QJsonObject counters = mgr.getCounters();
        const char *names[5] = { "info", "ok", "warning", "error", "critical" };
        for (int type = 0; type < 5; ++type) {
            if (counters.value(QLatin1String(names[type])).toInt() != counted[type])
                violated("the counters differ from the verdicts", script);
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
