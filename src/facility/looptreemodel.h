#pragma once

#include "facility/snapshottreemodel.h"

// A panel, its loops and their devices, as copies made at each rebuild.
class LoopTreeModel : public SnapshotTreeModel
{
    Q_OBJECT

public:
    explicit LoopTreeModel(QObject *parent = nullptr);

    void updateModel() override;
};
