#pragma once

#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include "core/treefilterproxymodel.h"

// Keeps the maneuvers that have a cause and/or an effect on one of the entities the user
// dropped on the filter area, on top of the per-role filters of the tree proxy.
class ManeuverFilterProxyModel : public TreeFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(Logic logic READ getLogic WRITE setLogic NOTIFY logicChanged)
    // Sizes of the maneuver table's rows, set once by the table.
    Q_PROPERTY(qreal reducedRowHeight MEMBER reducedRowHeight)
    Q_PROPERTY(qreal fullRowHeight MEMBER fullRowHeight)
    Q_PROPERTY(qreal expandedRowExtra MEMBER expandedRowExtra)
    Q_PROPERTY(qreal rowSpacing MEMBER rowSpacing)

public:
    enum Logic { Or = 0, And = 1 };
    Q_ENUM(Logic)

    explicit ManeuverFilterProxyModel(QObject *parent = nullptr);

    Logic getLogic() const { return logic; }
    void setLogic(Logic value);

    // Each element is a map whose "source" holds an entity source text.
    Q_INVOKABLE void setCausesFilter(const QVariantList &causes);
    Q_INVOKABLE void setEffectsFilter(const QVariantList &effects);
    // A table row's height from list lengths alone (building each row's rule records to size
    // it made opening the view take seconds): reduced when its longer rule list holds fewer
    // than two rules, else full; raised to the height the row asked for, if any; plus the
    // extra of an expanded row.
    Q_INVOKABLE qreal rowHeight(int longestList, bool expanded, qreal need) const;
    // Every shown row's height with the spacing between them. Both maps are keyed by maneuver
    // id: the expanded rows, and the heights rows asked for.
    Q_INVOKABLE qreal rowsHeight(const QVariantMap &expandedIds, const QVariantMap &needs) const;

signals:
    void logicChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    static QStringList toFilter(const QVariantList &list);
    bool containsSource(const QModelIndex &index, bool causes, int panel) const;

    Logic logic = Or;
    qreal reducedRowHeight = 0;
    qreal fullRowHeight = 0;
    qreal expandedRowExtra = 0;
    qreal rowSpacing = 0;
    QStringList causesFilter;
    QStringList effectsFilter;
};
