#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QMultiHash>
#include <QString>

#include <algorithm>

// One table of causes or effects with its indexes by maneuver and by source text. Owns
// nothing by itself: ManeuverManager deletes what it takes out. T provides getManId(),
// getSourceText(), setManId(int) and update(const T&); ruleIdOf(const T*) gives the object's number.
template <typename T>
class RuleTable
{
public:
    int size() const { return objects.size(); }
    bool contains(int id) const { return objects.contains(id); }
    T* value(int id) const { return objects.value(id); }
    QList<int> ids() const { return objects.keys(); }
    QList<T*> all() const { return objects.values(); }
    bool hasManeuver(int manId) const { return byManeuver.contains(manId); }
    // Every maneuver number that some entry names, stored maneuver or not.
    QList<int> maneuverNumbers() const { return byManeuver.uniqueKeys(); }

    // False when the number is already stored.
    bool add(T* object)
    {
        const int id = ruleIdOf(object);
        if (objects.contains(id))
            return false;
        objects.insert(id, object);
        byManeuver.insert(object->getManId(), id);
        maneuverOf.insert(id, object->getManId());
        bySource.insert(object->getSourceText(), id);
        return true;
    }

    // Drops the object from every index and hands it back (null when not stored).
    T* take(int id)
    {
        T* object = objects.take(id);
        if (object) {
            bySource.remove(object->getSourceText(), id);
            byManeuver.remove(maneuverOf.take(id), id);
        }
        return object;
    }

    // Copies changed into the stored object of the same number and re-indexes it.
    bool update(const T* changed)
    {
        T* stored = changed ? objects.value(ruleIdOf(changed)) : nullptr;
        if (!stored)
            return false;
        const int id = ruleIdOf(stored);
        const QString oldSource = stored->getSourceText();
        if (!stored->update(*changed))
            return false;
        const int oldManeuver = maneuverOf.value(id);
        if (stored->getManId() != oldManeuver) {
            byManeuver.remove(oldManeuver, id);
            byManeuver.insert(stored->getManId(), id);
            maneuverOf.insert(id, stored->getManId());
        }
        // Keep the by-source index true, or the simulation would search the old entity.
        if (stored->getSourceText() != oldSource) {
            bySource.remove(oldSource, id);
            bySource.insert(stored->getSourceText(), id);
        }
        return true;
    }

    // Always ascending: the hash order of the indexes must never leak into results.
    QList<int> idsOfManeuver(int manId) const
    {
        return sorted(manId < 0 ? byManeuver.values() : byManeuver.values(manId));
    }
    QList<int> idsOfSource(const QString& sourceText) const { return sorted(bySource.values(sourceText)); }
    QList<T*> ofManeuver(int manId) const
    {
        QList<T*> list;
        for (int id : idsOfManeuver(manId)) {
            if (T* object = objects.value(id))
                list.append(object);
        }
        return list;
    }
    // How many entries ofManeuver(manId) lists, without building the list.
    int countOfManeuver(int manId) const
    {
        int count = 0;
        const auto range = byManeuver.equal_range(manId);
        for (auto it = range.first; it != range.second; ++it)
            count += int(objects.value(it.value()) != nullptr);
        return count;
    }
    int maneuverOfId(int id) const { return maneuverOf.value(id, -1); }
    // Whether test(const T&) holds for any entry of the maneuver, visited in no set order and
    // without building the list: a filter asks this for every row.
    template <typename Test>
    bool anyOfManeuver(int manId, Test test) const
    {
        const auto range = byManeuver.equal_range(manId);
        for (auto it = range.first; it != range.second; ++it) {
            const T* object = objects.value(it.value());
            if (object && test(*object))
                return true;
        }
        return false;
    }

    // Moves every entry of one maneuver number to another (which holds none yet).
    void moveManeuver(int from, int to)
    {
        const QList<int> moved = byManeuver.values(from);
        byManeuver.remove(from);
        for (int id : moved) {
            if (T* object = objects.value(id))
                object->setManId(to);
            byManeuver.insert(to, id);
            maneuverOf.insert(id, to);
        }
    }

    // Room in every index for count entries, before a whole table is read in.
    void reserve(qsizetype count)
    {
        byManeuver.reserve(count);
        maneuverOf.reserve(count);
        bySource.reserve(count);
    }

    void clear()
    {
        objects.clear();
        byManeuver.clear();
        maneuverOf.clear();
        bySource.clear();
    }

private:
    static QList<int> sorted(QList<int> ids)
    {
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    QMap<int, T*> objects;
    QMultiHash<int, int> byManeuver;
    QHash<int, int> maneuverOf;
    QMultiHash<QString, int> bySource;
};
