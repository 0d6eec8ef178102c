/*
 * Builds a loop device from arguments or a JSON record, writes it back in two JSON forms, applies
 * edits from a record only after checking it, and maps class and composite numbers to names, icons
 * and id counts. Both JSON constructors note each problem with setReadError and end in
 * readMembers, which reads zone, class and the composite lists and then calls warnIfInvalid.
 * fromJson checks loop, address and zone before Entity::fromJson runs, then emits one change for
 * each field that moved. The id always holds the address minus one, so readers subtract 1 and
 * writers add it back.
 */
#include "entities/device.h"

#include "core/jsonnode.h"
#include "core/shownfields.h"

#include <QDebug>
#include <QJsonArray>

#include "entities/entitymanager.h"
#include "entities/zone.h"

namespace {

QJsonArray toArray(const QList<int>& list)
{
    QJsonArray array;
    for (int n : list)
        array.append(n);
    return array;
}

// The lists are written only when they name a composite (first element above 0).
bool isCompositeList(const QList<int>& list)
{
    return !list.isEmpty() && list.first() > 0;
}

// What the path "address[n]" names: element n of the address list (nothing past its end), or
// the whole value when it is no list.
QJsonValue addressPart(const QJsonValue& address, int n)
{
    // A value that is not an array is returned whole for every n, so n = 0 and n = 1 both read
    // that same value.
    if (!address.isArray())
        return address;
    const QJsonArray list = address.toArray();
    // A one-element list gives Undefined for n = 1 rather than failing here.
    return n < list.size() ? list.at(n) : QJsonValue(QJsonValue::Undefined);
}

} // namespace

Device::Device(int loop, int id, int eClass, const QString& description, int zone, int flags, int panel,
               const QList<int>& ctype, const QList<int>& ttype, QObject* parent)
    : Entity(panel, id, description, quint32(flags), parent)
    , loop(loop)
    , zone(zone)
    , eClass(eClass)
    , ctype(ctype)
    , ttype(ttype)
{
    type = Defines::DEVICE;
}

Device::Device(QObject* parent)
    : Entity(parent)
{
    type = Defines::DEVICE;
}

Device::Device(const Json& json, QObject* parent)
    : Device(json.object(), parent)
{
}

Device::Device(const QJsonObject& object, QObject* parent)
    : Entity(object, parent)
{
    type = Defines::DEVICE;
    bool hasLoop = false;
    bool hasAddress = false;
    int address = 0;
    const QJsonValue place = object.value(QLatin1String("address"));
    readIntValue(addressPart(place, 0), "loop", &loop, &hasLoop);
    readIntValue(addressPart(place, 1), "address", &address, &hasAddress);
    // The record's address is 1-based and the id 0-based: address 1 gives id 0.
    id = address - 1;
    if (!hasLoop || !hasAddress)
        setReadError(tr("address list is short"));
    // A third number would be left out: the address is the loop and the address alone.
    else if (place.isArray() && place.toArray().size() != 2)
        setReadError(tr("address list is not a loop and an address"));
    readMembers(object, Q_FUNC_INFO);
}

// The caller gives the loop and the 1-based address, so only the other members come from object.
Device::Device(int loop, int address, const QJsonObject& object)
    : Entity(object)
    , loop(loop)
{
    type = Defines::DEVICE;
    id = address - 1;
    readMembers(object, Q_FUNC_INFO);
}

void Device::readMembers(const QJsonObject& object, const char* signature)
{
    bool hasZone = false;
    readIntMember(object, "zone", &zone, &hasZone);
    // Without its zone the device would land in zone 0.
    if (!hasZone)
        setReadError(ShownFields::missing(QStringLiteral("zone")));
    readIntMember(object, "class", &eClass);
    // Each list goes through intListAt, which sets its own read error and falls back to {0, 0}.
    ctype = intListAt(object, "ctype");
    ttype = intListAt(object, "ttype");
    warnIfInvalid(signature);
}

QList<int> Device::intListAt(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    // Anything but a list of whole numbers is refused: converted, it would name another module.
    const QString refusal = ShownFields::notWholeNumbers(QLatin1String(key));
    // A missing key passes this check and is taken as no composite just below; a present value
    // that is not a list is refused.
    if (!JsonNode::holds(value, JsonNode::Shape::List, JsonNode::Absent::Allowed)) {
        setReadError(refusal);
        return noComposite();
    }
    if (value.isUndefined())
        return noComposite();
    const QJsonArray array = value.toArray();
    QList<int> list;
    list.reserve(array.size());
    // One element that is not a whole number refuses the whole list: the error is set and {0, 0}
    // returned, never part of a list.
    for (const QJsonValue& element : array) {
        int n = 0;
        bool present = false;
        if (!peekIntValue(element, &n, &present) || !present) {
            setReadError(refusal);
            return noComposite();
        }
        list.append(n);
    }
    return list;
}

const QList<int>& Device::noComposite()
{
    // Built once on the first call; every device that gets no list from its arguments or its
    // record shares this one implicitly shared QList.
    static const QList<int> pair{0, 0};
    return pair;
}

QString Device::getSource() const
{
    // The address appears as id + 1, so a device with id 4 shows address 5.
    return numberText({int(type), panel, loop, id + 1});
}

QString Device::getIcon() const
{
    // Empty, unknown and any class without a case below, ELEMENTARY_TYPE_ALL among them, keep the
    // empty-device icon.
    const char* icon = "devices/deviceEmpty.svg";
    switch (eClass) {
    case Defines::ELEMENTARY_TYPE_MCP: icon = "devices/deviceMcp.svg"; break;
    case Defines::ELEMENTARY_TYPE_OPTO: icon = "devices/deviceOpto.svg"; break;
    case Defines::ELEMENTARY_TYPE_HEAT: icon = "devices/deviceHeat.svg"; break;
    case Defines::ELEMENTARY_TYPE_OPTO_HEAT: icon = "devices/deviceOptoHeat.svg"; break;
    case Defines::ELEMENTARY_TYPE_INPUT: icon = "modes/input.svg"; break;
    case Defines::ELEMENTARY_TYPE_OUTPUT: icon = "modes/output.svg"; break;
    case Defines::ELEMENTARY_TYPE_SOUNDER: icon = "devices/deviceSounder.svg"; break;
    case Defines::ELEMENTARY_TYPE_CONVENTIONAL_ZONE: icon = "menus/zone.svg"; break;
    case Defines::ELEMENTARY_TYPE_INPUT_OUTPUT: icon = "devices/inputOutput.svg"; break;
    default: break;
    }
    return QStringLiteral("qrc:/resources/icons/") + QLatin1String(icon);
}

Entity* Device::clone() const
{
    // The device fields are copied here; copyBaseTo receives the copy and its result is returned
    // as the clone.
    auto* copy = new Device();
    copy->loop = loop;
    copy->zone = zone;
    copy->eClass = eClass;
    copy->ctype = ctype;
    copy->ttype = ttype;
    return copyBaseTo(copy);
}

Json Device::toJson() const
{
    static const QJsonObject shape{{QStringLiteral("txt"), QString()},       {QStringLiteral("flags"), 0},
                                   {QStringLiteral("address"), QJsonArray()}, {QStringLiteral("zone"), 0},
                                   {QStringLiteral("class"), 0},              {QStringLiteral("isSounder"), false},
                                   {QStringLiteral("isOutput"), false}};
    QJsonObject object = recordFrom(shape);
    // insert replaces the shape's empty value for each of these keys. The address becomes [loop,
    // id + 1], isSounder comes from the sounderBit flag and isOutput from the class.
    object.insert(QStringLiteral("address"), QJsonArray{loop, id + 1});
    object.insert(QStringLiteral("zone"), zone);
    object.insert(QStringLiteral("class"), eClass);
    object.insert(QStringLiteral("isSounder"), testFlag(sounderBit));
    object.insert(QStringLiteral("isOutput"), isOutput());
    // A list whose first number is 0 or below, such as the default {0, 0}, is left out of the
    // record.
    if (isCompositeList(ctype))
        object.insert(QStringLiteral("ctype"), toArray(ctype));
    if (isCompositeList(ttype))
        object.insert(QStringLiteral("ttype"), toArray(ttype));
    return Json(object);
}

void Device::writeJson(JsonWriter& out) const
{
    // The device's own keys go out in alphabetical order: address, class, ctype, isOutput,
    // isSounder, ttype, zone.
    auto writeList = [&out](const char* key, const QList<int>& list) {
        out.key(QLatin1String(key));
        out.beginArray();
        for (int n : list)
            out.value(n);
        out.endArray();
    };
    out.beginObject();
    // The address is written as the two-element [loop, id + 1], the only list size the JSON
    // constructor accepts without a read error.
    writeList("address", {loop, id + 1});
    out.key(QLatin1String("class"));
    out.value(eClass);
    if (isCompositeList(ctype))
        writeList("ctype", ctype);
    writeFlags(out);
    out.key(QLatin1String("isOutput"));
    out.value(isOutput());
    out.key(QLatin1String("isSounder"));
    out.value(testFlag(sounderBit));
    if (isCompositeList(ttype))
        writeList("ttype", ttype);
    writeText(out);
    out.key(QLatin1String("zone"));
    out.value(zone);
    out.endObject();
}

bool Device::fromJson(const Json& json)
{
    // Check the whole record before applying any of it: a refused one changes nothing.
    int newLoop = loop;
    // Each new value starts at the current one, and the has flags tell which of them the record
    // gave; the range checks below run on these values either way.
    int newAddress = id + 1;
    int newZone = zone;
    int newClass = eClass;
    bool hasLoop = false;
    bool hasAddress = false;
    bool hasZone = false;
    bool hasClass = false;
    QString reason;
    // Any false return from peekInt refuses the record before a range is checked.
    if (!peekInt(json, QStringLiteral("address[0]"), &newLoop, &hasLoop)
        || !peekInt(json, QStringLiteral("address[1]"), &newAddress, &hasAddress)
        || !peekInt(json, QStringLiteral("zone"), &newZone, &hasZone)
        || !peekInt(json, QStringLiteral("class"), &newClass, &hasClass))
        reason = QStringLiteral("a number is not a whole number");
    // Each check runs only while reason is empty, so the warning names the first problem alone.
    // The address range is 1 to MAX_DEVICES because the record is 1-based.
    if (reason.isEmpty())
        reason = rangeError("loop", newLoop, 0, Defines::MAX_LOOPS - 1);
    if (reason.isEmpty())
        reason = rangeError("device address", newAddress, 1, Defines::MAX_DEVICES);
    if (reason.isEmpty())
        reason = rangeError("zone", newZone, 0, Defines::MAX_ZONES - 1);
    // A refused record changes neither the device fields nor the base fields, since
    // Entity::fromJson has not run yet.
    if (!reason.isEmpty()) {
        qWarning().noquote() << Q_FUNC_INFO << getSource() << "refused:" << reason;
        return false;
    }

    // If the base refuses, this returns before any device field is touched.
    if (!Entity::fromJson(json))
        return false;
    // The address is one key: loop and number change in one step, so that the store re-keys
    // the device once, from where it was to where it goes.
    if (newAddress - 1 != id) {
        // old carries the previous loop and address for the signal: moving loop 1 address 5 to
        // loop 2 address 7 emits old {1, 5} with loop 2 and id 6 already set.
        const QVariantList old{loop, id + 1};
        loop = newLoop;
        id = newAddress - 1;
        emit entityChanged(AddressChanged, old);
    } else if (hasLoop) {
        changeNumber(loop, newLoop, LoopChanged);
    }
    // Zone and class change only when the record names them.
    if (hasZone)
        changeNumber(zone, newZone, ZoneChanged);
    if (hasClass)
        changeNumber(eClass, newClass, ClassChanged);
    return true;
}

bool Device::isDisabled() const
{
    if (!testFlag(enabledBit))
        return true;
    // With its own enabled bit set, a device follows its zone, looked up by panel and zone number;
    // a zone not found leaves the device enabled.
    const Zone* z = EntityManager::instance()->getZone(panel, zone);
    return z ? z->isDisabled() : false;
}

bool Device::isInput() const
{
    // Output, sounder, input/output, empty and any unlisted class return false.
    switch (eClass) {
    case Defines::ELEMENTARY_TYPE_MCP:
    case Defines::ELEMENTARY_TYPE_OPTO:
    case Defines::ELEMENTARY_TYPE_HEAT:
    case Defines::ELEMENTARY_TYPE_OPTO_HEAT:
    case Defines::ELEMENTARY_TYPE_INPUT:
    case Defines::ELEMENTARY_TYPE_CONVENTIONAL_ZONE:
        return true;
    default:
        return false;
    }
}

bool Device::isOutput() const
{
    return eClass == Defines::ELEMENTARY_TYPE_OUTPUT || eClass == Defines::ELEMENTARY_TYPE_SOUNDER;
}

QString Device::invalidReason() const
{
    QString reason = Entity::invalidReason();
    // Each range is checked only while no earlier check has failed. The address is checked as id +
    // 1, so id 0 is address 1.
    if (reason.isEmpty())
        reason = rangeError("panel", panel, 0, Defines::MAX_PANELS - 1);
    if (reason.isEmpty())
        reason = rangeError("loop", loop, 0, Defines::MAX_LOOPS - 1);
    if (reason.isEmpty())
        reason = rangeError("device address", id + 1, 1, Defines::MAX_DEVICES);
    if (reason.isEmpty())
        reason = rangeError("zone", zone, 0, Defines::MAX_ZONES - 1);
    // A class outside the list would be shown and exported as another one.
    if (reason.isEmpty() && (eClass < Defines::ELEMENTARY_TYPE_EMPTY || eClass > Defines::ELEMENTARY_TYPE_INPUT_OUTPUT))
        reason = tr("its class %1 is not one of the device classes").arg(eClass);
    return reason;
}

bool Device::isComposite() const
{
    return isCompositeList(ctype);
}

bool Device::setZone(int zone)
{
    // A zone number out of range would be saved and then refuse the whole device on reading.
    const QString reason = rangeError("zone", zone, 0, Defines::MAX_ZONES - 1);
    if (!reason.isEmpty()) {
        qWarning().noquote() << Q_FUNC_INFO << getSource() << "refused:" << reason;
        return false;
    }
    // this->zone names the member, which the parameter hides; changeNumber gets the member, the
    // new value and the kind of change.
    return changeNumber(this->zone, zone, ZoneChanged);
}

bool Device::setClass(int eClass)
{
    return changeNumber(this->eClass, eClass, ClassChanged);
}

void Device::setCtype(const QList<int>& ctype)
{
    // Assigned without any change signal, unlike setZone and setClass.
    this->ctype = ctype;
}

QString Device::classToString(int eClass)
{
    switch (eClass) {
    // An empty class gives an empty name.
    case Defines::ELEMENTARY_TYPE_EMPTY: return QString();
    //: Manual Call Point
    case Defines::ELEMENTARY_TYPE_MCP: return tr("MCP");
    case Defines::ELEMENTARY_TYPE_OPTO: return tr("Smoke");
    case Defines::ELEMENTARY_TYPE_HEAT: return tr("Heat");
    case Defines::ELEMENTARY_TYPE_OPTO_HEAT: return tr("Opto-Heat");
    case Defines::ELEMENTARY_TYPE_INPUT: return tr("Input");
    case Defines::ELEMENTARY_TYPE_OUTPUT: return tr("Output");
    case Defines::ELEMENTARY_TYPE_SOUNDER: return tr("Sounder");
    case Defines::ELEMENTARY_TYPE_CONVENTIONAL_ZONE: return tr("Conventional zone");
    // ELEMENTARY_TYPE_ALL and ELEMENTARY_TYPE_INPUT_OUTPUT have names here but are absent from
    // classNameMap, so stringToClass never returns either.
    case Defines::ELEMENTARY_TYPE_ALL: return tr("All");
    case Defines::ELEMENTARY_TYPE_INPUT_OUTPUT: return tr("Input/Output");
    default: return tr("Undefined class type: %1").arg(eClass);
    }
}

QMap<QString, int> Device::classNameMap()
{
    // Keyed by translated name, so the names follow the current language; QMap sorts keys by text,
    // and that sorted order is the one classList returns.
    return {
        {tr("Heat"), Defines::ELEMENTARY_TYPE_HEAT},
        {tr("Opto-Heat"), Defines::ELEMENTARY_TYPE_OPTO_HEAT},
        {tr("Smoke"), Defines::ELEMENTARY_TYPE_OPTO},
        {tr("Input"), Defines::ELEMENTARY_TYPE_INPUT},
        {tr("MCP"), Defines::ELEMENTARY_TYPE_MCP},
        {tr("Output"), Defines::ELEMENTARY_TYPE_OUTPUT},
        {tr("Sounder"), Defines::ELEMENTARY_TYPE_SOUNDER},
        {tr("Conventional zone"), Defines::ELEMENTARY_TYPE_CONVENTIONAL_ZONE},
    };
}

int Device::stringToClass(const QString& text)
{
    // Text that matches no translated name gives ELEMENTARY_TYPE_UNKNOWN.
    return classNameMap().value(text, Defines::ELEMENTARY_TYPE_UNKNOWN);
}

QStringList Device::classList(bool quoted)
{
    QStringList list = classNameMap().keys();
    if (quoted) {
        for (QString& text : list)
            text = QLatin1Char('"') + text + QLatin1Char('"');
    }
    return list;
}

QString Device::compositeToString(int composite)
{
    switch (composite) {
    case Defines::COMPOSITE_TYPE_NONE: return QString();
    case Defines::COMPOSITE_TYPE_1_IN: return tr("1 Input");
    case Defines::COMPOSITE_TYPE_2_IN: return tr("2 Inputs");
    case Defines::COMPOSITE_TYPE_4_IN: return tr("4 Inputs");
    case Defines::COMPOSITE_TYPE_1_OUT: return tr("1 Outputs");
    case Defines::COMPOSITE_TYPE_2_OUT: return tr("2 Outputs");
    case Defines::COMPOSITE_TYPE_4_OUT: return tr("4 Outputs");
    case Defines::COMPOSITE_TYPE_1_IN_1_OUT: return tr("1 Input 1 Output");
    case Defines::COMPOSITE_TYPE_2_IN_2_OUT: return tr("2 Inputs 2 Outputs");
    case Defines::COMPOSITE_TYPE_4_IN_4_OUT: return tr("4 Inputs 4 Outputs");
    case Defines::COMPOSITE_TYPE_1_ZONE: return tr("1 Conventional zones");
    case Defines::COMPOSITE_TYPE_2_ZONE: return tr("2 Conventional zones");
    case Defines::COMPOSITE_TYPE_4_ZONE: return tr("4 Conventional zones");
    default: return tr("Undefined composite type: %1").arg(composite);
    }
}

int Device::compositeToIds(int composite)
{
    // Inputs and outputs count together: 2 Inputs 2 Outputs gives 4 and 4 Inputs 4 Outputs gives
    // 8; NONE and unknown composites give 0.
    switch (composite) {
    case Defines::COMPOSITE_TYPE_1_IN:
    case Defines::COMPOSITE_TYPE_1_OUT:
    case Defines::COMPOSITE_TYPE_1_ZONE:
        return 1;
    case Defines::COMPOSITE_TYPE_2_IN:
    case Defines::COMPOSITE_TYPE_2_OUT:
    case Defines::COMPOSITE_TYPE_1_IN_1_OUT:
    case Defines::COMPOSITE_TYPE_2_ZONE:
        return 2;
    case Defines::COMPOSITE_TYPE_4_IN:
    case Defines::COMPOSITE_TYPE_4_OUT:
    case Defines::COMPOSITE_TYPE_2_IN_2_OUT:
    case Defines::COMPOSITE_TYPE_4_ZONE:
        return 4;
    case Defines::COMPOSITE_TYPE_4_IN_4_OUT:
        return 8;
    default:
        return 0;
    }
}

int Device::deviceTypeToComposite(int deviceType)
{
    // Two series of the same input/output models (73-81, 82-90), two single output models
    // and two series of conventional-zone modules.
    if (deviceType >= 73 && deviceType <= 81)
        return deviceType - 72;
    if (deviceType >= 82 && deviceType <= 90)
        return deviceType - 81;
    if (deviceType == 95)
        return Defines::COMPOSITE_TYPE_2_OUT;
    if (deviceType == 96)
        return Defines::COMPOSITE_TYPE_4_OUT;
    // 97 gives COMPOSITE_TYPE_1_ZONE and 99 the value two past it; 100 to 102 map the same way, so
    // 98 and 101 give the same composite.
    if (deviceType >= 97 && deviceType <= 99)
        return deviceType - 97 + Defines::COMPOSITE_TYPE_1_ZONE;
    if (deviceType >= 100 && deviceType <= 102)
        return deviceType - 100 + Defines::COMPOSITE_TYPE_1_ZONE;
    // Any other number, including 91 to 94, gives COMPOSITE_TYPE_NONE.
    return Defines::COMPOSITE_TYPE_NONE;
}
