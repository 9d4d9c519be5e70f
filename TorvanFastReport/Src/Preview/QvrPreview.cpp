#include "QvrPreview.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QDateTime>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>
#include <QTreeWidget>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

int roundToInt(double v)
{
    return int(std::lround(v));
}

int scrollBarWidth(const QWidget* w)
{
    return w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w);
}

// Every cell copy on a prepared page, in object order.
QList<TQvrCustomCell*> pageCells(const TfrxReportPage* page)
{
    QList<TQvrCustomCell*> cells;
    if (!page)
        return cells;
    for (TfrxComponent* c : page->AllObjects())
        if (auto* cell = dynamic_cast<TQvrCustomCell*>(c))
            cells.append(cell);
    return cells;
}

bool sameName(const QString& a, const QString& b)
{
    return a.size() == b.size() && frxAsciiLower(a) == frxAsciiLower(b);
}

// Moves a value between a page copy and its template cell, by the value kind
// of `kindOf`: the stored value with the typed setters, and the restricted
// value of the cells that keep one.
void copyCellValue(const TQvrCustomCell* from, TQvrCustomCell* to, int kind)
{
    auto* fromDouble = dynamic_cast<const TQvrLimitedCell<double>*>(from);
    auto* fromInt = dynamic_cast<const TQvrLimitedCell<int>*>(from);
    const bool restricted = dynamic_cast<TQvrLimitedCell<double>*>(to) || dynamic_cast<TQvrLimitedCell<int>*>(to);
    switch (kind) {
    case 1:
        to->SetValueAsBoolean(from->GetValueAsBoolean());
        break;
    case 2:
        to->SetValueAsDate(fromDouble ? from->GetRealAsDate() : from->GetValueAsDate());
        if (fromDouble && restricted)
            to->SetRestrictedAsDate(from->GetRestrictedAsDate());
        break;
    case 3:
    case 5:
        to->SetValueAsFloat(fromDouble ? from->GetRealAsFloat() : from->GetValueAsFloat());
        if (fromDouble && restricted)
            to->SetRestrictedAsFloat(from->GetRestrictedAsFloat());
        break;
    case 4:
        to->SetValueAsInteger(fromInt ? from->GetRealAsInteger() : from->GetValueAsInteger());
        if (fromInt && restricted)
            to->SetRestrictedAsInteger(from->GetRestrictedAsInteger());
        break;
    case 6:
        to->SetValueAsString(from->GetRealAsString());
        break;
    default:
        break;
    }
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
    void mousePressEvent(QMouseEvent* e) override { m_start = e->globalPosition().toPoint(); }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (!(e->buttons() & Qt::LeftButton))
            return;
        const QPoint now = e->globalPosition().toPoint();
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

// ================================================================ page list

void TfrxPageList::Clear()
{
    Items.clear();
    MaxWidth = 0;
}

void TfrxPageList::AppendPage(double width, double height, double zoom)
{
    TfrxPageItem item;
    item.Width = roundToInt(width * zoom);
    item.Height = roundToInt(height * zoom);
    Items.append(item);
}

void TfrxPageList::LayoutRows(int clientWidth)
{
    MaxWidth = 0;
    int y = 10;
    int i = 0;
    while (i < Count()) {
        const int first = i;
        int x = 0;
        int rowHeight = 0;
        while (i < Count() && (x == 0 || x + Items[i].Width <= clientWidth)) {
            Items[i].OffsetX = x;
            Items[i].OffsetY = y;
            rowHeight = std::max(rowHeight, Items[i].Height);
            x += Items[i].Width + 10;
            ++i;
        }
        MaxWidth = std::max(MaxWidth, x);
        int shift = (clientWidth - x + 10) / 2;
        shift = shift < 0 ? 10 : shift + 10;
        for (int j = first; j < i; ++j)
            Items[j].OffsetX += shift;
        y += rowHeight + 10;
    }
}

int TfrxPageList::PageAtPosition(int y, int x) const
{
    int lo = 0;
    int hi = Count() - 1;
    int found = -1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (y + roundToInt(Items[mid].Height / 5.0) >= Items[mid].OffsetY) {
            found = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    if (x != 0) {
        for (int i = std::max(0, found - 20); i <= std::min(Count() - 1, found + 20); ++i) {
            const TfrxPageItem& it = Items[i];
            if (QRect(it.OffsetX, it.OffsetY, it.Width, it.Height).contains(x, y))
                return i;
        }
    }
    return found;
}

QRect TfrxPageList::PageRect(int index, int clientWidth, double zoom, bool rightToLeft) const
{
    if (index < 0 || index >= Count()) {
        const int w = roundToInt(794 * zoom);
        const int h = roundToInt(1123 * zoom);
        const int left = clientWidth >= w ? (clientWidth - w) / 2 : 10;
        return QRect(left, roundToInt(10 * zoom), w, h);
    }
    const TfrxPageItem& it = Items[index];
    const int left = rightToLeft ? clientWidth - it.Width - it.OffsetX : it.OffsetX;
    return QRect(left, it.OffsetY, it.Width, it.Height);
}

QSize TfrxPageList::ExtentOfPages() const
{
    if (Items.isEmpty())
        return QSize(0, 0);
    const TfrxPageItem& last = Items.last();
    return QSize(MaxWidth, last.OffsetY + last.Height);
}

// ================================================================ workspace

TQvrPreviewWorkspace::TQvrPreviewWorkspace(TQvrPreview* preview, bool thumbnail)
    : QAbstractScrollArea(preview), m_preview(preview), m_thumbnail(thumbnail)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setFocusPolicy(Qt::NoFocus);
    viewport()->setMouseTracking(true);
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
    if (PageChangeFromScroll || n < 1 || n > m_pageList.Count())
        return;
    SetVertPosition(m_pageList.Items[n - 1].OffsetY - 10);
}

void TQvrPreviewWorkspace::ScrollToPagePosition(int n, double offset)
{
    if (n < 1 || n > m_pageList.Count())
        return;
    const int top = m_pageList.Items[n - 1].OffsetY;
    if (offset == 0) {
        SetVertPosition(top - 10);
        return;
    }
    double margin = 0;
    if (m_previewPages && m_previewPages->Page(n - 1))
        margin = m_previewPages->Page(n - 1)->TopMargin * fr1mm;
    SetVertPosition(top + roundToInt((margin + offset) * m_zoom) - 10);
}

int TQvrPreviewWorkspace::PositionInPage() const
{
    if (m_pageNo < 1 || m_pageNo > m_pageList.Count() || m_zoom <= 0)
        return 0;
    double margin = 0;
    if (m_previewPages && m_previewPages->Page(m_pageNo - 1))
        margin = m_previewPages->Page(m_pageNo - 1)->TopMargin * fr1mm;
    return roundToInt((VertPosition() - m_pageList.Items[m_pageNo - 1].OffsetY + 10) / m_zoom - margin);
}

void TQvrPreviewWorkspace::UpdateScrollRanges()
{
    const QSize extent = m_pageList.ExtentOfPages();
    const QSize view = viewport()->size();
    horizontalScrollBar()->setPageStep(std::max(1, view.width()));
    verticalScrollBar()->setPageStep(std::max(1, view.height()));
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
    if (i < 0 || !m_pageList.PageRect(i, viewport()->width(), m_zoom)
                       .translated(-HorzPosition(), -VertPosition())
                       .contains(point))
        return nullptr;
    const QPointF inPage = QPointF(point - PageOrigin(i)) / m_zoom;
    return m_previewPages->ObjectAt(i, inPage);
}

void TQvrPreviewWorkspace::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    const QRect client = viewport()->rect();
    if (m_locked || !m_previewPages || m_previewPages->Count() == 0 || m_pageList.Count() == 0) {
        p.fillRect(client, BackColor);
        return;
    }
    const int hpos = HorzPosition();
    const int vpos = VertPosition();
    const int current = std::max(0, m_pageList.PageAtPosition(vpos));
    const int first = std::max(0, current - 40);
    const int last = std::min(m_pageList.Count() - 1, current + 40);
    QList<int> visible;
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
        p.setClipRect(r.adjusted(1, 1, -1, -1));
        m_previewPages->DrawPage(i, p, m_zoom, m_zoom, r.left(), r.top());
        p.restore();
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
    if (!m_thumbnail) {
        m_preview->DrawSearchHit(p);
        m_preview->WorkspacePainted();
    }
}

void TQvrPreviewWorkspace::scrollContentsBy(int, int dy)
{
    viewport()->update();
    m_preview->WorkspaceScrolled(this, dy != 0);
}

void TQvrPreviewWorkspace::mousePressEvent(QMouseEvent* event)
{
    if (!m_thumbnail && m_preview->OnMouseDown)
        m_preview->OnMouseDown(m_preview, event);
    // Clicks on the page give the view the keyboard; an open editor loses it
    // and commits.
    if (m_preview->focusPolicy() != Qt::NoFocus)
        m_preview->setFocus(Qt::MouseFocusReason);
    if (m_locked || !m_previewPages || m_previewPages->Count() == 0)
        return;
    m_dragged = false;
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
        const QPoint d = pos - m_lastMouse;
        if (!d.isNull()) {
            m_dragged = true;
            SetHorzPosition(HorzPosition() - d.x());
            SetVertPosition(VertPosition() - d.y());
        }
        m_lastMouse = pos;
        return;
    }
    auto* cell = dynamic_cast<TQvrCustomCell*>(ObjectAtViewportPoint(pos));
    const bool editable = cell && cell->CellType == etEditable && cell->CanEdit && !m_preview->ReadOnly();
    viewport()->setCursor(editable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TQvrPreviewWorkspace::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_thumbnail && m_preview->OnClick)
        m_preview->OnClick(m_preview, event);
    const bool wasDragged = m_dragged;
    m_dragging = false;
    m_dragged = false;
    if (m_locked || !m_previewPages || m_previewPages->Count() == 0)
        return;
    const QPoint pos = event->position().toPoint();
    const int page = PageAtViewportPoint(pos);
    if (page >= 0) {
        if (m_thumbnail) {
            m_preview->SetPageNo(page + 1);
        } else {
            PageChangeFromScroll = true;
            m_preview->SetPageNo(page + 1);
            PageChangeFromScroll = false;
        }
    }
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
    if (d.y() != 0)
        m_preview->DoMouseWheel(d.y(), false, false);
    else if (d.x() != 0)
        m_preview->DoMouseWheel(d.x(), true, false);
    event->accept();
}

void TQvrPreviewWorkspace::keyPressEvent(QKeyEvent* event)
{
    QCoreApplication::sendEvent(m_preview, event);
}

void TQvrPreviewWorkspace::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRanges();
}

// ================================================================ editor adapter

// The view's face of the host's editor widget.
class TQvrPreview::EditControlAdapter : public TQvrEditControl {
public:
    EditControlAdapter(TQvrPreview* view, QWidget* widget) : m_view(view), m_widget(widget) {}
    QWidget* Widget() const { return m_widget; }

    void SetBounds(int left, int top, int width, int height) override
    {
        if (!m_widget)
            return;
        // Cells know their place in the workspace's viewport; the editor lies
        // on the view, so the viewport's place is added here.
        const QPoint origin = m_view->m_workspace->viewport()->mapTo(m_view, QPoint(0, 0));
        m_widget->setGeometry(left, top + origin.y(), std::max(8, width), std::max(8, height));
    }
    void SetColor(const QColor& color) override
    {
        if (!m_widget || !color.isValid())
            return;
        QPalette pal = m_widget->palette();
        pal.setColor(QPalette::Base, color);
        pal.setColor(QPalette::Window, color);
        m_widget->setPalette(pal);
    }
    void SetFont(const QFont& font) override
    {
        if (m_widget)
            m_widget->setFont(font);
    }
    bool IsVisible() const override { return m_widget && !m_widget->isHidden(); }
    void Show() override
    {
        if (!m_widget)
            return;
        m_widget->show();
        m_widget->raise();
    }
    bool CanFocus() const override
    {
        return m_widget && m_widget->isEnabled() && m_widget->focusPolicy() != Qt::NoFocus;
    }
    void SetFocus() override
    {
        if (!m_widget)
            return;
        m_widget->setFocus(Qt::OtherFocusReason);
        // Typing replaces what the cell held.
        if (auto* edit = qobject_cast<QLineEdit*>(m_widget))
            edit->selectAll();
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(m_widget))
            spin->selectAll();
    }

private:
    TQvrPreview* m_view;
    QPointer<QWidget> m_widget;
};

// ================================================================ view

TQvrPreview::TQvrPreview(QWidget* parent) : QFrame(parent)
{
    m_outlineColor = palette().color(QPalette::Base);

    m_outline = new QTreeWidget(this);
    m_outline->setObjectName(QStringLiteral("QvrOutline"));
    m_outline->setHeaderHidden(true);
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
    connect(m_cancelButton, &QPushButton::clicked, this, [this] {
        if (EngineReport())
            EngineReport()->StopPreparing();
    });
    m_progressPanel->hide();

    m_bottomPanel = new QWidget(this);
    m_bottomPanel->hide();
    m_description = new QTextEdit(m_bottomPanel);
    m_description->setObjectName(QStringLiteral("QvrCellDescription"));
    m_description->setReadOnly(true);
    m_description->setLineWrapMode(QTextEdit::WidgetWidth);
    m_description->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_description->hide();
    m_messages = new TTorvanMessagesList(m_bottomPanel);
    m_messages->setObjectName(QStringLiteral("QvrMessages"));
    m_messages->SetRowSelect(true);
    m_messages->SetShowColumnHeaders(false);
    m_messages->OnItemDblClick = [this](TTorvanMessagesList*, QTreeWidgetItem* row) { MessageDblClick(row); };
    m_messages->hide();

    m_bottomSplitter = new TQvrSplitter(this, Qt::Vertical, [this](int d) {
        SetMessageHeight(std::max(20, m_messageHeight - d));
    });
    m_bottomSplitter->hide();

    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    resize(100, 100);
    AlignControls();
}

TQvrPreview::~TQvrPreview()
{
    if (m_engineReport) {
        m_engineReport->OnClickObject = nullptr;
        m_detaching = true;
        m_engineReport->SetPreview(nullptr);
    }
    m_messages->ClearMessages();
}

TfrxReport* TQvrPreview::EngineReport() const
{
    return m_engineReport;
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
    setFrameStyle(style == bsSingle ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
    AlignControls();
}

void TQvrPreview::SplitterMoved()
{
    AlignControls();
    RelayoutPages();
}

// ---------------------------------------------------------------- layout

void TQvrPreview::AlignControls()
{
    QRect r = contentsRect();
    const bool bottom = m_showMessages || m_showCellDescription;
    m_bottomPanel->setVisible(bottom);
    m_bottomSplitter->setVisible(bottom);
    if (bottom) {
        const int h = std::min(m_messageHeight, std::max(0, r.height() - 8));
        m_bottomPanel->setGeometry(r.left(), r.bottom() - h + 1, r.width(), h);
        r.setBottom(r.bottom() - h);
        m_bottomSplitter->setGeometry(r.left(), r.bottom() - 3, r.width(), 4);
        r.setBottom(r.bottom() - 4);

        const int w = m_bottomPanel->width();
        const int ph = m_bottomPanel->height();
        m_description->setVisible(m_showCellDescription);
        m_messages->setVisible(m_showMessages);
        if (m_showMessages) {
            const int half = w / 2;
            if (m_showCellDescription) {
                m_description->setGeometry(0, 0, half, ph);
                m_messages->setGeometry(half, 0, w - half, ph);
            } else {
                m_messages->setGeometry(0, 0, w, ph);
            }
        } else {
            m_description->setGeometry(0, 0, w, ph);
        }
    }
    const bool left = m_outlineVisible || m_thumbnailVisible;
    m_leftSplitter->setVisible(left);
    if (left) {
        const int w = std::min(m_outlineWidth, std::max(0, r.width() - 8));
        QWidget* pane = m_outlineVisible ? static_cast<QWidget*>(m_outline) : m_thumbnails;
        pane->setGeometry(r.left(), r.top(), w, r.height());
        m_leftSplitter->setGeometry(r.left() + w, r.top(), 4, r.height());
        r.setLeft(r.left() + w + 4);
    }
    m_workspace->setGeometry(r);
    if (m_progressPanel->isVisible()) {
        const QRect c = contentsRect();
        m_progressPanel->setGeometry((c.width() - 260) / 2, (c.height() - 75) / 3, 260, 75);
        m_progressLabel->setGeometry(0, 0, 260, 75);
    }
}

void TQvrPreview::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    AlignControls();
    if (GetPageCount() > 0)
        RelayoutPages();
}

void TQvrPreview::RepaintWorkspaces()
{
    m_workspace->viewport()->update();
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
    n = count == 0 ? 0 : std::clamp(n, 1, count);
    const bool changed = n != m_pageNo;
    m_pageNo = n;
    m_workspace->SetPageNo(n);
    m_thumbnails->SetPageNo(n);
    if (changed)
        RepaintWorkspaces();
    if (!m_workspace->PageChangeFromScroll && !m_thumbnails->PageChangeFromScroll && n > 0) {
        m_settingPage = true;
        m_workspace->ScrollToPage(n);
        m_thumbnails->ScrollToPage(n);
        m_settingPage = false;
    }
    if (OnPageChanged)
        OnPageChanged(this, m_pageNo);
}

void TQvrPreview::SetZoom(double zoom)
{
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
    if (m_editing || delta == 0)
        return;
    const int sign = delta > 0 ? 1 : -1;
    if (zoom) {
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
    if (m_locked || !m_engineReport || GetPageCount() == 0)
        return;
    TfrxPreviewPages& pages = m_engineReport->PreviewPages();
    const int count = pages.Count();
    const int current = std::clamp(m_pageNo, 1, count);
    const QSizeF size = pages.PageSize(current - 1);
    if (size.height() <= 0)
        return;
    const int sb = scrollBarWidth(this);
    const QRect client = contentsRect();
    bool scrollTop = false;
    if (m_zoomMode == zmWholePage) {
        if (size.height() / std::max(1, client.height()) >= size.width() / std::max(1, client.width()))
            m_zoom = (m_workspace->height() - 26) / size.height();
        else
            m_zoom = (m_workspace->width() - sb - 26) / size.width();
        scrollTop = true;
    } else if (m_zoomMode == zmPageWidth) {
        m_zoom = (m_workspace->width() - sb - 26) / size.width();
    }
    if (m_zoom <= 0)
        m_zoom = 0.25;
    m_workspace->SetZoom(m_zoom);
    m_thumbnails->SetZoom(0.1);
    m_workspace->ClearPageList();
    m_thumbnails->ClearPageList();
    for (int i = 0; i < count; ++i) {
        const QSizeF s = pages.PageSize(i);
        m_workspace->AppendPage(s.width(), s.height());
        if (!m_running)
            m_thumbnails->AppendPage(s.width(), s.height());
    }
    m_workspace->LayoutRows(m_workspace->width() - sb - 26);
    m_thumbnails->LayoutRows(m_thumbnails->width() - sb - 26);
    const int h = m_workspace->HorzPosition();
    const int v = m_workspace->VertPosition();
    m_workspace->UpdateScrollRanges();
    m_thumbnails->UpdateScrollRanges();
    m_workspace->SetHorzPosition(h);
    m_workspace->SetVertPosition(v);
    if (scrollTop)
        m_workspace->ScrollToPagePosition(current, 0);
    if (!m_refreshing)
        RepaintWorkspaces();
}

void TQvrPreview::ClearPreview()
{
    if (m_running)
        return;
    Lock();
    if (m_engineReport)
        m_engineReport->PreviewPages().Clear();
    m_editCell = nullptr;
    Unlock();
    m_workspace->ClearPageList();
    m_thumbnails->ClearPageList();
    RebuildOutline();
    SetPageNo(1);
    m_workspace->horizontalScrollBar()->setRange(0, 0);
    m_workspace->verticalScrollBar()->setRange(0, 0);
    if (m_thumbnailVisible) {
        m_thumbnails->horizontalScrollBar()->setRange(0, 0);
        m_thumbnails->verticalScrollBar()->setRange(0, 0);
    }
}

void TQvrPreview::WorkspaceScrolled(TQvrPreviewWorkspace* ws, bool vertical)
{
    if (m_editing && !m_startingEdit)
        CloseEditor(GetSelectedCell(), true);
    if (ws != m_workspace || !vertical || m_settingPage || GetPageCount() == 0)
        return;
    const int page = m_workspace->PageList().PageAtPosition(m_workspace->VertPosition());
    if (page >= 0 && page + 1 != m_pageNo) {
        m_workspace->PageChangeFromScroll = true;
        SetPageNo(page + 1);
        m_workspace->PageChangeFromScroll = false;
    }
    update();
}

// ---------------------------------------------------------------- outline

void TQvrPreview::AddOutlineItems(QTreeWidgetItem* parent, const QList<TfrxOutlineItem>& items)
{
    for (const TfrxOutlineItem& it : items) {
        auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_outline);
        node->setText(0, it.Text);
        node->setData(0, Qt::UserRole, it.PageIndex + 1);
        node->setData(0, Qt::UserRole + 1, it.Top);
        AddOutlineItems(node, it.Children);
    }
}

void TQvrPreview::RebuildOutline()
{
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
    m_zoom = m_engineReport->PreviewOptions.Zoom > 0 ? m_engineReport->PreviewOptions.Zoom : 1;
    RelayoutPages();
    RebuildOutline();
    Lock();
    FirstPage();
    Unlock();
}

void TQvrPreview::Lock()
{
    m_locked = true;
    m_workspace->SetLocked(true);
    m_thumbnails->SetLocked(true);
}

void TQvrPreview::Unlock()
{
    m_progressPanel->hide();
    m_locked = false;
    m_workspace->SetLocked(false);
    m_thumbnails->SetLocked(false);
    RelayoutPages();
    RepaintWorkspaces();
}

void TQvrPreview::RefreshReport()
{
    if (!m_engineReport)
        return;
    const int h = m_workspace->HorzPosition();
    const int v = m_workspace->VertPosition();
    const int page = m_pageNo;
    const QString selected = GetSelectedCellName();
    Lock();
    m_refreshing = true;
    m_editCell = nullptr;
    struct Finally {
        TQvrPreview* view;
        ~Finally()
        {
            view->m_refreshing = false;
            view->m_locked = false;
            view->m_workspace->SetLocked(false);
            view->m_thumbnails->SetLocked(false);
        }
    };
    int count = 0;
    {
        Finally finally{ this };
        m_engineReport->PrepareReport(true);
        m_locked = false;
        m_workspace->SetLocked(false);
        m_thumbnails->SetLocked(false);
        count = GetPageCount();
        m_pageNo = count < page ? 1 : page;
        m_workspace->SetPageNo(m_pageNo);
        m_thumbnails->SetPageNo(m_pageNo);
        RelayoutPages();
        RebuildOutline();
    }
    m_settingPage = true;
    m_workspace->SetHorzPosition(h);
    m_workspace->SetVertPosition(v);
    m_settingPage = false;
    RepaintWorkspaces();
    if (count < page)
        FirstPage();
    MarkCellByName(selected);
}

void TQvrPreview::ProgressStart()
{
    if (m_refreshing)
        return;
    ClearPreview();
    m_running = true;
}

void TQvrPreview::Progress(int pageNo)
{
    if (m_refreshing) {
        if (OnPageChanged)
            OnPageChanged(this, m_pageNo);
        return;
    }
    if (!m_engineReport)
        return;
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
    if (m_refreshing)
        return;
    m_running = false;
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
    if (m_editing) {
        if (QWidget* w = EditorWidget()) {
            m_closingEditor = true;
            w->hide();
            m_closingEditor = false;
        }
        m_editing = false;
    }
    m_editCell = nullptr;
    m_running = false;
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
        if (options && options->AllowFind && m_searchStarted)
            SearchText(false);
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        QFrame::keyPressEvent(event);
        return;
    default:
        if (ctrl) {
            if (event->key() == Qt::Key_S && options && options->AllowSave)
                SavePreparedPages();
            else if (event->key() == Qt::Key_O && options && options->AllowLoad)
                LoadPreparedPages();
            else if (event->key() == Qt::Key_F && options && options->AllowFind)
                OpenSearch();
            break;
        }
        KeyOnSelectedCell(event->key());
        break;
    }
    event->accept();
}

// ---------------------------------------------------------------- prepared pages on disk

void TQvrPreview::SavePreparedPages()
{
    if (!m_engineReport || m_running)
        return;
    QString path = QFileDialog::getSaveFileName(this, QString(), QString(),
                                                QStringLiteral("Przygotowany raport (*.fp3)"));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QLatin1String(".fp3"), Qt::CaseInsensitive))
        path += QStringLiteral(".fp3");
    m_progressLabel->setText(QStringLiteral("Zapisywanie pliku"));
    m_progressPanel->show();
    AlignControls();
    Lock();
    struct Finally {
        TQvrPreview* view;
        ~Finally() { view->Unlock(); }
    } finally{ this };
    m_engineReport->PreviewPages().SaveToFile(path);
}

void TQvrPreview::LoadPreparedPages()
{
    if (!m_engineReport || m_running)
        return;
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                      QStringLiteral("Przygotowany raport (*.fp3)"));
    if (path.isEmpty())
        return;
    {
        Lock();
        struct Finally {
            TQvrPreview* view;
            ~Finally() { view->Unlock(); }
        } finally{ this };
        m_editCell = nullptr;
        m_engineReport->PreviewPages().LoadFromFile(path);
    }
    FirstPage();
    RebuildOutline();
}

// ---------------------------------------------------------------- text search

namespace {

// The texts a view shows: a memo's text, a cell's caption and value.
QString viewSearchText(const TfrxView* v)
{
    if (auto* cell = dynamic_cast<const TQvrCustomCell*>(v)) {
        QString t = cell->CellText;
        t.remove(QRegularExpression(QStringLiteral("</s[^>]*>")));
        if (cell->ValueKind != 0 && cell->ValueKind != 1 && !cell->HideValue)
            t += QLatin1Char('\n') + cell->GetDisplayText();
        return t;
    }
    if (auto* memo = dynamic_cast<const TfrxCustomMemoView*>(v))
        return memo->Text;
    if (auto* rich = dynamic_cast<const TfrxRichView*>(v))
        return rich->PlainText();
    return QString();
}

} // namespace

void TQvrPreview::OpenSearch()
{
    if (!m_engineReport || GetPageCount() == 0)
        return;
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Znajdź tekst"));
    auto* text = new QLineEdit(m_searchText, &dialog);
    text->setObjectName(QStringLiteral("edtSzukanyTekst"));
    auto* caseSensitive = new QCheckBox(QStringLiteral("Uwzględniaj wielkość liter"), &dialog);
    caseSensitive->setChecked(m_searchCaseSensitive);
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
    const bool ok = dialog.exec() == QDialog::Accepted && !text->text().isEmpty();
    m_searchStarted = true;
    if (!ok)
        return;
    StartSearch(text->text(), caseSensitive->isChecked(), fromTop->isChecked());
}

void TQvrPreview::StartSearch(const QString& text, bool caseSensitive, bool fromTop)
{
    m_searchText = text;
    m_searchCaseSensitive = caseSensitive;
    m_searchStarted = true;
    m_searchPage = fromTop ? 0 : std::max(0, m_pageNo - 1);
    m_searchObject = -1;
    SearchText(true);
}

bool TQvrPreview::SearchText(bool first)
{
    Q_UNUSED(first);
    if (!m_engineReport || m_searchText.isEmpty())
        return false;
    const TfrxPreviewPages& pages = m_engineReport->PreviewPages();
    const Qt::CaseSensitivity cs = m_searchCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (int p = std::max(0, m_searchPage); p < pages.Count(); ++p) {
        QList<TfrxView*> views;
        for (TfrxComponent* c : pages.Page(p)->AllObjects())
            if (auto* v = dynamic_cast<TfrxView*>(c); v && v->Visible)
                views.append(v);
        for (int i = p == m_searchPage ? m_searchObject + 1 : 0; i < views.size(); ++i) {
            if (!viewSearchText(views[i]).contains(m_searchText, cs))
                continue;
            m_searchPage = p;
            m_searchObject = i;
            m_searchHit = QRectF(TfrxPreviewPages::ViewOrigin(views[i]), QSizeF(views[i]->Width, views[i]->Height));
            if (p + 1 != m_pageNo)
                SetPageNo(p + 1);
            // Bring the hit into view with 20 pixels to spare below and right.
            const QPoint origin = m_workspace->PageOrigin(p);
            const QRect hit = QRectF(m_searchHit.topLeft() * m_workspace->Zoom() + origin,
                                     m_searchHit.size() * m_workspace->Zoom()).toRect();
            const QRect visible = m_workspace->viewport()->rect();
            if (hit.top() < 0 || hit.bottom() > visible.bottom())
                m_workspace->SetVertPosition(m_workspace->VertPosition() + hit.bottom() - visible.bottom() + 20);
            if (hit.left() < 0 || hit.right() > visible.right())
                m_workspace->SetHorzPosition(m_workspace->HorzPosition() + hit.right() - visible.right() + 20);
            RepaintWorkspaces();
            return true;
        }
        m_searchObject = -1;
    }
    m_searchHit = QRectF();
    RepaintWorkspaces();
    QMessageBox::information(this, QString(), QStringLiteral("Nie znaleziono tekstu."));
    return false;
}

void TQvrPreview::WorkspacePainted()
{
    // An open editor follows its cell when the pages were laid out again.
    if (m_editing && m_editCell && m_editCell->EditControl && !m_placingEditor) {
        m_placingEditor = true;
        m_editCell->SetEditBounds(GetEditOffsetX(), GetEditOffsetY());
        m_placingEditor = false;
    }
}

void TQvrPreview::DrawSearchHit(QPainter& painter)
{
    if (m_searchHit.isNull() || m_searchPage + 1 > GetPageCount())
        return;
    const QPoint origin = m_workspace->PageOrigin(m_searchPage);
    const QRect hit = QRectF(m_searchHit.topLeft() * m_workspace->Zoom() + origin,
                             m_searchHit.size() * m_workspace->Zoom())
                          .toRect()
                          .adjusted(-1, 0, 1, 0);
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.fillRect(hit, Qt::white);
    painter.restore();
}

// ---------------------------------------------------------------- binding

void TQvrPreview::SetQvrReport(TQvrReport* report)
{
    // An editor left open on the old pages would point at freed copies.
    if (m_editing)
        CloseEditor(GetSelectedCell(), true);
    if (m_report && m_report->AutoSaveData)
        m_report->SaveData();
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
    m_detaching = true;
    m_engineReport->SetPreview(nullptr);
    m_detaching = false;
    m_engineReport = nullptr;
    m_searchHit = QRectF();
}

void TQvrPreview::AttachReport()
{
    TQvrReport* report = m_report;
    if (report->AutoLoadData)
        report->LoadData();
    const double zoom = m_zoom;
    m_engineReport = report->EngineReport();
    m_engineReport->SetPreview(this);
    SetZoom(zoom);
    m_engineReport->OnClickObject = [this](TfrxView* object) { ObjectClick(object); };
    m_engineReport->PrepareReport(true);
    SetPageNo(1);
    RecalcAndSyncPages(nullptr);
    update();
    SetPageNo(0);
}

// ---------------------------------------------------------------- editing

TQvrCustomCell* TQvrPreview::PageCell(int pageNo, const QString& name) const
{
    if (!m_engineReport || pageNo < 1 || pageNo > GetPageCount())
        return nullptr;
    for (TQvrCustomCell* c : pageCells(m_engineReport->PreviewPages().Page(pageNo - 1)))
        if (sameName(c->Name(), name))
            return c;
    return nullptr;
}

void TQvrPreview::ObjectClick(TfrxView* object)
{
    if (m_readOnly)
        return;
    if (auto* cell = dynamic_cast<TQvrCustomCell*>(object)) {
        StartEdit(cell, true);
        return;
    }
    CloseEditor(GetSelectedCell(), true);
    update();
    m_workspace->viewport()->update();
}

QWidget* TQvrPreview::GetEditControl(TQvrCustomCell* cell)
{
    QWidget* control = nullptr;
    if (OnGetEditControl)
        OnGetEditControl(cell, control);
    return control;
}

TQvrPreview::EditControlAdapter* TQvrPreview::AdapterFor(QWidget* control)
{
    for (const auto& a : m_adapters)
        if (a->Widget() == control)
            return a.get();
    m_adapters.push_back(std::make_unique<EditControlAdapter>(this, control));
    return m_adapters.back().get();
}

void TQvrPreview::SetEditorHandlers(QWidget* control)
{
    if (control->parentWidget() != this) {
        const bool hidden = control->isHidden();
        control->setParent(this);
        control->setVisible(!hidden);
    }
    control->removeEventFilter(this);
    control->installEventFilter(this);
    for (QWidget* child : control->findChildren<QWidget*>()) {
        child->removeEventFilter(this);
        child->installEventFilter(this);
    }
}

QWidget* TQvrPreview::EditorWidget() const
{
    if (!m_editCell || !m_editCell->EditControl)
        return nullptr;
    return static_cast<EditControlAdapter*>(m_editCell->EditControl)->Widget();
}

int TQvrPreview::GetEditOffsetX() const
{
    return m_workspace->viewport()->mapTo(this, QPoint(0, 0)).x();
}

int TQvrPreview::GetEditOffsetY() const
{
    return -m_workspace->VertPosition();
}

void TQvrPreview::StartEdit(TQvrCustomCell* cell, bool open)
{
    if (m_readOnly || !cell)
        return;
    CloseEditor(GetSelectedCell(), true);
    if (cell->CellType == etEditable && open) {
        if (QWidget* control = GetEditControl(cell)) {
            control->hide();
            SetEditorHandlers(control);
            cell->EditControl = AdapterFor(control);
            if (cell->CanEdit) {
                m_startingEdit = true;
                SelectCell(cell);
                // A cell on several pages is edited where it was clicked.
                const int page = PageOfCell(cell);
                if (page > 0)
                    ScrollCellIntoView(page, cell);
                m_startingEdit = false;
            }
            // The cell's place comes from its last drawing: draw it alone
            // where the view stands now.
            PlaceCell(cell);
            cell->SetEditBounds(GetEditOffsetX(), GetEditOffsetY());
            m_editCell = cell;
            cell->Editing = true;
            m_editing = true;
        } else if (cell->ValueKind == 1) {
            cell->SetValueAsBoolean(!cell->GetValueAsBoolean());
            if (cell->CanEdit)
                SelectCell(cell);
            CommitCellValue(cell);
            RefreshReport();
        }
    }
    update();
    m_workspace->viewport()->update();
    // Drawing the cell would show and focus its editor; it is shown at once so
    // that typed keys reach it before the next painting.
    if (m_editing && isVisible() && m_editCell && m_editCell->EditControl && !m_editCell->EditControl->IsVisible()) {
        m_editCell->EditControl->Show();
        if (m_editCell->EditControl->CanFocus())
            m_editCell->EditControl->SetFocus();
    }
}

void TQvrPreview::PlaceCell(TQvrCustomCell* cell)
{
    const int page = PageOfCell(cell);
    if (page < 1)
        return;
    const QPoint origin = m_workspace->PageOrigin(page - 1);
    const double zoom = m_workspace->Zoom();
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    const bool editing = cell->Editing;
    cell->Editing = false;
    cell->Draw(painter, TfrxDrawArgs{ zoom, zoom, double(origin.x()), double(origin.y()) },
               TfrxPreviewPages::ViewOrigin(cell));
    cell->Editing = editing;
}

int TQvrPreview::PageOfCell(const TQvrCustomCell* cell) const
{
    if (!m_engineReport || !cell)
        return 0;
    const TfrxPreviewPages& pages = m_engineReport->PreviewPages();
    const TfrxPage* page = cell->Page();
    for (int i = 0; i < pages.Count(); ++i)
        if (pages.Page(i) == page)
            return i + 1;
    return 0;
}

void TQvrPreview::CloseEditor(TQvrCustomCell* cell, bool commit)
{
    // A cell standing on several pages is edited on one of them.
    if (cell && m_editCell && cell != m_editCell && sameName(cell->Name(), m_editCell->Name()))
        cell = m_editCell;
    if (cell && cell->EditControl && cell->EditControl->IsVisible()) {
        m_closingEditor = true;
        try {
            if (QWidget* w = static_cast<EditControlAdapter*>(cell->EditControl)->Widget()) {
                if (w->isAncestorOf(QApplication::focusWidget()) || w == QApplication::focusWidget())
                    setFocus(Qt::OtherFocusReason);
                w->hide();
            }
        } catch (...) {
        }
        m_closingEditor = false;
        if (commit)
            CommitCellValue(cell);
    }
    if (cell)
        cell->Editing = false;
    if (cell == m_editCell || !cell)
        m_editCell = nullptr;
    m_editing = false;
    if (focusPolicy() != Qt::NoFocus && isVisible() && isEnabled())
        setFocus(Qt::OtherFocusReason);
}

void TQvrPreview::CommitCellValue(TQvrCustomCell* cell)
{
    if (!cell)
        return;
    if (OnSetCellValue)
        OnSetCellValue(cell);
    if (m_report && m_report->OnCalcSingleCell)
        m_report->OnCalcSingleCell(m_report, cell);
    StoreCellValue(cell);
}

void TQvrPreview::StoreCellValue(TQvrCustomCell* copy)
{
    if (!copy || !m_engineReport)
        return;
    auto* target = dynamic_cast<TQvrCustomCell*>(m_engineReport->FindObject(copy->Name()));
    if (!target)
        return;
    const int kind = target->ValueKind;
    copyCellValue(copy, target, kind);
    if (kind == 1 && copy->GetValueAsBoolean()) {
        auto* box = dynamic_cast<TQvrCheckBox*>(target);
        if (box && box->RadioGroup != 0) {
            for (TQvrCustomCell* c : m_report ? m_report->CellList() : QList<TQvrCustomCell*>()) {
                auto* other = dynamic_cast<TQvrCheckBox*>(c);
                if (!other || other == box || other->RadioGroup != box->RadioGroup || !other->CellValue)
                    continue;
                other->SetValueAsBoolean(false);
                m_report->DoSaveCell(other);
            }
            target->Modified = copy->Modified;
        }
    }
    target->CellValueExt = copy->CellValueExt;
    if (kind != 0)
        RecalcAndSyncPages(target);
    m_workspace->viewport()->update();
}

void TQvrPreview::RecalcAndSyncPages(TQvrCustomCell* cell)
{
    if (!m_report)
        return;
    m_report->Calculate(cell);
    if (!m_engineReport)
        return;
    // The copies of every name on every page, gathered once.
    QHash<QString, QList<TQvrCustomCell*>> copies;
    const TfrxPreviewPages& pages = m_engineReport->PreviewPages();
    for (int p = 0; p < pages.Count(); ++p)
        for (TQvrCustomCell* c : pageCells(pages.Page(p)))
            copies[c->Name()].append(c);
    if (copies.isEmpty())
        return;
    for (TQvrCustomCell* t : m_report->CellList()) {
        // A name given to two template cells is one value: the first cell's,
        // which is the one found by name.
        auto* primary = dynamic_cast<TQvrCustomCell*>(m_engineReport->FindObject(t->Name()));
        if (primary && primary != t) {
            copyCellValue(primary, t, t->ValueKind);
            continue;
        }
        const auto it = copies.constFind(t->Name());
        if (it == copies.constEnd())
            continue;
        for (TQvrCustomCell* c : *it) {
            c->Printable = t->Printable;
            c->Visible = t->Visible;
            if (m_report->OnCheckCellState)
                m_report->OnCheckCellState(m_report, t);
            copyCellValue(t, c, c->ValueKind);
            c->CellValueExt = t->CellValueExt;
            c->SetStateIndex(t->StateIndex);
        }
    }
    m_workspace->viewport()->update();
}

void TQvrPreview::ScrollCellIntoView(int pageNo, TQvrCustomCell* copy)
{
    const double zoom = m_workspace->Zoom() > 0 ? m_workspace->Zoom() : 1;
    const double h = copy->Height;
    const double t = copy->CellPageTop();
    // The visible height in page units.
    const double v = m_workspace->viewport()->height() / zoom;
    if (pageNo != m_pageNo) {
        SetPageNo(pageNo);
        const double o = m_workspace->PositionInPage();
        if (v + o < t + h + 16)
            m_workspace->ScrollToPagePosition(pageNo, t + h + 16 - v);
        return;
    }
    const double o = m_workspace->PositionInPage();
    if (v + o < t + h + 16)
        m_workspace->ScrollToPagePosition(m_pageNo, std::max(o + h + 1, t + h + 16 - v));
    else if (t < o)
        m_workspace->ScrollToPagePosition(m_pageNo, t - 1);
}

void TQvrPreview::MarkCopies(const QString& name, bool scroll)
{
    if (!m_engineReport)
        return;
    const TfrxPreviewPages& pages = m_engineReport->PreviewPages();
    for (int p = 1; p <= pages.Count(); ++p) {
        for (TQvrCustomCell* c : pageCells(pages.Page(p - 1))) {
            if (!c->CanEdit || !c->Visible)
                continue;
            c->Marked = c->Name() == name;
            if (!c->Marked)
                continue;
            if (scroll)
                ScrollCellIntoView(p, c);
            else if (p != m_pageNo)
                SetPageNo(p);
            LoadCellDescription(c);
            if (m_report)
                m_report->DoCellSelect(c);
        }
    }
    m_workspace->viewport()->update();
}

void TQvrPreview::SelectCell(TQvrCustomCell* cell)
{
    if (cell && GetPageCount() > 0)
        MarkCopies(cell->Name(), true);
}

void TQvrPreview::MarkCellByName(const QString& name)
{
    if (!name.isEmpty())
        MarkCopies(name, false);
}

TQvrCustomCell* TQvrPreview::FindMarked(bool editableOnly) const
{
    if (!m_engineReport)
        return nullptr;
    const TfrxPreviewPages& pages = m_engineReport->PreviewPages();
    for (int p = pages.Count() - 1; p >= 0; --p)
        for (TQvrCustomCell* c : pageCells(pages.Page(p)))
            if (c->Marked && (!editableOnly || c->CellType == etEditable))
                return c;
    return nullptr;
}

TQvrCustomCell* TQvrPreview::GetSelectedCell() const
{
    return FindMarked(false);
}

QString TQvrPreview::GetSelectedCellName() const
{
    const TQvrCustomCell* c = FindMarked(true);
    return c ? c->Name() : QString();
}

bool TQvrPreview::SelectNextCell(bool forward, bool open)
{
    if (m_readOnly || !m_engineReport || GetPageCount() == 0)
        return false;
    const TfrxPreviewPages& pages = m_engineReport->PreviewPages();
    auto candidates = [&](int p) {
        QList<TQvrCustomCell*> list;
        for (TQvrCustomCell* c : CollectCells(pages.Page(p)->AllObjects(), QvrCellTypeBit(etEditable), true))
            if (c->CanEdit && c->Visible)
                list.append(c);
        return list;
    };
    TQvrCustomCell* selected = GetSelectedCell();
    TQvrCustomCell* next = nullptr;
    if (!selected) {
        for (int p = 0; p < pages.Count() && !next; ++p) {
            const auto list = candidates(p);
            if (!list.isEmpty())
                next = list.first();
        }
        if (next)
            SelectCell(next);
        m_workspace->viewport()->update();
        return next != nullptr;
    }
    const int order = selected->TabOrder;
    if (forward) {
        for (int p = 0; p < pages.Count() && !next; ++p)
            for (TQvrCustomCell* c : candidates(p))
                if (c->TabOrder > order) {
                    next = c;
                    break;
                }
    } else {
        for (int p = pages.Count() - 1; p >= 0 && !next; --p) {
            const auto list = candidates(p);
            for (auto it = list.rbegin(); it != list.rend(); ++it)
                if ((*it)->TabOrder < order) {
                    next = *it;
                    break;
                }
        }
    }
    if (next) {
        SelectCell(next);
        if (open)
            StartEdit(next, true);
    }
    m_workspace->viewport()->update();
    return next != nullptr;
}

void TQvrPreview::KeyOnSelectedCell(int key)
{
    if (m_readOnly)
        return;
    TQvrCustomCell* cell = GetSelectedCell();
    if (!cell)
        return;
    const bool enterOrSpace = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    if (!enterOrSpace || cell->CellType != etEditable)
        return;
    if (cell->ValueKind == 1) {
        cell->SetValueAsBoolean(!cell->GetValueAsBoolean());
        CommitCellValue(cell);
        RefreshReport();
    } else {
        StartEdit(cell, true);
    }
    m_workspace->viewport()->update();
}

void TQvrPreview::EditorExit()
{
    if (m_readOnly || !m_editing || m_closingEditor)
        return;
    CloseEditor(GetSelectedCell(), true);
    m_workspace->viewport()->update();
}

void TQvrPreview::EditorKeyPress(QChar& key, bool shift)
{
    if (m_readOnly)
        return;
    if (key == QLatin1Char('\t')) {
        CloseEditor(GetSelectedCell(), true);
        SelectNextCell(!shift, true);
    } else if (key == QLatin1Char('\r')) {
        // Enter stores the value and leaves the selection where it is; Tab moves on.
        CloseEditor(GetSelectedCell(), true);
    } else if (key == QChar(0x1b)) {
        CloseEditor(GetSelectedCell(), false);
    }
    if (OnKeyPressControl)
        OnKeyPressControl(GetSelectedCell(), key);
}

bool TQvrPreview::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* editor = EditorWidget();
    auto* w = qobject_cast<QWidget*>(watched);
    const bool inEditor = editor && w && (w == editor || editor->isAncestorOf(w));
    if (!inEditor || !m_editing)
        return QFrame::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (m_replayingKey)
            return false;
        QChar key;
        bool shift = ke->modifiers() & Qt::ShiftModifier;
        switch (ke->key()) {
        case Qt::Key_Tab: key = QLatin1Char('\t'); break;
        case Qt::Key_Backtab: key = QLatin1Char('\t'); shift = true; break;
        case Qt::Key_Return:
        case Qt::Key_Enter: key = QLatin1Char('\r'); break;
        case Qt::Key_Escape: key = QChar(0x1b); break;
        default:
            if (ke->text().isEmpty())
                return false;
            key = ke->text().at(0);
        }
        const QChar typed = key;
        const bool control = typed == QLatin1Char('\t') || typed == QLatin1Char('\r') || typed == QChar(0x1b);
        EditorKeyPress(key, shift);
        if (control)
            return true;
        if (key.isNull())
            return true;
        if (key != typed) {
            // The host replaced the character: the editor gets the new one.
            QKeyEvent replaced(QEvent::KeyPress, 0, ke->modifiers(), QString(key));
            m_replayingKey = true;
            QCoreApplication::sendEvent(watched, &replaced);
            m_replayingKey = false;
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            return false;
        QWidget* now = QApplication::focusWidget();
        if (now && (now == editor || editor->isAncestorOf(now)))
            return false;
        EditorExit();
    }
    return QFrame::eventFilter(watched, event);
}

// ---------------------------------------------------------------- message panel

void TQvrPreview::SetShowMessages(bool show)
{
    m_showMessages = show;
    AlignControls();
}

void TQvrPreview::SetShowCellDescription(bool show)
{
    m_showCellDescription = show;
    AlignControls();
}

void TQvrPreview::SetMessageHeight(int height)
{
    m_messageHeight = std::max(0, height);
    AlignControls();
    if (GetPageCount() > 0)
        RelayoutPages();
}

bool TQvrPreview::GetGroupMessages() const
{
    return m_messages->GroupView();
}

void TQvrPreview::SetGroupMessages(bool group)
{
    m_messages->SetGroupView(group);
}

void TQvrPreview::ClearMessages()
{
    m_messages->ClearMessages();
    m_messageObjects.clear();
}

void TQvrPreview::AddMessage(int kind, const QString& caption, const QString& text, const QString& cellName,
                             TQvrReport* report)
{
    m_messageObjects.push_back(std::make_unique<TQvrMessageObject>(cellName, report));
    m_messages->AddMessage(kind, caption, text, m_messageObjects.back().get());
}

int TQvrPreview::CountMessages(std::initializer_list<int> kinds) const
{
    int n = 0;
    for (int i = 0; i < m_messages->RowCount(); ++i)
        if (std::find(kinds.begin(), kinds.end(), TTorvanMessagesList::RowKind(m_messages->Row(i))) != kinds.end())
            ++n;
    return n;
}

void TQvrPreview::MessageDblClick(QTreeWidgetItem* row)
{
    auto* message = dynamic_cast<TQvrMessageObject*>(TTorvanMessagesList::RowData(row));
    if (!message)
        return;
    // Copied: the host may clear the messages while it switches forms.
    const QString cellName = message->CellName;
    if (OnMessageDblClick)
        OnMessageDblClick(this, message->Report, cellName);
    if (cellName.isEmpty() || !m_engineReport || GetPageCount() == 0)
        return;
    const TfrxPreviewPages& pages = m_engineReport->PreviewPages();
    for (int p = 1; p <= pages.Count(); ++p) {
        for (TQvrCustomCell* c : pageCells(pages.Page(p - 1))) {
            if (!c->Visible || !sameName(c->Name(), cellName))
                continue;
            ScrollCellIntoView(p, c);
            LoadCellDescription(c);
            if (m_report)
                m_report->DoCellSelect(c);
            break;
        }
    }
    m_workspace->viewport()->update();
}

void TQvrPreview::LoadCellDescription(TQvrCustomCell* cell)
{
    m_description->clear();
    if (!cell)
        return;
    const QString text = cell->CellDescription.join(QStringLiteral("\r\n"));
    if (text.trimmed().isEmpty())
        return;
    if (text.trimmed().startsWith(QLatin1String("{\\rtf"))) {
        // Descriptions written as RTF: shown through the engine's reader of rich text.
        TfrxRichView reader;
        reader.RichData = QString::fromLatin1(text.toUtf8().toHex());
        m_description->setPlainText(reader.PlainText());
    } else if (Qt::mightBeRichText(text)) {
        m_description->setHtml(text);
    } else {
        m_description->setPlainText(cell->CellDescription.join(QLatin1Char('\n')));
    }
}
