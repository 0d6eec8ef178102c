#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include "core/defines.h"
#include "entities/group.h"
#include "maneuvers/maneuvermanager.h"

// Store operations the screens reach under the same names through the UI bridge and the
// installation tree model; both forward here so the two never drift apart. Everything acts
// on the process-wide store.
namespace EntityStoreActions {

// The kind is found from the object's keys; false when the store refuses it, with why in
// *refusal when given.
bool addEntity(const QJsonObject &object, QString *refusal = nullptr);
// Several records as one change: all of them, or none with why in *refusal (EntityManager::addEntities).
bool addEntities(const QJsonArray &records, QString *refusal = nullptr);
// The stored element the text names, rewritten from record as EntityManager::updateEntity
// checks and applies it (a device given a free address moves there with what names it); false,
// with why in *refusal when given, when the store refuses it or the text names no element.
bool updateEntity(const QString &source, const QJsonObject &record, QString *refusal = nullptr);
// The same with `along` written in the same change, all or nothing (EntityManager::updateEntity).
bool updateEntity(const QString &source, const QJsonObject &record, const QJsonArray &along, QString *refusal = nullptr);
// The element's JSON form, or an empty object when the text names none. withAddress adds
// "id", "entityType" and "panel" (-1 for kinds without a panel) after the element's own keys.
QJsonObject getEntity(const QString &source, bool withAddress);
// JSON form of a panel with the default settings blocks.
QJsonObject getDefaultPanel();
// Flags word of the kind from named booleans; 0 for a kind that has no elements.
int setFlags(Defines::EntityType type, const QJsonObject &named);
// Named booleans of a flags word; an empty object for a kind that has no elements.
QJsonObject getFlags(Defines::EntityType type, int flags);
// Icon of a device of the class (Defines::ElementaryType).
QString getDeviceIcon(int deviceClass);
// First free id at or above min; -1 when none.
int getFreeId(Defines::EntityType type, int min = 0, int panel = 0, int loop = 0);
bool isIdFree(Defines::EntityType type, int id, int panel = 0, int loop = 0);
// Copies loop `source` onto `count` loops of its panel from `destination` on, as
// EntityManager::duplicateEntity does, the zones and areas the rules name counted as in use.
bool duplicateEntity(const QString &source, const QString &destination, int count, QString *refusal = nullptr);
Group::GroupErrorCodes addEntityInGroup(int groupId, const QString &source);
Group::GroupErrorCodes removeEntityInGroup(int groupId, const QString &source);
// Removes the element with its children, keeping parents that become empty, and the causes
// and effects that name any of them (rulesRemovedWith); the rules left are placed on the panel
// they then belong to. False when the text names no element or the store refuses.
bool removeEntity(const QString &source);
// The same for a selection in one step: one scan of the rules for all of it, one placement.
// A loop the selection leaves without devices goes with it. False when the texts name no
// element, or one the store does not remove; then nothing is removed.
bool removeEntities(const QStringList &sources);

// What removing the elements the texts name takes with them.
struct Removal
{
    ManeuverManager::Orphans rules;
    // Elements they hold (a panel's loops, zones and devices; an area's zones and theirs).
    int held = 0;
    // Loops left without devices, kept only through them.
    int emptiedLoops = 0;
};
Removal rulesRemovedWith(const QStringList &sources);

} // namespace EntityStoreActions
