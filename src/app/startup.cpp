#include "app/startup.h"

#include "app/instanceguard.h"
#include "app/qmltypes.h"
#include "app/resourceimages.h"
#include "app/terminationwatcher.h"
#include "core/languagemgr.h"
#include "core/settings.h"
#include "core/tools.h"
#include "maneuvers/incidentmanager.h"
#include "maneuvers/maneuverengine.h"

#include <QCoreApplication>
#include <QDebug>
#include <QImageReader>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPixmap>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSplashScreen>

#include <memory>

namespace {

const QString SplashImage = QStringLiteral(":/resources/general/logokavo.png");

void showSplashMessage(QSplashScreen &splash, const QString &message)
{
    // Splash texts stay untranslated: they show before the interface is ready.
    splash.showMessage(message, Qt::AlignHCenter | Qt::AlignBottom, Qt::red);
}

QPixmap splashPixmap()
{
    QImageReader reader(SplashImage);
    presetResourceImageFormat(reader, SplashImage);
    return QPixmap::fromImage(reader.read());
}

// The start tests and a watching user learn from this line that the window is up.
void reportFirstFrame(QObject *root)
{
    auto *window = qobject_cast<QQuickWindow *>(root);
    if (!window)
        return;
    // Frames are swapped on the render thread: several may be queued before the first
    // report runs here, so only the first one speaks.
    auto connection = std::make_shared<QMetaObject::Connection>();
    auto reported = std::make_shared<bool>(false);
    *connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [connection, reported] {
        QObject::disconnect(*connection);
        if (*reported)
            return;
        *reported = true;
        qInfo() << "main window shown";
    });
}

} // namespace

Startup::Startup(const QUrl &url, const QString &key, QObject *parent)
    : QObject(parent)
    , rootUrl(url)
    , instanceKey(key)
{
}

int Startup::platformOS()
{
#if defined(Q_OS_WASM)
    return Tools::Wasm;
#elif defined(Q_OS_ANDROID)
    return Tools::Android;
#elif defined(Q_OS_IOS)
    return Tools::iOS;
#elif defined(Q_OS_MACOS)
    return Tools::MacOS;
#elif defined(Q_OS_WIN)
    return Tools::Windows;
#else
    return Tools::Linux;
#endif
}

int Startup::run()
{
    // Debug lines (C++ and QML) are for developers: QT_LOGGING_RULES="default.debug=true;qml.debug=true"
    // shows them again, as the environment overrides these rules.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false\nqml.debug=false\njs.debug=false"));

    TerminationWatcher termination;
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    connect(&termination, &TerminationWatcher::terminationRequested, this, [this, &engine](int number) {
        qInfo() << Q_FUNC_INFO << "signal" << number << "received, quitting";
        if (openWarning) {
            openWarning->done(QMessageBox::Ok);
            return;
        }
        // The window settles what a close settles, without asking anything.
        for (QObject *root : engine.rootObjects()) {
            if (root->metaObject()->indexOfMethod("endRequested()") >= 0)
                QMetaObject::invokeMethod(root, "endRequested");
        }
        QCoreApplication::exit(0);
    });
    engine.addImportPath(QStringLiteral("qrc:/"));
    connect(
        &engine, &QQmlApplicationEngine::objectCreated, this,
        [this](QObject *object, const QUrl &url) {
            if (!object && url == rootUrl)
                QCoreApplication::exit(-1);
        },
        Qt::QueuedConnection);
    connect(&engine, &QQmlApplicationEngine::objectCreated, this,
            [this](QObject *object, const QUrl &url) {
                if (object && url == rootUrl)
                    reportFirstFrame(object);
            });

    LanguageMgr *language = LanguageMgr::instance();
    language->setEngine(&engine);
    // No stored language: the system's, else American English.
    const QString locale = Settings::readFile().getValue(QStringLiteral("locale")).toString();
    if (locale.isEmpty())
        language->setUiLanguage();
    else
        language->setLanguage(locale, true, true);

    InstanceGuard guard(instanceKey);
    if (!guard.acquire()) {
        qInfo() << Q_FUNC_INFO << guard.errorString();
        return warnAnotherInstance();
    }

    QSplashScreen splash;
    splash.setPixmap(splashPixmap());
    splash.show();
    emit splashShown(&splash);
    // The main window takes over from the splash as soon as it exists (or failed to).
    connect(&engine, &QQmlApplicationEngine::objectCreated, &splash, [this, &splash](QObject *, const QUrl &url) {
        if (url == rootUrl)
            splash.close();
    });
    showSplashMessage(splash, QStringLiteral("Loading components..."));

    QQmlContext *context = engine.rootContext();
    context->setContextProperty(QStringLiteral("language"), language);
    context->setContextProperty(QStringLiteral("splashScreen"), &splash);
    context->setContextProperty(QStringLiteral("platformOS"), platformOS());

    showSplashMessage(splash, QStringLiteral("Loading GUI..."));
    showSplashMessage(splash, QStringLiteral("Loading properties..."));
    showSplashMessage(splash, QStringLiteral("Registering types..."));
    registerQmlTypes();
    showSplashMessage(splash, QStringLiteral("Loading settings..."));
    showSplashMessage(splash, QStringLiteral("Loading application..."));

    // Both exist before any screen connects to them.
    ManeuverEngine::instance();
    IncidentManager::instance();

    emit rootAboutToLoad(&engine);
    engine.load(rootUrl);
    return QCoreApplication::exec();
}

int Startup::warnAnotherInstance()
{
    qInfo() << Q_FUNC_INFO << "another instance is running";
    QMessageBox box(QMessageBox::Warning, tr("Warning!"), tr("Another instance is already running!"),
                    QMessageBox::Ok);
    openWarning = &box;
    emit anotherInstanceWarning(&box);
    box.exec();
    openWarning = nullptr;
    return 0;
}

int runVyr(const QUrl &rootUrl, const QString &instanceKey)
{
    Startup startup(rootUrl, instanceKey);
    return startup.run();
}
