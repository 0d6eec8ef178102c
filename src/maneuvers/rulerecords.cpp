#include "maneuvers/rulerecords.h"

#include <QJsonArray>
#include <QVariant>

#include "core/json.h"
#include "core/numberedmembers.h"
#include "core/tools.h"
#include "maneuvers/maneuver.h"

namespace {

// A member as Json::getValue gives it for a bare key; found as getValue sets it.
QVariant member(const QJsonObject &object, QLatin1String key, bool *found = nullptr)
{
    const QVariant result = Json::toVariant(object.value(key));
    if (found)
        *found = !result.isNull();
    return result;
}

int intMember(const QJsonObject &object, QLatin1String key)
{
    return member(object, key).toInt();
}

int intMemberOr(const QJsonObject &object, QLatin1String key, int absent)
{
    bool found = false;
    const QVariant value = member(object, key, &found);
    return found ? value.toInt() : absent;
}

// The address's key and value ("dev": [loop, id], "zone": id, ...), where the record has none.
void addSource(QJsonObject *object, const EntitySource &source)
{
    const QJsonObject address = source.toJson().object();
    for (auto it = address.constBegin(); it != address.constEnd(); ++it) {
        if (!object->contains(it.key()))
            object->insert(it.key(), it.value());
    }
}

EntitySource sourceFrom(const QJsonObject &object)
{
    EntitySource source;
    source.fromJson(Json(object));
    return source;
}

// A copy of a record that already holds every key of the kind but the number: members are
// then replaced in place instead of the record growing on each insert, and a save writes
// thousands. The number goes in only where asked: a document names a rule by its member name.
QJsonObject shaped(const QJsonObject &shape, bool withId, QLatin1String idKey, int id)
{
    QJsonObject object = shape;
    if (withId)
        object.insert(idKey, id);
    return object;
}

// Writes a record's members, given in key order, with its address's member ("dev": [loop, id],
// "zone": id, ...) at the place its key takes among them, as in the record's JSON.
class MembersWithSource
{
public:
    MembersWithSource(JsonWriter &out, const EntitySource &source)
        : out(out)
        , source(source)
        , pending(source.type > Defines::NONE && source.type <= EntitySource::kindKeys.size())
    {
        if (pending)
            sourceKey = EntitySource::kindKeys.at(source.type - 1);
    }
    void key(QLatin1String name)
    {
        if (pending && sourceKey < name)
            writeSource();
        out.key(name);
    }
    void finish()
    {
        if (pending)
            writeSource();
    }

private:
    void writeSource()
    {
        pending = false;
        out.key(sourceKey);
        source.writeJsonValue(out, source.type);
    }

    JsonWriter &out;
    const EntitySource &source;
    QString sourceKey;
    bool pending;
};

} // namespace

QJsonObject RuleRecords::toJson(const ManeuverRecord &record, bool withId)
{
    static const QJsonObject shape{{QStringLiteral("txt"), QString()},
                                   {QStringLiteral("flags"), 0},
                                   {QStringLiteral("type"), 0},
                                   {QStringLiteral("panel"), 0}};
    QJsonObject object = shaped(shape, withId, QLatin1String("id"), record.id);
    // User text ("txt") is stored exactly, never read as JSON.
    object.insert(QLatin1String("txt"), record.description);
    object.insert(QLatin1String("flags"), record.flags);
    object.insert(QLatin1String("type"), record.type);
    // Always 0, as panels and earlier files have it: the installation a record is read into
    // places its rules, never this key.
    object.insert(QLatin1String("panel"), 0);
    return object;
}

QJsonObject RuleRecords::toJson(const CauseRecord &record, bool withId)
{
    static const QJsonObject shape{{QStringLiteral("man_id"), 0},
                                   {QStringLiteral("cnt"), 0},      {QStringLiteral("evt"), QJsonArray()},
                                   {QStringLiteral("remote"), 0},   {QStringLiteral("flags"), 0}};
    QJsonObject object = shaped(shape, withId, QLatin1String("cause_id"), record.causeId);
    QJsonArray event;
    for (int value : record.evt)
        event.append(value);
    object.insert(QLatin1String("man_id"), record.manId);
    object.insert(QLatin1String("cnt"), record.cnt);
    object.insert(QLatin1String("evt"), event);
    object.insert(QLatin1String("remote"), record.remote);
    object.insert(QLatin1String("flags"), record.flags);
    addSource(&object, record.source);
    return object;
}

QJsonObject RuleRecords::toJson(const EffectRecord &record, bool withId)
{
    static const QJsonObject shape{{QStringLiteral("man_id"), 0},
                                   {QStringLiteral("dly"), 0},
                                   {QStringLiteral("cmd"), 0}};
    QJsonObject object = shaped(shape, withId, QLatin1String("effect_id"), record.effectId);
    object.insert(QLatin1String("man_id"), record.manId);
    object.insert(QLatin1String("dly"), record.delay);
    object.insert(QLatin1String("cmd"), record.cmd);
    addSource(&object, record.target);
    return object;
}

void RuleRecords::writeJson(JsonWriter &out, const ManeuverRecord &record)
{
    out.beginObject();
    out.key(QLatin1String("flags"));
    out.value(record.flags);
    out.key(QLatin1String("panel"));
    out.value(0); // as toJson writes it
    out.key(QLatin1String("txt"));
    out.value(record.description);
    out.key(QLatin1String("type"));
    out.value(record.type);
    out.endObject();
}

void RuleRecords::writeJson(JsonWriter &out, const CauseRecord &record)
{
    out.beginObject();
    MembersWithSource members(out, record.source);
    members.key(QLatin1String("cnt"));
    out.value(record.cnt);
    members.key(QLatin1String("evt"));
    out.beginArray();
    for (int value : record.evt)
        out.value(value);
    out.endArray();
    members.key(QLatin1String("flags"));
    out.value(record.flags);
    members.key(QLatin1String("man_id"));
    out.value(record.manId);
    members.key(QLatin1String("remote"));
    out.value(record.remote);
    members.finish();
    out.endObject();
}

void RuleRecords::writeJson(JsonWriter &out, const EffectRecord &record)
{
    out.beginObject();
    MembersWithSource members(out, record.target);
    members.key(QLatin1String("cmd"));
    out.value(record.cmd);
    members.key(QLatin1String("dly"));
    out.value(record.delay);
    members.key(QLatin1String("man_id"));
    out.value(record.manId);
    members.finish();
    out.endObject();
}

ManeuverRecord RuleRecords::maneuverFrom(const QJsonObject &object)
{
    ManeuverRecord record;
    record.id = intMember(object, QLatin1String("id"));
    record.flags = intMember(object, QLatin1String("flags"));
    record.type = intMemberOr(object, QLatin1String("type"), int(Maneuver::Or));
    record.description = member(object, QLatin1String("txt")).toString();
    return record;
}

CauseRecord RuleRecords::causeFrom(const QJsonObject &object)
{
    CauseRecord record;
    record.causeId = intMember(object, QLatin1String("cause_id"));
    record.manId = intMember(object, QLatin1String("man_id"));
    record.cnt = intMemberOr(object, QLatin1String("cnt"), 1);
    record.evt = Tools::variantListToIntList(member(object, QLatin1String("evt")).toList());
    record.remote = intMember(object, QLatin1String("remote"));
    record.flags = intMember(object, QLatin1String("flags"));
    record.source = sourceFrom(object);
    record.source.panel = record.remote == -1 ? 0 : record.remote;
    return record;
}

EffectRecord RuleRecords::effectFrom(const QJsonObject &object)
{
    EffectRecord record;
    record.effectId = intMember(object, QLatin1String("effect_id"));
    record.manId = intMember(object, QLatin1String("man_id"));
    record.delay = intMember(object, QLatin1String("dly"));
    // The word is unsigned on the panel: keep all 32 bits of a value above the int range.
    record.cmd = int(quint32(member(object, QLatin1String("cmd")).toLongLong()));
    record.target = sourceFrom(object);
    return record;
}

QJsonObject RuleSnapshot::toJson() const
{
    QJsonObject node;
    node.insert(QStringLiteral("maneuvers"),
                numberedMembers(
                    maneuvers, [](const ManeuverRecord &m) { return m.id; },
                    [](const ManeuverRecord &m) { return RuleRecords::toJson(m, false); }));
    node.insert(QStringLiteral("causes"),
                numberedMembers(
                    causes, [](const CauseRecord &c) { return c.causeId; },
                    [](const CauseRecord &c) { return RuleRecords::toJson(c, false); }));
    node.insert(QStringLiteral("effects"),
                numberedMembers(
                    effects, [](const EffectRecord &e) { return e.effectId; },
                    [](const EffectRecord &e) { return RuleRecords::toJson(e, false); }));
    return node;
}

void RuleSnapshot::writeJson(JsonWriter &out) const
{
    const auto write = [](JsonWriter &writer, const auto &record) { RuleRecords::writeJson(writer, record); };
    // Members in the object's key order: causes, effects, maneuvers.
    out.beginObject();
    out.key(QLatin1String("causes"));
    writeNumberedMembers(out, causes, [](const CauseRecord &c) { return c.causeId; }, write);
    out.key(QLatin1String("effects"));
    writeNumberedMembers(out, effects, [](const EffectRecord &e) { return e.effectId; }, write);
    out.key(QLatin1String("maneuvers"));
    writeNumberedMembers(out, maneuvers, [](const ManeuverRecord &m) { return m.id; }, write);
    out.endObject();
}
