#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>
#include <QUrl>

#include <algorithm>

#include "core/defines.h"
#include "core/filelimits.h"
#include "core/json.h"
#include "core/languagemgr.h"
#include "core/settings.h"
#include "docfixture.h"
#include "entities/area.h"
#include "entities/device.h"
#include "entities/entitymanager.h"
#include "entities/facility.h"
#include "entities/group.h"
#include "entities/loop.h"
#include "entities/panel.h"
#include "entities/vmodule.h"
#include "entities/zone.h"
#include "facility/entitybuilder.h"
#include "facility/entitymgrbridge.h"
#include "facility/projectfile.h"
#include "facility/xlsxlayout.h"
#include "facility/xlsxread.h"
#include "facility/xlsxmgr.h"
#include "facility/xlsxplan.h"
#include "facility/xlsxwrite.h"
#include "maneuvers/cause.h"
#include "maneuvers/effect.h"
#include "maneuvers/incident.h"
#include "maneuvers/incidentmanager.h"
#include "maneuvers/maneuver.h"
#include "maneuvers/maneuvermanager.h"
#include "maneuvers/rulerecords.h"
#include "testtranslations.h"
#include "undateddocument.h"
#include "workbookprobe.h"

namespace {

QByteArray exportBytes()
{
    XlsxMgr mgr;
    QByteArray bytes;
    QObject::connect(&mgr, &XlsxMgr::dataAvailable, [&bytes](const QByteArray &ba) { bytes = ba; });
    mgr.toFile(QString());
    return bytes;
}

// Runs one import, from bytes or from a file, and returns its status; *reason gets the
// reason the installer is shown, *leftOut what the import reported left out, *notes its notes.
int importWorkbook(const QByteArray &bytes, const QString &path = QString(), QString *reason = nullptr,
                   QList<QVariantList> *leftOut = nullptr, QStringList *notes = nullptr)
{
    XlsxMgr mgr;
    QSignalSpy finished(&mgr, &XlsxMgr::finished);
    QSignalSpy reported(&mgr, &XlsxMgr::rowsLeftOut);
    QSignalSpy told(&mgr, &XlsxMgr::importNotes);
    mgr.setBuffer(bytes);
    const bool started = mgr.fromFile(path);
    if (!path.isEmpty() && started)
        finished.wait(120000);
    if (finished.size() != 1)
        return -1;
    if (reason)
        *reason = mgr.errorString();
    if (leftOut)
        *leftOut = reported;
    if (notes)
        *notes = told.isEmpty() ? QStringList() : told.constLast().at(0).toStringList();
    return int(finished.at(0).at(0).value<XlsxMgr::Status>());
}

// An installation's document, one indented line each, without what a save stamps on it.
QStringList documentLines(QJsonObject document)
{
    document = withoutDate(document);
    QJsonObject settings = document.value(QStringLiteral("settings")).toObject();
    settings.remove(QStringLiteral("version"));
    document.insert(QStringLiteral("settings"), settings);
    return QString::fromUtf8(QJsonDocument(document).toJson()).split(QLatin1Char('\n'));
}

// The document with each panel's causes and effects numbered from 0 in the order of their
// numbers, as a workbook read numbers them.
QJsonObject rulesNumberedFromZero(QJsonObject document)
{
    QJsonObject panels = document.value(QStringLiteral("panels")).toObject();
    for (auto panel = panels.begin(); panel != panels.end(); ++panel) {
        QJsonObject content = panel.value().toObject();
        QJsonObject rules = content.value(QStringLiteral("maneuvers")).toObject();
        for (const QString kind : {QStringLiteral("causes"), QStringLiteral("effects")}) {
            const QJsonObject numbered = rules.value(kind).toObject();
            QList<int> numbers;
            for (const QString &key : numbered.keys())
                numbers << key.toInt();
            std::sort(numbers.begin(), numbers.end());
            QJsonObject renumbered;
            for (int n : numbers)
                renumbered.insert(QString::number(renumbered.size()), numbered.value(QString::number(n)));
            if (!numbered.isEmpty())
                rules.insert(kind, renumbered);
        }
        if (!rules.isEmpty())
            content.insert(QStringLiteral("maneuvers"), rules);
        panel.value() = content;
    }
    document.insert(QStringLiteral("panels"), panels);
    return document;
}

// The document with each group's members in one order: a workbook lists them by their rows.
QJsonObject membersSorted(QJsonObject document)
{
    QJsonObject groups = document.value(QStringLiteral("groups")).toObject();
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        QJsonObject group = it.value().toObject();
        const QJsonArray listed = group.value(QStringLiteral("ent")).toArray();
        QList<QJsonValue> members(listed.begin(), listed.end());
        const auto text = [](const QJsonValue &v) { return QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact); };
        std::sort(members.begin(), members.end(), [&text](const QJsonValue &a, const QJsonValue &b) { return text(a) < text(b); });
        QJsonArray sorted;
        for (const QJsonValue &v : members)
            sorted.append(v);
        group.insert(QStringLiteral("ent"), sorted);
        it.value() = group;
    }
    document.insert(QStringLiteral("groups"), groups);
    return document;
}

// The rules held, one line each: maneuvers with their logic, causes and effects with their
// numbers and every value a workbook carries.
QStringList ruleLines()
{
    ManeuverManager *rules = ManeuverManager::instance();
    QStringList lines;
    for (const Maneuver *m : rules->getManeuvers()) {
        lines << QStringLiteral("maneuver %1 \"%2\" type %3").arg(m->getId()).arg(m->getDescription()).arg(m->getType());
        for (const Cause *c : rules->getCauses(m->getId(), true)) {
            QStringList event;
            for (int n : c->getEvt())
                event << QString::number(n);
            lines << QStringLiteral(" cause %1 on %2 event %3 count %4%5")
                         .arg(c->getCauseId())
                         .arg(c->getSourceText(), event.join(','))
                         .arg(c->getCounter())
                         .arg(c->isLogicNot() ? QStringLiteral(" not") : QString());
        }
        for (const Effect *e : rules->getEffects(m->getId(), true)) {
            lines << QStringLiteral(" effect %1 on %2 type %3 delay %4")
                         .arg(e->getEffectId())
                         .arg(e->getSourceText())
                         .arg(e->getType())
                         .arg(e->getDelay());
        }
    }
    return lines;
}

EntityManager *store()
{
    return EntityManager::instance();
}

ManeuverManager *rules()
{
    return ManeuverManager::instance();
}

// One value of the installation, as a row of cellsTypedInASpreadsheetProgram names it:
// "disabled <source>", "class <device source>", "groups <source>", "logic <maneuver>",
// "disabled maneuver <id>", "event <source of a cause>" (with " not" when negated),
// "effects <maneuver>" (their types), "maneuvers" (their descriptions); "absent" for an element or maneuver not held.
QString probed(const QString &probe)
{
    const QStringList words = probe.split(' ');
    const QString last = words.constLast();
    if (probe == "maneuvers") {
        QStringList descriptions;
        for (const Maneuver *m : rules()->getManeuvers())
            descriptions << m->getDescription();
        return descriptions.join(';');
    }
    const auto joined = [](const QList<int> &numbers) {
        QStringList texts;
        for (int n : numbers)
            texts << QString::number(n);
        return texts.join(',');
    };
    if (words.at(0) == "disabled" && words.at(1) == "maneuver") {
        const Maneuver *m = rules()->getManeuver(last.toInt());
        return !m ? "absent" : m->isDisabled() ? "yes" : "no";
    }
    if (words.at(0) == "logic") {
        const Maneuver *m = rules()->getManeuver(last.toInt());
        return m ? QString::number(m->getType()) : "absent";
    }
    if (words.at(0) == "event") {
        QStringList events;
        for (const Cause *c : rules()->getCauses(-1, true)) {
            if (c->getSourceText() == last)
                events << joined(c->getEvt()) + (c->isLogicNot() ? " not" : "");
        }
        return events.join(';');
    }
    if (words.at(0) == "effects") {
        QList<int> types;
        for (const Effect *e : rules()->getEffects(last.toInt(), true))
            types << e->getType();
        return joined(types);
    }
    const Entity *e = store()->getEntity(last);
    if (!e)
        return "absent";
    if (words.at(0) == "disabled")
        return e->isDisabled() ? "yes" : "no";
    if (words.at(0) == "class")
        return QString::number(static_cast<const Device *>(e)->getClass());
    if (words.at(0) == "groups")
        return joined(store()->getGroupsOfEntity(last));
    return "unknown probe";
}

} // namespace

class TestXlsxImport : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;

    // A workbook the script writes; a bomb is made one past the bound of its kind.
    QString make(const QString &scenario)
    {
        const QString path = dir.filePath(scenario + ".xlsx");
        const QHash<QString, qint64> bounds{{"bomb-size", filelimits::workbook::MaxSheetBytes},
                                            {"bomb-cells", filelimits::workbook::MaxCells},
                                            {"bomb-strings", filelimits::workbook::MaxSharedStrings}};
        QStringList arguments{scenario, path};
        if (bounds.contains(scenario))
            arguments << QString::number(bounds.value(scenario));
        if (!QFile::exists(path) && !workbookprobe::runScript("xlsx_make.py", arguments))
            return QString();
        return path;
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(registerTestTranslations(VYR_TEST_DATA_DIR, &error), qPrintable(error));
    }
    void init()
    {
        // Sheet names and reasons in English unless a test asks for another language.
        LanguageMgr::instance()->setLanguage(QStringLiteral("en_US"));
        docfixture::smallInstallation();
    }
    void cleanupTestCase() { docfixture::clearAll(); }

    void exportThenImportGivesTheSameInstallation()
    {
        const QByteArray bytes = exportBytes();
        QVERIFY(bytes.startsWith("PK"));
        // A zone enabled under its disabled area comes back enabled, as its devices do.
        const Entity *underDisabledArea = store()->getEntity(QStringLiteral("2,0,1"));
        QVERIFY(underDisabledArea->testFlag(Entity::enabledBit) && underDisabledArea->isDisabled());
        const QStringList expected = docfixture::describeInstallation();
        IncidentManager::instance()->append(new Incident());
        QSignalSpy changed(store(), &EntityManager::dataChanged);

        QCOMPARE(importWorkbook(bytes), int(XlsxMgr::Ok));
        QCOMPARE(docfixture::describeInstallation(), expected);
        // The whole workbook is one change of the installation.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(IncidentManager::instance()->count(), 0);
    }

    // Every installation file the tests and the fuzz seeds hold, read, exported and imported
    // again without an edit: every value comes back, down to a maneuver whose logic was never
    // set, an event subtype that has no text of its own, a device's sounder switch and an
    // effect's sound options.
    void unchangedWorkbookGivesBackTheStoredFile_data()
    {
        QTest::addColumn<QString>("path");
        QDir facilityData(QStringLiteral(VYR_FACILITY_TEST_DATA));
        for (const QString &name : facilityData.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(name)) << facilityData.filePath(name);
        // Seeds a project file loads (the damaged ones are refused before a workbook is made).
        QDir seeds(QStringLiteral(VYR_FUZZ_SEEDS_DIR "/fuzz_facility_projectfile"));
        for (const QString &name : {"marked_descriptions", "sample_plain", "sample_scrambled",
                                    "second_panel_alone", "three_panels", "two_panels"})
            QTest::newRow(qPrintable(QStringLiteral("seed ") + name)) << seeds.filePath(name);
    }
    void unchangedWorkbookGivesBackTheStoredFile()
    {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJsonObject stored;
        QVERIFY(ProjectFile::decode(file.readAll(), &stored));
        // Saved by this version: the file leaves its version out.
        QJsonObject settings = stored.value(QStringLiteral("settings")).toObject();
        settings.insert(QStringLiteral("version"), Defines::SW_VERSION);
        stored.insert(QStringLiteral("settings"), settings);
        QCOMPARE(EntityBuilder::applyDocument(stored), EntityBuilder::Ok);
        const QJsonObject held = ProjectFile::buildDocument();
        QList<QVariantList> leftOut;
        QCOMPARE(importWorkbook(exportBytes(), QString(), nullptr, &leftOut), int(XlsxMgr::Ok));
        QCOMPARE(leftOut, QList<QVariantList>());
        // What a workbook cannot carry: a group lists its members in the installation's order,
        // causes and effects are numbered from 0 in the order the sheet lists them.
        QCOMPARE(documentLines(membersSorted(ProjectFile::buildDocument())),
                 documentLines(membersSorted(rulesNumberedFromZero(held))));
    }

    // A workbook lists devices before zones and areas: no area 0 may appear on the way.
    void installationWithoutAreaZeroComesBackWithout()
    {
        docfixture::clearAll();
        docfixture::area(2, QStringLiteral("Lower"));
        docfixture::zone(4, 2, QStringLiteral("Stairs"));
        docfixture::device(0, 0, 4, 1, QStringLiteral("Push button"));
        const QStringList expected = docfixture::describeInstallation();
        QCOMPARE(importWorkbook(exportBytes()), int(XlsxMgr::Ok));
        QCOMPARE(docfixture::describeInstallation(), expected);
    }

    void largestInstallationTravelsThroughAWorkbook()
    {
        docfixture::clearAll();
        for (int a = 0; a < Defines::MAX_AREAS; ++a)
            docfixture::area(a, QString("area %1").arg(a));
        for (int z = 0; z < Defines::MAX_ZONES; ++z)
            docfixture::zone(z, z % Defines::MAX_AREAS, QString("zone %1").arg(z));
        for (int l = 0; l < Defines::MAX_LOOPS; ++l) {
            for (int i = 0; i < Defines::MAX_DEVICES; ++i)
                docfixture::device(l, i, (l * Defines::MAX_DEVICES + i) % Defines::MAX_ZONES, 1 + i % 8,
                                   QString("device %1.%2").arg(l).arg(i + 1));
        }
        for (int g = 0; g < Defines::MAX_GROUPS; ++g)
            docfixture::group(g, Defines::DEVICE, {QString("1,0,%1,%2").arg(g % Defines::MAX_LOOPS).arg(g + 1)},
                              QString("group %1").arg(g));
        for (int v = 0; v < Defines::MAX_VMODULES; ++v)
            docfixture::vmodule(v, QString("vm %1").arg(v), 1);
        for (int m = 0; m < Defines::MAX_MANEUVERS; ++m) {
            docfixture::maneuver(m, QString("m %1").arg(m), m % 2, false);
            docfixture::cause(m, m, {Cause::Alarm, Cause::Smoke}, QString("2,0,%1").arg(m % Defines::MAX_ZONES));
            docfixture::effect(m, m, Effect::ActivateAll, QString("3,%1").arg(m % Defines::MAX_AREAS), m % 600);
        }
        const QStringList expected = docfixture::describeInstallation();
        const QString path = dir.filePath("largest.xlsx");
        XlsxMgr out;
        QSignalSpy written(&out, &XlsxMgr::finished);
        QVERIFY(out.toFile(path));
        QVERIFY(written.wait(300000));
        QCOMPARE(written.at(0).at(0).value<XlsxMgr::Status>(), XlsxMgr::Ok);
        docfixture::clearAll();
        QCOMPARE(importWorkbook(QByteArray(), path), int(XlsxMgr::Ok));
        QCOMPARE(docfixture::describeInstallation(), expected);
    }

    void columnsAreFoundByTheirMapCells()
    {
        const QString path = make("swapped");
        QVERIFY(!path.isEmpty());
        QCOMPARE(importWorkbook(QByteArray(), path), int(XlsxMgr::Ok));
        const auto *d = qobject_cast<Device *>(store()->getEntity("1,0,0,3"));
        QVERIFY(d);
        QCOMPARE(d->getDescription(), QString("Swapped"));
        QCOMPARE(d->getClass(), int(Defines::ELEMENTARY_TYPE_OPTO));
        QVERIFY(!d->isDisabled());
        QVERIFY(store()->getEntity("1,0,1,4")->isDisabled());
        // Group 2 from the device's cell, named and disabled by the Groups sheet.
        const auto *g = qobject_cast<Group *>(store()->getGroup(1));
        QVERIFY(g);
        QCOMPARE(g->getMemberSources(), QStringList{"1,0,0,3"});
        QCOMPARE(g->getDescription(), QString("Detectors"));
        QVERIFY(g->isDisabled());
        const auto *v = qobject_cast<VModule *>(store()->getVModules().value(0));
        QVERIFY(v && v->getId() == 1 && v->isNonResetable() && v->isLoggable() && v->isStartOnInit() && !v->isDisplay());
        QVERIFY(store()->getZone(0, 1)->isTest());

        QCOMPARE(rules()->getManeuversCount(), 1);
        QVERIFY(rules()->getManeuver(0)->isAnd());
        const Cause *c = rules()->getCause(0);
        QVERIFY(c && c->isLogicNot());
        QCOMPARE(c->getEvt(), QList<int>({Cause::Alarm, Cause::Mcp}));
        QCOMPARE(c->getSourceText(), EntitySource("1,0,1,4").toString());
        const Effect *e = rules()->getEffect(0);
        QVERIFY(e);
        QCOMPARE(e->getType(), int(Effect::ActivateAll));
        QCOMPARE(e->getDelay(), 10);
    }

    // Group members are named by their rows; rows sorted another way must not reorder a group.
    void groupsFromSortedRowsReadBackTheSame()
    {
        const QString path = make("sortedrows");
        QVERIFY(!path.isEmpty());
        QCOMPARE(importWorkbook(QByteArray(), path), int(XlsxMgr::Ok));
        QCOMPARE(store()->getGroup(0)->getMemberSources(), QStringList({"1,0,0,3", "1,0,1,4"}));
        const QStringList imported = docfixture::describeInstallation();
        QCOMPARE(importWorkbook(exportBytes()), int(XlsxMgr::Ok));
        QCOMPARE(docfixture::describeInstallation(), imported);
    }

    void workbookTextsAreReadInTheirLanguage()
    {
        const QString path = make("spanish");
        QVERIFY(!path.isEmpty());
        const QString yesBefore = QCoreApplication::translate("XlsxMgr", "yes");
        QCOMPARE(importWorkbook(QByteArray(), path), int(XlsxMgr::Ok));
        const auto *d = qobject_cast<Device *>(store()->getEntity("1,0,0,3"));
        QVERIFY(d);
        QCOMPARE(d->getClass(), int(Defines::ELEMENTARY_TYPE_OPTO));
        QVERIFY(d->isDisabled());
        QCOMPARE(store()->getGroup(1)->getMemberSources(), QStringList{"1,0,0,3"});
        QVERIFY(rules()->getManeuver(0)->isDisabled());
        QCOMPARE(rules()->getCause(0)->getEvt(), QList<int>({Cause::Alarm, Cause::Mcp}));
        QVERIFY(!rules()->getCause(0)->isLogicNot());
        QCOMPARE(rules()->getCause(0)->getSourceText(), EntitySource("1,0,0,3").toString());
        QCOMPARE(rules()->getEffect(0)->getType(), int(Effect::ActivateAll));
        QCOMPARE(rules()->getEffect(0)->getDelay(), 0);
        // The interface speaks as before.
        QCOMPARE(QCoreApplication::translate("XlsxMgr", "yes"), yesBefore);
        QCOMPARE(rules()->causeEvtToString(Cause::Alarm, -1), QString("alarm"));
    }

    void workbookWithoutStatusIsReadUntranslated()
    {
        LanguageMgr::instance()->setLanguage("es_ES");
        const QString path = make("nostatus");
        QVERIFY(!path.isEmpty());
        QCOMPARE(importWorkbook(QByteArray(), path), int(XlsxMgr::Ok));
        QVERIFY(store()->getEntity("1,0,1,4")->isDisabled());
        QCOMPARE(rules()->getCausesCount(), 1);
        // Set back to the language the interface was in.
        QCOMPARE(LanguageMgr::instance()->currentLanguage(), QString("es_ES"));
        QCOMPARE(QCoreApplication::translate("XlsxMgr", "yes"), QString("s\u00ed"));
    }

    void rejectedWorkbooksChangeNothing_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said"); // part of the reason, where it names a sheet
        QTest::newRow("no Maneuvers sheet") << "nomaneuvers" << int(XlsxMgr::ErrorProcessingData)
                                            << "has no sheet Maneuvers with";
        // Named in the workbook's language, not the interface's.
        QTest::newRow("no Maneuvers sheet, Spanish workbook")
            << "spanishnomaneuvers" << int(XlsxMgr::ErrorProcessingData) << "has no sheet Maniobras with";
        QTest::newRow("malformed column map") << "badmap" << int(XlsxMgr::InvalidFile) << "of the sheet Zones is";
        QTest::newRow("Devices map row moved by a sort") << "sortedmap" << int(XlsxMgr::ErrorProcessingData) << "";
        QTest::newRow("Devices map without the Id column") << "mapwithoutid" << int(XlsxMgr::InvalidFile) << "";
        QTest::newRow("broken cell after the Maneuvers sheet") << "brokencell" << int(XlsxMgr::ErrorReadingFile) << "";
        QTest::newRow("row number at the integer bound") << "rowoverflow" << int(XlsxMgr::ErrorReadingFile) << "";
        QTest::newRow("inflates past the bound") << "bomb-size" << int(XlsxMgr::ErrorReadingFile) << "";
        QTest::newRow("too many cells") << "bomb-cells" << int(XlsxMgr::ErrorReadingFile) << "";
        QTest::newRow("too many shared strings") << "bomb-strings" << int(XlsxMgr::ErrorReadingFile) << "";
        QTest::newRow("two entries of one name") << "twinentries" << int(XlsxMgr::ErrorReadingFile) << "";
        QTest::newRow("shared texts bloated with white space") << "bloatedstrings" << int(XlsxMgr::ErrorReadingFile) << "";
        QTest::newRow("missing file") << "" << int(XlsxMgr::ErrorReadingFile) << "";
    }
    void rejectedWorkbooksChangeNothing()
    {
        QFETCH(QString, scenario);
        const QString path = scenario.isEmpty() ? dir.filePath("none.xlsx") : make(scenario);
        QVERIFY(!path.isEmpty());
        const QStringList before = docfixture::describeInstallation();
        IncidentManager::instance()->append(new Incident());
        QSignalSpy changed(store(), &EntityManager::dataChanged);
        QString reason;
        QTEST(importWorkbook(QByteArray(), path, &reason), "status");
        QCOMPARE(changed.count(), 0);
        // A refused workbook tells the installer why.
        QVERIFY2(!reason.isEmpty(), qPrintable(scenario));
        QFETCH(QString, said);
        QVERIFY2(reason.contains(said), qPrintable(reason));
        QCOMPARE(docfixture::describeInstallation(), before);
        QCOMPARE(IncidentManager::instance()->count(), 1);
        IncidentManager::instance()->clearOwnedList();
    }

    // Rows deleted or inserted in a spreadsheet program move the hidden column map row with
    // them; rows left empty, inserted or cleared, are passed over without a word.
    void rowsEditedInASpreadsheetProgram_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("sheet");
        QTest::addColumn<int>("firstRow");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("gone"); // the element whose row was deleted or cleared
        // Sheets in workbook order: Devices, Zones, Areas, Virtual modules, Groups, Maneuvers.
        QTest::newRow("first virtual module deleted") << "deleterows" << 3 << 2 << 1 << "5,0";
        QTest::newRow("empty rows up to the map row deleted") << "deleterows" << 0 << 5 << 999995 << "";
        QTest::newRow("empty rows up to the map row deleted, after the only maneuvers")
            << "deleterows" << 5 << 4 << 999996 << "";
        QTest::newRow("empty row inserted between devices") << "insertrows" << 0 << 3 << 1 << "";
        QTest::newRow("empty rows inserted between zones") << "insertrows" << 1 << 3 << 2 << "";
        QTest::newRow("empty row inserted between areas") << "insertrows" << 2 << 3 << 1 << "";
        QTest::newRow("empty row inserted between virtual modules") << "insertrows" << 3 << 3 << 1 << "";
        QTest::newRow("empty row inserted above the only group") << "insertrows" << 4 << 2 << 1 << "";
        QTest::newRow("empty rows inserted above the maneuvers") << "insertrows" << 5 << 2 << 3 << "";
        QTest::newRow("empty row inserted between maneuvers") << "insertrows" << 5 << 3 << 1 << "";
        QTest::newRow("device row cleared") << "clearrows" << 0 << 3 << 1 << "1,0,0,2";
        QTest::newRow("device row cleared but for its hidden column") << "clearvisible" << 0 << 3 << 1 << "1,0,0,2";
        QTest::newRow("first virtual module cleared") << "clearrows" << 3 << 2 << 1 << "5,0";
    }
    void rowsEditedInASpreadsheetProgram()
    {
        QFETCH(QString, edit);
        QFETCH(int, sheet);
        QFETCH(int, firstRow);
        QFETCH(int, count);
        QFETCH(QString, gone);
        // A state inherited from the zone or area comes back as the element's own.
        for (const QString &source : {QString("2,0,1"), QString("1,0,1,5")})
            store()->getEntity(source)->setDisabled(true);
        QStringList expected;
        for (const QString &line : docfixture::describeInstallation()) {
            if (gone.isEmpty() || !line.startsWith(gone + ' '))
                expected << line;
        }
        const QString path = dir.filePath(QString("deleted-%1-%2.xlsx").arg(sheet).arg(firstRow));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(exportBytes()) > 0);
        file.close();
        QVERIFY(workbookprobe::runScript("xlsx_make.py", {edit, path, QString::number(sheet),
                                                           QString::number(firstRow), QString::number(count)}));

        QString reason;
        QList<QVariantList> leftOut;
        QCOMPARE(importWorkbook(QByteArray(), path, &reason, &leftOut), int(XlsxMgr::Ok));
        QVERIFY2(reason.isEmpty(), qPrintable(reason));
        QCOMPARE(docfixture::describeInstallation(), expected);
        QCOMPARE(leftOut.size(), 0);
    }

    // Cause and effect blocks cleared in a spreadsheet program, whole (how an installer deletes
    // one) or in part. Row 2 holds the causes in F:J and L:P, the effects in R:V and X:AB, each
    // block's hidden cell right of it.
    void ruleBlocksEditedInASpreadsheetProgram_data()
    {
        QTest::addColumn<QString>("cells"); // cleared on the Maneuvers sheet
        QTest::addColumn<QStringList>("rules");
        QTest::addColumn<QString>("details"); // the blocks left out, as the import names them
        const QString evacuate = QStringLiteral("maneuver 0 \"Evacuate\" type 2");
        const QString alarm = QStringLiteral(" cause %1 on 1,0,0,1 event 1,2 count 2");
        const QString fault = QStringLiteral(" cause %1 on 2,0,1 event 2,1 count 1 not");
        const QString sounders = QStringLiteral(" effect %1 on 3,0 type 2 delay 30");
        const QString zone = QStringLiteral(" effect %1 on 2,0,0 type 1 delay 10");
        const QStringList warn{QStringLiteral("maneuver 1 \"Warn\" type 1"), QStringLiteral(" effect %1 on 5,3 type 1 delay 0")};
        const auto rules = [&](const QStringList &rows, int firstWarnEffect) {
            return QStringList(rows) << warn.at(0) << warn.at(1).arg(firstWarnEffect);
        };

        QTest::newRow("first cause block cleared")
            << "F2:J2" << rules({evacuate, fault.arg(0), sounders.arg(0), zone.arg(1)}, 2) << QString();
        QTest::newRow("middle block cleared")
            << "L2:P2" << rules({evacuate, alarm.arg(0), sounders.arg(0), zone.arg(1)}, 2) << QString();
        QTest::newRow("last block cleared")
            << "X2:AB2" << rules({evacuate, alarm.arg(0), fault.arg(1), sounders.arg(0)}, 1) << QString();
        QTest::newRow("first and third blocks cleared")
            << "F2:J2 R2:V2" << rules({evacuate, fault.arg(0), zone.arg(0)}, 1) << QString();
        QTest::newRow("every block of a row cleared")
            << "F2:AC2" << rules({evacuate}, 0) << QString();
        QTest::newRow("only the Cause label cleared")
            << "F2" << rules({evacuate, fault.arg(0), sounders.arg(0), zone.arg(1)}, 2)
            << "Sheet \"Maneuvers\", row 2: the block from column F is labelled \"\", not \"Cause\" or \"Effect\"";
        QTest::newRow("only the Effect label cleared")
            << "R2" << rules({evacuate, alarm.arg(0), fault.arg(1), zone.arg(0)}, 1)
            << "Sheet \"Maneuvers\", row 2: the block from column R is labelled \"\", not \"Cause\" or \"Effect\"";
        QTest::newRow("a cause's source cleared")
            << "I2" << rules({evacuate, fault.arg(0), sounders.arg(0), zone.arg(1)}, 2)
            << "Sheet \"Maneuvers\", row 2: a cause's source \"\" cannot be read as an element";
        QTest::newRow("a cause's counter cleared")
            << "P2" << rules({evacuate, alarm.arg(0), sounders.arg(0), zone.arg(1)}, 2)
            << "Sheet \"Maneuvers\", row 2: a cause's counter \"\" is not a number from 1 to 250";
        QTest::newRow("an effect's target cleared")
            << "Z2" << rules({evacuate, alarm.arg(0), fault.arg(1), sounders.arg(0)}, 1)
            << "Sheet \"Maneuvers\", row 2: an effect's target \"\" cannot be read as an element";
    }
    void ruleBlocksEditedInASpreadsheetProgram()
    {
        QFETCH(QString, cells);
        QFETCH(QStringList, rules);
        QFETCH(QString, details);
        docfixture::effect(2, 0, Effect::ActivateAll, QStringLiteral("2,0,0"), 10);
        const QString path = dir.filePath(QStringLiteral("blocks-%1.xlsx").arg(QTest::currentDataTag()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(exportBytes()) > 0);
        file.close();
        for (const QString &range : cells.split(' '))
            QVERIFY(workbookprobe::runScript("xlsx_make.py", {"clearcells", path, "5", range}));

        QList<QVariantList> leftOut;
        QCOMPARE(importWorkbook(QByteArray(), path, nullptr, &leftOut), int(XlsxMgr::Ok));
        QCOMPARE(ruleLines(), rules);
        QCOMPARE(leftOut.isEmpty() ? QString() : leftOut.at(0).at(1).toStringList().join('\n'), details);
    }

    // A cell typed in a spreadsheet program reads as the entry of its list it names apart from
    // letter case and surrounding spaces; any other is left out with its row or block, named.
    // Device 1,0,0,2 is row 3 of Devices and exported disabled; maneuver 0 is row 2 of
    // Maneuvers, its cause on 1,0,0,1 in F2:J2.
    void cellsTypedInASpreadsheetProgram_data()
    {
        QTest::addColumn<int>("sheet");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("kind"); // "text" or "bool" (1 or 0)
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("probe"); // see probe()
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("named"); // entries of what was left out
        const QString device = QStringLiteral("disabled 1,0,0,2");
        const auto devices = [](const QString &why) { return QStringList{"Sheet \"Devices\", row 3: " + why}; };
        QTest::newRow("Yes") << 0 << "E3" << "text" << "Yes" << device << "yes" << QStringList();
        QTest::newRow("YES") << 0 << "E3" << "text" << "YES" << device << "yes" << QStringList();
        QTest::newRow("yes with a space after") << 0 << "E3" << "text" << "yes " << device << "yes" << QStringList();
        QTest::newRow("boolean TRUE") << 0 << "E3" << "bool" << "1" << device << "yes" << QStringList();
        QTest::newRow("TRUE as text") << 0 << "E3" << "text" << "TRUE" << device << "yes" << QStringList();
        QTest::newRow("No") << 0 << "E3" << "text" << " No" << device << "no" << QStringList();
        QTest::newRow("boolean FALSE") << 0 << "E3" << "bool" << "0" << device << "no" << QStringList();
        QTest::newRow("other text for yes or no") << 0 << "E3" << "text" << "maybe" << device << "absent"
                                           << devices("Disabled \"maybe\" is neither \"yes\" nor \"no\"");
        QTest::newRow("yes or no cleared reads as no") << 0 << "E3" << "text" << "" << device << "no" << QStringList();
        QTest::newRow("yes or no typed as a number") << 0 << "E3" << "text" << "1" << device << "absent"
                                                     << devices("Disabled \"1\" is neither \"yes\" nor \"no\"");
        QTest::newRow("type with a space after") << 0 << "D3" << "text" << "Smoke " << "class 1,0,0,2" << "2" << QStringList();
        QTest::newRow("type in lower case") << 0 << "D3" << "text" << "smoke" << "class 1,0,0,2" << "2" << QStringList();
        QTest::newRow("type of a class off the list, as written") << 0 << "D3" << "text" << "input/output"
                                                                  << "class 1,0,0,2" << "11" << QStringList();
        QTest::newRow("type no list names") << 0 << "D3" << "text" << "Smok" << "class 1,0,0,2" << "absent"
                                            << devices("Type \"Smok\" is not one of the entries of its list");
        // Groups 1, 2 and 4 have no row: they are made for the device, named.
        const auto made = [](const QStringList &numbers) {
            QStringList named;
            for (const QString &n : numbers)
                named << "Sheet \"Devices\", row 2: group " + n + ", which this row names, has no row of its own that "
                                                                 "could be read: it takes no description and a new group's switches";
            return named;
        };
        QTest::newRow("five groups") << 0 << "H2" << "text" << "1,2,3,4,5" << "groups 1,0,0,1" << "0,1,2,3"
                                     << QStringList{"Sheet \"Devices\", row 2: group 5 is left out: an element is in "
                                                    "at most 4 groups"} + made({"1", "2", "4"});
        QTest::newRow("four groups, one twice") << 0 << "H2" << "text" << "4,1,1,2,3" << "groups 1,0,0,1" << "0,1,2,3"
                                                << made({"1", "2", "4"});
        QTest::newRow("logic in lower case") << 5 << "B3" << "text" << "and" << "logic 1" << "2" << QStringList();
        QTest::newRow("logic with spaces") << 5 << "B2" << "text" << " or " << "logic 0" << "1" << QStringList();
        QTest::newRow("logic no list names") << 5 << "B2" << "text" << "xor" << "maneuvers" << "Warn"
                                             << QStringList{"Sheet \"Maneuvers\", row 2: the logic operation \"xor\" is "
                                                            "neither \"OR\" nor \"AND\"",
                                                            "Sheet \"Maneuvers\", row 2: the maneuver's cause and effect "
                                                            "blocks are left out with it: 3"};
        QTest::newRow("maneuver Disabled typed Yes") << 5 << "D2" << "text" << "Yes" << "disabled maneuver 0" << "yes"
                                                     << QStringList();
        QTest::newRow("event as the cause form writes it") << 5 << "H2" << "text" << "Alarm: Any" << "event 1,0,0,1" << "1,1"
                                                           << QStringList();
        QTest::newRow("event with spaces") << 5 << "H2" << "text" << " alarm :  MCP " << "event 1,0,0,1" << "1,2"
                                           << QStringList();
        QTest::newRow("reset, as earlier versions wrote it") << 5 << "H2" << "text" << "reset: " << "event 1,0,0,1" << "7,0"
                                                             << QStringList();
        QTest::newRow("key, as earlier versions wrote it") << 5 << "H2" << "text" << "key: " << "event 1,0,0,1" << "8,0"
                                                           << QStringList();
        QTest::newRow("event no list names") << 5 << "H2" << "text" << "alarm: fire" << "event 1,0,0,1" << ""
                                             << QStringList{"Sheet \"Maneuvers\", row 2: a cause's event \"alarm: fire\" "
                                                            "is not one the program knows"};
        // An empty list names no event: the block is left out, named.
        QTest::newRow("event an empty list") << 5 << "H2" << "text" << "[]" << "event 1,0,0,1" << ""
                                             << QStringList{"Sheet \"Maneuvers\", row 2: a cause's event \"[]\" "
                                                            "is not one the program knows"};
        QTest::newRow("NOT in lower case") << 5 << "G2" << "text" << "not " << "event 1,0,0,1" << "1,2 not" << QStringList();
        QTest::newRow("NOT cell no list names") << 5 << "G2" << "text" << "yes" << "event 1,0,0,1" << ""
                                                << QStringList{"Sheet \"Maneuvers\", row 2: a cause's \"NOT\" cell \"yes\" is "
                                                               "neither blank nor \"NOT\""};
        QTest::newRow("Cause label in capitals") << 5 << "F2" << "text" << "CAUSE" << "event 1,0,0,1" << "1,2" << QStringList();
        // A rule's element past what the readers take back goes, named, on another panel as on
        // the installation's own (panel 2 is none of its): the save and the upload refuse it.
        const auto removedCause = [](const QString &text) {
            return QStringList{"Sheet \"Maneuvers\", row 2: the cause on \"" + text + "\" was removed: the workbook "
                                                                                     "holds no such element"};
        };
        for (const char *text : {"Device 0, Loop 1, Panel 2", "Device 300, Loop 1, Panel 2", "Zone 5000, Panel 2",
                                 "Loop 17, Panel 2", "Device 0, Loop 1", "Device 300, Loop 1", "Zone 5000", "Loop 17"})
            QTest::addRow("cause on %s", text) << 5 << "I2" << "text" << text << "event 1,0,0,1" << "" << removedCause(text);
        // The installation itself is no element of a rule: one reason, for a cause as for an effect.
        const auto installation = [](const QString &text) {
            return QStringList{"Sheet \"Maneuvers\", row 2: a rule's element \"" + text + "\" is not one a cause or an "
                                                                                        "effect can name"};
        };
        for (const char *text : {"Installation 1", "Installation 1, Panel 2"}) {
            QTest::addRow("cause on %s", text) << 5 << "I2" << "text" << text << "event 1,0,0,1" << "" << installation(text);
            QTest::addRow("effect on %s", text) << 5 << "T2" << "text" << text << "effects 0" << "" << installation(text);
        }
        QTest::newRow("effect action in capitals") << 5 << "S2" << "text" << "ACTIVATE ALL " << "effects 0" << "1"
                                                   << QStringList();
    }
    void cellsTypedInASpreadsheetProgram()
    {
        QFETCH(int, sheet);
        QFETCH(QString, cell);
        QFETCH(QString, kind);
        QFETCH(QString, value);
        QFETCH(QString, probe);
        QFETCH(QString, expected);
        QFETCH(QStringList, named);
        store()->getEntity("1,0,0,2")->setDisabled(true);
        const QString path = dir.filePath(QStringLiteral("typed-%1.xlsx").arg(QTest::currentDataTag()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(exportBytes()) > 0);
        file.close();
        QVERIFY(workbookprobe::runScript("xlsx_make.py", {"setcell", path, QString::number(sheet), cell, kind, value}));

        QList<QVariantList> leftOut;
        QCOMPARE(importWorkbook(QByteArray(), path, nullptr, &leftOut), int(XlsxMgr::Ok));
        QCOMPARE(probed(probe), expected);
        QCOMPARE(leftOut.isEmpty() ? QStringList() : leftOut.at(0).at(1).toStringList(), named);
        // Whatever the import took, the installation can be saved.
        QCOMPARE(store()->documentFault(), QString());
        QCOMPARE(ManeuverManager::rulesFault(rules()->snapshot()), QString());
    }

    // A rule naming an element whose row was deleted is removed, as the window's clean-up
    // removes it, and the import says so; its maneuver stays.
    void rulesOfADeletedRowAreRemoved_data()
    {
        QTest::addColumn<int>("sheet");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("causes"); // sources of the causes left
        QTest::addColumn<QStringList>("effects");
        // The line naming the rule removed, up to the element's text as the workbook writes it.
        QTest::addColumn<QString>("named");
        QTest::addColumn<int>("emptied"); // maneuvers left with no rule
        QTest::addColumn<QStringList>("members"); // the group memberships named, read before the rules
        QTest::newRow("device of a cause") << 0 << 2 << QStringList{"2,0,1"} << QStringList{"3,0", "5,3"}
                                           << "Sheet \"Maneuvers\", row 2: the cause on \"Device 1, Loop 1" << 0
                                           << QStringList{"Sheet \"Groups\", row 2: the member Device 1 of loop 1 of panel 1 of "
                                                          "group 3 is left out: the workbook holds no such element"};
        QTest::newRow("virtual module of the only effect") << 3 << 3 << QStringList{"1,0,0,1", "2,0,1"} << QStringList{"3,0"}
                                                          << "Sheet \"Maneuvers\", row 3: the effect on \"Virtual module 4"
                                                          << 1 << QStringList();
    }
    void rulesOfADeletedRowAreRemoved()
    {
        QFETCH(int, sheet);
        QFETCH(int, row);
        QFETCH(QStringList, causes);
        QFETCH(QStringList, effects);
        QFETCH(QString, named);
        QFETCH(int, emptied);
        QFETCH(QStringList, members);
        const QString path = dir.filePath(QString("orphans-%1.xlsx").arg(sheet));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(exportBytes()) > 0);
        file.close();
        QVERIFY(workbookprobe::runScript("xlsx_make.py", {"deleterows", path, QString::number(sheet),
                                                           QString::number(row), "1"}));

        QList<QVariantList> leftOut;
        QCOMPARE(importWorkbook(QByteArray(), path, nullptr, &leftOut), int(XlsxMgr::Ok));
        QCOMPARE(leftOut.size(), 1);
        const QVariantMap counts = leftOut.at(0).at(0).toMap();
        QCOMPARE(counts.value("rows").toInt(), 0);
        QCOMPARE(counts.value("duplicates").toInt(), 0);
        QCOMPARE(counts.value("rulesRemoved").toInt(), 1);
        QCOMPARE(counts.value("emptied").toInt(), emptied);
        QCOMPARE(counts.value("groupNumbers").toInt(), members.size());
        QStringList entries = leftOut.at(0).at(1).toStringList();
        QCOMPARE(entries.mid(0, members.size()), members);
        entries = entries.mid(members.size());
        const QString details = entries.value(0);
        QVERIFY2(details.startsWith(named) && details.endsWith("\" was removed: the workbook holds no such element"),
                 qPrintable(details));
        // The maneuver left with no rule is named, in its own row.
        QStringList expectedMore;
        if (emptied)
            expectedMore << named.section(':', 0, 0) + ": the maneuver is kept with no cause and no effect: none of "
                                                       "its blocks was kept";
        QCOMPARE(entries.mid(1), expectedMore);
        QStringList causesLeft, effectsLeft, expectedCauses, expectedEffects;
        for (const Cause *c : rules()->getCauses(-1, true))
            causesLeft << c->getSourceText();
        for (const Effect *e : rules()->getEffects(-1, true))
            effectsLeft << e->getSourceText();
        for (const QString &source : causes)
            expectedCauses << EntitySource(source).toString();
        for (const QString &source : effects)
            expectedEffects << EntitySource(source).toString();
        QCOMPARE(causesLeft, expectedCauses);
        QCOMPARE(effectsLeft, expectedEffects);
        QCOMPARE(rules()->getManeuversCount(), 2);
        // Those kept are numbered densely, as the workbook exported from them numbers them.
        const QStringList imported = ruleLines();
        QCOMPARE(importWorkbook(exportBytes()), int(XlsxMgr::Ok));
        QCOMPARE(ruleLines(), imported);
    }

    // A cause on a virtual module, group or area whose row was deleted, nothing else naming it,
    // goes as an effect on one goes, named: no rule is kept that names nothing, which a save
    // would keep and only an upload refuse.
    void causesOfADeletedInstallationWideRowAreRemoved_data()
    {
        QTest::addColumn<int>("sheetId");
        QTest::addColumn<QString>("described"); // the Description of the row deleted
        QTest::addColumn<QString>("source"); // of the cause added on it
        QTest::addColumn<QString>("named");
        QTest::newRow("virtual module") << int(xlsxlayout::VModules) << "Siren relay" << "5,0"
                                        << "Sheet \"Maneuvers\", row 3: the cause on \"Virtual module 1\" was removed: "
                                           "the workbook holds no such element";
        QTest::newRow("group") << int(xlsxlayout::Groups) << "Spare" << "4,4"
                               << "Sheet \"Maneuvers\", row 3: the cause on \"Group 5\" was removed: the workbook "
                                  "holds no such element";
        QTest::newRow("area") << int(xlsxlayout::Areas) << "Yard" << "3,2"
                              << "Sheet \"Maneuvers\", row 3: the cause on \"Area 3\" was removed: the workbook holds "
                                 "no such element";
    }
    void causesOfADeletedInstallationWideRowAreRemoved()
    {
        QFETCH(int, sheetId);
        QFETCH(QString, described);
        QFETCH(QString, source);
        QVERIFY(store()->addEntity(new Group(4, QStringLiteral("Spare"), Defines::ZONE, {}, 1), false));
        docfixture::area(2, QStringLiteral("Yard"));
        docfixture::cause(2, 1, {Cause::Alarm, Cause::AnyAlarm}, source, 1, false);
        xlsxplan::Workbook plan = xlsxplan::fromInstallation();
        const QHash<int, int> descriptionColumns{{xlsxlayout::VModules, xlsxlayout::vmodule::Description},
                                                 {xlsxlayout::Groups, xlsxlayout::group::Description},
                                                 {xlsxlayout::Areas, xlsxlayout::area::Description}};
        bool deleted = false;
        for (xlsxplan::Sheet &sheet : plan.sheets) {
            if (sheet.sheetId != sheetId)
                continue;
            int row = -1;
            for (const xlsxplan::Cell &c : std::as_const(sheet.cells))
                row = c.column == descriptionColumns.value(sheetId) && c.text == described ? c.row : row;
            deleted = row > 0 && sheet.cells.removeIf([row](const xlsxplan::Cell &c) { return c.row == row; }) > 0;
        }
        QVERIFY(deleted);
        const QString path = dir.filePath(QStringLiteral("deleted.xlsx"));
        QString error;
        QVERIFY2(xlsxwrite::toFile(plan, path, &error), qPrintable(error));
        QList<QVariantList> leftOut;
        QCOMPARE(importWorkbook(QByteArray(), path, nullptr, &leftOut), int(XlsxMgr::Ok));
        QCOMPARE(leftOut.size(), 1);
        QCOMPARE(leftOut.at(0).at(0).toMap().value("rulesRemoved").toInt(), 1);
        QTEST(leftOut.at(0).at(1).toStringList().value(0), "named");
        QVERIFY(!store()->getEntity(source));
        for (const Cause *c : rules()->getCauses(-1, true))
            QVERIFY2(store()->getEntity(c->getSource()), qPrintable(c->getSourceText()));
        QCOMPARE(rules()->getCauses(-1, true).size(), 2);
    }

    // A cause's event list in its cell: in words where the event texts give it back exactly,
    // else as its numbers.
    void causeEventsComeBackAsStored_data()
    {
        QTest::addColumn<QList<int>>("event");
        QTest::addColumn<QString>("cell");
        QTest::newRow("type and subtype") << QList<int>{1, 2} << "alarm: MCP";
        QTest::newRow("subtype 0 with a text") << QList<int>{2, 0} << "fault: any";
        QTest::newRow("no subtype") << QList<int>{7, -1} << "reset";
        QTest::newRow("alarm subtype 0, without a text") << QList<int>{1, 0} << "[1,0]";
        QTest::newRow("subtype past the texts") << QList<int>{1, 99} << "[1,99]";
        QTest::newRow("type alone") << QList<int>{7} << "[7]";
        QTest::newRow("type without a text") << QList<int>{0, 0} << "[0,0]";
        QTest::newRow("three numbers") << QList<int>{1, 2, 3} << "[1,2,3]";
    }
    void causeEventsComeBackAsStored()
    {
        QFETCH(QList<int>, event);
        QFETCH(QString, cell);
        QVERIFY(rules()->removeCause(0));
        docfixture::cause(0, 0, event, QStringLiteral("1,0,0,1"), 2, false);
        const QByteArray bytes = exportBytes();
        xlsxread::Workbook book;
        QString error;
        QVERIFY2(xlsxread::fromBytes(bytes, &book, &error), qPrintable(error));
        QCOMPARE(book.sheets.constLast().name, QString("Maneuvers"));
        QCOMPARE(book.sheets.constLast().text(1, 7), cell); // H2

        QList<QVariantList> leftOut;
        QCOMPARE(importWorkbook(bytes, QString(), nullptr, &leftOut), int(XlsxMgr::Ok));
        QCOMPARE(leftOut.size(), 0);
        QVERIFY(rules()->getCause(0));
        QCOMPARE(rules()->getCause(0)->getEvt(), event);
    }

    // Event and logic cells as a spreadsheet program may hold them: what names no event or
    // logic is not read as another.
    void ruleCellsOfAWorkbook_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("logic"); // a "Logic operation" cell, else a cause's event cell
        QTest::addColumn<bool>("read");
        QTest::addColumn<QList<int>>("value"); // the event list, or the maneuver type alone
        QTest::newRow("event in words") << "alarm: MCP" << false << true << QList<int>{1, 2};
        QTest::newRow("event type alone") << "alarm" << false << true << QList<int>{1, -1};
        QTest::newRow("event in numbers") << "[1,0]" << false << true << QList<int>{1, 0};
        QTest::newRow("event in numbers, spaced") << "[ 1 , 0 ]" << false << true << QList<int>{1, 0};
        // Such a cause would never fire: every reader refuses it.
        QTest::newRow("no event") << "[]" << false << false << QList<int>();
        QTest::newRow("alarm subtype without a text, as earlier versions wrote it") << "alarm: " << false << true << QList<int>{1, 0};
        QTest::newRow("reset subtype 0, as earlier versions wrote it") << "reset: " << false << true << QList<int>{7, 0};
        QTest::newRow("key subtype 0, as earlier versions wrote it") << "key: " << false << true << QList<int>{8, 0};
        QTest::newRow("reset subtype 0 without its blank") << "reset:" << false << true << QList<int>{7, 0};
        QTest::newRow("no subtype text where subtype 0 has one") << "fault: " << false << false << QList<int>();
        QTest::newRow("unknown subtype") << "alarm: MCPX" << false << false << QList<int>();
        QTest::newRow("subtype without its blank") << "alarm:MCP" << false << true << QList<int>{1, 2};
        QTest::newRow("as the cause form writes it") << "Alarm: Any" << false << true << QList<int>{1, 1};
        QTest::newRow("spaces around the parts") << "  alarm  :  MCP  " << false << true << QList<int>{1, 2};
        QTest::newRow("type in capitals") << "ALARM" << false << true << QList<int>{1, -1};
        QTest::newRow("subtype of another type") << "fault: MCP" << false << false << QList<int>();
        QTest::newRow("unknown type") << "Alarms" << false << false << QList<int>();
        QTest::newRow("empty event") << "" << false << false << QList<int>();
        QTest::newRow("event number that is none") << "[1,x]" << false << false << QList<int>();
        QTest::newRow("event number left out") << "[1,]" << false << false << QList<int>();
        QTest::newRow("AND") << "AND" << true << true << QList<int>{Maneuver::And};
        QTest::newRow("OR") << "OR" << true << true << QList<int>{Maneuver::Or};
        QTest::newRow("logic never set") << "" << true << true << QList<int>{Maneuver::Unconfigured};
        QTest::newRow("lower case logic") << "and" << true << true << QList<int>{Maneuver::And};
        QTest::newRow("logic with spaces around") << " Or " << true << true << QList<int>{Maneuver::Or};
        QTest::newRow("logic with a letter more") << "ANDX" << true << false << QList<int>();
        QTest::newRow("other logic") << "XOR" << true << false << QList<int>();
    }
    void ruleCellsOfAWorkbook()
    {
        QFETCH(QString, cell);
        QFETCH(bool, logic);
        QFETCH(bool, read);
        QFETCH(QList<int>, value);
        QList<int> got;
        int type = -1;
        const bool ok = logic ? xlsxlayout::logicFrom(cell, &type) : xlsxlayout::causeEventFrom(cell, &got);
        QCOMPARE(ok, read);
        if (logic && ok)
            got = {type};
        if (read)
            QCOMPARE(got, value);
    }

    // The hidden cells as a workbook may hold them: the values an installation stores, read
    // exactly, or the row or block left out, never a default in place of a value. A shown
    // switch changed over them governs.
    void hiddenCellsOfAWorkbook_data()
    {
        QTest::addColumn<int>("sheetId");
        QTest::addColumn<QString>("cell"); // the row's hidden cell, or the effect's
        QTest::addColumn<QString>("disabled"); // the row's Disabled cell; empty: as written
        QTest::addColumn<bool>("read");
        QTest::addColumn<qint64>("value"); // the element's flags, or the effect's command word
        QTest::addColumn<QList<int>>("ttype");
        const int devices = xlsxlayout::Devices, maneuvers = xlsxlayout::Maneuvers, zones = xlsxlayout::Zones;
        const qint64 sounders = qint64(Effect::ActivateSounders) << Effect::TypeStart;
        QTest::newRow("device of an earlier build") << devices << "0,0" << "" << true << qint64(1) << QList<int>{0, 0};
        QTest::newRow("device with its sounder switch") << devices << "0,0;5;3,1" << "" << true << qint64(5) << QList<int>{3, 1};
        QTest::newRow("device flags of 32 bits") << devices << "0,0;4294967295;0,0" << "" << true
                                                 << qint64(4294967295 & ~(1 << 15)) << QList<int>{0, 0};
        QTest::newRow("device flags past 32 bits") << devices << "0,0;4294967296;0,0" << "" << false << qint64(0) << QList<int>();
        QTest::newRow("device flags no number") << devices << "0,0;x;0,0" << "" << false << qint64(0) << QList<int>();
        QTest::newRow("device values missing one") << devices << "0,0;5" << "" << false << qint64(0) << QList<int>();
        QTest::newRow("device type list no numbers") << devices << "0,0;5;a" << "" << false << qint64(0) << QList<int>();
        QTest::newRow("device of an earlier build, no composite pair") << devices << "99,1" << "" << false << qint64(0) << QList<int>();
        QTest::newRow("device of an earlier build, one number") << devices << "3" << "" << false << qint64(0) << QList<int>();
        QTest::newRow("device disabled by the installer") << devices << "0,0;5;0,0" << "yes" << true << qint64(4) << QList<int>{0, 0};
        QTest::newRow("device enabled by the installer, typed as No") << devices << "0,0;4;0,0" << " No" << true << qint64(5)
                                                                      << QList<int>{0, 0};
        QTest::newRow("effect with tone, volume and flash") << maneuvers << "6213" << "" << true << (sounders | 6213) << QList<int>();
        QTest::newRow("effect with a subtype") << maneuvers << "196608" << "" << true << (sounders | 196608) << QList<int>();
        QTest::newRow("effect fields past the action") << maneuvers << "16777216" << "" << false << qint64(0) << QList<int>();
        QTest::newRow("effect fields no number") << maneuvers << "tone" << "" << false << qint64(0) << QList<int>();
        QTest::newRow("zone with a bit no cell shows") << zones << "513" << "" << true << qint64(513) << QList<int>();
        QTest::newRow("zone of an earlier build") << zones << "" << "" << true << qint64(1) << QList<int>();
        QTest::newRow("zone disabled by the installer") << zones << "513" << "yes" << true << qint64(512) << QList<int>();
        QTest::newRow("zone enabled by the installer") << zones << "512" << "no" << true << qint64(513) << QList<int>();
        QTest::newRow("zone disabled by the installer, typed in capitals") << zones << "513" << "YES" << true << qint64(512)
                                                                          << QList<int>();
        QTest::newRow("zone flags past 32 bits") << zones << "4294967296" << "" << false << qint64(0) << QList<int>();
        QTest::newRow("zone flags below 0") << zones << "-1" << "" << false << qint64(0) << QList<int>();
        QTest::newRow("zone flags no number") << zones << "1;2" << "" << false << qint64(0) << QList<int>();
        QTest::newRow("area with bit 31") << int(xlsxlayout::Areas) << "2147483649" << "" << true << qint64(2147483649) << QList<int>();
        QTest::newRow("area flags no number") << int(xlsxlayout::Areas) << "x" << "" << false << qint64(0) << QList<int>();
        QTest::newRow("virtual module with a bit no cell shows") << int(xlsxlayout::VModules) << "133" << "" << true
                                                                 << qint64(133) << QList<int>();
        QTest::newRow("virtual module of an earlier build") << int(xlsxlayout::VModules) << "" << "" << true << qint64(5)
                                                            << QList<int>();
        QTest::newRow("group with a bit no cell shows") << int(xlsxlayout::Groups) << "33" << "" << true << qint64(33) << QList<int>();
        QTest::newRow("group with its Disabled cell blanked") << int(xlsxlayout::Groups) << "32" << " " << true << qint64(33)
                                                              << QList<int>();
        QTest::newRow("group flags no number") << int(xlsxlayout::Groups) << "2.5" << "" << false << qint64(0) << QList<int>();
    }
    void hiddenCellsOfAWorkbook()
    {
        QFETCH(int, sheetId);
        QFETCH(QString, cell);
        QFETCH(QString, disabled);
        QFETCH(bool, read);
        // The hidden cell and the Disabled cell of each sheet's first row; the hidden cell of
        // the first rule row's effect (after its two causes).
        const QHash<int, QPair<int, int>> columns{
            {xlsxlayout::Devices, {xlsxlayout::device::Composite, xlsxlayout::device::Disabled}},
            {xlsxlayout::Zones, {xlsxlayout::zone::Flags, xlsxlayout::zone::Disabled}},
            {xlsxlayout::Areas, {xlsxlayout::area::Flags, xlsxlayout::area::Disabled}},
            {xlsxlayout::VModules, {xlsxlayout::vmodule::Flags, xlsxlayout::vmodule::Disabled}},
            {xlsxlayout::Groups, {xlsxlayout::group::Flags, xlsxlayout::group::Disabled}},
            {xlsxlayout::Maneuvers, {xlsxlayout::FirstBlockColumn + 3 * xlsxlayout::BlockWidth - 1, -1}}};
        const QHash<int, QString> firstOfSheet{{xlsxlayout::Devices, QStringLiteral("1,0,0,1")},
                                               {xlsxlayout::Zones, store()->getZones().at(0)->getSource()},
                                               {xlsxlayout::Areas, store()->getAreas().at(0)->getSource()},
                                               {xlsxlayout::VModules, store()->getVModules().at(0)->getSource()},
                                               {xlsxlayout::Groups, store()->getGroups().at(0)->getSource()}};
        const QString description = store()->getEntity(firstOfSheet.value(sheetId, QStringLiteral("1,0,0,1")))->getDescription();
        xlsxplan::Workbook plan = xlsxplan::fromInstallation();
        int found = 0;
        for (xlsxplan::Sheet &sheet : plan.sheets) {
            for (xlsxplan::Cell &c : sheet.cells) {
                if (sheet.sheetId != sheetId || c.row != 1)
                    continue;
                if (c.column == columns.value(sheetId).first) {
                    c.text = cell;
                    ++found;
                } else if (c.column == columns.value(sheetId).second && !disabled.isEmpty()) {
                    c.text = disabled;
                }
            }
        }
        QCOMPARE(found, 1);
        const QString path = dir.filePath(QStringLiteral("hidden.xlsx"));
        QString error;
        QVERIFY2(xlsxwrite::toFile(plan, path, &error), qPrintable(error));
        QList<QVariantList> leftOut;
        QCOMPARE(importWorkbook(QByteArray(), path, nullptr, &leftOut), int(XlsxMgr::Ok));
        QCOMPARE(leftOut.size(), read ? 0 : 1);
        const Entity *element = store()->getEntity(firstOfSheet.value(sheetId));
        const Effect *e = rules()->getEffects(0, true).value(0);
        if (!read) {
            const QStringList entries = leftOut.at(0).at(1).toStringList();
            QVERIFY2(!entries.isEmpty() && entries.at(0).endsWith(QStringLiteral("\"%1\" cannot be read").arg(cell)),
                     qPrintable(entries.join('\n')));
            // An element its members' rows make may stand in: a zone, area or group keeps the
            // open installation's values (workbookEditsSayWhatElseTheyChanged).
            if (sheetId == xlsxlayout::Maneuvers)
                QVERIFY(e == nullptr);
            else if (sheetId == xlsxlayout::Groups || sheetId == xlsxlayout::Zones || sheetId == xlsxlayout::Areas)
                QCOMPARE(element ? element->getDescription() : QString(), description);
            else
                QVERIFY(!element || element->getDescription() != description);
            return;
        }
        if (sheetId == xlsxlayout::Maneuvers) {
            QVERIFY(e);
            QTEST(qint64(quint32(e->getCmd())), "value");
            return;
        }
        QVERIFY(element);
        QTEST(qint64(element->getFlags()), "value");
        if (const auto *d = qobject_cast<const Device *>(element))
            QTEST(d->getTtype(), "ttype");
    }

    // The hidden cells of a rule row, as a workbook may hold them: a maneuver's and a cause's
    // flag words and an effect's command fields read exactly, a shown switch changed over
    // them governs, one that cannot be read leaves its rule out, and an empty one (cleared,
    // or of a rule typed in) is named. Row 2 holds the flag word in E, the cause on 1,0,0,1
    // in F:J with its NOT in G and its hidden cell K, the effect in R:V with its hidden cell W.
    void ruleHiddenCellsOfAWorkbook_data()
    {
        QTest::addColumn<QStringList>("cells"); // "<0-based column>:<text>" of row 2
        QTest::addColumn<QString>("probe"); // "maneuver", "cause" or "effect"
        QTest::addColumn<qint64>("value"); // its flags or command word; -1: not held
        QTest::addColumn<QStringList>("named");
        const qint64 sounders = qint64(Effect::ActivateSounders) << Effect::TypeStart;
        const QString row = QStringLiteral("Sheet \"Maneuvers\", row 2: ");
        const QString causeEmpty = row + "in maneuver 1, the cause on Device 1 of loop 1 of panel 1 has an empty hidden cell: "
                                         "its switches other than NOT take a new cause's values";
        const QString effectEmpty = row + "in maneuver 1, the effect on Area 1 has an empty hidden cell: its subtype and its "
                                          "sounder's tone, volume and flash take a new effect's values";
        QTest::newRow("maneuver flags 9") << QStringList{"4:9"} << "maneuver" << qint64(9) << QStringList();
        QTest::newRow("maneuver disabled over flags 9") << QStringList{"4:9", "3:yes"} << "maneuver" << qint64(8) << QStringList();
        QTest::newRow("maneuver flags of bit 31") << QStringList{"4:2147483649"} << "maneuver" << qint64(int(0x80000001))
                                                  << QStringList();
        QTest::newRow("maneuver flags cleared") << QStringList{"4:"} << "maneuver" << qint64(1) << QStringList{row + "maneuver 1 has an empty hidden cell Flags: its switches other than Disabled take "
                                                                          "a new maneuver's values"};
        QTest::newRow("maneuver flags no number")
            << QStringList{"4:x"} << "maneuver" << qint64(-1)
            << QStringList{row + "the hidden cell Flags \"x\" cannot be read",
                           row + "the maneuver's cause and effect blocks are left out with it: 3"};
        QTest::newRow("cause flags with another bit") << QStringList{"10:6"} << "cause" << qint64(6) << QStringList();
        QTest::newRow("cause NOT typed over its word") << QStringList{"10:6", "6:NOT"} << "cause" << qint64(7) << QStringList();
        QTest::newRow("cause flags cleared") << QStringList{"10:"} << "cause" << qint64(0) << QStringList{causeEmpty};
        QTest::newRow("cause flags past 32 bits")
            << QStringList{"10:4294967296"} << "cause" << qint64(-1)
            << QStringList{row + "a cause's hidden cell \"4294967296\" cannot be read"};
        QTest::newRow("effect fields cleared") << QStringList{"22:"} << "effect" << sounders << QStringList{effectEmpty};
        QTest::newRow("cause and effect cells cleared") << QStringList{"10:", "22:"} << "effect" << sounders
                                                        << QStringList{causeEmpty, effectEmpty};
        // An action with no text of its own is carried hidden under a blank action cell; one
        // the installer chooses in that cell wins.
        QTest::newRow("effect action beyond the named ones") << QStringList{"18:", "22:6213;8"} << "effect"
                                                             << ((qint64(8) << Effect::TypeStart) | 6213) << QStringList();
        QTest::newRow("effect action of bit 31") << QStringList{"18:", "22:5;255"} << "effect"
                                                 << ((qint64(255) << Effect::TypeStart) | 5) << QStringList();
        QTest::newRow("effect action chosen over a carried one")
            << QStringList{"18:reset", "22:5;8"} << "effect" << ((qint64(Effect::EffectReset) << Effect::TypeStart) | 5)
            << QStringList();
        QTest::newRow("effect action carried past 8 bits")
            << QStringList{"18:", "22:5;256"} << "effect" << qint64(-1)
            << QStringList{row + "an effect's hidden cell \"5;256\" cannot be read"};
        QTest::newRow("effect fields typed in the blank fifth cell")
            << QStringList{"21:5764"} << "effect" << (sounders | 6213)
            << QStringList{row + "in maneuver 1, the effect on Area 1 holds \"5764\" in its fifth cell, which an effect "
                                 "does not use: the text was ignored"};
    }
    void ruleHiddenCellsOfAWorkbook()
    {
        QFETCH(QStringList, cells);
        QFETCH(QString, probe);
        QFETCH(QStringList, named);
        rules()->getEffect(0)->setCmd(rules()->getEffect(0)->getCmd() | 6213);
        xlsxplan::Workbook plan = xlsxplan::fromInstallation();
        xlsxplan::Sheet &sheet = plan.sheets.last();
        QCOMPARE(sheet.sheetId, int(xlsxlayout::Maneuvers));
        for (const QString &edit : cells) {
            const int column = edit.section(':', 0, 0).toInt();
            const auto cell = std::find_if(sheet.cells.begin(), sheet.cells.end(),
                                           [column](const xlsxplan::Cell &c) { return c.row == 1 && c.column == column; });
            QVERIFY2(cell != sheet.cells.end(), qPrintable(edit));
            cell->isNumber = false;
            cell->text = edit.section(':', 1);
        }
        const QString path = dir.filePath(QStringLiteral("rulehidden.xlsx"));
        QString error;
        QVERIFY2(xlsxwrite::toFile(plan, path, &error), qPrintable(error));
        QList<QVariantList> leftOut;
        QCOMPARE(importWorkbook(QByteArray(), path, nullptr, &leftOut), int(XlsxMgr::Ok));
        QCOMPARE(leftOut.isEmpty() ? QStringList() : leftOut.at(0).at(1).toStringList(), named);

        const Maneuver *evacuate = nullptr;
        for (const Maneuver *m : rules()->getManeuvers())
            evacuate = m->getDescription() == "Evacuate" ? m : evacuate;
        qint64 value = -1;
        if (probe == "maneuver" && evacuate) {
            value = evacuate->getFlags();
        } else if (probe == "cause") {
            for (const Cause *c : rules()->getCauses(-1, true))
                value = c->getSourceText() == "1,0,0,1" ? c->getFlags() : value;
        } else if (probe == "effect" && evacuate && !rules()->getEffects(evacuate->getId(), true).isEmpty()) {
            value = quint32(rules()->getEffects(evacuate->getId(), true).at(0)->getCmd());
        }
        QTEST(value, "value");
    }

    // A workbook of an earlier build: blocks of five shown cells from column E, an effect's
    // command fields in its fifth, no flag words. It reads as it always did.
    void workbookOfAnEarlierBuildReadsAsBefore()
    {
        rules()->getEffect(0)->setCmd(rules()->getEffect(0)->getCmd() | 6213);
        const QStringList expected = ruleLines();
        const int command = rules()->getEffect(0)->getCmd();
        xlsxplan::Workbook plan = xlsxplan::fromInstallation();
        xlsxplan::Sheet &sheet = plan.sheets.last();
        sheet.headers.removeLast();
        sheet.widths.removeLast();
        sheet.hiddenColumns.clear();
        sheet.validations.clear();
        QHash<QPair<int, int>, QString> labels; // by row and first column of the block
        for (const xlsxplan::Cell &c : std::as_const(sheet.cells))
            labels.insert({c.row, c.column}, c.text);
        QList<xlsxplan::Cell> earlier;
        for (xlsxplan::Cell c : std::as_const(sheet.cells)) {
            const int block = (c.column - xlsxlayout::FirstBlockColumn) / xlsxlayout::BlockWidth;
            const int within = (c.column - xlsxlayout::FirstBlockColumn) % xlsxlayout::BlockWidth;
            if (c.column == xlsxlayout::maneuver::Flags)
                continue;
            if (c.column > xlsxlayout::maneuver::Flags) {
                const bool effect = labels.value({c.row, c.column - within}) == "Effect";
                if ((within == xlsxlayout::BlockHiddenCell && !effect) || (within == 4 && effect))
                    continue; // a cause's flag word, an effect's blank fifth cell
                c.column = 4 + block * 5 + qMin(within, 4);
                c.text = within == xlsxlayout::BlockHiddenCell && c.text == "0" ? QString() : c.text;
            }
            earlier << c;
        }
        sheet.cells = earlier;
        const QString path = dir.filePath(QStringLiteral("earlier.xlsx"));
        QString error;
        QVERIFY2(xlsxwrite::toFile(plan, path, &error), qPrintable(error));
        QCOMPARE(workbookprobe::sheet(workbookprobe::inspect(path), "Maneuvers").value("marker").toArray().size(), 4);

        QList<QVariantList> leftOut;
        QCOMPARE(importWorkbook(QByteArray(), path, nullptr, &leftOut), int(XlsxMgr::Ok));
        QCOMPARE(leftOut, QList<QVariantList>());
        QCOMPARE(ruleLines(), expected);
        QCOMPARE(rules()->getEffect(0)->getCmd(), command);
        QCOMPARE(rules()->getCause(1)->getFlags(), 1); // NOT
        QCOMPARE(rules()->getManeuver(1)->getFlags(), 0); // disabled
    }

    // Rules whose maneuver number names no maneuver, as files may hold them, travel in a hidden
    // row of their own. Exported with the maneuvers numbered as a save numbers them, they come
    // back, numbers and all; a maneuver row that takes their number since leaves them out, named.
    void rulesOfAnAbsentManeuver()
    {
        // Maneuver 6 becomes the third row; the cause of absent maneuver 2 must not become its.
        docfixture::maneuver(6, QStringLiteral("Spare"), false, false);
        docfixture::cause(4, 6, {Cause::Alarm, Cause::Mcp}, QStringLiteral("1,0,0,1"));
        docfixture::cause(5, 2, {Cause::Fault, Cause::Power}, QStringLiteral("2,0,1"));
        docfixture::effect(5, 9, Effect::ActivateAll, QStringLiteral("3,0"), 4);
        const QByteArray bytes = exportBytes();
        const QJsonObject held = ProjectFile::buildDocument();
        QList<QVariantList> leftOut;
        QStringList notes;
        QCOMPARE(importWorkbook(bytes, QString(), nullptr, &leftOut, &notes), int(XlsxMgr::Ok));
        QCOMPARE(leftOut, QList<QVariantList>());
        QCOMPARE(documentLines(ProjectFile::buildDocument()), documentLines(rulesNumberedFromZero(held)));
        // Brought back, and named as an open names them: no maneuver screen shows them.
        QCOMPARE(notes.size(), 2);
        QCOMPARE(notes.at(1), QStringLiteral("2 rules belong to a maneuver the installation does not hold, and the "
                                             "maneuver screens do not show them: a maneuver not held, the cause on "
                                             "Zone 2 (ID 4); a maneuver not held, the effect on Area 1 (ID 3)."));

        // A row typed below the maneuvers takes the number of the absent maneuver's rules.
        QCOMPARE(rules()->getCauses(-1, true).constLast()->getManId(), 3);
        xlsxplan::Workbook plan = xlsxplan::fromInstallation();
        xlsxplan::Cell typed;
        typed.row = 6;
        typed.column = xlsxlayout::maneuver::Logic;
        typed.text = QStringLiteral("OR");
        plan.sheets.last().cells << typed;
        const QString path = dir.filePath(QStringLiteral("absent.xlsx"));
        QString error;
        QVERIFY2(xlsxwrite::toFile(plan, path, &error), qPrintable(error));
        QCOMPARE(importWorkbook(QByteArray(), path, nullptr, &leftOut), int(XlsxMgr::Ok));
        QCOMPARE(leftOut.size(), 1);
        QCOMPARE(leftOut.at(0).at(1).toStringList(),
                 QStringList({"Sheet \"Maneuvers\", row 7: maneuver 4 has an empty hidden cell Flags: its switches other "
                              "than Disabled take a new maneuver's values",
                              "Sheet \"Maneuvers\", row 5: the rules of maneuver 4, which the installation did not hold, are "
                              "left out: a maneuver row of the sheet takes that number: 1"}));
        QCOMPARE(leftOut.at(0).at(0).toMap().value("blocks").toInt(), 1);
        QCOMPARE(rules()->getManeuversCount(), 4);
        QCOMPARE(rules()->getCauses(3, false), QList<Cause *>());
    }

    // A hidden cell the installer cleared changes no stored value without a word: the element
    // keeps what the open installation holds of it, or, when that holds no such element, takes
    // a new element's values, named.
    void clearedHiddenCellsChangeNoStoredValueSilently_data()
    {
        QTest::addColumn<int>("sheetId");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("held");
        QTest::addColumn<QString>("value"); // as valueOf below gives it
        QTest::addColumn<QString>("named"); // when the element is not held
        const char *const newElement = "a new element, which the open installation does not hold: it takes a new element's "
                                       "switches";
        const char *const newGroup = "a new group, which the open installation does not hold: it takes a new group's "
                                     "switches and, unless its hidden Type cell or its members give one, no kind";
        const struct
        {
            const char *name;
            int sheetId;
            int column;
            const char *held;
            const char *fresh;
            QString named;
        } cells[] = {
            {"device's Composite", xlsxlayout::Devices, xlsxlayout::device::Composite, "2,1;5;3,1;5", "0,0;1;0,0;5",
             "Sheet \"Devices\", row 2: a new device, which the open installation does not hold: it takes a new "
             "device's composite module, model and switches"},
            {"zone's Flags", xlsxlayout::Zones, xlsxlayout::zone::Flags, "513", "1", QStringLiteral("Sheet \"Zones\", row 2: ") + newElement},
            {"area's Flags", xlsxlayout::Areas, xlsxlayout::area::Flags, "1025", "1", QStringLiteral("Sheet \"Areas\", row 2: ") + newElement},
            {"virtual module's Flags", xlsxlayout::VModules, xlsxlayout::vmodule::Flags, "133", "5",
             QStringLiteral("Sheet \"Virtual modules\", row 2: ") + newElement},
            {"group's Flags", xlsxlayout::Groups, xlsxlayout::group::Flags, "33", "1", QStringLiteral("Sheet \"Groups\", row 2: ") + newGroup},
            {"group's Type", xlsxlayout::Groups, xlsxlayout::group::Type, "type 2", "type 0",
             QStringLiteral("Sheet \"Groups\", row 2: ") + newGroup},
        };
        for (const auto &c : cells) {
            QTest::addRow("%s, element held", c.name) << c.sheetId << c.column << true << QString(c.held) << QString();
            QTest::addRow("%s, element not held", c.name) << c.sheetId << c.column << false << QString(c.fresh)
                                                          << c.named;
        }
    }
    void clearedHiddenCellsChangeNoStoredValueSilently()
    {
        QFETCH(int, sheetId);
        QFETCH(int, column);
        QFETCH(bool, held);
        QFETCH(QString, named);
        // One element of each kind, each holding values no shown cell gives.
        docfixture::clearAll();
        store()->addEntity(new Facility(0, QStringLiteral("Site")), false);
        docfixture::area(0, QStringLiteral("Hall"), 1 | 1 << 10);
        docfixture::zone(0, 0, QStringLiteral("Entrance"), 513);
        QVERIFY(store()->addEntity(new Device(1, 8, Defines::ELEMENTARY_TYPE_INPUT, QStringLiteral("input 2"), 0, 5, 0,
                                              {2, 1}, {3, 1}), false));
        docfixture::vmodule(0, QStringLiteral("Siren relay"), 133);
        QVERIFY(store()->addEntity(new Group(2, QStringLiteral("typed"), Defines::ZONE, {}, 33), false));
        const QString source = QHash<int, QString>{{xlsxlayout::Devices, QStringLiteral("1,0,1,9")},
                                                   {xlsxlayout::Zones, QStringLiteral("2,0,0")},
                                                   {xlsxlayout::Areas, QStringLiteral("3,0")},
                                                   {xlsxlayout::VModules, QStringLiteral("5,0")},
                                                   {xlsxlayout::Groups, QStringLiteral("4,2")}}
                                   .value(sheetId);
        xlsxplan::Workbook plan = xlsxplan::fromInstallation();
        int cleared = 0;
        for (xlsxplan::Sheet &sheet : plan.sheets) {
            for (xlsxplan::Cell &c : sheet.cells) {
                if (sheet.sheetId == sheetId && c.row == 1 && c.column == column && !c.text.isEmpty()) {
                    c.text.clear();
                    ++cleared;
                }
            }
        }
        QCOMPARE(cleared, 1);
        const QString path = dir.filePath(QStringLiteral("cleared.xlsx"));
        QString error;
        QVERIFY2(xlsxwrite::toFile(plan, path, &error), qPrintable(error));
        if (!held) {
            docfixture::clearAll();
            store()->addEntity(new Facility(0, QStringLiteral("Site")), false);
        }
        QList<QVariantList> leftOut;
        QCOMPARE(importWorkbook(QByteArray(), path, nullptr, &leftOut), int(XlsxMgr::Ok));
        const Entity *element = store()->getEntity(source);
        QVERIFY(element);
        QString value = QString::number(element->getFlags());
        if (const auto *d = qobject_cast<const Device *>(element))
            value = xlsxlayout::deviceHiddenText({d->getCtype(), d->getFlags(), d->getTtype(), d->getClass()});
        else if (column == xlsxlayout::group::Type && sheetId == xlsxlayout::Groups)
            value = QStringLiteral("type %1").arg(static_cast<const Group *>(element)->getType());
        QTEST(value, "value");
        if (held) {
            QCOMPARE(leftOut, QList<QVariantList>());
            return;
        }
        QCOMPARE(leftOut.size(), 1);
        QCOMPARE(leftOut.at(0).at(0).toMap().value(QStringLiteral("defaulted")).toInt(), 1);
        QCOMPARE(leftOut.at(0).at(1).toStringList(), QStringList{named});
    }

    // Every member a group holds comes back, or the installer is told which did not: a member
    // naming no element of the installation. An earlier build's workbook, whose virtual modules
    // have no Groups column, lists them in the group's Items cell alone.
    void groupMembersTheWorkbookCannotListAreNamed()
    {
        QVERIFY(store()->addEntity(
            new Group(5, QStringLiteral("ghost"), Defines::DEVICE, {QStringLiteral("1,0,0,1"), QStringLiteral("1,0,3,99")}, 1),
            false));
        QList<QVariantList> leftOut;
        QCOMPARE(importWorkbook(exportBytes(), QString(), nullptr, &leftOut), int(XlsxMgr::Ok));
        QCOMPARE(store()->getGroup(5)->getMemberSources(), QStringList{"1,0,0,1"});
        QCOMPARE(leftOut.size(), 1);
        QCOMPARE(leftOut.at(0).at(0).toMap().value(QStringLiteral("groupNumbers")).toInt(), 1);
        const QStringList entries = leftOut.at(0).at(1).toStringList();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.at(0), QStringLiteral("Sheet \"Groups\", row 3: the member Device 99 of loop 4 of panel 1 of group 6 "
                                               "is left out: the workbook holds no such element"));

        const QString path = make("earliervmodulegroups");
        QVERIFY(!path.isEmpty());
        QCOMPARE(importWorkbook(QByteArray(), path, nullptr, &leftOut), int(XlsxMgr::Ok));
        const auto *relays = qobject_cast<const Group *>(store()->getGroup(0));
        QVERIFY(relays);
        QCOMPARE(relays->getType(), int(Defines::VIRTUAL_MODULE));
        // The earlier build listed the modules in the Items cell alone: they come back from it.
        QCOMPARE(relays->getMemberSources(), QStringList{"5,1"});
        QCOMPARE(leftOut.size(), 1);
        QCOMPARE(leftOut.at(0).at(0).toMap().value(QStringLiteral("groupNumbers")).toInt(), 1);
        QCOMPARE(leftOut.at(0).at(1).toStringList(),
                 QStringList({"Sheet \"Groups\", row 2: the member Virtual module 3 of group 1 is left out: the workbook "
                              "holds no such element"}));
    }

    // An edit in a spreadsheet program changes what it edits, and the import names what else
    // it had to change. A device's Type changed takes a new device's values of that type, its
    // rules kept as the window's Type list keeps them; a group the element rows name without a
    // readable row of its own keeps the open installation's description and switches. An
    // earlier build's empty Type cell of an untyped group is no cleared cell.
    void workbookEditsSayWhatElseTheyChanged_data()
    {
        QTest::addColumn<int>("sheetId");
        QTest::addColumn<QString>("described"); // the Description of the row edited
        // "<column id>:<text>" each, "delete" for the whole row, "earlier" for a workbook of an
        // earlier build (its Virtual modules sheet without the Groups column)
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<bool>("emptied"); // imported with no installation open
        QTest::addColumn<QString>("probe"); // "device <source>" or "group <id>"
        QTest::addColumn<QString>("expected"); // see probe below
        QTest::addColumn<QStringList>("named");
        const int devices = xlsxlayout::Devices, groups = xlsxlayout::Groups;
        const QString type = QString::number(xlsxlayout::device::Type) + ':';
        const QString composite = QString::number(xlsxlayout::device::Composite) + ':';
        const QString relay = QStringLiteral("device 1,0,0,6");
        const QString toSmoke = "Sheet \"Devices\", row 4: the device's Type was changed from \"Output\" to \"Smoke\": "
                                "it takes a new Smoke device's composite module, model and Sounder switch; the rules naming it stay";
        QTest::newRow("output module member made a smoke detector")
            << devices << "Relay out" << QStringList{type + "Smoke"} << false << relay << "0,0;1;0,0;2" << QStringList{toSmoke};
        QTest::newRow("output module member made a smoke detector, no installation open")
            << devices << "Relay out" << QStringList{type + "Smoke"} << true << relay << "0,0;1;0,0;2" << QStringList{toSmoke};
        QTest::newRow("output module member made a sounder")
            << devices << "Relay out" << QStringList{type + "sounder"} << false << relay << "0,0;1;0,0;7"
            << QStringList{"Sheet \"Devices\", row 4: the device's Type was changed from \"Output\" to \"Sounder\": it "
                           "takes a new Sounder device's composite module, model and Sounder switch; the rules naming it stay"};
        QTest::newRow("type changed, its hidden cell cleared")
            << devices << "Relay out" << QStringList{type + "Smoke", composite} << false << relay << "0,0;1;0,0;2"
            << QStringList{toSmoke};
        QTest::newRow("type changed, its hidden cell of an earlier build")
            << devices << "Relay out" << QStringList{type + "Smoke", composite + "4,0;5;76,0"} << false << relay
            << "4,0;5;76,0;2" << QStringList();
        QTest::newRow("type changed where nothing belongs to the former one")
            << devices << "Push button" << QStringList{type + "Smoke"} << false << "device 1,0,0,1" << "0,0;1;0,0;2"
            << QStringList();
        QTest::newRow("type as written") << devices << "Relay out" << QStringList{type + "Output"} << false << relay
                                         << "4,0;5;76,0;6" << QStringList();
        const QString kept = "Sheet \"Devices\", row 2: group 3, which this row names, has no row of its own that could "
                             "be read: it keeps the description and switches the open installation holds";
        QTest::newRow("group row deleted") << groups << "Smokes" << QStringList{"delete"} << false << "group 2"
                                           << "1;Smokes;33;1,0,0,1 1,0,1,5" << QStringList{kept};
        QTest::newRow("group row deleted, no installation open")
            << groups << "Smokes" << QStringList{"delete"} << true << "group 2" << "1;;1;1,0,0,1 1,0,1,5"
            << QStringList{"Sheet \"Devices\", row 2: group 3, which this row names, has no row of its own that could be "
                           "read: it takes no description and a new group's switches"};
        QTest::newRow("group row with an unreadable Type")
            << groups << "Smokes" << QStringList{QString::number(xlsxlayout::group::Type) + ":x"} << false << "group 2"
            << "1;Smokes;33;1,0,0,1 1,0,1,5"
            << QStringList{"Sheet \"Groups\", row 2: the hidden cell Type \"x\" cannot be read", kept};
        const QString emptyType = QString::number(xlsxlayout::group::Type) + ':';
        QTest::newRow("untyped group of an earlier build") << groups << "Spare" << QStringList{emptyType, "earlier"} << false
                                                           << "group 4" << "0;Spare;1;" << QStringList();
        QTest::newRow("typed group's Type cleared") << groups << "Spare" << QStringList{emptyType} << false << "group 4"
                                                    << "2;Spare;1;" << QStringList();
        // A zone or area whose row was deleted while devices or zones still name it keeps what
        // the open installation holds, as a group does; one it did not hold is made as new,
        // named as a group is. Either way it stays in the group its Items cell lists it in (group
        // 7), as the cause on it stays.
        const int zones = xlsxlayout::Zones, areas = xlsxlayout::Areas;
        QTest::newRow("zone row deleted, its device left")
            << zones << "Racks" << QStringList{"delete"} << false << "zone 2,0,1" << "Racks;1;3;6"
            << QStringList{"Sheet \"Devices\", row 5: zone 2 of panel 1, which this row names, has no row of its own that "
                           "could be read: it keeps the description, area and switches the open installation holds"};
        QTest::newRow("zone row deleted, no installation open")
            << zones << "Racks" << QStringList{"delete"} << true << "zone 2,0,1" << ";0;1;6"
            << QStringList{"Sheet \"Devices\", row 5: zone 2 of panel 1, which this row names, has no row of its own that "
                           "could be read: it takes no description, area 1 and a new zone's switches"};
        QTest::newRow("area row deleted, its zone left")
            << areas << "Store" << QStringList{"delete"} << false << "area 3,1" << "Store;0"
            << QStringList{"Sheet \"Zones\", row 3: area 2, which this row names, has no row of its own that could be "
                           "read: it keeps the description and switches the open installation holds"};
        QTest::newRow("area row deleted, no installation open")
            << areas << "Store" << QStringList{"delete"} << true << "area 3,1" << ";1"
            << QStringList{"Sheet \"Zones\", row 3: area 2, which this row names, has no row of its own that could be "
                           "read: it takes no description and a new area's switches"};
        // A group of a kind no element can be takes no members: the membership typed is named.
        QTest::newRow("device put in a group of no member kind")
            << devices << "Push button" << QStringList{QString::number(xlsxlayout::device::Groups) + ":3,6"} << false
            << "group 5" << "7;Odd;1;"
            << QStringList{"Sheet \"Devices\", row 2: group 6 is left out: its Type 7 is no kind an element can be a "
                           "member of"};
    }
    void workbookEditsSayWhatElseTheyChanged()
    {
        QFETCH(int, sheetId);
        QFETCH(QString, described);
        QFETCH(QStringList, edits);
        QFETCH(bool, emptied);
        QFETCH(QString, probe);
        // A one-output module member with its Sounder switch and an effect that sounds it, a
        // group with a switch no cell shows, and an empty group of zones.
        QVERIFY(store()->addEntity(new Device(0, 5, Defines::ELEMENTARY_TYPE_OUTPUT, QStringLiteral("Relay out"), 0,
                                              1 | 1 << Device::sounderBit, 0, {4, 0}, {76, 0}),
                                   false));
        docfixture::effect(2, 0, Effect::ActivateSounders, QStringLiteral("1,0,0,6"), 0);
        store()->getGroup(2)->setFlags(33);
        QVERIFY(store()->addEntity(new Group(4, QStringLiteral("Spare"), Defines::ZONE, {}, 1), false));
        QVERIFY(store()->addEntity(new Group(5, QStringLiteral("Odd"), 7, {}, 1), false));
        QVERIFY(store()->addEntity(new Group(6, QStringLiteral("Rack zones"), Defines::ZONE, {QStringLiteral("2,0,1")}, 1),
                                   false));
        xlsxplan::Workbook plan = xlsxplan::fromInstallation();
        xlsxplan::Sheet *sheet = nullptr;
        for (xlsxplan::Sheet &s : plan.sheets)
            sheet = s.sheetId == sheetId ? &s : sheet;
        QVERIFY(sheet);
        const QHash<int, int> descriptionColumns{{xlsxlayout::Devices, xlsxlayout::device::Description},
                                                 {xlsxlayout::Zones, xlsxlayout::zone::Description},
                                                 {xlsxlayout::Areas, xlsxlayout::area::Description},
                                                 {xlsxlayout::Groups, xlsxlayout::group::Description}};
        const int descriptionColumn = descriptionColumns.value(sheetId);
        int row = -1;
        for (const xlsxplan::Cell &c : std::as_const(sheet->cells))
            row = c.column == descriptionColumn && c.text == described ? c.row : row;
        QVERIFY(row > 0);
        for (const QString &edit : edits) {
            if (edit == "delete") {
                sheet->cells.removeIf([row](const xlsxplan::Cell &c) { return c.row == row; });
            } else if (edit == "earlier") {
                for (xlsxplan::Sheet &s : plan.sheets) {
                    if (s.sheetId != xlsxlayout::VModules)
                        continue;
                    const int last = int(s.headers.size()) - 1;
                    QCOMPARE(last, int(xlsxlayout::vmodule::Groups));
                    s.headers.removeLast();
                    s.widths.removeLast();
                    s.cells.removeIf([last](const xlsxplan::Cell &c) { return c.column == last; });
                    s.validations.removeIf([last](const xlsxplan::Validation &v) { return v.column == last; });
                }
            } else {
                const int column = edit.section(':', 0, 0).toInt();
                auto cell = std::find_if(sheet->cells.begin(), sheet->cells.end(),
                                         [row, column](const xlsxplan::Cell &c) { return c.row == row && c.column == column; });
                if (cell == sheet->cells.end()) {
                    sheet->cells.append(xlsxplan::Cell{row, column});
                    cell = sheet->cells.end() - 1;
                }
                cell->isNumber = false;
                cell->text = edit.section(':', 1);
            }
        }
        const QString path = dir.filePath(QStringLiteral("edited.xlsx"));
        QString error;
        QVERIFY2(xlsxwrite::toFile(plan, path, &error), qPrintable(error));
        if (emptied) {
            docfixture::clearAll();
            store()->addEntity(new Facility(0, QStringLiteral("Site")), false);
        }
        QList<QVariantList> leftOut;
        QCOMPARE(importWorkbook(QByteArray(), path, nullptr, &leftOut), int(XlsxMgr::Ok));
        QString value = "absent";
        const QString key = probe.section(' ', 1);
        if (probe.startsWith("device")) {
            if (const auto *d = qobject_cast<const Device *>(store()->getEntity(key)))
                value = xlsxlayout::deviceHiddenText({d->getCtype(), d->getFlags(), d->getTtype(), d->getClass()});
            // The effect stays, as it does when the Type list of the window changes the class.
            QCOMPARE(rules()->getEffects(-1, true).size(), 3);
        } else if (probe.startsWith("zone")) {
            if (const auto *z = qobject_cast<const Zone *>(store()->getEntity(key))) {
                QStringList groups;
                for (int group : store()->getGroupsOfEntity(key))
                    groups << QString::number(group);
                value = QStringLiteral("%1;%2;%3;%4").arg(z->getDescription()).arg(z->getArea()).arg(z->getFlags()).arg(groups.join(','));
                // The cause on it stays, as its membership does.
                QCOMPARE(rules()->getCausesBySource(z->getSource()).size(), 1);
            }
        } else if (probe.startsWith("area")) {
            if (const Entity *a = store()->getEntity(key))
                value = QStringLiteral("%1;%2").arg(a->getDescription()).arg(a->getFlags());
        } else if (const auto *g = qobject_cast<const Group *>(store()->getGroup(key.toInt()))) {
            value = QStringLiteral("%1;%2;%3;%4")
                        .arg(g->getType())
                        .arg(g->getDescription())
                        .arg(g->getFlags())
                        .arg(g->getMemberSources().join(' '));
        }
        QTEST(value, "expected");
        QTEST(leftOut.isEmpty() ? QStringList() : leftOut.at(0).at(1).toStringList(), "named");
        QCOMPARE(store()->documentFault(), QString());
    }

    // A remote cause as a file or a download holds it, on an element of another panel, which
    // the installation may not hold, or on a panel whose remote panel is not that panel's own
    // number (0 as a download may send it): exported and imported again without an edit, over
    // the open installation or into none, the record comes back exactly, its element on the
    // panel it lay on, and the import says nothing.
    void remoteCausesComeBackAsStored_data()
    {
        QTest::addColumn<QJsonObject>("cause"); // of maneuver 2, as a file holds it
        QTest::addColumn<bool>("intoNone");
        const auto remoteCause = [](const char *kind, const QJsonValue &element, int remote) {
            return QJsonObject{{"cnt", 1}, {"evt", QJsonArray{1, 1}}, {"flags", 0}, {"man_id", 1},
                               {"remote", remote}, {QLatin1String(kind), element}};
        };
        const QList<std::pair<const char *, QJsonObject>> causes{
            {"device of panel 3", remoteCause("dev", QJsonArray{0, 5}, 2)},
            {"own device from -1", remoteCause("dev", QJsonArray{0, 1}, -1)},
            {"own device from the rules' own", remoteCause("dev", QJsonArray{0, 1}, 0)},
            {"own zone from -1", remoteCause("zone", 1, -1)},
            {"own zone from the rules' own", remoteCause("zone", 1, 0)},
            {"zone of panel 3", remoteCause("zone", 1, 2)},
            {"own loop from -1", remoteCause("loop", 0, -1)},
            {"own loop from the rules' own", remoteCause("loop", 0, 0)},
            {"loop of panel 3", remoteCause("loop", 1, 2)},
            {"held area from panel 3", remoteCause("area", 1, 2)},
            {"area of panel 3 not held", remoteCause("area", 3, 2)},
            {"panel 5 from panel 3", remoteCause("panel", 4, 2)},
            {"panel 5 from the rules' own", remoteCause("panel", 4, 0)},
            {"panel 5 from -1", remoteCause("panel", 4, -1)},
            {"panel 5 from itself", remoteCause("panel", 4, 4)},
            {"panel 1 from the rules' own", remoteCause("panel", 0, 0)},
        };
        for (const auto &[name, cause] : causes) {
            QTest::newRow(qPrintable(QStringLiteral("%1, over the open installation").arg(name))) << cause << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, into none").arg(name))) << cause << true;
        }
    }
    void remoteCausesComeBackAsStored()
    {
        QFETCH(QJsonObject, cause);
        QFETCH(bool, intoNone);
        QJsonValue document = ProjectFile::buildDocument();
        Json::setJsonValue(document, QStringLiteral("panels.0.maneuvers.causes.2"), cause);
        QCOMPARE(EntityBuilder::applyDocument(document.toObject()), EntityBuilder::Ok);
        // Each cause's record as a file writes it, and the panel its element lies on, which the
        // record leaves to "remote".
        const auto held = [] {
            QStringList lines;
            for (const Cause *c : rules()->getCauses(-1, true)) {
                lines << QStringLiteral("%1 on panel %2")
                             .arg(QString::fromUtf8(QJsonDocument(RuleRecords::toJson(c->record(), false)).toJson(QJsonDocument::Compact)))
                             .arg(c->getSource().panel);
            }
            return lines;
        };
        const QStringList stored = held();
        QCOMPARE(stored.size(), 3);
        QVERIFY2(stored.constLast().startsWith(QString::fromUtf8(QJsonDocument(cause).toJson(QJsonDocument::Compact))),
                 qPrintable(stored.constLast()));

        const QByteArray bytes = exportBytes();
        if (intoNone) {
            docfixture::clearAll();
            store()->addEntity(new Facility(0, QStringLiteral("Site")), false);
        }
        QList<QVariantList> leftOut;
        QStringList notes;
        QCOMPARE(importWorkbook(bytes, QString(), nullptr, &leftOut, &notes), int(XlsxMgr::Ok));
        QCOMPARE(leftOut, QList<QVariantList>());
        QCOMPARE(held(), stored);
    }

    // The hidden cell of a cause as a workbook may hold it: of one on panel 5 from panel 3, an
    // earlier build wrote the flag word alone, which still reads as the cause from the panel
    // it names; a remote the cell carries is kept as written, one no cause can store refuses
    // the block, and an emptied cell is named. A device's address gives its remote panel, but
    // not -1, which the cell carries: a remote the address agrees with is kept as written,
    // one it contradicts refuses the block.
    void panelCauseHiddenCells_data()
    {
        QTest::addColumn<QString>("source"); // of a cause of maneuver 2, on panel 1's rules
        QTest::addColumn<int>("remote");     // stored
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("record"); // "" for none kept
        QTest::addColumn<QStringList>("named");
        const QString row = QStringLiteral("Sheet \"Maneuvers\", row 3: ");
        const QString panel = QStringLiteral("7,4");
        const QString record = R"({"cnt":1,"evt":[1,1],"flags":%1,"man_id":1,"panel":4,"remote":%2})";
        QTest::newRow("as written") << panel << 2 << "1;2" << "1;2" << record.arg(1).arg(2) << QStringList();
        QTest::newRow("earlier build") << panel << 2 << "1;2" << "1" << record.arg(1).arg(4) << QStringList();
        QTest::newRow("remote 0") << panel << 2 << "1;2" << "1;0" << record.arg(1).arg(0) << QStringList();
        QTest::newRow("remote -1") << panel << 2 << "1;2" << "1; -1" << record.arg(1).arg(-1) << QStringList();
        QTest::newRow("emptied") << panel << 2 << "1;2" << "" << record.arg(1).arg(4)
                                 << QStringList{row + "in maneuver 2, the cause on Panel 5 has an empty hidden cell: its "
                                                      "switches other than NOT take a new cause's values, and it is a "
                                                      "cause from the panel it names"};
        QTest::newRow("remote past the panels") << panel << 2 << "1;2" << "1;32" << QString()
                                                << QStringList{row + "a cause's hidden cell \"1;32\" cannot be read"};
        QTest::newRow("remote below -1") << panel << 2 << "1;2" << "1;-2" << QString()
                                         << QStringList{row + "a cause's hidden cell \"1;-2\" cannot be read"};
        QTest::newRow("remote no number") << panel << 2 << "1;2" << "1;x" << QString()
                                          << QStringList{row + "a cause's hidden cell \"1;x\" cannot be read"};

        // A device of the rules' own panel, and one of panel 3.
        const QString own = QStringLiteral("1,0,1,5");
        const QString ownRecord = R"({"cnt":1,"dev":[1,5],"evt":[1,1],"flags":1,"man_id":1,"remote":%1})";
        const QString far = QStringLiteral("1,2,0,5");
        const QString farRecord = R"({"cnt":1,"dev":[0,5],"evt":[1,1],"flags":1,"man_id":1,"remote":%1})";
        const auto contradicted = [&row](const char *cell, const char *shown) {
            return QStringList{row + QStringLiteral("a cause's hidden cell \"%1\" names a remote panel other than the "
                                                    "one its source \"%2\" lies on")
                                         .arg(QLatin1String(cell), QLatin1String(shown))};
        };
        QTest::newRow("own device, -1 as written") << own << -1 << "1;-1" << "1;-1" << ownRecord.arg(-1) << QStringList();
        QTest::newRow("own device, -1 from an earlier build") << own << -1 << "1;-1" << "1" << ownRecord.arg(0) << QStringList();
        QTest::newRow("own device, 0 given -1") << own << 0 << "1" << "1;-1" << ownRecord.arg(-1) << QStringList();
        QTest::newRow("own device given panel 3") << own << 0 << "1" << "1;2" << QString() << contradicted("1;2", "Device 5, Loop 2 , Panel 1");
        QTest::newRow("device of panel 3 given its panel") << far << 2 << "1" << "1;2" << farRecord.arg(2) << QStringList();
        QTest::newRow("device of panel 3 given -1") << far << 2 << "1" << "1;-1" << QString() << contradicted("1;-1", "Device 5, Loop 1 , Panel 3");
        QTest::newRow("device of panel 3 given 0") << far << 2 << "1" << "1;0" << QString() << contradicted("1;0", "Device 5, Loop 1 , Panel 3");
        QTest::newRow("device of panel 3 given panel 4") << far << 2 << "1" << "1;3" << QString() << contradicted("1;3", "Device 5, Loop 1 , Panel 3");
    }
    void panelCauseHiddenCells()
    {
        QFETCH(QString, source);
        QFETCH(int, remote);
        QFETCH(QString, cell);
        QFETCH(QString, record);
        // On its remote panel, as a file's record places it.
        EntitySource element(source);
        element.panel = qMax(remote, 0);
        QVERIFY(rules()->addCause(new Cause(CauseRecord{9, 1, 1, remote, 1, {1, 1}, element})));
        xlsxplan::Workbook plan = xlsxplan::fromInstallation();
        xlsxplan::Sheet &sheet = plan.sheets.last();
        QCOMPARE(sheet.sheetId, int(xlsxlayout::Maneuvers));
        // Maneuver 2's row comes after maneuver 1's, which may name the same element.
        const QString shownText = element.toDisplayString(true);
        const auto shown = std::find_if(sheet.cells.crbegin(), sheet.cells.crend(),
                                        [&shownText](const xlsxplan::Cell &c) { return c.text == shownText; });
        QVERIFY(shown != sheet.cells.crend());
        const int row = shown->row;
        QCOMPARE(row, 2);
        const int column = shown->column - 3 + xlsxlayout::BlockHiddenCell;
        const auto hidden = std::find_if(sheet.cells.begin(), sheet.cells.end(),
                                         [&](const xlsxplan::Cell &c) { return c.row == row && c.column == column; });
        QVERIFY(hidden != sheet.cells.end());
        QTEST(hidden->text, "written");
        hidden->text = cell;
        const QString path = dir.filePath(QStringLiteral("panelcause.xlsx"));
        QString error;
        QVERIFY2(xlsxwrite::toFile(plan, path, &error), qPrintable(error));
        QList<QVariantList> leftOut;
        QCOMPARE(importWorkbook(QByteArray(), path, nullptr, &leftOut), int(XlsxMgr::Ok));
        QTEST(leftOut.isEmpty() ? QStringList() : leftOut.at(0).at(1).toStringList(), "named");
        QString kept;
        for (const Cause *c : rules()->getCauses(1, true))
            kept = QString::fromUtf8(QJsonDocument(RuleRecords::toJson(c->record(), false)).toJson(QJsonDocument::Compact));
        QCOMPARE(kept, record);
    }

    // Texts as a spreadsheet program stores them, with the format's escapes.
    void escapedTextsAreDecoded()
    {
        const QString path = make("spreadsheettexts");
        QVERIFY(!path.isEmpty());
        QCOMPARE(importWorkbook(QByteArray(), path), int(XlsxMgr::Ok));
        QCOMPARE(store()->getEntity("1,0,0,3")->getDescription(), QString("Line 1\r\nLine 2"));
        QCOMPARE(store()->getZone(0, 1)->getDescription(), QString("_x0041_ stays"));
        QCOMPARE(store()->getArea(0)->getDescription(), QString("caf\u00e9 _x12G4_"));
        QCOMPARE(store()->getVModules().value(0)->getDescription(), QString("Relay\a"));
        QCOMPARE(rules()->getManeuver(0)->getDescription(), QString(30, QChar(1)));
    }

    // Every text the store takes comes back from a workbook as it was.
    void textsComeBackAsWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("control characters, as many as a description holds") << QString(30, QChar(1));
        QTest::newRow("NUL inside") << QString("before") + QChar(0) + QString("after");
        QTest::newRow("literal escape") << "code _x0041_ here";
        QTest::newRow("literal escape of an underscore") << "_x005F_";
        QTest::newRow("literal escape, lower-case digits") << "_x00e9_";
        QTest::newRow("tabs, CR and LF") << "a\tb\r\nc\rd\ne";
        QTest::newRow("beyond the basic plane") << QString::fromUtf8("Exit \xF0\x9F\x94\xA5 east");
        QTest::newRow("lone surrogate") << QString("half ") + QChar(0xD800) + QString(" pair");
        QTest::newRow("spaces around") << "  padded  ";
    }
    void textsComeBackAsWritten()
    {
        QFETCH(QString, text);
        docfixture::clearAll();
        docfixture::device(0, 0, 0, 1, text);
        docfixture::maneuver(0, text, false, false);
        QCOMPARE(importWorkbook(exportBytes()), int(XlsxMgr::Ok));
        QCOMPARE(store()->getDevices().size(), 1);
        QCOMPARE(store()->getDevices().at(0)->getDescription(), text);
        QCOMPARE(rules()->getManeuver(0)->getDescription(), text);
    }

    // A description longer than an installation keeps refuses the whole workbook, naming its
    // sheet and row: leaving the row out would lose its element's groups and rules.
    void descriptionsTooLongRefuseTheImport_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("language"); // of the interface; the workbook's is English
        QTest::addColumn<QString>("said"); // the reason, with its sheet as the workbook names it
        const int limit = Defines::MAX_DESCRIPTION_LENGTH;
        const QString english = QStringLiteral("Sheet \"%1\", row %2: the description has %3 characters, more than "
                                               "the 30 an installation keeps.");
        QTest::newRow("device at the limit") << "Devices" << 3 << limit << "en_US" << QString();
        QTest::newRow("device") << "Devices" << 3 << limit + 1 << "en_US" << english.arg("Devices").arg(3).arg(31);
        QTest::newRow("zone") << "Zones" << 2 << limit + 1 << "en_US" << english.arg("Zones").arg(2).arg(31);
        QTest::newRow("area") << "Areas" << 2 << 200 << "en_US" << english.arg("Areas").arg(2).arg(200);
        QTest::newRow("virtual module") << "Virtual modules" << 2 << limit + 1 << "en_US"
                                        << english.arg("Virtual modules").arg(2).arg(31);
        QTest::newRow("group") << "Groups" << 2 << limit + 1 << "en_US" << english.arg("Groups").arg(2).arg(31);
        QTest::newRow("device, Spanish interface")
            << "Devices" << 3 << limit + 1 << "es_ES"
            << QString::fromUtf8("Hoja \"Devices\", fila 3: la descripción tiene 31 caracteres, más de los 30 que "
                                 "guarda una instalación.");
        QTest::newRow("maneuver at the limit") << "Maneuvers" << 2 << limit << "en_US" << QString();
        QTest::newRow("maneuver") << "Maneuvers" << 2 << limit + 1 << "en_US" << english.arg("Maneuvers").arg(2).arg(31);
    }
    void descriptionsTooLongRefuseTheImport()
    {
        QFETCH(QString, sheet);
        QFETCH(int, row);
        QFETCH(int, length);
        QFETCH(QString, language);
        QFETCH(QString, said);
        QVERIFY(LanguageMgr::instance()->setLanguage(language));
        const QString path = make(QStringLiteral("description-%1-%2-%3").arg(sheet).arg(row).arg(length));
        QVERIFY(!path.isEmpty());
        const QStringList before = docfixture::describeInstallation();
        QString reason;
        const int status = importWorkbook(QByteArray(), path, &reason);
        if (length <= Defines::MAX_DESCRIPTION_LENGTH) {
            QCOMPARE(status, int(XlsxMgr::Ok));
            QCOMPARE(store()->getDevices().size(), 2);
            return;
        }
        QCOMPARE(status, int(XlsxMgr::ErrorProcessingData));
        QCOMPARE(reason, said);
        QCOMPARE(docfixture::describeInstallation(), before);
    }

    void bytesThatAreNoWorkbookAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text") << QByteArray("not a workbook");
        QTest::newRow("truncated") << exportBytes().left(2000);
        QTest::newRow("empty") << QByteArray();
    }
    void bytesThatAreNoWorkbookAreRefused()
    {
        QFETCH(QByteArray, bytes);
        const QStringList before = docfixture::describeInstallation();
        QString reason;
        QCOMPARE(importWorkbook(bytes, QString(), &reason), int(XlsxMgr::ErrorReadingFile));
        QVERIFY(!reason.isEmpty());
        QCOMPARE(docfixture::describeInstallation(), before);
    }

    void numbersOutsideTheirRangesSkipTheirRow()
    {
        const QString path = make("faults");
        QVERIFY(!path.isEmpty());
        QList<QVariantList> leftOut;
        QCOMPARE(importWorkbook(QByteArray(), path, nullptr, &leftOut), int(XlsxMgr::Ok));
        // Each named by sheet, row and reason, columns by the headers the workbook gives them,
        // and counted as what it is.
        QCOMPARE(leftOut.size(), 1);
        QCOMPARE(leftOut.at(0).at(0).toMap(), QVariantMap({{"rows", 7}, {"duplicates", 0}, {"maneuvers", 0}, {"blocks", 4},
                                                           {"groupNumbers", 2}, {"rulesRemoved", 0}, {"emptied", 1}, {"hiddenEmpty", 0},
                                                           {"defaulted", 1}, {"typeReset", 0}, {"rowless", 3},
                                                           {"ignored", 0}}));
        QCOMPARE(leftOut.at(0).at(1).toStringList(),
                 QStringList({"Sheet \"Devices\", row 2: the group number \"300\" is not a number from 1 to 250",
                              "Sheet \"Devices\", row 2: the group number \"x\" is not a number from 1 to 250",
                              "Sheet \"Devices\", row 3: header 0 \"33\" is not a number from 1 to 32",
                              "Sheet \"Devices\", row 4: header 2 \"251\" is not a number from 1 to 250",
                              "Sheet \"Devices\", row 5: header 2 \"abc\" is not a number from 1 to 250",
                              "Sheet \"Devices\", row 6: header 6 \"1001\" is not a number from 1 to 1000",
                              "Sheet \"Devices\", row 8: the hidden cell header 8 \"99,1\" cannot be read",
                              "Sheet \"Devices\", row 9: the hidden cell header 8 \"3\" cannot be read",
                              "Sheet \"Devices\", row 10: a new device, which the open installation does not hold: it "
                              "takes a new device's composite module, model and switches",
                              // Zone 1 and its area 1 (whose row cannot be read) keep what the
                              // open installation holds.
                              "Sheet \"Devices\", row 2: zone 1 of panel 1, which this row names, has no row of its own "
                              "that could be read: it keeps the description, area and switches the open installation holds",
                              "Sheet \"Areas\", row 2: header 0 \"0\" is not a number from 1 to 250",
                              "Sheet \"Devices\", row 2: area 1, which this row names, has no row of its own that could "
                              "be read: it keeps the description and switches the open installation holds",
                              "Sheet \"Devices\", row 2: group 1, which this row names, has no row of its own that could be "
                              "read: it takes no description and a new group's switches",
                              "Sheet \"Maneuvers\", row 2: a cause's counter \"0\" is not a number from 1 to 250",
                              "Sheet \"Maneuvers\", row 2: an effect's delay \"601\" is not a number from 0 to 600",
                              "Sheet \"Maneuvers\", row 2: an effect's target \"Nowhere 3\" cannot be read as an element",
                              "Sheet \"Maneuvers\", row 3: a cause's event \"\" is not one the program knows",
                              "Sheet \"Maneuvers\", row 3: the maneuver is kept with no cause and no effect: none of its "
                              "blocks was kept"}));
        QStringList devices;
        for (const Entity *e : store()->getDevices())
            devices << e->getSource();
        // A Composite cell of an earlier build that gives no composite pair leaves its row out,
        // named; an empty one is a row added by hand, of a device the open installation does
        // not hold: a new device's values, named.
        QCOMPARE(devices, QStringList({"1,0,0,1", "1,0,0,7", "1,0,0,10"}));
        QCOMPARE(store()->getGroupsOfEntity("1,0,0,1"), QList<int>{0});
        QCOMPARE(store()->getCounter(Defines::GROUP), 1);
        QCOMPARE(qobject_cast<Device *>(store()->getEntity("1,0,0,1"))->getCtype(), QList<int>({0, 0}));
        QCOMPARE(qobject_cast<Device *>(store()->getEntity("1,0,0,7"))->getCtype(), QList<int>({2, 1}));
        QCOMPARE(qobject_cast<Device *>(store()->getEntity("1,0,0,10"))->getCtype(), QList<int>({0, 0}));
        QCOMPARE(store()->getArea(0)->getDescription(), QString("Hall"));
        QCOMPARE(store()->getArea(2)->getDescription(), QString("three"));

        QCOMPARE(rules()->getManeuversCount(), 2);
        QCOMPARE(rules()->getCausesCount(), 1);
        QCOMPARE(rules()->getCause(0)->getCounter(), 5);
        QCOMPARE(rules()->getEffectsCount(), 1);
        QCOMPARE(rules()->getEffect(0)->getDelay(), 0);
        QVERIFY(rules()->getCauses(1, false).isEmpty() && rules()->getEffects(1, false).isEmpty());
    }

    void repeatedAndUnreadableRowsAreCountedAndLeftOut()
    {
        const QString path = make("repeatedrows");
        QVERIFY(!path.isEmpty());
        // Through the screens' bridge, which relays the counts before the result.
        EntityMgrBridge *bridge = EntityMgrBridge::instance();
        QSignalSpy leftOut(bridge, &EntityMgrBridge::rowsLeftOut);
        QSignalSpy finished(bridge, &EntityMgrBridge::finished);
        QVERIFY(bridge->importXlsx(QUrl::fromLocalFile(path)));
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished.at(0).at(0).toInt(), int(XlsxMgr::Ok));
        // The loop-20 device is unreadable; the second rows of device 2.4 and area 1 repeat.
        QCOMPARE(leftOut.size(), 1);
        const QVariantMap counts = leftOut.at(0).at(0).toMap();
        QCOMPARE(counts.value("rows").toInt(), 1);
        QCOMPARE(counts.value("duplicates").toInt(), 2);
        QCOMPARE(counts.value("rulesRemoved").toInt(), 0);
        QCOMPARE(leftOut.at(0).at(1).toStringList(),
                 QStringList({"Sheet \"Devices\", row 4: it names the same element as row 3",
                              "Sheet \"Devices\", row 5: header 1 \"20\" is not a number from 1 to 16",
                              "Sheet \"Devices\", row 2: zone 1 of panel 1, which this row names, has no row of its own "
                              "that could be read: it keeps the description, area and switches the open installation holds",
                              "Sheet \"Areas\", row 3: it names the same element as row 2"}));
        // The first row of each stands.
        const auto *d = qobject_cast<Device *>(store()->getEntity("1,0,1,4"));
        QVERIFY(d);
        QCOMPARE(d->getDescription(), QString("Button"));
        QCOMPARE(d->getZone(), 1);
        QCOMPARE(store()->getGroupsOfEntity("1,0,1,4"), QList<int>());
        QCOMPARE(store()->getArea(0)->getDescription(), QString("Ground"));
        QCOMPARE(store()->getDevices().size(), 2);

        // Over no installation, a workbook with no such rows reports only zone 1, which its
        // devices name without a row of its own: made as new, and named.
        docfixture::clearAll();
        XlsxMgr clean;
        QSignalSpy reported(&clean, &XlsxMgr::rowsLeftOut);
        QVERIFY(clean.fromFile(make("swapped")));
        QSignalSpy cleanFinished(&clean, &XlsxMgr::finished);
        QVERIFY(cleanFinished.wait(60000));
        QCOMPARE(reported.size(), 1);
        QCOMPARE(reported.at(0).at(1).toStringList(),
                 QStringList{"Sheet \"Devices\", row 2: zone 1 of panel 1, which this row names, has no row of its own "
                             "that could be read: it takes no description, area 1 and a new zone's switches"});
    }

    // The workbook names panels and loops only by number: the open installation's settings stay,
    // and the import's note says which, an access code named as kept but never shown. Into no
    // installation the same workbook keeps nothing, and says nothing of it.
    void settingsTheWorkbookDoesNotCarryAreKept()
    {
        Panel *panel = store()->getPanel(0);
        QVERIFY(panel);
        panel->setDescription("Main entrance panel");
        QVERIFY(panel->setSlot("ip", Json(QJsonObject{{"ip", "10.1.2.3"}, {"port", 4001}})));
        QJsonObject link = panel->toJson().object().value("slots").toObject().value("vyr").toObject();
        link.insert("userPsw", "7391");
        QVERIFY(panel->setSlot("vyr", Json(link)));
        const QString panelBefore = panel->toJson().toString();
        store()->getLoop(0, 1)->setDescription("East wing");
        store()->getFacility()->setDescription("Harbour site");

        QStringList notes;
        QCOMPARE(importWorkbook(QByteArray(), make("swapped"), nullptr, nullptr, &notes), int(XlsxMgr::Ok));
        QVERIFY(store()->getPanel(0));
        QCOMPARE(store()->getPanel(0)->toJson().toString(), panelBefore);
        QCOMPARE(store()->getLoop(0, 1)->getDescription(), QString("East wing"));
        QCOMPARE(store()->getFacility()->getDescription(), QString("Harbour site"));
        QCOMPARE(notes, QStringList{"Kept from the open installation, as a workbook does not carry them: the "
                                    "installation's name, \"Harbour site\"; panel 1, \"Main entrance panel\": its "
                                    "name, link, access code, installer, contact, number of loops and other settings; "
                                    "the names and switches of the loops the workbook lists."});
        // What the workbook carries is the workbook's.
        QCOMPARE(store()->getEntity("1,0,0,3")->getDescription(), QString("Swapped"));
        QVERIFY(!store()->getEntity("1,0,0,1"));

        docfixture::clearAll();
        QCOMPARE(importWorkbook(QByteArray(), make("swapped"), nullptr, nullptr, &notes), int(XlsxMgr::Ok));
        QCOMPARE(store()->getEntity("1,0,0,3")->getDescription(), QString("Swapped"));
        const Panel *fresh = store()->getPanel(0);
        QVERIFY(!fresh || fresh->toJson().toString() != panelBefore);
        QCOMPARE(notes, QStringList());
    }

    // Loops are listed by the workbook's devices: a loop it does not list is not kept, a
    // listed one keeps its settings, and so do the facility and the panel.
    void loopsTheWorkbookDoesNotListAreDropped()
    {
        for (int loop = 0; loop < Defines::MAX_LOOPS; ++loop)
            store()->addEntity(new Loop(loop, 0), true);
        QCOMPARE(store()->getLoops().size(), 16);
        store()->getLoop(0, 1)->setDescription("East wing");
        store()->getLoop(0, 9)->setDescription("Empty loop");
        store()->getFacility()->setDescription("Harbour site");
        const QString panelBefore = store()->getPanel(0)->toJson().toString();

        QCOMPARE(importWorkbook(QByteArray(), make("swapped")), int(XlsxMgr::Ok));
        // The workbook's devices lie on loops 1 and 2 of panel 1.
        QStringList loops;
        for (const Entity *loop : store()->getLoops())
            loops << QStringLiteral("panel %1 loop %2").arg(loop->getPanel()).arg(loop->getId());
        loops.sort();
        QCOMPARE(loops, (QStringList{"panel 0 loop 0", "panel 0 loop 1"}));
        QCOMPARE(store()->getLoop(0, 1)->getDescription(), QString("East wing"));
        QCOMPARE(store()->getFacility()->getDescription(), QString("Harbour site"));
        QCOMPARE(store()->getPanel(0)->toJson().toString(), panelBefore);
    }

    // The worker only reads the file: the installation and the rules are emptied and filled on
    // the thread that started the import.
    void threadedImportChangesTheInstallationOnTheCallingThread()
    {
        const QString path = make("spanish");
        QVERIFY(!path.isEmpty());
        QList<QThread *> threads;
        const auto record = [&threads] { threads << QThread::currentThread(); };
        const QMetaObject::Connection cleared =
            connect(store(), &EntityManager::aboutToClear, this, record, Qt::DirectConnection);
        const QMetaObject::Connection switched =
            connect(rules(), &ManeuverManager::aboutToClear, this, record, Qt::DirectConnection);
        XlsxMgr mgr;
        QSignalSpy finished(&mgr, &XlsxMgr::finished);
        QVERIFY(mgr.fromFile(path));
        QVERIFY(mgr.isBusy());
        QVERIFY(!mgr.fromFile(path));
        QVERIFY(finished.wait(60000));
        disconnect(cleared);
        disconnect(switched);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).value<XlsxMgr::Status>(), XlsxMgr::Ok);
        QVERIFY(!mgr.isBusy());
        QCOMPARE(threads.size(), 2);
        for (QThread *t : threads)
            QCOMPARE(t, QThread::currentThread());
    }
};

QTEST_GUILESS_MAIN(TestXlsxImport)
#include "tst_xlsximport.moc"
