#pragma once

#include <QObject>
#include <QString>

#include "core/json.h"
#include "maneuvers/rulerecords.h"

// One cause-and-effect rule: a numbered, described, enabled or disabled container whose
// causes combine by OR or AND. The rule tables link causes and effects to it by its id.
class Maneuver : public QObject
{
    Q_OBJECT

public:
    enum ManType { Unconfigured = 0, Or = 1, And = 2 };
    Q_ENUM(ManType)

    static constexpr int enabledBit = 0;
    // Simulation state only.
    static constexpr int activeBit = 15;
    // The panel of a maneuver made with no installation to place it (RulePlacement::rulesPanel).
    static constexpr int homePanel = 0;

    explicit Maneuver(QObject* parent = nullptr);
    // The second integer is accepted for the creators' sake and not kept: nothing reads it.
    Maneuver(int id, int reserved, const QString& description, int flags, int type, QObject* parent = nullptr);
    // Keys "id", "txt", "flags", "type" (Or when absent); "panel" is not read (0): the
    // installation the rules are read into gives it (RulePlacement::placed).
    explicit Maneuver(const Json& json, QObject* parent = nullptr);
    explicit Maneuver(const ManeuverRecord& record);
    ManeuverRecord record() const;
    ~Maneuver() override;

    int getId() const { return id; }
    void setId(int value) { id = value; }
    QString getDescription() const { return description; }
    void setDescription(const QString& text) { description = text; }
    int getFlags() const { return flags; }
    void setFlags(int value) { flags = value; }
    int getType() const { return type; }
    int getPanel() const { return panel; }
    void setPanel(int value) { panel = value; }

    bool isAnd() const { return type == And; }
    void setAnd(bool on) { type = on ? And : Or; }
    bool isDisabled() const;
    void setDisabled(bool disabled);
    bool isActive() const;
    void setActive(bool active);

    int getHits() const { return hits; }
    void setHits(int count) { hits = count; }

    static int getInstanceCounter();

    // Copies everything but the id from other; false (nothing changed) when the ids differ.
    bool update(const Maneuver& other);
    // Clears the simulation state of the maneuver and of its causes and effects.
    void reset();

    // "id", "txt", "flags", "type", "panel". The description is stored as the exact text.
    Json toJson() const;

private:
    int id = 0;
    QString description;
    int flags = 0;
    int type = Unconfigured;
    int panel = homePanel;
    int hits = 0;
};
