#include "facility/pdfmgr.h"

#include <QBuffer>
#include <QDebug>
#include <QImage>
#include <QPdfWriter>
#include <QTextDocument>
#include <QThread>
#include <QUrl>

#include <memory>

#include "core/filesave.h"
#include "facility/pdfreport.h"

namespace {

const QString LogoPath = QStringLiteral(":/resources/general/logokavo.png");

// Lays the HTML out on pages at screen resolution, without margins, and writes the PDF.
bool print(const QString &html, const QImage &logo, const QString &fileName)
{
    // Laid out in memory first: the file is written in one piece through the common save.
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(96);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QTextDocument document;
        if (!logo.isNull())
            document.addResource(QTextDocument::ImageResource, QUrl(pdfreport::logoResourceName()), logo);
        document.setHtml(html);
        document.print(&writer);
    }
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

QString PdfMgr::buildHtml(bool withLogo)
{
    using namespace pdfreport;
    emit progress(10);
    QString html;
    emit progress(20);
    html += head();
    html += titlePage(withLogo) + pageBreak();
    emit progress(30);
    html += panelInformation() + pageBreak();
    emit progress(40);
    html += loops() + pageBreak();
    emit progress(50);
    html += zones() + pageBreak();
    emit progress(50);
    html += groups() + pageBreak();
    emit progress(60);
    html += virtualModules() + pageBreak();
    emit progress(70);
    html += maneuvers() + tail();
    return html;
}

bool PdfMgr::generate(const QString &name, bool withLogo)
{
    if (busy)
        return false;
    busy = true;
    fileName = name;
    QImage logo;
    if (withLogo) {
        logo = QImage(LogoPath);
        if (logo.isNull())
            qWarning() << "PdfMgr: logo not found" << LogoPath;
    }
    const QString html = buildHtml(!logo.isNull());
    emit progress(80);
    if (fileName.isEmpty()) {
        data = html.toUtf8();
        complete(Ok);
        return true;
    }
    auto status = std::make_shared<Status>(Ok);
    QThread *worker = QThread::create([status, html, logo, name] {
        if (!print(html, logo, name))
            *status = ErrorWritingFile;
    });
    thread = worker;
    connect(worker, &QThread::finished, this, [this, status] { complete(*status); });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start(QThread::InheritPriority);
    return true;
}

void PdfMgr::complete(Status status)
{
    emit progress(90);
    busy = false;
    if (!data.isEmpty())
        emit dataAvailable(data);
    emit finished(status);
}
