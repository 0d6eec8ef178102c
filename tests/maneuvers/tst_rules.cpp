/*
 * Qt Test suite that checks rule causes, effects and maneuvers on their own: JSON reading and
 * writing, the bit fields packed in an effect's command word, the display texts added under
 * "extra", activation with and without delay, simulation reset, live instance counters, and how
 * RulePlacement places sources, targets and records relative to the panel that owns the rules. Qt
 * Test runs the private slots in order and feeds each xxx_data table, row by row, into the slot of
 * the same name. Entities the expectations look up, such as RulesFixture::zoneSource and
 * deviceSource, come from RulesFixture, which init rebuilds before each run.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include "core/json.h"
#include "entities/entitymanager.h"
#include "maneuvers/cause.h"
#include "maneuvers/effect.h"
#include "maneuvers/maneuver.h"
#include "maneuvers/maneuvermanager.h"
#include "maneuvers/ruleplacement.h"
#include "rules_fixture.h"

// Causes, effects and maneuvers on their own: JSON forms, the command word, display texts.
using RulesFixture::parse;

class TestRules : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function and again before each data row, so every row
    // runs against a fresh RulesFixture::build() rather than states switched on by an earlier row.
    void init() { RulesFixture::build(); }
    // Runs once after the last test: the fixture is rebuilt per row but torn down only here.
    void cleanupTestCase() { RulesFixture::reset(); }

    void causeJson_data();
    void causeJson();
    void causeRemoteSource_data();
    void causeRemoteSource();
    void causeEventTexts_data();
    void causeEventTexts();
    void causeLogicNotKeepsOtherFlags();
    void causeUpdate_data();
    void causeUpdate();
    void causeToString();

    void effectJson_data();
    void effectJson();
    void commandWord_data();
    void commandWord();
    void effectSetTypeKeepsFields();
    void effectDisplay();
    void effectToString();
    void effectActivation();
    void effectDelayedActivation();

    void maneuverJson_data();
    void maneuverJson();
    void maneuverFlags();
    void maneuverReset();

    void liveCounters();

    void placement_data();
    void placement();
    void placedRecords_data();
    void placedRecords();
    void rulesPanelOfDocument_data();
    void rulesPanelOfDocument();
};

// Each row gives input JSON and the exact object toJson(false) must write. Absent fields come out
// as defaults: cause_id 0, man_id 0, cnt 1, evt [], remote 0 and flags 0. A source key (zone, dev,
// area, vmodule) is written only when the input had one.
void TestRules::causeJson_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");

    QTest::newRow("defaults") << R"({"zone":5})"
                              << R"({"cause_id":0,"man_id":0,"cnt":1,"evt":[],"remote":0,"flags":0,"zone":5})";
    QTest::newRow("device, every field")
        << R"({"cause_id":4,"man_id":2,"cnt":3,"evt":[1,2],"remote":2,"flags":5,"dev":[1,7]})"
        << R"({"cause_id":4,"man_id":2,"cnt":3,"evt":[1,2],"remote":2,"flags":5,"dev":[1,7]})";
    QTest::newRow("type only") << R"({"cause_id":1,"evt":[7],"area":0})"
                               << R"({"cause_id":1,"man_id":0,"cnt":1,"evt":[7],"remote":0,"flags":0,"area":0})";
    // remote -1 survives the round trip unchanged, although getSourceText reads it as panel 0 (see
    // causeRemoteSource).
    QTest::newRow("remote -1 kept") << R"({"cause_id":1,"remote":-1,"vmodule":4})"
                                    << R"({"cause_id":1,"man_id":0,"cnt":1,"evt":[],"remote":-1,"flags":0,"vmodule":4})";
    // evt [2,0] keeps its trailing 0: the list is written back as read, not trimmed.
    QTest::newRow("no source") << R"({"cause_id":9,"evt":[2,0]})"
                               << R"({"cause_id":9,"man_id":0,"cnt":1,"evt":[2,0],"remote":0,"flags":0})";
}

// Checking the reread output as well makes toJson(false) a fixed point: a default that changed on
// a second read would fail here.
void TestRules::causeJson()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    const Cause cause{Json(in)};
    // The object of toJson's result is compared with parse(out), so key order and spacing in the
    // expected string do not matter.
    QCOMPARE(cause.toJson(false).object(), parse(out));
    // Read back, the same again.
    QCOMPARE(Cause(cause.toJson(false)).toJson(false).object(), parse(out));
}

void TestRules::causeRemoteSource_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("sourceText");

    // getSourceText builds "kind,panel,rest": dev [1,7] has no remote, so panel 0 goes after kind
    // 1, giving "1,0,1,7".
    QTest::newRow("no remote") << R"({"dev":[1,7]})" << "1,0,1,7";
    QTest::newRow("remote -1 reads as panel 0") << R"({"remote":-1,"dev":[1,7]})" << "1,0,1,7";
    // A positive remote becomes the panel part: zone 3 with remote 2 gives "2,2,3".
    QTest::newRow("remote 2") << R"({"remote":2,"zone":3})" << "2,2,3";
    // An area (kind 3) gets no panel part even with remote 2, so the text stays "3,1".
    QTest::newRow("top-level kind has no panel part") << R"({"remote":2,"area":1})" << "3,1";
}

void TestRules::causeRemoteSource()
{
    QFETCH(QString, in);
    QFETCH(QString, sourceText);
    QCOMPARE(Cause(Json(in)).getSourceText(), sourceText);
}

// Rows give the cause JSON, the type and subtype read from evt, the negation read from flags, and
// the "extra" object toJson(true) must add. From the rows: the first evt entry is the type and the
// second the subtype; a one-entry list gives subtype -1, and an empty list gives type 0 with
// subtype -1. Flags bit 0 is the negation. Shown numbers differ from stored ones: zone 3 shows as
// "Zone 4", loop index 1 as "Loop 2", remote 2 as "Panel 3".
void TestRules::causeEventTexts_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("subType");
    QTest::addColumn<bool>("logicNot");
    QTest::addColumn<QString>("extra");

    // Local MCP in the installation: every display value filled.
    QTest::newRow("local device, negated")
        << R"({"cause_id":0,"evt":[1,2],"flags":1,"dev":[1,7]})" << 1 << 2 << true
        << R"({"source":{"type":1,"class":1,"src":"[1,0,1,7]","srcHuman":"Device 7, Loop 2","txt":"Lobby [A]",)"
           R"("disabled":false,"icon":"qrc:/resources/icons/devices/deviceMcp.svg"},)"
           R"("evt":{"typeTxt":"alarm","subTypeTxt":"MCP","logicTxt":"not","remoteTxt":""}})";
    // The same device on remote panel 3: not in the installation, texts empty, panel shown.
    QTest::newRow("remote device not found")
        << R"({"cause_id":0,"evt":[2,1],"remote":2,"dev":[1,7]})" << 2 << 1 << false
        << R"({"source":{"type":1,"class":0,"src":"[1,2,1,7]","srcHuman":"Device 7, Loop 2 , Panel 3","txt":"",)"
           R"("disabled":false,"icon":""},)"
           R"("evt":{"typeTxt":"fault","subTypeTxt":"power","logicTxt":"","remoteTxt":"remote in panel 3"}})";
    // A list holding only the type: subtype -1, whose text is the type's own.
    QTest::newRow("type only")
        << R"({"cause_id":0,"evt":[7],"zone":3})" << 7 << -1 << false
        << R"({"source":{"type":2,"class":0,"src":"[2,0,3]","srcHuman":"Zone 4","txt":"Stairs {B}",)"
           R"("disabled":false,"icon":"qrc:/resources/icons/menus/zone.svg"},)"
           R"("evt":{"typeTxt":"reset","subTypeTxt":"reset","logicTxt":"","remoteTxt":""}})";
    // With no subtype, the subtype text falls back to the type's own word, so alarm shows "alarm"
    // twice. The explicit subtype 0 row below gets an empty subtype text instead.
    QTest::newRow("alarm without subtype")
        << R"({"cause_id":0,"evt":[1],"zone":3})" << 1 << -1 << false
        << R"({"source":{"type":2,"class":0,"src":"[2,0,3]","srcHuman":"Zone 4","txt":"Stairs {B}",)"
           R"("disabled":false,"icon":"qrc:/resources/icons/menus/zone.svg"},)"
           R"("evt":{"typeTxt":"alarm","subTypeTxt":"alarm","logicTxt":"","remoteTxt":""}})";
    // Values the event tables do not name show nothing: the zone alarm as stored files and
    // panels hold it (subtype 0), past the last subtype, an unknown type.
    QTest::newRow("zone alarm subtype 0, negated")
        << R"({"cause_id":0,"evt":[1,0],"flags":1,"zone":3})" << 1 << 0 << true
        << R"({"source":{"type":2,"class":0,"src":"[2,0,3]","srcHuman":"Zone 4","txt":"Stairs {B}",)"
           R"("disabled":false,"icon":"qrc:/resources/icons/menus/zone.svg"},)"
           R"("evt":{"typeTxt":"alarm","subTypeTxt":"","logicTxt":"not","remoteTxt":""}})";
    // Subtype 9 is past the alarm table, so subTypeTxt is empty while typeTxt keeps "alarm".
    QTest::newRow("alarm subtype 9")
        << R"({"cause_id":0,"evt":[1,9],"dev":[1,7]})" << 1 << 9 << false
        << R"({"source":{"type":1,"class":1,"src":"[1,0,1,7]","srcHuman":"Device 7, Loop 2","txt":"Lobby [A]",)"
           R"("disabled":false,"icon":"qrc:/resources/icons/devices/deviceMcp.svg"},)"
           R"("evt":{"typeTxt":"alarm","subTypeTxt":"","logicTxt":"","remoteTxt":""}})";
    QTest::newRow("fault subtype 3")
        << R"({"cause_id":0,"evt":[2,3],"zone":3})" << 2 << 3 << false
        << R"({"source":{"type":2,"class":0,"src":"[2,0,3]","srcHuman":"Zone 4","txt":"Stairs {B}",)"
           R"("disabled":false,"icon":"qrc:/resources/icons/menus/zone.svg"},)"
           R"("evt":{"typeTxt":"fault","subTypeTxt":"","logicTxt":"","remoteTxt":""}})";
    // Type 12 names nothing: both event texts are empty, while the source block is still filled.
    QTest::newRow("event 12, subtype 0")
        << R"({"cause_id":0,"evt":[12,0],"zone":3})" << 12 << 0 << false
        << R"({"source":{"type":2,"class":0,"src":"[2,0,3]","srcHuman":"Zone 4","txt":"Stairs {B}",)"
           R"("disabled":false,"icon":"qrc:/resources/icons/menus/zone.svg"},)"
           R"("evt":{"typeTxt":"","subTypeTxt":"","logicTxt":"","remoteTxt":""}})";
    // Type 0 alone has no name, so there is no subtype fallback to copy either.
    QTest::newRow("event 0 alone")
        << R"({"cause_id":0,"evt":[0],"zone":3})" << 0 << -1 << false
        << R"({"source":{"type":2,"class":0,"src":"[2,0,3]","srcHuman":"Zone 4","txt":"Stairs {B}",)"
           R"("disabled":false,"icon":"qrc:/resources/icons/menus/zone.svg"},)"
           R"("evt":{"typeTxt":"","subTypeTxt":"","logicTxt":"","remoteTxt":""}})";
    // Reset and key take no subtype: their tables hold none to show.
    QTest::newRow("reset, subtype 0")
        << R"({"cause_id":0,"evt":[7,0],"zone":3})" << 7 << 0 << false
        << R"({"source":{"type":2,"class":0,"src":"[2,0,3]","srcHuman":"Zone 4","txt":"Stairs {B}",)"
           R"("disabled":false,"icon":"qrc:/resources/icons/menus/zone.svg"},)"
           R"("evt":{"typeTxt":"reset","subTypeTxt":"","logicTxt":"","remoteTxt":""}})";
    // An empty evt list reads as type 0 with subtype -1, the same as evt [0].
    QTest::newRow("empty event list") << R"({"cause_id":0,"evt":[],"zone":3})" << 0 << -1 << false
                                      << R"({"source":{"type":2,"class":0,"src":"[2,0,3]","srcHuman":"Zone 4",)"
                                         R"("txt":"Stairs {B}","disabled":false,"icon":"qrc:/resources/icons/menus/zone.svg"},)"
                                         R"("evt":{"typeTxt":"","subTypeTxt":"","logicTxt":"","remoteTxt":""}})";
}

void TestRules::causeEventTexts()
{
    QFETCH(QString, in);
    QFETCH(int, type);
    QFETCH(int, subType);
    QFETCH(bool, logicNot);
    QFETCH(QString, extra);

    const Cause cause{Json(in)};
    QCOMPARE(cause.getType(), type);
    QCOMPARE(cause.getSubType(), subType);
    QCOMPARE(cause.isLogicNot(), logicNot);
    // Only toJson(true) adds the "extra" display block. The next check confirms that toJson(false)
    // leaves it out, so the plain form compared in causeJson carries no display text.
    const QJsonObject json = cause.toJson(true).object();
    QCOMPARE(json.value("extra").toObject(), parse(extra));
    QVERIFY(!cause.toJson(false).object().contains("extra"));
}

void TestRules::causeLogicNotKeepsOtherFlags()
{
    // flags 5 has bits 0 and 2 set; bit 0 alone drives isLogicNot.
    Cause cause{Json(QStringLiteral(R"({"flags":5,"zone":3})"))};
    QVERIFY(cause.isLogicNot());
    // Clearing the negation touches only bit 0: 5 becomes 4, and setting it again gives back 5, so
    // bit 2 survives both calls.
    cause.setLogicNot(false);
    QCOMPARE(cause.getFlags(), 4);
    cause.setLogicNot(true);
    QCOMPARE(cause.getFlags(), 5);
}

// Each row is an EntitySource, built from a list or from (kind, number, panel), paired with remote
// 2 for the cause record. The rows built from a panel put the element on panel index 2, which
// matches that remote.
void TestRules::causeUpdate_data()
{
    // The cause copied in; a remote cause's installation-wide element lies on its remote
    // panel, which the element's text and list forms leave out.
    QTest::addColumn<EntitySource>("source");
    QTest::addColumn<int>("remote");
    // The device list already holds its panel part (0) right after kind 1.
    QTest::newRow("device") << EntitySource(QList<int>{1, 0, 1, 7}) << 2;
    QTest::newRow("area of panel 3") << EntitySource(Defines::AREA, 1, 2) << 2;
    QTest::newRow("group of panel 3") << EntitySource(Defines::GROUP, 4, 2) << 2;
    QTest::newRow("virtual module of panel 3") << EntitySource(Defines::VIRTUAL_MODULE, 0, 2) << 2;
    QTest::newRow("panel 5 from panel 3") << EntitySource(Defines::PANEL, 4, 2) << 2;
}

void TestRules::causeUpdate()
{
    QFETCH(EntitySource, source);
    QFETCH(int, remote);
    Cause stored(3, 1, {1, 1}, {2, 0, 3}, 1, 0);
    // A CauseRecord carries the new values, including the row's remote and source, and stored is
    // overwritten from it below.
    const Cause other(CauseRecord{3, 4, 5, remote, 0, {2, 0}, source});
    // update returns true when it accepts; afterwards the plain JSON of both causes must match
    // field by field.
    QVERIFY(stored.update(other));
    QCOMPARE(stored.toJson(false), other.toJson(false));
    // Source list and panel are compared separately: for the area, group and virtual module rows
    // the list form leaves the panel out, so matching lists alone would not prove the panel was
    // copied.
    QCOMPARE(stored.getSource().toList(), source.toList());
    QCOMPARE(stored.getSource().panel, source.panel);

    // The first two constructor values of foreign (4, 9) differ from those of stored, and update
    // returns false for it.
    const Cause foreign(4, 9, {3, 0}, {2, 0, 5}, 2, 0);
    QVERIFY(!stored.update(foreign));
    // The refused update leaves stored as it was: getManId is still 4, the value copied from
    // other's record.
    QCOMPARE(stored.getManId(), 4);
}

void TestRules::causeToString()
{
    // toString(true) starts with "ID: " and the id plus one, so cause_id 4 prints "ID: 5". The
    // device line ends after the event texts with no count, even though cnt is 3.
    const Cause device{Json(QStringLiteral(R"({"cause_id":4,"evt":[1,2],"flags":1,"cnt":3,"dev":[1,7]})"))};
    // Devices have no event count.
    QCOMPARE(device.toString(true), QStringLiteral("ID: 5 Device 7, Loop 2 (Lobby [A]): not alarm MCP "));
    // Zone 3 seen on remote 1 has no name in the store, so the parentheses are empty and ", Panel
    // 2" is added. Fault subtype 0 prints "any", and the remote text comes before the "; number of
    // events: 3" suffix.
    const Cause zone{Json(QStringLiteral(R"({"cause_id":4,"evt":[2,0],"cnt":3,"remote":1,"zone":3})"))};
    QCOMPARE(zone.toString(false),
             QStringLiteral(" Zone 4 , Panel 2 ():  fault any remote in panel 2; number of events: 3"));
    // The zone alarm as stored files hold it: subtype 0 has no text.
    const Cause zoneAlarm{Json(QStringLiteral(R"({"cause_id":0,"evt":[1,0],"flags":1,"zone":3})"))};
    // Without the ID prefix the line begins with a space. The doubled space after "alarm" is where
    // the empty subtype text goes.
    QCOMPARE(zoneAlarm.toString(false),
             QStringLiteral(" Zone 4 (Stairs {B}): not alarm  ; number of events: 1"));
}

void TestRules::effectJson_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");

    // Effect defaults: effect_id, man_id, dly and cmd are all written as 0 when absent.
    QTest::newRow("defaults") << R"({"area":1})" << R"({"effect_id":0,"man_id":0,"dly":0,"cmd":0,"area":1})";
    // 16782400 is 0x01001440, the same command word as the "sounder tone 1 normal slow" row of
    // commandWord.
    QTest::newRow("device, every field") << R"({"effect_id":3,"man_id":1,"dly":5,"cmd":16782400,"dev":[1,7]})"
                                         << R"({"effect_id":3,"man_id":1,"dly":5,"cmd":16782400,"dev":[1,7]})";
    // No target key in, none out: an effect without a target still round-trips.
    QTest::newRow("no target") << R"({"effect_id":2,"cmd":1})" << R"({"effect_id":2,"man_id":0,"dly":0,"cmd":1})";
}

void TestRules::effectJson()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    const Effect effect{Json(in)};
    QCOMPARE(effect.toJson(false).object(), parse(out));
    QCOMPARE(Effect(effect.toJson(false)).toJson(false).object(), parse(out));
}

// Columns: the raw word, each field the getters must extract, the type and advanced-type texts in
// extra.evt, and the four names the effect form shows. Field widths follow from the rows: tone in
// bits 0-5 (0..63), flash in bits 6-8, volume in bits 9-11, advanced type from bit 12, subtype in
// bits 16-23, and type from bit 24.
void TestRules::commandWord_data()
{
    QTest::addColumn<int>("cmd");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("subType");
    QTest::addColumn<int>("advType");
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("flash");
    QTest::addColumn<int>("tone");
    QTest::addColumn<QString>("typeTxt");
    QTest::addColumn<QString>("advTypeTxt");
    // Action, tone, volume and flash as the effect form names them.
    QTest::addColumn<QStringList>("formTxt");

    // Words worked out by hand: type << 24 | subtype << 16 | adv << 12 | volume << 9 | flash << 6 | tone.
    QTest::newRow("activate all, generic") << 0x01000000 << 1 << 0 << 0 << 0 << 0 << 0 << "activate all" << ""
                                           << QStringList{"activate all", "tone 1", "off", "off"};
    // Worked: 1<<24 = 0x01000000, advanced type 1<<12 = 0x1000, volume 2<<9 = 0x400, flash 1<<6 =
    // 0x40, tone 0; the sum is 0x01001440. Tone 0 is shown as "tone 1".
    QTest::newRow("sounder tone 1 normal slow")
        << 0x01001440 << 1 << 0 << 1 << 2 << 1 << 0 << "activate all" << "tone: tone 1, volume: normal, flash: slow"
        << QStringList{"activate all", "tone 1", "normal", "slow"};
    // The low part 0x69F splits as volume 3<<9 = 0x600, flash 2<<6 = 0x80 and tone 31 = 0x1F. Tone
    // 31 shows as "tone 32", the last named tone, as the "tone 33" row confirms.
    QTest::newRow("sounders tone 32 high fast") << 0x0200169F << 2 << 0 << 1 << 3 << 2 << 31
                                                << "activate only sounders"
                                                << "tone: tone 32, volume: high, flash: fast"
                                                << QStringList{"activate only sounders", "tone 32", "high", "fast"};
    // Values with no name show blank in the lists and the report; the form names them by their
    // numbers (tones counted from 1, as the form lists them), to show what OK keeps.
    QTest::newRow("sounder values past the lists") << 0x01001AE8 << 1 << 0 << 1 << 5 << 3 << 40 << "activate all"
                                                   << "tone: , volume: , flash: "
                                                   << QStringList{"activate all", "tone 41", "volume 5", "flash 3"};
    // The low part 0x9FF holds volume 4 (0x800), flash 7 (0x1C0) and tone 63 (0x3F). None has a
    // name, so the report blanks them while the form falls back to numbers.
    QTest::newRow("sounder volume 4, flash 7, tone 64") << 0x010019FF << 1 << 0 << 1 << 4 << 7 << 63 << "activate all"
                                                        << "tone: , volume: , flash: "
                                                        << QStringList{"activate all", "tone 64", "volume 4", "flash 7"};
    // Tone 32, shown as "tone 33", is the first tone without a name: only the tone part of
    // advTypeTxt goes blank.
    QTest::newRow("tone 33") << 0x01001460 << 1 << 0 << 1 << 2 << 1 << 32 << "activate all"
                             << "tone: , volume: normal, flash: slow"
                             << QStringList{"activate all", "tone 33", "normal", "slow"};
    // Type 8 has no name, so typeTxt is empty. The sounder fields of advanced type 1 are still
    // reported where they have names: tone 5 as "tone 6" and flash 1 as "slow".
    QTest::newRow("action 8 with sounder fields")
        << 0x08001A45 << 8 << 0 << 1 << 5 << 1 << 5 << "" << "tone: tone 6, volume: , flash: slow"
        << QStringList{"action 8", "tone 6", "volume 5", "slow"};
    // The type field holds bit 31, which the getter reads signed; the form gives the word's byte.
    QTest::newRow("action 255") << int(0xFF000000) << -1 << 0 << 0 << 0 << 0 << 0 << "" << ""
                                << QStringList{"action 255", "tone 1", "off", "off"};
    // Advanced type 3 produces no advTypeTxt, even though volume, flash and tone are set; the form
    // still names all three.
    QTest::newRow("every field set, conventional") << 0x04123F7F << 4 << 0x12 << 3 << 7 << 5 << 63 << "deactivate all"
                                                   << "" << QStringList{"deactivate all", "tone 64", "volume 7", "flash 5"};
    QTest::newRow("reset") << 0x07000000 << 7 << 0 << 0 << 0 << 0 << 0 << "reset" << ""
                           << QStringList{"reset", "tone 1", "off", "off"};
    // A zero word is the unconfigured effect, which has its own type text.
    QTest::newRow("none") << 0 << 0 << 0 << 0 << 0 << 0 << 0 << "no effect configured" << ""
                          << QStringList{"no effect configured", "tone 1", "off", "off"};
}

void TestRules::commandWord()
{
    QFETCH(int, cmd);
    // The zone target {2,0,3} and delay 0 stay the same in each row; only the command word varies.
    const Effect effect(0, 0, {2, 0, 3}, cmd, 0);
    // QTEST compares against the named column of the current row, which saves a QFETCH for each
    // field.
    QTEST(effect.getType(), "type");
    QTEST(effect.getSubType(), "subType");
    QTEST(effect.getAdvType(), "advType");
    QTEST(effect.getVolume(), "volume");
    QTEST(effect.getFlash(), "flash");
    QTEST(effect.getTone(), "tone");

    const QJsonObject evt = effect.toJson(true).object().value("extra").toObject().value("evt").toObject();
    QTEST(evt.value("typeTxt").toString(), "typeTxt");
    // No row gives an effect a subtype text, so there is no column for it and an empty string is
    // expected.
    QCOMPARE(evt.value("subTypeTxt").toString(), QString());
    QTEST(evt.value("advTypeTxt").toString(), "advTypeTxt");
    // The word written to plain JSON must equal the input, including the negative "action 255"
    // row.
    QCOMPARE(effect.toJson(false).object().value("cmd").toInt(), cmd);
    // The word passes through quint32 before the shift, so bit 31 does not sign-extend; this is
    // what turns 0xFF000000 into 255 rather than -1.
    QTEST((QStringList{Effect::actionToString(int(quint32(cmd) >> Effect::TypeStart)),
                       Effect::toneToString(effect.getTone()), Effect::volumeToString(effect.getVolume()),
                       Effect::flashToString(effect.getFlash())}),
          "formTxt");
}

void TestRules::effectSetTypeKeepsFields()
{
    Effect effect(0, 0, {2, 0, 3}, 0x0112369F, 0);
    // setType replaces only the top byte: 0x0112369F becomes 0x0412369F, and subtype 0x12 and the
    // lower fields are kept.
    effect.setType(4);
    QCOMPARE(effect.getCmd(), 0x0412369F);
    // setCmd replaces the whole word, so getType then reads the new top byte, 7.
    effect.setCmd(0x07000000);
    QCOMPARE(effect.getType(), 7);
}

void TestRules::effectDisplay()
{
    // The target is taken on its own panel (0 when it has none, as one read from bare JSON
    // has) and shown without a panel part.
    const QJsonObject shown = parse(R"({"type":2,"class":0,"src":"[2,0,3]","srcHuman":"Zone 4","txt":"Stairs {B}",)"
                                    R"("disabled":false,"icon":"qrc:/resources/icons/menus/zone.svg"})");
    // Built with panel 0 in its target list; it must produce the same source block as the effect
    // read from bare JSON below.
    const Effect zone(1, 0, {2, 0, 3}, 0x01000000, 0);
    QCOMPARE(zone.toJson(true).object().value("extra").toObject().value("source").toObject(), shown);
    const Effect read{Json(QStringLiteral(R"({"effect_id":1,"cmd":16777216,"zone":3})"))};
    QCOMPARE(read.toJson(true).object().value("extra").toObject().value("source").toObject(), shown);
    // A non-zero panel in the target list is kept in the src text, [2,5,3], not replaced by 0.
    const Effect elsewhere(1, 0, {2, 5, 3}, 0x01000000, 0);
    QCOMPARE(elsewhere.toJson(true).object().value("extra").toObject().value("source").toObject().value("src"),
             QJsonValue("[2,5,3]"));
    // No target kind: no display data even when asked for.
    const Effect none{Json(QStringLiteral(R"({"effect_id":1,"cmd":16777216})"))};
    QVERIFY(!none.toJson(true).object().contains("extra"));
}

void TestRules::effectToString()
{
    // Effect id 2 prints as "ID: 3". Word 0x02000000 gives type 2's text, and a non-zero delay
    // adds "with 30 seconds delay".
    const Effect delayed(2, 0, {1, 0, 1, 7}, 0x02000000, 30);
    QCOMPARE(delayed.toString(true),
             QStringLiteral("ID: 3 Device 7, Loop 2 (Lobby [A]):  activate only sounders  with 30 seconds delay"));
    const Effect now(2, 0, {2, 0, 3}, 0x01000000, 0);
    // With no delay the line ends after the action text and its padding spaces.
    QCOMPARE(now.toString(false), QStringLiteral(" Zone 4 (Stairs {B}):  activate all  "));
}

void TestRules::effectActivation()
{
    // Entity states are read back through the singleton store that the fixture fills.
    EntityManager* store = EntityManager::instance();
    // A zone effect applies at once without delay and activates the zone's devices too.
    Effect zone{Json(QStringLiteral(R"({"effect_id":1,"dly":0,"cmd":16777216,"zone":3})"))};
    QSignalSpy applied(&zone, &Effect::activated);
    // The first argument is false (not immediate), but dly 0 applies at once anyway. The second
    // argument, 7, is what getCauseId returns below.
    QVERIFY(zone.activate(false, 7));
    QCOMPARE(applied.count(), 1);
    // The signal's first argument is the delay in force: 0 here, and 5 in the immediate case
    // below.
    QCOMPARE(applied.at(0).at(0).toInt(), 0);
    QVERIFY(zone.isActivated());
    QCOMPARE(zone.getCauseId(), 7);
    QVERIFY(store->getEntity(RulesFixture::zoneSource)->isActive());
    QVERIFY(store->getEntity(RulesFixture::deviceSource)->isActive());
    // resetActivated clears the activated flag; entity states are not checked again afterwards.
    zone.resetActivated();
    QVERIFY(!zone.isActivated());

    // Immediate applies at once whatever the delay.
    Effect delayed(2, 0, {1, 0, 1, 7}, 0x01000000, 5);
    QSignalSpy delayedSpy(&delayed, &Effect::activated);
    // With immediate true and dly 5, the signal is emitted before activate returns, so the spy
    // counts 1 without waiting and still carries the configured 5.
    QVERIFY(delayed.activate(true, 1));
    QCOMPARE(delayedSpy.count(), 1);
    QCOMPARE(delayedSpy.at(0).at(0).toInt(), 5);

    // A target that names nothing: false, nothing emitted.
    Effect missing(3, 0, {2, 0, 9}, 0x01000000, 0);
    QSignalSpy missingSpy(&missing, &Effect::activated);
    // {2,0,9} names no entity in the store, so hasTarget is false and activate refuses before
    // emitting.
    QVERIFY(!missing.hasTarget());
    QVERIFY(!missing.activate(true, 1));
    QCOMPARE(missingSpy.count(), 0);
    // After resetActivated the zone effect still has its target.
    QVERIFY(zone.hasTarget());

    // A delay far beyond the editor's limit (read from a file) waits; it never overflows.
    Effect far{Json(QStringLiteral(R"({"effect_id":4,"dly":3000000,"cmd":16777216,"zone":3})"))};
    // 3,000,000 seconds is 3,000,000,000 ms, above the int limit of 2,147,483,647. activate still
    // returns true and leaves the effect pending rather than applied.
    QVERIFY(far.activate(false, 0));
    QVERIFY(!far.isActivated());
}

void TestRules::effectDelayedActivation()
{
    // Delay 1 s: not applied at once, applied later. A deleted effect's pending action is
    // dropped: its timer was started first, so it would have fired before the kept one.
    auto* dropped = new Effect(2, 0, {3, 0}, 0x01000000, 1);
    // Both effects wait 1 s. kept targets the zone; dropped targets the entity "3,0" checked at
    // the end.
    Effect kept(1, 0, {2, 0, 3}, 0x01000000, 1);
    QSignalSpy keptSpy(&kept, &Effect::activated);
    // dropped starts its wait first, before kept.
    QVERIFY(dropped->activate(false, 0));
    QVERIFY(kept.activate(false, 0));
    QCOMPARE(keptSpy.count(), 0);
    QVERIFY(!kept.isActivated());
    // Deleting dropped while it is pending must cancel its action, which the last check confirms
    // through "3,0" staying inactive.
    delete dropped;
    // QTRY_COMPARE_WITH_TIMEOUT runs the event loop for up to 3000 ms, enough for the 1 s wait to
    // fire.
    QTRY_COMPARE_WITH_TIMEOUT(keptSpy.count(), 1, 3000);
    QCOMPARE(keptSpy.at(0).at(0).toInt(), 1);
    QVERIFY(EntityManager::instance()->getEntity(RulesFixture::zoneSource)->isActive());
    QVERIFY(!EntityManager::instance()->getEntity(QStringLiteral("3,0"))->isActive());
}

void TestRules::maneuverJson_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");

    // Absent fields default to txt "", flags 0 and type 1; panel is always written, here as 0.
    QTest::newRow("defaults") << R"({"id":2})" << R"({"id":2,"txt":"","flags":0,"type":1,"panel":0})";
    // flags 32768 is bit 15 with bit 0 clear. Type 2 is the value that setAnd(true) writes in
    // maneuverFlags.
    QTest::newRow("and, disabled") << R"({"id":4,"txt":"Exit","flags":32768,"type":2})"
                                   << R"({"id":4,"txt":"Exit","flags":32768,"type":2,"panel":0})";
    // The input panel 3 is ignored on read, so the output panel is 0; in placedRecords,
    // RulePlacement::placed sets it instead.
    QTest::newRow("panel is not read") << R"({"id":1,"flags":1,"panel":3})"
                                       << R"({"id":1,"txt":"","flags":1,"type":1,"panel":0})";
    // Descriptions hold any characters and stay exact text, never JSON.
    QTest::newRow("brackets") << R"({"id":0,"txt":"[1,2]","flags":1})"
                              << R"({"id":0,"txt":"[1,2]","flags":1,"type":1,"panel":0})";
    // The raw string holds JSON escapes: the parsed txt is {"a":1} Room "A" and must come back as
    // that same text.
    QTest::newRow("braces and quotes") << R"({"id":0,"txt":"{\"a\":1} Room \"A\"","flags":1})"
                                       << R"({"id":0,"txt":"{\"a\":1} Room \"A\"","flags":1,"type":1,"panel":0})";
    QTest::newRow("backslashes") << R"({"id":0,"txt":"C:\\dir\\ Hall [B]","flags":1})"
                                 << R"({"id":0,"txt":"C:\\dir\\ Hall [B]","flags":1,"type":1,"panel":0})";
}

void TestRules::maneuverJson()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    const Maneuver maneuver{Json(in)};
    QCOMPARE(maneuver.toJson().object(), parse(out));
    // Round trip, as in causeJson: the rewritten form read back must match again.
    QCOMPARE(Maneuver(maneuver.toJson()).toJson().object(), parse(out));
}

void TestRules::maneuverFlags()
{
    // Flags 5 (bits 0 and 2) with type Or.
    Maneuver maneuver(0, 1, QString(), 1 | 4, Maneuver::Or);
    QVERIFY(!maneuver.isAnd());
    maneuver.setAnd(true);
    // In JSON, type is 2 for And and 1 for Or.
    QCOMPARE(maneuver.toJson().getValue("type").toInt(), 2);
    maneuver.setAnd(false);
    QCOMPARE(maneuver.toJson().getValue("type").toInt(), 1);

    // setDisabled(true) clears bit 0, so 5 becomes 4 and bit 2 is kept; setDisabled(false) sets
    // bit 0 again, back to 5.
    maneuver.setDisabled(true);
    QVERIFY(maneuver.isDisabled());
    QCOMPARE(maneuver.getFlags(), 4);
    maneuver.setDisabled(false);
    QCOMPARE(maneuver.getFlags(), 5);

    const Maneuver other(0, 1, QStringLiteral("Other"), 0, Maneuver::And);
    // other shares the first two constructor values (0, 1). update accepts it and copies text,
    // flags and type, so the JSON matches.
    QVERIFY(maneuver.update(other));
    QCOMPARE(maneuver.toJson(), other.toJson());
    // A maneuver whose first value is 9 differs from the stored 0 and is refused.
    QVERIFY(!maneuver.update(Maneuver(9, 1, QString(), 1, 1)));
}

void TestRules::maneuverReset()
{
    ManeuverManager* rules = ManeuverManager::instance();
    // Flags 1 | (1 << 15) = 32769; all three objects are handed to the singleton manager below.
    auto* maneuver = new Maneuver(0, 1, QString(), 1 | (1 << 15), Maneuver::Or);
    auto* cause = new Cause(0, 0, {1, 1}, {2, 0, 3}, 1, 0);
    auto* effect = new Effect(0, 0, {2, 0, 3}, 0x01000000, 0);
    QVERIFY(rules->addManeuver(maneuver));
    QVERIFY(rules->addCause(cause));
    QVERIFY(rules->addEffect(effect));
    // Hit counts and activation are set by hand so the reset has something to clear.
    maneuver->setHits(3);
    cause->setHits(2);
    QVERIFY(effect->activate(true, 0));

    // One call must clear maneuver bit 15 (32769 becomes 1), both hit counts and the effect's
    // activated flag.
    rules->resetSimulation();
    QCOMPARE(maneuver->getFlags(), 1); // active bit cleared, enabled kept
    QCOMPARE(maneuver->getHits(), 0);
    QCOMPARE(cause->getHits(), 0);
    QVERIFY(!effect->isActivated());
}

void TestRules::liveCounters()
{
    // The counters are per class and static, so the test compares against the values read here;
    // objects other tests left alive do not matter.
    const int causes = Cause::getInstanceCounter();
    const int effects = Effect::getInstanceCounter();
    const int maneuvers = Maneuver::getInstanceCounter();
    {
        const Cause cause;
        const Effect effect;
        const Maneuver maneuver;
        // Each default-constructed object raises its class counter by one while it is in scope.
        QCOMPARE(Cause::getInstanceCounter(), causes + 1);
        QCOMPARE(Effect::getInstanceCounter(), effects + 1);
        QCOMPARE(Maneuver::getInstanceCounter(), maneuvers + 1);
    }
    // Leaving the scope destroys the three objects, so each counter drops back to its earlier
    // value.
    QCOMPARE(Cause::getInstanceCounter(), causes);
    QCOMPARE(Effect::getInstanceCounter(), effects);
    QCOMPARE(Maneuver::getInstanceCounter(), maneuvers);
}


// Element strings start with the kind and the 0-based panel index. Worked: panel 2's device
// "1,1,0,1" seen from panel 1's rules (0) becomes cause remote 1; from its own rules (1) it
// becomes remote 0. In these rows, effects are allowed only when the element lies on the rules
// panel or carries no panel.
void TestRules::placement_data()
{
    // The rules of an installation belong to its panel ("rulesPanel", 0-based): what a cause or
    // an effect on an element becomes there. remote -1: the element cannot be one.
    QTest::addColumn<QString>("element");
    QTest::addColumn<int>("rulesPanel");
    QTest::addColumn<int>("causeRemote");
    QTest::addColumn<bool>("effectAllowed");
    QTest::newRow("panel 1's device, panel 1's rules") << "1,0,0,1" << 0 << 0 << true;
    QTest::newRow("panel 2's device, panel 1's rules") << "1,1,0,1" << 0 << 1 << false;
    QTest::newRow("panel 2's device, panel 2's rules") << "1,1,0,1" << 1 << 0 << true;
    QTest::newRow("panel 2's zone, panel 2's rules") << "2,1,0" << 1 << 0 << true;
    // Panel 3's device seen from panel 2's rules gets remote 2, its own 0-based panel index, not
    // the distance between panels.
    QTest::newRow("panel 3's device, panel 2's rules") << "1,2,0,1" << 1 << 2 << false;
    // Remote 0 names the rules' own panel: panel 1 cannot be named from another.
    QTest::newRow("panel 1's device, panel 2's rules") << "1,0,0,1" << 1 << -1 << false;
    // Three parts for a device mean no panel part, so it is placed as local.
    QTest::newRow("device without its panel") << "1,0,1" << 1 << 0 << true;
    // An area, a kind without a panel part, is local to any rules panel.
    QTest::newRow("area") << "3,2" << 1 << 0 << true;
    // A panel lies on itself, whether its address carries the panel or only its number.
    QTest::newRow("panel 2 itself, panel 1's rules") << "7,1" << 0 << 1 << false;
    // A panel built from its number alone has panel -1, so place must take the number 1 as its
    // location, matching the "7,1" row.
    QTest::newRow("panel 2 by its number, panel 1's rules") << "7,-1,1" << 0 << 1 << false;
    QTest::newRow("panel 2 itself, panel 2's rules") << "7,1" << 1 << 0 << true;
}

void TestRules::placement()
{
    QFETCH(QString, element);
    QFETCH(int, rulesPanel);
    QFETCH(int, causeRemote);
    QFETCH(bool, effectAllowed);
    EntitySource source(element);
    // "7,-1,1" is not used as parsed. The source is rebuilt from kind and number so that its panel
    // part is -1, which the next line confirms.
    if (element == QLatin1String("7,-1,1")) { // as a workbook's "Panel 2" reads
        source = EntitySource(Defines::PANEL, 1);
        QCOMPARE(source.panel, -1);
    }
    const RulePlacement::Placement cause = RulePlacement::place(RulePlacement::Role::Cause, source, rulesPanel);
    // Folding refused causes into -1 lets one column carry both the verdict and the remote.
    QCOMPARE(cause.allowed ? cause.remote : -1, causeRemote);
    QCOMPARE(RulePlacement::place(RulePlacement::Role::Effect, source, rulesPanel).allowed, effectAllowed);
}

// The effect column is the fixed target dev [0,3] placed for each row's rules panel.
void TestRules::placedRecords_data()
{
    // A record read on an installation whose rules belong to rulesPanel: the cause's source
    // and remote, the effect's target, as the tables then hold them.
    QTest::addColumn<QString>("cause");
    QTest::addColumn<int>("rulesPanel");
    QTest::addColumn<QString>("placedCause");
    QTest::addColumn<QString>("placedEffect"); // of {"dev":[0,3]}
    // A local cause on rules panel 0 gets panel part 0 inserted, and remote stays 0.
    QTest::newRow("local, panel 1") << R"({"dev":[0,1],"remote":0})" << 0 << "1,0,0,1 remote 0" << "1,0,0,3";
    // remote -1 is kept in the record, while the source is still placed on panel 0.
    QTest::newRow("no remote read as local") << R"({"dev":[0,1],"remote":-1})" << 0 << "1,0,0,1 remote -1" << "1,0,0,3";
    // Remote 2 puts the source on panel 2 and keeps remote 2; the effect still lands on the rules
    // panel.
    QTest::newRow("remote, panel 1") << R"({"dev":[0,1],"remote":2})" << 0 << "1,2,0,1 remote 2" << "1,0,0,3";
    // The same local cause under rules panel 1 gets panel part 1.
    QTest::newRow("local, panel 2") << R"({"dev":[0,1],"remote":0})" << 1 << "1,1,0,1 remote 0" << "1,1,0,3";
    // As the previous version wrote a cause on panel 2's own device.
    QTest::newRow("own panel as remote, panel 2") << R"({"dev":[0,1],"remote":1})" << 1 << "1,1,0,1 remote 0"
                                                  << "1,1,0,3";
    // Remote 2 seen from rules panel 1: the source goes on panel 2 and the remote is kept.
    QTest::newRow("remote, panel 2") << R"({"dev":[0,1],"remote":2})" << 1 << "1,2,0,1 remote 2" << "1,1,0,3";
}

void TestRules::placedRecords()
{
    QFETCH(QString, cause);
    QFETCH(int, rulesPanel);
    QFETCH(QString, placedCause);
    QFETCH(QString, placedEffect);
    // causeFrom turns parsed JSON into a record, and placed rewrites it for the rules panel.
    const CauseRecord c = RulePlacement::placed(RuleRecords::causeFrom(parse(cause)), rulesPanel);
    QCOMPARE(QStringLiteral("%1 remote %2").arg(c.source.toString()).arg(c.remote), placedCause);
    const EffectRecord e = RulePlacement::placed(RuleRecords::effectFrom(parse(R"({"dev":[0,3]})")), rulesPanel);
    QCOMPARE(e.target.toString(), placedEffect);
    // A maneuver read with panel 0 gets the rules panel as its own.
    QCOMPARE(RulePlacement::placed(RuleRecords::maneuverFrom(parse(R"({"panel":0})")), rulesPanel).panel, rulesPanel);
}

// In these rows the result is the lowest-numbered key whose entry holds "zones". An entry holding
// only "maneuvers" does not count, and with no such entry the result is 0.
void TestRules::rulesPanelOfDocument_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("rulesPanel");
    QTest::newRow("panel 1") << R"({"panels":{"0":{"maneuvers":{},"zones":{}}}})" << 0;
    // The rule node's own entry names no panel.
    QTest::newRow("panel 2 alone") << R"({"panels":{"0":{"maneuvers":{}},"1":{"zones":{}}}})" << 1;
    QTest::newRow("panels 1 and 2") << R"({"panels":{"0":{"maneuvers":{},"zones":{}},"1":{"zones":{}}}})" << 0;
    // No entry holds zones, so the result falls back to 0.
    QTest::newRow("no panel") << R"({"panels":{"0":{"maneuvers":{}}}})" << 0;
}

void TestRules::rulesPanelOfDocument()
{
    QFETCH(QString, document);
    QFETCH(int, rulesPanel);
    QCOMPARE(RulePlacement::rulesPanel(parse(document)), rulesPanel);
}

// QTEST_GUILESS_MAIN starts a QCoreApplication, whose event loop the delayed-activation timers
// need; the .moc include supplies the meta-object code for the Q_OBJECT class defined in this
// .cpp.
QTEST_GUILESS_MAIN(TestRules)
#include "tst_rules.moc"
