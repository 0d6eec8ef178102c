/*
 * Loads a flash image from disk after checking it against the panel's address range and the image
 * size bound, then cuts it into flash-write commands. Call load() before writeCommands(): a
 * refused load leaves data empty and start at zero, so the split then builds an empty list. The
 * image is kept only after every check has passed.
 */
#include "managers/firmwareimage.h"

#include "comm/commandcatalogue.h"
#include "core/fileread.h"

#include <QDebug>

#include <algorithm>

CommandProcessor::Result FirmwareImage::load(const QString& path, int address)
{
    // The previous image is dropped first, so any early return below leaves the object holding
    // nothing.
    data.clear();
    start = 0;
    if (path.isEmpty() || address < 0 || address > HighestAddress) {
        qWarning() << Q_FUNC_INFO << "no file, or address" << address << "past the highest address";
        return path.isEmpty() ? CommandProcessor::FILE_NOT_READABLE : CommandProcessor::ADDRESS_OUT_OF_RANGE;
    }
    // No more is read than the flash holds, nor than fits between the address and the
    // highest address.
    const qint64 room = qint64(HighestAddress) - address + 1;
    QByteArray bytes;
    QString error;
    // The read is capped at the smaller bound: at address 0x7FFFFF00 the room is 256 bytes, so a
    // 300-byte file comes back TooLarge.
    const fileread::Result read = fileread::read(path, std::min(room, MaxImageSize), &bytes, &error);
    // TooLarge is told apart by which bound was the cap: when room was the smaller one, the file
    // overruns the address range, not the flash.
    if (read == fileread::Result::TooLarge && room < MaxImageSize) {
        qWarning() << Q_FUNC_INFO << "image at" << address << "passes the highest address";
        return CommandProcessor::ADDRESS_OUT_OF_RANGE;
    }
    if (read == fileread::Result::TooLarge) {
        qWarning() << Q_FUNC_INFO << "image larger than the flash" << path;
        return CommandProcessor::IMAGE_TOO_LARGE;
    }
    if (read != fileread::Result::Ok) {
        qWarning() << Q_FUNC_INFO << "cannot read file" << path << error;
        return CommandProcessor::FILE_NOT_READABLE;
    }
    if (bytes.isEmpty()) {
        qWarning() << Q_FUNC_INFO << "empty file" << path;
        return CommandProcessor::FILE_EMPTY;
    }
    data = std::move(bytes);
    start = address;
    return CommandProcessor::OK;
}

QList<Command*> FirmwareImage::writeCommands(int chunk) const
{
    QList<Command*> list;
    if (chunk <= 0)
        return list;
    // A 600-byte image in chunks of 256 gives offsets 0, 256 and 512, with parts of 256, 256 and
    // 88 bytes.
    for (qsizetype offset = 0; offset < data.size(); offset += chunk) {
        const QByteArray part = data.mid(offset, chunk);
        // Within range: load() refused any image whose end passes the highest address.
        list << new CommandFlash(int(start + offset), int(part.size()), true, part);
    }
    return list;
}
