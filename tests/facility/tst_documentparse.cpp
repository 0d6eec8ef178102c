#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QPair>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/defines.h"
#include "entities/entitymanager.h"
#include "entities/facility.h"
#include "entities/group.h"
#include "facility/documentparse.h"
#include "facility/entitybuilder.h"
#include "facility/projectfile.h"
#include "maneuvers/maneuvermanager.h"
#include "installationfixture.h"

// The document parsed in parts must be the one QJsonDocument makes of the whole text, and a
// text it refuses must be refused, whatever the parts look like; so must a text that gives a
// name twice in one object, which it would read keeping the later value.
class TestDocumentParse : public QObject
{
    Q_OBJECT

private slots:
    void readsAsTheWholeText_data();
    void readsAsTheWholeText();
    // The text a load hands over to be read while it parses: only what may parse as an object,
    // never text in which a decoder replaced bytes that the parser would refuse.
    void objectText_data();
    void objectText();
    // A file whose panel entries are no panels, or whose group members or rule sources lie on
    // a panel it does not hold, is refused whole, naming the entry: the open installation stays.
    void documentsNamingWhatTheyDoNotHoldAreRefused_data();
    void documentsNamingWhatTheyDoNotHoldAreRefused();
    // A node that must be an object or a list and is null or of another type refuses the file
    // whole, naming the node: read, it would drop what it holds or stand defaults for it.
    void nodesOfAnotherTypeAreRefused_data();
    void nodesOfAnotherTypeAreRefused();
    // A rule entry whose value is of another type, whose element cannot be read or lies past
    // what an installation holds is refused whole, naming the rule; what is written is kept.
    void ruleEntriesAreKeptAsWrittenOrRefusedWhole_data();
    void ruleEntriesAreKeptAsWrittenOrRefusedWhole();
    void cleanup() { InstallationFixture::reset(); }
    // Each element entry is kept exactly as the file holds it, or the file is refused whole,
    // naming the first one that cannot be: nothing converted, merged, reset or left out.
    void elementEntriesKeptExactlyOrRefused_data();
    void elementEntriesKeptExactlyOrRefused();
    // A facility's auto-save setting is kept as written; a file without one opens with 0.
    void facilityAutoSaveKeptAsWritten_data();
    void facilityAutoSaveKeptAsWritten();
    // A file of an earlier build with an element in more groups than a panel keeps opens,
    // leaving out each membership past the limit and naming it.
    void membershipsPastTheLimitAreLeftOutAndNamed();
};

namespace {

// The stored one-panel project file, as its document.
QJsonObject onePanelFile()
{
    QFile file(QStringLiteral(VYR_FACILITY_TEST_DATA "/onepanel-project.json"));
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

// document with value put at the path of member keys (made where missing).
QJsonObject withValue(QJsonObject document, QStringList path, const QJsonValue &value)
{
    const QString key = path.takeFirst();
    document.insert(key, path.isEmpty() ? value : withValue(document.value(key).toObject(), path, value));
    return document;
}

// document without the member at the end of path.
QJsonObject withoutValue(QJsonObject document, QStringList path)
{
    const QString key = path.takeFirst();
    if (path.isEmpty())
        document.remove(key);
    else
        document.insert(key, withoutValue(document.value(key).toObject(), path));
    return document;
}

// A member name ending in this is written without it (see givenAgain).
constexpr char again = '\x01';

// document whose object at the end of path but one also gives the last name of path a second
// time, after the first, with value: written to a file, the object holds the name twice.
QJsonObject givenAgain(const QJsonObject &document, QStringList path, const QJsonValue &value)
{
    path.last().append(QLatin1Char(again));
    return withValue(document, path, value);
}

// document written to a file in dir, as a save writes it plainly (but for names givenAgain).
QString writtenFile(const QTemporaryDir &dir, const QJsonObject &document)
{
    QByteArray bytes = QJsonDocument(document).toJson(QJsonDocument::Compact);
    bytes.replace("\\u0001\"", "\"");
    const QString path = dir.filePath("file.ktc");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

// Loads the file at path from its bytes on this thread, or by a load's worker: its status,
// and in *told what the installer is told.
EntityBuilder::Status loaded(const QString &path, bool byWorker, QString *told)
{
    if (!byWorker) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return EntityBuilder::ErrorReadingFile;
        return EntityBuilder::processBytes(file.readAll(), told);
    }
    EntityBuilder builder;
    QSignalSpy finished(&builder, &EntityBuilder::finished);
    if (builder.fromFile(path) != EntityBuilder::Ok || !finished.wait(20000))
        return EntityBuilder::PendingOperation;
    *told = builder.errorString();
    return finished.at(0).at(0).value<EntityBuilder::Status>();
}

// Loads document from bytes on this thread, and from a file by a load's worker: it loads
// when refusal is empty, else it is refused with refusal and the open installation stays.
void readsOrRefusesWhole(const QJsonObject &document, const QString &refusal)
{
    QTemporaryDir dir;
    const QString path = writtenFile(dir, document);
    QVERIFY(!path.isEmpty());
    for (const bool byWorker : {false, true}) {
        InstallationFixture::build();
        const QJsonObject before = InstallationFixture::contents();
        QString told;
        const EntityBuilder::Status status = loaded(path, byWorker, &told);
        QCOMPARE(told, refusal);
        if (refusal.isEmpty()) {
            QVERIFY(status != EntityBuilder::ErrorProcessingData);
            QVERIFY(InstallationFixture::contents() != before);
        } else {
            QCOMPARE(status, EntityBuilder::ErrorProcessingData);
            QCOMPARE(InstallationFixture::contents(), before);
        }
    }
}

// file with device [0,1] of group 0 in count groups: groups 2, 3, ... list it too.
QJsonObject inGroups(QJsonObject file, int count)
{
    for (int n = 2; n <= count; ++n)
        file = withValue(file, {"groups", QString::number(n)},
                         QJsonObject{{"group", n}, {"type", 1}, {"flags", 1}, {"txt", "g"}, {"ent", QJsonArray() << QJsonArray{0, 1}}});
    return file;
}

} // namespace

void TestDocumentParse::documentsNamingWhatTheyDoNotHoldAreRefused_data()
{
    QTest::addColumn<QJsonObject>("document");
    QTest::addColumn<QString>("refusal"); // empty: the file loads

    const QJsonObject file = onePanelFile();
    QVERIFY(!file.isEmpty());
    const QJsonObject panelSettings{{"txt", "second"}, {"flags", 1}};
    QTest::newRow("the file as stored") << file << QString();
    QTest::newRow("member on a panel the file holds")
        << withValue(withValue(file, {"panels", "1", "settings"}, panelSettings), {"groups", "0", "ent"},
                     QJsonArray{QJsonArray{0, 1}, QJsonArray{0, 1, 1}})
        << QString();

    for (const char *key : {"x1", "32", "01", "-1", ""})
        QTest::addRow("panel key \"%s\"", key)
            << withValue(file, {"panels", key}, QJsonObject{{"settings", panelSettings}})
            << QStringLiteral("The panel key \"%1\" is not a panel number from 0 to 31.").arg(key);
    QTest::newRow("panel entry that is a number") << withValue(file, {"panels", "2"}, 5)
                                                  << "The entry of Panel 3 is not an object.";
    QTest::newRow("panel settings that are a number") << withValue(file, {"panels", "0", "settings"}, 7)
                                                      << "The settings of Panel 1 are not an object.";
    QTest::newRow("panel settings that are a list") << withValue(file, {"panels", "0", "settings"}, QJsonArray())
                                                    << "The settings of Panel 1 are not an object.";
    QTest::newRow("device member on panel 5")
        << withValue(file, {"groups", "0", "ent"}, QJsonArray{QJsonArray{0, 1}, QJsonArray{0, 2, 5}})
        << "Group 1 lists the member Device 2 of loop 1 of panel 6, which lies on a panel the file does not hold.";
    QTest::newRow("zone member on panel 3") << withValue(file, {"groups", "1", "ent"}, QJsonArray{2, QJsonArray{0, 1, 3}})
                                            << "Group 2 lists the member Zone 2 of panel 4, which lies on a panel the file does not hold.";

    // Descriptions are kept up to the installation's limit; a longer one is refused, naming its element.
    const QString longest(Defines::MAX_DESCRIPTION_LENGTH, QLatin1Char('d'));
    const QString tooLong = longest + QLatin1Char('!');
    const QString told = QStringLiteral("%1: its description has %2 characters, more than the %3 an installation keeps.");
    const auto refusedText = [&](const char *element) {
        return told.arg(QLatin1String(element)).arg(tooLong.size()).arg(Defines::MAX_DESCRIPTION_LENGTH);
    };
    QTest::newRow("device description at the limit") << withValue(file, {"panels", "0", "devices", "1", "1", "txt"}, longest)
                                                     << QString();
    QTest::newRow("device description too long") << withValue(file, {"panels", "0", "devices", "1", "1", "txt"}, tooLong)
                                                 << refusedText("Device 1 of loop 2 of panel 1");
    QTest::newRow("zone description too long") << withValue(file, {"panels", "0", "zones", "2", "txt"}, tooLong)
                                               << refusedText("Zone 3 of panel 1");
    // A panel's description is its name, of its own 32 characters.
    const int nameLimit = Defines::MAX_PANEL_NAME_LENGTH;
    QTest::newRow("panel name of 31") << withValue(file, {"panels", "0", "settings", "txt"}, QString(31, 'p')) << QString();
    QTest::newRow("panel name at the limit")
        << withValue(file, {"panels", "0", "settings", "txt"}, QString(nameLimit, 'p')) << QString();
    QTest::newRow("panel name too long") << withValue(file, {"panels", "0", "settings", "txt"}, QString(nameLimit + 1, 'p'))
                                         << QStringLiteral("Panel 1: its name has %1 characters, more than the %2 an installation keeps.")
                                                .arg(nameLimit + 1)
                                                .arg(nameLimit);
    QTest::newRow("area description too long") << withValue(file, {"areas", "5", "txt"}, tooLong) << refusedText("Area 6");
    QTest::newRow("group description too long") << withValue(file, {"groups", "1", "txt"}, tooLong) << refusedText("Group 2");
    QTest::newRow("virtual module description too long") << withValue(file, {"vmodules", "0", "txt"}, tooLong)
                                                          << refusedText("Virtual module 1");
    const QString maneuverText = QStringLiteral("Maneuver 1: its description has %1 characters, more than the %2 an "
                                                "installation keeps.");
    QTest::newRow("maneuver description at the limit")
        << withValue(file, {"panels", "0", "maneuvers", "maneuvers", "0", "txt"}, longest) << QString();
    QTest::newRow("maneuver description too long")
        << withValue(file, {"panels", "0", "maneuvers", "maneuvers", "0", "txt"}, tooLong)
        << maneuverText.arg(tooLong.size()).arg(Defines::MAX_DESCRIPTION_LENGTH);
    QTest::newRow("maneuver description of 300")
        << withValue(file, {"panels", "0", "maneuvers", "maneuvers", "0", "txt"}, QString(300, 'm'))
        << maneuverText.arg(300).arg(Defines::MAX_DESCRIPTION_LENGTH);

    // An element or a rule past what the installation holds refuses the file, named: left out,
    // the installation would lack what the file lists.
    const QString notKept = QStringLiteral("%1 cannot be kept: %2.");
    // Panels are named as the window names them, the keys below them as the file writes them.
    const QString noElement = QStringLiteral("The entry \"%1\" under \"%2\" names no element an installation keeps.");
    const QString noElementOfPanel1 =
        QStringLiteral("The entry \"%1\" under \"%2\" of Panel 1 names no element an installation keeps.");
    const QJsonObject device{{"txt", "far"}, {"flags", 1}, {"zone", 1}, {"class", 2}};
    QTest::newRow("device at address 251") << withValue(file, {"panels", "0", "devices", "0", "251"}, device)
                                           << noElementOfPanel1.arg("251", "devices.0");
    QTest::newRow("device at address 0") << withValue(file, {"panels", "0", "devices", "0", "0"}, device)
                                         << noElementOfPanel1.arg("0", "devices.0");
    QTest::newRow("device on loop 16") << withValue(file, {"panels", "0", "devices", "16"}, QJsonObject{{"1", device}})
                                       << noElementOfPanel1.arg("16", "devices");
    QTest::newRow("device in zone 1000") << withValue(file, {"panels", "0", "devices", "0", "1", "zone"}, 1000)
                                         << notKept.arg("Device 1 of loop 1 of panel 1", "zone 1001 is outside 1 to 1000");
    QTest::newRow("zone 5000") << withValue(file, {"panels", "0", "zones", "5000"}, QJsonObject{{"txt", "z"}, {"area", 0}})
                               << noElementOfPanel1.arg("5000", "zones");
    QTest::newRow("area 250") << withValue(file, {"areas", "250"}, QJsonObject{{"txt", "a"}}) << noElement.arg("250", "areas");
    QJsonArray members;
    for (int zone = 0; zone < 150; ++zone)
        members.append(zone);
    QTest::newRow("group of 150 members") << withValue(file, {"groups", "1", "ent"}, members)
                                          << notKept.arg("Group 2", "150 members, more than 100");
    QTest::newRow("group member on loop 20") << withValue(file, {"groups", "0", "ent"}, QJsonArray() << QJsonArray{20, 1})
                                             << notKept.arg("Group 1", "member loop 21 is outside 1 to 16");
    QTest::newRow("cause count of 999") << withValue(file, {"panels", "0", "maneuvers", "causes", "0", "cnt"}, 999)
                                        << "Cause 1: its number of events, 999, is outside 1 to 250.";
    QTest::newRow("cause on remote panel 40") << withValue(file, {"panels", "0", "maneuvers", "causes", "0", "remote"}, 40)
                                              << "Cause 1: it names panel 41, and an installation has panels 1 to 32.";
    QTest::newRow("effect delay of 9999") << withValue(file, {"panels", "0", "maneuvers", "effects", "0", "dly"}, 9999)
                                          << "Effect 1: its delay of 9999 seconds is outside 0 to 600.";

    // The facility's description is the installation's name, which no panel or sheet holds.
    QTest::newRow("long installation name") << withValue(file, {"settings", "txt"}, tooLong + tooLong) << QString();

    // Rule records name no panel but through a cause's "remote", which the panel reads: a
    // remote cause from a panel of the network, or rules kept apart from the one panel, load.
    QTest::newRow("remote cause on panel 5")
        << withValue(file, {"panels", "0", "maneuvers", "causes", "0", "remote"}, 5) << QString();
    QJsonObject panels = file.value("panels").toObject();
    QJsonObject entry = panels.take("0").toObject();
    const QJsonValue ruleNode = entry.take("maneuvers");
    const QJsonObject moved =
        withValue(file, {"panels"}, QJsonObject{{"0", QJsonObject{{"maneuvers", ruleNode}}}, {"1", entry}});
    QTest::newRow("rules apart from the one panel 1") << withValue(moved, {"groups"}, QJsonObject()) << QString();
}

void TestDocumentParse::documentsNamingWhatTheyDoNotHoldAreRefused()
{
    QFETCH(QJsonObject, document);
    QFETCH(QString, refusal);
    readsOrRefusesWhole(document, refusal);
}

void TestDocumentParse::nodesOfAnotherTypeAreRefused_data()
{
    QTest::addColumn<QJsonObject>("document");
    QTest::addColumn<QString>("refusal");

    const QJsonObject file = onePanelFile();
    QVERIFY(!file.isEmpty());
    const QString under = QStringLiteral("The entry \"%1\" under \"%2\" is not an object.");
    const QString underPanel1 = QStringLiteral("The entry \"%1\" under \"%2\" of Panel 1 is not an object.");
    const QString ofPanel1 = QStringLiteral("The entry \"%1\" of Panel 1 is not an object.");
    const auto row = [](const char *name, const QJsonObject &document, const QString &refusal) {
        QTest::newRow(name) << document << refusal;
    };
    const QJsonValue null(QJsonValue::Null);

    // The document's own members: a file holds each, as an object.
    const QString section = QStringLiteral("The file holds no \"%1\" section of an installation.");
    row("installation settings null", withValue(file, {"settings"}, null), section.arg("settings"));
    row("installation settings a list", withValue(file, {"settings"}, QJsonArray()), section.arg("settings"));
    row("panels null", withValue(file, {"panels"}, null), section.arg("panels"));
    row("panels a number", withValue(file, {"panels"}, 3), section.arg("panels"));
    row("areas null", withValue(file, {"areas"}, null), section.arg("areas"));
    row("groups null", withValue(file, {"groups"}, null), section.arg("groups"));
    row("virtual modules null", withValue(file, {"vmodules"}, null), section.arg("vmodules"));
    row("virtual modules text", withValue(file, {"vmodules"}, "x"), section.arg("vmodules"));

    // A panel's entry and what it holds.
    row("panel entry null", withValue(file, {"panels", "1"}, null), "The entry of Panel 2 is not an object.");
    row("panel settings null", withValue(file, {"panels", "0", "settings"}, null),
        "The settings of Panel 1 are not an object.");
    row("panel devices null", withValue(file, {"panels", "0", "devices"}, null), ofPanel1.arg("devices"));
    row("panel devices a list", withValue(file, {"panels", "0", "devices"}, QJsonArray()), ofPanel1.arg("devices"));
    row("panel zones null", withValue(file, {"panels", "0", "zones"}, null), ofPanel1.arg("zones"));
    row("panel zones true", withValue(file, {"panels", "0", "zones"}, true), ofPanel1.arg("zones"));
    row("panel settings blocks null", withValue(file, {"panels", "0", "settings", "slots"}, null),
        "Panel 1 cannot be kept: its settings blocks are not an object.");
    row("panel settings block null", withValue(file, {"panels", "0", "settings", "slots", "vyr"}, null),
        "Panel 1 cannot be kept: its settings block \"vyr\" is not an object.");

    // Each element entry.
    row("loop null", withValue(file, {"panels", "0", "devices", "1"}, null), underPanel1.arg("1", "devices"));
    row("device null", withValue(file, {"panels", "0", "devices", "1", "1"}, null), underPanel1.arg("1", "devices.1"));
    row("zone null", withValue(file, {"panels", "0", "zones", "2"}, null), underPanel1.arg("2", "zones"));
    row("area null", withValue(file, {"areas", "5"}, null), under.arg("5", "areas"));
    row("group null", withValue(file, {"groups", "1"}, null), under.arg("1", "groups"));
    row("virtual module null", withValue(file, {"vmodules", "0"}, null), under.arg("0", "vmodules"));

    // The lists an element holds.
    row("group members null", withValue(file, {"groups", "0", "ent"}, null), "Group 1 cannot be kept: its members are not a list.");
    row("device composite null", withValue(file, {"panels", "0", "devices", "0", "2", "ctype"}, null),
        "Device 2 of loop 1 of panel 1 cannot be kept: its composite type is no list of whole numbers.");
    row("device model null", withValue(file, {"panels", "0", "devices", "0", "2", "ttype"}, null),
        "Device 2 of loop 1 of panel 1 cannot be kept: its device model is no list of whole numbers.");

    // The rule node, its tables, their entries and the lists a rule holds.
    row("rule node null", withValue(file, {"panels", "0", "maneuvers"}, null), "The file holds no rule list.");
    for (const char *table : {"maneuvers", "causes", "effects"}) {
        QTest::addRow("%s null", table) << withValue(file, {"panels", "0", "maneuvers", table}, null)
                                        << underPanel1.arg(QLatin1String(table), "maneuvers");
        QTest::addRow("%s entry null", table) << withValue(file, {"panels", "0", "maneuvers", table, "0"}, null)
                                              << underPanel1.arg("0", QStringLiteral("maneuvers.") + table);
    }
    row("causes a list", withValue(file, {"panels", "0", "maneuvers", "causes"}, QJsonArray()),
        underPanel1.arg("causes", "maneuvers"));
    row("cause event null", withValue(file, {"panels", "0", "maneuvers", "causes", "0", "evt"}, null),
        "Cause 1 cannot be kept: its event is no list of whole numbers.");
    row("cause device null", withValue(file, {"panels", "0", "maneuvers", "causes", "0", "dev"}, null),
        "Cause 1 cannot be kept: its device is no loop and address of whole numbers.");
}

void TestDocumentParse::nodesOfAnotherTypeAreRefused()
{
    QFETCH(QJsonObject, document);
    QFETCH(QString, refusal);
    readsOrRefusesWhole(document, refusal);
}

void TestDocumentParse::ruleEntriesAreKeptAsWrittenOrRefusedWhole_data()
{
    QTest::addColumn<QJsonObject>("document");
    QTest::addColumn<QString>("refusal"); // empty: the file loads, its rules as written

    const QJsonObject file = onePanelFile();
    QVERIFY(!file.isEmpty());
    const auto rule = [&file](const char *member, const char *key, const QJsonValue &value) {
        return withValue(file, {"panels", "0", "maneuvers", member, "0", key}, value);
    };
    // The rule's element named by key instead of the one the file gives it.
    const auto on = [&file](const char *member, const char *key, const QJsonValue &value) {
        const QStringList path{"panels", "0", "maneuvers", member, "0"};
        QJsonObject entry = Json::getJsonValue(file, path.join('.')).toObject();
        entry.remove("dev");
        entry.remove("zone");
        entry.insert(QLatin1String(key), value);
        return withValue(file, path, entry);
    };
    const QString causeNot = QStringLiteral("Cause 1 cannot be kept: %1.");
    const QString effectNot = QStringLiteral("Effect 1 cannot be kept: %1.");
    const QString maneuverNot = QStringLiteral("Maneuver 1 cannot be kept: %1.");

    QTest::newRow("remote as text") << rule("causes", "remote", "x") << causeNot.arg("its remote panel is no whole number");
    QTest::newRow("remote 1.5") << rule("causes", "remote", 1.5) << causeNot.arg("its remote panel is no whole number");
    QTest::newRow("cause man_id null") << rule("causes", "man_id", QJsonValue::Null)
                                       << causeNot.arg("its maneuver is no whole number");
    QTest::newRow("effect man_id 1.5") << rule("effects", "man_id", 1.5) << effectNot.arg("its maneuver is no whole number");
    QTest::newRow("count 1.5") << rule("causes", "cnt", 1.5) << causeNot.arg("its number of events is no whole number");
    QTest::newRow("delay 1.5") << rule("effects", "dly", 1.5) << effectNot.arg("its delay is no whole number");
    QTest::newRow("event as text") << rule("causes", "evt", "x") << causeNot.arg("its event is no list of whole numbers");
    QTest::newRow("command 2^32") << rule("effects", "cmd", 4294967296.0)
                                  << effectNot.arg("its command is no whole number from -2147483648 to 4294967295");
    QTest::newRow("maneuver text as an object") << rule("maneuvers", "txt", QJsonObject{{"a", 1}})
                                                << maneuverNot.arg("its description is no text");
    QTest::newRow("device as text") << rule("causes", "dev", "x")
                                    << causeNot.arg("its device is no loop and address of whole numbers");
    QTest::newRow("device on loop 15") << rule("causes", "dev", QJsonArray{15, 250}) << QString();
    QTest::newRow("device on loop 16") << rule("causes", "dev", QJsonArray{16, 1})
                                       << causeNot.arg("loop 17 is outside 1 to 16");
    QTest::newRow("zone 999") << rule("effects", "zone", 999) << QString();
    QTest::newRow("zone 1000") << rule("effects", "zone", 1000) << effectNot.arg("zone 1001 is outside 1 to 1000");
    QTest::newRow("group 249") << on("effects", "group", 249) << QString();
    QTest::newRow("group 250") << on("effects", "group", 250) << effectNot.arg("group 251 is outside 1 to 250");
    QTest::newRow("panel 32") << on("causes", "panel", 32) << causeNot.arg("panel 33 is outside 1 to 32");
    QTest::newRow("cause of maneuver 4096") << rule("causes", "man_id", 4096)
                                            << causeNot.arg("maneuver 4097 is outside 1 to 4096");
    QTest::newRow("delay 600") << rule("effects", "dly", 600) << QString();
    QTest::newRow("delay 601") << rule("effects", "dly", 601) << "Effect 1: its delay of 601 seconds is outside 0 to 600.";
    QTest::newRow("maneuver type 2") << rule("maneuvers", "type", 2) << QString();
    QTest::newRow("maneuver type 255") << rule("maneuvers", "type", 255)
                                       << maneuverNot.arg("its type 255 is not one of those an installation knows");
    QTest::newRow("maneuver type -1") << rule("maneuvers", "type", -1)
                                      << maneuverNot.arg("its type -1 is not one of those an installation knows");
    QTest::newRow("effect without cmd") << withoutValue(file, {"panels", "0", "maneuvers", "effects", "0", "cmd"})
                                        << effectNot.arg("its command is missing");
    QTest::newRow("cause without evt") << withoutValue(file, {"panels", "0", "maneuvers", "causes", "0", "evt"})
                                       << causeNot.arg("its event is missing");
    QTest::newRow("cause evt null") << rule("causes", "evt", QJsonValue::Null)
                                    << causeNot.arg("its event is no list of whole numbers");
    // A rule names exactly one element, and a cause an event: else it acts on or fires for nothing.
    const auto none = [&file](const char *member) {
        const QStringList path{"panels", "0", "maneuvers", member, "0"};
        QJsonObject entry = Json::getJsonValue(file, path.join('.')).toObject();
        entry.remove("dev");
        entry.remove("zone");
        return withValue(file, path, entry);
    };
    QTest::newRow("cause naming no element") << none("causes") << causeNot.arg("it names no element");
    QTest::newRow("effect naming no element") << none("effects") << effectNot.arg("it names no element");
    QTest::newRow("two elements") << rule("effects", "group", 1) << effectNot.arg("it names two elements, a zone and a group");
    QTest::newRow("cause of no event") << rule("causes", "evt", QJsonArray()) << causeNot.arg("it names no event");
    // A record or a field given twice is refused: read, the later copy would stand for both.
    const auto twice = [&file](const char *member, const char *key, const QJsonValue &value) {
        QStringList path{"panels", "0", "maneuvers", member, "0"};
        if (key)
            path << QLatin1String(key);
        return givenAgain(file, path, value);
    };
    const QJsonObject maneuver = Json::getJsonValue(file, "panels.0.maneuvers.maneuvers.0").toObject();
    const QJsonObject cause = Json::getJsonValue(file, "panels.0.maneuvers.causes.0").toObject();
    QTest::newRow("maneuver given twice") << twice("maneuvers", nullptr, maneuver)
                                          << maneuverNot.arg("it is given twice");
    QTest::newRow("cause given twice") << twice("causes", nullptr, withValue(cause, {"cnt"}, 3))
                                       << causeNot.arg("it is given twice");
    QTest::newRow("maneuver description given twice") << twice("maneuvers", "txt", "other")
                                                      << maneuverNot.arg("its description is given twice");
    QTest::newRow("effect delay given twice") << twice("effects", "dly", 5) << effectNot.arg("its delay is given twice");
}

void TestDocumentParse::ruleEntriesAreKeptAsWrittenOrRefusedWhole()
{
    QFETCH(QJsonObject, document);
    QFETCH(QString, refusal);
    readsOrRefusesWhole(document, refusal);
    if (QTest::currentTestFailed() || !refusal.isEmpty())
        return;
    // Kept as written: the rules the installation holds are the file's, value for value.
    const QJsonObject node = Json::getJsonValue(document, QStringLiteral("panels.0.maneuvers")).toObject();
    QCOMPARE(ManeuverManager::instance()->toJson().object(), node);
}

void TestDocumentParse::elementEntriesKeptExactlyOrRefused_data()
{
    QTest::addColumn<QJsonObject>("document");
    QTest::addColumn<QString>("refusal"); // empty: the file loads

    const QJsonObject file = onePanelFile();
    QVERIFY(!file.isEmpty());
    const QStringList device{"panels", "0", "devices", "1", "1"};
    const QStringList zone{"panels", "0", "zones", "1"};
    const auto at = [](QStringList path, const char *key) { return path << QLatin1String(key); };
    const QString device1 = QStringLiteral("Device 1 of loop 2 of panel 1 cannot be kept: %1.");
    const QString flagsRefused = device1.arg("its flags word is no whole number from 0 to 4294967295");
    const QString listRefused = device1.arg("its composite type is no list of whole numbers");
    const QString panel1 = QStringLiteral("Panel 1 cannot be kept: %1.");
    const auto row = [](const char *name, const QJsonObject &document, const QString &refusal) {
        QTest::newRow(name) << document << refusal;
    };

    // The largest word but the simulation bit, which is the program's own at run time.
    row("device flags of 32 bits", withValue(file, at(device, "flags"), qint64(4294934527)), QString());
    row("device flags of 33 bits", withValue(file, at(device, "flags"), qint64(4294967296)), flagsRefused);
    row("device flags fraction", withValue(file, at(device, "flags"), 1.5), flagsRefused);
    row("device flags text", withValue(file, at(device, "flags"), "x"), flagsRefused);
    row("device description object", withValue(file, at(device, "txt"), QJsonObject{{"a", 1}}),
        device1.arg("its description is no text"));
    row("device description number", withValue(file, at(device, "txt"), 12), device1.arg("its description is no text"));
    row("device composite", withValue(file, at(device, "ctype"), QJsonArray{1, 0}), QString());
    row("device composite text", withValue(file, at(device, "ctype"), "x"), listRefused);
    row("device composite fraction", withValue(file, at(device, "ctype"), QJsonArray{1.5, 0}), listRefused);
    row("device without zone", withoutValue(file, at(device, "zone")), device1.arg("its zone is missing"));
    // A null value is not an absent one: no default stands for it.
    row("device flags null", withValue(file, at(device, "flags"), QJsonValue::Null), flagsRefused);
    row("device class null", withValue(file, at(device, "class"), QJsonValue::Null), device1.arg("its class is no whole number"));
    row("device description null", withValue(file, at(device, "txt"), QJsonValue::Null), device1.arg("its description is no text"));
    row("device composite null", withValue(file, at(device, "ctype"), QJsonValue::Null), listRefused);
    row("zone flags null", withValue(file, at(zone, "flags"), QJsonValue::Null),
        "Zone 2 of panel 1 cannot be kept: its flags word is no whole number from 0 to 4294967295.");
    row("panel blocks null", withValue(file, {"panels", "0", "settings", "slots"}, QJsonValue::Null),
        panel1.arg("its settings blocks are not an object"));
    row("device class 11", withValue(file, at(device, "class"), 11), QString());
    row("device class 999", withValue(file, at(device, "class"), 999), device1.arg("its class 999 is not one of the device classes"));
    row("device class -1", withValue(file, at(device, "class"), -1), device1.arg("its class -1 is not one of the device classes"));
    row("zone without area", withoutValue(file, at(zone, "area")), "Zone 2 of panel 1 cannot be kept: its area is missing.");
    row("zone area fraction", withValue(file, at(zone, "area"), 1.5),
        "Zone 2 of panel 1 cannot be kept: its area is no whole number.");
    const QJsonObject newZone{{"txt", "z"}, {"area", 0}, {"flags", 1}};
    row("zone 999", withValue(file, {"panels", "0", "zones", "999"}, newZone), QString());
    row("zone 1000", withValue(file, {"panels", "0", "zones", "1000"}, newZone),
        "The entry \"1000\" under \"zones\" of Panel 1 names no element an installation keeps.");

    const QString group1 = QStringLiteral("Group 1 cannot be kept: %1.");
    row("group members null", withValue(file, {"groups", "0", "ent"}, QJsonValue::Null),
        group1.arg("its members are not a list"));
    row("group members true", withValue(file, {"groups", "0", "ent"}, true), group1.arg("its members are not a list"));
    row("group members 1.5", withValue(file, {"groups", "0", "ent"}, 1.5), group1.arg("its members are not a list"));
    row("group member listed twice", withValue(file, {"groups", "0", "ent"}, QJsonArray() << QJsonArray{0, 1} << QJsonArray{0, 1}),
        group1.arg("member [0,1] is listed twice"));
    row("group device of four numbers", withValue(file, {"groups", "0", "ent"}, QJsonArray() << QJsonArray{0, 1, 0, 9}),
        group1.arg("member [0,1,0,9] holds more than a loop, a number and a panel"));
    row("group zone on a loop", withValue(file, {"groups", "1", "ent"}, QJsonArray() << QJsonArray{5, 1}),
        "Group 2 cannot be kept: member [5,1] names loop 5, and a zone lies on none.");
    row("device in four groups", inGroups(file, Defines::MAX_GROUPS_PER_ENTITY), QString());

    // The facility's own members are read as strictly: a file that holds one it cannot keep
    // would otherwise replace the installation with a blank facility.
    const QString installation = QStringLiteral("Installation cannot be kept: %1.");
    const QString autosaveRefused = installation.arg("its auto-save setting is no whole number");
    row("installation description true", withValue(file, {"settings", "txt"}, true), installation.arg("its description is no text"));
    row("installation description past 2^31", withValue(file, {"settings", "txt"}, 3000000000.0),
        installation.arg("its description is no text"));
    row("installation flags 1.5", withValue(file, {"settings", "flags"}, 1.5),
        installation.arg("its flags word is no whole number from 0 to 4294967295"));
    row("installation flags text", withValue(file, {"settings", "flags"}, "x"),
        installation.arg("its flags word is no whole number from 0 to 4294967295"));
    row("installation auto-save 1.5", withValue(file, {"settings", "autosave"}, 1.5), autosaveRefused);
    row("installation auto-save null", withValue(file, {"settings", "autosave"}, QJsonValue::Null), autosaveRefused);
    row("installation auto-save text", withValue(file, {"settings", "autosave"}, "x"), autosaveRefused);
    row("installation auto-save list", withValue(file, {"settings", "autosave"}, QJsonArray()), autosaveRefused);
    row("installation auto-save object", withValue(file, {"settings", "autosave"}, QJsonObject()), autosaveRefused);

    const QStringList blocks{"panels", "0", "settings", "slots"};
    row("panel gui timeout of 123", withValue(file, at(at(blocks, "gui"), "timeout"), 123), QString());
    row("panel blocks unreadable text", withValue(file, blocks, "x"), panel1.arg("its settings blocks are not readable"));
    row("panel blocks a number", withValue(file, blocks, 5), panel1.arg("its settings blocks are not an object"));
    row("panel block gui text", withValue(file, at(blocks, "gui"), "x"), panel1.arg("its settings block \"gui\" is not an object"));

    // An element or a field given twice is refused: read, the later copy would stand for both.
    const QJsonObject deviceRecord = Json::getJsonValue(file, device.join('.')).toObject();
    const QJsonObject zoneRecord = Json::getJsonValue(file, zone.join('.')).toObject();
    row("device given twice", givenAgain(file, device, withValue(deviceRecord, {"txt"}, "other")),
        device1.arg("it is given twice"));
    row("device given twice alike", givenAgain(file, device, deviceRecord), device1.arg("it is given twice"));
    row("zone given twice", givenAgain(file, zone, withValue(zoneRecord, {"area"}, 5)),
        "Zone 2 of panel 1 cannot be kept: it is given twice.");
    row("device description given twice", givenAgain(file, at(device, "txt"), "other"),
        device1.arg("its description is given twice"));
    row("zone flags given twice", givenAgain(file, at(zone, "flags"), 1),
        "Zone 2 of panel 1 cannot be kept: its flags word is given twice.");
    row("area given twice", givenAgain(file, {"areas", "5"}, QJsonObject{{"txt", "a"}}),
        "Area 6 cannot be kept: it is given twice.");
    row("panel name given twice", givenAgain(file, {"panels", "0", "settings", "txt"}, "other"),
        panel1.arg("its description is given twice"));
    row("loop given twice", givenAgain(file, {"panels", "0", "devices", "1"}, QJsonObject()),
        "The entry \"1\" under \"devices\" of Panel 1 is given twice.");
}

void TestDocumentParse::elementEntriesKeptExactlyOrRefused()
{
    QFETCH(QJsonObject, document);
    QFETCH(QString, refusal);
    readsOrRefusesWhole(document, refusal);
}

void TestDocumentParse::facilityAutoSaveKeptAsWritten_data()
{
    QTest::addColumn<QJsonValue>("autosave"); // undefined: the file has none
    QTest::addColumn<int>("kept");
    QTest::newRow("none") << QJsonValue(QJsonValue::Undefined) << 0;
    QTest::newRow("0") << QJsonValue(0) << 0;
    QTest::newRow("7") << QJsonValue(7) << 7;
}

void TestDocumentParse::facilityAutoSaveKeptAsWritten()
{
    QFETCH(QJsonValue, autosave);
    QFETCH(int, kept);
    const QJsonObject file = onePanelFile();
    QTemporaryDir dir;
    const QString path = writtenFile(dir, autosave.isUndefined() ? withoutValue(file, {"settings", "autosave"})
                                                                 : withValue(file, {"settings", "autosave"}, autosave));
    QVERIFY(!path.isEmpty());
    for (const bool byWorker : {false, true}) {
        InstallationFixture::build();
        QString told;
        QVERIFY(loaded(path, byWorker, &told) != EntityBuilder::ErrorProcessingData);
        QCOMPARE(told, QString());
        QVERIFY(EntityManager::instance()->getFacility());
        QCOMPARE(EntityManager::instance()->getFacility()->getAutosave(), kept);
    }
}

void TestDocumentParse::membershipsPastTheLimitAreLeftOutAndNamed()
{
    // A file of an earlier build lists device [0,1] in six groups: it opens, the last two
    // memberships (groups 6 and 7, by number) left out and named to the installer, whichever
    // way it is loaded.
    QTemporaryDir dir;
    const QString path = writtenFile(dir, inGroups(onePanelFile(), Defines::MAX_GROUPS_PER_ENTITY + 2));
    QVERIFY(!path.isEmpty());
    const QString note = QStringLiteral("Group %1 leaves out its member Device 1 of loop 1 of panel 1, which is already in 4 "
                                        "groups, as many as an element can be in.");
    for (const bool byWorker : {false, true}) {
        InstallationFixture::build();
        QString told;
        QVERIFY(loaded(path, byWorker, &told) != EntityBuilder::ErrorProcessingData);
        QCOMPARE(told, note.arg(6) + QLatin1Char('\n') + note.arg(7));
        EntityManager *store = EntityManager::instance();
        const QString device = store->getGroup(0)->getMemberSources().value(0);
        QCOMPARE(store->getGroupsOfEntity(device), (QList<int>{0, 2, 3, 4}));
        QVERIFY(store->getGroup(5)->getMemberSources().isEmpty());
        QVERIFY(store->getGroup(6)->getMemberSources().isEmpty());
        // Emptied, each keeps the kind its file gives it, and is saved with it.
        QCOMPARE(store->getGroup(5)->getType(), int(Defines::DEVICE));
        QCOMPARE(store->getGroup(6)->getType(), int(Defines::DEVICE));
    }
}

void TestDocumentParse::readsAsTheWholeText_data()
{
    QTest::addColumn<QByteArray>("text");
    // How many objects are parsed apart when every object on the way is large enough.
    QTest::addColumn<int>("parts");
    // Why a JSON object that gives a name twice in one of its objects is refused; empty for
    // any other text.
    QTest::addColumn<QString>("refusal");

    InstallationFixture::build();
    const QByteArray project = ProjectFile::encode(ProjectFile::takeContents(), false);
    QTest::newRow("project document") << project << 10 << QString();
    QTest::newRow("project document, indented")
        << QJsonDocument::fromJson(project).toJson(QJsonDocument::Indented) << 10 << QString();
    // Each panel's entry is parted as panel 0's is.
    InstallationFixture::buildTwoPanels();
    QTest::newRow("project document of two panels") << ProjectFile::encode(ProjectFile::takeContents(), false) << 13 << QString();
    InstallationFixture::reset();

    const QByteArray nested = R"({"areas":{"1":{"a":1}},"panels":{"0":{"devices":{"1":{"x":"}"}},)"
                              R"("maneuvers":{"causes":{"0":{"s":"\"{"}},"effects":{},"maneuvers":{"0":{}}},)"
                              R"("settings":{"n":null}},"1":{"devices":{"2":{}}}},"vmodules":{}})";
    QTest::newRow("panels and rules") << nested << 8 << QString();
    QByteArray spaced = nested;
    spaced.replace(",", " ,\n\t").replace(":", "\r: ").replace("{", "{ ").replace("}", " }");
    QTest::newRow("white space around every token") << spaced << 8 << QString();
    QTest::newRow("rule node as text") << QByteArray(R"({"panels":{"0":{"maneuvers":"{\"effects\":{}}"}}})") << 0 << QString();
    QTest::newRow("empty object") << QByteArray("{}") << 0 << QString();
    QTest::newRow("strings with brackets, quotes and backslashes")
        << QByteArray(R"({"a":{"s":"x\\","t":"[{\"}"},"b":{"u":"\\\"}"},"c":["}",{"d":"]"}]})") << 2 << QString();
    QTest::newRow("array values stay with the rest") << QByteArray(R"({"a":[{"x":{}}],"b":{}})") << 1 << QString();
    QTest::newRow("non-ASCII key of a part") << QByteArray("{\"zon\xc3\xa9\":{\"a\":1},\"b\":2}") << 1 << QString();
    QTest::newRow("duplicate key inside a part") << QByteArray(R"({"areas":{"a":1,"a":2}})") << 1
                                                 << "The entry \"a\" under \"areas\" is given twice.";
    QTest::newRow("duplicate key in an object of a list")
        << QByteArray(R"({"areas":{"x":[1,{"b":1}],"a":[{"b":[]},{"c":1,"b":2,"c":3}]}})") << 1
        << "The entry \"c\" under \"areas.a[1]\" is given twice.";

    // Texts whose frame the parts cannot stand for: parsed whole.
    QTest::newRow("duplicate key at the top") << QByteArray(R"({"areas":{"a":1},"areas":{"b":2}})") << 0
                                               << "The entry \"areas\" is given twice.";
    QTest::newRow("duplicate panel")
        << QByteArray(R"({"panels":{"0":{"x":{"a":1}},"0":{"y":{"b":2}}}})") << 0
        << "Panel 1 cannot be kept: it is given twice.";
    QTest::newRow("duplicate member of a second panel")
        << QByteArray(R"({"panels":{"0":{"x":{"a":1}},"1":{"y":{"b":2},"y":{"c":3}}}})") << 0
        << "The entry \"y\" of Panel 2 is given twice.";
    QTest::newRow("duplicate rule member")
        << QByteArray(R"({"panels":{"0":{"maneuvers":{"effects":{"a":1},"effects":{}}}}})") << 0
        << "The entry \"effects\" under \"maneuvers\" of Panel 1 is given twice.";
    QTest::newRow("escaped key on the way") << QByteArray(R"({"pan\u0065ls":{"0":{"d":{"a":1}}}})") << 0 << QString();
    QTest::newRow("escaped key of a part") << QByteArray(R"({"\u0061reas":{"a":1},"areas":{"b":2}})") << 0
                                            << "The entry \"areas\" is given twice.";

    // Texts that are no JSON object, wherever the fault lies.
    QTest::newRow("invalid UTF-8 in a part") << QByteArray("{\"a\":{\"s\":\"\xff\"},\"b\":{}}") << 0 << QString();
    QTest::newRow("syntax error in a part") << QByteArray(R"({"areas":{"a":1,},"b":{}})") << 0 << QString();
    QTest::newRow("syntax error in the rest") << QByteArray(R"({"areas":{"a":1} "b":2})") << 0 << QString();
    QTest::newRow("scalar that runs on") << QByteArray(R"({"a":tru,"b":{}})") << 0 << QString();
    QTest::newRow("closing brace missing") << QByteArray(R"({"areas":{"a":1})") << 0 << QString();
    QTest::newRow("unterminated string in a part") << QByteArray(R"({"areas":{"a":"1}})") << 0 << QString();
    QTest::newRow("trailing garbage") << QByteArray(R"({"areas":{"a":1}}x)") << 0 << QString();
    QTest::newRow("array") << QByteArray(R"([{"a":{}}])") << 0 << QString();
    QTest::newRow("number on the way") << QByteArray(R"({"panels":5,"a":{}})") << 1 << QString();
    QTest::newRow("empty") << QByteArray() << 0 << QString();
    // A part parsed alone sits less deep than in the whole text: nesting the whole parse refuses
    // must not be taken, nor nesting just under its limit read otherwise.
    const auto nestedIn = [](int depth) {
        return R"({"panels":{"0":{"maneuvers":{"x":{"y":)" + QByteArray(depth, '[') + QByteArray(depth, ']') + "}}}}}";
    };
    QTest::newRow("nesting past the parser's limit in a part") << nestedIn(1020) << 0 << QString();
    QTest::newRow("nesting just under the parser's limit in a part") << nestedIn(1019) << 0 << QString();
}

void TestDocumentParse::readsAsTheWholeText()
{
    QFETCH(QByteArray, text);
    QFETCH(int, parts);
    QFETCH(QString, refusal);

    QJsonParseError error;
    const QJsonDocument whole = QJsonDocument::fromJson(text, &error);
    const bool wholeOk = error.error == QJsonParseError::NoError && whole.isObject() && refusal.isEmpty();

    for (const qsizetype minPartSize : {qsizetype(1), DocumentParse::DefaultMinPartSize}) {
        QJsonObject document{{"left", "over"}};
        int parsedApart = -1;
        // Each part as it was told, from whichever thread parsed it.
        QMutex toldLock;
        QList<QPair<QStringList, QJsonObject>> told;
        QString refused{"left over"};
        const bool ok = DocumentParse::parseObject(text, &document, minPartSize, &parsedApart,
                                                   [&](const QStringList &path, const QJsonObject &value) {
                                                       const QMutexLocker locker(&toldLock);
                                                       told.append({path, value});
                                                   }, &refused);
        QCOMPARE(ok, wholeOk);
        QCOMPARE(refused, refusal);
        if (ok)
            QCOMPARE(document, whole.object());
        if (minPartSize == 1)
            QCOMPARE(parsedApart, wholeOk ? parts : 0);
        if (!ok)
            continue;
        // Every part parsed apart is told once, with the value the whole text holds on its way.
        QCOMPARE(told.size(), parsedApart);
        for (const auto &[path, value] : std::as_const(told)) {
            QJsonValue there = whole.object();
            for (const QString &key : path)
                there = there.toObject().value(key);
            QVERIFY2(there.isObject() && there.toObject() == value, qPrintable(path.join('/')));
        }
    }
}

void TestDocumentParse::objectText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("handed");

    QTest::newRow("object") << QByteArray("{\"a\":\"\xc3\xa9\"}") << true;
    QTest::newRow("white space first") << QByteArray(" \r\n\t{}") << true;
    QTest::newRow("array") << QByteArray("[{}]") << false;
    QTest::newRow("byte order mark first") << QByteArray("\xef\xbb\xbf{}") << false;
    QTest::newRow("scrambled") << QByteArray("\x8a{\"a\":1}") << false;
    QTest::newRow("invalid UTF-8") << QByteArray("{\"a\":\"\xff\"}") << false;
    QTest::newRow("cut UTF-8 sequence") << QByteArray("{\"a\":\"\xc3") << false;
    QTest::newRow("overlong UTF-8") << QByteArray("{\"a\":\"\xc0\xaf\"}") << false;
    QTest::newRow("surrogate in UTF-8") << QByteArray("{\"a\":\"\xed\xa0\x80\"}") << false;
    QTest::newRow("scrambled, a brace first") << QByteArray("{\x8a\x01\xfe\x7b") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestDocumentParse::objectText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, handed);

    const QString text = DocumentParse::objectText(bytes);
    QCOMPARE(!text.isNull(), handed);
    QCOMPARE(DocumentParse::isObjectText(bytes), handed);
    if (handed)
        QCOMPARE(text, QString::fromUtf8(bytes));
}

QTEST_GUILESS_MAIN(TestDocumentParse)
#include "tst_documentparse.moc"
