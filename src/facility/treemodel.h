#pragma once

#include <QAbstractItemModel>
#include <QByteArray>
#include <QHash>
#include <QQmlListProperty>
#include <QStringList>
#include <QVariantList>

#include "facility/treenode.h"

// One-column item model over a tree of TreeNodes. It keeps no data of its own: role R of an
// item is the node's property named after R's role name. Subclasses build the tree in
// updateModel, between beginResetModel and endResetModel.
class TreeModel : public QAbstractItemModel
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<TreeNode> nodes READ nodes CONSTANT)
    Q_PROPERTY(QVariantList roles READ roles WRITE setRoles NOTIFY rolesChanged)

public:
    explicit TreeModel(QObject *parent = nullptr);
    ~TreeModel() override;

    Q_INVOKABLE virtual void updateModel() = 0;
    Q_INVOKABLE TreeNode *getNodeByIndex(const QModelIndex &index) const;
    Q_INVOKABLE QModelIndex getIndexByNode(TreeNode *node) const;
    // Inserts before pos under parent (the top level for an invalid parent); -1 appends.
    Q_INVOKABLE bool insertNode(TreeNode *childNode, const QModelIndex &parent = QModelIndex(), int pos = -1);
    // Number of a name written through the roles property; -1 when absent.
    Q_INVOKABLE int getRole(const QString &roleName) const;
    Q_INVOKABLE QVariant dataGet(const QModelIndex &index, const QByteArray &roleName) const;
    Q_INVOKABLE virtual bool dataSet(const QModelIndex &index, const QVariant &value, const QByteArray &roleName,
                                     const QStringList &affectedRoles = QStringList());

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;

    QQmlListProperty<TreeNode> nodes();
    QVariantList roles() const;
    // Numbers the names from the counter all tree models share, in list order.
    void setRoles(const QVariantList &names);

signals:
    void rolesChanged();

protected:
    // Deletes every node; call between beginResetModel and endResetModel.
    void clearTree();
    // Adds a top-level node while the model is being reset (no row signals).
    void appendTopLevel(TreeNode *node);
    // Hands the top-level nodes (and so the whole tree) to the caller; between beginResetModel
    // and endResetModel, or when the model goes.
    QList<TreeNode *> takeTopLevel() { return root->takeChildren(); }
    // Whether anything but the subclass's own build has changed the tree or its nodes' values
    // (nodes inserted, values written by role name) since clearTree.
    bool treeAltered() const { return altered; }
    void setRoleName(int role, const QByteArray &name);
    TreeNode *nodeOf(const QModelIndex &index) const;
    TreeNode *rootNode() const { return root; }

private:
    QHash<int, QByteArray> roleNameOf;
    TreeNode *root = nullptr;
    QHash<QByteArray, int> roleOf;
    // Set by getNodeByIndex too: QML may add nodes under a node it holds.
    mutable bool altered = false;
};
