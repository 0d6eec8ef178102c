#include "facility/dynamictreemodel.h"

#include <QDebug>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

#include <QElapsedTimer>

#include <deque>
#include <functional>
#include <optional>
#include <typeinfo>
#include <utility>

#include "core/entitysource.h"
#include "entities/area.h"
#include "entities/device.h"
#include "entities/entitymanager.h"
#include "entities/facility.h"
#include "entities/group.h"
#include "entities/vmodule.h"
#include "entities/zone.h"
#include "facility/entitystoreactions.h"
#include "facility/keptentitytrees.h"
#include "maneuvers/maneuvermanager.h"

// The element a row shows, and for a device or a zone the zone and area it links to.
struct EntityLinks
{
    const Entity *entity = nullptr;
    const Zone *zone = nullptr; // a device's zone
    const Area *area = nullptr; // the area of a zone, or of a device's zone
};

namespace {

const char *const sourceRoleName = "sourceRole";
const char *const compositeRoleName = "compositeRole";
const QString compositeSource = QString::number(Defines::COMPOSITE_DEVICE);

const Zone *zoneOf(const Device *device)
{
    return EntityManager::instance()->getZone(device->getPanel(), device->getZone());
}

// The zone itself, or a device's zone.
Zone *linkedZone(Entity *e)
{
    if (e->getType() == Defines::ZONE)
        return static_cast<Zone *>(e);
    if (e->getType() == Defines::DEVICE) {
        const auto *device = static_cast<Device *>(e);
        return EntityManager::instance()->getZone(device->getPanel(), device->getZone());
    }
    return nullptr;
}

// The area of a zone, or of a device's zone.
Area *linkedArea(Entity *e)
{
    const Zone *zone = linkedZone(e);
    return zone ? EntityManager::instance()->getArea(zone->getArea()) : nullptr;
}

QVariant intList(const QList<int> &list)
{
    QVariantList out;
    out.reserve(list.size());
    for (int value : list)
        out << value;
    return out;
}

bool ownDisabled(const Entity *e)
{
    return !e->testFlag(Entity::enabledBit);
}

EntityLinks linksOf(const Entity *e)
{
    EntityLinks links{e};
    if (!e)
        return links;
    EntityManager *store = EntityManager::instance();
    const Zone *zone = nullptr;
    if (e->getType() == Defines::DEVICE) {
        links.zone = zoneOf(static_cast<const Device *>(e));
        zone = links.zone;
    } else if (e->getType() == Defines::ZONE) {
        zone = static_cast<const Zone *>(e);
    }
    links.area = zone ? store->getArea(zone->getArea()) : nullptr;
    return links;
}

// A row of this model: its source text parsed once, when the tree is built, so that reading
// a role is one store lookup. The source is a member, not a dynamic property: setting one
// cost more than the rest of the node on every build of a large tree.
class EntityTreeNode final : public TreeNode
{
public:
    EntityTreeNode(TreeNode *parent, const QVariant &source)
        : TreeNode(parent)
        , source(source)
        , text(source.toString())
        , address(text)
    {
    }

    // A row of an element the builder holds: its links are known at the store's revision now.
    EntityTreeNode(TreeNode *parent, const Entity *e)
        : EntityTreeNode(parent, e->getSource())
    {
        cached = linksOf(e);
        linksRevision = EntityManager::instance()->revision();
        linksSeen = true;
    }

    // A source set later through the model's role-name access wins, as it did when the
    // source was a property.
    QVariant roleValue(const char *name) const override
    {
        QVariant set = TreeNode::roleValue(name);
        return set.isValid() || qstrcmp(name, sourceRoleName) != 0 ? set : source;
    }

    // Looked up again only when the store's shape has changed since the last look: an element
    // goes, or moves to another zone or area, only with a new revision. The filters read three
    // descriptions of every row on each keystroke.
    const EntityLinks &links() const
    {
        EntityManager *store = EntityManager::instance();
        if (!linksSeen || linksRevision != store->revision()) {
            cached = linksOf(store->getEntity(address));
            linksRevision = store->revision();
            linksSeen = true;
        }
        return cached;
    }

    const QVariant source;
    const QString text;
    const EntitySource address;

private:
    mutable EntityLinks cached;
    mutable quint64 linksRevision = 0;
    mutable bool linksSeen = false;
};

// A composite kind's text as JSON quotes it, for the composite row's description.
QString quotedComposite(int type)
{
    const QByteArray array = QJsonDocument(QJsonArray{Device::compositeToString(type)}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// Whether every text a tree's rows hold reads the same in the language now in use.
bool sameTexts(const QHash<int, QString> &quoted)
{
    for (auto it = quoted.cbegin(); it != quoted.cend(); ++it) {
        if (quotedComposite(it.key()) != it.value())
            return false;
    }
    return true;
}

QList<int> kindNumbers(const QList<DynamicTreeModel::VisibleEntityType> &kinds)
{
    QList<int> numbers;
    for (DynamicTreeModel::VisibleEntityType kind : kinds)
        numbers << int(kind);
    return numbers;
}

// The source text of any node: a builder's, or one QML added.
QString sourceTextOf(const TreeNode *node)
{
    return node->roleValue(sourceRoleName).toString();
}

} // namespace

namespace {

// Nodes a build makes before it looks at the clock: a small tree is built at once.
constexpr int NodesBeforeSlicing = 20000;
// Work per slice past those, well under what an installer feels as a frozen window.
constexpr int SliceMs = 20;

} // namespace

// One rebuild: makes the nodes in display order and counts them. The work is a queue of
// steps, one per panel, area, group and the modules, each small enough to run between two
// looks at the clock; the nodes stay the builder's until the tree is taken.
class DynamicTreeModel::Builder
{
public:
    explicit Builder(const QList<VisibleEntityType> &listed)
        : store(EntityManager::instance())
        , listed(listed)
    {
        plan();
    }
    ~Builder()
    {
        KeptEntityTrees::Tree left;
        left.topLevel = takeTopLevel();
        KeptEntityTrees::discard(left);
    }

    // Runs steps until none is left (true), or until, past the first nodes, the slice's time
    // is up. Element pointers a step holds are valid only while the store's shape
    // revision is the one the build saw last.
    bool run(int nodesBeforeSlicing, int sliceMs);
    QList<TreeNode *> takeTopLevel() { return std::exchange(topLevel, QList<TreeNode *>()); }
    int rows() const { return made; }
    // The translated texts the rows built hold, quoted, by composite kind.
    const QHash<int, QString> &texts() const { return quotedTexts; }
    quint64 revisionSeen() const { return seen; }
    // The kinds the tree lists: the model's list may change while it is built.
    const QList<VisibleEntityType> &kinds() const { return listed; }

private:
    bool has(VisibleEntityType kind) const { return listed.contains(kind); }
    void plan();
    // parent null: a new top-level row.
    TreeNode *attach(TreeNode *parent, const QVariant &source);
    // The element's links are looked up here, in the build's slices, rather than by the first
    // filter keystroke.
    TreeNode *attachEntity(TreeNode *parent, const Entity *e) { return place(parent, new EntityTreeNode(parent, e)); }
    TreeNode *place(TreeNode *parent, TreeNode *node);
    TreeNode *folderOr(TreeNode *facility, bool folder, Defines::EntityType kind);
    void panel(TreeNode *parent, const Entity *panel);
    void loopDevices(TreeNode *loopNode, Entity *loop);
    void zoneDevices(TreeNode *zoneNode, Entity *zone);
    // A composite row's description; made for each composite of every loop on each build.
    QString compositeJson(int type, int firstId, int loop);

    QHash<int, QString> quotedTexts;

    EntityManager *store;
    const QList<VisibleEntityType> listed;
    std::deque<std::function<void()>> steps;
    QList<TreeNode *> topLevel;
    quint64 seen = 0;
    int made = 0;
};

TreeNode *DynamicTreeModel::Builder::attach(TreeNode *parent, const QVariant &source)
{
    return place(parent, new EntityTreeNode(parent, source));
}

TreeNode *DynamicTreeModel::Builder::place(TreeNode *parent, TreeNode *node)
{
    ++made;
    if (!parent)
        topLevel.append(node);
    else
        parent->insertNode(node, -1);
    return node;
}

TreeNode *DynamicTreeModel::Builder::folderOr(TreeNode *facility, bool folder, Defines::EntityType kind)
{
    return folder ? attach(facility, int(kind)) : facility;
}

bool DynamicTreeModel::Builder::run(int nodesBeforeSlicing, int sliceMs)
{
    QElapsedTimer clock;
    clock.start();
    const int from = made;
    while (!steps.empty()) {
        const std::function<void()> step = std::move(steps.front());
        steps.pop_front();
        step();
        if (made - from >= nodesBeforeSlicing && clock.elapsed() >= sliceMs)
            break;
    }
    // Steps may fill in what older files left out of a device, which counts as a change.
    seen = store->revision();
    return steps.empty();
}

void DynamicTreeModel::Builder::plan()
{
    seen = store->revision();
    int topLevelKinds = 0;
    for (VisibleEntityType kind : listed)
        topLevelKinds += EntitySource::isTopLevelType(kind) ? 1 : 0;
    const Facility *facility = store->getFacility();
    if (!facility)
        return;
    const bool folders = topLevelKinds >= 2;
    TreeNode *facilityNode = has(FacilityVisible) ? attachEntity(nullptr, facility) : nullptr;

    // Each parent's children come from one step or from steps queued in their order.
    if (has(PanelVisible)) {
        TreeNode *parent = folderOr(facilityNode, folders, Defines::PANEL);
        for (const Entity *p : store->getPanels())
            steps.push_back([this, parent, p] { panel(parent, p); });
    }

    if (has(AreaVisible)) {
        TreeNode *parent = folderOr(facilityNode, folders, Defines::AREA);
        for (const Entity *area : store->getAreas()) {
            steps.push_back([this, parent, area] {
                TreeNode *areaNode = attachEntity(parent, area);
                if (!has(ZoneVisible))
                    return;
                for (Entity *zone : store->getZonesOfArea(area->getId(), true))
                    zoneDevices(attachEntity(areaNode, zone), zone);
            });
        }
    }

    if (has(GroupVisible) || has(GroupNoItemsVisible)) {
        TreeNode *parent = folderOr(facilityNode, folders, Defines::GROUP);
        for (const Entity *e : store->getGroups()) {
            steps.push_back([this, parent, e] {
                TreeNode *groupNode = attachEntity(parent, e);
                if (!has(GroupVisible))
                    return;
                for (const QString &member : static_cast<const Group *>(e)->getMemberSources())
                    attach(groupNode, member);
            });
        }
    }

    if (has(VirtualModuleVisible)) {
        TreeNode *parent = folderOr(facilityNode, folders, Defines::VIRTUAL_MODULE);
        steps.push_back([this, parent] {
            for (const Entity *vmodule : store->getVModules())
                attachEntity(parent, vmodule);
        });
    }
}

void DynamicTreeModel::Builder::panel(TreeNode *parent, const Entity *panel)
{
    const bool zonesListed = has(ZoneVisible) || has(ZoneNoItemsVisible);
    TreeNode *panelNode = attachEntity(parent, panel);
    if (has(LoopVisible)) {
        TreeNode *loopsParent = zonesListed ? attach(panelNode, int(Defines::LOOP)) : panelNode;
        for (Entity *loop : store->getLoopsOfPanel(panel->getId())) {
            TreeNode *loopNode = attachEntity(loopsParent, loop);
            if (!has(ZoneVisible))
                loopDevices(loopNode, loop);
        }
    }
    if (has(ZoneNoItemsVisible) || (has(ZoneVisible) && !has(AreaVisible))) {
        TreeNode *zonesParent = has(LoopVisible) ? attach(panelNode, int(Defines::ZONE)) : panelNode;
        for (Entity *zone : store->getZonesOfPanel(panel->getId())) {
            TreeNode *zoneNode = attachEntity(zonesParent, zone);
            if (!has(ZoneNoItemsVisible))
                zoneDevices(zoneNode, zone);
        }
    }
}

void DynamicTreeModel::Builder::zoneDevices(TreeNode *zoneNode, Entity *zone)
{
    // The zone's own devices: those of its number on its panel.
    for (const Entity *device : store->getChildren(zone))
        attachEntity(zoneNode, device);
}

QString DynamicTreeModel::Builder::compositeJson(int type, int firstId, int loop)
{
    // The compact JSON of an object with these keys, in the order it writes them; the text is
    // quoted by JSON itself, once per kind.
    auto quoted = quotedTexts.constFind(type);
    if (quoted == quotedTexts.cend())
        quoted = quotedTexts.insert(type, quotedComposite(type));
    return QStringLiteral("{\"firstId\":") + QString::number(firstId) + QStringLiteral(",\"loop\":")
        + QString::number(loop) + QStringLiteral(",\"text\":") + *quoted + QStringLiteral(",\"totalId\":")
        + QString::number(Device::compositeToIds(type)) + QStringLiteral(",\"type\":") + QString::number(type)
        + QLatin1Char('}');
}

void DynamicTreeModel::Builder::loopDevices(TreeNode *loopNode, Entity *loopEntity)
{
    const int loop = loopEntity->getId();
    TreeNode *group = nullptr; // the open composite group, not yet attached
    const auto closeGroup = [&] {
        if (group) {
            group->setParentNode(loopNode);
            group->setParent(loopNode);
            loopNode->insertNode(group, -1);
            group = nullptr;
        }
    };
    // The loop's own devices: those of its number on its panel.
    for (Entity *e : store->getChildren(loopEntity)) {
        auto *device = static_cast<Device *>(e);
        QList<int> ctype = device->getCtype();
        if (ctype.value(0) == 0) {
            // Composite data older files keep only in the device type: filled in here.
            const QList<int> ttype = device->getTtype();
            const int composite = ttype.size() >= 2 ? Device::deviceTypeToComposite(ttype.at(0)) : 0;
            if (composite > 0) {
                ctype = {composite, ttype.at(1)};
                device->setCtype(ctype);
            }
        }
        // A list shorter than type and channel makes a plain device.
        const int type = ctype.size() >= 2 ? ctype.at(0) : 0;
        const int channel = ctype.size() >= 2 ? ctype.at(1) : 0;
        if (type > 0 && channel == 0) {
            closeGroup();
            ++made;
            group = new EntityTreeNode(nullptr, compositeSource);
            group->setProperty(compositeRoleName, compositeJson(type, device->getId() + 1, loop + 1));
        }
        if (type > 0 && group) {
            attachEntity(group, device);
            continue;
        }
        // A plain device, or a later channel whose first channel is missing: shown on its
        // own so that the installer can still see and remove it.
        closeGroup();
        attachEntity(loopNode, device);
    }
    closeGroup();
}

DynamicTreeModel::DynamicTreeModel(QObject *parent)
    : TreeModel(parent)
    , nodesBeforeSlicing(NodesBeforeSlicing)
    , sliceMs(SliceMs)
{
    buildSlice.setSingleShot(true);
    buildSlice.setInterval(0);
    connect(&buildSlice, &QTimer::timeout, this, [this] {
        continueBuild();
        if (!isBuilding())
            emit buildingChanged();
    });
    const QList<QPair<int, const char *>> names{
        {SOURCE_ROLE, "sourceRole"},
        {SOURCE_EXTENDED_ROLE, "sourceExtendedRole"},
        {DESCRIPTION_ROLE, "descriptionRole"},
        {ENTITY_TYPE_ROLE, "entityTypeRole"},
        {CLASS_ROLE, "classRole"},
        {FLAGS_ROLE, "flagsRole"},
        {ENTITY_JSON, "entityJsonRole"},
        {CAUSES_ROLE, "causesRole"},
        {EFFECTS_ROLE, "effectsRole"},
        {GROUPS_ROLE, "groupsRole"},
        {ZONE_ROLE, "zoneRole"},
        {AREA_ROLE, "areaRole"},
        {INHERITED_DISABLED_ROLE, "inheritedDisabledRole"},
        {ZONE_DESCRIPTION_ROLE, "zoneDescriptionRole"},
        {AREA_DESCRIPTION_ROLE, "areaDescriptionRole"},
        {INHERITED_TEST_ROLE, "inheritedTestRole"},
        {IS_NON_RESETABLE_ROLE, "isNonResetableRole"},
        {IS_LOGGABLE_ROLE, "isLoggableRole"},
        {IS_ACTIVATED_ON_POWER_ON, "isActivatedOnPowerRole"},
        {IS_VIEW_ON_TOP, "isViewOnTopRole"},
        {DISABLED_ROLE, "disabledRole"},
        {TEST_ROLE, "testRole"},
        {ZONE_DISABLED_ROLE, "zoneDisabledRole"},
        {AREA_DISABLED_ROLE, "areaDisabledRole"},
        {ICON_ROLE, "iconRole"},
        {ID_ROLE, "idRole"},
        {GROUP_TYPE_ROLE, "groupTypeRole"},
        {IS_COMPOSITE_ROLE, "isCompositeRole"},
        {COMPOSITE_ROLE, "compositeRole"},
        {IS_SOUNDER_ROLE, "isSounderRole"},
        {MEMBER_PANEL_ROLE, "memberPanelRole"},
    };
    for (const auto &[role, name] : names)
        setRoleName(role, name);
}

DynamicTreeModel::~DynamicTreeModel()
{
    if (built && !treeAltered() && builtRevision == EntityManager::instance()->revision())
        KeptEntityTrees::instance().keep({builtKinds, builtRevision, builtTexts, takeTopLevel(), selectableRows});
}

void DynamicTreeModel::setSelectableRows(int rows)
{
    if (rows == selectableRows)
        return;
    selectableRows = rows;
    emit selectableRowsChanged();
}

void DynamicTreeModel::entityChanged(QString, Entity::ChangeType type, QVariant)
{
    switch (type) {
    case Entity::DescriptionChanged:
    case Entity::AreaChanged:
    case Entity::ZoneChanged:
    case Entity::FlagsChanged:
    // A device moved by its record lies under another row, at another source.
    case Entity::LoopChanged:
    case Entity::AddressChanged:
        dirty = true;
        break;
    default:
        break;
    }
}

void DynamicTreeModel::setBuildSlicing(int nodes, int ms)
{
    nodesBeforeSlicing = nodes;
    sliceMs = ms;
}

void DynamicTreeModel::updateModel()
{
    const bool wasBuilding = isBuilding();
    rebuild();
    if (isBuilding() != wasBuilding)
        emit buildingChanged();
}

void DynamicTreeModel::rebuild()
{
    // A build under way is for an older request.
    pending.reset();
    buildSlice.stop();
    // A tree a view of the same kinds left while the store has not changed since is taken as it is.
    EntityManager *store = EntityManager::instance();
    std::optional<KeptEntityTrees::Tree> kept = KeptEntityTrees::instance().take(kindNumbers(entitiesList), store->revision());
    if (kept && !sameTexts(kept->texts)) {
        KeptEntityTrees::discard(*kept);
        kept.reset();
    }
    if (kept) {
        install(kept->topLevel, kept->rows, kept->texts, kept->kinds);
        return;
    }
    pending = std::make_unique<Builder>(entitiesList);
    continueBuild();
}

void DynamicTreeModel::continueBuild()
{
    if (!pending)
        return;
    EntityManager *store = EntityManager::instance();
    // The shape changed between two slices: what was built may show elements that are gone.
    if (pending->revisionSeen() != store->revision())
        pending = std::make_unique<Builder>(pending->kinds());
    // The builder's own fill-ins of older devices' data make no rebuild necessary.
    disconnect(store, &EntityManager::entityChanged, this, &DynamicTreeModel::entityChanged);
    const bool done = pending->run(nodesBeforeSlicing, sliceMs);
    connect(store, &EntityManager::entityChanged, this, &DynamicTreeModel::entityChanged, Qt::UniqueConnection);
    if (!done) {
        buildSlice.start();
        return;
    }
    const std::unique_ptr<Builder> builder = std::move(pending);
    install(builder->takeTopLevel(), builder->rows(), builder->texts(), kindNumbers(builder->kinds()));
}

void DynamicTreeModel::install(const QList<TreeNode *> &topLevel, int rows, const QHash<int, QString> &texts,
                               const QList<int> &kinds)
{
    const int before = selectableRows;
    EntityManager *store = EntityManager::instance();
    beginResetModel();
    clearTree();
    for (TreeNode *node : topLevel)
        appendTopLevel(node);
    selectableRows = rows;
    builtTexts = texts;
    built = true;
    builtKinds = kinds;
    builtRevision = store->revision();
    endResetModel();

    dirty = false;
    emit modelUpdated();
    connect(store, &EntityManager::entityChanged, this, &DynamicTreeModel::entityChanged, Qt::UniqueConnection);
    if (selectableRows != before)
        emit selectableRowsChanged();
}

QVariant DynamicTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    // Views and testers ask for Qt's own roles (and -1); this model has none but the source.
    if (role != SOURCE_ROLE && role <= Qt::UserRole)
        return QVariant();
    const TreeNode *node = nodeOf(index);
    if (role == MEMBER_PANEL_ROLE)
        return memberPanel(node);
    // The node's exact type (the row class is final): cheaper than a cast's search, and the
    // filters ask this of every row on each keystroke.
    if (typeid(*node) == typeid(EntityTreeNode)) {
        const auto *row = static_cast<const EntityTreeNode *>(node);
        const EntityLinks &links = row->links();
        return links.entity ? entityData(links, row->text, role) : missingEntityData(node, row->text, role);
    }
    // A node added from outside the builder (QML may insert plain nodes).
    const QString source = sourceTextOf(node);
    const EntityLinks links = linksOf(EntityManager::instance()->getEntity(source));
    return links.entity ? entityData(links, source, role) : missingEntityData(node, source, role);
}

QString DynamicTreeModel::memberPanel(const TreeNode *node) const
{
    EntityManager *store = EntityManager::instance();
    const TreeNode *above = node->parentItem();
    const Entity *group = above ? store->getEntity(sourceTextOf(above)) : nullptr;
    if (!group || group->getType() != Defines::GROUP)
        return QString();
    const Entity *member = store->getEntity(sourceTextOf(node));
    if (!member || (member->getType() != Defines::DEVICE && member->getType() != Defines::ZONE))
        return QString();
    // Device and zone numbers repeat on every panel: two members may read alike.
    if (store->getPanelNumbers() == QList<int>{member->getPanel()})
        return QString();
    return Defines::entityToString(Defines::PANEL) + QLatin1Char(' ') + QString::number(member->getPanel() + 1);
}

QVariant DynamicTreeModel::missingEntityData(const TreeNode *node, const QString &source, int role) const
{
    const bool composite = source == compositeSource;
    switch (role) {
    case ENTITY_TYPE_ROLE:
        return source;
    case IS_COMPOSITE_ROLE:
        return composite;
    case COMPOSITE_ROLE:
        return composite ? node->property(compositeRoleName).toString() : QString();
    default:
        return QString();
    }
}

QVariant DynamicTreeModel::entityData(const EntityLinks &links, const QString &source, int role) const
{
    const Entity *e = links.entity;
    const Defines::EntityType type = e->getType();
    const auto *device = type == Defines::DEVICE ? static_cast<const Device *>(e) : nullptr;
    const auto *zone = type == Defines::ZONE ? static_cast<const Zone *>(e) : nullptr;
    const auto *vmodule = type == Defines::VIRTUAL_MODULE ? static_cast<const VModule *>(e) : nullptr;
    EntityManager *store = EntityManager::instance();

    switch (role) {
    case SOURCE_ROLE:
        return source;
    case DESCRIPTION_ROLE:
        return e->getDescription();
    case CLASS_ROLE:
        return device ? QVariant(device->getClass()) : QVariant(QString());
    case ENTITY_TYPE_ROLE:
        return int(type);
    case FLAGS_ROLE:
        return int(e->getFlags());
    case IS_INPUT_ROLE:
        return e->isInput();
    case IS_OUTPUT_ROLE:
        return e->isOutput();
    case IN_OUT_ROLE:
        if (e->isInput() != e->isOutput())
            return e->isInput() ? QStringLiteral("in") : QStringLiteral("out");
        return QStringLiteral("in&out");
    case ENTITY_JSON:
        return e->toJson().object();
    case CAUSES_ROLE:
        return intList(ManeuverManager::instance()->getCausesBySource(source));
    case EFFECTS_ROLE:
        return intList(ManeuverManager::instance()->getEffectsBySource(source));
    case GROUPS_ROLE:
        return intList(store->getGroupsOfEntity(source, true));
    case ZONE_ROLE:
        return device ? QVariant(device->getZone() + 1) : QVariant(QString());
    case AREA_ROLE:
        if (device) {
            const Zone *deviceZone = links.zone;
            return deviceZone ? QVariant(deviceZone->getArea() + 1) : QVariant(QString());
        }
        return zone ? QVariant(zone->getArea() + 1) : QVariant(QString());
    case INHERITED_DISABLED_ROLE:
        return e->isDisabled();
    case ZONE_DESCRIPTION_ROLE: {
        const Zone *deviceZone = links.zone;
        return deviceZone ? deviceZone->getDescription() : QString();
    }
    case AREA_DESCRIPTION_ROLE: {
        const Area *area = links.area;
        return area ? area->getDescription() : QString();
    }
    case INHERITED_TEST_ROLE:
        return e->isInTest();
    case SOURCE_EXTENDED_ROLE:
        return QStringLiteral("[%1]").arg(source);
    case IS_NON_RESETABLE_ROLE:
        return vmodule ? QVariant(vmodule->isNonResetable()) : QVariant(QString());
    case IS_LOGGABLE_ROLE:
        return vmodule ? QVariant(vmodule->isLoggable()) : QVariant(QString());
    case IS_ACTIVATED_ON_POWER_ON:
        return vmodule ? QVariant(vmodule->isStartOnInit()) : QVariant(QString());
    case IS_VIEW_ON_TOP:
        return vmodule ? QVariant(vmodule->isDisplay()) : QVariant(QString());
    case DISABLED_ROLE:
        return ownDisabled(e);
    case TEST_ROLE:
        return e->isTest();
    case ZONE_DISABLED_ROLE: {
        const Zone *deviceZone = links.zone;
        return deviceZone ? QVariant(ownDisabled(deviceZone)) : QVariant(QString());
    }
    case AREA_DISABLED_ROLE: {
        const Area *area = links.area;
        return area ? QVariant(ownDisabled(area)) : QVariant(QString());
    }
    case ICON_ROLE:
        return e->getIcon();
    case ID_ROLE:
        if (device)
            return QStringLiteral("%1.%2").arg(device->getLoop() + 1).arg(device->getId() + 1);
        return QString::number(e->getId() + 1);
    case GROUP_TYPE_ROLE:
        return type == Defines::GROUP ? QVariant(static_cast<const Group *>(e)->getType()) : QVariant(QString());
    case IS_COMPOSITE_ROLE:
        return device ? device->isComposite() : false;
    case COMPOSITE_ROLE:
        return QString();
    case IS_SOUNDER_ROLE:
        return device ? QVariant(device->testFlag(Device::sounderBit)) : QVariant(QString());
    default:
        qWarning() << Q_FUNC_INFO << "unknown role:" << role;
        return QString();
    }
}

bool DynamicTreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid())
        return false;
    bool changed = false;
    QList<int> roles;
    if (Entity *e = EntityManager::instance()->getEntity(sourceTextOf(nodeOf(index))))
        changed = editEntity(e, role, value, &roles);
    if (changed)
        emit dataChanged(index, index, roles);
    if (dirty)
        emit requestModelUpdated();
    return changed;
}

bool DynamicTreeModel::editEntity(Entity *e, int role, const QVariant &value, QList<int> *roles)
{
    const Defines::EntityType type = e->getType();
    auto *device = type == Defines::DEVICE ? static_cast<Device *>(e) : nullptr;
    auto *vmodule = type == Defines::VIRTUAL_MODULE ? static_cast<VModule *>(e) : nullptr;
    *roles = {role};
    switch (role) {
    case DESCRIPTION_ROLE:
        return e->setDescription(value.toString());
    case CLASS_ROLE:
        *roles = {CLASS_ROLE, ICON_ROLE};
        return device && device->setClass(value.toInt());
    case FLAGS_ROLE:
        *roles = {FLAGS_ROLE, INHERITED_DISABLED_ROLE, INHERITED_TEST_ROLE, DISABLED_ROLE, TEST_ROLE};
        return e->setFlags(quint32(value.toInt()));
    case ENTITY_JSON:
        *roles = {ENTITY_JSON, DESCRIPTION_ROLE, CLASS_ROLE, FLAGS_ROLE, ENTITY_TYPE_ROLE, ICON_ROLE};
        // The raw row is checked as an editor's record is: a refused one changes nothing.
        return EntityManager::instance()->updateEntity(e, Json(value.toString()), &lastJsonRefusal);
    case ZONE_ROLE:
        return device && device->setZone(value.toInt() - 1);
    case AREA_ROLE: {
        Zone *zone = linkedZone(e);
        return zone && zone->setArea(value.toInt() - 1);
    }
    case ZONE_DESCRIPTION_ROLE: {
        Zone *zone = device ? linkedZone(e) : nullptr;
        return zone && zone->setDescription(value.toString());
    }
    case AREA_DESCRIPTION_ROLE: {
        Area *area = linkedArea(e);
        return area && area->setDescription(value.toString());
    }
    case IS_NON_RESETABLE_ROLE:
        return vmodule && vmodule->setNonResetable(value.toBool());
    case IS_LOGGABLE_ROLE:
        return vmodule && vmodule->setLoggable(value.toBool());
    case IS_ACTIVATED_ON_POWER_ON:
        return vmodule && vmodule->setStartOnInit(value.toBool());
    case IS_VIEW_ON_TOP:
        return vmodule && vmodule->setDisplay(value.toBool());
    case DISABLED_ROLE:
        return e->setDisabled(value.toBool());
    case TEST_ROLE:
        return e->setTest(value.toBool());
    default:
        return false;
    }
}

bool DynamicTreeModel::removeEntity(const QModelIndex &idx)
{
    const QString source = data(idx, SOURCE_ROLE).toString();
    if (EntityManager::instance()->getEntity(source))
        return EntityStoreActions::removeEntity(source);
    if (data(idx, ENTITY_TYPE_ROLE).toInt() != Defines::COMPOSITE_DEVICE)
        return false;
    // Every address of the composite in one step.
    QStringList addresses;
    for (int row = 0; row < rowCount(idx); ++row)
        addresses << data(index(row, 0, idx), SOURCE_ROLE).toString();
    return addresses.isEmpty() || EntityStoreActions::removeEntities(addresses);
}

bool DynamicTreeModel::addEntity(const QJsonObject &object)
{
    return EntityStoreActions::addEntity(object);
}

QJsonObject DynamicTreeModel::getEntity(const QString &src)
{
    return EntityStoreActions::getEntity(src, false);
}

QJsonObject DynamicTreeModel::getDefaultPanel()
{
    return EntityStoreActions::getDefaultPanel();
}

int DynamicTreeModel::setFlags(Defines::EntityType entityType, const QJsonObject &obj)
{
    return EntityStoreActions::setFlags(entityType, obj);
}

QJsonObject DynamicTreeModel::getFlags(Defines::EntityType entityType, int flags)
{
    return EntityStoreActions::getFlags(entityType, flags);
}

QString DynamicTreeModel::getDeviceIcon(int type)
{
    return EntityStoreActions::getDeviceIcon(type);
}

int DynamicTreeModel::getFreeId(Defines::EntityType type, int min, int panel, int loop)
{
    return EntityStoreActions::getFreeId(type, min, panel, loop);
}

bool DynamicTreeModel::isIdFree(Defines::EntityType type, int id, int panel, int loop)
{
    return EntityStoreActions::isIdFree(type, id, panel, loop);
}
