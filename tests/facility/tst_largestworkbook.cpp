// The largest installation the store accepts is exported as a workbook and imported back
// whole: what the program exports, it imports.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "entities/entitymanager.h"
#include "facility/xlsxmgr.h"
#include "largestinstallation.h"
#include "maneuvers/maneuvermanager.h"

using LargestInstallation::Carrier;

// Exports the largest installation to an xlsx file in a temporary directory, empties both
// managers, imports the file and compares the store with what the workbook carrier expects.
class TestLargestWorkbook : public QObject
{
    Q_OBJECT

private slots:
    void workbook()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(LargestInstallation::build());
        const QString path = dir.filePath("largest.xlsx");
        {
            XlsxMgr out;
            QSignalSpy finished(&out, &XlsxMgr::finished);
            QVERIFY(out.toFile(path));
            QVERIFY(finished.wait(600000));
            // An empty error string is required along with the Ok status.
            QCOMPARE(out.errorString(), QString());
            QCOMPARE(finished.at(0).at(0).value<XlsxMgr::Status>(), XlsxMgr::Ok);
        }
        // Emptied so that the comparison below sees only what the import put back.
        EntityManager::instance()->clear();
        ManeuverManager::instance()->clear();
        {
            XlsxMgr in;
            QSignalSpy finished(&in, &XlsxMgr::finished);
            QVERIFY(in.fromFile(path));
            QVERIFY(finished.wait(600000));
            QCOMPARE(in.errorString(), QString());
            QCOMPARE(finished.at(0).at(0).value<XlsxMgr::Status>(), XlsxMgr::Ok);
        }
        QCOMPARE(LargestInstallation::stored(Carrier::Workbook), LargestInstallation::expected(Carrier::Workbook));
    }
};

QTEST_GUILESS_MAIN(TestLargestWorkbook)
#include "tst_largestworkbook.moc"
