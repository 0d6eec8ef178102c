/*
 * Qt Test cases for EntityManager's conversion between stored entities and transfer commands.
 * entitiesToCommands appends upload commands after the caller's opening one; entitiesFromCommands
 * and slotsFromCommands store the replies of get commands; downloadFault gives a read's refusal
 * text; getTypeFromJson tells an entity's kind from its keys. The helpers build get commands and
 * feed them replies as if the panel had answered, and describe reduces a command list to
 * comparable text. Each test starts from freshStore, since the store is one shared singleton whose
 * contents every case reads.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include "comm/commandcatalogue.h"
#include "entities/area.h"
#include "entities/device.h"
#include "entities/entitymanager.h"
#include "entities/facility.h"
#include "entities/group.h"
#include "entities/loop.h"
#include "entities/panel.h"
#include "entities/vmodule.h"
#include "entities/zone.h"
#include "messagecapture.h"
#include "storerecorder.h"

using namespace storetest;

namespace {

// "cmd:kind:S" for a silent command, "cmd:kind:A" for an acknowledged one.
QStringList describe(const QList<Command*>& list)
{
    QStringList out;
    for (Command* c : list) {
        const QStringList keys = c->payload().keys();
        // A payload without keys, such as the opening command's, gives an empty middle part
        // through QStringList::value.
        out << QStringLiteral("%1:%2:%3").arg(c->commandName(), keys.value(0), c->isSilent() ? "S" : "A");
    }
    return out;
}

// A get command that has received the replies, each given as JSON text.
// A read of the table the first reply answers (a device read of its loop), given replies.
Command* answered(const QStringList& replies)
{
    // The reply object's top-level keys pick the read, checked in the order zone, area, group,
    // vmodule; anything else, including no replies or a "cause" answer, becomes a device read
    // whose first argument is device.address[0], e.g. 1 for address [1,2], or 0 when that is
    // missing.
    const QJsonObject first = replies.isEmpty() ? QJsonObject() : Json(replies.first()).object();
    Command* command = nullptr;
    if (first.contains("zone"))
        command = new CommandGetZone(0, 0, 0, false, nullptr);
    else if (first.contains("area"))
        command = new CommandGetArea(0, 0, 0, false, nullptr);
    else if (first.contains("group"))
        command = new CommandGetGroup(0, 0, 0, false, nullptr);
    else if (first.contains("vmodule"))
        command = new CommandGetVm(0, 0, false, nullptr);
    else
        command = new CommandGetDevice(first.value("device").toObject().value("address").toArray().at(0).toInt(), 0, 0,
                                       0, false, nullptr);
    // Every reply is fed in order, including ones after a closing answer, so refusals are decided
    // later by the store and not here.
    for (const QString& reply : replies)
        command->processResponse(Json(reply));
    return command;
}

Command* answeredSlot(const QString& slot, const QString& reply)
{
    // Auto deletion is turned off because the test deletes the command itself with qDeleteAll
    // after the store has read it.
    auto* command = new CommandGetSlot(slot, nullptr);
    command->setAutoDelete(false);
    command->buildRequest();
    command->processResponse(Json(reply));
    return command;
}

} // namespace

class TestTransferCommands : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function; cleanupTestCase leaves the shared store fresh once the last
    // case is done.
    void init() { freshStore(); }
    void cleanupTestCase() { freshStore(); }

    void uploadCommandList_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("expected");

        // With nothing to upload, the opening command is the last one and comes out acknowledged
        // although it was set silent.
        QTest::newRow("empty store marks the caller's last command")
            << "empty" << QStringList({"conf_start::A"});
        // Within each kind only the last command is acknowledged: three devices give S, S, A, then
        // the single zone gives A.
        QTest::newRow("three devices and a zone")
            << "devices" << QStringList({"conf_start::S", "set_entity:device:S", "set_entity:device:S",
                                         "set_entity:device:A", "set_entity:zone:A"});
        // Two zones give S then A, and two virtual modules give S then A; the single device, area
        // and group are each acknowledged.
        QTest::newRow("every kind")
            << "all" << QStringList({"conf_start::S", "set_entity:device:A", "set_entity:zone:S", "set_entity:zone:A",
                                     "set_entity:area:A", "set_entity:group:A", "set_entity:vmodule:S",
                                     "set_entity:vmodule:A"});
    }

    void uploadCommandList()
    {
        QFETCH(QString, setup);
        QFETCH(QStringList, expected);
        EntityManager* store = EntityManager::instance();
        if (setup == "devices") {
            addDevice(0, 0, 1);
            addDevice(0, 1, 1);
            addDevice(3, 0, 1);
            // With area 0 removed, the expected list holds no area command.
            QVERIFY(store->removeEntity(store->getArea(0), false, false));
        } else if (setup == "all") {
            addDevice(0, 0, 1);
            addZone(2, 0);
            addGroup(0, Defines::ZONE, {"2,0,2"});
            store->addEntity(new VModule(0, "a", 1), false);
            store->addEntity(new VModule(3, "b", 1), false);
        }
        auto* opening = new CommandConfStart();
        // Set silent here; entitiesToCommands appends after it and makes it acknowledged only when
        // nothing else follows.
        opening->setSilent(true);
        QList<Command*> list{opening};
        QVERIFY(store->entitiesToCommands(list));
        QCOMPARE(describe(list), expected);
        // The appended commands have no parent and no auto deletion, so the qDeleteAll below is
        // their only deletion.
        for (Command* c : list.mid(1)) {
            QVERIFY(!c->isAutoDelete());
            QCOMPARE(c->parent(), nullptr);
        }
        // Index 3 is the third device command, the one for loop 3 address 1 (source "1,0,3,1"),
        // and its payload carries that device's whole JSON.
        if (setup == "devices")
            QCOMPARE(list.at(3)->payload().object().value("device").toObject(),
                     store->getEntity("1,0,3,1")->toJson().object());
        qDeleteAll(list);
    }

    void downloadAnswers_data()
    {
        QTest::addColumn<QList<QStringList>>("commands");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("stored"); // devices, zones, areas, groups, virtual modules

        // %1 is the reply's first key, %2 the loop, %3 the address; every such device names zone
        // 4, and the stored lists show zone "2,0,4" and area "3,0" appearing beside the device.
        const QString dev = R"({"%1":1,"device":{"address":[%2,%3],"zone":4,"class":2,"txt":"d","flags":1}})";
        QTest::newRow("prt, prt, ack")
            << QList<QStringList>{{dev.arg("prt").arg(1).arg(1), dev.arg("prt").arg(1).arg(2), R"({"ack":1,"bulk":2})"}} << true
            << QStringList({"1,0,1,1", "1,0,1,2", "2,0,4", "3,0"});
        QTest::newRow("single ack with a device")
            << QList<QStringList>{{dev.arg("ack").arg(4).arg(9)}} << true << QStringList({"1,0,4,9", "2,0,4", "3,0"});
        QTest::newRow("every kind")
            << QList<QStringList>{{R"({"prt":1,"zone":{"zone":7,"area":2,"txt":"z","flags":1}})", R"({"ack":1,"bulk":1})"},
                                  {R"({"prt":1,"area":{"area":2,"txt":"a","flags":1}})", R"({"ack":1,"bulk":1})"},
                                  {R"({"prt":1,"group":{"group":3,"type":2,"ent":[7],"txt":"g","flags":1}})", R"({"ack":1,"bulk":1})"},
                                  {R"({"prt":1,"vmodule":{"vmodule":5,"txt":"v","flags":1}})", R"({"ack":1,"bulk":1})"}}
            << true << QStringList({"2,0,7", "3,2", "4,3", "5,5"});
        // An answer of another table refuses its read whole: nothing of it is stored.
        QTest::newRow("a cause answer is no element")
            << QList<QStringList>{{R"({"prt":1,"cause":{"id":1}})", dev.arg("prt").arg(0).arg(1), R"({"ack":1})"}}
            << false << QStringList();
        // Loop 16 is refused; loops up to 15 are stored, as with loop 4 above.
        QTest::newRow("loop 16 would alias panel 1")
            << QList<QStringList>{{dev.arg("ack").arg(16).arg(1)}} << false << QStringList();
        // Address 251 is refused, so the read stores nothing.
        QTest::newRow("address 251 would alias the next loop")
            << QList<QStringList>{{dev.arg("ack").arg(0).arg(251)}} << false << QStringList();
        QTest::newRow("short address")
            << QList<QStringList>{{R"({"ack":1,"device":{"address":[3],"zone":4,"flags":1}})"}} << false << QStringList();
        QTest::newRow("device that is no object")
            << QList<QStringList>{{R"({"ack":1,"device":[3,4]})"}} << false << QStringList();
        // The bad read refuses the download as a whole, yet the good read's device is still
        // stored.
        QTest::newRow("one bad command, one good")
            << QList<QStringList>{{R"({"ack":1,"dev":"x"})"}, {dev.arg("ack").arg(2).arg(1)}} << false
            << QStringList({"1,0,2,1", "2,0,4", "3,0"});
        // One read with no replies at all counts as a success and stores nothing.
        QTest::newRow("no answers") << QList<QStringList>{{}} << true << QStringList();
        // A record that is no object, or has no number, would be read as element 0 and blank it.
        QTest::newRow("zone that is no object") << QList<QStringList>{{R"({"ack":1,"zone":5})"}} << false << QStringList();
        QTest::newRow("zone without its number")
            << QList<QStringList>{{R"({"ack":1,"zone":{"area":2,"txt":"z","flags":1}})"}} << false << QStringList();
        // Here the numbered area is still stored while the result is false.
        QTest::newRow("area without its number, then a good one")
            << QList<QStringList>{{R"({"prt":1,"area":{"txt":"a","flags":1}})", R"({"prt":1,"area":{"area":3,"txt":"b"}})",
                                   R"({"ack":1,"bulk":2})"}}
            << false << QStringList({"3,3"});
        QTest::newRow("group that is no object") << QList<QStringList>{{R"({"ack":1,"group":[1,2]})"}} << false
                                                 << QStringList();
        QTest::newRow("virtual module with a null number")
            << QList<QStringList>{{R"({"ack":1,"vmodule":{"vmodule":null,"txt":"v"}})"}} << false << QStringList();
    }

    void downloadAnswers()
    {
        QFETCH(QList<QStringList>, commands);
        QFETCH(bool, result);
        QFETCH(QStringList, stored);
        EntityManager* store = EntityManager::instance();
        QList<Command*> list;
        for (const QStringList& replies : commands)
            list << answered(replies);
        // Created after the commands are answered, so only the log from entitiesFromCommands is
        // counted.
        QSignalSpy logSpy(store, &EntityManager::log);
        MessageCapture log;

        QCOMPARE(store->entitiesFromCommands(list), result);
        QCOMPARE(sources(store->getDevices() + store->getZones() + store->getAreas() + store->getGroups()
                         + store->getVModules()),
                 stored);
        // The readers keep the commands and their answers as they were.
        QCOMPARE(list.first()->getResponses().size(), commands.first().size());
        qDeleteAll(list);

        // Whatever the answers, even refused or empty ones, a facility and panel 0 named "Panel 1"
        // exist afterwards, and every loop belongs to panel 0.
        QVERIFY(store->getFacility());
        QCOMPARE(store->getPanel(0)->getDescription(), QString("Panel 1"));
        for (int number : store->getLoopNumbers())
            QCOMPARE(store->getLoop(0, number)->getPanel(), 0);
        // One summary log line per download, whose result digit is 1 or 0.
        QCOMPARE(logSpy.size(), 1);
        QVERIFY(logSpy.first().first().toString().contains(QStringLiteral("result: %1. Devices created:").arg(result ? 1 : 0)));
    }

    void closingAnswerEndsTheRead_data()
    {
        QTest::addColumn<QStringList>("replies");
        // The expected refusal text, which is also what downloadFault returns.
        QTest::addColumn<QString>("refusal"); // empty: kept

        const QString zone = R"({"prt":1,"zone":{"zone":7,"area":2,"txt":"z","flags":1}})";
        const QString after = "An answer to the reading of the zones cannot be kept: it comes after the answer that closes the reading.";
        // One record and one closing answer with the matching bulk count are kept.
        QTest::newRow("closed once") << QStringList{zone, R"({"ack":1,"bulk":1})"} << QString();
        QTest::newRow("closed twice") << QStringList{zone, R"({"ack":1,"bulk":1})", R"({"ack":1,"bulk":1})"} << after;
        QTest::newRow("closed with another count, then its own")
            << QStringList{zone, R"({"ack":1,"bulk":5})", R"({"ack":1,"bulk":1})"} << after;
        // A lone ack closes the read at once, so the zone record after it is refused.
        QTest::newRow("a record after the closing answer") << QStringList{R"({"ack":1})", zone} << after;
    }

    // A read ends on its closing answer: one that follows, another closing one included, refuses
    // the read, and nothing of it is stored.
    void closingAnswerEndsTheRead()
    {
        QFETCH(QStringList, replies);
        QFETCH(QString, refusal);
        auto* read = new CommandGetZone(0, 0, 0, false, nullptr);
        for (const QString& reply : replies)
            read->processResponse(Json(reply));
        const QList<Command*> list{read};
        // downloadFault is static and only reports; entitiesFromCommands then succeeds exactly
        // when the text is empty, and only then is zone 7 stored.
        QCOMPARE(EntityManager::downloadFault(list, {}), refusal);
        EntityManager* store = EntityManager::instance();
        MessageCapture log;
        QCOMPARE(store->entitiesFromCommands(list), refusal.isEmpty());
        QCOMPARE(store->getZones().size(), refusal.isEmpty() ? 1 : 0);
        qDeleteAll(list);
    }

    void downloadMergesIntoStoredElements()
    {
        EntityManager* store = EntityManager::instance();
        store->addEntity(new Facility(0, "Site"), false);
        store->addEntity(new Panel(0, "Main", 1), false);
        // Replaces the url with an object so that a panel overwritten by a blank one would visibly
        // lose the "host" key.
        store->getPanel(0)->setSlot("vyr.connectionUrl", Json(QJsonObject{{"host", "panel-a"}}));
        Entity* zone = addZone(4, 0, "old");
        addDevice(2, 0, 4);
        store->getLoop(0, 2)->setDescription("riser");
        // The answer holds only zone 4, with a new description.
        QList<Command*> list{answered({R"({"ack":1,"zone":{"zone":4,"area":0,"txt":"new","flags":1}})"})};
        QVERIFY(store->entitiesFromCommands(list));
        qDeleteAll(list);
        // The zone already in the store is updated in place: it is the same pointer, now described
        // "new".
        QCOMPARE(store->getZone(0, 4), zone);
        QCOMPARE(zone->getDescription(), QString("new"));
        // What the installation had is kept: no blank facility, panel or loop is merged over it.
        QCOMPARE(store->getPanel(0)->getDescription(), QString("Main"));
        QVERIFY(store->getPanel(0)->toJson().contains("slots.vyr.connectionUrl.host"));
        QCOMPARE(store->getFacility()->getDescription(), QString("Site"));
        QCOMPARE(store->getLoop(0, 2)->getDescription(), QString("riser"));
    }

    void typeFromKeys_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("outType");
        QTest::addColumn<int>("outLoop");
        QTest::addColumn<int>("outId");

        // Columns: object, the returned type, then type, loop and id written into the
        // EntitySource; the numbers seen are 1 device, 2 zone, 5 vmodule, 7 panel and 0 for
        // nothing.
        QTest::newRow("zone before area") << R"({"zone":5,"area":2})" << 2 << 2 << -1 << 5;
        // "address", "dev" and "device" all give a device, whose list gives loop then id, and they
        // win over "zone".
        QTest::newRow("address") << R"({"address":[3,17]})" << 1 << 1 << 3 << 17;
        QTest::newRow("dev") << R"({"dev":[1,2]})" << 1 << 1 << 1 << 2;
        QTest::newRow("device before zone") << R"({"zone":1,"device":[0,4]})" << 1 << 1 << 0 << 4;
        // "panel" wins over "loop", and its number becomes the id.
        QTest::newRow("panel before loop") << R"({"panel":0,"loop":2})" << 7 << 7 << -1 << 0;
        QTest::newRow("vmodule") << R"({"vmodule":9})" << 5 << 5 << -1 << 9;
        QTest::newRow("nothing") << R"({})" << 0 << 0 << -1 << 0;
        // An address that is short, empty, textual or not a list still returns type 1, but the
        // EntitySource is left at type 0, loop -1, id 0.
        QTest::newRow("short address") << R"({"address":[3]})" << 1 << 0 << -1 << 0;
        QTest::newRow("empty address") << R"({"dev":[]})" << 1 << 0 << -1 << 0;
        QTest::newRow("address of text") << R"({"device":["a","b"]})" << 1 << 0 << -1 << 0;
        QTest::newRow("address not a list") << R"({"device":{"zone":1}})" << 1 << 0 << -1 << 0;
    }

    void typeFromKeys()
    {
        QFETCH(QString, object);
        QFETCH(int, type);
        QFETCH(int, outType);
        QFETCH(int, outLoop);
        QFETCH(int, outId);
        const QJsonObject json = QJsonDocument::fromJson(object.toUtf8()).object();
        QCOMPARE(int(EntityManager::getTypeFromJson(json)), type);
        EntitySource out;
        QCOMPARE(int(EntityManager::getTypeFromJson(json, &out)), type);
        QCOMPARE(int(out.type), outType);
        QCOMPARE(out.loop, outLoop);
        QCOMPARE(out.id, outId);
        // The panel field is never filled from the JSON and stays -1.
        QCOMPARE(out.panel, -1);
    }

    void panelBlocks_data()
    {
        QTest::addColumn<bool>("withPanel");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("encLevel");

        // An "info" answer renames the panel, and its default enc_lvl stays 50.
        QTest::newRow("info names the panel")
            << true << "info" << R"({"ack":1,"info":{"ver":1,"panel":"Main"}})" << true << "Main" << 50;
        QTest::newRow("general block")
            << true << "general" << R"({"ack":1,"general":{"ver":2,"enc_lvl":70}})" << true << "Panel 1" << 70;
        // A missing block or a non-object block is refused, and the panel keeps its name and its
        // enc_lvl of 50.
        QTest::newRow("answer without the block")
            << true << "general" << R"({"ack":1})" << false << "Panel 1" << 50;
        QTest::newRow("block that is no object")
            << true << "general" << R"({"ack":1,"general":7})" << false << "Panel 1" << 50;
        // Only panel 1 exists, so the answer has no panel 0 to go to and none is created.
        QTest::newRow("no panel 0") << false << "general" << R"({"ack":1,"general":{"enc_lvl":70}})" << false << "" << 0;
    }

    void panelBlocks()
    {
        QFETCH(bool, withPanel);
        QFETCH(QString, slot);
        QFETCH(QString, reply);
        QFETCH(bool, result);
        QFETCH(QString, description);
        QFETCH(int, encLevel);
        EntityManager* store = EntityManager::instance();
        if (withPanel)
            store->addEntity(new Panel(0, QString(), 1), false);
        else
            store->addEntity(new Panel(1, QString(), 1), false);
        QList<Command*> list{answeredSlot(slot, reply)};
        QSignalSpy logSpy(store, &EntityManager::log);
        MessageCapture log;
        QCOMPARE(store->slotsFromCommands(list), result);
        qDeleteAll(list);
        // One summary log line in every row; the early return for the missing panel skips the
        // content checks only.
        QCOMPARE(logSpy.size(), 1);
        if (!withPanel) {
            QVERIFY(!store->getPanel(0));
            return;
        }
        // The summary reports one slot even when its result is 0.
        QVERIFY(logSpy.first().first().toString().contains(QStringLiteral("result: %1. Slots set: 1").arg(result ? 1 : 0)));
        Panel* panel = store->getPanel(0);
        QCOMPARE(panel->getDescription(), description);
        QCOMPARE(panel->toJson().getValue("slots.general.enc_lvl").toInt(), encLevel);
    }
};

// Same GUI-less main and moc include as in the panel tests, for the Q_OBJECT class declared in
// this file.
QTEST_GUILESS_MAIN(TestTransferCommands)
#include "tst_transfercommands.moc"
