/*
 * Turns the store's four signals into text lines in arrival order, and builds devices, zones,
 * areas and groups into the process-wide store. The lambdas use the recorder as their context, so
 * recording begins at construction and stops when the recorder is destroyed.
 */
#include "storerecorder.h"

#include "entities/area.h"
#include "entities/device.h"
#include "entities/entitymanager.h"
#include "entities/group.h"
#include "entities/zone.h"

StoreRecorder::StoreRecorder(EntityManager* store)
{
    connect(store, &EntityManager::entityAdded, this, [this](const QString& s) { events << "added:" + s; });
    connect(store, &EntityManager::entityRemoved, this, [this](const QString& s) { events << "removed:" + s; });
    connect(store, &EntityManager::entityChanged, this, [this](const QString& s, Entity::ChangeType t, const QVariant&) {
        // The change type is written as its integer value.
        events << QStringLiteral("changed:%1:%2").arg(s).arg(int(t));
    });
    connect(store, &EntityManager::dataChanged, this, [this] { events << "data"; });
}

QStringList StoreRecorder::only(const QString& kind) const
{
    QStringList result;
    for (const QString& e : events) {
        // Matching "kind:" means "data" lines, which have no colon, never match; the prefix and
        // colon are cut, so kind "changed" turns "changed:x:2" into "x:2".
        if (e.startsWith(kind + ":"))
            result << e.mid(kind.size() + 1);
    }
    return result;
}

namespace storetest {

EntityManager* freshStore()
{
    EntityManager* store = EntityManager::instance();
    store->clear();
    return store;
}

namespace {
// Stores e without merging; a refused element is deleted.
Entity* keep(Entity* e)
{
    // A refused element is deleted here and nullptr returned, so callers get either a stored
    // entity or null.
    if (EntityManager::instance()->addEntity(e, false))
        return e;
    delete e;
    return nullptr;
}
} // namespace

Entity* addDevice(int loop, int id, int zone, int eClass)
{
    // The description follows "dev <loop>.<id>", so loop 1 and id 4 give "dev 1.4".
    return keep(new Device(loop, id, eClass, QStringLiteral("dev %1.%2").arg(loop).arg(id), zone, 1, 0, {0, 0}, {0, 0}));
}

Entity* addZone(int id, int area, const QString& description, int flags)
{
    return keep(new Zone(id, description, area, flags, 0));
}

Entity* addArea(int id, const QString& description)
{
    return keep(new Area(id, description, 1));
}

Entity* addGroup(int id, int type, const QStringList& members)
{
    return keep(new Group(id, QStringLiteral("group %1").arg(id), type, members, 1));
}

QStringList sources(const QList<Entity*>& list)
{
    QStringList result;
    for (Entity* e : list)
        result << e->getSource();
    return result;
}

} // namespace storetest
