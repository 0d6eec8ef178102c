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

const QString BackgroundColor = QStringLiteral("transparent");
const QString DisabledColor = QStringLiteral("grey");
const QString EnabledColor = QStringLiteral("black");

QString tr(const char *text)
{
    return QCoreApplication::translate("PdfMgr", text);
}

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

QString sectionTitle(const char *title)
{
    return QStringLiteral("<h2 align='center'><b>%1</b></h2><br>").arg(escaped(tr(title)));
}

QString tableStart()
{
    return QStringLiteral("<table class='vyrTableStyle' align='center' border='1' cellpadding='3' width='100%'>");
}

// Header cell; a line break in the title stays a line break.
QString headerCell(const char *title, int widthPercent)
{
    return QStringLiteral("<th width='%1%'><p style='font-size:12px'>%2</p></th>")
        .arg(widthPercent)
        .arg(escaped(tr(title)).replace(QLatin1Char('\n'), QStringLiteral("<br>")));
}

struct CellOptions
{
    bool disabled = false;
    int rowSpan = 1;
    QString width;
    bool centred = false;
};

// Data cell with already-escaped HTML content.
QString cellHtml(const QString &html, const CellOptions &o = {})
{
    QString attributes;
    if (o.rowSpan > 1)
        attributes += QStringLiteral(" rowspan='%1'").arg(o.rowSpan);
    if (!o.width.isEmpty())
        attributes += QStringLiteral(" width='%1'").arg(o.width);
    if (o.centred)
        attributes += QStringLiteral(" align='center'");
    const QString content = o.disabled ? QStringLiteral("<i>%1</i>").arg(html) : html;
    return QStringLiteral("<td%1 style='background-color: %2'><p style='font-size:12px; color: %3'>%4</p></td>")
        .arg(attributes, BackgroundColor, o.disabled ? DisabledColor : EnabledColor, content);
}

QString cell(const QString &text, const CellOptions &o = {})
{
    return cellHtml(escaped(text), o);
}

// "id+1 description"; a device also shows its class. Its own enabled bit decides the colour.
QString elementText(const Entity *e)
{
    if (e->getType() == Defines::DEVICE)
        return QStringLiteral("%1 %2 %3")
            .arg(e->getId() + 1)
            .arg(Device::classToString(static_cast<const Device *>(e)->getClass()), e->getDescription());
    return QStringLiteral("%1 %2").arg(e->getId() + 1).arg(e->getDescription());
}

bool ownDisabled(const Entity *e)
{
    return !e->testFlag(Entity::enabledBit);
}

// An element cell; empty when the element is missing.
QString elementCell(const Entity *e, CellOptions o = {})
{
    if (!e)
        return cell(QString(), o);
    o.disabled = ownDisabled(e);
    return cell(elementText(e), o);
}

QString row(const QString &cells)
{
    return QStringLiteral("<tr>") + cells + QStringLiteral("</tr>");
}

QString labelRow(const char *label, const QString &value)
{
    return row(QStringLiteral("<td width='30%' style='background-color: %1'><p style='font-size:12px'><b>%2</b></p></td>")
                   .arg(BackgroundColor, escaped(tr(label)))
               + cell(value, CellOptions{false, 1, QStringLiteral("70%"), false}));
}

} // namespace

QString logoResourceName()
{
    return QStringLiteral("resources://image/logokavo.png");
}

QString pageBreak()
{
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

QString titlePage(bool withLogo)
{
    const Facility *facility = EntityManager::instance()->getFacility();
    const QDateTime now = QDateTime::currentDateTime();
    QString html = QStringLiteral("<br><br><br><br><br><br><br><p align='center'></p>");
    if (withLogo)
        html += QStringLiteral("<img src=%1 align='center' height='54' width='200'>").arg(logoResourceName());
    html += QStringLiteral("<h1 align='center'><b>%1</b></h1>").arg(escaped(facility ? facility->getDescription() : QString()));
    html += QStringLiteral("<p align='center'><b>%1: %2</b></p>").arg(escaped(tr(QT_TRANSLATE_NOOP("PdfMgr", "VYR version"))), Defines::SW_VERSION);
    html += QStringLiteral("<p align='center'><b>%1: %2 - %3</b></p>")
                .arg(escaped(tr(QT_TRANSLATE_NOOP("PdfMgr", "Date"))), now.toString(QStringLiteral("dd.MM.yyyy")), now.toString(QStringLiteral("HH:mm")));
    return html;
}

namespace {

// One panel's table; empty values for a panel that is not stored.
QString panelTable(const Panel *panel)
{
    const Json panelJson = panel ? panel->toJson() : Json();
    const auto slotText = [&panelJson](const char *path) {
        return panelJson.getValue(QStringLiteral("slots.") + QLatin1String(path)).toString();
    };
    QString html = tableStart();
    html += labelRow(QT_TRANSLATE_NOOP("PdfMgr", "Name"), panel ? panel->getDescription() : QString());
    html += labelRow(QT_TRANSLATE_NOOP("PdfMgr", "Node"), panel ? QString::number(panel->getId() + 1) : QString());
    html += labelRow(QT_TRANSLATE_NOOP("PdfMgr", "Description"), slotText("info.install"));
    html += labelRow(QT_TRANSLATE_NOOP("PdfMgr", "Contact information"), slotText("info.contact"));
    return html + QStringLiteral("</table>");
}

// One loop's table with its devices.
QString loopTable(int panel, int loop)
{
    EntityManager *store = EntityManager::instance();
    QString html = QStringLiteral("<p>%1 %2</p><br>").arg(escaped(tr(QT_TRANSLATE_NOOP("PdfMgr", "Loop")))).arg(loop + 1);
    html += tableStart() + QStringLiteral("<tr>") + headerCell(QT_TRANSLATE_NOOP("PdfMgr", "Device"), 40)
            + headerCell(QT_TRANSLATE_NOOP("PdfMgr", "Zone"), 30) + headerCell(QT_TRANSLATE_NOOP("PdfMgr", "Area"), 30)
            + QStringLiteral("</tr>");
    for (const Entity *e : store->getDevicesOfPanelLoop(panel, loop)) {
        const auto *d = static_cast<const Device *>(e);
        const Zone *zone = store->getZone(d->getPanel(), d->getZone());
        const Area *area = zone ? store->getArea(zone->getArea()) : nullptr;
        html += row(elementCell(d) + elementCell(zone) + elementCell(area));
    }
    return html + QStringLiteral("</table>");
}

} // namespace

QString panelInformation()
{
    QString html = sectionTitle(QT_TRANSLATE_NOOP("PdfMgr", "Panel information"));
    const QList<Entity *> panels = EntityManager::instance()->getPanels();
    if (panels.isEmpty())
        return html + panelTable(nullptr);
    for (int i = 0; i < panels.size(); ++i)
        html += (i > 0 ? QStringLiteral("<br>") : QString()) + panelTable(static_cast<const Panel *>(panels.at(i)));
    return html;
}

namespace {

QString panelHeading(int panel)
{
    const Panel *p = EntityManager::instance()->getPanel(panel);
    return QStringLiteral("<h3>%1 %2 %3</h3>")
        .arg(escaped(tr(QT_TRANSLATE_NOOP("PdfMgr", "Panel"))), QString::number(panel + 1),
             escaped(p ? p->getDescription() : QString()));
}

// Numbers repeat from panel to panel: with several panels, what each panel holds comes under
// its own heading, a page break before each. partsOf gives a panel's parts, one at least, a
// page break between two.
void addPerPanel(QList<Piece> &pieces, int progress, const char *title,
                 const std::function<QList<Part>(int panel, bool several)> &partsOf)
{
    QList<int> panels = EntityManager::instance()->getPanelNumbers();
    const bool several = panels.size() > 1;
    if (!several)
        panels = {panels.value(0)};
    bool first = true;
    for (int panel : panels) {
        const QList<Part> parts = partsOf(panel, several);
        for (int i = 0; i < parts.size(); ++i) {
            Piece piece;
            piece.progress = first ? progress : -1;
            piece.parts << [first, heading = several && i == 0, panel, part = parts.at(i), title] {
                QString html = first ? sectionTitle(title) : QString();
                if (heading)
                    html += panelHeading(panel);
                return html + part();
            };
            pieces << piece;
            first = false;
        }
    }
}

// The areas with their zones: those of the panel where there are several.
QString panelZones(int panel, bool several)
{
    EntityManager *store = EntityManager::instance();
    QString html = tableStart() + QStringLiteral("<tr>") + headerCell(QT_TRANSLATE_NOOP("PdfMgr", "Areas"), 50)
                   + headerCell(QT_TRANSLATE_NOOP("PdfMgr", "Zones"), 50) + QStringLiteral("</tr>");
    for (const Entity *area : store->getAreas()) {
        QList<Entity *> zonesOfArea = store->getZonesOfArea(area->getId(), true);
        if (several)
            zonesOfArea.removeIf([panel](const Entity *zone) { return zone->getPanel() != panel; });
        for (int i = 0; i < zonesOfArea.size(); ++i) {
            CellOptions span;
            span.rowSpan = zonesOfArea.size();
            html += row((i == 0 ? elementCell(area, span) : QString()) + elementCell(zonesOfArea.at(i)));
        }
    }
    return html + QStringLiteral("</table>");
}

void addLoops(QList<Piece> &pieces, int progress)
{
    addPerPanel(pieces, progress, QT_TRANSLATE_NOOP("PdfMgr", "Loops information"), [](int panel, bool) {
        QList<Part> parts;
        for (int loop : EntityManager::instance()->getLoopNumbers(panel))
            parts << [panel, loop] { return loopTable(panel, loop); };
        if (parts.isEmpty())
            parts << [] { return QString(); };
        return parts;
    });
}

void addZones(QList<Piece> &pieces, int progress)
{
    addPerPanel(pieces, progress, QT_TRANSLATE_NOOP("PdfMgr", "Zones information"), [](int panel, bool several) {
        return QList<Part>{[panel, several] { return panelZones(panel, several); }};
    });
}

} // namespace

namespace {

// A table whose rows are read a run at a time, in parts of one piece: a long table never holds
// the window for long. count is read when the parts are made; each run reads the list again.
Piece tablePiece(int progress, const Part &start, qsizetype count, qsizetype perPart,
                 const std::function<QString(qsizetype from, qsizetype to)> &rows)
{
    Piece piece {progress, {start}};
    for (qsizetype from = 0; from < count; from += perPart)
        piece.parts << [rows, from, to = qMin(count, from + perPart)] { return rows(from, to); };
    piece.parts << [] { return QStringLiteral("</table>"); };
    return piece;
}

QString groupsStart()
{
    return sectionTitle(QT_TRANSLATE_NOOP("PdfMgr", "Groups information")) + tableStart() + QStringLiteral("<tr>")
           + headerCell(QT_TRANSLATE_NOOP("PdfMgr", "Group"), 50) + headerCell(QT_TRANSLATE_NOOP("PdfMgr", "Content"), 50)
           + QStringLiteral("</tr>");
}

QString groupRows(qsizetype from, qsizetype to)
{
    EntityManager *store = EntityManager::instance();
    const QList<Entity *> all = store->getGroups();
    QString html;
    for (qsizetype n = from; n < qMin(to, all.size()); ++n) {
        const auto *g = static_cast<const Group *>(all.at(n));
        // Members that name no element are left out, so the group's cell spans only shown rows.
        QList<const Entity *> members;
        for (const QString &source : g->getMemberSources()) {
            if (const Entity *member = store->getEntity(source))
                members << member;
        }
        CellOptions span;
        span.rowSpan = qMax(1, int(members.size()));
        if (members.isEmpty()) {
            html += row(elementCell(g, span) + cell(QString()));
            continue;
        }
        for (int i = 0; i < members.size(); ++i) {
            const Entity *m = members.at(i);
            const QString text = QStringLiteral("%1 %2").arg(EntitySource(m->getSource()).toDisplayString(true),
                                                               m->getDescription());
            CellOptions state;
            state.disabled = ownDisabled(m);
            html += row((i == 0 ? elementCell(g, span) : QString()) + cell(text, state));
        }
    }
    return html;
}

} // namespace

QString virtualModules()
{
    QString html = sectionTitle(QT_TRANSLATE_NOOP("PdfMgr", "Virtual modules information")) + tableStart()
                   + QStringLiteral("<tr>") + headerCell(QT_TRANSLATE_NOOP("PdfMgr", "Virtual module"), 40)
                   + headerCell(QT_TRANSLATE_NOOP("PdfMgr", "Reset\non rearm"), 15)
                   + headerCell(QT_TRANSLATE_NOOP("PdfMgr", "Create\nlogs"), 15)
                   + headerCell(QT_TRANSLATE_NOOP("PdfMgr", "Display on\nmain screen"), 15)
                   + headerCell(QT_TRANSLATE_NOOP("PdfMgr", "Activate on\ninitialization"), 15) + QStringLiteral("</tr>");
    for (const Entity *e : EntityManager::instance()->getVModules()) {
        const auto *v = static_cast<const VModule *>(e);
        CellOptions mark;
        mark.centred = true;
        mark.disabled = ownDisabled(v);
        const auto markCell = [&mark](bool on) { return cell(on ? QStringLiteral("X") : QStringLiteral("-"), mark); };
        html += row(elementCell(v) + markCell(!v->isNonResetable()) + markCell(v->isLoggable()) + markCell(v->isDisplay())
                    + markCell(v->isStartOnInit()));
    }
    return html + QStringLiteral("</table>");
}

namespace {

// The element a rule names, with the maneuver's panel for kinds that belong to a panel.
const Entity *ruleElement(EntitySource source, int panel)
{
    if (source.type == Defines::DEVICE || source.type == Defines::ZONE || source.type == Defines::LOOP)
        source.panel = panel;
    return EntityManager::instance()->getEntity(source);
}

// The cells of one rule column over a maneuver's rows: the last rule spans what is left.
QStringList ruleCells(const QStringList &texts, const QList<bool> &disabled, int rows)
{
    QStringList cells;
    if (texts.isEmpty()) {
        for (int r = 0; r < rows; ++r)
            cells << cell(QString());
        return cells;
    }
    for (int r = 0; r < texts.size(); ++r) {
        CellOptions o;
        o.disabled = disabled.at(r);
        o.rowSpan = r == texts.size() - 1 ? rows - r : 1;
        cells << cell(texts.at(r), o);
    }
    while (cells.size() < rows)
        cells << QString();
    return cells;
}

} // namespace

namespace {

QString maneuversStart()
{
    return sectionTitle(QT_TRANSLATE_NOOP("PdfMgr", "Maneuvers information")) + tableStart() + QStringLiteral("<tr>")
           + headerCell(QT_TRANSLATE_NOOP("PdfMgr", "Maneuver"), 30) + headerCell(QT_TRANSLATE_NOOP("PdfMgr", "Causes"), 35)
           + headerCell(QT_TRANSLATE_NOOP("PdfMgr", "Effects"), 35) + QStringLiteral("</tr>");
}

QString maneuverRows(qsizetype from, qsizetype to)
{
    ManeuverManager *rules = ManeuverManager::instance();
    const QList<Maneuver *> all = rules->getManeuvers();
    QString html;
    for (qsizetype n = from; n < qMin(to, all.size()); ++n) {
        const Maneuver *m = all.at(n);
        const bool manDisabled = m->isDisabled();
        QStringList causeTexts, effectTexts;
        QList<bool> causeDisabled, effectDisabled;
        for (const Cause *c : rules->getCauses(m->getId(), false)) {
            const Entity *e = EntityManager::instance()->getEntity(c->getSource());
            causeTexts << c->toString(false);
            causeDisabled << (manDisabled || !e || e->isDisabled());
        }
        for (const Effect *ef : rules->getEffects(m->getId(), true)) {
            const Entity *e = ruleElement(ef->getSource(), m->getPanel());
            effectTexts << ef->toString(false);
            effectDisabled << (manDisabled || !e || e->isDisabled());
        }
        const int rows = qMax(1, int(qMax(causeTexts.size(), effectTexts.size())));
        const QStringList causeCells = ruleCells(causeTexts, causeDisabled, rows);
        const QStringList effectCells = ruleCells(effectTexts, effectDisabled, rows);
        for (int r = 0; r < rows; ++r) {
            QString cells;
            if (r == 0) {
                CellOptions o;
                o.rowSpan = rows;
                o.disabled = manDisabled;
                cells += cell(QStringLiteral("%1 %2 %3: %4")
                                  .arg(m->getId() + 1)
                                  .arg(m->getDescription(), tr(QT_TRANSLATE_NOOP("PdfMgr", "Logic")), m->isAnd() ? tr(QT_TRANSLATE_NOOP("PdfMgr", "AND")) : tr(QT_TRANSLATE_NOOP("PdfMgr", "OR"))),
                              o);
            }
            html += row(cells + causeCells.at(r) + effectCells.at(r));
        }
    }
    return html;
}

} // namespace

QString Piece::html() const
{
    QString html;
    for (const Part &part : parts)
        html += part();
    return html;
}

QList<Piece> pieces(bool withLogo)
{
    QList<Piece> all;
    all << Piece{20, {[withLogo] { return titlePage(withLogo); }}};
    all << Piece{30, {panelInformation}};
    addLoops(all, 40);
    addZones(all, 50);
    all << tablePiece(50, groupsStart, EntityManager::instance()->getGroups().size(), 16, groupRows);
    all << Piece{60, {virtualModules}};
    all << tablePiece(70, maneuversStart, ManeuverManager::instance()->getManeuvers().size(), 256, maneuverRows);
    return all;
}

} // namespace pdfreport
