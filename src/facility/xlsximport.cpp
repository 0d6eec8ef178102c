#include "facility/xlsximport.h"

#include <QCoreApplication>
#include <QDebug>
#include <QRegularExpression>
#include <QPair>
#include <QSet>

#include <algorithm>
#include <initializer_list>

#include "core/defines.h"
#include "core/entitysource.h"
#include "core/json.h"
#include "core/languagemgr.h"
#include "core/tools.h"
#include "entities/area.h"
#include "entities/device.h"
#include "entities/entitymanager.h"
#include "entities/facility.h"
#include "entities/group.h"
#include "entities/loop.h"
#include "entities/vmodule.h"
#include "entities/zone.h"
#include "facility/xlsxlayout.h"
#include "maneuvers/cause.h"
#include "maneuvers/effect.h"
#include "maneuvers/incidentmanager.h"
#include "maneuvers/maneuver.h"
#include "maneuvers/maneuvermanager.h"
#include "maneuvers/ruleplacement.h"

namespace {

using xlsxlayout::translate;

// A whole number within [minimum, maximum], read from a cell's text.
bool numberIn(const QString &text, int minimum, int maximum, int *value)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < minimum || n > maximum)
        return false;
    *value = n;
    return true;
}

// Why a workbook is refused, for the installer.
QString reasonText(const char *source)
{
    return QCoreApplication::translate("XlsxImport", source);
}

// A column map cell: "<sheet id>.<column id>".
bool isMapCell(const QString &text)
{
    static const QRegularExpression mapCell(QStringLiteral("^[0-9]+\\.[0-9]+$"));
    return mapCell.match(text).hasMatch();
}

// text with %1..%9 replaced by values in one pass: a value holding "%2" stays as it was read.
QString filled(const QString &text, const QStringList &values)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = i + 1 < text.size() ? text.at(i + 1).unicode() - u'1' : -1;
        if (text.at(i) == QLatin1Char('%') && n >= 0 && n < qMin<qsizetype>(9, values.size())) {
            out += values.at(n);
            ++i;
        } else {
            out += text.at(i);
        }
    }
    return out;
}

// A 0-based column as a spreadsheet program names it: "A", ..., "Z", "AA", ...
QString columnName(int column)
{
    QString name;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

// Sorted column ids of a map that names each of the sheet's columns once; an earlier build's
// map lacks the columns appended since.
bool namesEachColumnOnce(const xlsxlayout::Sheet &layout, const QList<int> &sorted)
{
    QList<int> expected;
    for (int id = 0; id < layout.columns.size(); ++id) {
        if (layout.columns.at(id).addedLater && sorted == expected)
            return true;
        expected << id;
    }
    return sorted == expected;
}

} // namespace

QVariantMap XlsxImport::Result::countsByName() const
{
    static const QList<QPair<Kind, QString>> names{
        {Kind::Row, QStringLiteral("rows")},
        {Kind::Duplicate, QStringLiteral("duplicates")},
        {Kind::Maneuver, QStringLiteral("maneuvers")},
        {Kind::Block, QStringLiteral("blocks")},
        {Kind::GroupNumber, QStringLiteral("groupNumbers")},
        {Kind::RuleRemoved, QStringLiteral("rulesRemoved")},
        {Kind::Emptied, QStringLiteral("emptied")},
        {Kind::HiddenEmpty, QStringLiteral("hiddenEmpty")},
        {Kind::Defaulted, QStringLiteral("defaulted")},
        {Kind::TypeReset, QStringLiteral("typeReset")},
        {Kind::Rowless, QStringLiteral("rowless")},
        {Kind::Ignored, QStringLiteral("ignored")}};
    QVariantMap map;
    for (const auto &[kind, name] : names)
        map.insert(name, count(kind));
    return map;
}

QStringList XlsxImport::Result::entries() const
{
    QStringList lines;
    for (const LeftOut &entry : leftOut) {
        lines << filled(reasonText(QT_TRANSLATE_NOOP("XlsxImport", "Sheet \"%1\", row %2: %3")),
                        {entry.sheet, QString::number(entry.row), filled(reasonText(entry.reason), entry.values)});
    }
    return lines;
}

QString XlsxImport::Result::keptNote() const
{
    QStringList parts;
    if (kept.facility)
        parts << reasonText(QT_TRANSLATE_NOOP("XlsxImport", "the installation's name, \"%1\"")).arg(kept.facilityName);
    for (const auto &[number, name] : kept.panels) {
        parts << reasonText(QT_TRANSLATE_NOOP("XlsxImport", "panel %1, \"%2\": its name, link, access code, installer, "
                                                            "contact, number of loops and other settings"))
                     .arg(QString::number(number + 1), name);
    }
    if (kept.loops)
        parts << reasonText(QT_TRANSLATE_NOOP("XlsxImport", "the names and switches of the loops the workbook lists"));
    if (parts.isEmpty())
        return QString();
    return reasonText(QT_TRANSLATE_NOOP("XlsxImport", "Kept from the open installation, as a workbook does not carry "
                                                      "them: %1."))
        .arg(parts.join(QStringLiteral("; ")));
}

void XlsxImport::leaveOut(Kind kind, int row, const char *reason, const QStringList &values)
{
    ++result.counts[kind];
    result.leftOut.append({sheetName, row + 1, reason, values});
    // The log says what became of the row: most notes are on rows that were kept.
    const char *what = "kept, with a note:";
    switch (kind) {
    case Kind::Row:
    case Kind::Duplicate:
    case Kind::Maneuver:
        what = "left out:";
        break;
    case Kind::Block:
    case Kind::GroupNumber:
        what = "kept in part, a part left out:";
        break;
    case Kind::RuleRemoved:
        what = "kept in part, a rule removed:";
        break;
    default:
        break;
    }
    qWarning().noquote() << "XlsxImport: sheet" << sheetName << "row" << row + 1 << what
                         << filled(QString::fromUtf8(reason), values);
}

void XlsxImport::noteNamedBy(const QString &source, int row)
{
    if (!firstNamedBy.contains(source))
        firstNamedBy.insert(source, {sheetName, row});
}

void XlsxImport::store(Entity *e, int row)
{
    const QString reason = e->invalidReason();
    if (!reason.isEmpty()) {
        qWarning().noquote() << "XlsxImport: refused by the store:" << reason;
        leaveOut(Kind::Row, row, QT_TRANSLATE_NOOP("XlsxImport", "the installation cannot hold this element"));
        delete e;
        return;
    }
    // Sound elements are added, or merged into the one already stored (which deletes e): a
    // zone or group made for its members takes the values of its own row. A merge keeps
    // what does not fit the stored element, such as members of another kind.
    if (!EntityManager::instance()->addEntity(e, true))
        qDebug().noquote() << "XlsxImport: sheet" << sheetName << "row" << row + 1 << "merged in part";
}

bool XlsxImport::firstRowOf(const QString &source, int row)
{
    const auto it = rowOfSource.constFind(source);
    if (it == rowOfSource.cend()) {
        rowOfSource.insert(source, row);
        sourcesWithRows.insert(source);
        return true;
    }
    // A second row for one element would overwrite the first without a word.
    leaveOut(Kind::Duplicate, row, QT_TRANSLATE_NOOP("XlsxImport", "it names the same element as row %1"),
             {QString::number(it.value() + 1)});
    return false;
}

class XlsxImport::Rows
{
public:
    Rows(XlsxImport &import, const SheetColumns &columns, int sheetId)
        : import(import), columns(columns), layout(xlsxlayout::sheet(xlsxlayout::SheetId(sheetId))),
          maneuvers(sheetId == xlsxlayout::Maneuvers)
    {
    }
    bool next()
    {
        if (!columns.sheet || ++listed >= columns.rows.size())
            return false;
        row = columns.rows.at(listed);
        return true;
    }
    int row = 0; // 0-based; the first data row is 1
    int position(int columnId) const { return columns.columnIds.indexOf(columnId); }
    QString text(int columnId) const
    {
        const int p = position(columnId);
        return p < 0 ? QString() : columns.sheet->text(row, p);
    }
    // Texts of columns outside the map (the Maneuvers blocks), by 0-based position.
    QString textAt(int column) const { return columns.sheet->text(row, column); }
    // The last 0-based rule block column of the row holding a value; -1 for none.
    int lastColumn() const { return columns.lastColumn.value(row, -1); }
    const xlsxlayout::BlockLayout &blockLayout() const { return columns.blocks; }
    // Whether the rule block from 0-based column c shows no value: its hidden cell alone
    // does not make a rule.
    bool blockIsEmpty(int c) const
    {
        for (int k = 0; k < xlsxlayout::BlockShownCells; ++k) {
            if (!textAt(c + k).trimmed().isEmpty())
                return false;
        }
        return true;
    }
    // The rule blocks of the row holding a value.
    int blocks() const
    {
        int count = 0;
        for (int c = columns.blocks.first; c <= lastColumn(); c += columns.blocks.width)
            count += blockIsEmpty(c) ? 0 : 1;
        return count;
    }
    // A 1-based number of the column within 1..maximum, 0-based into *value.
    bool index(int columnId, int maximum, int *value) const
    {
        if (numberIn(text(columnId), 1, maximum, value)) {
            --*value;
            return true;
        }
        refuse(QT_TRANSLATE_NOOP("XlsxImport", "%1 \"%2\" is not a number from 1 to %3"),
               {header(columnId), text(columnId), QString::number(maximum)});
        return false;
    }
    // A yes/no cell of the column.
    bool yesNo(int columnId, bool *value) const
    {
        if (xlsxlayout::yesNoFrom(text(columnId), import.yes, import.no, value))
            return true;
        refuse(QT_TRANSLATE_NOOP("XlsxImport", "%1 \"%2\" is neither \"%3\" nor \"%4\""),
               {header(columnId), text(columnId), import.yes, import.no});
        return false;
    }
    // Several yes/no cells at once, each read as yesNo reads it.
    bool yesNo(std::initializer_list<QPair<int, bool *>> cells) const
    {
        for (const auto &[columnId, value] : cells) {
            if (!yesNo(columnId, value))
                return false;
        }
        return true;
    }
    // A device "Type" cell.
    bool deviceClass(int columnId, int *value) const
    {
        if (xlsxlayout::deviceClassFrom(text(columnId), value))
            return true;
        refuse(QT_TRANSLATE_NOOP("XlsxImport", "%1 \"%2\" is not one of the entries of its list"),
               {header(columnId), text(columnId)});
        return false;
    }
    // The column's header as the workbook has it.
    QString header(int columnId) const
    {
        const QString written = columns.sheet->text(0, position(columnId)).trimmed();
        if (!written.isEmpty())
            return written;
        return layout && columnId < layout->columns.size() ? translate(layout->columns.at(columnId).header) : QString();
    }

private:
    XlsxImport &import;
    const SheetColumns &columns;
    const xlsxlayout::Sheet *layout;
    const bool maneuvers;
    qsizetype listed = -1; // into columns.rows

    // Leaves the row out: a maneuver row with its blocks.
    void refuse(const char *reason, const QStringList &values) const
    {
        if (maneuvers)
            import.leaveOutManeuver(*this, reason, values);
        else
            import.leaveOut(Kind::Row, row, reason, values);
    }
};

XlsxImport::Check XlsxImport::refuse(Check check, const QString &why)
{
    qWarning().noquote() << "XlsxImport:" << why;
    reason = why;
    return check;
}

XlsxImport::Check XlsxImport::readColumnMap()
{
    sheets.clear();
    reason.clear();
    const QString damaged = reasonText(QT_TRANSLATE_NOOP("XlsxImport", "The hidden column map row of the sheet %1 is damaged."));
    for (const xlsxread::Sheet &sheet : book.sheets) {
        // Deleting or inserting rows moves the map row, so it is looked for below the rest.
        // A sheet whose last row is no map row is one of the user's own.
        const int marker = sheet.lastRow;
        if (marker < 1 || !isMapCell(sheet.text(marker, 0)))
            continue;
        int sheetId = -1;
        SheetColumns columns;
        columns.sheet = &sheet;
        columns.mapRow = marker;
        for (int c = 0; sheet.contains(marker, c) && !sheet.text(marker, c).isEmpty(); ++c) {
            const QString text = sheet.text(marker, c);
            const QStringList parts = text.split(QLatin1Char('.'));
            bool sheetOk = false;
            bool columnOk = false;
            const int cellSheet = parts.size() == 2 ? parts.at(0).toInt(&sheetOk) : -1;
            const int columnId = parts.size() == 2 ? parts.at(1).toInt(&columnOk) : -1;
            if (!sheetOk || !columnOk || (c > 0 && cellSheet != sheetId)) {
                qWarning() << "XlsxImport: malformed column map cell" << text;
                return refuse(InvalidFile, damaged.arg(sheet.name));
            }
            sheetId = cellSheet;
            columns.columnIds << columnId;
        }
        const xlsxlayout::Sheet *layout = xlsxlayout::sheet(xlsxlayout::SheetId(sheetId));
        if (!layout) {
            qWarning() << "XlsxImport: undefined sheet id" << sheetId;
            return refuse(InvalidFile, damaged.arg(sheet.name));
        }
        // Every column of the sheet once: a map that lost or repeats a column would read
        // other cells as that column's values.
        QList<int> sorted = columns.columnIds;
        std::sort(sorted.begin(), sorted.end());
        if (!namesEachColumnOnce(*layout, sorted)) {
            qWarning() << "XlsxImport: column map does not name each column once:" << columns.columnIds;
            return refuse(InvalidFile, damaged.arg(sheet.name));
        }
        if (sheets.contains(sheetId)) {
            return refuse(InvalidFile, reasonText(QT_TRANSLATE_NOOP("XlsxImport", "The sheets %1 and %2 carry the same column map."))
                                           .arg(sheets.value(sheetId).sheet->name, sheet.name));
        }
        // A row holds an element when a column the installer sees has a value: the program's
        // hidden columns alone do not make one. Rule blocks lie right of the map.
        const bool rules = sheetId == xlsxlayout::Maneuvers;
        columns.blocks = xlsxlayout::blockLayout(columns.columnIds.contains(xlsxlayout::maneuver::Flags));
        QSet<int> valueRows;
        for (auto cell = sheet.cells.cbegin(); cell != sheet.cells.cend(); ++cell) {
            const int row = xlsxread::Sheet::rowOf(cell.key());
            const int column = xlsxread::Sheet::columnOf(cell.key());
            const bool inBlock = rules && column >= columns.columnIds.size();
            const bool seen = column < columns.columnIds.size()
                ? !layout->columns.at(columns.columnIds.at(column)).hidden
                : inBlock && !columns.blocks.isHiddenCell(column);
            if (row <= 0 || row >= marker || cell.value().trimmed().isEmpty())
                continue;
            if (seen)
                valueRows.insert(row);
            if (inBlock && seen) {
                int &last = columns.lastColumn[row];
                last = qMax(last, column);
            }
        }
        columns.rows = valueRows.values();
        std::sort(columns.rows.begin(), columns.rows.end());
        sheets.insert(sheetId, columns);
    }
    // Nothing is cleared unless every sheet can be read: a map row that a sort moved away
    // would otherwise empty that part of the installation.
    for (const xlsxlayout::Sheet &layout : xlsxlayout::sheets()) {
        if (!sheets.contains(layout.id)) {
            return refuse(ErrorProcessingData,
                          reasonText(QT_TRANSLATE_NOOP("XlsxImport", "The workbook has no sheet %1 with its hidden column map "
                                                                    "row below the rows: the program cannot tell which "
                                                                    "column holds what."))
                              .arg(LanguageMgr::translate(language(), "XlsxMgr", layout.name)));
        }
    }
    return Ok;
}

QString XlsxImport::descriptionFault()
{
    // The sheets of the store's elements and of the maneuvers, each with its description column.
    static const QList<QPair<int, int>> described{
        {xlsxlayout::Devices, xlsxlayout::device::Description}, {xlsxlayout::Zones, xlsxlayout::zone::Description},
        {xlsxlayout::Areas, xlsxlayout::area::Description},     {xlsxlayout::VModules, xlsxlayout::vmodule::Description},
        {xlsxlayout::Groups, xlsxlayout::group::Description},   {xlsxlayout::Maneuvers, xlsxlayout::maneuver::Description},
    };
    for (const auto &[sheetId, column] : described) {
        Rows sheetRows = rows(sheetId);
        while (sheetRows.next()) {
            const QString text = sheetRows.text(column);
            if (Entity::descriptionFits(text))
                continue;
            return QCoreApplication::translate("XlsxMgr", "Sheet \"%1\", row %2: the description has %3 characters, "
                                                          "more than the %4 an installation keeps.")
                .arg(sheetName, QString::number(sheetRows.row + 1), QString::number(text.size()),
                     QString::number(Entity::MaxDescriptionLength));
        }
    }
    return QString();
}

QString XlsxImport::language() const
{
    return Json(book.status).getValue(QStringLiteral("language")).toString();
}

XlsxImport::Rows XlsxImport::rows(int sheetId)
{
    static const SheetColumns none;
    const auto it = sheets.constFind(sheetId);
    const SheetColumns &columns = it == sheets.cend() ? none : it.value();
    rowOfSource.clear();
    sheetName = columns.sheet ? columns.sheet->name : QString();
    return Rows(*this, columns, sheetId);
}

XlsxImport::Result XlsxImport::replaceInstallation()
{
    const Json status(book.status);
    qDebug() << "XlsxImport: version:" << status.getValue(QStringLiteral("version")).toString()
             << "language:" << language();
    result = Result();
    memberGroups.clear();
    itemGroupsOf.clear();
    inheritedDisabled.clear();
    sourcesWithRows.clear();
    installationOrder.clear();
    firstNamedBy.clear();
    rowlessKept.clear();
    lastNewRow = {};
    noteHeld();

    // The workbook names panels and loops only by number: their settings stay as they were.
    // A loop only while the workbook lists it: one it does not list is not the installation's
    // any more.
    EntityManager *entities = EntityManager::instance();
    // The whole workbook is one change of the installation, told once as it ends.
    const EntityManager::ChangeBatch batch(entities);
    // Named in the import's note: an import into no installation gets the defaults instead.
    QList<Entity *> kept;
    if (const Entity *facility = entities->getFacility()) {
        kept << facility->clone();
        result.kept.facility = true;
        result.kept.facilityName = facility->getDescription();
    }
    for (const Entity *e : entities->getPanels()) {
        kept << e->clone();
        result.kept.panels.append({e->getId(), e->getDescription()});
    }
    QList<Entity *> keptLoops;
    for (const Entity *e : entities->getLoops())
        keptLoops << e->clone();

    IncidentManager::instance()->clearOwnedList();
    // The workbook's rules replace the old ones as one change.
    const ManeuverManager::ChangeBatch rulesBatch(ManeuverManager::instance());
    ManeuverManager::instance()->clear();
    entities->clear();
    for (Entity *e : std::as_const(kept)) {
        if (!entities->addEntity(e, false))
            delete e;
    }

    // The workbook's texts ("yes", "Cause", classes, events, kinds) are compared in its language.
    const QString current = LanguageMgr::instance()->currentLanguage();
    const bool switched = language() != current;
    if (switched) {
        LanguageMgr::instance()->setLanguage(language(), false, false);
        ManeuverManager::instance()->populateTexts();
    }
    yes = translate(QT_TRANSLATE_NOOP("XlsxMgr", "yes"));
    no = translate(QT_TRANSLATE_NOOP("XlsxMgr", "no"));
    readDevices();
    keepListedLoops(keptLoops);
    readZones();
    settleRowless(Defines::ZONE);
    readAreas();
    settleRowless(Defines::AREA);
    settleInheritedDisabled();
    readVModules();
    readGroups();
    readManeuvers();
    held.clear();
    installationOrder.clear();
    firstNamedBy.clear();
    rowlessKept.clear();
    if (switched) {
        LanguageMgr::instance()->setLanguage(current, false, true);
        ManeuverManager::instance()->populateTexts();
    }
    return result;
}

void XlsxImport::keepListedLoops(const QList<Entity *> &loops)
{
    EntityManager *entities = EntityManager::instance();
    for (Entity *loop : loops) {
        // The loop the workbook's devices made takes back the values the loop had.
        if (Entity *listed = entities->getLoop(loop->getPanel(), loop->getId())) {
            listed->fromJson(loop->toJson());
            result.kept.loops = true;
        }
        delete loop;
    }
}

void XlsxImport::groupsFromMember(const QString &text, int type, const QString &source, int row)
{
    if (text.trimmed().isEmpty())
        return;
    QList<int> kept; // group numbers, as the cell names them
    for (const QString &part : text.split(QLatin1Char(','))) {
        int number = 0;
        if (!numberIn(part, 1, Defines::MAX_GROUPS, &number)) {
            leaveOut(Kind::GroupNumber, row,
                     QT_TRANSLATE_NOOP("XlsxImport", "the group number \"%1\" is not a number from 1 to %2"),
                     {part, QString::number(Defines::MAX_GROUPS)});
            continue;
        }
        // "1,1" names one membership.
        if (kept.contains(number))
            continue;
        const auto named = memberGroups.constFind(number - 1);
        if (named != memberGroups.cend() && named->type != type) {
            // A group holds one kind: the kind of its first member.
            leaveOut(Kind::GroupNumber, row, QT_TRANSLATE_NOOP("XlsxImport", "group %1 already holds elements of another kind"),
                     {QString::number(number)});
            continue;
        }
        // More would be refused by the next save of the installation.
        if (kept.size() >= Defines::MAX_GROUPS_PER_ENTITY) {
            leaveOut(Kind::GroupNumber, row,
                     QT_TRANSLATE_NOOP("XlsxImport", "group %1 is left out: an element is in at most %2 groups"),
                     {QString::number(number), QString::number(Defines::MAX_GROUPS_PER_ENTITY)});
            continue;
        }
        kept << number;
        GroupMembers &group = memberGroups[number - 1];
        if (group.sources.isEmpty()) {
            group.type = type;
            group.sheet = sheetName;
            group.row = row;
        }
        group.sources << source;
        group.rows << qMakePair(sheetName, row);
    }
}

QStringList XlsxImport::inInstallationOrder(QStringList members)
{
    if (installationOrder.isEmpty()) {
        const EntityManager *entities = EntityManager::instance();
        for (const QList<Entity *> &kind :
             {entities->getDevices(), entities->getZones(), entities->getAreas(), entities->getVModules()})
            for (const Entity *e : kind)
                installationOrder.insert(e->getSource(), int(installationOrder.size()));
    }
    std::stable_sort(members.begin(), members.end(), [this](const QString &a, const QString &b) {
        return installationOrder.value(a, -1) < installationOrder.value(b, -1);
    });
    return members;
}

void XlsxImport::noteHeld()
{
    held.clear();
    const EntityManager *entities = EntityManager::instance();
    // As a hidden cell carries it: without the simulation's run-time bit.
    const auto stored = [](const Entity *e) { return e->getFlags() & ~(quint32(1) << Entity::activeBit); };
    for (const Entity *e : entities->getDevices()) {
        const auto *d = static_cast<const Device *>(e);
        held.insert(d->getSource(), {{d->getCtype(), stored(d), d->getTtype(), d->getClass()}, 0, 0, {}});
    }
    for (const Entity *e : entities->getZones())
        held.insert(e->getSource(), {{{}, stored(e), {}}, 0, static_cast<const Zone *>(e)->getArea(), e->getDescription()});
    for (const QList<Entity *> &kind : {entities->getAreas(), entities->getVModules()})
        for (const Entity *e : kind)
            held.insert(e->getSource(), {{{}, stored(e), {}}, 0, 0, e->getDescription()});
    for (const Entity *e : entities->getGroups()) {
        const int kind = static_cast<const Group *>(e)->getType();
        held.insert(e->getSource(), {{{}, stored(e), {}}, kind, 0, e->getDescription()});
    }
}

const XlsxImport::Held *XlsxImport::clearedCell(const Rows &r, int columnId, const QString &source)
{
    if (r.position(columnId) < 0)
        return nullptr;
    const auto it = held.constFind(source);
    if (it != held.cend())
        return &it.value();
    // A row typed by hand (or one whose hidden cell was cleared) of an element the open
    // installation does not hold: a new element, told what it takes. Once for a row whose
    // hidden cells are all empty.
    const QPair<QString, int> at{sheetName, r.row};
    if (lastNewRow == at)
        return nullptr;
    lastNewRow = at;
    const int kind = EntitySource(source).type;
    if (kind == Defines::DEVICE)
        leaveOut(Kind::Defaulted, r.row,
                 QT_TRANSLATE_NOOP("XlsxImport", "a new device, which the open installation does not hold: it takes a "
                                                 "new device's composite module, model and switches"));
    else if (kind == Defines::GROUP)
        leaveOut(Kind::Defaulted, r.row,
                 QT_TRANSLATE_NOOP("XlsxImport", "a new group, which the open installation does not hold: it takes a "
                                                 "new group's switches and, unless its hidden Type cell or its members "
                                                 "give one, no kind"));
    else
        leaveOut(Kind::Defaulted, r.row,
                 QT_TRANSLATE_NOOP("XlsxImport", "a new element, which the open installation does not hold: it takes "
                                                 "a new element's switches"));
    return nullptr;
}

void XlsxImport::readDevices()
{
    namespace col = xlsxlayout::device;
    Rows r = rows(xlsxlayout::Devices);
    while (r.next()) {
        int id = 0, panel = 0, loop = 0, zone = 0;
        if (!r.index(col::Id, Defines::MAX_DEVICES, &id) || !r.index(col::Panel, Defines::MAX_PANELS, &panel)
            || !r.index(col::Loop, Defines::MAX_LOOPS, &loop)
            || !r.index(col::Zone, Defines::MAX_ZONES, &zone))
            continue;
        xlsxlayout::DeviceHidden hidden;
        int deviceClass = 0;
        bool disabled = false;
        bool carried = false;
        // A device's source carries its 1-based number.
        const QString source = EntitySource(Defines::DEVICE, id + 1, panel, loop).toString();
        if (!r.deviceClass(col::Type, &deviceClass) || !r.yesNo(col::Disabled, &disabled)
            || !readDeviceHidden(r, source, &hidden, &carried))
            continue;
        settleChangedClass(r, deviceClass, &hidden);
        auto *d = new Device(loop, id, deviceClass, r.text(col::Description), zone, int(hidden.flags), panel,
                             hidden.ctype, hidden.ttype);
        if (!firstRowOf(source, r.row)) {
            delete d;
            continue;
        }
        settleDisabled(d, disabled, carried);
        store(d, r.row);
        noteNamedBy(EntitySource(Defines::ZONE, zone, panel).toString(), r.row);
        groupsFromMember(r.text(col::Groups), Defines::DEVICE, source, r.row);
    }
}

bool XlsxImport::readDeviceHidden(const Rows &r, const QString &source, xlsxlayout::DeviceHidden *values,
                                  bool *carried)
{
    const QString text = r.text(xlsxlayout::device::Composite);
    *carried = xlsxlayout::isDeviceHiddenText(text);
    if (*carried) {
        if (xlsxlayout::deviceHiddenFrom(text, values))
            return true;
        return hiddenCellUnreadable(r, xlsxlayout::device::Composite);
    }
    if (text.trimmed().isEmpty()) {
        if (const Held *kept = clearedCell(r, xlsxlayout::device::Composite, source)) {
            *values = kept->values;
            *carried = true;
            return true;
        }
    }
    // An earlier build's cell: a composite type and a channel of it, with the defaults it was
    // read with; empty in a new row.
    *values = {{0, 0}, quint32(1) << Entity::enabledBit, {0, 0}, -1};
    if (text.trimmed().isEmpty())
        return true;
    const QStringList parts = text.split(QLatin1Char(','));
    int type = 0, channel = 0;
    if (parts.size() != 2 || !numberIn(parts.at(0), Defines::COMPOSITE_TYPE_NONE, Defines::COMPOSITE_TYPE_4_ZONE, &type)
        || !numberIn(parts.at(1), 0, qMax(0, Device::compositeToIds(type) - 1), &channel))
        return hiddenCellUnreadable(r, xlsxlayout::device::Composite);
    values->ctype = {type, channel};
    return true;
}

void XlsxImport::settleChangedClass(const Rows &r, int deviceClass, xlsxlayout::DeviceHidden *values)
{
    if (values->deviceClass < 0 || values->deviceClass == deviceClass)
        return;
    // The composite module, the model and the Sounder switch belong to the class the cell was
    // written for: a device whose Type the installer changed takes a new device's, as the
    // device form gives one of that type.
    const QList<int> none{0, 0};
    const quint32 sounder = quint32(1) << Device::sounderBit;
    const auto given = [&none](const QList<int> &list) { return !list.isEmpty() && list != none; };
    const bool reset = given(values->ctype) || given(values->ttype) || (values->flags & sounder) != 0;
    const int written = values->deviceClass;
    values->ctype = none;
    values->ttype = none;
    values->flags &= ~sounder;
    values->deviceClass = deviceClass;
    if (!reset)
        return;
    leaveOut(Kind::TypeReset, r.row,
             QT_TRANSLATE_NOOP("XlsxImport", "the device's Type was changed from \"%1\" to \"%2\": it takes a new %2 "
                                             "device's composite module, model and Sounder switch; the rules naming it stay"),
             {Device::classToString(written), Device::classToString(deviceClass)});
}

bool XlsxImport::hiddenCellUnreadable(const Rows &r, int columnId)
{
    // A default in place of a stored value would change the element without a word.
    leaveOut(Kind::Row, r.row, QT_TRANSLATE_NOOP("XlsxImport", "the hidden cell %1 \"%2\" cannot be read"),
         {r.header(columnId), r.text(columnId)});
    return false;
}

bool XlsxImport::readHiddenFlags(const Rows &r, int columnId, Entity *e, bool *carried)
{
    const QString text = r.text(columnId);
    *carried = !text.trimmed().isEmpty();
    quint32 flags = 0;
    if (!*carried) {
        const Held *kept = clearedCell(r, columnId, e->getSource());
        *carried = kept != nullptr;
        if (kept)
            e->setFlags(kept->values.flags);
        return true;
    }
    if (!xlsxlayout::flagsWordFrom(text, &flags))
        return hiddenCellUnreadable(r, columnId);
    e->setFlags(flags);
    return true;
}

void XlsxImport::settleDisabled(Entity *e, bool shownDisabled, bool carried)
{
    // The Disabled cell of a device or zone shows its zone's or area's state too: "yes" over
    // a carried enabled bit is theirs, unless they turn out enabled (settleInheritedDisabled).
    if (carried && shownDisabled && e->testFlag(Entity::enabledBit))
        inheritedDisabled << e->getSource();
    else
        e->setDisabled(shownDisabled);
}

void XlsxImport::settleRowless(int kind)
{
    EntityManager *entities = EntityManager::instance();
    const QList<Entity *> stored = kind == Defines::ZONE ? entities->getZones() : entities->getAreas();
    const QString readSheet = sheetName;
    for (const Entity *e : stored) {
        const QString source = e->getSource();
        // Made by the store for a device or zone row that names it; one the open installation
        // did not hold is new, as a zone typed in a device's Zone cell is: it loses nothing,
        // and the installer is told what it takes.
        const auto named = firstNamedBy.constFind(source);
        const auto kept = held.constFind(source);
        if (sourcesWithRows.contains(source) || named == firstNamedBy.cend())
            continue;
        const QPair<QString, int> by = named.value();
        if (kind == Defines::ZONE) {
            // Its area is named by this row too, for the areas settled next.
            const int area = kept != held.cend() ? kept->zoneArea : static_cast<const Zone *>(e)->getArea();
            const QString areaSource = EntitySource(Defines::AREA, area).toString();
            if (!firstNamedBy.contains(areaSource))
                firstNamedBy.insert(areaSource, by);
        }
        // Nothing to keep where the open installation held what the store made (an earlier
        // import of the same rows, say).
        const bool same = kept != held.cend() && kept->description == e->getDescription()
            && kept->values.flags == (e->getFlags() & ~(quint32(1) << Entity::activeBit))
            && (kind != Defines::ZONE || kept->zoneArea == static_cast<const Zone *>(e)->getArea());
        sheetName = by.first;
        // Kept either way, as the rules naming it are: the groups its hidden Items cells list
        // keep it too.
        rowlessKept.insert(source);
        if (kept == held.cend()) {
            // Nothing of it to keep: it is made as new, and the installer told so.
            if (kind == Defines::ZONE)
                leaveOut(Kind::Rowless, by.second,
                         QT_TRANSLATE_NOOP("XlsxImport", "zone %1 of panel %2, which this row names, has no row of its own "
                                                         "that could be read: it takes no description, area %3 and a new "
                                                         "zone's switches"),
                         {QString::number(e->getId() + 1), QString::number(e->getPanel() + 1),
                          QString::number(static_cast<const Zone *>(e)->getArea() + 1)});
            else
                leaveOut(Kind::Rowless, by.second,
                         QT_TRANSLATE_NOOP("XlsxImport", "area %1, which this row names, has no row of its own that could "
                                                         "be read: it takes no description and a new area's switches"),
                         {QString::number(e->getId() + 1)});
            continue;
        }
        if (same)
            continue;
        if (kind == Defines::ZONE) {
            leaveOut(Kind::Rowless, by.second,
                     QT_TRANSLATE_NOOP("XlsxImport", "zone %1 of panel %2, which this row names, has no row of its own "
                                                     "that could be read: it keeps the description, area and switches "
                                                     "the open installation holds"),
                     {QString::number(e->getId() + 1), QString::number(e->getPanel() + 1)});
            if (!entities->getArea(kept->zoneArea))
                entities->addEntity(new Area(kept->zoneArea, QString(), 1), false);
            // Merged into the one the store made: its devices stay in it.
            store(new Zone(e->getId(), kept->description, kept->zoneArea, int(kept->values.flags), e->getPanel()),
                  by.second);
        } else {
            leaveOut(Kind::Rowless, by.second,
                     QT_TRANSLATE_NOOP("XlsxImport", "area %1, which this row names, has no row of its own that could "
                                                     "be read: it keeps the description and switches the open "
                                                     "installation holds"),
                     {QString::number(e->getId() + 1)});
            store(new Area(e->getId(), kept->description, int(kept->values.flags)), by.second);
        }
    }
    sheetName = readSheet;
}

void XlsxImport::settleInheritedDisabled()
{
    // Zones were listed after the devices: settled first, as a device follows its zone.
    for (auto source = inheritedDisabled.crbegin(); source != inheritedDisabled.crend(); ++source) {
        Entity *e = EntityManager::instance()->getEntity(*source);
        if (e && !e->isDisabled())
            e->setDisabled(true);
    }
    inheritedDisabled.clear();
}

void XlsxImport::readZones()
{
    namespace col = xlsxlayout::zone;
    Rows r = rows(xlsxlayout::Zones);
    while (r.next()) {
        int id = 0, panel = 0, area = 0;
        if (!r.index(col::Id, Defines::MAX_ZONES, &id) || !r.index(col::Panel, Defines::MAX_PANELS, &panel)
            || !r.index(col::Area, Defines::MAX_AREAS, &area))
            continue;
        bool disabled = false, test = false;
        if (!r.yesNo({{col::Disabled, &disabled}, {col::InTest, &test}}))
            continue;
        auto *z = new Zone(id, r.text(col::Description), area, 0, panel);
        bool carried = false;
        const QString source = z->getSource();
        if (!readHiddenFlags(r, col::Flags, z, &carried) || !firstRowOf(source, r.row)) {
            delete z;
            continue;
        }
        settleDisabled(z, disabled, carried);
        z->setTest(test);
        store(z, r.row);
        noteNamedBy(EntitySource(Defines::AREA, area).toString(), r.row);
        groupsFromMember(r.text(col::Groups), Defines::ZONE, source, r.row);
    }
}

void XlsxImport::readAreas()
{
    namespace col = xlsxlayout::area;
    Rows r = rows(xlsxlayout::Areas);
    while (r.next()) {
        int id = 0;
        if (!r.index(col::Id, Defines::MAX_AREAS, &id))
            continue;
        bool disabled = false, test = false;
        if (!r.yesNo({{col::Disabled, &disabled}, {col::InTest, &test}}))
            continue;
        auto *a = new Area(id, r.text(col::Description), 1);
        bool carried = false;
        const QString source = a->getSource();
        if (!readHiddenFlags(r, col::Flags, a, &carried) || !firstRowOf(source, r.row)) {
            delete a;
            continue;
        }
        a->setDisabled(disabled);
        a->setTest(test);
        store(a, r.row);
        groupsFromMember(r.text(col::Groups), Defines::AREA, source, r.row);
    }
}

void XlsxImport::readVModules()
{
    namespace col = xlsxlayout::vmodule;
    Rows r = rows(xlsxlayout::VModules);
    while (r.next()) {
        int id = 0;
        if (!r.index(col::Id, Defines::MAX_VMODULES, &id))
            continue;
        bool disabled = false, resets = false, logs = false, display = false, startOnInit = false;
        if (!r.yesNo({{col::Disabled, &disabled},
                      {col::ResetOnRearm, &resets},
                      {col::CreateLogs, &logs},
                      {col::Display, &display},
                      {col::StartOnInit, &startOnInit}}))
            continue;
        auto *v = new VModule(id, r.text(col::Description), 1);
        bool carried = false;
        if (!readHiddenFlags(r, col::Flags, v, &carried) || !firstRowOf(v->getSource(), r.row)) {
            delete v;
            continue;
        }
        // The shown switches over the carried word: the same word unless the installer changed one.
        v->setDisabled(disabled);
        v->setNonResetable(!resets);
        v->setLoggable(logs);
        v->setDisplay(display);
        v->setStartOnInit(startOnInit);
        const QString source = v->getSource();
        store(v, r.row);
        groupsFromMember(r.text(col::Groups), Defines::VIRTUAL_MODULE, source, r.row);
    }
}

void XlsxImport::readGroups()
{
    namespace col = xlsxlayout::group;
    Rows r = rows(xlsxlayout::Groups);
    while (r.next()) {
        int id = 0;
        if (!r.index(col::Id, Defines::MAX_GROUPS, &id))
            continue;
        bool disabled = false;
        if (!r.yesNo(col::Disabled, &disabled))
            continue;
        auto *row = new Group(id, r.text(col::Description), 0, {}, 1);
        const QString source = row->getSource();
        bool carried = false;
        int type = 0;
        QStringList items;
        QString why;
        const auto listed = memberGroups.constFind(id);
        const GroupMembers members = listed == memberGroups.cend() ? GroupMembers() : listed.value();
        bool read = readHiddenFlags(r, col::Flags, row, &carried) && readGroupType(r, source, members.type, &type);
        if (read && !xlsxlayout::groupItemsFrom(r.text(col::Items), id, type, &items, &why)) {
            qWarning().noquote() << "XlsxImport: group items:" << why;
            read = hiddenCellUnreadable(r, col::Items);
        }
        if (!read || !firstRowOf(source, r.row)) {
            delete row;
            continue;
        }
        row->setDisabled(disabled);
        // The element rows' Groups cells say which members the installer kept; a group no
        // row lists keeps the kind its Type cell carries.
        memberGroups.remove(id);
        QStringList sources = members.sources;
        // A kind no element can be (as files and panels give) is kept as read, not turned into
        // the members' kind: the memberships are left out, each named on its row.
        if (!sources.isEmpty() && type != 0 && !Group::isMemberKind(type) && !r.text(col::Type).trimmed().isEmpty()) {
            const QString readSheet = sheetName;
            for (const auto &[sheet, memberRow] : members.rows) {
                sheetName = sheet;
                leaveOut(Kind::GroupNumber, memberRow,
                         QT_TRANSLATE_NOOP("XlsxImport", "group %1 is left out: its Type %2 is no kind an element can "
                                                         "be a member of"),
                         {QString::number(id + 1), QString::number(type)});
            }
            sheetName = readSheet;
            sources.clear();
        }
        const bool membersKept = !sources.isEmpty();
        if (sources.isEmpty() && type == Defines::VIRTUAL_MODULE && ofAnEarlierBuild())
            sources = membersListedByItems(r, id, items, sourcesWithRows, type);
        if (membersKept)
            type = members.type;
        // A zone or area with no row of its own lists no groups: the group's Items cell does.
        sources += membersListedByItems(r, id, items, rowlessKept, type);
        nameMembersLeftOut(r, id, items, sources);
        store(new Group(id, row->getDescription(), type, inInstallationOrder(sources), int(row->getFlags())), r.row);
        delete row;
    }
    // Groups only element rows name: their own row was deleted or left out.
    for (auto it = memberGroups.cbegin(); it != memberGroups.cend(); ++it) {
        sheetName = it->sheet;
        const QString source = EntitySource(Defines::GROUP, it.key()).toString();
        const auto kept = held.constFind(source);
        const bool isHeld = kept != held.cend();
        leaveOut(Kind::Rowless, it->row,
                 isHeld ? QT_TRANSLATE_NOOP("XlsxImport", "group %1, which this row names, has no row of its own that could "
                                                          "be read: it keeps the description and switches the open "
                                                          "installation holds")
                        : QT_TRANSLATE_NOOP("XlsxImport", "group %1, which this row names, has no row of its own that could "
                                                          "be read: it takes no description and a new group's switches"),
                 {QString::number(it.key() + 1)});
        store(new Group(it.key(), isHeld ? kept->description : QString(), it->type, inInstallationOrder(it->sources),
                        isHeld ? int(kept->values.flags) : 1),
              it->row);
    }
    memberGroups.clear();
}

bool XlsxImport::ofAnEarlierBuild() const
{
    const auto vmodules = sheets.constFind(xlsxlayout::VModules);
    return vmodules == sheets.cend() || !vmodules->columnIds.contains(xlsxlayout::vmodule::Groups);
}

QStringList XlsxImport::membersListedByItems(const Rows &r, int groupId, const QStringList &items,
                                              const QSet<QString> &listable, int kind)
{
    QStringList kept;
    for (const QString &item : items) {
        if (!listable.contains(item))
            continue; // named with the members left out
        if (EntitySource(item).type != kind) {
            leaveOut(Kind::GroupNumber, r.row,
                     QT_TRANSLATE_NOOP("XlsxImport", "the member %1 of group %2 is left out: the group holds elements "
                                                     "of another kind"),
                     {Entity::displayName(EntitySource(item)), QString::number(groupId + 1)});
            continue;
        }
        // No other cell lists such a member's groups: they are counted here.
        int &groups = itemGroupsOf[item];
        if (groups >= Defines::MAX_GROUPS_PER_ENTITY) {
            leaveOut(Kind::GroupNumber, r.row,
                     QT_TRANSLATE_NOOP("XlsxImport", "the member %1 of group %2 is left out: an element is in at most %3 groups"),
                     {Entity::displayName(EntitySource(item)), QString::number(groupId + 1),
                      QString::number(Defines::MAX_GROUPS_PER_ENTITY)});
            continue;
        }
        ++groups;
        kept << item;
    }
    return kept;
}

bool XlsxImport::readGroupType(const Rows &r, const QString &source, int membersType, int *type)
{
    const QString text = r.text(xlsxlayout::group::Type);
    // A group its members' rows list is of their kind, whatever the cell says.
    if (text.trimmed().isEmpty() && membersType != 0) {
        *type = membersType;
        return true;
    }
    // An earlier build wrote an untyped group's cell empty: nothing was cleared there.
    if (text.trimmed().isEmpty() && ofAnEarlierBuild()) {
        *type = 0;
        return true;
    }
    if (text.trimmed().isEmpty()) {
        const Held *kept = clearedCell(r, xlsxlayout::group::Type, source);
        *type = kept ? kept->groupType : 0;
        return true;
    }
    // Any kind a file or a panel gave is kept as it is, a member kind or not.
    int read = 0;
    if (!xlsxlayout::groupTypeFrom(text, &read))
        return hiddenCellUnreadable(r, xlsxlayout::group::Type);
    *type = read;
    return true;
}

void XlsxImport::nameMembersLeftOut(const Rows &r, int groupId, const QStringList &items, const QStringList &members)
{
    for (const QString &item : items) {
        // One kept with no row of its own was named where its groups were counted.
        if (members.contains(item) || sourcesWithRows.contains(item) || rowlessKept.contains(item))
            continue;
        leaveOut(Kind::GroupNumber, r.row,
                 QT_TRANSLATE_NOOP("XlsxImport", "the member %1 of group %2 is left out: the workbook holds no such element"),
                 {Entity::displayName(EntitySource(item)), QString::number(groupId + 1)});
    }
}

void XlsxImport::readManeuvers()
{
    namespace col = xlsxlayout::maneuver;
    ManeuverManager *rules = ManeuverManager::instance();
    Rows r = rows(xlsxlayout::Maneuvers);
    int maneuverId = 0;
    nextCause = 0;
    nextEffect = 0;
    causeLabel = translate(QT_TRANSLATE_NOOP("XlsxMgr", "Cause"));
    effectLabel = translate(QT_TRANSLATE_NOOP("XlsxMgr", "Effect"));
    // The Panel cell only marks the row: the rules belong to the installation's panel.
    rulesPanels = EntityManager::instance()->panelsHeld();
    const int manPanel = RulePlacement::rulesPanel(rulesPanels);
    while (r.next()) {
        int absent = 0;
        if (xlsxlayout::absentManeuverFrom(r.text(col::Flags), &absent))
            continue;
        if (maneuverId >= Defines::MAX_MANEUVERS) {
            leaveOutManeuver(r, QT_TRANSLATE_NOOP("XlsxImport", "more than %1 maneuvers"), {QString::number(Defines::MAX_MANEUVERS)});
            continue;
        }
        int type = Maneuver::Unconfigured;
        if (!xlsxlayout::logicFrom(r.text(col::Logic), &type)) {
            leaveOutManeuver(r, QT_TRANSLATE_NOOP("XlsxImport", "the logic operation \"%1\" is neither \"OR\" nor \"AND\""),
                             {r.text(col::Logic)});
            continue;
        }
        bool disabled = false;
        if (!r.yesNo(col::Disabled, &disabled))
            continue;
        // A workbook of an earlier build carries no flag word: the Disabled cell gives it.
        int flags = 1 << Maneuver::enabledBit;
        bool emptyFlags = false;
        if (r.blockLayout().hiddenCells) {
            const QString word = r.text(col::Flags);
            emptyFlags = word.trimmed().isEmpty();
            if (!emptyFlags && !xlsxlayout::ruleWordFrom(word, &flags)) {
                leaveOutManeuver(r, QT_TRANSLATE_NOOP("XlsxImport", "the hidden cell %1 \"%2\" cannot be read"),
                                 {r.header(col::Flags), word});
                continue;
            }
        }
        auto *m = new Maneuver(maneuverId, 1, r.text(col::Description), flags, type);
        // The shown switch over the carried word: the same word unless the installer changed it.
        m->setDisabled(disabled);
        m->setPanel(manPanel);
        if (!rules->addManeuver(m)) {
            leaveOutManeuver(r, QT_TRANSLATE_NOOP("XlsxImport", "the maneuver cannot be stored"));
            delete m;
            continue;
        }
        // Cleared, or a row the installer typed: the maneuver is kept, and the installer told what it took.
        if (emptyFlags) {
            leaveOut(Kind::HiddenEmpty, r.row,
                     QT_TRANSLATE_NOOP("XlsxImport", "maneuver %1 has an empty hidden cell %2: its switches other than "
                                                     "Disabled take a new maneuver's values"),
                     {QString::number(maneuverId + 1), r.header(col::Flags)});
        }
        const int manId = maneuverId++;
        readBlocks(r, manId, manPanel);
        noteEmptied(r, manId);
    }
    readAbsentManeuverRules(manPanel);
}

void XlsxImport::readAbsentManeuverRules(int manPanel)
{
    Rows r = rows(xlsxlayout::Maneuvers);
    while (r.next()) {
        int number = 0;
        if (!xlsxlayout::absentManeuverFrom(r.text(xlsxlayout::maneuver::Flags), &number))
            continue;
        // Read as that maneuver's, they would act as rules of another.
        if (ManeuverManager::instance()->getManeuver(number)) {
            leaveOutBlocks(r,
                           QT_TRANSLATE_NOOP("XlsxImport", "the rules of maneuver %1, which the installation did not hold, "
                                                           "are left out: a maneuver row of the sheet takes that number: %2"),
                           {QString::number(number + 1)});
            continue;
        }
        readBlocks(r, number, manPanel);
    }
}

void XlsxImport::readBlocks(const Rows &r, int manId, int manPanel)
{
    // Every block up to the row's last value: a block cleared in a spreadsheet program
    // (a cause or effect deleted) leaves the blocks right of it in place.
    const xlsxlayout::BlockLayout &blocks = r.blockLayout();
    for (int c = blocks.first; c <= r.lastColumn(); c += blocks.width)
        readBlock(r, c, manId, manPanel);
}

void XlsxImport::leaveOutManeuver(const Rows &r, const char *reason, const QStringList &values)
{
    leaveOut(Kind::Maneuver, r.row, reason, values);
    // Its causes and effects go with it.
    leaveOutBlocks(r, QT_TRANSLATE_NOOP("XlsxImport", "the maneuver's cause and effect blocks are left out with it: %1"), {});
}

void XlsxImport::leaveOutBlocks(const Rows &r, const char *reason, const QStringList &values)
{
    if (const int blocks = r.blocks(); blocks > 0) {
        leaveOut(Kind::Block, r.row, reason, QStringList(values) << QString::number(blocks));
        result.counts[Kind::Block] += blocks - 1;
    }
}

void XlsxImport::noteEmptied(const Rows &r, int manId)
{
    // Counting the kept rules is cheaper than scanning the row's blocks again.
    if (ManeuverManager::instance()->longestRuleList(manId) > 0 || r.blocks() == 0)
        return;
    leaveOut(Kind::Emptied, r.row,
             QT_TRANSLATE_NOOP("XlsxImport", "the maneuver is kept with no cause and no effect: none of its blocks was kept"));
}

bool XlsxImport::namesRuleElement(const EntitySource &element, int row, const QString &text)
{
    // The installation itself is no element a rule can name: stored, its rule would name
    // nothing, and the save would refuse it. Asked before where the element lies, for a
    // cause as for an effect.
    if (RuleRecords::namesElementKind(element.type))
        return true;
    leaveOut(Kind::Block, row, QT_TRANSLATE_NOOP("XlsxImport", "a rule's element \"%1\" is not one a cause or an effect can name"),
             {text});
    return false;
}

bool XlsxImport::namesHeldElement(const EntitySource &source, bool remoteAllowed, int row, const char *reason,
                                  const QString &text)
{
    // A remote cause names its own panel's element, as the readers and the upload take it.
    if (remoteAllowed && ManeuverManager::namesRemoteElement(source, rulesPanels))
        return true;
    // The workbook does not say how many loops the panel has: a loop is held as the upload
    // holds it before the panel has answered, with or without devices.
    if (ManeuverManager::holdsNamed(source, -1))
        return true;
    leaveOut(Kind::RuleRemoved, row, reason, {text});
    return false;
}

void XlsxImport::readBlock(const Rows &r, int c, int manId, int manPanel)
{
    if (r.blockIsEmpty(c))
        return;
    const QString label = r.textAt(c);
    const int labelIndex = xlsxlayout::listIndex(label, {causeLabel, effectLabel});
    if (labelIndex == 0)
        readCause(r, c, manId, manPanel);
    else if (labelIndex == 1)
        readEffect(r, c, manId, manPanel);
    else
        leaveOut(Kind::Block, r.row, QT_TRANSLATE_NOOP("XlsxImport", "the block from column %1 is labelled \"%2\", not \"%3\" or \"%4\""),
                 {columnName(c), label, causeLabel, effectLabel});
}

template <typename Value>
bool XlsxImport::hiddenRuleValue(const Rows &r, int column, bool (*from)(const QString &, Value *), const char *unreadable,
                                 Value *value, bool *empty)
{
    const QString text = r.textAt(column);
    *empty = text.trimmed().isEmpty();
    if (*empty || from(text, value))
        return true;
    leaveOut(Kind::Block, r.row, unreadable, {text});
    return false;
}

void XlsxImport::readCause(const Rows &r, int c, int manId, int manPanel)
{
    bool logicNot = false;
    QList<int> event;
    // A source written without its panel is on the rules' own.
    const EntitySource source = RulePlacement::named(EntitySource::fromDisplayString(r.textAt(c + 3)), manPanel);
    const RulePlacement::Placement placement = RulePlacement::place(RulePlacement::Role::Cause, source, manPanel);
    int counter = 0;
    // A workbook of an earlier build carries no flag word: the NOT cell gives it.
    xlsxlayout::CauseWord word;
    bool emptyFlags = false;
    const int hidden = c + xlsxlayout::BlockHiddenCell;
    if (!xlsxlayout::logicNotFrom(r.textAt(c + 1), &logicNot)) {
        leaveOut(Kind::Block, r.row, QT_TRANSLATE_NOOP("XlsxImport", "a cause's \"NOT\" cell \"%1\" is neither blank nor \"NOT\""),
                 {r.textAt(c + 1)});
    } else if (!xlsxlayout::causeEventFrom(r.textAt(c + 2), &event)) {
        leaveOut(Kind::Block, r.row, QT_TRANSLATE_NOOP("XlsxImport", "a cause's event \"%1\" is not one the program knows"), {r.textAt(c + 2)});
    } else if (!source.isValid()) {
        leaveOut(Kind::Block, r.row, QT_TRANSLATE_NOOP("XlsxImport", "a cause's source \"%1\" cannot be read as an element"), {r.textAt(c + 3)});
    } else if (!namesRuleElement(source, r.row, r.textAt(c + 3))) {
        // Left out, named, there.
    } else if (!placement.allowed) {
        leaveOut(Kind::Block, r.row, QT_TRANSLATE_NOOP("XlsxImport", "a cause's source \"%1\" cannot be named from the maneuver's panel %2"),
                 {r.textAt(c + 3), QString::number(manPanel + 1)});
    } else if (!numberIn(r.textAt(c + 4), 1, Defines::MAX_CAUSES_CNT, &counter)) {
        leaveOut(Kind::Block, r.row, QT_TRANSLATE_NOOP("XlsxImport", "a cause's counter \"%1\" is not a number from 1 to %2"),
                 {r.textAt(c + 4), QString::number(Defines::MAX_CAUSES_CNT)});
    } else if (!r.blockLayout().hiddenCells
               || hiddenRuleValue(r, hidden, xlsxlayout::causeWordFrom,
                                  QT_TRANSLATE_NOOP("XlsxImport", "a cause's hidden cell \"%1\" cannot be read"), &word,
                                  &emptyFlags)) {
        // The remote panel of a cause on an element whose shown address does not give it is
        // carried hidden; without it, the one the shown address places.
        int remote = 0;
        if (!xlsxlayout::causeRemoteFrom(word, source.type, placement.remote, &remote)) {
            leaveOut(Kind::Block, r.row,
                     QT_TRANSLATE_NOOP("XlsxImport", "a cause's hidden cell \"%1\" names a remote panel other than the "
                                                     "one its source \"%2\" lies on"),
                     {r.textAt(hidden), r.textAt(c + 3)});
            return;
        }
        CauseRecord record{nextCause, manId, 1, remote, 0, event, source};
        // Its element lies on its remote panel, as a file's record places it.
        record.source.panel = qMax(record.remote, 0);
        // The address as a value: the list form of an installation-wide element leaves out the
        // remote panel it lies on.
        auto *cause = new Cause(RulePlacement::placed(record, manPanel));
        // The shown NOT over the carried word: the same word unless the installer changed it.
        cause->setFlags(word.flags);
        cause->setLogicNot(logicNot);
        cause->setCounter(counter);
        const bool stored = storeRule(
            r, cause, namesHeldElement(cause->getSource(), true, r.row,
                                       QT_TRANSLATE_NOOP("XlsxImport", "the cause on \"%1\" was removed: the workbook holds no such element"),
                                       r.textAt(c + 3)),
            [cause] { return ManeuverManager::instance()->addCause(cause); },
            QT_TRANSLATE_NOOP("XlsxImport", "a cause cannot be stored"));
        if (stored) {
            ++nextCause;
            // Cleared, or a rule the installer typed: kept, and the installer told what it took.
            if (emptyFlags && source.type == Defines::PANEL) {
                leaveOut(Kind::HiddenEmpty, r.row,
                         QT_TRANSLATE_NOOP("XlsxImport", "in maneuver %1, the cause on %2 has an empty hidden cell: its "
                                                         "switches other than NOT take a new cause's values, and it is a "
                                                         "cause from the panel it names"),
                         {QString::number(manId + 1), Entity::displayName(cause->getSource())});
            } else if (emptyFlags && xlsxlayout::carriesRemote(source.type)) {
                leaveOut(Kind::HiddenEmpty, r.row,
                         QT_TRANSLATE_NOOP("XlsxImport", "in maneuver %1, the cause on %2 has an empty hidden cell: its "
                                                         "switches other than NOT take a new cause's values, and it is a "
                                                         "cause of the maneuver's own panel"),
                         {QString::number(manId + 1), Entity::displayName(cause->getSource())});
            } else if (emptyFlags) {
                leaveOut(Kind::HiddenEmpty, r.row,
                         QT_TRANSLATE_NOOP("XlsxImport", "in maneuver %1, the cause on %2 has an empty hidden cell: its "
                                                         "switches other than NOT take a new cause's values"),
                         {QString::number(manId + 1), Entity::displayName(cause->getSource())});
            }
        }
    }
}

bool XlsxImport::storeRule(const Rows &r, QObject *rule, bool namesHeld, const std::function<bool()> &add,
                           const char *refused)
{
    if (namesHeld && add())
        return true;
    if (namesHeld)
        leaveOut(Kind::Block, r.row, refused);
    delete rule;
    return false;
}

void XlsxImport::readEffect(const Rows &r, int c, int manId, int manPanel)
{
    // A target written without its panel (the previous version wrote "Panel 0") is on
    // the rules' own.
    const EntitySource target = RulePlacement::named(EntitySource::fromDisplayString(r.textAt(c + 2)), manPanel);
    int delay = 0;
    xlsxlayout::EffectWord word;
    bool emptyFields = false;
    // An earlier build wrote the command fields in the fifth cell, which a block now leaves blank.
    const bool hiddenCells = r.blockLayout().hiddenCells;
    const int fieldsCell = c + (hiddenCells ? xlsxlayout::BlockHiddenCell : xlsxlayout::BlockShownCells - 1);
    // An action the installer chose in the shown cell wins; one with no text of its own is
    // carried hidden under a blank shown cell.
    xlsxlayout::EffectWord carried;
    const bool actionCellBlank = r.textAt(c + 1).trimmed().isEmpty();
    const bool carriedReadable = xlsxlayout::effectWordFrom(r.textAt(fieldsCell), &carried);
    const bool actionCarried = actionCellBlank && carriedReadable && carried.action >= 0;
    const int type = actionCarried ? carried.action : xlsxlayout::effectTypeFrom(r.textAt(c + 1));
    const char *unreadable = QT_TRANSLATE_NOOP("XlsxImport", "an effect's hidden cell \"%1\" cannot be read");
    if (actionCellBlank && !carriedReadable && !r.textAt(fieldsCell).trimmed().isEmpty()) {
        // The blank action cell leaves the action to the hidden cell, which cannot be read.
        leaveOut(Kind::Block, r.row, unreadable, {r.textAt(fieldsCell)});
    } else if (type < 0) {
        leaveOut(Kind::Block, r.row, QT_TRANSLATE_NOOP("XlsxImport", "an effect's action \"%1\" is not one the program knows"), {r.textAt(c + 1)});
    } else if (!target.isValid()) {
        leaveOut(Kind::Block, r.row, QT_TRANSLATE_NOOP("XlsxImport", "an effect's target \"%1\" cannot be read as an element"), {r.textAt(c + 2)});
    } else if (!namesRuleElement(target, r.row, r.textAt(c + 2))) {
        // Left out, named, there.
    } else if (!RulePlacement::place(RulePlacement::Role::Effect, target, manPanel).allowed) {
        leaveOut(Kind::Block, r.row, QT_TRANSLATE_NOOP("XlsxImport", "an effect's target \"%1\" is not on the maneuver's panel %2"),
                 {r.textAt(c + 2), QString::number(manPanel + 1)});
    } else if (!numberIn(r.textAt(c + 3), xlsxlayout::MinEffectDelay, xlsxlayout::MaxEffectDelay, &delay)) {
        leaveOut(Kind::Block, r.row, QT_TRANSLATE_NOOP("XlsxImport", "an effect's delay \"%1\" is not a number from 0 to %2"),
                 {r.textAt(c + 3), QString::number(xlsxlayout::MaxEffectDelay)});
    } else if (hiddenRuleValue(r, fieldsCell, xlsxlayout::effectWordFrom, unreadable, &word, &emptyFields)) {
        auto *effect = new Effect(nextEffect, manId, target.toList(true), word.fields, delay);
        effect->setType(type);
        const bool stored = storeRule(
            r, effect, namesHeldElement(effect->placedTarget(), false, r.row,
                                        QT_TRANSLATE_NOOP("XlsxImport", "the effect on \"%1\" was removed: the workbook holds no such element"),
                                        r.textAt(c + 2)),
            [effect] { return ManeuverManager::instance()->addEffect(effect); },
            QT_TRANSLATE_NOOP("XlsxImport", "an effect cannot be stored"));
        if (stored) {
            ++nextEffect;
            // An effect reads nothing from its fifth cell, whose values the sixth carries.
            if (hiddenCells && !r.textAt(c + 4).trimmed().isEmpty()) {
                leaveOut(Kind::Ignored, r.row,
                         QT_TRANSLATE_NOOP("XlsxImport", "in maneuver %1, the effect on %2 holds \"%3\" in its fifth cell, "
                                                         "which an effect does not use: the text was ignored"),
                         {QString::number(manId + 1), Entity::displayName(effect->placedTarget()), r.textAt(c + 4)});
            }
            // An earlier build wrote no fields as an empty cell.
            if (emptyFields && hiddenCells) {
                leaveOut(Kind::HiddenEmpty, r.row,
                         QT_TRANSLATE_NOOP("XlsxImport", "in maneuver %1, the effect on %2 has an empty hidden cell: its "
                                                         "subtype and its sounder's tone, volume and flash take a new "
                                                         "effect's values"),
                         {QString::number(manId + 1), Entity::displayName(effect->placedTarget())});
            }
        }
    }
}
