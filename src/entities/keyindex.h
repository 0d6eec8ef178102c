#pragma once

#include <QHash>
#include <QList>

#include <algorithm>

// Which element keys lie under each container number (devices of a loop or a zone, zones of
// an area). It answers as a QMultiHash<int, int> would, the newest pair of a key first, but
// keeps a key's values in one list: a store read adds thousands of pairs, and a node each
// cost more than the rest of adding the element.
class KeyIndex
{
public:
    void insert(int key, int value) { lists[key].append(value); }

    bool contains(int key) const { return lists.contains(key); }

    bool contains(int key, int value) const
    {
        const auto it = lists.constFind(key);
        return it != lists.cend() && it->contains(value);
    }

    // Every pair (key, value) goes; a key left without values goes with them.
    void remove(int key, int value)
    {
        const auto it = lists.find(key);
        if (it == lists.end())
            return;
        it->removeAll(value);
        if (it->isEmpty())
            lists.erase(it);
    }

    QList<int> values(int key) const
    {
        QList<int> newestFirst = lists.value(key);
        std::reverse(newestFirst.begin(), newestFirst.end());
        return newestFirst;
    }

    qsizetype count(int key) const { return lists.value(key).size(); }

    QList<int> uniqueKeys() const { return lists.keys(); }

    void clear() { lists.clear(); }

private:
    QHash<int, QList<int>> lists;
};
