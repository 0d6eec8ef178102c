/*
 * Reads a whole file into memory under a byte limit, refusing anything that is not a regular file.
 * read opens through openRegular, rejects a reported size above the limit, then reads in 64 KiB
 * chunks, asking for at most one byte past the limit. Every failure returns its own Result and,
 * when error is given, stores a translated or system reason; failures after opening also clear the
 * bytes.
 */
#include "core/fileread.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fileread {

namespace {

QString text(const char *source)
{
    return QCoreApplication::translate("FileRead", source);
}

Result fail(Result result, const QString &reason, QString *error)
{
    if (error)
        *error = reason;
    return result;
}

// Opens path for reading only when it is a regular file; the check is made on the opened file
// itself, so nothing can swap the file in between. Opening does not wait on a pipe.
Result openRegular(const QString &path, QFile *file, QString *error)
{
#ifdef Q_OS_UNIX
    // O_NONBLOCK keeps open from waiting on a pipe with no writer; it is cleared after the type
    // check so later reads block normally.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(Result::NotOpened, QString::fromLocal8Bit(strerror(errno)), error);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(Result::NotRegular, text("It is not a regular file (a device, a pipe or a folder)."), error);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(Result::NotOpened, file->errorString(), error);
    }
#else
    // Here the check and the open are separate steps; a missing path passes the check so the open
    // reports why it failed.
    if (QFileInfo::exists(path) && !QFileInfo(path).isFile())
        return fail(Result::NotRegular, text("It is not a regular file (a device, a pipe or a folder)."), error);
    file->setFileName(path);
    if (!file->open(QIODevice::ReadOnly))
        return fail(Result::NotOpened, file->errorString(), error);
#endif
    return Result::Ok;
}

} // namespace

Result read(const QString &path, qint64 limit, QByteArray *bytes, QString *error)
{
    bytes->clear();
    QFile file;
    const Result opened = openRegular(path, &file, error);
    if (opened != Result::Ok)
        return opened;
    const auto tooLarge = [&] {
        bytes->clear();
        return fail(Result::TooLarge,
                    text("It is larger than any file of its kind (%1 at most).").arg(QLocale().formattedDataSize(limit)),
                    error);
    };
    // The early check avoids reserving memory for an oversized file; the loop still checks, since
    // the file can grow while it is read.
    if (file.size() > limit)
        return tooLarge();
    bytes->reserve(qsizetype(file.size()));
    char chunk[65536];
    for (;;) {
        // With limit 100 and 100 bytes already read, wanted is 1, so one more byte makes the size
        // 101 and ends in tooLarge.
        const qint64 wanted = qMin<qint64>(sizeof chunk, limit + 1 - bytes->size());
        const qint64 got = file.read(chunk, wanted);
        if (got < 0) {
            bytes->clear();
            return fail(Result::NotRead, file.errorString(), error);
        }
        if (got == 0)
            break;
        bytes->append(chunk, qsizetype(got));
        if (bytes->size() > limit)
            return tooLarge();
    }
    return Result::Ok;
}

} // namespace fileread
