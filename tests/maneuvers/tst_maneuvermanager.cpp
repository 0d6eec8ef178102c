/*
 * Tests the rule tables of ManeuverManager on their own: adding and removing maneuvers, causes and
 * effects with their lookups by maneuver and by source element, the 0 to 4095 number range,
 * updates that move index entries, free-number searches and renumbering. Renumbering packs held
 * maneuvers onto 0, 1, 2 and so on while rules of maneuvers not held keep numbers apart from them.
 * Other tests put entities into the EntityManager singleton and check which rules autoClean,
 * rulesNaming and rulesNamingAbsent judge as naming missing or going elements, and how a rule is
 * described to the installer. The last group checks the event text tables, the lookup from text
 * back to number and the reload on a language change.
 */
#include <QCoreApplication>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <QTranslator>

#include "core/languagemgr.h"
#include "entities/area.h"
#include "entities/device.h"
#include "entities/entitymanager.h"
#include "entities/group.h"
#include "entities/panel.h"
#include "entities/vmodule.h"
#include "entities/zone.h"
#include "maneuvers/cause.h"
#include "maneuvers/effect.h"
#include "maneuvers/maneuver.h"
#include "maneuvers/maneuvermanager.h"
#include "maneuvers/maneuvermodel.h"
#include "rules_fixture.h"
#include "rulestest.h"

namespace {

// A few words of the rule tables in another language.
class TestTranslator : public QTranslator
{
public:
    // Reporting non-empty makes QCoreApplication consult this translator; for any other text
    // translate returns an empty string, which Qt treats as no translation, so the source text is
    // used.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override
    {
        Q_UNUSED(disambiguation)
        Q_UNUSED(n)
        const QString text = QString::fromUtf8(sourceText);
        // Only texts looked up under the ManeuverManager context are translated; the three words
        // cover a cause type, a cause subtype and an effect text.
        if (QLatin1String(context) == QLatin1String("ManeuverManager")) {
            if (text == QLatin1String("alarm"))
                return QStringLiteral("alarme");
            if (text == QLatin1String("MCP"))
                return QStringLiteral("DM");
            if (text == QLatin1String("reset"))
                return QStringLiteral("réarmement");
        }
        return QString();
    }
};

Maneuver* maneuver(int id)
{
    // An OR maneuver with an empty description, used wherever the maneuver's content does not
    // matter.
    return new Maneuver(id, 1, QString(), 1, Maneuver::Or);
}

Cause* zoneCause(int id, int manId)
{
    // Event {1,1}, the zone element that RulesFixture::zoneSource names (as the by-source lookups
    // in addAndRemove show), counter 1 and remote 0.
    return new Cause(id, manId, {1, 1}, {2, 0, 3}, 1, 0);
}

Effect* zoneEffect(int id, int manId)
{
    // Command 0x01000000 on the same zone element with no delay; manId need not name a held
    // maneuver, as tableLimits shows.
    return new Effect(id, manId, {2, 0, 3}, 0x01000000, 0);
}

} // namespace

// The rule tables: ownership, indexes, free ids, renumbering, clean-up and event texts.
class TestManeuverManager : public RulesTest
{
    Q_OBJECT

private slots:
    void addAndRemove();
    void removeManeuverDropsItsRules();
    void tableLimits();
    void badIdsRefused();
    void numbersPastTheTablesRefused_data();
    void numbersPastTheTablesRefused();
    void updateMovesIndexes();
    void updateUnknownId();
    void updateThatChangesNothingIsNoChange();
    void freeIds_data();
    void freeIds();
    void renumber();
    void renumberTellsViews();
    void renumberKeepsOrphansApart();
    void renumberKeepsOrphansWithinTheTable();
    void causesOfOneSourceAscending();
    void autoClean();
    void autoCleanJudgesEachRule_data();
    void autoCleanJudgesEachRule();
    void rulesNamingWhatGoes_data();
    void rulesNamingWhatGoes();
    void rulesNamingAbsent_data();
    void rulesNamingAbsent();
    void ruleShownAsTheScreensShowIt();
    void rulesOfManeuversNotHeldNamedAndCounted_data();
    void rulesOfManeuversNotHeldNamedAndCounted();
    void rulesFollowAMovedDevice();
    void clearTellsFirst();

    void causeTexts_data();
    void causeTexts();
    void effectTexts_data();
    void effectTexts();
    void evtFromString_data();
    void evtFromString();
    void evtStrings();
    void languageChange();
    void failedLanguageKeepsTexts();
};

void TestManeuverManager::addAndRemove()
{
    QSignalSpy changed(rules, &ManeuverManager::dataChanged);
    QVERIFY(rules->addManeuver(maneuver(2)));
    QVERIFY(rules->addCause(zoneCause(5, 2)));
    QVERIFY(rules->addEffect(zoneEffect(8, 2)));
    // Three signals, one per add.
    QCOMPARE(changed.count(), 3); // each add is a change
    QCOMPARE(rules->getManeuverIds(), QList<int>{2});
    // The adds fill the rule-to-maneuver lookups and the by-source indexes of both tables.
    QCOMPARE(rules->getManeuverOfCause(5), 2);
    QCOMPARE(rules->getManeuverOfEffect(8), 2);
    QCOMPARE(rules->getCausesBySource(RulesFixture::zoneSource), QList<int>{5});
    QCOMPARE(rules->getEffectsBySource(RulesFixture::zoneSource), QList<int>{8});

    QVERIFY(rules->removeCause(5));
    // A second removal of the same number fails, since the first left nothing behind.
    QVERIFY(!rules->removeCause(5));
    QVERIFY(rules->getCausesBySource(RulesFixture::zoneSource).isEmpty());
    // A cause no longer stored maps to maneuver -1.
    QCOMPARE(rules->getManeuverOfCause(5), -1);
    // The maneuver stays, but the removed cause is gone from its list.
    QVERIFY(rules->getCauses(2, true).isEmpty());
    QVERIFY(rules->removeEffect(8));
    QVERIFY(!rules->removeEffect(8));
    QVERIFY(rules->getEffects(-1, true).isEmpty());
    // Maneuver 7 was never added.
    QVERIFY(!rules->removeManeuver(7));
}

void TestManeuverManager::removeManeuverDropsItsRules()
{
    rules->addManeuver(maneuver(0));
    rules->addManeuver(maneuver(1));
    rules->addCause(zoneCause(0, 0));
    // Cause 1 of maneuver 0 names device 1.7 instead of the zone.
    rules->addCause(new Cause(1, 0, {1, 2}, {1, 0, 1, 7}, 1, 0));
    rules->addCause(zoneCause(2, 1));
    rules->addEffect(zoneEffect(0, 0));
    rules->addEffect(zoneEffect(1, 1));

    // Maneuver 0 takes causes 0 and 1 and effect 0 with it; maneuver 1's cause 2 and effect 1
    // stay.
    QVERIFY(rules->removeManeuver(0));
    QCOMPARE(rules->getManeuversCount(), 1);
    QCOMPARE(RulesFixture::causeIds(rules->getCauses(-1, true)), QList<int>{2});
    QCOMPARE(RulesFixture::effectIds(rules->getEffects(-1, true)), QList<int>{1});
    QCOMPARE(rules->getCausesBySource(RulesFixture::zoneSource), QList<int>{2});
    // The device index held only cause 1, which went with maneuver 0.
    QVERIFY(rules->getCausesBySource(RulesFixture::deviceSource).isEmpty());
    QCOMPARE(rules->getEffectsBySource(RulesFixture::zoneSource), QList<int>{1});
    QCOMPARE(rules->getManeuverOfCause(0), -1);
}

void TestManeuverManager::tableLimits()
{
    // All 4096 causes and effects belong to maneuver 0, which is not held: a rule can be stored
    // without its maneuver.
    for (int id = 0; id < 4096; ++id) {
        QVERIFY(rules->addCause(zoneCause(id, 0)));
        QVERIFY(rules->addEffect(zoneEffect(id, 0)));
    }
    // Number 5000 lies past the last number 4095.
    Cause* cause = zoneCause(5000, 0);
    Effect* effect = zoneEffect(5000, 0);
    QVERIFY(!rules->addCause(cause));
    QVERIFY(!rules->addEffect(effect));
    QCOMPARE(rules->getCausesCount(), 4096);
    QCOMPARE(rules->getEffectsCount(), 4096);
    // With every number taken, both search modes return -1.
    QCOMPARE(rules->getFreeCauseId(true), -1);
    QCOMPARE(rules->getFreeEffectId(false), -1);
    // Refused objects stay with the caller.
    delete cause;
    delete effect;
    // Maneuvers fill their table up to its last number, as the reader takes them.
    for (int id = 0; id < 4096; ++id)
        QVERIFY(rules->addManeuver(maneuver(id)));
    Maneuver* past = maneuver(4096);
    // 4096 is one past the last number.
    QVERIFY(!rules->addManeuver(past));
    delete past;
    QCOMPARE(rules->getManeuversCount(), 4096);
}

void TestManeuverManager::numbersPastTheTablesRefused_data()
{
    // A number the reader refuses must not get into a table, or a saved file would not
    // read back.
    QTest::addColumn<int>("kind"); // 0 maneuver, 1 cause, 2 effect
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("manId");
    QTest::addColumn<bool>("stored");
    // Maneuver 4095, and cause 4095 of maneuver 4095, use the last numbers and are stored; every
    // other row is refused for its own number or for its man_id.
    QTest::newRow("maneuver 4095") << 0 << 4095 << 0 << true;
    QTest::newRow("maneuver 4096") << 0 << 4096 << 0 << false;
    QTest::newRow("cause 4095") << 1 << 4095 << 4095 << true;
    QTest::newRow("cause 4096") << 1 << 4096 << 0 << false;
    QTest::newRow("cause of maneuver 4096") << 1 << 1 << 4096 << false;
    QTest::newRow("effect 4096") << 2 << 4096 << 0 << false;
    QTest::newRow("effect of maneuver 5000") << 2 << 1 << 5000 << false;
}

void TestManeuverManager::numbersPastTheTablesRefused()
{
    QFETCH(int, kind);
    QFETCH(int, id);
    QFETCH(int, manId);
    QFETCH(bool, stored);
    bool added = false;
    if (kind == 0) {
        // The unique_ptr owns the new object until the manager takes it: it is released only on
        // success, so a refused object is freed here.
        std::unique_ptr<Maneuver> m(maneuver(id));
        added = rules->addManeuver(m.get());
        if (added)
            m.release();
    } else if (kind == 1) {
        std::unique_ptr<Cause> c(zoneCause(id, manId));
        added = rules->addCause(c.get());
        if (added)
            c.release();
    } else {
        std::unique_ptr<Effect> e(zoneEffect(id, manId));
        added = rules->addEffect(e.get());
        if (added)
            e.release();
    }
    QCOMPARE(added, stored);
    // A stored object is the only one in the tables, so the sum is 1; a refusal leaves it at 0.
    QCOMPARE(rules->getManeuversCount() + rules->getCausesCount() + rules->getEffectsCount(), stored ? 1 : 0);
}

void TestManeuverManager::badIdsRefused()
{
    // Negative numbers would collide with renumbering, which counts from 0.
    Maneuver* negativeManeuver = maneuver(-1);
    Cause* negativeCause = zoneCause(-1, 0);
    Effect* negativeEffect = zoneEffect(-2, 0);
    QVERIFY(!rules->addManeuver(negativeManeuver));
    QVERIFY(!rules->addCause(negativeCause));
    QVERIFY(!rules->addEffect(negativeEffect));
    delete negativeManeuver;
    delete negativeCause;
    delete negativeEffect;

    // A second object under a stored number would leave stale index entries behind.
    QVERIFY(rules->addManeuver(maneuver(1)));
    QVERIFY(rules->addCause(zoneCause(3, 1)));
    QVERIFY(rules->addEffect(zoneEffect(4, 1)));
    Maneuver* secondManeuver = maneuver(1);
    // The second cause 3 names device 1.7, so an entry left by it would show in the device index.
    Cause* secondCause = new Cause(3, 1, {1, 1}, {1, 0, 1, 7}, 1, 0);
    Effect* secondEffect = zoneEffect(4, 1);
    QVERIFY(!rules->addManeuver(secondManeuver));
    QVERIFY(!rules->addCause(secondCause));
    QVERIFY(!rules->addEffect(secondEffect));
    delete secondManeuver;
    delete secondCause;
    delete secondEffect;
    // The refused duplicate left no entry in the device index.
    QVERIFY(rules->getCausesBySource(RulesFixture::deviceSource).isEmpty());
    // Removing the stored cause 3 empties the zone index and maneuver 1's list, so the refused
    // copy left nothing there either.
    QVERIFY(rules->removeCause(3));
    QVERIFY(rules->getCausesBySource(RulesFixture::zoneSource).isEmpty());
    QVERIFY(rules->getCauses(1, false).isEmpty());
}

void TestManeuverManager::updateMovesIndexes()
{
    rules->addManeuver(maneuver(0));
    rules->addManeuver(maneuver(1));
    rules->addCause(zoneCause(3, 0));
    rules->addEffect(zoneEffect(4, 0));
    // The spy starts after the setup so that only the updates are counted.
    QSignalSpy changed(rules, &ManeuverManager::dataChanged);

    // Another maneuver and another entity.
    const Cause cause(3, 1, {2, 0}, {1, 0, 1, 7}, 2, 0);
    // The update reads from an object the caller keeps on the stack; the stored cause takes over
    // its values.
    QVERIFY(rules->updateCause(&cause));
    QCOMPARE(rules->getCause(3)->getCounter(), 2);
    QVERIFY(rules->getCauses(0, false).isEmpty());
    QCOMPARE(RulesFixture::causeIds(rules->getCauses(1, false)), QList<int>{3});
    QCOMPARE(rules->getManeuverOfCause(3), 1);
    QVERIFY(rules->getCausesBySource(RulesFixture::zoneSource).isEmpty());
    QCOMPARE(rules->getCausesBySource(RulesFixture::deviceSource), QList<int>{3});

    // Effect 4 moves to maneuver 1 and device 1.7, with another command and a delay of 9.
    const Effect effect(4, 1, {1, 0, 1, 7}, 0x04000000, 9);
    QVERIFY(rules->updateEffect(&effect));
    QCOMPARE(rules->getEffect(4)->getDelay(), 9);
    QCOMPARE(RulesFixture::effectIds(rules->getEffects(1, true)), QList<int>{4});
    QVERIFY(rules->getEffects(0, true).isEmpty());
    QCOMPARE(rules->getEffectsBySource(RulesFixture::deviceSource), QList<int>{4});

    const Maneuver renamed(1, 1, QStringLiteral("Exit [2]"), 0, Maneuver::And);
    QVERIFY(rules->updateManeuver(&renamed));
    QCOMPARE(rules->getManeuver(1)->getDescription(), QStringLiteral("Exit [2]"));
    // One change per update, three in all.
    QCOMPARE(changed.count(), 3);
}

// A rule's form OK'd with nothing changed hands back the stored records: each is taken, and
// the installation hears of no change. A record that changes something is one.
void TestManeuverManager::updateThatChangesNothingIsNoChange()
{
    rules->addManeuver(maneuver(0));
    rules->addCause(zoneCause(3, 0));
    rules->addEffect(zoneEffect(4, 0));
    QSignalSpy changed(rules, &ManeuverManager::dataChanged);
    // Copies built from the stored records hold exactly what is stored.
    const Cause cause(rules->getCause(3)->record());
    const Effect effect(rules->getEffect(4)->record());
    const Maneuver same(rules->getManeuver(0)->record());
    QVERIFY(rules->updateCause(&cause));
    QVERIFY(rules->updateEffect(&effect));
    QVERIFY(rules->updateManeuver(&same));
    // All three updates succeed, yet none signals.
    QCOMPARE(changed.count(), 0);

    EffectRecord slower = effect.record();
    // A delay of 0 becomes 5, one real change.
    slower.delay += 5;
    const Effect edited(slower);
    QVERIFY(rules->updateEffect(&edited));
    QCOMPARE(changed.count(), 1);
}

void TestManeuverManager::updateUnknownId()
{
    rules->addManeuver(maneuver(0));
    rules->addCause(zoneCause(0, 0));
    // Number 9 is in none of the tables.
    const Cause cause(9, 0, {1, 1}, {2, 0, 3}, 1, 0);
    const Effect effect(9, 0, {2, 0, 3}, 0, 0);
    const Maneuver other(9, 1, QString(), 1, 1);
    QVERIFY(!rules->updateCause(&cause));
    QVERIFY(!rules->updateEffect(&effect));
    QVERIFY(!rules->updateManeuver(&other));
    // A null pointer is refused as well.
    QVERIFY(!rules->updateCause(nullptr));
}

void TestManeuverManager::freeIds_data()
{
    // "lowest" is what a search with false returns and "afterLast" what a search with true
    // returns, the same for all three tables.
    QTest::addColumn<QList<int>>("used");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("afterLast");

    QTest::newRow("empty") << QList<int>{} << 0 << 0;
    // With {0,1,3} used, the lowest gap is 2 and the number after the highest is 4.
    QTest::newRow("gap") << QList<int>{0, 1, 3} << 2 << 4;
    QTest::newRow("no gap") << QList<int>{0, 1, 2} << 3 << 3;
    // After 4095 would come 4096, which is past the table, so the search after the last falls back
    // to the lowest free number, 1.
    QTest::newRow("last id taken") << QList<int>{0, 4095} << 1 << 1;
}

void TestManeuverManager::freeIds()
{
    QFETCH(QList<int>, used);
    // The same numbers go into all three tables, each cause and effect in the maneuver of its own
    // number, so one row checks all six searches.
    for (int id : used) {
        rules->addManeuver(maneuver(id));
        rules->addCause(zoneCause(id, id));
        rules->addEffect(zoneEffect(id, id));
    }
    QTEST(rules->getFreeManeuverId(false), "lowest");
    QTEST(rules->getFreeManeuverId(true), "afterLast");
    QTEST(rules->getFreeCauseId(false), "lowest");
    QTEST(rules->getFreeCauseId(true), "afterLast");
    QTEST(rules->getFreeEffectId(false), "lowest");
    QTEST(rules->getFreeEffectId(true), "afterLast");
}

void TestManeuverManager::renumber()
{
    // Descriptions M0, M5 and M9 let each maneuver be followed after renumbering.
    for (int id : {0, 5, 9})
        rules->addManeuver(new Maneuver(id, 1, QStringLiteral("M%1").arg(id), 1, 1));
    rules->addCause(zoneCause(10, 5));
    rules->addCause(zoneCause(11, 5));
    rules->addCause(zoneCause(12, 9));
    rules->addEffect(zoneEffect(20, 9));

    // The result counts maneuvers whose number changed: 0 stays, 5 becomes 1 and 9 becomes 2, so
    // 2.
    QCOMPARE(rules->renumberManeuvers(), 2);
    QCOMPARE(rules->getManeuverIds(), (QList<int>{0, 1, 2}));
    QCOMPARE(rules->getManeuver(1)->getDescription(), QStringLiteral("M5"));
    QCOMPARE(rules->getManeuver(1)->getId(), 1);
    QCOMPARE(rules->getManeuver(2)->getDescription(), QStringLiteral("M9"));
    // Causes 10 and 11 follow maneuver 5 to 1 and cause 12 follows 9 to 2, both in the lookups and
    // in their own man_id.
    QCOMPARE(RulesFixture::causeIds(rules->getCauses(1, true)), (QList<int>{10, 11}));
    QCOMPARE(RulesFixture::causeIds(rules->getCauses(2, true)), QList<int>{12});
    QVERIFY(rules->getCauses(5, true).isEmpty());
    QCOMPARE(rules->getManeuverOfCause(10), 1);
    QCOMPARE(rules->getCause(11)->getManId(), 1);
    QCOMPARE(RulesFixture::effectIds(rules->getEffects(2, true)), QList<int>{20});
    QCOMPARE(rules->getEffect(20)->getManId(), 2);
    QCOMPARE(rules->getManeuverOfEffect(20), 2);
    // Cause and effect numbers are kept.
    QCOMPARE(rules->getCausesCount(), 3);
    // The numbers are already packed, so a second run changes none.
    QCOMPARE(rules->renumberManeuvers(), 0);
}

void TestManeuverManager::renumberKeepsOrphansApart()
{
    // Rules read for maneuvers 1 and 2, which are not stored, must not join the maneuvers
    // that are renumbered to 1 and 2.
    for (int id : {0, 5, 9})
        rules->addManeuver(maneuver(id));
    // Cause 30 and effect 40 belong to maneuvers 1 and 2, which are not held but are exactly the
    // numbers 5 and 9 will take.
    rules->addCause(zoneCause(10, 5));
    rules->addCause(zoneCause(30, 1));
    rules->addEffect(zoneEffect(20, 9));
    rules->addEffect(zoneEffect(40, 2));
    rules->addCause(zoneCause(31, 7)); // above the new numbers: left where it is

    // As in renumber, 5 and 9 move to 1 and 2.
    QCOMPARE(rules->renumberManeuvers(), 2);
    QCOMPARE(RulesFixture::causeIds(rules->getCauses(1, true)), QList<int>{10});
    QCOMPARE(RulesFixture::effectIds(rules->getEffects(2, true)), QList<int>{20});
    // Whatever number the orphan moved to, the lookup and the record agree.
    QCOMPARE(rules->getManeuverOfCause(30), rules->getCause(30)->getManId());
    QCOMPARE(rules->getManeuverOfEffect(40), rules->getEffect(40)->getManId());
    // No held maneuver has that number.
    QVERIFY(!rules->getManeuver(rules->getManeuverOfCause(30)));
    QVERIFY(!rules->getManeuver(rules->getManeuverOfEffect(40)));
    // Still two separate groups, as they were.
    QVERIFY(rules->getManeuverOfCause(30) != rules->getManeuverOfEffect(40));
    QCOMPARE(rules->getCause(31)->getManId(), 7);
    QCOMPARE(rules->getCausesCount(), 3);
    QCOMPARE(rules->getEffectsCount(), 2);
}

// Maneuvers 2 to 4096 held and a cause of maneuver 1: no number is free past the maneuvers
// before they are renumbered. The cause stays apart within the table, and the save takes it.
void TestManeuverManager::renumberKeepsOrphansWithinTheTable()
{
    // Held maneuvers take every number from 1 to MAX_MANEUVERS - 1, leaving 0 as the only free
    // one; cause 10 belongs to that maneuver 0, which is not held.
    for (int id = 1; id < Defines::MAX_MANEUVERS; ++id)
        rules->addManeuver(maneuver(id));
    rules->addCause(zoneCause(10, 0));
    // Effect 20 belongs to the highest held maneuver.
    rules->addEffect(zoneEffect(20, Defines::MAX_MANEUVERS - 1));
    // Every held maneuver moves down by one, so the count equals all of them.
    QCOMPARE(rules->renumberManeuvers(), Defines::MAX_MANEUVERS - 1);
    // The orphan cause takes MAX_MANEUVERS - 1, the number the shift left free, where no maneuver
    // is stored.
    QCOMPARE(rules->getCause(10)->getManId(), Defines::MAX_MANEUVERS - 1);
    QVERIFY(!rules->getManeuver(Defines::MAX_MANEUVERS - 1));
    // The effect follows its maneuver one number down.
    QCOMPARE(rules->getEffect(20)->getManId(), Defines::MAX_MANEUVERS - 2);
    // rulesFault reports nothing wrong in the renumbered tables.
    QCOMPARE(ManeuverManager::rulesFault(rules->snapshot()), QString());
}

void TestManeuverManager::renumberTellsViews()
{
    rules->addManeuver(maneuver(0));
    rules->addManeuver(maneuver(3));
    QSignalSpy renumbered(rules, &ManeuverManager::maneuversRenumbered);
    QSignalSpy changed(rules, &ManeuverManager::dataChanged);
    QCOMPARE(rules->renumberManeuvers(), 1);
    QCOMPARE(renumbered.count(), 1);
    // The signal carries the same count the call returns: only 3 became 1.
    QCOMPARE(renumbered.at(0).at(0).toInt(), 1);
    QCOMPARE(changed.count(), 1);
    // Nothing changed: nothing to reload.
    QCOMPARE(rules->renumberManeuvers(), 0);
    QCOMPARE(renumbered.count(), 1);
    QCOMPARE(changed.count(), 1);
}

void TestManeuverManager::causesOfOneSourceAscending()
{
    // Whatever the order of adding, the causes of one element come in ascending id.
    rules->addManeuver(maneuver(0));
    for (int id : {9, 2, 30, 5, 17})
        rules->addCause(zoneCause(id, 0));
    for (int id : {7, 1, 4})
        rules->addEffect(zoneEffect(id, 0));
    // The by-source indexes, the list of maneuver 0 and the whole table with -1 all come out in
    // ascending number.
    QCOMPARE(rules->getCausesBySource(RulesFixture::zoneSource), (QList<int>{2, 5, 9, 17, 30}));
    QCOMPARE(RulesFixture::causeIds(rules->getCauses(0, false)), (QList<int>{2, 5, 9, 17, 30}));
    QCOMPARE(RulesFixture::causeIds(rules->getCauses(-1, false)), (QList<int>{2, 5, 9, 17, 30}));
    QCOMPARE(rules->getEffectsBySource(RulesFixture::zoneSource), (QList<int>{1, 4, 7}));
    QCOMPARE(RulesFixture::effectIds(rules->getEffects(0, false)), (QList<int>{1, 4, 7}));
}

void TestManeuverManager::autoClean()
{
    EntityManager* store = EntityManager::instance();
    rules->addManeuver(maneuver(0)); // its only cause names a zone that goes
    rules->addCause(zoneCause(0, 0));
    rules->addManeuver(maneuver(1)); // keeps its device cause, loses its zone effect
    rules->addCause(new Cause(1, 1, {1, 1}, {1, 0, 1, 7}, 1, 0));
    rules->addEffect(zoneEffect(0, 1));
    rules->addManeuver(maneuver(2)); // empty from the start
    rules->addManeuver(maneuver(3)); // a remote cause from panel 1, which is not held: it stays
    rules->addCause(new Cause(2, 3, {1, 1}, {2, 1, 3}, 1, 1));
    // An effect read without a panel still finds its target on panel 0.
    rules->addManeuver(maneuver(4));
    rules->addEffect(new Effect(Json(QStringLiteral(R"({"effect_id":1,"man_id":4,"dev":[1,7]})"))));

    // The zone leaves the store; the rules naming it stay until autoClean runs.
    QVERIFY(store->removeEntity(store->getEntity(RulesFixture::zoneSource), false, false));
    QCOMPARE(rules->autoClean(), 4); // cause 0, effect 0, maneuvers 0 and 2
    // Maneuver 1 keeps its device cause, 3 its remote cause and 4 its effect on the device.
    QCOMPARE(rules->getManeuverIds(), (QList<int>{1, 3, 4}));
    QCOMPARE(RulesFixture::causeIds(rules->getCauses(-1, true)), (QList<int>{1, 2}));
    QCOMPARE(RulesFixture::effectIds(rules->getEffects(-1, true)), QList<int>{1});
    // A second pass finds nothing more to remove.
    QCOMPARE(rules->autoClean(), 0);
}

void TestManeuverManager::autoCleanJudgesEachRule_data()
{
    // One rule, as a file or a panel records it, alone in maneuver 1 of the fixture's panel 0
    // (device 1.7, zone 3, area 0) with panel 1 and its zone 3 besides; panel 5 is not held.
    QTest::addColumn<bool>("isCause");
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("removed");
    // A remote cause from a panel not held names that panel's element: the readers keep it
    // and the upload sends it, whatever the installation holds of that number.
    QTest::newRow("device of a panel not held") << true << R"({"remote":5,"dev":[1,9]})" << false;
    QTest::newRow("zone of a panel not held") << true << R"({"remote":5,"zone":9})" << false;
    QTest::newRow("area of a remote panel") << true << R"({"remote":5,"area":2})" << false;
    QTest::newRow("group of a remote panel") << true << R"({"remote":5,"group":1})" << false;
    QTest::newRow("virtual module of a remote panel") << true << R"({"remote":5,"vmodule":0})" << false;
    // Unless no reader takes it back: it names nothing there either.
    QTest::newRow("device 0 of a panel not held") << true << R"({"remote":5,"dev":[1,0]})" << true;
    QTest::newRow("own device held") << true << R"({"remote":0,"dev":[1,7]})" << false;
    QTest::newRow("zone of held panel 1") << true << R"({"remote":1,"zone":3})" << false;
    // The installation's own elements that it does not hold go.
    QTest::newRow("own device not held") << true << R"({"remote":0,"dev":[1,8]})" << true;
    QTest::newRow("own zone not held") << true << R"({"remote":0,"zone":4})" << true;
    QTest::newRow("own area not held") << true << R"({"remote":0,"area":2})" << true;
    QTest::newRow("own group not held") << true << R"({"remote":0,"group":1})" << true;
    QTest::newRow("own virtual module not held") << true << R"({"remote":0,"vmodule":0})" << true;
    QTest::newRow("zone of held panel 1 not held") << true << R"({"remote":1,"zone":9})" << true;
    QTest::newRow("area named from held panel 1 not held") << true << R"({"remote":1,"area":2})" << true;
    QTest::newRow("effect on a device held") << false << R"({"dev":[1,7]})" << false;
    QTest::newRow("effect on a device not held") << false << R"({"dev":[1,8]})" << true;
    QTest::newRow("effect on a zone not held") << false << R"({"zone":4})" << true;
    QTest::newRow("effect on an area not held") << false << R"({"area":2})" << true;
    // A loop is the panel's whether or not it has devices: the upload sends a rule on it.
    QTest::newRow("cause on a loop without devices") << true << R"({"remote":0,"loop":3})" << false;
    QTest::newRow("effect on a loop without devices") << false << R"({"loop":3})" << false;
}

void TestManeuverManager::autoCleanJudgesEachRule()
{
    QFETCH(bool, isCause);
    QFETCH(QString, record);
    QFETCH(bool, removed);
    EntityManager* store = EntityManager::instance();
    // Panel 1 and a zone 3 for the rows that name an element of a held panel 1.
    QVERIFY(store->addEntity(new Panel(1, QStringLiteral("Panel 2"), 1), false));
    QVERIFY(store->addEntity(new Zone(3, QStringLiteral("Hall"), 0, 1, 1), false));
    rules->addManeuver(maneuver(0)); // keeps its cause on the device held
    QVERIFY(rules->addCause(new Cause(0, 0, {1, 1}, {1, 0, 1, 7}, 1, 0)));
    rules->addManeuver(maneuver(1));
    QJsonObject object = RulesFixture::parse(record);
    // The row's record gets number 3 and maneuver 1 before it is read.
    object.insert(isCause ? "cause_id" : "effect_id", 3);
    object.insert("man_id", 1);
    // The rule is built from its JSON record, as a file or a panel gives it.
    if (isCause)
        QVERIFY(rules->addCause(new Cause(Json(object))));
    else
        QVERIFY(rules->addEffect(new Effect(Json(object))));
    // The stored form before cleaning, to show that a kept rule is left untouched.
    const QJsonObject before = rules->toJson().object();

    // Left empty, maneuver 1 goes with its rule.
    QCOMPARE(rules->autoClean(), removed ? 2 : 0);
    QCOMPARE(rules->getManeuverIds(), removed ? QList<int>{0} : (QList<int>{0, 1}));
    QCOMPARE(RulesFixture::causeIds(rules->getCauses(-1, true)), (removed || !isCause ? QList<int>{0} : QList<int>{0, 3}));
    QCOMPARE(RulesFixture::effectIds(rules->getEffects(-1, true)), (removed || isCause ? QList<int>{} : QList<int>{3}));
    // A kept rule and its maneuver leave the stored node exactly as it was.
    if (!removed)
        QCOMPARE(rules->toJson().object(), before);
}

void TestManeuverManager::rulesNamingWhatGoes_data()
{
    // The fixture's panel 0 (loop 1, device 1.7, zone 3), with panel 1's zone 3, area 2,
    // group 1 and virtual module 0 besides; one cause and one effect on each, and causes on
    // panel 1's zone and on area 2 from panel 1. Cause 9, on area 2 of panel 5, which the
    // installation does not hold, names that panel's area: nothing here takes it.
    QTest::addColumn<QStringList>("elements");
    QTest::addColumn<QList<int>>("panels");
    QTest::addColumn<QList<int>>("causes");
    QTest::addColumn<QList<int>>("effects");
    using L = QList<int>;
    QTest::newRow("nothing") << QStringList{} << L{} << L{} << L{};
    QTest::newRow("the device") << QStringList{"1,0,1,7"} << L{} << L{0} << L{0};
    QTest::newRow("zone 3 of panel 0") << QStringList{"2,0,3"} << L{} << L{1} << L{1};
    QTest::newRow("zone 3 of panel 1") << QStringList{"2,1,3"} << L{} << L{2} << L{};
    QTest::newRow("area, named from either panel") << QStringList{"3,2"} << L{} << L{3, 4} << L{2};
    QTest::newRow("group") << QStringList{"4,1"} << L{} << L{5} << L{3};
    QTest::newRow("virtual module") << QStringList{"5,0"} << L{} << L{6} << L{4};
    QTest::newRow("loop") << QStringList{"6,0,1"} << L{} << L{7} << L{5};
    QTest::newRow("device and zone") << QStringList{"1,0,1,7", "2,0,3"} << L{} << L{0, 1} << L{0, 1};
    // A panel that goes takes the rules on its elements and the causes listening to it.
    QTest::newRow("panel 1") << QStringList{"7,1"} << L{1} << L{2, 4} << L{};
    QTest::newRow("panel 0") << QStringList{"7,0"} << L{0} << L{0, 1, 7, 8} << L{0, 1, 5, 6};
}

void TestManeuverManager::rulesNamingWhatGoes()
{
    QFETCH(QStringList, elements);
    QFETCH(QList<int>, panels);
    QFETCH(QList<int>, causes);
    QFETCH(QList<int>, effects);
    EntityManager* store = EntityManager::instance();
    QVERIFY(store->addEntity(new Panel(1, QStringLiteral("Panel 2"), 1), false));
    QVERIFY(store->addEntity(new Zone(3, QStringLiteral("Hall"), 0, 1, 1), false));
    QVERIFY(store->addEntity(new Area(2, QStringLiteral("Roof"), 1), false));
    QVERIFY(store->addEntity(new Group(1, QStringLiteral("Pair"), Defines::DEVICE, {RulesFixture::deviceSource}, 1), false));
    QVERIFY(store->addEntity(new VModule(0, QStringLiteral("Night"), 1), false));
    rules->addManeuver(maneuver(0));
    // Cause i names causeSources[i] with remote remotes[i]: causes 2 and 4 are remote from panel 1
    // (its zone 3 and area 2), cause 7 names loop 1 of panel 0 and cause 8 panel 0 itself.
    const QList<QList<int>> causeSources{{1, 0, 1, 7}, {2, 0, 3}, {2, 1, 3}, {3, 2}, {3, 2}, {4, 1}, {5, 0}, {6, 0, 1}, {7, 0}};
    const QList<int> remotes{0, 0, 1, 0, 1, 0, 0, 0, 0};
    for (int i = 0; i < causeSources.size(); ++i)
        QVERIFY(rules->addCause(new Cause(i, 0, {1, 1}, causeSources.at(i), 1, remotes.at(i))));
    // Cause 9, given as a record, names area 2 of panel 5.
    QVERIFY(rules->addCause(new Cause(CauseRecord{9, 0, 1, 5, 0, {1, 1}, EntitySource(Defines::AREA, 2, 5)})));
    // Effect i targets effectTargets[i]: 0 the device, 1 the zone, 2 the area, 3 the group, 4 the
    // virtual module, 5 the loop and 6 panel 0.
    const QList<QList<int>> effectTargets{{1, 0, 1, 7}, {2, 0, 3}, {3, 2}, {4, 1}, {5, 0}, {6, 0, 1}, {7, 0}};
    for (int i = 0; i < effectTargets.size(); ++i)
        QVERIFY(rules->addEffect(new Effect(i, 0, effectTargets.at(i), 0x01000000, 0)));

    QSet<const Entity*> named;
    for (const QString& source : elements) {
        // Each source text is looked up as an entity; a missing one fails the row and shows its
        // text.
        const Entity* e = store->getEntity(source);
        QVERIFY2(e, qPrintable(source));
        named.insert(e);
    }
    // The panel numbers go as well; the result lists the causes and effects naming anything that
    // goes. For "panel 1" that is cause 2 on its zone and cause 4 listening to it.
    ManeuverManager::Orphans naming = rules->rulesNaming(named, QSet<int>(panels.cbegin(), panels.cend()));
    // Sorted, since only which numbers appear is checked, not their order.
    std::sort(naming.causes.begin(), naming.causes.end());
    std::sort(naming.effects.begin(), naming.effects.end());
    QCOMPARE(naming.causes, causes);
    QCOMPARE(naming.effects, effects);
}

void TestManeuverManager::rulesNamingAbsent_data()
{
    // One rule on the fixture's panel 0 (device 1.7 on loop 2, zone 4), sent to a panel of
    // panelLoops loops (-1: not known yet).
    QTest::addColumn<bool>("isCause");
    QTest::addColumn<QList<int>>("element");
    QTest::addColumn<int>("remote");
    QTest::addColumn<int>("panelLoops");
    QTest::addColumn<bool>("absent");
    using L = QList<int>;
    QTest::newRow("device held") << false << L{1, 0, 1, 7} << 0 << 2 << false;
    QTest::newRow("device absent") << true << L{1, 0, 1, 8} << 0 << 2 << true;
    QTest::newRow("zone held") << true << L{2, 0, 3} << 0 << -1 << false;
    QTest::newRow("zone absent") << false << L{2, 0, 4} << 0 << -1 << true;
    QTest::newRow("area absent") << false << L{3, 2} << 0 << -1 << true;
    // A loop the panel has is held whether devices lie on it or not.
    QTest::newRow("loop with devices, count not known") << false << L{6, 0, 1} << 0 << -1 << false;
    QTest::newRow("loop without devices, count not known") << false << L{6, 0, 15} << 0 << -1 << false;
    QTest::newRow("loop without devices, below the count") << true << L{6, 0, 5} << 0 << 6 << false;
    // Loop 5 is held with 6 loops and absent with 5, so a loop counts only below the count.
    QTest::newRow("loop at the count") << false << L{6, 0, 5} << 0 << 5 << true;
    QTest::newRow("loop above the count") << true << L{6, 0, 7} << 0 << 5 << true;
    QTest::newRow("loop with devices, above the count") << false << L{6, 0, 1} << 0 << 1 << true;
    // A rule naming nothing would reach the panel as a rule on nothing.
    QTest::newRow("cause naming nothing") << true << L{} << 0 << 2 << true;
    QTest::newRow("effect naming nothing") << false << L{} << 0 << -1 << true;
    // The installation itself is no element a rule can name, from this panel or another.
    QTest::newRow("cause on the installation") << true << L{8, 0, 0} << 0 << 2 << true;
    QTest::newRow("remote cause on the installation") << true << L{8, 1, 0} << 1 << 2 << true;
    QTest::newRow("effect on the installation") << false << L{8, 0, 0} << 0 << -1 << true;
    // A remote cause names its own panel's element, which this installation need not hold.
    QTest::newRow("remote cause on a zone of panel 2") << true << L{2, 1, 9} << 1 << 2 << false;
    QTest::newRow("remote cause on a virtual module of panel 2") << true << L{5, 9} << 1 << 2 << false;
    // Unless no reader takes it back: it names nothing there either.
    QTest::newRow("remote cause on device 0 of panel 2") << true << L{1, 1, 0, 0} << 1 << 2 << true;
}

void TestManeuverManager::rulesNamingAbsent()
{
    QFETCH(bool, isCause);
    QFETCH(QList<int>, element);
    QFETCH(int, remote);
    QFETCH(int, panelLoops);
    QFETCH(bool, absent);
    rules->addManeuver(maneuver(0));
    // A remote cause's element lies on its remote panel, as the readers place it.
    EntitySource source(element);
    if (remote > 0)
        source.panel = remote;
    if (isCause)
        QVERIFY(rules->addCause(new Cause(CauseRecord{4, 0, 1, remote, 0, {1, 1}, source})));
    else
        QVERIFY(rules->addEffect(new Effect(4, 0, element, 0x01000000, 0)));
    // Only panel 0 is judged, taken as a panel of panelLoops loops.
    const QList<ManeuverManager::RuleRef> found = rules->rulesNamingAbsent({0}, panelLoops);
    const QList<ManeuverManager::RuleRef> expected{{isCause, 4}};
    // The rule shows up once, as cause or effect number 4, or not at all.
    QCOMPARE(found, absent ? expected : QList<ManeuverManager::RuleRef>{});
}

// The installer finds a rule by its maneuver's row and the element its line shows: maneuver
// rows are numbered from 1 in maneuver order, whatever numbers the table holds.
void TestManeuverManager::ruleShownAsTheScreensShowIt()
{
    rules->addManeuver(maneuver(3));
    rules->addManeuver(maneuver(8));
    QVERIFY(rules->addCause(new Cause(5, 8, {1, 1}, {1, 0, 1, 9}, 1, 0)));
    QVERIFY(rules->addCause(new Cause(6, 3, {1, 1}, {}, 1, 0)));
    QVERIFY(rules->addEffect(new Effect(0, 3, {2, 0, 3}, 0x01000000, 0)));
    QVERIFY(rules->addEffect(new Effect(1, 8, {}, 0x01000000, 0)));
    // Maneuver 8 is the second maneuver by number, so row 2; shown numbers are stored ones plus
    // one, so cause 5 reads ID 6 and loop 1 reads Loop 2.
    QCOMPARE(rules->ruleShown({true, 5}), QStringLiteral("maneuver 2, the cause on Device 9, Loop 2 (ID 6)"));
    QCOMPARE(rules->ruleShown({true, 6}), QStringLiteral("maneuver 1, the cause naming no element (ID 7)"));
    // Zone 3 is shown as Zone 4.
    QCOMPARE(rules->ruleShown({false, 0}), QStringLiteral("maneuver 1, the effect on Zone 4 (ID 1)"));
    QCOMPARE(rules->ruleShown({false, 1}), QStringLiteral("maneuver 2, the effect naming no element (ID 2)"));
    // In the order of the tables, causes first.
    const QList<ManeuverManager::RuleRef> absent{{true, 5}, {true, 6}, {false, 1}};
    // Device 1.9 is not held and the other two name nothing; effect 0's zone is held.
    QCOMPARE(rules->rulesNamingAbsent({0}, -1), absent);

    // Rules of maneuver 5, which is not held, between the two shown: named by no number, which
    // would read as the shown maneuver 2 (or 3 after the next save's renumbering).
    QVERIFY(rules->addCause(new Cause(7, 5, {1, 1}, {2, 0, 3}, 1, 0)));
    QVERIFY(rules->addEffect(new Effect(2, 5, {}, 0x01000000, 0)));
    const QString cause = QStringLiteral("a maneuver not held, the cause on Zone 4 (ID 8)");
    const QString effect = QStringLiteral("a maneuver not held, the effect naming no element (ID 3)");
    QCOMPARE(rules->ruleShown({true, 7}), cause);
    QCOMPARE(rules->ruleShown({false, 2}), effect);
    // 3 and 8 move to 0 and 1, and maneuver 5's rules move apart; neither orphan text carries a
    // maneuver number, so both stay the same.
    QVERIFY(rules->renumberManeuvers() > 0);
    QCOMPARE(rules->ruleShown({true, 7}), cause);
    QCOMPARE(rules->ruleShown({false, 2}), effect);
    QCOMPARE(rules->ruleShown({true, 5}), QStringLiteral("maneuver 2, the cause on Device 9, Loop 2 (ID 6)"));
}

// Causes and effects of a maneuver the installation does not hold (as a file or a panel may
// have them) are kept, named for the installer, and left out of the screens' counts.
void TestManeuverManager::rulesOfManeuversNotHeldNamedAndCounted_data()
{
    QTest::addColumn<QList<int>>("orphanCauses"); // maneuver of each, none held
    QTest::addColumn<QList<int>>("orphanEffects");
    QTest::addColumn<QString>("note");
    QTest::newRow("none") << QList<int>{} << QList<int>{} << QString();
    QTest::newRow("one cause")
        << QList<int>{7} << QList<int>{}
        << "A rule belongs to a maneuver the installation does not hold, and the maneuver screens do not show it: "
           "a maneuver not held, the cause on Zone 4 (ID 11).";
    QTest::newRow("two maneuvers, causes and effects")
        << QList<int>{7, 2} << QList<int>{7, 9}
        << "4 rules belong to a maneuver the installation does not hold, and the maneuver screens do not show them: "
           "a maneuver not held, the cause on Zone 4 (ID 11); a maneuver not held, the cause on Zone 4 (ID 12); a "
           "maneuver not held, the effect on Zone 4 (ID 21); and 1 more.";
}

void TestManeuverManager::rulesOfManeuversNotHeldNamedAndCounted()
{
    QFETCH(QList<int>, orphanCauses);
    QFETCH(QList<int>, orphanEffects);
    QFETCH(QString, note);
    // Maneuvers 1 and 5 held, with a cause and an effect each.
    for (int id : {1, 5}) {
        rules->addManeuver(maneuver(id));
        QVERIFY(rules->addCause(zoneCause(id, id)));
        QVERIFY(rules->addEffect(zoneEffect(id, id)));
    }
    QList<ManeuverManager::RuleRef> expected;
    for (qsizetype i = 0; i < orphanCauses.size(); ++i) {
        // Orphan causes take numbers 10, 11 and on, effects 20, 21 and on, each in a maneuver from
        // the row, none of them 1 or 5.
        QVERIFY(rules->addCause(zoneCause(10 + int(i), orphanCauses.at(i))));
        expected.append({true, 10 + int(i)});
    }
    for (qsizetype i = 0; i < orphanEffects.size(); ++i) {
        QVERIFY(rules->addEffect(zoneEffect(20 + int(i), orphanEffects.at(i))));
        expected.append({false, 20 + int(i)});
    }
    // Causes first, then effects, each in ascending number.
    QCOMPARE(rules->rulesOfManeuversNotHeld(), expected);
    // The note names at most three rules and counts the rest: with four, the fourth becomes "and 1
    // more".
    QCOMPARE(rules->rulesNotShownNote(), note);
    // Only the own rules of maneuvers 1 and 5 are shown, however many orphans there are.
    QCOMPARE(rules->shownCausesCount(), 2);
    QCOMPARE(rules->shownEffectsCount(), 2);
    // The screens' header counts what their rows show; the tables keep every rule.
    const ManeuverModel model;
    QCOMPARE(model.getCausesCounter(), 2);
    QCOMPARE(model.getEffectsCounter(), 2);
    QCOMPARE(rules->getCausesCount(), 2 + orphanCauses.size());
    QCOMPARE(rules->getEffectsCount(), 2 + orphanEffects.size());
}

// A device the store moves to a free address (its raw record) takes its causes and effects
// along, as it takes its group memberships; a move the store refuses leaves them. Rules on
// another device, on the same address of another panel or on its zone stay as they are.
void TestManeuverManager::rulesFollowAMovedDevice()
{
    EntityManager* store = EntityManager::instance();
    const auto mcp = [](int loop, int id, int panel) {
        // A device of type ELEMENTARY_TYPE_MCP at the given loop and number on the given panel;
        // its other arguments are fixed.
        return new Device(loop, id, Defines::ELEMENTARY_TYPE_MCP, QString(), 3, 1, panel, {0, 0}, {0, 0});
    };
    QVERIFY(store->addEntity(mcp(1, 7, 0), false));
    QVERIFY(store->addEntity(new Panel(1, QStringLiteral("Panel 2"), 1), false));
    QVERIFY(store->addEntity(mcp(1, 6, 1), false));
    rules->addManeuver(maneuver(0));
    // Cause 0 names device 1.7, cause 1 names 1.8 where no device is, and cause 2 is a remote
    // cause on panel 1's device 1.7.
    QVERIFY(rules->addCause(new Cause(0, 0, {1, 1}, {1, 0, 1, 7}, 1, 0)));
    QVERIFY(rules->addCause(new Cause(1, 0, {1, 1}, {1, 0, 1, 8}, 1, 0)));
    QVERIFY(rules->addCause(new Cause(2, 0, {1, 1}, {1, 1, 1, 7}, 1, 1)));
    QVERIFY(rules->addEffect(new Effect(0, 0, {1, 0, 1, 7}, 0x01000000, 0)));
    QVERIFY(rules->addEffect(zoneEffect(1, 0)));
    QSignalSpy changed(rules, &ManeuverManager::dataChanged);
    // The source text of every cause, then of every effect, in table order.
    const auto named = [&] {
        QStringList texts;
        for (const Cause* cause : rules->getCauses(-1, true))
            texts << cause->getSourceText();
        for (const Effect* effect : rules->getEffects(-1, true))
            texts << effect->getSourceText();
        return texts;
    };

    QString refusal;
    // The refusal logs a warning; ignoreMessage expects it and fails the test if it never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("updateEntity refused"));
    QVERIFY(!store->updateEntity(store->getEntity(RulesFixture::deviceSource),
                                 Json(QJsonObject{{"address", QJsonArray{1, 8}}}), &refusal));
    // A refused move rewrites no rule and signals nothing.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(named(), (QStringList{"1,0,1,7", "1,0,1,8", "1,1,1,7", "1,0,1,7", RulesFixture::zoneSource}));

    // Device 1.7 of panel 0 moves to loop 2, number 3.
    QVERIFY(store->updateEntity(store->getEntity(RulesFixture::deviceSource),
                                Json(QJsonObject{{"address", QJsonArray{2, 3}}}), &refusal));
    // One change for the whole move, though a cause and an effect were rewritten.
    QCOMPARE(changed.count(), 1);
    // Cause 0 and effect 0 now name 1,0,2,3; cause 1, the remote cause 2 and the zone effect stay
    // as they were.
    QCOMPARE(named(), (QStringList{"1,0,2,3", "1,0,1,8", "1,1,1,7", "1,0,2,3", RulesFixture::zoneSource}));
    QCOMPARE(rules->getCause(2)->getRemote(), 1);
    QCOMPARE(rules->getCausesBySource("1,0,2,3"), QList<int>{0});
    QCOMPARE(rules->getEffectsBySource("1,0,2,3"), QList<int>{0});
    QVERIFY(rules->getCausesBySource(RulesFixture::deviceSource).isEmpty());
    QVERIFY(rules->getEffectsBySource(RulesFixture::deviceSource).isEmpty());
    // The moved rule stays on panel 0.
    QCOMPARE(rules->getCause(0)->getSource().panel, 0);
}

void TestManeuverManager::clearTellsFirst()
{
    rules->addManeuver(maneuver(0));
    rules->addCause(zoneCause(0, 0));
    rules->addEffect(zoneEffect(0, 0));
    int causesSeen = -1;
    const auto connection = connect(rules, &ManeuverManager::aboutToClear, this,
                                    [&] { causesSeen = rules->getCausesCount(); }, Qt::DirectConnection);
    QSignalSpy changed(rules, &ManeuverManager::dataChanged);
    rules->clear();
    disconnect(connection);
    QCOMPARE(causesSeen, 1); // still there when told
    QCOMPARE(changed.count(), 1);
    QCOMPARE(rules->getManeuversCount() + rules->getCausesCount() + rules->getEffectsCount(), 0);
    // The indexes are emptied along with the tables.
    QVERIFY(rules->getCausesBySource(RulesFixture::zoneSource).isEmpty());
    QCOMPARE(rules->getManeuverOfEffect(0), -1);
}

void TestManeuverManager::causeTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("subType");
    QTest::addColumn<QString>("withType");
    QTest::addColumn<QString>("alone");

    // Each row gives the text with its type prefix and the subtype text alone.
    QTest::newRow("alarm any") << 1 << 1 << "alarm: any" << "any";
    QTest::newRow("alarm MCP") << 1 << 2 << "alarm: MCP" << "MCP";
    QTest::newRow("alarm detector") << 1 << 3 << "alarm: detector" << "detector";
    QTest::newRow("alarm smoke") << 1 << 4 << "alarm: smoke detector" << "smoke detector";
    QTest::newRow("alarm heat") << 1 << 5 << "alarm: heat" << "heat";
    QTest::newRow("alarm pre-alarm") << 1 << 6 << "alarm: pre-alarm" << "pre-alarm";
    QTest::newRow("fault any") << 2 << 0 << "fault: any" << "any";
    QTest::newRow("fault power") << 2 << 1 << "fault: power" << "power";
    QTest::newRow("fault sounder") << 2 << 2 << "fault: sounder" << "sounder";
    QTest::newRow("technical on") << 3 << 0 << "technical: on" << "on";
    QTest::newRow("technical off") << 3 << 1 << "technical: off" << "off";
    QTest::newRow("activate on") << 9 << 0 << "activate: on" << "on";
    QTest::newRow("activate off") << 9 << 1 << "activate: off" << "off";
    // Reset has no subtype 0: the prefix stays with an empty subtype, and the subtype alone is
    // empty.
    QTest::newRow("reset has no subtype 0") << 7 << 0 << "reset: " << "";
    // Subtype -1 asks for the type text only, with no colon.
    QTest::newRow("key alone") << 8 << -1 << "key" << "key";
    QTest::newRow("type alone") << 1 << -1 << "alarm" << "alarm";
    // Type 0 has no text at all.
    QTest::newRow("undefined") << 0 << -1 << "" << "";
    QTest::newRow("unknown subtype") << 1 << 9 << "alarm: " << "";
}

void TestManeuverManager::causeTexts()
{
    QFETCH(int, type);
    QFETCH(int, subType);
    QTEST(rules->causeEvtToString(type, subType, true), "withType");
    QTEST(rules->causeEvtToString(type, subType, false), "alone");
}

void TestManeuverManager::effectTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");

    // Effects have one level, so the text depends on the type alone.
    QTest::newRow("0") << 0 << "no effect configured";
    QTest::newRow("1") << 1 << "activate all";
    QTest::newRow("2") << 2 << "activate only sounders";
    QTest::newRow("3") << 3 << "activate only relays";
    QTest::newRow("4") << 4 << "deactivate all";
    QTest::newRow("5") << 5 << "change mode to enable";
    QTest::newRow("6") << 6 << "change mode to disable";
    QTest::newRow("7") << 7 << "reset";
    QTest::newRow("unknown") << 8 << "";
}

void TestManeuverManager::effectTexts()
{
    QFETCH(int, type);
    QTEST(rules->effectEvtToString(type, -1, false), "text");
    // With the type prefix asked for, effects give an empty text whatever the subtype.
    QCOMPARE(rules->effectEvtToString(type, 0, true), QString());
    QCOMPARE(rules->effectEvtToString(type, -1, true), QString());
}

void TestManeuverManager::evtFromString_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("result");

    // Kind 0 searches cause texts and 1 effect texts; type -1 searches the types, any other type
    // that type's subtypes, matching the whole text exactly.
    QTest::newRow("cause type") << 0 << "fault" << -1 << 2;
    QTest::newRow("cause subtype") << 0 << "power" << 2 << 1;
    QTest::newRow("case matters") << 0 << "Fault" << -1 << -1;
    QTest::newRow("whole text only") << 0 << "faul" << -1 << -1;
    // "fault" is a type text, not one of type 2's subtypes.
    QTest::newRow("type's own text as subtype") << 0 << "fault" << 2 << -1;
    QTest::newRow("subtype of another type") << 0 << "power" << 1 << -1;
    QTest::newRow("absent type") << 0 << "any" << 5 << -1;
    QTest::newRow("effect type") << 1 << "reset" << -1 << 7;
    QTest::newRow("effect none") << 1 << "no effect configured" << -1 << 0;
    // Kind 2 searches neither table, so nothing matches.
    QTest::newRow("other kind") << 2 << "alarm" << -1 << -1;
}

void TestManeuverManager::evtFromString()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(int, type);
    QTEST(rules->evtFromString(kind, text, type), "result");
}

void TestManeuverManager::evtStrings()
{
    // Type -2 lists every type:subtype pair: alarm's 6, fault's 3, technical's 2 and activate's 2
    // give 13, while reset and key add none.
    const QStringList causes = rules->getEvtStrings(0, -2, false);
    QCOMPARE(causes.size(), 13);
    QCOMPARE(causes.first(), QStringLiteral("alarm: any"));
    QCOMPARE(causes.last(), QStringLiteral("activate: off"));
    QVERIFY(!causes.contains(QStringLiteral("reset")));
    // true wraps each text in double quotes.
    QCOMPARE(rules->getEvtStrings(0, -2, true).first(), QStringLiteral("\"alarm: any\""));

    const QStringList effects = rules->getEvtStrings(1, -1, false);
    // Effect types 0 to 7, eight texts.
    QCOMPARE(effects.size(), 8);
    QCOMPARE(effects.first(), QStringLiteral("no effect configured"));
    QCOMPARE(effects.last(), QStringLiteral("reset"));
    // Any kind other than 0 lists effects.
    QCOMPARE(rules->getEvtStrings(5, -1, false), effects);

    // Type -1 lists the cause types alone, in number order.
    QCOMPARE(rules->getEvtStrings(0, -1, false),
             (QStringList{"alarm", "fault", "technical", "reset", "key", "activate"}));
    QCOMPARE(rules->getEvtStrings(0, 2, true), (QStringList{"\"any\"", "\"power\"", "\"sounder\""}));
    // Type 7, reset, has no subtypes to list.
    QVERIFY(rules->getEvtStrings(0, 7, false).isEmpty());
}

void TestManeuverManager::languageChange()
{
    rules->addManeuver(maneuver(0));
    rules->addCause(new Cause(0, 0, {1, 2}, {2, 0, 3}, 1, 0));

    TestTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // The tables follow the language manager's signal.
    emit LanguageMgr::instance()->languageChanged();
    QCOMPARE(rules->causeEvtToString(1, 2, true), QStringLiteral("alarme: DM"));
    // The lookups from text use the translated words too: "alarme" gives cause type 1 and
    // "réarmement" effect 7.
    QCOMPARE(rules->evtFromString(0, QStringLiteral("alarme"), -1), 1);
    QCOMPARE(rules->evtFromString(1, QStringLiteral("réarmement"), -1), 7);
    // The cause's display JSON carries the translated type text as well.
    QCOMPARE(rules->getCause(0)->toJson(true).getValue("extra.evt.typeTxt").toString(), QStringLiteral("alarme"));

    // Without the translation every text falls back to its source form.
    QCoreApplication::removeTranslator(&translator);
    emit LanguageMgr::instance()->languageChanged();
    QCOMPARE(rules->causeEvtToString(1, 2, true), QStringLiteral("alarm: MCP"));
    // After the reload the translated word is no longer known.
    QCOMPARE(rules->evtFromString(0, QStringLiteral("alarme"), -1), -1);
}

void TestManeuverManager::failedLanguageKeepsTexts()
{
    // No translation file: nothing emitted, the tables keep their texts.
    QSignalSpy languageChanged(LanguageMgr::instance(), &LanguageMgr::languageChanged);
    // No translation file exists for "zz", so setLanguage returns false.
    QVERIFY(!LanguageMgr::instance()->setLanguage(QStringLiteral("zz"), false, true));
    QCOMPARE(languageChanged.count(), 0);
    QCOMPARE(rules->effectEvtToString(2, -1, false), QStringLiteral("activate only sounders"));
}

// Builds a main around QCoreApplication for these tests.
QTEST_GUILESS_MAIN(TestManeuverManager)
#include "tst_maneuvermanager.moc"
