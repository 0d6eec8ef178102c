#include "maneuvers/rulerecords.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QVariant>

#include <limits>

#include "core/json.h"
#include "core/jsonnode.h"
#include "core/numberedmembers.h"
#include "core/shownfields.h"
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
        , pending(RuleRecords::namesElementKind(source.type))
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

// The values of one rule record read from outside, each checked before it is taken; the first
// that cannot be kept as written stops the read and is named in fault, in the window's words
// and numbering.
class StrictFields
{
    Q_DECLARE_TR_FUNCTIONS(RuleRecords)

public:
    explicit StrictFields(const QJsonObject &object)
        : object(object)
    {
    }

    // A whole number of the int range; an absent optional one leaves *out as it is.
    void integer(QLatin1String key, int *out, bool required = false)
    {
        qint64 number = 0;
        if (wholeNumber(key, required, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), &number))
            *out = int(number);
    }
    // A number of an element (0-based, shown from 1) in 0..count-1 that must be there.
    void number(QLatin1String key, int count, int *out)
    {
        qint64 number = 0;
        if (!wholeNumber(key, true, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), &number))
            return;
        if (number < 0 || number >= count)
            fault = ShownFields::outside(key, number + 1, 1, count);
        else
            *out = int(number);
    }
    // A rule's maneuver: a number the maneuver table has room for.
    void maneuver(int *out)
    {
        qint64 number = 0;
        if (!wholeNumber(QLatin1String("man_id"), true, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), &number))
            return;
        fault = maneuverNumberFault(number);
        if (fault.isEmpty())
            *out = int(number);
    }
    static QString maneuverNumberFault(qint64 manId)
    {
        if (manId >= 0 && manId < Defines::MAX_MANEUVERS)
            return QString();
        return ShownFields::outside(QLatin1String("man_id"), manId + 1, 1, Defines::MAX_MANEUVERS);
    }
    // A maneuver's type, when present: one the panel knows.
    void maneuverType(int *out)
    {
        int value = *out;
        integer(QLatin1String("type"), &value);
        if (!fault.isEmpty())
            return;
        fault = maneuverTypeFault(value);
        if (fault.isEmpty())
            *out = value;
    }
    static QString maneuverTypeFault(qint64 type)
    {
        if (type >= Maneuver::Unconfigured && type <= Maneuver::And)
            return QString();
        return ShownFields::notKnown(QLatin1String("type"), type);
    }
    // A 32-bit word, written signed (as the program writes it) or unsigned (as a panel may).
    void word(QLatin1String key, int *out, bool required = false)
    {
        qint64 number = 0;
        if (wholeNumber(key, required, std::numeric_limits<qint32>::min(), std::numeric_limits<quint32>::max(), &number))
            *out = int(quint32(number));
    }
    void text(QLatin1String key, QString *out)
    {
        const QJsonValue value = object.value(key);
        if (!fault.isEmpty() || value.isUndefined())
            return;
        if (!value.isString())
            fault = ShownFields::notText(key);
        else
            *out = value.toString();
    }
    void integers(QLatin1String key, QList<int> *out, bool required = false)
    {
        const QJsonValue value = object.value(key);
        if (!fault.isEmpty())
            return;
        if (value.isUndefined()) {
            if (required)
                fault = ShownFields::missing(key);
            return;
        }
        QList<int> numbers;
        bool whole = JsonNode::holds(value, JsonNode::Shape::List);
        const QJsonArray list = value.toArray();
        for (qsizetype i = 0; whole && i < list.size(); ++i) {
            int number = 0;
            whole = wholeInt(list.at(i), &number);
            numbers.append(number);
        }
        if (!whole)
            fault = ShownFields::notWholeNumbers(key);
        else
            *out = numbers;
    }
    // A cause's event: without one the cause would never fire.
    void event(QList<int> *out)
    {
        integers(QLatin1String("evt"), out, true);
        if (fault.isEmpty())
            fault = eventFault(*out);
    }
    static QString eventFault(const QList<int> &evt)
    {
        return evt.isEmpty() ? tr("it names no event") : QString();
    }
    // What a record's element must be for its JSON to name it as element() takes it back.
    static QString elementFault(const EntitySource &element)
    {
        const int kind = element.type;
        if (!namesElementKind(kind))
            return tr("it names no element");
        if (kind == Defines::DEVICE) {
            if (element.loop < 0 || element.loop >= Defines::MAX_LOOPS)
                return ShownFields::outside(QLatin1String("loop"), qint64(element.loop) + 1, 1, Defines::MAX_LOOPS);
            if (element.id < 1 || element.id > Defines::MAX_DEVICES)
                return ShownFields::outside(QLatin1String("dev"), element.id, 1, Defines::MAX_DEVICES);
            return QString();
        }
        const int count = elementCount(kind);
        if (element.id < 0 || element.id >= count)
            return ShownFields::outside(EntitySource::kindKeys.at(kind - 1), qint64(element.id) + 1, 1, count);
        return QString();
    }
    // FACILITY and COMPOSITE_DEVICE have no key: their JSON names nothing.
    static bool namesElementKind(int kind) { return kind > Defines::NONE && kind <= EntitySource::kindKeys.size(); }
    // The one element the rule names, by its kind's key: [loop, address] for a device, the
    // number for any other kind, within what an installation holds. A rule of none, or of two,
    // would act on nothing the installer chose.
    void element()
    {
        if (!fault.isEmpty())
            return;
        QString found;
        for (const QString &key : EntitySource::kindKeys) {
            if (!object.contains(key))
                continue;
            if (!found.isEmpty()) {
                fault = tr("it names two elements, a %1 and a %2").arg(ShownFields::word(found), ShownFields::word(key));
                return;
            }
            found = key;
        }
        if (found.isEmpty()) {
            fault = elementFault(EntitySource());
            return;
        }
        const QJsonValue value = object.value(found);
        const auto kind = Defines::EntityType(EntitySource::kindKeys.indexOf(found) + 1);
        int loop = -1;
        int number = 0;
        if (kind == Defines::DEVICE) {
            const QJsonArray pair = value.toArray();
            if (!JsonNode::holds(value, JsonNode::Shape::List) || pair.size() != 2 || !wholeInt(pair.at(0), &loop) || !wholeInt(pair.at(1), &number)) {
                fault = tr("its device is no loop and address of whole numbers");
                return;
            }
        } else if (!wholeInt(value, &number)) {
            fault = ShownFields::notWholeNumber(found);
            return;
        }
        fault = elementFault(EntitySource(kind, number, -1, loop));
    }

    QString fault;

private:
    static int elementCount(int kind)
    {
        switch (kind) {
        case Defines::ZONE:
            return Defines::MAX_ZONES;
        case Defines::AREA:
            return Defines::MAX_AREAS;
        case Defines::GROUP:
            return Defines::MAX_GROUPS;
        case Defines::VIRTUAL_MODULE:
            return Defines::MAX_VMODULES;
        case Defines::LOOP:
            return Defines::MAX_LOOPS;
        default:
            return Defines::MAX_PANELS;
        }
    }
    static bool wholeInt(const QJsonValue &value, int *out)
    {
        const double d = value.toDouble(0.5);
        // Also false for NaN, the infinities and what is no number.
        if (!value.isDouble() || !(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())
            || double(int(d)) != d)
            return false;
        *out = int(d);
        return true;
    }
    bool wholeNumber(QLatin1String key, bool required, qint64 min, qint64 max, qint64 *out)
    {
        if (!fault.isEmpty())
            return false;
        const QJsonValue value = object.value(key);
        if (value.isUndefined()) {
            if (required)
                fault = ShownFields::missing(key);
            return false;
        }
        const double d = value.toDouble(0.5);
        if (!value.isDouble() || !(d >= double(min) && d <= double(max)) || double(qint64(d)) != d) {
            fault = min == std::numeric_limits<int>::min() && max == std::numeric_limits<int>::max()
                        ? ShownFields::notWholeNumber(key)
                        : ShownFields::notWholeNumber(key, min, max);
            return false;
        }
        *out = qint64(d);
        return true;
    }

    const QJsonObject &object;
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

QString RuleRecords::elementFault(const EntitySource &element)
{
    return StrictFields::elementFault(element);
}

QString RuleRecords::eventFault(const QList<int> &evt)
{
    return StrictFields::eventFault(evt);
}

bool RuleRecords::namesElementKind(int kind)
{
    return StrictFields::namesElementKind(kind);
}

bool RuleRecords::remoteStored(qint64 remote)
{
    return remote >= -1 && remote < Defines::MAX_PANELS;
}

QString RuleRecords::maneuverNumberFault(qint64 manId)
{
    return StrictFields::maneuverNumberFault(manId);
}

QString RuleRecords::maneuverTypeFault(qint64 type)
{
    return StrictFields::maneuverTypeFault(type);
}

QString RuleRecords::read(const QJsonObject &object, ManeuverRecord *record)
{
    // The maneuver's "panel" is not the record's to read: its reader places it.
    StrictFields fields(object);
    record->type = int(Maneuver::Or);
    fields.text(QLatin1String("txt"), &record->description);
    fields.integer(QLatin1String("flags"), &record->flags);
    fields.maneuverType(&record->type);
    return fields.fault;
}

QString RuleRecords::read(const QJsonObject &object, CauseRecord *record)
{
    StrictFields fields(object);
    fields.maneuver(&record->manId);
    fields.integer(QLatin1String("cnt"), &record->cnt);
    fields.event(&record->evt);
    fields.integer(QLatin1String("remote"), &record->remote);
    fields.integer(QLatin1String("flags"), &record->flags);
    fields.element();
    if (!fields.fault.isEmpty())
        return fields.fault;
    record->source = sourceFrom(object);
    record->source.panel = record->remote == -1 ? 0 : record->remote;
    return QString();
}

QString RuleRecords::read(const QJsonObject &object, EffectRecord *record)
{
    StrictFields fields(object);
    fields.maneuver(&record->manId);
    fields.integer(QLatin1String("dly"), &record->delay);
    // Without its command the effect would never act.
    fields.word(QLatin1String("cmd"), &record->cmd, true);
    fields.element();
    if (!fields.fault.isEmpty())
        return fields.fault;
    record->target = sourceFrom(object);
    return QString();
}

namespace {

template <typename Record>
QString readNumbered(const QJsonObject &object, Record *record, QLatin1String key, int limit, int Record::*number)
{
    StrictFields fields(object);
    fields.number(key, limit, &(record->*number));
    return fields.fault.isEmpty() ? RuleRecords::read(object, record) : fields.fault;
}

} // namespace

QString RuleRecords::readNumbered(const QJsonObject &object, ManeuverRecord *record)
{
    return ::readNumbered(object, record, QLatin1String("id"), Defines::MAX_MANEUVERS, &ManeuverRecord::id);
}

QString RuleRecords::readNumbered(const QJsonObject &object, CauseRecord *record)
{
    return ::readNumbered(object, record, QLatin1String("cause_id"), Defines::MAX_CAUSES, &CauseRecord::causeId);
}

QString RuleRecords::readNumbered(const QJsonObject &object, EffectRecord *record)
{
    return ::readNumbered(object, record, QLatin1String("effect_id"), Defines::MAX_EFFECTS, &EffectRecord::effectId);
}
