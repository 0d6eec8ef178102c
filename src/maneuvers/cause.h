#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "core/entitysource.h"
#include "core/json.h"
#include "maneuvers/rulerecords.h"

// One trigger of a maneuver: the event (optionally negated, optionally needed several
// times) that its source entity reports. Owned by the rule tables (ManeuverManager).
class Cause : public QObject
{
    Q_OBJECT

public:
    enum Type { Undefined = 0, Alarm = 1, Fault = 2, Tech = 3, CauseReset = 7, Key = 8, Activated = 9 };
    Q_ENUM(Type)
    enum AlarmSubtype { AnyAlarm = 1, Mcp = 2, Detector = 3, Smoke = 4, Heat = 5, Prealarm = 6 };
    Q_ENUM(AlarmSubtype)
    enum FaultSubtype { AnyFault = 0, Power = 1, Sounder = 2 };
    Q_ENUM(FaultSubtype)
    // Scoped: both share the names On and Off.
    enum class TechSubtype { On = 0, Off = 1 };
    Q_ENUM(TechSubtype)
    enum class ActivateSubtype { On = 0, Off = 1 };
    Q_ENUM(ActivateSubtype)

    static constexpr int logicNotBit = 0;

    explicit Cause(QObject* parent = nullptr);
    // source: the list form of EntitySource (EntitySource::fromList).
    Cause(int causeId, int manId, const QList<int>& evt, const QList<int>& source, int cnt, int remote,
          QObject* parent = nullptr);
    // Keys "cause_id", "man_id", "cnt" (1 when absent), "evt", "remote", "flags" and the
    // source's kind key; the source's panel becomes "remote" (-1 reads as 0).
    explicit Cause(const Json& json, QObject* parent = nullptr);
    // A document names a cause by its member name: the reader puts that number in the record.
    explicit Cause(const CauseRecord& record);
    ~Cause() override;

    int getCauseId() const { return causeId; }
    int getManId() const { return manId; }
    int getCounter() const { return cnt; }
    int getRemote() const { return remote; }
    int getFlags() const { return flags; }
    void setFlags(int value) { flags = value; }
    QList<int> getEvt() const { return evt; }
    // Event type; Undefined for an empty event list.
    int getType() const;
    // Event subtype; -1 when the event list holds only the type.
    int getSubType() const;
    EntitySource getSource() const { return source; }
    // Key of the rule tables' by-source index: numeric text with panel and type, no brackets.
    QString getSourceText() const;

    bool isLogicNot() const;
    void setLogicNot(bool logicNot);
    void setCounter(int count) { cnt = count; }
    void setManId(int id) { manId = id; }

    int getHits() const { return hits; }
    void setHits(int count) { hits = count; }
    void resetHits() { hits = 0; }

    static int getInstanceCounter();

    // Copies everything but the id from other; false (nothing changed) when the ids differ.
    bool update(const Cause& other);
    CauseRecord record() const;

    // extra adds the display data under "extra" (texts of the source and the event).
    Json toJson(bool extra = false) const;
    // The event as the rule forms name a stored value: one with no name of its own shows its
    // number, so the form shows what Ok keeps. (The lists, the log and the report show the
    // event tables' texts, blank for such a value.)
    static QString typeToString(int type);
    // Empty for no subtype (-1), and for a named type that takes none (reset, key).
    static QString subTypeToString(int type, int subType);
    // One line for the report.
    QString toString(bool withId) const;

private:
    int causeId = 0;
    int manId = 0;
    int cnt = 1;
    int remote = 0;
    int flags = 0;
    QList<int> evt;
    EntitySource source;
    int hits = 0;
};
