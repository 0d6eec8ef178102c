#pragma once

#include <QJsonObject>
#include <QObject>

class EntityManager;
class ManeuverManager;

// Developer check for leaks: what the stores hold next to how many objects of their classes
// are alive in the process. Every call reads afresh.
class MemoryManager : public QObject
{
    Q_OBJECT
public:
    explicit MemoryManager(QObject* parent = nullptr);

    // {"entities": store counts per kind and live facilities, "man": store counts,
    //  "internal": live objects per class}
    Q_INVOKABLE QJsonObject getMemory() const;

private:
    EntityManager* entities;
    ManeuverManager* maneuvers;
};
