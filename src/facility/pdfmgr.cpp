/*
 * Makes the report in two stages. generate reads the pieces from pdfreport on the window thread
 * through SlicedRead, one part per step. print then gives the finished contents to a new QThread,
 * which draws them with ReportPages into a QPdfWriter and replaces the file. complete ends both
 * that path and the HTML path: it clears busy and emits finished. Progress goes from 10, through
 * the pieces' own values, to 80 and then 90.
 */
#include "facility/pdfmgr.h"

#include <QBuffer>
#include <QDebug>
#include <QImage>
#include <QPdfWriter>
#include <QThread>

#include <memory>

#include "core/filesave.h"
#include "facility/memoryrelease.h"
#include "facility/pdfreport.h"
#include "facility/reportpages.h"
#include "facility/slicedread.h"

namespace {

const QString LogoPath = QStringLiteral(":/resources/general/logokavo.png");

// Draws the report on pages at screen resolution, a piece at a time, and writes the PDF.
bool printPieces(QList<pdfreport::Content> &pieces, const QImage &logo, const QString &fileName)
{
    // Drawn in memory first: the file is written in one piece through the common save.
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(96);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        ReportPages pages(&writer, logo);
        // Each content is emptied as soon as it is drawn, so the memory held shrinks page by page.
        // The loop stops early once the pages are no longer active.
        for (qsizetype i = 0; i < pieces.size() && pages.isActive(); ++i) {
            pages.add(pieces.at(i));
            pieces[i] = pdfreport::Content();
        }
    }
    pieces.clear();
    memoryrelease::toSystem();
    QString error;
    if (pdf.isEmpty() || !filesave::replace(fileName, pdf, &error)) {
        qWarning() << "PdfMgr: cannot write" << fileName << error;
        return false;
    }
    return true;
}

} // namespace

PdfMgr::PdfMgr(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<PdfMgr::Status>();
}

PdfMgr::~PdfMgr()
{
    if (thread)
        thread->wait();
}

void PdfMgr::showProgress(const pdfreport::Piece &piece)
{
    // Negative values are skipped, and so is any value below the one already shown, so the bar
    // never moves back. For example, with 50 shown, a piece at 40 emits nothing.
    if (piece.progress >= 0 && piece.progress >= shownProgress) {
        shownProgress = piece.progress;
        emit progress(piece.progress);
    }
}

bool PdfMgr::generate(const QString &name, bool withLogo)
{
    if (busy)
        return false;
    busy = true;
    fileName = name;
    shownProgress = 0;
    QImage logo;
    if (withLogo) {
        logo = QImage(LogoPath);
        if (logo.isNull())
            qWarning() << "PdfMgr: logo not found" << LogoPath;
    }
    emit progress(10);
    // With no file name everything runs at once: every piece is built in full, data is set and
    // complete is called before generate returns.
    if (fileName.isEmpty()) {
        QStringList texts;
        for (const pdfreport::Piece &piece : pdfreport::pieces(!logo.isNull())) {
            showProgress(piece);
            texts << piece.content().html();
        }
        emit progress(80);
        data = (pdfreport::head() + texts.join(pdfreport::pageBreak()) + pdfreport::tail()).toUtf8();
        complete(Ok);
        return true;
    }
    // The largest installation takes seconds to read: a piece at a time, so the window keeps
    // answering, and over again when the installation changes meanwhile.
    struct Reading
    {
        QList<pdfreport::Piece> pieces;
        QList<pdfreport::Content> contents; // of the pieces read, the last one as far as it is read
        qsizetype nextPart = 0;
    };
    auto reading = std::make_shared<Reading>();
    auto *read = new SlicedRead(this);
    const bool showLogo = !logo.isNull();
    read->start(
        [reading, showLogo] {
            reading->pieces = pdfreport::pieces(showLogo);
            reading->contents.clear();
            reading->nextPart = 0;
        },
        [this, reading] {
            Reading &r = *reading;
            // One part a step: the piece being read is the last text.
            if (r.nextPart == 0) {
                if (r.contents.size() == r.pieces.size())
                    return false;
                showProgress(r.pieces.at(r.contents.size()));
                r.contents << pdfreport::Content();
            }
            const pdfreport::Piece &piece = r.pieces.at(r.contents.size() - 1);
            if (r.nextPart < piece.parts.size())
                piece.parts.at(r.nextPart++)(r.contents.last());
            if (r.nextPart == piece.parts.size())
                r.nextPart = 0;
            return r.nextPart > 0 || r.contents.size() < r.pieces.size();
        },
        [this, read, reading, logo, name] {
            read->deleteLater();
            emit progress(80);
            print(std::move(reading->contents), logo, name);
        });
    return true;
}

void PdfMgr::print(QList<pdfreport::Content> contents, const QImage &logo, const QString &name)
{
    // The worker writes status on its own thread. The finished handler reads it on this object's
    // thread after the thread's function has returned.
    auto status = std::make_shared<Status>(Ok);
    QThread *worker = QThread::create([status, contents = std::move(contents), logo, name]() mutable {
        if (!printPieces(contents, logo, name))
            *status = ErrorWritingFile;
    });
    thread = worker;
    connect(worker, &QThread::finished, this, [this, status] { complete(*status); });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start(QThread::InheritPriority);
}

void PdfMgr::complete(Status status)
{
    emit progress(90);
    busy = false;
    // Only the HTML path fills data, so a printed file emits only finished.
    if (!data.isEmpty())
        emit dataAvailable(data);
    emit finished(status);
}
