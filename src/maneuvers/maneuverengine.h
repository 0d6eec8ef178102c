#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "core/json.h"

class Effect;
class Incident;

// Runs test incidents through the maneuver tables: finds the causes that match an incident's
// entity and every entity that contains it, counts hits, and activates the effects of the
// maneuvers that fire. Each step becomes a Json log entry through activated(). A simulated
// clock keeps the log in a stable order; in real time the delays elapse on timers instead.
class ManeuverEngine : public QObject
{
    Q_OBJECT

public:
    enum LogType { Info = 0, Activation = 1, Debug = 2 };

    // Created on first use, never deleted.
    static ManeuverEngine *instance();

    // Starts one incident; false when it is null or disabled.
    bool processIncident(Incident *incident);
    // Prepares a new simulation; whatever a previous run still has on its timers is dropped.
    void reset();

    void setStopped(bool stopped);
    bool isStopped() const { return stopped; }
    void setDebugMode(bool on) { debugMode = on; }
    bool getDebugMode() const { return debugMode; }
    void setRealTime(bool on) { realTime = on; }
    bool isRealTime() const { return realTime; }
    // Wall-clock milliseconds that one second of delay lasts in real time (1000). Only the
    // timers use it; calculated timestamps always count 1000 ms per second.
    void setMsPerSecond(int ms) { msPerSecond = qMax(0, ms); }

    // Simulated time after every entry so far, including every delayed activation.
    qint64 getSimulatedTime() const;
    int getActivatedEffects() const { return activatedEffects; }
    int getScheduledEffects() const { return scheduledEffects; }

signals:
    void activated(Json json);
    void completed(int totalEffects);
    void finished(int totalEffects);

private:
    explicit ManeuverEngine(QObject *parent = nullptr);

    void run(Incident *incident);
    void processSource(const QString &source, int type, int subType, bool logicNot, QStringList &visited,
                       int depth);
    void activateEffect(Effect *effect, int causeId, const QString &indent);
    void delayedEffectElapsed(const QPointer<Effect> &effect, quint64 forRun, int causeId);
    void reportActivation(Effect *effect, int delayTime);
    void settleDropped();
    bool allSettled() const { return scheduledEffects == activatedEffects + droppedEffects; }
    void log(const QString &text, LogType type);
    // Wall-clock length of a delay in real time, never negative.
    int timerMs(int delaySeconds) const;

    bool debugMode = false;
    bool realTime = false;
    bool stopped = false;
    int scheduledEffects = 0;
    int activatedEffects = 0;
    // Delayed activations whose effect or target vanished before the delay ended.
    int droppedEffects = 0;
    // Simulated ms. 64 bits: a delay read from a file has no bound, and any stored delay must
    // still order its entries correctly.
    qint64 clock = 0;
    qint64 step = 1;
    // Largest delay of any activation so far, in ms.
    qint64 lastDelay = 0;
    int msPerSecond = 1000;
    // Bumped by reset(): a timer started for an earlier run never acts in a later one.
    quint64 runId = 0;
};
