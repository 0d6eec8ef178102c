// The store's largest installation (every panel, loop, device, zone, area, group, virtual
// module and the full rule tables) through the work area as an installer walks it: the shown
// Devices > Loop view rebuilt once the store holds the installation (as after opening its
// file; the file's own read is the project-file benchmarks' part), then Devices > Device
// (zones and areas), Maneuvers, back to Devices > Loop, Group, Simulate, and one keystroke in
// the loop view's description filter. The real MainView and its loader, offscreen (software
// drawing on the window thread), Material style. For each step: the window thread's longest
// block (a 2 ms timer's longest gap) and the time from the action to its last frame before the
// window stays quiet, each beside its target; a tree still being built or expanded a slice at a
// time is not quiet, even while it draws nothing. The view's own pause before it loads is the
// menu's, not the loader's, and is not counted. Memory after each step is printed too.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include "core/treerowsmodel.h"
#include "entities/entitymanager.h"
#include "facility/dynamictreemodel.h"

// The store's largest installation, the generator the largest-installation tests use (this
// folder's own header of that name builds the one-panel installation of the other benchmarks).
#include "../tests/facility/support/largestinstallation.h"
#include "median.h"
#include "verdict.h"
#include "windowblock.h"
#include "workarea.h"

namespace {

const int Rounds = qEnvironmentVariableIntValue("BENCH_ROUNDS") > 0 ? qEnvironmentVariableIntValue("BENCH_ROUNDS") : 3;
// A window that draws nothing for this long after a frame has settled.
constexpr int QuietMs = 300;
constexpr double BlockTargetMs = 250;
constexpr double SwitchTargetMs = 1000;
constexpr double KeystrokeTargetMs = 100;

struct Step
{
    double blockMs = 0;  // the window thread's longest block
    double settleMs = 0; // from the action to the last frame before quiet
    bool settled = false;
};

// Whether a tree of the window still has work queued for later slices.
bool treesBusy(QObject *root)
{
    const QList<DynamicTreeModel *> models = root->findChildren<DynamicTreeModel *>();
    const QList<TreeRowsModel *> rows = root->findChildren<TreeRowsModel *>();
    return std::any_of(models.cbegin(), models.cend(), [](const DynamicTreeModel *m) { return m->isBuilding(); })
           || std::any_of(rows.cbegin(), rows.cend(), [](const TreeRowsModel *r) { return r->isExpanding(); });
}

// Runs work and lets the window draw until it has drawn nothing for QuietMs with no tree work
// left (at most 60 s).
Step measure(QQuickWindow *window, const std::function<void()> &work)
{
    Step step;
    WindowBlockMeter meter;
    QEventLoop loop;
    QTimer quiet;
    quiet.setSingleShot(true);
    quiet.setInterval(QuietMs);
    QObject::connect(&quiet, &QTimer::timeout, &loop, [&] {
        if (treesBusy(window)) {
            quiet.start();
            return;
        }
        step.settled = true;
        loop.quit();
    });
    QElapsedTimer timer;
    meter.start();
    timer.start();
    work();
    step.settleMs = timer.nsecsElapsed() / 1e6;
    const QMetaObject::Connection c = QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
        step.settleMs = timer.nsecsElapsed() / 1e6;
        quiet.start();
    });
    window->update();
    quiet.start();
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(c);
    meter.stop();
    step.blockMs = meter.longestMs();
    return step;
}

} // namespace

int main(int argc, char *argv[])
{
    prepareOffscreen();
    QGuiApplication app(argc, argv);
    const std::unique_ptr<QTemporaryDir> workDir = prepareWorkArea();

    QQmlEngine engine;
    QObject *root = createWorkAreaWindow(engine);
    if (!root)
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(root);
    const auto open = [&](const char *name) {
        return measure(window, [&] { QMetaObject::invokeMethod(root, "open", Q_ARG(QVariant, QString::fromLatin1(name))); });
    };

    struct Line
    {
        const char *what;
        double settleTarget; // 0: none
        QList<double> blocks, settles, resident;
        bool settled = true;
    };
    QList<Line> lines{{"open (the loop view rebuilt)", 0},
                      {"Devices > Device (zones and areas)", SwitchTargetMs},
                      {"Maneuvers", SwitchTargetMs},
                      {"back to Devices > Loop", SwitchTargetMs},
                      {"Group", SwitchTargetMs},
                      {"Simulate", SwitchTargetMs},
                      {"one filter keystroke (loop view)", KeystrokeTargetMs}};
    const auto note = [&](int at, const Step &step) {
        lines[at].blocks << step.blockMs;
        lines[at].settles << step.settleMs;
        lines[at].settled = lines[at].settled && step.settled;
        lines[at].resident << residentBytes() / (1024.0 * 1024.0);
    };

    for (int round = 0; round < Rounds; ++round) {
        // An empty store in the loop view, then the installation taken and the view told.
        measure(window, [&] { QMetaObject::invokeMethod(root, "close"); });
        EntityManager::instance()->clear();
        measure(window, [&] {});
        open("devices");
        if (!LargestInstallation::build()) {
            std::fprintf(stderr, "the store did not take the largest installation\n");
            return 1;
        }
        note(0, measure(window, [&] { QMetaObject::invokeMethod(root, "update"); }));
        note(1, open("areas"));
        note(2, open("maneuvers"));
        note(3, open("devices"));
        note(4, open("groups"));
        note(5, open("simulator"));
        open("devices");
        auto *screen = root->property("screen").value<QQuickItem *>();
        auto *tree = screen ? screen->property("tree").value<QQuickItem *>() : nullptr;
        if (!tree) {
            std::fprintf(stderr, "the loop view shows no tree\n");
            return 1;
        }
        measure(window, [&] { QMetaObject::invokeMethod(tree, "toggleFilter"); });
        auto *filter = tree->property("descriptionFilter").value<QObject *>();
        if (!filter) {
            std::fprintf(stderr, "the filter bar did not open\n");
            return 1;
        }
        // A letter no description holds (descriptions start with a capital, and the filter
        // matches case): every row is tried against its own, its zone's and its area's
        // description, and every row leaves the view. The keystroke that costs most.
        note(6, measure(window, [&] { filter->setProperty("text", QStringLiteral("d")); }));
        measure(window, [&] { filter->setProperty("text", QString()); });
    }

    std::printf("largest installation: %d devices, %d zones; offscreen, median of %d rounds "
                "(window thread's longest block; action to its last frame before %d ms of quiet)\n",
                EntityManager::instance()->getCounter(Defines::DEVICE), EntityManager::instance()->getCounter(Defines::ZONE),
                Rounds, QuietMs);
    for (const Line &line : std::as_const(lines)) {
        const double block = median(line.blocks);
        const double settle = median(line.settles);
        const QByteArray settleVerdict = line.settleTarget > 0 ? limitVerdict(settle, line.settleTarget) : "(no target)";
        std::printf("%-36s block %8.1f ms %-22s settle %8.1f ms %-24s resident %6.0f MiB%s\n", line.what, block,
                    limitVerdict(block, BlockTargetMs).constData(), settle, settleVerdict.constData(),
                    median(line.resident), line.settled ? "" : "  never quiet");
    }
    delete root;
    return 0;
}
