/*
 * Implements the shared element base: reading "txt" and "flags" from JSON, writing them back
 * without the run-time active bit, and setters for flags and descriptions that emit entityChanged
 * only on a real change. It also holds the strict integer readers that each kind uses to refuse
 * malformed numbers. Each refusal goes to readError, where the first reason wins; invalidReason
 * returns it, and the store checks it before keeping an element. A process-wide atomic counter
 * tracks how many elements exist, and the display names turn 0-based numbers into the 1-based text
 * the installer sees.
 */
#include "entities/entity.h"

#include <QAtomicInt>
#include <QDebug>
#include <QMetaType>
#include <QVarLengthArray>

#include <charconv>
#include <cmath>
#include <limits>

#include "core/entitysource.h"
#include "core/shownfields.h"
#include "core/tools.h"
#include "entities/entitymanager.h"

namespace {

// Raised by the QObject* constructor, which every other constructor delegates to, and lowered in
// the destructor, so each live element counts once. getInstanceCounter reads it.
QAtomicInt liveEntities;

// The simulation bit alone, cleared from every word read from or written to JSON.
constexpr quint32 activeMask = quint32(1) << Entity::activeBit;

// Integral numbers only: a text, a fraction or a number beyond int would otherwise be
// truncated or wrapped into some other element's number.
bool variantToInt(const QVariant& v, int* out)
{
    constexpr qint64 lo = std::numeric_limits<int>::min();
    constexpr qint64 hi = std::numeric_limits<int>::max();
    // UInt shares the LongLong branch, because toLongLong holds any unsigned 32-bit value: UInt
    // 3000000000 is above hi and is refused.
    switch (v.typeId()) {
    case QMetaType::Int:
        *out = v.toInt();
        return true;
    case QMetaType::UInt:
    case QMetaType::LongLong: {
        const qint64 n = v.toLongLong();
        if (n < lo || n > hi)
            return false;
        *out = int(n);
        return true;
    }
    case QMetaType::ULongLong: {
        const quint64 n = v.toULongLong();
        if (n > quint64(hi))
            return false;
        *out = int(n);
        return true;
    }
    case QMetaType::Double: {
        const double d = v.toDouble();
        // Finiteness is checked first, so NaN and the infinities never reach the cast. For
        // example, 2.5 fails the floor test and 1e10 is above hi.
        if (!std::isfinite(d) || d != std::floor(d) || d < double(lo) || d > double(hi))
            return false;
        *out = int(d);
        return true;
    }
    case QMetaType::QString: {
        bool ok = false;
        // A non-digit text or one beyond int leaves ok false, and out is left untouched.
        const int n = v.toString().toInt(&ok, 10);
        if (ok)
            *out = n;
        return ok;
    }
    default:
        return false;
    }
}

// Flags are a 32-bit word; stored as a plain number, possibly above INT_MAX.
quint32 variantToFlags(const QVariant& v)
{
    // A word stored as a double is truncated toward zero and keeps its low 32 bits. For example,
    // 4294967297.0 becomes qint64 4294967297, and the word is 1.
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        // Beyond 64 bits the conversion itself would be undefined; such a word means nothing.
        if (!std::isfinite(d) || std::fabs(d) >= 9.0e18)
            return 0;
        return quint32(qint64(d));
    }
    // Every other type goes through toLongLong and keeps its low 32 bits; a text that does not
    // parse gives 0.
    return quint32(v.toLongLong());
}

// A member the record holds. A null one is held and refused as a value: taking it for absent
// would give the member its default, which is not what was sent.
bool isPresent(const QJsonValue& value)
{
    return !value.isUndefined();
}

QString notWholeNumber(const QString& what)
{
    return ShownFields::notWholeNumber(what);
}

} // namespace

Entity::Entity(QObject* parent)
    : QObject(parent)
{
    liveEntities.ref();
    // Nothing can listen yet: the word is set without a change signal.
    flags = (flags | (quint32(1) << enabledBit)) & ~activeMask;
}

// The given word replaces the default one whole, the active bit included.
Entity::Entity(int panel, int id, const QString& description, quint32 flags, QObject* parent)
    : Entity(parent)
{
    this->panel = panel;
    this->id = id;
    this->description = description;
    this->flags = flags;
}

Entity::Entity(const Json& json, QObject* parent)
    : Entity(json.object(), parent)
{
}

Entity::Entity(const QJsonObject& object, QObject* parent)
    : Entity(parent)
{
    // A text or a word of another type is refused, not converted: a number or an object made
    // into text, or a fraction rounded into other bits, is not what was sent.
    const QJsonValue txt = object.value(QLatin1String("txt"));
    if (txt.isString())
        description = txt.toString();
    else if (isPresent(txt))
        setReadError(ShownFields::notText(QStringLiteral("txt")));
    const QJsonValue word = object.value(QLatin1String("flags"));
    // Default when "flags" is absent: the enabled bit alone. A refused word also leaves this
    // value.
    flags = 1;
    if (isPresent(word)) {
        quint32 read = 0;
        if (flagsFromValue(word, &read))
            flags = read & ~activeMask; // the simulation bit is run-time state; a stored one is ignored
        else
            setReadError(ShownFields::notWholeNumber(QStringLiteral("flags"), 0, MaxFlagsWord));
    }
}

bool Entity::flagsFromValue(const QJsonValue& value, quint32* out)
{
    // Read as the other numbers are: a whole number, or its decimal text, as older files hold.
    if (value.isString()) {
        bool ok = false;
        const qint64 n = value.toString().toLongLong(&ok, 10);
        if (!ok || n < 0 || n > qint64(MaxFlagsWord))
            return false;
        *out = quint32(n);
        return true;
    }
    if (!value.isDouble())
        return false;
    const double d = value.toDouble();
    if (!(d >= 0 && d <= double(MaxFlagsWord)) || d != std::floor(d))
        return false;
    *out = quint32(d);
    return true;
}

Entity::~Entity()
{
    liveEntities.deref();
}

int Entity::getInstanceCounter()
{
    return liveEntities.loadRelaxed();
}

// The type and the read error are left as target already has them, so a clone starts with no read
// error.
Entity* Entity::copyBaseTo(Entity* target) const
{
    target->panel = panel;
    target->id = id;
    target->description = description;
    target->flags = flags;
    return target;
}

Json Entity::toJson() const
{
    // Built once: recordFrom copies it and replaces both values on each call.
    static const QJsonObject shape{{QStringLiteral("txt"), QString()}, {QStringLiteral("flags"), 0}};
    return Json(recordFrom(shape));
}

QJsonObject Entity::recordFrom(const QJsonObject& shape) const
{
    QJsonObject object = shape;
    object.insert(QStringLiteral("txt"), description);
    // Written as qint64 so that a word above INT_MAX stays positive: 0x80000000 is written as
    // 2147483648.
    object.insert(QStringLiteral("flags"), qint64(flags & ~activeMask));
    return object;
}

void Entity::writeJson(JsonWriter& out) const
{
    // The record comes from the virtual toJson, so a kind that overrides it writes its own full
    // record here.
    out.value(QJsonValue(toJson().object()));
}

void Entity::writeFlags(JsonWriter& out) const
{
    out.key(QLatin1String("flags"));
    out.value(qint64(flags & ~activeMask));
}

void Entity::writeText(JsonWriter& out) const
{
    out.key(QLatin1String("txt"));
    out.value(description);
}

// Unlike the object constructor, this reads loosely: "txt" goes through toString and "flags"
// through variantToFlags. It returns false only for an invalid Json; refused texts and words still
// leave it true.
bool Entity::fromJson(const Json& json)
{
    if (!json.isValid())
        return false;
    bool changed = false;
    bool found = false;
    const QVariant txt = json.getValue(QStringLiteral("txt"), &found);
    if (found) {
        const QString text = txt.toString();
        // A text that does not fit is kept as read, not dropped: the reader that made this
        // element refuses the whole installation, naming it (EntityManager::documentFault).
        changed = (keepsDescription(text) ? setDescription(text) : assignDescription(text)) || changed;
    }
    const QVariant word = json.getValue(QStringLiteral("flags"), &found);
    if (found)
        changed = setFlags((variantToFlags(word) & ~activeMask) | (flags & activeMask)) || changed;
    // Each setter that changed something has already emitted its own signal; this one is sent only
    // so listeners still hear of an update that changed nothing.
    if (!changed)
        emit entityChanged(UpdatedFromJson, QVariant());
    return true;
}

bool Entity::setTest(bool)
{
    return false;
}

bool Entity::isTest() const
{
    return false;
}

bool Entity::isInTest() const
{
    return isTest();
}

bool Entity::isDisabled() const
{
    return !testFlag(enabledBit);
}

bool Entity::isInput() const
{
    return true;
}

bool Entity::isOutput() const
{
    return true;
}

// Listeners receive the old word as an int in the variant.
bool Entity::setFlags(quint32 flags)
{
    if (this->flags == flags)
        return false;
    const quint32 old = this->flags;
    this->flags = flags;
    emit entityChanged(FlagsChanged, int(old));
    return true;
}

bool Entity::flagsFromJson(const QJsonObject& object)
{
    // Only the enabled bit is set. A missing "enabled" reads as false and disables the element.
    return setFlag(enabledBit, object.value(QStringLiteral("enabled")).toBool());
}

void Entity::flagsToJson(QJsonObject* object) const
{
    if (!object)
        return;
    object->insert(QStringLiteral("enabled"), testFlag(enabledBit));
}

bool Entity::setDescription(const QString& description)
{
    // A refused text emits nothing and leaves the description as it was.
    if (!keepsDescription(description)) {
        qWarning().noquote() << Q_FUNC_INFO << getSource() << "refused: description of" << description.size()
                             << "characters, at most" << maxDescriptionLength();
        return false;
    }
    return assignDescription(description);
}

bool Entity::assignDescription(const QString& description)
{
    if (this->description == description)
        return false;
    const QString old = this->description;
    this->description = description;
    emit entityChanged(DescriptionChanged, old);
    return true;
}

QString Entity::descriptionFault() const
{
    // The facility always fits (see keepsDescription), so it never gets a fault.
    if (keepsDescription(description))
        return QString();
    // The installer knows a panel's description as its name.
    if (type == Defines::PANEL)
        return tr("%1: its name has %2 characters, more than the %3 an installation keeps.")
            .arg(displayName())
            .arg(description.size())
            .arg(maxDescriptionLength());
    return tr("%1: its description has %2 characters, more than the %3 an installation keeps.")
        .arg(displayName())
        .arg(description.size())
        .arg(maxDescriptionLength());
}

QString Entity::displayName() const
{
    // A device's loop comes from parsing its own source text; every other kind passes loop 0.
    return displayName(type, id, type == Defines::DEVICE ? EntitySource(getSource()).loop : 0, panel);
}

QString Entity::displayName(int type, int id, int loop, int panel)
{
    switch (type) {
    case Defines::DEVICE:
        // For example, id 4, loop 0 and panel 1 give "Device 5 of loop 1 of panel 2".
        return tr("Device %1 of loop %2 of panel %3").arg(id + 1).arg(loop + 1).arg(panel + 1);
    case Defines::ZONE:
        return tr("Zone %1 of panel %2").arg(id + 1).arg(panel + 1);
    case Defines::FACILITY:
        return Defines::entityToString(type);
    default:
        // The kind's text followed by the 1-based id; the panel is not shown.
        return QStringLiteral("%1 %2").arg(Defines::entityToString(type)).arg(id + 1);
    }
}

QString Entity::displayName(const EntitySource& source)
{
    const bool device = source.type == Defines::DEVICE;
    // Only a device's number in the source counts from 1, so only that one is lowered. For
    // example, address 1 becomes id 0, which is shown as "Device 1".
    return displayName(source.type, device ? source.id - 1 : source.id, device ? source.loop : 0, source.panel);
}

void Entity::activate()
{
    // The bit is set before the children are visited, so an element reached again through a child,
    // such as a group listing its container, stops here instead of recursing.
    if (isActive()) {
        qDebug().noquote() << "       " << Q_FUNC_INFO << "already activated" << getSource();
        return;
    }
    setActive(true);
    qDebug().noquote() << ">>>>>>>" << Q_FUNC_INFO << getSource();
    const QList<Entity*> children = EntityManager::instance()->getChildren(this);
    for (Entity* child : children) {
        // A group member that names nothing in the store comes back as null.
        if (child)
            child->activate();
    }
}

// Only this element's bit is cleared, with no recursion. The store's deactivateAll walks every
// map.
void Entity::deactivate()
{
    setActive(false);
}

QString Entity::invalidReason() const
{
    return readError;
}

bool Entity::testFlag(int bit) const
{
    return Tools::testBit(bit, int(flags));
}

bool Entity::setFlag(int bit, bool on)
{
    // The word round-trips through int for the bit helpers; setFlags emits only when the bit
    // actually changed.
    int word = int(flags);
    Tools::setBit(bit, on, &word);
    return setFlags(quint32(word));
}

bool Entity::setActive(bool active)
{
    return setFlag(activeBit, active);
}

bool Entity::setDisabled(bool disabled)
{
    return setFlag(enabledBit, !disabled);
}

bool Entity::isActive() const
{
    return testFlag(activeBit);
}

// field must be one of this element's own numbers: the signal reports it as this element's change.
bool Entity::changeNumber(int& field, int value, ChangeType change)
{
    if (field == value)
        return false;
    const int old = field;
    field = value;
    emit entityChanged(change, old);
    return true;
}

bool Entity::testFlagsFromJson(const QJsonObject& object)
{
    // The base version is called by name so a kind's override is not re-entered. The result is
    // always true, whether or not anything changed.
    Entity::flagsFromJson(object);
    setFlag(testFlagBit, object.value(QStringLiteral("test")).toBool());
    return true;
}

void Entity::testFlagsToJson(QJsonObject* object) const
{
    if (!object)
        return;
    Entity::flagsToJson(object);
    object->insert(QStringLiteral("test"), testFlag(testFlagBit));
}

QString Entity::kindIdSource() const
{
    // For example, type 2 and id 7 give "2,7".
    return numberText({int(type), id});
}

QString Entity::numberText(std::initializer_list<int> numbers)
{
    // An int takes at most 11 characters, 12 with its comma: the buffer holds every number.
    QVarLengthArray<char, 4 * 12> text(qsizetype(numbers.size()) * 12);
    // Up to four numbers fit the inline buffer; more use the heap. to_chars never runs out of
    // room, so its error is not checked. For example, {3, -12, 250} gives "3,-12,250".
    char *const start = text.data();
    char *at = start;
    for (int n : numbers) {
        if (at != start)
            *at++ = ',';
        at = std::to_chars(at, start + text.size(), n).ptr;
    }
    return QString::fromLatin1(start, int(at - start));
}

bool Entity::peekInt(const Json& json, const QString& path, int* value, bool* present)
{
    bool found = false;
    const QVariant v = json.getValue(path, &found);
    // present is reported before the value is read, so a caller can tell an absent value from a
    // refused one; both leave value untouched.
    if (present)
        *present = found;
    if (!found)
        return true;
    return intFromVariant(v, value);
}

bool Entity::intFromVariant(const QVariant& value, int* out)
{
    int n = 0;
    if (!variantToInt(value, &n))
        return false;
    *out = n;
    return true;
}

bool Entity::readInt(const Json& json, const QString& path, int* value, bool* present)
{
    if (peekInt(json, path, value, present))
        return true;
    setReadError(notWholeNumber(path));
    return false;
}

bool Entity::peekIntValue(const QJsonValue& json, int* value, bool* present)
{
    const bool found = isPresent(json);
    if (present)
        *present = found;
    if (!found)
        return true;
    // A number gives the same answer as through its variant, without making one.
    if (json.isDouble())
        return wholeNumber(json, value);
    return intFromVariant(Json::toVariant(json), value);
}

bool Entity::wholeNumber(const QJsonValue& json, int* out)
{
    if (!json.isDouble())
        return false;
    const double d = json.toDouble();
    // Also false for NaN and the infinities.
    if (!(d >= double(std::numeric_limits<int>::min()) && d <= double(std::numeric_limits<int>::max())))
        return false;
    // The round trip refuses fractions: 3.5 gives n = 3, 3.0 differs from 3.5, and the value is
    // refused.
    const int n = int(d);
    if (double(n) != d)
        return false;
    *out = n;
    return true;
}

bool Entity::readIntValue(const QJsonValue& json, const char* what, int* value, bool* present)
{
    if (peekIntValue(json, value, present))
        return true;
    setReadError(notWholeNumber(QLatin1String(what)));
    return false;
}

bool Entity::readIntMember(const QJsonObject& object, const char* key, int* value, bool* present)
{
    return readIntValue(object.value(QLatin1String(key)), key, value, present);
}

void Entity::setReadError(const QString& reason)
{
    // Later refusals are dropped, so the message names the first bad value read.
    if (readError.isEmpty())
        readError = reason;
}

void Entity::warnIfInvalid(const char* signature) const
{
    const QString reason = invalidReason();
    if (!reason.isEmpty())
        qWarning().noquote() << signature << "refused:" << reason;
}

QString Entity::rangeError(const char* what, int value, int min, int max)
{
    if (value >= min && value <= max)
        return QString();
    // A number counted from 0 is shown from 1, as the window shows it.
    const qint64 shift = min == 0 ? 1 : 0;
    return ShownFields::outside(QLatin1String(what), qint64(value) + shift, min + shift, qint64(max) + shift);
}
