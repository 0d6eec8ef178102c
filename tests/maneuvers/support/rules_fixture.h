#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

class Cause;
class Effect;

// A small installation for the rule tests: panel 0 with area 0, zone 3 ("Stairs {B}") and
// on loop 1 an MCP at address 7 ("Lobby [A]") in zone 3. Rule tables empty.
namespace RulesFixture {
void build();
// Empties the installation and the rule tables.
void reset();
// Source texts of the fixture's elements, as the rule tables index them.
inline const QString deviceSource = QStringLiteral("1,0,1,7");
inline const QString zoneSource = QStringLiteral("2,0,3");

QList<int> causeIds(const QList<Cause*>& causes);
QList<int> effectIds(const QList<Effect*>& effects);
// The object of a JSON text (empty when it is none).
QJsonObject parse(const QString& text);
}
