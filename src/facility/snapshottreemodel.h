#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>

#include "entities/entity.h"
#include "facility/treemodel.h"

// Base of the tree models that copy each element's display values into its node when the
// tree is built, and write edits back to the store by role name.
class SnapshotTreeModel : public TreeModel
{
    Q_OBJECT

public:
    explicit SnapshotTreeModel(QObject *parent = nullptr);

    // Stores the value in the node and, for the description and the flags, in the element.
    bool dataSet(const QModelIndex &index, const QVariant &value, const QByteArray &roleName,
                 const QStringList &affectedRoles = QStringList()) override;

protected:
    const QByteArray classRoleName = "classRole";
    const QByteArray entityTypeRoleName = "entityTypeRole";
    const QByteArray descriptionRoleName = "descriptionRole";
    const QByteArray sourceRoleName = "sourceRole";
    const QByteArray flagsRoleName = "flagsRole";
    const QHash<QByteArray, Entity::ChangeType> changeTypeOfRole;

    // parent null: a new top-level row (only while the model is being reset).
    TreeNode *addNode(TreeNode *parent, int entityType, const QString &description, const QString &source);
    TreeNode *addEntityNode(TreeNode *parent, const Entity *e);
    // Deletes every node; the caller then rebuilds and ends the reset.
    void beginRebuild();
};
