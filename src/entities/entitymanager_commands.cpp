// Panel transfer: the upload command list built from the store, and the download answers read
// back into it.
#include "entities/entitymanager.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonArray>

#include "comm/commandcatalogue.h"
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
    bool result = true;
    const QList<Json> replies = command->getResponses();
    for (qsizetype at = 0; at < replies.size(); ++at) {
        const Json &reply = replies.at(at);
        const QJsonObject object = reply.object();
        // An answer holds one element's record under its kind's key; panels do not come this way.
        const Defines::EntityType type = getTypeFromJson(object);
        const QString key = type == Defines::DEVICE ? QStringLiteral("device") : EntitySource::kindKeys.value(type - 1);
        // The closing answer of a read holds no element: alone, it is an empty table. Any other
        // answer is an element's, or the download would go on without what it brought.
        if (isClosingAnswer(object))
            continue;
        const bool closesOthers = at > 0 && at == replies.size() - 1;
        // A record that is no object, or one without its own number, would be read as element 0
        // and overwrite it.
        const QJsonValue record = object.value(key);
        QString refusal;
        const bool noElement = type == Defines::NONE || type == Defines::PANEL || type == Defines::LOOP;
        if (closesOthers)
            refusal = QStringLiteral("the closing answer carries more than the count of answers");
        else if (noElement)
            refusal = QStringLiteral("it holds no device, zone, area, group or virtual module");
        else {
            if (!record.isObject())
                refusal = QStringLiteral("the \"%1\" record is no object").arg(key);
            else if (type != Defines::DEVICE
                     && (record.toObject().value(key).isUndefined() || record.toObject().value(key).isNull()))
                refusal = QStringLiteral("the \"%1\" record carries no number").arg(key);
        }
        if (!refusal.isEmpty()) {
            qWarning().noquote() << Q_FUNC_INFO << "answer not stored:" << refusal << reply.toString();
            if (noElement || closesOthers)
                noteRefusal(tr("An answer of the panel cannot be kept: %1 (keys: %2).")
                                .arg(refusal, object.keys().join(QStringLiteral(", "))));
            else
                noteRefusal(tr("A \"%1\" answer of the panel cannot be kept: %2.").arg(key, refusal));
            result = false;
            continue;
        }
        Entity *e = type == Defines::GROUP ? new Group(record.toObject(), panel)
                                           : newEntity(type, Json(record.toObject()));
        if (e && (type == Defines::DEVICE || type == Defines::ZONE))
            e->placeInPanel(panel);
        if (!e) {
            result = false;
            continue;
        }
        // An answer whose element does not fit (a number out of range, a short address) is
        // not stored, and the download does not report success.
        if (!adoptRead(e)) {
            qWarning().noquote() << Q_FUNC_INFO << "answer not stored:" << reply.toString();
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
        if (key.isEmpty() || !block.isObject()) {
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

bool EntityManager::isClosingAnswer(const QJsonObject &object)
{
    // "ack" closes a read; "bulk" counts the answers before it, "answer" names the command.
    static const QStringList replyKeys{QStringLiteral("ack"), QStringLiteral("bulk"), QStringLiteral("answer"),
                                       QStringLiteral("seq")};
    if (!object.contains(QLatin1String("ack")))
        return false;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!replyKeys.contains(it.key()))
            return false;
    }
    return true;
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

bool EntityManager::addEntity(const QJsonObject &object)
{
    const Defines::EntityType type = getTypeFromJson(object);
    Entity *e = newEntity(type, Json(object));
    if (!e)
        return false;
    // The editors' way in: a description the element does not keep is refused, as its setter does.
    if (const QString fault = e->descriptionFault(); !fault.isEmpty()) {
        qWarning().noquote() << Q_FUNC_INFO << "refused:" << fault;
        delete e;
        return false;
    }
    // An editor names the panel of a device or zone it writes: without this the element
    // would land in panel 0, over the one with the same number there.
    const QJsonValue panel = object.value(QLatin1String("panel"));
    if ((type == Defines::DEVICE || type == Defines::ZONE) && panel.isDouble())
        e->placeInPanel(panel.toInt());
    return adopt(e);
}
