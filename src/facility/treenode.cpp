/*
 * Nodes form a tree through two links: the children list each node owns and the above pointer back
 * to its parent node. pos() locates a node among its siblings, using a cached row. The QML list
 * property appends, counts, reads and clears through the same list, and keepCppOwned marks a
 * parentless node as C++-owned whenever it is handed to QML.
 */
#include "facility/treenode.h"

#include <QJSEngine>

#include <utility>

TreeNode::TreeNode(QObject *parent)
    : QObject(parent)
    , above(qobject_cast<TreeNode *>(parent))
{
}

TreeNode::~TreeNode() = default;

TreeNode *TreeNode::parentNode() const
{
    // Marked before QML receives it.
    keepCppOwned(above);
    return above;
}

int TreeNode::pos() const
{
    if (!above)
        return 0;
    const QList<TreeNode *> &siblings = above->children;
    // The cached row is trusted only when the parent still lists this node there. After an insert
    // before it, the check fails and indexOf finds the new row.
    if (rowHint >= 0 && rowHint < siblings.size() && siblings.at(rowHint) == this)
        return rowHint;
    // indexOf gives -1 when the parent does not list the node; -1 fails the next check, so the
    // search runs again.
    rowHint = int(siblings.indexOf(const_cast<TreeNode *>(this)));
    return rowHint;
}

int TreeNode::count() const
{
    return int(children.size());
}

TreeNode *TreeNode::objectAt(int row) const
{
    return row >= 0 && row < children.size() ? children.at(row) : nullptr;
}

bool TreeNode::insertNode(TreeNode *child, int pos)
{
    // Unlike TreeModel::insertNode, pos equal to size is accepted here and appends.
    if (!child || pos > children.size())
        return false;
    keepCppOwned(child);
    if (pos < 0)
        children.append(child);
    else
        children.insert(pos, child);
    return true;
}

void TreeNode::setParentNode(TreeNode *parent)
{
    above = parent;
}

void TreeNode::clearOwnedList()
{
    // Emptied first: a child's destructor must never meet a list that still names it.
    const QList<TreeNode *> owned = std::exchange(children, {});
    for (TreeNode *child : owned) {
        // Also reaches listed nodes that are no QObject child of their parent node.
        child->clearOwnedList();
        delete child;
    }
}

QList<TreeNode *> TreeNode::takeChildren()
{
    const QList<TreeNode *> taken = std::exchange(children, {});
    // With no parent node left, pos() reports 0 for each taken node.
    for (TreeNode *child : taken)
        child->above = nullptr;
    return taken;
}

QQmlListProperty<TreeNode> TreeNode::nodes()
{
    return QQmlListProperty<TreeNode>(this, nullptr, &TreeNode::appendNode, &TreeNode::countNodes,
                                      &TreeNode::nodeAt, &TreeNode::clearNodes);
}

void TreeNode::keepCppOwned(TreeNode *node)
{
    // A node with a QObject parent is left as it is; only a parentless one is marked.
    if (node && !node->QObject::parent())
        QJSEngine::setObjectOwnership(node, QJSEngine::CppOwnership);
}

void TreeNode::appendNode(QQmlListProperty<TreeNode> *list, TreeNode *node)
{
    auto *self = static_cast<TreeNode *>(list->object);
    if (!node)
        return;
    // The appended node gets a parent node but no QObject parent, so only clearOwnedList frees it.
    node->setParentNode(self);
    self->insertNode(node, -1);
}

qsizetype TreeNode::countNodes(QQmlListProperty<TreeNode> *list)
{
    return static_cast<TreeNode *>(list->object)->children.size();
}

TreeNode *TreeNode::nodeAt(QQmlListProperty<TreeNode> *list, qsizetype index)
{
    return static_cast<TreeNode *>(list->object)->objectAt(int(index));
}

void TreeNode::clearNodes(QQmlListProperty<TreeNode> *list)
{
    // Clearing from QML deletes the nodes rather than only unlisting them.
    static_cast<TreeNode *>(list->object)->clearOwnedList();
}
