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
// the verdicts by kind; nothing is sent or judged after the run ended.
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

} // namespace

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
        const auto turn = [&](char c) {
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
        };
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
