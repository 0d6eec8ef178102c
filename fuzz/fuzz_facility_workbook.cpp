// Workbook import over a sample installation. The input is the workbook's parts, each
// introduced by a line "@@@ <name in the zip>"; the harness stores them in a valid zip, so the
// mutations reach the XML rather than the zip structure.
//
// At start, the sample installations exported and imported again must give back every value
// they hold, and the named seeds, imported over an installation of their panels alone (a workbook
// names panels only by number), must give the fixed installations of the project files they
// were exported from. Besides "no crash": a reader failure always carries its reason and is
// never imported; a workbook that is not imported leaves the installation as it was; an
// imported one, exported and imported again, gives the same installation.
//
// Seeds: fuzz/seeds/fuzz_facility_workbook, the sample exported (VYR_FUZZ_WRITE_SAMPLE writes
// the xlsx) and split into parts; two_panels and three_panels the same of the project-file
// seeds of those names; disabled_elements the same of the sample with disabled elements
// (VYR_FUZZ_SAMPLE=disabled as well); rule_on_absent_element, cleared_rule_block and empty_rows
// the sample as a spreadsheet program leaves it after an edit: a cause block added ahead of the
// rules that names a device the workbook does not hold, the cause block cleared ahead of them,
// an empty row between the devices and a cleared one above the maneuver; typed_cells and
// zone_1000 the sample exported by a build that carries the hidden cells, as an installer
// leaves it: cells typed in other case, with spaces, as a boolean TRUE and as "reset: ", a
// zone's flag word with a bit no shown cell gives, a Logic cell blanked and an effect block
// cleared but for its label; and a zone renumbered 1000, the last there is, with the device
// in it; hidden_cells_only, blank_label_values and escapes the sample with a device row and a
// group row holding only hidden cells (no row), its effect block's label cleared with its values
// left under it (the block left out), and a description written with a lower-case escape and
// an escaped underscore ahead of escape-like text; generated_group_of_no_member_kind, bytes
// whose hash seeds a generated installation holding a group of a kind no element can be a
// member of; dictionary fuzz/fuzz_facility_workbook.dict.
#include "facility/xlsxmgr.h"
#include "facility/xlsxread.h"
#include "support/installation.h"
#include "support/installationgenerator.h"

#include <QList>
#include <QRegularExpression>
#include <QPair>

#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace fuzzsupport;

namespace {

quint32 crc32Of(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void put16(QByteArray &out, quint32 value)
{
    out.append(char(value & 0xff)).append(char((value >> 8) & 0xff));
}

void put32(QByteArray &out, quint32 value)
{
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

// A zip of stored (uncompressed) entries.
QByteArray zipOf(const QList<QPair<QByteArray, QByteArray>> &parts)
{
    QByteArray out;
    QByteArray directory;
    for (const auto &[name, content] : parts) {
        const quint32 crc = crc32Of(content);
        const quint32 offset = quint32(out.size());
        put32(out, 0x04034b50);
        put16(out, 20);
        put16(out, 0);
        put16(out, 0);
        put32(out, 0x00210000); // 1980-01-01 00:00
        put32(out, crc);
        put32(out, quint32(content.size()));
        put32(out, quint32(content.size()));
        put16(out, quint32(name.size()));
        put16(out, 0);
        out += name;
        out += content;

        put32(directory, 0x02014b50);
        put16(directory, 20);
        put16(directory, 20);
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, 0x00210000);
        put32(directory, crc);
        put32(directory, quint32(content.size()));
        put32(directory, quint32(content.size()));
        put16(directory, quint32(name.size()));
        put32(directory, 0); // extra and comment lengths
        put32(directory, 0); // disk, internal attributes
        put32(directory, 0); // external attributes
        put32(directory, offset);
        directory += name;
    }
    const quint32 directoryOffset = quint32(out.size());
    out += directory;
    put32(out, 0x06054b50);
    put32(out, 0);
    put16(out, quint32(parts.size()));
    put16(out, quint32(parts.size()));
    put32(out, quint32(directory.size()));
    put32(out, directoryOffset);
    put16(out, 0);
    return out;
}

QList<QPair<QByteArray, QByteArray>> partsOf(const QByteArray &input)
{
    static const QByteArray marker("@@@ ");
    QList<QPair<QByteArray, QByteArray>> parts;
    if (!input.startsWith(marker))
        return parts;
    qsizetype at = 0;
    while (at >= 0 && at < input.size()) {
        const qsizetype nameStart = at + marker.size();
        const qsizetype nameEnd = input.indexOf('\n', nameStart);
        if (nameEnd < 0)
            break;
        const qsizetype next = input.indexOf("\n" + marker, nameEnd);
        const qsizetype contentEnd = next < 0 ? input.size() : next;
        parts.append({ input.mid(nameStart, nameEnd - nameStart), input.mid(nameEnd + 1, contentEnd - nameEnd - 1) });
        at = next < 0 ? -1 : next + 1;
    }
    return parts;
}

// Imports the bytes; the status the import finished with, and in *leftOut what it named as
// left out.
XlsxMgr::Status import(const QByteArray &zip, QStringList *leftOut = nullptr)
{
    XlsxMgr mgr;
    if (leftOut) {
        leftOut->clear();
        QObject::connect(&mgr, &XlsxMgr::rowsLeftOut, &mgr,
                         [leftOut](const QVariantMap &, const QStringList &entries) { *leftOut << entries; });
    }
    XlsxMgr::Status status = XlsxMgr::ErrorProcessingData;
    int finishes = 0;
    QObject::connect(&mgr, &XlsxMgr::finished, &mgr, [&](XlsxMgr::Status s) {
        status = s;
        ++finishes;
    });
    mgr.setBuffer(zip);
    mgr.fromFile(QString());
    if (finishes != 1)
        violated("an import did not finish exactly once", zip.left(200));
    return status;
}

QByteArray exportWorkbook()
{
    XlsxMgr mgr;
    QByteArray bytes;
    QObject::connect(&mgr, &XlsxMgr::dataAvailable, &mgr, [&](const QByteArray &b) { bytes = b; });
    mgr.toFile(QString());
    return bytes;
}

// The sample with disabled elements: the sample's, and a disabled element of every kind, a
// composite device of two inputs (channel 2 disabled), a virtual module with options, and a
// second, disabled rule of the other logic.
const char *const DisabledInstallation = R"x(area 0 "Ground" flags 1
area 3 "Upper" flags 3
area 5 "closed" flags 0
device 0/0/1 "MCP hall" class 1 zone 1 flags 1
device 0/0/250 "last" class 2 zone 12 flags 5
device 0/1/8 "input 1" class 5 zone 1 flags 1 composite 2,0
device 0/1/9 "input 2" class 5 zone 1 flags 0 composite 2,1
device 0/2/7 "sounder" class 7 zone 12 flags 5
facility "Site "North""
group 0 "devices" type 1 flags 1 1,0,0,1 1,0,2,7
group 4 "spare" type 2 flags 0 2,0,7
group 9 "zones" type 2 flags 1 2,0,12
maneuver "Hall" and flags 1 causes 1 effects 1
maneuver "Hall" cause event 1,2 of 2,0,12 count 2 remote 0 flags 0
maneuver "Hall" effect command 16782400 on 1,2,7 delay 5
maneuver "Off" cause event 1,2 of 2,0,7 count 1 remote 0 flags 0
maneuver "Off" effect command 16782400 on 1,1,8 delay 30
maneuver "Off" or flags 0 causes 1 effects 1
panel 0 "Main [B]"
vmodule 0 "vm" flags 1
vmodule 3 "latch" flags 28 logs display starts on init
zone 0/1 "[1]" area 0 flags 1
zone 0/12 "{x}" area 3 flags 3
zone 0/7 "off" area 3 flags 0)x";

// A summary with whole lines replaced (by nothing: dropped), sorted again as a summary is;
// each line replaced must be there once.
QByteArray withLines(const char *installation, const QList<QPair<QByteArray, QByteArray>> &changes)
{
    QList<QByteArray> lines = QByteArray(installation).split('\n');
    for (const auto &[from, to] : changes) {
        if (lines.count(from) != 1)
            violated("a known installation's line to replace is not there once", from);
        lines.removeOne(from);
        if (!to.isEmpty())
            lines << to;
    }
    std::sort(lines.begin(), lines.end());
    return lines.join('\n');
}

// typed_cells: the sample with its rule's logic never set, its cause's event reset (subtype 0),
// its effect gone with the block's cells, and zone 1 holding bit 9 of its flag word; written
// by a build that carries the sounder flag and the sound options.
const QByteArray TypedCellsInstallation = withLines(
    SampleInstallation,
    { { R"(maneuver "Hall" and flags 1 causes 1 effects 1)", R"(maneuver "Hall" or flags 1 causes 1 effects 0)" },
      { R"(maneuver "Hall" cause event 1,2 of 2,0,12 count 2 remote 0 flags 0)",
        R"(maneuver "Hall" cause event 7,0 of 2,0,12 count 2 remote 0 flags 0)" },
      { R"(maneuver "Hall" effect command 16782400 on 1,2,7 delay 5)", QByteArray() },
      { R"(zone 0/1 "[1]" area 0 flags 1)", R"(zone 0/1 "[1]" area 0 flags 513)" } });

// zone_1000: the sample with zone 1 renumbered 1000 (0-based 999, the last a panel has), and
// the device that was in it moved with it.
const QByteArray Zone1000Installation = withLines(
    SampleInstallation,
    { { R"(device 0/0/1 "MCP hall" class 1 zone 1 flags 1)", R"(device 0/0/1 "MCP hall" class 1 zone 999 flags 1)" },
      { R"(zone 0/1 "[1]" area 0 flags 1)", R"(zone 0/999 "[1]" area 0 flags 1)" } });

// A workbook seed whose installation is known, with the panels it is imported over, and where
// it is known, how many entries the import names as left out.
struct KnownWorkbook
{
    const char *name;
    QList<QPair<int, const char *>> panels;
    QByteArray installation;
    int leftOut = -1;
};

// A project file's installation as the seeds' workbooks hold it: written by an earlier build,
// they keep neither a device's sounder flag nor an effect's sound options (the sample's are
// tone, volume and flash bits of the command word), and are read as they were then.
QByteArray asWorkbookHoldsIt(const char *installation)
{
    static const QRegularExpression sounderDevice(QStringLiteral("^(device .*) flags 5$"),
                                                  QRegularExpression::MultilineOption);
    return QString::fromUtf8(installation).replace(sounderDevice, QStringLiteral("\\1 flags 1")).toUtf8()
        .replace("command 16782400", "command 16777216");
}

// blank_label_values: the sample without its effect, whose block lost its label: the last
// block of the row, whose values a reader must not take for a cause's.
const QByteArray BlankLabelInstallation = withLines(
    asWorkbookHoldsIt(SampleInstallation).constData(),
    { { R"(maneuver "Hall" and flags 1 causes 1 effects 1)", R"(maneuver "Hall" and flags 1 causes 1 effects 0)" },
      { R"(maneuver "Hall" effect command 16777216 on 1,2,7 delay 5)", QByteArray() } });

// escapes: "MCP_x00e9__x005F_x00e9_" in the cell is the description "MCP\u00e9_x00e9_".
const QByteArray EscapesInstallation =
    withLines(asWorkbookHoldsIt(SampleInstallation).constData(),
              { { R"(device 0/0/1 "MCP hall" class 1 zone 1 flags 1)", "device 0/0/1 \"MCP\xc3\xa9_x00e9_\" class 1 zone 1 flags 1" } });

const KnownWorkbook KnownWorkbooks[] = {
    { "fuzz_facility_workbook/sample", { { 0, "Main [B]" } }, asWorkbookHoldsIt(SampleInstallation) },
    { "fuzz_facility_workbook/two_panels", { { 0, "Main [B]" }, { 1, "Second" } },
      asWorkbookHoldsIt(TwoPanelsInstallation) },
    { "fuzz_facility_workbook/three_panels", { { 0, "Main [B]" }, { 1, "Second" }, { 31, "Last" } },
      asWorkbookHoldsIt(ThreePanelsInstallation) },
    { "fuzz_facility_workbook/disabled_elements", { { 0, "Main [B]" } }, asWorkbookHoldsIt(DisabledInstallation) },
    // The rule on the absent device is removed, the cleared block and the empty rows passed over.
    { "fuzz_facility_workbook/rule_on_absent_element", { { 0, "Main [B]" } }, asWorkbookHoldsIt(SampleInstallation) },
    { "fuzz_facility_workbook/cleared_rule_block", { { 0, "Main [B]" } }, asWorkbookHoldsIt(SampleInstallation) },
    { "fuzz_facility_workbook/empty_rows", { { 0, "Main [B]" } }, asWorkbookHoldsIt(SampleInstallation) },
    { "fuzz_facility_workbook/typed_cells", { { 0, "Main [B]" } }, TypedCellsInstallation },
    { "fuzz_facility_workbook/zone_1000", { { 0, "Main [B]" } }, Zone1000Installation },
    // Hidden cells alone make no row: nothing is left out.
    { "fuzz_facility_workbook/hidden_cells_only", { { 0, "Main [B]" } }, asWorkbookHoldsIt(SampleInstallation), 0 },
    { "fuzz_facility_workbook/blank_label_values", { { 0, "Main [B]" } }, BlankLabelInstallation, 1 },
    { "fuzz_facility_workbook/escapes", { { 0, "Main [B]" } }, EscapesInstallation, 0 },
};

// An imported installation, exported and imported again, must come back the same.
void checkExportedAgain(const QByteArray &seed)
{
    const QByteArray imported = installationText();
    const QByteArray what = seed.isEmpty() ? imported : seed + "\n" + imported;
    const QByteArray exported = exportWorkbook();
    if (exported.isEmpty())
        violated("an imported installation could not be exported", what);
    if (import(exported) != XlsxMgr::Ok)
        violated("an exported workbook was refused", what);
    const QByteArray again = installationText();
    if (again != imported)
        violated("an exported workbook imported again differs", what + "\n---\n" + again);
}

// The sample installations exported and imported again without an edit, over their panels
// alone, give back every value they hold.
void checkUnchangedRoundTrips()
{
    const std::pair<void (*)(), const char *> installations[] = { { buildSampleInstallation, SampleInstallation },
                                                                  { buildDisabledInstallation, DisabledInstallation } };
    for (const auto &[build, expected] : installations) {
        build();
        const QByteArray exported = exportWorkbook();
        EntityManager::instance()->clear();
        EntityManager::instance()->addEntity(new Facility(0, "Site \"North\""), false);
        EntityManager::instance()->addEntity(new Panel(0, "Main [B]", 1), false);
        if (import(exported) != XlsxMgr::Ok)
            violated("an unedited workbook was refused", expected);
        requireInstallation(expected, "an unedited workbook imported otherwise than its installation", "round trip");
    }
}

void checkKnownWorkbooks()
{
    for (const KnownWorkbook &known : KnownWorkbooks) {
        clearInstallation();
        EntityManager *store = EntityManager::instance();
        store->addEntity(new Facility(0, "Site \"North\""), false);
        for (const auto &[number, name] : known.panels)
            store->addEntity(new Panel(number, QString::fromUtf8(name), 1), false);
        QStringList leftOut;
        if (import(zipOf(partsOf(namedSeed(known.name))), &leftOut) != XlsxMgr::Ok)
            violated("a known workbook was refused", known.name);
        if (known.leftOut >= 0 && leftOut.size() != known.leftOut)
            violated("a known workbook named otherwise what it left out",
                     QByteArray(known.name) + "\n" + leftOut.join(QLatin1Char('\n')).toUtf8());
        requireInstallation(known.installation.constData(), "a known workbook imported otherwise than its installation",
                            known.name);
        checkExportedAgain(known.name);
    }
}

// A hash of the whole input seeds a generated installation: its unedited workbook, imported
// over its panels alone, must give it back but for member order and rule numbers.
void checkGeneratedWorkbook(const uint8_t *data, size_t size)
{
    quint64 seed = 0;
    if (!seedOf(data, size, &seed))
        return;
    generateInstallation(seed);
    const QByteArray before = workbookComparable(installationDocument());
    const QByteArray named = "seed " + QByteArray::number(seed) + "\n" + installationText();
    const QByteArray exported = exportWorkbook();
    if (exported.isEmpty())
        violated("a generated installation could not be exported", named);
    keepOnlyFacilityAndPanels();
    if (import(exported) != XlsxMgr::Ok)
        violated("a generated installation's workbook was refused", named);
    const QByteArray after = workbookComparable(installationDocument());
    if (after != before)
        violated("a generated installation's workbook imported otherwise", named + "\n---\n" + after);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    application();
    if (qgetenv("VYR_FUZZ_SAMPLE") == "disabled")
        buildDisabledInstallation();
    else
        buildSampleInstallation();
    writeSampleIfAsked(exportWorkbook());
    checkUnchangedRoundTrips();
    checkKnownWorkbooks();
    // generated_group_of_no_member_kind: a seed whose hash makes an installation holding a
    // group of a kind no element can be a member of, which its workbook must give back.
    const QByteArray generated = namedSeed("fuzz_facility_workbook/generated_group_of_no_member_kind");
    generateInstallation(seedOf(generated));
    if (!holdsGroupOfNoMemberKind())
        violated("the generated seed makes no group of a kind no element can be a member of");
    checkGeneratedWorkbook(reinterpret_cast<const uint8_t *>(generated.constData()), size_t(generated.size()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    application();
    checkGeneratedWorkbook(data, size);
    buildSampleInstallation();
    const QByteArray before = installationText();

    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<QPair<QByteArray, QByteArray>> parts = partsOf(input);
    if (parts.isEmpty())
        return -1;
    const QByteArray zip = zipOf(parts);
    // The reader on its own: a failure always says why.
    xlsxread::Workbook cells;
    QString error;
    const bool read = xlsxread::fromBytes(zip, &cells, &error);
    if (!read && error.isEmpty())
        violated("the workbook reader failed without a reason", input);
    const XlsxMgr::Status status = import(zip);
    if (!read && status == XlsxMgr::Ok)
        violated("a workbook the reader refused was imported", input);
    if (status != XlsxMgr::Ok) {
        if (installationText() != before)
            violated("a workbook not imported changed the installation", input);
        return 0;
    }

    checkExportedAgain(QByteArray());
    return 0;
}
