// Project-file bytes, plain or scrambled, decoded and applied over a sample installation.
//
// At start, the named seeds must load as the fixed installations written from their content
// (support/installation.h), and so must what the program's save of each writes (plain and
// scrambled) when loaded again.
// Besides "no crash": bytes that are refused (ErrorProcessingData) leave the installation as
// it was; an accepted file, saved and read back, gives the same installation. The bytes read
// as the store's own text give the same installation and answer whether the store reads them
// straight or through the parsed document (parsed here by Qt, keeping every character of a
// string: see parsedKeepingMarks); parsed in parts they give that document; read as a load
// reads them (elements from the text) they give what the parsed document gives.
//
// Seeds: fuzz/seeds/fuzz_facility_projectfile, the sample written plain and scrambled
// (VYR_FUZZ_WRITE_SAMPLE, VYR_FUZZ_SCRAMBLED=1); two_panels and three_panels add panels 1
// and 31; second_panel_alone keeps panel 1 of two_panels alone; marked_descriptions is the
// sample with descriptions that begin with a raw U+FEFF; device_in_five_groups the sample with
// its first device in five groups; refused_* the sample with one value that cannot be kept as
// written (the refused rows of the readers' tables, the facility's own members among them, a
// rule naming no element, and a null for each node that must be an object or a list) or with device 0/0/1 given twice, each
// held to its reason.
#include "support/installation.h"
#include "support/installationgenerator.h"

#include <QJsonArray>
#include <QJsonParseError>

#include "core/repeatedmember.h"
#include "facility/documentparse.h"

#include <cstddef>
#include <cstdint>

using namespace fuzzsupport;

namespace {

// The sample whose facility, first device and first zone descriptions begin with a raw U+FEFF,
// which is text like any other character there.
#define MARK "\xEF\xBB\xBF"
const char *const MarkedInstallation = "area 0 \"Ground\" flags 1\n"
                                       "area 3 \"Upper\" flags 3\n"
                                       "device 0/0/1 \"" MARK "MCP hall\" class 1 zone 1 flags 1\n"
                                       "device 0/0/250 \"last\" class 2 zone 12 flags 5\n"
                                       "device 0/2/7 \"sounder\" class 7 zone 12 flags 5\n"
                                       "facility \"" MARK "Site \"North\"\"\n"
                                       "group 0 \"devices\" type 1 flags 1 1,0,0,1 1,0,2,7\n"
                                       "group 9 \"zones\" type 2 flags 1 2,0,12\n"
                                       "maneuver \"Hall\" and flags 1 causes 1 effects 1\n"
                                       "maneuver \"Hall\" cause event 1,2 of 2,0,12 count 2 remote 0 flags 0\n"
                                       "maneuver \"Hall\" effect command 16782400 on 1,2,7 delay 5\n"
                                       "panel 0 \"Main [B]\"\n"
                                       "vmodule 0 \"vm\" flags 1\n"
                                       "zone 0/1 \"" MARK "[1]\" area 0 flags 1\n"
                                       "zone 0/12 \"{x}\" area 3 flags 3";
#undef MARK

// An installation of the second panel alone (the two panels' second one): its elements and
// its rule on panel 2 (number 1), the rule node where every file keeps it, under panel "0".
const char *const SecondPanelAloneInstallation = R"x(area 0 "Ground" flags 1
area 3 "Upper" flags 3
device 1/0/1 "B MCP hall" class 1 zone 1 flags 1
device 1/0/250 "B last" class 2 zone 12 flags 5
device 1/2/7 "B sounder" class 7 zone 12 flags 5
facility "Site "North""
group 0 "devices" type 1 flags 1 1,1,0,1 1,1,2,7
group 9 "zones" type 2 flags 1 2,1,12
maneuver "Hall" and flags 1 causes 1 effects 1
maneuver "Hall" cause event 1,2 of 2,1,12 count 2 remote 0 flags 0
maneuver "Hall" effect command 16782400 on 1,2,7 delay 5
panel 1 "Second"
vmodule 0 "vm" flags 1
zone 1/1 "[1]" area 0 flags 1
zone 1/12 "{x}" area 3 flags 3)x";

// The sample with groups 1 to 4 each listing the first device, which group 0 lists too: the
// fifth membership, group 4's, is past what an element can be in and is left out; the group
// the read leaves without members keeps the kind its record gives.
const char *const FiveGroupsInstallation = R"x(area 0 "Ground" flags 1
area 3 "Upper" flags 3
device 0/0/1 "MCP hall" class 1 zone 1 flags 1
device 0/0/250 "last" class 2 zone 12 flags 5
device 0/2/7 "sounder" class 7 zone 12 flags 5
facility "Site "North""
group 0 "devices" type 1 flags 1 1,0,0,1 1,0,2,7
group 1 "g1" type 1 flags 1 1,0,0,1
group 2 "g2" type 1 flags 1 1,0,0,1
group 3 "g3" type 1 flags 1 1,0,0,1
group 4 "g4" type 1 flags 1
group 9 "zones" type 2 flags 1 2,0,12
maneuver "Hall" and flags 1 causes 1 effects 1
maneuver "Hall" cause event 1,2 of 2,0,12 count 2 remote 0 flags 0
maneuver "Hall" effect command 16782400 on 1,2,7 delay 5
panel 0 "Main [B]"
vmodule 0 "vm" flags 1
zone 0/1 "[1]" area 0 flags 1
zone 0/12 "{x}" area 3 flags 3)x";

// A refused file leaves the installation it was read into: none here.
const char *const NoInstallation = "";

// Seeds whose installation is known: the summary (installationSummary) written by hand from
// each file's content. The refused ones are the sample with one value that cannot be kept as
// written (cause 4's, effect 6's and device 0/0/1's shown from 1): refused for that value.
const KnownInstallation KnownSeeds[] = {
    { "fuzz_facility_projectfile/sample_plain", SampleInstallation },
    { "fuzz_facility_projectfile/sample_scrambled", SampleInstallation },
    { "fuzz_facility_projectfile/two_panels", TwoPanelsInstallation },
    { "fuzz_facility_projectfile/three_panels", ThreePanelsInstallation },
    { "fuzz_facility_projectfile/marked_descriptions", MarkedInstallation },
    { "fuzz_facility_projectfile/second_panel_alone", SecondPanelAloneInstallation },
    { "fuzz_facility_projectfile/device_in_five_groups", FiveGroupsInstallation,
      "Group 5 leaves out its member Device 1 of loop 1 of panel 1, which is already in 4 groups, as many as an "
      "element can be in." },
    { "fuzz_facility_projectfile/refused_remote_1_5", NoInstallation,
      "Cause 5 cannot be kept: its remote panel is no whole number." },
    { "fuzz_facility_projectfile/refused_device_flags_null", NoInstallation,
      "Device 1 of loop 1 of panel 1 cannot be kept: its flags word is no whole number from 0 to 4294967295." },
    { "fuzz_facility_projectfile/refused_settings_block_null", NoInstallation,
      "Panel 1 cannot be kept: its settings block \"gui\" is not an object." },
    { "fuzz_facility_projectfile/refused_device_class_999", NoInstallation,
      "Device 1 of loop 1 of panel 1 cannot be kept: its class 999 is not one of the device classes." },
    { "fuzz_facility_projectfile/refused_maneuver_type_255", NoInstallation,
      "Maneuver 1 cannot be kept: its type 255 is not one of those an installation knows." },
    { "fuzz_facility_projectfile/refused_effect_without_cmd", NoInstallation,
      "Effect 7 cannot be kept: its command is missing." },
    { "fuzz_facility_projectfile/refused_effect_delay_601", NoInstallation,
      "Effect 7: its delay of 601 seconds is outside 0 to 600." },
    { "fuzz_facility_projectfile/refused_member_listed_twice", NoInstallation,
      "Group 1 cannot be kept: member [0,1] is listed twice." },
    { "fuzz_facility_projectfile/refused_device_given_twice", NoInstallation,
      "Device 1 of loop 1 of panel 1 cannot be kept: it is given twice." },
    { "fuzz_facility_projectfile/refused_installation_description_true", NoInstallation,
      "Installation cannot be kept: its description is no text." },
    { "fuzz_facility_projectfile/refused_installation_autosave_text", NoInstallation,
      "Installation cannot be kept: its auto-save setting is no whole number." },
    { "fuzz_facility_projectfile/refused_installation_autosave_1_5", NoInstallation,
      "Installation cannot be kept: its auto-save setting is no whole number." },
    { "fuzz_facility_projectfile/refused_device_in_zone_1001", NoInstallation,
      "Device 1 of loop 1 of panel 1 cannot be kept: zone 1001 is outside 1 to 1000." },
    // A node that must be an object or a list, null: refused, named, never read as empty.
    { "fuzz_facility_projectfile/refused_installation_settings_null", NoInstallation,
      "The file holds no \"settings\" section of an installation." },
    { "fuzz_facility_projectfile/refused_panels_null", NoInstallation, "The file holds no \"panels\" section of an installation." },
    { "fuzz_facility_projectfile/refused_areas_null", NoInstallation, "The file holds no \"areas\" section of an installation." },
    { "fuzz_facility_projectfile/refused_groups_null", NoInstallation, "The file holds no \"groups\" section of an installation." },
    { "fuzz_facility_projectfile/refused_vmodules_null", NoInstallation, "The file holds no \"vmodules\" section of an installation." },
    { "fuzz_facility_projectfile/refused_panel_settings_null", NoInstallation,
      "The settings of Panel 1 are not an object." },
    { "fuzz_facility_projectfile/refused_devices_null", NoInstallation,
      "The entry \"devices\" of Panel 1 is not an object." },
    { "fuzz_facility_projectfile/refused_zones_null", NoInstallation,
      "The entry \"zones\" of Panel 1 is not an object." },
    { "fuzz_facility_projectfile/refused_loop_null", NoInstallation,
      "The entry \"2\" under \"devices\" of Panel 1 is not an object." },
    { "fuzz_facility_projectfile/refused_device_null", NoInstallation,
      "The entry \"1\" under \"devices.0\" of Panel 1 is not an object." },
    { "fuzz_facility_projectfile/refused_zone_null", NoInstallation,
      "The entry \"12\" under \"zones\" of Panel 1 is not an object." },
    { "fuzz_facility_projectfile/refused_area_null", NoInstallation, "The entry \"3\" under \"areas\" is not an object." },
    { "fuzz_facility_projectfile/refused_group_null", NoInstallation, "The entry \"9\" under \"groups\" is not an object." },
    { "fuzz_facility_projectfile/refused_vmodule_null", NoInstallation,
      "The entry \"0\" under \"vmodules\" is not an object." },
    { "fuzz_facility_projectfile/refused_group_members_null", NoInstallation,
      "Group 1 cannot be kept: its members are not a list." },
    { "fuzz_facility_projectfile/refused_device_composite_null", NoInstallation,
      "Device 1 of loop 1 of panel 1 cannot be kept: its composite type is no list of whole numbers." },
    { "fuzz_facility_projectfile/refused_causes_null", NoInstallation,
      "The entry \"causes\" under \"maneuvers\" of Panel 1 is not an object." },
    { "fuzz_facility_projectfile/refused_effect_null", NoInstallation,
      "The entry \"6\" under \"maneuvers.effects\" of Panel 1 is not an object." },
    { "fuzz_facility_projectfile/refused_cause_event_null", NoInstallation,
      "Cause 5 cannot be kept: its event is no list of whole numbers." },
    { "fuzz_facility_projectfile/refused_cause_flags_null", NoInstallation,
      "Cause 5 cannot be kept: its flags word is no whole number." },
    { "fuzz_facility_projectfile/refused_maneuver_flags_null", NoInstallation,
      "Maneuver 1 cannot be kept: its flags word is no whole number." },
    // A rule names exactly one element, and a cause an event.
    { "fuzz_facility_projectfile/refused_cause_without_element", NoInstallation,
      "Cause 5 cannot be kept: it names no element." },
    { "fuzz_facility_projectfile/refused_effect_without_element", NoInstallation,
      "Effect 7 cannot be kept: it names no element." },
    { "fuzz_facility_projectfile/refused_cause_event_empty", NoInstallation,
      "Cause 5 cannot be kept: it names no event." },
};

// Each known seed loads as its installation, telling what it tells, and a save of it, loaded
// again, gives it too; a refused one leaves none.
void checkKnownSeeds()
{
    for (const KnownInstallation &known : KnownSeeds) {
        clearInstallation();
        QString told;
        const EntityBuilder::Status status = EntityBuilder::processBytes(namedSeed(known.seed), &told);
        requireTold(told, known);
        requireInstallation(known.installation, "a known seed loaded otherwise than its installation", known.seed);
        const bool refused = known.installation == NoInstallation;
        if (status != (refused ? EntityBuilder::ErrorProcessingData : EntityBuilder::Ok))
            violated(refused ? "a refused seed was not refused" : "a known seed was refused", known.seed);
        if (refused)
            continue;
        for (const bool scrambled : { false, true }) {
            const QByteArray saved = savedFile(scrambled);
            clearInstallation();
            if (EntityBuilder::processBytes(saved) != EntityBuilder::Ok)
                violated("a known seed's save was refused", known.seed);
            requireInstallation(known.installation, "a known seed's save loaded otherwise than its installation", known.seed);
        }
    }
}

// The document a JSON reader that keeps every character of a string gives: QJsonDocument
// drops a U+FEFF that begins a string (or a key) as if it marked the byte order. Each raw
// mark but a leading one (the file's own byte order mark) is read as a character the text
// does not hold, which is put back as the mark in every key and string; outside a string
// both are no JSON.
QJsonValue withMarks(const QJsonValue &value, const QString &stand)
{
    const QString mark(QChar(0xFEFF));
    const auto restored = [&](QString text) { return text.replace(stand, mark); };
    if (value.isString())
        return restored(value.toString());
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &item : value.toArray())
            out.append(withMarks(item, stand));
        return out;
    }
    if (value.isObject()) {
        QJsonObject out;
        const QJsonObject in = value.toObject();
        for (auto it = in.begin(); it != in.end(); ++it)
            out.insert(restored(it.key()), withMarks(it.value(), stand));
        return out;
    }
    return value;
}

QJsonDocument parsedKeepingMarks(const QByteArray &text, QJsonParseError *error)
{
    static const QByteArray mark("\xEF\xBB\xBF");
    if (text.indexOf(mark, 1) < 0)
        return QJsonDocument::fromJson(text, error);
    // A private-use character the text does not hold: there are more of them than an input has bytes.
    QString stand;
    for (char32_t code = 0xE000;; code = code == 0xF8FF ? 0xF0000 : code + 1) {
        stand = QString::fromUcs4(&code, 1);
        if (!text.contains(stand.toUtf8()))
            break;
    }
    const QByteArray replaced = text.left(1) + text.mid(1).replace(mark, stand.toUtf8());
    const QJsonDocument document = QJsonDocument::fromJson(replaced, error);
    if (document.isObject())
        return QJsonDocument(withMarks(document.object(), stand).toObject());
    if (document.isArray())
        return QJsonDocument(withMarks(document.array(), stand).toArray());
    return document;
}

// The installation with what the document leaves out: each element's panel and whole word.
QByteArray storeState()
{
    EntityManager *store = EntityManager::instance();
    QByteArray out = installationText();
    for (const QList<Entity *> &kind : { store->getDevices(), store->getZones(), store->getAreas(), store->getPanels(),
                                         store->getLoops(), store->getGroups(), store->getVModules() }) {
        for (const Entity *e : kind)
            out += '\n' + e->getSource().toUtf8() + ' ' + QByteArray::number(e->getPanel()) + ' '
                + QByteArray::number(e->getFlags());
    }
    return out;
}

void compareStoreReaders(const QByteArray &input)
{
    // A text giving a name twice is refused by every project-file reader before the store
    // reads it; the parsed document would hold only the later copy to compare with.
    if (!RepeatedMember::find(input).isEmpty())
        return;
    const QString text = QString::fromUtf8(input);
    EntityManager *store = EntityManager::instance();
    buildSampleInstallation();
    QJsonParseError error;
    const QJsonDocument document = parsedKeepingMarks(text.toUtf8(), &error);
    const bool parsedRead =
        error.error == QJsonParseError::NoError && document.isObject() && store->entitiesFromJson(document.object());
    const QByteArray parsed = storeState();
    buildSampleInstallation();
    const bool textRead = store->entitiesFromJson(text);
    if (textRead != parsedRead || storeState() != parsed)
        violated("the store read its text otherwise than the parsed document", input);
}

void compareDocumentParses(const QByteArray &input)
{
    QJsonParseError error;
    const QJsonDocument whole = parsedKeepingMarks(input, &error);
    // A name given twice in one object refuses the text, parsed whole or in parts.
    const bool wholeRead = error.error == QJsonParseError::NoError && whole.isObject()
        && RepeatedMember::find(input).isEmpty();
    QJsonObject inParts;
    // Every object on the way parsed apart, however small.
    const bool partsRead = DocumentParse::parseObject(input, &inParts, 1);
    if (partsRead != wholeRead || (partsRead && inParts != whole.object()))
        violated("the document parsed in parts differs from the whole text's", input);
}

// processBytes stores the elements it read from the text; applying the decoded document reads
// them from the document.
void compareProjectReaders(const QByteArray &input)
{
    buildSampleInstallation();
    QJsonObject document;
    const EntityBuilder::Status parsed = ProjectFile::decode(input, &document)
        ? EntityBuilder::applyDocument(document)
        : EntityBuilder::ErrorProcessingData;
    const QByteArray parsedState = storeState();
    buildSampleInstallation();
    const EntityBuilder::Status read = EntityBuilder::processBytes(input);
    if (read != parsed || storeState() != parsedState)
        violated("a project file read as a load reads it differs from its parsed document", input);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    application();
    checkKnownSeeds();
    return 0;
}

// A hash of the whole input seeds a generated installation: saved plain and scrambled, each
// must open as the same installation.
void checkGeneratedInstallation(const uint8_t *data, size_t size)
{
    quint64 seed = 0;
    if (!seedOf(data, size, &seed))
        return;
    generateInstallation(seed);
    const QByteArray saved = installationText();
    const QByteArray named = "seed " + QByteArray::number(seed) + "\n" + saved;
    if (!ProjectFile::takeContents().refusal.isEmpty())
        violated("a generated installation cannot be saved", named);
    for (const bool scrambled : { false, true }) {
        if (EntityBuilder::processBytes(savedFile(scrambled)) != EntityBuilder::Ok)
            violated("a generated installation's file was refused", named);
        if (installationText() != saved)
            violated("a generated installation reopened otherwise", named + "\n---\n" + installationText());
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    application();
    checkGeneratedInstallation(data, size);
    buildSampleInstallation();
    writeSampleIfAsked(savedFile(qEnvironmentVariableIsSet("VYR_FUZZ_SCRAMBLED")));
    const QByteArray before = installationText();

    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    compareStoreReaders(input);
    compareDocumentParses(input);
    compareProjectReaders(input);
    buildSampleInstallation();
    const EntityBuilder::Status status = EntityBuilder::processBytes(input);
    if (status == EntityBuilder::ErrorProcessingData) {
        if (installationText() != before)
            violated("a refused project file changed the installation", input);
        return 0;
    }

    checkSavedAndLoaded("a saved installation was refused on loading", "a saved installation read back differs");
    return 0;
}
