// Start-up as a whole process: the program from its start to its main window's first drawn
// frame (it logs "main window shown" then; the splash has closed when the window was made),
// next to this program's bare mode: a Material ApplicationWindow of the same size, timed the
// same way. Rounds alternate the two; each in its own working and temporary folder. Run it
// under the display it should be measured on (xvfb-run for the figures in the notes).
// Besides the time, each process's processor time (all its threads) up to its line is read:
// on a loaded machine the wall-clock ratio mostly measures the load, the processor-time
// ratio what each side has to do. The shared libraries each has mapped by then are counted
// too: every library loaded before the first frame costs start-up time.
// Target: the program within 1.5 s. The bare window's figures and the ratios to it are for
// reference only: on a software GL driver each kind of item drawn costs the render thread a
// shader compiled at the first frame, which no window with content avoids. So it also times
// the bare window showing one rounded rectangle, one text and one of the program's icons.
// The program is found next to this build (../src/app/vyr) or at $VYR_PROGRAM. "--rounds N"
// sets the number of rounds (5).
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

#include "processinfo.h"
#include "verdict.h"

namespace {

constexpr int DefaultRounds = 5;
const char *const BareShown = "bare window shown";

const char *const BareWindow =
    "import QtQuick\nimport QtQuick.Controls\n"
    "ApplicationWindow { visible: true; width: 1600; height: 1000; title: \"bare\"\n";
const char *const ThreeItems =
    "  Rectangle { x: 10; y: 10; width: 100; height: 40; radius: 4; color: \"teal\" }\n"
    "  Text { x: 10; y: 60; text: \"Devices\" }\n"
    "  Image { x: 10; y: 100; source: \"qrc:/resources/icons/menus/area.svg\" }\n";

// withItems: the three items above in the window.
int runBare(int argc, char **argv, bool withItems)
{
    QApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &app, [](QObject *object) {
        auto *window = qobject_cast<QQuickWindow *>(object);
        if (!window)
            QCoreApplication::exit(1);
        else
            // It stays until it is ended, so that its libraries can be read as the program's are.
            QObject::connect(
                window, &QQuickWindow::frameSwapped, window,
                [] {
                    std::fprintf(stderr, "%s\n", BareShown);
                    std::fflush(stderr);
                },
                Qt::SingleShotConnection);
    });
    engine.loadData(QByteArray(BareWindow) + (withItems ? ThreeItems : "") + "}\n");
    return app.exec();
}

// Shared libraries the running process has mapped; -1 where the process table cannot be read.
int librariesMapped(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return -1;
    QSet<QByteArray> libraries;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const qsizetype path = line.indexOf('/');
        if (path >= 0 && line.indexOf(".so", path) > 0)
            libraries.insert(line.mid(path));
    }
    return int(libraries.size());
}

struct Reached
{
    double ms = -1;
    double processorMs = -1;
    int libraries = -1;
};

// Milliseconds from the start of program to the line marker on its output, and the processor
// time it had used then; -1 when it never came.
Reached timeToLine(const QString &program, const QStringList &arguments, const QByteArray &marker)
{
    QTemporaryDir dir;
    QProcess process;
    runIn(process, dir.path());
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    QByteArray seen;
    Reached reached;
    while (timer.elapsed() < 60000 && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(100);
        seen += process.readAll();
        if (seen.contains(marker)) {
            reached.ms = timer.nsecsElapsed() / 1e6;
            reached.processorMs = processorMs(process.processId());
            reached.libraries = librariesMapped(process.processId());
            break;
        }
    }
    endProcess(process);
    if (reached.ms < 0)
        std::fprintf(stderr, "%s gave no \"%s\"; it printed:\n%s\n", qPrintable(program), marker.constData(),
                     seen.right(2000).constData());
    return reached;
}

struct Spread
{
    double min = 0, median = 0, max = 0;
};

Spread spread(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return {values.first(), values.at(values.size() / 2), values.last()};
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--bare")
        return runBare(argc, argv, false);
    if (argc > 1 && QByteArray(argv[1]) == "--bare-items")
        return runBare(argc, argv, true);

    QCoreApplication app(argc, argv);
    const QString program = programUnderTest();
    if (program.isEmpty())
        return 1;
    const QString self = QCoreApplication::applicationFilePath();
    // "--rounds N": more rounds steady the medians on a busy machine.
    int rounds = DefaultRounds;
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype roundsAt = arguments.indexOf(QStringLiteral("--rounds"));
    if (roundsAt > 0 && roundsAt + 1 < arguments.size())
        rounds = qMax(1, arguments.at(roundsAt + 1).toInt());

    QList<double> full, bare, ratios, fullProcessor, bareProcessor, processorRatios, fullLibraries, bareLibraries;
    QList<double> itemsProcessor, itemsOverBare, fullOverItems;
    for (int round = 0; round < rounds; ++round) {
        const Reached b = timeToLine(self, {QStringLiteral("--bare")}, BareShown);
        const Reached f = timeToLine(program, {}, "main window shown");
        const Reached items = timeToLine(self, {QStringLiteral("--bare-items")}, BareShown);
        if (b.ms <= 0 || f.ms <= 0 || items.ms <= 0)
            return 1;
        if (b.processorMs > 0 && f.processorMs > 0 && items.processorMs > 0) {
            itemsProcessor << items.processorMs;
            itemsOverBare << items.processorMs / b.processorMs;
            fullOverItems << f.processorMs / items.processorMs;
        }
        bare << b.ms;
        full << f.ms;
        ratios << f.ms / b.ms;
        if (b.libraries > 0 && f.libraries > 0) {
            bareLibraries << b.libraries;
            fullLibraries << f.libraries;
        }
        if (b.processorMs > 0 && f.processorMs > 0) {
            bareProcessor << b.processorMs;
            fullProcessor << f.processorMs;
            processorRatios << f.processorMs / b.processorMs;
        }
    }
    const Spread f = spread(full), b = spread(bare), r = spread(ratios);
    std::printf("start to the main window's first frame (splash closed): %.0f / %.0f / %.0f ms (min / median / max), "
                "median %s\n",
                f.min, f.median, f.max, limitVerdict(f.median, 1500).constData());
    std::printf("bare Material ApplicationWindow to its first frame:      %.0f / %.0f / %.0f ms\n", b.min, b.median,
                b.max);
    std::printf("ratio program / bare, round by round:                    %.2f / %.2f / %.2f (no target)\n", r.min,
                r.median, r.max);
    if (!fullLibraries.isEmpty())
        std::printf("shared libraries mapped at the first frame, program / bare: %.0f / %.0f (medians)\n",
                    spread(fullLibraries).median, spread(bareLibraries).median);
    if (processorRatios.isEmpty())
        return 0;
    const Spread fp = spread(fullProcessor), bp = spread(bareProcessor), rp = spread(processorRatios);
    std::printf("processor time to the first frame, program:              %.0f / %.0f / %.0f ms\n", fp.min, fp.median,
                fp.max);
    std::printf("processor time to the first frame, bare window:          %.0f / %.0f / %.0f ms\n", bp.min, bp.median,
                bp.max);
    std::printf("processor-time ratio program / bare, round by round:     %.2f / %.2f / %.2f (no target)\n", rp.min,
                rp.median, rp.max);
    const Spread ip = spread(itemsProcessor), ib = spread(itemsOverBare), fi = spread(fullOverItems);
    std::printf("for reference, the bare window with a rectangle, a text and an icon:\n");
    std::printf("  its processor time to the first frame:                 %.0f / %.0f / %.0f ms\n", ip.min, ip.median,
                ip.max);
    std::printf("  its ratio to the bare window, round by round:          %.2f / %.2f / %.2f\n", ib.min, ib.median, ib.max);
    std::printf("  program / it, round by round:                          %.2f / %.2f / %.2f\n", fi.min, fi.median, fi.max);
    return 0;
}
