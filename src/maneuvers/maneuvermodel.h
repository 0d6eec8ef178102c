#pragma once

#include <QAbstractListModel>
#include <QJsonObject>
#include <QList>
#include <QModelIndex>
#include <QString>
#include <QVariantList>

#include "core/entitysource.h"
#include "maneuvers/cause.h"
#include "maneuvers/effect.h"
#include "maneuvers/maneuver.h"

class ManeuverManager;

// The maneuver tables as a list, one row per maneuver, with the editing operations of the
// maneuver screens. The model follows the tables only through its own operations and
// updateModel().
class ManeuverModel : public QAbstractListModel
{
    Q_OBJECT
    // Enum classes stay scoped in the screens (ManeuverModel.AdvType.Sounder), so the plain
    // names (ManeuverModel.Sounder) keep meaning the fault sub-type.
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(int counter READ getCounter WRITE setCounter NOTIFY counterChanged)
    Q_PROPERTY(int causesCounter READ getCausesCounter WRITE setCausesCounter NOTIFY causesCounterChanged)
    Q_PROPERTY(int effectsCounter READ getEffectsCounter WRITE setEffectsCounter NOTIFY effectsCounterChanged)

public:
    enum ManeuverRoles {
        ID_ROLE = Qt::UserRole + 1,
        MANEUVER_ROLE,
        CAUSES_ROLE,
        EFFECTS_ROLE,
        IS_DISABLED_ROLE,
        IS_AND_ROLE,
        PANEL_ROLE
    };
    Q_ENUM(ManeuverRoles)

    enum ErrorCodes {
        NoManFreeIndex = -1,
        NoCauseFreeIndex = -2,
        NoEffectFreeIndex = -3,
        NoCauseEffectFreeIndex = -4,
        EffectOnOtherPanel = -5,
        // A rule a save would write and an open refuse (errorToString names it).
        RuleNotKept = -6
    };
    Q_ENUM(ErrorCodes)

    // The rule enums again under this type's name, which is how the screens reach them
    // (ManeuverModel.Alarm, ManeuverModel.ActivateAll, ManeuverModel.Or). Enums whose value
    // names recur are scoped: ManeuverModel.AdvType.Sounder.
    enum CauseType { Undefined = 0, Alarm = 1, Fault = 2, Tech = 3, CauseReset = 7, Key = 8, Activated = 9 };
    Q_ENUM(CauseType)
    enum AlarmSubtype { AnyAlarm = 1, Mcp = 2, Detector = 3, Smoke = 4, Heat = 5, Prealarm = 6 };
    Q_ENUM(AlarmSubtype)
    enum FaultSubtype { AnyFault = 0, Power = 1, Sounder = 2 };
    Q_ENUM(FaultSubtype)
    enum class TechSubtype { On = 0, Off = 1 };
    Q_ENUM(TechSubtype)
    enum class ActivateSubtype { On = 0, Off = 1 };
    Q_ENUM(ActivateSubtype)
    enum EffectType {
        None = 0,
        ActivateAll = 1,
        ActivateSounders = 2,
        ActivateRelays = 3,
        DeactivateAll = 4,
        ChangeModeEnable = 5,
        ChangeModeDisable = 6,
        EffectReset = 7
    };
    Q_ENUM(EffectType)
    enum class AdvType { Generic = 0, Sounder = 1, Estingisher = 2, Conventional = 3 };
    Q_ENUM(AdvType)
    enum ManType { Unconfigured = 0, Or = 1, And = 2 };
    Q_ENUM(ManType)

    explicit ManeuverModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    int getCounter() const { return counter; }
    void setCounter(int value);
    int getCausesCounter() const { return causesCounter; }
    void setCausesCounter(int value);
    int getEffectsCounter() const { return effectsCounter; }
    void setEffectsCounter(int value);

    Q_INVOKABLE void updateModel();
    Q_INVOKABLE int addManeuver(const QJsonObject &obj);
    Q_INVOKABLE bool addCauses(const QModelIndex &idx, const QJsonObject &object);
    Q_INVOKABLE bool addEffects(const QModelIndex &idx, const QJsonObject &object);
    // Why the last addCauses/addEffects answered false (an ErrorCodes value).
    Q_INVOKABLE int lastAddError() const { return addError; }
    Q_INVOKABLE bool removeCause(const QModelIndex &idx, int causeId);
    Q_INVOKABLE bool removeEffect(const QModelIndex &idx, int effectId);
    Q_INVOKABLE bool removeManeuver(const QModelIndex &index);
    Q_INVOKABLE void causeUpdated(const QModelIndex &idx);
    Q_INVOKABLE void effectUpdated(const QModelIndex &idx);
    // Puts an editor's record (its JSON text) in place of the stored rule numbered number of
    // the maneuver at index, or of that maneuver itself for MANEUVER_ROLE: read as the readers
    // read a rule, and held to ManeuverManager::editFault, so nothing is stored that a save
    // would write and an open refuse. Answers why it was refused, nothing changed; empty when
    // stored. number -1: the rule the record numbers. setData(index, text, role) is the same
    // with -1; lastEditError() tells its refusal.
    Q_INVOKABLE QString editRule(const QModelIndex &index, int role, int number, const QString &text);
    Q_INVOKABLE QString lastEditError() const { return editError; }
    Q_INVOKABLE QJsonObject getEffect(int id) const;
    Q_INVOKABLE bool updateEffect(const QJsonObject &obj);
    Q_INVOKABLE QString errorToString(ManeuverModel::ErrorCodes error) const;
    Q_INVOKABLE int autoClean();
    // The longer of a row's cause and effect lists (0 for an index that is no row): the table
    // sizes every row from it, without building each row's records.
    Q_INVOKABLE int longestRuleList(const QModelIndex &index) const;
    // The stored maneuver of a row (null for a row that has none), for C++ readers that need
    // its rules without their JSON.
    const Maneuver *maneuverAt(int row) const;
    // The forms' texts of stored values: by number where a value has no name. The type is a
    // number, not the enum: a stored rule may hold one it does not name.
    Q_INVOKABLE QString causeEvtToString(int type, int subType = -1) const;
    Q_INVOKABLE QString effectEvtToString(int type, int subType = -1, bool getSubType = false) const;
    Q_INVOKABLE QString toneToString(int tone) const { return Effect::toneToString(tone); }
    Q_INVOKABLE QString volumeToString(int volume) const { return Effect::volumeToString(volume); }
    Q_INVOKABLE QString flashToString(int flash) const { return Effect::flashToString(flash); }

signals:
    void counterChanged();
    void causesCounterChanged();
    void effectsCounterChanged();

private:
    void reload();
    // Adds one cause (or effect) per value of object to the maneuver of idx: all of them, or
    // none when one is refused.
    bool addRules(const QModelIndex &idx, const QJsonObject &object, bool causes);
    static QList<EntitySource> sourcesOf(const QVariantList &texts);
    // Why causes (or effects) on these elements cannot all be added to a maneuver of panel
    // (an ErrorCodes value), 0 when they can: checked before any of them is stored.
    int rulesRefusal(const QList<EntitySource> &sources, int panel, bool causes) const;
    // The records of the rules made for maneuver manId (of panel), one per element in order,
    // numbered as the tables hand numbers out; checked, then stored, all or none.
    QList<CauseRecord> plannedCauses(const QList<EntitySource> &sources, int manId, int panel) const;
    QList<EffectRecord> plannedEffects(const QList<EntitySource> &sources, int manId) const;
    bool isRowIndex(const QModelIndex &index) const;
    // A new cause or effect of maneuver manId, of the rules of panel, on the element source names.
    static CauseRecord newCause(int causeId, int manId, const EntitySource &source, int panel);
    static EffectRecord newEffect(int effectId, int manId, const EntitySource &target);
    void refreshCausesCounter();
    void refreshEffectsCounter();
    // The command word of a new effect: activate everything, all other fields 0.
    static int activateAllCommand();

    int counter = 0;
    int causesCounter = 0;
    int effectsCounter = 0;
    int addError = 0;
    // Why the last add was RuleNotKept, naming the rule.
    QString addRefusal;
    QString editError;
    ManeuverManager *manager = nullptr;
    QList<int> rows;
};
