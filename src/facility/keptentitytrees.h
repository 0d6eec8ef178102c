#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class TreeNode;

// Installation trees that views built and no longer show, kept while the store is unchanged:
// switching back to a view takes its tree instead of building tens of thousands of rows again.
// A tree built at another revision of the store is dropped, never handed out. Window thread only.
class KeptEntityTrees
{
public:
    struct Tree
    {
        // The kinds of element the tree lists, as the model was asked for them.
        QList<int> kinds;
        quint64 revision = 0;
        // The translated texts the tree's rows hold, by what they name: a tree built in
        // another language is not handed out.
        QHash<int, QString> texts;
        QList<TreeNode *> topLevel;
        int rows = 0;
    };

    static KeptEntityTrees &instance();

    // Keeps tree, in place of any other tree of the same kinds; the oldest goes beyond the
    // few kept.
    void keep(Tree tree);
    // The tree kept for kinds when it was built at revision, taken out of the keeping.
    std::optional<Tree> take(const QList<int> &kinds, quint64 revision);
    // Deletes every tree built at another revision than current.
    void dropStale(quint64 current);
    // Deletes the tree's nodes.
    static void discard(Tree &tree);

private:
    KeptEntityTrees() = default;

    // Two views' trees: a switch away from a view and back over one other screen finds it.
    static constexpr int MaxKept = 2;
    QList<Tree> trees;
};
