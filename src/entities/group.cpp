#include "entities/group.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>

#include <utility>

#include "core/jsonnode.h"
#include "entities/entitymanager.h"

Group::Group(int id, const QString& description, int type, const QStringList& members, int flags,
             QObject* parent)
    : Entity(-1, id, description, quint32(flags), parent)
    , type(type)
{
    Entity::type = Defines::GROUP;
    // Members of no kind would be written as bare ids and read back as other elements.
    if (!members.isEmpty() && !isMemberKind(type)) {
        qWarning().noquote() << Q_FUNC_INFO << getSource() << "members refused: type" << type << "is no member kind";
        return;
    }
    // A member listed twice is refused as a record's would be: the store never keeps a group
    // that its own save would write and its reader refuse.
    for (const QString& text : members) {
        if (!addMember(text))
            setReadError(tr("member %1 is listed twice").arg(memberJsonText(text)));
    }
}

Group::Group(QObject* parent)
    : Entity(parent)
{
    Entity::type = Defines::GROUP;
}

Group::Group(const Json& json, QObject* parent)
    : Group(json.object(), parent)
{
}

Group::Group(const QJsonObject& object, QObject* parent)
    : Group(object, 0, parent)
{
}

Group::Group(const QJsonObject& object, int homePanel, QObject* parent)
    : Entity(object, parent)
{
    Entity::type = Defines::GROUP;
    readIntMember(object, "group", &id);
    readIntMember(object, "type", &type);
    // A member that cannot be kept refuses the group: left out, the group would act on fewer
    // elements than the file or the panel lists.
    setReadError(readMembers(object.value(QLatin1String("ent")), homePanel));
    warnIfInvalid(Q_FUNC_INFO);
}

QString Group::getSource() const
{
    return kindIdSource();
}

QString Group::getIcon() const
{
    return QStringLiteral("qrc:/resources/icons/menus/group.svg");
}

Entity* Group::clone() const
{
    auto* copy = new Group();
    copy->type = type;
    copy->members = members;
    return copyBaseTo(copy);
}

Json Group::toJson() const
{
    return panelRecord(0);
}

Json Group::panelRecord(int homePanel) const
{
    Json json = Entity::toJson();
    json.setValue(QStringLiteral("group"), id);
    json.setValue(QStringLiteral("type"), type);
    QJsonArray ent;
    for (const QString& text : members)
        ent.append(memberJson(text, homePanel));
    // Written element by element, so a group without members has no "ent" at all.
    if (!ent.isEmpty())
        json.setValue(QStringLiteral("ent"), ent);
    return json;
}

void Group::writeJson(JsonWriter& out) const
{
    out.beginObject();
    if (!members.isEmpty()) {
        out.key(QLatin1String("ent"));
        out.beginArray();
        for (const QString& text : members)
            out.value(memberJson(text));
        out.endArray();
    }
    writeFlags(out);
    out.key(QLatin1String("group"));
    out.value(id);
    writeText(out);
    out.key(QLatin1String("type"));
    out.value(type);
    out.endObject();
}

QJsonValue Group::memberJson(const QString& text, int homePanel) const
{
    const EntitySource source(text);
    // A member on the home panel (a file's is panel 0) is written as it always was: [loop, id]
    // for a device, the id for any other kind, so one-panel documents do not change. One on
    // another panel adds its panel as a third number, [loop, id, panel] (loop 0 for a zone):
    // without it, two panels' device 1 of loop 0 would be written alike and read back as one
    // member of the home panel.
    const bool onOtherPanel = (type == Defines::DEVICE || type == Defines::ZONE) && source.panel >= 0
                              && source.panel != homePanel;
    if (onOtherPanel)
        return QJsonArray{type == Defines::DEVICE ? source.loop : 0, source.id, source.panel};
    if (type == Defines::DEVICE)
        return QJsonArray{source.loop, source.id};
    return source.id;
}

QString Group::memberJsonText(const QString& text) const
{
    const QJsonValue value = memberJson(text);
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    return QString::number(value.toInteger());
}

bool Group::fromJson(const Json& json)
{
    // Everything is checked before anything is applied: a refused record changes nothing.
    Group read;
    if (!json.isValid() || !readUpdate(json, &read).isEmpty())
        return false;
    Entity::fromJson(json);
    // Members already held stay; the record's are added to them.
    for (const QString& text : std::as_const(read.members))
        addMember(text);
    return true;
}

QString Group::updateFault(const Json& json) const
{
    Group read;
    return readUpdate(json, &read);
}

QString Group::readUpdate(const Json& json, Group* read) const
{
    int newType = 0;
    if (!peekInt(json, QStringLiteral("type"), &newType))
        return tr("its type is not a whole number");
    // A record of no kind (type 0 or none) that lists no members, as a rename sends it, keeps
    // the group's kind and members.
    const QJsonValue ent = json.object().value(QLatin1String("ent"));
    const bool listsMembers = !ent.isUndefined() && !(ent.isArray() && ent.toArray().isEmpty());
    if (newType == 0 && !listsMembers)
        return QString();
    if (newType != type)
        return tr("it holds members of kind %1, not of kind %2").arg(type).arg(newType);
    read->type = type;
    return read->readMembers(ent, 0);
}

QString Group::invalidReason() const
{
    QString reason = Entity::invalidReason();
    if (reason.isEmpty())
        reason = rangeError("group", id, 0, Defines::MAX_GROUPS - 1);
    if (reason.isEmpty() && members.size() > Defines::MAX_ENTITIES_PER_GROUP)
        reason = tr("%1 members, more than %2").arg(members.size()).arg(Defines::MAX_ENTITIES_PER_GROUP);
    return reason;
}

QString Group::memberText(const EntitySource& source) const
{
    return source.toString(true, false, true, false);
}

Group::GroupErrorCodes Group::append(const EntitySource& source)
{
    const QString text = memberText(source);
    // A refusal goes back to the caller, which tells the installer (a drop on a group already
    // holding the element is ordinary use): it is no warning.
    if (!isMemberKind(source.type)) {
        qDebug().noquote() << Q_FUNC_INFO << "Error: entity kind is no member kind" << text;
        return NotMemberKind;
    }
    if (members.contains(text)) {
        qDebug().noquote() << Q_FUNC_INFO << "Error: entity already added" << text;
        return AlreadyAdded;
    }
    // An empty group takes the kind of its first member, once that member is taken.
    const int kind = type == 0 ? source.type : type;
    if (kind != source.type) {
        qDebug().noquote() << Q_FUNC_INFO << "Error: entity type does not match" << text;
        return NoMatch;
    }
    if (members.size() >= Defines::MAX_ENTITIES_PER_GROUP) {
        qDebug().noquote() << Q_FUNC_INFO << "Constraints error: group full" << text;
        return ConstrainsError;
    }
    if (EntityManager::instance()->getGroupsOfEntity(text, false).size() >= Defines::MAX_GROUPS_PER_ENTITY) {
        qDebug().noquote() << Q_FUNC_INFO << "Constraints error: in too many groups" << text;
        return GroupsPerElementExceeded;
    }
    type = kind;
    members.append(text);
    emit entityChanged(MembersAdded, text);
    return NoError;
}

Group::GroupErrorCodes Group::remove(const EntitySource& source, bool keepKind)
{
    const QString text = memberText(source);
    if (!members.contains(text)) {
        qWarning().noquote() << Q_FUNC_INFO << "Error: entity does not exist" << text;
        return NoExists;
    }
    members.removeAll(text);
    if (members.isEmpty() && !keepKind)
        type = 0;
    emit entityChanged(MemberRemoved, text);
    return NoError;
}

QString Group::readMembers(const QJsonValue& ent, int homePanel)
{
    // Only a group without members leaves "ent" out.
    if (!JsonNode::holds(ent, JsonNode::Shape::List, JsonNode::Absent::Allowed))
        return tr("its members are not a list");
    const QJsonArray list = ent.toArray();
    if (list.isEmpty())
        return QString();
    if (!isMemberKind(type)) {
        qWarning().noquote() << Q_FUNC_INFO << getSource() << "members refused: type" << type << "is no member kind";
        return QStringLiteral("members of type %1, which is no member kind").arg(type);
    }
    QString refused;
    for (const QJsonValue& item : list) {
        QString text;
        QString reason = memberFromJson(item, homePanel, &text);
        // Merged, the group would list fewer members than it was given.
        if (reason.isEmpty() && !addMember(text))
            reason = tr("%1 is listed twice").arg(shownMember(item));
        if (reason.isEmpty())
            continue;
        qWarning().noquote() << Q_FUNC_INFO << getSource() << "member refused:" << reason;
        if (refused.isEmpty())
            refused = reason.startsWith(QLatin1String("member ")) ? reason : QStringLiteral("member ") + reason;
    }
    return refused;
}

QString Group::shownMember(const QJsonValue& item)
{
    QJsonArray wrapped{item};
    const QByteArray text = QJsonDocument(item.isArray() ? item.toArray() : wrapped).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(item.isArray() ? text : text.mid(1, text.size() - 2));
}

QString Group::memberFromJson(const QJsonValue& item, int homePanel, QString* text) const
{
    // The forms memberJson writes: [loop, id] or [loop, id, panel] for a device; the id, or
    // [0, id, panel] for a zone on another panel, for a zone; the id for an area or a module.
    const auto kind = Defines::EntityType(type);
    int loop = 0;
    int number = 0;
    // [loop, id] (or a zone's id) names a member on the home panel; [loop, id, panel] one on that panel.
    int panel = kind == Defines::DEVICE || kind == Defines::ZONE ? homePanel : 0;
    QString reason;
    if (item.isArray()) {
        const QJsonArray numbers = item.toArray();
        if (kind != Defines::DEVICE && kind != Defines::ZONE)
            return QStringLiteral("%1 is a list where a number is expected").arg(shownMember(item));
        if (numbers.size() < 2)
            return QStringLiteral("address list is short");
        if (numbers.size() > 3)
            return QStringLiteral("%1 holds more than a loop, a number and a panel").arg(shownMember(item));
        if (!wholeNumber(numbers.at(0), &loop) || !wholeNumber(numbers.at(1), &number))
            return QStringLiteral("address is not a pair of whole numbers");
        if (numbers.size() == 3 && !wholeNumber(numbers.at(2), &panel))
            return QStringLiteral("panel is not a whole number");
        if (kind == Defines::ZONE && loop != 0)
            return QStringLiteral("%1 names loop %2, and a zone lies on none").arg(shownMember(item)).arg(loop);
        if (kind == Defines::DEVICE) {
            reason = rangeError("loop", loop, 0, Defines::MAX_LOOPS - 1);
            if (reason.isEmpty())
                reason = rangeError("device address", number, 1, Defines::MAX_DEVICES);
        } else {
            reason = memberRangeError(kind, number);
        }
        if (reason.isEmpty())
            reason = rangeError("panel", panel, 0, Defines::MAX_PANELS - 1);
    } else if (!wholeNumber(item, &number)) {
        return QStringLiteral("%1 is not a whole number").arg(shownMember(item));
    } else if (kind == Defines::DEVICE) {
        return QStringLiteral("%1 is a device without its loop").arg(shownMember(item));
    } else {
        reason = memberRangeError(kind, number);
    }
    if (reason.isEmpty())
        *text = memberText(EntitySource(kind, number, panel, loop));
    return reason;
}

bool Group::isMemberKind(int kind)
{
    return kind == Defines::DEVICE || kind == Defines::ZONE || kind == Defines::AREA
        || kind == Defines::VIRTUAL_MODULE;
}

QString Group::memberRangeError(int kind, int number)
{
    const int max = kind == Defines::ZONE ? Defines::MAX_ZONES - 1 : Defines::MAX_AREAS - 1;
    return rangeError("member", number, 0, max);
}

bool Group::addMember(const QString& text)
{
    if (members.contains(text))
        return false;
    members.append(text);
    emit entityChanged(MembersAdded, text);
    return true;
}

QList<Entity*> Group::getEntities() const
{
    QList<Entity*> entities;
    EntityManager* store = EntityManager::instance();
    for (const QString& text : members)
        entities.append(store->getEntity(text));
    return entities;
}

QList<int> Group::getMembers() const
{
    QList<int> ids;
    for (const QString& text : members)
        ids.append(EntitySource(text).id);
    return ids;
}

QString Group::errorToString(int code)
{
    switch (code) {
    case NoError: return tr("No error");
    case ConstrainsError: return tr("Maximum allowed items exceeded");
    case AlreadyAdded: return tr("Item already added");
    case NoMatch: return tr("Item type does not match with existing items");
    case NoExists: return tr("Item does not exists");
    case NoElement: return tr("The item names no element of the installation");
    case NotMemberKind: return tr("Only devices, zones, areas and virtual modules can be in a group");
    case GroupsPerElementExceeded:
        return tr("The item is already in %1 groups, as many as an element can be in").arg(Defines::MAX_GROUPS_PER_ENTITY);
    default: return tr("Unknown error code: %1").arg(code);
    }
}
