// The installation the benchmarks measure: one panel with every area, zone, group and virtual
// module, loops of 250 devices (every fifth pair of addresses one two-channel module), groups
// of 16 devices and the full rule tables (one maneuver, cause and effect per number).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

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

inline void buildInstallation(int loops)
{
    EntityManager *store = EntityManager::instance();
    ManeuverManager *rules = ManeuverManager::instance();
    rules->clear();
    store->clear();
    store->addEntity(new Facility(0, "bench"), false);
    store->addEntity(new Panel(0, "panel", 1), false);
    for (int a = 0; a < Defines::MAX_AREAS; ++a)
        store->addEntity(new Area(a, QStringLiteral("area %1").arg(a), 1), false);
    for (int z = 0; z < Defines::MAX_ZONES; ++z)
        store->addEntity(new Zone(z, QStringLiteral("zone %1").arg(z), z % Defines::MAX_AREAS, 1, 0), false);
    for (int l = 0; l < loops; ++l) {
        for (int i = 0; i < Defines::MAX_DEVICES; ++i) {
            const int n = l * Defines::MAX_DEVICES + i;
            // Every fifth pair of addresses is one two-channel module.
            const bool composite = i % 10 < 2;
            const QList<int> ctype = composite ? QList<int>{2, i % 2} : QList<int>{0, 0};
            store->addEntity(new Device(l, i, 1 + n % 8, QStringLiteral("device %1.%2").arg(l).arg(i + 1),
                                        n % Defines::MAX_ZONES, 1, 0, ctype, {0, 0}),
                             false);
        }
    }
    for (int g = 0; g < Defines::MAX_GROUPS; ++g) {
        QStringList members;
        for (int k = 0; k < 16; ++k)
            members << QStringLiteral("1,0,%1,%2").arg(k % loops).arg((g + k) % Defines::MAX_DEVICES + 1);
        store->addEntity(new Group(g, QStringLiteral("group %1").arg(g), Defines::DEVICE, members, 1), false);
    }
    for (int v = 0; v < Defines::MAX_VMODULES; ++v)
        store->addEntity(new VModule(v, QStringLiteral("vm %1").arg(v), 1), false);
    for (int m = 0; m < Defines::MAX_MANEUVERS; ++m) {
        rules->addManeuver(new Maneuver(m, 0, QStringLiteral("maneuver %1").arg(m), 1, 0));
        rules->addCause(new Cause(m, m, {1, 0}, {1, 0, m % loops, m % Defines::MAX_DEVICES + 1}, 1, 0));
        rules->addEffect(new Effect(m, m, {2, 0, m % Defines::MAX_ZONES}, 0x01000000, 0));
    }
}
