#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "core/json.h"

class Cause;
class Effect;

// Builds small installations and rule tables in the process-wide stores for the simulation
// tests, and renders log entries as compact text lines for exact comparison.
namespace SimFixture {

// Empties the stores, the incident list and the engine's modes.
void resetWorld();

// Panel 0 with loop 0, area 0, zone 1 (in area 0) and devices 1..count on loop 0, zone 1.
void buildInstallation(int devices = 4);
// Source text of device address (1-based) on loop 0 of panel 0.
QString device(int address);
QString zone(int id);

int addManeuver(bool isAnd = false);
Cause *addCause(int manId, const QString &source, int type, int subType, int count = 1, bool logicNot = false);
Effect *addEffect(int manId, const QString &target, int delay = 0);

// One line per entry: "I 5 Running incident 1: ..." for text entries (I, A or D by type) and
// "A 5006 effect=1,0,0,2 cause=0 maneuver=0 delay=5" for activations.
QString render(const Json &entry);
QStringList render(const QList<Json> &entries);

} // namespace SimFixture
