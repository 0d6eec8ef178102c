/*
 * Qt Test cases that check three entity types: loops, virtual modules and the facility record.
 * They cover default flags, source strings, icons, JSON output and the constructors that read
 * JSON. Each case builds entities on the stack, or clones them into a unique_ptr, and compares
 * getters and toJson output with JSON parsed by the local object helper. The cleanup slot empties
 * the EntityManager singleton after every test function, so nothing one case registers carries
 * into the next. Data-driven cases pair each _data method with its test through QFETCH and QTEST.
 */
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <memory>

#include "entities/entitymanager.h"
#include "entities/facility.h"
#include "entities/loop.h"
#include "entities/vmodule.h"

namespace {
// Expectations are compared as QJsonObject, so key order doesn't matter. Text that is malformed or
// not an object yields an empty object, which makes the comparison fail rather than crash.
QJsonObject object(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}
} // namespace

class TestLoopVModuleFacility : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { EntityManager::instance()->clear(); }

    void loop();
    void loopSources_data();
    void loopSources();
    void vmoduleJson();
    void vmoduleFlagObjects_data();
    void vmoduleFlagObjects();
    void vmoduleActivateHasNoCheck();
    void facilityWritesProgramVersionAndDate();
    void facilityForms();
    void facilityCounter();
};

void TestLoopVModuleFacility::loop()
{
    // No flags argument is given, yet the loop starts with flags 1 and an empty description.
    const Loop loop(3, 0);
    QCOMPARE(loop.getFlags(), 1u);
    QCOMPARE(loop.getDescription(), QString());
    QCOMPARE(loop.getType(), Defines::LOOP);
    QCOMPARE(loop.toJson().object(), object(R"({"txt":"","flags":1})"));
    QCOMPARE(loop.getIcon(), QString("qrc:/resources/icons/menus/loops.svg"));
    std::unique_ptr<Entity> copy(loop.clone());
    QCOMPARE(copy->getSource(), loop.getSource());
    QVERIFY(loop.isValid());
    // An id of 16 fails isValid while 3 passes, though the data below still builds a source for id
    // 15.
    QVERIFY(!Loop(16, 0).isValid());
}

void TestLoopVModuleFacility::loopSources_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("panel");
    QTest::addColumn<QString>("source");
    // Sources read "6,panel,id". With panel -1 the panel part is dropped, giving "6,4".
    QTest::newRow("loop 3 of panel 0") << 3 << 0 << "6,0,3";
    QTest::newRow("loop 15 of panel 2") << 15 << 2 << "6,2,15";
    QTest::newRow("no panel") << 4 << -1 << "6,4";
}

void TestLoopVModuleFacility::loopSources()
{
    QFETCH(int, id);
    QFETCH(int, panel);
    QTEST(Loop(id, panel).getSource(), "source");
}

void TestLoopVModuleFacility::vmoduleJson()
{
    // Built this way the module has panel -1, so its source "5,4" carries no panel. The id is
    // written under the "vmodule" key.
    const VModule module(4, "V", 17);
    QCOMPARE(module.getPanel(), -1);
    QCOMPARE(module.getSource(), QString("5,4"));
    QCOMPARE(module.getIcon(), QString("qrc:/resources/icons/menus/vmodule.svg"));
    QCOMPARE(module.toJson().object(), object(R"({"txt":"V","flags":17,"vmodule":4})"));

    // Reading the JSON back gives panel 0 instead of -1. Flags 17 = 0x11 sets bit 0 and bit 4, so
    // display is on and loggable (bit 2) is off.
    const VModule back{Json(module.toJson().toString())};
    QCOMPARE(back.getId(), 4);
    QCOMPARE(back.getFlags(), 17u);
    QCOMPARE(back.getPanel(), 0);
    QVERIFY(back.isDisplay());
    QVERIFY(!back.isLoggable());

    // A JSON object holding only an id falls back to flags 1.
    const VModule plain{Json(object(R"({"vmodule":249})"))};
    QCOMPARE(plain.getFlags(), 1u);
    QVERIFY(plain.isValid());
    QCOMPARE(VModule().getPanel(), 0);
}

void TestLoopVModuleFacility::vmoduleFlagObjects_data()
{
    QTest::addColumn<uint>("flagsBefore");
    QTest::addColumn<QString>("input");
    QTest::addColumn<uint>("flagsAfter");
    QTest::addColumn<QString>("output");

    // bit 1 = not reset on re-arm (the key holds its negation), 2 loggable, 3 start on
    // power-on, 4 display.
    QTest::newRow("only enabled sets not-resetable") << 0x1Eu << R"({"enabled":true})" << 0x3u
                                                      << R"({"enabled":true,"startOnInit":false,"loggable":false,"resetOnRearm":false,"display":false})";
    // Every key true gives 0x1D = 1+4+8+16. Bit 1 stays clear because resetOnRearm is true. In
    // each row the old flags are fully replaced, as in 0x1E becoming 0x3 above.
    QTest::newRow("all on") << 0u << R"({"enabled":true,"startOnInit":true,"loggable":true,"resetOnRearm":true,"display":true})"
                            << 0x1Du
                            << R"({"enabled":true,"startOnInit":true,"loggable":true,"resetOnRearm":true,"display":true})";
    // Missing keys count as false. Starting from 1, enabled is cleared and the negated re-arm bit
    // is set, giving 0x2.
    QTest::newRow("empty object") << 1u << R"({})" << 0x2u
                                  << R"({"enabled":false,"startOnInit":false,"loggable":false,"resetOnRearm":false,"display":false})";
}

void TestLoopVModuleFacility::vmoduleFlagObjects()
{
    QFETCH(uint, flagsBefore);
    QFETCH(QString, input);
    QFETCH(QString, output);
    VModule module(0, "", int(flagsBefore));
    QVERIFY(module.flagsFromJson(object(input)));
    QTEST(module.getFlags(), "flagsAfter");
    QJsonObject written;
    module.flagsToJson(&written);
    QCOMPARE(written, object(output));

    // Flags 1: re-armed normally, nothing else.
    VModule fresh(0, "", 1);
    QJsonObject plain;
    fresh.flagsToJson(&plain);
    QCOMPARE(plain, object(R"({"enabled":true,"startOnInit":false,"loggable":false,"resetOnRearm":true,"display":false})"));
}

void TestLoopVModuleFacility::vmoduleActivateHasNoCheck()
{
    VModule module(1, "", 1);
    module.activate();
    QVERIFY(module.isActive());
    // The message is expected only around the second, repeated activation, and the module stays
    // active after it.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(">>>>>>>.*5,1 true"));
    module.activate();
    QVERIFY(module.isActive());
}

void TestLoopVModuleFacility::facilityWritesProgramVersionAndDate()
{
    const Facility facility{Json(object(R"({"txt":"Site","version":"0.9.0","date":"01.02.2020 10:00:00","autosave":5})"))};
    QCOMPARE(facility.getVersion(), QString("0.9.0"));
    QCOMPARE(facility.getDate(), QString("01.02.2020 10:00:00"));
    QCOMPARE(facility.getAutosave(), 5);

    // toJson writes the running program's version and the current time, not the version and date
    // it read.
    const QJsonObject first = facility.toJson().object();
    QCOMPARE(first.value("version").toString(), Defines::SW_VERSION);
    QCOMPARE(first.value("autosave").toInt(), 5);
    QCOMPARE(first.value("txt").toString(), QString("Site"));
    QCOMPARE(first.value("flags").toInt(), 1);
    // The same format is used to parse the written date back. A gap under 5 seconds allows for
    // slow test runs.
    const QDateTime written = QDateTime::fromString(first.value("date").toString(), "dd.MM.yyyy hh:mm:ss");
    QVERIFY(written.isValid());
    QVERIFY(qAbs(written.secsTo(QDateTime::currentDateTime())) < 5);

    // A second later the date moves on; the stored one never does.
    QTRY_VERIFY_WITH_TIMEOUT(facility.toJson().object().value("date") != first.value("date"), 2000);
    QCOMPARE(facility.getDate(), QString("01.02.2020 10:00:00"));
    QCOMPARE(facility.getVersion(), QString("0.9.0"));
}

void TestLoopVModuleFacility::facilityForms()
{
    // Unlike Loop, this constructor leaves flags at 0. The source "8,0" has no panel part because
    // panel is -1.
    const Facility named(0, "Site");
    QCOMPARE(named.getPanel(), -1);
    QCOMPARE(named.getFlags(), 0u);
    QCOMPARE(named.getSource(), QString("8,0"));
    QCOMPARE(named.getIcon(), QString("qrc:/resources/icons/menus/installation.svg"));
    QCOMPARE(named.getVersion(), QString());
    QCOMPARE(named.getAutosave(), 0);

    const Facility read{Json(object(R"({"version":"0.8.0","date":"d","autosave":3})"))};
    std::unique_ptr<Entity> copy(read.clone());
    // The cast relies on clone of a Facility returning a Facility. The version, date and autosave
    // it copied are checked next.
    auto* facility = static_cast<Facility*>(copy.get());
    QCOMPARE(facility->getVersion(), QString("0.8.0"));
    QCOMPARE(facility->getDate(), QString("d"));
    QCOMPARE(facility->getAutosave(), 3);

    // fromJson is the base one: version, date and autosave come only from the constructor.
    QVERIFY(facility->fromJson(Json(object(R"({"version":"2","autosave":9,"txt":"T"})"))));
    QCOMPARE(facility->getVersion(), QString("0.8.0"));
    QCOMPARE(facility->getAutosave(), 3);
    QCOMPARE(facility->getDescription(), QString("T"));
}

void TestLoopVModuleFacility::facilityCounter()
{
    // Counts are taken relative to their values at entry, so instances alive elsewhere don't
    // affect the check.
    const int facilities = Facility::getInstances();
    const int entities = Entity::getInstanceCounter();
    {
        Facility a(0, "");
        Facility b;
        // Three constructors and one clone make four instances, counted in both the Facility and
        // the Entity counters. Leaving the block destroys all four, including the clone held by
        // unique_ptr.
        Facility c{Json()};
        std::unique_ptr<Entity> d(a.clone());
        QCOMPARE(Facility::getInstances(), facilities + 4);
        QCOMPARE(Entity::getInstanceCounter(), entities + 4);
    }
    QCOMPARE(Facility::getInstances(), facilities);
    QCOMPARE(Entity::getInstanceCounter(), entities);
}

// Runs the tests with a QCoreApplication and no GUI. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestLoopVModuleFacility)
#include "tst_loopvmodulefacility.moc"
