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
// sample with descriptions that begin with a raw U+FEFF.
#include "support/installation.h"

#include <QJsonArray>
#include <QJsonParseError>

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

// Seeds whose installation is known: the summary (installationSummary) written by hand from
// each file's content.
const KnownInstallation KnownSeeds[] = {
    { "fuzz_facility_projectfile/sample_plain", SampleInstallation },
    { "fuzz_facility_projectfile/sample_scrambled", SampleInstallation },
    { "fuzz_facility_projectfile/two_panels", TwoPanelsInstallation },
    { "fuzz_facility_projectfile/three_panels", ThreePanelsInstallation },
    { "fuzz_facility_projectfile/marked_descriptions", MarkedInstallation },
    { "fuzz_facility_projectfile/second_panel_alone", SecondPanelAloneInstallation },
};

// Each known seed loads as its installation, and a save of it, loaded again, gives it too.
void checkKnownSeeds()
{
    for (const KnownInstallation &known : KnownSeeds) {
        clearInstallation();
        if (EntityBuilder::processBytes(namedSeed(known.seed)) != EntityBuilder::Ok)
            violated("a known seed was refused", known.seed);
        requireInstallation(known.installation, "a known seed loaded otherwise than its installation", known.seed);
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
    const bool wholeRead = error.error == QJsonParseError::NoError && whole.isObject();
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    application();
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
