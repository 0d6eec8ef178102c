// Frame codec throughput next to memcpy, and the batch runner's cost per command over an
// in-process loopback link. Prints figures; no pass/fail.
#include "comm/commandcatalogue.h"
#include "comm/commandprocessor.h"
#include "comm/myslipparser.h"
#include "comm/panelconnection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRandomGenerator>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Answers every acknowledged frame at once, inside the write, as a panel on a very fast
// link would.
class LoopbackLink : public PanelConnection
{
public:
    LoopbackLink()
    {
        // Each frame the peer parser completes is the runner's request. The lambda answers it with
        // an acknowledgement frame, or returns without answering.
        connect(&peer, &MySlipParser::frameComplete, this, [this](const QByteArray& request) {
            // Requests carrying "flags":"S" get no answer, so the silent run measures sending
            // without acknowledgements coming back.
            if (request.contains("\"flags\":\"S\""))
                return;
            // The sequence number is the run of digits after the six characters of "seq":. For
            // example, ..."seq":123,... gives seq "123" and the answer {"ack":123}. If the key is
            // missing, there is no answer.
            const int at = int(request.indexOf("\"seq\":"));
            if (at < 0)
                return;
            int end = at + 6;
            while (end < request.size() && request.at(end) >= '0' && request.at(end) <= '9')
                ++end;
            const QByteArray seq = request.mid(at + 6, end - at - 6);
            // The answer is emitted while peer.read is still running inside sendFrame, so it
            // arrives before the write returns.
            emit bytesAvailable(MySlipParser::frameOf("{\"ack\":" + seq + "}"));
        });
    }
    // Ignores every argument and is connected at once, with no socket.
    void open(const QString&, int, const QString&, const QString&, const QString&) override { setStatus(CONNECTED); }
    void close() override { PanelConnection::close(); }
    // The empty send result is reported before the peer parses the frame, so the runner sees the
    // write finish before the acknowledgement that the read emits.
    void sendFrame(const QByteArray& ba, bool) override
    {
        sendResult(QByteArray());
        peer.read(ba);
    }

private:
    MySlipParser peer;
};

// A fixed sequence number of 123 keeps the request text the same on every call.
QByteArray requestText(Command* cmd)
{
    cmd->setSeq(123);
    cmd->buildRequest();
    return cmd->getRequest().toString().toUtf8();
}

double mbPerSecond(qint64 bytes, qint64 nsecs)
{
    // Returns 0 when no time has elapsed instead of dividing by zero. For example, 8e6 bytes in
    // 2e9 ns gives 8 / 2 = 4 MB/s.
    return nsecs > 0 ? double(bytes) / 1e6 / (double(nsecs) / 1e9) : 0.0;
}

void codecFigures(const char* name, const QByteArray& payload)
{
    const int rounds = 200000;
    MySlipParser codec;

    QElapsedTimer clock;
    clock.start();
    qint64 wire = 0;
    for (int i = 0; i < rounds; ++i) {
        // encode rewrites the frame it is given, so each round starts from a fresh copy of the
        // payload, and that copy is part of the encode time.
        QByteArray frame = payload;
        codec.encode(frame);
        wire += frame.size();
    }
    const qint64 encodeNs = clock.nsecsElapsed();

    // A received stream of back-to-back frames, read in socket-sized chunks.
    const QByteArray frame = MySlipParser::frameOf(payload);
    QByteArray stream;
    // Whole frames are appended until the stream reaches 16 MiB, so the last frame can take it
    // slightly past that size.
    while (stream.size() < 16 * 1024 * 1024)
        stream += frame;
    int frames = 0;
    // The count covers all four passes, so it is four times the number of frames in the stream.
    QObject::connect(&codec, &MySlipParser::frameComplete, [&frames](const QByteArray&) { ++frames; });
    clock.restart();
    const int chunk = 4096;
    for (int pass = 0; pass < 4; ++pass) {
        // fromRawData avoids a copy per chunk. Frames straddle the 4096-byte boundaries, so the
        // parser has to carry partial frames from one read to the next; the last chunk is whatever
        // remains.
        for (qsizetype at = 0; at < stream.size(); at += chunk)
            codec.read(QByteArray::fromRawData(stream.constData() + at, qMin<qsizetype>(chunk, stream.size() - at)));
    }
    const qint64 decodeNs = clock.nsecsElapsed();

    // The memcpy baseline moves the same bytes in the same chunk sizes, into a buffer as large as
    // the stream.
    std::vector<char> target(size_t(stream.size()));
    clock.restart();
    for (int pass = 0; pass < 4; ++pass) {
        for (qsizetype at = 0; at < stream.size(); at += chunk)
            std::memcpy(target.data() + at, stream.constData() + at, size_t(qMin<qsizetype>(chunk, stream.size() - at)));
    }
    const qint64 memcpyNs = clock.nsecsElapsed();

    std::printf("%-22s payload %4d B, frame %4d B\n", name, int(payload.size()), int(frame.size()));
    std::printf("  encode  %9.1f MB/s (payload bytes)\n", mbPerSecond(qint64(payload.size()) * rounds, encodeNs));
    // Decode throughput counts wire bytes, including framing, over all four passes.
    std::printf("  decode  %9.1f MB/s (wire bytes, %d frames)\n", mbPerSecond(4 * stream.size(), decodeNs), frames);
    std::printf("  memcpy  %9.1f MB/s (same bytes, same chunks)\n", mbPerSecond(4 * stream.size(), memcpyNs));
    (void)wire;
}

void runnerFigures(const char* name, bool silent)
{
    const int count = 10000;
    LoopbackLink link;
    link.open({}, 0, {}, {}, {});
    CommandProcessor runner(&link, false);
    QJsonObject zone{ { "id", 12 }, { "txt", "Zone 12 north stairs" }, { "flags", 1 } };
    for (int i = 0; i < count; ++i) {
        auto* cmd = new CommandSetZone(Json(zone), false);
        cmd->setSilent(silent);
        runner.addCommand(cmd, false);
    }
    bool done = false;
    // The loop spins the event loop until finished fires, so the timing covers every command from
    // start to the last acknowledgement.
    QObject::connect(&runner, &CommandProcessor::finished, [&done](CommandProcessor::Result) { done = true; });
    QElapsedTimer clock;
    clock.start();
    runner.start();
    while (!done)
        QCoreApplication::processEvents();
    const qint64 ns = clock.nsecsElapsed();
    // For example, 10000 commands in 0.5 s gives 20000 commands/s and 50 us each.
    std::printf("  %-14s %9.0f commands/s (%d commands, %.1f us each)\n", name, count / (double(ns) / 1e9), count,
                double(ns) / 1e3 / count);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Debug output is switched off so that logging does not add to the timings.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));

    QJsonObject device{ { "address", 17 }, { "loop", 3 }, { "type", 12 }, { "flags", 5 }, { "zone", 41 },
                        { "txt", "Smoke detector corridor 2B" }, { "ctype", QJsonArray{ 1, 2 } } };
    CommandSetDevice setEntity(Json(device), false);
    const QByteArray setEntityText = requestText(&setEntity);

    // A seeded generator makes the 224 chunk bytes, and so the flash request text, the same on
    // every run.
    QByteArray chunk(224, '\0');
    QRandomGenerator rng(7);
    for (char& c : chunk)
        c = char(rng.bounded(256));
    CommandFlash flash(0x08010000, int(chunk.size()), true, chunk);
    const QByteArray flashText = requestText(&flash);

    std::printf("Frame codec\n");
    codecFigures("set_entity", setEntityText);
    codecFigures("wr_flash chunk", flashText);
    std::printf("Batch runner over a loopback link\n");
    // The silent run goes first; the acknowledged run then adds a round trip through the loopback
    // for each command.
    runnerFigures("silent", true);
    runnerFigures("acknowledged", false);
    return 0;
}
