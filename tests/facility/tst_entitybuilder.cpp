/*
 * Tests EntityBuilder's background save and load of an installation, along with the synchronous
 * ProjectFile helpers it relies on. Each job runs through a helper that mirrors the driver: a
 * parentless builder that deletes itself once it finishes. The helper records the job's status,
 * error text, progress values and the threads its signals arrived on. init builds a fixture
 * installation and cleanup resets it; many tests take a snapshot of the installation before a load
 * that must fail, then compare afterwards to show nothing was replaced. Other tests cover file
 * naming, version statuses, size bounds, thread affinity, replacing elements and rules as one
 * step, and refusal of a second start.
 */
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <sys/resource.h>

#include "core/tools.h"
#include "entities/device.h"
#include "entities/entitymanager.h"
#include "entities/facility.h"
#include "facility/entitybuilder.h"
#include "facility/projectfile.h"
#include "facility/projectfileworker.h"
#include "installationfixture.h"
#include "maneuvers/cause.h"
#include "maneuvers/effect.h"
#include "maneuvers/maneuver.h"
#include "maneuvers/maneuvermanager.h"
#include "undateddocument.h"

using Status = EntityBuilder::Status;

namespace {

// What one job reported, and on which threads it reported it.
struct JobRun
{
    // What the start callback returned; when false the helper does not wait, so the other fields
    // stay at their defaults.
    bool started = false;
    Status status = EntityBuilder::Ok;
    // Counted rather than flagged so tests can assert that finished came exactly once.
    int finishedCount = 0;
    QString error;
    QList<int> progress;
    // A set, so a job whose signals all arrive on one thread leaves exactly one entry;
    // loadFillsOnTheStartingThread relies on that.
    QSet<QThread*> threads;
};

// Runs one job the way the driver does: a builder with no parent that deletes itself on finished.
JobRun run(const std::function<bool(EntityBuilder*)>& start)
{
    JobRun result;
    auto* builder = new EntityBuilder();
    // The deferred delete is what makes destroyed fire below, and it runs only after the finished
    // handlers, so errorString can still be read in them.
    QObject::connect(builder, &EntityBuilder::finished, builder, &QObject::deleteLater);
    // Captures result by reference; this holds because run does not return until the builder is
    // destroyed or the wait gives up.
    QObject::connect(builder, &EntityBuilder::progress, [&](int value) {
        result.progress << value;
        result.threads << QThread::currentThread();
    });
    // The builder pointer is captured by value because errorString must be read while the builder
    // still exists, before the queued delete runs.
    QObject::connect(builder, &EntityBuilder::finished, [&, builder](Status status) {
        result.status = status;
        result.error = builder->errorString();
        ++result.finishedCount;
        result.threads << QThread::currentThread();
    });
    // The spy is set up before start so that a job ending quickly still has its destruction
    // recorded.
    QSignalSpy destroyed(builder, &QObject::destroyed);
    result.started = start(builder);
    // Spins the event loop for up to 60 s until the builder deletes itself; when start reports
    // false there is no wait, since a refused start emits no finished.
    if (result.started && !destroyed.wait(60000))
        qWarning() << "job did not end";
    return result;
}

JobRun save(const QString& path, bool compress)
{
    // toFile returns only whether the job began; the outcome arrives later through finished.
    return run([&](EntityBuilder* b) { return b->toFile(path, compress); });
}

JobRun load(const QString& path)
{
    // fromFile answers Ok when the job begins; a missing file still starts and then finishes with
    // ErrorReadingFile, as unopenableFile shows.
    return run([&](EntityBuilder* b) { return b->fromFile(path) == EntityBuilder::Ok; });
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // The marker is returned for an unreadable file so that a comparison against expected content
    // fails instead of matching an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList filesIn(const QString& dir)
{
    // Hidden files are listed as well, so a leftover dot-named temporary file would appear in the
    // comparison; name order keeps QStringList comparisons deterministic.
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// An invalid QVariant removes settings.version entirely, which gives the "missing" version row;
// any other value is stored as text.
QJsonObject documentWithVersion(const QVariant& version)
{
    InstallationFixture::build();
    QJsonObject document = ProjectFile::buildDocument();
    QJsonObject settings = document.value("settings").toObject();
    if (version.isValid())
        settings.insert("version", version.toString());
    else
        settings.remove("version");
    document.insert("settings", settings);
    return document;
}

// Progress expected from a plain save; containerFunctions shows that encode itself emits 80 and
// 85, so 10, 50 and 99 come from the builder around it.
const QList<int> plainSave{10, 50, 80, 85, 99};
// A scrambled save emits one extra step, 90, which encode adds when compressing.
const QList<int> scrambledSave{10, 50, 80, 85, 90, 99};
// A load reports all six steps even when the document is refused, because refusal happens after
// reading and parsing.
const QList<int> loadSteps{10, 20, 30, 40, 70, 99};

} // namespace

class TestEntityBuilder : public QObject
{
    Q_OBJECT

private slots:
    // dir is one temporary folder for the whole test object, so its validity is checked before
    // every test function.
    void init()
    {
        QVERIFY(dir.isValid());
        InstallationFixture::build();
    }
    // Resetting after each test keeps one test's installation from reaching the next one's
    // snapshot.
    void cleanup() { InstallationFixture::reset(); }

    void saveNames_data();
    void saveNames();
    void roundTrip_data();
    void roundTrip();
    void scrambledFileReadsIndependently();
    void versions_data();
    void versions();
    void unopenableFile();
    void notAProjectFile_data();
    void notAProjectFile();
    void partialDocumentNamesWhatItLacks_data();
    void partialDocumentNamesWhatItLacks();
    void failedWriteKeepsEarlierFile();
    void saveWritesTheInstallationAsItWasAtTheStart();
    void loadFillsOnTheStartingThread();
    void loadReplacesElementsAndRulesTogether();
    void replacedInstallationIsOutOfReach();
    void droppedLoadLeavesTheInstallation();
    void secondStartIsRefused();
    void containerFunctions();

private:
    // Shared by all tests for the object's lifetime; each test writes under its own file name so
    // they do not collide.
    QTemporaryDir dir;
};

void TestEntityBuilder::saveNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("compress");
    QTest::addColumn<QString>("existing");
    QTest::addColumn<Status>("status");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QList<int>>("progress");

    // Columns: the name passed to toFile, whether to scramble, a file created beforehand, the
    // expected status, the folder listing, the file to decode, and the progress sequence.
    QTest::newRow("house, plain") << "house" << false << "" << EntityBuilder::Ok << QStringList{"house.ktc"}
                                  << "house.ktc" << plainSave;
    QTest::newRow("house, scrambled") << "house" << true << "" << EntityBuilder::Ok << QStringList{"house.ktc"}
                                      << "house.ktc" << scrambledSave;
    // Together with the next row, this shows the extension is matched case-sensitively:
    // "house.ktc.old" is written under its own name, while "HOUSE.KTC" gets ".ktc" added.
    QTest::newRow("house.ktc.old keeps its name") << "house.ktc.old" << false << "" << EntityBuilder::Ok
                                                  << QStringList{"house.ktc.old"} << "house.ktc.old" << plainSave;
    QTest::newRow("HOUSE.KTC gets the extension") << "HOUSE.KTC" << true << "" << EntityBuilder::Ok
                                                  << QStringList{"HOUSE.KTC.ktc"} << "HOUSE.KTC.ktc" << scrambledSave;
    // Written once, under the name with the extension: nothing is left under the bare name,
    // and a file of that bare name is not touched.
    QTest::newRow("house with house.ktc present") << "house" << false << "house.ktc" << EntityBuilder::Ok
                                                  << QStringList{"house.ktc"} << "house.ktc" << plainSave;
    QTest::newRow("house with another file house present") << "house" << true << "house" << EntityBuilder::Ok
                                                           << QStringList{"house", "house.ktc"} << "house.ktc"
                                                           << scrambledSave;
    QTest::newRow("replaces an existing house.ktc") << "house.ktc" << false << "house.ktc" << EntityBuilder::Ok
                                                    << QStringList{"house.ktc"} << "house.ktc" << plainSave;
    // The save still starts but reports no progress at all, so the failure comes before the first
    // step, and no file is created.
    QTest::newRow("folder that does not exist") << "nowhere/house" << false << "" << EntityBuilder::ErrorWritingFile
                                                << QStringList{} << "" << QList<int>{};
}

void TestEntityBuilder::saveNames()
{
    QFETCH(QString, name);
    QFETCH(bool, compress);
    QFETCH(QString, existing);
    QFETCH(Status, status);
    QFETCH(QStringList, files);
    QFETCH(QString, written);
    QFETCH(QList<int>, progress);

    // A folder per row, so the listing contains only this row's files.
    QTemporaryDir target;
    if (!existing.isEmpty()) {
        QFile old(target.filePath(existing));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("earlier");
    }
    const JobRun job = save(target.filePath(name), compress);
    QVERIFY(job.started);
    QCOMPARE(job.status, status);
    QCOMPARE(job.finishedCount, 1);
    QCOMPARE(job.progress, progress);
    QCOMPARE(filesIn(target.path()), files);
    if (!written.isEmpty()) {
        QJsonObject document;
        // decode reads both plain and scrambled output; the check requires that panel "0" carries
        // the rule node.
        QVERIFY(ProjectFile::decode(readAll(target.filePath(written)), &document));
        QVERIFY(document.value("panels").toObject().value("0").toObject().contains("maneuvers"));
    }
    // A file under a different name than the one written must keep its "earlier" bytes.
    if (!existing.isEmpty() && existing != written)
        QCOMPARE(readAll(target.filePath(existing)), QByteArray("earlier"));
}

void TestEntityBuilder::roundTrip_data()
{
    QTest::addColumn<bool>("compress");
    QTest::newRow("plain") << false;
    QTest::newRow("scrambled") << true;
}

void TestEntityBuilder::roundTrip()
{
    QFETCH(bool, compress);
    const QJsonObject before = InstallationFixture::contents();
    // Separate names per row, since dir is shared across rows.
    const QString path = dir.filePath(compress ? "round.ktc" : "round-plain.ktc");
    QCOMPARE(save(path, compress).status, EntityBuilder::Ok);

    const QByteArray bytes = readAll(path);
    const QJsonDocument plain = QJsonDocument::fromJson(bytes);
    // A plain save parses directly as a JSON object, while a scrambled one must not.
    QCOMPARE(plain.isObject(), !compress);
    if (!compress)
        QCOMPARE(bytes, plain.toJson(QJsonDocument::Compact));

    // Reset before loading, so any restored contents can only have come from the file.
    InstallationFixture::reset();
    const JobRun job = load(path);
    QCOMPARE(job.status, EntityBuilder::Ok);
    QCOMPARE(job.progress, loadSteps);
    QCOMPARE(job.finishedCount, 1);
    QCOMPARE(InstallationFixture::contents(), before);
    // The fixture installation holds one maneuver, and the load must bring back exactly that one.
    QCOMPARE(ManeuverManager::instance()->getManeuversCount(), 1);
}

void TestEntityBuilder::scrambledFileReadsIndependently()
{
    const QString path = dir.filePath("independent.ktc");
    QCOMPARE(save(path, true).status, EntityBuilder::Ok);

    QProcess reader;
    // A separate Python reader, found relative to VYR_TEST_DATA_DIR, must unscramble the file
    // without any of this program's code.
    reader.start("/usr/bin/python3", {QDir::cleanPath(QStringLiteral(VYR_TEST_DATA_DIR "/../../core/data/scrambled_file.py")), "read", path});
    QVERIFY(reader.waitForFinished(60000));
    QCOMPARE(reader.exitCode(), 0);
    const QByteArray plain = reader.readAllStandardOutput();
    const QJsonDocument document = QJsonDocument::fromJson(plain);
    QVERIFY(document.isObject());
    // The reader's output must be compact JSON byte for byte, matching what a plain save would
    // contain.
    QCOMPARE(plain, document.toJson(QJsonDocument::Compact));
    const QJsonObject rules = document.object().value("panels").toObject().value("0").toObject().value("maneuvers").toObject();
    // The rule node inside the file equals the rule manager's current JSON, and it holds one
    // cause.
    QCOMPARE(rules, ManeuverManager::instance()->toJson().object());
    QCOMPARE(rules.value("causes").toObject().size(), 1);
}

void TestEntityBuilder::versions_data()
{
    QTest::addColumn<QVariant>("version");
    QTest::addColumn<Status>("status");
    // Each row pairs a stored version text with the status the load reports; a missing version
    // counts the same as the oldest one that is refused.
    QTest::newRow("0.7.1 oldest refused") << QVariant("0.7.1") << EntityBuilder::ConstrainVersion;
    QTest::newRow("0.7.2") << QVariant("0.7.2") << EntityBuilder::DifferentVersion;
    QTest::newRow("1.0.0") << QVariant("1.0.0") << EntityBuilder::Ok;
    // "1.0" is treated as a different version, lower than "1.0.0", rather than equal to it.
    QTest::newRow("1.0 below 1.0.0") << QVariant("1.0") << EntityBuilder::DifferentVersion;
    QTest::newRow("1.0.1") << QVariant("1.0.1") << EntityBuilder::GreaterVersion;
    QTest::newRow("missing") << QVariant() << EntityBuilder::ConstrainVersion;
}

void TestEntityBuilder::versions()
{
    QFETCH(QVariant, version);
    QFETCH(Status, status);
    const QString path = dir.filePath("version.ktc");
    InstallationFixture::writeFile(path, documentWithVersion(version), true);
    InstallationFixture::reset();

    const JobRun job = load(path);
    QCOMPARE(job.status, status);
    QCOMPARE(job.progress, loadSteps);
    // A version fault does not undo the load.
    QCOMPARE(EntityManager::instance()->getDevices().size(), 5);
    QCOMPARE(EntityManager::instance()->getFacility()->getVersion(), version.toString());
    // The static checkVyrVersion gives the same status, computed from the facility version that is
    // now loaded.
    QCOMPARE(EntityBuilder::checkVyrVersion(), status);
}

void TestEntityBuilder::unopenableFile()
{
    const QJsonObject before = InstallationFixture::contents();
    const JobRun job = load(dir.filePath("absent.ktc"));
    // A file that cannot be opened finishes once with no progress and leaves the installation
    // unchanged.
    QCOMPARE(job.status, EntityBuilder::ErrorReadingFile);
    QVERIFY(job.progress.isEmpty());
    QCOMPARE(job.finishedCount, 1);
    QCOMPARE(InstallationFixture::contents(), before);
}

void TestEntityBuilder::notAProjectFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("sparseSize");

    InstallationFixture::build();
    // A valid scrambled encoding of the fixture, with its middle byte altered below so that only
    // the content check can reject it.
    QByteArray altered = ProjectFile::encode(ProjectFile::takeContents(), true);
    altered[altered.size() / 2] = char(altered.at(altered.size() / 2) ^ 0x55);

    QTest::newRow("garbage") << QByteArray("this is not a project file at all, not even close") << qint64(0);
    QTest::newRow("altered checksum") << altered << qint64(0);
    QTest::newRow("JSON array") << QByteArray("[1]") << qint64(0);
    QTest::newRow("JSON text") << QByteArray("\"settings\"") << qint64(0);
    QTest::newRow("scrambled array") << Tools::encrypt(QByteArray(200, ' ') + "[1,2,3]") << qint64(0);
    QTest::newRow("empty") << QByteArray() << qint64(0);
    // JSON objects that are no installation: each would have emptied the one loaded.
    const QJsonObject whole = ProjectFile::buildDocument();
    // Builds the whole document's compact JSON with one top-level key removed.
    const auto without = [&whole](const QString &key) {
        QJsonObject document = whole;
        document.remove(key);
        return QJsonDocument(document).toJson(QJsonDocument::Compact);
    };
    QJsonObject noRules = whole;
    // Panel "0" is kept but holds only settings, so the rule node is absent.
    noRules.insert("panels", QJsonObject{{"0", QJsonObject{{"settings", QJsonObject()}}}});
    QJsonObject arrayMember = whole;
    // "areas" becomes an array where an object is expected.
    arrayMember.insert("areas", QJsonArray());
    QTest::newRow("foreign object") << QByteArray("{\"foo\":1}") << qint64(0);
    QTest::newRow("scrambled foreign object") << Tools::encrypt(QByteArray(200, ' ') + "{\"foo\":1}") << qint64(0);
    QTest::newRow("no settings") << without("settings") << qint64(0);
    QTest::newRow("no virtual modules") << without("vmodules") << qint64(0);
    QTest::newRow("areas not an object") << QJsonDocument(arrayMember).toJson() << qint64(0);
    QTest::newRow("no rule node") << QJsonDocument(noRules).toJson() << qint64(0);
    // Project documents whose rule node is there but holds no rule tables: each was read into
    // the store, and emptied the rule tables, before it was refused.
    const auto withRuleNode = [&whole](const QJsonValue &node) {
        QJsonObject panels = whole.value("panels").toObject();
        QJsonObject panel0 = panels.value("0").toObject();
        panel0.insert("maneuvers", node);
        panels.insert("0", panel0);
        QJsonObject document = whole;
        document.insert("panels", panels);
        return QJsonDocument(document).toJson(QJsonDocument::Compact);
    };
    QTest::newRow("rule node without effects")
        << withRuleNode(QJsonObject{{"causes", QJsonObject()}, {"maneuvers", QJsonObject()}}) << qint64(0);
    QTest::newRow("rule node text that is no JSON") << withRuleNode(QString("{\"effects\":")) << qint64(0);
    QTest::newRow("scrambled rule node without effects")
        << Tools::encrypt(withRuleNode(QJsonObject())) << qint64(0);
    QJsonObject padded = whole;
    // Past the largest installation's document by itself.
    padded.insert("padding", QString(qsizetype(Tools::MaxPlainSize), QLatin1Char(' ')));
    QTest::newRow("scrambled document that unpacks past the bound")
        << Tools::encrypt(QJsonDocument(padded).toJson(QJsonDocument::Compact)) << qint64(0);
    // Empty bytes that are then resized to one past the bound: the file exceeds the limit without
    // data being written, while processBytes still sees only the empty bytes.
    QTest::newRow("sparse file over the bound") << QByteArray() << Tools::MaxPlainSize + 1;
}

void TestEntityBuilder::notAProjectFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, sparseSize);

    // An installation saved by the oldest version: the earlier load's version check would
    // fault again if it ran for the broken file.
    const QString old = dir.filePath("old.ktc");
    InstallationFixture::writeFile(old, documentWithVersion("0.7.1"), false);
    InstallationFixture::reset();
    // The oldest-version load reports ConstrainVersion but still installs, which gives a known
    // "before" state with one cause.
    QCOMPARE(load(old).status, EntityBuilder::ConstrainVersion);
    const QJsonObject before = InstallationFixture::contents();
    QCOMPARE(ManeuverManager::instance()->getCausesCount(), 1);

    const QString path = dir.filePath("broken.ktc");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Extends the file with a hole, so its reported size passes the bound.
    if (sparseSize > 0)
        QVERIFY(file.resize(sparseSize));
    file.close();

    const JobRun job = load(path);
    // Removed before the asserts, because a failing QCOMPARE returns early and would otherwise
    // leave the file in the shared folder.
    QFile::remove(path);
    QCOMPARE(job.status, EntityBuilder::ErrorProcessingData);
    // The refusal comes after all six steps, so reading ran in full before the document was
    // rejected.
    QCOMPARE(job.progress, loadSteps);
    QCOMPARE(job.finishedCount, 1);
    QCOMPARE(InstallationFixture::contents(), before);
    // The synchronous path must refuse the same bytes and also leave the installation untouched.
    QCOMPARE(EntityBuilder::processBytes(bytes), EntityBuilder::ErrorProcessingData);
    QCOMPARE(InstallationFixture::contents(), before);
}

void TestEntityBuilder::partialDocumentNamesWhatItLacks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    // Third column: the refusal applyDocument gives for the same document already parsed; an empty
    // value skips that check.
    QTest::addColumn<QString>("applied");

    InstallationFixture::build();
    const QJsonObject whole = ProjectFile::buildDocument();
    QJsonObject noElements = whole;
    noElements.remove("vmodules");
    QJsonObject noRules = whole;
    noRules.insert("panels", QJsonObject{{"0", QJsonObject{{"settings", QJsonObject()}}}});
    QJsonObject effectless = whole;
    QJsonObject panels = whole.value("panels").toObject();
    QJsonObject panel0 = panels.value("0").toObject();
    panel0.insert("maneuvers", QJsonObject{{"causes", QJsonObject()}, {"maneuvers", QJsonObject()}});
    panels.insert("0", panel0);
    effectless.insert("panels", panels);
    // applied: what a document handed over already parsed (a download's) is refused with.
    QTest::newRow("no virtual modules") << QJsonDocument(noElements).toJson()
                                        << "The file holds no \"vmodules\" section of an installation."
                                        << "The file holds no element list.";
    QTest::newRow("no rule node") << QJsonDocument(noRules).toJson() << "The file holds no rule list."
                                  << "The file holds no rule list.";
    QTest::newRow("rule node without effects") << QJsonDocument(effectless).toJson() << "The file holds no rule list."
                                               << "The file holds no rule list.";
    // Scrambled bytes are not JSON, so applyDocument cannot be tried for this row.
    QTest::newRow("scrambled, no rule node") << Tools::encrypt(QJsonDocument(noRules).toJson())
                                             << "The file holds no rule list." << QString();
}

// The reason reaches the installer through the load's error text, not only the log, and the
// open installation stays as it was: another one than the document's, so that any part of the
// document taken shows.
void TestEntityBuilder::partialDocumentNamesWhatItLacks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);

    const QString path = dir.filePath("partial.ktc");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    // A two-panel installation differs from the document's, so any part taken from the document
    // would change the snapshot.
    InstallationFixture::buildTwoPanels();
    const QJsonObject before = InstallationFixture::contents();

    const JobRun job = load(path);
    QFile::remove(path);
    QCOMPARE(job.status, EntityBuilder::ErrorProcessingData);
    QCOMPARE(job.error, reason);
    QCOMPARE(InstallationFixture::contents(), before);
    QString refusal;
    // The out-parameter receives the same reason that the asynchronous load placed in errorString.
    QCOMPARE(EntityBuilder::processBytes(bytes, &refusal), EntityBuilder::ErrorProcessingData);
    QCOMPARE(refusal, reason);
    QCOMPARE(InstallationFixture::contents(), before);
    QFETCH(QString, applied);
    if (applied.isEmpty())
        return;
    refusal.clear();
    // Parses the raw bytes directly, which works for every row that has an applied value, since
    // only the scrambled row is not JSON.
    QCOMPARE(EntityBuilder::applyDocument(QJsonDocument::fromJson(bytes).object(), &refusal),
             EntityBuilder::ErrorProcessingData);
    QCOMPARE(refusal, applied);
    QCOMPARE(InstallationFixture::contents(), before);
}

void TestEntityBuilder::failedWriteKeepsEarlierFile()
{
    QTemporaryDir own;
    const QString path = own.filePath("limited.ktc");
    {
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier content");
    }
    // A file-size limit below the document makes the write fail part-way.
    const QByteArray expected = ProjectFile::encode(ProjectFile::takeContents(), false);
    // The document must exceed the 512-byte limit set below, so that the write is cut off
    // part-way.
    QVERIFY(expected.size() > 600);
    struct rlimit original {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &original), 0);
    // With SIGXFSZ ignored, going past the limit makes the write return an error instead of ending
    // the test process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = original;
    limited.rlim_cur = 512;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const JobRun job = save(path, false);
    // The limit and the handler are restored before any assert, so an early return cannot leave
    // them in force for later tests.
    setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, previousHandler);

    QCOMPARE(job.status, EntityBuilder::ErrorWritingFile);
    // All save steps are reported, so the failure happens only at the final write.
    QCOMPARE(job.progress, plainSave);
    QCOMPARE(readAll(path), QByteArray("earlier content"));
    // The earlier file keeps its bytes, and no temporary file is left beside it; the hidden-file
    // listing would show one.
    QCOMPARE(filesIn(own.path()), QStringList({"limited.ktc"}));
}

void TestEntityBuilder::saveWritesTheInstallationAsItWasAtTheStart()
{
    ManeuverManager* rules = ManeuverManager::instance();
    // The expected text is taken before the edits; withoutDate removes the stamp that differs
    // between two builds.
    const QString expected =
        withoutDate(QString::fromUtf8(QJsonDocument(ProjectFile::buildDocument()).toJson(QJsonDocument::Compact)));
    const QString path = dir.filePath("moment.ktc");
    // Edits made while the worker writes reach neither the file nor its rule node.
    const JobRun job = run([&](EntityBuilder* b) {
        // The edits below run on the test thread right after toFile returns, before the event loop
        // lets the job finish.
        const bool started = b->toFile(path, false);
        const int maneuver = rules->getManeuverIds().first();
        rules->getManeuver(maneuver)->setDescription(QStringLiteral("edited during the save"));
        for (Cause* cause : rules->getCauses(-1, false))
            cause->setCounter(cause->getCounter() + 5);
        rules->removeManeuver(maneuver);
        EntityManager::instance()->getDevices().first()->setDescription(QStringLiteral("renamed during the save"));
        return started;
    });
    QCOMPARE(job.status, EntityBuilder::Ok);
    QCOMPARE(withoutDate(QString::fromUtf8(readAll(path))), expected);
    // The same installation built again saves to the same bytes.
    InstallationFixture::build();
    QCOMPARE(save(path, false).status, EntityBuilder::Ok);
    QCOMPARE(withoutDate(QString::fromUtf8(readAll(path))), expected);
}

void TestEntityBuilder::loadFillsOnTheStartingThread()
{
    const QString path = dir.filePath("threads.ktc");
    QCOMPARE(save(path, true).status, EntityBuilder::Ok);
    InstallationFixture::reset();

    const JobRun job = load(path);
    QCOMPARE(job.status, EntityBuilder::Ok);
    // Every progress and finished signal arrived on the test thread.
    QCOMPARE(job.threads, QSet<QThread*>({QThread::currentThread()}));
    EntityManager* store = EntityManager::instance();
    QList<QObject*> objects;
    // Gathers every element, the facility, and every maneuver, cause and effect that the load
    // created, to check which thread each belongs to.
    for (Entity* e : store->getDevices() + store->getZones() + store->getAreas() + store->getPanels()
                         + store->getLoops() + store->getGroups() + store->getVModules())
        objects << e;
    objects << store->getFacility();
    ManeuverManager* rules = ManeuverManager::instance();
    for (Maneuver* m : rules->getManeuvers())
        objects << m;
    for (Cause* c : rules->getCauses(-1, false))
        objects << c;
    for (Effect* e : rules->getEffects(-1, false))
        objects << e;
    // A lower bound that makes sure the thread check covers a real installation and not an empty
    // one.
    QVERIFY(objects.size() > 15);
    for (QObject* object : objects)
        QCOMPARE(object->thread(), QThread::currentThread());
}

namespace {

// The store's elements and the rule tables as they stand, to tell one installation from another.
QPair<QString, QJsonObject> installationNow()
{
    // Elements as undated text plus the rule tables, so two snapshots compare equal only when both
    // halves match.
    return {withoutDate(EntityManager::instance()->toJsonText()), ManeuverManager::instance()->toJson().object()};
}

} // namespace

void TestEntityBuilder::loadReplacesElementsAndRulesTogether()
{
    const QString path = dir.filePath("together.ktc");
    QCOMPARE(save(path, true).status, EntityBuilder::Ok);
    // Replaces the saved installation with a two-panel one, so before and after differ.
    InstallationFixture::buildTwoPanels();
    const auto before = installationNow();

    // Whatever runs while the load goes on, or hears of it, finds either installation whole:
    // never the new elements with the old rules.
    EntityManager* store = EntityManager::instance();
    ManeuverManager* rules = ManeuverManager::instance();
    QList<QPair<QString, QPair<QString, QJsonObject>>> seen;
    const auto look = [&](const QString& when) { seen.append({when, installationNow()}); };
    // A zero-interval timer fires on every event-loop turn while run waits, sampling the
    // installation between every step.
    QTimer everyTurn;
    everyTurn.setInterval(0);
    connect(&everyTurn, &QTimer::timeout, this, [&] { look(QStringLiteral("event loop")); });
    everyTurn.start();
    connect(store, &EntityManager::dataChanged, this, [&] { look(QStringLiteral("elements changed")); });
    connect(rules, &ManeuverManager::dataChanged, this, [&] { look(QStringLiteral("rules changed")); });
    const JobRun job = run([&](EntityBuilder* b) {
        connect(b, &EntityBuilder::progress, this, [&](int value) { look(QStringLiteral("progress %1").arg(value)); });
        return b->fromFile(path) == EntityBuilder::Ok;
    });
    everyTurn.stop();
    // Disconnected before the asserts, because the lambdas capture locals that go away when the
    // test returns.
    store->disconnect(this);
    rules->disconnect(this);
    QCOMPARE(job.status, EntityBuilder::Ok);
    QCOMPARE(job.progress, loadSteps);
    const auto after = installationNow();
    QVERIFY(after != before);
    // Enough samples that a mixed state in between would have been caught.
    QVERIFY(seen.size() > 5);
    for (const auto& [when, installation] : std::as_const(seen)) {
        // Each sample must equal one whole installation, either old or new.
        if (installation != before && installation != after)
            QFAIL(qPrintable(QStringLiteral("a mixed installation at: %1").arg(when)));
    }
}

void TestEntityBuilder::replacedInstallationIsOutOfReach()
{
    const QString path = dir.filePath("replaced.ktc");
    QCOMPARE(save(path, false).status, EntityBuilder::Ok);
    EntityManager* store = EntityManager::instance();
    ManeuverManager* rules = ManeuverManager::instance();
    // QPointer becomes null once the object is deleted, which lets the test see when the replaced
    // objects are gone.
    const QPointer<Entity> oldDevice = store->getDevices().first();
    const QPointer<Maneuver> oldManeuver = rules->getManeuvers().first();

    // What the load replaced goes a little at a time; a change made to it meanwhile (someone
    // still held it) reaches neither the store nor its listeners.
    QPair<QString, QJsonObject> loaded;
    bool heldOn = false;
    int signalled = 0;
    const JobRun job = run([&](EntityBuilder* b) {
        connect(b, &EntityBuilder::finished, this, [&] {
            loaded = installationNow();
            // When finished is handled, the replaced device and maneuver still exist; their
            // deletion happens later.
            heldOn = !oldDevice.isNull() && !oldManeuver.isNull();
            const auto count = [&] { ++signalled; };
            const QMetaObject::Connection changed = connect(store, &EntityManager::dataChanged, this, count);
            const QMetaObject::Connection entityChanged = connect(store, &EntityManager::entityChanged, this, count);
            if (auto* device = qobject_cast<Device*>(oldDevice.data())) {
                // Changes to a replaced device must emit neither dataChanged nor entityChanged on
                // the store.
                device->setZone(77);
                device->setDescription(QStringLiteral("changed after it was replaced"));
            }
            disconnect(changed);
            disconnect(entityChanged);
        });
        return b->fromFile(path) == EntityBuilder::Ok;
    });
    QCOMPARE(job.status, EntityBuilder::Ok);
    QVERIFY(heldOn);
    QCOMPARE(signalled, 0);
    QCOMPARE(installationNow(), loaded);
    // Waits, polling the event loop, until both replaced objects have been deleted.
    QTRY_VERIFY(oldDevice.isNull() && oldManeuver.isNull());
    // Deleting them did not alter the installation that was loaded.
    QCOMPARE(installationNow(), loaded);
}

void TestEntityBuilder::droppedLoadLeavesTheInstallation()
{
    const QString path = dir.filePath("dropped.ktc");
    QCOMPARE(save(path, true).status, EntityBuilder::Ok);
    InstallationFixture::buildTwoPanels();
    const auto before = installationNow();
    {
        // A builder on the stack, destroyed at the end of the block right after its load starts.
        EntityBuilder builder;
        QCOMPARE(builder.fromFile(path), EntityBuilder::Ok);
    }
    // The builder is gone before its installation arrived: nothing is put in place.
    projectFileThreads()->waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(installationNow(), before);
}

void TestEntityBuilder::secondStartIsRefused()
{
    const QString path = dir.filePath("twice.ktc");
    QCOMPARE(save(path, false).status, EntityBuilder::Ok);

    EntityBuilder builder;
    QSignalSpy finished(&builder, &EntityBuilder::finished);
    QCOMPARE(builder.fromFile(path), EntityBuilder::Ok);
    // A second fromFile while the load is pending is refused, and so is a toFile below.
    QCOMPARE(builder.fromFile(path), EntityBuilder::PendingOperation);
    QVERIFY(!builder.toFile(path, true));
    QVERIFY(finished.wait(60000));
    // The load leaves its builder spent.
    QCOMPARE(builder.fromFile(path), EntityBuilder::PendingOperation);
    // A short wait so that a stray second finished would show up in the count.
    QTest::qWait(200);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).value<Status>(), EntityBuilder::Ok);

    EntityBuilder saver;
    QSignalSpy saved(&saver, &EntityBuilder::finished);
    QVERIFY(saver.toFile(path, false));
    QVERIFY(!saver.toFile(path, false));
    QCOMPARE(saver.fromFile(path), EntityBuilder::PendingOperation);
    QVERIFY(saved.wait(60000));
    QCOMPARE(saved.size(), 1);
    // A save frees its builder once done.
    QVERIFY(!saver.isBusy());
}

void TestEntityBuilder::containerFunctions()
{
    // Each document is stamped when it is made, and a second may pass between two.
    const auto undated = [](const QJsonObject &object) {
        return withoutDate(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
    };
    const QJsonObject document = ProjectFile::buildDocument();
    const ProjectFile::Contents contents = ProjectFile::takeContents();
    for (bool compress : {false, true}) {
        QList<int> steps;
        const QByteArray bytes = ProjectFile::encode(contents, compress, [&](int v) { steps << v; });
        // encode reports its own steps through the callback: 80 and 85, plus 90 when compressing.
        QCOMPARE(steps, compress ? QList<int>({80, 85, 90}) : QList<int>({80, 85}));
        QJsonObject decoded;
        QVERIFY(ProjectFile::decode(bytes, &decoded));
        QCOMPARE(undated(decoded), undated(document));
    }
    const QJsonObject before = InstallationFixture::contents();
    InstallationFixture::reset();
    // processBytes applies a valid scrambled encoding at once, restoring the installation from the
    // reset state.
    QCOMPARE(EntityBuilder::processBytes(ProjectFile::encode(contents, true)), EntityBuilder::Ok);
    QCOMPARE(InstallationFixture::contents(), before);

    const QString path = dir.filePath("sync");
    // writeFile takes a function that produces the bytes instead of the bytes themselves.
    QVERIFY(ProjectFile::writeFile(path, [&] { return ProjectFile::encode(contents, false); }));
    QJsonObject read;
    QCOMPARE(ProjectFile::readFile(path, &read), EntityBuilder::Ok);
    QCOMPARE(undated(read), undated(document));
    // A missing file gives ErrorReadingFile from the synchronous reader as well.
    QCOMPARE(ProjectFile::readFile(dir.filePath("none"), &read), EntityBuilder::ErrorReadingFile);
}

// A QCoreApplication without a GUI supplies the event loop that the signal waits rely on.
QTEST_GUILESS_MAIN(TestEntityBuilder)
#include "tst_entitybuilder.moc"
