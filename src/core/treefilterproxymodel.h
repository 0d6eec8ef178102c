#pragma once

#include <QByteArray>
#include <QMap>
#include <QModelIndex>
#include <QItemSelectionModel>
#include <QHash>
#include <QList>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// Sorting and filtering proxy for tree models. Each declared role carries a text filter
// that the screen switches on and off; a row stays visible when every enabled filter
// matches it or when one of its descendants stays visible. Roles sharing an orRole are
// matched with OR against the values of the group's own role.
class TreeFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel *model READ getModel WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(bool dynamicFilter READ dynamicSortFilter WRITE setDynamicSortFilter)

public:
    struct FilterEntry
    {
        bool enabled = false;
        bool exactMatch = false;
        QVariantList values;
        int orRole = 0;
    };

    explicit TreeFilterProxyModel(QObject *parent = nullptr);

    Q_INVOKABLE void insertFilter(int role, bool exactMatch = true, int orRole = -1);
    Q_INVOKABLE QAbstractItemModel *getModel() const;
    Q_INVOKABLE void setModel(QAbstractItemModel *model);
    Q_INVOKABLE bool setFilter(int role, bool enable, const QVariantList &filters, bool resetModel = true);
    Q_INVOKABLE bool setFilter(int role, bool enable, const QVariant &filter, bool resetModel = true);
    Q_INVOKABLE void resetFilters();
    Q_INVOKABLE bool updateIndex(const QModelIndex &index, const QVariant &data, int role);
    Q_INVOKABLE bool removeIndex(const QModelIndex &index);
    Q_INVOKABLE bool insertIndex(const QModelIndex &index);
    Q_INVOKABLE void refreshFilters();
    Q_INVOKABLE QVariant dataGet(const QModelIndex &index, const QByteArray &roleName) const;
    Q_INVOKABLE bool dataSet(const QModelIndex &index, const QVariant &value, const QByteArray &roleName,
                             const QStringList &affectedRoles = QStringList());
    // Clears selection, then selects the top-level rows first..last (column 0, clipped to the
    // rows there are) as one range: one change for the whole block instead of one per row.
    Q_INVOKABLE void selectRows(QItemSelectionModel *selection, int first, int last) const;

    // The filter declared for role; an undeclared role reads as a disabled entry with orRole 0.
    FilterEntry filter(int role) const;

    // Re-sorts and re-filters everything; for subclasses that keep filter state of their own.
    void refreshAll();

signals:
    void modelChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    bool matches(const QModelIndex &sourceIndex, int role, const FilterEntry &entry) const;
    bool sourceIsTreeModel() const;

    // Ordered by role so that the member of an OR group that evaluates the group is stable.
    QMap<int, FilterEntry> m_filters;
    // The roles of each OR group in the order they were declared: a screen declares the one
    // most rows match first, and a row stops at its first match.
    QHash<int, QList<int>> m_orGroups;
};
