// Resident memory of the real program through a session with the largest installation, as an
// installer goes through it. The program (../src/app/vyr next to this build, or $VYR_PROGRAM)
// runs on the display this benchmark runs on: run it under
//   xvfb-run -a -s "-screen 0 1600x1000x24" bench_app_memory
// The installation is written as a project file to a temporary folder; the program starts
// there with that file as the session left open, is asked to reopen it (its own question at
// start), and is then driven by clicks (xdotool) through every view of the work area. After
// each step the program is left to settle (its processor time still for a second) and its
// resident memory (VmRSS) is printed. Target: at most 230 MB after every view.
// "--shots DIR" saves the screen after each step, to see that each view was reached.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <cstdio>

#include "core/settings.h"
#include "facility/entitybuilder.h"

#include "largestinstallation.h"
#include "processinfo.h"
#include "verdict.h"

namespace {

constexpr double TargetMb = 230;
// The window is placed and sized so that the clicks below land where they are meant to.
constexpr int WindowWidth = 1600;
constexpr int WindowHeight = 1000;

struct Step
{
    const char *name;
    // Window coordinates clicked, in order.
    QList<QPoint> clicks;
};

// The views of the work area, each reached by its main menu entry and its submenu entry (the
// Installation entry and those after it stay disabled with a project open).
const QList<Step> Views = {
    {"Devices > Loop", {{96, 64}, {52, 127}}},
    {"Devices > Device", {{96, 64}, {114, 127}}},
    {"Devices > Group", {{96, 64}, {176, 127}}},
    {"Devices > Virtual", {{96, 64}, {238, 127}}},
    {"Maneuvers > Edit", {{215, 64}, {52, 127}}},
    {"Maneuvers > Simulate", {{215, 64}, {124, 127}}},
};

// Waits until the process has used under 50 ms of processor time in one second (at most 60 s).
void settle(qint64 pid)
{
    QElapsedTimer clock;
    clock.start();
    double last = processorMs(pid);
    while (clock.elapsed() < 60000) {
        QThread::msleep(1000);
        const double now = processorMs(pid);
        if (now < 0 || now - last < 50)
            return;
        last = now;
    }
}

bool xdotool(const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(10000) || tool.exitCode() != 0)
        return false;
    if (output)
        *output = tool.readAllStandardOutput().trimmed();
    return true;
}

// The program's main window, placed at the screen's corner at the size the clicks assume.
QByteArray placeWindow(qint64 pid)
{
    QByteArray windows;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000) {
        if (xdotool({"search", "--onlyvisible", "--pid", QString::number(pid)}, &windows) && !windows.isEmpty())
            break;
        QThread::msleep(200);
    }
    const QByteArray window = windows.split('\n').value(0);
    if (window.isEmpty())
        return window;
    xdotool({"windowmove", "--sync", window, "0", "0"});
    xdotool({"windowsize", "--sync", window, QString::number(WindowWidth), QString::number(WindowHeight)});
    return window;
}

bool click(const QPoint &at)
{
    return xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

void shoot(const QString &folder, int number, const char *name)
{
    if (folder.isEmpty())
        return;
    const QString file = QStringLiteral("%1/%2 %3.png").arg(folder).arg(number, 2, 10, QLatin1Char('0')).arg(name);
    QGuiApplication::primaryScreen()->grabWindow(0).save(QString(file).replace(QLatin1Char('>'), QLatin1Char('-')));
}

// Writes the largest installation as a scrambled project file, as a save does.
bool writeInstallation(const QString &path)
{
    buildInstallation(Defines::MAX_LOOPS);
    EntityBuilder builder;
    QEventLoop loop;
    bool saved = false;
    QObject::connect(&builder, &EntityBuilder::finished, &loop, [&](EntityBuilder::Status status) {
        saved = status == EntityBuilder::Ok;
        loop.quit();
    });
    if (!builder.toFile(path, true))
        return false;
    loop.exec();
    return saved;
}

// The settings the program starts with: English, the menus not remembered, and the file as
// the session that was left open.
void writeSettings(const QString &file)
{
    Settings settings;
    settings.setVal(QStringLiteral("locale"), QStringLiteral("en_US"));
    settings.setVal(QStringLiteral("rememberMenu"), QStringLiteral("false"));
    settings.setVal(QStringLiteral("unclosedSession"), QUrl::fromLocalFile(file).toString());
    settings.save();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "no display: run it under xvfb-run -a -s \"-screen 0 1600x1000x24\"\n");
        return 1;
    }
    // Both this and the program on the display, whatever the shell set.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.warning=false"));
    const QString program = programUnderTest();
    if (program.isEmpty())
        return 1;
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype shotsAt = arguments.indexOf(QStringLiteral("--shots"));
    const QString shots = shotsAt > 0 && shotsAt + 1 < arguments.size() ? arguments.at(shotsAt + 1) : QString();
    if (!shots.isEmpty())
        QDir().mkpath(shots);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("largest.ktc"));
    if (!writeInstallation(file)) {
        std::fprintf(stderr, "the installation could not be written to %s\n", qPrintable(file));
        return 1;
    }
    QDir::setCurrent(dir.path());
    writeSettings(file);

    QProcess process;
    runIn(process, dir.path());
    process.start(program, {});
    QByteArray seen;
    QElapsedTimer clock;
    clock.start();
    while (!seen.contains("main window shown") && clock.elapsed() < 60000 && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(100);
        seen += process.readAll();
    }
    const qint64 pid = process.processId();
    bool ok = seen.contains("main window shown") && !placeWindow(pid).isEmpty();
    int number = 0;
    const auto report = [&](const char *name) {
        settle(pid);
        const double mb = residentMb(pid);
        shoot(shots, ++number, name);
        std::printf("%-34s %7.1f MB\n", name, mb);
        std::fflush(stdout);
        return mb;
    };
    if (ok) {
        report("started, question open");
        // The question's "Yes" reopens the installation.
        ok = click({1023, 561});
        report("installation loaded");
        double viewsHighest = 0;
        for (const Step &view : Views) {
            for (const QPoint &at : view.clicks) {
                ok = ok && click(at);
                QThread::msleep(700);
            }
            // The verdict weighs the figure printed, not a later reading.
            viewsHighest = std::max(viewsHighest, report(view.name));
        }
        std::printf("resident memory after every view: at most %.1f MB %s\n", viewsHighest,
                    limitVerdict(viewsHighest, TargetMb, "MB").constData());
    }
    endProcess(process);
    if (!ok) {
        std::fprintf(stderr, "the program could not be driven; it printed:\n%s\n", (seen + process.readAll()).right(3000).constData());
        return 1;
    }
    return 0;
}
