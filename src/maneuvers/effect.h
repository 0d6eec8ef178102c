#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "core/entitysource.h"
#include "core/json.h"
#include "maneuvers/rulerecords.h"

class Entity;

// One action of a maneuver on its target entity, described to the panel by a 32-bit
// command word. Owned by the rule tables (ManeuverManager).
class Effect : public QObject
{
    Q_OBJECT

public:
    enum Type {
        None = 0,
        ActivateAll = 1,
        ActivateSounders = 2,
        ActivateRelays = 3,
        DeactivateAll = 4,
        ChangeModeEnable = 5,
        ChangeModeDisable = 6,
        EffectReset = 7
    };
    Q_ENUM(Type)
    enum AdvType { Generic = 0, Sounder = 1, Estingisher = 2, Conventional = 3 };
    Q_ENUM(AdvType)

    // Command word layout (start bit, width); the panel executes this word as it stands.
    static constexpr int TypeStart = 24, TypeLength = 8;
    static constexpr int SubTypeStart = 16, SubTypeLength = 8;
    static constexpr int AdvTypeStart = 12, AdvTypeLength = 4;
    static constexpr int VolumeStart = 9, VolumeLength = 3;
    static constexpr int FlashStart = 6, FlashLength = 3;
    static constexpr int ToneStart = 0, ToneLength = 6;
    // Tones 0 to 31 have names ("tone 1" to "tone 32"); the field holds up to 63.
    static constexpr int NamedTones = 32;

    explicit Effect(QObject* parent = nullptr);
    // target: the list form of EntitySource (EntitySource::fromList).
    Effect(int effectId, int manId, const QList<int>& target, int cmd, int delay, QObject* parent = nullptr);
    // Keys "effect_id", "man_id", "dly", "cmd" (0 when absent) and the target's kind key.
    explicit Effect(const Json& json, QObject* parent = nullptr);
    // A document names an effect by its member name: the reader puts that number in the record.
    explicit Effect(const EffectRecord& record);
    EffectRecord record() const;
    ~Effect() override;

    int getEffectId() const { return effectId; }
    int getManId() const { return manId; }
    int getDelay() const { return delay; }
    int getCmd() const { return cmd; }
    void setCmd(int word) { cmd = word; }
    void setManId(int id) { manId = id; }

    // Fields of the command word.
    int getType() const;
    void setType(int type);
    int getSubType() const;
    int getAdvType() const;
    int getTone() const;
    int getVolume() const;
    int getFlash() const;

    EntitySource getSource() const { return target; }
    // The target as the rules act on it: an absent panel (a target built from bare JSON) read as 0.
    EntitySource placedTarget() const;
    void setSource(const EntitySource& source);
    // Key of the rule tables' by-source index: the target's numeric text with its panel.
    QString getSourceText() const;

    int getCauseId() const { return causeId; }
    bool isActivated() const { return applied; }
    void resetActivated() { applied = false; }
    // Whether the target names an entity of the installation (an absent panel reads as 0).
    bool hasTarget() const;

    static int getInstanceCounter();

    // Copies everything but the id from other; false (nothing changed) when the ids differ.
    bool update(const Effect& other);

    // Runs the action now, or after the delay unless immediate. False, and nothing done,
    // when the target names no entity.
    bool activate(bool immediate, int causeId);

    // Display data is added only when asked for and the target names a kind.
    Json toJson(bool extra = false) const;
    QString toString(bool withId) const;

    // Texts of the action and the sounder fields for the forms; a value with no name reads as
    // its number.
    static QString actionToString(int type);
    static QString toneToString(int tone);
    static QString volumeToString(int volume);
    static QString flashToString(int flash);
    // The sounder fields' own names, as the rule lists and the report show them; a value with
    // no name (a tone past the 32 named, a volume or flash past its list) is empty.
    static QString toneName(int tone);
    static QString volumeName(int volume);
    static QString flashName(int flash);

signals:
    void activated(int delayTime);

public slots:
    void apply();

private:
    Entity* targetEntity() const;

    int effectId = 0;
    int manId = 0;
    int delay = 0;
    EntitySource target;
    bool applied = false;
    int causeId = -1;
    int cmd = 0;
};
