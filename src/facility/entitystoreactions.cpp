/*
 * The store actions behind the QML bridge, working on the EntityManager and ManeuverManager
 * singletons. Most actions forward to the store. updateEntity first looks the element up by its
 * text, and the flag helpers convert between named flags and bits through a throwaway default
 * element of the kind. removeEntities works out everything the selection takes with it and removes
 * it as one store change. It then drops the rules that named any of it and places the remaining
 * rules again as one rule change. rulesRemovedWith performs the same count without changing
 * anything, so a screen can show it first.
 */
#include "facility/entitystoreactions.h"

#include <algorithm>
#include <memory>

#include "core/entitysource.h"
#include "core/json.h"
#include "entities/device.h"
#include "entities/entity.h"
#include "entities/entitymanager.h"
#include "entities/panel.h"
#include "maneuvers/ruleplacement.h"

namespace EntityStoreActions {

namespace {
// A default element of the kind, deleted with the pointer; null for kinds without elements.
std::unique_ptr<Entity> temporary(Defines::EntityType type)
{
    return std::unique_ptr<Entity>(EntityManager::createEntity(type));
}
} // namespace

bool addEntity(const QJsonObject &object, QString *refusal)
{
    return EntityManager::instance()->addEntity(object, refusal);
}

bool addEntities(const QJsonArray &records, QString *refusal)
{
    return EntityManager::instance()->addEntities(records, refusal);
}

bool updateEntity(const QString &source, const QJsonObject &record, QString *refusal)
{
    // An empty along array means that only the one record is written.
    return updateEntity(source, record, QJsonArray(), refusal);
}

bool updateEntity(const QString &source, const QJsonObject &record, const QJsonArray &along, QString *refusal)
{
    EntityManager *store = EntityManager::instance();
    Entity *stored = store->getEntity(source);
    // An unknown source is refused with a message naming it, before the store is asked to change
    // anything.
    if (!stored) {
        if (refusal)
            *refusal = EntityManager::notKept(Entity::displayName(EntitySource(source)),
                                              EntityManager::tr("it is not in the installation"));
        return false;
    }
    return store->updateEntity(stored, Json(record), along, refusal);
}

QJsonObject getEntity(const QString &source, bool withAddress)
{
    const Entity *e = EntityManager::instance()->getEntity(source);
    if (!e)
        return QJsonObject();
    Json json = e->toJson();
    if (withAddress) {
        const Defines::EntityType type = e->getType();
        // For example, a device on panel 2 gets "panel": 2, while a panel, another top-level kind
        // or the facility gets -1.
        const bool hasPanel = !EntitySource::isTopLevelType(type) && type != Defines::FACILITY;
        json.setValue(QStringLiteral("id"), e->getId());
        json.setValue(QStringLiteral("entityType"), int(type));
        json.setValue(QStringLiteral("panel"), hasPanel ? e->getPanel() : -1);
    }
    return json.object();
}

QJsonObject getDefaultPanel()
{
    const Panel panel(true);
    return panel.toJson().object();
}

int setFlags(Defines::EntityType type, const QJsonObject &named)
{
    const auto e = temporary(type);
    // A kind without elements gives 0 here and an empty object from getFlags.
    if (!e)
        return 0;
    // The bits come from the element's own flag parser, so this and getFlags convert in opposite
    // directions through the same element.
    e->flagsFromJson(named);
    return int(e->getFlags());
}

QJsonObject getFlags(Defines::EntityType type, int flags)
{
    QJsonObject named;
    const auto e = temporary(type);
    if (!e)
        return named;
    // A negative value from QML keeps its bit pattern; for example, -1 becomes 0xFFFFFFFF, with
    // every flag set.
    e->setFlags(quint32(flags));
    e->flagsToJson(&named);
    return named;
}

QString getDeviceIcon(int deviceClass)
{
    // The icon depends on the class set here, on a default device that is never stored.
    Device device;
    device.setClass(deviceClass);
    return device.getIcon();
}

int getFreeId(Defines::EntityType type, int min, int panel, int loop)
{
    return EntityManager::instance()->getFreeId(type, min, panel, loop);
}

bool isIdFree(Defines::EntityType type, int id, int panel, int loop)
{
    return EntityManager::instance()->isIdFree(type, id, panel, loop);
}

bool duplicateEntity(const QString &source, const QString &destination, int count, QString *refusal)
{
    return EntityManager::instance()->duplicateEntity(source, destination, count,
                                                      ManeuverManager::instance()->elementsNamed(), refusal);
}

Group::GroupErrorCodes addEntityInGroup(int groupId, const QString &source)
{
    return EntityManager::instance()->addEntityInGroup(groupId, source);
}

Group::GroupErrorCodes removeEntityInGroup(int groupId, const QString &source)
{
    return EntityManager::instance()->removeEntityInGroup(groupId, source);
}

namespace {
// The elements the texts name, each once, in the texts' order.
QList<Entity *> named(const QStringList &sources)
{
    const EntityManager *store = EntityManager::instance();
    QList<Entity *> elements;
    QSet<const Entity *> seen;
    for (const QString &source : sources) {
        Entity *e = store->getEntity(source);
        // Unknown texts are skipped and repeats are dropped; for example, texts naming A, B, A
        // give [A, B].
        if (e && !seen.contains(e)) {
            seen.insert(e);
            elements << e;
        }
    }
    return elements;
}

ManeuverManager::Orphans rulesNaming(const QSet<const Entity *> &removed)
{
    QSet<int> panels;
    for (const Entity *e : removed) {
        // Removed panels are also passed as their ids, next to the element set.
        if (e->getType() == Defines::PANEL)
            panels.insert(e->getId());
    }
    return ManeuverManager::instance()->rulesNaming(removed, panels);
}
} // namespace

bool removeEntity(const QString &source)
{
    return removeEntities({source});
}

bool removeEntities(const QStringList &sources)
{
    EntityManager *store = EntityManager::instance();
    const QList<Entity *> selection = named(sources);
    const auto refused = [](const Entity *e) { return !EntityManager::removable(e->getType()); };
    // An empty selection, for instance one whose texts are all unknown, or any kind the store will
    // not remove refuses the whole call with nothing removed.
    if (selection.isEmpty() || std::any_of(selection.cbegin(), selection.cend(), refused))
        return false;
    const QSet<const Entity *> removed = store->removedWith(selection);
    // The orphaned rules are collected while every removed element still exists.
    const ManeuverManager::Orphans naming = rulesNaming(removed);
    // Taken out by their texts, for an element held by another of the selection is gone once
    // that one is; then the loops the selection leaves without devices.
    const QSet<const Entity *> selected(selection.cbegin(), selection.cend());
    QStringList order;
    for (const Entity *e : selection)
        order << e->getSource();
    for (const Entity *e : removed) {
        if (e->getType() == Defines::LOOP && !selected.contains(e))
            order << e->getSource();
    }
    // The whole selection is one change of the installation.
    const EntityManager::ChangeBatch batch(store);
    bool all = true;
    // The lookup is repeated by text because an earlier removal may already have taken this
    // element.
    for (const QString &source : std::as_const(order)) {
        if (Entity *e = store->getEntity(source))
            all = store->removeEntity(e, true, false) && all;
    }
    ManeuverManager *rules = ManeuverManager::instance();
    // The rules that went with the elements and those placed again are one change.
    const ManeuverManager::ChangeBatch rulesBatch(rules);
    rules->removeRules(naming);
    rules->placeRules(RulePlacement::rulesPanel());
    // The rules are removed and placed again even when one element removal failed; only the result
    // reports that failure.
    return all;
}

Removal rulesRemovedWith(const QStringList &sources)
{
    const QList<Entity *> selection = named(sources);
    const EntityManager *store = EntityManager::instance();
    const QSet<const Entity *> removed = store->removedWith(selection);
    const QSet<const Entity *> selected(selection.cbegin(), selection.cend());
    Removal removal;
    removal.rules = rulesNaming(removed);
    for (const Entity *e : removed) {
        // Elements the selection names itself are counted by the caller, not here.
        if (selected.contains(e))
            continue;
        // A loop lies only on its panel: unless that goes too, the loop goes for being emptied.
        if (e->getType() == Defines::LOOP && !removed.contains(store->getPanel(e->getPanel())))
            ++removal.emptiedLoops;
        else
            ++removal.held;
    }
    return removal;
}

} // namespace EntityStoreActions
