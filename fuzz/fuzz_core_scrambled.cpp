// Feeds arbitrary bytes to the unscrambling routine, both as they come and wrapped in a
// correct checksum so the decompression behind it is reached too.
#include "core/tools.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

namespace {
void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}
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
    return 0;
}
