// Opens each screen of the work area (the real MainView and its loader, offscreen, Material
// style) over the largest installation, as a click on its menu entry does, and measures the
// processor time from that click to the first frame after which the window stays quiet, then
// counts the frames drawn in the following second, when nothing should move. The baseline of
// each opening is bare work of the same size in the same window: for every table the screen
// shows, a plain TableView of the same place, row height, rows and shown columns, with one
// plain Text per cell. That is a floor, not the same work: the screens' rows hold check boxes,
// editors and icons, so the ratio to it is printed without a target. Then the program's whole
// window (main.qml) opens the stored one-panel project, switches view, saves, uploads to the
// fake panel on loopback and imports a workbook, and after each is left alone: the frames it
// draws and the processor time it takes in the next second, the latter against a bare window
// left alone for as long. Targets: no frame drawn once a screen is idle, none at rest after each
// action and the processor time at rest within twice the bare window's plus a floor; resident
// memory after every screen within 250 MB. BENCH_SCREENS=none measures the window alone.
#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <time.h>

#include "app/startup.h"
#include "core/defines.h"
#include "core/languagemgr.h"
#include "fakepanel.h"
#include "largestinstallation.h"
#include "verdict.h"
#include "workarea.h"

namespace {

// Openings of each screen and of its baseline, alternated (BENCH_ROUNDS overrides).
const int Rounds = qEnvironmentVariableIntValue("BENCH_ROUNDS") > 0 ? qEnvironmentVariableIntValue("BENCH_ROUNDS") : 3;
// A window that draws nothing for this long after a frame is idle.
constexpr int QuietMs = 300;
// How long an idle window is watched for frames.
constexpr int WatchMs = 1000;
constexpr double TargetResidentMB = 250.0;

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

struct Opening
{
    double processor = 0; // up to the last frame before the window went quiet
    double wall = 0;      // the same in wall time
    bool idle = false;    // false: still drawing when given up
    int frames = 0;       // drawn up to then
};

// Runs work, then lets the window draw until it has drawn nothing for QuietMs (at most
// 20 s); the processor time counts up to that last frame.
Opening toIdle(QQuickWindow *window, const std::function<void()> &work)
{
    Opening result;
    QEventLoop loop;
    QTimer quiet;
    quiet.setSingleShot(true);
    quiet.setInterval(QuietMs);
    QObject::connect(&quiet, &QTimer::timeout, &loop, [&] {
        result.idle = true;
        loop.quit();
    });
    QElapsedTimer timer;
    const double start = processorMs();
    timer.start();
    work();
    result.processor = processorMs() - start;
    result.wall = timer.nsecsElapsed() / 1e6;
    const QMetaObject::Connection c = QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
        result.processor = processorMs() - start;
        result.wall = timer.nsecsElapsed() / 1e6;
        ++result.frames;
        quiet.start();
    });
    window->update();
    quiet.start();
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(c);
    return result;
}

struct Watched
{
    int frames = 0;
    double processor = 0; // milliseconds, all threads
};

// Frames the window draws, and the processor time the process takes, during the next WatchMs.
Watched watched(QQuickWindow *window)
{
    Watched result;
    QEventLoop loop;
    const QMetaObject::Connection c =
        QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] { ++result.frames; });
    const double start = processorMs();
    QTimer::singleShot(WatchMs, &loop, &QEventLoop::quit);
    loop.exec();
    result.processor = processorMs() - start;
    QObject::disconnect(c);
    return result;
}

int framesWhileWatched(QQuickWindow *window)
{
    return watched(window).frames;
}

// The processor time at rest is held to a bare window's at rest, watched the same way, plus a
// fixed floor: a bare window takes next to nothing when left alone (well under a millisecond a
// second), so a plain ratio to it would turn the noise of a loaded machine into "missed". The
// floor leaves room for that noise and for the program's own slow timers (the link statistics
// twice a second, the port list, the live objects once a second), while a window woken some 25
// times a second for nothing takes several times more.
constexpr double RestFloorMs = 2.0;
constexpr double RestTarget = 2.0;
// Watches of the bare window at rest.
constexpr int BareWatches = 5;

// script run in the scope of the window's main.qml (its ids and functions).
QVariant evaluate(QObject *root, const QString &script)
{
    QQmlExpression expression(qmlContext(root), root, script);
    const QVariant value = expression.evaluate();
    if (expression.hasError())
        std::fprintf(stderr, "%s: %s\n", qPrintable(script), qPrintable(expression.error().toString()));
    return value;
}

// Lets the window run until condition holds, at most 60 s.
bool waitFor(const std::function<bool()> &condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > 60000)
            return false;
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// The bare table's content: a number per cell, as short as the texts a row shows.
class BareTable : public QAbstractTableModel
{
public:
    BareTable(int rows, int columns) : m_rows(rows), m_columns(columns) { }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_columns; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return QStringLiteral("%1.%2").arg(index.row() + 1).arg(index.column() + 1);
    }

private:
    int m_rows;
    int m_columns;
};

// One table a screen shows: where, how tall its rows, how many rows it has and how many it
// and its columns shows.
struct Table
{
    QRectF rect;
    qreal rowHeight = 0;
    int rows = 0;
    int shownRows = 0;
    int columns = 0;
};

bool isTable(const QQuickItem *item)
{
    return item->inherits("QQuickTableView");
}

// Columns a row of this table shows: the installation tree's non-empty columns (with its
// check box), the maneuver table's titles, or the table's own columns.
int shownColumns(QQuickItem *table)
{
    for (QObject *up = table->parent(); up; up = up->parent()) {
        if (up->property("colEntity").isValid()) {
            int columns = 0;
            for (const char *name : {"colCheckbox", "colEntity", "colCauseEffect", "colType", "colMode", "colDescription",
                                     "colZone", "colZoneDescription", "colArea", "colAreaDescription", "colGroup",
                                     "colVm"}) {
                if (up->property(name).toDouble() > 0)
                    ++columns;
            }
            return columns;
        }
        if (up->metaObject()->indexOfMethod("headerTexts()") >= 0) {
            QVariant texts;
            QMetaObject::invokeMethod(up, "headerTexts", Q_RETURN_ARG(QVariant, texts));
            return std::max(1, int(texts.toList().size()));
        }
    }
    return std::max(1, table->property("columns").toInt());
}

void findTables(QQuickItem *item, QList<Table> *tables)
{
    if (!item->isVisible() || item->width() <= 0 || item->height() <= 0)
        return;
    if (isTable(item)) {
        Table table;
        table.rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        table.rows = item->property("rows").toInt();
        table.columns = shownColumns(item);
        QSet<int> rows;
        auto *content = item->property("contentItem").value<QQuickItem *>();
        for (QQuickItem *cell : content ? content->childItems() : QList<QQuickItem *>()) {
            if (!cell->isVisible() || !cell->property("row").isValid())
                continue;
            rows.insert(cell->property("row").toInt());
            if (table.rowHeight <= 0)
                table.rowHeight = cell->height();
        }
        table.shownRows = int(rows.size());
        if (table.rowHeight <= 0)
            table.rowHeight = 30;
        if (table.rows > 0)
            *tables << table;
        return;
    }
    for (QQuickItem *child : item->childItems())
        findTables(child, tables);
}

// What still runs under an object (animations, timers, busy indicators), by type, for a
// screen that keeps drawing once idle.
void running(const QObject *object, QMap<QString, int> *found)
{
    const QVariant on = object->property("running");
    if (on.isValid() && on.toBool()) {
        QString where = QString::fromLatin1(object->metaObject()->className());
        for (const QObject *up = object->parent(); up; up = up->parent()) {
            const QString type = QString::fromLatin1(up->metaObject()->className());
            if (type.contains(QLatin1String("_QML"))) {
                where += QLatin1String(" in ") + type.section(QLatin1String("_QML"), 0, 0);
                break;
            }
        }
        ++(*found)[where];
    }
    for (const QObject *child : object->children())
        running(child, found);
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// The bare window at rest: a plain window of the main window's size holding a still tree of
// the kinds of items it shows (a bar, a column of menu entries, rows of texts), nothing
// running; over that many watches, the median processor time and the most frames drawn.
Watched bareWindowAtRest(int watches)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        Window {
            width: 1280; height: 800; visible: true
            Rectangle { width: parent.width; height: 40; color: "darkgrey"; Text { text: "bar"; anchors.centerIn: parent } }
            Column {
                y: 40; width: 200
                Repeater { model: 20; Rectangle { width: 200; height: 36; color: "lightgrey"; Text { text: "entry " + index } } }
            }
            Grid {
                x: 200; y: 40; columns: 8; spacing: 4
                Repeater { model: 200; Text { width: 130; height: 26; text: "cell " + index } }
            }
        })", QUrl(QStringLiteral("qrc:/bench/barewindow.qml")));
    std::unique_ptr<QObject> root(component.create());
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    if (!window) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return {};
    }
    toIdle(window, [] {});
    Watched result;
    QList<double> processor;
    for (int i = 0; i < watches; ++i) {
        const Watched rest = watched(window);
        processor << rest.processor;
        result.frames = std::max(result.frames, rest.frames);
    }
    result.processor = median(processor);
    return result;
}

// The stored one-panel project with its panel linked to port on loopback, written to path.
bool writeOnePanelProject(const QString &path, quint16 port)
{
    QFile stored(QStringLiteral(VYR_FACILITY_TEST_DATA "/onepanel-project.json"));
    if (!stored.open(QIODevice::ReadOnly))
        return false;
    QJsonObject doc = QJsonDocument::fromJson(stored.readAll()).object();
    QJsonObject panels = doc.value(QLatin1String("panels")).toObject();
    QJsonObject panel = panels.value(QLatin1String("0")).toObject();
    QJsonObject settings = panel.value(QLatin1String("settings")).toObject();
    QJsonObject slotList = settings.value(QLatin1String("slots")).toObject();
    QJsonObject link = slotList.value(QLatin1String("vyr")).toObject();
    link.insert(QLatin1String("connectionType"), int(Defines::TCP_IP));
    link.insert(QLatin1String("connectionUrl"), QStringLiteral("127.0.0.1"));
    link.insert(QLatin1String("connectionPort"), port);
    slotList.insert(QLatin1String("vyr"), link);
    settings.insert(QLatin1String("slots"), slotList);
    panel.insert(QLatin1String("settings"), settings);
    panels.insert(QLatin1String("0"), panel);
    doc.insert(QLatin1String("panels"), panels);
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(QJsonDocument(doc).toJson(QJsonDocument::Compact)) > 0;
}

// The program's whole window, left alone after each of an open, a view switch, a save, a
// transfer and an import; 0, or 1 when the window could not be made.
int measureAtRest()
{
    FakePanel panel;
    if (!panel.listen()) {
        std::fprintf(stderr, "the fake panel does not listen\n");
        return 1;
    }
    const QString project = QDir::current().filePath(QStringLiteral("OnePanel.ktc"));
    const QString workbook = QDir::current().filePath(QStringLiteral("Site.xlsx"));
    if (!writeOnePanelProject(project, panel.port())) {
        std::fprintf(stderr, "the one-panel project cannot be written\n");
        return 1;
    }
    // Watched before the program's window exists, whose timers would count in the process's time.
    const Watched bare = bareWindowAtRest(BareWatches);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    LanguageMgr::instance()->setEngine(&engine);
    engine.rootContext()->setContextProperty(QStringLiteral("language"), LanguageMgr::instance());
    engine.rootContext()->setContextProperty(QStringLiteral("platformOS"), Startup::platformOS());
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/vyr/main.qml")));
    std::unique_ptr<QObject> root(component.create());
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    if (!window) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    evaluate(root.get(), QStringLiteral("quitApp = function () {}"));
    // The file dialogs answer with the file each action is given.
    evaluate(root.get(), QStringLiteral("sideMenu.fileDialogs = { answer: '', chooseFile: function (options, accepted) "
                                        "{ accepted(this.answer) } }"));
    const auto answer = [&](const QString &path) {
        evaluate(root.get(), QStringLiteral("sideMenu.fileDialogs.answer = '%1'")
                                 .arg(QUrl::fromLocalFile(path).toString()));
    };
    const auto holds = [&](const QString &script) { return evaluate(root.get(), script).toBool(); };
    waitFor([&] { return holds(QStringLiteral("systemBar.facilityStatus === '' && panelConnectionBridge !== null")); });
    toIdle(window, [] {});

    const QString fileDone = QStringLiteral("!sideMenu.actions.busy && sideMenu.loadFinished");
    QObject *shown = nullptr;
    struct Action
    {
        const char *name;
        std::function<void()> start;
        std::function<bool()> done;
    };
    const QList<Action> actions = {
        // As Open... does it: the file chosen, then read.
        {"an open",
         [&] {
             answer(project);
             evaluate(root.get(), QStringLiteral("sideMenu.actions.open()"));
         },
         [&] { return holds(fileDone + QStringLiteral(" && sideMenu.facilityUrl !== ''")); }},
        // The message the open showed (the stored file names no version) answered first.
        {"a view switch",
         [&] {
             evaluate(root.get(), QStringLiteral("if (sideMenu.actions.activeDialog) sideMenu.actions.activeDialog.close()"));
             waitFor([&] { return holds(QStringLiteral("sideMenu.actions.activeDialog === null")); });
             shown = evaluate(root.get(), QStringLiteral("mainView.screen")).value<QObject *>();
             evaluate(root.get(), QStringLiteral("flickSubMenu.currentIndex = 1"));
         },
         [&] {
             return evaluate(root.get(), QStringLiteral("mainView.screen")).value<QObject *>() != shown
                    && holds(QStringLiteral("systemBar.facilityStatus === '' && mainView.loader.status === Loader.Ready"));
         }},
        {"a save", [&] { evaluate(root.get(), QStringLiteral("sideMenu.markChanged(); sideMenu.saveFile()")); },
         [&] { return holds(fileDone + QStringLiteral(" && !sideMenu.dataChanged")); }},
        // Over once the panel holds the devices and the status dialog has counted down and closed.
        {"a transfer", [&] { evaluate(root.get(), QStringLiteral("transfer(false)")); },
         [&] {
             return !panel.stored.value(QStringLiteral("device")).isEmpty()
                    && holds(QStringLiteral("!transferInProgress && panelConnectionBridge.statusDialog === null"));
         }},
        {"an import",
         [&] {
             // The workbook of the open project, exported first.
             answer(workbook);
             evaluate(root.get(), QStringLiteral("sideMenu.actions.exportDocument('xlsx')"));
             waitFor([&] { return holds(fileDone); });
             evaluate(root.get(), QStringLiteral("sideMenu.actions.importXlsx()"));
         },
         [&] { return holds(fileDone + QStringLiteral(" && sideMenu.facilityUrl === 'Site.ktc'")); }},
    };
    std::printf("the window left alone after each action (one-panel project, fake panel on loopback): frames "
                "drawn and processor time in %d ms, the time against a bare window's at rest (%d frames, %.2f ms, "
                "median of %d) plus a floor of %.0f ms\n",
                WatchMs, bare.frames, bare.processor, BareWatches, RestFloorMs);
    for (const Action &action : actions) {
        action.start();
        const bool done = waitFor(action.done);
        const Opening settled = toIdle(window, [] {});
        const Watched rest = watched(window);
        std::printf("at rest after %-14s %4d frames %s  %7.1f ms processor %s%s%s\n", action.name, rest.frames,
                    restVerdict(rest.frames).constData(), rest.processor,
                    ratioVerdict(rest.processor / (bare.processor + RestFloorMs), RestTarget).constData(),
                    done ? "" : "  (the action never finished)", settled.idle ? "" : "  never idle");
    }
    std::printf("panel after the transfer: %d devices stored\n", int(panel.stored.value(QStringLiteral("device")).size()));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    prepareOffscreen();
    QGuiApplication app(argc, argv);
    const std::unique_ptr<QTemporaryDir> workDir = prepareWorkArea();
    buildInstallation(Defines::MAX_LOOPS);
    const qint64 before = residentBytes();

    QQmlEngine engine;
    QObject *root = createWorkAreaWindow(engine);
    if (!root)
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(root);
    QQmlComponent bareComponent(&engine);
    bareComponent.setData(R"(
        import QtQuick
        TableView {
            property real rowHeight
            property real columnWidth
            clip: true
            rowHeightProvider: function () { return rowHeight }
            columnWidthProvider: function () { return columnWidth }
            delegate: Text { required property string display; text: display }
        })", QUrl(QStringLiteral("qrc:/bench/bare.qml")));
    toIdle(window, [] {});
    const qint64 empty = residentBytes();

    struct Screen
    {
        const char *name;
        QList<double> opening, bare, wall, bareWall, frames;
        QList<Table> tables;
        QMap<QString, int> running;
        int idleFrames = 0;
        int bareIdleFrames = 0;
        bool idle = true;
        qint64 rss = 0;
    };
    QList<Screen> screens;
    // BENCH_SCREENS names some of them (e.g. "maneuvers,devices") for a profile.
    const QByteArray only = qgetenv("BENCH_SCREENS");
    for (const char *name : {"devices", "areas", "groups", "vmodules", "panels", "maneuvers", "simulator"}) {
        if (only.isEmpty() || only.split(',').contains(name))
            screens << Screen{name};
    }

    const auto close = [&] {
        toIdle(window, [&] { QMetaObject::invokeMethod(root, "close"); });
    };
    for (int round = 0; round < Rounds; ++round) {
        for (Screen &screen : screens) {
            close();
            const Opening opened = toIdle(window, [&] {
                QMetaObject::invokeMethod(root, "open", Q_ARG(QVariant, QString::fromLatin1(screen.name)));
            });
            screen.opening << opened.processor;
            screen.wall << opened.wall;
            screen.frames << opened.frames;
            screen.idle = screen.idle && opened.idle;
            screen.idleFrames = std::max(screen.idleFrames, framesWhileWatched(window));
            screen.rss = std::max(screen.rss, residentBytes());
            auto *shown = root->property("screen").value<QQuickItem *>();
            screen.running.clear();
            running(root, &screen.running);
            screen.tables.clear();
            if (shown)
                findTables(shown, &screen.tables);
            close();

            // The same tables, bare, in the same window.
            std::vector<std::unique_ptr<BareTable>> models;
            QList<QObject *> bare;
            const Opening bareOpened = toIdle(window, [&] {
                for (const Table &table : std::as_const(screen.tables)) {
                    models.push_back(std::make_unique<BareTable>(table.rows, table.columns));
                    QObject *made = bareComponent.createWithInitialProperties(
                        {{QStringLiteral("model"), QVariant::fromValue(static_cast<QObject *>(models.back().get()))},
                         {QStringLiteral("x"), table.rect.x()},
                         {QStringLiteral("y"), table.rect.y()},
                         {QStringLiteral("width"), table.rect.width()},
                         {QStringLiteral("height"), table.rect.height()},
                         {QStringLiteral("rowHeight"), table.rowHeight},
                         {QStringLiteral("columnWidth"), table.rect.width() / table.columns}});
                    if (auto *item = qobject_cast<QQuickItem *>(made))
                        item->setParentItem(window->contentItem());
                    bare << made;
                }
            });
            screen.bare << bareOpened.processor;
            screen.bareWall << bareOpened.wall;
            screen.bareIdleFrames = std::max(screen.bareIdleFrames, framesWhileWatched(window));
            toIdle(window, [&] { qDeleteAll(bare); });
        }
    }

    std::printf("largest installation: %d devices, %d maneuvers; resident %.1f MiB with the store and rules, "
                "%.1f MiB with the empty window\n",
                EntityManager::instance()->getCounter(Defines::DEVICE), ManeuverManager::instance()->getManeuversCount(),
                mib(before), mib(empty));
    std::printf("opening each screen, processor time from the click to its first idle frame, median of %d "
                "(wall time and frames drawn in brackets), against bare tables of the same rows and columns:\n",
                Rounds);
    qint64 peak = 0;
    for (const Screen &screen : std::as_const(screens)) {
        QStringList shape;
        for (const Table &table : screen.tables)
            shape << QStringLiteral("%1 of %2 rows x %3").arg(table.shownRows).arg(table.rows).arg(table.columns);
        const double opening = median(screen.opening);
        const double bare = median(screen.bare);
        const double ratio = opening / std::max(bare, 0.001);
        std::printf("open %-10s %8.1f ms (%7.1f, %3.0f frames)   bare %7.1f ms (%6.1f) [%s]  (x%.2f the bare floor, no target)%s\n",
                    screen.name, opening, median(screen.wall), median(screen.frames), bare, median(screen.bareWall),
                    qPrintable(shape.join(QLatin1String(", "))), ratio, screen.idle ? "" : "  never idle");
        peak = std::max(peak, screen.rss);
    }
    std::printf("frames drawn in %d ms once a screen is idle (bare tables in brackets):\n", WatchMs);
    for (const Screen &screen : std::as_const(screens)) {
        const bool met = screen.idleFrames == 0;
        std::printf("idle %-10s %4d frames (bare %d)  (%d frames, target 0)%s\n", screen.name, screen.idleFrames,
                    screen.bareIdleFrames, screen.idleFrames, met ? "" : "  missed");
        for (auto it = screen.running.cbegin(); it != screen.running.cend(); ++it)
            std::printf("     still running: %d %s\n", it.value(), qPrintable(it.key()));
    }
    const bool memoryMet = peak / 1e6 <= TargetResidentMB;
    std::printf("resident after every screen: peak %.1f MB = %.1f MiB (%.0f MB, target %.0f MB)%s\n", peak / 1e6, mib(peak),
                peak / 1e6, TargetResidentMB, memoryMet ? "" : "  missed");
    delete root;
    return measureAtRest();
}
