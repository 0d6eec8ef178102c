#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTimer>
#include <QVariant>

#include <memory>

#include "core/defines.h"
#include "entities/entity.h"
#include "entities/group.h"
#include "facility/treemodel.h"

class Device;
struct EntityLinks;

// The installation as a tree for the editor screens, limited to the kinds entitiesList
// names. A node holds only its element's source text; every other role is read from the
// live element on each call, so only a change of shape needs a rebuild.
class DynamicTreeModel : public TreeModel
{
    Q_OBJECT
    // QML reads the group operation results (DynamicTreeModel.NoExists ...) through this type.
    Q_ENUMS(Group::GroupErrorCodes)
    Q_PROPERTY(QList<DynamicTreeModel::VisibleEntityType> entitiesList READ getEntitiesList WRITE setEntitiesList
                   NOTIFY entitiesListChanged)
    Q_PROPERTY(int selectableRows READ getSelectableRows WRITE setSelectableRows NOTIFY selectableRowsChanged)
    Q_PROPERTY(bool building READ isBuilding NOTIFY buildingChanged)

public:
    enum VisibleEntityType {
        DeviceVisible = 1,
        ZoneVisible = 2,
        AreaVisible = 3,
        GroupVisible = 4,
        VirtualModuleVisible = 5,
        LoopVisible = 6,
        PanelVisible = 7,
        FacilityVisible = 8,
        ZoneNoItemsVisible = 9,
        GroupNoItemsVisible = 10
    };
    Q_ENUM(VisibleEntityType)

    enum EntityTreeModelRoles {
        SOURCE_ROLE = 0,
        DESCRIPTION_ROLE = Qt::UserRole + 1,
        CLASS_ROLE,
        ENTITY_TYPE_ROLE,
        FLAGS_ROLE,
        IS_INPUT_ROLE,
        IS_OUTPUT_ROLE,
        IN_OUT_ROLE,
        ENTITY_JSON,
        CAUSES_ROLE,
        EFFECTS_ROLE,
        GROUPS_ROLE,
        ZONE_ROLE,
        AREA_ROLE,
        INHERITED_DISABLED_ROLE,
        ZONE_DESCRIPTION_ROLE,
        AREA_DESCRIPTION_ROLE,
        INHERITED_TEST_ROLE,
        SOURCE_EXTENDED_ROLE,
        IS_NON_RESETABLE_ROLE,
        IS_LOGGABLE_ROLE,
        IS_ACTIVATED_ON_POWER_ON,
        IS_VIEW_ON_TOP,
        DISABLED_ROLE,
        TEST_ROLE,
        ZONE_DISABLED_ROLE,
        AREA_DISABLED_ROLE,
        ICON_ROLE,
        ID_ROLE,
        GROUP_TYPE_ROLE,
        IS_COMPOSITE_ROLE,
        COMPOSITE_ROLE,
        IS_SOUNDER_ROLE,
        // A group member's panel, named as the panel's own row names it ("Panel 2"), for a
        // device or zone under a group while the installation holds another panel; empty
        // otherwise. Rows under a group have no panel row above them.
        MEMBER_PANEL_ROLE
    };
    Q_ENUM(EntityTreeModelRoles)

    explicit DynamicTreeModel(QObject *parent = nullptr);
    // Leaves a tree that still shows the store to the next model of the same kinds.
    ~DynamicTreeModel() override;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    void updateModel() override;

    // The entity of an entity row with everything it contains; for a composite row every
    // address below it (true when there are none); false for any other row.
    Q_INVOKABLE bool removeEntity(const QModelIndex &idx);
    // The store operations the screens reach here and through the UI bridge alike.
    Q_INVOKABLE bool addEntity(const QJsonObject &object);
    Q_INVOKABLE QJsonObject getEntity(const QString &src);
    Q_INVOKABLE QJsonObject getDefaultPanel();
    Q_INVOKABLE int setFlags(Defines::EntityType entityType, const QJsonObject &obj);
    Q_INVOKABLE QJsonObject getFlags(Defines::EntityType entityType, int flags);
    Q_INVOKABLE QString getDeviceIcon(int type);
    Q_INVOKABLE int getFreeId(Defines::EntityType type, int min = 0, int panel = 0, int loop = 0);
    Q_INVOKABLE bool isIdFree(Defines::EntityType type, int id, int panel = 0, int loop = 0);
    // Why the store refused the last ENTITY_JSON write (nothing was changed); empty when it
    // took it.
    Q_INVOKABLE QString entityJsonRefusal() const { return lastJsonRefusal; }

    // A large tree is built a slice at a time with the event loop running between slices,
    // while the tree shown stays as it was; modelUpdated tells when the new one is in place.
    // A change of the store's shape meanwhile starts the build over.
    bool isBuilding() const { return pending != nullptr; }
    // How a build is sliced: nodes made before the clock is looked at, then the time a
    // slice may take.
    Q_INVOKABLE void setBuildSlicing(int nodesBeforeSlicing, int sliceMs);

    QList<VisibleEntityType> getEntitiesList() const { return entitiesList; }
    // Stored as given; the tree changes at the next updateModel.
    void setEntitiesList(const QList<VisibleEntityType> &list) { entitiesList = list; }
    int getSelectableRows() const { return selectableRows; }
    void setSelectableRows(int rows);

signals:
    void entitiesListChanged();
    void requestModelUpdated();
    void modelUpdated();
    void selectableRowsChanged();
    void buildingChanged();

public slots:
    void entityChanged(QString entity, Entity::ChangeType type, QVariant oldValue);

private:
    class Builder;

    void rebuild();
    void continueBuild();
    // Shows a built tree in place of the one shown.
    void install(const QList<TreeNode *> &topLevel, int rows, const QHash<int, QString> &texts, const QList<int> &kinds);
    QVariant entityData(const EntityLinks &links, const QString &source, int role) const;
    QVariant missingEntityData(const TreeNode *node, const QString &source, int role) const;
    QString memberPanel(const TreeNode *node) const;
    // Applies one role's edit; roles is what dataChanged then reports.
    bool editEntity(Entity *e, int role, const QVariant &value, QList<int> *roles);

    int selectableRows = 0;
    QList<VisibleEntityType> entitiesList;
    bool dirty = false;
    // What the tree shown was built for: the kinds, the store's revision and the translated
    // texts its rows hold; built is false until the first build.
    bool built = false;
    QList<int> builtKinds;
    quint64 builtRevision = 0;
    QHash<int, QString> builtTexts;
    std::unique_ptr<Builder> pending;
    QString lastJsonRefusal;
    QTimer buildSlice;
    int nodesBeforeSlicing;
    int sliceMs;
};
