// The installation document: the whole store as one JSON object, and back.
#include "entities/entitymanager.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPair>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <functional>
#include <utility>

#include "core/documentway.h"
#include "core/jsonnode.h"
#include "core/numberedmembers.h"
#include "entities/documentkey.h"
#include "entities/area.h"
#include "entities/device.h"
#include "entities/facility.h"
#include "entities/group.h"
#include "entities/panel.h"
#include "entities/sourcepanel.h"
#include "entities/vmodule.h"
#include "entities/zone.h"

namespace {

QJsonObject elementJson(const Entity *e)
{
    return e->toJson().object();
}

QJsonObject byId(const QMap<int, Entity *> &map)
{
    return numberedMembers(map.values(), [](const Entity *e) { return e->getId(); }, elementJson);
}

} // namespace

void EntityManager::emitLog(const QString &line)
{
    qDebug().noquote() << line;
    if (heldLog)
        heldLog->append(line);
    else
        emit log(line);
}

EntityManager::Staged::Staged()
    : store(new EntityManager())
{
    store->heldLog = &log;
}

EntityManager::Staged::~Staged()
{
    if (!store)
        return;
    store->clear();
    delete store;
}

QList<QObject *> EntityManager::Staged::release()
{
    QList<QObject *> objects;
    if (!store)
        return objects;
    for (QMap<int, Entity *> *map : {&store->devices, &store->zones, &store->areas, &store->panels, &store->loops,
                                     &store->groups, &store->vmodules}) {
        for (Entity *e : std::as_const(*map))
            objects.append(e);
    }
    if (store->facility)
        objects.append(store->facility);
    *store->tracker = nullptr;
    objects.append(std::exchange(store, nullptr));
    return objects;
}

std::unique_ptr<EntityManager::Staged> EntityManager::stage(const QJsonObject &root, PlainDocument *readAhead,
                                                             QThread *owner)
{
    auto staged = std::make_unique<Staged>();
    EntityManager *store = staged->store;
    staged->refused = nodesFault(root);
    if (staged->refused.isEmpty()) {
        staged->result = readAhead ? store->entitiesFromReadAhead(*readAhead) : store->entitiesFromJson(root);
        if (store->readRefusal.isEmpty())
            staged->notes = store->leaveOutMembershipsPastLimit();
        // An element left out refuses the file as one the reader would keep wrongly does.
        staged->refused = store->readRefusal.isEmpty() ? store->documentFault() : store->readRefusal;
    }
    store->handTo(owner);
    return staged;
}

QString EntityManager::nodesFault(const QJsonObject &root)
{
    using Absent = JsonNode::Absent;
    using Shape = JsonNode::Shape;
    // A document may leave out a kind it holds none of (a project file holds each, and the
    // rule node: ProjectFile); whether it is a whole installation is asked apart
    // (holdsInstallation). A panel's entry may leave out its settings, devices or zones.
    for (const char *member : {"areas", "groups", "panels", "settings", "vmodules"}) {
        if (!JsonNode::holds(root.value(QLatin1String(member)), Shape::Object, Absent::Allowed))
            return JsonNode::notAnObject(QLatin1String(member));
    }
    const QJsonObject panelsObject = root.value(QStringLiteral("panels")).toObject();
    for (auto it = panelsObject.begin(); it != panelsObject.end(); ++it) {
        int panel = 0;
        if (!readDocumentKey(it.key(), 0, MaxPanelId, &panel))
            return tr("The panel key \"%1\" is not a panel number from 0 to %2.").arg(it.key()).arg(MaxPanelId);
        if (!it.value().isObject())
            return JsonNode::notAnObject(it.key(), QStringLiteral("panels"));
        const QJsonObject entry = it.value().toObject();
        if (!JsonNode::holds(entry.value(QStringLiteral("settings")), Shape::Object, Absent::Allowed))
            return tr("The settings of Panel %1 are not an object.").arg(DocumentWay::shownPanel(it.key()));
        const QString way = QStringLiteral("panels.") + it.key();
        for (const char *member : {"devices", "zones"}) {
            if (!JsonNode::holds(entry.value(QLatin1String(member)), Shape::Object, Absent::Allowed))
                return JsonNode::notAnObject(QLatin1String(member), way);
        }
    }
    return QString();
}

QSet<int> EntityManager::panelsHeld() const
{
    QSet<int> numbers;
    for (const Entity *panel : panels)
        numbers.insert(panel->getId()); // a panel's number is its id
    for (const QMap<int, Entity *> *map : {&zones, &devices}) {
        for (const Entity *e : *map)
            numbers.insert(e->getPanel());
    }
    return numbers;
}

QString EntityManager::documentFault() const
{
    // A document without the facility's settings is no installation to the reader.
    if (!facility)
        return tr("There is no installation to save.");
    for (const QMap<int, Entity *> *map : {&panels, &loops, &devices, &zones, &areas, &groups, &vmodules}) {
        for (const Entity *e : *map) {
            if (const QString fault = e->descriptionFault(); !fault.isEmpty())
                return fault;
        }
    }
    // A panel reads a member as one of its own: one on a panel the file does not hold
    // would name another element there.
    QString member;
    if (const Group *group = groupOffPanels(panelsHeld(), &member))
        return tr("%1 lists the member %2, which lies on a panel the file does not hold.").arg(group->displayName(), member);
    // The editors put an element in a limited number of groups; a panel keeps no more.
    QHash<QString, int> groupsOf;
    for (const Entity *e : groups) {
        const auto *group = static_cast<const Group *>(e);
        for (const QString &text : group->getMemberSources()) {
            if (++groupsOf[text] > Defines::MAX_GROUPS_PER_ENTITY)
                return tr("%1 cannot be kept: its member %2 would be in more than %3 groups.")
                    .arg(group->displayName(), group->memberJsonText(text))
                    .arg(Defines::MAX_GROUPS_PER_ENTITY);
        }
    }
    return QString();
}

QStringList EntityManager::leaveOutMembershipsPastLimit()
{
    // Files of earlier builds may list an element in more groups than a panel keeps: the
    // memberships past the limit are left out, groups in ascending number and each group's
    // members in the order listed, and each one is named to the installer.
    QStringList notes;
    QHash<QString, int> groupsOf;
    for (Entity *e : std::as_const(groups)) {
        auto *group = static_cast<Group *>(e);
        for (const QString &text : group->getMemberSources()) {
            if (++groupsOf[text] <= Defines::MAX_GROUPS_PER_ENTITY)
                continue;
            // The member is named as the window names it, not by the file's numbers.
            notes.append(tr("%1 leaves out its member %2, which is already in %3 groups, as many as an element can be in.")
                             .arg(group->displayName(), Entity::displayName(EntitySource(text)))
                             .arg(Defines::MAX_GROUPS_PER_ENTITY));
            group->remove(EntitySource(text), true);
        }
    }
    return notes;
}

const Group *EntityManager::groupOffPanels(const QSet<int> &panels, QString *member) const
{
    for (const Entity *e : groups) {
        const auto *group = static_cast<const Group *>(e);
        for (const QString &text : group->getMemberSources()) {
            const int panel = panelOfSource(EntitySource(text));
            if (panel >= 0 && !panels.contains(panel)) {
                *member = Entity::displayName(EntitySource(text));
                return group;
            }
        }
    }
    return nullptr;
}

void EntityManager::handTo(QThread *owner)
{
    // Only what was made here: elements read ahead were handed over where they were made.
    const auto hand = [owner](QObject *object) {
        if (object->thread() == QThread::currentThread())
            object->moveToThread(owner);
    };
    for (const QMap<int, Entity *> *map : {&devices, &zones, &areas, &panels, &loops, &groups, &vmodules}) {
        for (Entity *e : *map)
            hand(e);
    }
    if (facility)
        hand(facility);
    hand(this);
}

void EntityManager::swapElements(EntityManager &other)
{
    std::swap(facility, other.facility);
    devices.swap(other.devices);
    zones.swap(other.zones);
    areas.swap(other.areas);
    panels.swap(other.panels);
    loops.swap(other.loops);
    groups.swap(other.groups);
    vmodules.swap(other.vmodules);
    std::swap(loopIndex, other.loopIndex);
    std::swap(zoneIndex, other.zoneIndex);
    std::swap(areaIndex, other.areaIndex);
    groupIndex.swap(other.groupIndex);
    placeholders.swap(other.placeholders);
    // What each read gave belongs to the read, not to the elements that move.
    readGiven.clear();
    other.readGiven.clear();
    std::swap(tracker, other.tracker);
    *tracker = this;
    *other.tracker = &other;
    ++shapeRevision;
    ++other.shapeRevision;
}

void EntityManager::takeStaged(Staged &staged)
{
    // The read's lines in the order it tells them in place: its first before the old elements go,
    // its last once dataChanged is out.
    if (!staged.log.isEmpty())
        emit log(staged.log.takeFirst());
    emit aboutToClear();
    swapElements(*staged.store);
}

bool EntityManager::announceTaken(Staged &staged)
{
    const QString last = staged.log.isEmpty() ? QString() : staged.log.takeLast();
    for (const QString &line : std::exchange(staged.log, QStringList()))
        emit log(line);
    emit dataChanged();
    if (!last.isNull())
        emit log(last);
    return staged.result;
}

QString EntityManager::summary() const
{
    return QStringLiteral("Devices created: %1; zones created: %2; areas created: %3; groups created: %4; VMs created: %5")
        .arg(devices.size())
        .arg(zones.size())
        .arg(areas.size())
        .arg(groups.size())
        .arg(vmodules.size());
}

QMap<int, EntityManager::DocumentPanel> EntityManager::documentPanels() const
{
    // Each panel keeps its own entry: two panels' loop 0 or zone 1 are different elements.
    QMap<int, DocumentPanel> entries;
    for (auto it = panels.cbegin(); it != panels.cend(); ++it)
        entries[it.key()].settings = it.value();
    // The maps are keyed panel first, so each loop's devices and each panel's zones stay in
    // ascending number.
    for (const Entity *d : devices)
        entries[d->getPanel()].loopDevices[static_cast<const Device *>(d)->getLoop()].append(d);
    for (const Entity *z : zones)
        entries[z->getPanel()].zones.append(z);
    return entries;
}

bool EntityManager::holdsOnlyRuleNode(const QJsonObject &entry)
{
    return entry.size() == 1 && entry.contains(QLatin1String("maneuvers"));
}

Json EntityManager::toJson() const
{
    qDebug() << QDateTime::currentMSecsSinceEpoch() << Q_FUNC_INFO << "starts";
    QJsonObject root;
    if (facility) {
        root.insert(QStringLiteral("settings"), facility->toJson().object());

        const QMap<int, DocumentPanel> entries = documentPanels();
        const QJsonObject panelsObject = numberedMembers(
            entries.keys(), [](int panel) { return panel; },
            [&entries](int panel) {
                const DocumentPanel &entry = *entries.constFind(panel);
                const QJsonObject devicesObject = numberedMembers(
                    entry.loopDevices.keys(), [](int loop) { return loop; },
                    [&entry](int loop) {
                        return numberedMembers(
                            entry.loopDevices.value(loop), [](const Entity *d) { return d->getId() + 1; },
                            elementJson);
                    });
                QJsonObject object;
                if (entry.settings)
                    object.insert(QStringLiteral("settings"), entry.settings->toJson().object());
                object.insert(QStringLiteral("devices"), devicesObject);
                object.insert(QStringLiteral("zones"),
                              numberedMembers(entry.zones, [](const Entity *z) { return z->getId(); }, elementJson));
                return object;
            });
        root.insert(QStringLiteral("panels"), panelsObject);
        root.insert(QStringLiteral("areas"), byId(areas));
        root.insert(QStringLiteral("groups"), byId(groups));
        root.insert(QStringLiteral("vmodules"), byId(vmodules));
    }
    qDebug() << QDateTime::currentMSecsSinceEpoch() << Q_FUNC_INFO << "ends";
    return Json(root);
}

QString EntityManager::toJsonText() const
{
    return toJsonText(QLatin1String(), nullptr);
}

QString EntityManager::toJsonText(QLatin1String panelMember, qsizetype *valueAt) const
{
    // About 170 characters per device, the bulk of a large installation.
    JsonWriter out(4096 + 200 * (devices.size() + zones.size() + areas.size() + groups.size() + vmodules.size()));
    const auto byNumber = [](const Entity *e) { return e->getId(); };
    const auto writeElement = [](JsonWriter &writer, const Entity *e) { e->writeJson(writer); };
    const auto writeKind = [&](const char *name, const QMap<int, Entity *> &map) {
        out.key(QLatin1String(name));
        writeNumberedMembers(out, map.values(), byNumber, writeElement);
    };
    // A panel's entry, its members in the object's key order; panel "0" also holds the member
    // left open. entry is null for a panel "0" that holds that member alone.
    const auto writePanel = [&](int panel, const DocumentPanel *entry) {
        using Member = QPair<QLatin1String, std::function<void()>>;
        QList<Member> members;
        if (entry) {
            members.append({QLatin1String("devices"), [&] {
                                writeNumberedMembers(out, entry->loopDevices.keys(), [](int loop) { return loop; },
                                                     [&](JsonWriter &writer, int loop) {
                                                         writeNumberedMembers(
                                                             writer, entry->loopDevices.value(loop),
                                                             [](const Entity *d) { return d->getId() + 1; },
                                                             writeElement);
                                                     });
                            }});
            if (entry->settings)
                members.append({QLatin1String("settings"), [&] { entry->settings->writeJson(out); }});
            members.append({QLatin1String("zones"), [&] {
                                writeNumberedMembers(out, entry->zones, byNumber, writeElement);
                            }});
        }
        if (valueAt && panel == 0)
            members.append({panelMember, [&] { *valueAt = out.valueLeftOpen(); }});
        std::sort(members.begin(), members.end(),
                  [](const Member &a, const Member &b) { return a.first < b.first; });
        out.beginObject();
        for (const Member &member : members) {
            out.key(member.first);
            member.second();
        }
        out.endObject();
    };
    const auto writePanels = [&] {
        const QMap<int, DocumentPanel> entries = facility ? documentPanels() : QMap<int, DocumentPanel>();
        QList<int> numbers = entries.keys();
        if (valueAt && !entries.contains(0))
            numbers.prepend(0);
        out.key(QLatin1String("panels"));
        writeNumberedMembers(out, numbers, [](int panel) { return panel; }, [&](JsonWriter &, int panel) {
            const auto found = entries.constFind(panel);
            writePanel(panel, found == entries.cend() ? nullptr : &found.value());
        });
    };
    out.beginObject();
    if (facility) {
        // Members in the object's key order: areas, groups, panels, settings, vmodules.
        writeKind("areas", areas);
        writeKind("groups", groups);
        writePanels();
        out.key(QLatin1String("settings"));
        facility->writeJson(out);
        writeKind("vmodules", vmodules);
    } else if (valueAt) {
        writePanels();
    }
    out.endObject();
    return out.text();
}

EntityManager::DocumentCopy::DocumentCopy()
    : elements(new EntityManager())
{
}

EntityManager::DocumentCopy::~DocumentCopy()
{
    // Deleted on the thread that wrote it, off the store's: the copies never handle events.
    elements->clear();
    delete elements;
}

QString EntityManager::DocumentCopy::toJsonText(QLatin1String panelMember, qsizetype *valueAt) const
{
    return elements->toJsonText(panelMember, valueAt);
}

std::shared_ptr<const EntityManager::DocumentCopy> EntityManager::documentCopy() const
{
    auto copy = std::make_shared<DocumentCopy>();
    EntityManager &into = *copy->elements;
    // Appended in key order: each insert lands at the end of its map.
    const auto copyKind = [](const QMap<int, Entity *> &from, QMap<int, Entity *> *to) {
        for (auto it = from.cbegin(); it != from.cend(); ++it)
            to->insert(to->cend(), it.key(), it.value()->clone());
    };
    // What toJsonText writes; loops are written through their devices.
    copyKind(devices, &into.devices);
    copyKind(zones, &into.zones);
    copyKind(areas, &into.areas);
    copyKind(panels, &into.panels);
    copyKind(groups, &into.groups);
    copyKind(vmodules, &into.vmodules);
    if (facility)
        into.facility = static_cast<Facility *>(facility->clone());
    return copy;
}

bool EntityManager::entitiesFromJson(const QJsonObject &root)
{
    emitLog(QStringLiteral("%1 %2 starts with %3 members").arg(QDateTime::currentMSecsSinceEpoch()).arg(Q_FUNC_INFO).arg(root.size()));
    if (refusedUnchanged(root, Q_FUNC_INFO))
        return false;
    clear();
    const bool result = readDocument(root);
    emitLog(QStringLiteral("%1 %2 ends. %3").arg(QDateTime::currentMSecsSinceEpoch()).arg(Q_FUNC_INFO, summary()));
    return result;
}

bool EntityManager::refusedUnchanged(const QJsonObject &root, const char *signature)
{
    const QString fault = nodesFault(root);
    if (fault.isEmpty())
        return false;
    emitLog(QStringLiteral("%1 %2 ends: document not read (%3); the installation is unchanged")
                .arg(QDateTime::currentMSecsSinceEpoch()).arg(QLatin1String(signature), fault));
    return true;
}

bool EntityManager::readDocument(const QJsonObject &root)
{
    readingDocument = true;
    const bool whole = readElements(root);
    readingDocument = false;
    emit dataChanged();
    return whole;
}

QJsonObject EntityManager::withNumber(QJsonObject object, QLatin1String key, int number)
{
    const QJsonValue value(number);
    if (object.value(key) != value)
        object.insert(key, value);
    return object;
}

void EntityManager::DocumentRead::skip(const QString &what, const QString &refusal)
{
    ++skipped;
    qWarning().noquote() << where << "skipped" << what;
    store->noteRefusal(refusal);
}

bool EntityManager::DocumentRead::adoptElement(Entity *e, const QString &what)
{
    if (store->adoptRead(e))
        return true;
    ++skipped;
    qWarning().noquote() << where << "skipped" << what << "(refused)";
    return false;
}

void EntityManager::DocumentRead::adoptNumbered(const DocumentKind &kind, int id, const QJsonObject &object, int panel)
{
    Entity *e = kind.make(withNumber(object, QLatin1String(kind.idKey), id));
    if (panel >= 0)
        e->placeInPanel(panel);
    adoptElement(e, QStringLiteral("%1 %2").arg(QLatin1String(kind.label)).arg(id));
}

void EntityManager::DocumentRead::finish() const
{
    if (skipped > 0)
        store->emitLog(QStringLiteral("%1 %2 skipped %3 elements that do not fit an installation").arg(QDateTime::currentMSecsSinceEpoch()).arg(where).arg(skipped));
}

const EntityManager::DocumentKind EntityManager::areaKind{"areas", "area", MaxAreaId, "area",
                                                          [](const QJsonObject &json) -> Entity * { return new Area(json); }};
const EntityManager::DocumentKind EntityManager::zoneKind{"zones", "zone", MaxZoneId, "zone",
                                                          [](const QJsonObject &json) -> Entity * { return new Zone(json); }};
const EntityManager::DocumentKind EntityManager::groupKind{"groups", "group", MaxGroupId, "group",
                                                           [](const QJsonObject &json) -> Entity * { return new Group(json); }};
const EntityManager::DocumentKind EntityManager::vmoduleKind{
    "vmodules", "virtual module", MaxVModuleId, "vmodule",
    [](const QJsonObject &json) -> Entity * { return new VModule(json); }};

bool EntityManager::readElements(const QJsonObject &root)
{
    DocumentRead read{this};
    // Reads every member of parent.member keyed by a number in [0, max] into an element of
    // the kind on panel (-1: a kind no panel holds); the key is the element's number, written
    // into its JSON under idKey.
    // The document path of a panel's entry (-1: the root), and of a member of it.
    const auto entryPath = [](int panel) { return panel < 0 ? QString() : QStringLiteral("panels.%1").arg(panel); };
    const auto pathOf = [&entryPath](int panel, const QString &member) {
        return panel < 0 ? member : entryPath(panel) + QLatin1Char('.') + member;
    };
    // A member that is there but no object, null included, holds elements that would be left out.
    const auto membersAt = [&](const QJsonObject &parent, const QString &member, const QString &under) {
        const QJsonValue value = parent.value(member);
        if (!JsonNode::holds(value, JsonNode::Shape::Object, JsonNode::Absent::Allowed))
            read.store->noteRefusal(JsonNode::notAnObject(member, under));
        return value.toObject();
    };
    auto readKind = [&](const QJsonObject &parent, const DocumentKind &kind, int panel) {
        const QString member = QLatin1String(kind.member);
        const QString path = pathOf(panel, member);
        const QJsonObject object = membersAt(parent, member, entryPath(panel));
        for (auto it = object.begin(); it != object.end(); ++it) {
            int id = 0;
            const bool named = readDocumentKey(it.key(), 0, kind.max, &id);
            if (!named || !it.value().isObject()) {
                read.skip(QStringLiteral("%1 \"%2\"").arg(QLatin1String(kind.label), it.key()),
                          named ? JsonNode::notAnObject(it.key(), path) : entryRefusal(it.key(), path));
                continue;
            }
            read.adoptNumbered(kind, id, it.value().toObject(), panel);
        }
    };

    // A facility that cannot be kept refuses the file, as any other element does.
    read.adoptElement(new Facility(membersAt(root, QStringLiteral("settings"), QString())),
                      QStringLiteral("facility"));

    // Containers first (panels, areas, zones), then what refers to them, so that each element
    // the document holds is read as written and nothing is made up for it.
    const QJsonObject panelsObject = membersAt(root, QStringLiteral("panels"), QString());
    QList<QPair<int, QJsonObject>> entries;
    for (auto it = panelsObject.begin(); it != panelsObject.end(); ++it) {
        int k = 0;
        if (!readDocumentKey(it.key(), 0, MaxPanelId, &k)) {
            read.skip(QStringLiteral("panel key \"%1\" (not a panel number)").arg(it.key()),
                      entryRefusal(it.key(), QStringLiteral("panels")));
            continue;
        }
        const QJsonObject entry = it.value().toObject();
        entries.append({k, entry});
        if (holdsOnlyRuleNode(entry))
            continue;
        const QJsonObject settings = entry.value(QStringLiteral("settings")).toObject();
        read.adoptElement(new Panel(withNumber(settings, QLatin1String("panel"), k)), QStringLiteral("panel %1").arg(k));
    }

    readKind(root, areaKind, -1);

    // Each entry's zones and devices are its own panel's.
    for (const auto &[panel, entry] : std::as_const(entries))
        readKind(entry, zoneKind, panel);

    for (const auto &[panel, entry] : std::as_const(entries)) {
        const QString devicesPath = pathOf(panel, QStringLiteral("devices"));
        const QJsonObject devicesObject = membersAt(entry, QStringLiteral("devices"), entryPath(panel));
        for (auto loopIt = devicesObject.begin(); loopIt != devicesObject.end(); ++loopIt) {
            int loop = 0;
            const bool loopNamed = readDocumentKey(loopIt.key(), 0, MaxLoopId, &loop);
            if (!loopNamed || !loopIt.value().isObject()) {
                read.skip(QStringLiteral("devices of loop \"%1\"").arg(loopIt.key()),
                          loopNamed ? JsonNode::notAnObject(loopIt.key(), devicesPath) : entryRefusal(loopIt.key(), devicesPath));
                continue;
            }
            const QJsonObject loopObject = loopIt.value().toObject();
            for (auto it = loopObject.begin(); it != loopObject.end(); ++it) {
                int address = 0;
                const bool named = readDocumentKey(it.key(), 1, MaxDeviceId + 1, &address);
                const QString loopPath = devicesPath + QLatin1Char('.') + loopIt.key();
                if (!named || !it.value().isObject()) {
                    read.skip(QStringLiteral("device \"%1\" of loop %2").arg(it.key()).arg(loop),
                              named ? JsonNode::notAnObject(it.key(), loopPath) : entryRefusal(it.key(), loopPath));
                    continue;
                }
                auto *device = new Device(loop, address, it.value().toObject());
                device->placeInPanel(panel);
                read.adoptElement(device, QStringLiteral("device %1 of loop %2").arg(address).arg(loop));
            }
        }
    }

    readKind(root, groupKind, -1);
    readKind(root, vmoduleKind, -1);

    read.finish();
    return holdsInstallation(root);
}

bool EntityManager::holdsInstallation(const QJsonObject &root)
{
    // Present is enough here: one that is no object is refused, named (nodesFault).
    return root.contains(QStringLiteral("vmodules"));
}
