/*
 * Reads, writes and checks a zone of one panel, which belongs to one area by number. Zones come
 * from constructor arguments or from a JSON record; toJson builds a record from a fixed shape,
 * while writeJson streams the same members. Both fromJson and setArea check the area's range
 * before changing anything. The zone's disabled and in-test answers combine its own flags with
 * those of its area, which is looked up through EntityManager on each call.
 */
#include "entities/zone.h"

#include "core/shownfields.h"

#include <QDebug>

#include "entities/area.h"
#include "entities/entitymanager.h"

Zone::Zone(int id, const QString& description, int area, int flags, int panel, QObject* parent)
    : Entity(panel, id, description, quint32(flags), parent)
    , area(area)
{
    // Each constructor sets the kind itself after the base is built.
    type = Defines::ZONE;
}

Zone::Zone(QObject* parent)
    : Entity(parent)
{
    type = Defines::ZONE;
}

Zone::Zone(const Json& json, QObject* parent)
    : Zone(json.object(), parent)
{
}

Zone::Zone(const QJsonObject& object, QObject* parent)
    : Entity(object, parent)
{
    type = Defines::ZONE;
    // Unlike the other kinds, a zone without "flags" is read as disabled.
    const QJsonValue word = object.value(QLatin1String("flags"));
    if (word.isUndefined())
        flags = 0;
    readIntMember(object, "zone", &id);
    bool hasArea = false;
    // hasArea tells a missing "area" apart from one that is present.
    readIntMember(object, "area", &area, &hasArea);
    // Without its area the zone would land in area 0.
    if (!hasArea)
        setReadError(ShownFields::missing(QStringLiteral("area")));
    // Runs last, so the check sees the zone and area numbers just read.
    warnIfInvalid(Q_FUNC_INFO);
}

QString Zone::getSource() const
{
    return numberText({int(type), panel, id});
}

QString Zone::getIcon() const
{
    return QStringLiteral("qrc:/resources/icons/menus/zone.svg");
}

Entity* Zone::clone() const
{
    auto* copy = new Zone();
    copy->area = area;
    // The area is copied here, and copyBaseTo copies the base fields and returns the copy.
    return copyBaseTo(copy);
}

Json Zone::toJson() const
{
    static const QJsonObject shape{{QStringLiteral("txt"), QString()}, {QStringLiteral("flags"), 0},
                                   {QStringLiteral("zone"), 0}, {QStringLiteral("area"), 0}};
    // The zone and area inserted below replace the shape's zeros.
    QJsonObject object = recordFrom(shape);
    object.insert(QStringLiteral("zone"), id);
    object.insert(QStringLiteral("area"), area);
    return Json(object);
}

void Zone::writeJson(JsonWriter& out) const
{
    out.beginObject();
    out.key(QLatin1String("area"));
    out.value(area);
    writeFlags(out);
    writeText(out);
    out.key(QLatin1String("zone"));
    out.value(id);
    out.endObject();
}

bool Zone::fromJson(const Json& json)
{
    // Checked before anything is applied, so a refused record changes nothing.
    int newArea = area;
    bool hasArea = false;
    QString reason;
    // A false result means "area" is present but not a whole number; hasArea says whether it is
    // present at all.
    if (!peekInt(json, QStringLiteral("area"), &newArea, &hasArea))
        reason = ShownFields::notWholeNumber(QStringLiteral("area"));
    if (reason.isEmpty())
        reason = rangeError("area", newArea, 0, Defines::MAX_AREAS - 1);
    if (!reason.isEmpty()) {
        qWarning().noquote() << Q_FUNC_INFO << getSource() << "refused:" << reason;
        return false;
    }

    if (!Entity::fromJson(json))
        return false;
    // A record without "area" keeps the current area.
    if (hasArea)
        setArea(newArea);
    return true;
}

bool Zone::setTest(bool test)
{
    return setFlag(testFlagBit, test);
}

bool Zone::isTest() const
{
    return testFlag(testFlagBit);
}

bool Zone::isInTest() const
{
    // Own test flag first, then the area's; a missing area does not put the zone in test.
    if (isTest())
        return true;
    const Area* a = EntityManager::instance()->getArea(area);
    return a && a->isTest();
}

bool Zone::isDisabled() const
{
    // For example, an enabled zone whose area is disabled reads as disabled; a missing area leaves
    // it enabled.
    if (!testFlag(enabledBit))
        return true;
    const Area* a = EntityManager::instance()->getArea(area);
    return a ? a->isDisabled() : false;
}

bool Zone::flagsFromJson(const QJsonObject& object)
{
    return testFlagsFromJson(object);
}

void Zone::flagsToJson(QJsonObject* object) const
{
    testFlagsToJson(object);
}

QString Zone::invalidReason() const
{
    QString reason = Entity::invalidReason();
    // Checks run in order, and only the first failing reason is returned.
    if (reason.isEmpty())
        reason = rangeError("panel", panel, 0, Defines::MAX_PANELS - 1);
    if (reason.isEmpty())
        reason = rangeError("zone", id, 0, Defines::MAX_ZONES - 1);
    if (reason.isEmpty())
        reason = rangeError("area", area, 0, Defines::MAX_AREAS - 1);
    return reason;
}

bool Zone::setArea(int area)
{
    // An area out of range would be saved and then refuse the whole zone on reading.
    const QString reason = rangeError("area", area, 0, Defines::MAX_AREAS - 1);
    if (!reason.isEmpty()) {
        qWarning().noquote() << Q_FUNC_INFO << getSource() << "refused:" << reason;
        return false;
    }
    return changeNumber(this->area, area, AreaChanged);
}
