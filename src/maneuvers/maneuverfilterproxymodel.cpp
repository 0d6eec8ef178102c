#include "maneuvers/maneuverfilterproxymodel.h"

#include <algorithm>

#include <QVariantMap>

#include "core/defines.h"
#include "maneuvers/cause.h"
#include "maneuvers/effect.h"
#include "maneuvers/maneuver.h"
#include "maneuvers/maneuvermanager.h"
#include "maneuvers/maneuvermodel.h"

ManeuverFilterProxyModel::ManeuverFilterProxyModel(QObject *parent)
    : TreeFilterProxyModel(parent)
{
    // Looked up once, not for every row filtered.
    connect(this, &QAbstractProxyModel::sourceModelChanged, this,
            [this] { maneuverModel = qobject_cast<const ManeuverModel *>(sourceModel()); });
}

void ManeuverFilterProxyModel::setLogic(Logic value)
{
    if (logic == value)
        return;
    logic = value;
    emit logicChanged();
    refreshAll();
}

ManeuverFilterProxyModel::Address ManeuverFilterProxyModel::addressOf(const EntitySource &source)
{
    const bool panelShown = source.panel != -1 && !EntitySource::isTopLevelType(source.type);
    return {source.type, panelShown ? source.panel : -1, source.type == Defines::DEVICE ? source.loop : -1, source.id};
}

ManeuverFilterProxyModel::Address ManeuverFilterProxyModel::ruleAddress(const EntitySource &stored, int panel)
{
    // The numbers the JSON carries, read back as any read address is (EntitySource::fromJson).
    EntitySource read;
    if (stored.type > Defines::NONE && stored.type <= EntitySource::kindKeys.size())
        read.fromList(stored.type == Defines::DEVICE ? QList<int>{stored.type, stored.loop, stored.id}
                                                     : QList<int>{stored.type, stored.id});
    read.panel = panel;
    return addressOf(read);
}

QSet<ManeuverFilterProxyModel::Address> ManeuverFilterProxyModel::toFilter(const QVariantList &list)
{
    QSet<Address> addresses;
    for (const QVariant &element : list)
        addresses.insert(addressOf(EntitySource(element.toMap().value(QStringLiteral("source")).toString())));
    return addresses;
}

void ManeuverFilterProxyModel::setCausesFilter(const QVariantList &causes)
{
    setFilterOf(&causesFilter, causes);
}

void ManeuverFilterProxyModel::setEffectsFilter(const QVariantList &effects)
{
    setFilterOf(&effectsFilter, effects);
}

void ManeuverFilterProxyModel::setFilterOf(QSet<Address> *filter, const QVariantList &list)
{
    // The screen sets both lists on every chip change: an unchanged one filters nothing anew
    // (the rows follow the rules' own changes through the model's signals).
    QSet<Address> addresses = toFilter(list);
    if (addresses == *filter)
        return;
    *filter = std::move(addresses);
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

bool ManeuverFilterProxyModel::causesMatch(const Maneuver &maneuver) const
{
    // A cause is shown in the panel its record names: its remote one, else its maneuver's own.
    const int panel = maneuver.getPanel();
    return ManeuverManager::instance()->anyCauseOf(maneuver.getId(), [this, panel](const Cause &cause) {
        return causesFilter.contains(ruleAddress(cause.getSource(), cause.getRemote() > 0 ? cause.getRemote() : panel));
    });
}

bool ManeuverFilterProxyModel::effectsMatch(const Maneuver &maneuver) const
{
    // An effect acts in the maneuver's own panel; with none it names no panel.
    const int panel = maneuver.getPanel();
    return ManeuverManager::instance()->anyEffectOf(maneuver.getId(), [this, panel](const Effect &effect) {
        return effectsFilter.contains(ruleAddress(effect.getSource(), panel));
    });
}

bool ManeuverFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (!TreeFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent))
        return false;
    if (causesFilter.isEmpty() && effectsFilter.isEmpty())
        return true;
    const Maneuver *maneuver =
        maneuverModel && !sourceParent.isValid() ? maneuverModel->maneuverAt(sourceRow) : nullptr;
    if (!maneuver)
        return false;

    if (effectsFilter.isEmpty())
        return causesMatch(*maneuver);
    if (causesFilter.isEmpty())
        return effectsMatch(*maneuver);
    if (logic == And)
        return causesMatch(*maneuver) && effectsMatch(*maneuver);
    return causesMatch(*maneuver) || effectsMatch(*maneuver);
}
