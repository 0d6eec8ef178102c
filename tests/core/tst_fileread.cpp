/*
 * Checks fileread::read against a 100-byte limit. Each row names an entry in a fresh temporary
 * directory, which is written as a file of the given size, left as the pre-made folder, or never
 * created. The test then compares the returned Result, the output bytes and whether an error text
 * was set.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/fileread.h"

using Result = fileread::Result;

class TestFileRead : public QObject
{
    Q_OBJECT

private slots:
    void limits_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<Result>("result");
        QTest::newRow("at the limit") << "file" << qint64(100) << Result::Ok;
        QTest::newRow("one byte over") << "file" << qint64(101) << Result::TooLarge;
        QTest::newRow("empty") << "file" << qint64(0) << Result::Ok;
        QTest::newRow("folder") << "folder" << qint64(-1) << Result::NotRegular;
        QTest::newRow("missing") << "missing" << qint64(-1) << Result::NotOpened;
    }
    void limits()
    {
        QFETCH(QString, name);
        QFETCH(qint64, size);
        QFETCH(Result, result);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        // A size of -1 marks rows where no file is written: "folder" is made above, and "missing"
        // is never created.
        const QByteArray content(size > 0 ? size : 0, 'x');
        if (size >= 0) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        // The buffer starts non-empty, so the check below shows that a failed read leaves it empty
        // rather than keeping "earlier".
        QByteArray bytes("earlier");
        QString error;
        QCOMPARE(fileread::read(dir.filePath(name), 100, &bytes, &error), result);
        QCOMPARE(bytes, result == Result::Ok ? content : QByteArray());
        QCOMPARE(error.isEmpty(), result == Result::Ok);
    }
};

QTEST_GUILESS_MAIN(TestFileRead)
#include "tst_fileread.moc"
