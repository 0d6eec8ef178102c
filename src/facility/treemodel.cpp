/*
 * Maps the item-model calls onto a TreeNode tree under a hidden root: an index's internal pointer
 * is its node, and an invalid index stands for the root. data and setData turn a role number into
 * a name through the table setRoles fills, then read or write the node property of that name. The
 * altered flag records changes made from outside the subclass's build since clearTree.
 */
#include "facility/treemodel.h"

#include <atomic>

namespace {
// Roles named through the roles property of any tree model take their numbers from here.
std::atomic<int> nextRole{Qt::UserRole + 1};
} // namespace

TreeModel::TreeModel(QObject *parent)
    : QAbstractItemModel(parent)
    , root(new TreeNode())
{
}

TreeModel::~TreeModel()
{
    // Top-level nodes are listed by the root but have no QObject parent, so deleting the root
    // alone would not free them.
    root->clearOwnedList();
    delete root;
    roleNameOf.clear();
    roleOf.clear();
}

TreeNode *TreeModel::nodeOf(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<TreeNode *>(index.internalPointer()) : root;
}

TreeNode *TreeModel::getNodeByIndex(const QModelIndex &index) const
{
    if (!index.isValid())
        return nullptr;
    TreeNode *node = nodeOf(index);
    // The node is handed out unchanged, yet counts as altered: whoever holds it may add children.
    altered = true;
    TreeNode::keepCppOwned(node);
    return node;
}

QModelIndex TreeModel::getIndexByNode(TreeNode *node) const
{
    if (!node)
        return QModelIndex();
    // The root's position is 0 and is skipped. A node at row 2 under top-level row 0 gives [0, 0,
    // 2], so index(0, 0) and then index(2, 0) under it.
    QList<int> positions;
    for (const TreeNode *n = node; n; n = n->parentItem())
        positions.prepend(n->pos());
    // The first entry is the root's own position.
    QModelIndex index;
    for (int i = 1; i < positions.size(); ++i)
        index = this->index(positions.at(i), 0, index);
    return index;
}

bool TreeModel::insertNode(TreeNode *childNode, const QModelIndex &parent, int pos)
{
    TreeNode *parentNode = nodeOf(parent);
    // pos equal to count is refused, so appending needs -1. With count 3, pos 3 fails and pos -1
    // becomes 3; under an empty parent every pos of 0 or more fails.
    if (!childNode || pos >= parentNode->count())
        return false;
    if (pos < 0)
        pos = parentNode->count();
    altered = true;
    // TreeNode::insertNode leaves the parent node alone, so it is set here before the row is
    // announced.
    childNode->setParentNode(parentNode);
    beginInsertRows(parent, pos, pos);
    const bool inserted = parentNode->insertNode(childNode, pos);
    endInsertRows();
    return inserted;
}

int TreeModel::getRole(const QString &roleName) const
{
    return roleOf.value(roleName.toUtf8(), -1);
}

QVariant TreeModel::dataGet(const QModelIndex &index, const QByteArray &roleName) const
{
    if (!index.isValid())
        return QVariant();
    return nodeOf(index)->roleValue(roleName.constData());
}

bool TreeModel::dataSet(const QModelIndex &index, const QVariant &value, const QByteArray &roleName,
                        const QStringList &affectedRoles)
{
    if (!index.isValid())
        return false;
    altered = true;
    nodeOf(index)->setProperty(roleName.constData(), value);
    QList<int> changed;
    // Without affectedRoles only the written role is announced; a name absent from the roles list
    // goes out as -1.
    if (affectedRoles.isEmpty()) {
        changed << getRole(QString::fromUtf8(roleName));
    } else {
        for (const QString &name : affectedRoles)
            changed << getRole(name);
    }
    emit dataChanged(index, index, changed);
    return true;
}

QModelIndex TreeModel::index(int row, int column, const QModelIndex &parent) const
{
    // hasIndex also refuses any column but 0, since columnCount is 1.
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    TreeNode *child = nodeOf(parent)->objectAt(row);
    return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex TreeModel::parent(const QModelIndex &index) const
{
    if (!index.isValid())
        return QModelIndex();
    TreeNode *parentNode = nodeOf(index)->parentItem();
    // Top-level nodes have the root as parent node and so an invalid parent index; pos() supplies
    // the row of any other parent.
    if (!parentNode || parentNode == root)
        return QModelIndex();
    return createIndex(parentNode->pos(), 0, parentNode);
}

int TreeModel::rowCount(const QModelIndex &parent) const
{
    // Only column 0 has children.
    if (parent.column() > 0)
        return 0;
    return nodeOf(parent)->count();
}

int TreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant TreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const QByteArray name = roleNameOf.value(role);
    // A role number with no name reads as an invalid variant.
    return name.isEmpty() ? QVariant() : nodeOf(index)->roleValue(name.constData());
}

bool TreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid())
        return false;
    altered = true;
    nodeOf(index)->setProperty(roleNameOf.value(role).constData(), value);
    emit dataChanged(index, index, {role});
    return true;
}

QVariant TreeModel::headerData(int, Qt::Orientation, int) const
{
    return QVariant();
}

Qt::ItemFlags TreeModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return QAbstractItemModel::flags(index);
}

QHash<int, QByteArray> TreeModel::roleNames() const
{
    return roleNameOf;
}

QQmlListProperty<TreeNode> TreeModel::nodes()
{
    // The list lets QML add and remove nodes.
    altered = true;
    return root->nodes();
}

QVariantList TreeModel::roles() const
{
    QVariantList names;
    // In hash order, which need not be the order setRoles received.
    for (const QByteArray &name : roleNameOf)
        names << name;
    return names;
}

void TreeModel::setRoles(const QVariantList &names)
{
    // Each call takes fresh numbers, so numbers from an earlier call are never reused. A repeated
    // name keeps its last number in roleOf, while roleNameOf keeps both.
    roleNameOf.clear();
    roleOf.clear();
    for (const QVariant &name : names) {
        const QByteArray text = name.toByteArray();
        const int role = nextRole.fetch_add(1);
        roleNameOf.insert(role, text);
        roleOf.insert(text, role);
    }
    emit rolesChanged();
}

void TreeModel::clearTree()
{
    // Reset first, so treeAltered reports only what happens after this rebuild begins.
    altered = false;
    root->clearOwnedList();
}

void TreeModel::appendTopLevel(TreeNode *node)
{
    // No row signals are sent here; views learn of the node only when the reset ends.
    node->setParentNode(root);
    root->insertNode(node, -1);
}

void TreeModel::setRoleName(int role, const QByteArray &name)
{
    // Only the number-to-name table changes, so getRole does not find a name set this way.
    roleNameOf.insert(role, name);
}
