#pragma once

#include <QObject>
#include <QStringList>

class Entity;
class EntityManager;

// Records what the store announces, in order: "added:<source>", "removed:<source>",
// "changed:<source>:<type>" and "data".
class StoreRecorder : public QObject
{
    Q_OBJECT

public:
    explicit StoreRecorder(EntityManager* store);

    QStringList events;
    // The events of one kind ("added", "removed", "changed"), without the "data" lines.
    QStringList only(const QString& kind) const;
};

namespace storetest {
// Empties the process-wide store; every test case starts from it.
EntityManager* freshStore();
// Stores a device (0-based id) on panel 0 and returns it.
Entity* addDevice(int loop, int id, int zone, int eClass = 2);
Entity* addZone(int id, int area, const QString& description = QString(), int flags = 1);
Entity* addArea(int id, const QString& description = QString());
Entity* addGroup(int id, int type, const QStringList& members);
// The source texts of the elements, in list order.
QStringList sources(const QList<Entity*>& list);
}
