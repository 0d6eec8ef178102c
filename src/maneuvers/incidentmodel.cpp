/*
 * Shows the incident manager's list as a one-column table for the screens and turns simulation
 * reports into log entries. Rows are read and edited through roles that map onto Incident getters
 * and setters. Inserts, removals and moves are wrapped in the model's begin and end calls so views
 * stay in step, while whole-list clears arrive as signals from the manager. Entries from this
 * model (start, stop, end) and from the engine (through the manager's activated signal) all pass
 * through processEntry, which adds the wall-clock time, the type text and the icon. In real time
 * an entry goes out at once; otherwise it is held in buffered, keyed by simulated time, and
 * finishedSlot releases the buffer in that order.
 */
#include "maneuvers/incidentmodel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QTime>

#include "core/entitysource.h"
#include "core/tools.h"
#include "entities/entity.h"
#include "entities/entitymanager.h"
#include "maneuvers/cause.h"
#include "maneuvers/incident.h"
#include "maneuvers/incidentmanager.h"
#include "maneuvers/maneuverengine.h"
#include "maneuvers/maneuvermanager.h"

// The screens compare incident types through this model's enum, while the engine compares them
// against Cause's values; the assert checks at compile time that these three named pairs agree.
static_assert(int(IncidentModel::Undefined) == int(Cause::Undefined) && int(IncidentModel::Activated) == int(Cause::Activated)
              && int(IncidentModel::Key) == int(Cause::Key));

IncidentModel::IncidentModel(QObject *parent)
    : QAbstractTableModel(parent)
    , incidents(IncidentManager::instance())
{
    // A clipboard exists only under a GUI application. In a plain core application it stays null,
    // and copyToClipboard then does nothing.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        clipboard = QGuiApplication::clipboard();
    connect(incidents, &IncidentManager::finished, this, &IncidentModel::finishedSlot);
    // Each engine activation entry reaches processEntry through this slot.
    connect(incidents, &IncidentManager::activated, this, &IncidentModel::activated);
    // The list is emptied by this model, another one, or a store clear: views drop their rows.
    connect(incidents, &IncidentManager::listAboutToBeCleared, this, [this] { beginResetModel(); });
    connect(incidents, &IncidentManager::listCleared, this, [this] {
        endResetModel();
        emit counterChanged();
    });
    // Clearing the rules or the elements stops a running simulation (and empties the list)
    // without a finish; what the run logged goes with the installation it ran on.
    const auto replaced = [this] {
        // Only the flag is cleared, so no stop entry is logged for a run that ends this way.
        setSimulationRunning(false);
        buffered.clear();
        emit installationReplaced();
    };
    // Both stores emit aboutToClear before their contents go, so the same handler serves each of
    // them.
    connect(ManeuverManager::instance(), &ManeuverManager::aboutToClear, this, replaced);
    connect(EntityManager::instance(), &EntityManager::aboutToClear, this, replaced);
}

int IncidentModel::rowCount(const QModelIndex &parent) const
{
    // A table: cells have no children.
    return parent.isValid() ? 0 : incidents->count();
}

int IncidentModel::columnCount(const QModelIndex &) const
{
    // Each incident's fields are offered as roles rather than columns, so one column is enough.
    return 1;
}

QHash<int, QByteArray> IncidentModel::roleNames() const
{
    // These are the names the screen delegates use to read each role.
    return {
        {SourceRole, "sourceRole"},
        {SourceTextRole, "sourceTextRole"},
        {TypeRole, "typeRole"},
        {SubTypeRole, "subTypeRole"},
        {LogicNotRole, "logicNotRole"},
        {DelayRole, "delayRole"},
        {TypeListRole, "typeListRole"},
        {SubTypeListRole, "subTypeListRole"},
        {EnableRole, "enableRole"},
        {SelectedRole, "selectedRole"},
    };
}

bool IncidentModel::isRowIndex(const QModelIndex &index) const
{
    // isValid already rules out negative rows. The model() check rejects indexes that belong to
    // another model. The upper bound matters because the manager's list can shrink between the
    // time an index is made and the time it is used.
    return index.isValid() && index.model() == this && index.row() < incidents->count();
}

// Builds a [{text, value}] array for a choice list. For types, the text comes from
// causeEvtToString(value, -1, false); for sub types, it comes from causeEvtToString(type, value,
// false).
static QJsonArray choices(int type, const QList<int> &values, bool subTypes)
{
    const ManeuverManager *rules = ManeuverManager::instance();
    QJsonArray list;
    for (int value : values) {
        const QString text = subTypes ? rules->causeEvtToString(type, value, false)
                                      : rules->causeEvtToString(value, -1, false);
        list.append(QJsonObject{{QStringLiteral("text"), text}, {QStringLiteral("value"), value}});
    }
    return list;
}

QVariant IncidentModel::data(const QModelIndex &index, int role) const
{
    if (!isRowIndex(index))
        return QVariant();
    const Incident *incident = incidents->objectAt(index.row());
    if (!incident)
        return QVariant();
    switch (role) {
    case SourceRole:
        return incident->getSource().toString(true, false, true, false);
    case SourceTextRole:
        return incident->getSource().toDisplayString(true);
    case TypeRole:
        return incident->getType();
    case SubTypeRole:
        return incident->getSubType();
    case LogicNotRole:
        return incident->isLogicNot();
    case DelayRole:
        return incident->getDelay();
    case TypeListRole:
        // The type argument is not read when subTypes is false, so 0 is passed.
        return choices(0, IncidentManager::getTypeList(incident->getSource()), false);
    case SubTypeListRole:
        // The sub-type choices depend on the current type. This is why setData reports
        // SubTypeListRole as changed when the type changes.
        return choices(incident->getType(),
                       IncidentManager::getSubTypeList(incident->getSource(), incident->getType()), true);
    case EnableRole:
        return incident->isEnabled();
    case SelectedRole:
        return incident->isSelected();
    default:
        return QVariant();
    }
}

bool IncidentModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!isRowIndex(index))
        return false;
    Incident *incident = incidents->objectAt(index.row());
    if (!incident)
        return false;
    // By default only the edited role is reported as changed.
    QList<int> changed{role};
    switch (role) {
    case TypeRole:
        incident->setType(value.toInt());
        // A new type does not keep the old sub type: it is replaced with defaultSubType for the
        // new type. Views therefore have to refresh all three roles.
        incident->setSubType(IncidentManager::defaultSubType(incident->getType()));
        changed = {TypeRole, SubTypeRole, SubTypeListRole};
        break;
    case SubTypeRole:
        incident->setSubType(value.toInt());
        break;
    case LogicNotRole:
        incident->setLogicNot(value.toBool());
        break;
    case DelayRole:
        incident->setDelay(value.toInt());
        break;
    case EnableRole:
        incident->setEnabled(value.toBool());
        break;
    case SelectedRole:
        incident->setSelected(value.toBool());
        break;
    default:
        return false;
    }
    // Passing the role list lets delegates refresh only the values that were affected.
    emit dataChanged(index, index, changed);
    return true;
}

bool IncidentModel::moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                             const QModelIndex &destinationParent, int destinationChild)
{
    const int rows = incidents->count();
    // A move is accepted only when the block fits in the list (count >= 1, sourceRow + count <=
    // rows) and its destination is an existing row other than sourceRow.
    if (sourceParent.isValid() || destinationParent.isValid() || count < 1 || sourceRow < 0
        || sourceRow + count > rows || destinationChild < 0 || destinationChild >= rows
        || destinationChild == sourceRow)
        return false;
    const bool down = destinationChild > sourceRow;
    // destinationChild is where the moved block ends up: its last row when moving down,
    // its first when moving up.
    if (down && destinationChild < sourceRow + count)
        return false;
    // Qt wants the destination as the row before which the block goes, counted in the old
    // numbering. Example: with 5 rows, moving rows 1-2 down to end at 3 passes 4. beginMoveRows
    // also returns false for moves that Qt treats as no-ops.
    if (!beginMoveRows(QModelIndex(), sourceRow, sourceRow + count - 1, QModelIndex(),
                       down ? destinationChild + 1 : destinationChild))
        return false;
    QList<Incident *> block;
    for (int i = 0; i < count; ++i)
        block.append(incidents->takeAt(sourceRow));
    // Continuing the example: after taking 2 rows, 3 remain, and position = 3 + 1 - 2 = 2. The
    // block then fills rows 2 and 3, so it ends at destinationChild. When moving up, it simply
    // starts at destinationChild.
    int position = down ? destinationChild + 1 - count : destinationChild;
    for (Incident *incident : qAsConst(block))
        incidents->insert(position++, incident);
    endMoveRows();
    return true;
}

void IncidentModel::setDebugMode(bool on)
{
    debugMode = on;
    // The engine holds the flag a run actually uses; the copy kept here only serves the property
    // read.
    ManeuverEngine::instance()->setDebugMode(on);
}

int IncidentModel::getCounter() const
{
    return incidents->count();
}

void IncidentModel::setSimulationRunning(bool running)
{
    // The signal is emitted only on a real change.
    if (simulationRunning == running)
        return;
    simulationRunning = running;
    emit simulationRunningChanged();
}

void IncidentModel::setRealTime(bool on)
{
    realTime = on;
    ManeuverEngine::instance()->setRealTime(on);
}

void IncidentModel::add(const QString &src, int delay)
{
    const int row = incidents->count();
    // The new row is always added at the end, at index count.
    beginInsertRows(QModelIndex(), row, row);
    auto *incident = new Incident(EntitySource(src), src.isEmpty() ? 0 : 1, 1, false, true);
    incident->setDelay(delay);
    incidents->append(incident);
    endInsertRows();
    emit counterChanged();
}

bool IncidentModel::remove(int row)
{
    if (row < 0 || row >= incidents->count())
        return false;
    // The removal runs between the view notifications, and counterChanged is emitted only when the
    // manager really removed the incident.
    beginRemoveRows(QModelIndex(), row, row);
    const bool removed = incidents->remove(row);
    if (removed)
        emit counterChanged();
    endRemoveRows();
    return removed;
}

void IncidentModel::clear()
{
    // The incidents of a running simulation are about to go: stop it the way the user would.
    if (simulationRunning)
        stop();
    // clearOwnedList emits listAboutToBeCleared and listCleared. The constructor's handlers turn
    // these into a model reset and counterChanged.
    incidents->clearOwnedList();
}

void IncidentModel::update()
{
    // A reset with no data change makes attached views read every row and role again.
    beginResetModel();
    endResetModel();
}

void IncidentModel::copyToClipboard(const QString &text)
{
    if (clipboard)
        clipboard->setText(text);
}

void IncidentModel::start()
{
    // Any log left from the previous run is dropped.
    buffered.clear();
    // The base for each entry's wall-clock info.timestamp.
    startTime = QDateTime::currentDateTime();
    // Timestamp 0 places the start entry at simulated time zero in buffered.
    log(tr("Start of simulation. Total incidents to process: %1").arg(incidents->count()), 0);
    // Set before the manager starts, so a finish reported during start leaves the flag false
    // again.
    setSimulationRunning(true);
    incidents->start();
}

void IncidentModel::stop()
{
    // The start time stays: the stop entry shows how long the run went on, like every entry.
    log(tr("User stopped simulation. Total effects triggered so far: %1")
            .arg(ManeuverEngine::instance()->getActivatedEffects()),
        -1);
    setSimulationRunning(false);
    incidents->stop();
}

QString IncidentModel::typeToString(IncidentModel::LogType type) const
{
    switch (type) {
    case Info:
        return tr("Information");
    case Activation:
        return tr("Activation");
    case Debug:
        return tr("Debug");
    }
    // Values outside the enum, such as an int read from an entry's info.type, fall through the
    // switch.
    return tr("Unknown incident type: %1").arg(int(type));
}

QString IncidentModel::typeToIcon(LogType type, Json &json) const
{
    // The fallback icon, used whenever the effect's entity cannot be found.
    const QString help = QStringLiteral("qrc:/resources/icons/menus/help.svg");
    switch (type) {
    case Info:
        return QStringLiteral("qrc:/resources/icons/miscellaneous/info.svg");
    case Debug:
        return QStringLiteral("qrc:/resources/icons/menus/maintenance.svg");
    case Activation: {
        // An activation shows the icon of the entity its effect targets.
        const QVariant value = json.getValue(QStringLiteral("effect.extra.source.src"));
        QStringList parts = value.toStringList();
        if (value.typeId() == QMetaType::QString) {
            // Stored as text when it was not expanded into an array.
            QString text = value.toString();
            // Example: "[1,2,3]" becomes "1,2,3", which then splits into "1", "2", "3".
            text.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
            parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
        }
        const QList<int> numbers = Tools::stringToIntList(parts);
        if (numbers.isEmpty())
            return help;
        // The numbers are turned back into a source string to look the entity up. An unknown
        // entity falls back to the help icon.
        const Entity *entity = EntityManager::instance()->getEntity(Tools::intListToString(numbers, true, 0, false));
        return entity ? entity->getIcon() : help;
    }
    }
    return help;
}

void IncidentModel::log(const QString &text, qint64 timestamp)
{
    Json entry;
    entry.setValue(QStringLiteral("info.txt"), text, true, false);
    entry.setValue(QStringLiteral("info.type"), int(Info), true, false);
    // With -1 the key is left unset, so processEntry takes the engine's simulated time.
    if (timestamp != -1)
        entry.setValue(QStringLiteral("info.calculatedTimestamp"), timestamp, true, false);
    processEntry(entry);
}

void IncidentModel::activated(Json json)
{
    processEntry(json);
}

void IncidentModel::processEntry(Json json)
{
    // Elapsed wall-clock time since start. QTime wraps after a day, so a value outside [0, 24h)
    // gives an empty stamp. Example: 3723004 ms becomes 01:02:03:004.
    const qint64 elapsed = startTime.msecsTo(QDateTime::currentDateTime());
    const QString timestamp = elapsed >= 0 && elapsed < 24 * 60 * 60 * 1000
        ? QTime(0, 0).addMSecs(int(elapsed)).toString(QStringLiteral("hh:mm:ss:zzz"))
        : QString();
    json.setValue(QStringLiteral("info.timestamp"), timestamp, true, false);
    // An entry without info.type reads as 0, which is Info.
    const auto type = LogType(json.getValue(QStringLiteral("info.type")).toInt());
    json.setValue(QStringLiteral("info.typeText"), typeToString(type), true, false);
    // typeToIcon may read the entry's effect keys, so it is given the entry itself.
    json.setValue(QStringLiteral("info.icon"), typeToIcon(type, json), true, false);
    // Real-time entries go out directly and never need a simulated-time key.
    if (realTime) {
        emit incidentUpdate(json.object());
        return;
    }
    bool found = false;
    // found reports whether the key exists. Engine entries carry their own key; entries this model
    // logs with -1 do not.
    qint64 calculated = json.getValue(QStringLiteral("info.calculatedTimestamp"), &found).toLongLong();
    if (!found) {
        calculated = ManeuverEngine::instance()->getSimulatedTime();
        json.setValue(QStringLiteral("info.calculatedTimestamp"), calculated, true, false);
    }
    // Among equal timestamps the newest entry goes first.
    buffered.insert(calculated, json);
}

void IncidentModel::finishedSlot(int effectsCounter)
{
    // -1 makes the end entry take the simulated time, which includes the largest effect delay. The
    // entry therefore sorts after every activation.
    log(tr("End of simulation. Total effects triggered: %1").arg(effectsCounter), -1);
    emit finished(effectsCounter);
    setSimulationRunning(false);
    if (realTime)
        return;
    // A copy: a receiver may start the next simulation, which empties the buffer.
    const QMultiMap<qint64, Json> entries = buffered;
    // QMultiMap iterates in ascending key order, so entries are released in simulated-time order.
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        emit incidentUpdate(it.value().object());
}
