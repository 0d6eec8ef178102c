// Behaviour every kind shares: setters, JSON of the base keys, the run-time simulation bit,
// the live-object counter and activation through the store.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <climits>
#include <functional>
#include <memory>

#include "comm/command.h"
#include "entities/area.h"
#include "entities/device.h"
#include "entities/entitymanager.h"
#include "entities/facility.h"
#include "entities/group.h"
#include "entities/loop.h"
#include "entities/panel.h"
#include "entities/vmodule.h"
#include "entities/zone.h"
#include "messagecapture.h"

using Apply = std::function<bool(Entity*)>;
// Registers the setter-call type with Qt's meta-type system so it can be stored in a QTest data
// column and read back with QFETCH.
Q_DECLARE_METATYPE(Apply)

namespace {

// One element of each kind with known values; description "D", flags 1.
Entity* make(const QString& kind)
{
    // Every test asserts against these starting values. Setting description "D" or flags 1 must be
    // a no-op, and a refused description must leave "D". The unknown-kind branch returns nullptr,
    // and every caller passes one of allKinds.
    if (kind == "device")
        return new Device(1, 4, Defines::ELEMENTARY_TYPE_OPTO, "D", 7, 1, 0, {0, 0}, {0, 0});
    // Zone 7 in area 1: the setter rows treat setArea(1) as no change, and the group below lists 7
    // as its entry.
    if (kind == "zone")
        return new Zone(7, "D", 1, 1, 0);
    if (kind == "area")
        return new Area(1, "D", 1);
    if (kind == "group")
        return new Group(2, "D", Defines::ZONE, {"2,0,7"}, 1);
    if (kind == "panel")
        return new Panel(0, "D", 1);
    // The loop and facility constructors take no description (and the facility no flags), so these
    // are set afterwards to match the other kinds.
    if (kind == "loop") {
        auto* loop = new Loop(3, 0);
        loop->setDescription("D");
        return loop;
    }
    if (kind == "vmodule")
        return new VModule(5, "D", 1);
    if (kind == "facility") {
        auto* facility = new Facility(0, "D");
        facility->setFlags(1);
        return facility;
    }
    return nullptr;
}

// Reads an element of the same kind back from its JSON.
Entity* readBack(const QString& kind, const Json& json)
{
    // Re-parses the JSON from its text, so the element is built from what would be written out
    // rather than from the same in-memory object.
    const Json copy(json.toString());
    if (kind == "device")
        return new Device(copy);
    if (kind == "zone")
        return new Zone(copy);
    if (kind == "area")
        return new Area(copy);
    if (kind == "group")
        return new Group(copy);
    if (kind == "panel")
        return new Panel(copy);
    if (kind == "vmodule")
        return new VModule(copy);
    if (kind == "facility")
        return new Facility(copy);
    // Loop is the fallback for any kind not matched above: it starts from fixed numbers and merges
    // the JSON with fromJson instead of a JSON constructor.
    auto* loop = new Loop(3, 0);
    loop->fromJson(copy);
    return loop;
}

// The eight kinds; data functions loop over this list to make one row per kind.
const QStringList allKinds{"device", "zone", "area", "group", "panel", "loop", "vmodule", "facility"};

} // namespace

// Each *_data slot feeds rows to the test slot of the same name. cleanup runs after each test and
// empties the singleton store, so elements added by one test cannot affect the next.
class TestEntity : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { EntityManager::instance()->clear(); }

    void settersSignalOnlyRealChanges_data();
    void settersSignalOnlyRealChanges();
    void settersRefuseNumbersOutOfRange_data();
    void settersRefuseNumbersOutOfRange();
    void constructorsAndFlagDefaults_data();
    void constructorsAndFlagDefaults();
    void fromJsonOfBaseKeys();
    void numberTextWritesEachNumberInFull();
    void flagObjectOfEmptyObjectDisables();
    void descriptionsRoundTripExactly_data();
    void descriptionsRoundTripExactly();
    void descriptionSetterKeepsTheInstallationsLength_data();
    void descriptionSetterKeepsTheInstallationsLength();
    void editorAddRefusesADescriptionTooLong_data();
    void editorAddRefusesADescriptionTooLong();
    void simulationBitStaysOutOfJson_data();
    void simulationBitStaysOutOfJson();
    void simulationBitFromOutsideIgnored();
    void simulationBitNeverSentToPanel();
    void refusesNumbersOutOfRange_data();
    void refusesNumbersOutOfRange();
    void acceptsNumbersAtTheLimits_data();
    void acceptsNumbersAtTheLimits();
    void liveCounterFollowsEveryObject();
    void activateVisitsChildrenOnce();
    void activateSkipsMembersMissingFromStore();
};

// Columns: kind, a setter call that keeps the value make() gave, one that changes it, the change
// type the signal must carry and the old value passed with it.
void TestEntity::settersSignalOnlyRealChanges_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Apply>("same");
    QTest::addColumn<Apply>("changed");
    QTest::addColumn<int>("change");
    QTest::addColumn<QVariant>("oldValue");

    // Two rows per kind: "D" and flags 1 are what make() already set, so only "E" and 5 are real
    // changes.
    for (const QString& kind : allKinds) {
        QTest::addRow("%s description", qPrintable(kind))
            << kind << Apply([](Entity* e) { return e->setDescription("D"); })
            << Apply([](Entity* e) { return e->setDescription("E"); }) << int(Entity::DescriptionChanged)
            << QVariant(QString("D"));
        QTest::addRow("%s flags", qPrintable(kind))
            << kind << Apply([](Entity* e) { return e->setFlags(1); })
            << Apply([](Entity* e) { return e->setFlags(5); }) << int(Entity::FlagsChanged) << QVariant(1);
    }
    // All flag setters report FlagsChanged with old value 1, since every element starts with flags
    // 1.
    const auto flagRow = [](const char* name, const QString& kind, Apply same, Apply changed) {
        QTest::newRow(name) << kind << same << changed << int(Entity::FlagsChanged) << QVariant(1);
    };
    // Bit 0 is already set in flags 1, so setFlag(0) changes nothing, while setFlag(2) gives 1 | 4
    // = 5.
    flagRow("setFlag", "area", [](Entity* e) { return e->setFlag(0, true); }, [](Entity* e) { return e->setFlag(2, true); });
    // Flags 1 reads as enabled and a made element is inactive, so setDisabled(false) and
    // setActive(false) are no-ops.
    flagRow("setDisabled", "device", [](Entity* e) { return e->setDisabled(false); },
            [](Entity* e) { return e->setDisabled(true); });
    flagRow("setActive", "zone", [](Entity* e) { return e->setActive(false); }, [](Entity* e) { return e->setActive(true); });
    flagRow("zone setTest", "zone", [](Entity* e) { return e->setTest(false); }, [](Entity* e) { return e->setTest(true); });
    flagRow("area setTest", "area", [](Entity* e) { return e->setTest(false); }, [](Entity* e) { return e->setTest(true); });
    flagRow("vmodule setLoggable", "vmodule", [](Entity* e) { return static_cast<VModule*>(e)->setLoggable(false); },
            [](Entity* e) { return static_cast<VModule*>(e)->setLoggable(true); });
    flagRow("vmodule setStartOnInit", "vmodule", [](Entity* e) { return static_cast<VModule*>(e)->setStartOnInit(false); },
            [](Entity* e) { return static_cast<VModule*>(e)->setStartOnInit(true); });
    flagRow("vmodule setDisplay", "vmodule", [](Entity* e) { return static_cast<VModule*>(e)->setDisplay(false); },
            [](Entity* e) { return static_cast<VModule*>(e)->setDisplay(true); });
    flagRow("vmodule setNonResetable", "vmodule",
            [](Entity* e) { return static_cast<VModule*>(e)->setNonResetable(false); },
            [](Entity* e) { return static_cast<VModule*>(e)->setNonResetable(true); });
    // Zone 7 is the device's zone from make(); moving it to 8 must carry 7 as the old value.
    QTest::newRow("device setZone") << "device" << Apply([](Entity* e) { return static_cast<Device*>(e)->setZone(7); })
                                    << Apply([](Entity* e) { return static_cast<Device*>(e)->setZone(8); })
                                    << int(Entity::ZoneChanged) << QVariant(7);
    QTest::newRow("device setClass") << "device" << Apply([](Entity* e) { return static_cast<Device*>(e)->setClass(2); })
                                     << Apply([](Entity* e) { return static_cast<Device*>(e)->setClass(3); })
                                     << int(Entity::ClassChanged) << QVariant(2);
    QTest::newRow("zone setArea") << "zone" << Apply([](Entity* e) { return static_cast<Zone*>(e)->setArea(1); })
                                  << Apply([](Entity* e) { return static_cast<Zone*>(e)->setArea(2); })
                                  << int(Entity::AreaChanged) << QVariant(1);
}

void TestEntity::settersSignalOnlyRealChanges()
{
    QFETCH(QString, kind);
    QFETCH(Apply, same);
    QFETCH(Apply, changed);
    QFETCH(int, change);
    QFETCH(QVariant, oldValue);

    std::unique_ptr<Entity> e(make(kind));
    QSignalSpy spy(e.get(), &Entity::entityChanged);
    // An unchanged value must return false and emit nothing, before the real change is tried.
    QVERIFY(!same(e.get()));
    QCOMPARE(spy.count(), 0);
    QVERIFY(changed(e.get()));
    QCOMPARE(spy.count(), 1);
    // Signal argument 0 is the change type, argument 1 the value before the change.
    QCOMPARE(int(spy.at(0).at(0).value<Entity::ChangeType>()), change);
    QCOMPARE(spy.at(0).at(1), oldValue);
    // Repeating the same change is now a no-op: no second signal.
    QVERIFY(!changed(e.get()));
    QCOMPARE(spy.count(), 1);
}

// A number set out of range would be saved and refuse the element when the file is read.
void TestEntity::settersRefuseNumbersOutOfRange_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Apply>("set");

    // Valid zones run 0 to 999 and areas 0 to 249 (the limit tests below accept 999 and 249), so
    // these values lie one past each end.
    QTest::newRow("device zone -1") << "device" << Apply([](Entity* e) { return static_cast<Device*>(e)->setZone(-1); });
    QTest::newRow("device zone 1000") << "device" << Apply([](Entity* e) { return static_cast<Device*>(e)->setZone(1000); });
    QTest::newRow("zone area -1") << "zone" << Apply([](Entity* e) { return static_cast<Zone*>(e)->setArea(-1); });
    QTest::newRow("zone area 250") << "zone" << Apply([](Entity* e) { return static_cast<Zone*>(e)->setArea(250); });
}

void TestEntity::settersRefuseNumbersOutOfRange()
{
    QFETCH(QString, kind);
    QFETCH(Apply, set);
    std::unique_ptr<Entity> e(make(kind));
    // The JSON snapshot proves the refused call left every stored key untouched, not just the one
    // it targeted.
    const QJsonObject before = e->toJson().object();
    QSignalSpy spy(e.get(), &Entity::entityChanged);
    MessageCapture log;
    QVERIFY(!set(e.get()));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(e->toJson().object(), before);
    // A refused setter only logs a warning; it does not mark the element invalid the way a bad
    // file does.
    QVERIFY(e->isValid());
    QVERIFY(log.contains("refused"));
}

void TestEntity::constructorsAndFlagDefaults_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("json");
    QTest::addColumn<uint>("flags");
    QTest::addColumn<bool>("disabled");

    // Missing flags default by kind: area, vmodule, group and facility come up enabled (1), a zone
    // comes up disabled (0).
    QTest::newRow("area without flags is enabled") << "area" << R"({"area":3})" << 1u << false;
    QTest::newRow("area flags 0 is disabled") << "area" << R"({"area":3,"flags":0})" << 0u << true;
    QTest::newRow("vmodule without flags") << "vmodule" << R"({"vmodule":3})" << 1u << false;
    QTest::newRow("group without flags") << "group" << R"({"group":3})" << 1u << false;
    QTest::newRow("facility without flags") << "facility" << R"({})" << 1u << false;
    QTest::newRow("zone without flags is disabled") << "zone" << R"({"zone":3,"area":1})" << 0u << true;
    QTest::newRow("zone flags 1") << "zone" << R"({"zone":3,"area":1,"flags":1})" << 1u << false;
    // All 32 bits are read except 0x8000, the run-time active bit: 0xFFFFFFFF with that bit
    // cleared is 0xFFFF7FFF. Bit 0 stays set, so the element is enabled.
    QTest::newRow("flags keep high bits") << "area" << R"({"area":3,"flags":4294967295})" << 0xFFFF7FFFu << false;
}

void TestEntity::constructorsAndFlagDefaults()
{
    QFETCH(QString, kind);
    QFETCH(QString, json);
    QFETCH(uint, flags);
    QFETCH(bool, disabled);

    std::unique_ptr<Entity> e(readBack(kind, Json(json)));
    QCOMPARE(e->getFlags(), flags);
    QCOMPARE(e->isDisabled(), disabled);
    // None of these JSON texts has "txt", so the description comes out empty.
    QCOMPARE(e->getDescription(), QString());
}

// Source texts are store keys: each number is written whole, signs and extremes included.
void TestEntity::numberTextWritesEachNumberInFull()
{
    // An empty list gives an empty text, not "0".
    QCOMPARE(Entity::numberText({}), QString());
    QCOMPARE(Entity::numberText({7}), QString("7"));
    QCOMPARE(Entity::numberText({1, -1, 0, 250}), QString("1,-1,0,250"));
    // -0 is plain 0 as an int, so it is written as "0".
    QCOMPARE(Entity::numberText({INT_MIN, INT_MAX, -0, 1000000}),
             QString("%1,%2,0,1000000").arg(INT_MIN).arg(INT_MAX));
    // However many: none is left out for want of room.
    QCOMPARE(Entity::numberText({INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN,
                                 INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, 5}),
             QStringList(17, QString::number(INT_MIN)).join(',') + ",5");
}

void TestEntity::fromJsonOfBaseKeys()
{
    // The parent-only form is enabled and inactive.
    const Area plain;
    QCOMPARE(plain.getFlags(), 1u);
    QCOMPARE(plain.getId(), 0);
    QCOMPARE(plain.getPanel(), 0);
    QVERIFY(!plain.isActive());

    Area area(1, "Hall", 1);
    QSignalSpy spy(&area, &Entity::entityChanged);

    // An empty Json is refused outright and emits nothing, unlike a usable object with no changes.
    QVERIFY(!area.fromJson(Json()));
    QCOMPARE(spy.count(), 0);

    // Nothing changed: one UpdatedFromJson, and the result still says the JSON was usable.
    QVERIFY(area.fromJson(Json(QJsonObject{{"txt", "Hall"}})));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<Entity::ChangeType>(), Entity::UpdatedFromJson);
    QVERIFY(!spy.at(0).at(1).isValid());

    spy.clear();
    // Each changed key emits its own signal, description before flags. The id stays 1 because the
    // JSON carries no number key.
    QVERIFY(area.fromJson(Json(QJsonObject{{"txt", "Lobby"}, {"flags", 3}})));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).value<Entity::ChangeType>(), Entity::DescriptionChanged);
    QCOMPARE(spy.at(1).at(0).value<Entity::ChangeType>(), Entity::FlagsChanged);
    QCOMPARE(area.getDescription(), QString("Lobby"));
    QCOMPARE(area.getFlags(), 3u);
    QCOMPARE(area.getId(), 1);
}

void TestEntity::flagObjectOfEmptyObjectDisables()
{
    Area area(1, "Hall", 3);
    // An empty flag object disables even an area that started at 3; no key means enabled is false,
    // not kept.
    area.flagsFromJson(QJsonObject());
    QCOMPARE(area.getFlags(), 0u);

    Device device;
    QJsonObject object;
    // A default device writes only {"enabled": true}, so its flags read as enabled.
    device.flagsToJson(&object);
    QCOMPARE(object, (QJsonObject{{"enabled", true}}));
    // A null target is accepted; the call must simply return without writing.
    device.flagsToJson(nullptr);
}

void TestEntity::descriptionsRoundTripExactly_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");

    // Eight texts with brackets, quotes, backslashes and JSON-like content, tried on each of the
    // eight kinds (64 rows). None may be parsed or altered on the way to JSON and back.
    const QStringList texts{"Hall [B]", "Room \"A\"", "C:\\dir\\", "[1]", "{x}", "[\"a\",\"b\"]", "{\"k\":1}", "a, \\\"b"};
    for (const QString& kind : allKinds) {
        for (int i = 0; i < texts.size(); ++i)
            QTest::addRow("%s %d", qPrintable(kind), i) << kind << texts.at(i);
    }
}

void TestEntity::descriptionsRoundTripExactly()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);

    std::unique_ptr<Entity> e(make(kind));
    // Gives the device a composite type so "ctype" is written and its array form can be checked
    // beside the text.
    if (kind == "device")
        static_cast<Device*>(e.get())->setCtype({3, 1});
    e->setDescription(text);
    const Json json = e->toJson();
    // The text must be stored as a JSON string exactly as set, even when it looks like an array or
    // object.
    QCOMPARE(json.object().value("txt"), QJsonValue(text));
    // Lists next to the text stay real arrays.
    if (kind == "device") {
        QCOMPARE(json.object().value("address"), QJsonValue(QJsonArray{1, 5}));
        QCOMPARE(json.object().value("ctype"), QJsonValue(QJsonArray{3, 1}));
    }
    if (kind == "group")
        QCOMPARE(json.object().value("ent"), QJsonValue(QJsonArray{7}));
    // A panel also writes its description as the name in its info settings block, and that copy
    // must be exact too.
    if (kind == "panel")
        QCOMPARE(json.getValue("slots.info.panel").toString(), text);

    std::unique_ptr<Entity> back(readBack(kind, json));
    QCOMPARE(back->getDescription(), text);
}

void TestEntity::descriptionSetterKeepsTheInstallationsLength_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("kept");
    for (const QString& kind : allKinds) {
        // A panel's description is its name, which its settings block holds at its own length.
        const int limit = kind == "panel" ? Defines::MAX_PANEL_NAME_LENGTH : Defines::MAX_DESCRIPTION_LENGTH;
        QTest::addRow("%s, at the limit", qPrintable(kind)) << kind << limit << true;
        // The facility's description is the installation's name: no panel or sheet holds it.
        QTest::addRow("%s, one more", qPrintable(kind)) << kind << limit + 1 << (kind == "facility");
    }
    // This row expects refusal, so a zone is held to the description limit even at a panel name's
    // length.
    QTest::newRow("zone, a panel name's length") << "zone" << int(Defines::MAX_PANEL_NAME_LENGTH) << false;
    QTest::newRow("zone, 5000 characters") << "zone" << 5000 << false;
}

void TestEntity::descriptionSetterKeepsTheInstallationsLength()
{
    QFETCH(QString, kind);
    QFETCH(int, length);
    QFETCH(bool, kept);
    std::unique_ptr<Entity> e(make(kind));
    // A text of length copies of 'x', at or past the kind's limit depending on the row.
    const QString text(length, QLatin1Char('x'));
    QSignalSpy spy(e.get(), &Entity::entityChanged);
    MessageCapture log;
    QCOMPARE(e->setDescription(text), kept);
    // A refused text leaves make()'s "D" in place, emits nothing and logs a message containing
    // "refused".
    QCOMPARE(e->getDescription(), kept ? text : QStringLiteral("D"));
    QCOMPARE(spy.count(), kept ? 1 : 0);
    QCOMPARE(log.contains("refused"), !kept);
}

void TestEntity::editorAddRefusesADescriptionTooLong_data()
{
    QTest::addColumn<QJsonObject>("element"); // as an editor hands it over, without "txt"
    QTest::addColumn<QString>("source");
    // Each row is an element as an editor sends it, plus the source key the store files it under.
    // The last row names the area the test itself stores first.
    QTest::newRow("new area") << QJsonObject{{"area", 4}, {"flags", 1}} << "3,4";
    QTest::newRow("new zone") << QJsonObject{{"zone", 9}, {"area", 0}, {"flags", 1}} << "2,0,9";
    QTest::newRow("area already stored") << QJsonObject{{"area", 1}, {"flags", 1}} << "3,1";
}

void TestEntity::editorAddRefusesADescriptionTooLong()
{
    QFETCH(QJsonObject, element);
    QFETCH(QString, source);
    EntityManager* store = EntityManager::instance();
    // Area 1 is stored before each row, so the third row updates an existing element while the
    // others add new ones.
    QVERIFY(store->addEntity(new Area(1, "D", 1), false));
    // Records what the store holds under that key now: "D" for area 1, an empty text for a key not
    // yet stored.
    const QString stored = store->getEntity(source) ? store->getEntity(source)->getDescription() : QString();

    // One character past the limit: addEntity must refuse, and the stored element, or its absence,
    // stays as it was.
    element.insert("txt", QString(Defines::MAX_DESCRIPTION_LENGTH + 1, QLatin1Char('x')));
    MessageCapture log;
    QVERIFY(!store->addEntity(element));
    Entity* e = store->getEntity(source);
    QCOMPARE(e ? e->getDescription() : QString(), stored);

    // At exactly the limit the same element is accepted and stored with that text, replacing "D"
    // for the existing area.
    element.insert("txt", QString(Defines::MAX_DESCRIPTION_LENGTH, QLatin1Char('x')));
    QVERIFY(store->addEntity(element));
    QVERIFY(store->getEntity(source));
    QCOMPARE(store->getEntity(source)->getDescription(), element.value("txt").toString());
}

void TestEntity::simulationBitStaysOutOfJson_data()
{
    QTest::addColumn<QString>("kind");
    for (const QString& kind : allKinds)
        QTest::newRow(qPrintable(kind)) << kind;
}

void TestEntity::simulationBitStaysOutOfJson()
{
    QFETCH(QString, kind);
    std::unique_ptr<Entity> e(make(kind));
    // Bit 3 on top of flags 1 gives 1 | 8 = 9, before the run-time active bit is set.
    e->setFlag(3, true);
    QVERIFY(e->setActive(true));
    QVERIFY(e->isActive());

    const Json json = e->toJson();
    // JSON carries 9, not 0x8009: the active bit never reaches the written form, and writing does
    // not clear it either.
    QCOMPARE(json.getValue("flags").toLongLong(), 9);
    QVERIFY(e->isActive());

    // Merging the element's own JSON (what the store does) keeps the run-time state.
    QVERIFY(e->fromJson(json));
    QVERIFY(e->isActive());
    // 0x8009 is the written 9 plus the active bit 0x8000, kept across the merge.
    QCOMPARE(e->getFlags(), 0x8009u);
}

void TestEntity::simulationBitFromOutsideIgnored()
{
    // Both construction from JSON and merging into a stored element drop 0x8000 from 0x8001,
    // leaving flags 1 and the element inactive.
    Area area(Json(QJsonObject{{"area", 2}, {"flags", 0x8001}}));
    QCOMPARE(area.getFlags(), 1u);
    QVERIFY(!area.isActive());

    Area stored(2, "A", 1);
    QVERIFY(stored.fromJson(Json(QJsonObject{{"flags", 0x8001}})));
    QVERIFY(!stored.isActive());
    QCOMPARE(stored.getFlags(), 1u);
}

void TestEntity::refusesNumbersOutOfRange_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("reason");

    // Each of these would otherwise land on another element's key (loop 16 of panel 0 is
    // keyed as loop 0 of panel 1, zone 1000 as zone 0 of panel 1) or be truncated into one.
    const auto row = [](const char* name, const char* kind, const char* json, const char* reason) {
        QTest::newRow(name) << QString(kind) << QString(json) << QString(reason);
    };
    // Reasons count from one: stored loop 16 is reported as loop 17 against the range 1 to 16.
    row("device loop 16", "device", R"({"address":[16,1],"zone":0})", "loop 17 is outside 1 to 16");
    row("device loop -1", "device", R"({"address":[-1,1],"zone":0})", "loop 0 is outside 1 to 16");
    row("device address 0", "device", R"({"address":[2,0],"zone":0})", "device address 0");
    row("device address 251", "device", R"({"address":[2,251],"zone":0})", "device address 251");
    row("device zone 1000", "device", R"({"address":[2,1],"zone":1000})", "zone 1001 is outside 1 to 1000");
    row("device zone -1", "device", R"({"address":[2,1],"zone":-1})", "zone 0 is outside 1 to 1000");
    row("device short address", "device", R"({"address":[2]})", "address list is short");
    row("device empty address", "device", R"({"address":[]})", "address list is short");
    row("device no address", "device", R"({"zone":3})", "address list is short");
    row("device address text", "device", R"({"address":"2,1"})", "its loop is no whole number");
    row("device zone text", "device", R"({"address":[2,1],"zone":"abc"})", "its zone is no whole number");
    row("device fraction", "device", R"({"address":[2,1.5]})", "its device address is no whole number");
    // 4294967298 is 2^32 + 2, which would wrap to 2 in 32 bits, so it is refused rather than
    // converted.
    row("device wrapping number", "device", R"({"address":[4294967298,1]})", "its loop is no whole number");
    row("zone 1000", "zone", R"({"zone":1000,"area":0})", "zone 1001 is outside 1 to 1000");
    row("zone -1", "zone", R"({"zone":-1,"area":0})", "zone 0 is outside 1 to 1000");
    row("zone area 250", "zone", R"({"zone":1,"area":250})", "area 251 is outside 1 to 250");
    row("zone text", "zone", R"({"zone":"x1"})", "its zone is no whole number");
    row("area 250", "area", R"({"area":250})", "area 251 is outside 1 to 250");
    row("area -3", "area", R"({"area":-3})", "area -2 is outside 1 to 250");
    row("area fraction", "area", R"({"area":0.5})", "its area is no whole number");
    row("group 250", "group", R"({"group":250,"type":2,"ent":[1]})", "group 251 is outside 1 to 250");
    row("group -1", "group", R"({"group":-1})", "group 0 is outside 1 to 250");
    row("vmodule 250", "vmodule", R"({"vmodule":250})", "virtual module 251 is outside 1 to 250");
    row("vmodule -1", "vmodule", R"({"vmodule":-1})", "virtual module 0 is outside 1 to 250");
    row("vmodule list", "vmodule", R"({"vmodule":[1]})", "its virtual module is no whole number");
    row("panel 32", "panel", R"({"panel":32})", "panel 33 is outside 1 to 32");
    row("panel -1", "panel", R"({"panel":-1})", "panel 0 is outside 1 to 32");
    row("panel text", "panel", R"({"panel":"one"})", "its panel is no whole number");
    // A value of another type, or a word wider than 32 bits, is refused: converted, it would
    // be another value than the one sent.
    row("flags beyond 64 bits", "area", R"({"area":3,"flags":1e30})", "its flags word is no whole number");
    // 4294967296 is 2^32, one past the largest 32-bit word, 4294967295, which is accepted below.
    row("flags of 33 bits", "area", R"({"area":3,"flags":4294967296})", "its flags word is no whole number from 0 to 4294967295");
    row("flags fraction", "area", R"({"area":3,"flags":1.5})", "its flags word is no whole number");
    row("flags text", "vmodule", R"({"vmodule":3,"flags":"x"})", "its flags word is no whole number");
    // Null is a value, not an absence: no default stands for it.
    row("flags null", "area", R"({"area":3,"flags":null})", "its flags word is no whole number");
    row("description null", "zone", R"({"zone":1,"area":0,"txt":null})", "its description is no text");
    row("device class null", "device", R"({"address":[2,1],"zone":0,"class":null})", "its class is no whole number");
    row("device class 999", "device", R"({"address":[2,1],"zone":0,"class":999})", "its class 999 is not one of the device classes");
    row("device class -1", "device", R"({"address":[2,1],"zone":0,"class":-1})", "its class -1 is not one of the device classes");
    row("flags negative", "area", R"({"area":3,"flags":-1})", "its flags word is no whole number");
    row("description number", "device", R"({"address":[1,1],"zone":0,"txt":12})", "its description is no text");
    row("description boolean", "zone", R"({"zone":1,"area":0,"txt":true})", "its description is no text");
    row("description object", "group", R"({"group":1,"txt":{"a":1}})", "its description is no text");
    row("description list", "area", R"({"area":1,"txt":[1]})", "its description is no text");
    row("device without zone", "device", R"({"address":[1,1]})", "its zone is missing");
    row("zone without area", "zone", R"({"zone":1})", "its area is missing");
    row("composite text", "device", R"({"address":[1,1],"zone":0,"ctype":"x"})", "its composite type is no list of whole numbers");
    row("composite fraction", "device", R"({"address":[1,1],"zone":0,"ctype":[1.5,0]})", "its composite type is no list of whole numbers");
    // Settings blocks that cannot be read would all be replaced by the defaults.
    row("panel blocks unreadable", "panel", R"({"panel":1,"slots":"[1,2]"})", "its settings blocks are not readable");
    row("panel blocks a number", "panel", R"({"panel":1,"slots":5})", "its settings blocks are not an object");
    row("panel block text", "panel", R"({"panel":1,"slots":{"gui":"x"}})", "its settings block \"gui\" is not an object");
    // Exactly two numbers are required: three is as bad as too few.
    row("device address of three", "device", R"({"address":[1,1,0],"zone":0})", "address list is not a loop and an address");
}

void TestEntity::refusesNumbersOutOfRange()
{
    QFETCH(QString, kind);
    QFETCH(QString, json);
    QFETCH(QString, reason);
    // Expects one warning whose text has "refused:" followed by the reason. QTest fails the row if
    // no such message appears, and the escape makes the reason match literally.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused:.*" + QRegularExpression::escape(reason)));
    std::unique_ptr<Entity> e(readBack(kind, Json(json)));
    // A refused element is still constructed, but marked invalid with a reason that must contain
    // the expected text.
    QVERIFY(!e->isValid());
    QVERIFY2(e->invalidReason().contains(reason), qPrintable(e->invalidReason()));
}

void TestEntity::acceptsNumbersAtTheLimits_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("json");
    // The top of each range: loop 15, address 250, zone 999; the next row holds the bottom, loop
    // 0, address 1, zone 0.
    QTest::newRow("device") << "device" << R"({"address":[15,250],"zone":999})";
    QTest::newRow("device low") << "device" << R"({"address":[0,1],"zone":0})";
    // Numbers written as decimal text are accepted, while text that is no number ("x1", "abc") is
    // refused above.
    QTest::newRow("device numbers as text") << "device" << R"({"address":["3","7"],"zone":"0"})";
    QTest::newRow("flags of 32 bits") << "area" << R"({"area":3,"flags":4294967295})";
    QTest::newRow("flags as text") << "area" << R"({"area":3,"flags":"4294967295"})";
    QTest::newRow("zone") << "zone" << R"({"zone":999,"area":249})";
    QTest::newRow("area") << "area" << R"({"area":249})";
    QTest::newRow("group") << "group" << R"({"group":249})";
    QTest::newRow("vmodule") << "vmodule" << R"({"vmodule":249})";
    QTest::newRow("panel") << "panel" << R"({"panel":31})";
    // 3.0 is a whole number even written as a fraction, unlike 0.5 or 1.5.
    QTest::newRow("whole number written as fraction") << "area" << R"({"area":3.0})";
}

void TestEntity::acceptsNumbersAtTheLimits()
{
    QFETCH(QString, kind);
    QFETCH(QString, json);
    std::unique_ptr<Entity> e(readBack(kind, Json(json)));
    QVERIFY2(e->isValid(), qPrintable(e->invalidReason()));
}

void TestEntity::simulationBitNeverSentToPanel()
{
    EntityManager* store = EntityManager::instance();
    QVERIFY(store->addEntity(new Device(1, 0, Defines::ELEMENTARY_TYPE_OPTO, "", 2, 1, 0, {0, 0}, {0, 0}), false));
    QVERIFY(store->addEntity(new Group(0, "", Defines::ZONE, {"2,0,2"}, 1), false));
    QVERIFY(store->addEntity(new VModule(0, "", 1), false));
    // Only three elements are added, yet five commands with five different keys are expected, so
    // the store must also hold a zone and an area; every element is set active here.
    for (const QList<Entity*>& kind : {store->getDevices(), store->getZones(), store->getAreas(), store->getGroups(),
                                       store->getVModules()}) {
        for (Entity* e : kind)
            e->setActive(true);
    }

    QList<Command*> commands;
    QVERIFY(store->entitiesToCommands(commands));
    // Five commands: one per element the store holds.
    QCOMPARE(commands.size(), 5);
    for (Command* command : commands) {
        // What goes to the panel: the payload, to which numbering is added when sent.
        const QJsonObject request = command->payload().object();
        int checked = 0;
        for (const QString& key : {"device", "zone", "area", "group", "vmodule"}) {
            if (request.contains(key)) {
                // Each element was made with flags 1 and then activated, so a sent flags value of
                // 1 proves the active bit was left out.
                QCOMPARE(request.value(key).toObject().value("flags").toInt(), 1);
                ++checked;
            }
        }
        // Each payload must carry exactly one of the five element keys.
        QCOMPARE(checked, 1);
    }
    // The command list is the caller's to free; the test deletes every command.
    qDeleteAll(commands);
}

void TestEntity::liveCounterFollowsEveryObject()
{
    // Counts relative to the starting value, since other live elements may exist when this test
    // runs.
    const int before = Entity::getInstanceCounter();
    auto* area = new Area(1, "A", 1);
    QCOMPARE(Entity::getInstanceCounter(), before + 1);
    // A clone counts as a live object too, has the same source and description, and has no parent.
    Entity* copy = area->clone();
    QCOMPARE(Entity::getInstanceCounter(), before + 2);
    QCOMPARE(copy->getSource(), area->getSource());
    QCOMPARE(copy->getDescription(), QString("A"));
    QVERIFY(copy->parent() == nullptr);
    delete area;
    QCOMPARE(Entity::getInstanceCounter(), before + 1);
    delete copy;
    QCOMPARE(Entity::getInstanceCounter(), before);
}

void TestEntity::activateVisitsChildrenOnce()
{
    EntityManager* store = EntityManager::instance();
    QVERIFY(store->addEntity(new Zone(4, "Z", 0, 1, 0), false));
    auto* first = new Device(0, 0, Defines::ELEMENTARY_TYPE_OPTO, "", 4, 1, 0, {0, 0}, {0, 0});
    auto* second = new Device(0, 1, Defines::ELEMENTARY_TYPE_OPTO, "", 4, 1, 0, {0, 0}, {0, 0});
    QVERIFY(store->addEntity(first, false));
    QVERIFY(store->addEntity(second, false));
    Zone* zone = store->getZone(0, 4);
    QVERIFY(zone);

    // Marking the second device active beforehand makes activate log it as already activated and
    // skip it, while the first device is switched on.
    second->setActive(true);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("already activated.*1,0,0,2"));
    zone->activate();
    QVERIFY(zone->isActive());
    QVERIFY(first->isActive());

    // An active element stops the walk: its children are not visited again.
    first->setActive(false);
    // The zone is already active, so activate logs it and stops there; the first device, made
    // inactive again, is not reached.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("already activated.*2,0,4"));
    zone->activate();
    QVERIFY(!first->isActive());

    // deactivate never reaches children.
    second->setActive(true);
    // deactivate switches off only the zone itself; the active second device stays active.
    zone->deactivate();
    QVERIFY(!zone->isActive());
    QVERIFY(second->isActive());
}

void TestEntity::activateSkipsMembersMissingFromStore()
{
    EntityManager* store = EntityManager::instance();
    // The group lists area 9, which is never stored, and area 1, which is stored next.
    auto* group = new Group(0, "G", Defines::AREA, {"3,9", "3,1"}, 1);
    QVERIFY(store->addEntity(new Area(1, "A", 1), false));
    QVERIFY(store->addEntity(group, false));
    // Activation passes over the missing member without failing, and still activates the group and
    // the stored area 1.
    group->activate();
    QVERIFY(group->isActive());
    QVERIFY(store->getArea(1)->isActive());
}

// Builds a main with a non-GUI application object; the .moc include supplies the meta-object code
// for a Q_OBJECT class declared in this .cpp file.
QTEST_GUILESS_MAIN(TestEntity)
#include "tst_entity.moc"
