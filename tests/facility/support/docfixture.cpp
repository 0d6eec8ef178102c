/*
 * Builds test installations in the process-wide EntityManager and ManeuverManager, and turns them
 * back into text. Element builders go through store, which fails the running test when the store
 * refuses an element. Rule builders verify each add. smallInstallation clears everything before it
 * builds. describeInstallation gives a line snapshot by which two installations can be compared.
 */
#include "docfixture.h"

#include <QTest>

#include "entities/area.h"
#include "entities/device.h"
#include "entities/entitymanager.h"
#include "entities/facility.h"
#include "entities/group.h"
#include "entities/vmodule.h"
#include "entities/zone.h"
#include "maneuvers/cause.h"
#include "maneuvers/effect.h"
#include "maneuvers/incidentmanager.h"
#include "maneuvers/maneuver.h"
#include "maneuvers/maneuvermanager.h"

namespace docfixture {

namespace {
// On refusal the element is deleted because the store did not take it. qFail records the failure
// without leaving the calling test, so callers get a nullptr back.
template<typename T>
T *store(T *e)
{
    if (!EntityManager::instance()->addEntity(e, false)) {
        delete e;
        QTest::qFail("fixture element refused", __FILE__, __LINE__);
        return nullptr;
    }
    return e;
}
} // namespace

void clearAll()
{
    IncidentManager::instance()->clearOwnedList();
    ManeuverManager::instance()->clear();
    EntityManager::instance()->clear();
}

Device *device(int loop, int id, int zone, int eClass, const QString &description, int panel)
{
    return store(new Device(loop, id, eClass, description, zone, 1, panel, {0, 0}, {0, 0}));
}

Zone *zone(int id, int area, const QString &description, int flags, int panel)
{
    return store(new Zone(id, description, area, flags, panel));
}

Area *area(int id, const QString &description, int flags)
{
    return store(new Area(id, description, flags));
}

Group *group(int id, int type, const QStringList &members, const QString &description)
{
    return store(new Group(id, description, type, members, 1));
}

VModule *vmodule(int id, const QString &description, int flags)
{
    return store(new VModule(id, description, flags));
}

void maneuver(int id, const QString &description, bool isAnd, bool disabled)
{
    // On failure, QVERIFY returns only from this helper. The calling test keeps running with the
    // failure recorded.
    auto *m = new Maneuver(id, 1, description, 1, isAnd ? Maneuver::And : Maneuver::Or);
    m->setDisabled(disabled);
    QVERIFY(ManeuverManager::instance()->addManeuver(m));
}

void cause(int id, int manId, const QList<int> &evt, const QString &source, int counter, bool logicNot)
{
    // The text address is converted into the list form the cause stores.
    auto *c = new Cause(id, manId, evt, EntitySource(source).toList(true), 1, 0);
    c->setCounter(counter);
    c->setLogicNot(logicNot);
    QVERIFY(ManeuverManager::instance()->addCause(c));
}

void effect(int id, int manId, int type, const QString &target, int delay)
{
    auto *e = new Effect(id, manId, EntitySource(target).toList(true), 0, delay);
    e->setType(type);
    QVERIFY(ManeuverManager::instance()->addEffect(e));
}

void smallInstallation()
{
    clearAll();
    // The facility is added directly rather than through store, so a refusal here would go
    // unnoticed.
    EntityManager::instance()->addEntity(new Facility(0, QStringLiteral("Site")), false);
    area(0, QStringLiteral("Hall"));
    // Area 1 gets flags 0 while area 0 keeps the default 1. Zone 1 then sits in area 1 with flags
    // 3.
    area(1, QStringLiteral("Store"), 0);
    zone(0, 0, QStringLiteral("Entrance"));
    zone(1, 1, QStringLiteral("Racks"), 3);
    device(0, 0, 0, 1, QStringLiteral("Push button"));
    device(0, 1, 0, 2, QStringLiteral("Smoke hall"));
    device(1, 4, 1, 2, QStringLiteral("Smoke rack"));
    // Members are device sources numbered one above the address. "1,0,0,1" is loop 0 address 0
    // (the push button), and "1,0,1,5" is loop 1 address 4 (the rack smoke detector).
    group(2, Defines::DEVICE, {QStringLiteral("1,0,0,1"), QStringLiteral("1,0,1,5")}, QStringLiteral("Smokes"));
    vmodule(0, QStringLiteral("Siren relay"), 1 | (1 << VModule::loggableBit));
    vmodule(3, QStringLiteral("Door hold"), 1 << VModule::nonResetableBit);
    maneuver(0, QStringLiteral("Evacuate"), true, false);
    maneuver(1, QStringLiteral("Warn"), false, true);
    cause(0, 0, {Cause::Alarm, Cause::Mcp}, QStringLiteral("1,0,0,1"), 2, false);
    // Cause 1 watches zone 1 through its source "2,0,1", with counter 1 and inverted logic.
    cause(1, 0, {Cause::Fault, Cause::Power}, QStringLiteral("2,0,1"), 1, true);
    // Effect 0 targets area 0 through its source "3,0".
    effect(0, 0, Effect::ActivateSounders, QStringLiteral("3,0"), 30);
    effect(1, 1, Effect::ActivateAll, QStringLiteral("5,3"), 0);
}

QStringList describeInstallation()
{
    EntityManager *s = EntityManager::instance();
    QStringList lines;
    // Each line is an element's source followed by its JSON text. Two installations compare equal
    // only when every line matches in the same order.
    const auto add = [&lines](const QList<Entity *> &list) {
        for (const Entity *e : list) {
            QString line = e->getSource() + QLatin1Char(' ') + e->toJson().toString();
            lines << line;
        }
    };
    add(s->getDevices());
    add(s->getZones());
    add(s->getAreas());
    add(s->getVModules());
    add(s->getGroups());
    ManeuverManager *m = ManeuverManager::instance();
    // Each maneuver's line is followed by its own causes and then its effects, each indented by
    // one space.
    for (const Maneuver *man : m->getManeuvers()) {
        lines << QStringLiteral("man %1 %2").arg(man->getId()).arg(man->toJson().toString());
        for (const Cause *c : m->getCauses(man->getId(), true))
            lines << QStringLiteral(" cause %1").arg(c->toJson().toString());
        for (const Effect *e : m->getEffects(man->getId(), true))
            lines << QStringLiteral(" effect %1").arg(e->toJson().toString());
    }
    return lines;
}

} // namespace docfixture
