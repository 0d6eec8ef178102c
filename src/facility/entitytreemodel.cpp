/*
 * Builds the installation tree from the process-wide store at a fixed depth: one installation
 * node, one panel node, then every area, each area's zones and each zone's devices. The
 * constructor only registers the role names, and updateModel rebuilds the whole tree between
 * beginRebuild and endResetModel.
 */
#include "facility/entitytreemodel.h"

#include "entities/entitymanager.h"

EntityTreeModel::EntityTreeModel(QObject *parent)
    : SnapshotTreeModel(parent)
{
    // Each role is named after its enum.
    setRoleName(SOURCE_ROLE, sourceRoleName);
    setRoleName(DESCRIPTION_ROLE, descriptionRoleName);
    setRoleName(CLASS_ROLE, classRoleName);
    setRoleName(ENTITY_TYPE_ROLE, entityTypeRoleName);
    setRoleName(FLAGS_ROLE, flagsRoleName);
}

void EntityTreeModel::updateModel()
{
    beginRebuild();
    EntityManager *store = EntityManager::instance();
    // These two nodes are not read from the store. Both show the number 1, and their source is the
    // kind's enum value, a comma, then 0.
    TreeNode *installation = addNode(nullptr, Defines::FACILITY, tr("Installation %1").arg(1),
                                     QStringLiteral("%0,%1").arg(int(Defines::FACILITY)).arg(0));
    TreeNode *panel = addNode(installation, Defines::PANEL, tr("Panel %1").arg(1),
                              QStringLiteral("%0,%1").arg(int(Defines::PANEL)).arg(0));
    for (const Entity *area : store->getAreas()) {
        TreeNode *areaNode = addEntityNode(panel, area);
        for (const Entity *zone : store->getZonesOfArea(area->getId(), true)) {
            TreeNode *zoneNode = addEntityNode(areaNode, zone);
            // Zone numbers repeat on every panel: a zone holds its own panel's devices only.
            for (const Entity *device : store->getChildren(const_cast<Entity *>(zone)))
                addEntityNode(zoneNode, device);
        }
    }
    endResetModel();
}
