// Times the project file and the installation trees on the largest installation: save and
// load next to a bare serialise + compress and a bare uncompress + parse of the same document;
// the first build and a rebuild of the installation tree next to a bare walk of the store in
// the same order; and one rename through the tree, largest against a one-loop installation.
// The bare parse runs on one thread; a load parses the document's large objects on up to four
// and reads the elements from the text on another job thread meanwhile, then reads the
// installation into stores of its own on its worker; the calling thread only puts it in place
// and deletes the one it replaced a slice at a time.
// The load's verdict is against the bare parse plus the objects a load must make, on the warm
// heap of the calling thread. The same work is also timed on a freshly started thread after the
// allocator has handed its free pages back, the state a load finds memory in: the program hands
// freed memory back after every load and view switch, so a load's job threads fill pages new
// to them, as every first load of a process does, and a page filled anew costs microseconds
// (more on a virtual machine). The pages each fills are printed beside it. Run the benchmark
// pinned to fewer cores (taskset) to see what the threads are worth on a smaller machine. The
// calling thread's longest block during a load is measured three times: as the machine is, and
// with every core kept busy by one and by two spinning threads; each must stay within 100 ms.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QPair>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <atomic>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sys/resource.h>

#include "core/filesave.h"
#include "core/tools.h"
#include "entities/area.h"
#include "entities/device.h"
#include "entities/entitymanager.h"
#include "entities/facility.h"
#include "entities/group.h"
#include "entities/panel.h"
#include "entities/vmodule.h"
#include "entities/zone.h"
#include "facility/dynamictreemodel.h"
#include "facility/keptentitytrees.h"
#include "facility/entitybuilder.h"
#include "facility/projectfile.h"
#include "facility/projectfileworker.h"
#include "maneuvers/cause.h"
#include "maneuvers/effect.h"
#include "maneuvers/maneuver.h"
#include "maneuvers/maneuvermanager.h"

#include "bareobjects.h"
#include "largestinstallation.h"
#include "median.h"
#include "verdict.h"

namespace {

// Medians of runs calls of a and b made in turns, so that both see the same load on a shared
// machine, in milliseconds.
QPair<double, double> alternatingMediansMs(int runs, const std::function<void()> &a, const std::function<void()> &b)
{
    QList<double> timesA, timesB;
    for (int i = 0; i < runs; ++i) {
        timesA << medianMs(1, a);
        timesB << medianMs(1, b);
    }
    return {median(timesA), median(timesB)};
}

// The text without its save time, the one part of two writes that may differ.
QByteArray withoutDate(const QByteArray &text)
{
    static const QRegularExpression date(QStringLiteral("\"date\":\"[^\"]*\""));
    return QString::fromUtf8(text).replace(date, QStringLiteral("\"date\":\"\"")).toUtf8();
}

// Runs one project-file job to its end.
EntityBuilder::Status runJob(const std::function<void(EntityBuilder *)> &start)
{
    EntityBuilder builder;
    QEventLoop loop;
    EntityBuilder::Status status = EntityBuilder::Ok;
    QObject::connect(&builder, &EntityBuilder::finished, &loop, [&](EntityBuilder::Status s) {
        status = s;
        loop.quit();
    });
    start(&builder);
    loop.exec();
    return status;
}

// One load as the caller sees it, in milliseconds, split by the job's own signals as they
// reach the calling thread: the worker until the document is parsed (its last progress step
// before it; the elements are read from the text on another job thread meanwhile), the
// installation read into stores of its own on the worker and put in place on the calling
// thread (until the elements' change is told), the rules' change told, and the rest until the
// caller runs again.
struct LoadTimeline
{
    double toHandOver = 0, elements = 0, rules = 0, afterRules = 0;
    EntityBuilder::Status status = EntityBuilder::Ok;

    double total() const { return toHandOver + elements + rules + afterRules; }
};

LoadTimeline timedLoad(const QString &path)
{
    QElapsedTimer clock;
    qint64 handOver = 0, elementsRead = 0, rulesStored = 0;
    LoadTimeline timeline;
    clock.start();
    {
        EntityBuilder builder;
        QEventLoop loop;
        QObject::connect(&builder, &EntityBuilder::progress, [&](int value) {
            if (value == 40)
                handOver = clock.nsecsElapsed();
            else if (value == 70)
                elementsRead = clock.nsecsElapsed();
            else if (value == 99)
                rulesStored = clock.nsecsElapsed();
        });
        QObject::connect(&builder, &EntityBuilder::finished, &loop, [&](EntityBuilder::Status status) {
            timeline.status = status;
            loop.quit();
        });
        builder.fromFile(path);
        loop.exec();
    }
    const qint64 end = clock.nsecsElapsed();
    timeline.toHandOver = handOver / 1e6;
    timeline.elements = (elementsRead - handOver) / 1e6;
    timeline.rules = (rulesStored - elementsRead) / 1e6;
    timeline.afterRules = (end - rulesStored) / 1e6;
    return timeline;
}

// The job frees its document on a job thread, and the installation it replaced on the calling
// thread a slice per event-loop turn after it ends (a helper object of the application's while
// it lasts), then hands the freed pages back on the global pool: waits until all of that is
// over, so that the next run starts alone. helpers: the application's children before the load.
void settleAfterLoad(qsizetype helpers)
{
    QEventLoop settle;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &settle, [&] {
        if (QCoreApplication::instance()->children().size() <= helpers)
            settle.quit();
    });
    poll.start(1);
    settle.exec();
    // The hand-back is queued to the application once the last slice is deleted.
    QCoreApplication::sendPostedEvents();
    projectFileThreads()->waitForDone();
    QThreadPool::globalInstance()->waitForDone();
}

// Pages the process has filled so far (minor faults): each page a run touches for the first
// time since the allocator handed it back.
long filledPages()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Hands the allocator's free pages back to the system, as the program does after every load
// and view switch (Tools::releaseFreedMemory), so that the next run starts where a load starts.
void handFreedPagesBack()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// work on a freshly started thread, timed from before the start until work returns, in
// milliseconds; what it returns is freed on that thread after the timing.
double freshThreadMs(const std::function<QJsonObject()> &work)
{
    QElapsedTimer clock;
    qint64 end = 0;
    clock.start();
    std::thread([&] {
        const QJsonObject made = work();
        end = clock.nsecsElapsed();
    }).join();
    return end / 1e6;
}

// The longest time the calling thread (the window's, in the program) goes without handling
// its events while one job runs, in milliseconds: the gap between ticks of a 1 ms timer.
double longestBlockMs(const std::function<void()> &job)
{
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    const auto tick = [&] {
        const qint64 at = clock.nsecsElapsed();
        longest = std::max(longest, at - last);
        last = at;
    };
    QObject::connect(&ticker, &QTimer::timeout, tick);
    clock.start();
    ticker.start();
    job();
    tick();
    return longest / 1e6;
}

// Every core kept busy while it lives, by perCore spinning threads per core: the machine a user
// may have while a load runs (two per core: a build running beside the program).
class BusyCores
{
public:
    explicit BusyCores(int perCore)
    {
        for (int i = 0; i < perCore * std::max(1, QThread::idealThreadCount()); ++i)
            spinners.emplace_back([this] {
                while (!stop.load(std::memory_order_relaxed)) {
                }
            });
    }
    ~BusyCores()
    {
        stop = true;
        for (std::thread &spinner : spinners)
            spinner.join();
    }

private:
    std::atomic<bool> stop{false};
    std::vector<std::thread> spinners;
};

// Median of runs longestBlockMs.
double medianBlockMs(int runs, const std::function<void()> &job)
{
    QList<double> blocks;
    for (int i = 0; i < runs; ++i)
        blocks << longestBlockMs(job);
    return median(blocks);
}

// The bare walk the tree build is measured against: the same elements in the same order,
// taking each one's source text.
int bareWalk()
{
    EntityManager *store = EntityManager::instance();
    int count = 0;
    const auto take = [&](const Entity *e) { count += int(e->getSource().size() > 0); };
    take(store->getFacility());
    for (const Entity *panel : store->getPanels()) {
        take(panel);
        for (const Entity *loop : store->getLoops())
            take(loop);
        for (const Entity *zone : store->getZonesOfPanel(panel->getId()))
            take(zone);
    }
    for (const Entity *area : store->getAreas()) {
        take(area);
        for (const Entity *zone : store->getZonesOfArea(area->getId(), true)) {
            take(zone);
            for (const Entity *device : store->getDevicesOfZone(zone->getId(), true))
                take(device);
        }
    }
    for (const Entity *group : store->getGroups()) {
        take(group);
        count += int(static_cast<const Group *>(group)->getMemberSources().size());
    }
    for (const Entity *vmodule : store->getVModules())
        take(vmodule);
    return count;
}

const QList<DynamicTreeModel::VisibleEntityType> everyKind{
    DynamicTreeModel::DeviceVisible,        DynamicTreeModel::ZoneVisible,    DynamicTreeModel::AreaVisible,
    DynamicTreeModel::GroupVisible,         DynamicTreeModel::VirtualModuleVisible, DynamicTreeModel::LoopVisible,
    DynamicTreeModel::PanelVisible,         DynamicTreeModel::FacilityVisible, DynamicTreeModel::ZoneNoItemsVisible,
    DynamicTreeModel::GroupNoItemsVisible};

// One rename of a device through the tree (of a loop tree, where devices are rows of loops).
double renameMs(int runs, int *changes, int *resets)
{
    DynamicTreeModel model;
    model.setEntitiesList({DynamicTreeModel::PanelVisible, DynamicTreeModel::LoopVisible});
    model.updateModel();
    const QModelIndex loop = model.index(0, 0, model.index(0, 0));
    // Row 0 is the composite module of addresses 1 and 2; row 1 is the plain device 3.
    const QModelIndex device = model.index(1, 0, loop);
    int changed = 0, reset = 0;
    QObject::connect(&model, &DynamicTreeModel::dataChanged, [&] { ++changed; });
    QObject::connect(&model, &DynamicTreeModel::modelReset, [&] { ++reset; });
    int n = 0;
    const double ms = medianMs(runs, [&] {
        for (int i = 0; i < 1000; ++i)
            model.setData(device, QStringLiteral("renamed %1").arg(n++), DynamicTreeModel::DESCRIPTION_ROLE);
    });
    *changes = changed / (runs * 1000);
    *resets = reset;
    return ms / 1000.0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.warning=false"));
    const int runs = 7;
    QTemporaryDir dir;

    // Rename cost on a one-loop installation first, for the growth figure.
    buildInstallation(1);
    int renameSignals = 0, renameResets = 0;
    const double renameSmallMs = renameMs(runs, &renameSignals, &renameResets);

    buildInstallation(Defines::MAX_LOOPS);
    EntityManager *store = EntityManager::instance();
    std::printf("installation: %d devices, %d zones, %d areas, %d groups, %d virtual modules, %d maneuvers\n",
                store->getCounter(Defines::DEVICE), store->getCounter(Defines::ZONE), store->getCounter(Defines::AREA),
                store->getCounter(Defines::GROUP), store->getCounter(Defines::VIRTUAL_MODULE),
                ManeuverManager::instance()->getManeuversCount());

    // Project file: save. The baseline serialises the document tree of the same installation
    // and compresses it as the scrambled form does; the save itself never builds that tree.
    const QJsonObject document = ProjectFile::buildDocument();
    ProjectFile::Contents contents;
    const double takeMs = medianMs(runs, [&] { contents = ProjectFile::takeContents(); });
    const double storeTextMs = medianMs(runs, [&] {
        qsizetype at = 0;
        EntityManager::instance()->toJsonText(QLatin1String("maneuvers"), &at);
    });
    QByteArray plain, scrambled;
    const double textMs = medianMs(runs, [&] { plain = ProjectFile::documentText(contents); });
    const double scrambleMs = medianMs(runs, [&] { scrambled = Tools::encrypt(plain); });
    const QString writePath = dir.filePath("write.ktc");
    const double fileWriteMs = medianMs(runs, [&] { filesave::replace(writePath, scrambled); });
    // The same bytes written without the disk sync that QSaveFile's commit does.
    const double unsyncedWriteMs = medianMs(runs, [&] {
        QFile file(dir.filePath("unsynced.ktc"));
        if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            file.write(scrambled);
    });
    const QString plainPath = dir.filePath("plain.ktc"), scrambledPath = dir.filePath("scrambled.ktc");
    const double savePlainMs = medianMs(runs, [&] { runJob([&](EntityBuilder *b) { b->toFile(plainPath, false); }); });
    QByteArray bare;
    const auto [bareSaveMs, saveScrambledMs] = alternatingMediansMs(
        runs, [&] { bare = qCompress(QJsonDocument(document).toJson(QJsonDocument::Compact), 9); },
        [&] { runJob([&](EntityBuilder *b) { b->toFile(scrambledPath, true); }); });
    const double syncMs = std::max(0.0, fileWriteMs - unsyncedWriteMs);

    std::printf("project file: %lld bytes plain, %lld scrambled%s\n", static_cast<long long>(plain.size()),
                static_cast<long long>(scrambled.size()),
                withoutDate(plain) == withoutDate(QJsonDocument(document).toJson(QJsonDocument::Compact))
                    ? ""
                    : "  TEXT DIFFERS FROM THE TREE'S");
    std::printf("bare serialise + qCompress(9)   %8.2f ms\n", bareSaveMs);
    std::printf("save scrambled (whole job)      %8.2f ms  %s\n", saveScrambledMs,
                ratioVerdict(saveScrambledMs / bareSaveMs, 1.5).constData());
    std::printf("  the same less the disk sync   %8.2f ms  (x%.2f; sync %.2f ms = file write with sync - without)\n",
                saveScrambledMs - syncMs, (saveScrambledMs - syncMs) / bareSaveMs, syncMs);
    std::printf("save plain (whole job)          %8.2f ms  (x%.2f)\n", savePlainMs, savePlainMs / bareSaveMs);
    std::printf("  calling thread blocked at most %8.2f ms during a scrambled save\n",
                medianBlockMs(runs, [&] { runJob([&](EntityBuilder *b) { b->toFile(scrambledPath, true); }); }));
    std::printf("  of which: contents copied on the calling thread %8.2f ms; worker: text written %8.2f ms (the "
                "store's part %8.2f ms), compress + scramble %8.2f ms, file write %8.2f ms (%8.2f ms without the sync)\n",
                takeMs, textMs, storeTextMs, scrambleMs, fileWriteMs, unsyncedWriteMs);

    // Project file: load, in turns with its baseline.
    QJsonObject parsed;
    QList<double> bareLoads, bareReads, coldReads, coldPages, loadPages;
    QList<LoadTimeline> loads;
    // Every element and rule record a load makes, and the installation holds before it.
    ManeuverManager *ruleTables = ManeuverManager::instance();
    const int objects = store->getCounter(Defines::DEVICE) + store->getCounter(Defines::ZONE)
        + store->getCounter(Defines::AREA) + store->getCounter(Defines::GROUP)
        + store->getCounter(Defines::VIRTUAL_MODULE) + store->getCounter(Defines::PANEL) + 1
        + ruleTables->getManeuversCount() + ruleTables->getCausesCount() + ruleTables->getEffectsCount();
    BareObjects bareObjects, coldObjects;
    bareObjects.remake(objects);
    for (int i = 0; i < runs; ++i) {
        // The baseline below ends with the heap trimmed, and the load finds the calling thread's
        // heap warm from the bare parse before it: one untimed parse first gives the bare parse
        // the same warm heap. The
        // last parse is freed outside the timing too, as a load frees its document off the
        // caller's path.
        parsed = QJsonObject();
        QJsonDocument::fromJson(qUncompress(bare));
        bareLoads << medianMs(1, [&] { parsed = QJsonDocument::fromJson(qUncompress(bare)).object(); });
        bareReads << medianMs(1, [&] {
            parsed = QJsonDocument::fromJson(qUncompress(bare)).object();
            bareObjects.remake(objects);
        });
        const long pages = filledPages();
        const qsizetype helpers = app.children().size();
        loads << timedLoad(scrambledPath);
        loadPages << double(filledPages() - pages);
        settleAfterLoad(helpers);
        // The baseline on memory in the state a load finds it: freed pages handed back, a
        // thread of its own, which frees its document after the timing as the job does.
        handFreedPagesBack();
        const long coldStart = filledPages();
        coldReads << freshThreadMs([&] {
            const QJsonObject document = QJsonDocument::fromJson(qUncompress(bare)).object();
            coldObjects.remake(objects);
            return document;
        });
        coldPages << double(filledPages() - coldStart);
    }
    const auto loadPart = [&](const std::function<double(const LoadTimeline &)> &part) {
        QList<double> values;
        for (const LoadTimeline &load : std::as_const(loads))
            values << part(load);
        return median(values);
    };
    const double bareLoadMs = median(bareLoads);
    const double bareReadMs = median(bareReads);
    const double loadMs = loadPart(&LoadTimeline::total);
    const bool loadFailed = std::any_of(loads.cbegin(), loads.cend(),
                                        [](const LoadTimeline &load) { return load.status != EntityBuilder::Ok; });
    const double workerMs = medianMs(runs, [&] { ProjectFile::readFile(scrambledPath, &parsed); });
    RuleNodeRead ruleRecords;
    const double ruleRecordsMs = medianMs(runs, [&] { ruleRecords = ManeuverManager::readRuleNode(parsed); });
    const double storeReaderMs = medianMs(runs, [&] { EntityManager::instance()->entitiesFromJson(parsed); });
    const double ruleStoreMs =
        medianMs(runs, [&] { ManeuverManager::instance()->storeRuleNode(ruleRecords, parsed.size()); });
    std::printf("bare qUncompress + parse        %8.2f ms\n", bareLoadMs);
    const double loadBlockMs =
        medianBlockMs(runs, [&] { runJob([&](EntityBuilder *b) { b->fromFile(scrambledPath); }); });
    // The verdict is against the parse plus the objects every load makes (bareobjects.h): against
    // the parse alone, the installation's required objects count as the job's overhead.
    const double coldReadMs = median(coldReads);
    std::printf("  the same with %d bare objects made and those made before deleted %8.2f ms\n", objects, bareReadMs);
    std::printf("  the same on a freshly started thread after freed pages were handed back %8.2f ms (%.0f pages "
                "filled; the load fills %.0f)\n",
                coldReadMs, median(coldPages), median(loadPages));
    std::printf("load scrambled (whole job)      %8.2f ms  (x%.2f of the bare parse, x%.2f of the same on a fresh "
                "thread) %s%s\n",
                loadMs, loadMs / bareLoadMs, loadMs / coldReadMs, ratioVerdict(loadMs / bareReadMs, 2).constData(),
                loadFailed ? "  LOAD FAILED" : "");
    std::printf("  calling thread blocked at most %8.2f ms during a load %s\n", loadBlockMs,
                limitVerdict(loadBlockMs, 100).constData());
    const auto busyBlockMs = [&](int perCore) {
        const BusyCores busy(perCore);
        return medianBlockMs(runs, [&] { runJob([&](EntityBuilder *b) { b->fromFile(scrambledPath); }); });
    };
    const double oneBusyMs = busyBlockMs(1);
    std::printf("  the same with every core kept busy by a spinning thread %8.2f ms %s\n", oneBusyMs,
                limitVerdict(oneBusyMs, 100).constData());
    const double twoBusyMs = busyBlockMs(2);
    std::printf("  the same with every core kept busy by two spinning threads %8.2f ms %s\n", twoBusyMs,
                limitVerdict(twoBusyMs, 100).constData());
    std::printf("  the same loads split (medians of each part): start to the parsed document (the elements read "
                "from the text meanwhile) %8.2f ms, installation read into stores of its own on the worker and put "
                "in place %8.2f ms, rules' change told %8.2f ms, until the caller runs again %8.2f ms\n",
                loadPart(&LoadTimeline::toHandOver), loadPart(&LoadTimeline::elements),
                loadPart(&LoadTimeline::rules), loadPart(&LoadTimeline::afterRules));
    std::printf("  each step alone: worker read + unscramble + parse in parts %8.2f ms, rules into records %8.2f ms; "
                "into a store (on the worker in a load): store reader %8.2f ms, rules stored %8.2f ms\n",
                workerMs, ruleRecordsMs, storeReaderMs, ruleStoreMs);
    // The parsed document and the rule records, freed once the load is over: thousands of
    // small parts. The job frees them on a job thread; on the calling thread they cost this
    // much after the rules were stored.
    QList<double> frees;
    for (int i = 0; i < runs; ++i) {
        QJsonObject copy;
        ProjectFile::readFile(scrambledPath, &copy);
        RuleNodeRead records = ManeuverManager::readRuleNode(copy);
        QElapsedTimer timer;
        timer.start();
        copy = QJsonObject();
        records = RuleNodeRead();
        frees << timer.nsecsElapsed() / 1e6;
    }
    const double freeMs = median(frees);
    std::printf("  freeing the parsed document and its rule records %8.2f ms (off the calling thread)\n", freeMs);


    // Trees.
    int walked = 0;
    const double walkMs = medianMs(runs, [&] { walked = bareWalk(); });
    DynamicTreeModel model;
    model.setEntitiesList(everyKind);
    // The first build alone: the fresh model is made and torn down outside the timing.
    QList<double> builds;
    for (int i = 0; i < runs; ++i) {
        // The tree the last model left for the next view would make this a lookup.
        KeptEntityTrees::instance().dropStale(std::numeric_limits<quint64>::max());
        DynamicTreeModel fresh;
        fresh.setEntitiesList(everyKind);
        QElapsedTimer timer;
        timer.start();
        fresh.updateModel();
        builds << timer.nsecsElapsed() / 1e6;
    }
    std::sort(builds.begin(), builds.end());
    const double firstBuildMs = builds.at(builds.size() / 2);
    model.updateModel();
    auto *moved = static_cast<Device *>(store->getDevicesOfLoop(3, true).at(17));
    int zone = moved->getZone();
    const double rebuildMs = medianMs(runs, [&] {
        zone = (zone + 1) % Defines::MAX_ZONES;
        moved->setZone(zone);
        model.updateModel();
    });
    std::printf("tree: %d rows with every kind listed; bare walk of the store %d elements %8.2f ms\n",
                model.getSelectableRows(), walked, walkMs);
    std::printf("first build                     %8.2f ms  %s\n", firstBuildMs, ratioVerdict(firstBuildMs / walkMs, 3).constData());
    std::printf("rebuild after a device moved    %8.2f ms  (x%.2f; the old tree is torn down first)\n", rebuildMs, rebuildMs / walkMs);

    int signalsLarge = 0, resetsLarge = 0;
    const double renameLargeMs = renameMs(runs, &signalsLarge, &resetsLarge);
    // Both figures are the program's own rename: their ratio shows how it grows, it is no
    // verdict against bare work.
    std::printf("rename through setData: %.2f us on one loop, %.2f us on 16 loops (x%.2f); "
                "dataChanged per rename %d/%d, resets %d/%d\n",
                renameSmallMs * 1000, renameLargeMs * 1000, renameLargeMs / renameSmallMs, renameSignals,
                signalsLarge, renameResets, resetsLarge);
    return 0;
}
