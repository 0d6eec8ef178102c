// Panel transfer: the upload command list built from the store, and the download answers read
// back into it.
#include "entities/entitymanager.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QScopedValueRollback>

#include <algorithm>
#include <utility>
#include <vector>

#include "comm/commandcatalogue.h"
#include "comm/readanswers.h"
#include "core/jsonnode.h"
#include "core/shownfields.h"
#include "entities/area.h"
#include "entities/device.h"
#include "entities/facility.h"
#include "entities/group.h"
#include "entities/loop.h"
#include "entities/panel.h"
#include "entities/vmodule.h"
#include "entities/zone.h"

namespace {

// A new element of a kind that is stored from its JSON record; nullptr for any other kind.
Entity *newEntity(Defines::EntityType type, const Json &json)
{
    switch (type) {
    case Defines::DEVICE:
        return new Device(json);
    case Defines::ZONE:
        return new Zone(json);
    case Defines::AREA:
        return new Area(json);
    case Defines::GROUP:
        return new Group(json);
    case Defines::VIRTUAL_MODULE:
        return new VModule(json);
    case Defines::PANEL:
        return new Panel(json);
    default:
        return nullptr;
    }
}

// An editor's record refused by operation: logged, and the reason handed to the caller's
// *refusal when given. False, for the caller to return.
bool refuseRecord(const char *operation, const QString &reason, QString *refusal)
{
    qWarning().noquote() << operation << "refused:" << reason;
    if (refusal)
        *refusal = reason;
    return false;
}

// The members of a panel's element record that hold numbers, besides the element's own
// number, by kind; "ctype" and "ttype" hold lists of them.
QList<QLatin1String> numberMembers(Defines::EntityType type)
{
    switch (type) {
    case Defines::DEVICE:
        return {QLatin1String("flags"), QLatin1String("zone"), QLatin1String("class"), QLatin1String("ctype"),
                QLatin1String("ttype")};
    case Defines::ZONE:
        return {QLatin1String("flags"), QLatin1String("area")};
    case Defines::GROUP:
        return {QLatin1String("flags"), QLatin1String("type")};
    default:
        return {QLatin1String("flags")};
    }
}

bool holdsList(QLatin1String member)
{
    return member == QLatin1String("ctype") || member == QLatin1String("ttype");
}

bool holdsText(const QJsonValue &value)
{
    if (value.isString())
        return true;
    const QJsonArray list = value.toArray();
    return std::any_of(list.cbegin(), list.cend(), [](const QJsonValue &v) { return v.isString(); });
}

// Why a panel's element record cannot be kept as sent, where the element readers would take it:
// they read a number's decimal text as that number, as older files hold it, and a device address
// that is no list as both its loop and its address. A panel sends numbers: an address sent as
// "1" would be stored at loop 1, address 1. *ownNumber: the fault lies in the number that names
// the element, so that no element can be named. Empty when the record is sent as numbers.
QString numberNotSent(const QJsonObject &record, Defines::EntityType type, const QString &table, bool *ownNumber)
{
    *ownNumber = true;
    if (type == Defines::DEVICE) {
        const QJsonValue address = record.value(QLatin1String("address"));
        const QJsonArray pair = address.toArray();
        if (!address.isUndefined()
            && (!address.isArray() || !std::all_of(pair.cbegin(), pair.cend(), [](const QJsonValue &v) { return v.isDouble(); })))
            return ShownFields::notWholeNumbers(QStringLiteral("address"));
    } else if (!record.value(table).isDouble()) {
        return ShownFields::notWholeNumber(table);
    }
    *ownNumber = false;
    for (const QLatin1String key : numberMembers(type)) {
        if (!holdsText(record.value(key)))
            continue;
        if (key == QLatin1String("flags"))
            return ShownFields::notWholeNumber(key, 0, Entity::MaxFlagsWord);
        return holdsList(key) ? ShownFields::notWholeNumbers(key) : ShownFields::notWholeNumber(key);
    }
    return QString();
}

// Why record would give stored another number than its own where a record cannot move it, or
// another panel; empty when it gives none. Only a device moves, within its panel, as its group
// memberships and rules follow it (trackDeviceMove): what names any other element by its
// number (devices their zone, zones their area, rules and groups) would go on naming the old
// one, and an element on another panel would leave its zone and its rules behind.
QString renumberFault(const Entity &stored, const QJsonObject &record)
{
    const Defines::EntityType type = stored.getType();
    const auto given = [&](const QString &key, int number, int *out) {
        const QJsonValue value = record.value(key);
        *out = number;
        return value.isUndefined() || Entity::wholeNumber(value, out);
    };
    int panel = stored.getPanel();
    if (type == Defines::DEVICE || type == Defines::ZONE || type == Defines::LOOP) {
        if (!given(QStringLiteral("panel"), panel, &panel))
            return EntityManager::notKept(stored.displayName(), ShownFields::notWholeNumber(QStringLiteral("panel")));
        if (panel != stored.getPanel())
            return EntityManager::tr("%1 cannot move to panel %2 through its record: an element stays on the panel "
                                     "it lies on.")
                .arg(stored.displayName())
                .arg(panel + 1);
    }
    if (type == Defines::DEVICE || type == Defines::FACILITY || type < Defines::DEVICE
        || type > EntitySource::kindKeys.size())
        return QString();
    const QString key = EntitySource::kindKeys.at(type - 1);
    int id = stored.getId();
    if (!given(key, id, &id))
        return EntityManager::notKept(stored.displayName(), ShownFields::notWholeNumber(key));
    if (id != stored.getId())
        return EntityManager::tr("%1 cannot become %2 through its record: what names it would go on naming "
                                 "the old number.")
            .arg(stored.displayName(), Entity::displayName(type, id, 0, stored.getPanel()));
    return QString();
}

} // namespace

bool EntityManager::entitiesToCommands(QList<Command *> &list, int panel) const
{
    // One block per kind.
    const auto record = [](const Entity *e) { return e->toJson(); };
    appendSetBlock<CommandSetDevice>(list, devices, record);
    appendSetBlock<CommandSetZone>(list, zones, record);
    appendSetBlock<CommandSetArea>(list, areas, record);
    appendSetBlock<CommandSetGroup>(list, groups,
                                    [panel](const Entity *e) { return static_cast<const Group *>(e)->panelRecord(panel); });
    appendSetBlock<CommandSetVModule>(list, vmodules, record);
    return true;
}

bool EntityManager::entitiesFromCommands(const QList<Command *> &commands, int panel)
{
    qDebug() << QDateTime::currentMSecsSinceEpoch() << Q_FUNC_INFO << "starts";
    readGiven.clear();
    bool result = true;
    for (Command *command : commands) {
        const bool ok = entityFromCommand(command, panel);
        result = result && ok;
    }
    // The containers a download needs are made when missing; merging blank ones would wipe the
    // description, flags and settings blocks of those the installation already has.
    if (!facility)
        adopt(new Facility(0, QString()));
    if (!getPanel(panel))
        adopt(new Panel(panel, QString(), 1));
    for (int number : getLoopNumbers(panel)) {
        if (!getLoop(panel, number))
            adopt(new Loop(number, panel));
    }
    emitLog(QStringLiteral("%1 %2 result: %3. %4").arg(QDateTime::currentMSecsSinceEpoch()).arg(Q_FUNC_INFO).arg(result ? 1 : 0).arg(summary()));
    return result;
}

QString EntityManager::downloadFault(const QList<Command *> &entities, const QList<Command *> &blocks, int panel)
{
    Staged read;
    read.store->entitiesFromCommands(entities, panel);
    read.store->slotsFromCommands(blocks, panel);
    // An answer left out refuses the download as one kept past the installation's limits does.
    return read.store->readRefusal.isEmpty() ? read.store->documentFault() : read.store->readRefusal;
}

bool EntityManager::entityFromCommand(Command *command, int panel)
{
    if (!command)
        return false;
    const QString table = ReadAnswers::tableOf(command);
    QList<QJsonValue> records;
    QString refusal = ReadAnswers::records(command->getResponses(), table, &records);
    if (refusal.isEmpty() && table.isEmpty() && !records.isEmpty())
        refusal = tr("An answer of the panel cannot be kept: it answers no reading of the installation.");
    if (!refusal.isEmpty()) {
        qWarning().noquote() << Q_FUNC_INFO << "answers not stored:" << refusal;
        noteRefusal(refusal);
        return false;
    }
    const Defines::EntityType type = getTypeFromJson(QJsonObject{{table, true}});
    // A loop's read answers for that loop alone: a device of another loop would be stored
    // where the panel holds none.
    const QJsonArray asked = command->payload().object().value(QLatin1String("device")).toArray();
    const int loopAsked = asked.isEmpty() ? -1 : asked.at(0).toInt();
    const QString name = ReadAnswers::tableName(table);
    bool result = true;
    for (const QJsonValue &record : std::as_const(records)) {
        // A record without its own number would be read as element 0 and overwrite it; each
        // is an object (ReadAnswers::records).
        bool ownNumber = false;
        const QString notSent = numberNotSent(record.toObject(), type, table, &ownNumber);
        if (type != Defines::DEVICE
                 && (record.toObject().value(table).isUndefined() || record.toObject().value(table).isNull()))
            refusal = tr("An answer to the reading of the %1 cannot be kept: its record carries no number.").arg(name);
        else if (ownNumber)
            refusal = tr("An answer to the reading of the %1 cannot be kept: %2.").arg(name, notSent);
        else if (type == Defines::DEVICE && loopAsked >= 0) {
            const QJsonValue loop = record.toObject().value(QLatin1String("address")).toArray().at(0);
            if (loop.isDouble() && loop.toDouble() != loopAsked)
                refusal = tr("An answer to the reading of the devices of loop %1 cannot be kept: it gives a device "
                             "of loop %2.")
                              .arg(loopAsked + 1)
                              .arg(loop.toDouble() + 1);
        }
        if (!refusal.isEmpty()) {
            qWarning().noquote() << Q_FUNC_INFO << "answer not stored:" << refusal;
            noteRefusal(std::exchange(refusal, QString()));
            result = false;
            continue;
        }
        Entity *e = type == Defines::GROUP ? new Group(record.toObject(), panel) : newEntity(type, Json(record.toObject()));
        if (!e)
            return false;
        if (type == Defines::DEVICE || type == Defines::ZONE)
            e->placeInPanel(panel);
        if (!notSent.isEmpty()) {
            qWarning().noquote() << Q_FUNC_INFO << "answer not stored:" << notSent;
            noteRefusal(notKept(e->displayName(), notSent));
            delete e;
            result = false;
            continue;
        }
        // An answer whose element does not fit (a number out of range, a short address) is
        // not stored, and the download does not report success.
        if (!adoptRead(e)) {
            qWarning().noquote() << Q_FUNC_INFO << "answer not stored:" << QJsonDocument(record.toObject()).toJson(QJsonDocument::Compact);
            result = false;
        }
    }
    return result;
}

bool EntityManager::slotsFromCommands(const QList<Command *> &commands, int number)
{
    qDebug() << QDateTime::currentMSecsSinceEpoch() << Q_FUNC_INFO << "starts";
    Panel *panel = getPanel(number);
    if (!panel) {
        emitLog(QStringLiteral("%1 %2 result: 0. No panel %3 to hold the settings blocks").arg(QDateTime::currentMSecsSinceEpoch()).arg(Q_FUNC_INFO).arg(number));
        return false;
    }

    bool result = true;
    for (Command *command : commands) {
        if (!command) {
            result = false;
            continue;
        }
        const QString key = command->getRequest().getValue(QStringLiteral("slot")).toString();
        const QJsonValue block = command->getResponse(0).object().value(key);
        // A missing or malformed block refuses the download: stored, the program's defaults
        // would stand for what the panel holds.
        if (key.isEmpty() || !JsonNode::holds(block, JsonNode::Shape::Object)) {
            qWarning() << Q_FUNC_INFO << "settings block not answered:" << key;
            noteRefusal(tr("The panel's settings block \"%1\" cannot be kept: its answer holds no such block.")
                            .arg(key));
            result = false;
            continue;
        }
        const bool ok = panel->setSlot(key, Json(block.toObject()));
        result = result && ok;
    }
    emitLog(QStringLiteral("%1 %2 result: %4. Slots set: %3")
                .arg(QDateTime::currentMSecsSinceEpoch())
                .arg(Q_FUNC_INFO)
                .arg(commands.size())
                .arg(result ? 1 : 0));
    return result;
}

Defines::EntityType EntityManager::getTypeFromJson(const QJsonObject &object, EntitySource *out)
{
    static const QStringList deviceKeys{QStringLiteral("device"), QStringLiteral("address"), QStringLiteral("dev")};
    for (const QString &key : deviceKeys) {
        if (!object.contains(key))
            continue;
        if (out) {
            const QJsonArray list = object.value(key).toArray();
            // A short or non-numeric address names no device: it is not read past its end.
            if (list.size() < 2 || !list.at(0).isDouble() || !list.at(1).isDouble()) {
                qWarning() << Q_FUNC_INFO << "device address without loop and id:" << object.value(key);
                *out = EntitySource();
            } else {
                out->type = Defines::DEVICE;
                out->loop = list.at(0).toInt();
                out->id = list.at(1).toInt();
            }
        }
        return Defines::DEVICE;
    }

    static const QList<QPair<QString, Defines::EntityType>> kinds{
        {QStringLiteral("zone"), Defines::ZONE},
        {QStringLiteral("area"), Defines::AREA},
        {QStringLiteral("group"), Defines::GROUP},
        {QStringLiteral("vmodule"), Defines::VIRTUAL_MODULE},
        {QStringLiteral("panel"), Defines::PANEL},
        {QStringLiteral("loop"), Defines::LOOP},
    };
    for (const auto &kind : kinds) {
        if (!object.contains(kind.first))
            continue;
        if (out) {
            out->type = kind.second;
            out->id = object.value(kind.first).toInt();
        }
        return kind.second;
    }
    return Defines::NONE;
}

bool EntityManager::addEntity(const QJsonObject &object, QString *refusal)
{
    const auto refuse = [refusal](const QString &reason) {
        return refuseRecord("EntityManager::addEntity", reason, refusal);
    };
    if (refusal)
        refusal->clear();
    QString fault;
    std::unique_ptr<Entity> e = editorRecord(object, &fault);
    if (!e || !storeRecord(std::move(e), &fault))
        return refuse(fault);
    return true;
}

bool EntityManager::updateEntity(Entity *stored, const Json &record, QString *refusal)
{
    return updateEntity(stored, record, QJsonArray(), refusal);
}

bool EntityManager::updateEntity(Entity *stored, const Json &record, const QJsonArray &along, QString *refusal)
{
    const auto refuse = [refusal](const QString &reason) {
        return refuseRecord("EntityManager::updateEntity", reason, refusal);
    };
    if (refusal)
        refusal->clear();
    // The records along and every field of the element's own: one change.
    const ChangeBatch batch(this);
    if (const QString fault = renumberFault(*stored, record.object()); !fault.isEmpty())
        return refuse(fault);
    // What the element would become, unconnected: the store sees nothing of the trial.
    std::unique_ptr<Entity> trial(stored->clone());
    if (!trial->fromJson(record))
        return refuse(notKept(stored->displayName(), tr("it does not fit the installation")));
    if (const QString fault = recordFault(*trial); !fault.isEmpty())
        return refuse(fault);
    // A device moved onto a taken address would be put back by the store after its other
    // fields were taken: a part of the record kept while the edit reports success. One moved
    // to a free address is re-keyed with what names it (trackDeviceMove).
    // So is one moved to where a record along puts an element: written first, it would take
    // the address, and the move would leave the device where it was.
    const bool moves = trial->getSource() != stored->getSource();
    if (moves && (getEntity(trial->getSource()) || placesAt(along, trial->getSource())))
        return refuse(tr("%1 cannot move to %2: another element is there.")
                          .arg(stored->displayName(), trial->displayName()));
    // A record along at the element's own address is written over the element itself, before
    // its record: an element put in the place a move leaves would be merged into the moved one
    // and never made. One change writes an element once.
    if (placesAt(along, stored->getSource()))
        return refuse(moves ? tr("%1 cannot move to %2 while another element is put in its place in the same change.")
                                  .arg(stored->displayName(), trial->displayName())
                            : givenTwice(stored->displayName()));
    // The element's record passed every check on its trial, which no zone or area record
    // changes: the records along are written only now, whole or not at all, so that a
    // refusal of either leaves the store as it was.
    if (!along.isEmpty() && !addEntities(along, refusal))
        return false;
    // A record that changes nothing writes nothing, so an unchanged OK leaves nothing to save;
    // the data names the element now, as a write would have it.
    if (trial->toJson() == stored->toJson()) {
        placeholders.remove(stored);
        return true;
    }
    if (!stored->fromJson(record))
        return refuse(notKept(stored->displayName(), tr("it does not fit the installation")));
    return true;
}

bool EntityManager::placesAt(const QJsonArray &records, const QString &address) const
{
    for (const QJsonValue &value : records) {
        QString fault;
        const std::unique_ptr<Entity> e = editorRecord(value.toObject(), &fault);
        if (e && e->getSource() == address)
            return true;
    }
    return false;
}

QString EntityManager::recordFault(const Entity &record) const
{
    // A description the element does not keep is refused, as its setter does.
    if (const QString fault = record.descriptionFault(); !fault.isEmpty())
        return fault;
    if (const QString reason = record.invalidReason(); !reason.isEmpty())
        return notKept(record.displayName(), reason);
    // A group's members are checked here as the window adds one: a merge would add them past
    // the limits, and a member naming nothing would be saved and not read back.
    if (record.getType() == Defines::GROUP)
        return groupRecordFault(static_cast<const Group &>(record));
    return QString();
}

std::unique_ptr<Entity> EntityManager::editorRecord(const QJsonObject &object, QString *fault) const
{
    const Defines::EntityType type = getTypeFromJson(object);
    std::unique_ptr<Entity> e(newEntity(type, Json(object)));
    if (!e) {
        *fault = tr("The record names no kind of element.");
        return nullptr;
    }
    // An editor names the panel of a device or zone it writes: without this the element
    // would land in panel 0, over the one with the same number there.
    const QJsonValue panel = object.value(QLatin1String("panel"));
    if ((type == Defines::DEVICE || type == Defines::ZONE) && panel.isDouble())
        e->placeInPanel(panel.toInt());
    *fault = recordFault(*e);
    if (!fault->isEmpty())
        return nullptr;
    return e;
}

bool EntityManager::changesNothing(const Entity &stored, const Json &record)
{
    std::unique_ptr<Entity> trial(stored.clone());
    return trial->fromJson(record) && trial->toJson() == stored.toJson();
}

bool EntityManager::storeRecord(std::unique_ptr<Entity> record, QString *fault)
{
    if (Entity *stored = findStored(record.get()); stored && changesNothing(*stored, record->toJson())) {
        // The data names the element now, as a merge would have it: it is no placeholder any more.
        placeholders.remove(stored);
        return true;
    }
    const QString name = record->displayName();
    // An editor's move keeps the zone or area it leaves: only a read drops one the store made.
    const QScopedValueRollback<bool> edit(editing, true);
    if (!adopt(record.release())) {
        *fault = notKept(name, tr("it does not fit the installation"));
        return false;
    }
    return true;
}

bool EntityManager::storeRecords(const QJsonArray &records, QString *fault)
{
    for (const QJsonValue &value : records) {
        std::unique_ptr<Entity> e = editorRecord(value.toObject(), fault);
        if (!e || !storeRecord(std::move(e), fault))
            return false;
    }
    return true;
}

bool EntityManager::addEntities(const QJsonArray &records, QString *refusal)
{
    const auto refuse = [refusal](const QString &reason) {
        return refuseRecord("EntityManager::addEntities", reason, refusal);
    };
    if (refusal)
        refusal->clear();
    const ChangeBatch batch(this);
    QString fault;
    // Each record is checked against the store with the records before it applied, on a copy
    // of the store, and the store is written only once the whole batch has passed: two records
    // that each keep to a limit may pass it together (one member put in too many groups, one
    // group given twice past its size), and a refused record must leave none written.
    if (records.size() > 1) {
        EntityManager trial;
        const auto cleared = qScopeGuard([&trial] { trial.clear(); });
        copyInto(trial);
        if (!trial.storeRecords(records, &fault))
            return refuse(fault);
        // What a save or a reopening would refuse is refused here, unless the store holds it
        // already.
        if (fault = trial.documentFault(); !fault.isEmpty() && documentFault().isEmpty())
            return refuse(fault);
    }
    // The copy took every record: the store, in the same state, takes them the same way.
    if (!storeRecords(records, &fault))
        return refuse(fault);
    return true;
}
