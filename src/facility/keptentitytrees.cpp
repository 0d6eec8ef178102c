/*
 * Holds a short list of built trees in one singleton made on first use. keep adds a tree and take
 * hands one out for reuse, and both drop trees first. Every tree leaves the list either through
 * take or through discard, which deletes its top-level nodes.
 */
#include "facility/keptentitytrees.h"

#include "entities/entitymanager.h"
#include "facility/treenode.h"

KeptEntityTrees &KeptEntityTrees::instance()
{
    static KeptEntityTrees *kept = [] {
        auto *made = new KeptEntityTrees();
        // A changed store frees the trees that no longer show it at once, not at the next switch.
        EntityManager *store = EntityManager::instance();
        QObject::connect(store, &EntityManager::dataChanged, store, [made, store] { made->dropStale(store->revision()); });
        // All-ones is passed as current, so a clear deletes every tree built at any other
        // revision.
        QObject::connect(store, &EntityManager::aboutToClear, store, [made] { made->dropStale(~quint64(0)); });
        return made;
    }();
    return *kept;
}

void KeptEntityTrees::keep(Tree tree)
{
    // Walks backwards so that removeAt never shifts an entry not yet visited. Afterwards at most
    // one tree per kinds list remains.
    for (qsizetype i = trees.size() - 1; i >= 0; --i) {
        if (trees.at(i).kinds == tree.kinds) {
            discard(trees[i]);
            trees.removeAt(i);
        }
    }
    trees.append(std::move(tree));
    while (trees.size() > MaxKept) {
        discard(trees.first());
        trees.removeFirst();
    }
}

std::optional<KeptEntityTrees::Tree> KeptEntityTrees::take(const QList<int> &kinds, quint64 revision)
{
    // Stale trees go first, so any tree found here matches revision. takeAt passes its nodes to
    // the caller, who then owns them.
    dropStale(revision);
    for (qsizetype i = 0; i < trees.size(); ++i) {
        if (trees.at(i).kinds == kinds)
            return trees.takeAt(i);
    }
    return std::nullopt;
}

void KeptEntityTrees::dropStale(quint64 current)
{
    for (qsizetype i = trees.size() - 1; i >= 0; --i) {
        if (trees.at(i).revision != current) {
            discard(trees[i]);
            trees.removeAt(i);
        }
    }
}

void KeptEntityTrees::discard(Tree &tree)
{
    for (TreeNode *node : std::as_const(tree.topLevel)) {
        node->clearOwnedList();
        delete node;
    }
    tree.topLevel.clear();
}
