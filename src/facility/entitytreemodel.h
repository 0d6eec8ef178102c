#pragma once

#include "facility/snapshottreemodel.h"

// Installation, panel, areas, their zones and the zones' devices, as copies made at each
// rebuild.
class EntityTreeModel : public SnapshotTreeModel
{
    Q_OBJECT

public:
    enum EntityTreeModelRoles {
        SOURCE_ROLE = 0,
        DESCRIPTION_ROLE = Qt::UserRole + 1,
        CLASS_ROLE,
        ENTITY_TYPE_ROLE,
        FLAGS_ROLE
    };
    Q_ENUM(EntityTreeModelRoles)

    explicit EntityTreeModel(QObject *parent = nullptr);

    void updateModel() override;
};
