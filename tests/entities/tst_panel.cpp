/*
 * Qt Test cases for Panel, checking what its blocks under "slots" hold and how they change. The
 * cases cover the eight default blocks and resetSlots, the constructors and clone, how older
 * stored documents are completed, and how the "info" block's "panel" name follows the description.
 * They also cover setSlot and fromJson, the mapping from slot numbers to names, that the installer
 * code never reaches a logged message, and that a new panel takes the current installer code
 * setting. The two helpers parse JSON text and pull the "slots" object out of a panel's toJson, so
 * every comparison is made on the serialized document.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "core/defines.h"
#include "core/settings.h"
#include "entities/entitymanager.h"
#include "entities/panel.h"
#include "messagecapture.h"

namespace {
// QJsonDocument::fromJson gives a null document for text that does not parse, and object() then
// returns an empty object, so a typo in a row compares against {}.
QJsonObject object(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// A panel whose document has no "slots" key, such as Panel(false), gives an empty object here.
QJsonObject slotsOf(const Panel& panel)
{
    return panel.toJson().object().value("slots").toObject();
}

// Expected default "vyr" block, also used to fill in rows where a stored document lacks fields;
// its userPsw 8052 is what a new panel gets once the installer setting is back at
// Settings::FactoryInstallerPsw (see the last test).
const char* defaultVyr =
    R"({"connectionType":0,"connectionUrl":"","connectionPort":6000,"userName":"","userPsw":8052,"syncDateTime":true})";
} // namespace

class TestPanel : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function; the access-code test adds panels to the EntityManager
    // singleton, and they must not leak into later cases.
    void cleanup() { EntityManager::instance()->clear(); }

    void defaultBlocks_data();
    void defaultBlocks();
    void constructors();
    void olderBlocksBroughtUpToDate_data();
    void olderBlocksBroughtUpToDate();
    void infoBlockAndDescription();
    void setSlot();
    void missingBlockKeepsStoredOne();
    void fromJsonReplacesBlocksWhole();
    void slotKeys_data();
    void slotKeys();
    void accessCodeNeverLogged();
    void newPanelTakesTheChangedInstallerCode();
};

// One row per default block with its exact expected JSON; "info.panel" is "P" only because the
// test sets the description to "P" first.
void TestPanel::defaultBlocks_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("json");

    QTest::newRow("vyr") << "vyr" << defaultVyr;
    QTest::newRow("bios") << "bios" << R"({"ver":0,"mark":51914,"loops":2})";
    QTest::newRow("info") << "info" << R"({"ver":0,"contact":"","install":"","panel":"P"})";
    QTest::newRow("ip") << "ip"
                        << R"({"ver":0,"ip":"192.168.1.100","gw":"192.168.1.1","msk":"255.255.255.0","mode":0,"dns":"8.8.8.8","dns2":"0.0.0.0"})";
    QTest::newRow("net") << "net" << R"({"ver":0,"node":0,"cmd_filt":0,"evt_filt":0,"key_filt":0,"mode":0})";
    QTest::newRow("delay") << "delay"
                           << R"({"ver":0,"flags":0,"delay1":30,"delay2":300,"inc":60,"mode":0,"timestamp_init":0,"timestamp_end":0})";
    QTest::newRow("gui") << "gui" << R"({"ver":0,"timeout":600,"flags":0})";
    QTest::newRow("general") << "general"
                             << R"({"ver":0,"enc_type":0,"enc_lvl":50,"test_timeout":72,"sounder_default_tone":0,"sounder_default_volume":2,"sounder_default_flash":0,"flags":1024})";
}

void TestPanel::defaultBlocks()
{
    QFETCH(QString, block);
    QFETCH(QString, json);
    // The true argument makes the panel start with its default blocks; Panel(false) starts with
    // none (see constructors).
    Panel panel(true);
    panel.setDescription("P");
    const QJsonObject blocks = slotsOf(panel);
    // Exactly eight blocks, so adding or dropping a default block fails every row here.
    QCOMPARE(blocks.size(), 8);
    QCOMPARE(blocks.value(block).toObject(), object(json));

    // resetSlots writes the same blocks again over edited ones, keeping other keys.
    QVERIFY(panel.setSlot(block, Json(object(R"({"ver":9,"panel":"P"})"))));
    QVERIFY(panel.setSlot("extra", Json(object(R"({"a":1})"))));
    panel.resetSlots();
    QCOMPARE(slotsOf(panel).value(block).toObject(), object(json));
    QCOMPARE(slotsOf(panel).value("extra").toObject(), object(R"({"a":1})"));
}

void TestPanel::constructors()
{
    // From its arguments: panel number and id both, default blocks, "info.panel" written
    // from the description rather than the default model name.
    const Panel numbered(3, "North", 1);
    QCOMPARE(numbered.getId(), 3);
    QCOMPARE(numbered.getPanel(), 3);
    QCOMPARE(numbered.getSource(), QString("7,3"));
    QCOMPARE(numbered.getIcon(), QString("qrc:/resources/icons/menus/panel.svg"));
    const QJsonObject json = numbered.toJson().object();
    QCOMPARE(json.value("txt").toString(), QString("North"));
    QCOMPARE(json.value("flags").toInt(), 1);
    // The serialized form carries no top-level "panel" key, although a read document's "panel" key
    // sets the id (see olderBlocksBroughtUpToDate).
    QVERIFY(!json.contains("panel"));
    QCOMPARE(json.value("slots").toObject().value("info").toObject().value("panel").toString(), QString("North"));
    QCOMPARE(json.value("slots").toObject().size(), 8);

    // Without default blocks the slots are empty, yet the flags still come out as 1.
    const Panel empty(false);
    QCOMPARE(slotsOf(empty), QJsonObject());
    QCOMPARE(empty.getFlags(), 1u);

    // clone hands back a new Entity that the caller owns; unique_ptr deletes it at scope end.
    std::unique_ptr<Entity> copy(numbered.clone());
    QCOMPARE(copy->toJson(), numbered.toJson());
    QCOMPARE(copy->getId(), 3);
}

void TestPanel::olderBlocksBroughtUpToDate_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("blocks");

    // Columns: input document, expected id, expected slots, where "defaults" means the same as a
    // fresh Panel(true); the "panel" key sets the id, while getPanel stays 0 in every row.
    QTest::newRow("empty slots give defaults") << R"({"panel":0,"slots":{}})" << 0 << "defaults";
    QTest::newRow("no slots give defaults") << R"({"panel":2})" << 2 << "defaults";
    // Slots stored as JSON text are parsed; "{}" text behaves like an empty object and gets all
    // defaults, but any non-empty slots object only gains a default "vyr" (next rows), not the
    // other seven blocks.
    QTest::newRow("slots as text") << R"({"panel":1,"slots":"{}"})" << 1 << "defaults";
    QTest::newRow("no vyr block") << R"({"panel":1,"slots":{"general":{"x":1}}})" << 1
                                  << QString(R"({"general":{"x":1},"vyr":%1})").arg(defaultVyr);
    QTest::newRow("blocks as text read as the object") << R"({"panel":1,"slots":"{\"general\":{\"x\":1}}"})" << 1
                                                      << QString(R"({"general":{"x":1},"vyr":%1})").arg(defaultVyr);
    // A "vyr" block missing its user fields gets userName "", userPsw 8052 and syncDateTime true,
    // while its connection fields are kept.
    QTest::newRow("vyr without user") << R"({"slots":{"vyr":{"connectionType":1,"connectionUrl":"10.0.0.5","connectionPort":7000}}})"
                                      << 0
                                      << R"({"vyr":{"connectionType":1,"connectionUrl":"10.0.0.5","connectionPort":7000,"userName":"","userPsw":8052,"syncDateTime":true}})";
    // Without connectionUrl the connection fields are reset too: type 3 and port 7 become 0 and
    // 6000, while the user fields "u", 1111 and false are kept.
    QTest::newRow("vyr without url") << R"({"slots":{"vyr":{"connectionType":3,"connectionPort":7,"userName":"u","userPsw":1111,"syncDateTime":false}}})"
                                     << 0
                                     << R"({"vyr":{"connectionType":0,"connectionUrl":"","connectionPort":6000,"userName":"u","userPsw":1111,"syncDateTime":false}})";
    // An empty url that is present counts as stored, so nothing is reset or added.
    QTest::newRow("empty url is a stored value") << R"({"slots":{"vyr":{"connectionType":4,"connectionUrl":"","connectionPort":9,"userName":"","userPsw":1,"syncDateTime":false}}})"
                                                 << 0
                                                 << R"({"vyr":{"connectionType":4,"connectionUrl":"","connectionPort":9,"userName":"","userPsw":1,"syncDateTime":false}})";
    // Only the missing syncDateTime is added, and it defaults to true.
    QTest::newRow("vyr only lacks sync") << R"({"slots":{"vyr":{"connectionType":2,"connectionUrl":"c","connectionPort":1,"userName":"n","userPsw":2}}})"
                                         << 0
                                         << R"({"vyr":{"connectionType":2,"connectionUrl":"c","connectionPort":1,"userName":"n","userPsw":2,"syncDateTime":true}})";
}

void TestPanel::olderBlocksBroughtUpToDate()
{
    QFETCH(QString, json);
    QFETCH(QString, blocks);
    // Braces, not parentheses: Panel panel(Json(json)) would parse as a function declaration
    // taking a Json named json.
    const Panel panel{Json(json)};
    // QTEST compares against the current row's "id" column.
    QTEST(panel.getId(), "id");
    QCOMPARE(panel.getPanel(), 0);
    // Blocks other than "vyr" stay exactly as read.
    QCOMPARE(slotsOf(panel), blocks == "defaults" ? slotsOf(Panel(true)) : object(blocks));
}

void TestPanel::infoBlockAndDescription()
{
    Panel panel(0, "Old", 1);
    // Counts entityChanged, to tell which description changes announce themselves.
    QSignalSpy spy(&panel, &Entity::entityChanged);
    // Taking a name from the "info" block updates the description silently, with no signal.
    QVERIFY(panel.setSlot("info", Json(object(R"({"ver":1,"panel":"Main","install":"Site","contact":"x"})"))));
    QCOMPARE(panel.getDescription(), QString("Main"));
    QCOMPARE(spy.count(), 0);
    // Setting the same name again returns false and emits nothing; the stored block keeps all four
    // keys.
    QVERIFY(!panel.setDescription("Main"));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(slotsOf(panel).value("info").toObject(), object(R"({"ver":1,"panel":"Main","install":"Site","contact":"x"})"));

    // A different name returns true, emits once and is written into "info.panel".
    QVERIFY(panel.setDescription("Other"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(slotsOf(panel).value("info").toObject().value("panel").toString(), QString("Other"));

    // A block without a name (a panel answer) keeps the panel's, and writes it back.
    for (const char* nameless : { R"({"ver":1,"install":"S"})", R"({"ver":1,"panel":""})" }) {
        QVERIFY(panel.setSlot("info", Json(object(nameless))));
        QCOMPARE(panel.getDescription(), QString("Other"));
        QCOMPARE(slotsOf(panel).value("info").toObject().value("panel").toString(), QString("Other"));
        QCOMPARE(Panel(panel.toJson()).toJson(), panel.toJson());
    }
}

void TestPanel::setSlot()
{
    Panel panel(0, "P", 1);
    // An empty key is refused.
    QVERIFY(!panel.setSlot("", Json(object(R"({"a":1})"))));
    // A plain key replaces the whole block: the default gui's ver and flags are gone and only
    // timeout 10 is left.
    QVERIFY(panel.setSlot("gui", Json(object(R"({"timeout":10})"))));
    QCOMPARE(slotsOf(panel).value("gui").toObject(), object(R"({"timeout":10})"));
    // A dotted key writes one nested key inside the block and keeps its other keys, so general's
    // enc_lvl stays 50.
    QVERIFY(panel.setSlot("general.sub", Json(object(R"({"a":1})"))));
    QCOMPARE(slotsOf(panel).value("general").toObject().value("sub").toObject(), object(R"({"a":1})"));
    QCOMPARE(slotsOf(panel).value("general").toObject().value("enc_lvl").toInt(), 50);
}

void TestPanel::missingBlockKeepsStoredOne()
{
    // A panel answer without the block must not wipe the stored one.
    Panel panel(0, "P", 1);
    const QJsonObject before = slotsOf(panel);
    // QTest::ignoreMessage both swallows the warning and fails the test if no matching warning is
    // printed.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no block to store at.*gui"));
    // A null Json is refused, and the slots compare equal to the copy taken before.
    QVERIFY(!panel.setSlot("gui", Json()));
    QCOMPARE(slotsOf(panel), before);
}

void TestPanel::fromJsonReplacesBlocksWhole()
{
    Panel panel(0, "P", 1);
    // fromJson swaps the slots for the given ones rather than merging: only gui remains, plus an
    // "info" holding just the description "P"; the id stays 0.
    QVERIFY(panel.fromJson(Json(object(R"({"slots":{"gui":{"timeout":1}}})"))));
    QCOMPARE(slotsOf(panel), object(R"({"gui":{"timeout":1},"info":{"panel":"P"}})"));
    QCOMPARE(panel.getId(), 0);

    // A document without slots leaves only "info", named from its "txt"; an empty Json is refused.
    QVERIFY(panel.fromJson(Json(object(R"({"txt":"Q"})"))));
    QCOMPARE(slotsOf(panel), object(R"({"info":{"panel":"Q"}})"));
    QVERIFY(!panel.fromJson(Json()));
}

void TestPanel::slotKeys_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("key");
    // PanelSlot values 0 to 6 map to these names in this order, starting with "bios".
    const QStringList keys{"bios", "info", "ip", "net", "delay", "gui", "general"};
    for (int i = 0; i < keys.size(); ++i)
        QTest::addRow("%d", i) << i << keys.at(i);
    // Values past either end (7 and -1) give an empty name and an "Unknown panel slot:" warning.
    QTest::newRow("7") << 7 << "";
    QTest::newRow("-1") << -1 << "";
}

void TestPanel::slotKeys()
{
    QFETCH(int, slot);
    QFETCH(QString, key);
    if (key.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unknown panel slot:"));
    QCOMPARE(Panel::slotToString(Defines::PanelSlot(slot)), key);
    // The slot key list leaves out "bios", and it has no "vyr" either.
    QCOMPARE(Panel::getSlotKeys(), (QStringList{"info", "ip", "net", "delay", "gui", "general"}));
}

void TestPanel::accessCodeNeverLogged()
{
    // The code is placed as the numeric userPsw of every "vyr" block below, so any logged document
    // or value containing it would show "4711".
    const QString code = "4711";
    const QString vyr = QString(R"({"connectionType":1,"connectionUrl":"h","connectionPort":1,"userName":"u","userPsw":%1})").arg(code);
    // Collects every message printed while the inner scope runs, including those from the
    // destructors at its end.
    MessageCapture capture;
    {
        // Every path that reads, writes, refuses, migrates or activates a panel.
        Panel read(Json(QString(R"({"panel":40,"txt":"P","slots":{"vyr":%1}})").arg(vyr)));
        Panel panel(Json(QString(R"({"panel":1,"txt":"P","slots":{"vyr":%1}})").arg(vyr)));
        panel.setSlot("vyr", Json(object(vyr)));
        // The dotted path goes through userPsw, which holds a number, not an object.
        panel.setSlot("vyr.userPsw.deep", Json(object(R"({"a":1})")));
        // A null block takes the "no block to store" warning path.
        panel.setSlot("vyr", Json());
        panel.setSlot("info", Json(object(R"({"panel":"Q"})")));
        panel.setDescription("R");
        panel.fromJson(panel.toJson());
        std::unique_ptr<Entity> copy(panel.clone());
        // Slot 9 is past the known range and takes the unknown-slot warning path.
        Panel::slotToString(Defines::PanelSlot(9));
        panel.activate();
        panel.deactivate();
        // The same panel document is added twice, so the second add meets an entity already in the
        // store.
        EntityManager::instance()->addEntity(new Panel(Json(QString(R"({"panel":2,"slots":{"vyr":%1}})").arg(vyr))), true);
        EntityManager::instance()->addEntity(new Panel(Json(QString(R"({"panel":2,"slots":{"vyr":%1}})").arg(vyr))), true);

        // The code stays in the document.
        Panel kept(Json(QString(R"({"panel":1,"slots":{"vyr":%1}})").arg(vyr)));
        // The code is still in the document as a number; it is only kept out of messages.
        QCOMPARE(kept.toJson().getValue("slots.vyr.userPsw").toInt(), code.toInt());
    }
    // An empty capture would let the loop below pass without checking anything.
    QVERIFY(!capture.messages().isEmpty());  // the capture saw the refusals and warnings
    for (const QString& line : capture.messages())
        QVERIFY2(!line.contains(code), qPrintable(line));
}

void TestPanel::newPanelTakesTheChangedInstallerCode()
{
    // The code proposed for a new panel is the setting as it is now, the same that the
    // screens read through Defines.
    Settings* settings = Settings::instance();
    // Defines exposes the current installer code as the DefaultInstallerPsw property and announces
    // changes through defaultInstallerPswChanged.
    Defines defines;
    QSignalSpy announced(&defines, &Defines::defaultInstallerPswChanged);
    // The setting is given as text; one change gives exactly one announcement.
    QVERIFY(settings->setVal(Settings::InstallerPswKey, QStringLiteral("1357")));
    QCOMPARE(announced.count(), 1);
    QCOMPARE(defines.property("DefaultInstallerPsw").toInt(), 1357);
    // The panel reads the setting while it is built, so "vyr.userPsw" is 1357.
    const Panel panel(1, "East", 1);
    QCOMPARE(slotsOf(panel).value("vyr").toObject().value("userPsw").toInt(), 1357);
    // Puts the factory value back; a panel built afterwards gets 8052, the userPsw of defaultVyr.
    QVERIFY(settings->setVal(Settings::InstallerPswKey, QString::number(Settings::FactoryInstallerPsw)));
    QCOMPARE(slotsOf(Panel(2, "West", 1)).value("vyr").toObject().value("userPsw").toInt(), 8052);
}

// Builds main with a QCoreApplication; the moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(TestPanel)
#include "tst_panel.moc"
