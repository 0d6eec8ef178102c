/*
 * Checks that filesave::replace swaps a file's whole content, and that a failed save keeps the
 * earlier file and leaves no extra entry in the folder. Failures are forced by lowering the
 * process's file-size limit around one call, with SIGXFSZ ignored so that writing past the limit
 * ends in EFBIG instead of ending the process. A last case passes a content builder and checks
 * that it is not called when the target's folder does not exist.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>

#include "core/filesave.h"

namespace {

// A file that cannot be opened reads as an empty array, so a missing target shows up as a content
// mismatch.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the save with the file system taking no more than limit bytes per file.
bool saveWithLimit(const QString &path, const QByteArray &bytes, rlim_t limit, QString *error)
{
    rlimit before {};
    getrlimit(RLIMIT_FSIZE, &before);
    // If SIGXFSZ were left at its default action, the first write past the lowered limit would
    // terminate the test process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool saved = filesave::replace(path, bytes, error);
    // The limit and the handler are restored before returning, so later saves in the same process
    // run without the cap.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);
    return saved;
}

} // namespace

class TestFileSave : public QObject
{
    Q_OBJECT

private slots:
    void replacesTheWholeFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("target");
        // A long file is written first, so the short second save only passes if the file is
        // replaced whole rather than overwritten in place.
        QVERIFY(filesave::replace(path, QByteArray(100000, 'a')));
        QVERIFY(filesave::replace(path, QByteArray("short")));
        QCOMPARE(readAll(path), QByteArray("short"));
        // Listing with QDir::Hidden also catches a leftover temporary or hidden file next to the
        // target.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"target"});
    }

    void failureKeepsTheEarlierFile_data()
    {
        // Each row writes more than the 4096-byte cap: far past it, past it but within one
        // buffered write that only fails when flushed, and by a single byte.
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("limit");
        QTest::newRow("larger than any write buffer") << 200000 << 4096;
        QTest::newRow("fits a write buffer, fails at its flush") << 10000 << 4096;
        QTest::newRow("one byte over") << 4097 << 4096;
    }
    void failureKeepsTheEarlierFile()
    {
        QFETCH(int, size);
        QFETCH(int, limit);
        QTemporaryDir dir;
        const QString path = dir.filePath("target");
        // The explicit length of 29 keeps the bytes after the embedded zero, so the comparison
        // covers content past a NUL.
        const QByteArray earlier("the earlier file\n\0with a zero", 29);
        QVERIFY(filesave::replace(path, earlier));
        QString error;
        QVERIFY(!saveWithLimit(path, QByteArray(size, 'n'), rlim_t(limit), &error));
        // The system's reason, also where the write was only cut short.
        QCOMPARE(error, qt_error_string(EFBIG));
        QCOMPARE(readAll(path), earlier);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"target"});
    }

    void targetThatCannotBeCreated()
    {
        QTemporaryDir dir;
        QString error;
        bool asked = false;
        // The lambda records whether replace asked it for the content; the path's parent folders
        // do not exist, so the save must fail first.
        QVERIFY(!filesave::replace(dir.filePath("no/such/folder/file"), [&asked] {
            asked = true;
            return QByteArray("x");
        }, &error));
        QVERIFY(!error.isEmpty());
        // Nothing is built for a file that cannot be written.
        QVERIFY(!asked);
    }
};

QTEST_GUILESS_MAIN(TestFileSave)
#include "tst_filesave.moc"
