/*
 * Tests three paths of ManeuverManager: writing and reading its node of the facility document
 * (toJson, fromJson), turning the tables into upload commands (maneuversToCommands), and filling
 * the tables from read commands that have received their answers (maneuversFromCommands). Every
 * test works on the rules manager from the RulesTest base, and several start from
 * addFullManeuver's maneuver 3 with cause 4 and effect 6, whose stored form is kFullNode. The log
 * signal is caught with QSignalSpy: skippedLines counts refused records, and the first and last
 * lines carry progress and totals. Data rows pair an input with the expected result, the ids left
 * in each table and the skipped count.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include "comm/commandcatalogue.h"
#include "core/json.h"
#include "maneuvers/cause.h"
#include "maneuvers/effect.h"
#include "maneuvers/maneuver.h"
#include "maneuvers/maneuvermanager.h"
#include "rules_fixture.h"
#include "rulestest.h"

// The maneuver node of the facility document, the upload commands and the download answers.
class TestManeuverIo : public RulesTest
{
    Q_OBJECT

private slots:
    void emptyNode();
    void fullNode();
    // Each _data slot fills the table of rows that the slot of the same name reads through QFETCH
    // and QTEST, and QTest runs that slot once per row.
    void nodeReading_data();
    void nodeReading();
    void nodeReadingSignalsOnce_data();
    void nodeReadingSignalsOnce();
    void descriptionsRoundTrip_data();
    void descriptionsRoundTrip();

    void uploadOrder();
    void uploadPayloads();
    void uploadEmptyTables();

    void downloadAnswers_data();
    void downloadAnswers();
    void downloadSeveralCommands();
};

namespace {

using RulesFixture::parse;

// A facility document holding the given maneuver node.
QString document(const QString& node)
{
    // The node is pasted in as raw text, so a node that asText turned into a JSON string lands in
    // the document as a string value, not an object. For example document("{}") gives
    // {"version":"1.0.0","panels":{"0":{"maneuvers":{}}}}.
    return QStringLiteral(R"({"version":"1.0.0","panels":{"0":{"maneuvers":%1}}})").arg(node);
}

// Each spy entry is one log emission, and its argument 0 is the line's text. The spaces on both
// sides of "skipped" keep words that only begin or end with it from counting, so the sum is the
// number of records a read refused.
int skippedLines(const QSignalSpy& log)
{
    int count = 0;
    for (const QList<QVariant>& line : log)
        count += line.at(0).toString().contains(QLatin1String(" skipped ")) ? 1 : 0;
    return count;
}

// Maneuver 3 (AND, described with characters that look like JSON) with one cause and one effect.
void addFullManeuver(ManeuverManager* rules, const QString& description)
{
    // toJson writes Maneuver::And as "type":2, as kFullNode shows.
    rules->addManeuver(new Maneuver(3, 1, description, 1, Maneuver::And));
    // Event [1,2], zone 3 of panel 0 as source, counter 2 and remote 0; the logic-not set on the
    // next line is what kFullNode stores as the cause's "flags":1.
    auto* cause = new Cause(4, 3, {1, 2}, {2, 0, 3}, 2, 0);
    cause->setLogicNot(true);
    rules->addCause(cause);
    // 0x01001440 is 16782400, the "cmd" value kFullNode holds; target device 1.7 is written as
    // "dev":[1,7] and the delay 5 as "dly".
    rules->addEffect(new Effect(6, 3, {1, 0, 1, 7}, 0x01001440, 5));
}

// Member names are the rule numbers and the records carry no number field of their own; the
// description keeps its brackets and escaped quotes as plain text.
const char* const kFullNode =
    R"({"maneuvers":{"3":{"txt":"Hall [B] \"x\"","flags":1,"type":2,"panel":0}},)"
    R"("causes":{"4":{"man_id":3,"cnt":2,"evt":[1,2],"remote":0,"flags":1,"zone":3}},)"
    R"("effects":{"6":{"man_id":3,"dly":5,"cmd":16782400,"dev":[1,7]}}})";

} // namespace

void TestManeuverIo::emptyNode()
{
    // An empty manager still writes all three tables, each as an empty object.
    QCOMPARE(rules->toJson().object(), parse(R"({"maneuvers":{},"causes":{},"effects":{}})"));
    // Reading that output back must succeed, so a node with three empty tables is a valid read
    // that leaves nothing stored.
    QVERIFY(rules->fromJson(document(rules->toJson().toString())));
    QCOMPARE(rules->getManeuversCount() + rules->getCausesCount() + rules->getEffectsCount(), 0);
}

void TestManeuverIo::fullNode()
{
    addFullManeuver(rules, QStringLiteral("Hall [B] \"x\""));
    QCOMPARE(rules->toJson().object(), parse(kFullNode));

    // The spy starts after addFullManeuver, so it sees only the lines of the read.
    QSignalSpy log(rules, &ManeuverManager::log);
    // The read lands on tables that already hold the same rules; the comparison after it shows one
    // copy of each rule, not two.
    QVERIFY(rules->fromJson(document(kFullNode)));
    QCOMPARE(rules->toJson().object(), parse(kFullNode));
    // The cause-to-maneuver lookup and both by-source indexes are rebuilt from the records read,
    // not only the tables themselves.
    QCOMPARE(rules->getManeuverOfCause(4), 3);
    QCOMPARE(rules->getCausesBySource(RulesFixture::zoneSource), QList<int>{4});
    QCOMPARE(rules->getEffectsBySource(RulesFixture::deviceSource), QList<int>{6});
    QVERIFY(rules->getManeuver(3)->isAnd());
    // Progress lines: the start with the text size and the end with the table sizes.
    QCOMPARE(log.count(), 2);
    // The size is that of the whole document text in QString characters, not of the maneuver node
    // alone.
    QVERIFY(log.at(0).at(0).toString().contains(
        QStringLiteral(" starts with data size: %1").arg(document(kFullNode).size())));
    QVERIFY(log.at(1).at(0).toString().endsWith(QLatin1String(" ends. Maneuvers: 1; Causes: 1; Effects: 1")));
    // This platform's own signature, no other compiler's text.
    for (const QList<QVariant>& line : std::as_const(log)) {
        QVERIFY(line.at(0).toString().contains(QLatin1String("bool ManeuverManager::fromJson(const QString&)")));
        QVERIFY(!line.at(0).toString().contains(QLatin1String("__cdecl")));
    }
}

void TestManeuverIo::nodeReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QList<int>>("maneuvers");
    QTest::addColumn<QList<int>>("causes");
    QTest::addColumn<QList<int>>("effects");
    QTest::addColumn<int>("skipped");

    // Rule templates for several rows: both belong to maneuver 0 and name zone 3, and they are
    // stored whether or not maneuver 0 is read, as "highest numbers" shows.
    const QString cause = QStringLiteral(R"({"man_id":0,"evt":[1,1],"zone":3})");
    // 16777216 is the same value the upload tests write as 0x01000000.
    const QString effect = QStringLiteral(R"({"man_id":0,"cmd":16777216,"zone":3})");

    // The record's own "id":2 is ignored and the member name 7 gives the number; a node without
    // "causes" still reads successfully.
    QTest::newRow("member name is the number") << document(R"({"maneuvers":{"7":{"id":2,"flags":1}},"effects":{}})")
                                               << true << QList<int>{7} << QList<int>{} << QList<int>{} << 0;
    // Without "effects" the read fails, yet the tables it did read are kept: maneuver 0 and cause
    // 2 stay, and addFullManeuver's 3, 4 and 6 are gone.
    QTest::newRow("no effects member") << document(R"({"maneuvers":{"0":{}},"causes":{"2":)" + cause + "}}")
                                       << false << QList<int>{0} << QList<int>{2} << QList<int>{} << 0;
    // A panel without a maneuver node empties the tables and logs one skipped line.
    QTest::newRow("no node") << R"({"panels":{"0":{}}})" << false << QList<int>{} << QList<int>{} << QList<int>{}
                             << 1;
    // A cut file keeps the rules the installation had.
    QTest::newRow("not JSON") << "{\"panels\":" << false << QList<int>{3} << QList<int>{4} << QList<int>{6} << 1;
    // Numbers run from 0 to 4095 in each table; other names are refused with a reason.
    QTest::newRow("highest numbers") << document(R"({"maneuvers":{"4095":{}},"causes":{"4095":)" + cause +
                                                 R"(},"effects":{"4095":)" + effect + "}}")
                                     << true << QList<int>{4095} << QList<int>{4095} << QList<int>{4095} << 0;
    // 4096 and 4097 lie one and two past the last number 4095, so each table refuses its member;
    // the read itself still succeeds, with 3 skipped lines.
    QTest::newRow("numbers past the tables")
        << document(R"({"maneuvers":{"4096":{}},"causes":{"4096":)" + cause + R"(},"effects":{"4097":)" + effect + "}}")
        << true << QList<int>{} << QList<int>{} << QList<int>{} << 3;
    // Negative names are refused the same way, one skipped line each, and the read succeeds.
    QTest::newRow("negative numbers")
        << document(R"({"maneuvers":{"-1":{}},"causes":{"-2":)" + cause + R"(},"effects":{"-3":)" + effect + "}}")
        << true << QList<int>{} << QList<int>{} << QList<int>{} << 3;
    // A name that is no number must not land on rule 0.
    QTest::newRow("names that are no numbers")
        << document(R"({"maneuvers":{"0":{"txt":"kept"},"x":{"txt":"lost"}},"causes":{"0":)" + cause + R"(,"1a":)" +
                    cause + R"(},"effects":{"":)" + effect + "}}")
        << true << QList<int>{0} << QList<int>{0} << QList<int>{} << 3;
    // The rule numbers are valid, but man_id 4096 lies past the maneuver table and -1 below it, so
    // both rules are refused.
    QTest::newRow("maneuver number of a rule out of range")
        << document(R"({"causes":{"1":{"man_id":4096,"zone":3}},"effects":{"1":{"man_id":-1,"zone":3}}})") << true
        << QList<int>{} << QList<int>{} << QList<int>{} << 2;
    // A node written as JSON text reads as the object it holds, unless it gives a name twice:
    // its later copy would stand for both.
    const auto asText = [](const QString& node) {
        // QJsonDocument serializes only arrays and objects, so the node goes into a one-element
        // array as a string value; the compact form is ["..."], and mid(1, size - 2) cuts off the
        // brackets, leaving the quoted, escaped string. For example {"a":1} becomes "{\"a\":1}".
        const QByteArray listed = QJsonDocument(QJsonArray{node}).toJson(QJsonDocument::Compact);
        return QString::fromUtf8(listed.mid(1, listed.size() - 2));
    };
    // The text form reads exactly like the object form: maneuver 1 and cause 2, with no skipped
    // line.
    QTest::newRow("node written as text")
        << document(asText(R"({"maneuvers":{"1":{}},"causes":{"2":)" + cause + R"(},"effects":{}})"))
        << true << QList<int>{1} << QList<int>{2} << QList<int>{} << 0;
    QTest::newRow("node written as text giving a cause twice")
        << document(asText(R"({"maneuvers":{"1":{}},"causes":{"2":)" + cause + R"(,"2":)" + cause +
                           R"(},"effects":{}})"))
        << false << QList<int>{} << QList<int>{} << QList<int>{} << 1;
    // Maneuver 1 is a number, "causes" is an array and effect 2 is a string: each is skipped, 3
    // lines in all, and the read still succeeds with empty tables.
    QTest::newRow("members that are no objects")
        << document(R"({"maneuvers":{"1":5},"causes":[],"effects":{"2":"x"}})") << true << QList<int>{}
        << QList<int>{} << QList<int>{} << 3;
}

void TestManeuverIo::nodeReading()
{
    QFETCH(QString, text);
    addFullManeuver(rules, QStringLiteral("old")); // replaced by whatever is read
    QSignalSpy log(rules, &ManeuverManager::log);
    // QTEST compares against the column of the same name in the current row.
    QTEST(rules->fromJson(text), "result");
    QTEST(rules->getManeuverIds(), "maneuvers");
    // Maneuver -1 asks for the causes of every maneuver, as the expected whole-table lists show.
    QTEST(RulesFixture::causeIds(rules->getCauses(-1, true)), "causes");
    QTEST(RulesFixture::effectIds(rules->getEffects(-1, true)), "effects");
    QTEST(skippedLines(log), "skipped");
    // Only this row checks which record holds number 0 after the read: the "0" member with its
    // "kept" description.
    if (QByteArray(QTest::currentDataTag()) == "names that are no numbers")
        QCOMPARE(rules->getManeuver(0)->getDescription(), QStringLiteral("kept"));
}

void TestManeuverIo::nodeReadingSignalsOnce_data()
{
    // Reuses nodeReading's rows, so each input is also checked for how often it signals.
    nodeReading_data();
}

// A read tells its listeners once, with every rule in place; text that is no JSON changes
// nothing and tells nothing.
void TestManeuverIo::nodeReadingSignalsOnce()
{
    QFETCH(QString, text);
    addFullManeuver(rules, QStringLiteral("old"));
    QList<int> rulesSeen;
    // The lambda captures by reference and records, at each dataChanged, the total of all three
    // tables at that moment.
    const auto connection = connect(rules, &ManeuverManager::dataChanged, this, [&] {
        rulesSeen << rules->getManeuversCount() + rules->getCausesCount() + rules->getEffectsCount();
    });
    rules->fromJson(text);
    // Disconnecting before the checks keeps any later table activity from adding entries.
    disconnect(connection);
    const int stored = rules->getManeuversCount() + rules->getCausesCount() + rules->getEffectsCount();
    // Every row but "not JSON", the failing ones included, must emit exactly once and only after
    // the read is complete: for "no node" the tables end empty, so the single entry seen must be
    // 0.
    const bool parsed = QByteArray(QTest::currentDataTag()) != "not JSON";
    QCOMPARE(rulesSeen, parsed ? QList<int>{stored} : QList<int>{});
}

void TestManeuverIo::descriptionsRoundTrip_data()
{
    // Descriptions full of JSON syntax, escapes and non-ASCII text, each of which must come back
    // unchanged through the document and through the panel request.
    QTest::addColumn<QString>("description");
    QTest::newRow("brackets") << "Hall [B]";
    QTest::newRow("quotes") << "Room \"A\"";
    QTest::newRow("backslashes") << "C:\\dir\\";
    QTest::newRow("array text") << "[1]";
    QTest::newRow("list text") << "[1,2]";
    QTest::newRow("braces") << "{x}";
    QTest::newRow("object text") << "{\"a\":1}";
    QTest::newRow("mixed") << "\"[\\\"{,}\\\"]\"";
    QTest::newRow("accents") << "Salle d'attente é";
}

void TestManeuverIo::descriptionsRoundTrip()
{
    QFETCH(QString, description);
    addFullManeuver(rules, description);

    // Document: written, placed in a facility document, read back.
    Json facility;
    // The dotted path names the same place document() puts the node, so the read sees an ordinary
    // facility document.
    facility.setJson(QStringLiteral("panels.0.maneuvers"), rules->toJson());
    QVERIFY(rules->fromJson(facility.toString()));
    QCOMPARE(rules->getManeuver(3)->getDescription(), description);

    // Panel command: the request the panel receives carries the exact text.
    QList<Command*> commands;
    // The call fills the caller's list; the test owns the commands and deletes them at the end.
    rules->maneuversToCommands(commands);
    // The request is built before it is read; the first command is the append_man of maneuver 3,
    // the only maneuver stored.
    commands.first()->buildRequest();
    const QJsonObject request = parse(commands.first()->getRequest().toString());
    // Comparing the parsed value, not raw text, checks that the JSON escaping gives back exactly
    // the same characters.
    QCOMPARE(request.value("man").toObject().value("txt").toString(), description);
    qDeleteAll(commands);
}

void TestManeuverIo::uploadOrder()
{
    // The caller's own command stays in front; then maneuvers, causes, effects, each group
    // silent but for its last command.
    for (int id : {0, 1, 2})
        rules->addManeuver(new Maneuver(id, 1, QString(), 1, 1));
    // Effects are added highest number first; they still come out as one group, and with no cause
    // stored no append_cause is made.
    rules->addEffect(new Effect(1, 2, {2, 0, 3}, 0x01000000, 0));
    rules->addEffect(new Effect(0, 2, {2, 0, 3}, 0x01000000, 0));
    // A command already in the caller's list; its silent flag is set beforehand so the check can
    // show it is left as it was.
    QList<Command*> commands{new CommandConfEnd(nullptr)};
    commands.first()->setSilent(true);
    QVERIFY(rules->maneuversToCommands(commands));

    QStringList names;
    QList<bool> silent;
    for (const Command* command : commands) {
        names.append(command->commandName());
        silent.append(command->isSilent());
        // No command has a QObject parent, so the caller's qDeleteAll is what frees them.
        QVERIFY(!command->parent());
    }
    QCOMPARE(names, (QStringList{"conf_end", "append_man", "append_man", "append_man", "append_effect",
                                 "append_effect"}));
    // Worked pattern: three maneuvers give silent, silent, loud; two effects give silent, loud;
    // the caller's first entry keeps its own true.
    QCOMPARE(silent, (QList<bool>{true, true, true, false, true, false}));
    for (int i = 1; i < commands.size(); ++i)
        QVERIFY(!commands.at(i)->isAutoDelete());
    qDeleteAll(commands);
}

void TestManeuverIo::uploadPayloads()
{
    // Maneuver 3 is added before maneuver 1, and cause 4 before cause 0, so the output order must
    // come from sorting by number.
    addFullManeuver(rules, QStringLiteral("Hall [B] \"x\""));
    rules->addManeuver(new Maneuver(1, 1, QStringLiteral("First"), 1, 1));
    // Source {5,2} comes out as "vmodule":2 in the request.
    rules->addCause(new Cause(0, 1, {9, 1}, {5, 2}, 1, 0));
    QList<Command*> commands;
    rules->maneuversToCommands(commands);

    QStringList requests;
    for (Command* command : commands) {
        command->buildRequest();
        QJsonObject request = parse(command->getRequest().toString());
        // The sequence number is dropped before comparing.
        request.remove("seq");
        // QJsonObject keeps its keys sorted, so the compact text lists them alphabetically, which
        // is the order the expected strings use.
        requests.append(QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact)));
    }
    // Ascending numbers in each group, real numbers inside, no display data.
    const QStringList expected{
                 R"({"cmd":"append_man","flags":"S","man":{"flags":1,"id":1,"panel":0,"txt":"First","type":1}})",
                 R"({"cmd":"append_man","man":{"flags":1,"id":3,"panel":0,"txt":"Hall [B] \"x\"","type":2}})",
                 R"({"cause":{"cause_id":0,"cnt":1,"evt":[9,1],"flags":0,"man_id":1,"remote":0,"vmodule":2},"cmd":"append_cause","flags":"S"})",
                 R"({"cause":{"cause_id":4,"cnt":2,"evt":[1,2],"flags":1,"man_id":3,"remote":0,"zone":3},"cmd":"append_cause"})",
                 R"({"cmd":"append_effect","effect":{"cmd":16782400,"dev":[1,7],"dly":5,"effect_id":6,"man_id":3}})"};
    // In each group every command but the last carries "flags":"S" and the last carries none,
    // matching the silent pattern checked in uploadOrder.
    QCOMPARE(requests, expected);
    qDeleteAll(commands);
}

void TestManeuverIo::uploadEmptyTables()
{
    QList<Command*> commands;
    // Empty tables are a success that adds no command.
    QVERIFY(rules->maneuversToCommands(commands));
    QVERIFY(commands.isEmpty());
}

void TestManeuverIo::downloadAnswers_data()
{
    QTest::addColumn<QString>("replies");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QList<int>>("maneuvers");
    QTest::addColumn<QList<int>>("causes");
    QTest::addColumn<QList<int>>("effects");
    QTest::addColumn<int>("skipped");

    // Partial replies ("prt":1) carry the records and a closing reply with "ack" and "bulk" ends
    // the answer; bulk 1 matches the one record.
    QTest::newRow("cause, closing reply")
        << R"([{"prt":1,"cause":{"cause_id":5,"man_id":0,"evt":[1,1],"zone":3}},{"ack":1,"bulk":1}])" << true << QList<int>{}
        << QList<int>{5} << QList<int>{} << 0;
    // A single acknowledged reply may carry the record itself.
    QTest::newRow("single reply with a cause")
        << R"([{"ack":1,"cause":{"cause_id":5,"man_id":0,"evt":[1,1],"zone":3}}])" << true << QList<int>{}
        << QList<int>{5} << QList<int>{} << 0;
    // The reply names panel 4, yet the maneuver is stored on panel 0, as downloadAnswers checks
    // for every maneuver.
    QTest::newRow("maneuver, panel not taken")
        << R"([{"ack":1,"man":{"id":2,"txt":"[x]","flags":1,"type":2,"panel":4}}])" << true << QList<int>{2}
        << QList<int>{} << QList<int>{} << 0;
    // Effects arrive as 1 then 0 and are listed in ascending order.
    QTest::newRow("two effects, closing reply")
        << R"([{"prt":1,"effect":{"effect_id":1,"man_id":0,"cmd":1,"zone":3}},{"prt":1,"effect":{"effect_id":0,"man_id":0,"cmd":1,"dev":[1,7]}},{"ack":1,"bulk":2}])"
        << true << QList<int>{} << QList<int>{} << QList<int>{0, 1} << 0;
    QTest::newRow("no replies") << "[]" << true << QList<int>{} << QList<int>{} << QList<int>{} << 0;
    // "zone" is no rule table, so the reply is refused with one skipped line and the read fails.
    QTest::newRow("unknown member") << R"([{"ack":1,"zone":{"id":1}}])" << false << QList<int>{} << QList<int>{}
                                    << QList<int>{} << 1;
    QTest::newRow("member that is no object") << R"([{"ack":1,"man":5}])" << false << QList<int>{} << QList<int>{}
                                              << QList<int>{} << 1;
    // A maneuver without "id" has no number to be stored under.
    QTest::newRow("missing number") << R"([{"ack":1,"man":{"txt":"no id"}}])" << false << QList<int>{}
                                    << QList<int>{} << QList<int>{} << 1;
    // The string "3" is refused, not converted to a number.
    QTest::newRow("number as text") << R"([{"ack":1,"cause":{"cause_id":"3","man_id":0}}])" << false
                                    << QList<int>{} << QList<int>{} << QList<int>{} << 1;
    // Cause 4096 is past the table, -1 below it and 5000 past it too: three refusals, and the read
    // reports failure.
    QTest::newRow("numbers past the tables")
        << R"([{"prt":1,"cause":{"cause_id":4096,"man_id":0}},{"prt":1,"cause":{"cause_id":-1,"man_id":0}},{"prt":1,"cause":{"cause_id":5000}},{"ack":1,"bulk":3}])"
        << false << QList<int>{} << QList<int>{} << QList<int>{} << 3;
    // 1.5 is refused, not truncated to 1.
    QTest::newRow("fractional number") << R"([{"ack":1,"man":{"id":1.5}}])" << false << QList<int>{}
                                       << QList<int>{} << QList<int>{} << 1;
    // man_id 5000 lies past the maneuver table.
    QTest::newRow("maneuver number of a rule out of range")
        << R"([{"prt":1,"cause":{"cause_id":1,"man_id":5000,"zone":3}},{"ack":1,"bulk":1}])" << false << QList<int>{}
        << QList<int>{} << QList<int>{} << 1;
    // A reply that holds no record of the table read refuses the read whole: dropped, the
    // table would be kept short of it.
    QTest::newRow("reply of no table refuses its read")
        << R"([{"prt":1,"man":{"id":1}},{"prt":1,"foo":1},{"ack":1,"bulk":2}])" << false << QList<int>{} << QList<int>{}
        << QList<int>{} << 1;
}

void TestManeuverIo::downloadAnswers()
{
    QFETCH(QString, replies);
    // The tables are emptied first, so only the records from the answers are counted.
    rules->clear();
    const QJsonArray list = QJsonDocument::fromJson(replies.toUtf8()).array();
    // A read of the table the first reply answers.
    const QJsonObject first = list.isEmpty() ? QJsonObject() : list.first().toObject();
    CommandGetCause causes(0, -1, 0, false, nullptr);
    CommandGetEffect effects(0, -1, 0, false, nullptr);
    CommandGetManeuver maneuvers(0, -1, 0, false, nullptr);
    Command& command = first.contains("man") ? static_cast<Command&>(maneuvers)
                       : first.contains("effect") ? static_cast<Command&>(effects)
                                                  : static_cast<Command&>(causes);
    // Every reply, partial or closing, goes to the same command in the order given.
    for (const QJsonValue& reply : list)
        command.processResponse(Json(reply.toObject()));

    // The spy starts after the answers are in, so it catches only the lines of
    // maneuversFromCommands.
    QSignalSpy log(rules, &ManeuverManager::log);
    // The command lives on the stack; the list holds only its address.
    QList<Command*> commands{&command};
    QTEST(rules->maneuversFromCommands(commands), "result");
    QTEST(rules->getManeuverIds(), "maneuvers");
    QTEST(RulesFixture::causeIds(rules->getCauses(-1, true)), "causes");
    QTEST(RulesFixture::effectIds(rules->getEffects(-1, true)), "effects");
    QTEST(skippedLines(log), "skipped");
    // The function's signature as the compiler spells it: gcc and clang space it differently.
    QVERIFY(log.last().at(0).toString().remove(QLatin1Char(' ')).contains(
        QLatin1String("boolManeuverManager::maneuversFromCommands(QList<Command*>&)")));
    // Whatever panel an answer names, each stored maneuver ends on panel 0.
    for (const Maneuver* maneuver : rules->getManeuvers())
        QCOMPARE(maneuver->getPanel(), 0);
}

void TestManeuverIo::downloadSeveralCommands()
{
    // The same cause answered twice is stored once; the copy is dropped with a reason and
    // the download does not report success.
    rules->clear();
    // Three read commands on the stack, each answered by one acknowledged reply.
    CommandGetManeuver man(0, -1, 0, false, nullptr);
    CommandGetCause first(0, -1, 0, false, nullptr);
    CommandGetCause again(0, -1, 0, false, nullptr);
    man.processResponse(Json(parse(R"({"ack":1,"man":{"id":0,"txt":"A","flags":1}})")));
    first.processResponse(Json(parse(R"({"ack":1,"cause":{"cause_id":3,"man_id":0,"evt":[1,1],"zone":3}})")));
    // The same cause number 3 as the previous answer, with another event and a device source.
    again.processResponse(Json(parse(R"({"ack":1,"cause":{"cause_id":3,"man_id":0,"evt":[2,0],"dev":[1,7]}})")));
    QSignalSpy log(rules, &ManeuverManager::log);
    QList<Command*> commands{&man, &first, &again};
    // The duplicate makes the whole call report failure while the rules it could take stay stored.
    QVERIFY(!rules->maneuversFromCommands(commands));
    QCOMPARE(rules->getCausesCount(), 1);
    // Type 1 is the first event value of the first answer's [1,1]; the second answer's [2,0] would
    // give 2, so the first copy is the one kept.
    QCOMPARE(rules->getCause(3)->getType(), 1);
    // The indexes follow the kept copy: the zone lists cause 3, the device lists nothing.
    QCOMPARE(rules->getCausesBySource(RulesFixture::zoneSource), QList<int>{3});
    QVERIFY(rules->getCausesBySource(RulesFixture::deviceSource).isEmpty());
    QCOMPARE(skippedLines(log), 1);
    // The closing line gives result 0 and the totals stored.
    QVERIFY(log.last().at(0).toString().endsWith(QLatin1String(" result: 0. Maneuvers: 1; Causes: 1; Effects: 0")));
}

// QTEST_GUILESS_MAIN builds a main around QCoreApplication, so these tests run without a GUI.
QTEST_GUILESS_MAIN(TestManeuverIo)
#include "tst_maneuverio.moc"
