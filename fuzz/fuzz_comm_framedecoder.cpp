// Raw bytes into the frame decoder, cut into chunks of varying size (first byte: mode,
// second: chunk size): the frames and the receive counters must be those of the same bytes
// read whole. Mode 0 checks instead that a framed payload comes back unchanged.
#include "comm/myslipparser.h"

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
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool once = (qInstallMessageHandler(quiet), true);
    (void)once;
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
