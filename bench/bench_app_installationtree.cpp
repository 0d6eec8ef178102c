// Times the installation tree as the loop view shows it, offscreen with the real types, on
// 16 loops of 250 described devices over 1000 zones and 250 areas: the first rebuild, a
// description-filter keystroke matching every device and matching one, clearing the
// filter, expanding and collapsing one loop by a click on its arrow with the loop's row in
// view, as an installer does; each up to the next drawn frame, next to a
// bare walk of the store in the tree's order reading what each row shows straight from the
// elements (the model is never asked: its data() is what is being measured). Verdicts are
// against the bare work plus one frame drawn with nothing changed, which any change costs:
// the keystroke against the store's walk, the click against the walk of the loop it opens.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardItemModel>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>

#include "app/qmltypes.h"
#include "entities/area.h"
#include "entities/device.h"
#include "entities/entitymanager.h"
#include "entities/facility.h"
#include "entities/panel.h"
#include "entities/zone.h"

#include "median.h"
#include "verdict.h"

namespace {

constexpr int Loops = 16;
// Rounds of expanding and collapsing the loop (BENCH_ROUNDS overrides, e.g. for a profile).
const int Rounds = qEnvironmentVariableIntValue("BENCH_ROUNDS") > 0 ? qEnvironmentVariableIntValue("BENCH_ROUNDS") : 5;

void buildInstallation()
{
    EntityManager *store = EntityManager::instance();
    store->clear();
    store->addEntity(new Facility(0, "bench"), false);
    store->addEntity(new Panel(0, "panel", 1), false);
    for (int a = 0; a < Defines::MAX_AREAS; ++a)
        store->addEntity(new Area(a, QStringLiteral("Area %1.").arg(a), 1), false);
    for (int z = 0; z < Defines::MAX_ZONES; ++z)
        store->addEntity(new Zone(z, QStringLiteral("Zone %1.").arg(z), z % Defines::MAX_AREAS, 1, 0), false);
    for (int l = 0; l < Loops; ++l) {
        for (int i = 0; i < Defines::MAX_DEVICES; ++i) {
            const int n = l * Defines::MAX_DEVICES + i;
            store->addEntity(new Device(l, i, 1 + n % 6, QStringLiteral("Device %1.%2.").arg(l + 1).arg(i + 1),
                                        n % Defines::MAX_ZONES, 1, 0, {}, {}),
                             false);
        }
    }
}

// Processor time of the window's thread (which also draws here), in milliseconds: a loaded
// machine stretches wall time far more than this.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Waits until the window has drawn a frame after work() ran; returns the milliseconds, and
// the window thread's processor time in *cpuMs when asked.
double toNextFrame(QQuickWindow *window, const std::function<void()> &work, double *cpuMs = nullptr)
{
    const double cpuStart = threadCpuMs();
    QEventLoop loop;
    bool drawn = false;
    QElapsedTimer timer;
    timer.start();
    work();
    QMetaObject::Connection c = QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
        drawn = true;
        loop.quit();
    });
    window->update();
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    if (!drawn)
        loop.exec();
    QObject::disconnect(c);
    if (cpuMs)
        *cpuMs = threadCpuMs() - cpuStart;
    return timer.nsecsElapsed() / 1e6;
}

// What a row shows of an element: address, description, icon, flags.
void takeRow(const Entity *e, qint64 *sink)
{
    *sink += e->getSource().size() + e->getDescription().size() + e->getIcon().size() + int(e->getFlags());
}

// A loop's devices as the loop view lists them, with the texts a row shows: besides the
// element's own, class, number, zone and area with their texts. Returns the rows.
int loopWalk(int loop, qint64 *sink)
{
    EntityManager *store = EntityManager::instance();
    const QList<Entity *> devices = store->getDevicesOfLoop(loop, true);
    for (const Entity *e : devices) {
        takeRow(e, sink);
        const auto *device = static_cast<const Device *>(e);
        *sink += device->getClass() + QStringLiteral("%1.%2").arg(device->getLoop() + 1).arg(device->getId() + 1).size();
        if (const Zone *zone = store->getZone(device->getPanel(), device->getZone())) {
            *sink += QString::number(zone->getId() + 1).size() + zone->getDescription().size();
            if (const Area *area = store->getArea(zone->getArea()))
                *sink += QString::number(area->getId() + 1).size() + area->getDescription().size();
        }
    }
    return int(devices.size());
}

// The panel, each loop and its devices, as the loop view lists them.
int storeWalk(qint64 *sink)
{
    EntityManager *store = EntityManager::instance();
    int rows = 0;
    for (const Entity *panel : store->getPanels()) {
        takeRow(panel, sink);
        ++rows;
        for (const Entity *loop : store->getLoops()) {
            takeRow(loop, sink);
            rows += 1 + loopWalk(loop->getId(), sink);
        }
    }
    return rows;
}


// The shown row item of the tree's row, or null when that row is not in view.
QQuickItem *shownRow(QQuickItem *tree, int row)
{
    auto *content = tree->property("contentItem").value<QQuickItem *>();
    for (QQuickItem *item : content->childItems()) {
        if (item->isVisible() && item->property("row").isValid() && item->property("row").toInt() == row)
            return item;
    }
    return nullptr;
}

// Columns a row of the tree shows: its non-empty columns, the check box among them.
int shownColumns(QQuickItem *view)
{
    int columns = 0;
    for (const char *name : {"colCheckbox", "colEntity", "colCauseEffect", "colType", "colMode", "colDescription",
                             "colZone", "colZoneDescription", "colArea", "colAreaDescription", "colGroup", "colVm"}) {
        if (view->property(name).toDouble() > 0)
            ++columns;
    }
    return std::max(1, columns);
}

// The panel, its loops and their devices as a plain item model, one short text per cell: the
// bare tree the click is measured against.
std::unique_ptr<QStandardItemModel> bareTree(int columns)
{
    auto model = std::make_unique<QStandardItemModel>(0, columns);
    auto row = [columns](const QString &text) {
        QList<QStandardItem *> cells;
        for (int c = 0; c < columns; ++c)
            cells << new QStandardItem(c == 0 ? text : QString::number(c));
        return cells;
    };
    const QList<QStandardItem *> panel = row(QStringLiteral("panel"));
    model->appendRow(panel);
    for (int l = 0; l < Loops; ++l) {
        const QList<QStandardItem *> loop = row(QStringLiteral("loop %1").arg(l + 1));
        panel.first()->appendRow(loop);
        for (int i = 0; i < Defines::MAX_DEVICES; ++i)
            loop.first()->appendRow(row(QStringLiteral("Device %1.%2.").arg(l + 1).arg(i + 1)));
    }
    return model;
}

// Presses and releases the left button at a point of the window, as the mouse does.
void click(QQuickWindow *window, QPointF at)
{
    const QPointF global = window->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier,
                      QPointingDevice::primaryPointingDevice());
    QCoreApplication::sendEvent(window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier,
                        QPointingDevice::primaryPointingDevice());
    QCoreApplication::sendEvent(window, &release);
}

// A click on the point and the frame drawn after it (a function of its own, so that a
// profiler can be told to count only these).
Q_NEVER_INLINE double clickToNextFrame(QQuickWindow *window, QPointF at, double *cpuMs)
{
    return toNextFrame(window, [&] { click(window, at); }, cpuMs);
}

void settle()
{
    QEventLoop loop;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    registerQmlTypes();
    buildInstallation();

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import MyTree 1.0
        import sources
        Window {
            width: 1600; height: 1000; visible: true
            property alias view: view
            DynamicEntityTreeView {
                id: view
                anchors.fill: parent
                visibleEntities: [DynamicTreeModel.PanelVisible, DynamicTreeModel.LoopVisible]
                visibleColumns: [DynamicEntityTreeView.Columns.Type, DynamicEntityTreeView.Columns.Zone,
                                 DynamicEntityTreeView.Columns.ZoneDescription, DynamicEntityTreeView.Columns.Area,
                                 DynamicEntityTreeView.Columns.AreaDescription, DynamicEntityTreeView.Columns.Mode]
            }
        })", QUrl(QStringLiteral("qrc:/bench/tree.qml")));
    QObject *root = component.create();
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    auto *window = qobject_cast<QQuickWindow *>(root);
    auto *view = root->property("view").value<QQuickItem *>();
    auto *tree = view->property("treeView").value<QQuickItem *>();
    // The filter bar open, as the installer opens it to type, and done growing.
    QMetaObject::invokeMethod(view, "toggleFilter");
    for (int i = 0; i < 6; ++i)
        settle();
    QObject *descriptionFilter = view->property("descriptionFilter").value<QObject *>();
    if (!descriptionFilter) {
        std::fprintf(stderr, "the filter bar did not open\n");
        return 1;
    }

    const double rebuild = toNextFrame(window, [&] { QMetaObject::invokeMethod(view, "updateModel", Q_ARG(QVariant, QVariant())); });
    const int rebuiltRows = tree->property("rows").toInt();
    settle();

    qint64 sink = 0;
    int rows = 0;
    const double base = medianMs(5, [&] { rows = storeWalk(&sink); });
    // Loop 9, the one clicked open below.
    constexpr int ClickedLoop = 8;
    const double loopBase = medianMs(5, [&] { loopWalk(ClickedLoop, &sink); });
    // Any change costs at least a frame: the bare baselines are a walk plus this.
    QList<double> idles;
    for (int i = 0; i < 5; ++i) {
        idles << toNextFrame(window, [] {});
        settle();
    }
    const double idle = median(idles);

    auto filter = [&](const char *text) {
        const double ms = toNextFrame(window, [&] { descriptionFilter->setProperty("text", QString::fromUtf8(text)); });
        const int shown = tree->property("rows").toInt();
        settle();
        return std::make_pair(ms, shown);
    };
    const auto all = filter("Device");
    const auto clearedAll = filter("");
    const auto one = filter("Device 9.117.");
    const auto cleared = filter("");

    // Loop 9's row in the fully expanded tree: the panel row, then each loop with its devices.
    int loopRow = -1;
    for (int r = 0; r < tree->property("rows").toInt() && loopRow < 0; ++r) {
        QVariant source;
        QMetaObject::invokeMethod(view, "sourceOfRow", Q_RETURN_ARG(QVariant, source), Q_ARG(QVariant, r));
        if (source.toString() == QStringLiteral("6,0,%1").arg(ClickedLoop))
            loopRow = r;
    }
    QMetaObject::invokeMethod(tree, "collapse", Q_ARG(QVariant, loopRow));
    // The loop's row a third of the way down the view: most of what is shown moves.
    QMetaObject::invokeMethod(tree, "forceLayout");
    const qreal rowHeight = shownRow(tree, 0) ? shownRow(tree, 0)->height() : 45;
    tree->setProperty("contentY", loopRow * rowHeight - tree->height() / 3);
    settle();
    QQuickItem *loopItem = shownRow(tree, loopRow);
    QQuickItem *arrow = nullptr;
    for (QQuickItem *item : loopItem ? loopItem->findChildren<QQuickItem *>() : QList<QQuickItem *>()) {
        if (item->property("source").toString().endsWith(QLatin1String("triangleArrow.svg")))
            arrow = item;
    }
    if (!arrow) {
        std::fprintf(stderr, "the loop's row or its arrow is not shown\n");
        return 1;
    }
    const QPointF arrowAt = arrow->mapToScene(QPointF(arrow->width() / 2, arrow->height() / 2));
    // The median of several rounds: one expansion is short enough for the machine's load to
    // swing it.
    QList<double> expands, collapses, expandCpu;
    int expandedRows = 0;
    int collapsedRows = 0;
    for (int round = 0; round < Rounds; ++round) {
        double cpu = 0;
        expands << clickToNextFrame(window, arrowAt, &cpu);
        expandCpu << cpu;
        settle();
        expandedRows = tree->property("rows").toInt();
        collapses << clickToNextFrame(window, arrowAt, nullptr);
        collapsedRows = tree->property("rows").toInt();
        settle();
    }
    if (expandedRows != collapsedRows + Defines::MAX_DEVICES) {
        std::fprintf(stderr, "clicking the arrow did not expand the loop (%d rows, %d collapsed)\n", expandedRows,
                     collapsedRows);
        return 1;
    }

    // The same loop opened in a bare tree view of the same place, rows and columns, its row a
    // third of the way down as well: a tree view's own work for the same rows, with plain texts.
    const int columns = shownColumns(view);
    std::unique_ptr<QStandardItemModel> bareModel = bareTree(columns);
    QQmlComponent bareComponent(&engine);
    bareComponent.setData(R"(
        import QtQuick
        TreeView {
            property real rowHeight
            property real columnWidth
            clip: true
            rowHeightProvider: function () { return rowHeight }
            columnWidthProvider: function () { return columnWidth }
            delegate: Item {
                required property string display
                required property int depth
                implicitHeight: 45
                Text { x: depth * 20; text: display }
            }
        })", QUrl(QStringLiteral("qrc:/bench/baretree.qml")));
    view->setVisible(false);
    const QRectF treeRect = tree->mapRectToScene(QRectF(0, 0, tree->width(), tree->height()));
    QObject *bareObject = bareComponent.createWithInitialProperties(
        {{QStringLiteral("model"), QVariant::fromValue(static_cast<QObject *>(bareModel.get()))},
         {QStringLiteral("x"), treeRect.x()},
         {QStringLiteral("y"), treeRect.y()},
         {QStringLiteral("width"), treeRect.width()},
         {QStringLiteral("height"), treeRect.height()},
         {QStringLiteral("rowHeight"), rowHeight},
         {QStringLiteral("columnWidth"), treeRect.width() / columns}});
    auto *bareView = qobject_cast<QQuickItem *>(bareObject);
    if (!bareView) {
        std::fprintf(stderr, "%s\n", qPrintable(bareComponent.errorString()));
        return 1;
    }
    bareView->setParentItem(window->contentItem());
    // Every loop open but the one clicked, as in the installation tree.
    QMetaObject::invokeMethod(bareView, "expand", Q_ARG(int, 0));
    for (int l = Loops - 1; l >= 0; --l) {
        if (l != ClickedLoop)
            QMetaObject::invokeMethod(bareView, "expand", Q_ARG(int, 1 + l));
    }
    // Loop 9's row: the panel, then eight open loops before it.
    const int bareLoopRow = 1 + ClickedLoop * (1 + Defines::MAX_DEVICES);
    QMetaObject::invokeMethod(bareView, "forceLayout");
    bareView->setProperty("contentY", bareLoopRow * rowHeight - bareView->height() / 3);
    settle();
    QList<double> bareExpands;
    for (int round = 0; round < Rounds; ++round) {
        bareExpands << toNextFrame(window, [&] { QMetaObject::invokeMethod(bareView, "expand", Q_ARG(int, bareLoopRow)); });
        settle();
        toNextFrame(window, [&] { QMetaObject::invokeMethod(bareView, "collapse", Q_ARG(int, bareLoopRow)); });
        settle();
    }
    const int bareRowsOpen = bareView->property("rows").toInt();
    delete bareObject;
    const double bareExpand = median(bareExpands);

    std::sort(expands.begin(), expands.end());
    std::sort(collapses.begin(), collapses.end());
    std::sort(expandCpu.begin(), expandCpu.end());
    const double expand = expands.at(Rounds / 2);
    const double collapse = collapses.at(Rounds / 2);

    std::printf("installation tree, loop view: %d elements walked (checksum %lld)\n", rows,
                static_cast<long long>(sink % 1000));
    std::printf("%-44s %10.1f ms\n", "bare walk of the store", base);
    std::printf("%-44s %10.1f ms\n", "bare walk of the loop clicked open", loopBase);
    auto line = [&](const char *what, double ms, int shown, const QByteArray &verdict = {}) {
        std::printf("%-44s %10.1f ms  %6.2fx walk  %6.2fx walk+frame  %6d rows shown%s\n", what, ms, ms / base,
                    ms / (base + idle), shown, verdict.constData());
    };
    std::printf("%-44s %10.1f ms\n", "a frame with nothing changed", idle);
    line("first rebuild", rebuild, rebuiltRows);
    line("filter keystroke matching every device", all.first, all.second,
         "  " + ratioVerdict(all.first / (base + idle), 2) + "  " + timeInformation(100));
    line("clearing that filter", clearedAll.first, clearedAll.second);
    line("filter keystroke matching one device", one.first, one.second);
    line("clearing that filter", cleared.first, cleared.second);
    std::printf("%-44s %10.1f ms  (%d rows with the loop closed)\n", "bare tree view opening the same loop (median)",
                bareExpand, bareRowsOpen);
    line("clicking a shown loop open (median)", expand, expandedRows,
         "  against the bare tree view " + ratioVerdict(expand / bareExpand, 2) + "  " + timeInformation(16)
             + "  (its loop's walk+frame: x" + QByteArray::number(expand / (loopBase + idle), 'f', 2) + ", no target)");
    line("clicking it closed (median)", collapse, collapsedRows);
    std::printf("%-44s %10.1f ms\n", "  of which processor time (median)", expandCpu.at(Rounds / 2));
    std::printf("targets: keystroke matching every device <= 2x the store's walk plus a frame; expanding a loop "
                "<= 2x a bare tree view opening the same loop (the times aimed at, 100 ms and 16 ms, for information)\n");
    delete root;
    return 0;
}
