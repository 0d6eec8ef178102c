/*
 * Exercises the LanguageMgr singleton: loading a translation by locale code, the languageChanged
 * signal, the default QLocale it leaves, the list of available languages, retranslation of a
 * registered QQmlEngine, a switch from a worker thread, and the choice among the system UI
 * languages. Test translations are registered once in initTestCase(). After each test, cleanup()
 * returns to the untranslated source texts and detaches the engine, so every test starts from
 * English with no engine. display() reads the one "Settings"/"Display" text, and its result shows
 * which translation is installed.
 */
#include "core/languagemgr.h"

#include "testtranslations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

// The system interface languages are read once at start: the first has no translation here.
const bool uiLanguagesSet = [] {
    // The lambda runs during static initialisation, before QTEST_MAIN creates the application, so
    // the environment is in place when the languages are read; uiLanguage() relies on de_DE coming
    // before fr_FR.
    qputenv("LANGUAGE", "de_DE:fr_FR");
    qputenv("LC_ALL", "fr_FR.UTF-8");
    return true;
}();

QString display()
{
    // The one source text the test translations cover; "Pantalla" means Spanish is installed, the
    // quoted French text means French, and "Display" means none.
    return QCoreApplication::translate("Settings", "Display");
}

void expectLoadWarning()
{
    // QTest fails the test if a declared message never appears, so this is called only right
    // before a load that must fail.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unable to load translation file")));
}

} // namespace

class TestLanguageMgr : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void singleton();
    void setLanguage_data();
    void setLanguage();
    void availableLanguages();
    void retranslatesEngine();
    void fromWorkerThread();
    void uiLanguage();
};

void TestLanguageMgr::initTestCase()
{
    QVERIFY(uiLanguagesSet);
    QString error;
    // On failure the reason comes back in error and becomes the failure message.
    QVERIFY2(registerTestTranslations(QStringLiteral(VYR_TEST_DATA_DIR), &error), qPrintable(error));
}

void TestLanguageMgr::cleanup()
{
    expectLoadWarning();
    // "none" has no file, so the load fails with the warning declared above and the source texts
    // return; the signal is off.
    LanguageMgr::instance()->setLanguage(QStringLiteral("none"), false, false);
    // Detaches the engine a test registered, because each of those engines lives on that test's
    // stack.
    LanguageMgr::instance()->setEngine(nullptr);
    QCOMPARE(display(), QStringLiteral("Display"));
}

void TestLanguageMgr::singleton()
{
    LanguageMgr *mgr = LanguageMgr::instance();
    QVERIFY(mgr);
    QCOMPARE(LanguageMgr::instance(), mgr);
    // No parent, so no QObject tree owns or deletes the singleton.
    QVERIFY(!mgr->parent());
    QVERIFY(mgr->property("emptyString").toString().isEmpty());
}

void TestLanguageMgr::setLanguage_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("emitSignal");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<int>("emitted");
    QTest::addColumn<QString>("text");
    // The default locale after the switch: the language shown, English without a translation.
    QTest::addColumn<QString>("locale");

    QTest::newRow("spanish") << "" << "es_ES" << true << true << 1 << "Pantalla" << "es_ES";
    QTest::newRow("spanish, no signal") << "" << "es_ES" << false << true << 0 << "Pantalla" << "es_ES";
    // en_US loads, so the result is true, but it has no entries: the source text shows and the
    // earlier Spanish is gone.
    QTest::newRow("english file has no translations") << "es_ES" << "en_US" << true << true << 1 << "Display"
                                                      << "en_US";
    // A failed load returns false, emits nothing even with the flag on, and leaves the default
    // locale at en_US.
    QTest::newRow("empty language") << "" << "" << true << false << 0 << "Display" << "en_US";
    // The code is taken whole: es_ES_POSIX does not fall back to the es_ES file.
    QTest::newRow("longer code is not shortened to a file") << "" << "es_ES_POSIX" << true << false << 0 << "Display"
                                                            << "en_US";
    QTest::newRow("missing file drops spanish") << "es_ES" << "xx_XX" << true << false << 0 << "Display" << "en_US";
    QTest::newRow("french replaces spanish") << "es_ES" << "fr_FR" << true << true << 1
                                             << "Affichage \"écran\" \\ [%1] {%2}" << "fr_FR";
}

void TestLanguageMgr::setLanguage()
{
    QFETCH(QString, before);
    QFETCH(QString, language);
    QFETCH(bool, emitSignal);
    QFETCH(bool, loaded);
    QFETCH(int, emitted);
    QFETCH(QString, text);
    QFETCH(QString, locale);

    LanguageMgr *mgr = LanguageMgr::instance();
    // The earlier language is set quietly, before the spy exists, so only the switch under test is
    // counted.
    if (!before.isEmpty())
        QVERIFY(mgr->setLanguage(before, false, false));
    QSignalSpy spy(mgr, &LanguageMgr::languageChanged);
    if (!loaded)
        expectLoadWarning();
    QCOMPARE(mgr->setLanguage(language, true, emitSignal), loaded);
    QCOMPARE(spy.count(), emitted);
    QCOMPARE(display(), text);
    QCOMPARE(QLocale().name(), locale);
}

void TestLanguageMgr::availableLanguages()
{
    const QStringList entries = LanguageMgr::instance()->getAvailableLanguages();
    QCOMPARE(entries.size(), 3);
    QStringList codes;
    for (const QString &e : entries) {
        // For an entry such as "Español (es_ES)", open is 8 and close is 14, so mid(9, 5) gives
        // "es_ES".
        const qsizetype open = e.indexOf(QLatin1Char('('));
        const qsizetype close = e.lastIndexOf(QLatin1Char(')'));
        // open > 0 also requires a name before the parenthesis.
        QVERIFY2(open > 0 && close > open, qPrintable(e));
        codes << e.mid(open + 1, close - open - 1);
        QVERIFY2(e.at(0).isUpper(), qPrintable(e));
    }
    // The order is fixed, which puts the Spanish entry at index 1 for the check below.
    QCOMPARE(codes, QStringList({"en_US", "es_ES", "fr_FR"}));
    // The native name as the locale data gives it, first letter raised.
    QVERIFY2(entries.at(1).startsWith(QStringLiteral("Español")), qPrintable(entries.at(1)));
}

void TestLanguageMgr::retranslatesEngine()
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // t is bound to qsTranslate, so it changes only when the engine retranslates, not merely when
    // a translator is installed.
    component.setData("import QtQml\nQtObject { property string t: qsTranslate(\"Settings\", \"Display\") }", QUrl());
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("t").toString(), QStringLiteral("Display"));

    LanguageMgr *mgr = LanguageMgr::instance();
    mgr->setEngine(&engine);
    // With the default arguments the engine is retranslated, so the binding shows Spanish at once.
    QVERIFY(mgr->setLanguage(QStringLiteral("es_ES")));
    QCOMPARE(object->property("t").toString(), QStringLiteral("Pantalla"));

    // Without retranslation the bound text keeps its old value.
    QVERIFY(mgr->setLanguage(QStringLiteral("en_US"), false, true));
    QCOMPARE(object->property("t").toString(), QStringLiteral("Pantalla"));

    // A failed load still retranslates, back to the source texts.
    QVERIFY(mgr->setLanguage(QStringLiteral("es_ES"), false, false));
    expectLoadWarning();
    QVERIFY(!mgr->setLanguage(QStringLiteral("xx_XX")));
    QCOMPARE(object->property("t").toString(), QStringLiteral("Display"));
}

void TestLanguageMgr::fromWorkerThread()
{
    // The workbook import switches the language from its worker thread: the signal and the
    // retranslation must reach the GUI thread's objects there, not run on the worker.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQml\nQtObject { property string t: qsTranslate(\"Settings\", \"Display\") }", QUrl());
    std::unique_ptr<QObject> object(component.create());
    QVERIFY(object);
    LanguageMgr *mgr = LanguageMgr::instance();
    mgr->setEngine(&engine);

    int received = 0;
    QThread *receivedOn = nullptr;
    QObject receiver;
    // receiver lives in the test thread, so a signal sent from the worker arrives queued and the
    // lambda records the thread it actually ran on.
    connect(mgr, &LanguageMgr::languageChanged, &receiver, [&] {
        ++received;
        receivedOn = QThread::currentThread();
    });

    // The worker's switch is the workbook's passing one: the interface's locale stays.
    const QString locale = QLocale().name();
    bool loaded = false;
    // QThread::create runs the lambda on a new thread; loaded is read only after wait() returns,
    // which orders the write before the read.
    std::unique_ptr<QThread> worker(QThread::create([&] { loaded = mgr->setLanguage(QStringLiteral("es_ES")); }));
    worker->start();
    // A ten-second limit, so a switch that hangs fails the test instead of blocking it.
    QVERIFY(worker->wait(10000));
    QVERIFY(loaded);
    // The translator is visible here at once, but the signal and the QML update reach this thread
    // only through its event loop, hence the QTRY checks.
    QCOMPARE(display(), QStringLiteral("Pantalla"));
    QTRY_COMPARE(received, 1);
    QCOMPARE(receivedOn, QThread::currentThread());
    QTRY_COMPARE(object->property("t").toString(), QStringLiteral("Pantalla"));
    QCOMPARE(QLocale().name(), locale);
}

void TestLanguageMgr::uiLanguage()
{
    // de_DE has no translation and is skipped without a warning (no failure); fr_FR loads.
    QSignalSpy spy(LanguageMgr::instance(), &LanguageMgr::languageChanged);
    // Any warning naming the de_DE file fails the test, because the missing de_DE translation has
    // to be passed over quietly.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("vyr_de_DE")));
    // Goes through the languages set at start, de_DE then fr_FR, and stops at the first one that
    // loads.
    QVERIFY(LanguageMgr::instance()->setUiLanguage());
    // One signal for the language that loaded; the skipped de_DE adds none.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(display(), QStringLiteral("Affichage \"écran\" \\ [%1] {%2}"));
}

QTEST_MAIN(TestLanguageMgr)
#include "tst_languagemgr.moc"
