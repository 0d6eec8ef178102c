#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Area;
class Device;
class Group;
class VModule;
class Zone;

// Small installations for the document and bridge tests, built in the process-wide store
// and rule tables.
namespace docfixture {
// Empties the store, the rule tables and the incident list.
void clearAll();
Device *device(int loop, int id, int zone, int eClass = 2, const QString &description = QString(),
               int panel = 0);
Zone *zone(int id, int area, const QString &description = QString(), int flags = 1, int panel = 0);
Area *area(int id, const QString &description = QString(), int flags = 1);
Group *group(int id, int type, const QStringList &members, const QString &description = QString());
VModule *vmodule(int id, const QString &description, int flags);
// A maneuver with id and its rules; causes take {type, subtype} event lists.
void maneuver(int id, const QString &description, bool isAnd, bool disabled);
void cause(int id, int manId, const QList<int> &evt, const QString &source, int counter = 1,
           bool logicNot = false);
void effect(int id, int manId, int type, const QString &target, int delay);
// Facility, panel 0, areas 0-1, zones 0 (area 0) and 1 (area 1), devices on loops 0 and 1,
// a group, two virtual modules and two maneuvers with causes and effects.
void smallInstallation();
// A snapshot of the store and rule tables as text, one line per element or rule, to compare
// two installations.
QStringList describeInstallation();
} // namespace docfixture
