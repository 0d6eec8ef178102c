// Facility files through the connection manager (save, load, process, delete, new, close)
// and the generated template.
#include "fakepanel_fixture.h"

#include "core/tools.h"
#include "entities/device.h"
#include "entities/entitymanager.h"
#include "entities/facility.h"
#include "entities/group.h"
#include "entities/panel.h"
#include "entities/zone.h"
#include "facility/entitybuilder.h"
#include "facility/projectfile.h"
#include "maneuvers/cause.h"
#include "maneuvers/effect.h"
#include "maneuvers/maneuver.h"
#include "maneuvers/maneuvermanager.h"
#include "managers/panelconnectionmgr.h"
#include "undateddocument.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>

namespace {

// A save that lost the element fails the comparison instead of crashing the run.
QString descriptionOf(const Entity* element)
{
    return element ? element->getDescription() : QStringLiteral("<missing element>");
}

// A missing or unreadable file gives empty bytes, so checks fail instead of aborting. Tests check
// for absent files with entryList.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}


// The result of decode is not checked, so the comparison rests on whatever object it filled. It is
// used on both plain and scrambled bytes.
QJsonObject documentOf(const QByteArray& bytes)
{
    QJsonObject document;
    ProjectFile::decode(bytes, &document);
    return withoutDate(document);
}

// On a failed open, QVERIFY returns from this helper only: the failure is recorded and the calling
// test carries on.
void writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

} // namespace

class TstFacilityFiles : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs init before every test function and every data row. Since EntityManager and
    // ManeuverManager are shared singletons, each case starts from resetModel().
    void init() { resetModel(); }

    void syncSaveAddsTheExtensionQuietly();
    void bothSavesWriteUnderTheProjectName_data();
    void bothSavesWriteUnderTheProjectName();
    void asyncSaveAddsExtensionAndReports();
    void getFacilityIsTheSavedDocument();
    void onlyChangesAfterTheSaveCopiesAreTold_data();
    void onlyChangesAfterTheSaveCopiesAreTold();
    void loadGivesBackTheInstallation_data();
    void loadGivesBackTheInstallation();
    void twoPanelsComeBackOnTheirOwnPanels_data();
    void twoPanelsComeBackOnTheirOwnPanels();
    void loadOfMissingFile();
    void bytesThatAreNoDocumentLeaveTheModel_data();
    void bytesThatAreNoDocumentLeaveTheModel();
    void failedSaveKeepsTheEarlierFile();
    void deleteFacility();
    void newAndCloseFacility();
    void templateCounts_data();
    void templateCounts();
    void templateContent();
};

void TstFacilityFiles::syncSaveAddsTheExtensionQuietly()
{
    buildSmallInstallation();
    QTemporaryDir dir;
    PanelConnectionMgr m;
    QSignalSpy finished(&m, &PanelConnectionMgr::finished);
    QSignalSpy progress(&m, &PanelConnectionMgr::progress);
    const QString path = dir.filePath(QStringLiteral("site"));
    // The arguments are compress=false and async=false. The file is written before the call
    // returns, and neither finished nor progress is emitted, as checked below.
    QVERIFY(m.saveFacility(QUrl::fromLocalFile(path), false, false));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{ "site.ktc" });
    const QJsonObject saved = QJsonDocument::fromJson(readAll(path + ".ktc")).object();
    // The file is unscrambled, so plain JSON parsing works; the maneuvers sit under the panel
    // keyed "0".
    QVERIFY(saved.value("panels").toObject().value("0").toObject().value("maneuvers").toObject().contains("maneuvers"));
    QCOMPARE(finished.count(), 0);
    QCOMPARE(progress.count(), 0);
}

void TstFacilityFiles::bothSavesWriteUnderTheProjectName_data()
{
    QTest::addColumn<bool>("async");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("neighbour");
    QTest::addColumn<QStringList>("files");
    // Each of the three situations is run through the direct save and the threaded save.
    for (const bool async : { false, true }) {
        const QByteArray kind = async ? "threaded: " : "direct: ";
        QTest::newRow(kind + "beside its own project file") << async << "good" << "good.ktc"
                                                               << QStringList{ "good.ktc" };
        // The unrelated file "notes" must keep its bytes while the save goes to "notes.ktc" beside
        // it.
        QTest::newRow(kind + "beside an unrelated file of the bare name")
            << async << "notes" << "notes" << QStringList{ "notes", "notes.ktc" };
        QTest::newRow(kind + "a name with the extension") << async << "site.ktc" << "site.ktc"
                                                           << QStringList{ "site.ktc" };
    }
}

// The direct save of the developer screen and the threaded save of the file menu name the
// file they write by the same rule: a name without ".ktc" gets it, and nothing is written
// under the bare name.
void TstFacilityFiles::bothSavesWriteUnderTheProjectName()
{
    QFETCH(bool, async);
    QFETCH(QString, name);
    QFETCH(QString, neighbour);
    QFETCH(QStringList, files);
    buildSmallInstallation();
    QTemporaryDir dir;
    const QByteArray earlier("earlier bytes that are no installation");
    writeFile(dir.filePath(neighbour), earlier);
    PanelConnectionMgr m;
    QSignalSpy finished(&m, &PanelConnectionMgr::finished);
    // A threaded save returns true at once; its outcome is the first argument of finished.
    QVERIFY(m.saveFacility(QUrl::fromLocalFile(dir.filePath(name)), false, async));
    if (async) {
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.first().first().toInt(), int(EntityBuilder::Ok));
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), files);
    // For example, "notes" gives "notes.ktc", while "site.ktc" is kept as given.
    const QString project = name.contains(".ktc") ? name : name + ".ktc";
    const QByteArray written = readAll(dir.filePath(project));
    QVERIFY(QJsonDocument::fromJson(written).object().value("panels").isObject());
    // With compress false the description is readable in the bytes, showing the fixture's
    // installation was written.
    QVERIFY(written.contains("\"Panel one\""));
    // In the "good.ktc" and "site.ktc" rows the neighbour is the project file itself and is
    // overwritten, so only the "notes" row compares it.
    if (neighbour != project)
        QCOMPARE(readAll(dir.filePath(neighbour)), earlier);
}

void TstFacilityFiles::asyncSaveAddsExtensionAndReports()
{
    buildSmallInstallation();
    QTemporaryDir dir;
    PanelConnectionMgr m;
    QSignalSpy finished(&m, &PanelConnectionMgr::finished);
    const QString path = dir.filePath(QStringLiteral("site"));
    // With the default arguments the save is threaded and scrambled; the isNull check below
    // confirms the scrambling.
    QVERIFY(m.saveFacility(QUrl::fromLocalFile(path)));
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.first().first().toInt(), int(EntityBuilder::Ok));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{ "site.ktc" });
    const QByteArray bytes = readAll(path + ".ktc");
    QVERIFY(QJsonDocument::fromJson(bytes).isNull()); // scrambled by default
    // The scrambled file and the plain bytes of getFacility(false) decode to the same document.
    QCOMPARE(documentOf(bytes), documentOf(m.getFacility(false)));
}

void TstFacilityFiles::onlyChangesAfterTheSaveCopiesAreTold_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("threaded save") << "threaded";
    QTest::newRow("direct save") << "direct";
    QTest::newRow("bytes for the browser") << "bytes";
}

// A save renumbers the maneuvers (5 becomes 1) as it takes its copy: that change is its own,
// and no manager tells it, neither the one saving nor another (the window's transfer bridge
// holds its own). An edit made once the copy is taken, while a threaded save still writes, is
// told by both, and the file does not hold it: it stays to be saved.
void TstFacilityFiles::onlyChangesAfterTheSaveCopiesAreTold()
{
    QFETCH(QString, way);
    buildSmallInstallation();
    QTemporaryDir dir;
    PanelConnectionMgr saving;
    PanelConnectionMgr other;
    QSignalSpy savingTold(&saving, &PanelConnectionMgr::dataChanged);
    QSignalSpy otherTold(&other, &PanelConnectionMgr::dataChanged);
    QSignalSpy finished(&saving, &PanelConnectionMgr::finished);
    const QString path = dir.filePath(QStringLiteral("site.ktc"));
    QByteArray bytes;
    // Taking bytes for the browser takes the same copy as a save, so it renumbers the maneuvers
    // too.
    if (way == "bytes")
        bytes = saving.getFacility(false);
    else
        QVERIFY(saving.saveFacility(QUrl::fromLocalFile(path), false, way == "threaded"));
    // The renumbering is applied to the live ManeuverManager as well, not only to the written
    // copy.
    QVERIFY(ManeuverManager::instance()->getManeuver(1));
    QVERIFY(!ManeuverManager::instance()->getManeuver(5));
    QCOMPARE(savingTold.count(), 0);
    QCOMPARE(otherTold.count(), 0);

    QVERIFY(EntityManager::instance()->getZone(0, 0)->setDescription(QStringLiteral("Edited")));
    QVERIFY(savingTold.count() > 0);
    // A manager not involved in the save hears the edit just as often as the saving one.
    QCOMPARE(otherTold.count(), savingTold.count());
    if (way == "threaded") {
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.first().first().toInt(), int(EntityBuilder::Ok));
    }
    // In the threaded row the edit can land while the worker writes, so the absence of "Edited"
    // shows the worker writes the copy taken at the start.
    if (way != "bytes")
        bytes = readAll(path);
    QVERIFY(bytes.contains("\"Zone 1\""));
    QVERIFY(!bytes.contains("Edited"));
}

void TstFacilityFiles::getFacilityIsTheSavedDocument()
{
    buildSmallInstallation();
    QTemporaryDir dir;
    PanelConnectionMgr m;
    const QString path = dir.filePath(QStringLiteral("plain.ktc"));
    QVERIFY(m.saveFacility(QUrl::fromLocalFile(path), false, false));
    QCOMPARE(documentOf(m.getFacility(false)), documentOf(readAll(path)));
    // The default call scrambles (see the isNull check) but decodes to the same document as the
    // plain save.
    QCOMPARE(documentOf(m.getFacility()), documentOf(readAll(path)));
    QVERIFY(QJsonDocument::fromJson(m.getFacility()).isNull());
}

void TstFacilityFiles::loadGivesBackTheInstallation_data()
{
    QTest::addColumn<bool>("compress");
    QTest::addColumn<bool>("async");
    QTest::addColumn<int>("orphanManeuver"); // a cause of that maneuver, which is not held; -1: none
    QTest::addColumn<QString>("note"); // what the opened file tells of its rules
    QTest::newRow("plain, sync") << false << false << -1 << QString();
    QTest::newRow("scrambled, sync") << true << false << -1 << QString();
    QTest::newRow("plain, async") << false << true << -1 << QString();
    QTest::newRow("scrambled, async") << true << true << -1 << QString();
    // Kept as written, and named: the maneuver screens cannot show it.
    const QString orphan = QStringLiteral("A rule belongs to a maneuver the installation does not hold, and the "
                                          "maneuver screens do not show it: a maneuver not held, the cause on "
                                          "Device 1, Loop 1 (ID 41).");
    // The note text counts the cause built below with identifier 40 as ID 41.
    QTest::newRow("sync, a cause of a maneuver not held") << false << false << 9 << orphan;
    QTest::newRow("async, a cause of a maneuver not held") << false << true << 9 << orphan;
}

void TstFacilityFiles::loadGivesBackTheInstallation()
{
    QFETCH(bool, compress);
    QFETCH(bool, async);
    QFETCH(int, orphanManeuver);
    QFETCH(QString, note);
    buildSmallInstallation();
    if (orphanManeuver >= 0)
        QVERIFY(ManeuverManager::instance()->addCause(
            new Cause(40, orphanManeuver, { 1, 1 }, { Defines::DEVICE, 0, 0, 1 }, 1, 0)));
    QTemporaryDir dir;
    PanelConnectionMgr m;
    const QString path = dir.filePath(QStringLiteral("site.ktc"));
    QVERIFY(m.saveFacility(QUrl::fromLocalFile(path), compress, false));
    // Taken after the save, because the save renumbers the maneuvers in memory; a snapshot from
    // before it would not match the loaded model.
    const QString saved = transferableDocument();
    m.closeFacility();
    QVERIFY(transferableDocument() != saved);
    // No note after closing, so the note checked later comes from the load.
    QCOMPARE(PanelConnectionMgr::rulesNotShownNote(), QString());

    QSignalSpy finished(&m, &PanelConnectionMgr::finished);
    // For a threaded load the Ok return means only that the load was started; loadOfMissingFile
    // shows a failure still returns Ok and is reported through finished.
    QCOMPARE(m.loadFacility(QUrl::fromLocalFile(path), async), int(EntityBuilder::Ok));
    if (async) {
        QCOMPARE(finished.count(), 0); // the outcome comes later
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.first().first().toInt(), int(EntityBuilder::Ok));
    } else {
        QCOMPARE(finished.count(), 0);
    }
    QCOMPARE(transferableDocument(), saved);
    // Nothing was left out: the installation is its file.
    QCOMPARE(m.fileError(), QString());
    QCOMPARE(PanelConnectionMgr::rulesNotShownNote(), note);

    m.closeFacility();
    // Raw file bytes, plain or scrambled by row, must rebuild the same model and note as loading
    // the file.
    QCOMPARE(m.processFacility(readAll(path)), int(EntityBuilder::Ok));
    QCOMPARE(transferableDocument(), saved);
    QCOMPARE(PanelConnectionMgr::rulesNotShownNote(), note);
}

void TstFacilityFiles::twoPanelsComeBackOnTheirOwnPanels_data()
{
    QTest::addColumn<bool>("compress");
    QTest::addColumn<bool>("asyncSave");
    QTest::addColumn<bool>("asyncLoad");
    for (const bool compress : { false, true }) {
        for (const bool asyncSave : { false, true }) {
            for (const bool asyncLoad : { false, true }) {
                // For example: "scrambled, async save, sync load". The loops give eight rows.
                const QByteArray tag = QByteArray(compress ? "scrambled" : "plain") + (asyncSave ? ", async" : ", sync")
                    + " save" + (asyncLoad ? ", async" : ", sync") + " load";
                QTest::newRow(tag.constData()) << compress << asyncSave << asyncLoad;
            }
        }
    }
}

// A second panel with the first one's loop, device and zone numbers: the window's saves and
// loads give each panel back its own elements.
void TstFacilityFiles::twoPanelsComeBackOnTheirOwnPanels()
{
    QFETCH(bool, compress);
    QFETCH(bool, asyncSave);
    QFETCH(bool, asyncLoad);
    buildSmallInstallation();
    EntityManager* store = EntityManager::instance();
    QVERIFY(store->addEntity(new Panel(1, QStringLiteral("Panel two"), 1), false));
    QVERIFY(store->addEntity(new Zone(0, QStringLiteral("Zone B1"), 1, 1, 1), false));
    QVERIFY(store->addEntity(new Device(0, 0, Defines::ELEMENTARY_TYPE_MCP, QStringLiteral("Device B1.1"), 0, 1, 1,
                                        { 0, 0 }, { 0, 0 }),
                             false));
    // The two member sources differ only in their second field, which the lookups below tie to
    // panel one and panel two.
    QVERIFY(store->addEntity(new Group(7, QStringLiteral("both"), Defines::DEVICE,
                                       { QStringLiteral("1,0,0,1"), QStringLiteral("1,1,0,1") }, 1),
                             false));
    const QJsonObject before = withoutDate(store->toJson().object());

    QTemporaryDir dir;
    PanelConnectionMgr m;
    QSignalSpy finished(&m, &PanelConnectionMgr::finished);
    const QUrl url = QUrl::fromLocalFile(dir.filePath(QStringLiteral("two.ktc")));
    QVERIFY(m.saveFacility(url, compress, asyncSave));
    if (asyncSave) {
        QVERIFY(finished.wait(20000));
        // takeFirst empties the spy, so the load's outcome is the first entry checked below.
        QCOMPARE(finished.takeFirst().first().toInt(), int(EntityBuilder::Ok));
    }
    // The save renumbers the maneuvers in memory too.
    const QString rules = ManeuverManager::instance()->toJson().toString();
    m.closeFacility();
    QCOMPARE(m.loadFacility(url, asyncLoad), int(EntityBuilder::Ok));
    if (asyncLoad) {
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.first().first().toInt(), int(EntityBuilder::Ok));
    }
    QCOMPARE(descriptionOf(store->getPanel(0)), QStringLiteral("Panel one"));
    QCOMPARE(descriptionOf(store->getPanel(1)), QStringLiteral("Panel two"));
    QCOMPARE(descriptionOf(store->getEntity(QStringLiteral("1,0,0,1"))), QStringLiteral("Device 1.1"));
    QCOMPARE(descriptionOf(store->getEntity(QStringLiteral("1,1,0,1"))), QStringLiteral("Device B1.1"));
    QCOMPARE(descriptionOf(store->getZone(1, 0)), QStringLiteral("Zone B1"));
    const Group* group = store->getGroup(7);
    QVERIFY(group);
    QCOMPARE(group->getMemberSources(), QStringList({ "1,0,0,1", "1,1,0,1" }));
    // Beyond the spot checks, the whole entity document must match what was built.
    QCOMPARE(withoutDate(store->toJson().object()), before);
    QCOMPARE(ManeuverManager::instance()->toJson().toString(), rules);
}

void TstFacilityFiles::loadOfMissingFile()
{
    QTemporaryDir dir;
    PanelConnectionMgr m;
    const QUrl url = QUrl::fromLocalFile(dir.filePath(QStringLiteral("none.ktc")));
    {
        // Scoped so that capture ends before the threaded load below.
        LogCapture capture;
        QCOMPARE(m.loadFacility(url, false), int(EntityBuilder::ErrorReadingFile));
        QVERIFY(!capture.lines().filter("cannot open file").isEmpty());
    }
    QSignalSpy finished(&m, &PanelConnectionMgr::finished);
    // The default call loads on a thread: it returns Ok at once and reports ErrorReadingFile
    // through finished.
    QCOMPARE(m.loadFacility(url), int(EntityBuilder::Ok));
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.first().first().toInt(), int(EntityBuilder::ErrorReadingFile));
}

void TstFacilityFiles::bytesThatAreNoDocumentLeaveTheModel_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("text") << QByteArray("this is not a facility file at all");
    QTest::newRow("JSON array") << QByteArray("[1,2,3]");
    QTest::newRow("scrambled array") << Tools::encrypt(QByteArray("[{\"panels\":1}]"));
    QTest::newRow("damaged scrambled document") << [] {
        QByteArray b = Tools::encrypt(QByteArray("{\"panels\":{}}"));
        // Flipping the last byte damages the scrambled form, and the row expects a processing
        // error rather than a document.
        b[b.size() - 1] = char(b.at(b.size() - 1) ^ 0x55);
        return b;
    }();
}

void TstFacilityFiles::bytesThatAreNoDocumentLeaveTheModel()
{
    QFETCH(QByteArray, bytes);
    buildSmallInstallation();
    const QString before = transferableDocument();
    PanelConnectionMgr m;
    // The rejected bytes leave the model exactly as it was, both when processed directly and when
    // loaded from a file.
    QCOMPARE(m.processFacility(bytes), int(EntityBuilder::ErrorProcessingData));
    QCOMPARE(transferableDocument(), before);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.ktc"));
    writeFile(path, bytes);
    QCOMPARE(m.loadFacility(QUrl::fromLocalFile(path), false), int(EntityBuilder::ErrorProcessingData));
    QCOMPARE(transferableDocument(), before);
}

void TstFacilityFiles::failedSaveKeepsTheEarlierFile()
{
    buildSmallInstallation();
    QTemporaryDir dir;
    PanelConnectionMgr m;
    const QString path = dir.filePath(QStringLiteral("site.ktc"));
    QVERIFY(m.saveFacility(QUrl::fromLocalFile(path), false, false));
    const QByteArray earlier = readAll(path);
    QVERIFY(m.buildTemplate(1)); // a document far larger than the limit below

    // The disk "fills up" midway: writes past the limit fail instead of killing the process.
    rlimit old{};
    // The file-size limit is set to the earlier file's size plus 4096 bytes. With SIGXFSZ ignored,
    // a write past it fails with EFBIG instead of ending the process.
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old;
    limited.rlim_cur = rlim_t(earlier.size() + 4096);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool saved = m.saveFacility(QUrl::fromLocalFile(path), false, false);
    // Limit and handler are restored right after the save, before any check can return early and
    // leave them in place.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(!saved);
    // The system's reason, also for a write that was cut short.
    QCOMPARE(m.fileError(), qt_error_string(EFBIG));
    QCOMPARE(readAll(path), earlier);
    // The failed save leaves the earlier file unchanged and no other file in the directory.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{ "site.ktc" });
}

void TstFacilityFiles::deleteFacility()
{
    QTemporaryDir dir;
    PanelConnectionMgr m;
    const QString path = dir.filePath(QStringLiteral("old.ktc"));
    writeFile(path, "{}");
    QVERIFY(m.deleteFacility(QUrl::fromLocalFile(path)));
    QVERIFY(!QFile::exists(path));
    // A second delete of the same file returns false, as does a URL that is not a local file.
    QVERIFY(!m.deleteFacility(QUrl::fromLocalFile(path)));
    QVERIFY(!m.deleteFacility(QUrl(QStringLiteral("http://127.0.0.1/old.ktc"))));
}

void TstFacilityFiles::newAndCloseFacility()
{
    PanelConnectionMgr m;
    // The new facility takes the given name and holds one panel described "Panel 1".
    QVERIFY(m.newFacility(QStringLiteral("North wing")));
    EntityManager* store = EntityManager::instance();
    QCOMPARE(descriptionOf(store->getFacility()), QStringLiteral("North wing"));
    QCOMPARE(store->getPanels().size(), 1);
    QCOMPARE(descriptionOf(store->getPanel(0)), QStringLiteral("Panel 1"));
    // Fills the model so that closing has something to clear.
    buildSmallInstallation();
    m.closeFacility();
    QVERIFY(store->getFacility() == nullptr);
    QVERIFY(store->getDevices().isEmpty());
    QCOMPARE(ManeuverManager::instance()->getManeuversCount(), 0);
}

void TstFacilityFiles::templateCounts_data()
{
    QTest::addColumn<int>("loops"); // -100: the overload without arguments
    QTest::addColumn<int>("devices");
    QTest::addColumn<int>("members");
    // Worked from the rows: each loop brings 250 devices and one member per group. One loop gives
    // 250 and 1; 40 loops give the same 4000 and 16 as the default, and a negative count gives
    // none.
    QTest::newRow("default") << -100 << 4000 << 16;
    QTest::newRow("0 loops") << 0 << 0 << 0;
    QTest::newRow("1 loop") << 1 << 250 << 1;
    QTest::newRow("above the limit") << 40 << 4000 << 16;
    QTest::newRow("negative") << -2 << 0 << 0;
}

void TstFacilityFiles::templateCounts()
{
    QFETCH(int, loops);
    QFETCH(int, devices);
    QFETCH(int, members);
    PanelConnectionMgr m;
    buildSmallInstallation();
    QVERIFY(loops == -100 ? m.buildTemplate() : m.buildTemplate(loops));
    EntityManager* store = EntityManager::instance();
    QCOMPARE(store->getDevices().size(), devices);
    // Zones, areas, virtual modules, groups and all rule counts do not depend on the loop count;
    // the "0 loops" row still expects them in full.
    QCOMPARE(store->getZones().size(), 1000);
    QCOMPARE(store->getAreas().size(), 250);
    QCOMPARE(store->getVModules().size(), 250);
    QCOMPARE(store->getGroups().size(), 250);
    for (Entity* g : store->getGroups())
        QCOMPARE(static_cast<Group*>(g)->getMemberSources().size(), members);
    ManeuverManager* rules = ManeuverManager::instance();
    QCOMPARE(rules->getManeuversCount(), 4096);
    QCOMPARE(rules->getCausesCount(), 4096);
    QCOMPARE(rules->getEffectsCount(), 4096);
    QCOMPARE(descriptionOf(store->getFacility()), QStringLiteral("Template"));
}

void TstFacilityFiles::templateContent()
{
    PanelConnectionMgr m;
    QVERIFY(m.buildTemplate(2));
    EntityManager* store = EntityManager::instance();
    QList<Entity*> all = store->getDevices() + store->getZones() + store->getAreas() + store->getGroups()
                         + store->getVModules() + store->getPanels();
    for (Entity* e : all)
        QCOMPARE(e->getDescription().size(), 30);
    QCOMPARE(descriptionOf(store->getPanel(0)), QStringLiteral("Panel 1") + QString(23, QLatin1Char('#')));
    const auto described = [store](const QString& source) {
        Entity* e = store->getEntity(source);
        // Cuts the padding at the first '#'; a missing entity gives an empty string, which fails
        // the comparison.
        return e ? e->getDescription().section(QLatin1Char('#'), 0, 0) : QString();
    };
    // Zones 1, 251, 501 and 751 share Area 1; devices alternate optical and sounder.
    for (int z : { 0, 250, 500, 750 })
        QCOMPARE(store->getZone(0, z)->getArea(), 0);
    auto* first = static_cast<Device*>(store->getEntity(QStringLiteral("1,0,0,1")));
    auto* second = static_cast<Device*>(store->getEntity(QStringLiteral("1,0,0,2")));
    QCOMPARE(first->getDescription().section('#', 0, 0), QStringLiteral("Device 1.1"));
    QCOMPARE(first->getClass(), int(Defines::ELEMENTARY_TYPE_OPTO));
    QCOMPARE(second->getClass(), int(Defines::ELEMENTARY_TYPE_SOUNDER));
    QCOMPARE(static_cast<Device*>(store->getEntity(QStringLiteral("1,0,1,250")))->getZone(), 499);
    // Group n holds Device k.n of every loop.
    const QStringList groupMembers = static_cast<Group*>(store->getGroup(4))->getMemberSources();
    QStringList names;
    for (const QString& member : groupMembers)
        names << described(member);
    QCOMPARE(names, (QStringList{ "Device 1.5", "Device 2.5" }));
    // Every rule: Device 1.1 in alarm activates everything on Device 1.2.
    ManeuverManager* rules = ManeuverManager::instance();
    // 4095 is the last of the 4096 rules that templateCounts expects.
    const Cause* cause = rules->getCause(4095);
    const Effect* effect = rules->getEffect(4095);
    QCOMPARE(described(cause->getSource().toString(true, false, true, false)), QStringLiteral("Device 1.1"));
    QCOMPARE(described(effect->getSource().toString(true, false, true, false)), QStringLiteral("Device 1.2"));
    QCOMPARE(cause->getEvt(), (QList<int>{ 1, 1 }));
    // Maneuver descriptions are padded to 30 characters like the entities' descriptions.
    QCOMPARE(rules->getManeuver(4095)->getDescription().size(), 30);
}

QTEST_MAIN(TstFacilityFiles)
#include "tst_facilityfiles.moc"
