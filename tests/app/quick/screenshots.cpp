/*
 * Saves PNG grabs of QML items into the folder named by VYR_SCREENSHOT_DIR, creating it at
 * construction; with the variable unset or empty, save() reports success and does nothing.
 */
#include "screenshots.h"
#include "quicktestsetup.h"

#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QTimer>

Screenshots::Screenshots(QObject *parent)
    : QObject(parent)
    , folder(qEnvironmentVariable("VYR_SCREENSHOT_DIR"))
{
    if (!folder.isEmpty())
        QDir().mkpath(folder);
}

bool Screenshots::save(QQuickItem *item, const QString &name)
{
    // Reporting success when disabled lets tests call save() without checking enabled first.
    if (folder.isEmpty())
        return true;
    if (!item)
        return false;
    const QSharedPointer<QQuickItemGrabResult> grab = item->grabToImage();
    if (!grab)
        return false;
    QEventLoop loop;
    connect(grab.data(), &QQuickItemGrabResult::ready, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    // Blocks in a local event loop until the grab is ready or 10 seconds pass; the null-image
    // check below catches a grab that did not arrive.
    loop.exec();
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    const bool saved = !grab->image().isNull() && grab->saveToFile(path);
    qInfo() << "screenshot" << path << (saved ? "saved" : "failed");
    return saved;
}

static QuickTestSetup screenshotSetup([](QQmlEngine *engine) {
    engine->rootContext()->setContextProperty(QStringLiteral("screenshots"), new Screenshots(engine));
});
