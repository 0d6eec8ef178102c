/*
 * Qt Test cases for the installation document the singleton EntityManager writes and reads: its
 * layout, write-read-write round trips, what a read creates and signals, and which texts are
 * refused whole or read with some elements skipped. Helpers build one fixed installation, snapshot
 * the store as text lists (storeContents for elements and indexes, storeState adding each
 * element's record and the written text) and run a read over that installation while capturing its
 * log. Many cases hold the two readers to each other: entitiesFromJson given text, read straight
 * when isPlainDocument accepts it, and given a parsed object must leave the same store, answer and
 * warnings.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <functional>

#include "entities/area.h"
#include "entities/device.h"
#include "entities/entitymanager.h"
#include "entities/facility.h"
#include "entities/group.h"
#include "entities/panel.h"
#include "entities/vmodule.h"
#include "entities/zone.h"
#include "messagecapture.h"
#include "storerecorder.h"
#include "undateddocument.h"

using namespace storetest;

namespace {

// One panel with every kind, descriptions that look like JSON, composite devices and groups.
void buildFullInstallation()
{
    // Each Device starts with its loop and a zero-based address that keys and sources write one
    // higher: Device(0, 249, ...) is at "panels.0.devices.0.250" and Device(2, 0, ...) is
    // "1,0,2,1". Groups 0 and 249 hold devices and zones respectively.
    EntityManager* store = EntityManager::instance();
    store->addEntity(new Facility(0, "Site \"North\""), false);
    auto* panel = new Panel(0, "Main [B]", 1);
    // The panel gets a slot holding an object, so its written settings carry nested slot data.
    panel->setSlot("general.enc_lvl", Json(QJsonObject{{"x", 1}}));
    store->addEntity(panel, false);
    store->addEntity(new Area(0, "Ground", 1), false);
    store->addEntity(new Area(3, "C:\\dir\\", 3), false);
    store->addEntity(new Zone(1, "[1]", 0, 1, 0), false);
    store->addEntity(new Zone(12, "{x}", 3, 3, 0), false);
    store->addEntity(new Zone(999, "", 3, 0, 0), false);
    store->addEntity(new Device(0, 0, 1, "MCP hall", 1, 1, 0, {0, 0}, {0, 0}), false);
    store->addEntity(new Device(0, 249, 2, "last", 12, 5, 0, {0, 0}, {0, 0}), false);
    store->addEntity(new Device(15, 4, 5, "in 1", 999, 1, 0, {3, 0}, {75, 0}), false);
    store->addEntity(new Device(15, 5, 5, "in 2", 999, 1, 0, {3, 1}, {75, 1}), false);
    store->addEntity(new Device(2, 0, 7, "sounder", 12, 5, 0, {0, 0}, {0, 0}), false);
    store->addEntity(new Group(0, "devices", Defines::DEVICE, {"1,0,0,1", "1,0,15,5"}, 1), false);
    store->addEntity(new Group(249, "zones", Defines::ZONE, {"2,0,12"}, 1), false);
    store->addEntity(new VModule(0, "vm", 1), false);
    store->addEntity(new VModule(7, "vm 7", 0x1f), false);
}

// Everything the store holds and indexes, as text, to compare two stores.
QStringList storeContents()
{
    // Lists every kind's element sources, then each loop's, zone's and area's members and how many
    // groups hold each device and zone, so two stores compare equal only when their elements and
    // their indexes both agree.
    EntityManager* store = EntityManager::instance();
    QStringList out;
    out << sources(store->getDevices()) << sources(store->getZones()) << sources(store->getAreas())
        << sources(store->getPanels()) << sources(store->getLoops()) << sources(store->getGroups())
        << sources(store->getVModules());
    for (int loop : store->getLoopNumbers())
        out << QStringLiteral("loop %1: ").arg(loop) + sources(store->getDevicesOfLoop(loop, true)).join(' ');
    for (Entity* zone : store->getZones())
        out << QStringLiteral("zone %1: ").arg(zone->getId()) + sources(store->getDevicesOfZone(zone->getId(), true)).join(' ');
    for (Entity* area : store->getAreas())
        out << QStringLiteral("area %1: ").arg(area->getId()) + sources(store->getZonesOfArea(area->getId(), true)).join(' ');
    // The loop runs over zones as well as devices, despite its variable name.
    for (Entity* device : store->getDevices() + store->getZones())
        out << device->getSource() + " in groups " + QString::number(store->getGroupsOfEntity(device->getSource(), true).size());
    return out;
}

QString text(const QJsonObject& object)
{
    // Compact text of an object, the form handed to the text overload of entitiesFromJson below.
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Facility, panel 0, area 0, zone 1 in area 0, device 1 of loop 0 in zone 1, group 0, virtual module 0.
QJsonObject smallDocument()
{
    // One element of each kind, so elementsWithBadKeysAreSkipped expects every counter to stay at
    // 1; the device sits under loop key "0" and address key "1" and is in zone 1, which is in area
    // 0.
    return QJsonObject{
        {"settings", QJsonObject{{"txt", "site"}, {"flags", 1}}},
        {"panels", QJsonObject{{"0", QJsonObject{
            {"settings", QJsonObject{{"txt", "P"}, {"flags", 1}, {"slots", QJsonObject()}}},
            {"devices", QJsonObject{{"0", QJsonObject{{"1", QJsonObject{{"txt", "good"}, {"flags", 1}, {"zone", 1}, {"class", 2}}}}}}},
            {"zones", QJsonObject{{"1", QJsonObject{{"txt", "zone"}, {"flags", 1}, {"area", 0}}}}}}}}},
        {"areas", QJsonObject{{"0", QJsonObject{{"txt", "area"}, {"flags", 1}}}}},
        {"groups", QJsonObject{{"0", QJsonObject{{"txt", "g"}, {"flags", 1}, {"type", 0}}}}},
        {"vmodules", QJsonObject{{"0", QJsonObject{{"txt", "vm"}, {"flags", 1}}}}}};
}

// Writes value at the member path (object keys only) of root.
void put(QJsonObject& root, const QStringList& path, const QJsonValue& value)
{
    // The last key gets the value, replacing whatever was there, so put(doc, {"areas"}, ...) swaps
    // the whole areas entry.
    if (path.size() == 1) {
        root.insert(path.first(), value);
        return;
    }
    // QJsonObject holds values, so the child is copied, changed and written back; a missing or
    // non-object node starts as an empty object.
    QJsonObject child = root.value(path.first()).toObject();
    put(child, path.mid(1), value);
    root.insert(path.first(), child);
}

// The save time is the one part of two writes that may differ.

// Every element's own record as well as its place: what a reader could set differently.
QStringList storeState()
{
    // Adds, for every element and the facility when there is one, its panel, flags, description
    // and validity, then the written text without its date, so a reader that set any of these
    // differently shows up.
    EntityManager* store = EntityManager::instance();
    QStringList out = storeContents();
    QList<Entity*> all = store->getDevices() + store->getZones() + store->getAreas() + store->getPanels()
        + store->getLoops() + store->getGroups() + store->getVModules();
    if (store->getFacility())
        all << store->getFacility();
    for (const Entity* e : all) {
        out << QStringLiteral("%1 panel %2 flags %3 %4text \"%5\" %6")
                   .arg(e->getSource())
                   .arg(e->getPanel())
                   .arg(e->getFlags())
                   .arg(e->getDescription().isNull() ? "null " : "")
                   .arg(e->getDescription(), e->isValid() ? "" : "invalid");
    }
    out << withoutDate(store->toJsonText());
    return out;
}

// What reading one text left behind: the answer, the store, and the warnings.
struct ReadOutcome
{
    // What the read function returned.
    bool result = false;
    // storeState taken right after the read.
    QStringList state;
    // The captured log lines, as readWarnings filters them.
    QStringList warnings;
};

// The log lines of a read, without the store's own start and end lines and time stamps.
QStringList readWarnings(const MessageCapture& log)
{
    // Strips a leading run of digits and a space, the time stamp, so reads made at different times
    // compare equal.
    static const QRegularExpression stamp(QStringLiteral("^\\d+ "));
    QStringList out;
    // line is taken by value so that remove can change it.
    for (QString line : log.messages()) {
        if (!line.contains("bool EntityManager::entitiesFromJson("))
            out << line.remove(stamp);
    }
    return out;
}

// Reads over the full installation with read and keeps what it left behind.
ReadOutcome readOverFullInstallation(const std::function<bool(EntityManager*)>& read)
{
    // Every read starts from a fresh store rebuilt with the full installation, so readParsed and
    // readText begin from the same state, and what a refused read leaves can be compared.
    freshStore();
    buildFullInstallation();
    // The capture exists before the read runs, so the read's messages land in it.
    MessageCapture log;
    ReadOutcome outcome;
    outcome.result = read(EntityManager::instance());
    outcome.state = storeState();
    outcome.warnings = readWarnings(log);
    return outcome;
}

// Reads text as the parsed document is read: refused when it does not parse.
ReadOutcome readParsed(const QString& text)
{
    return readOverFullInstallation([&](EntityManager* store) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
        // A text that does not parse, or is not an object, is refused before the store sees it, so
        // the store stays as built; && stops at the first false.
        return error.error == QJsonParseError::NoError && document.isObject() && store->entitiesFromJson(document.object());
    });
}

ReadOutcome readText(const QString& text)
{
    // Hands the text itself to the store, which picks its own reader.
    return readOverFullInstallation([&](EntityManager* store) { return store->entitiesFromJson(text); });
}

// The full installation's text with the first from replaced by to; null when from is missing.
QString fullTextWith(const QString& from, const QString& to)
{
    // Writes the full installation as text and frees the store again, so the caller starts empty;
    // only the first match of from is replaced. fullTextWith("{", "{") gives the text as written,
    // while a from that is missing gives a null QString, which textReadsAsTheParsedDocument checks
    // for.
    freshStore();
    buildFullInstallation();
    const QString text = EntityManager::instance()->toJsonText();
    freshStore();
    const qsizetype at = text.indexOf(from);
    return at < 0 ? QString() : QString(text).replace(at, from.size(), to);
}

QString nested(int depth)
{
    // depth opening brackets followed by as many closing ones: nested(2) is "[[]]".
    return QString(depth, QLatin1Char('[')) + QString(depth, QLatin1Char(']'));
}

} // namespace

class TestInstallationDocument : public QObject
{
    Q_OBJECT

private slots:
    // init runs before every case, so each begins with an empty store; cleanupTestCase leaves the
    // store empty after the last case.
    void init() { freshStore(); }
    void cleanupTestCase() { freshStore(); }

    void layout_data()
    {
        // setup names what is built; present lists dotted paths the written document must hold;
        // topKeys gives its top-level keys in the order keys returns them.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("topKeys");

        // An empty store writes no keys at all, "{}".
        QTest::newRow("empty store") << "empty" << QStringList() << QStringList();
        // A facility alone already gives all five top-level entries, and a version and a date in
        // settings.
        QTest::newRow("facility only") << "facility" << QStringList({"settings.version", "settings.date"})
                                       << QStringList({"areas", "groups", "panels", "settings", "vmodules"});
        QTest::newRow("one full panel")
            << "full"
            << QStringList({"panels.0.settings.slots.vyr", "panels.0.devices.0.1", "panels.0.devices.0.250",
                            "panels.0.devices.15.6", "panels.0.devices.2.1", "panels.0.zones.999", "areas.3",
                            "groups.249", "vmodules.7"})
            << QStringList({"areas", "groups", "panels", "settings", "vmodules"});
    }

    void layout()
    {
        QFETCH(QString, setup);
        QFETCH(QStringList, present);
        QFETCH(QStringList, topKeys);
        EntityManager* store = EntityManager::instance();
        if (setup == "facility")
            store->addEntity(new Facility(0, "site"), false);
        else if (setup == "full")
            buildFullInstallation();
        // Json is read here with dotted member paths, as in "panels.0.devices".
        const Json doc = store->toJson();
        QCOMPARE(doc.keys(), topKeys);
        for (const QString& path : present)
            QVERIFY2(doc.contains(path), qPrintable(path));
        if (setup == "empty")
            QCOMPARE(doc.toString(), QString("{}"));
        if (setup == "facility") {
            // With only a facility the four element entries are written but empty.
            for (const QString& key : {"panels", "areas", "groups", "vmodules"})
                QVERIFY(doc.keys(key).isEmpty());
        }
        if (setup == "full") {
            QCOMPARE(doc.keys("panels"), QStringList{"0"});
            // Loop keys come back in text order, "15" before "2".
            QCOMPARE(doc.keys("panels.0.devices"), QStringList({"0", "15", "2"}));
            // Device 2,1's "address" is its loop and one-based address, [2, 1].
            QCOMPARE(doc.getValue("panels.0.devices.2.1.address").toList(), QVariantList({2, 1}));
            QCOMPARE(doc.getValue("panels.0.zones.1.txt").toString(), QString("[1]"));
            QCOMPARE(doc.getValue("panels.0.settings.txt").toString(), QString("Main [B]"));
            // Group 0 writes its two device members.
            QCOMPARE(doc.getValue("groups.0.ent").toList().size(), 2);
        }
    }

    void writeReadWriteGivesTheSameDocument()
    {
        buildFullInstallation();
        EntityManager* store = EntityManager::instance();
        const QStringList before = storeContents();
        const Json first = store->toJson();

        QSignalSpy logSpy(store, &EntityManager::log);
        // Reads the store's own written text back over the same installation.
        QVERIFY(store->entitiesFromJson(first.toString()));
        QCOMPARE(storeContents(), before);
        // The read logs two lines; the second ends with the counts created, which are exactly
        // buildFullInstallation's elements: 5 devices, 3 zones, 2 areas, 2 groups and 2 virtual
        // modules.
        QCOMPARE(logSpy.size(), 2);
        QVERIFY(logSpy.at(1).at(0).toString().endsWith(
            "ends. Devices created: 5; zones created: 3; areas created: 2; groups created: 2; VMs created: 2"));

        const Json second = store->toJson();
        // The second write matches the first once the dates are removed.
        QCOMPARE(withoutDate(second.object()), withoutDate(first.object()));
        QCOMPARE(store->getEntity("1,0,2,1")->getDescription(), QString("sounder"));
        QCOMPARE(store->getZone(0, 12)->getDescription(), QString("{x}"));
    }

    // The document names every zone and area its devices use: reading gives exactly those.
    void readingCreatesNothingTheDocumentLacks()
    {
        // put replaces whole entries, so the small document's areas, panel 0's zones and panel 0's
        // devices become area 1, zone 4 of area 1 and device 3,7 of zone 4.
        QJsonObject doc = smallDocument();
        put(doc, {"areas"}, QJsonObject{{"1", QJsonObject{{"txt", "one"}, {"flags", 1}}}});
        put(doc, {"panels", "0", "zones"}, QJsonObject{{"4", QJsonObject{{"txt", "z4"}, {"flags", 1}, {"area", 1}}}});
        put(doc, {"panels", "0", "devices"},
            QJsonObject{{"3", QJsonObject{{"7", QJsonObject{{"txt", "d"}, {"flags", 1}, {"zone", 4}, {"class", 2}}}}}});
        EntityManager* store = EntityManager::instance();
        QVERIFY(store->entitiesFromJson(text(doc)));
        // Only those are read: area 0, zone 1 and device 0,1 are not made up, and loop 3 ("6,0,3")
        // exists because device 3,7 uses it.
        QCOMPARE(sources(store->getAreas()), QStringList{"3,1"});
        QCOMPARE(sources(store->getZones()), QStringList{"2,0,4"});
        QCOMPARE(store->getZone(0, 4)->getDescription(), QString("z4"));
        QCOMPARE(sources(store->getDevices()), QStringList{"1,0,3,7"});
        QCOMPARE(sources(store->getLoops()), QStringList{"6,0,3"});
    }

    // A device sits where the document's keys put it, whatever its own "address" member says.
    void deviceKeysGiveItsPlace_data()
    {
        // Rows give the device's own "address" member: absent, equal to its keys, another place,
        // too short, as text, and with a fraction.
        QTest::addColumn<QJsonValue>("address");
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("as the keys") << QJsonValue(QJsonArray{3, 7});
        QTest::newRow("another place") << QJsonValue(QJsonArray{9, 200});
        QTest::newRow("short") << QJsonValue(QJsonArray{3});
        QTest::newRow("text") << QJsonValue("3,7");
        QTest::newRow("fraction") << QJsonValue(QJsonArray{3, 7.5});
    }

    void deviceKeysGiveItsPlace()
    {
        QFETCH(QJsonValue, address);
        // The device record, flags 5 and composite type [3,1], placed below under loop key "3" and
        // address key "7".
        QJsonObject device{{"txt", "d"}, {"flags", 5}, {"zone", 1}, {"class", 2}, {"ctype", QJsonArray{3, 1}}};
        if (!address.isUndefined())
            device.insert("address", address);
        QJsonObject doc = smallDocument();
        put(doc, {"panels", "0", "devices"}, QJsonObject{{"3", QJsonObject{{"7", device}}}});
        EntityManager* store = EntityManager::instance();
        QVERIFY(store->entitiesFromJson(text(doc)));
        // Every row yields one device at "1,0,3,7", with the record's other members read and the
        // device indexed under loop 3 and zone 1.
        QCOMPARE(sources(store->getDevices()), QStringList{"1,0,3,7"});
        const auto* read = static_cast<const Device*>(store->getEntity("1,0,3,7"));
        QCOMPARE(read->getDescription(), QString("d"));
        QCOMPARE(read->getFlags(), 5u);
        QCOMPARE(read->getZone(), 1);
        QCOMPARE(read->getClass(), 2);
        QCOMPARE(read->getCtype(), QList<int>({3, 1}));
        QCOMPARE(sources(store->getDevicesOfLoop(3, true)), QStringList{"1,0,3,7"});
        QCOMPARE(sources(store->getDevicesOfZone(1, true)), QStringList{"1,0,3,7"});
    }

    // Listeners of dataChanged (the window's unsaved state) hear of a whole read once, and
    // of a refused text not at all.
    void readingSignalsTheChangeOnce()
    {
        buildFullInstallation();
        EntityManager* store = EntityManager::instance();
        const QString document = store->toJson().toString();
        QSignalSpy changed(store, &EntityManager::dataChanged);
        // A truncated text is refused with no change signal; each accepted read, from text or from
        // a parsed object, adds exactly one.
        QVERIFY(!store->entitiesFromJson(QStringLiteral("{\"settings\":")));
        QCOMPARE(changed.size(), 0);
        QVERIFY(store->entitiesFromJson(document));
        QCOMPARE(changed.size(), 1);
        QVERIFY(store->entitiesFromJson(store->toJson().object()));
        QCOMPARE(changed.size(), 2);
        // Later edits signal each time again.
        store->getEntity("1,0,2,1")->setDescription(QStringLiteral("renamed"));
        QCOMPARE(changed.size(), 3);
        QVERIFY(store->removeEntity(store->getEntity("1,0,2,1"), false, false));
        QCOMPARE(changed.size(), 4);
    }

    void textThatIsNoDocumentLeavesTheStoreAlone_data()
    {
        // Inputs that are no JSON object: empty, plain words, cut off, a list, a number and a
        // string.
        QTest::addColumn<QString>("input");
        QTest::newRow("empty") << "";
        QTest::newRow("not json") << "installation";
        QTest::newRow("truncated") << "{\"settings\":{\"txt\":\"x\"},\"panels\":{";
        QTest::newRow("array") << "[1,2]";
        QTest::newRow("number") << "42";
        QTest::newRow("string") << "\"text\"";
    }

    void textThatIsNoDocumentLeavesTheStoreAlone()
    {
        QFETCH(QString, input);
        buildFullInstallation();
        EntityManager* store = EntityManager::instance();
        const QStringList before = storeContents();
        // A QPointer becomes null if the device is deleted, showing whether the read replaced it.
        QPointer<Entity> device = store->getEntity("1,0,0,1");
        // StoreRecorder keeps the store's events, and a refused text must cause none.
        StoreRecorder rec(store);
        QSignalSpy logSpy(store, &EntityManager::log);
        QVERIFY(!store->entitiesFromJson(input));
        QVERIFY(!device.isNull());
        QCOMPARE(storeContents(), before);
        QVERIFY(rec.events.isEmpty());
        // The refusal still logs two lines, the second saying the text was "not read".
        QCOMPARE(logSpy.size(), 2);
        QVERIFY(logSpy.at(1).at(0).toString().contains("not read"));
    }

    // A key that is no number of its kind would read as 0 or land on another element's key.
    void elementsWithBadKeysAreSkipped_data()
    {
        // Each row writes value at path in the small document: loop keys above 15 or with a
        // leading zero, device address keys outside 1 to 250 or not numbers, a device that is no
        // object or has zone 1001, zone keys 1000, -1 and text, area key 250, a text group key and
        // virtual module key 250.
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QJsonValue>("value");

        const QJsonObject device{{"txt", "bad"}, {"flags", 1}, {"zone", 1}, {"class", 2}};
        QTest::newRow("loop 16") << QStringList({"panels", "0", "devices", "16"}) << QJsonValue(QJsonObject{{"1", device}});
        QTest::newRow("loop not a number") << QStringList({"panels", "0", "devices", "x"}) << QJsonValue(QJsonObject{{"1", device}});
        QTest::newRow("loop 00") << QStringList({"panels", "0", "devices", "00"}) << QJsonValue(QJsonObject{{"1", device}});
        QTest::newRow("address 251") << QStringList({"panels", "0", "devices", "0", "251"}) << QJsonValue(device);
        QTest::newRow("address 0") << QStringList({"panels", "0", "devices", "0", "0"}) << QJsonValue(device);
        QTest::newRow("address 01") << QStringList({"panels", "0", "devices", "0", "01"}) << QJsonValue(device);
        QTest::newRow("address text") << QStringList({"panels", "0", "devices", "0", "one"}) << QJsonValue(device);
        QTest::newRow("device not an object") << QStringList({"panels", "0", "devices", "0", "2"}) << QJsonValue(5);
        // This row has a good key, but the record's own zone of 1001 gets the device skipped like
        // a bad key.
        QTest::newRow("device zone 1001") << QStringList({"panels", "0", "devices", "0", "3"})
                                          << QJsonValue(QJsonObject{{"flags", 1}, {"zone", 1001}});
        QTest::newRow("zone 1000") << QStringList({"panels", "0", "zones", "1000"})
                                   << QJsonValue(QJsonObject{{"txt", "bad"}, {"area", 0}});
        QTest::newRow("zone -1") << QStringList({"panels", "0", "zones", "-1"}) << QJsonValue(QJsonObject{{"txt", "bad"}});
        QTest::newRow("zone text") << QStringList({"panels", "0", "zones", "z"}) << QJsonValue(QJsonObject{{"txt", "bad"}});
        QTest::newRow("area 250") << QStringList({"areas", "250"}) << QJsonValue(QJsonObject{{"txt", "bad"}});
        QTest::newRow("group text") << QStringList({"groups", "g"}) << QJsonValue(QJsonObject{{"txt", "bad"}});
        QTest::newRow("virtual module 250") << QStringList({"vmodules", "250"}) << QJsonValue(QJsonObject{{"txt", "bad"}});
    }

    void elementsWithBadKeysAreSkipped()
    {
        QFETCH(QStringList, path);
        QFETCH(QJsonValue, value);
        QJsonObject doc = smallDocument();
        put(doc, path, value);
        EntityManager* store = EntityManager::instance();
        MessageCapture log;
        // The read is still accepted and logs "skipped".
        QVERIFY(store->entitiesFromJson(text(doc)));
        QVERIFY(log.contains("skipped"));
        // Each counter stays at the small document's one element of that kind, and the good
        // elements keep their own texts.
        QCOMPARE(store->getCounter(Defines::DEVICE), 1);
        QCOMPARE(store->getCounter(Defines::ZONE), 1);
        QCOMPARE(store->getCounter(Defines::AREA), 1);
        QCOMPARE(store->getCounter(Defines::GROUP), 1);
        QCOMPARE(store->getCounter(Defines::VIRTUAL_MODULE), 1);
        QCOMPARE(store->getCounter(Defines::PANEL), 1);
        QCOMPARE(store->getEntity("1,0,0,1")->getDescription(), QString("good"));
        QCOMPARE(store->getZone(0, 1)->getDescription(), QString("zone"));
        QCOMPARE(store->getArea(0)->getDescription(), QString("area"));
    }

    // A panel entry that is no panel is no element to skip: read alone, its panel would be
    // dropped with all it holds, or made up with default settings.
    void panelEntriesThatAreNoPanelsAreRefused_data()
    {
        // Each row breaks one node of the small document: panel keys out of range or with a
        // leading zero, a panel entry, its settings, devices or zones that are not objects, or a
        // top-level entry of the wrong type. The expected refusal calls panel key 0 "Panel 1" and
        // key 2 "Panel 3".
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("refusal");

        const QJsonValue entry(QJsonObject{{"settings", QJsonObject{{"txt", "Q"}, {"flags", 1}}}});
        QTest::newRow("panel 32") << QStringList({"panels", "32"}) << entry
                                  << "The panel key \"32\" is not a panel number from 0 to 31.";
        QTest::newRow("panel x1") << QStringList({"panels", "x1"}) << entry
                                  << "The panel key \"x1\" is not a panel number from 0 to 31.";
        QTest::newRow("panel 01") << QStringList({"panels", "01"}) << entry
                                  << "The panel key \"01\" is not a panel number from 0 to 31.";
        QTest::newRow("entry a number") << QStringList({"panels", "2"}) << QJsonValue(5)
                                        << "The entry of Panel 3 is not an object.";
        QTest::newRow("settings a number") << QStringList({"panels", "0", "settings"}) << QJsonValue(7)
                                           << "The settings of Panel 1 are not an object.";
        // A node that is no object, null included, would be read as empty: its elements
        // dropped, its settings made up.
        const QJsonValue null(QJsonValue::Null);
        QTest::newRow("settings null") << QStringList({"panels", "0", "settings"}) << null
                                       << "The settings of Panel 1 are not an object.";
        QTest::newRow("devices null") << QStringList({"panels", "0", "devices"}) << null
                                      << "The entry \"devices\" of Panel 1 is not an object.";
        QTest::newRow("zones null") << QStringList({"panels", "0", "zones"}) << null
                                    << "The entry \"zones\" of Panel 1 is not an object.";
        QTest::newRow("panels a list") << QStringList({"panels"}) << QJsonValue(QJsonArray{1, 2})
                                       << "The entry \"panels\" is not an object.";
        QTest::newRow("areas a text") << QStringList({"areas"}) << QJsonValue("none")
                                      << "The entry \"areas\" is not an object.";
        QTest::newRow("facility settings null") << QStringList({"settings"}) << null
                                                << "The entry \"settings\" is not an object.";
    }

    void panelEntriesThatAreNoPanelsAreRefused()
    {
        QFETCH(QStringList, path);
        QFETCH(QJsonValue, value);
        QFETCH(QString, refusal);
        QJsonObject doc = smallDocument();
        put(doc, path, value);
        // The full installation is built after the document is made, and the refusal must leave it
        // as it was.
        buildFullInstallation();
        EntityManager* store = EntityManager::instance();
        const QStringList before = storeContents();
        StoreRecorder rec(store);
        QSignalSpy logSpy(store, &EntityManager::log);
        // The text read refuses here and the parsed-object read below refuses too, each leaving
        // the store unchanged.
        QVERIFY(!store->entitiesFromJson(text(doc)));
        QCOMPARE(storeContents(), before);
        QVERIFY(rec.events.isEmpty());
        // The last log line carries the refusal text.
        QVERIFY(logSpy.last().at(0).toString().contains(refusal));
        QVERIFY(!store->entitiesFromJson(doc));
        QCOMPARE(storeContents(), before);
    }

    void documentShapes_data()
    {
        // shape says how the small document is changed; result is the answer expected, and panels
        // and devices what the store then holds.
        QTest::addColumn<QString>("shape");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("panels");
        QTest::addColumn<int>("devices");

        // Without a "vmodules" entry the read answers false, yet panel 0 and its device are in the
        // store afterwards.
        QTest::newRow("without virtual modules") << "novm" << false << QStringList{"7,0"} << 1;
        // A panel entry under key "1" gives panel "7,1" with its device.
        QTest::newRow("panel key 1 only") << "panel1" << true << QStringList{"7,1"} << 1;
        // No "panels" entry is accepted and gives no panels and no devices; the facility is read
        // in every row.
        QTest::newRow("no panels") << "nopanels" << true << QStringList() << 0;
    }

    void documentShapes()
    {
        QFETCH(QString, shape);
        QFETCH(bool, result);
        QFETCH(QStringList, panels);
        QFETCH(int, devices);
        QJsonObject doc = smallDocument();
        if (shape == "novm") {
            doc.remove("vmodules");
        } else if (shape == "panel1") {
            const QJsonValue entry = doc.value("panels").toObject().value("0");
            doc.insert("panels", QJsonObject{{"1", entry}});
        } else if (shape == "nopanels") {
            doc.remove("panels");
        }
        EntityManager* store = EntityManager::instance();
        QCOMPARE(store->entitiesFromJson(text(doc)), result);
        QCOMPARE(sources(store->getPanels()), panels);
        QCOMPARE(store->getCounter(Defines::DEVICE), devices);
        QCOMPARE(store->getCounter(Defines::FACILITY), 1);
        QCOMPARE(store->getFacility()->getDescription(), QString("site"));
    }

    // Each panel keeps its own entry: two panels' loop 0, device 1 and zone 1 are different
    // elements, and each comes back on its own panel with its own settings.
    void severalPanelsKeepTheirOwnEntries()
    {
        buildFullInstallation();
        EntityManager* store = EntityManager::instance();
        store->addEntity(new Panel(1, "Second", 1), false);
        store->addEntity(new Panel(5, "Sixth", 1), false);
        // Loop 0, address 1 and zone 1, as on panel 0.
        QVERIFY(store->addEntity(new Zone(1, "zone 1 of 1", 3, 1, 1), false));
        QVERIFY(store->addEntity(new Device(0, 0, 2, "panel 1", 1, 1, 1, {0, 0}, {0, 0}), false));
        // Groups 0 and 249 each take the panel-1 element, written below with the panel as a third
        // number, [0,1,1].
        QCOMPARE(store->addEntityInGroup(0, "1,1,0,1"), Group::NoError);
        QCOMPARE(store->addEntityInGroup(249, "2,1,1"), Group::NoError);
        const QStringList before = storeContents();
        // The write is captured and must log nothing containing "not written"; the log is printed
        // on failure.
        MessageCapture log;
        const Json doc = store->toJson();
        QVERIFY2(!log.contains("not written"), qPrintable(log.messages().join('\n')));
        QCOMPARE(doc.keys("panels"), QStringList({"0", "1", "5"}));
        QCOMPARE(doc.getValue("panels.0.settings.txt").toString(), QString("Main [B]"));
        QCOMPARE(doc.getValue("panels.1.settings.txt").toString(), QString("Second"));
        QCOMPARE(doc.getValue("panels.5.settings.txt").toString(), QString("Sixth"));
        QCOMPARE(doc.getValue("panels.0.devices.0.1.txt").toString(), QString("MCP hall"));
        QCOMPARE(doc.getValue("panels.1.devices.0.1.txt").toString(), QString("panel 1"));
        QCOMPARE(doc.keys("panels.0.devices"), QStringList({"0", "15", "2"}));
        QCOMPARE(doc.keys("panels.1.devices"), QStringList{"0"});
        // Panel 5 holds no devices, so its devices entry has no keys.
        QCOMPARE(doc.keys("panels.5.devices"), QStringList());
        QCOMPARE(doc.getValue("panels.0.zones.1.txt").toString(), QString("[1]"));
        QCOMPARE(doc.getValue("panels.1.zones.1.txt").toString(), QString("zone 1 of 1"));
        // Group 0 lists [0,1] and [15,5] from panel 0 and [0,1,1] from panel 1; group 249 lists
        // zone 12 of panel 0 and zone 1 of panel 1.
        QCOMPARE(doc.getValue("groups.0.ent").toList(),
                 QVariantList({QVariantList{0, 1}, QVariantList{15, 5}, QVariantList{0, 1, 1}}));
        QCOMPARE(doc.getValue("groups.249.ent").toList(), QVariantList({12, QVariantList{0, 1, 1}}));

        // Both readers: the text read straight and the parsed document.
        const QString text = store->toJsonText();
        // The store's own text is in the plain form, so the first read below reads it straight and
        // the second reads the parsed object.
        QVERIFY(EntityManager::isPlainDocument(text));
        QVERIFY(store->entitiesFromJson(text));
        QCOMPARE(storeContents(), before);
        QCOMPARE(withoutDate(store->toJson().object()), withoutDate(doc.object()));
        QVERIFY(store->entitiesFromJson(doc.object()));
        QCOMPARE(storeContents(), before);
        QCOMPARE(withoutDate(store->toJson().object()), withoutDate(doc.object()));
        // After both reads each panel's elements keep their own descriptions, although their
        // numbers coincide.
        QCOMPARE(store->getPanel(1)->getDescription(), QString("Second"));
        QCOMPARE(store->getZone(1, 1)->getDescription(), QString("zone 1 of 1"));
        QCOMPARE(store->getEntity("1,1,0,1")->getDescription(), QString("panel 1"));
        QCOMPARE(store->getEntity("1,0,0,1")->getDescription(), QString("MCP hall"));
    }

    // The project file places the rule node under panel "0" whatever panels the store has:
    // an entry holding that node alone names no panel.
    void ruleNodeAloneNamesNoPanel_data()
    {
        // panels is the text placed as the "panels" entry; read is the panel sources expected.
        QTest::addColumn<QString>("panels");
        QTest::addColumn<QStringList>("read");
        // A "0" entry holding only the rule node "maneuvers" gives no panel; with settings, or
        // empty, "0" is a panel; beside another panel only that panel is read.
        QTest::newRow("rule node alone") << R"({"0":{"maneuvers":{}}})" << QStringList();
        QTest::newRow("rule node beside another panel")
            << R"({"0":{"maneuvers":{}},"1":{"devices":{},"settings":{"txt":"B"},"zones":{}}})" << QStringList{"7,1"};
        QTest::newRow("rule node and settings") << R"({"0":{"maneuvers":{},"settings":{"txt":"A"}}})" << QStringList{"7,0"};
        QTest::newRow("empty entry") << R"({"0":{}})" << QStringList{"7,0"};
    }

    void ruleNodeAloneNamesNoPanel()
    {
        QFETCH(QString, panels);
        QFETCH(QStringList, read);
        // Wraps the entry in a document whose other top-level entries are empty, which is still
        // the plain form.
        const QString text = R"({"areas":{},"groups":{},"panels":)" + panels + R"(,"settings":{},"vmodules":{}})";
        QVERIFY(EntityManager::isPlainDocument(text));
        // Both readers must agree on the resulting store before the panels of the text read are
        // checked.
        QCOMPARE(readText(text).state, readParsed(text).state);
        EntityManager* store = EntityManager::instance();
        QVERIFY(store->entitiesFromJson(text));
        QCOMPARE(sources(store->getPanels()), read);
    }

    // The store reads its text straight when it is the plain form it writes, and through the
    // parsed document otherwise: for every text both readers leave the same store, answer and
    // warnings, and a text the parser refuses changes nothing.
    void textReadsAsTheParsedDocument_data()
    {
        // text is read both ways; plain is what isPlainDocument should answer for it.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("plain");

        // The members of device "MCP hall" as the store writes them, so withDevice can replace
        // them with changed ones.
        const QString device = "\"address\":[0,1],\"class\":1,\"flags\":1,\"isOutput\":false,\"isSounder\":false,\"txt\":\"MCP hall\",\"zone\":1";
        const QString zone = "\"1\":{\"area\":0,\"flags\":1,\"txt\":\"[1]\",\"zone\":1}";
        // The written areas entry, keys "0" then "3", replaced below to put them out of order.
        const QString areas = "{\"0\":{\"area\":0,\"flags\":1,\"txt\":\"Ground\"},\"3\":{\"area\":3,\"flags\":3,\"txt\":\"C:\\\\dir\\\\\"}}";
        // Marks where the panel slots begin, to insert deep nesting just before them.
        const QString slotsMember = "\"slots\":{\"bios\"";
        auto withDevice = [&](const QString& members) { return fullTextWith(device, members); };

        // Replacing "{" with "{" leaves the written text as it is.
        QTest::newRow("as written") << fullTextWith("{", "{") << true;
        {
            freshStore();
            buildFullInstallation();
            // The same document re-serialised with indentation is still plain.
            const QByteArray indented =
                QJsonDocument::fromJson(EntityManager::instance()->toJsonText().toUtf8()).toJson(QJsonDocument::Indented);
            QTest::newRow("indented") << QString::fromUtf8(indented) << true;
        }
        QTest::newRow("white space at the end") << fullTextWith("\"vm 7\"", "\"vm 7\" \t\r\n") + " \n" << true;
        QTest::newRow("empty object") << QString("{}") << true;
        QTest::newRow("escapes and non-ASCII")
            << fullTextWith("\"Ground\"", QString::fromUtf8("\"Sótano \\u00e9\\/\\t\\\"x\\\" \\u20AC\\b\\f\\n\\r 日本\"")) << true;
        QTest::newRow("members the reader ignores")
            << fullTextWith("{\"areas\"", "{\"aaa\":[1,{\"b\":null,\"c\":[]},true,false,\"s\",[[]]],\"areas\"") << true;
        QTest::newRow("device member the reader ignores") << withDevice(device + ",\"zz\":{\"a\":[null]}") << true;
        // Changes both the device's flags and zone 1's flags.
        QTest::newRow("flags beyond 32 bits and the simulation bit")
            << withDevice(QString(device).replace("\"flags\":1", "\"flags\":4295000065"))
                   .replace("\"area\":0,\"flags\":1,\"txt\":\"[1]\"", "\"area\":0,\"flags\":32771,\"txt\":\"[1]\"")
            << false;
        // 4294967295, the largest 32-bit unsigned value, stays plain, while 4295000065 above it
        // does not.
        QTest::newRow("flags of 32 bits and the simulation bit")
            << withDevice(QString(device).replace("\"flags\":1", "\"flags\":4294967295")) << true;
        QTest::newRow("flags of 15 digits") << withDevice(QString(device).replace("\"flags\":1", "\"flags\":999999999999999")) << false;
        QTest::newRow("empty composite list") << fullTextWith("\"ctype\":[3,0]", "\"ctype\":[]") << true;

        // From here the rows expect false apart from the two second-panel rows: long numbers,
        // surrogates, control and non-characters, escapes the writer does not use, duplicate or
        // unordered keys, values of the wrong type or out of range, bad nesting, and anything
        // before or after the object.
        QTest::newRow("flags of 16 digits") << withDevice(QString(device).replace("\"flags\":1", "\"flags\":1000000000000000")) << false;
        QTest::newRow("surrogate pair") << fullTextWith("\"Ground\"", QString::fromUtf8("\"😀\"")) << false;
        QTest::newRow("escaped surrogate pair") << fullTextWith("\"Ground\"", "\"\\ud83d\\ude00\"") << false;
        QTest::newRow("lone escaped surrogate") << fullTextWith("\"Ground\"", "\"\\udc00 x\"") << false;
        QTest::newRow("lone surrogate") << fullTextWith("\"Ground\"", QString("\"") + QChar(0xd800) + "\"") << false;
        QTest::newRow("control character") << fullTextWith("\"Ground\"", QString("\"a\x01 b\"")) << false;
        QTest::newRow("escaped NUL") << fullTextWith("\"Ground\"", "\"a\\u0000b\"") << false;
        QTest::newRow("noncharacter") << fullTextWith("\"Ground\"", QString("\"") + QChar(0xffff) + "\"") << false;
        QTest::newRow("unknown escape") << fullTextWith("\"Ground\"", "\"\\q\"") << false;
        QTest::newRow("escaped key") << fullTextWith("\"txt\":\"Ground\"", "\"t\\u0078t\":\"Ground\"") << false;
        QTest::newRow("duplicate element key")
            << fullTextWith(zone, zone + ",\"1\":{\"area\":3,\"flags\":0,\"txt\":\"again\",\"zone\":1}") << false;
        QTest::newRow("duplicate member") << withDevice(device + ",\"txt\":\"other\"") << false;
        QTest::newRow("duplicate kind") << fullTextWith("\"vmodules\":{", "\"vmodules\":{},\"vmodules\":{") << false;
        QTest::newRow("keys out of order")
            << fullTextWith(areas, "{\"3\":{\"area\":3,\"flags\":3,\"txt\":\"three\"},\"0\":{\"area\":0,\"flags\":1,\"txt\":\"zero\"}}") << false;
        QTest::newRow("area as text") << fullTextWith("\"area\":3,\"flags\":3,\"txt\":\"{x}\"", "\"area\":\"3\",\"flags\":3,\"txt\":\"{x}\"") << false;
        QTest::newRow("zone as fraction") << withDevice(QString(device).replace("\"zone\":1", "\"zone\":1.5")) << false;
        QTest::newRow("flags as exponent") << withDevice(QString(device).replace("\"flags\":1", "\"flags\":1e3")) << false;
        QTest::newRow("flags as boolean") << withDevice(QString(device).replace("\"flags\":1", "\"flags\":true")) << false;
        QTest::newRow("negative flags") << withDevice(QString(device).replace("\"flags\":1", "\"flags\":-1")) << false;
        QTest::newRow("negative zero class") << withDevice(QString(device).replace("\"class\":1", "\"class\":-0")) << false;
        QTest::newRow("class beyond int") << withDevice(QString(device).replace("\"class\":1", "\"class\":99999999999")) << false;
        QTest::newRow("number beyond double") << withDevice(QString(device).replace("\"class\":1", "\"class\":1e999")) << false;
        QTest::newRow("text as number") << withDevice(QString(device).replace("\"txt\":\"MCP hall\"", "\"txt\":5")) << false;
        QTest::newRow("no text") << withDevice(QString(device).replace(",\"txt\":\"MCP hall\"", "")) << false;
        QTest::newRow("zone without flags") << fullTextWith("\"area\":3,\"flags\":3,\"txt\":\"{x}\"", "\"area\":3,\"txt\":\"{x}\"") << false;
        QTest::newRow("device zone out of range") << withDevice(QString(device).replace("\"zone\":1", "\"zone\":1000")) << false;
        QTest::newRow("zone area out of range") << fullTextWith("\"area\":0,\"flags\":1,\"txt\":\"[1]\"", "\"area\":250,\"flags\":1,\"txt\":\"[1]\"") << false;
        QTest::newRow("device address out of range") << fullTextWith("\"250\":{\"address\"", "\"251\":{\"address\"") << false;
        QTest::newRow("loop out of range") << fullTextWith("\"15\":{\"5\"", "\"16\":{\"5\"") << false;
        QTest::newRow("key with a leading zero") << fullTextWith("\"2\":{\"1\"", "\"02\":{\"1\"") << false;
        QTest::newRow("group is no object") << fullTextWith("\"249\":{\"ent\"", "\"249\":7,\"25\":{\"ent\"") << false;
        QTest::newRow("panels is null") << fullTextWith("\"panels\":{\"0\"", "\"panels\":null,\"panelz\":{\"0\"") << false;
        QTest::newRow("loop is a list") << fullTextWith("\"2\":{\"1\":", "\"2\":[],\"3\":{\"1\":") << false;
        QTest::newRow("second panel")
            << fullTextWith("}}}},\"settings\":{\"autosave\"", "}}},\"1\":{\"settings\":{\"txt\":\"two\"}}},\"settings\":{\"autosave\"")
            << true;
        QTest::newRow("second panel with the same numbers")
            << fullTextWith("}}}},\"settings\":{\"autosave\"",
                            "}}},\"1\":{\"devices\":{\"0\":{\"1\":{" + device + "}}},\"zones\":{" + zone
                                + "}}},\"settings\":{\"autosave\"")
            << true;
        QTest::newRow("panel key out of range")
            << fullTextWith("}}}},\"settings\":{\"autosave\"", "}}},\"32\":{\"settings\":{\"txt\":\"two\"}}},\"settings\":{\"autosave\"")
            << false;
        QTest::newRow("panel entry is no object")
            << fullTextWith("}}}},\"settings\":{\"autosave\"", "}}},\"1\":[]},\"settings\":{\"autosave\"") << false;
        // A nesting of 70 lists is already not plain; 2000 takes the depth far past it.
        QTest::newRow("nesting of 70") << fullTextWith(slotsMember, "\"deep\":" + nested(70) + "," + slotsMember) << false;
        QTest::newRow("nesting of 2000") << fullTextWith(slotsMember, "\"deep\":" + nested(2000) + "," + slotsMember) << false;
        // A byte order mark before the object is enough to make the text not plain.
        QTest::newRow("byte order mark") << QChar(0xfeff) + fullTextWith("{", "{") << false;
        QTest::newRow("garbage after the object") << fullTextWith("{", "{") + "x" << false;
        QTest::newRow("second object") << fullTextWith("{", "{") + "{}" << false;
        QTest::newRow("list") << QString("[]") << false;
        QTest::newRow("empty text") << QString() << false;
    }

    void textReadsAsTheParsedDocument()
    {
        QFETCH(QString, text);
        QFETCH(bool, plain);
        // fullTextWith gives a null text when its from part is missing, so this catches a row
        // whose change did not apply; only "empty text" is null on purpose.
        QVERIFY2(!text.isNull() || QByteArray(QTest::currentDataTag()) == "empty text", "the change did not apply");
        QCOMPARE(EntityManager::isPlainDocument(text), plain);
        // Each reader runs over its own fresh full installation, so answer, state and warnings
        // must match exactly.
        const ReadOutcome parsed = readParsed(text);
        const ReadOutcome read = readText(text);
        QCOMPARE(read.result, parsed.result);
        QCOMPARE(read.state, parsed.state);
        QCOMPARE(read.warnings, parsed.warnings);
    }

    // A text cut short anywhere is refused and leaves the installation as it was.
    void textCutShortChangesNothing()
    {
        const QString whole = fullTextWith("{", "{");
        buildFullInstallation();
        const QStringList before = storeState();
        EntityManager* store = EntityManager::instance();
        // Cuts are taken every 7 characters starting at 0, so the empty text comes first; no cut
        // is plain, each is refused, and the snapshot stays as before.
        for (qsizetype size = 0; size < whole.size(); size += 7) {
            const QString cut = whole.left(size);
            QVERIFY2(!EntityManager::isPlainDocument(cut), qPrintable(cut));
            QVERIFY2(!store->entitiesFromJson(cut), qPrintable(cut));
            QCOMPARE(storeState(), before);
        }
        // The whole text is still accepted, so the refusals came from the cuts alone.
        QVERIFY(store->entitiesFromJson(whole));
    }
    // The direct text writer gives the same bytes as serialising the document tree.
    void textWriterMatchesTheDocumentTree_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::newRow("empty store") << "empty";
        QTest::newRow("facility only") << "facility";
        QTest::newRow("one full panel") << "full";
        QTest::newRow("several panels sharing numbers") << "panels";
        QTest::newRow("unusual texts and numbers") << "unusual";
    }

    void textWriterMatchesTheDocumentTree()
    {
        QFETCH(QString, setup);
        EntityManager* store = EntityManager::instance();
        // A facility with a null description.
        if (setup == "facility")
            store->addEntity(new Facility(0, QString()), false);
        if (setup == "full" || setup == "panels" || setup == "unusual")
            buildFullInstallation();
        if (setup == "panels") {
            store->addEntity(new Panel(5, "Sixth", 1), false);
            // Panel 5 gets device 0,1 and zone 12, numbers panel 0 also uses, and groups 0 and 249
            // take them.
            store->addEntity(new Device(0, 0, 2, "panel 5", 1, 1, 5, {0, 0}, {0, 0}), false);
            store->addEntity(new Zone(12, "zone of 5", 0, 1, 5), false);
            store->addEntityInGroup(0, "1,5,0,1");
            store->addEntityInGroup(249, "2,5,12");
        }
        if (setup == "unusual") {
            // Descriptions the writer must escape: control characters, quotes and backslashes,
            // non-ASCII and a character outside the BMP, lone surrogates and a NUL.
            const QString texts[] = {
                QString("tab\t, line\n, return\r, feed\f, back\b, bell\a, \x1f and del \x7f"),
                QString("\"quoted\" \\ back\\slash / slash"),
                QString::fromUtf8("Clínica · Ñandú · 日本 · \u2028 · 😀"),
                QString(QChar(0xd800)) + "lone" + QChar(0xdc00) + QChar(0xdbff),
                QString(QChar(0)) + "nul",
            };
            int n = 10;
            for (const QString& t : texts) {
                store->addEntity(new Area(n, t, 3), false);
                store->addEntity(new Zone(n, t, n, 0, 0), false);
                // 0x80000005 does not fit an int; the written text must hold 2147483653, its
                // unsigned value.
                store->addEntity(new Device(3, n, 9, t, n, int(0x80000005), 0, {12, n}, {80, 2}), false);
                store->addEntity(new VModule(n, t, 0x7fffffff), false);
                // Each group holds the area with its own number and has flags 0.
                store->addEntity(new Group(n, t, Defines::AREA, {QStringLiteral("3,%1").arg(n)}, 0), false);
                ++n;
            }
            // An empty group whose kind is virtual modules.
            store->addEntity(new Group(100, "", Defines::VIRTUAL_MODULE, {}, 1), false);
            store->getFacility()->setDescription(texts[0]);
            // A slot with a fraction, a large number and a null, so number and null writing are
            // compared too.
            store->getPanel(0)->setSlot("general.mixed", Json(QJsonObject{{"half", 0.5}, {"big", 1e20}, {"none", QJsonValue()}}));
        }
        const QString tree = withoutDate(store->toJson().toString());
        if (setup == "unusual") {
            for (const char* part : {"\\u0000nul", "\\ud800lone", "\\u001f and del \x7f", "2147483653", "\"half\":0.5"})
                QVERIFY2(tree.contains(QLatin1String(part)), part);
        }
        // Compared with the dates removed, since the save time may differ between two writes.
        QCOMPARE(withoutDate(store->toJsonText()), tree);
    }
};

// QTEST_GUILESS_MAIN runs the cases under a QCoreApplication; the moc include is needed for the
// Q_OBJECT class declared in this .cpp.
QTEST_GUILESS_MAIN(TestInstallationDocument)
#include "tst_installationdocument.moc"
