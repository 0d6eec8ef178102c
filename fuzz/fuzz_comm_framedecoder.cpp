// Raw bytes into the frame decoder, cut into chunks of varying size (first byte: mode,
// second: chunk size): the frames and the receive counters must be those of the same bytes
// read whole. Mode 0 checks instead that a framed payload comes back unchanged.
//
// At start, the named seeds must give their known frames, worked out by hand from their
// bytes: the payloads, and the frames refused for a bad CRC; the round-trip seed's payload
// must frame to its known bytes.
//
// Seeds: fuzz/seeds/fuzz_comm_framedecoder.
#include "comm/myslipparser.h"
#include "support/seeds.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// What a decoder made of the bytes: its frames and the counters of what it received.
struct Decoded
{
    QList<QByteArray> frames;
    QJsonObject counters;
    bool operator==(const Decoded& other) const { return frames == other.frames && counters == other.counters; }
};

Decoded decode(const QByteArray& input, int chunk)
{
    MySlipParser codec;
    Decoded out;
    QObject::connect(&codec, &MySlipParser::frameComplete, [&out](const QByteArray& p) { out.frames << p; });
    for (int i = 0; i < input.size(); i += chunk)
        codec.read(input.mid(i, chunk));
    const QJsonObject all = codec.getStatistics();
    for (const char* key : { "framesReceived", "errors", "bytesReceivedRaw", "bytesReceivedClean" })
        out.counters.insert(QLatin1String(key), all.value(QLatin1String(key)));
    return out;
}
// A seed whose bytes after the mode and chunk bytes hold known frames.
struct KnownStream
{
    const char* name;
    QList<QByteArray> frames;
    int refused;
};

const KnownStream KnownStreams[] = {
    // Each special byte escaped in the payload; then a frame of two bytes, too short for a CRC.
    { "fuzz_comm_framedecoder/escapes", { QByteArray("A\x1b" "B\x1e" "C\x7f") }, 1 },
    // Noise between two good frames.
    { "fuzz_comm_framedecoder/two_frames", { "{\"ack\":1}", "{\"prt\":2,\"zone\":{\"id\":3}}" }, 0 },
    // An empty frame, one byte, two bytes: none long enough for a CRC.
    { "fuzz_comm_framedecoder/short_frames", {}, 3 },
    // CRCs holding each special byte, escaped like the payload.
    { "fuzz_comm_framedecoder/escaped_crc", { "{\"ack\":113}", "{\"ack\":122}", "{\"ack\":146}", "{\"ack\":267}" }, 0 },
};

void checkKnownStreams()
{
    for (const KnownStream& known : KnownStreams) {
        const QByteArray stream = fuzzsupport::namedSeed(known.name).mid(2);
        const Decoded decoded = decode(stream, int(stream.size()));
        if (decoded.frames != known.frames || decoded.counters.value("errors").toInt() != known.refused)
            fuzzsupport::violated("a known stream did not decode to its known frames", known.name);
    }
    // The payload framed: start byte, payload, CRC-16 low byte first, end byte.
    const QByteArray payload = fuzzsupport::namedSeed("fuzz_comm_framedecoder/roundtrip").mid(2);
    if (MySlipParser::frameOf(payload) != '\x1e' + payload + "\xea$\x7f")
        fuzzsupport::violated("a known payload did not frame to its known bytes", payload);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler(quiet);
    checkKnownStreams();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const QByteArray input(reinterpret_cast<const char*>(data) + 2, int(size - 2));
    const int mode = data[0];
    const int chunk = 1 + data[1];

    MySlipParser codec;
    int good = 0;
    QObject::connect(&codec, &MySlipParser::frameComplete, [&good](const QByteArray&) { ++good; });

    if (mode == 0) {
        // Round trip: a framed payload decodes to itself, whatever it holds.
        QByteArray payload;
        QObject::connect(&codec, &MySlipParser::frameComplete, [&payload](const QByteArray& p) { payload = p; });
        if (input.isEmpty())
            return 0;
        const QByteArray frame = MySlipParser::frameOf(input);
        for (int i = 0; i < frame.size(); i += chunk)
            codec.read(frame.mid(i, chunk));
        if (good != 1 || payload != input)
            std::abort();
        return 0;
    }

    // Frames and counters do not depend on where the stream was cut.
    if (!(decode(input, qMax(1, int(input.size()))) == decode(input, chunk)))
        std::abort();

    for (int i = 0; i < input.size(); i += chunk)
        codec.read(input.mid(i, chunk));
    // Whatever came before, a plain byte and an end byte bring the decoder back to
    // waiting (they close an open frame or an escape); then a good frame is recognised.
    codec.read(QByteArray("\x00\x7f", 2));
    if (!codec.read(MySlipParser::frameOf("{\"ack\":1}")))
        std::abort();
    return 0;
}
