// Generated installations held to the round trips an installer relies on: save and reopen,
// an unedited workbook, deletions as the window makes them, and upload then download through
// the fake panel. A failure names its seeds and prints the smallest installation found that
// still fails, as project-file text.
//
// VYR_GENERATOR_SKIP=save,workbook,rows,delete,upload,move,edits leaves the named properties out, to look for
// further faults while known ones are being fixed; VYR_GENERATOR_SEEDS=<n> runs n seeds each.
#include "fakepanel_fixture.h"
#include "installationgenerator.h"

#include "facility/dynamictreemodel.h"
#include "facility/entitystoreactions.h"
#include "facility/xlsxlayout.h"
#include "facility/xlsxmgr.h"
#include "facility/xlsxplan.h"
#include "facility/xlsxwrite.h"
#include "managers/panelconnectionmgr.h"
#include "maneuvers/maneuvermodel.h"
#include "treedump.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace fuzzsupport;

namespace {

// The seeds CI runs for deletions, on installations of up to every panel number.
constexpr int DeletionSeeds = 10;
constexpr int AnyPanels = Defines::MAX_PANELS;

// What a property finds wrong with the installation in the store; empty when it holds.
using Property = std::function<QString(quint64 seed)>;

bool skipped(const QString &name)
{
    return QString::fromLocal8Bit(qgetenv("VYR_GENERATOR_SKIP")).split(QLatin1Char(',')).contains(name);
}

int seedCount(int ciCount)
{
    const int asked = qEnvironmentVariableIntValue("VYR_GENERATOR_SEEDS");
    return asked > 0 ? asked : ciCount;
}

// Where the two texts first part, with a few lines around it from each.
QString differences(const QByteArray &expected, const QByteArray &actual)
{
    const QStringList want = QString::fromUtf8(expected).split(QLatin1Char('\n'));
    const QStringList got = QString::fromUtf8(actual).split(QLatin1Char('\n'));
    qsizetype first = 0;
    while (first < want.size() && first < got.size() && want.at(first) == got.at(first))
        ++first;
    const qsizetype from = std::max<qsizetype>(0, first - 6);
    return QStringLiteral("first difference at line %1\nexpected:\n%2\nactual:\n%3")
        .arg(first + 1)
        .arg(want.mid(from, 14).join(QLatin1Char('\n')), got.mid(from, 14).join(QLatin1Char('\n')));
}

// Opens project-file bytes as an open does; false when they are refused.
bool open(const QByteArray &bytes)
{
    clearInstallation();
    return EntityBuilder::processBytes(bytes) == EntityBuilder::Ok;
}

// --- 1. Save and reopen through the real file jobs.

QString savedAndReopened(quint64 seed)
{
    const QByteArray before = installationText();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("generated.ktc"));
    EntityBuilder save;
    QSignalSpy saved(&save, &EntityBuilder::finished);
    if (!save.toFile(path, seed % 2 == 1) || !saved.wait(60000))
        return QStringLiteral("the save did not finish");
    if (saved.at(0).at(0).value<EntityBuilder::Status>() != EntityBuilder::Ok)
        return QStringLiteral("the save was refused: ") + save.errorString();
    clearInstallation();
    EntityBuilder load;
    QSignalSpy loaded(&load, &EntityBuilder::finished);
    if (load.fromFile(path) != EntityBuilder::Ok || !loaded.wait(60000))
        return QStringLiteral("the open did not finish");
    if (loaded.at(0).at(0).value<EntityBuilder::Status>() != EntityBuilder::Ok)
        return QStringLiteral("the open was refused: ") + load.errorString();
    const QByteArray after = installationText();
    return after == before ? QString() : QStringLiteral("reopened otherwise\n") + differences(before, after);
}

// --- 2. Unedited workbook into an emptied store.

QString workbookRoundTrip(quint64)
{
    const QByteArray before = workbookComparable(installationDocument());
    QByteArray bytes;
    {
        XlsxMgr out;
        QObject::connect(&out, &XlsxMgr::dataAvailable, &out, [&bytes](const QByteArray &b) { bytes = b; });
        QSignalSpy finished(&out, &XlsxMgr::finished);
        out.toFile(QString());
        if (bytes.isEmpty())
            return QStringLiteral("the export was refused: ") + out.errorString();
    }
    keepOnlyFacilityAndPanels();
    XlsxMgr in;
    QSignalSpy finished(&in, &XlsxMgr::finished);
    QSignalSpy leftOut(&in, &XlsxMgr::rowsLeftOut);
    in.setBuffer(bytes);
    in.fromFile(QString());
    if (finished.size() != 1 || finished.at(0).at(0).value<XlsxMgr::Status>() != XlsxMgr::Ok)
        return QStringLiteral("the import was refused: ") + in.errorString();
    if (!leftOut.isEmpty())
        return QStringLiteral("the import left out: ") + leftOut.at(0).at(1).toStringList().join(QLatin1Char('\n'));
    const QByteArray after = workbookComparable(installationDocument());
    return after == before ? QString() : QStringLiteral("imported otherwise\n") + differences(before, after);
}

// --- 3. Deletions as the window makes them.

// An element as the rules name it, from its address alone: kind, panel (for the kinds of one
// panel), loop and number.
struct Named
{
    int kind = 0;
    int panel = -1;
    int loop = -1;
    int id = 0;
    bool operator==(const Named &o) const { return kind == o.kind && panel == o.panel && loop == o.loop && id == o.id; }
};

QString numbers(const QList<int> &list)
{
    QStringList texts;
    for (const int n : list)
        texts << QString::number(n);
    return texts.join(QLatin1Char(' '));
}

Named namedBy(const EntitySource &source, int panel)
{
    const bool onePanel = !EntitySource::isTopLevelType(source.type);
    return { int(source.type), onePanel ? panel : -1, source.type == Defines::DEVICE || source.type == Defines::LOOP ? source.loop : -1,
             source.id };
}

Named namedElement(const Entity *e)
{
    return namedBy(EntitySource(e->getSource()), e->getPanel());
}

// What a rule does, in terms that do not depend on where the rule tables keep it: the rules'
// own panel is written out, so a rule placed on another panel means the same only when it
// names the same elements.
struct RuleView
{
    QHash<int, QString> causes;
    QHash<int, QString> effects;
    QHash<int, Named> causeElements;
    QHash<int, Named> effectElements;
    QHash<int, int> causeFromPanel; // the remote panel a cause names, -1 for the rules' own
    QHash<int, int> causeFromAbsolute; // the panel a cause listens to, whichever holds the rules
    QStringList maneuvers;
};

RuleView viewOfRules()
{
    ManeuverManager *rules = ManeuverManager::instance();
    const int own = RulePlacement::rulesPanel();
    RuleView view;
    for (const Cause *c : rules->getCauses(-1, true)) {
        const int from = c->getRemote() > 0 && c->getRemote() != own ? c->getRemote() : -1;
        const Named element = namedBy(c->getSource(), from >= 0 ? from : own);
        view.causeElements.insert(c->getCauseId(), element);
        view.causeFromPanel.insert(c->getCauseId(), from);
        view.causeFromAbsolute.insert(c->getCauseId(), from >= 0 ? from : own);
        view.causes.insert(c->getCauseId(),
                           QStringLiteral("maneuver %1 event %2 count %3 flags %4 on %5/%6/%7/%8")
                               .arg(c->getManId())
                               .arg(numbers(c->getEvt()))
                               .arg(c->getCounter())
                               .arg(c->getFlags())
                               .arg(element.kind)
                               .arg(element.panel)
                               .arg(element.loop)
                               .arg(element.id));
    }
    for (const Effect *f : rules->getEffects(-1, true)) {
        const Named element = namedBy(f->getSource(), own);
        view.effectElements.insert(f->getEffectId(), element);
        view.effects.insert(f->getEffectId(), QStringLiteral("maneuver %1 command %2 delay %3 on %4/%5/%6/%7")
                                                   .arg(f->getManId())
                                                   .arg(f->getCmd())
                                                   .arg(f->getDelay())
                                                   .arg(element.kind)
                                                   .arg(element.panel)
                                                   .arg(element.loop)
                                                   .arg(element.id));
    }
    for (const Maneuver *m : rules->getManeuvers())
        view.maneuvers << QStringLiteral("%1 %2 %3 %4").arg(m->getId()).arg(m->getType()).arg(m->getFlags()).arg(m->getDescription());
    return view;
}

QList<Named> storedElements()
{
    QList<Named> list;
    for (const QString &source : InstallationGenerator::elementSources())
        list << namedElement(EntityManager::instance()->getEntity(source));
    return list;
}

template <typename T>
QList<int> sortedKeys(const QHash<int, T> &hash)
{
    QList<int> keys = hash.keys();
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Deletes sources as the window does and checks what went with them.
QString deleted(const QStringList &sources)
{
    const RuleView before = viewOfRules();
    const QList<Named> elementsBefore = storedElements();
    const ManeuverManager::Orphans asked = EntityStoreActions::rulesRemovedWith(sources).rules;
    if (!EntityStoreActions::removeEntities(sources))
        return QStringLiteral("the store refused to delete ") + sources.join(QLatin1Char(' '));
    const QList<Named> elementsAfter = storedElements();
    QList<Named> gone;
    QSet<int> panelsGone;
    for (const Named &e : elementsBefore) {
        if (!elementsAfter.contains(e)) {
            gone << e;
            if (e.kind == Defines::PANEL)
                panelsGone.insert(e.id);
        }
    }
    for (const QString &source : sources) {
        if (EntityManager::instance()->getEntity(source))
            return source + QStringLiteral(" is still there");
    }
    // A rule goes when it names an element that went, or an element or remote panel of a
    // panel that went.
    const auto goes = [&](const Named &element, int fromPanel) {
        return gone.contains(element) || (element.panel >= 0 && panelsGone.contains(element.panel))
            || panelsGone.contains(fromPanel);
    };
    QList<int> causesGoing;
    QList<int> effectsGoing;
    for (const int id : sortedKeys(before.causes)) {
        if (goes(before.causeElements.value(id), before.causeFromPanel.value(id)))
            causesGoing << id;
    }
    for (const int id : sortedKeys(before.effects)) {
        if (goes(before.effectElements.value(id), -1))
            effectsGoing << id;
    }
    QList<int> askedCauses = asked.causes;
    QList<int> askedEffects = asked.effects;
    std::sort(askedCauses.begin(), askedCauses.end());
    std::sort(askedEffects.begin(), askedEffects.end());
    if (askedCauses != causesGoing || askedEffects != effectsGoing)
        return QStringLiteral("the question counts causes [%1] and effects [%2]; those naming what goes are [%3] and [%4]")
            .arg(numbers(askedCauses), numbers(askedEffects), numbers(causesGoing), numbers(effectsGoing));
    const RuleView after = viewOfRules();
    QStringList wrong;
    const auto compare = [&wrong](const char *kind, const QHash<int, QString> &was, const QHash<int, QString> &now,
                                  const QList<int> &going) {
        for (const int id : sortedKeys(was)) {
            const bool kept = now.contains(id);
            if (going.contains(id) == kept)
                wrong << QStringLiteral("%1 %2 %3: %4").arg(kind).arg(id).arg(kept ? "kept" : "removed", was.value(id));
            else if (kept && now.value(id) != was.value(id))
                wrong << QStringLiteral("%1 %2 changed: %3 -> %4").arg(kind).arg(id).arg(was.value(id), now.value(id));
        }
    };
    compare("cause", before.causes, after.causes, causesGoing);
    // A cause of the rules' own panel stays one when another panel comes to hold the rules; a
    // remote one keeps listening to its panel.
    for (const int id : sortedKeys(after.causes)) {
        const bool local = before.causeFromPanel.value(id) < 0 && after.causeFromPanel.value(id) < 0;
        if (!local && before.causeFromAbsolute.value(id) != after.causeFromAbsolute.value(id))
            wrong << QStringLiteral("cause %1 listens to panel %2 instead of %3: %4")
                         .arg(id)
                         .arg(after.causeFromAbsolute.value(id) + 1)
                         .arg(before.causeFromAbsolute.value(id) + 1)
                         .arg(after.causes.value(id));
    }
    compare("effect", before.effects, after.effects, effectsGoing);
    if (after.maneuvers != before.maneuvers)
        wrong << QStringLiteral("maneuvers changed");
    if (!wrong.isEmpty())
        return wrong.join(QLatin1Char('\n'));

    // What the window shows after the deletion is what a save writes and an open gives back,
    // and a rule that named an element still names one.
    const QByteArray shown = installationText();
    const RuleView kept = viewOfRules();
    if (!open(savedFile(false)))
        return QStringLiteral("the installation left could not be opened again");
    const QByteArray reopened = installationText();
    if (reopened != shown)
        return QStringLiteral("reopened otherwise than the window showed\n") + differences(shown, reopened);
    const QList<Named> reopenedElements = storedElements();
    const auto stillNamed = [&](const char *kind, const QHash<int, Named> &elements, const QHash<int, QString> &texts) {
        for (const int id : sortedKeys(elements)) {
            const Named e = elements.value(id);
            if (elementsAfter.contains(e) && !reopenedElements.contains(e))
                wrong << QStringLiteral("%1 %2 names an element the reopened file lacks: %3").arg(kind).arg(id).arg(texts.value(id));
        }
    };
    stillNamed("cause", kept.causeElements, kept.causes);
    stillNamed("effect", kept.effectElements, kept.effects);
    return wrong.join(QLatin1Char('\n'));
}

QString deletions(quint64 seed)
{
    const QByteArray original = savedFile(false);
    const QStringList sources = InstallationGenerator::elementSources();
    const auto restore = [&original] { return open(original); };
    for (const QString &source : sources) {
        if (!restore())
            return QStringLiteral("the generated installation could not be opened");
        if (const QString fault = deleted({ source }); !fault.isEmpty())
            return QStringLiteral("deleting %1: %2").arg(source, fault);
    }
    GeneratorRandom random(seed ^ 0x5e1ec7ull);
    QStringList selection;
    for (const QString &source : sources) {
        if (random.percent(25))
            selection << source;
    }
    if (!restore())
        return QStringLiteral("the generated installation could not be opened");
    if (const QString fault = deleted(selection); !fault.isEmpty())
        return QStringLiteral("deleting %1: %2").arg(selection.join(QLatin1Char(' ')), fault);
    return QString();
}

// --- 4. Upload, then download back, through the fake panel.

// The installation without what a transfer does not carry: the facility's and panels'
// settings blocks and names.
QByteArray transferred()
{
    QJsonObject document = installationDocument();
    document.remove(QLatin1String("settings"));
    QJsonObject panels = document.value(QLatin1String("panels")).toObject();
    for (auto it = panels.begin(); it != panels.end(); ++it) {
        QJsonObject panel = it.value().toObject();
        panel.remove(QLatin1String("settings"));
        panel.remove(QLatin1String("txt"));
        it.value() = panel;
    }
    document.insert(QLatin1String("panels"), panels);
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

QString uploadedAndDownloaded(quint64)
{
    const QByteArray before = transferred();
    TransferRig rig;
    rig.panel.loops = Defines::MAX_LOOPS;
    rig.manager->setSyncDateTime(false);
    if (!rig.connect())
        return QStringLiteral("the fake panel did not answer");
    rig.manager->uploadAll();
    if (!rig.events->waitFor(QStringLiteral("finished:0")))
        return QStringLiteral("the upload did not end Ok: ") + rig.events->events().join(QLatin1Char(' '));
    // A download keeps the number of the panel the open facility holds (an emptied one would
    // be panel 1's): emptied as the download finds it, with its facility and panel entry.
    keepOnlyFacilityAndPanels();
    rig.events->clear();
    rig.manager->downloadAll();
    if (!rig.events->waitFor(QStringLiteral("finished:0")))
        return QStringLiteral("the download did not end Ok: ") + rig.events->events().join(QLatin1Char(' '));
    const QByteArray after = transferred();
    return after == before ? QString() : QStringLiteral("downloaded otherwise\n") + differences(before, after);
}

// --- 5. Devices moved to other zones, through the device form and through the Zone cell.

// The rules that name an element the store does not hold (a loop is held while it has devices).
QStringList rulesNamingNothing(const RuleView &view)
{
    const EntityManager *store = EntityManager::instance();
    const auto held = [store](const Named &e) {
        if (e.kind == Defines::LOOP)
            return !store->getDevicesOfPanelLoop(e.panel, e.id).isEmpty();
        const EntitySource source(Defines::EntityType(e.kind), e.id, e.panel, e.loop);
        return !source.isValid() || store->getEntity(source);
    };
    QStringList wrong;
    for (const int id : sortedKeys(view.causeElements)) {
        if (!held(view.causeElements.value(id)))
            wrong << QStringLiteral("cause %1 names nothing: %2").arg(id).arg(view.causes.value(id));
    }
    for (const int id : sortedKeys(view.effectElements)) {
        if (!held(view.effectElements.value(id)))
            wrong << QStringLiteral("effect %1 names nothing: %2").arg(id).arg(view.effects.value(id));
    }
    return wrong;
}

// As the device form saves a move: the zone's record (a new one, typed, with area 1), then the
// device's, each merged into the stored one.
bool movedThroughForm(const QString &device, int panel, int zone)
{
    QJsonObject zoneRecord = EntityStoreActions::getEntity(EntitySource(Defines::ZONE, zone, panel).toString(), true);
    if (zoneRecord.isEmpty())
        zoneRecord = QJsonObject{ { "zone", zone }, { "area", 0 }, { "panel", panel }, { "txt", QString() }, { "flags", 1 } };
    QJsonObject record = EntityStoreActions::getEntity(device, true);
    record.insert(QLatin1String("zone"), zone);
    return EntityStoreActions::addEntity(zoneRecord) && EntityStoreActions::addEntity(record);
}

// As the Zone cell of the device tree saves a move.
bool movedThroughCell(DynamicTreeModel &model, const QString &device, int zone)
{
    model.updateModel();
    const QModelIndex row = TreeDump::find(
        model, [&device](const QModelIndex &index) { return index.data(DynamicTreeModel::SOURCE_ROLE).toString() == device; });
    return row.isValid() && model.setData(row, zone + 1, DynamicTreeModel::ZONE_ROLE);
}

// Each zone, now and then, loses every device to another zone of its panel (now and then one
// typed anew), each moved through the form or the cell. No rule changes, none names an element
// the store does not hold, and save and reopen give back what the window shows.
QString moves(quint64 seed)
{
    EntityManager *store = EntityManager::instance();
    GeneratorRandom random(seed ^ 0x30e5ull);
    DynamicTreeModel model;
    model.setEntitiesList({ DynamicTreeModel::PanelVisible, DynamicTreeModel::LoopVisible });
    const RuleView before = viewOfRules();
    QList<QPair<int, int>> zones; // panel, number
    for (const Entity *zone : store->getZones())
        zones << qMakePair(zone->getPanel(), zone->getId());
    for (const auto &[panel, number] : std::as_const(zones)) {
        if (!random.percent(50))
            continue;
        QList<int> others;
        for (const Entity *zone : store->getZonesOfPanel(panel)) {
            if (zone->getId() != number)
                others << zone->getId();
        }
        for (const Entity *device : store->getDevicesOfPanelZone(panel, number)) {
            const QString source = device->getSource();
            const int target = others.isEmpty() || random.percent(20) ? random.below(Defines::MAX_ZONES) : random.pick(others);
            const bool form = random.percent(50);
            const bool done = form ? movedThroughForm(source, panel, target) : movedThroughCell(model, source, target);
            const auto *moved = static_cast<const Device *>(store->getEntity(source));
            const QString how = QStringLiteral("moving %1 from zone %2 to zone %3 through the %4")
                                    .arg(source)
                                    .arg(number + 1)
                                    .arg(target + 1)
                                    .arg(form ? "form" : "cell");
            if (!done || !moved || moved->getZone() != target)
                return how + QStringLiteral(": not moved");
            if (const QStringList wrong = rulesNamingNothing(viewOfRules()); !wrong.isEmpty())
                return how + QStringLiteral(":\n") + wrong.join(QLatin1Char('\n'));
        }
    }
    const RuleView after = viewOfRules();
    if (after.causes != before.causes || after.effects != before.effects || after.maneuvers != before.maneuvers)
        return QStringLiteral("the moves changed the rules");
    const QByteArray shown = installationText();
    if (!open(savedFile(false)))
        return QStringLiteral("the installation moved could not be opened again");
    const QByteArray reopened = installationText();
    return reopened == shown ? QString() : QStringLiteral("reopened otherwise than the window showed\n") + differences(shown, reopened);
}

// --- 3b. Rows deleted from the workbook, an element of each kind at a time.

// The 0-based row of the plan's sheet that shows e, found by its numbers; -1 for none.
int planRow(const xlsxplan::Sheet &sheet, const Entity *e)
{
    QHash<int, QHash<int, int>> numbers; // row -> column id -> number
    for (const xlsxplan::Cell &c : sheet.cells)
        numbers[c.row][c.column] = c.isNumber ? int(c.number) : c.text.toInt();
    for (auto it = numbers.cbegin(); it != numbers.cend(); ++it) {
        const QHash<int, int> &n = it.value();
        bool same = false;
        switch (sheet.sheetId) {
        case xlsxlayout::Devices: {
            const auto *d = static_cast<const Device *>(e);
            same = n.value(xlsxlayout::device::Panel) == d->getPanel() + 1 && n.value(xlsxlayout::device::Loop) == d->getLoop() + 1
                && n.value(xlsxlayout::device::Id) == d->getId() + 1;
            break;
        }
        case xlsxlayout::Zones:
            same = n.value(xlsxlayout::zone::Panel) == e->getPanel() + 1 && n.value(xlsxlayout::zone::Id) == e->getId() + 1;
            break;
        case xlsxlayout::Areas: same = n.value(xlsxlayout::area::Id) == e->getId() + 1; break;
        case xlsxlayout::VModules: same = n.value(xlsxlayout::vmodule::Id) == e->getId() + 1; break;
        case xlsxlayout::Groups: same = n.value(xlsxlayout::group::Id) == e->getId() + 1; break;
        default: break;
        }
        if (same && it.key() > 0)
            return it.key();
    }
    return -1;
}

// What a kept element holds that its deleted row showed.
QString heldValues(const Entity *e)
{
    QString values = e->getDescription() + QLatin1Char(';') + QString::number(e->getFlags());
    if (e->getType() == Defines::ZONE)
        values += QLatin1Char(';') + QString::number(static_cast<const Zone *>(e)->getArea());
    return values;
}

// For one element of each kind, its row deleted from the unedited workbook: the import keeps
// no rule naming nothing and counts each rule it removed; a zone, area or group its other rows
// still name is kept with what the open installation held, and named where that is not what a
// new one holds.
QString rowsDeleted(quint64 seed)
{
    const QByteArray original = savedFile(false);
    EntityManager *store = EntityManager::instance();
    GeneratorRandom random(seed ^ 0x70e5ull);
    const QList<QPair<int, QList<Entity *>>> kinds{ { xlsxlayout::Devices, store->getDevices() },
                                                    { xlsxlayout::Zones, store->getZones() },
                                                    { xlsxlayout::Areas, store->getAreas() },
                                                    { xlsxlayout::VModules, store->getVModules() },
                                                    { xlsxlayout::Groups, store->getGroups() } };
    QStringList sources;
    for (const auto &[sheetId, elements] : kinds)
        sources << (elements.isEmpty() ? QString() : random.pick(elements)->getSource());
    QTemporaryDir dir;
    for (qsizetype k = 0; k < kinds.size(); ++k) {
        if (sources.at(k).isEmpty())
            continue;
        if (!open(original))
            return QStringLiteral("the generated installation could not be opened");
        const QString source = sources.at(k);
        const Entity *e = store->getEntity(source);
        const int type = e->getType();
        const QString before = heldValues(e);
        const int rulesBefore = int(ManeuverManager::instance()->getCauses(-1, true).size()
                                    + ManeuverManager::instance()->getEffects(-1, true).size());
        xlsxplan::Workbook plan = xlsxplan::fromInstallation();
        bool deleted = false;
        for (xlsxplan::Sheet &sheet : plan.sheets) {
            if (sheet.sheetId != kinds.at(k).first)
                continue;
            const int row = planRow(sheet, e);
            deleted = sheet.cells.removeIf([row](const xlsxplan::Cell &c) { return c.row == row; }) > 0 && row > 0;
        }
        if (!deleted)
            return QStringLiteral("no row of %1 in its sheet").arg(source);
        const QString path = dir.filePath(QStringLiteral("deleted.xlsx"));
        QString error;
        if (!xlsxwrite::toFile(plan, path, &error))
            return QStringLiteral("the workbook could not be written: ") + error;
        XlsxMgr in;
        QSignalSpy finished(&in, &XlsxMgr::finished);
        QSignalSpy leftOut(&in, &XlsxMgr::rowsLeftOut);
        if (!in.fromFile(path) || !finished.wait(60000))
            return QStringLiteral("the import did not finish");
        const QString what = QStringLiteral("the row of %1 deleted: ").arg(source);
        if (finished.at(0).at(0).value<XlsxMgr::Status>() != XlsxMgr::Ok)
            return what + QStringLiteral("the import was refused: ") + in.errorString();
        const QVariantMap counts = leftOut.isEmpty() ? QVariantMap() : leftOut.at(0).at(0).toMap();
        const QStringList entries = leftOut.isEmpty() ? QStringList() : leftOut.at(0).at(1).toStringList();
        if (const QStringList wrong = rulesNamingNothing(viewOfRules()); !wrong.isEmpty())
            return what + wrong.join(QLatin1Char('\n'));
        const int removed = rulesBefore - int(ManeuverManager::instance()->getCauses(-1, true).size()
                                              + ManeuverManager::instance()->getEffects(-1, true).size());
        if (counts.value(QStringLiteral("rulesRemoved")).toInt() != removed)
            return what + QStringLiteral("%1 rules removed, %2 named:\n").arg(removed).arg(counts.value(QStringLiteral("rulesRemoved")).toInt())
                + entries.join(QLatin1Char('\n'));
        const Entity *kept = store->getEntity(source);
        if (!kept)
            continue;
        if (type == Defines::DEVICE || type == Defines::VIRTUAL_MODULE)
            return what + QStringLiteral("it is still there");
        // Named unless a zone or area holds just what a new one does, and so loses nothing.
        const bool asNew = before == QStringLiteral(";1") || before == QStringLiteral(";1;0");
        const int named = type == Defines::GROUP || !asNew ? 1 : 0;
        if (heldValues(kept) != before || counts.value(QStringLiteral("rowless")).toInt() != named)
            return what + QStringLiteral("kept as %1 instead of %2, named:\n%3")
                              .arg(heldValues(kept), before, entries.join(QLatin1Char('\n')));
    }
    return QString();
}

// --- 6. Rule edits: raw records of the rule forms, workbook cells naming the installation and a
// file of rules of a missing maneuver. Each is refused with its reason, the installation as it
// was, or the save writes it and the open gives it back.

// The save of what the store holds opens and gives it back.
QString savedReopens(const QString &what)
{
    const ProjectFile::Contents contents = ProjectFile::takeContents();
    if (!contents.refusal.isEmpty())
        return what + QStringLiteral(": taken, and the save refuses it: ") + contents.refusal;
    const QByteArray shown = installationText();
    if (!open(ProjectFile::encode(contents, false)))
        return what + QStringLiteral(": taken, and the open refuses what the save wrote");
    const QByteArray reopened = installationText();
    return reopened == shown ? QString() : what + QStringLiteral(": reopened otherwise\n") + differences(shown, reopened);
}

QString refusedOrKept(const QString &what, bool taken, const QString &reason, const QByteArray &before)
{
    if (taken)
        return savedReopens(what);
    if (reason.isEmpty())
        return what + QStringLiteral(": refused without a reason");
    const QByteArray after = installationText();
    return after == before ? QString() : what + QStringLiteral(": refused, and the installation changed\n") + differences(before, after);
}

// A record as the rule forms hand it over, with one change.
struct RawEdit
{
    QString what;
    int role = 0;
    int manId = 0; // the row
    int number = -1; // the rule the form edits; -1: setData, the record's own
    QJsonObject record;
    // Named in the issue as what the store must not take (another rule overwritten, a rule of
    // no maneuver): taken, the edit is wrong even if the save and the open agree.
    bool mustBeRefused = false;
};

QList<RawEdit> rawEdits(GeneratorRandom &random)
{
    ManeuverManager *rules = ManeuverManager::instance();
    const QList<int> held = rules->getManeuverIds();
    QList<RawEdit> edits;
    if (held.isEmpty())
        return edits;
    const int manId = random.pick(held);
    int absent = 0;
    while (held.contains(absent))
        ++absent;
    const int other = held.size() > 1 ? held.at((held.indexOf(manId) + 1) % held.size()) : -1;
    const auto with = [](QJsonObject object, const char *key, const QJsonValue &value) {
        object.insert(QLatin1String(key), value);
        return object;
    };
    const QJsonObject maneuver = RuleRecords::toJson(rules->getManeuver(manId)->record(), true);
    const int maneuverRole = ManeuverModel::MANEUVER_ROLE;
    edits << RawEdit{ QStringLiteral("maneuver type 3"), maneuverRole, manId, -1, with(maneuver, "type", 3), true }
          << RawEdit{ QStringLiteral("maneuver type -1"), maneuverRole, manId, -1, with(maneuver, "type", -1), true }
          << RawEdit{ QStringLiteral("maneuver type And"), maneuverRole, manId, -1, with(maneuver, "type", Maneuver::And) }
          << RawEdit{ QStringLiteral("maneuver flags"), maneuverRole, manId, -1, with(maneuver, "flags", int(random.word())) }
          << RawEdit{ QStringLiteral("maneuver description too long"), maneuverRole, manId, -1,
                      with(maneuver, "txt", QString(Entity::MaxDescriptionLength + 1, QLatin1Char('d'))), true };
    if (other >= 0)
        edits << RawEdit{ QStringLiteral("maneuver numbered as another"), maneuverRole, manId, -1, with(maneuver, "id", other), true };
    // A cause and an effect of the row's maneuver, each edited as the tables hold the others.
    const auto ruleEdits = [&](int role, const char *idKey, int id, const QJsonObject &record, const QList<int> &numbers,
                               const std::function<int(int)> &maneuverOf) {
        edits << RawEdit{ QStringLiteral("maneuver 4097"), role, manId, id, with(record, "man_id", Defines::MAX_MANEUVERS), true }
              << RawEdit{ QStringLiteral("maneuver 0"), role, manId, id, with(record, "man_id", -1), true }
              << RawEdit{ QStringLiteral("a maneuver not held"), role, manId, id, with(record, "man_id", absent), true }
              << RawEdit{ QStringLiteral("a device and a zone"), role, manId, id,
                          with(with(record, "dev", QJsonArray{ 0, 1 }), "zone", 0), true }
              << RawEdit{ QStringLiteral("unedited"), role, manId, -1, record };
        if (other >= 0)
            edits << RawEdit{ QStringLiteral("moved to another maneuver"), role, manId, id, with(record, "man_id", other) };
        for (const int number : numbers) {
            if (number == id)
                continue;
            // Through the form, which edits this rule; through setData, which edits the rule
            // the record numbers, on this row.
            edits << RawEdit{ QStringLiteral("another rule's number %1 in the form").arg(number), role, manId, id,
                              with(record, idKey, number), true }
                  << RawEdit{ QStringLiteral("another rule's number %1").arg(number), role, manId, -1, with(record, idKey, number),
                              maneuverOf(number) != manId };
            break;
        }
    };
    const QList<Cause *> causes = rules->getCauses(manId, true);
    if (!causes.isEmpty()) {
        const Cause *cause = random.pick(causes);
        const QJsonObject record = RuleRecords::toJson(cause->record(), true);
        ruleEdits(ManeuverModel::CAUSES_ROLE, "cause_id", cause->getCauseId(), record,
                  QList<int>{ rules->getCauses(-1, true).first()->getCauseId(), rules->getCauses(-1, true).last()->getCauseId() },
                  [rules](int n) { return rules->getManeuverOfCause(n); });
        edits << RawEdit{ QStringLiteral("no event"), ManeuverModel::CAUSES_ROLE, manId, cause->getCauseId(),
                          with(record, "evt", QJsonArray()), true }
              << RawEdit{ QStringLiteral("count 0"), ManeuverModel::CAUSES_ROLE, manId, cause->getCauseId(), with(record, "cnt", 0), true }
              << RawEdit{ QStringLiteral("count 2"), ManeuverModel::CAUSES_ROLE, manId, cause->getCauseId(), with(record, "cnt", 2) };
    }
    const QList<Effect *> effects = rules->getEffects(manId, true);
    if (!effects.isEmpty()) {
        const Effect *effect = random.pick(effects);
        const QJsonObject record = RuleRecords::toJson(effect->record(), true);
        ruleEdits(ManeuverModel::EFFECTS_ROLE, "effect_id", effect->getEffectId(), record,
                  QList<int>{ rules->getEffects(-1, true).first()->getEffectId(), rules->getEffects(-1, true).last()->getEffectId() },
                  [rules](int n) { return rules->getManeuverOfEffect(n); });
        edits << RawEdit{ QStringLiteral("command no number"), ManeuverModel::EFFECTS_ROLE, manId, effect->getEffectId(),
                          with(record, "cmd", QStringLiteral("abc")), true }
              << RawEdit{ QStringLiteral("delay 5"), ManeuverModel::EFFECTS_ROLE, manId, effect->getEffectId(), with(record, "dly", 5) };
    }
    return edits;
}

QString rawEdited(const QByteArray &original, const RawEdit &edit)
{
    if (!open(original))
        return QStringLiteral("the generated installation could not be opened");
    const QByteArray before = installationText();
    ManeuverModel model;
    const QModelIndex row = model.index(int(ManeuverManager::instance()->getManeuverIds().indexOf(edit.manId)));
    const QString text = QString::fromUtf8(QJsonDocument(edit.record).toJson(QJsonDocument::Compact));
    QString reason;
    if (edit.number >= 0)
        reason = model.editRule(row, edit.role, edit.number, text);
    else
        reason = model.setData(row, text, edit.role) ? QString() : model.lastEditError();
    const QString what = QStringLiteral("raw record, %1: %2").arg(edit.what, text);
    if (edit.mustBeRefused && reason.isEmpty())
        return what + QStringLiteral(": taken");
    return refusedOrKept(what, reason.isEmpty(), reason, before);
}

// A cause's source or an effect's target cell of the unedited workbook naming the installation.
QString workbookNamesInstallation(GeneratorRandom &random)
{
    xlsxplan::Workbook plan = xlsxplan::fromInstallation();
    QList<xlsxplan::Cell *> elementCells;
    for (xlsxplan::Sheet &sheet : plan.sheets) {
        if (sheet.sheetId != xlsxlayout::Maneuvers)
            continue;
        QHash<QPair<int, int>, xlsxplan::Cell *> at;
        for (xlsxplan::Cell &cell : sheet.cells)
            at.insert({ cell.row, cell.column }, &cell);
        for (const xlsxplan::Cell &cell : std::as_const(sheet.cells)) {
            const int offset = cell.format == xlsxplan::CauseFirst ? 3 : cell.format == xlsxplan::EffectFirst ? 2 : 0;
            if (xlsxplan::Cell *element = offset ? at.value({ cell.row, cell.column + offset }) : nullptr)
                elementCells << element;
        }
    }
    if (elementCells.isEmpty())
        return QString();
    static const QStringList installation{ QStringLiteral("Installation 1"), QStringLiteral("installation 1"),
                                           QStringLiteral("Installation 1, Panel 2") };
    xlsxplan::Cell *cell = random.pick(elementCells);
    cell->text = random.pick(installation);
    const QString what = QStringLiteral("workbook cell \"%1\"").arg(cell->text);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("installation.xlsx"));
    QString error;
    if (!xlsxwrite::toFile(plan, path, &error))
        return what + QStringLiteral(": the workbook could not be written: ") + error;
    const QByteArray before = installationText();
    XlsxMgr in;
    QSignalSpy finished(&in, &XlsxMgr::finished);
    QSignalSpy leftOut(&in, &XlsxMgr::rowsLeftOut);
    if (!in.fromFile(path) || !finished.wait(60000))
        return what + QStringLiteral(": the import did not finish");
    if (finished.at(0).at(0).value<XlsxMgr::Status>() != XlsxMgr::Ok)
        return refusedOrKept(what, false, in.errorString(), before);
    // Taken, the block is left out and named.
    const QStringList entries = leftOut.isEmpty() ? QStringList() : leftOut.at(0).at(1).toStringList();
    if (!entries.join(QLatin1Char('\n')).contains(cell->text))
        return what + QStringLiteral(": imported, and no note names the cell:\n") + entries.join(QLatin1Char('\n'));
    for (const Cause *c : ManeuverManager::instance()->getCauses(-1, true)) {
        if (c->getSource().type == Defines::FACILITY)
            return what + QStringLiteral(": cause %1 on the installation is stored").arg(c->getCauseId());
    }
    for (const Effect *f : ManeuverManager::instance()->getEffects(-1, true)) {
        if (f->getSource().type == Defines::FACILITY)
            return what + QStringLiteral(": effect %1 on the installation is stored").arg(f->getEffectId());
    }
    return savedReopens(what);
}

// The saved installation's rules with maneuver 1 missing and every number after it, to the
// last the table holds, a maneuver: a rule of maneuver 1 belongs to none, and no number past
// the maneuvers is left for it before they are renumbered.
QString orphansPastTheLastManeuver(const QByteArray &original)
{
    QJsonObject document = QJsonDocument::fromJson(original).object();
    QJsonObject panels = document.value(QLatin1String("panels")).toObject();
    for (auto it = panels.begin(); it != panels.end(); ++it) {
        QJsonObject panel = it.value().toObject();
        QJsonObject node = panel.value(QLatin1String("maneuvers")).toObject();
        if (!node.contains(QLatin1String("effects")))
            continue;
        QJsonObject maneuvers = node.value(QLatin1String("maneuvers")).toObject();
        maneuvers.remove(QStringLiteral("0"));
        for (int m = 1; m < Defines::MAX_MANEUVERS; ++m) {
            if (!maneuvers.contains(QString::number(m)))
                maneuvers.insert(QString::number(m), QJsonObject{ { "flags", 0 }, { "panel", 0 }, { "txt", "" }, { "type", 1 } });
        }
        node.insert(QLatin1String("maneuvers"), maneuvers);
        // A cause of maneuver 1, whichever the installation had.
        QJsonObject causes = node.value(QLatin1String("causes")).toObject();
        QString orphan;
        for (auto c = causes.begin(); c != causes.end() && orphan.isEmpty(); ++c) {
            if (c.value().toObject().value(QLatin1String("man_id")).toInt() == 0)
                orphan = c.key();
        }
        if (orphan.isEmpty() && !causes.isEmpty()) {
            int free = 0;
            while (causes.contains(QString::number(free)))
                ++free;
            orphan = QString::number(free);
            QJsonObject copy = causes.begin().value().toObject();
            copy.insert(QLatin1String("man_id"), 0);
            causes.insert(orphan, copy);
            node.insert(QLatin1String("causes"), causes);
        }
        if (orphan.isEmpty())
            return QString();
        panel.insert(QLatin1String("maneuvers"), node);
        it.value() = panel;
        document.insert(QLatin1String("panels"), panels);
        const QString what = QStringLiteral("a file of maneuvers 2 to %1 and a cause of maneuver 1").arg(Defines::MAX_MANEUVERS);
        if (!open(QJsonDocument(document).toJson(QJsonDocument::Compact)))
            return what + QStringLiteral(": refused at open");
        if (const QString fault = savedReopens(what); !fault.isEmpty())
            return fault;
        ManeuverManager *rules = ManeuverManager::instance();
        if (rules->getManeuver(rules->getManeuverOfCause(orphan.toInt())))
            return what + QStringLiteral(": the cause of no maneuver joined maneuver %1").arg(rules->getManeuverOfCause(orphan.toInt()) + 1);
        return QString();
    }
    return QStringLiteral("the saved installation has no rule node");
}

QString editsRefusedOrKept(quint64 seed)
{
    const QByteArray original = savedFile(false);
    GeneratorRandom random(seed ^ 0xed175ull);
    const QList<RawEdit> edits = rawEdits(random);
    for (const RawEdit &edit : edits) {
        if (const QString fault = rawEdited(original, edit); !fault.isEmpty())
            return fault;
    }
    if (!open(original))
        return QStringLiteral("the generated installation could not be opened");
    if (const QString fault = workbookNamesInstallation(random); !fault.isEmpty())
        return fault;
    return orphansPastTheLastManeuver(original);
}

// --- Shrinking: the smallest document, one rule or element less at a time, that still fails.

// The members of a saved document that can go one at a time: rules first, then elements.
QList<QStringList> removablePaths(const QJsonObject &document)
{
    QList<QStringList> rules;
    QList<QStringList> elements;
    const QJsonObject panels = document.value(QLatin1String("panels")).toObject();
    for (auto p = panels.constBegin(); p != panels.constEnd(); ++p) {
        const QJsonObject panel = p.value().toObject();
        const QJsonObject node = panel.value(QLatin1String("maneuvers")).toObject();
        for (const char *table : { "causes", "effects", "maneuvers" }) {
            for (const QString &key : node.value(QLatin1String(table)).toObject().keys())
                rules << QStringList{ QStringLiteral("panels"), p.key(), QStringLiteral("maneuvers"), QLatin1String(table), key };
        }
        const QJsonObject loops = panel.value(QLatin1String("devices")).toObject();
        for (auto l = loops.constBegin(); l != loops.constEnd(); ++l) {
            for (const QString &key : l.value().toObject().keys())
                elements << QStringList{ QStringLiteral("panels"), p.key(), QStringLiteral("devices"), l.key(), key };
        }
        for (const QString &key : panel.value(QLatin1String("zones")).toObject().keys())
            elements << QStringList{ QStringLiteral("panels"), p.key(), QStringLiteral("zones"), key };
    }
    for (const char *kind : { "groups", "vmodules", "areas" }) {
        for (const QString &key : document.value(QLatin1String(kind)).toObject().keys())
            elements << QStringList{ QLatin1String(kind), key };
    }
    return rules + elements;
}

QJsonObject without(QJsonObject object, QStringList path)
{
    const QString key = path.takeFirst();
    if (path.isEmpty())
        object.remove(key);
    else
        object.insert(key, without(object.value(key).toObject(), path));
    return object;
}

// What path removes and, for an element, the group members naming it, as the file writes them
// ([loop, address, panel] for a device, [0, zone, panel] for a zone, the number for an area or a
// virtual module): the store holds no member naming nothing, so the smaller document stays one
// the window could have made, and fails for what the larger one failed for.
QJsonObject withoutElement(const QJsonObject &document, const QStringList &path)
{
    QJsonObject smaller = without(document, path);
    const auto number = [&path](int at) { return path.at(at).toInt(); };
    int kind = 0;
    QJsonValue member;
    if (path.size() == 5 && path.at(2) == QLatin1String("devices")) {
        kind = Defines::DEVICE;
        member = QJsonArray{ number(3), number(4), number(1) };
    } else if (path.size() == 4 && path.at(2) == QLatin1String("zones")) {
        kind = Defines::ZONE;
        member = QJsonArray{ 0, number(3), number(1) };
    } else if (path.size() == 2 && path.first() != QLatin1String("groups")) {
        kind = path.first() == QLatin1String("areas") ? Defines::AREA : Defines::VIRTUAL_MODULE;
        member = number(1);
    } else {
        return smaller;
    }
    QJsonObject groups = smaller.value(QLatin1String("groups")).toObject();
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        QJsonObject group = it.value().toObject();
        QJsonArray members = group.value(QLatin1String("ent")).toArray();
        if (group.value(QLatin1String("type")).toInt() != kind || !members.contains(member))
            continue;
        for (qsizetype i = members.size() - 1; i >= 0; --i) {
            if (members.at(i) == member)
                members.removeAt(i);
        }
        group.insert(QLatin1String("ent"), members);
        it.value() = group;
    }
    smaller.insert(QLatin1String("groups"), groups);
    return smaller;
}

QByteArray smallestFailing(const QByteArray &failing, quint64 seed, const Property &property)
{
    QJsonObject document = QJsonDocument::fromJson(failing).object();
    for (bool shrunk = true; shrunk;) {
        shrunk = false;
        for (const QStringList &path : removablePaths(document)) {
            const QJsonObject smaller = withoutElement(document, path);
            if (open(QJsonDocument(smaller).toJson(QJsonDocument::Compact)) && !property(seed).isEmpty()) {
                document = smaller;
                shrunk = true;
            }
        }
    }
    return QJsonDocument(document).toJson(QJsonDocument::Compact);
}

} // namespace

Q_DECLARE_METATYPE(Property)

class TstGeneratedInstallations : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetModel(); }
    void cleanup() { resetModel(); }

    void generatorIsSeededAndAccepted();
    void deletionSeedsHoldRemoteCausesOnEveryKind();
    void workbookSeedHoldsAGroupOfNoMemberKind();
    void properties_data();
    void properties();
};

// A seed gives one installation, the same each time, which a save writes and an open takes;
// seeds differ.
void TstGeneratedInstallations::generatorIsSeededAndAccepted()
{
    QSet<QByteArray> seen;
    for (quint64 seed = 1; seed <= 20; ++seed) {
        generateInstallation(seed);
        QVERIFY2(ProjectFile::takeContents().refusal.isEmpty(), qPrintable(ProjectFile::takeContents().refusal));
        const QByteArray first = installationText();
        generateInstallation(seed);
        QCOMPARE(installationText(), first);
        QVERIFY(open(savedFile(false)));
        seen.insert(first);
    }
    QCOMPARE(seen.size(), 20);
}

// A deletion of a panel takes the remote causes naming it, on whatever kind of element: the
// seeds CI deletes on hold such causes on each kind a cause can name from another panel.
void TstGeneratedInstallations::deletionSeedsHoldRemoteCausesOnEveryKind()
{
    QHash<int, int> seedsWith; // by kind
    for (quint64 seed = 1; seed <= DeletionSeeds; ++seed) {
        generateInstallation(seed, AnyPanels);
        const int own = RulePlacement::rulesPanel();
        QSet<int> kinds;
        for (const Cause *c : ManeuverManager::instance()->getCauses(-1, true)) {
            if (c->getRemote() > 0 && c->getRemote() != own)
                kinds.insert(c->getSource().type);
        }
        for (const int kind : std::as_const(kinds))
            ++seedsWith[kind];
    }
    for (int kind = Defines::DEVICE; kind <= Defines::PANEL; ++kind)
        QVERIFY2(seedsWith.value(kind) >= 2, qPrintable(QStringLiteral("kind %1: remote causes in %2 of %3 seeds")
                                                            .arg(kind)
                                                            .arg(seedsWith.value(kind))
                                                            .arg(DeletionSeeds)));
}

// The workbook harness's generated seed makes a group of a kind no element can be a member of,
// as its name says, and its unedited workbook gives the installation back.
void TstGeneratedInstallations::workbookSeedHoldsAGroupOfNoMemberKind()
{
    const QByteArray bytes = namedSeed("fuzz_facility_workbook/generated_group_of_no_member_kind");
    generateInstallation(seedOf(bytes));
    QVERIFY(holdsGroupOfNoMemberKind());
    const QString fault = workbookRoundTrip(0);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TstGeneratedInstallations::properties_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("maxPanels");
    QTest::addColumn<int>("seeds");
    QTest::addColumn<Property>("property");
    QTest::newRow("save and reopen") << "save" << AnyPanels << seedCount(40) << Property(savedAndReopened);
    QTest::newRow("unedited workbook") << "workbook" << AnyPanels << seedCount(25) << Property(workbookRoundTrip);
    QTest::newRow("workbook rows deleted") << "rows" << AnyPanels << seedCount(15) << Property(rowsDeleted);
    QTest::newRow("deletions") << "delete" << AnyPanels << seedCount(DeletionSeeds) << Property(deletions);
    QTest::newRow("upload and download") << "upload" << 1 << seedCount(8) << Property(uploadedAndDownloaded);
    QTest::newRow("moves") << "move" << 3 << seedCount(10) << Property(moves);
    QTest::newRow("rule edits refused or kept") << "edits" << AnyPanels << seedCount(12) << Property(editsRefusedOrKept);
}

void TstGeneratedInstallations::properties()
{
    QFETCH(QString, name);
    QFETCH(int, maxPanels);
    QFETCH(int, seeds);
    QFETCH(Property, property);
    if (skipped(name))
        QSKIP("left out by VYR_GENERATOR_SKIP");
    QStringList failures;
    quint64 firstFailing = 0;
    QString firstFault;
    for (quint64 seed = 1; seed <= quint64(seeds); ++seed) {
        generateInstallation(seed, maxPanels);
        const QString fault = property(seed);
        if (fault.isEmpty())
            continue;
        failures << QString::number(seed);
        if (!firstFailing) {
            firstFailing = seed;
            firstFault = fault;
        }
    }
    if (failures.isEmpty())
        return;
    generateInstallation(firstFailing, maxPanels);
    const QByteArray smallest = smallestFailing(savedFile(false), firstFailing, property);
    open(smallest);
    const QString smallestFault = property(firstFailing);
    QFAIL(qPrintable(QStringLiteral("seeds failing: %1\nseed %2: %3\nsmallest installation failing:\n%4\nits fault: %5")
                         .arg(failures.join(QLatin1Char(' ')))
                         .arg(firstFailing)
                         .arg(firstFault.left(3000), QString::fromUtf8(smallest), smallestFault.left(3000))));
}

QTEST_MAIN(TstGeneratedInstallations)
#include "tst_generatedinstallations.moc"
