#include "DrukStrony_U.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

namespace {

// The resolution of the coordinates paged devices are drawn in, whatever
// their own: the cells draw their box outlines and markers with one-pixel
// pens, which must stay visible lines on paper and in PDF files.
constexpr double kPagedPixelsPerInch = 300;

} // namespace

QPageLayout PreparedPageLayout(const TfrxReportPage& page)
{
    const bool landscape = page.PaperWidth > page.PaperHeight;
    const QSizeF portrait = landscape ? QSizeF(page.PaperHeight, page.PaperWidth)
                                      : QSizeF(page.PaperWidth, page.PaperHeight);
    QPageLayout layout(QPageSize(portrait, QPageSize::Millimeter), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // The whole paper, whatever margins a printer keeps for itself: the
    // prepared page carries its own.
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

void DrawPreparedPage(const TfrxPreviewPages& pages, int index, QPainter& painter, double pixelsPerInch,
                      const TDrukRysowanie& how)
{
    TfrxDrawArgs args;
    args.ScaleX = args.ScaleY = pixelsPerInch / 96.0;
    args.Purpose = how.Purpose;
    args.PrintMode = how.Mode;
    pages.DrawPage(index, painter, args);
}

QImage RenderPreparedPage(const TfrxPreviewPages& pages, int index, double scale, const TDrukRysowanie& how)
{
    const QSize size = (pages.PageSize(index) * scale).toSize();
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawPreparedPage(pages, index, painter, 96.0 * scale, how);
    return image;
}

bool PaintPages(QPagedPaintDevice& device, const TfrxPreviewPages& pages, const QList<int>& indexes,
                const TDrukRysowanie& how)
{
    QList<int> valid;
    for (int index : indexes)
        if (pages.Page(index))
            valid << index;
    if (valid.isEmpty())
        return false;
    // The layout of the first page is set before painting starts; each
    // further page gets its own before the device turns to it.
    device.setPageLayout(PreparedPageLayout(*pages.Page(valid.first())));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int i = 0; i < valid.size(); ++i) {
        if (i > 0) {
            device.setPageLayout(PreparedPageLayout(*pages.Page(valid[i])));
            if (!device.newPage())
                return false;
        }
        painter.save();
        painter.scale(device.logicalDpiX() / kPagedPixelsPerInch, device.logicalDpiY() / kPagedPixelsPerInch);
        DrawPreparedPage(pages, valid[i], painter, kPagedPixelsPerInch, how);
        painter.restore();
    }
    return painter.end();
}
