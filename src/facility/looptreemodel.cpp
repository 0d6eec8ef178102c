#include "facility/looptreemodel.h"

#include "entities/entitymanager.h"

LoopTreeModel::LoopTreeModel(QObject *parent)
    : SnapshotTreeModel(parent)
{
    // Numbered from the counter all tree models share.
    setRoles({entityTypeRoleName, classRoleName, descriptionRoleName, sourceRoleName, flagsRoleName});
}

void LoopTreeModel::updateModel()
{
    beginRebuild();
    EntityManager *store = EntityManager::instance();
    TreeNode *panel = addNode(nullptr, Defines::PANEL, tr("Panel %1").arg(1),
                              QStringLiteral("%0,%1").arg(int(Defines::PANEL)).arg(1));
    for (int loop : store->getLoopNumbers()) {
        TreeNode *loopNode = addNode(panel, Defines::LOOP, tr("Loop %1 description").arg(loop + 1),
                                     QStringLiteral("%0,%1,%2").arg(int(Defines::LOOP)).arg(1).arg(loop + 1));
        for (const Entity *device : store->getDevicesOfLoop(loop, true))
            addEntityNode(loopNode, device);
    }
    endResetModel();
}
