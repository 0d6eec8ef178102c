/*
 * Builds the installation workbook as plain values. Each of six sheet builders reads its entities
 * or maneuvers once, sets the sheet's name, headers, widths and hidden columns from the layout,
 * and keeps a fill function that writes one row's cells and validations through a SheetFiller.
 * Taking holds these sources and, on each step, fills up to RowsPerStep rows of the current sheet,
 * moving a finished sheet into its Workbook before going on to the next. The sheets come in a
 * fixed order: devices, zones, areas, virtual modules, groups, maneuvers. Texts and RuleTexts
 * translate each shared message once, so rows copy strings instead of translating them.
 */
#include "facility/xlsxplan.h"

#include <QDebug>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "core/defines.h"
#include "core/entitysource.h"
#include "core/json.h"
#include "core/languagemgr.h"
#include "core/tools.h"
#include "entities/area.h"
#include "entities/device.h"
#include "entities/entitymanager.h"
#include "entities/group.h"
#include "entities/vmodule.h"
#include "entities/zone.h"
#include "facility/xlsxlayout.h"
#include "maneuvers/cause.h"
#include "maneuvers/effect.h"
#include "maneuvers/maneuver.h"
#include "maneuvers/maneuvermanager.h"

namespace xlsxplan {

// The types Taking's sources hold: named, not anonymous, so that Taking::Sources and its
// fields have the same linkage.
namespace taking {

using xlsxlayout::translate;

// The translated texts of the validations, made once: a million validations share them.
struct Texts
{
    // Each field is translated when the Texts is built, in the language loaded at that moment, and
    // every cell and validation copies these strings instead of calling translate again.
    const QString yes = translate(QT_TRANSLATE_NOOP("XlsxMgr", "yes"));
    const QString no = translate(QT_TRANSLATE_NOOP("XlsxMgr", "no"));
    const QStringList yesNo {yes, no};
    const QString rangeTitle = translate(QT_TRANSLATE_NOOP("XlsxMgr", "Range"));
    const QString rangeError = translate(QT_TRANSLATE_NOOP("XlsxMgr", "Value is not in range"));
    const QString hintTitle = translate(QT_TRANSLATE_NOOP("XlsxMgr", "Hint"));
    const QString lengthError = translate(QT_TRANSLATE_NOOP("XlsxMgr", "Length exceeded"));
    const QString wrongValue = translate(QT_TRANSLATE_NOOP("XlsxMgr", "Wrong value selected"));
    // The number of groups an entity may name is fixed into this prompt once, not per cell.
    const QString groupsPrompt = translate(QT_TRANSLATE_NOOP("XlsxMgr", "Up to %1 comma separated values"))
                                     .arg(Defines::MAX_GROUPS_PER_ENTITY);

    // "1-n", "0-n" and "Up to n characters", one text per n.
    const QString &rangePrompt(int minimum, int maximum) const
    {
        // Only a minimum of 0 selects the zero-based text; every other minimum gets the text that
        // starts at 1.
        if (minimum == 0)
            return cached(fromZeroPrompts, maximum, QT_TRANSLATE_NOOP("XlsxMgr", "0-%1"));
        return cached(rangePrompts, maximum, QT_TRANSLATE_NOOP("XlsxMgr", "1-%1"));
    }
    const QString &lengthPrompt(int maximum) const
    {
        return cached(lengthPrompts, maximum, QT_TRANSLATE_NOOP("XlsxMgr", "Up to %1 characters"));
    }

private:
    // Translates and formats the text only when n is not yet in the cache, so each distinct
    // maximum is translated once: two range validations up to 99 share one string.
    static const QString &cached(QHash<int, QString> &texts, int n, const char *text)
    {
        auto it = texts.find(n);
        if (it == texts.end())
            it = texts.insert(n, translate(text).arg(n));
        return it.value();
    }
    // Mutable so that a const Texts, as SheetFiller holds it, can still fill its caches; one cache
    // per prompt kind, keyed by the maximum.
    mutable QHash<int, QString> rangePrompts;
    mutable QHash<int, QString> fromZeroPrompts;
    mutable QHash<int, QString> lengthPrompts;
};

// Cell values and validations of one sheet, row by row.
class SheetFiller
{
public:
    // Keeps a pointer into the sheet being filled and a reference to the shared texts; both must
    // outlive the filler, and Taking resets the filler before it moves the sheet out.
    SheetFiller(Sheet *sheet, const Texts &texts) : sheet(sheet), texts(texts) {}

    // Starts at 1 because row 0 holds the headers; Taking increments it after each filled row, so
    // every call of fill writes into the row this names.
    int row = 1; // the first data row, 0-based

    // Cell keeps its number as a double, though the callers here pass whole numbers.
    void number(int column, int value, BlockFormat format = NoFormat) { add(column, true, value, QString(), format); }
    void text(int column, const QString &value, BlockFormat format = NoFormat)
    {
        add(column, false, 0, value, format);
    }
    // Writes the same translated yes or no strings that yesNoList offers, so the value always
    // matches its list.
    void yesNo(int column, bool on) { text(column, on ? texts.yes : texts.no); }
    // A value the program keeps for itself, in a column hidden from the installer. A row's
    // hidden block cells come left to right from the first block: each column past the
    // widest row so far is new.
    void hiddenText(int column, const QString &value)
    {
        text(column, value);
        // widestHidden lasts as long as the filler, one sheet, so each column is added at most
        // once: if row 1 fills hidden cells at columns 20 and 30 and row 2 at 20, only row 1 adds
        // them.
        if (column > widestHidden) {
            widestHidden = column;
            // Skips a column that emptySheet already hid from the layout.
            if (!sheet->hiddenColumns.contains(column))
                sheet->hiddenColumns << column;
        }
    }
    // Hides the row now being filled.
    void hideRow() { sheet->hiddenRows << row; }

    void range(int column, int minimum, int maximum) { range(column, minimum, maximum, texts.rangeTitle); }
    void range(int column, int minimum, int maximum, const QString &title)
    {
        // Range validations always refuse a blank cell.
        Validation v = base(Validation::WholeRange, column, false);
        v.minimum = minimum;
        v.maximum = maximum;
        v.promptTitle = title;
        v.prompt = texts.rangePrompt(minimum, maximum);
        v.error = texts.rangeError;
        sheet->validations << v;
    }
    // The short form allows blanks and uses the cached length prompt under the Hint title.
    void length(int column, int maximum) { length(column, maximum, true, texts.lengthPrompt(maximum), texts.hintTitle); }
    void length(int column, int maximum, bool allowBlank, const QString &prompt, const QString &title)
    {
        Validation v = base(Validation::TextLength, column, allowBlank);
        v.maximum = maximum;
        v.promptTitle = title;
        v.prompt = prompt;
        v.error = texts.lengthError;
        sheet->validations << v;
    }
    // A label the user must not change: its own text, or blank with the rest of its block.
    void label(int column, const QString &text, const QString &error)
    {
        // Blank is allowed so the installer can clear the cell; any text other than the label
        // raises the given error.
        Validation v = base(Validation::List, column, true);
        v.items = QStringList{text};
        v.error = error;
        sheet->validations << v;
    }
    void list(int column, const QStringList &items, bool allowBlank, const QString &prompt = QString())
    {
        // An empty item list adds no validation at all, and the cell stays unchecked.
        if (items.isEmpty())
            return;
        Validation v = base(Validation::List, column, allowBlank);
        v.items = items;
        v.prompt = prompt;
        v.error = texts.wrongValue;
        sheet->validations << v;
    }
    void yesNoList(int column) { list(column, texts.yesNo, false); }
    void description(int column) { length(column, Defines::MAX_DESCRIPTION_LENGTH); }
    // The validation limits the text to 16 characters, while the prompt tells how many values may
    // be listed.
    void groupNumbers(int column) { length(column, 16, true, texts.groupsPrompt, texts.hintTitle); }

private:
    // Cells are appended in call order, not sorted by column; each takes the current row.
    void add(int column, bool isNumber, int number, const QString &value, BlockFormat format)
    {
        Cell c;
        c.row = row;
        c.column = column;
        c.isNumber = isNumber;
        c.number = number;
        c.text = value;
        c.format = format;
        sheet->cells << c;
    }
    // The fields every validation shares, set to the current row and one column; callers then fill
    // in the fields of their kind.
    Validation base(Validation::Kind kind, int column, bool allowBlank) const
    {
        Validation v;
        v.kind = kind;
        v.row = row;
        v.column = column;
        v.allowBlank = allowBlank;
        return v;
    }

    Sheet *sheet;
    const Texts &texts;
    int widestHidden = -1;
};

// One sheet as it is taken: its fixed part, its rows to come and how each row is filled.
struct SheetSource
{
    // Starts with emptySheet's name, headers, widths and hidden columns; fill appends the cells
    // and validations through a SheetFiller.
    Sheet sheet;
    // Number of rows fill is called for, indexed 0 to count - 1; the sheet row of each is one
    // higher because of the header.
    qsizetype count = 0;
    // Called once per row, in order, and must add that row's cells at the filler's current row.
    std::function<void(qsizetype row, SheetFiller &f)> fill;

    // Room for every row at once, rather than lists copied as they grow.
    void reserve(int cellsPerRow, int validationsPerRow)
    {
        // With 150 devices and reserve(9, 8) this asks up front for room for 1350 cells and 1200
        // validations.
        sheet.cells.reserve(count * cellsPerRow);
        sheet.validations.reserve(count * validationsPerRow);
    }
};

} // namespace taking

namespace {

using xlsxlayout::translate;
using taking::SheetFiller;
using taking::SheetSource;

// Headers come in the layout's column order, so a hidden column's header index is its 0-based
// column number; the sheet name and every header are translated in the current language.
Sheet emptySheet(xlsxlayout::SheetId id)
{
    const xlsxlayout::Sheet *layout = xlsxlayout::sheet(id);
    Sheet s;
    s.sheetId = id;
    s.name = translate(layout->name);
    for (const xlsxlayout::Column &c : layout->columns) {
        if (c.hidden)
            s.hiddenColumns << int(s.headers.size());
        s.headers << translate(c.header);
        s.widths << c.width;
    }
    return s;
}

QString groupsOf(const Entity *e)
{
    // Asks EntityManager for the groups of the entity's source and joins them into the one text of
    // the Groups column.
    return Tools::intListToString(EntityManager::instance()->getGroupsOfEntity(e->getSource(), true), false, 1, true);
}

SheetSource devicesSheet()
{
    namespace col = xlsxlayout::device;
    SheetSource s;
    s.sheet = emptySheet(xlsxlayout::Devices);
    s.sheet.unlockSecondRow = true;
    // The list is taken now and captured by value in fill, so every step fills from the same list;
    // the devices themselves must not change meanwhile.
    const QList<Entity *> devices = EntityManager::instance()->getDevices();
    s.count = devices.size();
    // Nine cells and eight validations per row, the counts fill writes: Composite gets a value but
    // no validation.
    s.reserve(9, 8);
    // The class list is built once here and captured, not asked for on every row.
    s.fill = [devices, classes = Device::classList(false)](qsizetype row, SheetFiller &f) {
        const auto *d = static_cast<const Device *>(devices.at(row));
        f.range(col::Panel, 1, Defines::MAX_PANELS);
        f.range(col::Loop, 1, Defines::MAX_LOOPS);
        f.range(col::Id, 1, Defines::MAX_DEVICES);
        f.list(col::Type, classes, false);
        f.yesNoList(col::Disabled);
        f.description(col::Description);
        f.range(col::Zone, 1, Defines::MAX_ZONES);
        f.groupNumbers(col::Groups);
        // Panels, loops, ids and zones count from 0 in the store and from 1 in the sheet, so a
        // device with id 0 on panel 0 shows as Id 1, Panel 1, inside the 1-based ranges above.
        f.number(col::Panel, d->getPanel() + 1);
        f.number(col::Loop, d->getLoop() + 1);
        f.number(col::Id, d->getId() + 1);
        f.text(col::Type, Device::classToString(d->getClass()));
        f.yesNo(col::Disabled, d->isDisabled());
        f.text(col::Description, d->getDescription());
        f.number(col::Zone, d->getZone() + 1);
        f.text(col::Groups, groupsOf(d));
        f.text(col::Composite, xlsxlayout::deviceHiddenText({d->getCtype(), d->getFlags(), d->getTtype(), d->getClass()}));
    };
    return s;
}

SheetSource zonesSheet()
{
    namespace col = xlsxlayout::zone;
    SheetSource s;
    s.sheet = emptySheet(xlsxlayout::Zones);
    s.sheet.unlockSecondRow = true;
    const QList<Entity *> zones = EntityManager::instance()->getZones();
    s.count = zones.size();
    s.reserve(8, 7);
    s.fill = [zones](qsizetype row, SheetFiller &f) {
        const auto *z = static_cast<const Zone *>(zones.at(row));
        f.range(col::Panel, 1, Defines::MAX_PANELS);
        f.range(col::Id, 1, Defines::MAX_ZONES);
        f.yesNoList(col::Disabled);
        f.yesNoList(col::InTest);
        f.description(col::Description);
        f.range(col::Area, 1, Defines::MAX_AREAS);
        f.groupNumbers(col::Groups);
        f.number(col::Panel, z->getPanel() + 1);
        f.number(col::Id, z->getId() + 1);
        f.yesNo(col::Disabled, z->isDisabled());
        f.yesNo(col::InTest, z->isTest());
        f.text(col::Description, z->getDescription());
        f.number(col::Area, z->getArea() + 1);
        f.text(col::Groups, groupsOf(z));
        // Flags gets a value but no validation, which is why zones reserve eight cells and seven
        // validations.
        f.text(col::Flags, xlsxlayout::flagsWordText(z->getFlags()));
    };
    return s;
}

SheetSource areasSheet()
{
    namespace col = xlsxlayout::area;
    SheetSource s;
    s.sheet = emptySheet(xlsxlayout::Areas);
    s.sheet.unlockSecondRow = true;
    const QList<Entity *> areas = EntityManager::instance()->getAreas();
    s.count = areas.size();
    s.reserve(6, 5);
    s.fill = [areas](qsizetype row, SheetFiller &f) {
        const Entity *a = areas.at(row);
        f.range(col::Id, 1, Defines::MAX_AREAS);
        f.yesNoList(col::Disabled);
        f.yesNoList(col::InTest);
        f.description(col::Description);
        f.groupNumbers(col::Groups);
        f.number(col::Id, a->getId() + 1);
        f.yesNo(col::Disabled, a->isDisabled());
        f.yesNo(col::InTest, a->isTest());
        f.text(col::Description, a->getDescription());
        f.text(col::Groups, groupsOf(a));
        f.text(col::Flags, xlsxlayout::flagsWordText(a->getFlags()));
    };
    return s;
}

SheetSource vmodulesSheet()
{
    namespace col = xlsxlayout::vmodule;
    SheetSource s;
    s.sheet = emptySheet(xlsxlayout::VModules);
    const QList<Entity *> modules = EntityManager::instance()->getVModules();
    s.count = modules.size();
    s.reserve(9, 8);
    s.fill = [modules](qsizetype row, SheetFiller &f) {
        const auto *v = static_cast<const VModule *>(modules.at(row));
        f.range(col::Id, 1, Defines::MAX_VMODULES);
        f.description(col::Description);
        for (int c : {col::Disabled, col::ResetOnRearm, col::CreateLogs, col::Display, col::StartOnInit})
            f.yesNoList(c);
        f.groupNumbers(col::Groups);
        f.number(col::Id, v->getId() + 1);
        f.text(col::Description, v->getDescription());
        f.yesNo(col::Disabled, v->isDisabled());
        // The cell says whether the module resets on rearm, the opposite of isNonResetable: a
        // non-resetable module shows no.
        f.yesNo(col::ResetOnRearm, !v->isNonResetable());
        f.yesNo(col::CreateLogs, v->isLoggable());
        f.yesNo(col::Display, v->isDisplay());
        f.yesNo(col::StartOnInit, v->isStartOnInit());
        f.text(col::Flags, xlsxlayout::flagsWordText(v->getFlags()));
        f.text(col::Groups, groupsOf(v));
    };
    return s;
}

SheetSource groupsSheet()
{
    namespace col = xlsxlayout::group;
    SheetSource s;
    s.sheet = emptySheet(xlsxlayout::Groups);
    const QList<Entity *> groups = EntityManager::instance()->getGroups();
    s.count = groups.size();
    // Six cells but three validations: Type, Items and Flags are written without one.
    s.reserve(6, 3);
    s.fill = [groups](qsizetype row, SheetFiller &f) {
        const auto *g = static_cast<const Group *>(groups.at(row));
        f.range(col::Id, 1, Defines::MAX_GROUPS);
        f.yesNoList(col::Disabled);
        f.description(col::Description);
        f.number(col::Id, g->getId() + 1);
        f.yesNo(col::Disabled, g->isDisabled());
        f.text(col::Description, g->getDescription());
        // "0" too: an empty cell is one the installer cleared.
        f.text(col::Type, xlsxlayout::groupTypeText(g->getType()));
        f.text(col::Items, xlsxlayout::groupItemsText(*g));
        f.text(col::Flags, xlsxlayout::flagsWordText(g->getFlags()));
    };
    return s;
}

// The texts of the maneuver rows, made once for all rows.
struct RuleTexts
{
    const QString causeLabel = translate(QT_TRANSLATE_NOOP("XlsxMgr", "Cause"));
    const QString effectLabel = translate(QT_TRANSLATE_NOOP("XlsxMgr", "Effect"));
    const QString notEditable = translate(QT_TRANSLATE_NOOP("XlsxMgr", "Non editable field"));
    const QString leaveBlank = translate(QT_TRANSLATE_NOOP("XlsxMgr", "Leave blank if normal"));
    const QString counterRange = translate(QT_TRANSLATE_NOOP("XlsxMgr", "Max. causes counter range"));
    const QString delayRange = translate(QT_TRANSLATE_NOOP("XlsxMgr", "Delay range"));
    const QString sourcePrompt = translate(QT_TRANSLATE_NOOP("XlsxMgr", "Area 1\nZone 1, Panel 1\nDevice 1, Loop 1, Panel 1\nLoop 1, Panel 1\nGroup 1\nVirtual module 1"));
    const QString sourceTitle = translate(QT_TRANSLATE_NOOP("XlsxMgr", "Define the source"));
    // The blank is a maneuver whose logic was never set.
    const QStringList logic {QStringLiteral("OR"), QStringLiteral("AND"), QStringLiteral(" ")};
    const QStringList negation {QStringLiteral(" "), QStringLiteral("NOT")};
    // Both event lists are read once from ManeuverManager when the RuleTexts is made, which
    // maneuversSheet does on the calling thread.
    const QStringList causeEvents = ManeuverManager::instance()->getEvtStrings(0, -2, false);
    const QStringList effectEvents = ManeuverManager::instance()->getEvtStrings(1, -1, false);
};

// The numbers that causes or effects name but no maneuver holds, ascending.
QList<int> absentManeuvers(const QList<Maneuver *> &maneuvers)
{
    // Collects the numbers of the maneuvers held, then the manId of each cause and effect
    // ManeuverManager lists for -1; the difference, sorted, is returned, so maneuvers 1 and 2 with
    // causes naming 2 and 5 give [5].
    ManeuverManager *rules = ManeuverManager::instance();
    QSet<int> held;
    for (const Maneuver *m : maneuvers)
        held.insert(m->getId());
    QSet<int> named;
    for (const Cause *c : rules->getCauses(-1, false))
        named.insert(c->getManId());
    for (const Effect *e : rules->getEffects(-1, false))
        named.insert(e->getManId());
    QList<int> absent = (named - held).values();
    std::sort(absent.begin(), absent.end());
    return absent;
}

// The cause and effect blocks of maneuver number manId, from the first block column on.
void ruleBlocks(SheetFiller &f, const RuleTexts &t, int manId)
{
    namespace layout = xlsxlayout;
    ManeuverManager *rules = ManeuverManager::instance();
    // A source or target cell takes up to 100 characters, may not be blank, and prompts with
    // example sources.
    const auto sourceValidation = [&f, &t](int column) { f.length(column, 100, false, t.sourcePrompt, t.sourceTitle); };
    // Blocks run rightwards from FirstBlockColumn, BlockWidth columns each, causes first, then
    // effects: with two causes and one effect the effect block starts at FirstBlockColumn plus
    // twice BlockWidth.
    int c = layout::FirstBlockColumn;
    for (const Cause *cause : rules->getCauses(manId, false)) {
        const QString event = xlsxlayout::causeEventText(cause->getEvt());
        f.label(c, t.causeLabel, t.notEditable);
        f.list(c + 1, t.negation, true, t.leaveBlank);
        // An event written in numbers is none of the list's: the cell keeps no list then.
        if (t.causeEvents.contains(event))
            f.list(c + 2, t.causeEvents, false);
        sourceValidation(c + 3);
        f.range(c + 4, 1, Defines::MAX_CAUSES_CNT, t.counterRange);
        // The format marks each cell as a block's first, middle or last; the counter cell closes
        // the cause block.
        f.text(c, t.causeLabel, CauseFirst);
        f.text(c + 1, xlsxlayout::logicNotText(cause->isLogicNot()), CauseMiddle);
        f.text(c + 2, event, CauseMiddle);
        f.text(c + 3, cause->getSource().toDisplayString(true), CauseMiddle);
        f.number(c + 4, cause->getCounter(), CauseLast);
        // The cause's flags, source type and remote value go into the block's hidden cell, which
        // hiddenText also hides the first time that column is reached.
        f.hiddenText(c + layout::BlockHiddenCell, xlsxlayout::causeWordText(cause->getFlags(), cause->getSource().type, cause->getRemote()));
        c += layout::BlockWidth;
    }
    for (const Effect *effect : rules->getEffects(manId, true)) {
        f.label(c, t.effectLabel, t.notEditable);
        f.list(c + 1, t.effectEvents, true);
        sourceValidation(c + 2);
        f.range(c + 3, xlsxlayout::MinEffectDelay, xlsxlayout::MaxEffectDelay, t.delayRange);
        f.text(c, t.effectLabel, EffectFirst);
        f.text(c + 1, rules->effectEvtToString(effect->getType(), -1, false), EffectMiddle);
        f.text(c + 2, effect->placedTarget().toDisplayString(true), EffectMiddle);
        f.number(c + 3, effect->getDelay(), EffectMiddle);
        // An effect fills one column fewer than a cause; this empty fifth cell only carries
        // EffectLast, so both kinds of block end at the same column.
        f.text(c + 4, QString(), EffectLast);
        f.hiddenText(c + layout::BlockHiddenCell, xlsxlayout::effectWordText(effect->getCmd()));
        c += layout::BlockWidth;
    }
}

// A row per maneuver, then a hidden row per maneuver number that only rules name.
SheetSource maneuversSheet()
{
    namespace col = xlsxlayout::maneuver;
    SheetSource s;
    s.sheet = emptySheet(xlsxlayout::Maneuvers);
    // Rows here vary in width with their causes and effects, so this sheet reserves nothing.
    const QList<Maneuver *> maneuvers = ManeuverManager::instance()->getManeuvers();
    const QList<int> absent = absentManeuvers(maneuvers);
    // Held maneuvers come first, in ManeuverManager's order, then the absent numbers, ascending:
    // with 3 maneuvers and absent [5, 9], fill rows 0 to 2 are maneuvers and rows 3 and 4 carry
    // numbers 5 and 9.
    s.count = maneuvers.size() + absent.size();
    // RuleTexts sits behind a shared pointer so that copies of fill share one set of texts; it is
    // made here, on the calling thread, when the sheet is built.
    s.fill = [maneuvers, absent, t = std::make_shared<const RuleTexts>()](qsizetype row, SheetFiller &f) {
        // Every row, held or absent, gets the panel range validation.
        f.range(col::Panel, 1, Defines::MAX_PANELS);
        if (row >= maneuvers.size()) {
            // An absent number has no maneuver to describe: its row is hidden and gets only the
            // panel ManeuverManager gives for that number, the text absentManeuverText makes of
            // it, and its rule blocks; Logic, Description and Disabled stay empty and unvalidated.
            const int number = absent.at(row - maneuvers.size());
            f.hideRow();
            f.number(col::Panel, ManeuverManager::instance()->panelOfManeuver(number) + 1);
            f.text(col::Flags, xlsxlayout::absentManeuverText(number));
            ruleBlocks(f, *t, number);
            return;
        }
        const Maneuver *m = maneuvers.at(row);
        f.list(col::Logic, t->logic, true);
        f.description(col::Description);
        f.yesNoList(col::Disabled);
        f.number(col::Panel, m->getPanel() + 1);
        f.text(col::Logic, xlsxlayout::logicText(m->getType()));
        f.text(col::Description, m->getDescription());
        f.yesNo(col::Disabled, m->isDisabled());
        f.text(col::Flags, xlsxlayout::ruleWordText(m->getFlags()));
        ruleBlocks(f, *t, m->getId());
    };
    return s;
}

// Rows taken per step: a few milliseconds of work even on the widest rows.
constexpr qsizetype RowsPerStep = 64;

} // namespace

// State kept between steps: current indexes sheets, next is the row to fill in it, and filler
// exists only while a sheet is partly filled.
struct Taking::Sources
{
    // Shared by the filler of every sheet for the whole taking, so each prompt is translated once.
    taking::Texts texts;
    std::vector<taking::SheetSource> sheets;
    std::size_t current = 0;
    qsizetype next = 0;
    std::unique_ptr<taking::SheetFiller> filler;
};

// Builds every sheet source up front, so each entity and maneuver list is read here; the values in
// the rows are read later, step by step.
Taking::Taking() : book(std::make_unique<Workbook>()), sources(std::make_unique<Sources>())
{
    book->title = QStringLiteral("VYR xlsx file");
    book->subject = QStringLiteral("Exported VYR file");
    // The user name from USER, or from USERNAME when USER is unset; with neither the author is
    // empty.
    book->author = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
    book->company = QStringLiteral("Kavo Tekna");
    Json status;
    status.setValue(QStringLiteral("version"), Defines::SW_VERSION);
    // The language the sheets' texts are written in; none loaded means the source texts.
    const QString language = LanguageMgr::instance()->currentLanguage();
    // When no language is loaded, en_US is recorded instead.
    status.setValue(QStringLiteral("language"), language.isEmpty() ? QStringLiteral("en_US") : language);
    book->status = status.toString();
    sources->sheets.push_back(devicesSheet());
    sources->sheets.push_back(zonesSheet());
    sources->sheets.push_back(areasSheet());
    sources->sheets.push_back(vmodulesSheet());
    sources->sheets.push_back(groupsSheet());
    sources->sheets.push_back(maneuversSheet());
}

Taking::~Taking() = default;

// Fills up to RowsPerStep rows of the current sheet and, once it reaches count, moves the sheet
// into the workbook and starts the next. With 150 devices the first three steps fill 64, 64 and 22
// rows, the third also closing the sheet; a sheet with no rows closes in one step.
bool Taking::step()
{
    Sources &s = *sources;
    // After the last sheet, further calls do nothing and return false.
    if (s.current == s.sheets.size())
        return false;
    SheetSource &sheet = s.sheets[s.current];
    // A new filler per sheet restarts row at 1 and widestHidden at -1.
    if (!s.filler)
        s.filler = std::make_unique<SheetFiller>(&sheet.sheet, s.texts);
    for (qsizetype done = 0; done < RowsPerStep && s.next < sheet.count; ++done, ++s.next) {
        sheet.fill(s.next, *s.filler);
        ++s.filler->row;
    }
    if (s.next == sheet.count) {
        // The filler points into sheet.sheet, so it is dropped before the sheet is moved out.
        s.filler.reset();
        book->sheets << std::move(sheet.sheet);
        // Replacing the spent source frees its fill function and the list it captured.
        sheet = SheetSource();
        s.next = 0;
        ++s.current;
    }
    // True while sheets remain, so the step that closes the last sheet already returns false.
    return s.current < s.sheets.size();
}

Workbook Taking::take()
{
    // Moves the built workbook out and leaves an empty one, so a second call returns an empty
    // workbook.
    Workbook taken = std::move(*book);
    *book = Workbook();
    return taken;
}

Workbook fromInstallation()
{
    Taking taking;
    // Runs every step at once on the calling thread.
    while (taking.step()) {
    }
    return taking.take();
}

} // namespace xlsxplan
