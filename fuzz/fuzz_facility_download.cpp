// The readers of download answers: each input line is one answer to one of the download's
// read commands, chosen by the line's first character (D device, followed by the hex digit of
// the loop read, none for loop 0; Z zone, A area, G group,
// V virtual module, C cause, E effect, M maneuver, 0-5 a settings block; any other: device),
// followed by the answer's JSON. The answers are read into an empty installation as a
// finished download reads them: the facility's own settings, which no answer carries, stay;
// answers an installation cannot keep leave the installation as it was.
//
// Besides "no crash": the sample installation's own answers read back as that installation,
// and what any answers left in the installation, saved as a project file and read back,
// gives the same installation.
//
// At start, the named answers must read as the installations written from their content.
//
// Seeds: fuzz/seeds/fuzz_facility_download, the sample installation's upload records given
// back as answers (VYR_FUZZ_WRITE_SAMPLE); zones_past_255 answers by hand with zone numbers
// past a byte, in devices, zones, groups and a cause, and a device on a second loop;
// effect_delay_601 a small installation, with its settings blocks, whose one effect is a second
// past the longest delay; refused_* that installation with one answer that cannot be kept
// exactly (the refused rows of the readers' tables: a null settings block, null rule flags, a
// device address sent as text, a count of 0 after an answer, a read closed twice, a null
// record, a device in the zone past the last, a rule naming no element, ...);
// rules_closed_without_count zones_past_255 without rules, each rule table closed by a bare "ack".
#include "comm/commandcatalogue.h"
#include "support/installation.h"

#include <QJsonArray>
#include <QList>
#include <memory>

#include <cctype>
#include <cstddef>
#include <cstdint>

using namespace fuzzsupport;

namespace {

const QByteArray Kinds("DZAGVCEM");

struct Download
{
    Download()
    {
        for (int loop = 0; loop < Defines::MAX_LOOPS; ++loop)
            read(new CommandGetDevice(loop, 0, 0, Defines::MAX_DEVICES, false));
        read(new CommandGetZone(0, 0, Defines::MAX_ZONES, false));
        read(new CommandGetArea(0, 0, Defines::MAX_AREAS, false));
        read(new CommandGetGroup(0, 0, Defines::MAX_GROUPS, false));
        read(new CommandGetVm(0, Defines::MAX_VMODULES, false));
        read(new CommandGetCause(0, 0, Defines::MAX_CAUSES, false));
        read(new CommandGetEffect(0, 0, Defines::MAX_EFFECTS, false));
        read(new CommandGetManeuver(0, 0, Defines::MAX_MANEUVERS, false));
        for (const QString &key : Panel::getSlotKeys())
            read(new CommandGetSlot(key));
    }

    void read(Command *cmd)
    {
        cmd->setSeq(int(owned.size()) + 1);
        cmd->buildRequest();
        owned.emplace_back(cmd);
    }

    // The command a line's first character names; a device line's loop is the hex digit
    // after its "D" (loop 0 without one).
    Command *target(char c, int loop) const
    {
        if (c >= '0' && c <= '5')
            return owned.at(size_t(Loops + 7 + (c - '0'))).get();
        const qsizetype kind = Kinds.indexOf(c);
        return owned.at(size_t(kind <= 0 ? loop : kind + Loops - 1)).get();
    }

    static constexpr int Loops = Defines::MAX_LOOPS;
    QList<Command *> entities() const { return range(0, Loops + 4); }
    QList<Command *> rules() const { return range(Loops + 4, Loops + 7); }
    QList<Command *> blocks() const { return range(Loops + 7, Loops + 13); }

    QList<Command *> range(int from, int to) const
    {
        QList<Command *> list;
        for (int i = from; i < to; ++i)
            list << owned.at(size_t(i)).get();
        return list;
    }

    std::vector<std::unique_ptr<Command>> owned;
};

// The sample installation as answers: each upload record, as the panel would give it back
// in a partial answer, and each bulk read closed by its final answer with the count.
QByteArray sampleAnswers()
{
    QByteArray out;
    QList<Command *> uploads;
    EntityManager::instance()->entitiesToCommands(uploads);
    ManeuverManager::instance()->maneuversToCommands(uploads);
    char previous = 0;
    int previousLoop = -1;
    int count = 0;
    const auto close = [&out, &previous, &previousLoop, &count] {
        if (previous)
            out += previous + (previousLoop >= 0 ? QByteArray::number(previousLoop, 16) : QByteArray()) + QJsonDocument(QJsonObject{ { "ack", 1 }, { "bulk", count } }).toJson(QJsonDocument::Compact) + '\n';
        count = 0;
    };
    for (Command *cmd : uploads) {
        QJsonObject answer = cmd->payload().object();
        const QString key = answer.keys().value(0);
        const char kind = key == "device" ? 'D' : key == "zone" ? 'Z' : key == "area" ? 'A' : key == "group" ? 'G'
                        : key == "vmodule" ? 'V' : key == "cause" ? 'C' : key == "effect" ? 'E' : 'M';
        const int loop = kind == 'D' ? answer.value("device").toObject().value("address").toArray().at(0).toInt() : -1;
        if (kind != previous || loop != previousLoop)
            close();
        previous = kind;
        previousLoop = loop;
        ++count;
        answer.insert("prt", 1);
        out += kind + (loop >= 0 ? QByteArray::number(loop, 16) : QByteArray())
             + QJsonDocument(answer).toJson(QJsonDocument::Compact) + '\n';
        delete cmd;
    }
    close();
    const QJsonObject slotBlocks = EntityManager::instance()->getPanel(0)->toJson().object().value("slots").toObject();
    const QStringList keys = Panel::getSlotKeys();
    for (int i = 0; i < keys.size(); ++i) {
        const QJsonObject answer{ { "ack", i + 11 }, { keys.at(i), slotBlocks.value(keys.at(i)) } };
        out += char('0' + i) + QJsonDocument(answer).toJson(QJsonDocument::Compact) + '\n';
    }
    return out;
}

// Reads input's answers as a finished download does; why they were refused, or nothing.
QString readDownload(const QByteArray &input)
{
    Download download;
    for (const QByteArray &line : input.split('\n')) {
        if (line.isEmpty())
            continue;
        const bool loopNamed = line.at(0) == 'D' && line.size() > 1 && std::isxdigit(uchar(line.at(1)));
        const int loop = loopNamed ? QByteArray(1, line.at(1)).toInt(nullptr, 16) : 0;
        const QJsonDocument answer = QJsonDocument::fromJson(line.mid(loopNamed ? 2 : 1));
        if (answer.isObject())
            download.target(line.at(0), loop)->processResponse(Json(answer.object()));
    }

    // Answers an installation cannot keep are refused whole: the installation stays as it was.
    QList<Command *> rules = download.rules();
    QString refusal = EntityManager::downloadFault(download.entities(), download.blocks());
    if (refusal.isEmpty())
        refusal = ManeuverManager::downloadFault(rules);
    if (!refusal.isEmpty())
        return refusal;
    EntityManager *store = EntityManager::instance();
    std::unique_ptr<Entity> facility(store->getFacility() ? store->getFacility()->clone() : nullptr);
    clearInstallation();
    if (facility)
        store->addEntity(facility.release(), false);
    store->entitiesFromCommands(download.entities());
    ManeuverManager::instance()->maneuversFromCommands(rules);
    store->slotsFromCommands(download.blocks());
    return QString();
}

// The sample's answers give the sample back: a reader that drops or alters what it was
// given fails here, whatever the fuzzer finds.
void checkSampleReadsBack()
{
    const QByteArray expected = installationText();
    readDownload(sampleAnswers());
    const QByteArray read = installationText();
    if (read != expected)
        violated("the sample installation's answers do not read back as the sample installation",
                 expected + "\n---\n" + read);
}

// The installation of zones_past_255, written from its answers.
const char *const ZonesPast255Installation = R"x(area 0 "Ground" flags 1
area 249 "Top" flags 3
device 0/0/1 "hall" class 1 zone 300 flags 1
device 0/1/250 "stairs" class 3 zone 999 flags 5
facility "Site "North""
group 0 "devices" type 1 flags 1 1,0,0,1 1,0,1,250
group 249 "zones" type 2 flags 1 2,0,300 2,0,999
maneuver "Roof" and flags 1 causes 1 effects 1
maneuver "Roof" cause event 1,2 of 2,0,999 count 1 remote 0 flags 0
maneuver "Roof" effect command 16782400 on 1,1,250 delay 0
panel 0 "Main [B]"
vmodule 249 "vm" flags 1
zone 0/300 "west" area 0 flags 1
zone 0/999 "roof" area 249 flags 3)x";

// The installation of rules_closed_without_count: zones_past_255's without its rules.
const char *const WithoutRulesInstallation = R"x(area 0 "Ground" flags 1
area 249 "Top" flags 3
device 0/0/1 "hall" class 1 zone 300 flags 1
device 0/1/250 "stairs" class 3 zone 999 flags 5
facility "Site "North""
group 0 "devices" type 1 flags 1 1,0,0,1 1,0,1,250
group 249 "zones" type 2 flags 1 2,0,300 2,0,999
panel 0 "Main [B]"
vmodule 249 "vm" flags 1
zone 0/300 "west" area 0 flags 1
zone 0/999 "roof" area 249 flags 3)x";

// An answer one past a limit refuses the whole download: the facility stays alone.
const char *const RefusedInstallation = R"x(facility "Site "North"")x";

// The refused seeds are small installations with their settings blocks, each with one answer
// that cannot be kept exactly: they must be refused for that answer, not for another.
const KnownInstallation KnownSeeds[] = {
    { "fuzz_facility_download/sample_answers", SampleInstallation, "" },
    { "fuzz_facility_download/zones_past_255", ZonesPast255Installation, "" },
    { "fuzz_facility_download/rules_closed_without_count", WithoutRulesInstallation, "" },
    { "fuzz_facility_download/effect_delay_601", RefusedInstallation,
      "Effect 1: its delay of 601 seconds is outside 0 to 600." },
    { "fuzz_facility_download/refused_two_records_in_one_answer", RefusedInstallation,
      "An answer to the reading of the zones cannot be kept: it holds 2 records at once (area, zone)." },
    { "fuzz_facility_download/refused_device_of_loop_4_in_loop_1", RefusedInstallation,
      "An answer to the reading of the devices of loop 1 cannot be kept: it gives a device of loop 4." },
    { "fuzz_facility_download/refused_effect_in_cause_read", RefusedInstallation,
      "An answer to the reading of the causes cannot be kept: it gives one of the effects." },
    { "fuzz_facility_download/refused_remote_1_5", RefusedInstallation,
      "Cause 1 cannot be kept: its remote panel is no whole number." },
    { "fuzz_facility_download/refused_device_flags_null", RefusedInstallation,
      "Device 1 of loop 1 of panel 1 cannot be kept: its flags word is no whole number from 0 to 4294967295." },
    { "fuzz_facility_download/refused_device_answered_twice", RefusedInstallation,
      "Device 1 of loop 1 of panel 1 cannot be kept: it is given twice." },
    { "fuzz_facility_download/refused_maneuver_type_255", RefusedInstallation,
      "Maneuver 1 cannot be kept: its type 255 is not one of those an installation knows." },
    { "fuzz_facility_download/refused_effect_without_cmd", RefusedInstallation,
      "Effect 1 cannot be kept: its command is missing." },
    { "fuzz_facility_download/refused_settings_block_null", RefusedInstallation,
      "The panel's settings block \"gui\" cannot be kept: its answer holds no such block." },
    { "fuzz_facility_download/refused_maneuver_flags_null", RefusedInstallation,
      "Maneuver 1 cannot be kept: its flags word is no whole number." },
    { "fuzz_facility_download/refused_cause_flags_null", RefusedInstallation,
      "Cause 1 cannot be kept: its flags word is no whole number." },
    { "fuzz_facility_download/refused_cause_without_element", RefusedInstallation,
      "Cause 1 cannot be kept: it names no element." },
    { "fuzz_facility_download/refused_effect_without_element", RefusedInstallation,
      "Effect 1 cannot be kept: it names no element." },
    { "fuzz_facility_download/refused_cause_event_empty", RefusedInstallation,
      "Cause 1 cannot be kept: it names no event." },
    { "fuzz_facility_download/refused_device_address_as_text", RefusedInstallation,
      "An answer to the reading of the devices cannot be kept: its device address is no list of whole numbers." },
    { "fuzz_facility_download/refused_count_zero_after_records", RefusedInstallation,
      "The last answer to the reading of the zones cannot be kept: it counts 0 answers, and 1 were sent." },
    { "fuzz_facility_download/refused_read_closed_twice", RefusedInstallation,
      "An answer to the reading of the zones cannot be kept: it comes after the answer that closes the reading." },
    { "fuzz_facility_download/refused_device_in_zone_1001", RefusedInstallation,
      "Device 1 of loop 1 of panel 1 cannot be kept: zone 1001 is outside 1 to 1000." },
    { "fuzz_facility_download/refused_device_record_null", RefusedInstallation,
      "An answer to the reading of the devices cannot be kept: its record is no object." },
    { "fuzz_facility_download/refused_zone_record_null", RefusedInstallation,
      "An answer to the reading of the zones cannot be kept: its record is no object." },
    { "fuzz_facility_download/refused_cause_record_null", RefusedInstallation,
      "An answer to the reading of the causes cannot be kept: its record is no object." },
};

// Each named seed's answers, read into an installation of the facility alone, give its
// installation, or are refused for their own reason.
void checkKnownAnswers()
{
    for (const KnownInstallation &known : KnownSeeds) {
        clearInstallation();
        EntityManager::instance()->addEntity(new Facility(0, "Site \"North\""), false);
        requireTold(readDownload(namedSeed(known.seed)), known);
        requireInstallation(known.installation, "known answers read otherwise than their installation", known.seed);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    application();
    checkKnownAnswers();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    application();
    static const bool sample = (buildSampleInstallation(), writeSampleIfAsked(sampleAnswers()), checkSampleReadsBack(), true);
    (void)sample;

    readDownload(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));

    checkSavedAndLoaded("a downloaded installation was refused once saved",
                        "a downloaded installation saved and read back differs");
    return 0;
}
