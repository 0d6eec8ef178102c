#pragma once

#include <QHashFunctions>
#include <QPointer>
#include <QSet>
#include <QVariantList>
#include <QVariantMap>

#include "core/entitysource.h"
#include "core/treefilterproxymodel.h"

class Maneuver;
class ManeuverModel;

// Keeps the maneuvers that have a cause and/or an effect on one of the entities the user
// dropped on the filter area, on top of the per-role filters of the tree proxy. The rules are
// read where the tables hold them (the source must be a ManeuverModel; over any other model a
// set cause or effect filter keeps no row).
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
    // What two sources' bracketed numeric texts (EntitySource::toString(true, true, true,
    // false)) compare: the kind, the panel where the text shows one, a device's loop, the id.
    struct Address
    {
        int type = 0;
        int panel = -1;
        int loop = -1;
        int id = 0;
        bool operator==(const Address &other) const
        {
            return type == other.type && panel == other.panel && loop == other.loop && id == other.id;
        }
    };
    friend size_t qHash(const Address &address, size_t seed = 0)
    {
        return qHashMulti(seed, address.type, address.panel, address.loop, address.id);
    }
    static Address addressOf(const EntitySource &source);
    // A rule's address as its JSON names it, which is what the rows show: no panel (the one
    // given instead), a loop for a device only, nothing for a kind the JSON has no key for.
    static Address ruleAddress(const EntitySource &stored, int panel);
    static QSet<Address> toFilter(const QVariantList &list);
    void setFilterOf(QSet<Address> *filter, const QVariantList &list);
    bool causesMatch(const Maneuver &maneuver) const;
    bool effectsMatch(const Maneuver &maneuver) const;

    Logic logic = Or;
    qreal reducedRowHeight = 0;
    qreal fullRowHeight = 0;
    qreal expandedRowExtra = 0;
    qreal rowSpacing = 0;
    // Null when the source is no ManeuverModel or is gone.
    QPointer<const ManeuverModel> maneuverModel;
    QSet<Address> causesFilter;
    QSet<Address> effectsFilter;
};
