/*
 * Builds an area from its number and text or from a JSON record, writes it back in both JSON
 * forms, keeps its in-test state as one flag bit and checks the area number against the area
 * range.
 */
#include "entities/area.h"

// The first Entity argument is -1 here, where a device passes its panel.
Area::Area(int id, const QString& description, int flags, QObject* parent)
    : Entity(-1, id, description, quint32(flags), parent)
{
    type = Defines::AREA;
}

Area::Area(QObject* parent)
    : Entity(parent)
{
    type = Defines::AREA;
}

Area::Area(const Json& json, QObject* parent)
    : Area(json.object(), parent)
{
}

Area::Area(const QJsonObject& object, QObject* parent)
    : Entity(object, parent)
{
    type = Defines::AREA;
    // The area number is read after the base fields, so warnIfInvalid sees the whole record.
    readIntMember(object, "area", &id);
    warnIfInvalid(Q_FUNC_INFO);
}

QString Area::getSource() const
{
    return kindIdSource();
}

QString Area::getIcon() const
{
    return QStringLiteral("qrc:/resources/icons/menus/area.svg");
}

Entity* Area::clone() const
{
    return copyBaseTo(new Area());
}

Json Area::toJson() const
{
    static const QJsonObject shape{{QStringLiteral("txt"), QString()}, {QStringLiteral("flags"), 0},
                                   {QStringLiteral("area"), 0}};
    QJsonObject object = recordFrom(shape);
    object.insert(QStringLiteral("area"), id);
    return Json(object);
}

void Area::writeJson(JsonWriter& out) const
{
    out.beginObject();
    out.key(QLatin1String("area"));
    out.value(id);
    writeFlags(out);
    writeText(out);
    out.endObject();
}

bool Area::setTest(bool test)
{
    return setFlag(testFlagBit, test);
}

bool Area::isTest() const
{
    return testFlag(testFlagBit);
}

bool Area::flagsFromJson(const QJsonObject& object)
{
    return testFlagsFromJson(object);
}

void Area::flagsToJson(QJsonObject* object) const
{
    testFlagsToJson(object);
}

QString Area::invalidReason() const
{
    QString reason = Entity::invalidReason();
    // Problems of the base come first; only a valid base gets the range check of 0 to MAX_AREAS -
    // 1.
    return reason.isEmpty() ? rangeError("area", id, 0, Defines::MAX_AREAS - 1) : reason;
}
