#pragma once

#include <QImage>
#include <QPainter>
#include <QString>

class QPagedPaintDevice;

// Prints the report's HTML a piece at a time on one run of numbered pages, each piece after the
// first starting on a page of its own: the pages the whole report laid out as one document
// gives, without ever holding more than one piece laid out. Any thread (with a QImage logo).
class ReportPages
{
public:
    ReportPages(QPagedPaintDevice *device, const QImage &logo);

    bool isActive() const { return painter.isActive(); }
    // One piece: a whole HTML document whose body starts with a page break unless it is the
    // first piece.
    void add(const QString &html);
    int pageCount() const { return pages; }

private:
    QPagedPaintDevice *device;
    QImage logo;
    QPainter painter;
    int pages = 0;
};
