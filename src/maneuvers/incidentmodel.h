#pragma once

#include <QAbstractTableModel>
#include <QDateTime>
#include <QJsonObject>
#include <QMultiMap>
#include <QString>

#include "core/json.h"

class IncidentManager;
class QClipboard;

// The simulator's incident table and the source of its simulation log. Log entries reach the
// view through incidentUpdate: at once in real time, otherwise held back and released in
// simulated-time order when the simulation ends.
class IncidentModel : public QAbstractTableModel
{
    Q_OBJECT
    Q_PROPERTY(bool debugMode READ getDebugMode WRITE setDebugMode)
    Q_PROPERTY(int counter READ getCounter NOTIFY counterChanged)
    Q_PROPERTY(bool simulationRunning READ isSimulationRunning WRITE setSimulationRunning NOTIFY
                   simulationRunningChanged)
    Q_PROPERTY(bool realTime READ getRealTime WRITE setRealTime)

public:
    enum IncidentsRoles {
        SourceRole = Qt::UserRole + 1,
        SourceTextRole,
        TypeRole,
        SubTypeRole,
        LogicNotRole,
        DelayRole,
        TypeListRole,
        SubTypeListRole,
        EnableRole,
        SelectedRole
    };
    Q_ENUM(IncidentsRoles)

    enum LogType { Info = 0, Activation = 1, Debug = 2 };
    Q_ENUM(LogType)

    // The event types of an incident under this type's name, as the screens reach them
    // (IncidentModel.Undefined, IncidentModel.Alarm).
    enum IncidentType { Undefined = 0, Alarm = 1, Fault = 2, Tech = 3, CauseReset = 7, Key = 8, Activated = 9 };
    Q_ENUM(IncidentType)

    explicit IncidentModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    // Declared again as invokable: the base one is revisioned and a type registered as 1.0
    // does not see it from the screens.
    Q_INVOKABLE bool moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                              const QModelIndex &destinationParent, int destinationChild) override;
    QHash<int, QByteArray> roleNames() const override;

    bool getDebugMode() const { return debugMode; }
    void setDebugMode(bool on);
    int getCounter() const;
    bool isSimulationRunning() const { return simulationRunning; }
    void setSimulationRunning(bool running);
    bool getRealTime() const { return realTime; }
    void setRealTime(bool on);

    Q_INVOKABLE void add(const QString &src, int delay = 0);
    Q_INVOKABLE bool remove(int row);
    Q_INVOKABLE void clear();
    Q_INVOKABLE void update();
    Q_INVOKABLE void copyToClipboard(const QString &text);
    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();
    Q_INVOKABLE QString typeToString(IncidentModel::LogType type) const;
    QString typeToIcon(LogType type, Json &json) const;

public slots:
    void activated(Json json);
    void finishedSlot(int effectsCounter);

signals:
    void incidentUpdate(QJsonObject json);
    void finished(int total);
    void counterChanged();
    void simulationRunningChanged();
    // The rules or elements a run worked on are being replaced (a file opened, a download):
    // its log no longer describes the installation.
    void installationReplaced();

private:
    // timestamp -1: none (the entry takes the simulated time).
    void log(const QString &text, qint64 timestamp);
    void processEntry(Json json);
    bool isRowIndex(const QModelIndex &index) const;

    IncidentManager *incidents = nullptr;
    QDateTime startTime;
    bool debugMode = false;
    bool simulationRunning = false;
    bool realTime = false;
    QClipboard *clipboard = nullptr;
    // By simulated time in ms: 64 bits, as a stored delay has no bound.
    QMultiMap<qint64, Json> buffered;
};
