#include "facility/entitystoreactions.h"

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

QJsonObject getEntity(const QString &source, bool withAddress)
{
    const Entity *e = EntityManager::instance()->getEntity(source);
    if (!e)
        return QJsonObject();
    Json json = e->toJson();
    if (withAddress) {
        const Defines::EntityType type = e->getType();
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
    if (!e)
        return 0;
    e->flagsFromJson(named);
    return int(e->getFlags());
}

QJsonObject getFlags(Defines::EntityType type, int flags)
{
    QJsonObject named;
    const auto e = temporary(type);
    if (!e)
        return named;
    e->setFlags(quint32(flags));
    e->flagsToJson(&named);
    return named;
}

QString getDeviceIcon(int deviceClass)
{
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

Group::GropuErrorCodes addEntityInGroup(int groupId, const QString &source)
{
    return EntityManager::instance()->addEntityInGroup(groupId, source);
}

Group::GropuErrorCodes removeEntityInGroup(int groupId, const QString &source)
{
    return EntityManager::instance()->removeEntityInGroup(groupId, source);
}

namespace {
ManeuverManager::Orphans rulesNaming(const QList<Entity *> &removed)
{
    const EntityManager *store = EntityManager::instance();
    QSet<const Entity *> elements;
    QSet<int> panels;
    for (Entity *e : removed) {
        elements.unite(store->removedWith(e));
        if (e->getType() == Defines::PANEL)
            panels.insert(e->getId());
    }
    return ManeuverManager::instance()->rulesNaming(elements, panels);
}
} // namespace

bool removeEntity(const QString &source)
{
    EntityManager *store = EntityManager::instance();
    Entity *e = store->getEntity(source);
    if (!e)
        return false;
    const ManeuverManager::Orphans naming = rulesNaming({e});
    if (!store->removeEntity(e, true, false))
        return false;
    ManeuverManager *rules = ManeuverManager::instance();
    rules->removeRules(naming);
    rules->placeRules(RulePlacement::rulesPanel());
    return true;
}

ManeuverManager::Orphans rulesRemovedWith(const QStringList &sources)
{
    const EntityManager *store = EntityManager::instance();
    QList<Entity *> removed;
    for (const QString &source : sources) {
        if (Entity *e = store->getEntity(source))
            removed << e;
    }
    return rulesNaming(removed);
}

} // namespace EntityStoreActions
