#include "facility/looptreemodel.h"

#include "core/entitysource.h"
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
    QList<int> panels = store->getPanelNumbers();
    if (panels.isEmpty())
        panels << 0;
    // Each panel with its own loops; the nodes carry the elements' own sources, so that an edit
    // or a drag names the loop of this panel and not the one with the same number elsewhere.
    for (int panel : std::as_const(panels)) {
        TreeNode *panelNode = addNode(nullptr, Defines::PANEL, tr("Panel %1").arg(panel + 1),
                                      EntitySource(Defines::PANEL, panel).toString());
        for (int loop : store->getLoopNumbers(panel)) {
            TreeNode *loopNode = addNode(panelNode, Defines::LOOP, tr("Loop %1 description").arg(loop + 1),
                                         EntitySource(Defines::LOOP, loop, panel).toString());
            for (const Entity *device : store->getDevicesOfPanelLoop(panel, loop))
                addEntityNode(loopNode, device);
        }
    }
    endResetModel();
}
