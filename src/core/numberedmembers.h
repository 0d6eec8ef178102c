#pragma once

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

#include <algorithm>

#include "core/jsonwriter.h"

// The items' indexes in the object's key order, with their keys; of items with one number
// only the last is kept.
template <typename Item, typename Number>
QList<QPair<QString, qsizetype>> numberedOrder(const QList<Item> &items, Number numberOf)
{
    QList<QPair<QString, qsizetype>> keys;
    keys.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i)
        keys.append({QString::number(numberOf(items.at(i))), i});
    std::stable_sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    const auto sameKey = [](const auto &a, const auto &b) { return a.first == b.first; };
    // unique keeps the first of equal neighbours: run it backwards to keep the last.
    keys.erase(keys.begin(), std::unique(keys.rbegin(), keys.rend(), sameKey).base());
    return keys;
}

// {"<number>": value, ...} for items named by their number. The members go in in the
// object's own key order (text order: "10" before "9"), so each insert appends instead of
// moving every later member; of items with one number the last one stays, as with inserts
// in list order. Large documents have thousands of members.
template <typename Item, typename Number, typename Value>
QJsonObject numberedMembers(const QList<Item> &items, Number numberOf, Value valueOf)
{
    QJsonObject object;
    for (const auto &[key, i] : numberedOrder(items, numberOf))
        object.insert(key, valueOf(items.at(i)));
    return object;
}

// The same object written as text; writeValue(out, item) writes one member's value.
template <typename Item, typename Number, typename Write>
void writeNumberedMembers(JsonWriter &out, const QList<Item> &items, Number numberOf, Write writeValue)
{
    out.beginObject();
    for (const auto &[key, i] : numberedOrder(items, numberOf)) {
        out.key(key);
        writeValue(out, items.at(i));
    }
    out.endObject();
}
