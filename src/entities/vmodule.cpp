/*
 * A virtual module is an element on no panel (panel -1), numbered by its id, whose flags carry
 * four options: start on init, loggable, not reset on re-arm and display. From JSON it takes its
 * id from "vmodule". toJson and writeJson write its text, its flags and that number. flagsFromJson
 * and flagsToJson map each option to a named boolean, with "resetOnRearm" holding the negation of
 * its bit so the two round-trip.
 */
#include "entities/vmodule.h"

#include <QDebug>

VModule::VModule(int id, const QString& description, int flags, QObject* parent)
    : Entity(-1, id, description, quint32(flags), parent)
{
    type = Defines::VIRTUAL_MODULE;
}

VModule::VModule(QObject* parent)
    : Entity(parent)
{
    type = Defines::VIRTUAL_MODULE;
}

VModule::VModule(const Json& json, QObject* parent)
    : VModule(json.object(), parent)
{
}

VModule::VModule(const QJsonObject& object, QObject* parent)
    : Entity(object, parent)
{
    type = Defines::VIRTUAL_MODULE;
    // The id comes from "vmodule", and the check runs after it is read.
    readIntMember(object, "vmodule", &id);
    warnIfInvalid(Q_FUNC_INFO);
}

QString VModule::getSource() const
{
    return kindIdSource();
}

QString VModule::getIcon() const
{
    return QStringLiteral("qrc:/resources/icons/menus/vmodule.svg");
}

Entity* VModule::clone() const
{
    return copyBaseTo(new VModule());
}

Json VModule::toJson() const
{
    static const QJsonObject shape{{QStringLiteral("txt"), QString()}, {QStringLiteral("flags"), 0},
                                   {QStringLiteral("vmodule"), 0}};
    QJsonObject object = recordFrom(shape);
    // The shape's 0 for "vmodule" is replaced by the id.
    object.insert(QStringLiteral("vmodule"), id);
    return Json(object);
}

void VModule::writeJson(JsonWriter& out) const
{
    // Members are written in this order: flags, then text, then "vmodule".
    out.beginObject();
    writeFlags(out);
    writeText(out);
    out.key(QLatin1String("vmodule"));
    out.value(id);
    out.endObject();
}

bool VModule::flagsFromJson(const QJsonObject& object)
{
    Entity::flagsFromJson(object);
    // A missing key reads as false and so clears its option.
    setStartOnInit(object.value(QStringLiteral("startOnInit")).toBool());
    setLoggable(object.value(QStringLiteral("loggable")).toBool());
    // The key holds the negation of the bit: a missing key sets "not reset on re-arm".
    setNonResetable(!object.value(QStringLiteral("resetOnRearm")).toBool());
    setDisplay(object.value(QStringLiteral("display")).toBool());
    // Always true, whatever the object holds.
    return true;
}

void VModule::flagsToJson(QJsonObject* object) const
{
    if (!object)
        return;
    Entity::flagsToJson(object);
    object->insert(QStringLiteral("startOnInit"), isStartOnInit());
    object->insert(QStringLiteral("loggable"), isLoggable());
    object->insert(QStringLiteral("resetOnRearm"), !isNonResetable());
    object->insert(QStringLiteral("display"), isDisplay());
}

void VModule::activate()
{
    qDebug().noquote() << ">>>>>>>" << Q_FUNC_INFO << getSource() << isActive();
    setActive(true);
}

QString VModule::invalidReason() const
{
    QString reason = Entity::invalidReason();
    // Checked only when the base finds nothing, so the base's reason comes first.
    return reason.isEmpty() ? rangeError("virtual module", id, 0, Defines::MAX_VMODULES - 1) : reason;
}

bool VModule::isNonResetable() const
{
    return testFlag(nonResetableBit);
}

bool VModule::setNonResetable(bool on)
{
    return setFlag(nonResetableBit, on);
}

bool VModule::isLoggable() const
{
    return testFlag(loggableBit);
}

bool VModule::setLoggable(bool on)
{
    return setFlag(loggableBit, on);
}

bool VModule::isStartOnInit() const
{
    return testFlag(startOnInitBit);
}

bool VModule::setStartOnInit(bool on)
{
    return setFlag(startOnInitBit, on);
}

bool VModule::isDisplay() const
{
    return testFlag(displayBit);
}

bool VModule::setDisplay(bool on)
{
    return setFlag(displayBit, on);
}
