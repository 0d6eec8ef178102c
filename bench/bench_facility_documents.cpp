// The workbook export and the PDF report of the store's largest installation: how long the
// window thread is kept from its event loop, the memory they take at their peak and leave
// behind, and the report's time against a bare writer that draws the same rows' texts on as
// many pages. Each document runs in a process of its own, since the peak a process has
// reached cannot be reset.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QBuffer>
#include <QTemporaryDir>

#include <cstdio>
#include <malloc.h>
#include <unistd.h>

#include "facility/pdfmgr.h"
#include "facility/xlsxmgr.h"
// The tests' generator of the store's largest installation, not the bench folder's smaller one.
#include <largestinstallation.h>
#include "processinfo.h"
#include "verdict.h"
#include "windowblock.h"

namespace {

constexpr double BlockTargetMs = 250;
constexpr double PeakTargetMb = 1024;
constexpr double LeftBehindTargetMb = 50;
constexpr double ReportTimeTarget = 3;

double residentNowMb()
{
    malloc_trim(0);
    return residentMb(getpid());
}

struct Run
{
    double wallMs = 0;
    double blockMs = 0;
    double beforeMb = 0;
    double afterMb = 0;
    double peakMb = 0;
    bool ok = false;
};

// Starts the work, runs the window thread's event loop until finished arrives, and measures.
template<typename Manager, typename Status>
Run measure(const std::function<bool(Manager &)> &start, void (Manager::*finished)(Status))
{
    Run run;
    run.beforeMb = residentNowMb();
    WindowBlockMeter meter;
    QElapsedTimer clock;
    {
        Manager manager;
        QEventLoop loop;
        QObject::connect(&manager, finished, &loop, [&run, &loop](Status status) {
            run.ok = status == Status(0);
            loop.quit();
        });
        meter.start();
        clock.start();
        if (start(manager))
            loop.exec();
        run.wallMs = clock.nsecsElapsed() / 1e6;
        meter.stop();
    }
    run.blockMs = meter.longestMs();
    run.peakMb = peakResidentMb(getpid());
    run.afterMb = residentNowMb();
    return run;
}

void print(const char *what, const Run &run)
{
    std::printf("%s: %s, %.0f ms from start to finished\n", what, run.ok ? "ok" : "FAILED", run.wallMs);
    std::printf("  window thread's longest block %.0f ms %s\n", run.blockMs,
                limitVerdict(run.blockMs, BlockTargetMs).constData());
    std::printf("  peak resident %.0f MB %s\n", run.peakMb, limitVerdict(run.peakMb, PeakTargetMb, "MB").constData());
    const double left = run.afterMb - run.beforeMb;
    std::printf("  resident %.0f MB before, %.0f MB after: %+.0f MB %s\n", run.beforeMb, run.afterMb, left,
                limitVerdict(left, LeftBehindTargetMb, "MB").constData());
}

// A program's standard output; empty when it cannot run.
QByteArray output(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(-1))
        return QByteArray();
    return process.readAllStandardOutput();
}

int pageCount(const QString &pdf)
{
    for (const QByteArray &line : output(QStringLiteral("pdfinfo"), {pdf}).split('\n')) {
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    }
    return 0;
}

// The floor of the report: the same texts drawn line by line with a painter on as many pages
// of the same size, into memory, with no layout of any kind.
double bareReportMs(const QStringList &lines, int pages)
{
    QElapsedTimer clock;
    clock.start();
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(96);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    const int perPage = int((lines.size() + pages - 1) / qMax(1, pages));
    const double pitch = double(writer.height()) / qMax(1, perPage);
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0 && i % perPage == 0)
            writer.newPage();
        painter.drawText(QPointF(40, pitch * (i % perPage + 1)), lines.at(i));
    }
    painter.end();
    return clock.nsecsElapsed() / 1e6;
}

int exportRun()
{
    if (!LargestInstallation::build())
        return 1;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("largest.xlsx"));
    const Run run = measure<XlsxMgr>([&path](XlsxMgr &m) { return m.toFile(path); }, &XlsxMgr::finished);
    print("workbook export", run);
    return run.ok ? 0 : 1;
}

int reportRun()
{
    if (!LargestInstallation::build())
        return 1;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("largest.pdf"));
    const Run run = measure<PdfMgr>([&path](PdfMgr &m) { return m.generate(path, true); }, &PdfMgr::finished);
    print("PDF report", run);
    if (!run.ok)
        return 1;
    const int pages = pageCount(path);
    QStringList lines = QString::fromUtf8(output(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}))
                            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeAll(QStringLiteral("\f"));
    const double bare = bareReportMs(lines, pages);
    std::printf("  %d pages, %lld lines of text; bare painter %.0f ms, report %.0f ms %s\n", pages,
                qlonglong(lines.size()), bare, run.wallMs,
                ratioVerdict(run.wallMs / bare, ReportTimeTarget).constData());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString mode = app.arguments().value(1);
    if (mode == QLatin1String("export"))
        return exportRun();
    if (mode == QLatin1String("report"))
        return reportRun();
    // Each in a process of its own, one after the other.
    int failed = 0;
    for (const QString &each : {QStringLiteral("export"), QStringLiteral("report")}) {
        std::fflush(stdout);
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(app.applicationFilePath(), {each});
        child.waitForFinished(-1);
        failed += child.exitCode() != 0 || child.exitStatus() != QProcess::NormalExit;
    }
    return failed;
}
