#pragma once

#include <QObject>
#include <QString>

#include "core/entitysource.h"

// One row of the simulator's incident table: this entity reports this event (optionally
// negated) after this many seconds. A source of type NONE makes a delay-only row.
class Incident : public QObject
{
    Q_OBJECT

public:
    explicit Incident(QObject *parent = nullptr);
    Incident(const EntitySource &source, int type, int subType, bool logicNot, bool enabled,
             QObject *parent = nullptr);
    ~Incident() override;

    EntitySource getSource() const { return source; }
    int getType() const { return type; }
    void setType(int value) { type = value; }
    int getSubType() const { return subType; }
    void setSubType(int value) { subType = value; }
    bool isLogicNot() const { return logicNot; }
    void setLogicNot(bool value) { logicNot = value; }
    int getDelay() const { return delay; }
    void setDelay(int seconds) { delay = seconds; }
    int getIndex() const { return index; }
    void setIndex(int value) { index = value; }
    bool isEnabled() const { return enabled; }
    void setEnabled(bool value) { enabled = value; }
    bool isSelected() const { return selected; }
    void setSelected(bool value) { selected = value; }

    // The incident as the simulation log names it.
    QString toString() const;

private:
    EntitySource source;
    int type = 0;
    int subType = 0;
    bool logicNot = false;
    int delay = 0;
    int index = -1;
    bool enabled = false;
    bool selected = false;
};
