#include "facility/reportpages.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>

#include "facility/pdfreport.h"

// The resolution a document is laid out at before it is scaled to the device's (Qt GUI).
Q_GUI_EXPORT int qt_defaultDpiX();
Q_GUI_EXPORT int qt_defaultDpiY();

namespace {

// A page's margins when the device gives none, and the body's: as a document printed whole.
constexpr qreal DeviceMarginMm = 2;
constexpr qreal BodyMarginCm = 2;

} // namespace

ReportPages::ReportPages(QPagedPaintDevice *device, const QImage &logo) : device(device), logo(logo)
{
    const QMarginsF m = device->pageLayout().margins(QPageLayout::Millimeter);
    if (m.isNull())
        device->setPageMargins(QMarginsF(DeviceMarginMm, DeviceMarginMm, DeviceMarginMm, DeviceMarginMm),
                               QPageLayout::Millimeter);
    painter.begin(device);
}

void ReportPages::add(const QString &html)
{
    if (!painter.isActive())
        return;
    QTextDocument document;
    if (!logo.isNull())
        document.addResource(QTextDocument::ImageResource, QUrl(pdfreport::logoResourceName()), logo);
    document.setHtml(html);
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    layout->setPaintDevice(device);

    const qreal sourceDpiX = qt_defaultDpiX();
    const qreal sourceDpiY = qt_defaultDpiY();
    const qreal scaleX = device->logicalDpiX() / sourceDpiX;
    const qreal scaleY = device->logicalDpiY() / sourceDpiY;
    // Given at the source resolution; the layout scales them to the device.
    const int horizontalMargin = int(BodyMarginCm / 2.54 * sourceDpiX);
    const int verticalMargin = int(BodyMarginCm / 2.54 * sourceDpiY);
    QTextFrameFormat frame = document.rootFrame()->frameFormat();
    frame.setLeftMargin(horizontalMargin);
    frame.setRightMargin(horizontalMargin);
    frame.setTopMargin(verticalMargin);
    frame.setBottomMargin(verticalMargin);
    document.rootFrame()->setFrameFormat(frame);
    const QRectF body(0, 0, device->width(), device->height());
    const QPointF numberAt(body.width() - horizontalMargin * scaleX,
                           body.height() - verticalMargin * scaleY
                               + QFontMetrics(document.defaultFont(), device).ascent()
                               + 5 * device->logicalDpiY() / 72.0);
    document.setPageSize(body.size());

    // The page break that opens a later piece leaves the piece's first page empty.
    const int first = 1 + int(layout->blockBoundingRect(document.begin()).top() / body.height());
    for (int page = first; page <= document.pageCount(); ++page) {
        if (pages > 0 && !device->newPage())
            return;
        ++pages;
        painter.save();
        painter.translate(body.left(), body.top() - (page - 1) * body.height());
        const QRectF view(0, (page - 1) * body.height(), body.width(), body.height());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        // Black text on white paper, whatever the system's palette says.
        context.palette.setColor(QPalette::Text, Qt::black);
        layout->draw(&painter, context);
        painter.setClipping(false);
        painter.setFont(QFont(document.defaultFont()));
        const QString number = QString::number(pages);
        painter.drawText(qRound(numberAt.x() - painter.fontMetrics().horizontalAdvance(number)),
                         qRound(numberAt.y() + view.top()), number);
        painter.restore();
    }
}
