/*
 * Builds installations and maneuver rules in the process-wide stores for the simulation tests, and
 * turns engine log entries into short text lines. resetWorld empties the incident list, rules and
 * entities and puts the engine back to simulated time at 1000 ms per second, so it must run before
 * buildInstallation and the add helpers. The add helpers take fresh ids from the rule store and
 * return null when the store refuses an item, deleting it. render reads the entry's info fields
 * and, for activations only, the effect's target, cause and maneuver.
 */
#include "simfixture.h"

#include <QVariant>

#include "core/entitysource.h"
#include "entities/area.h"
#include "entities/device.h"
#include "entities/entitymanager.h"
#include "entities/loop.h"
#include "entities/panel.h"
#include "entities/zone.h"
#include "maneuvers/cause.h"
#include "maneuvers/effect.h"
#include "maneuvers/incidentmanager.h"
#include "maneuvers/maneuver.h"
#include "maneuvers/maneuverengine.h"
#include "maneuvers/maneuvermanager.h"

namespace SimFixture {

void resetWorld()
{
    IncidentManager::instance()->clearOwnedList();
    ManeuverManager::instance()->clear();
    EntityManager::instance()->clear();
    ManeuverEngine *engine = ManeuverEngine::instance();
    // With real time off a run completes inside start(); the real-time tests switch it on
    // themselves.
    engine->setRealTime(false);
    engine->setDebugMode(false);
    engine->setMsPerSecond(1000);
    ManeuverManager::instance()->populateTexts();
}

void buildInstallation(int devices)
{
    EntityManager *store = EntityManager::instance();
    store->addEntity(new Panel(0, QStringLiteral("Main"), 1), false);
    store->addEntity(new Loop(0, 0), false);
    store->addEntity(new Area(0, QStringLiteral("Ground"), 1), false);
    store->addEntity(new Zone(1, QStringLiteral("Hall"), 0, 1, 0), false);
    // The 1-based address is passed to the constructor as address - 1, while device() keeps the
    // 1-based number: the pass for address 3 builds D3 with 2, and device(3) names it.
    for (int address = 1; address <= devices; ++address)
        store->addEntity(new Device(0, address - 1, 0, QStringLiteral("D%1").arg(address), 1, 1, 0, {}, {}), false);
}

QString device(int address)
{
    return QStringLiteral("1,0,0,%1").arg(address);
}

QString zone(int id)
{
    return QStringLiteral("2,0,%1").arg(id);
}

int addManeuver(bool isAnd)
{
    ManeuverManager *rules = ManeuverManager::instance();
    const int id = rules->getFreeManeuverId(true);
    auto *maneuver = new Maneuver(id, 1, QStringLiteral("M%1").arg(id), 1, isAnd ? Maneuver::And : Maneuver::Or);
    rules->addManeuver(maneuver);
    return id;
}

Cause *addCause(int manId, const QString &source, int type, int subType, int count, bool logicNot)
{
    ManeuverManager *rules = ManeuverManager::instance();
    // The event is {type} or {type, subType}; a subType of -1 leaves it out, e.g. type 1 with
    // subType -1 gives {1}.
    QList<int> event{type};
    if (subType != -1)
        event.append(subType);
    auto *cause = new Cause(rules->getFreeCauseId(true), manId, event, EntitySource(source).toList(true), count, 0);
    cause->setLogicNot(logicNot);
    // A refused cause never reached the store, so it is deleted here and the caller gets null.
    if (!rules->addCause(cause)) {
        delete cause;
        return nullptr;
    }
    return cause;
}

Effect *addEffect(int manId, const QString &target, int delay)
{
    ManeuverManager *rules = ManeuverManager::instance();
    // Every effect built here carries the same activate-all and start flags; only target and delay
    // vary.
    auto *effect = new Effect(rules->getFreeEffectId(true), manId, EntitySource(target).toList(true),
                              Effect::ActivateAll << Effect::TypeStart, delay);
    // As with causes, a refused effect is deleted and null returned.
    if (!rules->addEffect(effect)) {
        delete effect;
        return nullptr;
    }
    return effect;
}

QString render(const Json &entry)
{
    // Types 0, 1 and 2 print as I, A and D; any other type prints as its number, e.g. type 5 gives
    // "5".
    static const char kinds[] = {'I', 'A', 'D'};
    const int type = entry.getValue(QStringLiteral("info.type")).toInt();
    const QString kind = type >= 0 && type <= 2 ? QString(QLatin1Char(kinds[type])) : QString::number(type);
    const QString stamp = entry.getValue(QStringLiteral("info.calculatedTimestamp")).toString();
    // Only activations (type 1) take the effect form; every other type prints its text after the
    // stamp.
    if (type != 1)
        return QStringLiteral("%1 %2 %3").arg(kind, stamp, entry.getValue(QStringLiteral("info.txt")).toString());
    EntitySource target;
    target.fromJson(Json(entry.object().value(QStringLiteral("effect")).toObject()));
    // The panel is set to 0 before printing, giving targets like "effect=1,0,0,2".
    target.panel = 0;
    return QStringLiteral("%1 %2 effect=%3 cause=%4 maneuver=%5 delay=%6")
        .arg(kind, stamp, target.toString(true, false, true, false),
             entry.getValue(QStringLiteral("cause.cause_id")).toString(),
             entry.getValue(QStringLiteral("maneuver.id")).toString(),
             entry.getValue(QStringLiteral("info.delay")).toString());
}

QStringList render(const QList<Json> &entries)
{
    QStringList lines;
    for (const Json &entry : entries)
        lines.append(render(entry));
    return lines;
}

} // namespace SimFixture
