// Start-up run in-process with test roots and private instance keys.
#include "app/instanceguard.h"
#include "app/startup.h"
#include "core/languagemgr.h"
#include "core/settings.h"
#include "core/tools.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QRegularExpression>
#include <QSplashScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <csignal>

namespace {

// A German system, a language the program has no translation for; read before the
// application object exists.
const bool germanSystem = [] {
    // Set in a namespace-scope initializer, so the variables hold before QTEST_MAIN builds the
    // application object. All three are set because each of them can decide the system language.
    qputenv("LANGUAGE", "de_DE");
    qputenv("LC_ALL", "de_DE.UTF-8");
    qputenv("LANG", "de_DE.UTF-8");
    return true;
}();

} // namespace

// Each test builds its own Startup from a test-data root and a fresh instance key, and watches it
// through its signals. run() blocks until the run ends, so checks after it only read recorded
// values.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void runPublishesNamesInOrder();
    void splashClosesWhenTheWindowIsMade();
    void brokenRootEndsWithMinusOne();
    void terminationEndsTheRunAndReleasesTheKey();
    void terminationAnswersTheSecondCopyWarning();
    void qtTextsSpeakTheChosenLanguage_data();
    void qtTextsSpeakTheChosenLanguage();

private:
    static QUrl root(const char *name) { return QUrl::fromLocalFile(QStringLiteral(VYR_TEST_DATA_DIR "/") + name); }
    // A new UUID per call, so no two tests and no earlier run compete for the same key.
    static QString uniqueKey() { return QStringLiteral("vyr-test-") + QUuid::createUuid().toString(QUuid::Id128); }
    void storeLocale(const QString &locale);

    // A single directory for the whole test object; init makes it the current directory, so
    // settings.conf written by a relative path lands inside it.
    QTemporaryDir workDir;
};

void TestStartup::init()
{
    QVERIFY(workDir.isValid());
    QDir::setCurrent(workDir.path());
    // init runs before every test function and every data row. Removing the file keeps a locale
    // stored by an earlier row from carrying over.
    QFile::remove(QStringLiteral("settings.conf"));
}

void TestStartup::storeLocale(const QString &locale)
{
    QFile file(QStringLiteral("settings.conf"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QJsonObject values{{QStringLiteral("locale"), locale}};
    // The stored form is the compact JSON {"locale":...} passed through Tools::encrypt, not plain
    // text.
    file.write(Tools::encrypt(QJsonDocument(values).toJson(QJsonDocument::Compact)));
}

void TestStartup::runPublishesNamesInOrder()
{
    storeLocale(QStringLiteral("es_ES"));
    Startup startup(root("root_probe.qml"), uniqueKey());

    QStringList messages;
    connect(&startup, &Startup::splashShown, this, [&messages](QSplashScreen *splash) {
        // Every status text shown on the splash is collected in order through messageChanged.
        connect(splash, &QSplashScreen::messageChanged, splash, [&messages](const QString &m) { messages << m; });
    });
    // What the root saw, read before the run ends and the engine takes the root away.
    QVariantMap seen;
    bool allMessagesBeforeRoot = false;
    connect(&startup, &Startup::rootAboutToLoad, this, [&](QQmlApplicationEngine *engine) {
        // All six status texts must already have arrived when the root starts loading.
        allMessagesBeforeRoot = messages.size() == 6;
        connect(engine, &QQmlApplicationEngine::objectCreated, this, [&seen](QObject *object, const QUrl &) {
            QVERIFY(object);
            // The probe root exposes these four properties; their values are copied while the
            // object still exists.
            for (const char *name : {"translated", "contextProperties", "created", "settingsSingleton"})
                seen.insert(QString::fromLatin1(name), object->property(name));
        });
    });

    QCOMPARE(startup.run(), 0);

    const QStringList expected{QStringLiteral("Loading components..."), QStringLiteral("Loading GUI..."),
                               QStringLiteral("Loading properties..."), QStringLiteral("Registering types..."),
                               QStringLiteral("Loading settings..."), QStringLiteral("Loading application...")};
    QCOMPARE(messages, expected);
    QVERIFY(allMessagesBeforeRoot);
    // The stored language is in force when the root is created.
    QCOMPARE(seen.value("translated").toString(), QStringLiteral("¡Atención!"));
    QVERIFY(seen.value("contextProperties").toBool());
    // The root reports five checks as one comma-joined string, and all five must be true.
    QCOMPARE(seen.value("created").toString(), QStringLiteral("true,true,true,true,true"));
    // The settings singleton seen from QML must be the same object as Settings::instance().
    QCOMPARE(seen.value("settingsSingleton").value<QObject *>(), Settings::instance());
}

void TestStartup::splashClosesWhenTheWindowIsMade()
{
    Startup startup(root("root_probe.qml"), uniqueKey());
    // A QPointer, so the lambdas see null rather than a dangling pointer if the splash is deleted
    // first.
    QPointer<QSplashScreen> splash;
    connect(&startup, &Startup::splashShown, this, [&splash](QSplashScreen *shown) { splash = shown; });
    bool shownWhileLoading = false;
    bool closedWithTheRoot = false;
    QSize logoSize;
    connect(&startup, &Startup::rootAboutToLoad, this, [&](QQmlApplicationEngine *engine) {
        shownWhileLoading = splash && splash->isVisible();
        if (splash)
            logoSize = splash->pixmap().size();
        connect(engine, &QQmlApplicationEngine::objectCreated, this,
                [&](QObject *object) { closedWithTheRoot = object && splash && !splash->isVisible(); });
    });
    QCOMPARE(startup.run(), 0);
    QVERIFY(shownWhileLoading);
    QVERIFY(closedWithTheRoot);
    // The maker's logo, not an empty splash.
    QCOMPARE(logoSize, QSize(480, 300));
}

void TestStartup::brokenRootEndsWithMinusOne()
{
    Startup startup(root("root_broken.qml"), uniqueKey());
    // A root that fails to load makes run() return -1 instead of 0.
    QCOMPARE(startup.run(), -1);
}

void TestStartup::terminationEndsTheRunAndReleasesTheKey()
{
    const QString key = uniqueKey();
    Startup startup(root("root_idle.qml"), key);
    // The zero-delay timer raises SIGTERM only once the event loop runs, after loading has begun.
    // run() must still return 0, and a new guard acquiring the key shows that the key was
    // released.
    connect(&startup, &Startup::rootAboutToLoad, this, [] { QTimer::singleShot(0, [] { std::raise(SIGTERM); }); });
    QCOMPARE(startup.run(), 0);

    InstanceGuard next(key);
    QVERIFY(next.acquire());
}

void TestStartup::terminationAnswersTheSecondCopyWarning()
{
    const QString key = uniqueKey();
    // This guard holds the key, so Startup with the same key meets another running instance.
    InstanceGuard first(key);
    QVERIFY(first.acquire());

    Startup second(root("root_idle.qml"), key);
    bool warned = false;
    bool splash = false;
    connect(&second, &Startup::splashShown, this, [&splash] { splash = true; });
    connect(&second, &Startup::anotherInstanceWarning, this, [&warned](QMessageBox *box) {
        warned = box->text() == QStringLiteral("Another instance is already running!");
        // SIGINT, raised while the warning box waits, must end the run with 0; no splash may have
        // been shown before the warning.
        QTimer::singleShot(0, [] { std::raise(SIGINT); });
    });
    QCOMPARE(second.run(), 0);
    QVERIFY(warned);
    QVERIFY(!splash);
    // The first copy still holds the key.
    InstanceGuard third(key);
    // Startup releases no key it never held.
    QVERIFY(!third.acquire());
}

void TestStartup::qtTextsSpeakTheChosenLanguage_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("switchTo");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("locale");

    // Qt's own translations of its standard Cancel button.
    QTest::newRow("nothing stored: English, not the system's German") << "" << "" << "Cancel" << "en_US";
    QTest::newRow("Spanish stored") << "es_ES" << "" << "Cancelar" << "es_ES";
    QTest::newRow("French stored") << "fr_FR" << "" << "Annuler" << "fr_FR";
    QTest::newRow("no translation stored: English") << "de_DE" << "" << "Cancel" << "en_US";
    QTest::newRow("Spanish switched to English") << "es_ES" << "en_US" << "Cancel" << "en_US";
    QTest::newRow("Spanish switched to French") << "es_ES" << "fr_FR" << "Annuler" << "fr_FR";
}

// Through the program's own engine start: Qt's texts and the default locale follow the
// program's language, whatever the system's.
void TestStartup::qtTextsSpeakTheChosenLanguage()
{
    QFETCH(QString, stored);
    QFETCH(QString, switchTo);
    QFETCH(QString, cancel);
    QFETCH(QString, locale);
    QVERIFY(germanSystem);

    if (!stored.isEmpty())
        storeLocale(stored);
    // de_DE has no translation, so its expected load warning is ignored rather than counted
    // against the test.
    if (stored == QStringLiteral("de_DE"))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unable to load translation file")));
    Startup startup(root("root_qttexts.qml"), uniqueKey());
    QString shown;
    QString shownLocale;
    connect(&startup, &Startup::rootAboutToLoad, this, [&](QQmlApplicationEngine *engine) {
        connect(engine, &QQmlApplicationEngine::objectCreated, this, [&](QObject *object, const QUrl &) {
            QVERIFY(object);
            // Switching after the root exists checks that a later setLanguage also changes Qt's
            // texts and the default locale.
            if (!switchTo.isEmpty())
                QVERIFY(LanguageMgr::instance()->setLanguage(switchTo));
            QVariant text;
            QVariant name;
            // cancelText and localeName are functions of the root, each returning a QVariant.
            QVERIFY(QMetaObject::invokeMethod(object, "cancelText", Q_RETURN_ARG(QVariant, text)));
            QVERIFY(QMetaObject::invokeMethod(object, "localeName", Q_RETURN_ARG(QVariant, name)));
            shown = text.toString();
            shownLocale = name.toString();
        });
    });
    QCOMPARE(startup.run(), 0);
    QCOMPARE(shown, cancel);
    QCOMPARE(shownLocale, locale);
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
