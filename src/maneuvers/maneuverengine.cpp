/*
 * Simulates the rules on incidents. processSource walks from an incident's source entity up
 * through its parents, counts hits on matching causes and their maneuvers, and activates the
 * effects of maneuvers whose conditions are met. Every step reports through activated as a Json
 * entry with a simulated timestamp built from clock and step. completed says an incident was
 * handled; finished is emitted once allSettled holds. In real time, incident and effect delays
 * become single-shot timers, guarded by runId and QPointer, so a timer from an earlier run does
 * nothing and one whose object was deleted reports without touching it. reset begins a run, and
 * stopped stops the walking and reporting.
 */
#include "maneuvers/maneuverengine.h"

#include <QJsonObject>
#include <QTimer>

#include <limits>

#include "core/entitysource.h"
#include "entities/entity.h"
#include "entities/entitymanager.h"
#include "maneuvers/cause.h"
#include "maneuvers/effect.h"
#include "maneuvers/incident.h"
#include "maneuvers/maneuver.h"
#include "maneuvers/maneuvermanager.h"

ManeuverEngine *ManeuverEngine::instance()
{
    // Created on first call with no parent, and never deleted.
    static ManeuverEngine *engine = new ManeuverEngine();
    return engine;
}

ManeuverEngine::ManeuverEngine(QObject *parent)
    : QObject(parent)
{
    // A run must never reach rules or elements that are about to be deleted.
    connect(ManeuverManager::instance(), &ManeuverManager::aboutToClear, this,
            [this] { setStopped(true); }, Qt::DirectConnection);
    connect(EntityManager::instance(), &EntityManager::aboutToClear, this,
            [this] { setStopped(true); }, Qt::DirectConnection);
}

void ManeuverEngine::log(const QString &text, LogType type)
{
    if (type == Debug && !debugMode)
        return;
    Json entry;
    entry.setValue(QStringLiteral("info.txt"), text, true, true);
    entry.setValue(QStringLiteral("info.type"), int(type));
    // step is then incremented, so entries within one clock value get rising keys. Example: clock
    // 5000 and step 2 give 5002, and the next entry gets 5003.
    entry.setValue(QStringLiteral("info.calculatedTimestamp"), clock + step);
    ++step;
    emit activated(entry);
}

int ManeuverEngine::timerMs(int delaySeconds) const
{
    // A delay read from a file is not bounded. A negative (or overflowing) interval would never
    // start a timer and the run would never end: keep it inside the timer's range.
    return int(qBound(qint64(0), qint64(delaySeconds) * msPerSecond, qint64(std::numeric_limits<int>::max())));
}

qint64 ManeuverEngine::getSimulatedTime() const
{
    // The largest effect delay is included, so a time read here lies after every activation
    // reported so far.
    return clock + step + lastDelay;
}

void ManeuverEngine::reset()
{
    // A new runId makes every timer still pending from the previous run stale.
    ++runId;
    step = 1;
    lastDelay = 0;
    scheduledEffects = 0;
    activatedEffects = 0;
    droppedEffects = 0;
    clock = 0;
    setStopped(false);
    // Entities and rule hit counts start clean for each run.
    EntityManager::instance()->deactivateAll();
    ManeuverManager::instance()->resetSimulation();
}

void ManeuverEngine::setStopped(bool value)
{
    stopped = value;
}

bool ManeuverEngine::processIncident(Incident *incident)
{
    // A null incident only reports completion.
    if (!incident) {
        emit completed(scheduledEffects);
        return false;
    }
    log(tr("Processing incident %1: %2; enabled: %3")
            .arg(QString::number(incident->getIndex() + 1), incident->toString(),
                 incident->isEnabled() ? tr("true") : tr("false")),
        Info);
    // A disabled incident is logged but does not advance the clock.
    if (!incident->isEnabled()) {
        emit completed(scheduledEffects);
        // As after a run: when this was the last incident and every effect has already
        // reported, no later report would ever end the simulation.
        if (!stopped && allSettled())
            emit finished(scheduledEffects);
        return false;
    }
    const int delay = incident->getDelay();
    // Example: clock 0, step 1 and a 2-second delay give 2001, and step restarts at 0. With no
    // delay, clock becomes 1 and step becomes 2.
    clock += step + qint64(delay) * 1000;
    if (delay != 0) {
        step = 0;
        if (realTime) {
            // The guard tells whether the incident was deleted while its delay ran, and forRun
            // ties the timer to this run.
            const QPointer<Incident> guard(incident);
            const quint64 forRun = runId;
            QTimer::singleShot(timerMs(delay), this, [this, guard, forRun] {
                // A stale or stopped timer emits nothing, not even completed.
                if (forRun != runId || stopped)
                    return;
                if (!guard) {
                    // Removed from the list while its delay ran: count it as handled.
                    emit completed(scheduledEffects);
                    if (allSettled())
                        emit finished(scheduledEffects);
                    return;
                }
                run(guard);
            });
            // In this case completed comes later from the timer.
            return true;
        }
    } else {
        step += 1;
    }
    if (!stopped)
        run(incident);
    return true;
}

void ManeuverEngine::run(Incident *incident)
{
    const int number = incident->getIndex() + 1;
    // An Undefined incident is skipped but still reported as completed.
    if (incident->getType() != Cause::Undefined) {
        log(tr("Running incident %1: %2").arg(QString::number(number), incident->toString()), Info);
        // One visited list serves the whole walk, so an entity reached through two parents is
        // processed once and cycles end.
        QStringList visited;
        processSource(incident->getSource().toString(true, false, true, false), incident->getType(),
                      incident->getSubType(), incident->isLogicNot(), visited, 0);
        if (debugMode)
            log(tr("Processing incident %1 ends").arg(number), Debug);
    }
    emit completed(scheduledEffects);
    if (allSettled())
        emit finished(scheduledEffects);
}

// Alarm and Fault causes whose sub type is the "any" value match every sub type. Tech and
// Activated causes need an exact match, and other types ignore the sub type.
static bool subTypeMatches(const Cause *cause, int subType)
{
    switch (cause->getType()) {
    case Cause::Alarm:
        return cause->getSubType() == Cause::AnyAlarm || cause->getSubType() == subType;
    case Cause::Fault:
        return cause->getSubType() == Cause::AnyFault || cause->getSubType() == subType;
    case Cause::Tech:
    case Cause::Activated:
        return cause->getSubType() == subType;
    default:
        return true;
    }
}

void ManeuverEngine::processSource(const QString &source, int type, int subType, bool logicNot,
                                   QStringList &visited, int depth)
{
    // Debug lines are indented by two spaces per parent level.
    const QString indent(depth * 2, QLatin1Char(' '));
    if (debugMode)
        log(tr("%2Processing source: %1").arg(source, indent), Debug);

    if (visited.contains(source)) {
        if (debugMode)
            log(tr("%2Already processed: %1").arg(source, indent), Debug);
    } else {
        visited.append(source);
        EntityManager *store = EntityManager::instance();
        Entity *entity = store->getEntity(source);
        if (entity && !entity->isDisabled()) {
            ManeuverManager *rules = ManeuverManager::instance();
            const QList<int> causeIds = rules->getCausesBySource(source);
            for (int causeId : causeIds) {
                Cause *cause = rules->getCause(causeId);
                if (!cause || cause->getType() != type || cause->isLogicNot() != logicNot
                    || !subTypeMatches(cause, subType))
                    continue;
                Maneuver *maneuver = rules->getManeuver(rules->getManeuverOfCause(causeId));
                if (!maneuver || maneuver->isDisabled())
                    continue;
                const int manId = maneuver->getId();
                const int causesOfManeuver = rules->getCauses(manId, false).size();
                // Every match counts, also a repeated one: the panel counts the same way.
                maneuver->setHits(maneuver->getHits() + 1);
                cause->setHits(cause->getHits() + 1);
                // A cause fires only once its hits reach its counter. Example: with a counter of
                // 3, the first two matches go no further.
                if (cause->getHits() < cause->getCounter())
                    continue;
                // An And maneuver waits until its hits equal its number of causes. Hits count
                // matches, not distinct causes.
                if (maneuver->isAnd() && maneuver->getHits() != causesOfManeuver)
                    continue;
                const QList<Effect *> effects = rules->getEffects(manId, true);
                for (Effect *effect : effects) {
                    // A report may have stopped the run and cleared the rules or the store:
                    // what was gathered here may be gone.
                    if (stopped)
                        return;
                    EntitySource target = effect->getSource();
                    // The effect's target takes the maneuver's panel and is stored back into the
                    // effect.
                    target.panel = maneuver->getPanel();
                    effect->setSource(target);
                    // An effect whose target is not in the store is skipped and never counted as
                    // scheduled.
                    if (!store->getEntity(target))
                        continue;
                    activateEffect(effect, causeId, indent);
                }
            }
            if (stopped)
                return;
            // Once the entity's own causes are handled, the walk continues with its parents one
            // level deeper.
            const QList<Entity *> parents = store->getParents(entity);
            if (debugMode)
                log(tr("%2Processing parents of %1").arg(source, indent), Debug);
            for (Entity *parent : parents) {
                if (stopped)
                    return;
                if (parent)
                    processSource(parent->getSource(), type, subType, logicNot, visited, depth + 1);
            }
        }
    }
    if (debugMode)
        log(tr("%1Processing source ends").arg(indent), Debug);
}

void ManeuverEngine::activateEffect(Effect *effect, int causeId, const QString &indent)
{
    // Counted before any delay, so allSettled also waits for delayed effects.
    ++scheduledEffects;
    if (debugMode)
        log(tr("%2Activating effect: %1").arg(effect->getSource().toString(true, false, true, false), indent),
            Debug);
    const int delay = effect->getDelay();
    // Without real time, a delayed effect is activated at once; its delay only shifts the entry's
    // timestamp.
    if (realTime && delay != 0) {
        // The engine keeps its own timer for each activation: two activations of one effect
        // are two reports, and a timer of an earlier run can tell that it is stale.
        const QPointer<Effect> guard(effect);
        const quint64 forRun = runId;
        QTimer::singleShot(timerMs(delay), this,
                           [this, guard, forRun, causeId] { delayedEffectElapsed(guard, forRun, causeId); });
        return;
    }
    // An activation that is refused counts as dropped.
    if (!effect->activate(true, causeId))
        settleDropped();
    else if (!stopped)
        reportActivation(effect, delay);
}

void ManeuverEngine::delayedEffectElapsed(const QPointer<Effect> &effect, quint64 forRun, int causeId)
{
    // A timer from an earlier run does nothing at all.
    if (forRun != runId)
        return;
    if (stopped) {
        // A stopped run stays silent, but the effect still acts on its entities.
        if (effect)
            effect->activate(true, causeId);
        return;
    }
    // A deleted effect or a refused activation counts as dropped, which keeps the settle count
    // complete.
    if (!effect || !effect->activate(true, causeId)) {
        settleDropped();
        return;
    }
    reportActivation(effect, effect->getDelay());
}

void ManeuverEngine::settleDropped()
{
    ++droppedEffects;
    if (!stopped && allSettled())
        emit finished(scheduledEffects);
}

void ManeuverEngine::reportActivation(Effect *effect, int delayTime)
{
    ++activatedEffects;
    const ManeuverManager *rules = ManeuverManager::instance();
    const Cause *cause = rules->getCause(effect->getCauseId());
    const Maneuver *maneuver = rules->getManeuver(effect->getManId());
    // Used when the cause or the maneuver no longer exists.
    const Json none{QJsonObject()};

    Json entry;
    entry.setJson(QStringLiteral("effect"), effect->toJson(true));
    entry.setJson(QStringLiteral("cause"), cause ? cause->toJson(true) : none);
    entry.setJson(QStringLiteral("maneuver"), maneuver ? maneuver->toJson() : none);
    entry.setValue(QStringLiteral("info.type"), int(Activation));
    entry.setValue(QStringLiteral("info.delay"), delayTime);
    // The effect's delay is added in milliseconds. Example: clock 2001, step 0 and delay 5 give
    // 7001.
    entry.setValue(QStringLiteral("info.calculatedTimestamp"), clock + step + qint64(delayTime) * 1000);
    ++step;
    // The largest, not the latest: the end of the log must come after every activation.
    lastDelay = qMax(lastDelay, qint64(delayTime) * 1000);
    emit activated(entry);
    // The last effect to report ends the simulation.
    if (allSettled())
        emit finished(scheduledEffects);
}
