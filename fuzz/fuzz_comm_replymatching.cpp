// CRC-valid frames carrying mutated JSON into the reply matching while commands are
// awaited, some of them in a running batch. The input is split at newlines; each piece
// becomes one frame. A piece starting with '!' sends one more command instead.
//
// Besides "no crash", two properties are checked: a reply completes at most one command,
// and only the one that awaits the number the reply names; and the batch always ends once
// each of its commands is answered or timed out. At start, replies of known meaning must
// complete the command they are known to answer, or none.
//
// Seeds: fuzz/seeds/fuzz_comm_replymatching; dictionary fuzz/fuzz_comm_replymatching.dict.
#include "comm/commandcatalogue.h"
#include "comm/commandprocessor.h"
#include "comm/commandraw.h"
#include "comm/myslipparser.h"
#include "comm/panelconnection.h"
#include "support/application.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using fuzzsupport::application;

namespace {

[[noreturn]] void violated(const char* what, const QByteArray& piece)
{
    std::fprintf(stderr, "property violated: %s; frame: %s\n", what, piece.constData());
    std::abort();
}

class LoopLink : public PanelConnection
{
public:
    void open(const QString&, int, const QString&, const QString&, const QString&) override { setStatus(CONNECTED); }
    void close() override { PanelConnection::close(); }
    void sendFrame(const QByteArray&, bool) override { sendResult(QByteArray()); }
};

Command* makeCommand(int kind)
{
    switch (kind % 7) {
    case 0: return new CommandGetZone(kind, 0, 0, true);
    case 1: return new CommandGetDevice(1, kind, 0, 2, false);
    case 2: return new CommandFlash(0, 16, false, QByteArray());
    case 3: return new CommandRaw(R"({"cmd":"user_try","psw":"1"})", false, true);
    case 4: return new CommandConfStart;
    case 5: return new CommandSetPoll(true);
    default: return new CommandGetManeuver(kind, 0, 0, false);
    }
}

// The number a frame names as a reply, read here on its own: the first of "ack", "prt",
// "nack", "dly", "seq" of an object that holds a reply key. -1 when it names none.
int namedNumber(const QByteArray& frame)
{
    const QJsonDocument doc = QJsonDocument::fromJson(frame);
    if (!doc.isObject())
        return -1;
    const QJsonObject o = doc.object();
    bool reply = false;
    for (const char* key : { "answer", "ack", "nack", "prt", "dly" })
        reply = reply || o.contains(QLatin1String(key));
    if (!reply)
        return -1;
    for (const char* key : { "ack", "prt", "nack", "dly", "seq" }) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            continue;
        if (v.isDouble()) {
            const double d = v.toDouble();
            return d > double(INT_MIN) - 1.0 && d < double(INT_MAX) + 1.0 ? int(d) : -1;
        }
        if (v.isString()) {
            bool ok = false;
            const int n = v.toString().trimmed().toInt(&ok);
            return ok ? n : -1;
        }
        if (v.isBool())
            return v.toBool() ? 1 : 0;
        return -1;
    }
    return -1;
}

// A reply whose meaning is known, with %1, %2, %3 for the numbers of three awaited
// commands and %4, %5, %6 for each of them plus 256, and the one of them it completes (-1:
// none). "seq" names the command only in a reply that names none by an earlier key, and makes
// no frame a reply. A number is matched whole: one past a byte names no awaited command.
struct KnownReply
{
    const char* frame;
    int completes;
};

const KnownReply KnownReplies[] = {
    { R"({"answer":1,"seq":%2})", 1 },
    { R"({"answer":"x","seq":" %3 "})", 2 },
    { R"({"ack":%1,"seq":%3})", 0 },
    { R"({"nack":%3,"seq":%1})", 2 },
    { R"({"seq":%2})", -1 },
    { R"({"seq":%2,"data":1})", -1 },
    { R"({"dly":%3,"seq":%2})", -1 },
    { R"({"prt":%1,"seq":%1})", -1 },
    { R"({"answer":1})", -1 },
    { R"({"ack":%2})", 1 },
    { R"({"ack":%4})", -1 },
    { R"({"nack":%6})", -1 },
    { R"({"answer":1,"seq":%5})", -1 },
};

void checkKnownReplies()
{
    for (const KnownReply& known : KnownReplies) {
        LoopLink link;
        link.open({}, 0, {}, {}, {});
        QList<QPointer<Command>> awaited;
        QList<int> numbers;
        int completed = -1;
        int completions = 0;
        for (const int kind : { 1, 2, 6 }) {
            Command* cmd = makeCommand(kind);
            const int index = int(awaited.size());
            QObject::connect(cmd, &Command::completed, cmd, [&completed, &completions, index] {
                completed = index;
                ++completions;
            });
            awaited.append(cmd);
            link.sendCommand(cmd);
            numbers.append(cmd->getSeq());
        }
        // Replaced by hand: arg() would number the placeholders a frame holds from 1 on.
        QByteArray frame(known.frame);
        for (int i = 0; i < 3; ++i) {
            frame.replace('%' + QByteArray::number(i + 1), QByteArray::number(numbers.at(i)));
            frame.replace('%' + QByteArray::number(i + 4), QByteArray::number(numbers.at(i) + 256));
        }
        emit link.bytesAvailable(MySlipParser::frameOf(frame));
        if (completions > 1 || completed != known.completes)
            violated("a reply of known meaning completed another command than it answers",
                     frame + " completed: " + QByteArray::number(completed) + " of numbers "
                         + QByteArray::number(numbers.at(0)) + ' ' + QByteArray::number(numbers.at(1)) + ' '
                         + QByteArray::number(numbers.at(2)));
        link.close();
        for (const QPointer<Command>& cmd : awaited)
            delete cmd.data();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Every command the harness made, with what it saw of each.
class Watch
{
public:
    void add(Command* cmd)
    {
        commands.append(cmd);
        QObject::connect(cmd, &Command::completed, cmd, [this, cmd] {
            completedNow.append(cmd);
            if (++completions[cmd] > 1)
                violated("a command completed twice", current);
        });
    }

    // Feeds one frame and checks what it completed.
    void feed(LoopLink& link, const QByteArray& piece)
    {
        QHash<Command*, int> awaiting;
        for (const QPointer<Command>& cmd : std::as_const(commands)) {
            if (cmd && cmd->getState() == Command::SEQ_ASSIGNED && !cmd->isSilent())
                awaiting.insert(cmd.data(), cmd->getSeq());
        }
        current = piece;
        completedNow.clear();
        emit link.bytesAvailable(MySlipParser::frameOf(piece));
        if (completedNow.size() > 1)
            violated("one reply completed several commands", piece);
        if (completedNow.isEmpty())
            return;
        const int number = namedNumber(piece);
        Command* done = completedNow.first();
        if (number < 0)
            violated("a reply without a number completed a command", piece);
        if (!awaiting.contains(done) || awaiting.value(done) != number)
            violated("a reply completed a command that did not await its number", piece);
    }

private:
    QList<QPointer<Command>> commands;
    QList<Command*> completedNow;
    QHash<Command*, int> completions;
    QByteArray current;
};

// The batch command whose answer is awaited: the first sent, acknowledged and unfinished.
Command* inFlight(CommandProcessor* batch)
{
    for (Command* cmd : batch->getCommands()) {
        if (cmd && cmd->getState() == Command::SEQ_ASSIGNED && !cmd->isSilent())
            return cmd;
    }
    return nullptr;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    application();
    checkKnownReplies();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    application();

    const QByteArray input(reinterpret_cast<const char*>(data), int(size));
    {
        LoopLink link;
        link.open({}, 0, {}, {}, {});
        Watch watch;
        QList<QPointer<Command>> loose;
        for (int i = 0; i < 4; ++i) {
            Command* cmd = makeCommand(i);
            loose.append(cmd);
            watch.add(cmd);
            link.sendCommand(cmd);
        }
        QPointer<CommandProcessor> batch = new CommandProcessor(&link, false);
        batch->setMaxSilent(2);
        for (int i = 0; i < 6; ++i) {
            Command* cmd = makeCommand(i + 3);
            cmd->setSilent(i % 3 == 1);
            watch.add(cmd);
            batch->addCommand(cmd, false);
        }
        bool ended = false;
        QObject::connect(batch.data(), &CommandProcessor::finished, batch.data(), [&ended, &batch] {
            if (ended)
                violated("the batch ended twice", QByteArray());
            ended = true;
            batch->deleteLater();
        });
        batch->start();

        int kind = 0;
        for (const QByteArray& piece : input.split('\n')) {
            if (piece.startsWith('!')) {
                Command* cmd = makeCommand(++kind + piece.size());
                loose.append(cmd);
                watch.add(cmd);
                link.sendCommand(cmd);
                continue;
            }
            watch.feed(link, piece);
        }

        // Whatever came before, the batch ends once its commands end: each awaited one is
        // answered, or, when a later command took its number, times out.
        for (int step = 0; batch && !ended && step < 64; ++step) {
            Command* cmd = inFlight(batch);
            if (!cmd)
                violated("a running batch awaits nothing", QByteArray());
            watch.feed(link, "{\"ack\":" + QByteArray::number(cmd->getSeq()) + "}");
            if (batch && !ended && cmd->getState() == Command::SEQ_ASSIGNED)
                cmd->timeoutSlot();
        }
        if (!ended)
            violated("the batch never ended", QByteArray());

        delete batch.data();
        link.close();
        for (const QPointer<Command>& cmd : loose) {
            if (cmd && !cmd->isAutoDelete())
                delete cmd.data();
        }
        for (const QPointer<Command>& cmd : loose) {
            if (cmd && cmd->getState() != Command::COMPLETED)
                delete cmd.data();
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
