#pragma once
// The form editor: one control that shows the prepared pages of one form report
// as images of the official form, with the outline of pages and sections, an
// optional strip of page thumbnails, zoom, scrolling and page navigation, in-place
// editing of the cells on the page, and the bottom panel with the selected
// cell's description and the list of messages about the set.
#include "QvrReport.h"
#include "TorvanMessagesList.h"
#include "frxClass.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QFrame>
#include <QHash>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPainter;
class QMenu;
class QPushButton;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TQvrPreview;

// One page's place in a workspace's virtual area, in workspace pixels.
struct TfrxPageItem {
    int Height = 0;
    int Width = 0;
    int OffsetX = 0;
    int OffsetY = 0;
};

// The pages of a workspace laid out in centred rows.
class TfrxPageList {
public:
    QList<TfrxPageItem> Items;
    int MaxWidth = 0; // the width of the widest row

    int Count() const { return int(Items.size()); }
    void Clear();
    void AppendPage(double width, double height, double zoom);
    void LayoutRows(int clientWidth);
    // The page at a vertical position (x = 0), or the one whose rectangle
    // holds the point; -1 before the first page.
    int PageAtPosition(int y, int x = 0) const;
    QRect PageRect(int index, int clientWidth, double zoom, bool rightToLeft = false) const;
    QSize ExtentOfPages() const;
};

// A scrollable area that shows the prepared pages at its zoom: the view's main
// workspace or its strip of thumbnails.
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
    // Set while the current page changes because the workspace scrolled.
    bool PageChangeFromScroll = false;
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

// The data of one message row: the form and the cell it is about.
class TQvrMessageObject : public TTorvanMessageData {
public:
    TQvrMessageObject(const QString& cellName, TQvrReport* report) : CellName(cellName), Report(report) {}
    QString CellName;
    TQvrReport* Report = nullptr; // not owned
};

using TQvrPageChangedEvent = std::function<void(TQvrPreview* sender, int pageNo)>;
using TQvrNotifyEvent = std::function<void(TQvrPreview* sender)>;
using TQvrMouseEvent = std::function<void(TQvrPreview* sender, QMouseEvent* event)>;
// The host gives the widget that edits the cell, or leaves it empty for none.
using TQvrGetEditControlEvent = std::function<void(TQvrCustomCell* cell, QWidget*& control)>;
// The host writes the open editor's value into the cell with its typed setters.
using TQvrSetCellValueEvent = std::function<void(TQvrCustomCell* cell)>;
// A character typed into the open editor; the host may replace it or drop it (0).
using TQvrKeyPressControlEvent = std::function<void(TQvrCustomCell* cell, QChar& key)>;
using TQvrMessageDblClickEvent = std::function<void(TQvrPreview* sender, TQvrReport* report, const QString& cellName)>;

enum TQvrZoomMode { zmDefault = 0, zmWholePage = 1, zmPageWidth = 2 };
enum TQvrBorderStyle { bsNone = 0, bsSingle = 1 };

class TQvrPreview : public QFrame, public TfrxCustomPreview {
    Q_OBJECT
public:
    explicit TQvrPreview(QWidget* parent = nullptr);
    ~TQvrPreview() override;

    // ------------------------------------------------------------ view, pages and zoom
    QColor ActiveFrameColor() const { return m_activeFrameColor; }
    void SetActiveFrameColor(const QColor& c);
    QColor BackColor() const { return m_backColor; }
    void SetBackColor(const QColor& c);
    QColor FrameColor() const { return m_frameColor; }
    void SetFrameColor(const QColor& c);
    QColor OutlineColor() const { return m_outlineColor; }
    void SetOutlineColor(const QColor& c);
    bool OutlineVisible() const { return m_outlineVisible; }
    void SetOutlineVisible(bool visible);
    int OutlineWidth() const { return m_outlineWidth; }
    void SetOutlineWidth(int width);
    bool ThumbnailVisible() const { return m_thumbnailVisible; }
    void SetThumbnailVisible(bool visible);
    TQvrBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TQvrBorderStyle style);
    bool UseReportHints = true;

    TQvrPageChangedEvent OnPageChanged;
    TQvrMouseEvent OnClick;
    TQvrNotifyEvent OnDblClick;
    TQvrMouseEvent OnMouseDown;

    int PageNo() const { return m_pageNo; }
    void SetPageNo(int n);
    void FirstPage() { SetPageNo(1); }
    void NextPage() { SetPageNo(m_pageNo + 1); }
    void PriorPage() { SetPageNo(m_pageNo - 1); }
    void LastPage() { SetPageNo(GetPageCount()); }
    int GetPageCount() const;

    double Zoom() const { return m_zoom; }
    void SetZoom(double zoom);
    int ZoomMode() const { return m_zoomMode; }
    void SetZoomMode(int mode);

    void DoMouseWheel(int delta, bool horizontal, bool zoom);
    void RelayoutPages();
    void RebuildOutline();
    void ClearPreview();

    TQvrPreviewWorkspace* Workspace() const { return m_workspace; }
    TQvrPreviewWorkspace* ThumbnailWorkspace() const { return m_thumbnails; }
    QTreeWidget* Outline() const { return m_outline; }

    // The engine's preview operations.
    void Init() override;
    void Lock() override;
    void Unlock() override;
    void RefreshReport() override;
    void ProgressStart() override;
    void Progress(int pageNo) override;
    void ProgressStop() override;
    void ReportDestroyed() override;

    // ------------------------------------------------------------ binding and editing
    TQvrReport* QvrReport() const { return m_report; }
    void SetQvrReport(TQvrReport* report);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }

    TQvrGetEditControlEvent OnGetEditControl;
    TQvrSetCellValueEvent OnSetCellValue;
    TQvrKeyPressControlEvent OnKeyPressControl;

    void ObjectClick(TfrxView* object);
    void StartEdit(TQvrCustomCell* cell, bool open);
    void CloseEditor(TQvrCustomCell* cell, bool commit);
    void CommitCellValue(TQvrCustomCell* cell);
    void StoreCellValue(TQvrCustomCell* copy);
    void RecalcAndSyncPages(TQvrCustomCell* cell);
    void SelectCell(TQvrCustomCell* cell);
    void MarkCellByName(const QString& name);
    TQvrCustomCell* GetSelectedCell() const;
    QString GetSelectedCellName() const;
    bool SelectNextCell(bool forward, bool open);
    void KeyOnSelectedCell(int key);
    void EditorExit();
    // Key codes: '\t' Tab (Shift held for back-tab), '\r' Enter, 0x1b Esc, or
    // the typed character; a handler may set it to 0 to drop it.
    void EditorKeyPress(QChar& key, bool shift = false);
    QWidget* GetEditControl(TQvrCustomCell* cell);
    int GetEditOffsetX() const;
    int GetEditOffsetY() const;
    bool Editing() const { return m_editing; }
    // The widget of the open editor, or nullptr.
    QWidget* EditorWidget() const;

    // ------------------------------------------------------------ message panel
    bool ShowMessages() const { return m_showMessages; }
    void SetShowMessages(bool show);
    bool ShowCellDescription() const { return m_showCellDescription; }
    void SetShowCellDescription(bool show);
    int GetMessageHeight() const { return m_messageHeight; }
    void SetMessageHeight(int height);
    bool GetGroupMessages() const;
    void SetGroupMessages(bool group);
    TQvrMessageDblClickEvent OnMessageDblClick;

    void ClearMessages();
    void AddMessage(int kind, const QString& caption, const QString& text, const QString& cellName, TQvrReport* report);
    int CountMessages(std::initializer_list<int> kinds) const;
    void MessageDblClick(QTreeWidgetItem* row);
    void LoadCellDescription(TQvrCustomCell* cell);
    TTorvanMessagesList* Messages() const { return m_messages; }
    QTextEdit* CellDescriptionPane() const { return m_description; }
    QWidget* BottomPanel() const { return m_bottomPanel; }

    // Text search over the prepared pages: from the first or the current page;
    // SearchText goes on after the last hit and tells whether it found one.
    void StartSearch(const QString& text, bool caseSensitive, bool fromTop);
    bool SearchText(bool first);
    // The page (0-based) and rectangle (page pixels at zoom 1) of the last hit.
    int SearchHitPage() const { return m_searchHit.isNull() ? -1 : m_searchPage; }
    QRectF SearchHitRect() const { return m_searchHit; }

    // The page (1-based) a cell copy lies on, 0 for none.
    int PageOfCell(const TQvrCustomCell* cell) const;
    // The copy of a cell on a page (1-based) by name, or nullptr.
    TQvrCustomCell* PageCell(int pageNo, const QString& name) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TQvrPreviewWorkspace;
    void AlignControls();
    void SetWorkspaceColor(QColor TQvrPreviewWorkspace::*member, QColor& field, const QColor& c);
    void ShowLeftPanes(bool outline, bool thumbnails);
    // Marks the editable copies of a name on every page and brings them up.
    void MarkCopies(const QString& name, bool scroll);
    // The first marked copy of the last page that has one.
    TQvrCustomCell* FindMarked(bool editableOnly) const;
    void AttachReport();
    void DetachReport();
    void OutlineClick(QTreeWidgetItem* item);
    void WorkspaceScrolled(TQvrPreviewWorkspace* ws, bool vertical);
    void ScrollCellIntoView(int pageNo, TQvrCustomCell* copy);
    void RepaintWorkspaces();
    void SplitterMoved();
    void AddOutlineItems(QTreeWidgetItem* parent, const QList<TfrxOutlineItem>& items);
    void SetEditorHandlers(QWidget* control);
    void WorkspacePainted();
    // Draws a cell copy alone so that it knows its place in the workspace.
    void PlaceCell(TQvrCustomCell* cell);
    void DrawSearchHit(QPainter& painter);
    void OpenSearch();
    void SavePreparedPages();
    void LoadPreparedPages();
    class EditControlAdapter;
    EditControlAdapter* AdapterFor(QWidget* control);
    TfrxReport* EngineReport() const;

    QTreeWidget* m_outline;
    QMenu* m_outlineMenu;
    TQvrPreviewWorkspace* m_thumbnails;
    QWidget* m_leftSplitter;
    TQvrPreviewWorkspace* m_workspace;
    QFrame* m_progressPanel;
    QLabel* m_progressLabel;
    QPushButton* m_cancelButton;
    QWidget* m_bottomPanel;
    QTextEdit* m_description;
    TTorvanMessagesList* m_messages;
    QWidget* m_bottomSplitter;

    QColor m_activeFrameColor = QColor(32, 64, 128);
    QColor m_backColor = QColor(128, 128, 128);
    QColor m_frameColor = QColor(Qt::black);
    QColor m_outlineColor;
    bool m_outlineVisible = false;
    int m_outlineWidth = 120;
    bool m_thumbnailVisible = false;
    TQvrBorderStyle m_borderStyle = bsSingle;

    int m_pageNo = 0;
    double m_zoom = 1;
    int m_zoomMode = zmDefault;
    bool m_locked = false;
    bool m_refreshing = false;
    bool m_running = false;
    qint64 m_firstPageTime = 0;
    int m_pageStep = 5;

    TQvrReport* m_report = nullptr;
    TfrxReport* m_engineReport = nullptr;
    bool m_detaching = false;
    bool m_readOnly = true;
    bool m_editing = false;
    bool m_closingEditor = false;
    bool m_settingPage = false;
    bool m_placingEditor = false;
    bool m_replayingKey = false;
    TQvrCustomCell* m_editCell = nullptr; // the page copy whose editor is open
    bool m_startingEdit = false;
    std::vector<std::unique_ptr<EditControlAdapter>> m_adapters;

    bool m_showMessages = false;
    bool m_showCellDescription = false;
    int m_messageHeight = 48;
    std::vector<std::unique_ptr<TQvrMessageObject>> m_messageObjects;

    bool m_searchStarted = false;
    QString m_searchText;
    bool m_searchCaseSensitive = false;
    int m_searchPage = 0;
    int m_searchObject = -1;
    QRectF m_searchHit;
};
