#pragma once

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>

#include "core/entitysource.h"

class JsonWriter;

// Plain copies of rules, free of the rule objects: the rule node of a document is written from
// them, and a load reads a document into them on a worker before the window's thread stores
// them.

struct ManeuverRecord
{
    int id = 0;
    QString description;
    int flags = 0;
    int type = 0;
    int panel = 0;
};

struct CauseRecord
{
    int causeId = 0;
    int manId = 0;
    int cnt = 1;
    int remote = 0;
    int flags = 0;
    QList<int> evt;
    EntitySource source;
};

struct EffectRecord
{
    int effectId = 0;
    int manId = 0;
    int delay = 0;
    int cmd = 0;
    EntitySource target;
};

namespace RuleRecords {

// The records' JSON ("id" / "cause_id" / "effect_id" only with withId: a document names a rule
// by its member name instead).
QJsonObject toJson(const ManeuverRecord &record, bool withId);
QJsonObject toJson(const CauseRecord &record, bool withId);
QJsonObject toJson(const EffectRecord &record, bool withId);
// The same JSON without the number, written as text.
void writeJson(JsonWriter &out, const ManeuverRecord &record);
void writeJson(JsonWriter &out, const CauseRecord &record);
void writeJson(JsonWriter &out, const EffectRecord &record);

// The records of rule JSON, each value read as Json::getValue reads it (the editors' JSON).
ManeuverRecord maneuverFrom(const QJsonObject &object);
CauseRecord causeFrom(const QJsonObject &object);
EffectRecord effectFrom(const QJsonObject &object);

// The records of rule JSON read from outside (a project file, a panel's answer), the number
// left to the caller: each value kept as written, or the first that cannot be, named with its
// reason (an empty text when all can). A value of another type, a maneuver number or an
// element outside what an installation holds is never turned into another.
QString read(const QJsonObject &object, ManeuverRecord *record);
QString read(const QJsonObject &object, CauseRecord *record);
QString read(const QJsonObject &object, EffectRecord *record);
// The same for an editor's record, which names its rule by its number too ("id", "cause_id" or
// "effect_id", a whole number within the table), read first.
QString readNumbered(const QJsonObject &object, ManeuverRecord *record);
QString readNumbered(const QJsonObject &object, CauseRecord *record);
QString readNumbered(const QJsonObject &object, EffectRecord *record);

// Why a record's element, or a cause's event list, would be written as read refuses it: no
// element (or one of a kind the JSON has no key for), one outside what an installation holds,
// no event. Empty when read takes it back. Every way a rule is stored is held to these.
QString elementFault(const EntitySource &element);
QString eventFault(const QList<int> &evt);
// Whether a record can name an element of the kind: its JSON has a key for it. The
// installation itself and a composite device have none: a rule of them names nothing.
bool namesElementKind(int kind);
// Whether a cause can store the remote panel: a panel's number, or -1, which stands for the
// rules' own panel as 0 does.
bool remoteStored(qint64 remote);
// Why a rule's maneuver number (0-based) or a maneuver's type would be refused as read.
QString maneuverNumberFault(qint64 manId);
QString maneuverTypeFault(qint64 type);

} // namespace RuleRecords

// The rule tables at one moment, in table order.
struct RuleSnapshot
{
    QList<ManeuverRecord> maneuvers;
    QList<CauseRecord> causes;
    QList<EffectRecord> effects;

    // The rule node of a project document: {"maneuvers", "causes", "effects"}.
    QJsonObject toJson() const;
    // The same node written as text. Reads only the snapshot: any thread.
    void writeJson(JsonWriter &out) const;
};

// One member of a rule node ("maneuvers", "causes" or "effects") as read: each entry in
// document order, a record or the reason it was refused.
template <typename Record>
struct RuleMemberRead
{
    struct Entry
    {
        QString key;
        Record record;
        // Why the entry is no record (its name is no number in range, it is no object).
        QString refusal;
        bool isObject = true;
        // Why the record, numbered, cannot be kept as written.
        QString fault;
    };
    bool present = false;
    bool isObject = false;
    QList<Entry> entries;
};

// The rule node of a document as read, before anything is stored; reading it touches no
// table, so a worker may do it.
struct RuleNodeRead
{
    bool nodeIsObject = false;
    // Whether the node is read in full ("effects" present).
    bool holdsRules = false;
    RuleMemberRead<ManeuverRecord> maneuvers;
    RuleMemberRead<CauseRecord> causes;
    RuleMemberRead<EffectRecord> effects;
    // The panel the rules belong to (RulePlacement::rulesPanel of the document).
    int panel = 0;
};

Q_DECLARE_METATYPE(RuleNodeRead)

// Members of a rule node read each on its own (ManeuverManager::readRuleMember), flagged as
// read; different members may be read on different threads at once.
struct RuleMembersRead
{
    RuleNodeRead members;
    bool maneuvers = false;
    bool causes = false;
    bool effects = false;
};
