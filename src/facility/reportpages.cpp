/*
 * Prints the report's pieces onto one paged device, numbering every page it starts. Each piece is
 * handled in one of two ways. A piece whose first block is HTML is laid out whole as a text
 * document and painted a page at a time. Any other piece is drawn by a ReportSheet inside a body
 * rectangle, which asks for further pages through startPage. The painter is begun in the
 * constructor and the page count is kept across pieces, so every piece after the first starts on a
 * new page.
 */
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

int horizontalMargin()
{
    // Two centimetres at the default resolution: at 96 dpi this gives int(75.59) = 75 pixels.
    return int(BodyMarginCm / 2.54 * qt_defaultDpiX());
}

int verticalMargin()
{
    return int(BodyMarginCm / 2.54 * qt_defaultDpiY());
}

} // namespace

ReportPages::ReportPages(QPagedPaintDevice *device, const QImage &logo) : device(device), logo(logo)
{
    const QMarginsF m = device->pageLayout().margins(QPageLayout::Millimeter);
    // The 2 mm margins are set only when the device reports all four margins as zero.
    if (m.isNull())
        device->setPageMargins(QMarginsF(DeviceMarginMm, DeviceMarginMm, DeviceMarginMm, DeviceMarginMm),
                               QPageLayout::Millimeter);
    painter.begin(device);
    // The fonts are made once the painter is active on the device, and they are kept for every
    // later piece.
    fonts = std::make_unique<ReportSheet::Fonts>(device);
}

void ReportPages::add(const pdfreport::Content &content)
{
    if (!painter.isActive())
        return;
    if (!content.blocks.isEmpty() && content.blocks.first().kind == pdfreport::Block::Html) {
        addDocument(content.html());
        return;
    }
    // Margins at the default resolution are scaled to the device's: at 1200 dpi against 96, 75
    // pixels become 937.5.
    const qreal scaleX = device->logicalDpiX() / qreal(qt_defaultDpiX());
    const qreal scaleY = device->logicalDpiY() / qreal(qt_defaultDpiY());
    const QRectF body(horizontalMargin() * scaleX, verticalMargin() * scaleY,
                      device->width() - 2 * horizontalMargin() * scaleX, device->height() - 2 * verticalMargin() * scaleY);
    ReportSheet sheet(painter, *fonts, body, [this] { return startPage(); });
    // The piece's first page is started here; the sheet calls startPage itself for the pages after
    // it.
    if (startPage())
        sheet.draw(content);
}

bool ReportPages::startPage()
{
    // The device already holds a page once painting has begun, so only later pages call newPage.
    if (pages > 0 && !device->newPage())
        return false;
    ++pages;
    const qreal scaleX = device->logicalDpiX() / qreal(qt_defaultDpiX());
    const qreal scaleY = device->logicalDpiY() / qreal(qt_defaultDpiY());
    const QFont font;
    const QPointF numberAt(device->width() - horizontalMargin() * scaleX,
                           device->height() - verticalMargin() * scaleY + QFontMetrics(font, device).ascent()
                               + 5 * device->logicalDpiY() / 72.0);
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QString number = QString::number(pages);
    painter.drawText(qRound(numberAt.x() - painter.fontMetrics().horizontalAdvance(number)), qRound(numberAt.y()), number);
    painter.restore();
    return true;
}

void ReportPages::addDocument(const QString &body)
{
    QTextDocument document;
    if (!logo.isNull())
        document.addResource(QTextDocument::ImageResource, QUrl(pdfreport::logoResourceName()), logo);
    // After earlier pages, a page break makes the body start on a page of its own within the
    // document's layout.
    document.setHtml(pdfreport::head() + (pages > 0 ? pdfreport::pageBreak() : QString()) + body + pdfreport::tail());
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    layout->setPaintDevice(device);

    // Given at the source resolution; the layout scales them to the device.
    QTextFrameFormat frame = document.rootFrame()->frameFormat();
    frame.setLeftMargin(horizontalMargin());
    frame.setRightMargin(horizontalMargin());
    frame.setTopMargin(verticalMargin());
    frame.setBottomMargin(verticalMargin());
    document.rootFrame()->setFrameFormat(frame);
    const QSizeF page(device->width(), device->height());
    document.setPageSize(page);

    // The page break that opens a later piece leaves the piece's first page empty.
    const int first = 1 + int(layout->blockBoundingRect(document.begin()).top() / page.height());
    for (int n = first; n <= document.pageCount(); ++n) {
        if (!startPage())
            return;
        painter.save();
        // Shifts page n's slice of the layout up so that it lands on the current device page.
        painter.translate(0, -(n - 1) * page.height());
        const QRectF view(0, (n - 1) * page.height(), page.width(), page.height());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        // Black text on white paper, whatever the system's palette says.
        context.palette.setColor(QPalette::Text, Qt::black);
        layout->draw(&painter, context);
        painter.restore();
    }
}
