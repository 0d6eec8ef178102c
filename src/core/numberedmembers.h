#pragma once

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

#include <algorithm>

// {"<number>": value, ...} for items named by their number. The members go in in the
// object's own key order (text order: "10" before "9"), so each insert appends instead of
// moving every later member; of items with one number the last one stays, as with inserts
// in list order. Large documents have thousands of members.
template <typename Item, typename Number, typename Value>
QJsonObject numberedMembers(const QList<Item> &items, Number numberOf, Value valueOf)
{
    QList<QPair<QString, qsizetype>> keys;
    keys.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i)
        keys.append({QString::number(numberOf(items.at(i))), i});
    std::stable_sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QJsonObject object;
    for (const auto &[key, i] : std::as_const(keys))
        object.insert(key, valueOf(items.at(i)));
    return object;
}
