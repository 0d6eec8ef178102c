/*
 * Qt Test cases for EntityMgrBridge, the singleton the screens reach the entity store through.
 * Each test function starts from docfixture's small installation. The tests assert on what the
 * bridge returns, on the refusal text it keeps in addRefusal, and on the signals caught by
 * QSignalSpy. They also compare the store's text before and after an operation. Export and import
 * jobs either write files into a temporary directory or hand their bytes over through
 * dataAvailable.
 */
#include <QJsonArray>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/json.h"
#include "docfixture.h"
#include "entities/device.h"
#include "entities/entitymanager.h"
#include "entities/panel.h"
#include "entities/zone.h"
#include "facility/entitymgrbridge.h"
#include "maneuvers/cause.h"
#include "maneuvers/effect.h"
#include "maneuvers/maneuvermanager.h"
#include "undateddocument.h"

class TestBridge : public QObject
{
    Q_OBJECT

private:
    // Holds the exported files and is removed together with the test object.
    QTemporaryDir dir;
    // Taken once, when the test object is made. bridgeOutlivesADestroyedQmlEngine checks that this
    // same instance survives a QML engine.
    EntityMgrBridge *bridge = EntityMgrBridge::instance();

private slots:
    // Runs before every test function and every data row, so no row sees what an earlier one
    // added, removed or copied.
    void init() { docfixture::smallInstallation(); }
    // Runs once after the last test and leaves the store empty.
    void cleanupTestCase() { docfixture::clearAll(); }

    void storeMethodsAnswerForTheScreens()
    {
        // An address the installation holds gives that element's record. One it does not hold, as
        // on the next check but one, gives an empty object.
        const QJsonObject device = bridge->getEntity("1,0,1,5");
        QCOMPARE(device.value("id").toInt(), 4);
        QCOMPARE(device.value("entityType").toInt(), int(Defines::DEVICE));
        QCOMPARE(device.value("panel").toInt(), 0);
        QVERIFY(bridge->getEntity("1,0,9,9").isEmpty());
        // Kind NONE names nothing: setFlags answers 0 and getFlags an empty object.
        QCOMPARE(bridge->setFlags(Defines::NONE, QJsonObject{{"enabled", true}}), 0);
        QVERIFY(bridge->getFlags(Defines::NONE, 1).isEmpty());
        // The optional further arguments do not change the answer here, which is 2 each time.
        QCOMPARE(bridge->getFreeId(Defines::DEVICE), 2);
        QCOMPARE(bridge->getFreeId(Defines::DEVICE, 0), 2);
        QCOMPARE(bridge->getFreeId(Defines::DEVICE, 0, 0), 2);
        QCOMPARE(bridge->getFreeId(Defines::DEVICE, 0, 0, 0), 2);
        QVERIFY(!bridge->isIdFree(Defines::AREA, 1));
        // Panel 0 exists and can be reset. Panel 5 does not, so its reset fails.
        QVERIFY(bridge->resetPanelSlots(0));
        QVERIFY(!bridge->resetPanelSlots(5));
        // The readable name is matched exactly, its spacing included.
        QCOMPARE(bridge->toHumanReadable("1,0,0,1"), QString("Device 1, Loop 1 , Panel 1"));
        QVERIFY(bridge->removeEntity("1,0,0,1"));
        // The device is gone after the first removal, so the second one fails.
        QVERIFY(!bridge->removeEntity("1,0,0,1"));
    }

    // Putting a panel's settings back to their defaults is a change of the installation, told
    // once; when they are the defaults already it changes and tells nothing.
    void panelBlocksResetIsToldOnce()
    {
        EntityManager *store = EntityManager::instance();
        // Writes panel 0's record through the bridge before its settings block is edited.
        QVERIFY(bridge->addEntity(QJsonObject{{"panel", 0}, {"txt", "Main"}, {"flags", 1}}));
        // Gives the gui block a timeout of 99 so that the reset has something to change.
        QVERIFY(store->getPanel(0)->setSlot("gui", Json(QJsonObject{{"timeout", 99}})));
        const QJsonValue edited = bridge->getEntity("7,0").value("slots");
        // The spy is made after the edits, so only the reset's signals are counted.
        QSignalSpy changed(store, &EntityManager::dataChanged);
        QVERIFY(bridge->resetPanelSlots(0));
        QCOMPARE(changed.count(), 1);
        QVERIFY(bridge->getEntity("7,0").value("slots") != edited);
        // The blocks are defaults now, so the second reset succeeds without a signal and the count
        // stays at 1.
        QVERIFY(bridge->resetPanelSlots(0));
        QCOMPARE(changed.count(), 1);
        // An unknown panel is refused and tells nothing.
        QVERIFY(!bridge->resetPanelSlots(5));
        QCOMPARE(changed.count(), 1);
    }

    // The editors show why the store refused what they sent; a refused record changes nothing.
    void refusalsReachTheScreensWithTheirReason()
    {
        EntityManager *store = EntityManager::instance();
        // The store's text before the refusals, compared again once all three have been made.
        const QString before = undatedStoreText();
        // Group 2 is not of kind 5, so the record is refused and addRefusal holds the reason.
        QVERIFY(!bridge->addEntity(QJsonObject{{"group", 2}, {"type", 5}, {"txt", "renamed"}}));
        QVERIFY2(bridge->addRefusal().contains("not of kind 5"), qPrintable(bridge->addRefusal()));
        // A list of one list is built by appending: braces around one list may copy it instead.
        QVERIFY(!bridge->addEntity(QJsonObject{{"group", 2}, {"type", 1}, {"ent", QJsonArray() << QJsonArray{0, 9}}}));
        // The refusal names the member just as it was written, [0,9].
        QVERIFY2(bridge->addRefusal().contains("[0,9]: The item names no element"), qPrintable(bridge->addRefusal()));
        // This call answers with an error code rather than a text. groupErrorToString gives the
        // text the screens show for that code.
        QCOMPARE(bridge->addEntityInGroup(2, "xyz"), Group::NoElement);
        QCOMPARE(bridge->groupErrorToString(Group::NoElement), QString("The item names no element of the installation"));
        QCOMPARE(undatedStoreText(), before);

        // The same group with kind 1 and flags is accepted and clears the refusal text. The record
        // has no "ent", and the group keeps its two members.
        QVERIFY(bridge->addEntity(QJsonObject{{"group", 2}, {"type", 1}, {"txt", "renamed"}, {"flags", 1}}));
        QCOMPARE(bridge->addRefusal(), QString());
        QCOMPARE(store->getGroup(2)->getDescription(), QString("renamed"));
        QCOMPARE(store->getGroup(2)->getMemberSources().size(), 2);
    }

    // The loop screen's copy of loop 1 (zone 1 on its devices) goes onto a loop of its own
    // panel only. Its new zone and area take no number a rule names, whether or not the
    // installation holds the element: a rule on it would act on the copy. A remote cause from a
    // panel the installation does not hold names none of its numbers; one from its other panel
    // names that panel's zone, and the installation's area. A refusal writes nothing and tells
    // no change.
    void loopCopyThroughTheBridge_data()
    {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QStringList>("rules"); // records as a file holds them
        QTest::addColumn<bool>("secondPanel");  // a zone on panel 2 besides
        QTest::addColumn<int>("zone");          // the copy's, on panel 1
        QTest::addColumn<int>("area");
        QTest::addColumn<QString>("refusal"); // empty: copied

        const QString noLoop = "The copy names no loop of panel 1 to copy onto: nothing was copied.";
        // None of these destination strings names a loop of panel 1. Each is refused with noLoop,
        // and zone and area are not read.
        for (const char *destination : {"", "garbage", "1,0,1,5", "6,1,4", "6,4"})
            QTest::addRow("onto \"%s\"", destination) << destination << QStringList() << false << -1 << -1 << noLoop;
        // The installation holds zones 1 and 2, areas 1 and 2.
        QTest::newRow("onto a loop without devices") << "6,0,4" << QStringList() << false << 2 << 2 << QString();
        // The rules name zones 2 and 3 and area 2, so the copy's zone skips to 4 and its area to
        // 3.
        QTest::newRow("a cause and an effect on the lowest free zones, an effect on the lowest free area")
            << "6,0,4"
            << QStringList({R"({"cause_id":10,"man_id":0,"evt":[1,0],"remote":0,"zone":2})",
                            R"({"effect_id":10,"man_id":0,"cmd":1,"zone":3})",
                            R"({"effect_id":11,"man_id":0,"cmd":1,"area":2})"})
            << false << 4 << 3 << QString();
        // Only area 2 is named, so the zone stays 2 and the area moves to 3.
        QTest::newRow("a cause on the lowest free area")
            << "6,0,4" << QStringList({R"({"cause_id":10,"man_id":0,"evt":[1,0],"remote":0,"area":2})"}) << false
            << 2 << 3 << QString();
        // Panel 5 is not held, so these numbers name nothing of this installation and zone 2 and
        // area 2 stay free.
        QTest::newRow("remote causes from a panel the installation does not hold")
            << "6,0,4"
            << QStringList({R"({"cause_id":10,"man_id":0,"evt":[1,0],"remote":5,"zone":2})",
                            R"({"cause_id":11,"man_id":0,"evt":[1,0],"remote":5,"area":2})"})
            << false << 2 << 2 << QString();
        // The other panel is held, and secondPanel gives it a zone. Zone 2 then names that panel's
        // zone, leaving panel 1's zone 2 free. Area 2 is the installation's, so the area moves to
        // 3.
        QTest::newRow("remote causes from the installation's other panel")
            << "6,0,4"
            << QStringList({R"({"cause_id":10,"man_id":0,"evt":[1,0],"remote":1,"zone":2})",
                            R"({"cause_id":11,"man_id":0,"evt":[1,0],"remote":1,"area":2})"})
            << true << 2 << 3 << QString();
    }

    void loopCopyThroughTheBridge()
    {
        QFETCH(QString, destination);
        QFETCH(QStringList, rules);
        QFETCH(bool, secondPanel);
        QFETCH(int, zone);
        QFETCH(int, area);
        QFETCH(QString, refusal);
        EntityManager *store = EntityManager::instance();
        ManeuverManager *rulesTable = ManeuverManager::instance();
        for (const QString &text : rules) {
            const Json record(text);
            // A record with cause_id becomes a Cause, any other record an Effect.
            QVERIFY(record.object().contains("cause_id") ? rulesTable->addCause(new Cause(record))
                                                         : rulesTable->addEffect(new Effect(record)));
        }
        if (secondPanel)
            docfixture::zone(0, 0, "Panel 2 hall", 1, 1);
        // Taken after the rules and the extra zone are in, so only the copy's own writes can
        // differ.
        const QString before = undatedStoreText();
        QSignalSpy changed(store, &EntityManager::dataChanged);
        // duplicateEntity returns true exactly when the row expects no refusal.
        QCOMPARE(bridge->duplicateEntity("6,0,0", destination), refusal.isEmpty());
        QCOMPARE(bridge->addRefusal(), refusal);
        // On a refusal, the store text and the signal count must both be unchanged.
        if (!refusal.isEmpty()) {
            QCOMPARE(undatedStoreText(), before);
            QCOMPARE(changed.count(), 0);
            return;
        }
        QVERIFY(!changed.isEmpty());
        // The two copied devices are read back on the destination loop, and each must carry the
        // copy's zone.
        for (const QString &copied : {"1,0,4,1", "1,0,4,2"}) {
            const auto *device = static_cast<const Device *>(store->getEntity(copied));
            QVERIFY2(device, qPrintable(copied));
            QCOMPARE(device->getZone(), zone);
        }
        // The copy's zone must lie in the area the row expects.
        QCOMPARE(store->getZone(0, zone)->getArea(), area);
    }

    void targetPathsGetTheirExtension_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("path");
        QTest::newRow("workbook added") << QUrl::fromLocalFile("/tmp/plan") << ".xlsx" << "/tmp/plan.xlsx";
        // The extension is added only when the path does not already contain it. The match is
        // case-sensitive: ".xlsx.bak" stays as it is, while ".XLSX" gets ".xlsx" appended.
        QTest::newRow("workbook contained") << QUrl::fromLocalFile("/tmp/plan.xlsx.bak") << ".xlsx"
                                            << "/tmp/plan.xlsx.bak";
        QTest::newRow("workbook case matters") << QUrl::fromLocalFile("/tmp/plan.XLSX") << ".xlsx"
                                               << "/tmp/plan.XLSX.xlsx";
        QTest::newRow("report added") << QUrl::fromLocalFile("/tmp/plan") << ".pdf" << "/tmp/plan.pdf";
        QTest::newRow("report contained") << QUrl::fromLocalFile("/tmp/plan.pdf.old") << ".pdf" << "/tmp/plan.pdf.old";
        // A URL that is not a local file gets the extension appended to its plain text.
        QTest::newRow("not a local file") << QUrl("plan") << ".pdf" << "plan.pdf";
        // An empty extension leaves the path unchanged.
        QTest::newRow("import adds nothing") << QUrl::fromLocalFile("/tmp/plan") << "" << "/tmp/plan";
    }
    void targetPathsGetTheirExtension()
    {
        QFETCH(QUrl, url);
        QFETCH(QString, extension);
        QTEST(EntityMgrBridge::targetPath(url, extension), "path");
    }

    void jobsRelayThroughTheBridge_data()
    {
        QTest::addColumn<QString>("job");
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<QList<int>>("progress");
        QTest::addColumn<bool>("data");
        QTest::newRow("workbook to file") << "exportXlsx" << true << QList<int>{5} << false;
        QTest::newRow("workbook in memory") << "exportXlsx" << false << QList<int>{5} << true;
        // Progress values are relayed in order and unchanged, the repeated 50 included.
        QTest::newRow("report to file") << "exportPdf" << true << QList<int>{10, 20, 30, 40, 50, 50, 60, 70, 80, 90}
                                        << false;
        QTest::newRow("report in memory") << "exportPdf" << false << QList<int>{10, 20, 30, 40, 50, 50, 60, 70, 80, 90}
                                          << true;
    }
    void jobsRelayThroughTheBridge()
    {
        QFETCH(QString, job);
        QFETCH(bool, withFile);
        QSignalSpy progress(bridge, &EntityMgrBridge::progress);
        QSignalSpy finished(bridge, &EntityMgrBridge::finished);
        QSignalSpy data(bridge, &EntityMgrBridge::dataAvailable);
        // An empty URL makes the job hand its bytes through dataAvailable instead of writing a
        // file.
        const QUrl url = withFile ? QUrl::fromLocalFile(dir.filePath(job)) : QUrl();
        const bool started = job == "exportXlsx" ? bridge->exportXlsx(url) : bridge->exportPdf(url);
        QVERIFY(started);
        // Only file jobs are awaited. An in-memory job must already have emitted finished when the
        // call returns, since the count is checked at once.
        if (withFile)
            QVERIFY(finished.wait(120000));
        QCOMPARE(finished.size(), 1);
        // The first argument of finished is 0 on success and 1 for the failed import below.
        QCOMPARE(finished.at(0).at(0).toInt(), 0);
        QList<int> values;
        for (const QList<QVariant> &args : std::as_const(progress))
            values << args.at(0).toInt();
        QTEST(values, "progress");
        QTEST(!data.isEmpty(), "data");
        if (withFile)
            QVERIFY(QFile::exists(dir.filePath(job) + (job == "exportXlsx" ? ".xlsx" : ".pdf")));
    }

    void importTakesBytesOnlyWithoutUrl()
    {
        QSignalSpy data(bridge, &EntityMgrBridge::dataAvailable);
        // The export to memory yields workbook bytes. The store is then emptied so that the import
        // has to rebuild it.
        QVERIFY(bridge->exportXlsx(QUrl()));
        const QByteArray bytes = data.at(0).at(0).toByteArray();
        docfixture::clearAll();

        QSignalSpy finished(bridge, &EntityMgrBridge::finished);
        // Empty URL and no bytes: the file way, with an empty path.
        QVERIFY(!bridge->importXlsx(QUrl()));
        QCOMPARE(finished.size(), 1);
        // The failure is told through finished, with 1, before importXlsx returns.
        QCOMPARE(finished.at(0).at(0).toInt(), 1);
        QVERIFY(bridge->importXlsx(QUrl(), bytes));
        QCOMPARE(finished.size(), 2);
        QCOMPARE(finished.at(1).at(0).toInt(), 0);
        // The bytes rebuilt the installation: it counts 3 devices again.
        QCOMPARE(EntityManager::instance()->getCounter(Defines::DEVICE), 3);
    }

    void bridgeOutlivesADestroyedQmlEngine()
    {
        // Lets QML reach the bridge as a singleton made by provider.
        qmlRegisterSingletonType<EntityMgrBridge>("EntityMgrBridge", 1, 0, "EntityMgrBridge", &EntityMgrBridge::provider);
        QPointer<EntityMgrBridge> kept(EntityMgrBridge::instance());
        {
            // The engine is scoped so that it is destroyed before the checks after the block.
            QQmlEngine engine;
            QQmlComponent component(&engine);
            component.setData("import QtQml 2.15\nimport EntityMgrBridge 1.0\n"
                              "QtObject { property int free: EntityMgrBridge.getFreeId(3) }",
                              QUrl());
            std::unique_ptr<QObject> object(component.create());
            QVERIFY2(object, qPrintable(component.errorString()));
            // The QML property reads getFreeId through the singleton and must see 2.
            QCOMPARE(object->property("free").toInt(), 2);
        }
        // Destroying the engine did not delete the bridge: the QPointer is still set, and
        // instance() returns the same object, which still answers.
        QVERIFY(kept);
        QCOMPARE(EntityMgrBridge::instance(), kept.data());
        QCOMPARE(EntityMgrBridge::instance()->getFreeId(Defines::AREA), 2);
    }
};

// Generates main, which makes the application object and runs every private slot as a test.
QTEST_MAIN(TestBridge)
#include "tst_bridge.moc"
