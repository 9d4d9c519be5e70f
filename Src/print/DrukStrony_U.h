#pragma once
// The one way a prepared page leaves the program: drawn by the report
// engine's page drawing onto a picture (the print preview), onto a PDF file
// or onto a printer, with what the drawing is for passed in every call. The
// printer and the PDF writer are both paged paint devices, so both go
// through PaintPages.
#include "frxClass.h"

#include <QImage>
#include <QList>
#include <QPageLayout>

class QPagedPaintDevice;
class QPainter;

// What one output of prepared pages draws: the purpose (screen, blank paper,
// pre-printed form, PDF file) and the print quality the user chose.
struct TDrukRysowanie {
    TfrxDrawPurpose Purpose = TfrxDrawPurpose::Pdf;
    TfrxPrintMode Mode = TfrxPrintMode::Full;
};

// Paper of a prepared page in millimetres and its orientation as the device
// wants it (a page wider than high is landscape), the whole paper painted.
QPageLayout PreparedPageLayout(const TfrxReportPage& page);

// Draws page `index` with its top-left paper corner at the painter's origin,
// at `pixelsPerInch` of the painter's coordinates.
void DrawPreparedPage(const TfrxPreviewPages& pages, int index, QPainter& painter, double pixelsPerInch,
                      const TDrukRysowanie& how);

// The page as a picture of `scale` (1 = 96 pixels per inch) on white.
QImage RenderPreparedPage(const TfrxPreviewPages& pages, int index, double scale, const TDrukRysowanie& how);

// Paints the pages of `indexes` (0-based, in that order) onto a paged
// device, one device page each, each with its own paper and orientation.
// False when the device cannot be painted on or there is nothing to paint.
bool PaintPages(QPagedPaintDevice& device, const TfrxPreviewPages& pages, const QList<int>& indexes,
                const TDrukRysowanie& how);
