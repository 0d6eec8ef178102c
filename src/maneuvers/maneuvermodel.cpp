#include "maneuvers/maneuvermodel.h"

#include <algorithm>
#include <memory>

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>

#include "core/defines.h"
#include "core/entitysource.h"
#include "core/json.h"
#include "core/repeatedmember.h"
#include "core/shownfields.h"
#include "core/tools.h"
#include "maneuvers/maneuver.h"
#include "maneuvers/maneuvermanager.h"
#include "maneuvers/ruleplacement.h"

// The copies must never drift from the rules' own values.
static_assert(int(ManeuverModel::Activated) == int(Cause::Activated) && int(ManeuverModel::CauseReset) == int(Cause::CauseReset));
static_assert(int(ManeuverModel::Prealarm) == int(Cause::Prealarm) && int(ManeuverModel::Sounder) == int(Cause::Sounder));
static_assert(int(ManeuverModel::EffectReset) == int(Effect::EffectReset)
              && int(ManeuverModel::AdvType::Conventional) == int(Effect::Conventional));
static_assert(int(ManeuverModel::And) == int(Maneuver::And) && int(ManeuverModel::Or) == int(Maneuver::Or));

ManeuverModel::ManeuverModel(QObject *parent)
    : QAbstractListModel(parent)
    , manager(ManeuverManager::instance())
{
    reload();
    // Rows hold maneuver ids: after a renumbering they would name other rules.
    connect(manager, &ManeuverManager::maneuversRenumbered, this, &ManeuverModel::updateModel);
}

void ManeuverModel::reload()
{
    setCounter(manager->getManeuversCount());
    setCausesCounter(manager->shownCausesCount());
    setEffectsCounter(manager->shownEffectsCount());
    rows = manager->getManeuverIds();
}

void ManeuverModel::setCounter(int value)
{
    if (counter == value)
        return;
    counter = value;
    emit counterChanged();
}

void ManeuverModel::setCausesCounter(int value)
{
    if (causesCounter == value)
        return;
    causesCounter = value;
    emit causesCounterChanged();
}

void ManeuverModel::setEffectsCounter(int value)
{
    if (effectsCounter == value)
        return;
    effectsCounter = value;
    emit effectsCounterChanged();
}

void ManeuverModel::refreshCausesCounter()
{
    setCausesCounter(manager->shownCausesCount());
}

void ManeuverModel::refreshEffectsCounter()
{
    setEffectsCounter(manager->shownEffectsCount());
}

int ManeuverModel::rowCount(const QModelIndex &parent) const
{
    // A list: items have no children (views and proxies walk into them otherwise).
    return parent.isValid() ? 0 : counter;
}

bool ManeuverModel::isRowIndex(const QModelIndex &index) const
{
    return index.isValid() && index.model() == this && index.row() < counter && index.row() < rows.size();
}

QHash<int, QByteArray> ManeuverModel::roleNames() const
{
    return {
        {ID_ROLE, "idRole"},
        {MANEUVER_ROLE, "maneuverRole"},
        {CAUSES_ROLE, "causesRole"},
        {EFFECTS_ROLE, "effectsRole"},
        {IS_DISABLED_ROLE, "isDisabledRole"},
        {IS_AND_ROLE, "isAndRole"},
        {PANEL_ROLE, "panelRole"},
    };
}

QVariant ManeuverModel::data(const QModelIndex &index, int role) const
{
    if (!isRowIndex(index))
        return QVariant();
    const int id = rows.at(index.row());
    const Maneuver *maneuver = manager->getManeuver(id);
    if (!maneuver)
        return QVariant();
    switch (role) {
    case ID_ROLE:
        return id;
    case MANEUVER_ROLE:
        return maneuver->toJson().object();
    case CAUSES_ROLE:
        return ManeuverManager::causesToJson(manager->getCauses(id, false), true).object();
    case EFFECTS_ROLE:
        return ManeuverManager::effectsToJson(manager->getEffects(id, true), true).object();
    case IS_DISABLED_ROLE:
        return maneuver->isDisabled();
    case IS_AND_ROLE:
        return maneuver->isAnd();
    case PANEL_ROLE:
        return maneuver->getPanel();
    default:
        return QVariant();
    }
}

int ManeuverModel::longestRuleList(const QModelIndex &index) const
{
    if (!isRowIndex(index))
        return 0;
    const int id = rows.at(index.row());
    if (!manager->getManeuver(id))
        return 0;
    return manager->longestRuleList(id);
}

const Maneuver *ManeuverModel::maneuverAt(int row) const
{
    if (row < 0 || row >= counter || row >= rows.size())
        return nullptr;
    return manager->getManeuver(rows.at(row));
}

bool ManeuverModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!isRowIndex(index))
        return false;
    QList<int> changed;
    switch (role) {
    case MANEUVER_ROLE:
    case CAUSES_ROLE:
    case EFFECTS_ROLE:
        // The record names the rule it edits by its own number.
        editError = editRule(index, role, -1, value.toString());
        return editError.isEmpty();
    case IS_DISABLED_ROLE:
    case IS_AND_ROLE: {
        // A switch is an edit like any other: through the store's one checked entry, which
        // tells the change (and nothing when the value is already stored).
        const Maneuver *stored = manager->getManeuver(rows.at(index.row()));
        if (!stored)
            return false;
        Maneuver edited(stored->record());
        edited.setHits(stored->getHits());
        if (role == IS_DISABLED_ROLE)
            edited.setDisabled(value.toBool());
        else
            edited.setAnd(value.toBool());
        if (!manager->updateManeuver(&edited))
            return false;
        changed = {role, MANEUVER_ROLE};
        break;
    }
    default:
        return false;
    }
    emit dataChanged(index, index, changed);
    return true;
}

namespace {

// The record an editor hands over, as an object read from its JSON text; why not, named.
QString editedObject(const QString &text, QJsonObject *object)
{
    const Json json(text);
    if (!json.isValid() || json.isArray())
        return ManeuverModel::tr("The record cannot be kept: %1.").arg(ManeuverModel::tr("it is no JSON object"));
    // The parser would keep the later of two values of one name without a word.
    if (const QStringList repeated = RepeatedMember::find(text.toUtf8()); !repeated.isEmpty())
        return ManeuverModel::tr("The record cannot be kept: %1.").arg(ShownFields::givenTwice(repeated.last()));
    *object = json.object();
    return QString();
}

template <typename Record>
QString notOfRow(int Record::*number, int id, int manId)
{
    Record record;
    record.*number = id;
    return ManeuverModel::tr("%1 cannot be kept: it is no rule of maneuver %2.")
        .arg(ManeuverManager::ruleName(record))
        .arg(manId + 1);
}

// Puts the record of object, read as the readers read a rule and numbered as the editor's JSON
// numbers it, in place of the stored rule numbered edited (the record's own number for -1);
// answers why not, naming the rule edited. ofRow(number) says why the rule of that number is
// not one the row edits.
template <typename Rule, typename Record, typename OfRow>
QString edited(ManeuverManager *manager, const QJsonObject &object, int edited, int Record::*number, int panel,
               OfRow ofRow, bool (ManeuverManager::*update)(const Rule *))
{
    Record record;
    record.*number = edited;
    QString fault = RuleRecords::readNumbered(object, &record);
    if (edited < 0)
        edited = record.*number;
    if (!fault.isEmpty()) {
        record.*number = edited;
        return ManeuverManager::tr("%1 cannot be kept: %2.").arg(ManeuverManager::ruleName(record), fault);
    }
    fault = ofRow(edited);
    const Rule detached(RulePlacement::placed(record, panel));
    if (fault.isEmpty())
        fault = manager->editFault(detached.record(), edited);
    // Checked in full above: a refusal here is a fault of the store's own.
    if (fault.isEmpty() && !(manager->*update)(&detached))
        fault = ManeuverManager::tr("%1 cannot be kept: it is not stored.").arg(ManeuverManager::ruleName(record));
    return fault;
}

} // namespace

QString ManeuverModel::editRule(const QModelIndex &index, int role, int number, const QString &text)
{
    const Maneuver *maneuver = isRowIndex(index) ? manager->getManeuver(rows.at(index.row())) : nullptr;
    if (!maneuver)
        return tr("The maneuver edited is no longer stored: nothing was changed.");
    const int manId = maneuver->getId();
    QJsonObject object;
    QString fault = editedObject(text, &object);
    if (!fault.isEmpty())
        return fault;
    // The edited record names no panel: it stays on the panel of the rules it edits.
    const int panel = manager->panelOfManeuver(manId);
    // A cause or an effect edited is one the row shows.
    QList<int> changed;
    if (role == MANEUVER_ROLE) {
        fault = edited<Maneuver>(manager, object, manId, &ManeuverRecord::id, panel, [](int) { return QString(); },
                                 &ManeuverManager::updateManeuver);
        changed = {MANEUVER_ROLE, IS_DISABLED_ROLE, IS_AND_ROLE};
    } else if (role == CAUSES_ROLE) {
        const auto ofRow = [this, manId](int id) {
            return manager->getManeuverOfCause(id) == manId ? QString() : notOfRow(&CauseRecord::causeId, id, manId);
        };
        fault = edited<Cause>(manager, object, number, &CauseRecord::causeId, panel, ofRow, &ManeuverManager::updateCause);
        changed = {CAUSES_ROLE, MANEUVER_ROLE};
    } else if (role == EFFECTS_ROLE) {
        const auto ofRow = [this, manId](int id) {
            return manager->getManeuverOfEffect(id) == manId ? QString() : notOfRow(&EffectRecord::effectId, id, manId);
        };
        fault = edited<Effect>(manager, object, number, &EffectRecord::effectId, panel, ofRow, &ManeuverManager::updateEffect);
        changed = {EFFECTS_ROLE, MANEUVER_ROLE};
    } else {
        return tr("The record is no maneuver, cause or effect: nothing was changed.");
    }
    if (fault.isEmpty())
        emit dataChanged(index, index, changed);
    return fault;
}

void ManeuverModel::updateModel()
{
    qDebug() << Q_FUNC_INFO << "regenerating all indexes";
    beginResetModel();
    reload();
    endResetModel();
}

int ManeuverModel::activateAllCommand()
{
    return Tools::setBits(0, Effect::ActivateAll, Effect::TypeStart, Effect::TypeLength);
}

CauseRecord ManeuverModel::newCause(int causeId, int manId, const EntitySource &source, int panel)
{
    const RulePlacement::Placement placement = RulePlacement::place(RulePlacement::Role::Cause, source, panel);
    return CauseRecord{causeId, manId, 1, placement.remote, 0, {Cause::Alarm, Cause::AnyAlarm},
                       EntitySource(source.toList(true))};
}

EffectRecord ManeuverModel::newEffect(int effectId, int manId, const EntitySource &target)
{
    return EffectRecord{effectId, manId, 0, activateAllCommand(), EntitySource(target.toList(true))};
}

QList<EntitySource> ManeuverModel::sourcesOf(const QVariantList &texts)
{
    QList<EntitySource> sources;
    sources.reserve(texts.size());
    for (const QVariant &text : texts)
        sources.append(EntitySource(text.toString()));
    return sources;
}

int ManeuverModel::rulesRefusal(const QList<EntitySource> &sources, int panel, bool causes) const
{
    const int stored = causes ? manager->getCausesCount() : manager->getEffectsCount();
    if (stored + sources.size() > (causes ? Defines::MAX_CAUSES : Defines::MAX_EFFECTS))
        return causes ? NoCauseFreeIndex : NoEffectFreeIndex;
    const RulePlacement::Role role = causes ? RulePlacement::Role::Cause : RulePlacement::Role::Effect;
    for (const EntitySource &source : sources) {
        if (!RulePlacement::place(role, source, panel).allowed)
            return causes ? NoCauseFreeIndex : EffectOnOtherPanel;
    }
    return 0;
}

namespace {

// The numbers count new rules take, in order, as the tables hand them out one after another
// (ManeuverManager::getFreeCauseId(true)); fewer when the table fills.
QList<int> freeNumbers(QList<int> used, int limit, qsizetype count)
{
    std::sort(used.begin(), used.end());
    QList<int> numbers;
    while (numbers.size() < count) {
        const int number = Tools::findFreeId(used, limit - 1, true, 0);
        if (number < 0)
            break;
        used.insert(std::lower_bound(used.begin(), used.end(), number), number);
        numbers.append(number);
    }
    return numbers;
}

template <typename Rule>
QList<int> numbersOf(const QList<Rule *> &rules, int (Rule::*number)() const)
{
    QList<int> numbers;
    numbers.reserve(rules.size());
    for (const Rule *rule : rules)
        numbers.append((rule->*number)());
    return numbers;
}

// Why one of the records cannot be stored, naming it; with maneuverHeld false their maneuver
// is made with them, so only the record itself is asked of.
template <typename Record>
QString firstFault(const ManeuverManager *manager, const QList<Record> &records, bool maneuverHeld)
{
    for (const Record &record : records) {
        const QString fault = maneuverHeld ? manager->keptFault(record) : ManeuverManager::recordFault(record);
        if (!fault.isEmpty())
            return fault;
    }
    return QString();
}

// Stores every record, or none: what was stored goes again when one is refused, and tells
// nothing. Within the caller's batch: the rules are one change.
template <typename Rule, typename Record>
bool storeAll(ManeuverManager *manager, const QList<Record> &records, int Record::*number,
              bool (ManeuverManager::*add)(Rule *), bool (ManeuverManager::*remove)(int))
{
    ManeuverManager::ChangeBatch part(manager);
    QList<int> stored;
    for (const Record &record : records) {
        auto *rule = new Rule(record);
        if (!(manager->*add)(rule)) {
            delete rule;
            for (int id : std::as_const(stored))
                (manager->*remove)(id);
            part.rollBack();
            return false;
        }
        stored.append(record.*number);
    }
    return true;
}

} // namespace

QList<CauseRecord> ManeuverModel::plannedCauses(const QList<EntitySource> &sources, int manId, int panel) const
{
    const QList<int> numbers =
        freeNumbers(numbersOf(manager->getCauses(-1, true), &Cause::getCauseId), Defines::MAX_CAUSES, sources.size());
    QList<CauseRecord> records;
    for (qsizetype i = 0; i < numbers.size(); ++i)
        records.append(newCause(numbers.at(i), manId, sources.at(i), panel));
    return records;
}

QList<EffectRecord> ManeuverModel::plannedEffects(const QList<EntitySource> &sources, int manId) const
{
    const QList<int> numbers = freeNumbers(numbersOf(manager->getEffects(-1, true), &Effect::getEffectId),
                                           Defines::MAX_EFFECTS, sources.size());
    QList<EffectRecord> records;
    for (qsizetype i = 0; i < numbers.size(); ++i)
        records.append(newEffect(numbers.at(i), manId, sources.at(i)));
    return records;
}

int ManeuverModel::addManeuver(const QJsonObject &obj)
{
    addRefusal.clear();
    const QList<EntitySource> causeSources = sourcesOf(obj.value(QStringLiteral("causes")).toArray().toVariantList());
    const QList<EntitySource> effectSources = sourcesOf(obj.value(QStringLiteral("effects")).toArray().toVariantList());
    // Refused whole before anything is made: a maneuver without one of its rules would act
    // otherwise than asked.
    const int panel = RulePlacement::rulesPanel();
    if (const int refusal = rulesRefusal(causeSources, panel, true))
        return refusal;
    if (const int refusal = rulesRefusal(effectSources, panel, false))
        return refusal;
    const int id = manager->getFreeManeuverId(true);
    if (id < 0)
        return id;

    const QJsonObject settings = obj.value(QStringLiteral("maneuver")).toObject();
    auto maneuver = std::make_unique<Maneuver>(id, 1, QString(), 1, Maneuver::Or);
    maneuver->setAnd(settings.value(QStringLiteral("type")).toInt() == Maneuver::And);
    maneuver->setFlags(settings.value(QStringLiteral("flags")).toInt());
    maneuver->setPanel(panel);
    // Each rule is held to what a save writes and an open takes back, as an editor's is.
    const QList<CauseRecord> causes = plannedCauses(causeSources, id, panel);
    const QList<EffectRecord> effects = plannedEffects(effectSources, id);
    addRefusal = ManeuverManager::recordFault(maneuver->record());
    if (addRefusal.isEmpty())
        addRefusal = firstFault(manager, causes, false);
    if (addRefusal.isEmpty())
        addRefusal = firstFault(manager, effects, false);
    if (!addRefusal.isEmpty())
        return RuleNotKept;

    // The maneuver with its causes and effects is one change.
    const ManeuverManager::ChangeBatch batch(manager);
    beginInsertRows(QModelIndex(), counter, counter);
    if (!manager->addManeuver(maneuver.get()))
        maneuver.reset();
    else
        maneuver.release();

    int result = id;
    const bool causesStored = storeAll(manager, causes, &CauseRecord::causeId, &ManeuverManager::addCause, &ManeuverManager::removeCause);
    if (!causesStored)
        result = NoCauseFreeIndex;
    if (!storeAll(manager, effects, &EffectRecord::effectId, &ManeuverManager::addEffect, &ManeuverManager::removeEffect))
        result = causesStored ? NoEffectFreeIndex : NoCauseEffectFreeIndex;
    refreshCausesCounter();
    refreshEffectsCounter();
    rows.append(id);
    setCounter(counter + 1);
    endInsertRows();
    return result;
}

bool ManeuverModel::addRules(const QModelIndex &idx, const QJsonObject &object, bool causes)
{
    addError = causes ? NoCauseFreeIndex : NoEffectFreeIndex;
    addRefusal.clear();
    const QVariant manId = data(idx, ID_ROLE);
    // Without a maneuver behind the row the new rules would land on maneuver 0.
    if (!manId.isValid())
        return false;
    QList<EntitySource> sources;
    for (const QJsonValue &value : object)
        sources.append(EntitySource(value.toObject().value(QStringLiteral("source")).toString()));
    if (sources.isEmpty())
        return false;
    // All of them or none: a maneuver given only some of what was dropped on it would act
    // otherwise than the installer asked, and the refusal would hide which were stored.
    if (const int refusal = rulesRefusal(sources, manager->panelOfManeuver(manId.toInt()), causes)) {
        addError = refusal;
        return false;
    }
    // Each rule is held to what a save writes and an open takes back, as an editor's is.
    bool stored = false;
    if (causes) {
        const QList<CauseRecord> records = plannedCauses(sources, manId.toInt(), manager->panelOfManeuver(manId.toInt()));
        addRefusal = firstFault(manager, records, true);
        stored = addRefusal.isEmpty()
                 && storeAll(manager, records, &CauseRecord::causeId, &ManeuverManager::addCause, &ManeuverManager::removeCause);
    } else {
        const QList<EffectRecord> records = plannedEffects(sources, manId.toInt());
        addRefusal = firstFault(manager, records, true);
        stored = addRefusal.isEmpty()
                 && storeAll(manager, records, &EffectRecord::effectId, &ManeuverManager::addEffect, &ManeuverManager::removeEffect);
    }
    if (!addRefusal.isEmpty())
        addError = RuleNotKept;
    if (!stored)
        return false;
    if (causes)
        refreshCausesCounter();
    else
        refreshEffectsCounter();
    emit dataChanged(idx, idx, {causes ? CAUSES_ROLE : EFFECTS_ROLE});
    return true;
}

bool ManeuverModel::addCauses(const QModelIndex &idx, const QJsonObject &object)
{
    return addRules(idx, object, true);
}

bool ManeuverModel::addEffects(const QModelIndex &idx, const QJsonObject &object)
{
    return addRules(idx, object, false);
}

bool ManeuverModel::removeCause(const QModelIndex &idx, int causeId)
{
    if (!manager->removeCause(causeId))
        return false;
    refreshCausesCounter();
    causeUpdated(idx);
    return true;
}

bool ManeuverModel::removeEffect(const QModelIndex &idx, int effectId)
{
    if (!manager->removeEffect(effectId))
        return false;
    refreshEffectsCounter();
    effectUpdated(idx);
    return true;
}

bool ManeuverModel::removeManeuver(const QModelIndex &index)
{
    const QVariant id = data(index, ID_ROLE);
    if (!id.isValid() || !manager->getManeuver(id.toInt()))
        return false;
    // Announced while the rule is still there: a view reads the row it is about to drop.
    const int row = index.row();
    beginRemoveRows(QModelIndex(), row, row);
    manager->removeManeuver(id.toInt());
    rows.removeAt(row);
    setCounter(counter - 1);
    refreshCausesCounter();
    refreshEffectsCounter();
    endRemoveRows();
    return true;
}

void ManeuverModel::causeUpdated(const QModelIndex &idx)
{
    if (isRowIndex(idx))
        emit dataChanged(idx, idx, {CAUSES_ROLE});
}

void ManeuverModel::effectUpdated(const QModelIndex &idx)
{
    if (isRowIndex(idx))
        emit dataChanged(idx, idx, {EFFECTS_ROLE});
}

QJsonObject ManeuverModel::getEffect(int id) const
{
    const Effect *effect = manager->getEffect(id);
    return effect ? effect->toJson(false).object() : QJsonObject();
}

bool ManeuverModel::updateEffect(const QJsonObject &obj)
{
    // Through the one check every edit of a rule takes, on the row of the effect's maneuver.
    const int id = obj.value(QLatin1String("effect_id")).toInt(-1);
    const QModelIndex row = index(int(rows.indexOf(manager->getManeuverOfEffect(id))));
    editError = editRule(row, EFFECTS_ROLE, id, QString::fromUtf8(QJsonDocument(obj).toJson(QJsonDocument::Compact)));
    return editError.isEmpty();
}

QString ManeuverModel::errorToString(ManeuverModel::ErrorCodes error) const
{
    switch (error) {
    case NoManFreeIndex:
        return tr("Error creating maneuver: maximum maneuvers reached");
    case NoCauseFreeIndex:
        return tr("Error creating cause: maximum causes reached");
    case NoEffectFreeIndex:
        return tr("Error creating effect: maximum effects reached");
    case NoCauseEffectFreeIndex:
        return tr("Error creating cause and effect: maximum reached");
    case EffectOnOtherPanel:
        // The rules belong to one panel: the installer is told which.
        return tr("Error creating effect: a maneuver can act only on elements of its own panel, panel %1")
            .arg(RulePlacement::rulesPanel() + 1);
    case RuleNotKept:
        // The rule and why, as the editors and the open name it.
        if (!addRefusal.isEmpty())
            return addRefusal;
        break;
    }
    return tr("Unknown error code: %1").arg(int(error));
}

int ManeuverModel::autoClean()
{
    return manager->autoClean();
}

QString ManeuverModel::causeEvtToString(int type, int subType) const
{
    return subType == -1 ? Cause::typeToString(type) : Cause::subTypeToString(type, subType);
}

QString ManeuverModel::effectEvtToString(int type, int subType, bool getSubType) const
{
    if (!getSubType && subType == -1)
        return Effect::actionToString(type);
    return manager->effectEvtToString(type, subType, getSubType);
}
