/*
 * Lays out the preview view and drives it from the engine report it is bound to. The view holds a
 * workspace, an optional outline or thumbnails on the left, an optional message panel at the
 * bottom and a progress box. A first preparation calls ProgressStart, then Progress for each page,
 * then ProgressStop, and these feed pages to the workspaces as they arrive; RefreshReport prepares
 * again in place, marked Refreshing so that those calls leave the pages alone. Lock and Unlock
 * bracket every change to the prepared pages: while locked, RelayoutPages does nothing, and Unlock
 * lays the pages out again. The page number and the scroll position follow each other, and
 * m_pageMove records which side started a move so that neither echoes it back.
 */
#include "QvrPreview.h"

#include "QvrEditSession.h"
#include "XmlText.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Keeps the view locked while prepared pages are written or read, and
// unlocks it also when that fails.
class TLockedView {
public:
    // The lock is taken in the constructor and Unlock runs in the destructor, so an exception
    // thrown while pages are saved or loaded still unlocks the view and lays it out again.
    explicit TLockedView(TQvrPreview& view) : m_view(view) { m_view.Lock(); }
    ~TLockedView() { m_view.Unlock(); }
    TLockedView(const TLockedView&) = delete;
    TLockedView& operator=(const TLockedView&) = delete;

private:
    TQvrPreview& m_view;
};

// This is the width of a scroll bar in this widget's style; it is subtracted from the workspace
// width wherever pages are fitted.
int scrollBarWidth(const QWidget* w)
{
    return w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w);
}

// A thin bar between two panes that resizes one of them by dragging.
class TQvrSplitter : public QWidget {
public:
    TQvrSplitter(QWidget* parent, Qt::Orientation orientation, std::function<void(int)> moved)
        : QWidget(parent), m_orientation(orientation), m_moved(std::move(moved))
    {
        setCursor(orientation == Qt::Horizontal ? Qt::SplitHCursor : Qt::SplitVCursor);
    }

protected:
    // Only the start point is kept here; the drag then reports differences from one move to the
    // next.
    void mousePressEvent(QMouseEvent* e) override { m_start = e->globalPosition().toPoint(); }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (!(e->buttons() & Qt::LeftButton))
            return;
        const QPoint now = e->globalPosition().toPoint();
        // Each move reports the change since the last event along the bar's axis, so m_moved gets
        // small steps rather than the total since the press.
        const int d = m_orientation == Qt::Horizontal ? now.x() - m_start.x() : now.y() - m_start.y();
        m_start = now;
        if (d != 0)
            m_moved(d);
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Button));
    }

private:
    Qt::Orientation m_orientation;
    std::function<void(int)> m_moved;
    QPoint m_start;
};

} // namespace

// ================================================================ view

TQvrPreview::TQvrPreview(QWidget* parent) : QFrame(parent), m_session(std::make_unique<TQvrEditSession>(*this))
{
    m_outlineColor = palette().color(QPalette::Base);

    m_outline = new QTreeWidget(this);
    m_outline->setObjectName(QStringLiteral("QvrOutline"));
    m_outline->setHeaderHidden(true);
    // The outline never takes focus, so keys stay with the view; its click handler and menu
    // actions also hand focus back to the view.
    m_outline->setFocusPolicy(Qt::NoFocus);
    m_outline->setFrameShape(QFrame::Box);
    m_outline->setContextMenuPolicy(Qt::CustomContextMenu);
    m_outline->hide();
    connect(m_outline, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { OutlineClick(item); });
    m_outlineMenu = new QMenu(this);
    m_outlineMenu->addAction(QStringLiteral("Zwiń wszystko"), this, [this] {
        m_outline->collapseAll();
        setFocus();
    });
    m_outlineMenu->addAction(QStringLiteral("Rozwiń wszystko"), this, [this] {
        m_outline->expandAll();
        if (m_outline->topLevelItemCount() > 0)
            m_outline->scrollToItem(m_outline->topLevelItem(0), QAbstractItemView::PositionAtTop);
        setFocus();
    });
    connect(m_outline, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { m_outlineMenu->popup(m_outline->viewport()->mapToGlobal(pos)); });

    m_thumbnails = new TQvrPreviewWorkspace(this, true);
    m_thumbnails->setObjectName(QStringLiteral("QvrThumbnails"));
    m_thumbnails->hide();

    // Dragging the left bar widens the outline or thumbnails by the move, never below 20 pixels,
    // and lays the pages out again because the workspace width has changed.
    m_leftSplitter = new TQvrSplitter(this, Qt::Horizontal, [this](int d) {
        SetOutlineWidth(std::max(20, m_outlineWidth + d));
        SplitterMoved();
    });
    m_leftSplitter->hide();

    m_workspace = new TQvrPreviewWorkspace(this, false);
    m_workspace->setObjectName(QStringLiteral("QvrWorkspace"));

    m_progressPanel = new QFrame(this);
    m_progressPanel->setFrameShape(QFrame::Panel);
    m_progressPanel->setAutoFillBackground(true);
    m_progressLabel = new QLabel(m_progressPanel);
    m_progressLabel->setAlignment(Qt::AlignCenter);
    m_cancelButton = new QPushButton(QStringLiteral("Anuluj"), m_progressPanel);
    m_cancelButton->hide();
    // Cancel asks the engine report to stop preparing; the button starts hidden.
    connect(m_cancelButton, &QPushButton::clicked, this, [this] {
        if (EngineReport())
            EngineReport()->StopPreparing();
    });
    m_progressPanel->hide();

    m_messagePanel = new TQvrMessagePanel(this);
    m_messagePanel->hide();
    m_messagePanel->OnRowDblClick = [this](QTreeWidgetItem* row) { MessageDblClick(row); };

    // The bottom bar sits above the panel, so dragging down (positive d) makes the panel lower: a
    // height of 150 with d of 10 gives 140, never below 20.
    m_bottomSplitter = new TQvrSplitter(this, Qt::Vertical, [this](int d) {
        SetMessageHeight(std::max(20, m_messageHeight - d));
    });
    m_bottomSplitter->hide();

    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    resize(100, 100);
    // AlignControls runs once all children exist, so their first geometry matches the 100 by 100
    // size.
    AlignControls();
}

TQvrPreview::~TQvrPreview()
{
    // Clears the engine report's click handler and its preview link before the view's members are
    // destroyed.
    DetachReport();
}

// ---------------------------------------------------------------- properties

void TQvrPreview::SetWorkspaceColor(QColor TQvrPreviewWorkspace::*member, QColor& field, const QColor& c)
{
    field = c;
    m_workspace->*member = c;
    m_thumbnails->*member = c;
    RepaintWorkspaces();
}

void TQvrPreview::SetActiveFrameColor(const QColor& c)
{
    SetWorkspaceColor(&TQvrPreviewWorkspace::ActiveFrameColor, m_activeFrameColor, c);
}

void TQvrPreview::SetBackColor(const QColor& c)
{
    SetWorkspaceColor(&TQvrPreviewWorkspace::BackColor, m_backColor, c);
}

void TQvrPreview::SetFrameColor(const QColor& c)
{
    SetWorkspaceColor(&TQvrPreviewWorkspace::FrameColor, m_frameColor, c);
}

void TQvrPreview::SetOutlineColor(const QColor& c)
{
    m_outlineColor = c;
    QPalette pal = m_outline->palette();
    pal.setColor(QPalette::Base, c);
    m_outline->setPalette(pal);
}

void TQvrPreview::ShowLeftPanes(bool outline, bool thumbnails)
{
    // Only a real change of panes lays the pages out again, because only that alters the workspace
    // width; AlignControls runs either way.
    const bool changed = outline != m_outlineVisible || thumbnails != m_thumbnailVisible;
    m_outlineVisible = outline;
    m_thumbnailVisible = thumbnails;
    m_outline->setVisible(outline);
    m_thumbnails->setVisible(thumbnails);
    AlignControls();
    if (changed)
        RelayoutPages();
}

void TQvrPreview::SetOutlineVisible(bool visible)
{
    // Showing one pane hides the other.
    ShowLeftPanes(visible, visible ? false : m_thumbnailVisible);
}

void TQvrPreview::SetThumbnailVisible(bool visible)
{
    // Showing the thumbnails hides the outline; hiding them leaves the outline as it was.
    ShowLeftPanes(visible ? false : m_outlineVisible, visible);
}

void TQvrPreview::SetOutlineWidth(int width)
{
    m_outlineWidth = width;
    AlignControls();
}

void TQvrPreview::SetBorderStyle(TQvrBorderStyle style)
{
    m_borderStyle = style;
    // Only bsSingle draws a frame; any other style leaves none, and AlignControls then works with
    // the larger contents rectangle.
    setFrameStyle(style == bsSingle ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
    AlignControls();
}

void TQvrPreview::SplitterMoved()
{
    // This runs during a drag of the left bar, after the width has changed, so the workspace is
    // resized before its rows are laid out again.
    AlignControls();
    RelayoutPages();
}

// ---------------------------------------------------------------- layout

void TQvrPreview::AlignControls()
{
    // The bottom panel is cut from the contents rectangle first, then the left pane from what is
    // left, and the workspace takes the rest.
    QRect r = contentsRect();
    const bool bottom = m_messagePanel->Wanted();
    m_messagePanel->setVisible(bottom);
    m_bottomSplitter->setVisible(bottom);
    if (bottom) {
        // The panel leaves at least 8 pixels of height for the rest: with contents 200 pixels high
        // and m_messageHeight at 300, the panel gets 192.
        const int h = std::min(m_messageHeight, std::max(0, r.height() - 8));
        m_messagePanel->setGeometry(r.left(), r.bottom() - h + 1, r.width(), h);
        r.setBottom(r.bottom() - h);
        // The 4 pixel bar sits just above the panel and is taken off the rectangle as well.
        m_bottomSplitter->setGeometry(r.left(), r.bottom() - 3, r.width(), 4);
        r.setBottom(r.bottom() - 4);
        m_messagePanel->ArrangePanes();
    }
    const bool left = m_outlineVisible || m_thumbnailVisible;
    m_leftSplitter->setVisible(left);
    if (left) {
        // The same 8 pixel reserve applies to the width of the left pane.
        const int w = std::min(m_outlineWidth, std::max(0, r.width() - 8));
        // Only one left pane is placed; the outline wins when both flags are set.
        QWidget* pane = m_outlineVisible ? static_cast<QWidget*>(m_outline) : m_thumbnails;
        pane->setGeometry(r.left(), r.top(), w, r.height());
        m_leftSplitter->setGeometry(r.left() + w, r.top(), 4, r.height());
        r.setLeft(r.left() + w + 4);
    }
    m_workspace->setGeometry(r);
    if (m_progressPanel->isVisible()) {
        const QRect c = contentsRect();
        // The progress box is centred horizontally and placed a third of the way down the whole
        // view, over the other children; its size is fixed at 260 by 75.
        m_progressPanel->setGeometry((c.width() - 260) / 2, (c.height() - 75) / 3, 260, 75);
        m_progressLabel->setGeometry(0, 0, 260, 75);
    }
}

void TQvrPreview::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    AlignControls();
    // With no pages, RelayoutPages would return early anyway.
    if (GetPageCount() > 0)
        RelayoutPages();
}

void TQvrPreview::RepaintWorkspaces()
{
    m_workspace->viewport()->update();
    // Hidden thumbnails are not repainted.
    if (m_thumbnailVisible)
        m_thumbnails->viewport()->update();
}

// ---------------------------------------------------------------- pages and zoom

int TQvrPreview::GetPageCount() const
{
    return m_engineReport ? m_engineReport->PreviewPages().Count() : 0;
}

void TQvrPreview::SetPageNo(int n)
{
    const int count = GetPageCount();
    // The page is kept within 1..count, or set to 0 when there are no pages: asking for page 7 of
    // 5 gives 5.
    n = count == 0 ? 0 : std::clamp(n, 1, count);
    const bool changed = n != m_pageNo;
    m_pageNo = n;
    m_workspace->SetPageNo(n);
    m_thumbnails->SetPageNo(n);
    if (changed)
        RepaintWorkspaces();
    // Unless the page number is itself following the scroll, both workspaces scroll to the page.
    // m_pageMove is set to ScrollFollowsPage for that time, so WorkspaceScrolled does not set the
    // page back in turn.
    if (m_pageMove != TPageMove::PageFollowsScroll && n > 0) {
        const QScopedValueRollback move(m_pageMove, TPageMove::ScrollFollowsPage);
        m_workspace->ScrollToPage(n);
        m_thumbnails->ScrollToPage(n);
    }
    // OnPageChanged is told on every call, even when the page did not change.
    if (OnPageChanged)
        OnPageChanged(this, m_pageNo);
}

void TQvrPreview::PageFollowsWorkspace(int n)
{
    // This marks the change as coming from the scroll, so SetPageNo does not scroll again.
    const QScopedValueRollback move(m_pageMove, TPageMove::PageFollowsScroll);
    SetPageNo(n);
}

void TQvrPreview::SetZoom(double zoom)
{
    // A zoom below 0.25 is raised to 0.25; setting a zoom also drops any fit mode.
    m_zoom = zoom < 0.25 ? 0.25 : zoom;
    m_zoomMode = zmDefault;
    RelayoutPages();
}

void TQvrPreview::SetZoomMode(int mode)
{
    m_zoomMode = mode;
    RelayoutPages();
}

void TQvrPreview::DoMouseWheel(int delta, bool horizontal, bool zoom)
{
    // The wheel does nothing while an editor is open, and a zero delta is ignored.
    if (m_session->IsOpen() || delta == 0)
        return;
    const int sign = delta > 0 ? 1 : -1;
    if (zoom) {
        // Each wheel event changes the zoom by 0.1 whatever the size of the delta, with a floor of
        // 0.3 here: from 0.35, one step down gives 0.3.
        double z = m_zoom + sign / 10.0;
        if (z < 0.3)
            z = 0.3;
        SetZoom(z);
        return;
    }
    if (horizontal)
        m_workspace->SetHorzPosition(m_workspace->HorzPosition() - sign * 20);
    else
        m_workspace->SetVertPosition(m_workspace->VertPosition() - sign * 20);
}

void TQvrPreview::RelayoutPages()
{
    // Nothing is laid out while the view is locked; Unlock does the layout afterwards.
    if (m_locked || !m_engineReport || GetPageCount() == 0)
        return;
    TfrxPreviewPages& pages = m_engineReport->PreviewPages();
    const int count = pages.Count();
    // The fit modes measure the current page, or the first page when m_pageNo is 0.
    const int current = std::clamp(m_pageNo, 1, count);
    const QSizeF size = pages.PageSize(current - 1);
    if (size.height() <= 0)
        return;
    const int sb = scrollBarWidth(this);
    const QRect client = contentsRect();
    bool scrollTop = false;
    if (m_zoomMode == zmWholePage) {
        // Whole page fits whichever side is tighter for the client rectangle, leaving 26 pixels of
        // margin and also the scroll bar on the width. For example, an 800 by 1100 page in a 600
        // by 400 client gives 1100/400 above 800/600, so the height decides.
        if (size.height() / std::max(1, client.height()) >= size.width() / std::max(1, client.width()))
            m_zoom = (m_workspace->height() - 26) / size.height();
        else
            m_zoom = (m_workspace->width() - sb - 26) / size.width();
        scrollTop = true;
    } else if (m_zoomMode == zmPageWidth) {
        m_zoom = (m_workspace->width() - sb - 26) / size.width();
    }
    // A fit that gives zero or less, as in a very small workspace, falls back to 0.25.
    if (m_zoom <= 0)
        m_zoom = 0.25;
    m_workspace->SetZoom(m_zoom);
    // The thumbnails always use a zoom of 0.1.
    m_thumbnails->SetZoom(0.1);
    m_workspace->ClearPageList();
    m_thumbnails->ClearPageList();
    for (int i = 0; i < count; ++i) {
        const QSizeF s = pages.PageSize(i);
        m_workspace->AppendPage(s.width(), s.height());
        // The thumbnails get their pages when a first preparation ends.
        if (m_preparing != TPreparing::Preparing)
            m_thumbnails->AppendPage(s.width(), s.height());
    }
    m_workspace->LayoutRows(m_workspace->width() - sb - 26);
    m_thumbnails->LayoutRows(m_thumbnails->width() - sb - 26);
    // The scroll positions are kept across the new scroll ranges so that a relayout does not jump
    // to the top; only a whole-page fit scrolls to the page's top below.
    const int h = m_workspace->HorzPosition();
    const int v = m_workspace->VertPosition();
    m_workspace->UpdateScrollRanges();
    m_thumbnails->UpdateScrollRanges();
    m_workspace->SetHorzPosition(h);
    m_workspace->SetVertPosition(v);
    if (scrollTop)
        m_workspace->ScrollToPagePosition(current, 0);
    // During a refresh the repaint is left to RefreshReport, which does it after restoring the
    // position.
    if (m_preparing != TPreparing::Refreshing)
        RepaintWorkspaces();
}

void TQvrPreview::ClearPreview()
{
    // Pages are not cleared during a first preparation; ProgressStart clears them before it sets
    // Preparing.
    if (m_preparing == TPreparing::Preparing)
        return;
    Lock();
    if (m_engineReport)
        m_engineReport->PreviewPages().Clear();
    // The session forgets the edited copy while the view is still locked, because clearing frees
    // the copies it points at.
    m_session->ForgetCell();
    Unlock();
    m_workspace->ClearPageList();
    m_thumbnails->ClearPageList();
    RebuildOutline();
    // With no pages, SetPageNo sets 0 and still tells OnPageChanged.
    SetPageNo(1);
    // The scroll ranges are emptied here because RelayoutPages returns early when there are no
    // pages.
    m_workspace->horizontalScrollBar()->setRange(0, 0);
    m_workspace->verticalScrollBar()->setRange(0, 0);
    if (m_thumbnailVisible) {
        m_thumbnails->horizontalScrollBar()->setRange(0, 0);
        m_thumbnails->verticalScrollBar()->setRange(0, 0);
    }
}

void TQvrPreview::WorkspaceScrolled(TQvrPreviewWorkspace* ws, bool vertical)
{
    // Scrolling stores what an open editor holds.
    if (m_session->IsOpen())
        CloseEditor(GetSelectedCell(), true);
    // Only vertical scrolling of the main workspace moves the page number, and not while the
    // scroll is itself following a page change.
    if (ws != m_workspace || !vertical || m_pageMove == TPageMove::ScrollFollowsPage || GetPageCount() == 0)
        return;
    // The page under the top of the view becomes current; PageAtPosition counts from 0, while the
    // view counts from 1.
    const int page = m_workspace->PageList().PageAtPosition(m_workspace->VertPosition());
    if (page >= 0 && page + 1 != m_pageNo)
        PageFollowsWorkspace(page + 1);
    update();
}

void TQvrPreview::ScrollCellIntoView(int pageNo, TQvrCustomCell* copy)
{
    // The calculation works in page units; a zero zoom is taken as 1 so the division stays
    // defined.
    const double zoom = m_workspace->Zoom() > 0 ? m_workspace->Zoom() : 1;
    const double h = copy->Height;
    const double t = copy->CellPageTop();
    // The visible height in page units.
    const double v = m_workspace->viewport()->height() / zoom;
    // On another page the view first goes to that page, then scrolls down only if the cell's
    // bottom plus 16 units of margin lies below the view.
    if (pageNo != m_pageNo) {
        SetPageNo(pageNo);
        const double o = m_workspace->PositionInPage();
        if (v + o < t + h + 16)
            m_workspace->ScrollToPagePosition(pageNo, t + h + 16 - v);
        return;
    }
    const double o = m_workspace->PositionInPage();
    // On the current page, a cell below the view is brought up with 16 units beneath it, moving at
    // least past the cell's height plus one; a cell above the view goes to its top minus 1. For
    // example, a view 500 units high at offset 1000 with the cell top at 1450 and height 100 gives
    // 1500 < 1566, so the view scrolls to max(1101, 1066), which is 1101.
    if (v + o < t + h + 16)
        m_workspace->ScrollToPagePosition(m_pageNo, std::max(o + h + 1, t + h + 16 - v));
    else if (t < o)
        m_workspace->ScrollToPagePosition(m_pageNo, t - 1);
}

void TQvrPreview::PaintOverPages(QPainter& painter)
{
    const int page = m_search.HitPage();
    if (page >= 0 && page + 1 <= GetPageCount()) {
        const QPoint origin = m_workspace->PageOrigin(page);
        const QRectF hit = m_search.HitRect();
        // The hit rectangle is in page units: it is scaled by the zoom, moved to the page's origin
        // and widened by one pixel on each side.
        const QRect r = QRectF(hit.topLeft() * m_workspace->Zoom() + origin, hit.size() * m_workspace->Zoom())
                            .toRect()
                            .adjusted(-1, 0, 1, 0);
        painter.save();
        // XOR painting makes the highlight invert whatever lies beneath it.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(r, Qt::white);
        painter.restore();
    }
    // Every paint also lets an open editor follow its cell after a relayout.
    m_session->FollowCell();
}

// ---------------------------------------------------------------- outline

void TQvrPreview::AddOutlineItems(QTreeWidgetItem* parent, const QList<TfrxOutlineItem>& items)
{
    for (const TfrxOutlineItem& it : items) {
        auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_outline);
        node->setText(0, it.Text);
        // The 1-based page and the top within it are stored on the node for OutlineClick to read.
        node->setData(0, Qt::UserRole, it.PageIndex + 1);
        node->setData(0, Qt::UserRole + 1, it.Top);
        AddOutlineItems(node, it.Children);
    }
}

void TQvrPreview::RebuildOutline()
{
    // Updates are switched off while the tree is rebuilt, so it is not repainted item by item.
    m_outline->setUpdatesEnabled(false);
    m_outline->clear();
    if (m_engineReport) {
        AddOutlineItems(nullptr, m_engineReport->PreviewPages().Outline());
        if (m_engineReport->PreviewOptions.OutlineExpand)
            m_outline->expandAll();
    }
    if (m_outline->topLevelItemCount() > 0)
        m_outline->scrollToItem(m_outline->topLevelItem(0), QAbstractItemView::PositionAtTop);
    m_outline->setUpdatesEnabled(true);
}

void TQvrPreview::OutlineClick(QTreeWidgetItem* item)
{
    if (!item || GetPageCount() == 0)
        return;
    // A stored page that is out of range is clamped to the pages there are.
    const int page = std::clamp(item->data(0, Qt::UserRole).toInt(), 1, GetPageCount());
    m_workspace->ScrollToPagePosition(page, item->data(0, Qt::UserRole + 1).toDouble());
    setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- engine operations

void TQvrPreview::Init()
{
    if (!m_engineReport)
        return;
    m_workspace->SetPreviewPages(&m_engineReport->PreviewPages());
    m_thumbnails->SetPreviewPages(&m_engineReport->PreviewPages());
    m_zoomMode = m_engineReport->PreviewOptions.ZoomMode;
    // A zoom option of zero or less falls back to 1.
    m_zoom = m_engineReport->PreviewOptions.Zoom > 0 ? m_engineReport->PreviewOptions.Zoom : 1;
    RelayoutPages();
    RebuildOutline();
    // FirstPage runs with the view locked; Unlock then hides the progress box, lays the pages out
    // and repaints once.
    Lock();
    FirstPage();
    Unlock();
}

void TQvrPreview::SetLockedState(bool locked)
{
    m_locked = locked;
    m_workspace->SetLocked(locked);
    m_thumbnails->SetLocked(locked);
}

void TQvrPreview::Lock()
{
    SetLockedState(true);
}

void TQvrPreview::Unlock()
{
    // Unlock always hides the progress box and lays the pages out again, so a locked save or load
    // ends with a fresh layout.
    m_progressPanel->hide();
    SetLockedState(false);
    RelayoutPages();
    RepaintWorkspaces();
}

void TQvrPreview::RefreshReport()
{
    if (!m_engineReport)
        return;
    // The scroll position, page and selected cell name are saved so that the view can return to
    // them after preparing again.
    const int h = m_workspace->HorzPosition();
    const int v = m_workspace->VertPosition();
    const int page = m_pageNo;
    const QString selected = GetSelectedCellName();
    Lock();
    // The edited copy is forgotten before the pages it lives on are prepared again.
    m_session->ForgetCell();
    int count = 0;
    {
        // Refreshing makes ProgressStart, Progress and ProgressStop leave the pages alone, and
        // keeps RelayoutPages from repainting.
        const QScopedValueRollback refreshing(m_preparing, TPreparing::Refreshing);
        // The workspaces are unlocked also when preparing fails.
        struct Unlocked {
            TQvrPreview* view;
            // The destructor unlocks even when PrepareReport throws, and the scoped rollback
            // restores m_preparing in the same way.
            ~Unlocked() { view->SetLockedState(false); }
        } unlocked{ this };
        m_engineReport->PrepareReport(true);
        // The view is unlocked here already so that RelayoutPages below is not skipped.
        SetLockedState(false);
        count = GetPageCount();
        // If there are now fewer pages than the old page number, page 1 is used and FirstPage is
        // called at the end.
        m_pageNo = count < page ? 1 : page;
        m_workspace->SetPageNo(m_pageNo);
        m_thumbnails->SetPageNo(m_pageNo);
        RelayoutPages();
        RebuildOutline();
    }
    {
        // Back where the view stood, on the same page.
        const QScopedValueRollback move(m_pageMove, TPageMove::ScrollFollowsPage);
        // ScrollFollowsPage keeps WorkspaceScrolled from changing the page while the old position
        // is restored.
        m_workspace->SetHorzPosition(h);
        m_workspace->SetVertPosition(v);
    }
    RepaintWorkspaces();
    if (count < page)
        FirstPage();
    // The selection is found again by name, because the old copies are gone.
    MarkCellByName(selected);
}

void TQvrPreview::ProgressStart()
{
    // A refresh keeps the current pages on screen; only a first preparation clears them.
    if (m_preparing == TPreparing::Refreshing)
        return;
    ClearPreview();
    m_preparing = TPreparing::Preparing;
}

void TQvrPreview::Progress(int pageNo)
{
    // During a refresh, only the page listener is told.
    if (m_preparing == TPreparing::Refreshing) {
        if (OnPageChanged)
            OnPageChanged(this, m_pageNo);
        return;
    }
    if (!m_engineReport)
        return;
    // Only the first 50 pages are added one at a time as they arrive; the rest wait for the full
    // relayout in ProgressStop.
    if (pageNo < 50) {
        const QSizeF s = m_engineReport->PreviewPages().PageSize(pageNo);
        m_workspace->AppendPage(s.width(), s.height());
        m_workspace->LayoutRows(m_workspace->width() - scrollBarWidth(this) - 26);
    }
    if (pageNo == 0) {
        FirstPage();
        RelayoutPages();
        m_firstPageTime = QDateTime::currentMSecsSinceEpoch();
    } else if (pageNo == 1) {
        const qint64 elapsed = QDateTime::currentMSecsSinceEpoch() - m_firstPageTime;
        // The time between the first two pages sets how often later pages update the scroll range:
        // every 50th page within 4 ms, every 20th within 9 ms, otherwise every 5th.
        m_pageStep = elapsed <= 4 ? 50 : elapsed <= 9 ? 20 : 5;
        FirstPage();
        RelayoutPages();
    } else if (m_pageStep > 0 && pageNo % m_pageStep == 0) {
        if (OnPageChanged)
            OnPageChanged(this, m_pageNo);
        m_workspace->UpdateScrollRanges();
    }
}

void TQvrPreview::ProgressStop()
{
    if (m_preparing == TPreparing::Refreshing)
        return;
    // Leaving Preparing first lets RelayoutPages give the thumbnails their pages.
    m_preparing = TPreparing::None;
    if (OnPageChanged)
        OnPageChanged(this, m_pageNo);
    m_workspace->UpdateScrollRanges();
    m_thumbnails->UpdateScrollRanges();
    RelayoutPages();
    RebuildOutline();
}

void TQvrPreview::ReportDestroyed()
{
    // The engine report goes away or is detached: its pages with it.
    m_session->Abandon();
    if (m_preparing == TPreparing::Preparing)
        m_preparing = TPreparing::None;
    // A form freed while shown is forgotten before anyone hears of the change.
    if (!m_detaching)
        m_report = nullptr;
    ClearPreview();
    m_workspace->SetPreviewPages(nullptr);
    m_thumbnails->SetPreviewPages(nullptr);
    m_engineReport = nullptr;
    m_pageNo = 0;
    RebuildOutline();
    RepaintWorkspaces();
}

// ---------------------------------------------------------------- keys

void TQvrPreview::keyPressEvent(QKeyEvent* event)
{
    // The arrow keys scroll 8 pixels and PageUp/PageDown scroll 300; with Ctrl, PageUp/PageDown
    // change the page instead.
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const TfrxPreviewOptions* options = m_engineReport ? &m_engineReport->PreviewOptions : nullptr;
    switch (event->key()) {
    case Qt::Key_Up: m_workspace->SetVertPosition(m_workspace->VertPosition() - 8); break;
    case Qt::Key_Down: m_workspace->SetVertPosition(m_workspace->VertPosition() + 8); break;
    case Qt::Key_Left: m_workspace->SetHorzPosition(m_workspace->HorzPosition() - 8); break;
    case Qt::Key_Right: m_workspace->SetHorzPosition(m_workspace->HorzPosition() + 8); break;
    case Qt::Key_PageUp:
        if (ctrl)
            PriorPage();
        else
            m_workspace->SetVertPosition(m_workspace->VertPosition() - 300);
        break;
    case Qt::Key_PageDown:
        if (ctrl)
            NextPage();
        else
            m_workspace->SetVertPosition(m_workspace->VertPosition() + 300);
        break;
    case Qt::Key_Home: FirstPage(); break;
    case Qt::Key_End: LastPage(); break;
    case Qt::Key_F3:
        if (options && options->AllowFind && m_search.Started())
            SearchText(false);
        break;
    // Tab and Backtab go to QFrame's own handling and are not accepted here.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        QFrame::keyPressEvent(event);
        return;
    default:
        // The Ctrl shortcuts save, load or search only when the engine's preview options allow it;
        // other Ctrl keys are swallowed.
        if (ctrl) {
            if (event->key() == Qt::Key_S && options && options->AllowSave)
                SavePreparedPages();
            else if (event->key() == Qt::Key_O && options && options->AllowLoad)
                LoadPreparedPages();
            else if (event->key() == Qt::Key_F && options && options->AllowFind)
                OpenSearch();
            break;
        }
        // Any other key goes to the selected cell.
        KeyOnSelectedCell(event->key());
        break;
    }
    // Every key except Tab and Backtab is accepted here, so it does not travel on to the parent.
    event->accept();
}

// ---------------------------------------------------------------- prepared pages on disk

void TQvrPreview::SavePreparedPages()
{
    if (!m_engineReport || m_preparing == TPreparing::Preparing)
        return;
    QString path = QFileDialog::getSaveFileName(this, QString(), QString(),
                                                QStringLiteral("Przygotowany raport (*.fp3)"));
    if (path.isEmpty())
        return;
    // The extension is added only when the name lacks it, whatever its case.
    if (!path.endsWith(QLatin1String(".fp3"), Qt::CaseInsensitive))
        path += QStringLiteral(".fp3");
    SavePreparedPages(path);
}

bool TQvrPreview::SavePreparedPages(const QString& path)
{
    if (!m_engineReport || m_preparing == TPreparing::Preparing)
        return false;
    m_progressLabel->setText(QStringLiteral("Zapisywanie pliku"));
    m_progressPanel->show();
    AlignControls();
    QString problem;
    {
        // The view is locked only while the file is written; the error text is kept and shown
        // after unlocking.
        const TLockedView locked(*this);
        try {
            m_engineReport->PreviewPages().SaveToFile(path);
        } catch (const EfrxError& e) {
            problem = e.Message();
        } catch (const zen::xml::XmlTextError& e) {
            problem = e.message();
        }
    }
    // Engine and XML errors produce a warning and false; any other exception passes through, with
    // the lock still undone.
    if (problem.isEmpty())
        return true;
    ShowWarning(QStringLiteral("Nie udało się zapisać przygotowanego raportu.\n\n%1").arg(problem));
    return false;
}

void TQvrPreview::LoadPreparedPages()
{
    if (!m_engineReport || m_preparing == TPreparing::Preparing)
        return;
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                      QStringLiteral("Przygotowany raport (*.fp3)"));
    if (path.isEmpty())
        return;
    LoadPreparedPages(path);
}

bool TQvrPreview::LoadPreparedPages(const QString& path)
{
    if (!m_engineReport || m_preparing == TPreparing::Preparing)
        return false;
    QString problem;
    {
        const TLockedView locked(*this);
        // The edited copy is forgotten before loading, whether or not the load then succeeds.
        m_session->ForgetCell();
        // A damaged file leaves the pages shown as they were.
        try {
            m_engineReport->PreviewPages().LoadFromFile(path);
        } catch (const EfrxError& e) {
            problem = e.Message();
        }
    }
    if (!problem.isEmpty()) {
        ShowWarning(QStringLiteral("Nie udało się wczytać przygotowanego raportu.\n\n%1").arg(problem));
        return false;
    }
    // Only a successful load moves to the first page and rebuilds the outline.
    FirstPage();
    RebuildOutline();
    return true;
}

void TQvrPreview::ShowWarning(const QString& text)
{
    QMessageBox::warning(this, QString(), text);
}

// ---------------------------------------------------------------- text search

void TQvrPreview::OpenSearch()
{
    if (!m_engineReport || GetPageCount() == 0)
        return;
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Znajdź tekst"));
    auto* text = new QLineEdit(m_search.Text(), &dialog);
    text->setObjectName(QStringLiteral("edtSzukanyTekst"));
    auto* caseSensitive = new QCheckBox(QStringLiteral("Uwzględniaj wielkość liter"), &dialog);
    caseSensitive->setChecked(m_search.CaseSensitive());
    auto* fromTop = new QCheckBox(QStringLiteral("Szukaj od początku"), &dialog);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Tekst:"), &dialog));
    layout->addWidget(text);
    layout->addWidget(caseSensitive);
    layout->addWidget(fromTop);
    layout->addWidget(buttons);
    // An empty text counts as a cancel; SetStarted is called either way, so F3 is enabled after
    // the dialog whatever its result.
    const bool ok = dialog.exec() == QDialog::Accepted && !text->text().isEmpty();
    m_search.SetStarted();
    if (!ok)
        return;
    StartSearch(text->text(), caseSensitive->isChecked(), fromTop->isChecked());
}

void TQvrPreview::StartSearch(const QString& text, bool caseSensitive, bool fromTop)
{
    // Searching from the current page starts at its 0-based index; with fromTop checked it starts
    // at 0.
    m_search.Start(text, caseSensitive, fromTop ? 0 : m_pageNo - 1);
    SearchText(true);
}

bool TQvrPreview::SearchText(bool first)
{
    // The argument is not used; the search state decides where to continue.
    Q_UNUSED(first);
    if (!m_engineReport || m_search.Text().isEmpty())
        return false;
    if (!m_search.FindNext(m_engineReport->PreviewPages())) {
        RepaintWorkspaces();
        QMessageBox::information(this, QString(), QStringLiteral("Nie znaleziono tekstu."));
        return false;
    }
    const int p = m_search.HitPage();
    // The page changes only if needed; the position within it is adjusted below.
    if (p + 1 != m_pageNo)
        SetPageNo(p + 1);
    // Bring the hit into view with 20 pixels to spare below and right.
    const QPoint origin = m_workspace->PageOrigin(p);
    const QRectF found = m_search.HitRect();
    const QRect hit = QRectF(found.topLeft() * m_workspace->Zoom() + origin, found.size() * m_workspace->Zoom()).toRect();
    const QRect visible = m_workspace->viewport()->rect();
    // In either case the shift is taken from the hit's bottom relative to the viewport's bottom
    // plus 20 pixels; the horizontal shift below follows the same rule with the right edges.
    if (hit.top() < 0 || hit.bottom() > visible.bottom())
        m_workspace->SetVertPosition(m_workspace->VertPosition() + hit.bottom() - visible.bottom() + 20);
    if (hit.left() < 0 || hit.right() > visible.right())
        m_workspace->SetHorzPosition(m_workspace->HorzPosition() + hit.right() - visible.right() + 20);
    RepaintWorkspaces();
    return true;
}

// ---------------------------------------------------------------- binding

void TQvrPreview::SetQvrReport(TQvrReport* report)
{
    // An editor left open on the old pages would point at freed copies.
    if (m_session->IsOpen())
        CloseEditor(GetSelectedCell(), true);
    // The old form saves its data first when it asks for that.
    if (m_report && m_report->AutoSaveData)
        m_report->SaveData();
    // m_report is set before detaching so that, with m_detaching set, ReportDestroyed keeps the
    // new form.
    m_report = report;
    DetachReport();
    if (report)
        AttachReport();
}

void TQvrPreview::DetachReport()
{
    if (!m_engineReport)
        return;
    m_engineReport->OnClickObject = nullptr;
    {
        const QScopedValueRollback detaching(m_detaching, true);
        m_engineReport->SetPreview(nullptr);
    }
    m_engineReport = nullptr;
    m_search.ClearHit();
}

void TQvrPreview::AttachReport()
{
    TQvrReport* report = m_report;
    if (report->AutoLoadData)
        report->LoadData();
    // The current zoom is applied again once the preview link is made, which also drops any fit
    // mode.
    const double zoom = m_zoom;
    m_engineReport = report->EngineReport();
    m_engineReport->SetPreview(this);
    SetZoom(zoom);
    m_engineReport->OnClickObject = [this](TfrxView* object) { ObjectClick(object); };
    // The form is prepared, then computed and synced across all pages with no cell given. The
    // final SetPageNo(0) is clamped to page 1 when pages exist, and scrolls there.
    m_engineReport->PrepareReport(true);
    SetPageNo(1);
    RecalcAndSyncPages(nullptr);
    update();
    SetPageNo(0);
}

// ---------------------------------------------------------------- editing

QWidget* TQvrPreview::GetEditControl(TQvrCustomCell* cell)
{
    // Without OnGetEditControl, or when it leaves the control null, the cell has no editor.
    QWidget* control = nullptr;
    if (OnGetEditControl)
        OnGetEditControl(cell, control);
    return control;
}

int TQvrPreview::GetEditOffsetX() const
{
    // The editor's x offset is where the workspace viewport starts within the view; its y offset
    // is the negated vertical scroll.
    return m_workspace->viewport()->mapTo(this, QPoint(0, 0)).x();
}

int TQvrPreview::GetEditOffsetY() const
{
    return -m_workspace->VertPosition();
}

bool TQvrPreview::Editing() const { return m_session->IsOpen(); }
QWidget* TQvrPreview::EditorWidget() const { return m_session->EditorWidget(); }
void TQvrPreview::ObjectClick(TfrxView* object) { m_session->ObjectClick(object); }
void TQvrPreview::StartEdit(TQvrCustomCell* cell, bool open) { m_session->StartEdit(cell, open); }
void TQvrPreview::CloseEditor(TQvrCustomCell* cell, bool commit) { m_session->CloseEditor(cell, commit); }
void TQvrPreview::CommitCellValue(TQvrCustomCell* cell) { m_session->CommitCellValue(cell); }
void TQvrPreview::StoreCellValue(TQvrCustomCell* copy) { m_session->StoreCellValue(copy); }
void TQvrPreview::SelectCell(TQvrCustomCell* cell) { m_session->SelectCell(cell); }
void TQvrPreview::MarkCellByName(const QString& name) { m_session->MarkCellByName(name); }
TQvrCustomCell* TQvrPreview::GetSelectedCell() const { return m_session->GetSelectedCell(); }
QString TQvrPreview::GetSelectedCellName() const { return m_session->GetSelectedCellName(); }
bool TQvrPreview::SelectNextCell(bool forward, bool open) { return m_session->SelectNextCell(forward, open); }
void TQvrPreview::KeyOnSelectedCell(int key) { m_session->KeyOnSelectedCell(key); }
void TQvrPreview::EditorExit() { m_session->EditorExit(); }
void TQvrPreview::EditorKeyPress(QChar& key, bool shift) { m_session->EditorKeyPress(key, shift); }

void TQvrPreview::RecalcAndSyncPages(TQvrCustomCell* cell)
{
    // The workspace is repainted only when CalculateAndSync reports a change.
    if (PageSync().CalculateAndSync(cell))
        m_workspace->viewport()->update();
}

// ---------------------------------------------------------------- message panel

void TQvrPreview::SetShowMessages(bool show)
{
    m_messagePanel->SetShowMessages(show);
    AlignControls();
}

void TQvrPreview::SetShowCellDescription(bool show)
{
    m_messagePanel->SetShowCellDescription(show);
    AlignControls();
}

void TQvrPreview::SetMessageHeight(int height)
{
    // Negative heights become 0, and AlignControls still applies its 8 pixel reserve.
    m_messageHeight = std::max(0, height);
    AlignControls();
    if (GetPageCount() > 0)
        RelayoutPages();
}

void TQvrPreview::MessageDblClick(QTreeWidgetItem* row)
{
    const TQvrMessageObject* message = TQvrMessagePanel::MessageOf(row);
    if (!message)
        return;
    // Copied: the host may clear the messages while it switches forms.
    const QString cellName = message->CellName;
    // The host is told first so that it can switch forms; the search below then uses whichever
    // engine report is bound afterwards.
    if (OnMessageDblClick)
        OnMessageDblClick(this, message->Report, cellName);
    if (cellName.isEmpty() || !m_engineReport || GetPageCount() == 0)
        return;
    const TfrxPreviewPages& pages = m_engineReport->PreviewPages();
    // Each page that has a visible copy of the name scrolls to it and selects it in turn, so the
    // last such page is the one left in view and selected.
    for (int p = 1; p <= pages.Count(); ++p) {
        for (TQvrCustomCell* c : TQvrPageSync::PageCells(pages.Page(p - 1))) {
            if (!c->Visible || !TQvrPageSync::SameName(c->Name(), cellName))
                continue;
            ScrollCellIntoView(p, c);
            LoadCellDescription(c);
            if (m_report)
                m_report->DoCellSelect(c);
            // Only the first matching copy on each page is taken.
            break;
        }
    }
    m_workspace->viewport()->update();
}
