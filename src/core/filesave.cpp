#include "core/filesave.h"

#include <QSaveFile>

namespace filesave {

namespace {

// Every failure carries a reason, even where the file gives none.
void giveReason(const QSaveFile &file, QString *error)
{
    if (error)
        *error = file.errorString().isEmpty() ? QStringLiteral("the file could not be written") : file.errorString();
}

bool fail(QSaveFile &file, QString *error)
{
    giveReason(file, error);
    if (file.isOpen())
        file.cancelWriting();
    return false;
}

} // namespace

bool replace(const QString &path, const QByteArray &bytes, QString *error)
{
    return replace(path, [&bytes] { return bytes; }, error);
}

bool replace(const QString &path, const std::function<QByteArray()> &content, QString *error)
{
    QSaveFile file(path);
    // A buffered save file would meet a full disk only in the flush inside commit(), which
    // does not report it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file, error);
    const QByteArray bytes = content();
    // Null bytes: the caller refused what it was to write; the target stays as it was.
    if (bytes.isNull()) {
        file.cancelWriting();
        return false;
    }
    // A write that is cut short (a full disk) reports no error; the next write of the rest
    // fails with the system's reason.
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return fail(file, error);
        done += written;
    }
    if (!file.commit()) {
        giveReason(file, error);
        return false;
    }
    return true;
}

QString withExtension(const QString &path, const QString &extension)
{
    return path.contains(extension) ? path : path + extension;
}

} // namespace filesave
