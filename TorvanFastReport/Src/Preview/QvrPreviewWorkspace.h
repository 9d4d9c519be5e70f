#pragma once
// A scrollable area that shows prepared pages at its zoom: the form editor's
// main workspace or its strip of thumbnails. It paints the pages in rows with
// a frame around the current one, scrolls, and hands clicks, the wheel and
// keys to the form editor it belongs to.
#include "frxClass.h"
#include "frxPageList.h"

#include <QAbstractScrollArea>
#include <QColor>

class TQvrPreview;

class TQvrPreviewWorkspace : public QAbstractScrollArea {
    Q_OBJECT
public:
    TQvrPreviewWorkspace(TQvrPreview* preview, bool thumbnail);

    QColor ActiveFrameColor = QColor(32, 64, 128);
    QColor BackColor = QColor(128, 128, 128);
    QColor FrameColor = QColor(Qt::black);

    bool IsThumbnail() const { return m_thumbnail; }
    double Zoom() const { return m_zoom; }
    void SetZoom(double zoom) { m_zoom = zoom; }
    bool Locked() const { return m_locked; }
    void SetLocked(bool locked) { m_locked = locked; }
    TfrxPreviewPages* PreviewPages() const { return m_previewPages; }
    void SetPreviewPages(TfrxPreviewPages* pages) { m_previewPages = pages; }
    const TfrxPageList& PageList() const { return m_pageList; }
    // 1-based; the page the frame is drawn around.
    int PageNo() const { return m_pageNo; }
    void SetPageNo(int n) { m_pageNo = n; }

    void ScrollToPage(int n);
    // Offsets are in page units (pixels at zoom 1) below the page's top margin.
    void ScrollToPagePosition(int n, double offset);
    int PositionInPage() const;
    void UpdateScrollRanges();
    void AppendPage(double width, double height);
    void LayoutRows(int clientWidth);
    void ClearPageList();

    int HorzPosition() const;
    int VertPosition() const;
    void SetHorzPosition(int x);
    void SetVertPosition(int y);
    // The page (0-based) whose rectangle holds a point of the viewport, or -1.
    int PageAtViewportPoint(const QPoint& point) const;
    // The top-left corner of page `index` (0-based) in viewport pixels.
    QPoint PageOrigin(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TfrxView* ObjectAtViewportPoint(const QPoint& point) const;
    TQvrPreview* m_preview;
    bool m_thumbnail;
    double m_zoom = 1;
    bool m_locked = false;
    int m_pageNo = 1;
    TfrxPreviewPages* m_previewPages = nullptr;
    TfrxPageList m_pageList;
    bool m_dragging = false;
    bool m_dragged = false;
    QPoint m_lastMouse;
    qint64 m_lastClickTime = 0;
};
