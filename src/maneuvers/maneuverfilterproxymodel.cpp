#include "maneuvers/maneuverfilterproxymodel.h"

#include <algorithm>

#include <QJsonArray>
#include <QJsonObject>
#include <QVariantMap>

#include "core/entitysource.h"
#include "core/json.h"
#include "maneuvers/maneuvermodel.h"

ManeuverFilterProxyModel::ManeuverFilterProxyModel(QObject *parent)
    : TreeFilterProxyModel(parent)
{
}

void ManeuverFilterProxyModel::setLogic(Logic value)
{
    if (logic == value)
        return;
    logic = value;
    emit logicChanged();
    refreshAll();
}

QStringList ManeuverFilterProxyModel::toFilter(const QVariantList &list)
{
    QStringList texts;
    for (const QVariant &element : list) {
        const EntitySource source(element.toMap().value(QStringLiteral("source")).toString());
        texts.append(source.toString(true, true, true, false));
    }
    return texts;
}

void ManeuverFilterProxyModel::setCausesFilter(const QVariantList &causes)
{
    causesFilter = toFilter(causes);
    refreshAll();
}

void ManeuverFilterProxyModel::setEffectsFilter(const QVariantList &effects)
{
    effectsFilter = toFilter(effects);
    refreshAll();
}

qreal ManeuverFilterProxyModel::rowHeight(int longestList, bool expanded, qreal need) const
{
    return std::max(longestList < 2 ? reducedRowHeight : fullRowHeight, need) + (expanded ? expandedRowExtra : 0);
}

qreal ManeuverFilterProxyModel::rowsHeight(const QVariantMap &expandedIds, const QVariantMap &needs) const
{
    const auto *source = qobject_cast<const ManeuverModel *>(sourceModel());
    const int shown = rowCount();
    // A row's id is looked up only when some row is expanded or has asked for a height.
    const bool byId = !expandedIds.isEmpty() || !needs.isEmpty();
    qreal total = 0;
    for (int row = 0; row < shown; ++row) {
        const QModelIndex sourceIndex = mapToSource(index(row, 0));
        const int longest = source ? source->longestRuleList(sourceIndex) : 0;
        if (!byId) {
            total += rowHeight(longest, false, 0);
            continue;
        }
        const QString id = sourceIndex.data(ManeuverModel::ID_ROLE).toString();
        total += rowHeight(longest, expandedIds.value(id).toBool(), needs.value(id).toDouble());
    }
    return total + std::max(0, shown - 1) * rowSpacing;
}

bool ManeuverFilterProxyModel::containsSource(const QModelIndex &index, bool causes, int panel) const
{
    const QStringList &filter = causes ? causesFilter : effectsFilter;
    const QString key = causes ? QStringLiteral("causes") : QStringLiteral("effects");
    const QJsonObject object =
        index.data(causes ? ManeuverModel::CAUSES_ROLE : ManeuverModel::EFFECTS_ROLE).toJsonObject();
    const QJsonArray entries = object.value(key).toArray();
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        EntitySource source;
        source.fromJson(Json(entry));
        source.panel = entry.value(QStringLiteral("remote")).toInt(-1);
        if (!causes && panel != -1)
            source.panel = panel;
        if (filter.contains(source.toString(true, true, true, false)))
            return true;
    }
    return false;
}

bool ManeuverFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (!TreeFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent))
        return false;
    if (causesFilter.isEmpty() && effectsFilter.isEmpty())
        return true;
    const QAbstractItemModel *source = sourceModel();
    const QModelIndex index = source ? source->index(sourceRow, 0, sourceParent) : QModelIndex();
    if (!index.isValid() || !index.model())
        return false;
    const int panel = index.data(ManeuverModel::PANEL_ROLE).toInt();

    if (effectsFilter.isEmpty())
        return containsSource(index, true, panel);
    if (causesFilter.isEmpty())
        return containsSource(index, false, panel);
    if (logic == And)
        return containsSource(index, true, panel) && containsSource(index, false, panel);
    return containsSource(index, true, panel) || containsSource(index, false, panel);
}
