/*
 * Reads process-level facts for QML tests. Thread and inotify counts come fresh from /proc on each
 * call. Animation drivers are collected as they receive timer events through an application-wide
 * event filter, and they are held by QPointer so a deleted driver drops out of animationRunning().
 */
#include "processprobe.h"

#include "quicktestsetup.h"

#include <QAnimationDriver>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>

ProcessProbe::ProcessProbe(QObject *parent)
    : QObject(parent)
{
    // The driver is no object a test can name: it shows itself by the timer events it takes.
    QCoreApplication::instance()->installEventFilter(this);
}

int ProcessProbe::threadCount() const
{
    // Each thread of the process is one subdirectory of /proc/self/task.
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

int ProcessProbe::inotifyCount() const
{
    const QDir fds(QStringLiteral("/proc/self/fd"));
    int count = 0;
    for (const QString &name : fds.entryList(QDir::System | QDir::NoDotAndDotDot)) {
        // Each open inotify instance shows as a descriptor link whose target ends with
        // anon_inode:inotify.
        if (QFile::symLinkTarget(fds.filePath(name)).endsWith(QLatin1String("anon_inode:inotify")))
            ++count;
    }
    return count;
}

bool ProcessProbe::animationRunning() const
{
    for (const QPointer<QAnimationDriver> &driver : drivers) {
        if (driver && driver->isRunning())
            return true;
    }
    return false;
}

bool ProcessProbe::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Timer) {
        if (auto *driver = qobject_cast<QAnimationDriver *>(watched); driver && !drivers.contains(driver))
            drivers.append(driver);
    }
    // Returning false lets every event reach its target; the filter only watches.
    return false;
}

static QuickTestSetup processProbeSetup([](QQmlEngine *engine) {
    engine->rootContext()->setContextProperty(QStringLiteral("processProbe"), new ProcessProbe(engine));
});
