/*
 * Runtime half of Defines. It relays changes of the installer code setting to QML, gives
 * translated names of element kinds, lists the DynamicForm keys for QML, and registers the QML
 * singleton once when the application object is created.
 */
#include "core/defines.h"

#include "core/settings.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <QQmlEngine>

#include <mutex>

Defines::Defines(QObject *parent)
    : QObject(parent)
{
    // An empty key: the whole form was replaced (loaded, reset).
    connect(Settings::instance(), &Settings::settingsChanged, this, [this](const QString &key) {
        // Other keys are ignored, so QML re-reads DefaultInstallerPsw only when it may have
        // changed.
        if (key.isEmpty() || key == Settings::InstallerPswKey)
            emit defaultInstallerPswChanged();
    });
}

int Defines::DefaultInstallerPsw()
{
    return Settings::instance()->installerPsw();
}

QString Defines::entityToString(int type, bool plural, bool firstCapital)
{
    QString text;
    switch (type) {
    case DEVICE:
        text = plural ? tr("Devices") : tr("Device");
        break;
    case ZONE:
        text = plural ? tr("Zones") : tr("Zone");
        break;
    case AREA:
        text = plural ? tr("Areas") : tr("Area");
        break;
    case GROUP:
        text = plural ? tr("Groups") : tr("Group");
        break;
    case VIRTUAL_MODULE:
        text = plural ? tr("Virtual modules") : tr("Virtual module");
        break;
    case LOOP:
        text = plural ? tr("Loops") : tr("Loop");
        break;
    case PANEL:
        text = plural ? tr("Panels") : tr("Panel");
        break;
    case FACILITY:
        text = plural ? tr("Installations") : tr("Installation");
        break;
    case COMPOSITE_DEVICE:
        text = tr("Composite");
        break;
    default:
        text = tr("Undefined entity type: %1").arg(type);
        break;
    }
    // For example, plural zone text "Zones" becomes "zones".
    if (!firstCapital && !text.isEmpty())
        text[0] = text.at(0).toLower();
    return text;
}

QVariantMap Defines::dynamicFormKinds() const
{
    QVariantMap kinds;
    const QMetaEnum meta = QMetaEnum::fromType<DynamicForm>();
    // Each key maps to its number, for example "Label" to 1, so QML can write
    // Defines.DynamicForm.Label.
    for (int i = 0; i < meta.keyCount(); ++i)
        kinds.insert(QString::fromLatin1(meta.key(i)), meta.value(i));
    return kinds;
}

void Defines::registerQmlTypes()
{
    static std::once_flag registered;
    // call_once lets an explicit call and the startup hook both run without registering twice. The
    // factory makes a new Defines for each engine that asks for the singleton.
    std::call_once(registered, [] {
        qmlRegisterSingletonType<Defines>("Defines", 1, 0, "Defines",
                                          [](QQmlEngine *, QJSEngine *) -> QObject * { return new Defines(); });
    });
}

namespace {
void registerDefinesAtStartup()
{
    Defines::registerQmlTypes();
}
} // namespace

// Runs registerDefinesAtStartup once the QCoreApplication object has been constructed.
Q_COREAPP_STARTUP_FUNCTION(registerDefinesAtStartup)
