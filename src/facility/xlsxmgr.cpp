#include "facility/xlsxmgr.h"

#include <QDebug>
#include <QFile>
#include <QTemporaryFile>
#include <QThread>

#include "core/filelimits.h"
#include "core/fileread.h"
#include "core/filesave.h"
#include "facility/xlsximport.h"
#include "facility/xlsxplan.h"
#include "facility/xlsxread.h"
#include "facility/xlsxwrite.h"
#include "facility/slicedread.h"
#include "facility/memoryrelease.h"
#include "maneuvers/maneuvermanager.h"

// What the thread works on; shared so that nothing it touches can go away under it.
struct XlsxMgr::Job
{
    bool isExport = false;
    QString fileName;
    xlsxplan::Workbook plan; // export input
    QByteArray bytes; // export output, import input without file
    xlsxread::Workbook cells; // import output
    XlsxMgr::Status status = XlsxMgr::Ok;
    // Why the file could not be read or written, for the user; the log has the rest.
    QString reason;

    void run()
    {
        if (isExport)
            write();
        else
            read();
    }

private:
    void write()
    {
        writeFile();
        // Its millions of values are freed here, not on the window thread that ends the job.
        plan = xlsxplan::Workbook();
        memoryrelease::toSystem();
    }

    void writeFile()
    {
        // The library writes a file: a private temporary one, whose bytes then replace the
        // target in one step, so a failed export leaves an existing file as it was.
        QTemporaryFile temporary;
        QString error;
        if (!temporary.open()) {
            error = temporary.errorString();
        } else {
            temporary.close();
            const qint64 cells = cellCount();
            const qsizetype longest = longestText();
            if (xlsxwrite::toFile(std::move(plan), temporary.fileName(), &error)) {
                QFile written(temporary.fileName());
                if (written.open(QIODevice::ReadOnly))
                    bytes = written.readAll();
                if (bytes.isEmpty())
                    error = QStringLiteral("the written workbook cannot be read back");
                // What the import would refuse is not exported: the target stays as it was.
                else if (!xlsxread::withinBounds(bytes, cells, longest, &error))
                    reason = error;
            }
        }
        if (error.isEmpty() && !fileName.isEmpty()) {
            if (!filesave::replace(fileName, bytes, &error))
                reason = error;
            bytes.clear();
        }
        if (!error.isEmpty()) {
            qWarning() << "XlsxMgr: Failed to write excel" << fileName << error;
            bytes.clear();
            status = XlsxMgr::ErrorWritingFile;
        }
    }

    // The cells the written workbook holds: the plan's, each sheet's header and column map.
    qint64 cellCount() const
    {
        qint64 count = 0;
        for (const xlsxplan::Sheet &sheet : plan.sheets)
            count += sheet.cells.size() + 2 * sheet.headers.size();
        return count;
    }

    qsizetype longestText() const
    {
        qsizetype longest = 0;
        for (const xlsxplan::Sheet &sheet : plan.sheets) {
            for (const xlsxplan::Cell &cell : sheet.cells)
                longest = qMax(longest, cell.text.size());
        }
        return longest;
    }

    void read()
    {
        QString error;
        const bool given = fileName.isEmpty() && !bytes.isEmpty();
        const bool read = (given || fileread::read(fileName, filelimits::workbook::MaxFileBytes, &bytes, &error)
                                        == fileread::Result::Ok)
            && xlsxread::fromBytes(bytes, &cells, &error);
        bytes.clear();
        if (!read) {
            reason = error;
            qWarning() << "XlsxMgr: Failed to read excel" << fileName << error;
            cells = xlsxread::Workbook();
            status = XlsxMgr::ErrorReadingFile;
        }
    }
};

XlsxMgr::XlsxMgr(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<XlsxMgr::Status>();
}

XlsxMgr::~XlsxMgr()
{
    // The thread's job is shared and owns all it touches; it is only waited for.
    if (thread)
        thread->wait();
}

bool XlsxMgr::toFile(const QString &name)
{
    if (busy)
        return false;
    // The maneuver numbers the import gives back, as a save numbers them: rules of an absent
    // maneuver go to a number that no maneuver row of the sheet takes on the way back.
    ManeuverManager::instance()->renumberManeuvers();
    auto job = std::make_shared<Job>();
    job->isExport = true;
    job->fileName = name;
    if (name.isEmpty()) {
        job->plan = xlsxplan::fromInstallation();
        return start(job);
    }
    // The largest installation takes seconds to read: a slice at a time, so the window keeps
    // answering, and over again when the installation changes meanwhile.
    busy = true;
    auto taking = std::make_shared<std::unique_ptr<xlsxplan::Taking>>();
    auto *read = new SlicedRead(this);
    read->start([taking] { *taking = std::make_unique<xlsxplan::Taking>(); },
                [taking] { return (*taking)->step(); },
                [this, read, taking, job] {
                    job->plan = (*taking)->take();
                    taking->reset();
                    read->deleteLater();
                    start(job);
                });
    return true;
}

bool XlsxMgr::fromFile(const QString &name)
{
    if (busy)
        return false;
    auto job = std::make_shared<Job>();
    job->fileName = name;
    if (name.isEmpty())
        job->bytes = data;
    return start(job);
}

bool XlsxMgr::start(const std::shared_ptr<Job> &job)
{
    busy = true;
    fileName = job->fileName;
    emit progress(5);
    if (fileName.isEmpty()) {
        job->run();
        complete(job);
        return job->status == Ok;
    }
    QThread *worker = QThread::create([job] { job->run(); });
    thread = worker;
    connect(worker, &QThread::finished, this, [this, job] { complete(job); });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start(QThread::InheritPriority);
    return true;
}

void XlsxMgr::complete(const std::shared_ptr<Job> &job)
{
    if (!job->isExport && job->status == Ok)
        job->status = applyImport(*job);
    busy = false;
    reason = job->reason;
    if (job->isExport && job->status == Ok && !job->bytes.isEmpty()) {
        data = job->bytes;
        emit dataAvailable(data);
    }
    emit finished(job->status);
}

XlsxMgr::Status XlsxMgr::applyImport(Job &job)
{
    XlsxImport import(job.cells);
    const XlsxImport::Check check = import.readColumnMap();
    if (check != XlsxImport::Ok) {
        qWarning() << "XlsxMgr: Excel file invalid" << fileName;
        job.reason = import.errorString();
        return Status(check);
    }
    // Refused whole before anything is cleared: a row left out would take its element's
    // group memberships and rules with it.
    if (const QString fault = import.descriptionFault(); !fault.isEmpty()) {
        qWarning().noquote() << "XlsxMgr: import refused:" << fault;
        job.reason = fault;
        return ErrorProcessingData;
    }
    const XlsxImport::Result result = import.replaceInstallation();
    if (!result.isEmpty())
        emit rowsLeftOut(result.countsByName(), result.entries());
    QStringList notes{result.keptNote(), ManeuverManager::instance()->rulesNotShownNote()};
    notes.removeAll(QString());
    if (!notes.isEmpty())
        emit importNotes(notes);
    return Ok;
}
