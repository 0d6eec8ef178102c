#include "maneuvers/maneuvermanager.h"

#include <QDebug>
#include <QSet>

#include <algorithm>
#include <memory>
#include <utility>

#include "core/defines.h"
#include "core/json.h"
#include "core/languagemgr.h"
#include "core/tools.h"
#include "entities/entitymanager.h"
#include "maneuvers/cause.h"
#include "maneuvers/effect.h"
#include "maneuvers/maneuver.h"
#include "maneuvers/ruleplacement.h"

// Numbers of the rule tables' objects (found by argument-dependent lookup).
static int ruleIdOf(const Cause* cause)
{
    return cause->getCauseId();
}

static int ruleIdOf(const Effect* effect)
{
    return effect->getEffectId();
}

namespace {
// Applies an editor's record to the stored rule; *changed: what is saved of the rule changed.
// An OK on a form that changed nothing is no change of the installation.
template <typename T, typename Apply>
bool applyRecord(const T* stored, Apply apply, bool* changed)
{
    const Json before = stored ? stored->toJson() : Json();
    if (!stored || !apply())
        return false;
    *changed = !(stored->toJson() == before);
    return true;
}
} // namespace

ManeuverManager::ManeuverManager(QObject* parent) : QObject(parent) {}

ManeuverManager* ManeuverManager::instance()
{
    static ManeuverManager* const store = [] {
        auto* manager = new ManeuverManager();
        // Direct: the workbook import switches the language on its worker thread and reads
        // the texts right after.
        QObject::connect(LanguageMgr::instance(), &LanguageMgr::languageChanged, manager,
                         &ManeuverManager::populateTexts, Qt::DirectConnection);
        // Texts are there from the start, in whatever language is installed now.
        manager->populateTexts();
        // Direct: a device moved by an edit is named at its new address before anyone hears
        // of the move.
        QObject::connect(EntityManager::instance(), &EntityManager::entityMoved, manager,
                         &ManeuverManager::followMove, Qt::DirectConnection);
        return manager;
    }();
    return store;
}

// Numbers past a table's limit are refused on reading: stored, they would make a file that
// cannot be read back.
static bool withinTable(int id, int limit)
{
    return id >= 0 && id < limit;
}

// Stores rule in table unless its number or its maneuver's is outside the tables, the number
// is taken, or the table holds limit rules.
template <typename T>
static bool addToTable(RuleTable<T>& table, T* rule, int limit)
{
    return rule && withinTable(ruleIdOf(rule), limit) && withinTable(rule->getManId(), Defines::MAX_MANEUVERS)
           && table.size() < limit && table.add(rule);
}

bool ManeuverManager::addCause(Cause* cause)
{
    if (!addToTable(causes, cause, Defines::MAX_CAUSES))
        return false;
    changed();
    return true;
}

bool ManeuverManager::addEffect(Effect* effect)
{
    if (!addToTable(effects, effect, Defines::MAX_EFFECTS))
        return false;
    changed();
    return true;
}

bool ManeuverManager::addManeuver(Maneuver* maneuver)
{
    // Renumbering relies on ids from 0 upwards.
    if (!maneuver || !withinTable(maneuver->getId(), Defines::MAX_MANEUVERS) || maneuvers.contains(maneuver->getId()))
        return false;
    maneuvers.insert(maneuver->getId(), maneuver);
    changed();
    return true;
}

bool ManeuverManager::removeCause(int id)
{
    Cause* cause = causes.take(id);
    if (!cause)
        return false;
    delete cause;
    changed();
    return true;
}

bool ManeuverManager::removeEffect(int id)
{
    Effect* effect = effects.take(id);
    if (!effect)
        return false;
    delete effect;
    changed();
    return true;
}

bool ManeuverManager::removeManeuver(int id)
{
    Maneuver* maneuver = maneuvers.take(id);
    if (!maneuver)
        return false;
    // The maneuver and its rules go as one change.
    const ChangeBatch batch(this);
    for (int causeId : causes.idsOfManeuver(id))
        removeCause(causeId);
    for (int effectId : effects.idsOfManeuver(id))
        removeEffect(effectId);
    delete maneuver;
    changed();
    return true;
}

bool ManeuverManager::updateCause(const Cause* cause)
{
    // What an editor hands over is held to the limits every other way in is held to.
    bool changed = false;
    if (!cause || !editFault(cause->record(), ruleIdOf(cause)).isEmpty()
        || !applyRecord(causes.value(ruleIdOf(cause)), [&] { return causes.update(cause); }, &changed))
        return false;
    if (changed)
        this->changed();
    return true;
}

bool ManeuverManager::updateEffect(const Effect* effect)
{
    // What an editor hands over is held to the limits every other way in is held to.
    bool changed = false;
    if (!effect || !editFault(effect->record(), ruleIdOf(effect)).isEmpty()
        || !applyRecord(effects.value(ruleIdOf(effect)), [&] { return effects.update(effect); }, &changed))
        return false;
    if (changed)
        this->changed();
    return true;
}

bool ManeuverManager::updateManeuver(const Maneuver* maneuver)
{
    Maneuver* stored = maneuver ? maneuvers.value(maneuver->getId()) : nullptr;
    bool changed = false;
    if (!stored || !editFault(maneuver->record(), maneuver->getId()).isEmpty()
        || !applyRecord(stored, [&] { return stored->update(*maneuver); }, &changed))
        return false;
    if (changed)
        this->changed();
    return true;
}

Cause* ManeuverManager::getCause(int id) const
{
    return causes.value(id);
}

Effect* ManeuverManager::getEffect(int id) const
{
    return effects.value(id);
}

Maneuver* ManeuverManager::getManeuver(int id) const
{
    return maneuvers.value(id);
}

QList<Cause*> ManeuverManager::getCauses(int manId, bool sorted) const
{
    Q_UNUSED(sorted) // results are always ascending
    return causes.ofManeuver(manId);
}

QList<Effect*> ManeuverManager::getEffects(int manId, bool sorted) const
{
    Q_UNUSED(sorted)
    return effects.ofManeuver(manId);
}

bool ManeuverManager::anyCauseOf(int manId, const std::function<bool(const Cause&)>& test) const
{
    return causes.anyOfManeuver(manId, test);
}

bool ManeuverManager::anyEffectOf(int manId, const std::function<bool(const Effect&)>& test) const
{
    return effects.anyOfManeuver(manId, test);
}

int ManeuverManager::longestRuleList(int manId) const
{
    return std::max(causes.countOfManeuver(manId), effects.countOfManeuver(manId));
}

QList<int> ManeuverManager::getCausesBySource(const QString& sourceText) const
{
    return causes.idsOfSource(sourceText);
}

QList<int> ManeuverManager::getEffectsBySource(const QString& sourceText) const
{
    return effects.idsOfSource(sourceText);
}

QList<ManeuverManager::RuleRef> ManeuverManager::rulesOfManeuversNotHeld() const
{
    QList<RuleRef> found;
    const auto collect = [&](const auto& table, bool isCause) {
        QList<int> ids;
        for (int number : table.maneuverNumbers()) {
            if (!maneuvers.contains(number))
                ids += table.idsOfManeuver(number);
        }
        std::sort(ids.begin(), ids.end());
        for (int id : std::as_const(ids))
            found.append({isCause, id});
    };
    collect(causes, true);
    collect(effects, false);
    return found;
}

int ManeuverManager::shownCausesCount() const
{
    int shown = 0;
    for (int number : maneuvers.keys())
        shown += causes.countOfManeuver(number);
    return shown;
}

int ManeuverManager::shownEffectsCount() const
{
    int shown = 0;
    for (int number : maneuvers.keys())
        shown += effects.countOfManeuver(number);
    return shown;
}

int ManeuverManager::getManeuverOfCause(int causeId) const
{
    return causes.maneuverOfId(causeId);
}

int ManeuverManager::getManeuverOfEffect(int effectId) const
{
    return effects.maneuverOfId(effectId);
}

// Ids run from 0 to the table limit - 1: a document or panel answer outside that range is
// refused on reading, so nothing may be numbered there.
int ManeuverManager::getFreeCauseId(bool afterLast) const
{
    return Tools::findFreeId(causes.ids(), Defines::MAX_CAUSES - 1, afterLast, 0);
}

int ManeuverManager::getFreeEffectId(bool afterLast) const
{
    return Tools::findFreeId(effects.ids(), Defines::MAX_EFFECTS - 1, afterLast, 0);
}

int ManeuverManager::getFreeManeuverId(bool afterLast) const
{
    // A number that rules already name is not free: a new maneuver there would adopt them.
    QList<int> used = maneuvers.keys() + causes.maneuverNumbers() + effects.maneuverNumbers();
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    return Tools::findFreeId(used, Defines::MAX_MANEUVERS - 1, afterLast, 0);
}

int ManeuverManager::renumberManeuvers()
{
    const QList<int> ids = maneuvers.keys();
    const QList<int> parked = parkOrphans();
    int next = 0;
    int count = 0;
    for (int old : ids) {
        if (old == next) {
            ++next;
            continue;
        }
        // Ids are walked upwards and next < old, so next is always free here.
        Maneuver* maneuver = maneuvers.take(old);
        maneuver->setId(next);
        maneuvers.insert(next, maneuver);

        causes.moveManeuver(old, next);
        effects.moveManeuver(old, next);
        ++count;
        ++next;
    }
    const bool orphansMoved = placeOrphans(parked);
    // Views hold rows by maneuver id: they must not go on showing the old numbers.
    if (count > 0)
        emit maneuversRenumbered(count);
    if (count > 0 || orphansMoved)
        changed();
    return count;
}

// Where the rules of a parked maneuver number wait: below every number a rule can have, as
// addCause and addEffect hold them to the maneuver table.
static int parkingNumber(qsizetype index)
{
    return -1 - int(index);
}

QList<int> ManeuverManager::parkOrphans()
{
    // Causes and effects read for a maneuver that is not stored belong to none. Renumbering
    // hands out 0..n-1: one of those numbers must not make them part of whichever maneuver
    // takes it. Numbers from n up are never handed out: rules there stay where they are.
    const int total = int(maneuvers.size());
    QList<int> numbers = causes.maneuverNumbers() + effects.maneuverNumbers();
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    QList<int> parked;
    for (int number : std::as_const(numbers)) {
        if (number < total && !maneuvers.contains(number))
            parked.append(number);
    }
    for (qsizetype i = 0; i < parked.size(); ++i) {
        causes.moveManeuver(parked.at(i), parkingNumber(i));
        effects.moveManeuver(parked.at(i), parkingNumber(i));
    }
    return parked;
}

bool ManeuverManager::placeOrphans(const QList<int>& parked)
{
    // After renumbering the maneuvers hold 0..n-1; each parked number's rules take the lowest
    // number from n up that no rule has, within the maneuver table: what the save writes, the
    // open reads. Every number a rule has is within the table, so there is always room: n
    // maneuvers and the numbers of the rules of none are at most the table's size together.
    QList<int> used = causes.maneuverNumbers() + effects.maneuverNumbers();
    std::sort(used.begin(), used.end());
    int spare = int(maneuvers.size());
    for (qsizetype i = 0; i < parked.size(); ++i) {
        while (std::binary_search(used.cbegin(), used.cend(), spare))
            ++spare;
        // Never reached while rules keep to the table; left parked, the save refuses them and
        // names them instead of writing them under a maneuver of their own.
        if (spare >= Defines::MAX_MANEUVERS) {
            qWarning() << Q_FUNC_INFO << "no number left for the rules of missing maneuver" << parked.at(i);
            continue;
        }
        qWarning() << Q_FUNC_INFO << "rules of missing maneuver" << parked.at(i) << "kept apart under" << spare;
        causes.moveManeuver(parkingNumber(i), spare);
        effects.moveManeuver(parkingNumber(i), spare);
        ++spare;
    }
    return !parked.isEmpty();
}

ManeuverManager::Orphans ManeuverManager::removeOrphanRules()
{
    // The clean-up removes what the upload refuses as naming nothing held, judged alike: a
    // remote cause from a panel not held stays, and so does a rule on a loop without devices,
    // which the panel holds as well (its number of loops is known only once connected).
    Orphans orphans;
    for (const RuleRef& rule : rulesNamingAbsent(EntityManager::instance()->panelsHeld(), -1))
        (rule.isCause ? orphans.causes : orphans.effects) << rule.id;
    removeRules(orphans);
    return orphans;
}

ManeuverManager::Orphans ManeuverManager::rulesNaming(const QSet<const Entity*>& elements,
                                                      const QSet<int>& panels) const
{
    const EntityManager* store = EntityManager::instance();
    const QSet<int> held = store->panelsHeld();
    const int rulesPanel = RulePlacement::rulesPanel(held);
    const auto names = [&](const EntitySource& recorded) {
        const EntitySource element = RulePlacement::named(recorded, rulesPanel);
        if (!EntitySource::isTopLevelType(element.type) && panels.contains(element.panel))
            return true;
        const Entity* named = store->getEntity(element);
        return named && elements.contains(named);
    };
    Orphans naming;
    for (const Cause* cause : getCauses(-1, true)) {
        // A remote cause on an element of the whole installation (an area, a group, a virtual
        // module) still names its remote panel: once that goes, it would be sent naming none.
        // One from a panel the installation does not hold names that panel's element, never
        // one of the installation's.
        const int remote = cause->getRemote();
        if ((remote > 0 && remote != rulesPanel && panels.contains(remote))
            || (!namesRemoteElement(cause->getSource(), held) && names(cause->getSource())))
            naming.causes << cause->getCauseId();
    }
    for (const Effect* effect : getEffects(-1, true)) {
        if (names(effect->getSource()))
            naming.effects << effect->getEffectId();
    }
    return naming;
}

QList<EntitySource> ManeuverManager::elementsNamed() const
{
    const QSet<int> held = EntityManager::instance()->panelsHeld();
    const int rulesPanel = RulePlacement::rulesPanel(held);
    QList<EntitySource> named;
    for (const Cause* cause : causes.all()) {
        if (!namesRemoteElement(cause->getSource(), held))
            named << RulePlacement::named(cause->getSource(), rulesPanel);
    }
    for (const Effect* effect : effects.all())
        named << RulePlacement::named(effect->getSource(), rulesPanel);
    return named;
}

int ManeuverManager::followMove(const QString& from, const QString& to)
{
    const EntitySource left(from);
    const EntitySource reached(to);
    const int rulesPanel = RulePlacement::rulesPanel();
    // The rule names the element as rulesNaming finds it; its record keeps its own form of
    // the panel and takes the new loop and address.
    const auto names = [&](const EntitySource& recorded) { return RulePlacement::named(recorded, rulesPanel) == left; };
    const auto movedTo = [&](EntitySource recorded) {
        recorded.loop = reached.loop;
        recorded.id = reached.id;
        return recorded;
    };
    int count = 0;
    for (const Cause* cause : getCauses(-1, true)) {
        if (!names(cause->getSource()))
            continue;
        CauseRecord record = cause->record();
        record.source = movedTo(record.source);
        const Cause moved(record);
        causes.update(&moved);
        ++count;
    }
    for (const Effect* effect : getEffects(-1, true)) {
        if (!names(effect->getSource()))
            continue;
        EffectRecord record = effect->record();
        record.target = movedTo(record.target);
        const Effect moved(record);
        effects.update(&moved);
        ++count;
    }
    if (count > 0)
        changed();
    return count;
}

void ManeuverManager::removeRules(const Orphans& rules)
{
    // One change for the whole list: a view reloads once, not once per rule.
    bool removed = false;
    for (int id : rules.causes) {
        std::unique_ptr<Cause> cause(causes.take(id));
        removed = removed || cause;
    }
    for (int id : rules.effects) {
        std::unique_ptr<Effect> effect(effects.take(id));
        removed = removed || effect;
    }
    if (removed)
        changed();
}

int ManeuverManager::placeRules(int rulesPanel)
{
    int count = 0;
    for (Maneuver* maneuver : std::as_const(maneuvers)) {
        if (maneuver->getPanel() != rulesPanel) {
            maneuver->setPanel(rulesPanel);
            ++count;
        }
    }
    for (const Cause* cause : getCauses(-1, true)) {
        const CauseRecord record = cause->record();
        const CauseRecord placed = RulePlacement::placed(record, rulesPanel);
        if (placed.remote != record.remote || placed.source != record.source) {
            const Cause moved(placed);
            causes.update(&moved);
            ++count;
        }
    }
    for (const Effect* effect : getEffects(-1, true)) {
        const EffectRecord record = effect->record();
        const EffectRecord placed = RulePlacement::placed(record, rulesPanel);
        if (placed.target != record.target) {
            const Effect moved(placed);
            effects.update(&moved);
            ++count;
        }
    }
    if (count > 0)
        changed();
    return count;
}

int ManeuverManager::autoClean()
{
    // One clean-up, one change: the orphans and the maneuvers they leave empty.
    const ChangeBatch batch(this);
    const Orphans orphans = removeOrphanRules();
    int count = int(orphans.causes.size() + orphans.effects.size());
    for (int id : maneuvers.keys()) {
        if (!causes.hasManeuver(id) && !effects.hasManeuver(id)) {
            removeManeuver(id);
            ++count;
        }
    }
    return count;
}

void ManeuverManager::resetSimulation()
{
    for (Maneuver* maneuver : std::as_const(maneuvers))
        maneuver->reset();
}

void ManeuverManager::clear()
{
    deleteRules();
    changed();
}

void ManeuverManager::deleteRules()
{
    emit aboutToClear();
    qDeleteAll(maneuvers);
    qDeleteAll(causes.all());
    qDeleteAll(effects.all());
    maneuvers.clear();
    causes.clear();
    effects.clear();
}

void ManeuverManager::changed()
{
    if (readingNode)
        return;
    if (openBatches > 0)
        batchChanged = true;
    else
        emit dataChanged();
}

ManeuverManager::ChangeBatch::ChangeBatch(ManeuverManager* store) : store(store), pendingAtOpen(store->batchChanged)
{
    ++store->openBatches;
}

ManeuverManager::ChangeBatch::~ChangeBatch()
{
    if (--store->openBatches > 0 || !std::exchange(store->batchChanged, false))
        return;
    emit store->dataChanged();
}

void ManeuverManager::ChangeBatch::rollBack()
{
    store->batchChanged = pendingAtOpen;
}
