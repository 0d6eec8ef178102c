#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include "core/entitysource.h"
#include "core/json.h"

class Incident;
class ManeuverEngine;

// The simulator's incident list: owns the incidents, offers the event choices that suit an
// incident's source, and runs the list one incident after another through the engine.
class IncidentManager : public QObject
{
    Q_OBJECT

public:
    // Created on first use, never deleted.
    static IncidentManager *instance();

    int count() const { return incidents.size(); }
    Incident *objectAt(int row) const;
    // Stops a running simulation first: no timer may reach a deleted incident. Announced by
    // listAboutToBeCleared and listCleared, also when a store clear empties the list.
    void clearOwnedList();
    void append(Incident *incident);
    // Move helpers: neither deletes anything.
    void insert(int position, Incident *incident);
    Incident *takeAt(int position);
    bool remove(int row);

    static QList<int> getTypeList(const EntitySource &source);
    static QList<int> getSubTypeList(const EntitySource &source, int type);
    static int defaultSubType(int type);

    bool isRunning() const { return running; }
    void start();
    void stop();

signals:
    void finished(int total);
    void activated(Json json);
    void listAboutToBeCleared();
    void listCleared();

public slots:
    void incidentProcessedSlot(int totalCompleted);
    void incidentFinishedSlot(int totalEffects);
    void incidentActivatedSlot(Json json);

private:
    explicit IncidentManager(QObject *parent = nullptr);
    void processCurrent();
    void disconnectEngine();
    // Where the run goes on after the incident whose turn it was.
    int rowAfterRunning() const;
    // The incident at row leaves the list (removed, or taken to be moved).
    void leaving(int row);

    QList<Incident *> incidents;
    int current = 0;
    // The run follows its incident, not its row: rows may be removed or moved meanwhile.
    QPointer<Incident> runningIncident;
    // The row that followed the running incident when it left the list; -1 while it is in it.
    int leftAt = -1;
    bool running = false;
    // Without real time each handled incident leads straight into the next; the chain runs
    // as a loop here instead of nested calls so a long list cannot exhaust the stack.
    bool dispatching = false;
    bool nextPending = false;
    QList<QMetaObject::Connection> engineConnections;
};
