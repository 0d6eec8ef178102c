// Start-up as a whole process: the program from its start to its main window's first drawn
// frame (it logs "main window shown" then; the splash has closed when the window was made),
// next to this program's bare mode: a Material ApplicationWindow of the same size, timed the
// same way. Rounds alternate the two; each in its own working and temporary folder. Run it
// under the display it should be measured on (xvfb-run for the figures in the notes).
// Targets: the program within 1.5 s, and within 1.2 times the bare window.
// The program is found next to this build (../src/app/vyr) or at $VYR_PROGRAM.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int Rounds = 5;
const char *const BareShown = "bare window shown";

int runBare(int argc, char **argv)
{
    QApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &app, [](QObject *object) {
        auto *window = qobject_cast<QQuickWindow *>(object);
        if (!window)
            QCoreApplication::exit(1);
        else
            QObject::connect(window, &QQuickWindow::frameSwapped, window, [] {
                std::fprintf(stderr, "%s\n", BareShown);
                std::fflush(stderr);
                QCoreApplication::exit(0);
            });
    });
    engine.loadData("import QtQuick\nimport QtQuick.Controls\n"
                    "ApplicationWindow { visible: true; width: 1600; height: 1000; title: \"bare\" }\n");
    return app.exec();
}

// Milliseconds from the start of program to the line marker on its output; -1 when it never came.
double timeToLine(const QString &program, const QStringList &arguments, const QByteArray &marker)
{
    QTemporaryDir dir;
    QProcess process;
    process.setWorkingDirectory(dir.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), dir.path());
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    QByteArray seen;
    double ms = -1;
    while (timer.elapsed() < 60000 && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(100);
        seen += process.readAll();
        if (seen.contains(marker)) {
            ms = timer.nsecsElapsed() / 1e6;
            break;
        }
    }
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
    if (ms < 0)
        std::fprintf(stderr, "%s gave no \"%s\"; it printed:\n%s\n", qPrintable(program), marker.constData(),
                     seen.right(2000).constData());
    return ms;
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
        return runBare(argc, argv);

    QCoreApplication app(argc, argv);
    QString program = qEnvironmentVariable("VYR_PROGRAM");
    if (program.isEmpty())
        program = QCoreApplication::applicationDirPath() + QStringLiteral("/../src/app/vyr");
    if (!QFileInfo(program).isExecutable()) {
        std::fprintf(stderr, "no program at %s (set VYR_PROGRAM)\n", qPrintable(program));
        return 1;
    }
    const QString self = QCoreApplication::applicationFilePath();

    QList<double> full, bare, ratios;
    for (int round = 0; round < Rounds; ++round) {
        const double b = timeToLine(self, {QStringLiteral("--bare")}, BareShown);
        const double f = timeToLine(program, {}, "main window shown");
        if (b <= 0 || f <= 0)
            return 1;
        bare << b;
        full << f;
        ratios << f / b;
    }
    const Spread f = spread(full), b = spread(bare), r = spread(ratios);
    std::printf("start to the main window's first frame (splash closed): %.0f / %.0f / %.0f ms (min / median / max, "
                "target 1500 ms)\n",
                f.min, f.median, f.max);
    std::printf("bare Material ApplicationWindow to its first frame:      %.0f / %.0f / %.0f ms\n", b.min, b.median,
                b.max);
    std::printf("ratio program / bare, round by round:                    %.2f / %.2f / %.2f (target 1.2x)\n", r.min,
                r.median, r.max);
    return 0;
}
