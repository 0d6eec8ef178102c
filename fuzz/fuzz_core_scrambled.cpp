// Feeds arbitrary bytes to the unscrambling routine, both as they come and wrapped in a
// correct checksum so the decompression behind it is reached too, and holds the routine to
// its inverse: any bytes scrambled with any index unscramble to themselves, and so do the
// bytes that a well-formed scrambled form unpacks to; that form with its checksum changed is
// refused. At start, a file scrambled by an earlier build must unscramble to its known
// content: a change of the form that both directions share would leave every stored file
// unreadable and still pass the rest.
//
// Seeds: fuzz/seeds/fuzz_core_scrambled; known_content is the known content scrambled with
// index 13 (VYR_FUZZ_WRITE_SAMPLE writes it again). The seeds named in RefusedSeeds are
// scrambled files of the known content, each with a correct checksum over a compressed form
// that does not give the announced content: its stream cut in half or without its closing
// check, the stream of nothing or of the first 100 bytes, or the size alone. Each must be
// refused, never read as empty or shorter content.
#include "core/tools.h"
#include "support/seeds.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

namespace {
void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

// Text, every byte value once and a long run: what a compressor and the scrambled first bytes
// treat differently.
QByteArray knownContent()
{
    QByteArray content("Known content of a stored scrambled file.\n");
    for (int byte = 0; byte < 256; ++byte)
        content += char(byte);
    content += QByteArray(300, 'z');
    return content;
}

constexpr int KnownIndex = 13;

const char *const RefusedSeeds[] = {
    "fuzz_core_scrambled/truncated_stream",
    "fuzz_core_scrambled/stream_without_checksum",
    "fuzz_core_scrambled/empty_stream_announcing_content",
    "fuzz_core_scrambled/shorter_stream_announcing_content",
    "fuzz_core_scrambled/size_alone_announcing_content",
};

// Scrambling with the given index and unscrambling must give plain back, unchanged.
void requireRoundTrip(const QByteArray &plain, int index)
{
    Tools::setScrambleIndexForTesting(index);
    const QByteArray scrambled = Tools::encrypt(plain);
    Tools::setScrambleIndexForTesting(-1);
    bool ok = false;
    if (Tools::decrypt(scrambled, &ok) != plain || !ok)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(quiet);
    Tools::setScrambleIndexForTesting(KnownIndex);
    fuzzsupport::writeSampleIfAsked(Tools::encrypt(knownContent()));
    Tools::setScrambleIndexForTesting(-1);
    bool ok = false;
    if (Tools::decrypt(fuzzsupport::namedSeed("fuzz_core_scrambled/known_content"), &ok) != knownContent() || !ok)
        fuzzsupport::violated("a stored scrambled file did not unscramble to its known content");
    for (const char *name : RefusedSeeds) {
        bool refusedOk = true;
        if (!Tools::decrypt(fuzzsupport::namedSeed(name), &refusedOk).isEmpty() || refusedOk)
            fuzzsupport::violated("a scrambled file whose stream does not give its announced content was read", name);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    bool ok = false;
    const QByteArray plain = Tools::decrypt(input, &ok);
    if (!ok && !plain.isEmpty())
        __builtin_trap();

    const int index = size > 0 ? data[0] % 20 : 0;
    QByteArray payload = input;
    const QByteArray hash = QCryptographicHash::hash(payload, QCryptographicHash::Sha1);
    for (int i = 0; i < 10 && i < payload.size(); ++i)
        payload[i] = char(payload.at(i) ^ hash.at(index));
    const QByteArray wrapped = hash.left(10) + char(index) + payload + hash.right(10);
    const QByteArray unpacked = Tools::decrypt(wrapped, &ok);
    if (unpacked.size() > Tools::MaxPlainSize || (!ok && !unpacked.isEmpty()))
        __builtin_trap();

    requireRoundTrip(input, index);
    if (ok && unpacked != wrapped) {
        requireRoundTrip(unpacked, (index + 7) % 20);
        // The checksum guards the whole form: one changed bit of it is refused.
        QByteArray damaged = wrapped;
        damaged[damaged.size() - 1] = char(damaged.at(damaged.size() - 1) ^ 1);
        bool damagedOk = true;
        if (!Tools::decrypt(damaged, &damagedOk).isEmpty() || damagedOk)
            __builtin_trap();
    }
    return 0;
}
