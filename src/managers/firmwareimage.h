#pragma once

#include "comm/commandprocessor.h"

#include <QByteArray>
#include <QList>
#include <QString>

class Command;

// A flash image read and checked before anything goes to the panel: a file that cannot be
// read, an empty one, one larger than the panel's flash, or one whose last byte would lie past
// the panel's highest address is refused with its own result, so that a firmware upload never
// starts on it.
class FirmwareImage
{
public:
    // Highest flash address the panel takes: addresses travel as signed 32-bit numbers.
    static constexpr qint64 HighestAddress = 0x7FFFFFFF;
    // Largest image written. The panel does not report the size of its flash, so the bound is
    // a chosen one: 16 MiB, all that a 24-bit flash address reaches, well above a firmware
    // image. It also bounds what an upload costs before it starts: the file is read on the
    // window's thread and its write commands (65 536 of 256 bytes at most) are built at once.
    static constexpr qint64 MaxImageSize = qint64(16) * 1024 * 1024;

    // Reads the file for writing at address; OK, or why it cannot be written. A refused
    // image holds nothing.
    CommandProcessor::Result load(const QString& path, int address);

    // The "wr_flash" commands of the image, chunk bytes each (the last may be shorter), in
    // address order.
    QList<Command*> writeCommands(int chunk) const;

    qsizetype size() const { return data.size(); }
    int address() const { return start; }

private:
    QByteArray data;
    int start = 0;
};
