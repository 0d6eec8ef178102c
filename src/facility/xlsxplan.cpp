#include "facility/xlsxplan.h"

#include <QDebug>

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

namespace {

using xlsxlayout::translate;

// Cell values and validations of one sheet, row by row.
class SheetFiller
{
public:
    explicit SheetFiller(Sheet *sheet) : sheet(sheet) {}

    int row = 1; // the first data row, 0-based

    void number(int column, int value, BlockFormat format = NoFormat) { add(column, true, value, QString(), format); }
    void text(int column, const QString &value, BlockFormat format = NoFormat)
    {
        add(column, false, 0, value, format);
    }
    void yesNo(int column, bool on) { text(column, on ? yes : no); }

    void range(int column, int minimum, int maximum, const QString &title = translate(QT_TRANSLATE_NOOP("XlsxMgr", "Range")),
               const QString &prompt = QString())
    {
        Validation v = base(Validation::WholeRange, column, false);
        v.minimum = minimum;
        v.maximum = maximum;
        v.promptTitle = title;
        v.prompt = prompt.isEmpty() ? translate(QT_TRANSLATE_NOOP("XlsxMgr", "1-%1")).arg(maximum) : prompt;
        v.error = translate(QT_TRANSLATE_NOOP("XlsxMgr", "Value is not in range"));
        sheet->validations << v;
    }
    void length(int column, int maximum, bool allowBlank = true, const QString &prompt = QString(),
                const QString &title = translate(QT_TRANSLATE_NOOP("XlsxMgr", "Hint")), const QString &error = translate(QT_TRANSLATE_NOOP("XlsxMgr", "Length exceeded")))
    {
        Validation v = base(Validation::TextLength, column, allowBlank);
        v.maximum = maximum;
        v.promptTitle = title;
        v.prompt = prompt.isEmpty() ? translate(QT_TRANSLATE_NOOP("XlsxMgr", "Up to %1 characters")).arg(maximum) : prompt;
        v.error = error;
        sheet->validations << v;
    }
    // A label the user must not change: texts of length 0 only, no prompt.
    void label(int column, const QString &error)
    {
        Validation v = base(Validation::TextLength, column, false);
        v.error = error;
        sheet->validations << v;
    }
    void list(int column, const QStringList &items, bool allowBlank, const QString &prompt = QString())
    {
        if (items.isEmpty())
            return;
        Validation v = base(Validation::List, column, allowBlank);
        v.items = items;
        v.prompt = prompt;
        v.error = translate(QT_TRANSLATE_NOOP("XlsxMgr", "Wrong value selected"));
        sheet->validations << v;
    }
    void yesNoList(int column) { list(column, {yes, no}, false); }
    void description(int column) { length(column, Defines::MAX_DESCRIPTION_LENGTH); }
    void groupNumbers(int column)
    {
        length(column, 16, true, translate(QT_TRANSLATE_NOOP("XlsxMgr", "Up to %1 comma separated values")).arg(Defines::MAX_GROUPS_PER_ENTITY));
    }

private:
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
    const QString yes = translate(QT_TRANSLATE_NOOP("XlsxMgr", "yes"));
    const QString no = translate(QT_TRANSLATE_NOOP("XlsxMgr", "no"));
};

Sheet emptySheet(xlsxlayout::SheetId id)
{
    const xlsxlayout::Sheet *layout = xlsxlayout::sheet(id);
    Sheet s;
    s.sheetId = id;
    s.name = translate(layout->name);
    for (const xlsxlayout::Column &c : layout->columns) {
        s.headers << translate(c.header);
        s.widths << c.width;
    }
    return s;
}

QString groupsOf(const Entity *e)
{
    return Tools::intListToString(EntityManager::instance()->getGroupsOfEntity(e->getSource(), true), false, 1, true);
}

Sheet devicesSheet()
{
    namespace col = xlsxlayout::device;
    Sheet s = emptySheet(xlsxlayout::Devices);
    s.unlockSecondRow = true;
    s.hiddenColumns << col::Composite;
    SheetFiller f(&s);
    const QStringList classes = Device::classList(false);
    for (const Entity *e : EntityManager::instance()->getDevices()) {
        const auto *d = static_cast<const Device *>(e);
        f.range(col::Panel, 1, Defines::MAX_PANELS);
        f.range(col::Loop, 1, Defines::MAX_LOOPS);
        f.range(col::Id, 1, Defines::MAX_DEVICES);
        f.list(col::Type, classes, false);
        f.yesNoList(col::Disabled);
        f.description(col::Description);
        f.range(col::Zone, 1, Defines::MAX_ZONES);
        f.groupNumbers(col::Groups);
        f.number(col::Panel, d->getPanel() + 1);
        f.number(col::Loop, d->getLoop() + 1);
        f.number(col::Id, d->getId() + 1);
        f.text(col::Type, Device::classToString(d->getClass()));
        f.yesNo(col::Disabled, d->isDisabled());
        f.text(col::Description, d->getDescription());
        f.number(col::Zone, d->getZone() + 1);
        f.text(col::Groups, groupsOf(d));
        f.text(col::Composite, Tools::intListToString(d->getCtype(), false, 0, false));
        ++f.row;
    }
    return s;
}

Sheet zonesSheet()
{
    namespace col = xlsxlayout::zone;
    Sheet s = emptySheet(xlsxlayout::Zones);
    s.unlockSecondRow = true;
    SheetFiller f(&s);
    for (const Entity *e : EntityManager::instance()->getZones()) {
        const auto *z = static_cast<const Zone *>(e);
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
        ++f.row;
    }
    return s;
}

Sheet areasSheet()
{
    namespace col = xlsxlayout::area;
    Sheet s = emptySheet(xlsxlayout::Areas);
    s.unlockSecondRow = true;
    SheetFiller f(&s);
    for (const Entity *a : EntityManager::instance()->getAreas()) {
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
        ++f.row;
    }
    return s;
}

Sheet vmodulesSheet()
{
    namespace col = xlsxlayout::vmodule;
    Sheet s = emptySheet(xlsxlayout::VModules);
    SheetFiller f(&s);
    for (const Entity *e : EntityManager::instance()->getVModules()) {
        const auto *v = static_cast<const VModule *>(e);
        f.range(col::Id, 1, Defines::MAX_VMODULES);
        f.description(col::Description);
        for (int c : {col::Disabled, col::ResetOnRearm, col::CreateLogs, col::Display, col::StartOnInit})
            f.yesNoList(c);
        f.number(col::Id, v->getId() + 1);
        f.text(col::Description, v->getDescription());
        f.yesNo(col::Disabled, v->isDisabled());
        f.yesNo(col::ResetOnRearm, !v->isNonResetable());
        f.yesNo(col::CreateLogs, v->isLoggable());
        f.yesNo(col::Display, v->isDisplay());
        f.yesNo(col::StartOnInit, v->isStartOnInit());
        ++f.row;
    }
    return s;
}

Sheet groupsSheet()
{
    namespace col = xlsxlayout::group;
    Sheet s = emptySheet(xlsxlayout::Groups);
    s.hiddenColumns << col::Type << col::Items;
    SheetFiller f(&s);
    for (const Entity *e : EntityManager::instance()->getGroups()) {
        const auto *g = static_cast<const Group *>(e);
        f.range(col::Id, 1, Defines::MAX_GROUPS);
        f.yesNoList(col::Disabled);
        f.description(col::Description);
        f.number(col::Id, g->getId() + 1);
        f.yesNo(col::Disabled, g->isDisabled());
        f.text(col::Description, g->getDescription());
        f.text(col::Type, g->getType() == 0 ? QString() : QString::number(g->getType()));
        f.text(col::Items, Tools::intListToString(g->getMembers(), false, 1, true));
        ++f.row;
    }
    return s;
}

// Cause event text: "type: subtype", the type alone for a one-element list, empty for none.
QString causeEventText(const Cause *c)
{
    const QList<int> evt = c->getEvt();
    if (evt.isEmpty())
        return QString();
    return ManeuverManager::instance()->causeEvtToString(evt.at(0), evt.size() > 1 ? evt.at(1) : -1, true);
}

void sourceValidation(SheetFiller &f, int column)
{
    f.length(column, 100, false,
             translate(QT_TRANSLATE_NOOP("XlsxMgr", "Area 1\nZone 1, Panel 1\nDevice 1, Loop 1, Panel 1\nLoop 1, Panel 1\nGroup 1\nVirtual module 1")),
             translate(QT_TRANSLATE_NOOP("XlsxMgr", "Define the source")));
}

Sheet maneuversSheet()
{
    namespace col = xlsxlayout::maneuver;
    Sheet s = emptySheet(xlsxlayout::Maneuvers);
    SheetFiller f(&s);
    ManeuverManager *rules = ManeuverManager::instance();
    const QString causeLabel = translate(QT_TRANSLATE_NOOP("XlsxMgr", "Cause"));
    const QString effectLabel = translate(QT_TRANSLATE_NOOP("XlsxMgr", "Effect"));
    const QString notEditable = translate(QT_TRANSLATE_NOOP("XlsxMgr", "Non editable field"));
    const QStringList causeEvents = rules->getEvtStrings(0, -2, false);
    const QStringList effectEvents = rules->getEvtStrings(1, -1, false);
    for (const Maneuver *m : rules->getManeuvers()) {
        f.range(col::Panel, 1, Defines::MAX_PANELS);
        f.list(col::Logic, {QStringLiteral("OR"), QStringLiteral("AND")}, false);
        f.description(col::Description);
        f.yesNoList(col::Disabled);
        f.number(col::Panel, m->getPanel() + 1);
        f.text(col::Logic, m->isAnd() ? QStringLiteral("AND") : QStringLiteral("OR"));
        f.text(col::Description, m->getDescription());
        f.yesNo(col::Disabled, m->isDisabled());

        int c = xlsxlayout::FirstBlockColumn;
        for (const Cause *cause : rules->getCauses(m->getId(), false)) {
            f.label(c, notEditable);
            f.list(c + 1, {QStringLiteral(" "), QStringLiteral("NOT")}, true, translate(QT_TRANSLATE_NOOP("XlsxMgr", "Leave blank if normal")));
            f.list(c + 2, causeEvents, false);
            sourceValidation(f, c + 3);
            f.range(c + 4, 1, Defines::MAX_CAUSES_CNT, translate(QT_TRANSLATE_NOOP("XlsxMgr", "Max. causes counter range")));
            f.text(c, causeLabel, CauseFirst);
            f.text(c + 1, cause->isLogicNot() ? QStringLiteral("NOT") : QString(), CauseMiddle);
            f.text(c + 2, causeEventText(cause), CauseMiddle);
            f.text(c + 3, cause->getSource().toDisplayString(true), CauseMiddle);
            f.number(c + 4, cause->getCounter(), CauseLast);
            c += xlsxlayout::BlockWidth;
        }
        for (const Effect *effect : rules->getEffects(m->getId(), true)) {
            f.label(c, notEditable);
            f.list(c + 1, effectEvents, true);
            sourceValidation(f, c + 2);
            f.range(c + 3, 1, Defines::MAX_EFFECT_DELAY, translate(QT_TRANSLATE_NOOP("XlsxMgr", "Delay range")));
            f.text(c, effectLabel, EffectFirst);
            f.text(c + 1, rules->effectEvtToString(effect->getType(), -1, false), EffectMiddle);
            f.text(c + 2, effect->getSource().toDisplayString(true), EffectMiddle);
            f.number(c + 3, effect->getDelay(), EffectMiddle);
            f.text(c + 4, QString(), EffectLast);
            c += xlsxlayout::BlockWidth;
        }
        ++f.row;
    }
    return s;
}

} // namespace

Workbook fromInstallation()
{
    Workbook book;
    book.title = QStringLiteral("VYR xlsx file");
    book.subject = QStringLiteral("Exported VYR file");
    book.author = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
    book.company = QStringLiteral("Kavo Tekna");
    Json status;
    status.setValue(QStringLiteral("version"), Defines::SW_VERSION);
    // The language the sheets' texts are written in; none loaded means the source texts.
    const QString language = LanguageMgr::instance()->currentLanguage();
    status.setValue(QStringLiteral("language"), language.isEmpty() ? QStringLiteral("en_US") : language);
    book.status = status.toString();
    book.sheets << devicesSheet() << zonesSheet() << areasSheet() << vmodulesSheet() << groupsSheet()
                << maneuversSheet();
    return book;
}

} // namespace xlsxplan
