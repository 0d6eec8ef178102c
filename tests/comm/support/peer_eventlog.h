#pragma once

#include <QObject>
#include <QStringList>

class CommandProcessor;
class PanelConnection;

// Writes down, in order, what a link and its batch runner report: "connected",
// "disconnected", "error:<code>", "finished:<result>".
class PeerEventLog : public QObject
{
    Q_OBJECT
public:
    explicit PeerEventLog(PanelConnection* link, QObject* parent = nullptr);
    void watch(CommandProcessor* processor);

    const QStringList& events() const { return list; }
    int count(const QString& event) const { return int(list.count(event)); }
    // Runs the event loop until event has been seen, or ms have passed.
    bool waitFor(const QString& event, int ms = 5000) const;
    void clear() { list.clear(); }

private:
    QStringList list;
};
