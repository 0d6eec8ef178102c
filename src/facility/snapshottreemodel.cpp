/*
 * Keeps a copy of each element's type, description, source, class and flags in its node, filled by
 * addNode and addEntityNode during a rebuild that beginRebuild opens. dataSet writes an edit into
 * the node first, then hands it to the store under the node's source with a change type looked up
 * by role name.
 */
#include "facility/snapshottreemodel.h"

#include "entities/device.h"
#include "entities/entitymanager.h"

SnapshotTreeModel::SnapshotTreeModel(QObject *parent)
    : TreeModel(parent)
    , changeTypeOfRole{{"descriptionRole", Entity::DescriptionChanged},
                       {"classRole", Entity::ClassChanged},
                       {"flagsRole", Entity::FlagsChanged}}
{
}

bool SnapshotTreeModel::dataSet(const QModelIndex &index, const QVariant &value, const QByteArray &roleName,
                                const QStringList &affectedRoles)
{
    // An invalid index stops here, before the store is asked.
    if (!TreeModel::dataSet(index, value, roleName, affectedRoles))
        return false;
    const QString source = nodeOf(index)->property(sourceRoleName.constData()).toString();
    // A role outside the table reaches the store as ChangeType(0); the node already holds the new
    // value whatever the store answers.
    const Entity::ChangeType type = changeTypeOfRole.value(roleName, Entity::ChangeType(0));
    return EntityManager::instance()->setEntityData(source, type, value);
}

TreeNode *SnapshotTreeModel::addNode(TreeNode *parent, int entityType, const QString &description,
                                     const QString &source)
{
    auto *node = new TreeNode(parent);
    node->setProperty(entityTypeRoleName.constData(), entityType);
    node->setProperty(descriptionRoleName.constData(), description);
    node->setProperty(sourceRoleName.constData(), source);
    if (parent)
        parent->insertNode(node, -1);
    else
        appendTopLevel(node);
    return node;
}

TreeNode *SnapshotTreeModel::addEntityNode(TreeNode *parent, const Entity *e)
{
    TreeNode *node = addNode(parent, e->getType(), e->getDescription(), e->getSource());
    // Only device nodes get a class property; other nodes answer classRole with an invalid
    // variant.
    if (e->getType() == Defines::DEVICE)
        node->setProperty(classRoleName.constData(), static_cast<const Device *>(e)->getClass());
    node->setProperty(flagsRoleName.constData(), int(e->getFlags()));
    return node;
}

void SnapshotTreeModel::beginRebuild()
{
    // The reset begins before the nodes are deleted, so views drop their indexes, which point at
    // nodes, first.
    beginResetModel();
    clearTree();
}
