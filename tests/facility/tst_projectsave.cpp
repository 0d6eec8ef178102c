/*
 * Exercises the project file's save and open routes against an installation held in the
 * EntityManager and ManeuverManager singletons. Each case fills the stores through
 * InstallationFixture or direct adds. It then saves either through an EntityBuilder job on the
 * project file thread pool or through ProjectFile's direct calls. It checks the written bytes
 * against the compact JSON of ProjectFile::buildDocument, against a stored reference file, or
 * against what reopening rebuilds. The namespace helpers give both save routes and both open
 * routes one interface, so a data row picks its route by a flag, and cleanup resets the singletons
 * after every row.
 */
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include "core/defines.h"
#include "core/filelimits.h"
#include "core/json.h"
#include "entities/area.h"
#include "entities/device.h"
#include "entities/entitymanager.h"
#include "entities/facility.h"
#include "entities/group.h"
#include "entities/panel.h"
#include "entities/vmodule.h"
#include "entities/zone.h"
#include "facility/entitybuilder.h"
#include "facility/projectfile.h"
#include "facility/projectfileworker.h"
#include "installationfixture.h"
#include "maneuvers/cause.h"
#include "maneuvers/effect.h"
#include "maneuvers/maneuver.h"
#include "maneuvers/maneuvermanager.h"
#include "undateddocument.h"

namespace {

// Texts a JSON writer must escape or pass through exactly.
const QStringList oddTexts{
    QStringLiteral("tab\t, line\n, return\r, feed\f,"),
    QStringLiteral(" back\b, bell\a, \x1f and del \x7f"),
    QStringLiteral("\"quoted\" \\ back\\slash / slash"),
    QString::fromUtf8("Clínica · Ñandú · 日本 · \u2028 · 😀"),
    QString(QChar(0xd800)) + QStringLiteral("lone") + QChar(0xdc00) + QChar(0xdbff),
    QString(QChar(0)) + QStringLiteral("nul"),
    QString(),
};

// Adds one Area, Zone, Device, VModule, Group and Maneuver for each entry of oddTexts, numbered
// from 10, so the seven texts take numbers 10 to 16. Then adds one cause and one effect for each
// address kind. Meant to run after InstallationFixture::build; it only adds and never removes.
void addOddElements()
{
    EntityManager* store = EntityManager::instance();
    ManeuverManager* rules = ManeuverManager::instance();
    int n = 10;
    for (const QString& text : oddTexts) {
        store->addEntity(new Area(n, text, 3), false);
        store->addEntity(new Zone(n, text, n, 0, 0), false);
        store->addEntity(new Device(1, n, 9, text, n, int(0x80000005), 0, {12, n}, {80, 2}), false);
        store->addEntity(new VModule(n, text, 0x7fffffff), false);
        store->addEntity(new Group(n, text, Defines::AREA, {QStringLiteral("3,%1").arg(n)}, 0), false);
        rules->addManeuver(new Maneuver(n, 0, text, n, 1));
        ++n;
    }
    // Only the first text, with its tab, newline, return and form feed, becomes the facility's
    // description.
    store->getFacility()->setDescription(oddTexts.at(0));
    // Causes and effects on every kind of address, each member name in its place among the
    // record's own names, and a command above the int range. A rule naming nothing, or no
    // event, is refused by the save (saveRefusesWhatItsReaderRefuses).
    const QList<int> kinds{Defines::DEVICE, Defines::ZONE,  Defines::AREA,  Defines::GROUP,
                           Defines::VIRTUAL_MODULE, Defines::LOOP, Defines::PANEL};
    // Cause and effect numbers run from 20, one per kind, so the seven kinds take 20 to 26 and the
    // loop kind gets 25.
    int id = 20;
    for (int kind : kinds) {
        // Loops are numbered below 16.
        const int element = kind == Defines::LOOP ? id % Defines::MAX_LOOPS : id;
        // 1 + id % 3 cycles 3, 1, 2 over ids 20, 21 and 22. Only the panel cause gets -1 as its
        // last argument; every other kind gets 0.
        rules->addCause(new Cause(id, 10, {1, 2, 3}, {kind, 0, 1, element}, 1 + id % 3, kind == Defines::PANEL ? -1 : 0));
        // int(0xfedcba98) wraps to -19088744, which is the "cmd" value that
        // savedBytesAreTheDocumentTreesText looks for in the tree.
        rules->addEffect(new Effect(id, 11, {kind, 0, 1, element}, int(0xfedcba98), id));
        ++id;
    }
}

// The same without the program's version either, for text kept across versions.
QByteArray withoutDateAndVersion(const QByteArray& text)
{
    // Matches the whole version member, quotes included, and keeps the key with an empty value.
    // The reference file for onePanelDocumentIsUnchanged can then hold "version":"" whichever
    // version wrote the save.
    static const QRegularExpression version(QStringLiteral("\"version\":\"[^\"]*\""));
    return QString::fromUtf8(withoutDate(text)).replace(version, QStringLiteral("\"version\":\"\"")).toUtf8();
}

// Saves the installation to path as the window's two save paths do: on a worker thread (the
// file menu), or directly on the calling one (the developer screen, through the connection
// manager's synchronous save). *reason gets why a save failed.
bool save(const QString& path, bool threaded, bool compress, QString* reason = nullptr)
{
    // Direct route: the snapshot from takeContents is written on this thread before save returns,
    // and the reason is filled in by that call.
    if (!threaded)
        return ProjectFile::save(path, ProjectFile::takeContents(), compress, {}, reason);
    EntityBuilder builder;
    QSignalSpy finished(&builder, &EntityBuilder::finished);
    // If the job does not start, the helper returns false at once and leaves *reason untouched.
    if (!builder.toFile(path, compress))
        return false;
    // Waits in 60-second steps until finished is emitted. A step that times out with nothing
    // emitted ends the loop, and the empty spy then makes the save count as failed.
    while (finished.isEmpty() && finished.wait(60000)) {
    }
    if (reason)
        *reason = builder.errorString();
    // Only the first emission's status counts, and only EntityBuilder::Ok means success.
    return !finished.isEmpty() && finished.at(0).at(0).value<EntityBuilder::Status>() == EntityBuilder::Ok;
}

// Opens path as the window's two open paths do.
EntityBuilder::Status open(const QString& path, bool threaded)
{
    // Direct route: a failed read returns its own status and nothing is applied. Only an Ok read
    // reaches applyDocument, and that call's status is returned.
    if (!threaded) {
        QJsonObject document;
        const EntityBuilder::Status read = ProjectFile::readFile(path, &document);
        return read == EntityBuilder::Ok ? EntityBuilder::applyDocument(document) : read;
    }
    EntityBuilder builder;
    QSignalSpy finished(&builder, &EntityBuilder::finished);
    // Any status other than Ok from starting the read is reported as PendingOperation, the same
    // value a timeout gives below.
    if (builder.fromFile(path) != EntityBuilder::Ok)
        return EntityBuilder::PendingOperation;
    while (finished.isEmpty() && finished.wait(60000)) {
    }
    // If no emission arrives within the wait, the result is PendingOperation too.
    return finished.isEmpty() ? EntityBuilder::PendingOperation : finished.at(0).at(0).value<EntityBuilder::Status>();
}

// One panel's name, address and elements as the store holds them.
QStringList panelState(int number)
{
    EntityManager* store = EntityManager::instance();
    QStringList out;
    const Panel* panel = store->getPanel(number);
    if (!panel)
        return {QStringLiteral("no panel %1").arg(number)};
    // The first two entries are the description and the address read from the panel's JSON at the
    // key path slots.ip.ip. A missing panel instead returns a one-entry list naming it, which
    // fails any comparison with a real state.
    out << panel->getDescription() << panel->toJson().getValue(QStringLiteral("slots.ip.ip")).toString();
    // The order is zones, then devices, then loops, each in the store's own order. The expected
    // lists in twoPanelsComeBackOnTheirOwnPanels depend on that order.
    for (const Entity* zone : store->getZonesOfPanel(number))
        out << zone->getSource() + QLatin1Char(' ') + zone->getDescription();
    // Every device in the store is walked, so only those whose panel matches are kept.
    for (const Entity* device : store->getDevices()) {
        if (device->getPanel() == number)
            out << device->getSource() + QLatin1Char(' ') + device->getDescription();
    }
    for (const Entity* loop : store->getLoopsOfPanel(number))
        out << loop->getSource();
    return out;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as the text <missing>. Rows compare against that text to
    // show that no file was written.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// Each test slot runs once for every row its matching _data slot adds.
class TestProjectSave : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every row, failed ones included, so each row starts from empty singletons.
    void cleanup() { InstallationFixture::reset(); }

    // The save writes its text without building the document tree; its file must still be
    // the tree's compact text, byte for byte.
    void savedBytesAreTheDocumentTreesText_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::newRow("small installation") << "fixture";
        QTest::newRow("odd strings and every address kind") << "odd";
        QTest::newRow("several panels sharing numbers") << "panels";
        QTest::newRow("no maneuvers") << "no rules";
        QTest::newRow("empty kinds") << "empty kinds";
        QTest::newRow("facility without panels") << "facility only";
        QTest::newRow("empty store") << "empty";
    }

    void savedBytesAreTheDocumentTreesText()
    {
        QFETCH(QString, setup);
        EntityManager* store = EntityManager::instance();
        ManeuverManager* rules = ManeuverManager::instance();
        InstallationFixture::reset();
        // Four setups start from the fixture; empty kinds and facility only start from an empty
        // store, and empty adds nothing at all.
        if (setup == "fixture" || setup == "odd" || setup == "panels" || setup == "no rules")
            InstallationFixture::build();
        if (setup == "odd")
            addOddElements();
        if (setup == "panels") {
            store->addEntity(new Panel(5, QStringLiteral("Sixth"), 1), false);
            store->addEntity(new Device(0, 0, 2, QStringLiteral("panel 5"), 1, 1, 5, {0, 0}, {0, 0}), false);
            store->addEntity(new Zone(1, QStringLiteral("zone of 5"), 0, 1, 5), false);
        }
        if (setup == "no rules")
            rules->clear();
        // Empty kinds leaves most kinds with no elements at all: only a facility, one panel and
        // one maneuver.
        if (setup == "empty kinds" || setup == "facility only")
            store->addEntity(new Facility(0, QStringLiteral("Site")), false);
        if (setup == "empty kinds") {
            store->addEntity(new Panel(0, QStringLiteral("Panel 1"), 1), false);
            rules->addManeuver(new Maneuver(0, 0, QStringLiteral("alone"), 0, 0));
        }

        // The reference text is the document tree built from the stores and serialised compactly
        // by QJsonDocument, with the date removed.
        const QByteArray tree = withoutDate(QJsonDocument(ProjectFile::buildDocument()).toJson(QJsonDocument::Compact));
        if (setup == "odd") {
            // These parts are the escapes QJsonDocument gives a NUL and a lone high surrogate, a
            // cause address, and the wrapped effect command from addOddElements.
            for (const char* part : {"\\u0000nul", "\\ud800lone", "\"dev\":[1,20]", "\"cmd\":-19088744"})
                QVERIFY2(tree.contains(part), part);
        }
        // The streamed text from takeContents must equal the tree byte for byte before any file is
        // written.
        QCOMPARE(withoutDate(ProjectFile::documentText(ProjectFile::takeContents())), tree);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("saved.ktc"));
        EntityBuilder builder;
        QSignalSpy finished(&builder, &EntityBuilder::finished);
        // A threaded save with the compress flag off, so the file's bytes can be compared with the
        // tree directly.
        QVERIFY(builder.toFile(path, false));
        QVERIFY(finished.wait(60000));
        // A store without an installation writes no document its reader opens: the save
        // refuses it and writes nothing.
        const bool opens = setup != "empty";
        QCOMPARE(finished.at(0).at(0).value<EntityBuilder::Status>(),
                 opens ? EntityBuilder::Ok : EntityBuilder::ErrorWritingFile);
        QCOMPARE(withoutDate(readAll(path)), opens ? tree : QByteArray("<missing>"));
    }

    // A save writes the installation as it was when it was asked for: what changes while its
    // file is being written (an element deleted meanwhile too) stays out of the file.
    void editDuringSaveStaysOutOfTheFile_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("device renamed") << "rename";
        QTest::newRow("zone disabled") << "flags";
        QTest::newRow("device removed") << "remove";
        QTest::newRow("device added") << "add";
        QTest::newRow("maneuver renamed") << "rule";
        QTest::newRow("installation cleared") << "clear";
    }

    void editDuringSaveStaysOutOfTheFile()
    {
        QFETCH(QString, edit);
        InstallationFixture::build();
        EntityManager* store = EntityManager::instance();
        // Taken before the save is asked for. The file must equal this text even though the stores
        // differ when the write finally runs.
        const QByteArray atSave = withoutDate(QJsonDocument(ProjectFile::buildDocument()).toJson(QJsonDocument::Compact));

        // Every job thread held, so that the save's file work cannot begin before the edit.
        QThreadPool* threads = projectFileThreads();
        // Queues one blocking task per thread of the project file pool, so every thread waits on
        // go. The save's job can then start only after go is released.
        const int held = threads->maxThreadCount();
        QSemaphore go, done;
        for (int i = 0; i < held; ++i)
            threads->start([&go, &done] {
                go.acquire();
                done.release();
            });
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pressed.ktc"));
        EntityBuilder builder;
        QSignalSpy finished(&builder, &EntityBuilder::finished);
        // The save's job is queued behind the held tasks. Whatever the file ends up holding is
        // fixed at this call, before the edit below.
        QVERIFY(builder.toFile(path, false));

        // The fixture's device 1,0,0,1 is edited by the rename and remove rows. The other rows
        // touch zone 2,0,1, a new device, maneuver 0 or the whole installation.
        Entity* device = store->getEntity(QStringLiteral("1,0,0,1"));
        QVERIFY(device);
        if (edit == "rename")
            QVERIFY(store->setEntityData(device->getSource(), Entity::DescriptionChanged, QStringLiteral("renamed")));
        else if (edit == "flags")
            QVERIFY(store->setEntityData(QStringLiteral("2,0,1"), Entity::FlagsChanged, 0));
        else if (edit == "remove")
            QVERIFY(store->removeEntity(device, false, false));
        else if (edit == "add")
            QVERIFY(store->addEntity(new Device(0, 9, 2, QStringLiteral("added"), 1, 1, 0, {0, 0}, {0, 0}), false));
        else if (edit == "rule")
            ManeuverManager::instance()->getManeuver(0)->setDescription(QStringLiteral("renamed"));
        else if (edit == "clear")
            InstallationFixture::reset();
        // Confirms the edit really changed the stores. Otherwise the final comparison could not
        // catch an edit leaking into the file.
        QVERIFY(withoutDate(QJsonDocument(ProjectFile::buildDocument()).toJson(QJsonDocument::Compact)) != atSave);

        // Releases every held task. done receives one release per task, and the wait gives up
        // after 60 seconds.
        go.release(held);
        QVERIFY(done.tryAcquire(held, 60000));
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished.at(0).at(0).value<EntityBuilder::Status>(), EntityBuilder::Ok);
        // The file still equals the document as it stood when toFile was called.
        QCOMPARE(withoutDate(readAll(path)), atSave);
    }

    // Two panels that use the same loop, device and zone numbers come back each on its own
    // panel, whichever way the file is saved and opened.
    void twoPanelsComeBackOnTheirOwnPanels_data()
    {
        QTest::addColumn<bool>("threadedSave");
        QTest::addColumn<bool>("compress");
        QTest::addColumn<bool>("threadedOpen");
        // Eight rows: every mix of threaded or direct save, compress flag off or on, and threaded
        // or direct open.
        for (const bool threadedSave : {true, false}) {
            for (const bool compress : {false, true}) {
                for (const bool threadedOpen : {true, false}) {
                    const QByteArray tag = QByteArray(threadedSave ? "threaded" : "direct") + " save, "
                        + (compress ? "scrambled" : "plain") + ", " + (threadedOpen ? "threaded" : "direct") + " open";
                    QTest::newRow(tag.constData()) << threadedSave << compress << threadedOpen;
                }
            }
        }
    }

    void twoPanelsComeBackOnTheirOwnPanels()
    {
        QFETCH(bool, threadedSave);
        QFETCH(bool, compress);
        QFETCH(bool, threadedOpen);
        // Panels 0 and 1 share loop, device and zone numbers. The second field of a source is the
        // panel, as 2,0,1 and 2,1,1 show.
        InstallationFixture::buildTwoPanels();
        EntityManager* store = EntityManager::instance();
        // A zone group with a member on each panel, and an element only the second panel has.
        store->addEntity(new Group(1, QStringLiteral("zone 1 of each"), Defines::ZONE,
                                   {QStringLiteral("2,0,1"), QStringLiteral("2,1,1")}, 1),
                         false);
        store->addEntity(new Zone(7, QStringLiteral("Zone B7"), 0, 1, 1), false);
        // A full snapshot of the stores, compared again after the reopen.
        const QJsonObject before = InstallationFixture::contents();
        // Panel A holds zone A1, three devices and loop 6,0,0. Panel B holds both of its zones,
        // three devices and loop 6,1,0.
        const QStringList panelA{"Panel A",     "10.0.0.10",  "2,0,1 Zone A1", "1,0,0,1 smoke A 1",
                                 "1,0,0,2 smoke A 2", "1,0,0,3 smoke A 3", "6,0,0"};
        const QStringList panelB{"Panel B",   "10.0.0.11",       "2,1,1 Zone B1",   "2,1,7 Zone B7",
                                 "1,1,0,1 MCP B 1", "1,1,0,2 MCP B 2", "1,1,0,3 MCP B 3", "6,1,0"};
        QCOMPARE(panelState(0), panelA);
        QCOMPARE(panelState(1), panelB);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("two.ktc"));
        // The row picks the save route and compression. reset then empties the stores, so
        // everything checked afterwards comes from the file.
        QVERIFY(save(path, threadedSave, compress));
        InstallationFixture::reset();
        QCOMPARE(open(path, threadedOpen), EntityBuilder::Ok);

        QCOMPARE(panelState(0), panelA);
        QCOMPARE(panelState(1), panelB);
        // Exactly two panels come back, so the shared numbers neither merged nor split them.
        QCOMPARE(store->getCounter(Defines::PANEL), 2);
        // Group 0's members come from the fixture. Group 1 is the zone group added above, and each
        // of its members stays on its own panel.
        QCOMPARE(static_cast<Group*>(store->getGroup(0))->getMemberSources(), QStringList({"1,0,0,1", "1,1,0,1"}));
        QCOMPARE(static_cast<Group*>(store->getGroup(1))->getMemberSources(), QStringList({"2,0,1", "2,1,1"}));
        QCOMPARE(InstallationFixture::contents(), before);
    }

    // Each kind of element at its longest (a description of control characters, each written
    // as six bytes, and its numbers at their longest) adds no more to the document than the
    // project file's bound counts for it.
    void longestElementFitsItsShare_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("share");
        QTest::newRow("device") << "device" << filelimits::document::DeviceBytes;
        QTest::newRow("zone") << "zone" << filelimits::document::ZoneBytes;
        QTest::newRow("area") << "area" << filelimits::document::AreaBytes;
        QTest::newRow("group, without members") << "group" << filelimits::document::GroupBytes;
        QTest::newRow("virtual module") << "vmodule" << filelimits::document::VModuleBytes;
        QTest::newRow("maneuver") << "maneuver" << filelimits::document::ManeuverBytes;
        QTest::newRow("cause") << "cause" << filelimits::document::CauseBytes;
        QTest::newRow("effect") << "effect" << filelimits::document::EffectBytes;
        QTest::newRow("panel") << "panel" << filelimits::document::PanelBytes;
    }

    // The base installation uses panel 31, area 249, zone 999 and maneuver 4095, so each reference
    // the new element makes is written with its longest numbers.
    void longestElementFitsItsShare()
    {
        QFETCH(QString, kind);
        QFETCH(qint64, share);
        InstallationFixture::reset();
        EntityManager* store = EntityManager::instance();
        ManeuverManager* rules = ManeuverManager::instance();
        store->addEntity(new Facility(0, QStringLiteral("Site")), false);
        store->addEntity(new Panel(31, QStringLiteral("Panel"), 1), false);
        store->addEntity(new Area(249, QStringLiteral("Area"), 1), false);
        store->addEntity(new Zone(999, QStringLiteral("Zone"), 249, 1, 31), false);
        rules->addManeuver(new Maneuver(4095, 0, QStringLiteral("Rule"), 1, 1));
        // Measured before the element is added, so the difference counts only the element and any
        // separator it brings.
        const qsizetype before = ProjectFile::documentText(ProjectFile::takeContents()).size();
        const QString text(Defines::MAX_DESCRIPTION_LENGTH, QChar(1));
        // int(0x80000000) is -2147483648, eleven characters, the longest decimal an int can take.
        const int flags = int(0x80000000);
        bool added = false;
        if (kind == "device")
            added = store->addEntity(new Device(15, 249, 8, text, 999, flags, 31, {12, 3}, {80, 2}), false);
        else if (kind == "zone")
            added = store->addEntity(new Zone(998, text, 249, flags, 31), false);
        else if (kind == "area")
            added = store->addEntity(new Area(248, text, flags), false);
        else if (kind == "group")
            added = store->addEntity(new Group(249, text, Defines::DEVICE, {}, flags), false);
        else if (kind == "vmodule")
            added = store->addEntity(new VModule(249, text, flags), false);
        else if (kind == "maneuver")
            added = rules->addManeuver(new Maneuver(4094, 0, text, flags, 1));
        else if (kind == "cause")
            added = rules->addCause(new Cause(4095, 4095, {1, 1}, {Defines::DEVICE, 31, 15, 250}, 250, flags));
        else if (kind == "effect")
            added = rules->addEffect(new Effect(4095, 4095, {Defines::DEVICE, 31, 15, 250}, flags, 600));
        else if (kind == "panel")
            added = store->addEntity(new Panel(30, QString(Defines::MAX_PANEL_NAME_LENGTH, QChar(1)), flags), false);
        // An add that was refused would measure nothing, so the row fails here first.
        QVERIFY(added);
        const qsizetype grown = ProjectFile::documentText(ProjectFile::takeContents()).size() - before;
        // On failure, the message reports the measured growth in bytes.
        QVERIFY2(grown <= share, qPrintable(QStringLiteral("%1 bytes").arg(grown)));
    }

    // A description may begin with U+FEFF: every element and rule keeps it through a save and
    // an open, as the installer typed it.
    void leadingByteOrderMarkIsKept_data()
    {
        QTest::addColumn<bool>("threaded");
        QTest::addColumn<bool>("compress");
        QTest::newRow("threaded, plain") << true << false;
        QTest::newRow("threaded, scrambled") << true << true;
        QTest::newRow("direct, plain") << false << false;
    }

    void leadingByteOrderMarkIsKept()
    {
        QFETCH(bool, threaded);
        QFETCH(bool, compress);
        InstallationFixture::build();
        EntityManager* store = EntityManager::instance();
        ManeuverManager* rules = ManeuverManager::instance();
        // U+FEFF stands at position zero of the text, and it must still be there after the reopen.
        const QString text = QChar(0xFEFF) + QStringLiteral("front");
        QVERIFY(store->getDevices().constFirst()->setDescription(text));
        QVERIFY(store->getGroup(0)->setDescription(text));
        // The zone's mark sits at the end instead, so a mark elsewhere in the text is kept as
        // well.
        QVERIFY(store->getZone(0, 1)->setDescription(QStringLiteral("mid") + QChar(0xFEFF)));
        rules->getManeuver(0)->setDescription(text);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("marks.ktc"));
        QVERIFY(save(path, threaded, compress));
        InstallationFixture::reset();
        // Any status except ErrorProcessingData lets the row go on; the descriptions compared
        // below decide the rest.
        QVERIFY(open(path, threaded) != EntityBuilder::ErrorProcessingData);
        QCOMPARE(store->getDevices().constFirst()->getDescription(), text);
        QCOMPARE(store->getGroup(0)->getDescription(), text);
        QCOMPARE(store->getZone(0, 1)->getDescription(), QStringLiteral("mid") + QChar(0xFEFF));
        // Checked first, so the next line never reads through a null maneuver.
        QVERIFY(rules->getManeuver(0));
        QCOMPARE(rules->getManeuver(0)->getDescription(), text);
    }

    // A document larger than any project file is refused by every save before the file is
    // touched, with the reason: the file it would replace still opens.
    void oversizedDocumentLeavesTheFile_data()
    {
        QTest::addColumn<bool>("threaded");
        QTest::addColumn<bool>("compress");
        QTest::newRow("threaded, plain") << true << false;
        QTest::newRow("threaded, scrambled") << true << true;
        QTest::newRow("direct, plain") << false << false;
        QTest::newRow("direct, scrambled") << false << true;
    }

    void oversizedDocumentLeavesTheFile()
    {
        QFETCH(bool, threaded);
        QFETCH(bool, compress);
        InstallationFixture::build();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kept.ktc"));
        // A first, valid save writes the file that the refused save must leave intact.
        QVERIFY(save(path, threaded, compress));
        const QByteArray kept = readAll(path);
        // An element made with a description of this length (the setter refuses it) reaches
        // the store; JSON writes each of these characters as six bytes. The save names the
        // description.
        QVERIFY(EntityManager::instance()->addEntity(
            new Area(7, QString(qsizetype(filelimits::document::MaxBytes / 6 + 1), QChar(1)), 1), false));
        // The area added above holds MaxBytes / 6 + 1 characters at six bytes each, so it always
        // exceeds MaxBytes. With a MaxBytes of 60, for example, 11 characters give 66 bytes.
        QString reason;
        QVERIFY(!save(path, threaded, compress, &reason));
        // The area stored as number 7 is named Area 8 in the reason, so the reason counts from
        // one.
        QVERIFY2(reason.contains(QStringLiteral("Area 8: its description has")), qPrintable(reason));
        QCOMPARE(readAll(path), kept);
        // The directory holds only the earlier file, so the refused save left no partial or side
        // file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.ktc")});
    }

    // What the reader would refuse is refused by every save before the file is touched, with
    // the reader's reason: the file it would replace still opens.
    void saveRefusesWhatItsReaderRefuses_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("threaded");
        QTest::addColumn<QString>("reason");
        // Each reason is the exact expected text. Stored numbers appear one higher: Area 7 becomes
        // Area 8, Maneuver 0 becomes Maneuver 1, Effect 1 and Cause 1 become Effect 2 and Cause 2.
        const QString tooLong = QStringLiteral("Area 8: its description has %1 characters, more than the %2 an "
                                               "installation keeps.")
                                    .arg(Defines::MAX_DESCRIPTION_LENGTH + 1)
                                    .arg(Defines::MAX_DESCRIPTION_LENGTH);
        // Group 1 is reported as Group 2. Its member 1,3,0,2 reads as panel 4 and loop 1, one
        // above the source's 3 and 0, while the device number 2 stays as it is.
        const QString offPanel = QStringLiteral("Group 2 lists the member Device 2 of loop 1 of panel 4, which lies on a "
                                                "panel the file does not hold.");
        // Every reason is checked on both routes, giving fourteen rows.
        for (const bool threaded : {true, false}) {
            const char* way = threaded ? "threaded" : "direct";
            QTest::addRow("%s, group member on a panel not held", way) << "member" << threaded << offPanel;
            QTest::addRow("%s, description too long", way) << "description" << threaded << tooLong;
            QTest::addRow("%s, no installation", way) << "empty" << threaded << "There is no installation to save.";
            QTest::addRow("%s, maneuver description too long", way)
                << "maneuver" << threaded
                << QStringLiteral("Maneuver 1: its description has %1 characters, more than the %2 an installation keeps.")
                       .arg(Defines::MAX_DESCRIPTION_LENGTH + 1)
                       .arg(Defines::MAX_DESCRIPTION_LENGTH);
            QTest::addRow("%s, effect delay past the limit", way)
                << "delay" << threaded << "Effect 2: its delay of 601 seconds is outside 0 to 600.";
            QTest::addRow("%s, effect naming no element", way)
                << "effect element" << threaded << "Effect 2 cannot be kept: it names no element.";
            QTest::addRow("%s, cause of no event", way) << "cause event" << threaded << "Cause 2 cannot be kept: it names no event.";
        }
    }

    void saveRefusesWhatItsReaderRefuses()
    {
        QFETCH(QString, setup);
        QFETCH(bool, threaded);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kept.ktc"));
        // The earlier file is plain text, not a project; only its bytes are checked afterwards.
        const QByteArray kept("earlier file");
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write(kept) == kept.size());
        earlier.close();

        InstallationFixture::build();
        EntityManager* store = EntityManager::instance();
        // Each setup adds one thing the reader refuses to an otherwise valid fixture. Any other
        // setup, here empty, resets the stores instead.
        if (setup == "member")
            QVERIFY(store->addEntity(new Group(1, QStringLiteral("far"), Defines::DEVICE, {QStringLiteral("1,3,0,2")}, 1),
                                     false));
        else if (setup == "description")
            QVERIFY(store->addEntity(new Area(7, QString(Defines::MAX_DESCRIPTION_LENGTH + 1, QLatin1Char('a')), 1), false));
        else if (setup == "maneuver")
            ManeuverManager::instance()->getManeuver(0)->setDescription(QString(Defines::MAX_DESCRIPTION_LENGTH + 1, 'm'));
        else if (setup == "delay")
            QVERIFY(ManeuverManager::instance()->addEffect(
                new Effect(1, 0, {Defines::ZONE, 0, 1}, 0x01000000, Defines::MAX_EFFECT_DELAY + 1)));
        else if (setup == "effect element")
            QVERIFY(ManeuverManager::instance()->addEffect(new Effect(1, 0, {}, 0x01000000, 0)));
        else if (setup == "cause event")
            QVERIFY(ManeuverManager::instance()->addCause(new Cause(1, 0, {}, {Defines::ZONE, 0, 1}, 1, 0)));
        else
            InstallationFixture::reset();

        QString told;
        // Always saved with the compress flag on; the row decides threaded or direct.
        QVERIFY(!save(path, threaded, true, &told));
        QCOMPARE(told, reason);
        QCOMPARE(readAll(path), kept);
        // The directory holds only the earlier file, so nothing was written next to it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.ktc")});
    }

    // A facility of one panel 0 is written as it always was, byte for byte: files written
    // before and the readers of them are unaffected.
    void onePanelDocumentIsUnchanged_data()
    {
        QTest::addColumn<bool>("threaded");
        QTest::newRow("threaded save") << true;
        QTest::newRow("direct save") << false;
    }

    void onePanelDocumentIsUnchanged()
    {
        QFETCH(bool, threaded);
        InstallationFixture::build();
        // The members are listed as 2,0,2 before 2,0,1, and the reference file records how the
        // save writes such a group.
        EntityManager::instance()->addEntity(
            new Group(1, QStringLiteral("zones"), Defines::ZONE, {QStringLiteral("2,0,2"), QStringLiteral("2,0,1")}, 1),
            false);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("one.ktc"));
        QVERIFY(save(path, threaded, false));
        // Compared without date and version against the reference file, which is trimmed of
        // surrounding whitespace such as a final newline.
        QCOMPARE(withoutDateAndVersion(readAll(path)),
                 readAll(QStringLiteral(VYR_FACILITY_TEST_DATA "/onepanel-project.json")).trimmed());
    }
};

// Runs the slots under a QCoreApplication without a GUI; the signal spies' waits need its event
// loop.
QTEST_GUILESS_MAIN(TestProjectSave)
#include "tst_projectsave.moc"
