#ifndef VYR_APP_STARTUP_H
#define VYR_APP_STARTUP_H

#include <QObject>
#include <QString>
#include <QUrl>

class QMessageBox;
class QQmlApplicationEngine;
class QSplashScreen;

// The program's start-up and run, after the application object exists: stored language,
// single instance, splash screen, QML names, rule-simulation singletons, main window, event
// loop. Tests run it in-process with their own root file and instance key.
class Startup : public QObject
{
    Q_OBJECT

public:
    static inline const QString InstanceKey = QStringLiteral("VYR-instance");
    static inline const QString MainUrl = QStringLiteral("qrc:/vyr/main.qml");

    Startup(const QUrl &rootUrl, const QString &instanceKey, QObject *parent = nullptr);

    // Returns the exit code: the event loop's, 0 when another copy runs, -1 when the root
    // object cannot be created.
    int run();

    // The platform the program is built for, as a Tools::PlatformOS value.
    static int platformOS();

signals:
    void splashShown(QSplashScreen *splash);
    void rootAboutToLoad(QQmlApplicationEngine *engine);
    void anotherInstanceWarning(QMessageBox *box);

private:
    int warnAnotherInstance();

    QUrl rootUrl;
    QString instanceKey;
    QMessageBox *openWarning = nullptr;
};

// What main calls.
int runVyr(const QUrl &rootUrl, const QString &instanceKey);

#endif
