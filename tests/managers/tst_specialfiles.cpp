#include "facility/entitybuilder.h"
#include "facility/xlsxmgr.h"
#include "managers/panelconnectionmgr.h"
#include "managers/paneltestmgr.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Files that are no regular file, chosen where the program reads a file: each is refused with
// a reason the user can read. A device such as /dev/zero never ends, and a pipe without a
// writer keeps its reader waiting; both report a size of 0.
class TestSpecialFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QCOMPARE(mkfifo(QFile::encodeName(fifo()).constData(), 0600), 0);
    }

    // A reader that still waits on the pipe is let go, so that a failing run ends.
    void cleanup()
    {
        const int fd = ::open(QFile::encodeName(fifo()).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }

    void refused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("path");
        for (const char *kind : {"project file", "workbook", "test script"}) {
            QTest::addRow("%s, /dev/zero", kind) << kind << "/dev/zero";
            QTest::addRow("%s, pipe", kind) << kind << fifo();
        }
    }

    void refused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, path);
        QString reason;
        if (kind == "project file") {
            PanelConnectionMgr manager;
            QSignalSpy finished(&manager, &PanelConnectionMgr::finished);
            QCOMPARE(manager.loadFacility(QUrl::fromLocalFile(path)), int(EntityBuilder::Ok));
            QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
            QCOMPARE(finished.first().first().toInt(), int(EntityBuilder::ErrorReadingFile));
            reason = manager.fileError();
        } else if (kind == "workbook") {
            XlsxMgr workbook;
            QSignalSpy finished(&workbook, &XlsxMgr::finished);
            QVERIFY(workbook.fromFile(path));
            QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
            QCOMPARE(finished.first().first().value<XlsxMgr::Status>(), XlsxMgr::ErrorReadingFile);
            reason = workbook.errorString();
        } else {
            PanelTestMgr tests;
            QVERIFY(!tests.loadTest(QUrl::fromLocalFile(path), false));
            reason = tests.loadError();
        }
        QVERIFY2(reason.contains("not a regular file"), qPrintable(reason));
    }

private:
    QString fifo() const { return dir.filePath("pipe"); }

    QTemporaryDir dir;
};

QTEST_MAIN(TestSpecialFiles)
#include "tst_specialfiles.moc"
