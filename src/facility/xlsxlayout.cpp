/*
 * Defines the installation workbook's fixed layout of sheets and columns, and the text forms that
 * the export writes into cells and the import reads back. Most values come as a pair: a ...Text
 * function that builds the cell text and a ...From function that parses it. The parser returns
 * false for any text it cannot give back whole. Cells that name a drop-down entry are matched
 * through listIndex, which ignores case and surrounding spaces and refuses a text that matches two
 * entries. Event, effect and class names come from ManeuverManager and Device in the current
 * language, so they are read back only in the language they were written in. The static_asserts
 * tie each sheet's column enum to the bounds filelimits uses when reading a workbook.
 */
#include "facility/xlsxlayout.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "core/defines.h"
#include "core/filelimits.h"
#include "entities/device.h"
#include "entities/entity.h"
#include "entities/group.h"
#include "maneuvers/cause.h"
#include "maneuvers/effect.h"
#include "maneuvers/maneuver.h"
#include "maneuvers/maneuvermanager.h"
#include "maneuvers/rulerecords.h"

namespace xlsxlayout {

// The bounds a workbook is read within count these columns.
static_assert(filelimits::workbook::DeviceColumns == device::Composite + 1);
static_assert(filelimits::workbook::ZoneColumns == zone::Flags + 1);
static_assert(filelimits::workbook::AreaColumns == area::Flags + 1);
static_assert(filelimits::workbook::VModuleColumns == vmodule::Groups + 1);
static_assert(filelimits::workbook::GroupColumns == group::Flags + 1);
static_assert(filelimits::workbook::ManeuverColumns == maneuver::Flags + 1);
// The rule blocks start right after the maneuver's own columns: Flags is column 4, so its count of
// 5 is also the first block's 0-based column.
static_assert(filelimits::workbook::ManeuverColumns == FirstBlockColumn);
static_assert(filelimits::workbook::BlockColumns == BlockWidth);

const QList<Sheet> &sheets()
{
    // Shared by the Zones, Areas, Virtual modules and Maneuvers sheets. It is hidden and marked as
    // added later, so a column map written before this column existed still reads.
    static const Column flagsColumn{QT_TRANSLATE_NOOP("XlsxMgr", "Flags"), 15, true, true};
    // This is a function-local static, built once on the first call, so the returned reference and
    // the pointers sheet() hands out stay valid. The list is in workbook order, which puts
    // VModules (id 4) before Groups (id 3), so a position in the list is not a SheetId.
    static const QList<Sheet> all{
        {Devices, QT_TRANSLATE_NOOP("XlsxMgr", "Devices"),
         {{QT_TRANSLATE_NOOP("XlsxMgr", "Panel"), 15}, {QT_TRANSLATE_NOOP("XlsxMgr", "Loop"), 15},
          {QT_TRANSLATE_NOOP("XlsxMgr", "Id"), 15}, {QT_TRANSLATE_NOOP("XlsxMgr", "Type"), 15},
          {QT_TRANSLATE_NOOP("XlsxMgr", "Disabled"), 15}, {QT_TRANSLATE_NOOP("XlsxMgr", "Description"), 40},
          {QT_TRANSLATE_NOOP("XlsxMgr", "Zone"), 15}, {QT_TRANSLATE_NOOP("XlsxMgr", "Groups"), 30},
          {QT_TRANSLATE_NOOP("XlsxMgr", "Composite"), 15, true}}},
        {Zones, QT_TRANSLATE_NOOP("XlsxMgr", "Zones"),
         {{QT_TRANSLATE_NOOP("XlsxMgr", "Panel"), 15}, {QT_TRANSLATE_NOOP("XlsxMgr", "Id"), 15},
          {QT_TRANSLATE_NOOP("XlsxMgr", "Disabled"), 15}, {QT_TRANSLATE_NOOP("XlsxMgr", "In test"), 15},
          {QT_TRANSLATE_NOOP("XlsxMgr", "Description"), 40}, {QT_TRANSLATE_NOOP("XlsxMgr", "Area"), 15},
          {QT_TRANSLATE_NOOP("XlsxMgr", "Groups"), 30}, flagsColumn}},
        {Areas, QT_TRANSLATE_NOOP("XlsxMgr", "Areas"),
         {{QT_TRANSLATE_NOOP("XlsxMgr", "Id"), 15}, {QT_TRANSLATE_NOOP("XlsxMgr", "Disabled"), 15},
          {QT_TRANSLATE_NOOP("XlsxMgr", "In test"), 15}, {QT_TRANSLATE_NOOP("XlsxMgr", "Description"), 40},
          {QT_TRANSLATE_NOOP("XlsxMgr", "Groups"), 30}, flagsColumn}},
        {VModules, QT_TRANSLATE_NOOP("XlsxMgr", "Virtual modules"),
         {{QT_TRANSLATE_NOOP("XlsxMgr", "Id"), 15}, {QT_TRANSLATE_NOOP("XlsxMgr", "Description"), 40},
          {QT_TRANSLATE_NOOP("XlsxMgr", "Disabled"), 15}, {QT_TRANSLATE_NOOP("XlsxMgr", "Reset on rearm"), 25},
          {QT_TRANSLATE_NOOP("XlsxMgr", "Create logs"), 15},
          {QT_TRANSLATE_NOOP("XlsxMgr", "Display on main screen"), 25},
          {QT_TRANSLATE_NOOP("XlsxMgr", "Activate on initialization"), 25}, flagsColumn,
          {QT_TRANSLATE_NOOP("XlsxMgr", "Groups"), 30, false, true}}},
        {Groups, QT_TRANSLATE_NOOP("XlsxMgr", "Groups"),
         {{QT_TRANSLATE_NOOP("XlsxMgr", "Id"), 15}, {QT_TRANSLATE_NOOP("XlsxMgr", "Disabled"), 15},
          {QT_TRANSLATE_NOOP("XlsxMgr", "Description"), 40}, {QT_TRANSLATE_NOOP("XlsxMgr", "Type"), 15, true},
          {QT_TRANSLATE_NOOP("XlsxMgr", "Items"), 15, true}, flagsColumn}},
        {Maneuvers, QT_TRANSLATE_NOOP("XlsxMgr", "Maneuvers"),
         {{QT_TRANSLATE_NOOP("XlsxMgr", "Panel"), 15}, {QT_TRANSLATE_NOOP("XlsxMgr", "Logic operation"), 15},
          {QT_TRANSLATE_NOOP("XlsxMgr", "Description"), 40}, {QT_TRANSLATE_NOOP("XlsxMgr", "Disabled"), 15},
          flagsColumn}},
    };
    return all;
}

const Sheet *sheet(SheetId id)
{
    // The search goes by id rather than by index, because the list order differs from the enum
    // values; it returns null for an id no sheet has.
    for (const Sheet &s : sheets()) {
        if (s.id == id)
            return &s;
    }
    return nullptr;
}

QString translate(const char *text)
{
    // This uses the same context that QT_TRANSLATE_NOOP marks the headers and sheet names with, so
    // their source texts find their translations.
    return QCoreApplication::translate("XlsxMgr", text);
}

QString markerText(int sheetId, int columnId)
{
    // For example, sheet 3 and column 4 give "3.4".
    return QStringLiteral("%1.%2").arg(sheetId).arg(columnId);
}

namespace {

constexpr QChar HiddenSeparator = u';';
// The command word's bits below the action.
constexpr quint32 FieldsMask = (quint32(1) << Effect::TypeStart) - 1;

// For example, {2,1} gives "2,1". An empty list gives an empty text, which numberListFrom reads
// back as an empty list.
QString numberList(const QList<int> &numbers)
{
    QStringList parts;
    for (int n : numbers)
        parts << QString::number(n);
    return parts.join(QLatin1Char(','));
}

// Whole numbers joined by commas, each read exactly; an empty text is an empty list.
bool numberListFrom(const QString &text, QList<int> *numbers)
{
    QList<int> read;
    if (!text.trimmed().isEmpty()) {
        // Each part must convert on its own, so "1,,2" or a trailing comma fails on its empty
        // part. *numbers is written only once every part has converted.
        for (const QString &part : text.split(QLatin1Char(','))) {
            bool ok = false;
            read << part.trimmed().toInt(&ok);
            if (!ok)
                return false;
        }
    }
    *numbers = read;
    return true;
}

} // namespace

QString flagsWordText(quint32 flags)
{
    // The active bit is cleared, so a simulation that happens to be running at export time never
    // reaches the file.
    return QString::number(flags & ~(quint32(1) << Entity::activeBit));
}

bool flagsWordFrom(const QString &text, quint32 *flags)
{
    int word = 0;
    // The word is parsed as an unsigned 32-bit value, so every bit pattern the writer can give
    // reads back.
    if (!ruleWordFrom(text, &word))
        return false;
    *flags = quint32(word) & ~(quint32(1) << Entity::activeBit);
    return true;
}

BlockLayout blockLayout(bool mapNamesFlags)
{
    if (mapNamesFlags)
        return BlockLayout();
    // Earlier layout: the blocks start at column 4, right after Disabled. Each is 5 shown cells
    // wide and carries no hidden cell, so isHiddenCell is false for every column.
    return BlockLayout{maneuver::Disabled + 1, BlockShownCells, false};
}

QString ruleWordText(int flags)
{
    // The value is written as unsigned, so a word with its top bit set round-trips: -1 is written
    // as "4294967295", and ruleWordFrom reads that back as -1 through its int cast.
    return QString::number(quint32(flags));
}

bool ruleWordFrom(const QString &text, int *flags)
{
    bool ok = false;
    const quint32 word = text.trimmed().toUInt(&ok);
    if (!ok)
        return false;
    *flags = int(word);
    return true;
}

bool carriesRemote(int sourceType)
{
    return EntitySource::isTopLevelType(sourceType);
}

QString causeWordText(int flags, int sourceType, int remote)
{
    // Left out where the import derives the same remote without it.
    const bool written = sourceType == Defines::PANEL || (carriesRemote(sourceType) ? remote != 0 : remote < 0);
    // Examples with flags 5: an area with remote 0 gives "5", an area with remote 2 gives "5;2", a
    // device with remote -1 gives "5;-1", and a panel with remote 0 gives "5;0".
    if (!written)
        return ruleWordText(flags);
    return ruleWordText(flags) + QLatin1Char(';') + QString::number(remote);
}

bool causeRemoteFrom(const CauseWord &word, int sourceType, int placedRemote, int *remote)
{
    *remote = word.hasRemote ? word.remote : placedRemote;
    // -1 stands for the rules' own panel as 0 does.
    return !word.hasRemote || carriesRemote(sourceType) || qMax(word.remote, 0) == placedRemote;
}

bool causeWordFrom(const QString &text, CauseWord *word)
{
    // The flags come before an optional ";remote". A text such as "5;2;1" has three parts and is
    // refused.
    const QStringList parts = text.split(QLatin1Char(';'));
    if (parts.size() > 2 || !ruleWordFrom(parts.at(0), &word->flags))
        return false;
    word->remote = 0;
    // The remote stays 0 unless the second part is present; that part must be a whole number that
    // RuleRecords::remoteStored accepts.
    word->hasRemote = parts.size() == 2;
    if (!word->hasRemote)
        return true;
    bool ok = false;
    word->remote = parts.at(1).trimmed().toInt(&ok);
    return ok && RuleRecords::remoteStored(word->remote);
}

namespace {
const QLatin1String AbsentPrefix("none:");
}

QString absentManeuverText(int number)
{
    // For example, maneuver 7 gives "none:7".
    return AbsentPrefix + QString::number(number);
}

bool absentManeuverFrom(const QString &text, int *number)
{
    const QString trimmed = text.trimmed();
    // The prefix is matched after trimming and with case kept. The number must lie in 0 to
    // MAX_MANEUVERS - 1.
    if (!trimmed.startsWith(AbsentPrefix))
        return false;
    bool ok = false;
    const int n = trimmed.mid(AbsentPrefix.size()).toInt(&ok);
    if (!ok || n < 0 || n >= Defines::MAX_MANEUVERS)
        return false;
    *number = n;
    return true;
}

QString deviceHiddenText(const DeviceHidden &values)
{
    // For example, ctype {0,0}, flags 5, ttype {0,0} and class 6 give "0,0;5;0,0;6". The flags go
    // through flagsWordText, so the active bit is never written.
    return numberList(values.ctype) + HiddenSeparator + flagsWordText(values.flags) + HiddenSeparator
        + numberList(values.ttype) + HiddenSeparator + QString::number(values.deviceClass);
}

bool isDeviceHiddenText(const QString &text)
{
    // The old composite pair alone, such as "2,1", holds no ';', so any semicolon marks the newer
    // form.
    return text.contains(HiddenSeparator);
}

bool deviceHiddenFrom(const QString &text, DeviceHidden *values)
{
    const QStringList parts = text.split(HiddenSeparator);
    // Three parts is the form written without a class; deviceClass then stays at -1.
    if (parts.size() != 3 && parts.size() != 4)
        return false;
    // Values are parsed into a local copy, so *values is changed only when every part is valid.
    DeviceHidden read;
    if (!flagsWordFrom(parts.at(1), &read.flags) || !numberListFrom(parts.at(0), &read.ctype)
        || !numberListFrom(parts.at(2), &read.ttype))
        return false;
    if (parts.size() == 4) {
        bool ok = false;
        read.deviceClass = parts.at(3).trimmed().toInt(&ok);
        // The class must be one of the range that deviceClassFrom also lists.
        if (!ok || read.deviceClass < Defines::ELEMENTARY_TYPE_EMPTY || read.deviceClass > Defines::ELEMENTARY_TYPE_INPUT_OUTPUT)
            return false;
    }
    *values = read;
    return true;
}

QString groupItemsText(const Group &group)
{
    // The members are taken from the group's own JSON under "ent", so the cell holds the same list
    // a project file does. A group with no members gives an empty cell rather than "[]".
    const QJsonArray members = group.toJson().object().value(QLatin1String("ent")).toArray();
    return members.isEmpty() ? QString() : QString::fromUtf8(QJsonDocument(members).toJson(QJsonDocument::Compact));
}

bool groupItemsFrom(const QString &text, int groupId, int type, QStringList *sources, QString *why)
{
    const QString trimmed = text.trimmed();
    // The output is cleared first, so every return leaves either nothing or a complete list.
    sources->clear();
    if (trimmed.isEmpty())
        return true;
    // Text that does not start with '[' is treated as an earlier build's bare number list.
    if (!trimmed.startsWith(QLatin1Char('['))) {
        QList<int> numbers;
        if (!numberListFrom(trimmed, &numbers)) {
            *why = QStringLiteral("neither a member list nor numbers");
            return false;
        }
        // Devices and zones are numbered within their loop or panel: the number alone does
        // not say which one was meant.
        if (type != Defines::AREA && type != Defines::VIRTUAL_MODULE)
            return true;
        // These numbers are 1-based while sources are 0-based: for an area, "3" becomes
        // EntitySource(AREA, 2).
        const int last = type == Defines::AREA ? Defines::MAX_AREAS : Defines::MAX_VMODULES;
        for (int n : numbers) {
            if (n < 1 || n > last) {
                *why = QStringLiteral("member %1 is not a number from 1 to %2").arg(n).arg(last);
                // This drops the members already added, so a refused cell gives no partial list.
                sources->clear();
                return false;
            }
            *sources << EntitySource(Defines::EntityType(type), n - 1).toString();
        }
        return true;
    }
    QJsonParseError error;
    const QJsonDocument list = QJsonDocument::fromJson(trimmed.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !list.isArray()) {
        *why = QStringLiteral("no member list");
        return false;
    }
    // Read as a project file's group is, so the members are checked as there.
    const Group read(QJsonObject{{QStringLiteral("group"), groupId},
                                 {QStringLiteral("type"), type},
                                 {QStringLiteral("ent"), list.array()}});
    *why = read.invalidReason();
    // An empty reason from invalidReason means the group read as valid.
    if (!why->isEmpty())
        return false;
    *sources = read.getMemberSources();
    return true;
}

namespace {

bool effectFieldsFrom(const QString &text, int *fields)
{
    // An empty cell reads as 0, which is how an earlier build wrote fields of 0.
    if (text.trimmed().isEmpty()) {
        *fields = 0;
        return true;
    }
    bool ok = false;
    const quint32 n = text.trimmed().toUInt(&ok);
    // A number with any bit at or above TypeStart is refused, so an action cannot enter through
    // the fields part.
    if (!ok || (n & ~FieldsMask) != 0)
        return false;
    *fields = int(n);
    return true;
}

} // namespace

QString effectWordText(int command)
{
    const QString fields = QString::number(quint32(command) & FieldsMask);
    // The action is the command's bits from TypeStart upward.
    const int action = int(quint32(command) >> Effect::TypeStart);
    // The action cell shows the named ones; any other is kept here, or it would be lost.
    if (!ManeuverManager::instance()->effectEvtToString(action, -1, false).isEmpty())
        return fields;
    // With fields 0 and an action that has no text, such as 8, this gives "0;8".
    return fields + HiddenSeparator + QString::number(action);
}

bool effectWordFrom(const QString &text, EffectWord *word)
{
    const QStringList parts = text.split(HiddenSeparator);
    EffectWord read;
    // At most one separator is allowed. An empty first part reads as fields 0, and the action
    // stays -1 without a second part.
    if (parts.size() > 2 || !effectFieldsFrom(parts.at(0), &read.fields))
        return false;
    if (parts.size() == 2) {
        bool ok = false;
        read.action = parts.at(1).trimmed().toInt(&ok);
        // The action must fit in Effect::TypeLength bits.
        if (!ok || read.action < 0 || read.action >= (1 << Effect::TypeLength))
            return false;
    }
    *word = read;
    return true;
}

QString groupTypeText(int type)
{
    return QString::number(type);
}

bool groupTypeFrom(const QString &text, int *type)
{
    bool ok = false;
    // Any whole number is accepted, with no range check, because the cell keeps a kind as the file
    // or panel gave it.
    const int read = text.trimmed().toInt(&ok);
    if (!ok)
        return false;
    *type = read;
    return true;
}

QString causeEventText(const QList<int> &event)
{
    if (event.size() == 2) {
        const ManeuverManager *rules = ManeuverManager::instance();
        // A subtype without a text of its own is written as numbers, which say which it is.
        const bool worded = event.at(1) == -1 || !rules->causeEvtToString(event.at(0), event.at(1), false).isEmpty();
        const QString text = rules->causeEvtToString(event.at(0), event.at(1), true);
        QList<int> back;
        // The text is used only if causeEventFrom turns it back into the same list. Texts that
        // would read back as another event, for example two subtypes sharing one text, fall back
        // to numbers.
        if (worded && causeEventFrom(text, &back) && back == event)
            return text;
    }
    // Lists of any other size, and pairs that did not round-trip, become numbers: {1,0,2} gives
    // "[1,0,2]". An empty list gives "[]", which causeEventFrom refuses.
    return QLatin1Char('[') + numberList(event) + QLatin1Char(']');
}

namespace {

// The key of the event the cell names among the texts of kind (0 causes, 1 effects): the
// types' own texts for type -1, else the subtypes' texts of type.
int eventFrom(int kind, const QString &cell, int type)
{
    const ManeuverManager *rules = ManeuverManager::instance();
    const QStringList entries = rules->getEvtStrings(kind, type, false);
    // An unmatched or ambiguous cell gives -1 here without consulting evtFromString.
    const int index = listIndex(cell, entries);
    return index < 0 ? -1 : rules->evtFromString(kind, entries.at(index), type);
}

} // namespace

int listIndex(const QString &cell, const QStringList &entries)
{
    const QString typed = cell.trimmed();
    int found = -1;
    for (int i = 0; i < entries.size(); ++i) {
        // Entries are trimmed too, so a list entry with stray spaces still matches.
        if (typed.compare(entries.at(i).trimmed(), Qt::CaseInsensitive) != 0)
            continue;
        // Two entries alike but for case or spaces: the cell does not say which.
        if (found >= 0)
            return -1;
        found = i;
    }
    return found;
}

bool yesNoFrom(const QString &cell, const QString &yes, const QString &no, bool *value)
{
    // A switch left blank (a row the installer added, a group's Disabled cell) has always
    // read as "no".
    if (cell.trimmed().isEmpty()) {
        *value = false;
        return true;
    }
    // A spreadsheet program's boolean cell reads as "true" or "false" (see xlsxread).
    const int index = listIndex(cell, {yes, no, QStringLiteral("true"), QStringLiteral("false")});
    if (index < 0)
        return false;
    *value = index % 2 == 0;
    return true;
}

bool deviceClassFrom(const QString &cell, int *deviceClass)
{
    QStringList texts;
    // The texts are listed in class order, so a match at index i is class ELEMENTARY_TYPE_EMPTY +
    // i.
    for (int c = Defines::ELEMENTARY_TYPE_EMPTY; c <= Defines::ELEMENTARY_TYPE_INPUT_OUTPUT; ++c)
        texts << Device::classToString(c);
    const int index = listIndex(cell, texts);
    if (index < 0)
        return false;
    *deviceClass = Defines::ELEMENTARY_TYPE_EMPTY + index;
    return true;
}

QString logicNotText(bool logicNot)
{
    // A cause that is not negated writes an empty cell.
    return logicNot ? QStringLiteral("NOT") : QString();
}

bool logicNotFrom(const QString &cell, bool *logicNot)
{
    // An empty cell matches entry 0 and reads as not negated; "not" in any case reads as negated.
    const int index = listIndex(cell, {logicNotText(false), logicNotText(true)});
    if (index < 0)
        return false;
    *logicNot = index == 1;
    return true;
}

int effectTypeFrom(const QString &cell)
{
    // Kind 1 selects the effect texts, and type -1 selects the types' own texts rather than a
    // type's subtypes.
    return eventFrom(1, cell, -1);
}

bool causeEventFrom(const QString &cell, QList<int> *event)
{
    const QString text = cell.trimmed();
    // "[]" names no event: such a cause would never fire.
    if (text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']')))
        return numberListFrom(text.mid(1, text.size() - 2), event) && !event->isEmpty();
    // The text is split at the first colon: the part before it names the type and the part after
    // it names the subtype within that type.
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    const int type = eventFrom(0, colon < 0 ? text : text.left(colon), -1);
    if (type < 0)
        return false;
    // A type alone, with no colon, means subtype -1, as causeEventText writes it.
    if (colon < 0) {
        *event = {type, -1};
        return true;
    }
    const QString subText = text.mid(colon + 1).trimmed();
    if (subText.isEmpty()) {
        // Only a subtype 0 without a text of its own was ever written this way.
        if (!ManeuverManager::instance()->causeEvtToString(type, 0, false).isEmpty())
            return false;
        *event = {type, 0};
        return true;
    }
    // The subtype text is looked up only in the chosen type's list, so the same text under another
    // type cannot match.
    const int subType = eventFrom(0, subText, type);
    if (subType < 0)
        return false;
    *event = {type, subType};
    return true;
}

QString logicText(int maneuverType)
{
    if (maneuverType == Maneuver::And)
        return QStringLiteral("AND");
    // Any type other than And and Unconfigured is written as "OR".
    return maneuverType == Maneuver::Unconfigured ? QString() : QStringLiteral("OR");
}

bool logicFrom(const QString &text, int *maneuverType)
{
    // In the order of the sheet's list, then the text of a logic never set.
    static const int types[] = {Maneuver::Or, Maneuver::And, Maneuver::Unconfigured};
    // Unconfigured's text is empty, so a blank cell reads as Unconfigured, while "and" or "or" in
    // any case match the first two entries.
    const int index = listIndex(text, {logicText(types[0]), logicText(types[1]), logicText(types[2])});
    if (index < 0)
        return false;
    *maneuverType = types[index];
    return true;
}

} // namespace xlsxlayout
