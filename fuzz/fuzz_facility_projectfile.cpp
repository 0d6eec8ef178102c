// Project-file bytes, plain or scrambled, decoded and applied over a sample installation.
//
// At start, the named seeds must load as the fixed installations written from their content
// (support/installation.h), and so must what the program's save of each writes (plain and
// scrambled) when loaded again.
// Besides "no crash": bytes that are refused (ErrorProcessingData) leave the installation as
// it was; an accepted file, saved and read back, gives the same installation. The bytes read
// as the store's own text give the same installation and answer whether the store reads them
// straight or through the parsed document; parsed in parts they give the whole text's
// document; read as a load reads them (elements from the text) they give what the parsed
// document gives.
//
// Seeds: fuzz/seeds/fuzz_facility_projectfile, the sample written plain and scrambled
// (VYR_FUZZ_WRITE_SAMPLE, VYR_FUZZ_SCRAMBLED=1); two_panels and three_panels add panels 1
// and 31.
#include "support/installation.h"

#include <QJsonParseError>

#include "facility/documentparse.h"

#include <cstddef>
#include <cstdint>

using namespace fuzzsupport;

namespace {

// Seeds whose installation is known: the summary (installationSummary) written by hand from
// each file's content.
const KnownInstallation KnownSeeds[] = {
    { "fuzz_facility_projectfile/sample_plain", SampleInstallation },
    { "fuzz_facility_projectfile/sample_scrambled", SampleInstallation },
    { "fuzz_facility_projectfile/two_panels", TwoPanelsInstallation },
    { "fuzz_facility_projectfile/three_panels", ThreePanelsInstallation },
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
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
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
    const QJsonDocument whole = QJsonDocument::fromJson(input, &error);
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
