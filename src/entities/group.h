#pragma once

#include <QJsonValue>
#include <QList>
#include <QStringList>
#include <QVariantList>

#include "core/entitysource.h"
#include "entities/entity.h"

// A numbered set of elements of one kind (devices, zones, areas or virtual modules) that a
// rule can name at once. Members are kept as their numeric source texts (kind and panel,
// no brackets) in insertion order.
class Group : public Entity
{
    Q_OBJECT

public:
    // Values travel as plain numbers to QML: never renumber.
    enum GroupErrorCodes {
        NoError = 0,
        ConstrainsError = 1,
        AlreadyAdded = 2,
        NoMatch = 3,
        NoExists = 4,
        // The text names no element the installation holds.
        NoElement = 5,
        // The text names no kind of element a group can hold.
        NotMemberKind = 6,
        // The element is already in as many groups as an element can be in.
        GroupsPerElementExceeded = 7
    };
    Q_ENUM(GroupErrorCodes)

    Group(int id, const QString& description, int type, const QStringList& members, int flags,
          QObject* parent = nullptr);
    explicit Group(QObject* parent = nullptr);
    explicit Group(const Json& json, QObject* parent = nullptr);
    // Reads the fields straight from the element's JSON object.
    explicit Group(const QJsonObject& object, QObject* parent = nullptr);
    // The same from a panel's answer: a member it names as [loop, id] (or by its id) lies on
    // that panel, homePanel.
    Group(const QJsonObject& object, int homePanel, QObject* parent = nullptr);

    QString getSource() const override;
    QString getIcon() const override;
    Entity* clone() const override;
    Json toJson() const override;
    // The record panel homePanel is sent: its own members as [loop, id] (or by their id),
    // as it names them.
    Json panelRecord(int homePanel) const;
    void writeJson(JsonWriter& out) const override;
    // Refuses (false, nothing changed) a record of another member kind or with a member it
    // cannot read; otherwise takes its description and flags and adds its members. A record
    // of no kind without members keeps the group's kind.
    bool fromJson(const Json& json) override;
    // Why fromJson refuses json; empty when it takes it.
    QString updateFault(const Json& json) const;
    QString invalidReason() const override;

    // Adds one member, checking its kind and the group limits (the groups an element is in
    // counted in the store). Whether the member exists is the store's to check.
    GroupErrorCodes append(const EntitySource& source);
    // A group emptied becomes of no kind, unless keepKind: a membership a reader leaves out
    // does not change the kind the file gives the group.
    GroupErrorCodes remove(const EntitySource& source, bool keepKind = false);

    // The members' kind (Defines::EntityType), 0 while the group has none. Hides
    // Entity::getType, which answers GROUP.
    int getType() const { return type; }
    // The members resolved in the store; null where a text names nothing.
    QList<Entity*> getEntities() const;
    // The members' ids, in member order.
    QList<int> getMembers() const;
    // The members' source texts, in member order (the store indexes groups by them).
    QStringList getMemberSources() const { return members; }
    // Whether the group holds the element source names, as append compares it.
    bool holds(const EntitySource& source) const { return members.contains(memberText(source)); }
    // A member as the group's JSON lists it ("[0,2,5]", "12"), for messages.
    QString memberJsonText(const QString& text) const;

    static QString errorToString(int code);
    // Devices, zones, areas and virtual modules: the only kinds a group can hold.
    static bool isMemberKind(int kind);

private:
    // Why json cannot update the group; *read gets the members it lists.
    QString readUpdate(const Json& json, Group* read) const;
    QString memberText(const EntitySource& source) const;
    // Reads the "ent" value of the group's JSON as it is written (absent: no members), a member
    // without its panel lying on homePanel. Why the first member cannot be kept, empty when
    // every one is taken.
    QString readMembers(const QJsonValue& ent, int homePanel);
    // One member of "ent" as its source text in *text; why it cannot be kept, empty when it can.
    QString memberFromJson(const QJsonValue& item, int homePanel, QString* text) const;
    // A member of "ent" as its JSON text, for messages.
    static QString shownMember(const QJsonValue& item);
    // A member's value in the "ent" list of the group's JSON, written for homePanel (a file's
    // is 0).
    QJsonValue memberJson(const QString& text, int homePanel = 0) const;
    bool addMember(const QString& text);
    static QString memberRangeError(int kind, int number);

    int type = 0;
    QStringList members;
};
