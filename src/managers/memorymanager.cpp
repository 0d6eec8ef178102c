/*
 * Builds a JSON snapshot that sets what the entity and maneuver stores hold beside how many
 * objects of the related classes are alive. The constructor takes the two store singletons once.
 * getMemory() counts afresh on each call, putting store counts under "entities" and "man" and the
 * class instance counters under "internal".
 */
#include "managers/memorymanager.h"

#include "comm/command.h"
#include "entities/entity.h"
#include "entities/entitymanager.h"
#include "entities/facility.h"
#include "maneuvers/cause.h"
#include "maneuvers/effect.h"
#include "maneuvers/maneuver.h"
#include "maneuvers/maneuvermanager.h"

MemoryManager::MemoryManager(QObject* parent)
    : QObject(parent)
    , entities(EntityManager::instance())
    , maneuvers(ManeuverManager::instance())
{
}

QJsonObject MemoryManager::getMemory() const
{
    // Each container size is cast to int so that it becomes a JSON number. The facility figure
    // comes from a class counter, not from a store.
    const QJsonObject stored{
        {QStringLiteral("facilities"), Facility::getInstances()},
        {QStringLiteral("panels"), int(entities->getPanels().size())},
        {QStringLiteral("areas"), int(entities->getAreas().size())},
        {QStringLiteral("zones"), int(entities->getZones().size())},
        {QStringLiteral("groups"), int(entities->getGroups().size())},
        {QStringLiteral("vms"), int(entities->getVModules().size())},
        {QStringLiteral("loops"), int(entities->getLoops().size())},
        {QStringLiteral("devices"), int(entities->getDevices().size())},
    };
    // A negative maneuver number asks for the causes and effects of every maneuver.
    const QJsonObject rules{
        {QStringLiteral("maneuvers"), int(maneuvers->getManeuvers().size())},
        {QStringLiteral("causes"), int(maneuvers->getCauses(-1, false).size())},
        {QStringLiteral("effects"), int(maneuvers->getEffects(-1, false).size())},
    };
    // These counters are kept by the classes themselves. A live count set beside the matching
    // store count above shows whether objects outlive their place in a store.
    const QJsonObject alive{
        {QStringLiteral("commands"), Command::aliveCount()},
        {QStringLiteral("entities"), Entity::getInstanceCounter()},
        {QStringLiteral("maneuvers"), Maneuver::getInstanceCounter()},
        {QStringLiteral("causes"), Cause::getInstanceCounter()},
        {QStringLiteral("effects"), Effect::getInstanceCounter()},
    };
    return {{QStringLiteral("entities"), stored}, {QStringLiteral("man"), rules}, {QStringLiteral("internal"), alive}};
}
