/*
 * Builds the report content as a list of Pieces. Each Piece is a list of Parts that append blocks
 * to one Content. pieces returns them in report order: title page, panels, then loops and zones
 * per panel, then groups, virtual modules and maneuvers. Each piece carries the progress value
 * reached at its start. Parts read the store when they run, not when they are made; the only
 * exception is the row counts of the two long tables. head, pageBreak and tail wrap the pieces'
 * HTML into one document.
 */
#include "facility/pdfreport.h"

#include <functional>

#include <QCoreApplication>
#include <QDateTime>

#include "core/defines.h"
#include "core/entitysource.h"
#include "core/json.h"
#include "entities/area.h"
#include "entities/device.h"
#include "entities/entitymanager.h"
#include "entities/facility.h"
#include "entities/group.h"
#include "entities/panel.h"
#include "entities/vmodule.h"
#include "entities/zone.h"
#include "maneuvers/cause.h"
#include "maneuvers/effect.h"
#include "maneuvers/maneuver.h"
#include "maneuvers/maneuvermanager.h"

namespace pdfreport {

namespace {

QString tr(const char *text)
{
    // Texts are looked up in the PdfMgr context. Callers mark their literals with
    // QT_TRANSLATE_NOOP in that same context, so the literals are collected for translation even
    // though they are translated here.
    return QCoreApplication::translate("PdfMgr", text);
}

void addTitle(Content &content, const char *title)
{
    content.blocks << Block{Block::Title, tr(title), {}};
}

void addTable(Content &content, const QList<Column> &header)
{
    content.blocks << Block{Block::TableBlock, QString(), Table{header, {}}};
}

Column column(const char *title, int widthPercent)
{
    return Column{tr(title), widthPercent};
}

// "id+1 description"; a device also shows its class. Its own enabled bit decides the colour.
QString elementText(const Entity *e)
{
    // Ids are shown one-based. For example, a zone with id 4 and description Hall reads "5 Hall";
    // a device puts its class text between the number and the description.
    if (e->getType() == Defines::DEVICE)
        return QStringLiteral("%1 %2 %3")
            .arg(e->getId() + 1)
            .arg(Device::classToString(static_cast<const Device *>(e)->getClass()), e->getDescription());
    return QStringLiteral("%1 %2").arg(e->getId() + 1).arg(e->getDescription());
}

bool ownDisabled(const Entity *e)
{
    // Reads only the element's own enabled bit. The rule cells further down use isDisabled
    // instead.
    return !e->testFlag(Entity::enabledBit);
}

// An element cell; empty when the element is missing.
Cell elementCell(const Entity *e, int rowSpan = 1)
{
    Cell c;
    c.rowSpan = rowSpan;
    // A missing element leaves the text empty and the cell not greyed, but still takes its column,
    // so the row keeps its shape.
    if (e) {
        c.text = elementText(e);
        c.disabled = ownDisabled(e);
    }
    return c;
}

Row labelRow(const char *label, const QString &value)
{
    Cell labelCell;
    labelCell.text = tr(label);
    labelCell.label = true;
    labelCell.widthPercent = 30;
    Cell valueCell;
    valueCell.text = value;
    valueCell.widthPercent = 70;
    return Row{labelCell, valueCell};
}

} // namespace

QString logoResourceName()
{
    return QStringLiteral("resources://image/logokavo.png");
}

QString pageBreak()
{
    // Placed between the pieces' HTML, so each piece after the first starts a new page.
    return QStringLiteral("<p style='page-break-before: always'>");
}

QString head()
{
    return QStringLiteral("<!DOCTYPE html><html><head><style>"
                          "table.vyrTableStyle, .vyrTableStyle th {border: 1px solid black; border-collapse: collapse; }"
                          " td {border: 1px solid black; border-collapse: collapse; }"
                          "</style></head><body>");
}

QString tail()
{
    return QStringLiteral("</body></html>");
}

namespace {

void addTitlePage(Content &content, bool withLogo)
{
    const Facility *facility = EntityManager::instance()->getFacility();
    const QDateTime now = QDateTime::currentDateTime();
    QString html = QStringLiteral("<br><br><br><br><br><br><br><p align='center'></p>");
    if (withLogo)
        html += QStringLiteral("<img src=%1 align='center' height='54' width='200'>").arg(logoResourceName());
    // The facility description is user text placed inside markup, so it is escaped. A missing
    // facility gives an empty title.
    html += QStringLiteral("<h1 align='center'><b>%1</b></h1>").arg((facility ? facility->getDescription() : QString()).toHtmlEscaped());
    html += QStringLiteral("<p align='center'><b>%1: %2</b></p>").arg(tr(QT_TRANSLATE_NOOP("PdfMgr", "VYR version")).toHtmlEscaped(), Defines::SW_VERSION);
    html += QStringLiteral("<p align='center'><b>%1: %2 - %3</b></p>")
                .arg(tr(QT_TRANSLATE_NOOP("PdfMgr", "Date")).toHtmlEscaped(), now.toString(QStringLiteral("dd.MM.yyyy")), now.toString(QStringLiteral("HH:mm")));
    content.blocks << Block{Block::Html, html, {}};
}

// One panel's table; empty values for a panel that is not stored.
void addPanelTable(Content &content, const Panel *panel)
{
    // With a null panel the Json is empty, so every value comes out empty, including the dotted
    // "slots." paths. The table still gets its four rows.
    const Json panelJson = panel ? panel->toJson() : Json();
    const auto slotText = [&panelJson](const char *path) {
        return panelJson.getValue(QStringLiteral("slots.") + QLatin1String(path)).toString();
    };
    addTable(content, {});
    content.lastTable().rows = {
        labelRow(QT_TRANSLATE_NOOP("PdfMgr", "Name"), panel ? panel->getDescription() : QString()),
        labelRow(QT_TRANSLATE_NOOP("PdfMgr", "Node"), panel ? QString::number(panel->getId() + 1) : QString()),
        labelRow(QT_TRANSLATE_NOOP("PdfMgr", "Description"), slotText("info.install")),
        labelRow(QT_TRANSLATE_NOOP("PdfMgr", "Contact information"), slotText("info.contact")),
    };
}

// One loop's table with its devices.
void addLoopTable(Content &content, int panel, int loop)
{
    EntityManager *store = EntityManager::instance();
    content.blocks << Block{Block::Paragraph,
                            QStringLiteral("%1 %2").arg(tr(QT_TRANSLATE_NOOP("PdfMgr", "Loop"))).arg(loop + 1), {}};
    addTable(content, {column(QT_TRANSLATE_NOOP("PdfMgr", "Device"), 40), column(QT_TRANSLATE_NOOP("PdfMgr", "Zone"), 30),
                       column(QT_TRANSLATE_NOOP("PdfMgr", "Area"), 30)});
    QList<Row> &rows = content.lastTable().rows;
    for (const Entity *e : store->getDevicesOfPanelLoop(panel, loop)) {
        const auto *d = static_cast<const Device *>(e);
        // The zone is looked up on the device's own panel, because zone numbers repeat per panel.
        // A missing zone or area leaves its cell empty.
        const Zone *zone = store->getZone(d->getPanel(), d->getZone());
        const Area *area = zone ? store->getArea(zone->getArea()) : nullptr;
        rows << Row{elementCell(d), elementCell(zone), elementCell(area)};
    }
}

void addPanelInformation(Content &content)
{
    addTitle(content, QT_TRANSLATE_NOOP("PdfMgr", "Panel information"));
    const QList<Entity *> panels = EntityManager::instance()->getPanels();
    // With no panels, one empty table still appears under the title.
    if (panels.isEmpty()) {
        addPanelTable(content, nullptr);
        return;
    }
    for (int i = 0; i < panels.size(); ++i) {
        if (i > 0)
            content.blocks << Block{Block::Break, QString(), {}};
        addPanelTable(content, static_cast<const Panel *>(panels.at(i)));
    }
}

QString panelHeading(int panel)
{
    const Panel *p = EntityManager::instance()->getPanel(panel);
    // The panel number is shown one-based: panel 0 described as D reads "Panel 1 D". A panel that
    // is not stored shows only the word and the number.
    return QStringLiteral("%1 %2 %3").arg(tr(QT_TRANSLATE_NOOP("PdfMgr", "Panel")), QString::number(panel + 1),
                                          p ? p->getDescription() : QString());
}

// Numbers repeat from panel to panel: with several panels, what each panel holds comes under
// its own heading, a page break before each. partsOf gives a panel's parts, one at least, a
// page break between two.
void addPerPanel(QList<Piece> &pieces, int progress, const char *title,
                 const std::function<QList<Part>(int panel, bool several)> &partsOf)
{
    // With one panel or none, the list becomes its first entry, or 0 when it is empty, because
    // value(0) falls back to 0. For example, {} becomes {0} and {2} stays {2}. several stays
    // false, so no headings appear and zones are not filtered.
    QList<int> panels = EntityManager::instance()->getPanelNumbers();
    const bool several = panels.size() > 1;
    if (!several)
        panels = {panels.value(0)};
    bool first = true;
    for (int panel : panels) {
        const QList<Part> parts = partsOf(panel, several);
        for (int i = 0; i < parts.size(); ++i) {
            Piece piece;
            // Only the section's first piece carries the progress value and the title; every later
            // one gets -1.
            piece.progress = first ? progress : -1;
            // Example with two panels, having loops {0,1} and {0}. This makes three pieces: title,
            // panel 1 heading and loop 0; then loop 1 alone; then the panel 2 heading and loop 0.
            piece.parts << [first, heading = several && i == 0, panel, part = parts.at(i), title](Content &content) {
                if (first)
                    addTitle(content, title);
                if (heading)
                    content.blocks << Block{Block::Heading, panelHeading(panel), {}};
                part(content);
            };
            pieces << piece;
            first = false;
        }
    }
}

// The areas with their zones: those of the panel where there are several.
void addPanelZones(Content &content, int panel, bool several)
{
    EntityManager *store = EntityManager::instance();
    addTable(content, {column(QT_TRANSLATE_NOOP("PdfMgr", "Areas"), 50), column(QT_TRANSLATE_NOOP("PdfMgr", "Zones"), 50)});
    QList<Row> &rows = content.lastTable().rows;
    for (const Entity *area : store->getAreas()) {
        // With several panels, zones of other panels are removed. An area with no zones on this
        // panel then produces no row at all.
        QList<Entity *> zonesOfArea = store->getZonesOfArea(area->getId(), true);
        if (several)
            zonesOfArea.removeIf([panel](const Entity *zone) { return zone->getPanel() != panel; });
        for (int i = 0; i < zonesOfArea.size(); ++i) {
            Row row;
            // The area cell spans all of its zone rows, so later rows hold only the zone cell.
            if (i == 0)
                row << elementCell(area, int(zonesOfArea.size()));
            row << elementCell(zonesOfArea.at(i));
            rows << row;
        }
    }
}

void addLoops(QList<Piece> &pieces, int progress)
{
    addPerPanel(pieces, progress, QT_TRANSLATE_NOOP("PdfMgr", "Loops information"), [](int panel, bool) {
        QList<Part> parts;
        for (int loop : EntityManager::instance()->getLoopNumbers(panel))
            parts << [panel, loop](Content &content) { addLoopTable(content, panel, loop); };
        // A panel without loops gets one empty part. It still makes a piece, and with several
        // panels it still gets its heading.
        if (parts.isEmpty())
            parts << [](Content &) {};
        return parts;
    });
}

void addZones(QList<Piece> &pieces, int progress)
{
    addPerPanel(pieces, progress, QT_TRANSLATE_NOOP("PdfMgr", "Zones information"), [](int panel, bool several) {
        return QList<Part>{[panel, several](Content &content) { addPanelZones(content, panel, several); }};
    });
}

// A table whose rows are read a run at a time, in parts of one piece: a long table never holds
// the window for long. count is read when the parts are made; each run reads the list again.
Piece tablePiece(int progress, const Part &start, qsizetype count, qsizetype perPart,
                 const std::function<void(QList<Row> &rows, qsizetype from, qsizetype to)> &addRows)
{
    // The start part comes first, then one part per run of perPart rows. For example, count 40 and
    // perPart 16 give the runs [0,16), [16,32) and [32,40), so four parts in all. A count of 0
    // leaves only the start part.
    Piece piece {progress, {start}};
    for (qsizetype from = 0; from < count; from += perPart)
        piece.parts << [addRows, from, to = qMin(count, from + perPart)](Content &content) {
            // Rows go into the last table of the content, which is the one the start part added.
            // Parts run on a fresh Content therefore have no table to write to.
            addRows(content.lastTable().rows, from, to);
        };
    return piece;
}

void addGroupsStart(Content &content)
{
    addTitle(content, QT_TRANSLATE_NOOP("PdfMgr", "Groups information"));
    addTable(content, {column(QT_TRANSLATE_NOOP("PdfMgr", "Group"), 50), column(QT_TRANSLATE_NOOP("PdfMgr", "Content"), 50)});
}

void addGroupRows(QList<Row> &rows, qsizetype from, qsizetype to)
{
    EntityManager *store = EntityManager::instance();
    const QList<Entity *> all = store->getGroups();
    // The bound also takes the list's current size, so indexes a shrunk list no longer has are
    // skipped.
    for (qsizetype n = from; n < qMin(to, all.size()); ++n) {
        const auto *g = static_cast<const Group *>(all.at(n));
        // Members that name no element are left out, so the group's cell spans only shown rows.
        QList<const Entity *> members;
        for (const QString &source : g->getMemberSources()) {
            if (const Entity *member = store->getEntity(source))
                members << member;
        }
        // A group with no shown members still gets one row, with an empty content cell.
        if (members.isEmpty()) {
            rows << Row{elementCell(g), Cell()};
            continue;
        }
        for (int i = 0; i < members.size(); ++i) {
            const Entity *m = members.at(i);
            Cell member;
            member.text = QStringLiteral("%1 %2").arg(EntitySource(m->getSource()).toDisplayString(true), m->getDescription());
            member.disabled = ownDisabled(m);
            Row row;
            if (i == 0)
                row << elementCell(g, int(members.size()));
            rows << (row << member);
        }
    }
}

void addVirtualModules(Content &content)
{
    addTitle(content, QT_TRANSLATE_NOOP("PdfMgr", "Virtual modules information"));
    addTable(content, {column(QT_TRANSLATE_NOOP("PdfMgr", "Virtual module"), 40),
                       column(QT_TRANSLATE_NOOP("PdfMgr", "Reset\non rearm"), 15),
                       column(QT_TRANSLATE_NOOP("PdfMgr", "Create\nlogs"), 15),
                       column(QT_TRANSLATE_NOOP("PdfMgr", "Display on\nmain screen"), 15),
                       column(QT_TRANSLATE_NOOP("PdfMgr", "Activate on\ninitialization"), 15)});
    QList<Row> &rows = content.lastTable().rows;
    for (const Entity *e : EntityManager::instance()->getVModules()) {
        const auto *v = static_cast<const VModule *>(e);
        // X or -, centred, and greyed whenever the module's own cell is greyed, so the whole row
        // dims together.
        const auto mark = [v](bool on) {
            Cell c;
            c.text = on ? QStringLiteral("X") : QStringLiteral("-");
            c.centred = true;
            c.disabled = ownDisabled(v);
            return c;
        };
        // The column is headed "Reset on rearm", so the flag shown is the negation of
        // isNonResetable.
        rows << Row{elementCell(v), mark(!v->isNonResetable()), mark(v->isLoggable()), mark(v->isDisplay()),
                    mark(v->isStartOnInit())};
    }
}

// The element a rule names, with the maneuver's panel for kinds that belong to a panel.
const Entity *ruleElement(EntitySource source, int panel)
{
    // Devices, zones and loops are numbered per panel, so the maneuver's panel replaces the
    // source's panel before the lookup. Other kinds keep theirs.
    if (source.type == Defines::DEVICE || source.type == Defines::ZONE || source.type == Defines::LOOP)
        source.panel = panel;
    return EntityManager::instance()->getEntity(source);
}

// The cells of one rule column over a maneuver's rows, one list per row: the last rule spans
// what is left, so the rows below it hold no cell of this column.
QList<QList<Cell>> ruleCells(const QStringList &texts, const QList<bool> &disabled, int rows)
{
    // texts and disabled must be the same length and no longer than rows. For example, two texts
    // over four rows give: row 0 a cell spanning one, row 1 a cell spanning three, and rows 2 and
    // 3 empty lists. With no texts, every row gets one empty cell.
    QList<QList<Cell>> cells(rows);
    if (texts.isEmpty()) {
        for (int r = 0; r < rows; ++r)
            cells[r] << Cell();
        return cells;
    }
    for (int r = 0; r < texts.size(); ++r) {
        Cell c;
        c.text = texts.at(r);
        c.disabled = disabled.at(r);
        c.rowSpan = r == texts.size() - 1 ? rows - r : 1;
        cells[r] << c;
    }
    return cells;
}

void addManeuversStart(Content &content)
{
    addTitle(content, QT_TRANSLATE_NOOP("PdfMgr", "Maneuvers information"));
    addTable(content, {column(QT_TRANSLATE_NOOP("PdfMgr", "Maneuver"), 30), column(QT_TRANSLATE_NOOP("PdfMgr", "Causes"), 35),
                       column(QT_TRANSLATE_NOOP("PdfMgr", "Effects"), 35)});
}

void addManeuverRows(QList<Row> &rows, qsizetype from, qsizetype to)
{
    ManeuverManager *rules = ManeuverManager::instance();
    const QList<Maneuver *> all = rules->getManeuvers();
    for (qsizetype n = from; n < qMin(to, all.size()); ++n) {
        const Maneuver *m = all.at(n);
        const bool manDisabled = m->isDisabled();
        QStringList causeTexts, effectTexts;
        QList<bool> causeDisabled, effectDisabled;
        for (const Cause *c : rules->getCauses(m->getId(), false)) {
            const Entity *e = EntityManager::instance()->getEntity(c->getSource());
            causeTexts << c->toString(false);
            // A cause is greyed when its maneuver is disabled, or its element is missing or
            // disabled.
            causeDisabled << (manDisabled || !e || e->isDisabled());
        }
        for (const Effect *ef : rules->getEffects(m->getId(), true)) {
            const Entity *e = ruleElement(ef->getSource(), m->getPanel());
            effectTexts << ef->toString(false);
            effectDisabled << (manDisabled || !e || e->isDisabled());
        }
        // The row count is the longer of the two lists, and at least one. For example, three
        // causes and one effect give three rows, with the effect spanning all three.
        const int count = qMax(1, int(qMax(causeTexts.size(), effectTexts.size())));
        const QList<QList<Cell>> causeCells = ruleCells(causeTexts, causeDisabled, count);
        const QList<QList<Cell>> effectCells = ruleCells(effectTexts, effectDisabled, count);
        for (int r = 0; r < count; ++r) {
            Row row;
            if (r == 0) {
                Cell c;
                c.rowSpan = count;
                c.disabled = manDisabled;
                // For example, maneuver id 0 with AND logic reads "1 <description> Logic: AND".
                c.text = QStringLiteral("%1 %2 %3: %4")
                             .arg(m->getId() + 1)
                             .arg(m->getDescription(), tr(QT_TRANSLATE_NOOP("PdfMgr", "Logic")),
                                  m->isAnd() ? tr(QT_TRANSLATE_NOOP("PdfMgr", "AND")) : tr(QT_TRANSLATE_NOOP("PdfMgr", "OR")));
                row << c;
            }
            rows << (row << causeCells.at(r) << effectCells.at(r));
        }
    }
}

} // namespace

Content Piece::content() const
{
    Content content;
    // Parts run in order on one Content. Later parts rely on the table an earlier part added,
    // which they reach through lastTable.
    for (const Part &part : parts)
        part(content);
    return content;
}

QList<Piece> pieces(bool withLogo)
{
    QList<Piece> all;
    all << Piece{20, {[withLogo](Content &content) { addTitlePage(content, withLogo); }}};
    all << Piece{30, {addPanelInformation}};
    addLoops(all, 40);
    addZones(all, 50);
    // Groups are read 16 rows per part and maneuvers 256. Both counts are taken now, while the
    // rows themselves are read when each part runs.
    all << tablePiece(50, addGroupsStart, EntityManager::instance()->getGroups().size(), 16, addGroupRows);
    all << Piece{60, {addVirtualModules}};
    all << tablePiece(70, addManeuversStart, ManeuverManager::instance()->getManeuvers().size(), 256, addManeuverRows);
    return all;
}

} // namespace pdfreport
