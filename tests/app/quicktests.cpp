// Runs the tst_*.qml files of this folder through the program's real QML types.
#include "app/qmltypes.h"
#include "app/startup.h"
#include "core/languagemgr.h"
#include "quick/quicktestsetup.h"

#include <QDir>
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QTemporaryDir>
#include <QtQuickTest/quicktest.h>

class QuickTestMain : public QObject
{
    Q_OBJECT

public:
    QuickTestMain()
    {
        // The settings file lives in the working folder: each run gets a fresh one.
        QDir::setCurrent(workDir.path());
    }

public slots:
    void applicationAvailable()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        registerQmlTypes();
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        LanguageMgr::instance()->setEngine(engine);
        QQmlContext *context = engine->rootContext();
        context->setContextProperty(QStringLiteral("language"), LanguageMgr::instance());
        context->setContextProperty(QStringLiteral("platformOS"), Startup::platformOS());
        for (QuickTestSetup::Function setup : QuickTestSetup::all())
            setup(engine);
    }

private:
    QTemporaryDir workDir;
};

QUICK_TEST_MAIN_WITH_SETUP(vyr, QuickTestMain)

#include "quicktests.moc"
