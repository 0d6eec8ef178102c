#include "managers/firmwareimage.h"

#include "comm/commandcatalogue.h"

#include <QDebug>
#include <QFile>

CommandProcessor::Result FirmwareImage::load(const QString& path, int address)
{
    data.clear();
    start = 0;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        qWarning() << Q_FUNC_INFO << "cannot open file" << path;
        return CommandProcessor::FILE_NOT_READABLE;
    }
    // Checked on the size before the bytes are read: an image that cannot fit is not loaded.
    const qint64 length = file.size();
    if (length == 0) {
        qWarning() << Q_FUNC_INFO << "empty file" << path;
        return CommandProcessor::FILE_EMPTY;
    }
    if (address < 0 || qint64(address) + length - 1 > HighestAddress) {
        qWarning() << Q_FUNC_INFO << "image of" << length << "bytes at" << address << "passes the highest address";
        return CommandProcessor::ADDRESS_OUT_OF_RANGE;
    }
    QByteArray bytes = file.readAll();
    if (bytes.size() != length || file.error() != QFileDevice::NoError) {
        qWarning() << Q_FUNC_INFO << "cannot read file" << path << file.errorString();
        return CommandProcessor::FILE_NOT_READABLE;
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
    for (qsizetype offset = 0; offset < data.size(); offset += chunk) {
        const QByteArray part = data.mid(offset, chunk);
        // Within range: load() refused any image whose end passes the highest address.
        list << new CommandFlash(int(start + offset), int(part.size()), true, part);
    }
    return list;
}
