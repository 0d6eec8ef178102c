// Opens each screen of the work area (the real MainView and its loader, offscreen, Material
// style) over the largest installation, timed up to the next drawn frame, with the resident
// memory after each, then the Devices and Maneuvers views opened in turn several times (medians).
// Targets: opening the Maneuvers view within 1.5 times opening the Devices (loop) view of the
// same installation; resident memory after every view within 250 MB.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <time.h>

#include "app/qmltypes.h"
#include "maneuvers/incidentmanager.h"
#include "maneuvers/maneuverengine.h"

#include "largestinstallation.h"

namespace {

// Resident set of this process, in bytes (0 where /proc is not there).
qint64 residentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

// Alternating openings of the two views compared (BENCH_ROUNDS overrides).
const int Rounds = qEnvironmentVariableIntValue("BENCH_ROUNDS") > 0 ? qEnvironmentVariableIntValue("BENCH_ROUNDS") : 5;

double mib(qint64 bytes)
{
    return bytes / (1024.0 * 1024.0);
}

// Processor milliseconds this process has used so far (all threads): on a loaded machine
// wall time mostly measures the load, processor time what each opening has to do.
double processorMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Runs work, then waits for the window's next frame; returns the milliseconds, and the
// processor milliseconds used meanwhile in *processor when given.
double toNextFrame(QQuickWindow *window, const std::function<void()> &work, double *processor = nullptr)
{
    QEventLoop loop;
    QElapsedTimer timer;
    const double processorStart = processorMs();
    timer.start();
    work();
    const QMetaObject::Connection c = QObject::connect(window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    window->update();
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(c);
    if (processor)
        *processor = processorMs() - processorStart;
    return timer.nsecsElapsed() / 1e6;
}

void settle()
{
    QEventLoop loop;
    QTimer::singleShot(200, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\nqml.info=false\njs.info=false"));
    QGuiApplication app(argc, argv);
    QTemporaryDir workDir;
    QDir::setCurrent(workDir.path());
    QQuickStyle::setStyle(QStringLiteral("Material"));
    registerQmlTypes();
    ManeuverEngine::instance();
    IncidentManager::instance();
    buildInstallation(Defines::MAX_LOOPS);
    const qint64 before = residentBytes();

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import QtQuick.Controls
        import sources
        import tools
        ApplicationWindow {
            width: 1600; height: 1000; visible: true
            readonly property var options: ({ devices: DefinesQML.Loop, maneuvers: DefinesQML.Maneuver,
                areas: DefinesQML.Entity, groups: DefinesQML.Group, vmodules: DefinesQML.VM,
                panels: DefinesQML.PanelsEditor, simulator: DefinesQML.Simulator })
            function open(name) { main.setSource(options[name]) }
            MainView { id: main; anchors.fill: parent }
        })", QUrl(QStringLiteral("qrc:/bench/views.qml")));
    QObject *root = component.create();
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    auto *window = qobject_cast<QQuickWindow *>(root);
    settle();
    const qint64 empty = residentBytes();

    struct Visit
    {
        const char *name;
        double ms = 0;
        qint64 rss = 0;
    };
    QList<Visit> visits;
    const auto open = [&](const char *name) {
        Visit visit{name};
        visit.ms = toNextFrame(window, [&] {
            QMetaObject::invokeMethod(root, "open", Q_ARG(QVariant, QString::fromLatin1(name)));
        });
        settle();
        visit.rss = residentBytes();
        visits << visit;
        return visit;
    };
    const Visit devices = open("devices");
    const Visit maneuvers = open("maneuvers");
    for (const char *name : {"areas", "groups", "vmodules", "panels", "simulator"})
        open(name);
    const Visit devicesAgain = open("devices");
    const Visit maneuversAgain = open("maneuvers");
    // The two openings side by side several times: one opening is short enough for the
    // machine's load to swing the ratio of two single figures.
    QList<double> devicesTimes, maneuversTimes, devicesProcessor, maneuversProcessor;
    const auto openTimed = [&](const QString &name, QList<double> *times, QList<double> *processor) {
        double used = 0;
        *times << toNextFrame(window, [&] { QMetaObject::invokeMethod(root, "open", Q_ARG(QVariant, name)); }, &used);
        *processor << used;
        settle();
    };
    for (int round = 0; round < Rounds; ++round) {
        openTimed(QStringLiteral("devices"), &devicesTimes, &devicesProcessor);
        openTimed(QStringLiteral("maneuvers"), &maneuversTimes, &maneuversProcessor);
    }
    const auto median = [](QList<double> values) {
        std::sort(values.begin(), values.end());
        return values.at(values.size() / 2);
    };
    const double devicesMedian = median(devicesTimes);
    const double maneuversMedian = median(maneuversTimes);

    std::printf("largest installation: %d devices, %d maneuvers; resident %.1f MiB with the store and rules, "
                "%.1f MiB with the empty window\n",
                EntityManager::instance()->getCounter(Defines::DEVICE), ManeuverManager::instance()->getManeuversCount(),
                mib(before), mib(empty));
    qint64 peak = 0;
    qint64 last = empty;
    for (const Visit &visit : std::as_const(visits)) {
        std::printf("open %-10s %9.1f ms   resident %7.1f MiB (%+6.1f MiB)\n", visit.name, visit.ms, mib(visit.rss),
                    mib(visit.rss - last));
        last = visit.rss;
        peak = std::max(peak, visit.rss);
    }
    std::printf("Maneuvers view / Devices view: first opening %.2fx, second opening %.2fx\n", maneuvers.ms / devices.ms,
                maneuversAgain.ms / devicesAgain.ms);
    std::printf("Maneuvers view / Devices view, medians of %d alternating openings: %.1f / %.1f ms = %.2fx "
                "(target 1.5x)\n",
                Rounds, maneuversMedian, devicesMedian, maneuversMedian / devicesMedian);
    std::printf("  the same by processor time: %.1f / %.1f ms = %.2fx\n", median(maneuversProcessor),
                median(devicesProcessor), median(maneuversProcessor) / median(devicesProcessor));
    std::printf("resident after every view: peak %.1f MB = %.1f MiB (target 250 MB)\n", peak / 1e6, mib(peak));
    delete root;
    return 0;
}
