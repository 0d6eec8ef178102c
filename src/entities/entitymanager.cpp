/*
 * Implements the single store of every installation element. Each kind sits in an int-keyed map,
 * and devices, zones and loops use packed keys that begin with their panel. Multi-valued indexes
 * link loops and zones to device keys, areas to zone keys, and member source texts to group ids,
 * and the lookups resolve those back through the maps. addEntityImpl refuses unsound elements,
 * merges an element whose key is taken into the stored one, or stores a new one and creates any
 * missing loop, zone, area, panel or facility. It then connects trackChanges so later edits reach
 * the indexes. Removal unlinks an element from maps, indexes and groups before deleting it. Zones
 * and areas the store made for itself are placeholders and go away once unused. shapeRevision
 * rises on every add, merge, removal and clear.
 */
#include "entities/entitymanager.h"

#include <QDebug>
#include <QHash>
#include <QMetaEnum>
#include <QMetaMethod>
#include <QScopeGuard>

#include <algorithm>

#include "core/documentway.h"
#include "entities/area.h"
#include "entities/device.h"
#include "entities/facility.h"
#include "entities/group.h"
#include "entities/loop.h"
#include "entities/panel.h"
#include "entities/vmodule.h"
#include "entities/zone.h"

namespace {

bool inRange(int value, int max)
{
    // Both ends are included: 0 to max.
    return value >= 0 && value <= max;
}

// Keys whose element is no longer in the map are skipped, so the result can be shorter than keys.
// Sorting the packed keys yields the elements in key order.
QList<Entity *> resolve(const QMap<int, Entity *> &map, QList<int> keys, bool sorted)
{
    if (sorted)
        std::sort(keys.begin(), keys.end());
    QList<Entity *> result;
    result.reserve(keys.size());
    for (int key : keys) {
        if (Entity *e = map.value(key))
            result.append(e);
    }
    return result;
}

// The elements keyed from first to last: the keys of one panel's zones, or loops, form one
// contiguous range.
QList<Entity *> keyRange(const QMap<int, Entity *> &map, int first, int last)
{
    QList<Entity *> result;
    // Relies on QMap's key order: lowerBound finds the first key, and the walk stops past last.
    for (auto it = map.lowerBound(first); it != map.cend() && it.key() <= last; ++it)
        result.append(it.value());
    return result;
}

// What an index keyed by (panel, number) lists under one bare number on every panel.
QList<int> onEveryPanel(const KeyIndex &index, int (*keyOf)(int panel, int number), int number)
{
    // A bare loop or zone number is turned into one key for each panel, so devices with that
    // number on any panel are listed together.
    QList<int> keys;
    for (int panel = 0; panel < Defines::MAX_PANELS; ++panel)
        keys += index.values(keyOf(panel, number));
    return keys;
}

} // namespace

EntityManager *EntityManager::instance()
{
    // Created on first use and never destroyed: elements and models keep pointers to it.
    static EntityManager *store = new EntityManager();
    return store;
}

EntityManager::EntityManager(QObject *parent) : QObject(parent) {}

EntityManager::~EntityManager() = default;

// ---------------------------------------------------------------------------------------
// Lookups

Entity *EntityManager::getEntity(const EntitySource &src) const
{
    // Zones and loops are range-checked inside their getters. Areas, groups, panels and virtual
    // modules are looked up by their plain id, where a missing key gives null.
    switch (src.type) {
    case Defines::DEVICE:
        // A number outside its range would name another device's key.
        if (!inRange(src.panel, MaxPanelId) || !inRange(src.loop, MaxLoopId) || !inRange(src.id - 1, MaxDeviceId))
            return nullptr;
        return devices.value(deviceKey(src.panel, src.loop, src.id - 1));
    case Defines::ZONE:
        return getZone(src.panel, src.id);
    case Defines::AREA:
        return getArea(src.id);
    case Defines::GROUP:
        return getGroup(src.id);
    case Defines::LOOP:
        return getLoop(src.panel, src.id);
    case Defines::PANEL:
        return getPanel(src.id);
    case Defines::VIRTUAL_MODULE:
        return vmodules.value(src.id);
    case Defines::FACILITY:
        return facility;
    default:
        return nullptr;
    }
}

Entity *EntityManager::getEntity(const QString &source) const
{
    // The text is parsed into an EntitySource; text that names no kind falls to the default case
    // and gives null.
    return getEntity(EntitySource(source));
}

Area *EntityManager::getArea(int id) const
{
    return static_cast<Area *>(areas.value(id));
}

Group *EntityManager::getGroup(int id) const
{
    return static_cast<Group *>(groups.value(id));
}

Loop *EntityManager::getLoop(int panel, int id) const
{
    // A number outside its range would name another panel's loop.
    if (!inRange(panel, MaxPanelId) || !inRange(id, MaxLoopId))
        return nullptr;
    return static_cast<Loop *>(loops.value(loopKey(panel, id)));
}

Panel *EntityManager::getPanel(int id) const
{
    return static_cast<Panel *>(panels.value(id));
}

Zone *EntityManager::getZone(int panel, int id) const
{
    if (!inRange(panel, MaxPanelId) || !inRange(id, MaxZoneId))
        return nullptr;
    return static_cast<Zone *>(zones.value(zoneKey(panel, id)));
}

Facility *EntityManager::getFacility() const
{
    return facility;
}

// Each list comes in key order; for devices, zones and loops that is by panel first.
QList<Entity *> EntityManager::getDevices() const { return devices.values(); }
QList<Entity *> EntityManager::getZones() const { return zones.values(); }
QList<Entity *> EntityManager::getAreas() const { return areas.values(); }
QList<Entity *> EntityManager::getPanels() const { return panels.values(); }
QList<Entity *> EntityManager::getLoops() const { return loops.values(); }
QList<Entity *> EntityManager::getGroups() const { return groups.values(); }
QList<Entity *> EntityManager::getVModules() const { return vmodules.values(); }

QList<Entity *> EntityManager::getDevicesOfLoop(int loop, bool sorted) const
{
    if (!inRange(loop, MaxLoopId))
        return {};
    // For example, loop 2 lists the devices of loop 2 on every panel, in index order unless sorted
    // is set.
    return resolve(devices, onEveryPanel(loopIndex, loopKey, loop), sorted);
}

QList<Entity *> EntityManager::getDevicesOfZone(int zone, bool sorted) const
{
    if (!inRange(zone, MaxZoneId))
        return {};
    return resolve(devices, onEveryPanel(zoneIndex, zoneKey, zone), sorted);
}

QList<Entity *> EntityManager::getDevicesOfPanelZone(int panel, int zone) const
{
    if (!inRange(panel, MaxPanelId) || !inRange(zone, MaxZoneId))
        return {};
    // Only one panel's zone, and always sorted by device key.
    return resolve(devices, zoneIndex.values(zoneKey(panel, zone)), true);
}

QList<Entity *> EntityManager::getZonesOfArea(int area, bool sorted) const
{
    // Area ids are not range-checked: an id with no entry gives an empty list.
    return resolve(zones, areaIndex.values(area), sorted);
}

QList<Entity *> EntityManager::getZonesOfPanel(int panel) const
{
    if (!inRange(panel, MaxPanelId))
        return {};
    return keyRange(zones, zoneKey(panel, 0), zoneKey(panel, MaxZoneId));
}

QList<Entity *> EntityManager::getLoopsOfPanel(int panel) const
{
    if (!inRange(panel, MaxPanelId))
        return {};
    return keyRange(loops, loopKey(panel, 0), loopKey(panel, MaxLoopId));
}

QList<int> EntityManager::getLoopNumbers() const
{
    QList<int> numbers;
    // Only loops with at least one device in the index count; numbers are merged across panels and
    // sorted. A loop element holding no device is not listed.
    for (int key : loopIndex.uniqueKeys()) {
        const int loop = loopOfKey(key);
        if (!numbers.contains(loop))
            numbers.append(loop);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

QList<int> EntityManager::getPanelNumbers() const
{
    QList<int> numbers = panels.keys();
    // A device keeps its panel's number even when the panel element is gone.
    for (int panel = 0; panel <= MaxPanelId; ++panel) {
        const auto it = devices.lowerBound(deviceKey(panel, 0, 0));
        if (it != devices.cend() && it.key() <= deviceKey(panel, MaxLoopId, MaxDeviceId) && !numbers.contains(panel))
            numbers.append(panel);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

QList<int> EntityManager::getLoopNumbers(int panel) const
{
    QList<int> numbers;
    if (!inRange(panel, MaxPanelId))
        return numbers;
    // Ascending loop numbers of this panel, each listed only if the index holds one of its
    // devices.
    for (int loop = 0; loop <= MaxLoopId; ++loop) {
        if (loopIndex.contains(loopKey(panel, loop)))
            numbers.append(loop);
    }
    return numbers;
}

QList<int> EntityManager::deviceKeysOf(int panel, int loop) const
{
    if (!inRange(panel, MaxPanelId) || !inRange(loop, MaxLoopId))
        return {};
    // Device keys in the order the index gives them; callers sort when they need to.
    return loopIndex.values(loopKey(panel, loop));
}

QList<Entity *> EntityManager::getDevicesOfPanelLoop(int panel, int loop) const
{
    return resolve(devices, deviceKeysOf(panel, loop), true);
}

int EntityManager::getDeviceCount(int panel, int loop) const
{
    return int(deviceKeysOf(panel, loop).size());
}

QList<int> EntityManager::getGroupsOfEntity(const QString &source, bool sorted) const
{
    // Matched on the exact source text that the groups list as members.
    QList<int> ids = groupIndex.values(source);
    if (sorted)
        std::sort(ids.begin(), ids.end());
    return ids;
}

QList<Entity *> EntityManager::getGroupsContaining(const QString &source) const
{
    QList<Entity *> result;
    // A group id with no stored group adds a null entry; activate skips nulls.
    for (int id : getGroupsOfEntity(source, false))
        result.append(groups.value(id));
    return result;
}

QList<Entity *> EntityManager::getChildren(Entity *e) const
{
    if (!e)
        return {};
    // A panel's children are its zones, not its loops; the facility's are the panels. Devices and
    // virtual modules have none.
    switch (e->getType()) {
    case Defines::ZONE:
        return getDevicesOfPanelZone(e->getPanel(), e->getId());
    case Defines::AREA:
        return getZonesOfArea(e->getId(), true);
    case Defines::GROUP:
        return static_cast<Group *>(e)->getEntities();
    case Defines::LOOP:
        return getDevicesOfPanelLoop(e->getPanel(), e->getId());
    case Defines::PANEL:
        return getZonesOfPanel(e->getId());
    case Defines::FACILITY:
        return getPanels();
    default:
        return {};
    }
}

QList<Entity *> EntityManager::getParents(Entity *e) const
{
    QList<Entity *> result;
    if (!e)
        return result;
    // Containers come first (zone and loop, or area and panel), then every group listing the
    // element.
    switch (e->getType()) {
    case Defines::DEVICE: {
        auto *d = static_cast<Device *>(e);
        if (Entity *zone = getZone(d->getPanel(), d->getZone()))
            result.append(zone);
        if (Entity *loop = getLoop(d->getPanel(), d->getLoop()))
            result.append(loop);
        result.append(getGroupsContaining(d->getSource()));
        break;
    }
    case Defines::ZONE: {
        auto *z = static_cast<Zone *>(e);
        if (Entity *area = getArea(z->getArea()))
            result.append(area);
        if (Entity *panel = getPanel(z->getPanel()))
            result.append(panel);
        result.append(getGroupsContaining(z->getSource()));
        break;
    }
    case Defines::AREA:
        result.append(getGroupsContaining(e->getSource()));
        break;
    case Defines::LOOP:
        if (Entity *panel = getPanel(e->getPanel()))
            result.append(panel);
        break;
    default:
        break;
    }
    return result;
}

int EntityManager::getCounter(Defines::EntityType type) const
{
    // -1 marks a type that has no map.
    switch (type) {
    case Defines::DEVICE:
        return int(devices.size());
    case Defines::ZONE:
        return int(zones.size());
    case Defines::AREA:
        return int(areas.size());
    case Defines::GROUP:
        return int(groups.size());
    case Defines::VIRTUAL_MODULE:
        return int(vmodules.size());
    case Defines::LOOP:
        return int(loops.size());
    case Defines::PANEL:
        return int(panels.size());
    case Defines::FACILITY:
        return facility ? 1 : 0;
    default:
        return -1;
    }
}

int EntityManager::lowestFreeKey(const QMap<int, Entity *> &map, int min, int top, int offset) const
{
    if (min < 0)
        return -1;
    if (min > top)
        return map.contains(offset + min) ? -1 : min;
    // Walk only the run of used keys that starts at min: no scan of the whole range.
    int n = min;
    // Walks the run of used keys that starts at min. For example, with offset+0, +1 and +2 used, n
    // stops at 3 and 3 is returned; a run reaching past top gives -1.
    for (auto it = map.lowerBound(offset + min); n <= top && it != map.cend() && it.key() == offset + n; ++it)
        ++n;
    return n <= top ? n : -1;
}

int EntityManager::getFreeId(Defines::EntityType type, int min, int panel, int loop) const
{
    // panel and loop matter only for the kinds keyed per panel; the offset is the first key of
    // that panel's, or that loop's, range.
    switch (type) {
    case Defines::DEVICE:
        if (!inRange(panel, MaxPanelId) || !inRange(loop, MaxLoopId))
            return -1;
        return lowestFreeKey(devices, min, MaxDeviceId, deviceKey(panel, loop, 0));
    case Defines::ZONE:
        if (!inRange(panel, MaxPanelId))
            return -1;
        return lowestFreeKey(zones, min, MaxZoneId, zoneKey(panel, 0));
    case Defines::AREA:
        return lowestFreeKey(areas, min, MaxAreaId, 0);
    case Defines::GROUP:
        return lowestFreeKey(groups, min, MaxGroupId, 0);
    case Defines::VIRTUAL_MODULE:
        return lowestFreeKey(vmodules, min, MaxVModuleId, 0);
    case Defines::LOOP:
        if (!inRange(panel, MaxPanelId))
            return -1;
        return lowestFreeKey(loops, min, MaxLoopId, loopKey(panel, 0));
    default:
        return -1;
    }
}

bool EntityManager::isIdFree(Defines::EntityType type, int id, int panel, int loop) const
{
    switch (type) {
    case Defines::DEVICE:
        // No element can hold a number outside its range, and its key would be another's.
        if (!inRange(id, MaxDeviceId) || !inRange(panel, MaxPanelId) || !inRange(loop, MaxLoopId))
            return true;
        return !devices.contains(deviceKey(panel, loop, id));
    case Defines::ZONE:
        if (!inRange(id, MaxZoneId) || !inRange(panel, MaxPanelId))
            return true;
        return !zones.contains(zoneKey(panel, id));
    case Defines::AREA:
        return !areas.contains(id);
    case Defines::GROUP:
        return !groups.contains(id);
    case Defines::VIRTUAL_MODULE:
        return !vmodules.contains(id);
    case Defines::LOOP:
        if (!inRange(id, MaxLoopId) || !inRange(panel, MaxPanelId))
            return true;
        return !loops.contains(loopKey(panel, id));
    default:
        return true;
    }
}

// ---------------------------------------------------------------------------------------
// Changes

Entity *EntityManager::createEntity(Defines::EntityType type)
{
    // Each new element carries its kind's defaults and no parent, and the caller owns it.
    switch (type) {
    case Defines::DEVICE:
        return new Device();
    case Defines::ZONE:
        return new Zone();
    case Defines::AREA:
        return new Area();
    case Defines::GROUP:
        return new Group();
    case Defines::VIRTUAL_MODULE:
        return new VModule();
    case Defines::LOOP:
        return new Loop();
    case Defines::PANEL:
        return new Panel(true);
    case Defines::FACILITY:
        return new Facility();
    default:
        return nullptr;
    }
}

// The match is by key, not by pointer: the result can be another object at the same key. isStored
// compares identity.
Entity *EntityManager::findStored(const Entity *e) const
{
    if (!e)
        return nullptr;
    switch (e->getType()) {
    case Defines::DEVICE: {
        auto *d = static_cast<const Device *>(e);
        return devices.value(deviceKey(d->getPanel(), d->getLoop(), d->getId()));
    }
    case Defines::ZONE:
        return zones.value(zoneKey(e->getPanel(), e->getId()));
    case Defines::AREA:
        return areas.value(e->getId());
    case Defines::GROUP:
        return groups.value(e->getId());
    case Defines::VIRTUAL_MODULE:
        return vmodules.value(e->getId());
    case Defines::LOOP:
        return getLoop(e->getPanel(), e->getId());
    case Defines::PANEL:
        return panels.value(e->getId());
    case Defines::FACILITY:
        return facility;
    default:
        return nullptr;
    }
}

bool EntityManager::isStored(const Entity *e) const
{
    return e && findStored(e) == e;
}

// On a refusal e is neither stored nor deleted and stays the caller's. A merge deletes e, and an
// add hands it to the store.
bool EntityManager::addEntity(Entity *e, bool merge)
{
    bool result = false;
    addEntityImpl(e, merge, &result);
    return result;
}

bool EntityManager::adopt(Entity *e)
{
    bool result = false;
    // Unlike addEntity, the caller gives e up in every case: a refused element is deleted here.
    if (addEntityImpl(e, true, &result) == AddOutcome::Refused)
        delete e;
    return result;
}

QString EntityManager::givenTwice(const QString &name)
{
    return tr("%1 cannot be kept: it is given twice.").arg(name);
}

QString EntityManager::notKept(const QString &name, const QString &reason)
{
    return tr("%1 cannot be kept: %2.").arg(name, reason);
}

// readGiven holds the stored elements the current read has produced, so a second record at the
// same key is refused and deleted instead of merged.
bool EntityManager::adoptRead(Entity *e)
{
    // The second record of an element the read has already given would be blended into the
    // first: a read gives each element once.
    if (e && e->isValid()) {
        // Checked only for sound elements; an unsound one falls through to the refusal below with
        // its own reason.
        if (const Entity *stored = findStored(e); stored && readGiven.contains(stored)) {
            noteRefusal(givenTwice(e->displayName()));
            delete e;
            return false;
        }
    }
    bool result = false;
    // Taken before the add because a merge deletes e; the stored element it merged into is then
    // the one recorded.
    const Entity *given = e ? findStored(e) : nullptr;
    const AddOutcome outcome = addEntityImpl(e, true, &result);
    if (outcome != AddOutcome::Refused)
        readGiven.insert(outcome == AddOutcome::Added ? e : given);
    if (outcome == AddOutcome::Refused) {
        const QString reason = e->invalidReason();
        noteRefusal(notKept(e->displayName(), reason.isEmpty() ? tr("it does not fit the installation") : reason));
        delete e;
    }
    return result;
}

QString EntityManager::entryRefusal(const QString &key, const QString &path)
{
    return tr("%1 names no element an installation keeps.").arg(DocumentWay::entry(key, path));
}

bool EntityManager::adoptPlaceholder(Entity *e)
{
    // The address is kept before adopt, which may delete e. It is recorded only when adopt reports
    // success.
    const Entity *made = e;
    if (!adopt(e))
        return false;
    placeholders.insert(made);
    return true;
}

Entity *EntityManager::containerOf(const Entity *e) const
{
    // A device's container is its panel's zone and a zone's is its area; every other kind, or a
    // container that is missing, gives null.
    if (e->getType() == Defines::DEVICE) {
        const auto *d = static_cast<const Device *>(e);
        return getZone(d->getPanel(), d->getZone());
    }
    if (e->getType() == Defines::ZONE)
        return getArea(static_cast<const Zone *>(e)->getArea());
    return nullptr;
}

void EntityManager::dropUnusedPlaceholder(Entity *c)
{
    if (!placeholders.contains(c))
        return;
    // Kinds other than zone and area always count as used.
    bool used = true;
    if (c->getType() == Defines::ZONE)
        used = !getDevicesOfPanelZone(c->getPanel(), c->getId()).isEmpty();
    else if (c->getType() == Defines::AREA)
        used = areaIndex.contains(c->getId());
    if (used)
        return;
    // A placeholder kept while editing, or because a group lists it, stops being a placeholder, so
    // it is never dropped later.
    if (editing || groupIndex.contains(c->getSource())) {
        placeholders.remove(c);
        return;
    }
    // Taken before the removal deletes c; the outer container is checked next. For example, a
    // placeholder area left empty by dropping its last zone goes too.
    Entity *outer = containerOf(c);
    removeEntity(c, false, false);
    if (outer)
        dropUnusedPlaceholder(outer);
}

EntityManager::AddOutcome EntityManager::addEntityImpl(Entity *e, bool merge, bool *result)
{
    // With the containers and the facility it makes, or every field a merge writes: one change.
    const ChangeBatch batch(this);
    *result = false;
    if (!e)
        return AddOutcome::Refused;
    // Numbers out of range would land on another element's key: such an element is not stored.
    const QString reason = e->invalidReason();
    if (!reason.isEmpty()) {
        qWarning() << Q_FUNC_INFO << "refused" << e->getSource() << reason;
        return AddOutcome::Refused;
    }

    // The element's own key finds what its source text names, without parsing the text.
    if (Entity *stored = findStored(e)) {
        if (!merge || stored == e)
            return AddOutcome::Refused;
        // The data names the element now: it is no placeholder any more.
        placeholders.remove(stored);
        // Taken before the merge so that a move to another zone or area can be detected and the
        // container left behind can be dropped.
        Entity *formerContainer = containerOf(stored);
        *result = stored->fromJson(e->toJson());
        ++shapeRevision;
        delete e;
        if (formerContainer && formerContainer != containerOf(stored))
            dropUnusedPlaceholder(formerContainer);
        return AddOutcome::Merged;
    }

    // May call adopt for missing containers, each of which re-enters addEntityImpl inside the same
    // batch.
    storeEntity(e, result);
    ++shapeRevision;
    // The first element stored also creates an empty facility. Its own adopt stores it, so this
    // does not repeat.
    if (!facility)
        adopt(new Facility(0, QString()));
    // storeEntity fails only for a type with no map; e is then not stored and stays with the
    // caller's refusal handling.
    if (!*result)
        return AddOutcome::Refused;

    // Connected only after storing, so changes made while storing, such as a panel's default name,
    // are not tracked.
    trackChanges(e);
    // The source text costs more than the rest of an add: it is made only for a listener.
    static const QMetaMethod addedSignal = QMetaMethod::fromSignal(&EntityManager::entityAdded);
    if (isSignalConnected(addedSignal))
        emit entityAdded(e->getSource());
    signalDataChanged();
    return AddOutcome::Added;
}


void EntityManager::trackChanges(Entity *e)
{
    // Direct: the change is indexed inside the setter, on the one thread working on the store,
    // so no queued call can outlive the element or replay a change twice. The store is asked
    // at each change: a staged element is tracked by the store it ends up in, one handed over
    // for deletion by none.
    connect(e, &Entity::entityChanged,
            [store = tracker, e](Entity::ChangeType type, const QVariant &oldValue) {
                if (EntityManager *owner = *store)
                    owner->trackChange(e, type, oldValue);
            });
}

void EntityManager::copyInto(EntityManager &into) const
{
    // Maps each original to its clone so the placeholder set can be rebuilt from the copies.
    QHash<const Entity *, Entity *> copies;
    using Kind = QMap<int, Entity *> EntityManager::*;
    for (Kind kind : {&EntityManager::devices, &EntityManager::zones, &EntityManager::areas, &EntityManager::panels,
                      &EntityManager::loops, &EntityManager::groups, &EntityManager::vmodules}) {
        // Appended in key order: each insert lands at the end of its map.
        for (auto it = (this->*kind).cbegin(); it != (this->*kind).cend(); ++it) {
            Entity *copy = it.value()->clone();
            copies.insert(it.value(), copy);
            (into.*kind).insert((into.*kind).cend(), it.key(), copy);
            into.trackChanges(copy);
        }
    }
    if (facility) {
        into.facility = static_cast<Facility *>(facility->clone());
        into.trackChanges(into.facility);
    }
    // The indexes hold only keys, ids and source texts, so they carry over unchanged.
    into.loopIndex = loopIndex;
    into.zoneIndex = zoneIndex;
    into.areaIndex = areaIndex;
    into.groupIndex = groupIndex;
    for (const Entity *placeholder : placeholders)
        into.placeholders.insert(copies.value(placeholder));
}

void EntityManager::storeEntity(Entity *e, bool *result)
{
    *result = true;
    // Containers are created before the index pairs are added, so the device's zone and loop exist
    // when the pairs are listed.
    switch (e->getType()) {
    case Defines::DEVICE: {
        auto *d = static_cast<Device *>(e);
        const int key = deviceKey(d->getPanel(), d->getLoop(), d->getId());
        devices.insert(key, d);
        if (!getLoop(d->getPanel(), d->getLoop()))
            adopt(new Loop(d->getLoop(), d->getPanel()));
        // The zone goes to the device's own panel, where getZone looks for it.
        if (!getZone(d->getPanel(), d->getZone()))
            adoptPlaceholder(new Zone(d->getZone(), QString(), 0, 1, d->getPanel()));
        // A new key cannot be listed yet: plain inserts keep a full loop linear to build.
        loopIndex.insert(loopKey(d->getPanel(), d->getLoop()), key);
        zoneIndex.insert(zoneKey(d->getPanel(), d->getZone()), key);
        break;
    }
    case Defines::ZONE: {
        auto *z = static_cast<Zone *>(e);
        const int key = zoneKey(z->getPanel(), z->getId());
        zones.insert(key, z);
        if (!areas.contains(z->getArea()))
            adoptPlaceholder(new Area(z->getArea(), QString(), 1));
        // A missing panel is made with flags 1 and is not a placeholder.
        if (!panels.contains(z->getPanel()))
            adopt(new Panel(z->getPanel(), QString(), 1));
        areaIndex.insert(z->getArea(), key);
        break;
    }
    case Defines::AREA:
        areas.insert(e->getId(), e);
        break;
    case Defines::VIRTUAL_MODULE:
        vmodules.insert(e->getId(), e);
        break;
    case Defines::LOOP:
        loops.insert(loopKey(e->getPanel(), e->getId()), e);
        break;
    case Defines::GROUP: {
        auto *g = static_cast<Group *>(e);
        groups.insert(g->getId(), g);
        for (const QString &member : g->getMemberSources())
            insertUnique(groupIndex, member, g->getId());
        break;
    }
    case Defines::PANEL:
        // An empty name becomes "Panel" plus the 1-based id: panel 0 is named "Panel 1".
        if (e->getDescription().isEmpty())
            e->setDescription(QStringLiteral("Panel %1").arg(e->getId() + 1));
        panels.insert(e->getId(), e);
        break;
    case Defines::FACILITY:
        facility = static_cast<Facility *>(e);
        break;
    default:
        *result = false;
        break;
    }
}

bool EntityManager::removable(Defines::EntityType type)
{
    // Types from DEVICE to PANEL in the enum's order, except the facility.
    return type != Defines::FACILITY && type >= Defines::DEVICE && type <= Defines::PANEL;
}

bool EntityManager::removeEntity(Entity *e, bool withChildren, bool withEmptyParent)
{
    if (!e)
        return false;
    // Taken now because e is deleted at the end and its source is needed for the signal and the
    // group cleanup.
    const QString source = e->getSource();
    const Defines::EntityType type = e->getType();
    if (!removable(type)) {
        qWarning() << Q_FUNC_INFO << "Entity type not supported:"
                   << QMetaEnum::fromType<Defines::EntityType>().valueToKey(type) << source;
        return false;
    }
    // Done before the stored check, so a pointer not held by the store is also forgotten by the
    // current read.
    readGiven.remove(e);
    // With everything it holds and the memberships it leaves: one change.
    const ChangeBatch batch(this);
    // Only the element the store holds is taken out and deleted; a foreign pointer stays the caller's.
    if (!isStored(e)) {
        qWarning() << Q_FUNC_INFO << "not stored:" << source;
        return false;
    }

    if (withChildren) {
        // Children go first, with withEmptyParent off, so a zone or loop is empty when it is
        // itself removed.
        for (Entity *child : heldForRemoval(e))
            removeEntity(child, true, false);
    }

    switch (type) {
    case Defines::DEVICE: {
        auto *d = static_cast<Device *>(e);
        const int key = deviceKey(d->getPanel(), d->getLoop(), d->getId());
        // The index pairs go before the map entry; both are keyed by the device's numbers as they
        // are now.
        loopIndex.remove(loopKey(d->getPanel(), d->getLoop()), key);
        zoneIndex.remove(zoneKey(d->getPanel(), d->getZone()), key);
        devices.remove(key);
        if (withEmptyParent) {
            Zone *zone = getZone(d->getPanel(), d->getZone());
            // Only the direct zone is checked; the zone's own removal is told not to climb to its
            // area.
            if (zone && getChildren(zone).isEmpty())
                removeEntity(zone, true, false);
        }
        break;
    }
    case Defines::ZONE: {
        auto *z = static_cast<Zone *>(e);
        areaIndex.remove(z->getArea(), zoneKey(z->getPanel(), z->getId()));
        zones.remove(zoneKey(z->getPanel(), z->getId()));
        if (withEmptyParent) {
            Area *area = getArea(z->getArea());
            if (area && getChildren(area).isEmpty())
                removeEntity(area, true, false);
        }
        break;
    }
    case Defines::AREA:
        areas.remove(e->getId());
        break;
    case Defines::GROUP: {
        auto *g = static_cast<Group *>(e);
        for (const QString &member : g->getMemberSources())
            groupIndex.remove(member, g->getId());
        groups.remove(g->getId());
        break;
    }
    case Defines::VIRTUAL_MODULE:
        vmodules.remove(e->getId());
        break;
    case Defines::LOOP:
        loops.remove(loopKey(e->getPanel(), e->getId()));
        break;
    case Defines::PANEL:
        panels.remove(e->getId());
        break;
    default:
        break;
    }

    // Groups that list the element lose it; their MemberRemoved drops the index pair.
    const EntitySource member(source);
    // Each group is looked up by id; a member list may name the same source only once per group
    // (insertUnique).
    for (int groupId : groupIndex.values(source)) {
        if (Group *g = getGroup(groupId))
            g->remove(member);
    }
    groupIndex.remove(source);

    ++shapeRevision;
    emit entityRemoved(source);
    signalDataChanged();
    // Forgotten before deletion, so no placeholder pointer outlives its element.
    placeholders.remove(e);
    delete e;
    return true;
}

QList<Entity *> EntityManager::heldForRemoval(Entity *e) const
{
    // Only kinds that hold other elements list anything. For a panel the order is devices, then
    // loops, then zones, so each container is empty when its turn comes.
    switch (e->getType()) {
    case Defines::ZONE:
        return getDevicesOfPanelZone(e->getPanel(), e->getId());
    case Defines::AREA:
        return getZonesOfArea(e->getId(), false);
    case Defines::LOOP:
        return getDevicesOfPanelLoop(e->getPanel(), e->getId());
    case Defines::PANEL: {
        const int panel = e->getId();
        QList<Entity *> held;
        for (int number : getLoopNumbers(panel))
            held += getDevicesOfPanelLoop(panel, number);
        return held + getLoopsOfPanel(panel) + getZonesOfPanel(panel);
    }
    default:
        return {};
    }
}

void EntityManager::collectRemoved(Entity *e, QSet<const Entity *> *removed) const
{
    // The set guards against visiting an element twice; a pointer the store does not hold is
    // skipped with everything under it.
    if (!e || !isStored(e) || removed->contains(e))
        return;
    removed->insert(e);
    for (Entity *child : heldForRemoval(e))
        collectRemoved(child, removed);
}

// Predicts what removing the selection would take, without removing anything.
QSet<const Entity *> EntityManager::removedWith(const QList<Entity *> &selection) const
{
    QSet<const Entity *> removed;
    for (Entity *e : selection)
        collectRemoved(e, &removed);
    QSet<int> touchedLoops;
    for (const Entity *e : std::as_const(removed)) {
        if (e->getType() == Defines::DEVICE)
            touchedLoops.insert(loopKey(e->getPanel(), static_cast<const Device *>(e)->getLoop()));
    }
    // A loop counts too when every device it lists is in the set. For example, if loop 3 holds
    // devices 0 and 1 and both are selected, loop 3 is added.
    for (int key : std::as_const(touchedLoops)) {
        Entity *loop = loops.value(key);
        if (!loop || removed.contains(loop))
            continue;
        const QList<int> held = deviceKeysOf(loop->getPanel(), loop->getId());
        const bool emptied = std::all_of(held.cbegin(), held.cend(),
                                         [&](int device) { return removed.contains(devices.value(device)); });
        if (emptied)
            removed.insert(loop);
    }
    return removed;
}

bool EntityManager::duplicateEntity(const QString &source, const QString &destination, int count,
                                    const QList<EntitySource> &namedElsewhere, QString *refusal)
{
    // One batch for every zone, area and device the copies add.
    const ChangeBatch batch(this);
    const EntitySource from(source);
    const EntitySource to(destination);
    QString fault;
    // Range checks come before any key is built. For example, with MaxLoopId 15, copying twice
    // onto loop 14 makes loops 14 and 15, while a copy onto loop 15 reaches loop 16 and is
    // refused.
    if (from.type != Defines::LOOP || count < 1 || !inRange(from.panel, MaxPanelId) || !inRange(from.id, MaxLoopId))
        fault = tr("The copy names no loop of the installation: nothing was copied.");
    // A copy goes onto its source's panel only; any other text (none, a device's address) would
    // read as loop 1 there.
    else if (to.type != Defines::LOOP || to.panel != from.panel)
        fault = tr("The copy names no loop of panel %1 to copy onto: nothing was copied.").arg(from.panel + 1);
    else if (getDeviceCount(from.panel, from.id) == 0)
        fault = tr("Loop %1 of panel %2 holds no devices: there is nothing to copy.").arg(from.id + 1).arg(from.panel + 1);
    // Every loop named before anything is written: a copy cut short would leave some loops
    // made and report the whole refused.
    for (int i = 0; fault.isEmpty() && i < count; ++i) {
        const int loop = to.id + i;
        if (!inRange(loop, MaxLoopId))
            fault = tr("Loop %1 is past the last loop of a panel, loop %2: nothing was copied.")
                        .arg(qint64(loop) + 1)
                        .arg(MaxLoopId + 1);
        // A copy merged into a loop that holds devices (the source itself among them) would
        // move those devices into the new zones and blank their descriptions.
        else if (getDeviceCount(from.panel, loop) > 0)
            fault = tr("Loop %1 of panel %2 already holds devices: nothing was copied.").arg(loop + 1).arg(from.panel + 1);
    }
    TakenNumbers taken;
    // Areas and zones that other data already names are kept out of the numbers the copies may
    // take.
    for (const EntitySource &named : namedElsewhere) {
        if (named.type == Defines::AREA)
            taken.areas.insert(named.id);
        else if (named.type == Defines::ZONE && inRange(named.panel, MaxPanelId) && inRange(named.id, MaxZoneId))
            taken.zoneKeys.insert(zoneKey(named.panel, named.id));
    }
    // What the copies need besides (a free area, zone numbers) is found on a copy of the store.
    if (fault.isEmpty()) {
        EntityManager trial;
        // The trial store owns its clones; the guard deletes them on every way out.
        const auto cleared = qScopeGuard([&trial] { trial.clear(); });
        copyInto(trial);
        for (int i = 0; fault.isEmpty() && i < count; ++i)
            fault = trial.copyLoop(from.panel, from.id, to.id + i, taken);
    }
    // Runs only when the trial made every copy, so the real store sees the same sequence of
    // numbers.
    for (int i = 0; fault.isEmpty() && i < count; ++i)
        fault = copyLoop(from.panel, from.id, to.id + i, taken);
    if (refusal)
        *refusal = fault;
    if (!fault.isEmpty())
        qWarning().noquote() << Q_FUNC_INFO << "refused:" << fault;
    return fault.isEmpty();
}

int EntityManager::lowestUntakenKey(const QMap<int, Entity *> &map, int min, int top, int offset,
                                    const QSet<int> &taken) const
{
    // Alternates between finding the next free key and testing it against taken. For example, with
    // zones 0 and 1 used and 2 taken, 2 is skipped and 3 is returned. taken holds full keys,
    // offset included.
    for (int n = min; n >= 0 && n <= top; ++n) {
        n = lowestFreeKey(map, n, top, offset);
        if (n == -1 || !taken.contains(offset + n))
            return n;
    }
    return -1;
}

QString EntityManager::copyLoop(int panel, int from, int loop, const TakenNumbers &taken)
{
    // One new area for every zone of this copy. Since it is created as a placeholder through the
    // zones, the next copy finds another one.
    const int freeArea = lowestUntakenKey(areas, 0, MaxAreaId, 0, taken.areas);
    if (freeArea == -1)
        return tr("No area is free for the copy of loop %1: nothing was copied.").arg(from + 1);
    // Each zone of the source loop gets its own new zone, the lowest free of the panel when its
    // first device is copied: a copy never merges into (and rewrites) a zone the installation
    // already has or a rule names, and takes the zones free below the highest one in use.
    QHash<int, int> newZoneOf;
    for (Entity *entity : getDevicesOfPanelLoop(panel, from)) {
        auto *d = static_cast<Device *>(entity);
        int z = newZoneOf.value(d->getZone(), -1);
        // First device of a source zone: its new zone takes the lowest number both free and not
        // taken.
        if (z == -1) {
            z = lowestUntakenKey(zones, 0, MaxZoneId, zoneKey(panel, 0), taken.zoneKeys);
            if (z == -1)
                return tr("No zone of panel %1 is free for the copy of loop %2: nothing was copied.")
                    .arg(panel + 1)
                    .arg(from + 1);
            newZoneOf.insert(d->getZone(), z);
        }
        const Zone *sourceZone = getZone(panel, d->getZone());
        // A device whose zone is gone copies as an enabled zone, as the store creates them.
        const int zoneFlags = sourceZone ? int(sourceZone->getFlags()) : 1;
        // The zone is adopted before the device, so the device finds its zone and no placeholder
        // is made. For a later device of the same source zone, zone z already exists and the same
        // record is merged into it. The device keeps its address and takes the new loop.
        if (!adopt(new Zone(z, QString(), freeArea, zoneFlags, panel))
            || !adopt(new Device(loop, d->getId(), d->getClass(), QString(), z, int(d->getFlags()), panel,
                                 d->getCtype(), QList<int>{0, 0})))
            return tr("%1 could not be copied to loop %2: nothing was copied.").arg(d->displayName()).arg(loop + 1);
    }
    return QString();
}

bool EntityManager::setEntityData(const QString &source, Entity::ChangeType type, const QVariant &value)
{
    Entity *e = getEntity(source);
    if (!e)
        return false;
    // Only description and flags can be set this way; any other change type returns false.
    switch (type) {
    case Entity::DescriptionChanged:
        return e->setDescription(value.toString());
    case Entity::FlagsChanged:
        // The flags word arrives as an int and is cast back to the 32-bit word.
        return e->setFlags(quint32(value.toInt()));
    default:
        return false;
    }
}

Group::GroupErrorCodes EntityManager::addEntityInGroup(int groupId, const QString &source)
{
    Group *g = getGroup(groupId);
    if (!g)
        return Group::NoExists;
    return joinGroup(g, EntitySource(source));
}

Group::GroupErrorCodes EntityManager::joinGroup(Group *group, const EntitySource &source) const
{
    // A member naming nothing would be saved, then dropped or refused when read back.
    if (!getEntity(source)) {
        qWarning().noquote() << Q_FUNC_INFO << "Error: no such element" << source.toString();
        return Group::NoElement;
    }
    // The result codes come from the group's own append.
    return group->append(source);
}

QString EntityManager::groupRecordFault(const Group &record) const
{
    // Nothing in the store changes: the check works on a trial group that the unique_ptr deletes.
    const Group *stored = getGroup(record.getId());
    if (stored) {
        if (const QString fault = stored->updateFault(record.toJson()); !fault.isEmpty())
            return notKept(record.displayName(), fault);
    }
    // Each member joins a copy of what the group would become, checked as the window checks one.
    std::unique_ptr<Group> trial(stored ? static_cast<Group *>(stored->clone())
                                        : new Group(record.getId(), QString(), record.getType(), {}, 0));
    for (const QString &text : record.getMemberSources()) {
        const EntitySource source(text);
        // A member the stored group already holds stays as it is, if it still names an element:
        // only the others join (an edit lists the members the group has).
        if (trial->holds(source) && getEntity(source))
            continue;
        const Group::GroupErrorCodes code = joinGroup(trial.get(), source);
        if (code != Group::NoError)
            return tr("%1 cannot take the member %2: %3")
                .arg(record.displayName(), record.memberJsonText(text), Group::errorToString(code));
    }
    return QString();
}

Group::GroupErrorCodes EntityManager::removeEntityInGroup(int groupId, const QString &source)
{
    Group *g = getGroup(groupId);
    if (!g)
        return Group::NoExists;
    return g->remove(EntitySource(source));
}

void EntityManager::deactivateAll()
{
    // The facility is not part of these maps and is not deactivated.
    for (const QMap<int, Entity *> *map : {&panels, &areas, &zones, &devices, &loops, &groups, &vmodules}) {
        for (Entity *e : *map)
            e->deactivate();
    }
}

void EntityManager::clear()
{
    // Sent before anything is deleted, so listeners can let go of their element pointers.
    emit aboutToClear();
    // Before any element goes: a view that keeps element pointers for one revision drops them.
    ++shapeRevision;
    for (QMap<int, Entity *> *map : {&devices, &zones, &areas, &panels, &loops, &groups, &vmodules}) {
        // Deletes every element each map holds, then empties the map; the maps own their elements.
        qDeleteAll(*map);
        map->clear();
    }
    delete facility;
    facility = nullptr;
    loopIndex.clear();
    zoneIndex.clear();
    areaIndex.clear();
    groupIndex.clear();
    placeholders.clear();
    readRefusal.clear();
    readGiven.clear();
    // Raised again after the store is empty, so a view that read the revision during clearing sees
    // a new one.
    ++shapeRevision;
}
