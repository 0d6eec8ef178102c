#pragma once

#include <QString>
#include <QStringList>

// The largest installation the store accepts: every panel, each with every loop full of
// devices and every zone, every area, group (each with its most members) and virtual module,
// and the full rule tables; every description of the longest length, in text that the
// document and the workbook both write at several bytes a character. What each element holds
// is a formula of its number, so a test compares what it reads back with these formulas,
// not with another read.
namespace LargestInstallation {

// The description of element n of a kind, MAX_DESCRIPTION_LENGTH characters.
QString description(const QString &kind, int n);
// Empties the store and the rule tables and fills them; true when they took every element.
bool build();

// What the installation holds, one line per element and rule record. Workbook: only what a
// workbook carries (no flags but disabled, no panel settings).
enum class Carrier { ProjectFile, Workbook };
// As build() makes it, from the formulas.
QStringList expected(Carrier carrier);
// As the store and the rule tables hold it now.
QStringList stored(Carrier carrier);

} // namespace LargestInstallation
