#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// A small installation for the facility tests: a facility, panel 0, area 0 with zone 1,
// zone 2 in area 5 that does not exist, loop 0 with device 1, a two-channel composite at 2 and 3 and
// device 4, loop 1 with device 1, a group, a virtual module and maneuver 0 with a cause on
// device 1 and an effect on zone 1.
namespace InstallationFixture {
void build();
// A facility of two panels that reuse the same numbers: panel 0 "Panel A" (IP 10.0.0.10) and
// panel 1 "Panel B" (IP 10.0.0.11), each with zone 1 and loop 0 holding devices at addresses
// 1 to 3 (optical detectors on A, call points on B), and group 0 holding device 1.1 of each.
void buildTwoPanels();
// Empties the installation and the rule tables.
void reset();
// Everything the store and the rule tables hold, as one document without the save date.
QJsonObject contents();
// The rule tables' causes and effects in number order, one line each:
// "cause <maneuver> <source> remote <n>", "effect <maneuver> <target> found|missing".
QStringList ruleRows();
// Writes a project file holding document (plain, or scrambled when compress).
void writeFile(const QString& path, const QJsonObject& document, bool compress);
}
