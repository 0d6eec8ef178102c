#pragma once

#include "entities/entity.h"

// One detection loop of a panel; its id is the 0-based loop number.
class Loop : public Entity
{
    Q_OBJECT

public:
    Loop(int id, int panel, QObject* parent = nullptr);
    explicit Loop(QObject* parent = nullptr);

    QString getSource() const override;
    QString getIcon() const override;
    Entity* clone() const override;
    Json toJson() const override;
    QString invalidReason() const override;
};
