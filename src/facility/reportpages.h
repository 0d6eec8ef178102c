#pragma once

#include <QImage>
#include <QPainter>
#include <QString>

#include <memory>

#include "facility/reportcontent.h"
#include "facility/reportsheet.h"

class QPagedPaintDevice;

// Prints the report a piece at a time on one run of numbered pages, each piece after the first
// starting on a page of its own. Finished HTML (the title page) is laid out as a document; the
// headings and tables are drawn directly, which is many times quicker than laying them out
// from HTML. Never holds more than one piece. Any thread (with a QImage logo).
class ReportPages
{
public:
    ReportPages(QPagedPaintDevice *device, const QImage &logo);

    bool isActive() const { return painter.isActive(); }
    void add(const pdfreport::Content &content);
    int pageCount() const { return pages; }

private:
    void addDocument(const QString &html);
    // A new numbered page; false when the device gives none.
    bool startPage();

    QPagedPaintDevice *device;
    QImage logo;
    QPainter painter;
    std::unique_ptr<ReportSheet::Fonts> fonts;
    int pages = 0;
};
