/*
 * Exercises ManeuverModel and ManeuverFilterProxyModel against the ManeuverManager and
 * EntityManager singletons, which hold the maneuvers, causes and effects the model shows. Each
 * test builds rules in one of two ways: through the model's own entries (addManeuver, addCauses,
 * addEffects, setData, editRule), or behind its back through the SimFixture helpers and the
 * manager. It then checks rows, roles, emitted signals and the JSON a save would write. Each test
 * assumes empty tables at its start, because the first maneuver it adds is checked to get id 0.
 * Data-driven slots pair a _data table with a body, and RuleStep columns carry lambdas that the
 * body runs against a freshly built model.
 */
#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QSignalSpy>
#include <QTest>

#include <functional>

#include "simfixture.h"
#include "simtest.h"

#include "core/defines.h"
#include "core/entitysource.h"
#include "entities/entitymanager.h"
#include "entities/panel.h"
#include "maneuvers/cause.h"
#include "maneuvers/incident.h"
#include "maneuvers/incidentmanager.h"
#include "maneuvers/effect.h"
#include "maneuvers/maneuver.h"
#include "maneuvers/maneuverfilterproxymodel.h"
#include "maneuvers/maneuvermanager.h"
#include "maneuvers/maneuvermodel.h"

using namespace SimFixture;

// One step of the installer's (or of a way in) on the rules of ManeuverModel's rows.
using RuleStep = std::function<void(ManeuverModel &)>;
// Registering the std::function type lets QTest data columns hold lambdas, so a row can carry both
// a setup and a step to run against the model.
Q_DECLARE_METATYPE(RuleStep)

namespace {

// Builds the object that addManeuver takes: a "maneuver" node with type and flags, plus the causes
// and effects as plain lists of source strings. An empty list becomes an empty JSON array, and the
// model still accepts that as a maneuver with no rules of that kind.
QJsonObject newManeuver(int type, int flags, const QStringList &causes, const QStringList &effects)
{
    return QJsonObject{{"maneuver", QJsonObject{{"type", type}, {"flags", flags}}},
                       {"causes", QJsonArray::fromStringList(causes)},
                       {"effects", QJsonArray::fromStringList(effects)}};
}

// Serialises the object without whitespace so a saved record can be compared as one string.
// QJsonObject keeps its keys sorted, which is why the expected records in
// ruleKeepsThePanelOfItsElement list their keys alphabetically.
QString compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Reads the id of every row in row order through ID_ROLE on column 0, so it works the same on the
// bare model and on the filter proxy. An empty model gives an empty list.
QList<int> visibleIds(const QAbstractItemModel &model)
{
    QList<int> ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << model.index(row, 0).data(ManeuverModel::ID_ROLE).toInt();
    return ids;
}

// Wraps each source string in a map with a single "source" key, the shape the proxy's causes and
// effects filters take. Passing an empty list clears that filter.
QVariantList filterOf(const QStringList &sources)
{
    QVariantList list;
    for (const QString &source : sources)
        list << QVariantMap{{"source", source}};
    return list;
}

} // namespace

// The slots own no rules; they share the manager singletons. Every ManeuverModel built here is
// therefore a view over whatever those tables hold when it is constructed or when updateModel
// runs.
class TestManeuverModel : public SimTest
{
    Q_OBJECT

private slots:
    // The tester checks index and signal consistency after every change in this slot and fails
    // through QtTest. The steps cover each kind of change: inserts, a role write, a rule drop, an
    // outside addition and a removal.
    void passesTheModelTester()
    {
        ManeuverModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const int first = model.addManeuver(newManeuver(1, 1, {device(1)}, {device(2)}));
        model.addManeuver(newManeuver(2, 1, {device(3)}, {}));
        QCOMPARE(model.rowCount(), 2);
        // Both the switch write and the cause drop are announced through dataChanged, which the
        // tester checks against the row bounds.
        QVERIFY(model.setData(model.index(0), true, ManeuverModel::IS_DISABLED_ROLE));
        QVERIFY(model.addCauses(model.index(1), QJsonObject{{"a", QJsonObject{{"source", device(4)}}}}));
        addManeuver(); // behind the model's back: seen after updateModel
        // The count rises from 2 to 3 only after updateModel, since the fixture's addManeuver did
        // not go through the model.
        model.updateModel();
        QCOMPARE(model.rowCount(), 3);
        // Removing the row also deletes maneuver `first` from the manager, not just the row, so
        // the manager no longer returns it.
        QVERIFY(model.removeManeuver(model.index(0)));
        QCOMPARE(model.rowCount(), 2);
        QVERIFY(ManeuverManager::instance()->getManeuver(first) == nullptr);
    }

    void removalIsAnnouncedWhileTheRowStillReads()
    {
        // A view or proxy reads the row it is told is going: the rule must still be there.
        ManeuverModel model;
        // Row 1 is maneuver 1, with type 2 and a single cause, so the values read during the
        // signal identify the row being removed.
        model.addManeuver(newManeuver(1, 1, {device(1)}, {device(2)}));
        model.addManeuver(newManeuver(2, 1, {device(3)}, {}));
        QList<QVariant> seen;
        // The handler runs inside rowsAboutToBeRemoved. Reading id, type and cause count there
        // gives {1, 2, 1} only if the model announces the removal before maneuver 1 leaves the
        // manager.
        connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [&](const QModelIndex&, int first, int) {
            const QModelIndex row = model.index(first);
            seen << row.data(ManeuverModel::ID_ROLE)
                 << row.data(ManeuverModel::MANEUVER_ROLE).toJsonObject().value("type").toInt()
                 << int(row.data(ManeuverModel::CAUSES_ROLE).toJsonObject().value("causes").toArray().size());
        });
        QVERIFY(model.removeManeuver(model.index(1)));
        QCOMPARE(seen, (QList<QVariant>{1, 2, 1}));
        // Only row 0 is left, so index(1) is invalid. The call fails and emits no second
        // announcement, leaving three entries in seen.
        QVERIFY(!model.removeManeuver(model.index(1)));
        QCOMPARE(seen.size(), 3);
    }

    void rolesOfARow()
    {
        ManeuverModel model;
        // The first maneuver gets id 0. Its type 2 reads back through IS_AND_ROLE as true, and it
        // is listed with two causes and one effect.
        const int id = model.addManeuver(newManeuver(2, 1, {device(1), device(3)}, {device(2)}));
        QCOMPARE(id, 0);
        const QModelIndex row = model.index(0);
        // Role numbers are fixed: 257 is the id role and 263 the panel role. These are the bounds
        // of the table that the other tests address by number.
        QCOMPARE(model.roleNames().value(257), QByteArray("idRole"));
        QCOMPARE(model.roleNames().value(263), QByteArray("panelRole"));
        QCOMPARE(row.data(ManeuverModel::ID_ROLE), QVariant(0));
        QCOMPARE(row.data(ManeuverModel::MANEUVER_ROLE).toJsonObject().value("type").toInt(), 2);
        QCOMPARE(row.data(ManeuverModel::IS_AND_ROLE), QVariant(true));
        QCOMPARE(row.data(ManeuverModel::IS_DISABLED_ROLE), QVariant(false));
        QCOMPARE(row.data(ManeuverModel::PANEL_ROLE), QVariant(0));
        const QJsonArray causes = row.data(ManeuverModel::CAUSES_ROLE).toJsonObject().value("causes").toArray();
        QCOMPARE(causes.size(), 2);
        // A cause built from a bare source carries an "extra" key and evt [1,1]. Effects carry no
        // "extra", as addingAndRemovingRules checks.
        QVERIFY(causes[0].toObject().contains("extra"));
        QCOMPARE(causes[0].toObject().value("evt").toArray(), (QJsonArray{1, 1}));
        const QJsonArray effects = row.data(ManeuverModel::EFFECTS_ROLE).toJsonObject().value("effects").toArray();
        QCOMPARE(effects.size(), 1);
        // An effect built from a bare source gets cmd 1 << 24 and a zero delay.
        QCOMPARE(effects[0].toObject().value("cmd").toInt(), 1 << 24);
        QCOMPARE(effects[0].toObject().value("dly").toInt(), 0);
        // The counters are totals over the manager's tables: one maneuver, two causes and one
        // effect.
        QCOMPARE(model.getCounter(), 1);
        QCOMPARE(model.getCausesCounter(), 2);
        QCOMPARE(model.getEffectsCounter(), 1);
    }

    // Rules whose maneuver the installation does not hold (a file or a download may bring them)
    // are not handed to the next maneuver the installer makes: it starts empty.
    void aNewManeuverStartsEmpty_data()
    {
        // Each row plants rules that name maneuver 0 while no maneuver 0 exists. They are added
        // through the fixture helpers rather than the model.
        QTest::addColumn<bool>("cause");
        QTest::addColumn<bool>("effect");
        QTest::newRow("a cause of absent maneuver 0") << true << false;
        QTest::newRow("an effect of absent maneuver 0") << false << true;
        QTest::newRow("both") << true << true;
    }

    void aNewManeuverStartsEmpty()
    {
        QFETCH(bool, cause);
        QFETCH(bool, effect);
        ManeuverModel model;
        if (cause)
            QVERIFY(addCause(0, device(1), Cause::Alarm, Cause::AnyAlarm));
        if (effect)
            QVERIFY(addEffect(0, device(2)));
        // In all three rows the new maneuver's id is 1, skipping the 0 that the planted rules
        // name. The row is then found by position, as the last one.
        const int id = model.addManeuver(newManeuver(1, 1, {}, {}));
        QCOMPARE(id, 1);
        const QModelIndex row = model.index(model.rowCount() - 1);
        QCOMPARE(row.data(ManeuverModel::ID_ROLE), QVariant(1));
        QVERIFY(row.data(ManeuverModel::CAUSES_ROLE).toJsonObject().value("causes").toArray().isEmpty());
        QVERIFY(row.data(ManeuverModel::EFFECTS_ROLE).toJsonObject().value("effects").toArray().isEmpty());
    }

    void emptyAnswers_data()
    {
        // Every row expects an invalid QVariant. The cases are roles outside 257 to 263 (264 and
        // Qt::DisplayRole), an index whose row equals the shrunken count, a default index, and a
        // row whose maneuver the manager dropped directly.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("removeBehind");

        QTest::newRow("role past the table") << 0 << 264 << false;
        QTest::newRow("role below the table") << 0 << int(Qt::DisplayRole) << false;
        QTest::newRow("row equal to the count") << 1 << 257 << false;
        QTest::newRow("invalid index") << -1 << 257 << false;
        QTest::newRow("maneuver no longer stored") << 0 << 257 << true;
    }

    void emptyAnswers()
    {
        QFETCH(int, row);
        QFETCH(int, role);
        QFETCH(bool, removeBehind);
        ManeuverModel model;
        model.addManeuver(newManeuver(1, 1, {device(1)}, {}));
        model.addManeuver(newManeuver(1, 1, {device(1)}, {}));
        // A plain index kept across a removal: it may now name a row past the end.
        const QModelIndex index = row < 0 ? QModelIndex() : model.index(row);
        // Removing row 0 leaves one row. An index taken at row 1 then lies past the end, and one
        // taken at row 0 now shows maneuver 1.
        QVERIFY(model.removeManeuver(model.index(0)));
        if (removeBehind)
            ManeuverManager::instance()->removeManeuver(1);
        QCOMPARE(model.data(index, role).isValid(), false);
    }

    void setData_data()
    {
        // Roles by number: 258 is the maneuver text, 259 the cause text, 260 the effect text, 261
        // disabled and 262 and. The changed column lists the roles the single dataChanged must
        // name: a switch names itself then 258, the maneuver text names 258 then both switches,
        // and a cause or effect text names itself then 258.
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QList<int>>("changed");
        QTest::addColumn<QString>("check");
        QTest::addColumn<int>("number"); // the rule edited, through editRule; -1: setData, the record's own

        QTest::newRow("disabled role takes the disabled state")
            << 261 << QVariant(false) << true << QList<int>{261, 258} << "enabled" << -1;
        QTest::newRow("disable") << 261 << QVariant(true) << true << QList<int>{261, 258} << "disabled" << -1;
        QTest::newRow("and") << 262 << QVariant(true) << true << QList<int>{262, 258} << "and" << -1;
        // The maneuver text is accepted only with the row's own id, 0. Its description and type 2
        // are then checked by "described" as the stored text and an and maneuver.
        QTest::newRow("maneuver text") << 258 << QVariant(R"({"id":0,"txt":"Stairs","flags":1,"type":2})") << true
                                       << QList<int>{258, 261, 262} << "described" << -1;
        // id 7 is not the edited row's maneuver, so the whole write is refused and nothing is
        // emitted.
        QTest::newRow("maneuver text of another id") << 258 << QVariant(R"({"id":7,"txt":"x","flags":1})") << false
                                                     << QList<int>{} << "" << -1;
        QTest::newRow("not JSON") << 258 << QVariant("{id:") << false << QList<int>{} << "" << -1;
        // An accepted cause record keeps cause_id 0 and man_id 0 and changes cnt to 3; check
        // "count 3" reads it back from the manager.
        QTest::newRow("cause text") << 259
                                    << QVariant(R"({"cause_id":0,"man_id":0,"cnt":3,"evt":[1,4],"remote":0,"flags":0,"dev":[0,1]})")
                                    << true << QList<int>{259, 258} << "count 3" << -1;
        QTest::newRow("effect text") << 260
                                     << QVariant(R"({"effect_id":0,"man_id":0,"dly":9,"cmd":16777216,"dev":[0,2]})")
                                     << true << QList<int>{260, 258} << "delay 9" << -1;
        // An editor's rule that a saved file could not give back: refused, the store as it was.
        QTest::newRow("cause naming no element")
            << 259 << QVariant(R"({"cause_id":0,"man_id":0,"cnt":1,"evt":[1,4],"remote":0,"flags":0})") << false
            << QList<int>{} << "" << -1;
        QTest::newRow("cause naming no event")
            << 259 << QVariant(R"({"cause_id":0,"man_id":0,"cnt":1,"evt":[],"remote":0,"flags":0,"dev":[0,1]})") << false
            << QList<int>{} << "" << -1;
        // The bridge test's refusal text shows a stored zone of 1000 as zone 1001, outside 1 to
        // 1000, so this cause is refused.
        QTest::newRow("cause on a zone past the last")
            << 259 << QVariant(R"({"cause_id":0,"man_id":0,"cnt":1,"evt":[1,4],"remote":0,"flags":0,"zone":1000})")
            << false << QList<int>{} << "" << -1;
        QTest::newRow("effect naming no element")
            << 260 << QVariant(R"({"effect_id":0,"man_id":0,"dly":9,"cmd":16777216})") << false << QList<int>{} << "" << -1;
        // This row differs from the accepted effect text only in its dev pair, whose second value
        // is 0.
        QTest::newRow("effect on device address 0")
            << 260 << QVariant(R"({"effect_id":0,"man_id":0,"dly":9,"cmd":16777216,"dev":[0,0]})") << false
            << QList<int>{} << "" << -1;
        // An edit never lands on another rule, nor in a maneuver that is not held: a rule there
        // would belong to none, and renumbering would hand it to whichever maneuver takes it.
        QTest::newRow("cause renumbered onto another's number")
            << 259 << QVariant(R"({"cause_id":1,"man_id":0,"cnt":3,"evt":[1,4],"remote":0,"flags":0,"dev":[0,1]})")
            << false << QList<int>{} << "" << 0;
        // effect_id 1 is maneuver 1's effect. Number 0 routes the row through editRule on rule 0,
        // so the edit would rename effect 0 onto that taken id.
        QTest::newRow("effect renumbered onto another's number")
            << 260 << QVariant(R"({"effect_id":1,"man_id":0,"dly":9,"cmd":16777216,"dev":[0,2]})") << false
            << QList<int>{} << "" << 0;
        // cause_id 2 is the second cause that setData plants on maneuver 0 through addCause, so it
        // belongs to the same maneuver yet still may not be overwritten.
        QTest::newRow("cause renumbered onto another of its maneuver")
            << 259 << QVariant(R"({"cause_id":2,"man_id":0,"cnt":3,"evt":[1,4],"remote":0,"flags":0,"dev":[0,1]})")
            << false << QList<int>{} << "" << 0;
        QTest::newRow("effect renumbered onto another of its maneuver")
            << 260 << QVariant(R"({"effect_id":2,"man_id":0,"dly":9,"cmd":16777216,"dev":[0,2]})") << false
            << QList<int>{} << "" << 0;
        // man_id 5 names no maneuver in the tables, so moving the rule there is refused and the
        // tables stay as before.
        QTest::newRow("cause moved to a maneuver not held")
            << 259 << QVariant(R"({"cause_id":0,"man_id":5,"cnt":1,"evt":[1,4],"remote":0,"flags":0,"dev":[0,1]})")
            << false << QList<int>{} << "" << -1;
        QTest::newRow("effect moved to a maneuver not held")
            << 260 << QVariant(R"({"effect_id":0,"man_id":5,"dly":9,"cmd":16777216,"dev":[0,2]})") << false
            << QList<int>{} << "" << -1;
        // The id and panel roles are read-only: setData returns false and emits nothing.
        QTest::newRow("id is read-only") << 257 << QVariant(4) << false << QList<int>{} << "" << -1;
        QTest::newRow("panel is read-only") << 263 << QVariant(2) << false << QList<int>{} << "" << -1;
    }

    void setData()
    {
        QFETCH(int, role);
        QFETCH(QVariant, value);
        QFETCH(bool, accepted);
        QFETCH(QList<int>, changed);
        QFETCH(QString, check);
        QFETCH(int, number);
        ManeuverModel model;
        // Cause 0 and effect 0 belong to this maneuver and are the targets of every edit; device 1
        // and device 2 are their elements.
        model.addManeuver(newManeuver(1, 0, {device(1)}, {device(2)}));
        // Another maneuver's cause 1 and effect 1, which no edit of maneuver 1 may reach.
        model.addManeuver(newManeuver(1, 0, {device(3)}, {device(4)}));
        // Maneuver 1's own cause 2 and effect 2, which an edit of its cause 0 or effect 0 may not
        // overwrite either.
        QVERIFY(addCause(0, device(5), 1, 4));
        QVERIFY(addEffect(0, device(6)));
        // The full save node is captured first. After a refusal it must compare equal, so any
        // partial write would show up.
        const ManeuverManager *rules = ManeuverManager::instance();
        const QJsonObject before = rules->toJson().object();
        // Spies on the model's own dataChanged; argument 2 of each emission is the list of changed
        // roles.
        QSignalSpy spy(&model, &QAbstractItemModel::dataChanged);
        // A negative number selects setData. Otherwise editRule runs on that rule number, and its
        // empty returned string means accepted while a non-empty one carries the refusal.
        if (number < 0)
            QCOMPARE(model.setData(model.index(0), value, role), accepted);
        else
            QCOMPARE(model.editRule(model.index(0), role, number, value.toString()).isEmpty(), accepted);
        QCOMPARE(spy.count(), accepted ? 1 : 0);
        if (accepted)
            QCOMPARE(spy.first().at(2).value<QList<int>>(), changed);
        if (!accepted)
            QCOMPARE(rules->toJson().object(), before);

        // Maneuver 0 is read back from the manager, so the checks see the stored object and not
        // only the row's data.
        const Maneuver *maneuver = rules->getManeuver(0);
        if (check == "enabled")
            QVERIFY(!maneuver->isDisabled() && !model.index(0).data(261).toBool());
        else if (check == "disabled")
            QVERIFY(maneuver->isDisabled());
        else if (check == "and")
            QVERIFY(maneuver->isAnd());
        else if (check == "described")
            QVERIFY(maneuver->getDescription() == "Stairs" && maneuver->isAnd());
        else if (check == "count 3")
            QCOMPARE(rules->getCause(0)->getCounter(), 3);
        else if (check == "delay 9")
            QCOMPARE(rules->getEffect(0)->getDelay(), 9);

        // The same value again is written again.
        if (accepted) {
            // A repeated accepted value is written and announced again, so the spy reaches 2. In
            // everyChangeTellsOnce, by contrast, the manager's own signal stays silent for a
            // switch set to its current value.
            QVERIFY(model.setData(model.index(0), value, role));
            QCOMPARE(spy.count(), 2);
        }
    }

    // Every change of the rules, whichever way it comes, tells the installation once that it
    // is unsaved; a refused or unchanged write tells nothing and leaves the tables as they were.
    // Rows 0 and 1: maneuvers 0 (cause device 1, effect device 2) and 1 (device 3, device 4).
    void everyChangeTellsOnce_data()
    {
        // setup runs before updateModel and the snapshot; step is the change being measured;
        // notices is how often the manager's dataChanged must fire during step.
        QTest::addColumn<RuleStep>("setup");
        QTest::addColumn<RuleStep>("step");
        QTest::addColumn<int>("notices");

        // Rows that need no preparation pass this no-op as their setup.
        const RuleStep none = [](ManeuverModel &) {};
        // Builds the object addCauses and addEffects take, keyed "0", "1" and so on by position in
        // the list.
        const auto dropped = [](const QStringList &sources) {
            QJsonObject object;
            for (int i = 0; i < sources.size(); ++i)
                object.insert(QString::number(i), QJsonObject{{"source", sources.at(i)}});
            return object;
        };
        ManeuverManager *rules = ManeuverManager::instance();
        // These are the records of maneuver 0's cause and effect as the body creates them, so
        // editing them back in is a write that changes nothing.
        const QString cause0 = R"({"cause_id":0,"man_id":0,"cnt":1,"evt":[1,1],"remote":0,"flags":0,"dev":[0,1]})";
        const QString effect0 = R"({"effect_id":0,"man_id":0,"dly":0,"cmd":16777216,"dev":[0,2]})";

        QTest::newRow("cause dropped on a held maneuver's row") << none << RuleStep([=](ManeuverModel &m) {
            QVERIFY(m.addCauses(m.index(0), dropped({device(3)})));
        }) << 1;
        // Two rules dropped in one call still give a single notice, not one per rule.
        QTest::newRow("two causes dropped") << none << RuleStep([=](ManeuverModel &m) {
            QVERIFY(m.addCauses(m.index(0), dropped({device(3), device(4)})));
        }) << 1;
        QTest::newRow("two effects dropped") << none << RuleStep([=](ManeuverModel &m) {
            QVERIFY(m.addEffects(m.index(1), dropped({device(1), device(2)})));
        }) << 1;
        // The new maneuver takes id 2 after rows 0 and 1. Storing it with four rules still counts
        // as one notice.
        QTest::newRow("new maneuver with its causes and effects") << none << RuleStep([](ManeuverModel &m) {
            QCOMPARE(m.addManeuver(newManeuver(1, 1, {device(1), device(2)}, {device(3), device(4)})), 2);
        }) << 1;
        QTest::newRow("enabled switch turned off") << none << RuleStep([](ManeuverModel &m) {
            QVERIFY(m.setData(m.index(0), true, ManeuverModel::IS_DISABLED_ROLE));
            QVERIFY(ManeuverManager::instance()->getManeuver(0)->isDisabled());
        }) << 1;
        QTest::newRow("or/and switch turned to and") << none << RuleStep([](ManeuverModel &m) {
            QVERIFY(m.setData(m.index(0), true, ManeuverModel::IS_AND_ROLE));
            QVERIFY(ManeuverManager::instance()->getManeuver(0)->isAnd());
        }) << 1;
        QTest::newRow("maneuver edited") << none << RuleStep([](ManeuverModel &m) {
            QVERIFY(m.setData(m.index(0), R"({"id":0,"txt":"Stairs","flags":1,"type":1})", ManeuverModel::MANEUVER_ROLE));
        }) << 1;
        QTest::newRow("cause edited") << none << RuleStep([](ManeuverModel &m) {
            QCOMPARE(m.editRule(m.index(0), ManeuverModel::CAUSES_ROLE, 0,
                                R"({"cause_id":0,"man_id":0,"cnt":3,"evt":[1,1],"remote":0,"flags":0,"dev":[0,1]})"),
                     QString());
        }) << 1;
        QTest::newRow("effect edited") << none << RuleStep([](ManeuverModel &m) {
            QVERIFY(m.updateEffect(QJsonObject{{"effect_id", 0}, {"man_id", 0}, {"dly", 9}, {"cmd", 1 << 24},
                                               {"dev", QJsonArray{0, 2}}}));
        }) << 1;
        QTest::newRow("cause removed") << none << RuleStep([](ManeuverModel &m) { QVERIFY(m.removeCause(m.index(0), 0)); }) << 1;
        QTest::newRow("effect removed") << none << RuleStep([](ManeuverModel &m) { QVERIFY(m.removeEffect(m.index(0), 0)); }) << 1;
        // The removal takes maneuver 0's cause with it, leaving only maneuver 1's cause in the
        // table.
        QTest::newRow("maneuver removed with its rules") << none << RuleStep([](ManeuverModel &m) {
            QVERIFY(m.removeManeuver(m.index(0)));
            QCOMPARE(ManeuverManager::instance()->getCausesCount(), 1);
        }) << 1;
        // The setup deletes devices 3 and 4 from the element store, leaving maneuver 1's cause and
        // effect naming nothing. autoClean then returns 3: those two rules and the maneuver they
        // leave empty.
        QTest::newRow("clean-up of rules and the maneuver they leave empty") << RuleStep([](ManeuverModel &) {
            EntityManager *store = EntityManager::instance();
            QVERIFY(store->removeEntity(store->getEntity(device(3)), false, false));
            QVERIFY(store->removeEntity(store->getEntity(device(4)), false, false));
        }) << RuleStep([](ManeuverModel &m) { QCOMPARE(m.autoClean(), 3); }) << 1;
        // Every id in the two lists is stored here, unlike the {99} lists of the "removal of what
        // is not stored" row.
        QTest::newRow("rules of deleted elements removed") << none << RuleStep([rules](ManeuverModel &) {
            rules->removeRules({{0, 1}, {1}});
        }) << 1;
        // followMove returns 1 because only maneuver 0's cause names device 1.
        QTest::newRow("rules follow a moved device") << none << RuleStep([rules](ManeuverModel &) {
            QCOMPARE(rules->followMove(device(1), device(9)), 1);
        }) << 1;
        // The panel change is not written by toJson, so it shows up only in the "placed on" column
        // that the body adds to the snapshot.
        QTest::newRow("rules placed on another panel") << none << RuleStep([rules](ManeuverModel &) {
            QVERIFY(rules->placeRules(1) > 0);
        }) << 1;
        // The setup adds maneuver 7 behind the model, giving ids 0, 1 and 7. Renumbering moves
        // only 7, to 2, and returns 1.
        QTest::newRow("maneuvers renumbered") << RuleStep([rules](ManeuverModel &) {
            QVERIFY(rules->addManeuver(new Maneuver(7, 1, QString(), 1, Maneuver::Or)));
        }) << RuleStep([rules](ManeuverModel &) { QCOMPARE(rules->renumberManeuvers(), 1); }) << 1;
        QTest::newRow("rules cleared") << none << RuleStep([rules](ManeuverModel &) { rules->clear(); }) << 1;
        // The outer batch holds a cause add. The inner part adds and removes effect 9 and is
        // rolled back. The run gives one notice and leaves tables that differ by the kept cause 9.
        QTest::newRow("batch with a part rolled back") << none << RuleStep([=](ManeuverModel &) {
            const ManeuverManager::ChangeBatch batch(rules);
            QVERIFY(rules->addCause(new Cause(9, 0, {1, 1}, EntitySource(device(3)).toList(true), 1, 0)));
            ManeuverManager::ChangeBatch part(rules);
            QVERIFY(rules->addEffect(new Effect(9, 0, EntitySource(device(4)).toList(true), 1 << 24, 0)));
            QVERIFY(rules->removeEffect(9));
            part.rollBack();
        }) << 1;

        // Both switches start off in these rows, so writing false is accepted by setData but
        // changes nothing, and the manager stays silent.
        QTest::newRow("enabled switch to its own value") << none << RuleStep([](ManeuverModel &m) {
            QVERIFY(m.setData(m.index(0), false, ManeuverModel::IS_DISABLED_ROLE));
        }) << 0;
        QTest::newRow("or/and switch to its own value") << none << RuleStep([](ManeuverModel &m) {
            QVERIFY(m.setData(m.index(0), false, ManeuverModel::IS_AND_ROLE));
        }) << 0;
        // Row 5 does not exist, so the switch write is refused.
        QTest::newRow("switch of a row with no maneuver") << none << RuleStep([](ManeuverModel &m) {
            QVERIFY(!m.setData(m.index(5), true, ManeuverModel::IS_AND_ROLE));
        }) << 0;
        // The source with address 0 refuses the whole drop, including device 3 listed before it.
        QTest::newRow("causes dropped with one refused") << none << RuleStep([=](ManeuverModel &m) {
            QVERIFY(!m.addCauses(m.index(0), dropped({device(3), QStringLiteral("1,0,0,0")})));
        }) << 0;
        QTest::newRow("causes dropped on no row") << none << RuleStep([=](ManeuverModel &m) {
            QVERIFY(!m.addCauses(QModelIndex(), dropped({device(3)})));
        }) << 0;
        // The effect source with address 0 makes the whole maneuver refused with RuleNotKept, so
        // its cause on device 1 is not stored either.
        QTest::newRow("new maneuver refused") << none << RuleStep([](ManeuverModel &m) {
            QCOMPARE(m.addManeuver(newManeuver(1, 1, {device(1)}, {QStringLiteral("1,0,0,0")})),
                     int(ManeuverModel::RuleNotKept));
        }) << 0;
        QTest::newRow("edits that change nothing") << none << RuleStep([=](ManeuverModel &m) {
            QCOMPARE(m.editRule(m.index(0), ManeuverModel::CAUSES_ROLE, 0, cause0), QString());
            QCOMPARE(m.editRule(m.index(0), ManeuverModel::EFFECTS_ROLE, 0, effect0), QString());
        }) << 0;
        // The text is not JSON, so editRule returns a non-empty refusal.
        QTest::newRow("edit refused") << none << RuleStep([](ManeuverModel &m) {
            QVERIFY(!m.editRule(m.index(0), ManeuverModel::CAUSES_ROLE, 0, QStringLiteral("{id:")).isEmpty());
        }) << 0;
        // Every call names an id, row or number that is absent. removeRules returns nothing to
        // check, so only the silence and the unchanged tables show the result.
        QTest::newRow("removal of what is not stored") << none << RuleStep([rules](ManeuverModel &m) {
            QVERIFY(!m.removeCause(m.index(0), 99));
            QVERIFY(!m.removeEffect(m.index(0), 99));
            QVERIFY(!m.removeManeuver(m.index(5)));
            QVERIFY(!rules->removeManeuver(99));
            rules->removeRules({{99}, {99}});
        }) << 0;
        // In the start state none of these has work to do: device 5 names no rule and
        // placeRules(0) has nothing to move, so each returns 0.
        QTest::newRow("nothing to clean, renumber, follow or place")
            << none << RuleStep([rules](ManeuverModel &m) {
                   QCOMPARE(m.autoClean(), 0);
                   QCOMPARE(rules->renumberManeuvers(), 0);
                   QCOMPARE(rules->followMove(device(5), device(9)), 0);
                   QCOMPARE(rules->placeRules(0), 0);
               }) << 0;
        // Each object reuses a taken id: cause 0, effect 0 or maneuver 1. Ownership stays with the
        // unique_ptr, which deletes each object when the lambda ends.
        QTest::newRow("adds refused") << none << RuleStep([rules](ManeuverModel &) {
            auto cause = std::make_unique<Cause>(0, 0, QList<int>{1, 1}, EntitySource(device(3)).toList(true), 1, 0);
            QVERIFY(!rules->addCause(cause.get()));
            auto effect = std::make_unique<Effect>(0, 0, EntitySource(device(3)).toList(true), 1 << 24, 0);
            QVERIFY(!rules->addEffect(effect.get()));
            auto maneuver = std::make_unique<Maneuver>(1, 1, QString(), 1, Maneuver::Or);
            QVERIFY(!rules->addManeuver(maneuver.get()));
        }) << 0;
        // An incident on device 1 starts a run; QTRY_COMPARE spins the event loop until finished
        // fires, and resetSimulation ends the run. Neither step may count as a rule change.
        QTest::newRow("a simulation run") << none << RuleStep([](ManeuverModel &) {
            IncidentManager *list = IncidentManager::instance();
            list->append(new Incident(EntitySource(device(1)), Cause::Alarm, Cause::AnyAlarm, false, true));
            QSignalSpy finished(list, &IncidentManager::finished);
            list->start();
            QTRY_COMPARE(finished.count(), 1);
            ManeuverManager::instance()->resetSimulation();
        }) << 0;
    }

    void everyChangeTellsOnce()
    {
        QFETCH(RuleStep, setup);
        QFETCH(RuleStep, step);
        QFETCH(int, notices);
        ManeuverManager *rules = ManeuverManager::instance();
        ManeuverModel model;
        QCOMPARE(model.addManeuver(newManeuver(1, 1, {device(1)}, {device(2)})), 0);
        QCOMPARE(model.addManeuver(newManeuver(1, 1, {device(3)}, {device(4)})), 1);
        // A failed QVERIFY or QCOMPARE inside a lambda returns only from that lambda, so the body
        // checks currentTestFailed to stop there.
        setup(model);
        if (QTest::currentTestFailed())
            return;
        // updateModel runs after setup so the rows include anything the setup added behind the
        // model's back.
        model.updateModel();
        // The node a save writes, and the panel each maneuver is placed on, which it does not.
        const auto tables = [rules] {
            QJsonObject node = rules->toJson().object();
            QJsonArray panels;
            for (const Maneuver *maneuver : rules->getManeuvers())
                panels.append(maneuver->getPanel());
            node.insert("placed on", panels);
            return node;
        };
        const QJsonObject before = tables();
        // This spies on the manager's dataChanged, the unsaved notice, not the model's signal of
        // the same name.
        QSignalSpy changed(rules, &ManeuverManager::dataChanged);
        step(model);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(changed.count(), notices);
        // A silent step must leave identical tables, and a notice must come with tables that
        // actually differ.
        if (notices == 0)
            QCOMPARE(tables(), before);
        else
            QVERIFY(tables() != before);
    }

    void addManeuverLimits_data()
    {
        QTest::addColumn<int>("storedCauses");
        QTest::addColumn<int>("listedCauses");
        QTest::addColumn<int>("storedEffects");
        QTest::addColumn<int>("listedEffects");
        QTest::addColumn<int>("storedManeuvers");
        QTest::addColumn<int>("expected");

        // Worked limits: 4090 stored plus 6 listed is 4096 causes and is accepted with id 1; 4090
        // plus 10 gives -2; 4095 plus 2 effects gives -3; 4096 stored maneuvers gives -1. Each
        // table therefore takes 4096 entries at most.
        QTest::newRow("fits exactly") << 4090 << 6 << 0 << 1 << 0 << 1;
        QTest::newRow("too many causes") << 4090 << 10 << 0 << 1 << 0 << -2;
        QTest::newRow("too many effects") << 0 << 1 << 4095 << 2 << 0 << -3;
        QTest::newRow("no maneuver number left") << 0 << 1 << 0 << 1 << 4096 << -1;
    }

    void addManeuverLimits()
    {
        QFETCH(int, storedCauses);
        QFETCH(int, listedCauses);
        QFETCH(int, storedEffects);
        QFETCH(int, listedEffects);
        QFETCH(int, storedManeuvers);
        QFETCH(int, expected);
        ManeuverManager *rules = ManeuverManager::instance();
        // The holder is maneuver 0 and keeps every stored rule. The maneuver loop starts at 1
        // because the holder already counts toward storedManeuvers.
        const int holder = addManeuver();
        for (int i = 0; i < storedCauses; ++i)
            addCause(holder, device(1), 1, 1);
        for (int i = 0; i < storedEffects; ++i)
            addEffect(holder, device(2));
        for (int i = 1; i < storedManeuvers; ++i)
            addManeuver();
        ManeuverModel model;
        QStringList causes, effects;
        for (int i = 0; i < listedCauses; ++i)
            causes << device(3);
        for (int i = 0; i < listedEffects; ++i)
            effects << device(4);
        const int before = rules->getManeuversCount();
        const int result = model.addManeuver(newManeuver(1, 1, causes, effects));
        QCOMPARE(result, expected);
        // errorToString returns a non-empty text for every result here, including the success id
        // 1.
        QCOMPARE(model.errorToString(ManeuverModel::ErrorCodes(result)).isEmpty(), false);
        // A refused maneuver leaves every table at its prior size and adds no row; on success the
        // causes reach exactly 4096 and a second row appears.
        if (result < 0) {
            QCOMPARE(rules->getManeuversCount(), before);
            QCOMPARE(rules->getCausesCount(), storedCauses);
            QCOMPARE(rules->getEffectsCount(), storedEffects);
            QCOMPARE(model.rowCount(), before);
        } else {
            QCOMPARE(rules->getCausesCount(), 4096);
            QCOMPARE(model.getCausesCounter(), 4096);
            QCOMPARE(model.rowCount(), 2);
        }
    }

    void errorTexts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // Codes -1 to -5 have fixed texts, and -7 falls back to the unknown-code text carrying its
        // number. The panel named by -5 depends on the installation, as refusalNamesTheRulesPanel
        // shows.
        QTest::newRow("-1") << -1 << "Error creating maneuver: maximum maneuvers reached";
        QTest::newRow("-2") << -2 << "Error creating cause: maximum causes reached";
        QTest::newRow("-3") << -3 << "Error creating effect: maximum effects reached";
        QTest::newRow("-4") << -4 << "Error creating cause and effect: maximum reached";
        QTest::newRow("-5") << -5 << "Error creating effect: a maneuver can act only on elements of its own panel, panel 1";
        QTest::newRow("-7") << -7 << "Unknown error code: -7";
    }

    void errorTexts()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        ManeuverModel model;
        QCOMPARE(model.errorToString(ManeuverModel::ErrorCodes(code)), text);
    }

    void refusalNamesTheRulesPanel_data()
    {
        // Panel indexes are 0-based while the text is 1-based. With several panels, the first
        // listed panel is the one named.
        QTest::addColumn<QList<int>>("panels"); // of the installation, 0-based
        QTest::addColumn<QString>("named");
        QTest::newRow("panel 1") << QList<int>{0} << "panel 1";
        QTest::newRow("panel 2 alone") << QList<int>{1} << "panel 2";
        QTest::newRow("panels 2 and 3") << QList<int>{1, 2} << "panel 2";
    }

    // An effect on a panel the rules do not belong to is refused naming the panel they do.
    void refusalNamesTheRulesPanel()
    {
        QFETCH(QList<int>, panels);
        QFETCH(QString, named);
        EntityManager *store = EntityManager::instance();
        // Clearing the store leaves only the panels each row creates.
        store->clear();
        for (int panel : panels)
            QVERIFY(store->addEntity(new Panel(panel, QStringLiteral("P"), 1), true));
        ManeuverModel model;
        // The effect's source has panel index 3, which no row creates, so the new maneuver is
        // refused as EffectOnOtherPanel.
        QCOMPARE(model.addManeuver(newManeuver(1, 1, {}, {QStringLiteral("1,3,0,1")})),
                 int(ManeuverModel::EffectOnOtherPanel));
        QCOMPARE(model.errorToString(ManeuverModel::EffectOnOtherPanel),
                 QStringLiteral("Error creating effect: a maneuver can act only on elements of its own panel, ") + named);
    }

    void addingAndRemovingRules()
    {
        ManeuverModel model;
        // Type 7 does not read back as an and maneuver, unlike type 2 in rolesOfARow.
        const int orId = model.addManeuver(newManeuver(7, 1, {device(1)}, {}));
        QVERIFY(!ManeuverManager::instance()->getManeuver(orId)->isAnd());
        const QModelIndex row = model.index(0);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy causesCounter(&model, &ManeuverModel::causesCounterChanged);

        const QJsonObject two{{"a", QJsonObject{{"source", device(2)}}}, {"b", QJsonObject{{"source", device(3)}}}};
        // Dropping two causes raises the counter from 1 to 3 with one causesCounterChanged. The
        // single dataChanged names only 259, unlike a cause edit, which also names 258.
        QVERIFY(model.addCauses(row, two));
        QCOMPARE(model.getCausesCounter(), 3);
        QCOMPARE(causesCounter.count(), 1);
        QCOMPARE(changed.last().at(2).value<QList<int>>(), QList<int>{259});
        QVERIFY(model.addEffects(row, QJsonObject{{"a", QJsonObject{{"source", device(4)}}}}));
        QCOMPARE(model.getEffectsCounter(), 1);
        // getEffect reads by effect id. The effect's man_id is the row's maneuver and it has no
        // "extra" key, while an unknown id gives an empty object.
        const QJsonObject effect = model.getEffect(0);
        QCOMPARE(effect.value("man_id").toInt(), orId);
        QVERIFY(!effect.contains("extra"));
        QVERIFY(model.getEffect(99).isEmpty());

        // Without a maneuver behind the index nothing may land on maneuver 0.
        QVERIFY(!model.addCauses(QModelIndex(), two));
        QVERIFY(!model.addEffects(model.index(5), two));
        QCOMPARE(ManeuverManager::instance()->getCausesCount(), 3);
        QCOMPARE(ManeuverManager::instance()->getEffectsCount(), 1);

        // updateEffect takes the whole record back, here with only dly changed from 0 to 30.
        QJsonObject slower = effect;
        slower.insert("dly", 30);
        QVERIFY(model.updateEffect(slower));
        QCOMPARE(ManeuverManager::instance()->getEffect(0)->getDelay(), 30);

        // The first removal of cause 1 takes the counter to 2; the second call fails because the
        // cause is gone.
        QVERIFY(model.removeCause(row, 1));
        QVERIFY(!model.removeCause(row, 1));
        QCOMPARE(model.getCausesCounter(), 2);
        QVERIFY(model.removeEffect(row, 0));
        QCOMPARE(model.getEffectsCounter(), 0);
        QCOMPARE(row.data(ManeuverModel::EFFECTS_ROLE).toJsonObject().value("effects").toArray().size(), 0);

        // An invalid index is refused. The real removal below then takes the two remaining causes
        // with it and fires counterChanged once.
        QVERIFY(!model.removeManeuver(QModelIndex()));
        QSignalSpy counter(&model, &ManeuverModel::counterChanged);
        QVERIFY(model.removeManeuver(row));
        QCOMPARE(counter.count(), 1);
        QCOMPARE(model.getCausesCounter(), 0);
    }

    // Rules made from elements of two panels, in a new maneuver or dropped on its row: a cause
    // on another panel becomes a remote cause of that panel, an effect there is refused, and
    // what is stored is saved and reopened naming the same element.
    void ruleKeepsThePanelOfItsElement_data()
    {
        // Worked cases: cause "1,1,0,2" is saved with remote 1 and dev [0,2]; zone cause "2,3,1"
        // with remote 3 and zone 1; area "3,1" with area 1 and remote 0. Effects take only
        // "1,0,0,2" and the area. Records carry no cause_id or effect_id because they are saved
        // under their id key.
        QTest::addColumn<bool>("appended"); // dropped on an existing row, else a new maneuver
        QTest::addColumn<bool>("isCause");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("record"); // the saved record; empty when refused
        const struct {
            bool isCause;
            const char *source;
            const char *record;
        } cases[] = {
            {true, "1,0,0,2", R"({"cnt":1,"dev":[0,2],"evt":[1,1],"flags":0,"man_id":0,"remote":0})"},
            {true, "1,1,0,2", R"({"cnt":1,"dev":[0,2],"evt":[1,1],"flags":0,"man_id":0,"remote":1})"},
            {true, "2,3,1", R"({"cnt":1,"evt":[1,1],"flags":0,"man_id":0,"remote":3,"zone":1})"},
            {true, "3,1", R"({"area":1,"cnt":1,"evt":[1,1],"flags":0,"man_id":0,"remote":0})"},
            {false, "1,0,0,2", R"({"cmd":16777216,"dev":[0,2],"dly":0,"man_id":0})"},
            {false, "3,1", R"({"area":1,"cmd":16777216,"dly":0,"man_id":0})"},
            {false, "1,1,0,2", ""},
            {false, "2,3,1", ""},
        };
        // Each of the eight cases runs twice, once as part of a new maneuver and once dropped on
        // an existing empty one, giving sixteen rows.
        for (bool appended : {false, true}) {
            for (const auto &c : cases) {
                QTest::addRow("%s %s %s", appended ? "dropped" : "new", c.isCause ? "cause" : "effect", c.source)
                    << appended << c.isCause << QString::fromLatin1(c.source) << QString::fromLatin1(c.record);
            }
        }
    }

    void ruleKeepsThePanelOfItsElement()
    {
        QFETCH(bool, appended);
        QFETCH(bool, isCause);
        QFETCH(QString, source);
        QFETCH(QString, record);
        ManeuverManager *rules = ManeuverManager::instance();
        ManeuverModel model;
        const QStringList list{source};
        bool stored = false;
        int error = 0;
        if (appended) {
            QCOMPARE(model.addManeuver(newManeuver(1, 1, {}, {})), 0);
            const QJsonObject dropped{{"0", QJsonObject{{"source", source}}}};
            stored = isCause ? model.addCauses(model.index(0), dropped) : model.addEffects(model.index(0), dropped);
            // addCauses and addEffects return only a bool, so the refusal code comes from
            // lastAddError.
            error = stored ? 0 : model.lastAddError();
        } else {
            const int result = model.addManeuver(newManeuver(1, 1, isCause ? list : QStringList(),
                                                             isCause ? QStringList() : list));
            stored = result >= 0;
            error = stored ? 0 : result;
        }
        QCOMPARE(stored, !record.isEmpty());
        if (!stored) {
            QCOMPARE(error, int(ManeuverModel::EffectOnOtherPanel));
            QCOMPARE(rules->getEffectsCount(), 0);
            // A new maneuver is refused whole; a row keeps its maneuver.
            QCOMPARE(model.rowCount(), appended ? 1 : 0);
            return;
        }
        const QJsonObject node = rules->toJson().object();
        // The saved records are keyed by id string; the rule gets "0" because the tables start
        // empty.
        const QJsonObject saved = node.value(isCause ? "causes" : "effects").toObject().value("0").toObject();
        QCOMPARE(compact(saved), record);

        // The node is fed back wrapped as panels, then "0", then maneuvers. A cause's source
        // string must survive the round trip exactly, while for effects only the count is checked.
        QVERIFY(rules->fromJson(QJsonObject{{"panels", QJsonObject{{"0", QJsonObject{{"maneuvers", node}}}}}}));
        if (isCause)
            QCOMPARE(rules->getCause(0)->getSource().toString(), source);
        else
            QCOMPARE(rules->getEffectsCount(), 1);
    }

    void droppedRulesAreStoredAllOrNone_data()
    {
        QTest::addColumn<bool>("causes");
        QTest::addColumn<int>("stored"); // rules of that kind already in the tables
        QTest::addColumn<QStringList>("dropped");
        QTest::addColumn<int>("refusal"); // 0: all of them are stored
        QTest::addColumn<QString>("named"); // in the refusal's text

        const QStringList three{device(2), device(3), device(4)};
        const QString otherPanel = QStringLiteral("1,1,0,2"); // device 2 of loop 0 on panel 2
        // Worked limits: 4093 stored plus 3 dropped is exactly 4096 and fills the table; 4094 plus
        // 3 is 4097, one past, so the whole drop is refused. An effect on panel 2 refuses the drop
        // wherever it sits in the list, while a cause there is stored as remote.
        QTest::newRow("effects, all accepted") << false << 9 << QStringList{device(2), device(3)} << 0 << QString();
        QTest::newRow("effects, the middle one on another panel")
            << false << 9 << QStringList{device(2), otherPanel, device(3)} << int(ManeuverModel::EffectOnOtherPanel)
            << "own panel, panel 1";
        QTest::newRow("effects, the last one on another panel")
            << false << 9 << QStringList{device(2), device(3), otherPanel} << int(ManeuverModel::EffectOnOtherPanel)
            << "own panel, panel 1";
        QTest::newRow("effects, filling the table") << false << 4093 << three << 0 << QString();
        QTest::newRow("effects, one past the table") << false << 4094 << three << int(ManeuverModel::NoEffectFreeIndex)
                                                     << "maximum effects reached";
        QTest::newRow("causes, all accepted, one remote") << true << 9 << QStringList{device(2), otherPanel} << 0
                                                          << QString();
        QTest::newRow("causes, filling the table") << true << 4093 << three << 0 << QString();
        QTest::newRow("causes, one past the table") << true << 4094 << three << int(ManeuverModel::NoCauseFreeIndex)
                                                    << "maximum causes reached";
    }

    // Elements dropped on a maneuver's row become its causes or effects all together, or, when
    // one of them is refused, none of them, and the refusal says why.
    void droppedRulesAreStoredAllOrNone()
    {
        QFETCH(bool, causes);
        QFETCH(int, stored);
        QFETCH(QStringList, dropped);
        QFETCH(int, refusal);
        QFETCH(QString, named);
        ManeuverManager *rules = ManeuverManager::instance();
        // The holder is maneuver 0, the row every drop lands on through model.index(0).
        const int holder = addManeuver();
        for (int i = 0; i < stored; ++i) {
            if (causes)
                addCause(holder, device(1), 1, 1);
            else
                addEffect(holder, device(1));
        }
        ManeuverModel model;
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // The counter spy follows the kind being dropped, so one spy serves both branches.
        QSignalSpy counter(&model, causes ? &ManeuverModel::causesCounterChanged : &ManeuverModel::effectsCounterChanged);
        QJsonObject object;
        for (int i = 0; i < dropped.size(); ++i)
            object.insert(QString::number(i), QJsonObject{{"source", dropped.at(i)}});

        const bool answer = causes ? model.addCauses(model.index(0), object) : model.addEffects(model.index(0), object);
        const int count = causes ? rules->getCausesCount() : rules->getEffectsCount();
        const int shown = causes ? model.getCausesCounter() : model.getEffectsCounter();
        if (refusal == 0) {
            QVERIFY(answer);
            QCOMPARE(count, stored + dropped.size());
            QCOMPARE(shown, stored + dropped.size());
            QCOMPARE(counter.count(), 1);
            QCOMPARE(changed.count(), 1);
            // An accepted drop is announced by one dataChanged that names only the rule role, 259
            // or 260.
            QCOMPARE(changed.last().at(2).value<QList<int>>(), QList<int>{causes ? 259 : 260});
            return;
        }
        QVERIFY(!answer);
        QCOMPARE(count, stored);
        QCOMPARE(shown, stored);
        QCOMPARE(counter.count(), 0);
        QCOMPARE(changed.count(), 0);
        // On refusal the code and its text come from the same lastAddError, and the text must
        // carry the expected phrase.
        QCOMPARE(model.lastAddError(), refusal);
        const QString text = model.errorToString(ManeuverModel::ErrorCodes(model.lastAddError()));
        QVERIFY2(text.contains(named), qPrintable(text));
    }

    // The bridge entries that make rules (a new maneuver, elements dropped on a row) refuse what
    // a save would write and an open refuse, naming the rule, and change nothing.
    void bridgeEntriesRefuseWhatTheOpenRefuses_data()
    {
        QTest::addColumn<int>("entry"); // 0: new maneuver, 1: causes dropped on a row, 2: effects dropped
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("reason"); // empty: stored

        const struct {
            const char *what;
            QString element;
            const char *reason;
        } elements[] = {
            {"the installation", EntitySource(Defines::FACILITY, 0).toString(), "it names no element"},
            {"a composite device", EntitySource(Defines::COMPOSITE_DEVICE, 1, 0, 0).toString(), "it names no element"},
            {"no element", QString(), "it names no element"},
            {"device 0", QStringLiteral("1,0,0,0"), "device 0 is outside 1 to 250"},
            {"device 251", QStringLiteral("1,0,0,251"), "device 251 is outside 1 to 250"},
            {"zone 1001", QStringLiteral("2,0,1000"), "zone 1001 is outside 1 to 1000"},
            {"area 251", QStringLiteral("3,250"), "area 251 is outside 1 to 250"},
            {"device 250", QStringLiteral("1,0,0,250"), ""},
            {"zone 1000", QStringLiteral("2,0,999"), ""},
        };
        const char *entries[] = {"new maneuver", "dropped causes", "dropped effects"};
        // Three entries times nine elements give twenty-seven rows.
        for (int entry = 0; entry < 3; ++entry) {
            for (const auto &e : elements)
                QTest::addRow("%s, %s", entries[entry], e.what) << entry << e.element << QString::fromLatin1(e.reason);
        }
    }

    void bridgeEntriesRefuseWhatTheOpenRefuses()
    {
        QFETCH(int, entry);
        QFETCH(QString, element);
        QFETCH(QString, reason);
        ManeuverManager *rules = ManeuverManager::instance();
        ManeuverModel model;
        // A maneuver with one cause and one effect already, the row elements are dropped on.
        QCOMPARE(model.addManeuver(newManeuver(1, 1, {device(1)}, {device(2)})), 0);
        const QJsonObject before = rules->toJson().object();
        QSignalSpy changed(rules, &ManeuverManager::dataChanged);
        QSignalSpy rows(&model, &QAbstractItemModel::rowsInserted);

        int error = 0;
        // Device 3 comes before the tested element, so an all-or-nothing refusal must also leave
        // device 3 unstored.
        const QJsonObject dropped{{"0", QJsonObject{{"source", device(3)}}}, {"1", QJsonObject{{"source", element}}}};
        if (entry == 0) {
            // The element is placed in both lists. Causes are refused first, which is why a new
            // maneuver's refusal text starts with "Cause ".
            const int result = model.addManeuver(newManeuver(1, 1, {device(3), element}, {device(4), element}));
            error = result < 0 ? result : 0;
        } else if (entry == 1) {
            error = model.addCauses(model.index(0), dropped) ? 0 : model.lastAddError();
        } else {
            error = model.addEffects(model.index(0), dropped) ? 0 : model.lastAddError();
        }
        if (reason.isEmpty()) {
            QCOMPARE(error, 0);
            // What was stored, a save writes and an open takes back whole.
            const QJsonObject node = rules->toJson().object();
            // An empty rulesFault on the snapshot means the stored tables pass the check an open
            // applies. fromJson followed by toJson must then give the identical node.
            QCOMPARE(ManeuverManager::rulesFault(rules->snapshot()), QString());
            QVERIFY(rules->fromJson(QJsonObject{{"panels", QJsonObject{{"0", QJsonObject{{"maneuvers", node}}}}}}));
            QCOMPARE(rules->toJson().object(), node);
            return;
        }
        // A refusal is always RuleNotKept, and its text reads "<kind> ... cannot be kept:
        // <reason>". The tables, signals, rows and both counters stay as the first maneuver left
        // them.
        QCOMPARE(error, int(ManeuverModel::RuleNotKept));
        const QString text = model.errorToString(ManeuverModel::RuleNotKept);
        QVERIFY2(text.contains(QStringLiteral(" cannot be kept: ") + reason), qPrintable(text));
        QVERIFY2(text.startsWith(entry == 2 ? "Effect " : "Cause "), qPrintable(text));
        QCOMPARE(rules->toJson().object(), before);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(rows.count(), 0);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.getCausesCounter(), 1);
        QCOMPARE(model.getEffectsCounter(), 1);
    }

    void renumberingReloadsTheRows()
    {
        auto *rules = ManeuverManager::instance();
        // Maneuvers 5 and 9 are added straight to the manager, and the model built afterwards
        // shows them in id order.
        QVERIFY(rules->addManeuver(new Maneuver(5, 1, QStringLiteral("five"), 1, Maneuver::Or)));
        QVERIFY(rules->addManeuver(new Maneuver(9, 1, QStringLiteral("nine"), 1, Maneuver::Or)));
        ManeuverModel model;
        QCOMPARE(visibleIds(model), (QList<int>{5, 9}));

        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        rules->renumberManeuvers();
        // The reset may arrive after renumberManeuvers returns, so QTRY_COMPARE polls through the
        // event loop. Afterwards the ids read 0 and 1, and the description "nine" moves with its
        // maneuver to id 1.
        QTRY_COMPARE(reset.count(), 1);
        QCOMPARE(visibleIds(model), (QList<int>{0, 1}));
        QCOMPARE(model.index(1).data(ManeuverModel::ID_ROLE).toInt(), 1);
        QCOMPARE(rules->getManeuver(1)->getDescription(), QStringLiteral("nine"));
    }

    void cleanUpAndTexts()
    {
        ManeuverModel model;
        model.addManeuver(newManeuver(1, 1, {device(9)}, {}));
        // autoClean removes two records here. The row count stays 1 until updateModel reloads,
        // after which the model is empty.
        QCOMPARE(model.autoClean(), 2);
        QCOMPARE(model.rowCount(), 1); // the screen reloads
        model.updateModel();
        QCOMPARE(model.rowCount(), 0);
        // With a subtype, causeEvtToString returns the subtype's text, and without one the type's
        // text. effectEvtToString gives an empty string when its third argument is true.
        QCOMPARE(model.causeEvtToString(Cause::Alarm, 2), QString("MCP"));
        QCOMPARE(model.causeEvtToString(Cause::Alarm), QString("alarm"));
        QCOMPARE(model.effectEvtToString(Effect::ActivateSounders), QString("activate only sounders"));
        QCOMPARE(model.effectEvtToString(Effect::ActivateSounders, 0, true), QString());
    }

    void enumsReachTheScreensUnderTheModelsName_data()
    {
        QTest::addColumn<QByteArray>("enumName");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<int>("value");
        QTest::newRow("cause type") << QByteArray("CauseType") << QByteArray("Alarm") << int(Cause::Alarm);
        QTest::newRow("alarm subtype") << QByteArray("AlarmSubtype") << QByteArray("Smoke") << int(Cause::Smoke);
        QTest::newRow("fault subtype") << QByteArray("FaultSubtype") << QByteArray("Sounder") << int(Cause::Sounder);
        QTest::newRow("tech subtype") << QByteArray("TechSubtype") << QByteArray("Off") << 1;
        QTest::newRow("effect type") << QByteArray("EffectType") << QByteArray("ActivateAll") << int(Effect::ActivateAll);
        QTest::newRow("advanced type") << QByteArray("AdvType") << QByteArray("Sounder") << int(Effect::Sounder);
        QTest::newRow("maneuver type") << QByteArray("ManType") << QByteArray("Or") << int(Maneuver::Or);
        QTest::newRow("error code") << QByteArray("ErrorCodes") << QByteArray("NoCauseEffectFreeIndex") << -4;
    }

    void enumsReachTheScreensUnderTheModelsName()
    {
        QFETCH(QByteArray, enumName);
        QFETCH(QByteArray, key);
        QFETCH(int, value);
        // The screens look enums up by name on ManeuverModel's meta-object, so Cause, Effect and
        // Maneuver enums must be registered there with the values of their own classes.
        const QMetaObject &meta = ManeuverModel::staticMetaObject;
        const int index = meta.indexOfEnumerator(enumName.constData());
        QVERIFY(index >= 0);
        bool ok = false;
        QCOMPARE(meta.enumerator(index).keyToValue(key.constData(), &ok), value);
        QVERIFY(ok);
    }

    void filter_data()
    {
        QTest::addColumn<QStringList>("causes");
        QTest::addColumn<QStringList>("effects");
        QTest::addColumn<int>("logic");
        QTest::addColumn<QList<int>>("expected");

        const QString d1 = device(1), d2 = device(2), d3 = device(3);
        // Logic 0 shows a row matching either filter, and 1 requires both. Maneuvers 0 to 2 pair
        // causes and effects on devices 1 to 3; maneuver 3 has a cause on "1,1,0,1"; maneuver 4 is
        // on panel 1.
        QTest::newRow("no filter") << QStringList{} << QStringList{} << 0 << QList<int>{0, 1, 2, 3, 4};
        QTest::newRow("cause, own panel only") << QStringList{d1} << QStringList{} << 0 << QList<int>{0, 1};
        QTest::newRow("cause in a remote panel") << QStringList{"1,1,0,1"} << QStringList{} << 0 << QList<int>{3};
        QTest::newRow("effect") << QStringList{} << QStringList{d2} << 0 << QList<int>{0, 2};
        QTest::newRow("both, or") << QStringList{d1} << QStringList{d2} << 0 << QList<int>{0, 1, 2};
        QTest::newRow("both, and") << QStringList{d1} << QStringList{d2} << 1 << QList<int>{0};
        QTest::newRow("and, nothing") << QStringList{d3} << QStringList{d3} << 1 << QList<int>{};
        QTest::newRow("or, either") << QStringList{d3} << QStringList{d3} << 0 << QList<int>{1, 2};
        QTest::newRow("several sources") << QStringList{d3, "1,1,0,1"} << QStringList{} << 0 << QList<int>{2, 3};
        // Maneuver 4 (panel 1): a cause stored with panel 1 and remote 0 (its maneuver's own
        // panel), an area cause, and an effect stored with panel 0.
        QTest::newRow("local cause in its maneuver's panel") << QStringList{"1,1,0,5"} << QStringList{} << 0 << QList<int>{4};
        QTest::newRow("local cause not in panel 1") << QStringList{"1,0,0,5"} << QStringList{} << 0 << QList<int>{};
        QTest::newRow("area, no panel") << QStringList{"3,2"} << QStringList{} << 0 << QList<int>{4};
        QTest::newRow("effect in its maneuver's panel") << QStringList{} << QStringList{"1,1,0,6"} << 0 << QList<int>{4};
        QTest::newRow("effect not by its stored panel") << QStringList{} << QStringList{"1,0,0,6"} << 0 << QList<int>{};
    }

    void filter()
    {
        QFETCH(QStringList, causes);
        QFETCH(QStringList, effects);
        QFETCH(int, logic);
        QFETCH(QList<int>, expected);
        // Maneuvers 0, 1 and 2 get the cause and effect pairs (d1,d2), (d1,d3) and (d3,d2).
        const QList<QPair<QString, QString>> rules{{device(1), device(2)}, {device(1), device(3)}, {device(3), device(2)}};
        for (const auto &rule : rules) {
            const int m = addManeuver();
            addCause(m, rule.first, 1, 1);
            addEffect(m, rule.second);
        }
        const int remote = addManeuver();
        // Maneuver 3's cause is built directly, with final constructor argument 1, while maneuver
        // 4's cause below passes 0.
        ManeuverManager::instance()->addCause(new Cause(ManeuverManager::instance()->getFreeCauseId(true), remote,
                                                        {1, 1}, EntitySource("1,1,0,1").toList(true), 1, 1));
        addEffect(remote, device(4));
        const int otherPanel = addManeuver();
        // Maneuver 4 is moved to panel 1 before its rules are added.
        ManeuverManager::instance()->getManeuver(otherPanel)->setPanel(1);
        ManeuverManager::instance()->addCause(new Cause(ManeuverManager::instance()->getFreeCauseId(true), otherPanel,
                                                        {1, 1}, EntitySource("1,1,0,5").toList(true), 1, 0));
        addCause(otherPanel, "3,2", 1, 1);
        addEffect(otherPanel, device(6));

        ManeuverModel model;
        ManeuverFilterProxyModel proxy;
        // The tester watches the proxy, so every filter change must keep the proxy's rows and
        // signals consistent.
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        proxy.setModel(&model);
        QSignalSpy logicChanged(&proxy, &ManeuverFilterProxyModel::logicChanged);
        // setLogic is called twice with the same value. Only a change emits, so logic 0, the
        // default, emits nothing and 1 emits once.
        proxy.setLogic(ManeuverFilterProxyModel::Logic(logic));
        proxy.setLogic(ManeuverFilterProxyModel::Logic(logic));
        QCOMPARE(logicChanged.count(), logic == 1 ? 1 : 0);
        proxy.setCausesFilter(filterOf(causes));
        proxy.setEffectsFilter(filterOf(effects));
        QCOMPARE(visibleIds(proxy), expected);

        // Empty filters give all five maneuvers back, whatever the logic.
        proxy.setCausesFilter({});
        proxy.setEffectsFilter({});
        QCOMPARE(visibleIds(proxy), (QList<int>{0, 1, 2, 3, 4}));
    }

    void filterOnTopOfRoleFilters()
    {
        const int plain = addManeuver();
        addCause(plain, device(1), 1, 1);
        // addManeuver(true) gives the maneuver that the IS_AND filter below keeps, so `both` has
        // the and switch on and two causes.
        const int both = addManeuver(true);
        addCause(both, device(1), 1, 1);
        addCause(both, device(2), 1, 1);
        ManeuverModel model;
        ManeuverFilterProxyModel proxy;
        proxy.setModel(&model);
        proxy.insertFilter(ManeuverModel::IS_AND_ROLE);
        // The role filter keeps only and maneuvers. Cause filters then narrow further: device 2
        // keeps `both`, and device 3 matches nothing.
        QVERIFY(proxy.setFilter(ManeuverModel::IS_AND_ROLE, true, QVariant("true")));
        QCOMPARE(visibleIds(proxy), QList<int>{both});
        proxy.setCausesFilter(filterOf({device(2)}));
        QCOMPARE(visibleIds(proxy), QList<int>{both});
        proxy.setCausesFilter(filterOf({device(3)}));
        QCOMPARE(visibleIds(proxy), QList<int>{});
        // resetFilters drops the role filter, so the new cause filter on device 1 shows both
        // maneuvers.
        proxy.resetFilters();
        proxy.setCausesFilter(filterOf({device(1)}));
        QCOMPARE(visibleIds(proxy), (QList<int>{plain, both}));
    }

    // Rows of 0, 1, 2 and 3 rules (the longer list counts); heights keyed by row number here,
    // by maneuver id in the call.
    void rowsHeight_data()
    {
        QTest::addColumn<QVariantMap>("expandedRows");
        QTest::addColumn<QVariantMap>("needs");
        QTest::addColumn<QStringList>("causesFilter");
        QTest::addColumn<qreal>("expected");

        // Rows 0 and 1 have at most one rule in each list and get 45; row 2 with two causes and
        // row 3 with three effects get 65; the four rows have three gaps of 2.
        const qreal plain = 45 + 45 + 65 + 65 + 3 * 2;
        QTest::newRow("by list lengths") << QVariantMap{} << QVariantMap{} << QStringList{} << plain;
        // Expanding row 2 adds 30 to the total.
        QTest::newRow("expanded row") << QVariantMap{{"2", true}} << QVariantMap{} << QStringList{} << plain + 30;
        // Row 0's need of 100 replaces its 45.
        QTest::newRow("need above the row") << QVariantMap{} << QVariantMap{{"0", 100}} << QStringList{}
                                            << plain - 45 + 100;
        // Row 3's need of 50 is below its 65 and changes nothing.
        QTest::newRow("need below the row") << QVariantMap{} << QVariantMap{{"3", 50}} << QStringList{} << plain;
        // The false entry for row 3 adds nothing. Row 1 needs 80 instead of 45 and, being
        // expanded, adds 30.
        QTest::newRow("need on an expanded row")
            << QVariantMap{{"1", true}, {"3", false}} << QVariantMap{{"1", 80}} << QStringList{} << plain - 45 + 80 + 30;
        // Filtering on device 2 keeps rows 2 and 3, giving 65 plus 65 with one gap of 2 and 30 for
        // expanded row 3. Row 1's need of 300 is ignored because the row is filtered out.
        QTest::newRow("rows filtered out") << QVariantMap{{"3", true}} << QVariantMap{{"1", 300}} << QStringList{device(2)}
                                           << 65.0 + 65 + 2 + 30;
    }

    void rowsHeight()
    {
        QFETCH(QVariantMap, expandedRows);
        QFETCH(QVariantMap, needs);
        QFETCH(QStringList, causesFilter);
        QFETCH(qreal, expected);
        QList<int> ids;
        // The loop index is each maneuver's rule count: rule 1 gets a cause on device 1 and one
        // effect, rule 2 two causes and no effect, rule 3 a cause on device 2 and three effects.
        for (int rules = 0; rules < 4; ++rules) {
            const int m = addManeuver();
            ids << m;
            if (rules > 0)
                addCause(m, device(rules == 1 ? 1 : 2), 1, 1);
            if (rules == 2)
                addCause(m, device(3), 1, 1);
            for (int e = 0; e < rules && rules != 2; ++e)
                addEffect(m, device(10 + e));
        }
        // Turns the row-number keys of the data table into the maneuver-id keys that rowsHeight
        // takes.
        const auto byId = [&ids](const QVariantMap &byRow) {
            QVariantMap out;
            for (auto it = byRow.cbegin(); it != byRow.cend(); ++it)
                out.insert(QString::number(ids.at(it.key().toInt())), it.value());
            return out;
        };
        ManeuverModel model;
        ManeuverFilterProxyModel proxy;
        proxy.setModel(&model);
        // The four sizes are set as dynamic properties by name on the proxy, which reads them when
        // it computes the height.
        proxy.setProperty("reducedRowHeight", 45);
        proxy.setProperty("fullRowHeight", 65);
        proxy.setProperty("expandedRowExtra", 30);
        proxy.setProperty("rowSpacing", 2);
        proxy.setCausesFilter(filterOf(causesFilter));
        QCOMPARE(proxy.rowsHeight(byId(expandedRows), byId(needs)), expected);
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, whose event loop the QTRY macros and
// the model's signals need.
QTEST_GUILESS_MAIN(TestManeuverModel)
#include "tst_maneuvermodel.moc"
