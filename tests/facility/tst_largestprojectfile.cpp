// The largest installation the store accepts is saved as a project file, plain and scrambled,
// and opened again whole: what the program saves, it opens.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "entities/entitymanager.h"
#include "facility/entitybuilder.h"
#include "facility/projectfile.h"
#include "largestinstallation.h"
#include "maneuvers/maneuvermanager.h"

using LargestInstallation::Carrier;

// Two rows: a plain file written and read back through an EntityBuilder worker, and a compressed
// one through ProjectFile::save and readFile/applyDocument called directly. Both must end with the
// store equal to LargestInstallation's expected contents for the project-file carrier.
class TestLargestProjectFile : public QObject
{
    Q_OBJECT

private slots:
    // The installation is built once for the class. The second row therefore saves what the first
    // row read back, so it checks that load as well.
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY(LargestInstallation::build());
    }

    void projectFile_data()
    {
        QTest::addColumn<bool>("compress");
        QTest::addColumn<bool>("threaded");
        QTest::newRow("plain, on a worker") << false << true;
        QTest::newRow("scrambled, directly") << true << false;
    }

    // Saved through the program's own save and opened through its own open.
    void projectFile()
    {
        QFETCH(bool, compress);
        QFETCH(bool, threaded);
        const QString path = dir.filePath(compress ? "largest-scrambled.ktc" : "largest-plain.ktc");
        if (threaded) {
            EntityBuilder builder;
            QSignalSpy finished(&builder, &EntityBuilder::finished);
            QVERIFY(builder.toFile(path, compress));
            // Up to ten minutes, given the size of the installation.
            QVERIFY(finished.wait(600000));
            // The first argument of the first finished emission is the builder's status.
            QCOMPARE(finished.at(0).at(0).value<EntityBuilder::Status>(), EntityBuilder::Ok);
        } else {
            QVERIFY(ProjectFile::save(path, ProjectFile::takeContents(), compress));
        }
        // Both managers are emptied, so anything compared afterwards can only have come from the
        // file.
        EntityManager::instance()->clear();
        ManeuverManager::instance()->clear();
        if (threaded) {
            EntityBuilder builder;
            QSignalSpy finished(&builder, &EntityBuilder::finished);
            // fromFile reports Ok as it starts, and finished then carries the result of the load.
            QCOMPARE(builder.fromFile(path), EntityBuilder::Ok);
            QVERIFY(finished.wait(600000));
            QCOMPARE(finished.at(0).at(0).value<EntityBuilder::Status>(), EntityBuilder::Ok);
        } else {
            QJsonObject document;
            QCOMPARE(ProjectFile::readFile(path, &document), EntityBuilder::Ok);
            QCOMPARE(EntityBuilder::applyDocument(document), EntityBuilder::Ok);
        }
        QCOMPARE(LargestInstallation::stored(Carrier::ProjectFile), LargestInstallation::expected(Carrier::ProjectFile));
    }

private:
    // One temporary directory serves both rows and is removed with the test object.
    QTemporaryDir dir;
};

QTEST_GUILESS_MAIN(TestLargestProjectFile)
#include "tst_largestprojectfile.moc"
