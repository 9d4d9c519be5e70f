/*
 * Shows the prepared pages of a TfrxPreviewPages in a scroll area, either as the main workspace or
 * as a strip of thumbnails that starts at zoom 0.1. The TfrxPageList holds each page's rectangle
 * in content pixels, and the scroll bar values turn those rectangles into viewport coordinates, so
 * every hit test and paint adds or subtracts HorzPosition and VertPosition. Painting tests only
 * pages near the one at the top of the view. Mouse, wheel and key input goes to the owning
 * TQvrPreview, which decides what a click or a scroll means. Nothing but the background is drawn
 * until SetPreviewPages and the page list have been filled.
 */
#include "QvrPreviewWorkspace.h"

#include "QvrCustomCell.h"
#include "QvrPreview.h"

#include <QApplication>
#include <QDateTime>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

TQvrPreviewWorkspace::TQvrPreviewWorkspace(TQvrPreview* preview, bool thumbnail)
    : QAbstractScrollArea(preview), m_preview(preview), m_thumbnail(thumbnail)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setFocusPolicy(Qt::NoFocus);
    // Without tracking, mouseMoveEvent would run only while a button is held, and the cursor could
    // not change over editable cells.
    viewport()->setMouseTracking(true);
    // paintEvent fills every pixel itself, with the background region plus the pages, so Qt need
    // not clear the viewport first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    horizontalScrollBar()->setSingleStep(8);
    verticalScrollBar()->setSingleStep(8);
    if (thumbnail)
        m_zoom = 0.1;
}

int TQvrPreviewWorkspace::HorzPosition() const { return horizontalScrollBar()->value(); }
int TQvrPreviewWorkspace::VertPosition() const { return verticalScrollBar()->value(); }
void TQvrPreviewWorkspace::SetHorzPosition(int x) { horizontalScrollBar()->setValue(x); }
void TQvrPreviewWorkspace::SetVertPosition(int y) { verticalScrollBar()->setValue(y); }

void TQvrPreviewWorkspace::ScrollToPage(int n)
{
    if (n < 1 || n > m_pageList.Count())
        return;
    // n is 1-based. The 10 pixels leave a strip of background visible above the page's top edge.
    SetVertPosition(m_pageList.Items[n - 1].OffsetY - 10);
}

void TQvrPreviewWorkspace::ScrollToPagePosition(int n, double offset)
{
    if (n < 1 || n > m_pageList.Count())
        return;
    const int top = m_pageList.Items[n - 1].OffsetY;
    // Offset 0 gives the same position as ScrollToPage and skips the margin.
    if (offset == 0) {
        SetVertPosition(top - 10);
        return;
    }
    double margin = 0;
    if (m_previewPages && m_previewPages->Page(n - 1))
        margin = m_previewPages->Page(n - 1)->TopMargin * fr1mm;
    // Example: OffsetY 500, margin plus offset of 200 page units, zoom 0.5 gives 500 + 100 - 10 =
    // 590.
    SetVertPosition(top + int(std::lround((margin + offset) * m_zoom)) - 10);
}

// Inverse of ScrollToPagePosition for the current page m_pageNo, not for the page under the view.
// A zero zoom returns 0 rather than dividing by it.
int TQvrPreviewWorkspace::PositionInPage() const
{
    if (m_pageNo < 1 || m_pageNo > m_pageList.Count() || m_zoom <= 0)
        return 0;
    double margin = 0;
    if (m_previewPages && m_previewPages->Page(m_pageNo - 1))
        margin = m_previewPages->Page(m_pageNo - 1)->TopMargin * fr1mm;
    // Example: position 590, OffsetY 500, zoom 0.5, margin 0 gives (590 - 500 + 10) / 0.5 = 200.
    return int(std::lround((VertPosition() - m_pageList.Items[m_pageNo - 1].OffsetY + 10) / m_zoom - margin));
}

void TQvrPreviewWorkspace::UpdateScrollRanges()
{
    const QSize extent = m_pageList.ExtentOfPages();
    const QSize view = viewport()->size();
    horizontalScrollBar()->setPageStep(std::max(1, view.width()));
    verticalScrollBar()->setPageStep(std::max(1, view.height()));
    // The range runs 10 pixels past the pages' extent. Example: extent height 3000 and view height
    // 800 give a maximum of 2210. When the pages fit, the range is clamped to 0.
    horizontalScrollBar()->setRange(0, std::max(0, extent.width() + 10 - view.width()));
    verticalScrollBar()->setRange(0, std::max(0, extent.height() + 10 - view.height()));
}

void TQvrPreviewWorkspace::AppendPage(double width, double height)
{
    m_pageList.AppendPage(width, height, m_zoom);
}

void TQvrPreviewWorkspace::LayoutRows(int clientWidth)
{
    m_pageList.LayoutRows(clientWidth);
}

void TQvrPreviewWorkspace::ClearPageList()
{
    m_pageList.Clear();
}

QPoint TQvrPreviewWorkspace::PageOrigin(int index) const
{
    const QRect r = m_pageList.PageRect(index, viewport()->width(), m_zoom);
    return r.topLeft() - QPoint(HorzPosition(), VertPosition());
}

int TQvrPreviewWorkspace::PageAtViewportPoint(const QPoint& point) const
{
    // Converts to content coordinates. x is kept at 1 or more before the page list is asked.
    const QPoint virt = point + QPoint(HorzPosition(), VertPosition());
    const int i = m_pageList.PageAtPosition(virt.y(), std::max(1, virt.x()));
    if (i < 0 || i >= m_pageList.Count())
        return -1;
    return i;
}

TfrxView* TQvrPreviewWorkspace::ObjectAtViewportPoint(const QPoint& point) const
{
    if (!m_previewPages || m_zoom <= 0)
        return nullptr;
    const int i = PageAtViewportPoint(point);
    // The index alone is not enough: the point must also lie inside that page's own rectangle.
    if (i < 0 || !m_pageList.PageRect(i, viewport()->width(), m_zoom)
                       .translated(-HorzPosition(), -VertPosition())
                       .contains(point))
        return nullptr;
    // Page units are viewport pixels divided by the zoom. Example: 50 pixels right of the origin
    // at zoom 0.5 is 100.
    const QPointF inPage = QPointF(point - PageOrigin(i)) / m_zoom;
    return m_previewPages->ObjectAt(i, inPage);
}

void TQvrPreviewWorkspace::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    const QRect client = viewport()->rect();
    // While locked or empty, only the background colour is painted.
    if (m_locked || !m_previewPages || m_previewPages->Count() == 0 || m_pageList.Count() == 0) {
        p.fillRect(client, BackColor);
        return;
    }
    const int hpos = HorzPosition();
    const int vpos = VertPosition();
    // Only pages within 40 of the page at the top scroll position are tested, which bounds the
    // work for long reports.
    const int current = std::max(0, m_pageList.PageAtPosition(vpos));
    const int first = std::max(0, current - 40);
    const int last = std::min(m_pageList.Count() - 1, current + 40);
    QList<int> visible;
    // The background is the client area minus every visible page, so its fill never paints under a
    // page.
    QRegion background(client);
    for (int i = first; i <= last; ++i) {
        const QRect r = m_pageList.PageRect(i, client.width(), m_zoom).translated(-hpos, -vpos);
        if (r.intersects(client)) {
            visible.append(i);
            background -= r;
        }
    }
    p.save();
    p.setClipRegion(background);
    p.fillRect(client, BackColor);
    p.restore();

    // The current-page frame lies one pixel outside the page rectangle. It is drawn before the
    // pages, so each page's own outline sits on top of it.
    if (m_pageNo >= 1 && m_pageNo <= m_pageList.Count()) {
        const QRect r = m_pageList.PageRect(m_pageNo - 1, client.width(), m_zoom).translated(-hpos, -vpos);
        p.setPen(QPen(ActiveFrameColor, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(r).adjusted(-1, -1, 1, 1));
    }
    for (int i : visible) {
        const QRect r = m_pageList.PageRect(i, client.width(), m_zoom).translated(-hpos, -vpos);
        p.setPen(QPen(FrameColor, 1));
        p.setBrush(Qt::white);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.save();
        // Clipping just inside the 1-pixel outline keeps page content from drawing over it.
        p.setClipRect(r.adjusted(1, 1, -1, -1));
        // Both scales are the zoom, and the page's viewport corner is the drawing offset.
        m_previewPages->DrawPage(i, p, TfrxDrawArgs{ m_zoom, m_zoom, double(r.left()), double(r.top()) });
        p.restore();
        // Thumbnails label each page with its 1-based number in a box at the top-left corner.
        if (m_thumbnail) {
            QFont f(QStringLiteral("Arial"));
            f.setPointSize(8);
            p.setFont(f);
            const QString number = QStringLiteral(" %1 ").arg(i + 1);
            const QRect box(r.topLeft(), QFontMetrics(f).size(0, number));
            p.fillRect(box, BackColor);
            p.setPen(Qt::white);
            p.drawText(box, Qt::AlignCenter, number);
        }
    }
    if (!m_thumbnail)
        m_preview->PaintOverPages(p);
}

void TQvrPreviewWorkspace::scrollContentsBy(int, int dy)
{
    // The whole viewport is repainted rather than shifted. The preview is told whether the
    // vertical position moved.
    viewport()->update();
    m_preview->WorkspaceScrolled(this, dy != 0);
}

void TQvrPreviewWorkspace::mousePressEvent(QMouseEvent* event)
{
    // The callback and the focus change run even while locked or empty. Only the drag state below
    // is skipped then.
    if (!m_thumbnail && m_preview->OnMouseDown)
        m_preview->OnMouseDown(m_preview, event);
    // Clicks on the page give the view the keyboard; an open editor loses it
    // and commits.
    if (m_preview->focusPolicy() != Qt::NoFocus)
        m_preview->setFocus(Qt::MouseFocusReason);
    if (m_locked || !m_previewPages || m_previewPages->Count() == 0)
        return;
    m_dragged = false;
    // Only the left button starts a pan. m_dragged records later whether the mouse actually moved.
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_lastMouse = event->position().toPoint();
    }
}

void TQvrPreviewWorkspace::mouseMoveEvent(QMouseEvent* event)
{
    if (m_thumbnail || m_locked || !m_previewPages || m_previewPages->Count() == 0)
        return;
    const QPoint pos = event->position().toPoint();
    if (m_dragging) {
        // The view follows the hand: moving the mouse 30 pixels down lowers the vertical position
        // by 30.
        const QPoint d = pos - m_lastMouse;
        if (!d.isNull()) {
            m_dragged = true;
            SetHorzPosition(HorzPosition() - d.x());
            SetVertPosition(VertPosition() - d.y());
        }
        m_lastMouse = pos;
        return;
    }
    // Without a drag, the pointing-hand cursor marks an editable cell that can be edited while the
    // preview is not read-only.
    auto* cell = dynamic_cast<TQvrCustomCell*>(ObjectAtViewportPoint(pos));
    const bool editable = cell && cell->CellType == etEditable && cell->CanEdit && !m_preview->ReadOnly();
    viewport()->setCursor(editable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TQvrPreviewWorkspace::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_thumbnail && m_preview->OnClick)
        m_preview->OnClick(m_preview, event);
    // The drag state is cleared before the early return, so a locked view never keeps a stale pan.
    const bool wasDragged = m_dragged;
    m_dragging = false;
    m_dragged = false;
    if (m_locked || !m_previewPages || m_previewPages->Count() == 0)
        return;
    const QPoint pos = event->position().toPoint();
    const int page = PageAtViewportPoint(pos);
    if (page >= 0) {
        // A thumbnail brings its page up; a click on the main pages makes the
        // page under it current where it stands.
        if (m_thumbnail)
            m_preview->SetPageNo(page + 1);
        else
            m_preview->PageFollowsWorkspace(page + 1);
    }
    // Thumbnails, right clicks and the end of a pan do not count as clicks on an object.
    if (m_thumbnail || event->button() == Qt::RightButton || wasDragged)
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    m_lastClickTime = now - m_lastClickTime <= QApplication::doubleClickInterval() ? 0 : now;
    TfrxView* object = ObjectAtViewportPoint(pos);
    TfrxReport* engine = m_preview->EngineReport();
    if (object && engine && engine->OnClickObject)
        engine->OnClickObject(object);
}

void TQvrPreviewWorkspace::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!m_thumbnail && m_preview->OnDblClick)
        m_preview->OnDblClick(m_preview);
    QAbstractScrollArea::mouseDoubleClickEvent(event);
}

void TQvrPreviewWorkspace::wheelEvent(QWheelEvent* event)
{
    const QPoint d = event->angleDelta();
    // Vertical movement wins when both axes change. The second argument marks horizontal movement.
    if (d.y() != 0)
        m_preview->DoMouseWheel(d.y(), false, false);
    else if (d.x() != 0)
        m_preview->DoMouseWheel(d.x(), true, false);
    // Accepting the event keeps the base class from scrolling on its own.
    event->accept();
}

void TQvrPreviewWorkspace::keyPressEvent(QKeyEvent* event)
{
    // Keys are handled by the preview, not by this area.
    QCoreApplication::sendEvent(m_preview, event);
}

void TQvrPreviewWorkspace::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The scroll ranges depend on the viewport size, so they are recomputed after every resize.
    UpdateScrollRanges();
}
