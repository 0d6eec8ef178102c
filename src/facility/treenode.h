#pragma once

#include <QList>
#include <QObject>
#include <QQmlListProperty>

// One item of a TreeModel. Its data are dynamic properties named after the model's role
// names. A node lists its children; those below the top level are also its QObject
// children, so deleting a node deletes its subtree.
class TreeNode : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<TreeNode> nodes READ nodes)

public:
    // A TreeNode parent becomes the node's parent node as well.
    explicit TreeNode(QObject *parent = nullptr);
    // Frees the list only: the children go with their QObject parent or clearOwnedList.
    ~TreeNode() override;

    // For QML: also keeps the node out of the engine's hands.
    Q_INVOKABLE TreeNode *parentNode() const;
    TreeNode *parentItem() const { return above; }
    // Row under the parent: 0 without parent, -1 when the parent does not list this node.
    Q_INVOKABLE int pos() const;
    Q_INVOKABLE int count() const;

    // The value a model shows for a role name: the dynamic property of that name.
    virtual QVariant roleValue(const char *name) const { return property(name); }

    // Null outside 0..count-1.
    TreeNode *objectAt(int row) const;
    // Inserts before pos (a negative pos appends); false when pos is past the end or the
    // child is null. The child's parent node is left as it is.
    bool insertNode(TreeNode *child, int pos);
    void setParentNode(TreeNode *parent);
    // Deletes every child and empties the list.
    void clearOwnedList();
    // Empties the list without deleting: the children are the caller's, with no parent node.
    QList<TreeNode *> takeChildren();

    QQmlListProperty<TreeNode> nodes();

    // A node that QML may reach stays owned by its model: the engine must never collect it.
    static void keepCppOwned(TreeNode *node);

private:
    static void appendNode(QQmlListProperty<TreeNode> *list, TreeNode *node);
    static qsizetype countNodes(QQmlListProperty<TreeNode> *list);
    static TreeNode *nodeAt(QQmlListProperty<TreeNode> *list, qsizetype index);
    static void clearNodes(QQmlListProperty<TreeNode> *list);

    QList<TreeNode *> children;
    TreeNode *above = nullptr;
    // Where pos() last found this node: parent() asks for it on every index a view maps, and
    // a linear search over a loop's devices each time made large trees slow. Checked on use.
    mutable int rowHint = 0;
};
