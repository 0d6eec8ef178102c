// Change tracking: keeps the maps and indexes in step with what stored elements signal.
#include "entities/entitymanager.h"

#include <QDebug>
#include <QJsonArray>
#include <QSignalBlocker>

#include <utility>

#include "entities/area.h"
#include "entities/device.h"
#include "entities/group.h"
#include "entities/loop.h"
#include "entities/zone.h"


// Batches nest: only the last one to close may emit dataChanged.
EntityManager::ChangeBatch::ChangeBatch(EntityManager *store) : store(store)
{
    ++store->openBatches;
}

EntityManager::ChangeBatch::~ChangeBatch()
{
    // std::exchange clears changeHeld as it is tested, so dataChanged is emitted once for
    // everything held while batches were open, and a later batch starts with nothing held.
    if (--store->openBatches == 0 && std::exchange(store->changeHeld, false))
        emit store->dataChanged();
}

void EntityManager::trackChange(Entity *e, Entity::ChangeType type, const QVariant &oldValue)
{
    // An element's one change may make others (the zone it names, the loop it moves to, its
    // memberships re-keyed): told as one.
    const ChangeBatch batch(this);
    // Changes that can alter keys, indexes or memberships bump shapeRevision; flag, description
    // and class edits leave the shape as it was.
    if (type != Entity::FlagsChanged && type != Entity::DescriptionChanged && type != Entity::ClassChanged)
        ++shapeRevision;
    if (type != Entity::FlagsChanged) {
        switch (e->getType()) {
        case Defines::DEVICE:
            // A refused move returns before entityChanged and dataChanged: the device was put
            // back, so nothing is told.
            if (type == Entity::ZoneChanged)
                trackDeviceZone(static_cast<Device *>(e), oldValue.toInt());
            else if (type == Entity::LoopChanged
                     && !trackDeviceMove(static_cast<Device *>(e), oldValue.toInt(), e->getId()))
                return;
            else if (type == Entity::AddressChanged
                     && !trackDeviceMove(static_cast<Device *>(e), oldValue.toList().value(0).toInt(),
                                         oldValue.toList().value(1).toInt() - 1))
                return;
            // AddressChanged carries the old [loop, address] with a 1-based address, e.g. [2, 5]
            // gives loop 2 and id 4.
            break;
        case Defines::ZONE:
            if (type == Entity::AreaChanged)
                trackZoneArea(static_cast<Zone *>(e), oldValue.toInt());
            break;
        case Defines::GROUP:
            // Every change but flags reaches trackGroupMember; it acts only on added or removed
            // members.
            trackGroupMember(static_cast<Group *>(e), type, oldValue);
            break;
        default:
            break;
        }
    }
    emit entityChanged(e->getSource(), type, oldValue);
    // A simulation lights and clears the active bit, which is never saved: views follow it,
    // the installation stays unchanged.
    constexpr quint32 runState = quint32(1) << Entity::activeBit;
    // XOR finds the bits that changed, with the run bit masked out: old 0x1 and new 0x1 plus the
    // run bit give 0, so views hear entityChanged but no dataChanged.
    if (type == Entity::FlagsChanged && ((quint32(oldValue.toInt()) ^ e->getFlags()) & ~runState) == 0)
        return;
    signalDataChanged();
}

void EntityManager::trackDeviceZone(Device *d, int oldZone)
{
    // A device without an id keys the zone index as -1.
    const int key = d->getId() == -1 ? -1 : deviceKey(d->getPanel(), d->getLoop(), d->getId());
    zoneIndex.remove(zoneKey(d->getPanel(), oldZone), key);
    insertUnique(zoneIndex, zoneKey(d->getPanel(), d->getZone()), key);
    // A zone number the device names but the panel lacks gets an untitled placeholder zone in area
    // 0.
    if (isIdFree(Defines::ZONE, d->getZone(), d->getPanel(), 0))
        adoptPlaceholder(new Zone(d->getZone(), QString(), 0, 1, d->getPanel()));
}

bool EntityManager::trackDeviceMove(Device *d, int oldLoop, int oldId)
{
    const int p = d->getPanel();
    const int i = d->getId();
    const int l = d->getLoop();
    const int oldKey = deviceKey(p, oldLoop, oldId);
    const int newKey = deviceKey(p, l, i);
    Entity *occupant = devices.value(newKey);
    // Range and occupancy are checked before any index is touched; the device's own key counts as
    // free.
    if (l < 0 || l > MaxLoopId || i < 0 || i > MaxDeviceId || (occupant && occupant != d)) {
        // Re-keying would overwrite another device or alias another panel's key: the move is
        // undone quietly and the store keeps the device where it was.
        qWarning() << Q_FUNC_INFO << "address change refused for" << d->getSource() << "from loop" << oldLoop
                   << "address" << oldId + 1;
        // Blocked so restoring the old address does not come back through trackChange.
        const QSignalBlocker blocker(d);
        QJsonObject back;
        back.insert(QStringLiteral("address"), QJsonArray{oldLoop, oldId + 1});
        d->fromJson(Json(back));
        return false;
    }

    loopIndex.remove(loopKey(p, oldLoop), oldKey);
    insertUnique(loopIndex, loopKey(p, l), newKey);
    devices.remove(oldKey);
    devices.insert(newKey, d);
    // A move keeps the zone, so only the device key changes under it.
    zoneIndex.remove(zoneKey(p, d->getZone()), oldKey);
    insertUnique(zoneIndex, zoneKey(p, d->getZone()), newKey);

    // Built as Group::memberText builds member texts, so groupIndex finds every group holding the
    // device under its old address.
    const QString oldText = EntitySource(Defines::DEVICE, oldId + 1, p, oldLoop).toString(true, false, true, false);
    const QString newText = EntitySource(Defines::DEVICE, i + 1, p, l).toString(true, false, true, false);
    const EntitySource oldSource(oldText);
    const EntitySource newSource(newText);
    for (int groupId : groupIndex.values(oldText)) {
        if (Group *g = getGroup(groupId)) {
            g->remove(oldSource);
            g->append(newSource);
        }
    }
    // Moving onto a loop the panel does not hold yet creates that loop.
    if (!getLoop(p, l))
        adopt(new Loop(l, p));
    // The rules naming the device follow it as its memberships do; they listen here.
    emit entityMoved(oldText, newText);
    return true;
}

void EntityManager::trackZoneArea(Zone *z, int oldArea)
{
    // The area index is keyed by area number alone, holding zone keys of any panel.
    const int key = zoneKey(z->getPanel(), z->getId());
    areaIndex.remove(oldArea, key);
    insertUnique(areaIndex, z->getArea(), key);
    // An area the zone names but the store lacks gets an untitled placeholder.
    if (!areas.contains(z->getArea()))
        adoptPlaceholder(new Area(z->getArea(), QString(), 1));
}

void EntityManager::trackGroupMember(Group *g, Entity::ChangeType type, const QVariant &oldValue)
{
    QString text = oldValue.toString();
    text.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    // Any other change type leaves the group index as it is.
    if (type == Entity::MembersAdded) {
        insertUnique(groupIndex, text, g->getId());
    } else if (type == Entity::MemberRemoved) {
        groupIndex.remove(text, g->getId());
    }
}
