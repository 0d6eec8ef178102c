// Save and open of the store's largest installation as the window sees them: how long the
// calling (window) thread goes without handling its events while each job runs, against the
// 250 ms an installer may wait for the window, and how long each job takes to the end next
// to a bare serialise + compress and a bare uncompress + parse of the same document.
#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <functional>

#include "facility/entitybuilder.h"
#include "facility/projectfile.h"

// The store's largest installation, the tests' generator: angle brackets, so that the one-panel
// generator beside this file is not the one found.
#include <largestinstallation.h>

#include "median.h"
#include "verdict.h"
#include "windowblock.h"

namespace {

struct JobFigures
{
    double wholeMs = 0;
    double blockMs = 0;
    // The window thread's own processor time over the job: far below the block, the block was
    // the machine's (the thread waiting for a core), not the job's work.
    double windowCpuMs = 0;
    bool ok = true;
};

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Runs one project-file job to its end on this thread's event loop, as the window does, and
// lets the objects it replaced go (a slice per event-loop turn) before the next one starts.
JobFigures runJob(const std::function<void(EntityBuilder *)> &start)
{
    JobFigures figures;
    WindowBlockMeter meter;
    QElapsedTimer clock;
    {
        EntityBuilder builder;
        QEventLoop loop;
        QObject::connect(&builder, &EntityBuilder::finished, &loop, [&](EntityBuilder::Status status) {
            figures.ok = status == EntityBuilder::Ok;
            loop.quit();
        });
        meter.start();
        clock.start();
        const double cpuAtStart = threadCpuMs();
        start(&builder);
        loop.exec();
        figures.wholeMs = clock.nsecsElapsed() / 1e6;
        // What the job left to this thread after it ended counts towards the window's block.
        QEventLoop settle;
        QTimer::singleShot(500, &settle, &QEventLoop::quit);
        settle.exec();
        meter.stop();
        figures.windowCpuMs = threadCpuMs() - cpuAtStart;
    }
    figures.blockMs = meter.longestMs();
    return figures;
}

JobFigures medians(int runs, const std::function<void(EntityBuilder *)> &start)
{
    QList<double> wholes, blocks, cpus;
    JobFigures result;
    for (int i = 0; i < runs; ++i) {
        const JobFigures one = runJob(start);
        wholes << one.wholeMs;
        blocks << one.blockMs;
        cpus << one.windowCpuMs;
        result.ok = result.ok && one.ok;
    }
    result.wholeMs = median(wholes);
    result.blockMs = median(blocks);
    result.windowCpuMs = median(cpus);
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.warning=false"));
    const int runs = 3;
    const double windowLimitMs = 250;
    QTemporaryDir dir;
    if (!LargestInstallation::build()) {
        std::printf("the largest installation could not be built\n");
        return 1;
    }
    const QString path = dir.filePath(QStringLiteral("largest.ktc"));

    // Baselines: the same document as a tree, serialised and compressed; then uncompressed and
    // parsed.
    const QJsonObject document = ProjectFile::buildDocument();
    QByteArray compressed;
    const double bareSaveMs = medianMs(runs, [&] {
        compressed = qCompress(QJsonDocument(document).toJson(QJsonDocument::Compact), 9);
    });
    const double bareOpenMs = medianMs(runs, [&] { QJsonDocument::fromJson(qUncompress(compressed)); });

    const JobFigures save = medians(runs, [&](EntityBuilder *builder) { builder->toFile(path, true); });
    const JobFigures open = medians(runs, [&](EntityBuilder *builder) { builder->fromFile(path); });

    std::printf("largest installation: %lld bytes compressed\n", static_cast<long long>(compressed.size()));
    std::printf("save scrambled: window thread blocked at most %8.2f ms %s (its processor time over the job %8.2f ms); "
                "whole job %8.2f ms, bare serialise + qCompress(9) %8.2f ms (x%.2f)%s\n",
                save.blockMs, limitVerdict(save.blockMs, windowLimitMs).constData(), save.windowCpuMs, save.wholeMs,
                bareSaveMs, save.wholeMs / bareSaveMs, save.ok ? "" : "  SAVE FAILED");
    std::printf("open scrambled: window thread blocked at most %8.2f ms %s (its processor time over the job %8.2f ms); "
                "whole job %8.2f ms, bare qUncompress + parse %8.2f ms (x%.2f)%s\n",
                open.blockMs, limitVerdict(open.blockMs, windowLimitMs).constData(), open.windowCpuMs, open.wholeMs,
                bareOpenMs, open.wholeMs / bareOpenMs, open.ok ? "" : "  OPEN FAILED");
    return 0;
}
