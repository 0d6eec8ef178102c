#pragma once

#include <QStringList>
#include <QVariantList>

#include "core/treefilterproxymodel.h"

// Keeps the maneuvers that have a cause and/or an effect on one of the entities the user
// dropped on the filter area, on top of the per-role filters of the tree proxy.
class ManeuverFilterProxyModel : public TreeFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(Logic logic READ getLogic WRITE setLogic NOTIFY logicChanged)

public:
    enum Logic { Or = 0, And = 1 };
    Q_ENUM(Logic)

    explicit ManeuverFilterProxyModel(QObject *parent = nullptr);

    Logic getLogic() const { return logic; }
    void setLogic(Logic value);

    // Each element is a map whose "source" holds an entity source text.
    Q_INVOKABLE void setCausesFilter(const QVariantList &causes);
    Q_INVOKABLE void setEffectsFilter(const QVariantList &effects);
    // For each row shown, in order, the longer of its cause and effect lists: the table sizes
    // all its rows from one call (empty when the source is no maneuver model).
    Q_INVOKABLE QList<int> longestRuleLists() const;

signals:
    void logicChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    static QStringList toFilter(const QVariantList &list);
    bool containsSource(const QModelIndex &index, bool causes, int panel) const;

    Logic logic = Or;
    QStringList causesFilter;
    QStringList effectsFilter;
};
