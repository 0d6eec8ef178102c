/*
 * Keeps the simulator's ordered incident list, which owns its rows, and runs it through the
 * maneuver engine one row at a time. start resets the engine, connects its signals and dispatches
 * the first row; each completed signal moves on to the row after the one that ran, and finished
 * ends the run once no rows remain. Edits made during a run are tracked through runningIncident
 * and leftAt, so the next row is still found when the running one is taken out or put back.
 */
#include "maneuvers/incidentmanager.h"

#include "entities/entitymanager.h"
#include "maneuvers/cause.h"
#include "maneuvers/incident.h"
#include "maneuvers/maneuverengine.h"
#include "maneuvers/maneuvermanager.h"

IncidentManager *IncidentManager::instance()
{
    // Created on the first call; later calls return the same object.
    static IncidentManager *manager = new IncidentManager();
    return manager;
}

IncidentManager::IncidentManager(QObject *parent)
    : QObject(parent)
{
    // Clearing the rule tables or the element store empties the list; it runs before any
    // rule or element is deleted.
    connect(ManeuverManager::instance(), &ManeuverManager::aboutToClear, this,
            &IncidentManager::clearOwnedList, Qt::DirectConnection);
    connect(EntityManager::instance(), &EntityManager::aboutToClear, this,
            &IncidentManager::clearOwnedList, Qt::DirectConnection);
}

Incident *IncidentManager::objectAt(int row) const
{
    if (row < 0 || row >= incidents.size())
        return nullptr;
    return incidents.at(row);
}

void IncidentManager::clearOwnedList()
{
    if (running)
        stop();
    emit listAboutToBeCleared();
    // The list is emptied before the rows are deleted, so nothing reached during deletion finds a
    // deleted incident in it.
    const QList<Incident *> owned = incidents;
    incidents.clear();
    qDeleteAll(owned);
    emit listCleared();
}

void IncidentManager::append(Incident *incident)
{
    incidents.append(incident);
}

void IncidentManager::insert(int position, Incident *incident)
{
    // Positions are clamped: -3 inserts at the front, anything past the end appends. Putting the
    // running incident back makes it findable again, so its remembered departure row is dropped.
    incidents.insert(qBound(0, position, int(incidents.size())), incident);
    if (incident && incident == runningIncident)
        leftAt = -1;
}

Incident *IncidentManager::takeAt(int position)
{
    if (position < 0 || position >= incidents.size())
        return nullptr;
    leaving(position);
    // The caller owns the returned incident; the list no longer deletes it.
    return incidents.takeAt(position);
}

bool IncidentManager::remove(int row)
{
    if (row < 0 || row >= incidents.size())
        return false;
    leaving(row);
    delete incidents.takeAt(row);
    return true;
}

void IncidentManager::leaving(int row)
{
    if (running && incidents.at(row) == runningIncident)
        leftAt = row;
}

int IncidentManager::rowAfterRunning() const
{
    // If the running incident at row 2 is removed, leftAt is 2 and the row that was 3 now sits at
    // 2, so 2 is returned; still at row 2, it gives 3.
    const int row = runningIncident ? int(incidents.indexOf(runningIncident.data())) : -1;
    if (row != -1)
        return row + 1;
    // Gone from the list: the incident that followed it now sits where it was.
    return leftAt != -1 ? leftAt : current + 1;
}

QList<int> IncidentManager::getTypeList(const EntitySource &source)
{
    switch (source.type) {
    case Defines::VIRTUAL_MODULE:
        return {Cause::Alarm, Cause::Fault, Cause::Tech, Cause::Activated};
    case Defines::PANEL:
        return {Cause::Alarm, Cause::Fault, Cause::Tech, Cause::CauseReset, Cause::Key};
    default:
        return {Cause::Alarm, Cause::Fault, Cause::Tech};
    }
}

// Tech and Activated offer 0 and 1, their On and Off values; a power fault is offered only for
// devices, and other types such as reset and key have no subtypes.
QList<int> IncidentManager::getSubTypeList(const EntitySource &source, int type)
{
    switch (type) {
    case Cause::Alarm:
        return {Cause::AnyAlarm, Cause::Mcp, Cause::Detector, Cause::Smoke, Cause::Heat, Cause::Prealarm};
    case Cause::Fault:
        if (source.type == Defines::DEVICE)
            return {Cause::AnyFault, Cause::Power};
        return {Cause::AnyFault};
    case Cause::Tech:
    case Cause::Activated:
        return {0, 1};
    default:
        return {};
    }
}

// -1 means no subtype, as in Cause::getSubType.
int IncidentManager::defaultSubType(int type)
{
    switch (type) {
    case Cause::Alarm:
        return Cause::AnyAlarm;
    case Cause::Fault:
        return Cause::AnyFault;
    case Cause::Tech:
    case Cause::Activated:
        return 0;
    default:
        return -1;
    }
}

void IncidentManager::start()
{
    ManeuverEngine *engine = ManeuverEngine::instance();
    // A restart drops the old connections first, so each engine signal reaches its slot once.
    if (running)
        disconnectEngine();
    engine->reset();
    engineConnections << connect(engine, &ManeuverEngine::finished, this, &IncidentManager::incidentFinishedSlot)
                      << connect(engine, &ManeuverEngine::completed, this, &IncidentManager::incidentProcessedSlot)
                      << connect(engine, &ManeuverEngine::activated, this, &IncidentManager::incidentActivatedSlot);
    running = true;
    current = 0;
    runningIncident = nullptr;
    leftAt = -1;
    if (incidents.isEmpty()) {
        // Nothing to run: end at once rather than wait for a finish that never comes.
        incidentFinishedSlot(0);
        return;
    }
    processCurrent();
}

void IncidentManager::stop()
{
    ManeuverEngine::instance()->setStopped(true);
    disconnectEngine();
}

void IncidentManager::disconnectEngine()
{
    for (const QMetaObject::Connection &connection : qAsConst(engineConnections))
        disconnect(connection);
    engineConnections.clear();
    running = false;
    nextPending = false;
}

void IncidentManager::processCurrent()
{
    // processIncident may signal completion before it returns, which calls back here; the nested
    // call only sets nextPending, and the loop below dispatches the next row instead of recursing,
    // so rows that finish at once do not deepen the stack.
    if (dispatching) {
        nextPending = true;
        return;
    }
    dispatching = true;
    do {
        nextPending = false;
        Incident *incident = objectAt(current);
        if (!incident)
            break;
        runningIncident = incident;
        leftAt = -1;
        incident->setIndex(current);
        ManeuverEngine::instance()->processIncident(incident);
    } while (nextPending && running);
    dispatching = false;
}

void IncidentManager::incidentProcessedSlot(int totalCompleted)
{
    current = rowAfterRunning();
    runningIncident = nullptr;
    leftAt = -1;
    // ">=": rows removed during a real-time run must not keep the list from ending.
    if (current >= incidents.size()) {
        // With a nonzero total, the run ends only when the engine's finished signal arrives.
        if (totalCompleted == 0)
            incidentFinishedSlot(0);
        return;
    }
    processCurrent();
}

void IncidentManager::incidentFinishedSlot(int totalEffects)
{
    // A finish while rows remain is ignored; only reaching the end of the list ends the run.
    if (current < incidents.size())
        return;
    disconnectEngine();
    emit finished(totalEffects);
}

void IncidentManager::incidentActivatedSlot(Json json)
{
    emit activated(json);
}
