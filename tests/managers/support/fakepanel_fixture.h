#pragma once

#include "fakepanel.h"

#include <QObject>
#include <QStringList>

#include <memory>

class PanelConnectionMgr;

// Writes down, in order, what a connection manager reports: "connected", "disconnected",
// "error:<code>", "finished:<result>", "size:<result>", "accessGranted", "entity".
class ManagerEvents : public QObject
{
    Q_OBJECT
public:
    explicit ManagerEvents(PanelConnectionMgr* manager, QObject* parent = nullptr);

    const QStringList& events() const { return list; }
    int count(const QString& event) const { return int(list.count(event)); }
    // Runs the event loop until event has been seen, or ms have passed.
    bool waitFor(const QString& event, int ms = 20000) const;
    // Runs the event loop until the list has not grown for quietMs.
    void settle(int quietMs = 200) const;
    void clear() { list.clear(); }

    QStringList logs;
    QStringList frames; // frameBuilt and frameReceived texts, in order
    QStringList built;  // frameBuilt texts
    QStringList entities;
    QList<int> progress;

private:
    QStringList list;
};

// Captures every debug, info and warning line of the process while it lives.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    QStringList lines() const;
};

// A fake panel on loopback TCP with a manager connected to it. The answer time-out of the
// transfer commands is, unless given, as long as a wait for an event (ManagerEvents::waitFor):
// far beyond what a loopback answer takes on a loaded machine, so no answer races a timer. A
// test whose panel stays silent on purpose gives a short one (ShortAnswerTimeoutMs).
class TransferRig
{
public:
    static constexpr int AnswerTimeoutMs = 20000;
    static constexpr int ShortAnswerTimeoutMs = 1500;

    explicit TransferRig(int answerTimeoutMs = AnswerTimeoutMs);
    ~TransferRig();
    // Listens, opens the manager's link and waits for connected().
    bool connect();

    FakePanel panel;
    std::unique_ptr<PanelConnectionMgr> manager;
    std::unique_ptr<ManagerEvents> events;
};

// The shared model: emptied, version check on.
void resetModel();

// A small installation in the shared model: panel 0, loops 0 and 1 with 3 and 2 devices,
// 3 zones, 2 areas, a group, 2 virtual modules and maneuvers 0 and 5, each with one cause
// and one effect.
void buildSmallInstallation();

// What a transfer carries: devices, zones, areas, groups, virtual modules and the rule
// tables, as one JSON text.
QString transferableDocument();

// Runs posted deletions so that objects given to deleteLater() are gone.
void flushDeletions();
