/*
 * Qt Test cases for Group: how it takes, refuses and drops members through append and remove, with
 * their result codes and entityChanged signals; the caps on members per group and on groups per
 * element; its error texts; and its JSON record as written, read, merged and refused. The last
 * cases show how the singleton EntityManager store checks, saves and reloads groups. Most cases
 * use a Group on the stack with no store, while those that need the store add entities to
 * EntityManager::instance(), which cleanup empties after each case. A group holds a member kind as
 * well as its members: kind 0 means none yet, and the first member sets it.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include "entities/area.h"
#include "entities/entitymanager.h"
#include "entities/group.h"

namespace {
// Parses text into a JSON object; text that fails to parse or holds no object gives an empty
// QJsonObject, so a typo in a literal shows up as a failed compare.
QJsonObject object(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// A device source on panel 0 with the loop and id as given: device(1, 3) gives the member text
// "1,0,1,3" in append_data.
EntitySource device(int loop, int id)
{
    return EntitySource(Defines::DEVICE, id, 0, loop);
}

// A zone source on panel 0: zone(5) gives the member text "2,0,5".
EntitySource zone(int id)
{
    return EntitySource(Defines::ZONE, id, 0);
}
} // namespace

class TestGroup : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls cleanup after every test function, so entities one case puts in the singleton
    // store, such as the groups of groupsPerElementLimit, never count against the next case.
    void cleanup() { EntityManager::instance()->clear(); }

    void append_data();
    void append();
    void membersPerGroupLimit();
    void groupsPerElementLimit();
    void removeLastMemberMakesGroupUntyped();
    void errorTexts_data();
    void errorTexts();
    void writesJson_data();
    void writesJson();
    void readsJson();
    void fromJsonAddsButNeverRemoves();
    void refusedUpdateChangesNothing_data();
    void refusedUpdateChangesNothing();
    void membersResolveThroughStore();
    void refusesMembersOutOfRange_data();
    void refusesMembersOutOfRange();
    void membersOnlyForAMemberKind_data();
    void membersOnlyForAMemberKind();
    void aMemberListedTwiceNeverReachesTheSave();
    void anEditListingTheMembersWarnsOfNothing();
};

// Each row builds a group of kind type holding members, appends source, and gives the result code,
// kind and member texts expected afterwards. Kind 0 is a group of no kind yet: in the first row
// zone(5) makes it kind 2 holding "2,0,5".
void TestGroup::append_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("members");
    QTest::addColumn<EntitySource>("source");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("typeAfter");
    QTest::addColumn<QStringList>("membersAfter");

    QTest::newRow("empty group takes the kind") << 0 << QStringList() << zone(5) << int(Group::NoError) << 2
                                                << QStringList{"2,0,5"};
    QTest::newRow("device text carries panel, loop and 1-based id")
        << 1 << QStringList{"1,0,1,2"} << device(1, 3) << int(Group::NoError) << 1
        << QStringList{"1,0,1,2", "1,0,1,3"};
    // An area source has no panel part: area 4 is "3,4".
    QTest::newRow("area") << 3 << QStringList() << EntitySource(Defines::AREA, 4) << int(Group::NoError) << 3
                          << QStringList{"3,4"};
    // A virtual module also sets the kind of an empty group, here 5 with "5,2".
    QTest::newRow("virtual module") << 0 << QStringList() << EntitySource(Defines::VIRTUAL_MODULE, 2)
                                    << int(Group::NoError) << 5 << QStringList{"5,2"};
    QTest::newRow("already added") << 2 << QStringList{"2,0,5"} << zone(5) << int(Group::AlreadyAdded) << 2
                                   << QStringList{"2,0,5"};
    // Groups and panels are refused as NotMemberKind, and an empty group stays kind 0.
    QTest::newRow("a group is no member") << 0 << QStringList() << EntitySource(Defines::GROUP, 2)
                                          << int(Group::NotMemberKind) << 0 << QStringList();
    // A source built from text that names no element is refused the same way as a group.
    QTest::newRow("a text naming nothing") << 0 << QStringList() << EntitySource(QString("xyz"))
                                           << int(Group::NotMemberKind) << 0 << QStringList();
    QTest::newRow("a panel to a typed group") << 2 << QStringList{"2,0,5"} << EntitySource(Defines::PANEL, 0)
                                              << int(Group::NotMemberKind) << 2 << QStringList{"2,0,5"};
    // A member kind that differs from the group's kind gives NoMatch rather than NotMemberKind,
    // and the group is left as it was.
    QTest::newRow("kind mismatch") << 2 << QStringList{"2,0,5"} << device(1, 3) << int(Group::NoMatch) << 2
                                   << QStringList{"2,0,5"};
}

void TestGroup::append()
{
    QFETCH(int, type);
    QFETCH(QStringList, members);
    QFETCH(EntitySource, source);
    QFETCH(int, code);
    QFETCH(QStringList, membersAfter);

    // Arguments are the id, the description, the member kind, the member texts and the flags;
    // writesJson shows the last one written as "flags".
    Group group(1, "G", type, members, 1);
    // The spy is attached after construction so it counts only what append signals.
    QSignalSpy spy(&group, &Entity::entityChanged);
    // A refusal is answered by its code, which the window shows: it prints no warning.
    QTest::failOnWarning(QRegularExpression("."));
    QCOMPARE(int(group.append(source)), code);
    // QTEST fetches the "typeAfter" column itself, which is why it is not fetched above.
    QTEST(group.getType(), "typeAfter");
    QCOMPARE(group.getMemberSources(), membersAfter);
    // Entity::getType, called past Group's own getType, still gives the entity kind GROUP:
    // appending changes only the member kind.
    QCOMPARE(group.Entity::getType(), Defines::GROUP);
    if (code == Group::NoError) {
        // A taken member is announced once, as MembersAdded with the new member's text, which is
        // the last of membersAfter since append adds at the end.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<Entity::ChangeType>(), Entity::MembersAdded);
        QCOMPARE(spy.at(0).at(1).toString(), membersAfter.last());
    } else {
        // A refusal changes nothing, so it signals nothing.
        QCOMPARE(spy.count(), 0);
    }
}

// Fills an empty group with zones 0 to MAX_ENTITIES_PER_GROUP - 1; the size check below expects
// that cap to be 100.
void TestGroup::membersPerGroupLimit()
{
    Group group(1, "G", 0, {}, 1);
    for (int i = 0; i < Defines::MAX_ENTITIES_PER_GROUP; ++i)
        QCOMPARE(group.append(zone(i)), Group::NoError);
    QSignalSpy spy(&group, &Entity::entityChanged);
    // The refusal is logged at debug level naming the refused source "2,0,100"; ignoreMessage also
    // fails the case if that line never comes.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Constraints error.*2,0,100"));
    // The 101st zone is refused, and the group keeps its 100 members without a signal.
    QCOMPARE(group.append(zone(100)), Group::ConstrainsError);
    QCOMPARE(group.getMemberSources().size(), 100);
    QCOMPARE(spy.count(), 0);
}

// The cap on groups per element is counted through the store, so the area and its groups are all
// added to it.
void TestGroup::groupsPerElementLimit()
{
    EntityManager* store = EntityManager::instance();
    QVERIFY(store->addEntity(new Area(7, "A", 1), false));
    // Groups 0 to MAX_GROUPS_PER_ENTITY - 1 each take area 7 (source "3,7") through the store; the
    // count below expects the cap to be 4.
    for (int g = 0; g < Defines::MAX_GROUPS_PER_ENTITY; ++g) {
        QVERIFY(store->addEntity(new Group(g, "G", 0, {}, 1), false));
        QCOMPARE(store->addEntityInGroup(g, "3,7"), Group::NoError);
    }
    QCOMPARE(store->getGroupsOfEntity("3,7").size(), 4);

    // A fifth group refuses the area and stays as it was, of no kind.
    auto* fifth = new Group(4, "G", 0, {}, 1);
    QVERIFY(store->addEntity(fifth, false));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Constraints error.*3,7"));
    // The fifth group is in the store too, so its own append finds area 7 already in four groups
    // and refuses it with GroupsPerElementExceeded.
    QCOMPARE(fifth->append(EntitySource(Defines::AREA, 7)), Group::GroupsPerElementExceeded);
    QCOMPARE(fifth->getType(), 0);
    QVERIFY(fifth->getMemberSources().isEmpty());
    // The refusal concerns area 7 alone: area 8, never added to the store, is taken.
    QCOMPARE(fifth->append(EntitySource(Defines::AREA, 8)), Group::NoError);
}

void TestGroup::removeLastMemberMakesGroupUntyped()
{
    // Starts with two zones, kind 2.
    Group group(1, "G", 2, {"2,0,5", "2,0,6"}, 1);
    QSignalSpy spy(&group, &Entity::entityChanged);
    // Removing a zone the group does not hold warns "entity does not exist" with its source,
    // returns NoExists and signals nothing.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Error: entity does not exist.*2,0,7"));
    QCOMPARE(group.remove(zone(7)), Group::NoExists);
    QCOMPARE(spy.count(), 0);

    QCOMPARE(group.remove(zone(5)), Group::NoError);
    // The kind stays while any member is left and returns to 0 with the last, so the group can
    // then take another kind of member, as the device below shows.
    QCOMPARE(group.getType(), 2);
    QCOMPARE(group.remove(zone(6)), Group::NoError);
    QCOMPARE(group.getType(), 0);
    // One MemberRemoved per removal, carrying the removed member's text.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).value<Entity::ChangeType>(), Entity::MemberRemoved);
    QCOMPARE(spy.at(1).at(1).toString(), QString("2,0,6"));

    QCOMPARE(group.append(device(0, 1)), Group::NoError);
    QCOMPARE(group.getType(), 1);
}

void TestGroup::errorTexts_data()
{
    // Codes 0 to 7 each have their own text; any other code, above or below, gives "Unknown error
    // code: " followed by the number. Code 7's text names the same 4 groups that
    // groupsPerElementLimit counts as the cap.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "No error";
    QTest::newRow("1") << 1 << "Maximum allowed items exceeded";
    QTest::newRow("2") << 2 << "Item already added";
    QTest::newRow("3") << 3 << "Item type does not match with existing items";
    QTest::newRow("4") << 4 << "Item does not exists";
    QTest::newRow("5") << 5 << "The item names no element of the installation";
    QTest::newRow("6") << 6 << "Only devices, zones, areas and virtual modules can be in a group";
    QTest::newRow("7") << 7 << "The item is already in 4 groups, as many as an element can be in";
    QTest::newRow("8") << 8 << "Unknown error code: 8";
    QTest::newRow("-1") << -1 << "Unknown error code: -1";
}

void TestGroup::errorTexts()
{
    QFETCH(int, code);
    QTEST(Group::errorToString(code), "text");
}

void TestGroup::writesJson_data()
{
    // Each row writes a group with id 3, description "G" and flags 1: "group" is the id, "type"
    // the kind and "ent" the members in the order held. Devices on panel 0 are [loop, id] pairs,
    // zones and virtual modules bare ids; a member on another panel gets its panel as a third
    // number, so "1,31,15,250" is [15,250,31] and zone "2,2,1" is [0,1,2]. A group with no members
    // writes no "ent" at all.
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("members");
    QTest::addColumn<QString>("json");

    QTest::newRow("devices as pairs") << 1 << QStringList{"1,0,2,5", "1,0,2,6"}
                                      << R"({"txt":"G","flags":1,"group":3,"type":1,"ent":[[2,5],[2,6]]})";
    QTest::newRow("zones as ids") << 2 << QStringList{"2,0,9", "2,0,3"}
                                  << R"({"txt":"G","flags":1,"group":3,"type":2,"ent":[9,3]})";
    QTest::newRow("virtual modules") << 5 << QStringList{"5,0"} << R"({"txt":"G","flags":1,"group":3,"type":5,"ent":[0]})";
    QTest::newRow("devices of two panels") << 1 << QStringList{"1,0,0,1", "1,1,0,1", "1,31,15,250"}
                                           << R"({"txt":"G","flags":1,"group":3,"type":1,"ent":[[0,1],[0,1,1],[15,250,31]]})";
    QTest::newRow("zones of two panels") << 2 << QStringList{"2,0,1", "2,2,1"}
                                         << R"({"txt":"G","flags":1,"group":3,"type":2,"ent":[1,[0,1,2]]})";
    QTest::newRow("no members") << 0 << QStringList() << R"({"txt":"G","flags":1,"group":3,"type":0})";
}

void TestGroup::writesJson()
{
    QFETCH(int, type);
    QFETCH(QStringList, members);
    QFETCH(QString, json);

    const Group group(3, "G", type, members, 1);
    // Compared as objects, so key order in the expected text does not matter.
    QCOMPARE(group.toJson().object(), object(json));
    // A group's source is kind 4 followed by its id: group 3 is "4,3".
    QCOMPARE(group.getSource(), QString("4,3"));
    QCOMPARE(group.getIcon(), QString("qrc:/resources/icons/menus/group.svg"));

    // Reading the written text back gives the same kind and members in the same order, members on
    // other panels included.
    const Group back{Json(group.toJson().toString())};
    QVERIFY(back.isValid());
    QCOMPARE(back.getMemberSources(), members);
    QCOMPARE(back.getType(), type);

    // clone returns a new Entity, owned here by the unique_ptr, whose record equals the
    // original's.
    std::unique_ptr<Entity> copy(group.clone());
    QCOMPARE(copy->toJson(), group.toJson());
}

void TestGroup::readsJson()
{
    // A record with no "flags" reads as flags 1, and the repeated member 4 is kept once in
    // first-seen order: [4,4,1] gives "2,0,4" then "2,0,1", and getMembers gives the ids 4 and 1.
    const Group group{Json(object(R"({"group":7,"type":2,"ent":[4,4,1],"txt":"G"})"))};
    QCOMPARE(group.getId(), 7);
    QCOMPARE(group.getFlags(), 1u);
    QCOMPARE(group.getPanel(), 0);
    QCOMPARE(group.getMemberSources(), (QStringList{"2,0,4", "2,0,1"}));
    QCOMPARE(group.getMembers(), (QList<int>{4, 1}));

    // A default-built group has kind 0 and panel 0, while one built with the id, description,
    // kind, members and flags constructor reports panel -1.
    const Group plain;
    QCOMPARE(plain.getType(), 0);
    QCOMPARE(plain.getPanel(), 0);
    QCOMPARE(Group(1, "", 0, {}, 1).getPanel(), -1);
}

void TestGroup::fromJsonAddsButNeverRemoves()
{
    // fromJson merges: members already held stay, new ones join, none are removed.
    Group group(3, "G", 2, {"2,0,1", "2,0,2"}, 1);
    QSignalSpy spy(&group, &Entity::entityChanged);
    // Of [2,5] only 5 is new, so the group ends with 1, 2 and 5, and only one MembersAdded follows
    // the update signal.
    QVERIFY(group.fromJson(Json(object(R"({"type":2,"ent":[2,5]})"))));
    QCOMPARE(group.getMemberSources(), (QStringList{"2,0,1", "2,0,2", "2,0,5"}));
    QCOMPARE(spy.count(), 2);  // UpdatedFromJson, then the one new member
    QCOMPARE(spy.at(1).at(0).value<Entity::ChangeType>(), Entity::MembersAdded);
    // An empty Json is refused.
    QVERIFY(!group.fromJson(Json()));

    // A rename sends no kind and no members: the group keeps both.
    for (const char* rename : {R"({"txt":"R","flags":0,"type":0})", R"({"txt":"S","flags":1,"ent":[]})"}) {
        // updateFault gives an empty text for a record the group accepts; a "type" of 0 and an
        // empty "ent" both count as sending no members.
        QCOMPARE(group.updateFault(Json(object(rename))), QString());
        QVERIFY(group.fromJson(Json(object(rename))));
        QCOMPARE(group.getType(), 2);
        QCOMPARE(group.getMemberSources(), (QStringList{"2,0,1", "2,0,2", "2,0,5"}));
    }
    // The last rename set the description "S", showing that fromJson applied the text while
    // keeping kind and members.
    QCOMPARE(group.getDescription(), QString("S"));
}

void TestGroup::refusedUpdateChangesNothing_data()
{
    // Each row is a record that the kind-2 group holding "2,0,1" refuses, with part of the fault
    // text updateFault should give: members of a kind other than 2, a kind that is no whole
    // number, an unreadable member, or the same member twice.
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("fault");
    QTest::newRow("members of no kind") << R"({"txt":"H","flags":0,"type":0,"ent":[5]})" << "kind 2, not of kind 0";
    QTest::newRow("another kind") << R"({"txt":"H","flags":0,"type":1,"ent":[[1,1]]})" << "kind 2, not of kind 1";
    QTest::newRow("type as text") << R"({"txt":"H","flags":0,"type":"x"})" << "type is not a whole number";
    QTest::newRow("a member unreadable") << R"({"txt":"H","flags":0,"type":2,"ent":[5,"x"]})" << "not a whole number";
    QTest::newRow("a member listed twice") << R"({"txt":"H","flags":0,"type":2,"ent":[5,5]})" << "listed twice";
}

void TestGroup::refusedUpdateChangesNothing()
{
    QFETCH(QString, json);
    QFETCH(QString, fault);
    Group group(3, "G", 2, {"2,0,1"}, 1);
    const Json before = group.toJson();
    QSignalSpy spy(&group, &Entity::entityChanged);
    // updateFault is called a second time only to print the fault when the check fails.
    QVERIFY2(group.updateFault(Json(json)).contains(fault), qPrintable(group.updateFault(Json(json))));
    // fromJson refuses the same record and, as the checks after it show, leaves the record
    // unchanged and sends no signal.
    QVERIFY(!group.fromJson(Json(json)));
    QCOMPARE(group.toJson(), before);
    QCOMPARE(spy.count(), 0);
}

void TestGroup::membersResolveThroughStore()
{
    // getEntities looks each member up in the store and keeps one entry per member, in order: area
    // 1 is found, and area 2, never added, gives nullptr in its place.
    EntityManager* store = EntityManager::instance();
    QVERIFY(store->addEntity(new Area(1, "A", 1), false));
    const Group group(0, "G", 3, {"3,1", "3,2"}, 1);
    const QList<Entity*> entities = group.getEntities();
    QCOMPARE(entities.size(), 2);
    QCOMPARE(entities.at(0), store->getArea(1));
    QCOMPARE(entities.at(1), nullptr);
}

void TestGroup::refusesMembersOutOfRange_data()
{
    // Each row reads a group record with some members out of range or unreadable; members holds
    // the ones taken, and reasons the warning text each refused member gives, in reading order.
    // Traced: zone 1000 is reported as "member 1001" and -1 as "member 0", loop 16 as "loop 17"
    // and panel 32 as "panel 33", while device addresses 251 and 0 are reported as they are. A
    // third number is the member's panel: [0,4,2] gives "1,2,0,4" and [0,5,0] gives "1,0,0,5".
    QTest::addColumn<QString>("json");
    QTest::addColumn<QStringList>("members");
    QTest::addColumn<QStringList>("reasons");

    QTest::newRow("devices") << R"({"group":1,"type":1,"ent":[[16,1],[2],[2,251],[2,0],[1,5],"x",7,[1,"a"]]})"
                             << QStringList{"1,0,1,5"}
                             << QStringList{"loop 17", "address list is short", "device address 251",
                                            "device address 0", "not a whole number", "without its loop",
                                            "not a pair of whole numbers"};
    QTest::newRow("zones") << R"({"group":1,"type":2,"ent":[1000,5,-1,999]})" << QStringList{"2,0,5", "2,0,999"}
                           << QStringList{"member 1001", "member 0"};
    QTest::newRow("areas") << R"({"group":1,"type":3,"ent":[250,0,2.5]})" << QStringList{"3,0"}
                           << QStringList{"member 251", "not a whole number"};
    QTest::newRow("panels of members") << R"({"group":1,"type":1,"ent":[[0,1,32],[0,2,-1],[0,3,"x"],[0,4,2],[0,5,0]]})"
                                       << QStringList{"1,2,0,4", "1,0,0,5"}
                                       << QStringList{"panel 33", "panel 0", "panel is not a whole number"};
}

void TestGroup::refusesMembersOutOfRange()
{
    QFETCH(QString, json);
    QFETCH(QStringList, reasons);
    // Each reason is matched as escaped literal text after "member refused:", and a warning that
    // never comes fails the case.
    for (const QString& reason : reasons)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("member refused:.*" + QRegularExpression::escape(reason)));
    const Group group{Json(json)};
    // QTEST compares against the "members" column it fetches itself.
    QTEST(group.getMemberSources(), "members");
    // Read from a file or a panel's answer, the group is refused, naming its first member left
    // out: kept without it, the group would act on fewer elements than it lists.
    QVERIFY(!group.isValid());
    // The reason must name the first refused member, which is why reasons lists them in reading
    // order.
    QVERIFY2(group.invalidReason().contains(reasons.first()), qPrintable(group.invalidReason()));
}

void TestGroup::membersOnlyForAMemberKind_data()
{
    // Kinds that take no members: no "type" at all (read as 0), 13, groups (4) and panels (7);
    // each row gives the kind the group should still report.
    QTest::addColumn<QString>("json");
    QTest::addColumn<int>("type");
    QTest::newRow("type missing") << R"({"group":1,"ent":[[0,1],[1,5]]})" << 0;
    QTest::newRow("type 13") << R"({"group":1,"type":13,"ent":[1,5]})" << 13;
    QTest::newRow("groups of groups") << R"({"group":1,"type":4,"ent":[2]})" << 4;
    QTest::newRow("panels") << R"({"group":1,"type":7,"ent":[0]})" << 7;
}

void TestGroup::membersOnlyForAMemberKind()
{
    QFETCH(QString, json);
    QFETCH(int, type);

    // Its members are refused with a log line, and the group read so is refused whole; saving
    // and loading what is left gives the same group.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("members refused"));
    const Group group{Json(json)};
    QVERIFY(!group.isValid());
    // The kind is kept as read even though every member is dropped, and the saved record of such a
    // group reads back to the same record.
    QCOMPARE(group.getType(), type);
    QVERIFY(group.getMemberSources().isEmpty());
    const Json saved = group.toJson();
    const Group back{saved};
    QCOMPARE(back.toJson(), saved);

    // Merging the same record into a group of that kind is refused with the same warning and adds
    // nothing.
    Group merged(1, "G", type, {}, 1);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("members refused"));
    QVERIFY(!merged.fromJson(Json(json)));
    QVERIFY(merged.getMemberSources().isEmpty());

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("members refused"));
    // The constructor also drops member texts for these kinds, kind 0 included, with one warning;
    // append would instead have given an empty kind-0 group the member's kind.
    QVERIFY(Group(1, "G", type, {"1,0,1,5"}, 1).getMemberSources().isEmpty());
}

void TestGroup::aMemberListedTwiceNeverReachesTheSave()
{
    // The store refuses a member twice however it is given, so what it saves its reader opens.
    EntityManager *store = EntityManager::instance();
    const QString member = QStringLiteral("3,1");
    QVERIFY(store->addEntity(new Area(1, "A", 1), false));
    // A group built with one member listed twice reports itself invalid.
    auto *twice = new Group(1, "G", Defines::AREA, {member, member}, 1);
    QVERIFY(!twice->isValid());
    // The store refuses the group, so the case deletes it itself.
    QVERIFY(!store->addEntity(twice, false));
    delete twice;
    QVERIFY(store->addEntity(new Group(2, "H", Defines::AREA, {member}, 1), false));
    // Adding a member the group already holds through the store gives AlreadyAdded, and the member
    // is not listed again.
    QCOMPARE(store->addEntityInGroup(2, member), Group::AlreadyAdded);

    // Saves the whole store as text, parses it and reads it back through the staged path: stage
    // reads into a separate result whose refusal is empty when accepted, takeStaged moves it into
    // the store, and announceTaken comes after.
    const QJsonObject saved = QJsonDocument::fromJson(store->toJsonText().toUtf8()).object();
    const auto read = EntityManager::stage(saved, nullptr, QThread::currentThread());
    QCOMPARE(read->refusal(), QString());
    store->takeStaged(*read);
    store->announceTaken(*read);
    // Group 2 comes back with its single member.
    QCOMPARE(store->getGroup(2)->getMemberSources(), QStringList{member});
}

void TestGroup::anEditListingTheMembersWarnsOfNothing()
{
    // The group form sends the members the group holds with every edit: they stay as they are,
    // without a word; one added with them joins.
    EntityManager *store = EntityManager::instance();
    // Areas 1 to 3 are in the store, so each "ent" id below names an area it holds.
    for (int a = 1; a <= 3; ++a)
        QVERIFY(store->addEntity(new Area(a, "A", 1), false));
    QVERIFY(store->addEntity(new Group(2, "G", Defines::AREA, {"3,1", "3,2"}, 1), false));
    Group *group = store->getGroup(2);
    // Any warning during the edits fails the case.
    QTest::failOnWarning(QRegularExpression("."));
    QString refusal;
    // The first edit sends the two members the group already holds and a new description; refusal,
    // filled when updateEntity refuses, is printed on failure.
    QVERIFY2(store->updateEntity(group, Json(object(R"({"group":2,"txt":"Hall","flags":1,"type":3,"ent":[1,2]})")),
                                 &refusal),
             qPrintable(refusal));
    QCOMPARE(group->getDescription(), QString("Hall"));
    // The second edit lists area 3 as well, which joins after the two members held.
    QVERIFY2(store->updateEntity(group, Json(object(R"({"group":2,"txt":"Hall","flags":1,"type":3,"ent":[1,2,3]})")),
                                 &refusal),
             qPrintable(refusal));
    QCOMPARE(group->getMemberSources(), (QStringList{"3,1", "3,2", "3,3"}));
}

// QTEST_GUILESS_MAIN runs the cases under a QCoreApplication; the moc include is needed because a
// class with Q_OBJECT is declared in this .cpp.
QTEST_GUILESS_MAIN(TestGroup)
#include "tst_group.moc"
