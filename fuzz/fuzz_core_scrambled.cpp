// Feeds arbitrary bytes to the unscrambling routine, both as they come and wrapped in a
// correct checksum so the decompression behind it is reached too, and holds the routine to
// its inverse: any bytes scrambled with any index unscramble to themselves, and so do the
// bytes that a well-formed scrambled form unpacks to; that form with its checksum changed is
// refused.
#include "core/tools.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

namespace {
void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool silenced = (qInstallMessageHandler(quiet), true);
    (void)silenced;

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
