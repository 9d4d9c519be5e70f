#pragma once
// The form editor: one control that shows the prepared pages of one form report
// as images of the official form, with the outline of pages and sections, an
// optional strip of page thumbnails, zoom, scrolling and page navigation, in-place
// editing of the cells on the page, and the bottom panel with the selected
// cell's description and the list of messages about the set.
//
// It composes its parts: the workspaces that paint and scroll the pages
// (TQvrPreviewWorkspace), the edit session that runs in-place editing
// (TQvrEditSession), the text search (TQvrPageSearch), the bottom panel
// (TQvrMessagePanel), and the form report's page synchronisation
// (TQvrPageSync). Its own operations are the ones the rest of the program
// calls; most hand over to the part that does the work.
#include "QvrMessagePanel.h"
#include "QvrPageSearch.h"
#include "QvrPageSync.h"
#include "QvrPreviewWorkspace.h"
#include "QvrReport.h"
#include "frxClass.h"

#include <QColor>
#include <QFrame>
#include <functional>
#include <initializer_list>
#include <memory>

class QLabel;
class QPainter;
class QMenu;
class QPushButton;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TQvrEditSession;
class TQvrPreview;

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
    // Binding another form commits an open editor first and saves the form
    // shown so far (when it saves itself); the new form is loaded, prepared
    // and shown from its first page at the same zoom.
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
    bool Editing() const;
    // The widget of the open editor, or nullptr.
    QWidget* EditorWidget() const;

    // ------------------------------------------------------------ message panel
    bool ShowMessages() const { return m_messagePanel->ShowMessages(); }
    void SetShowMessages(bool show);
    bool ShowCellDescription() const { return m_messagePanel->ShowCellDescription(); }
    void SetShowCellDescription(bool show);
    int GetMessageHeight() const { return m_messageHeight; }
    void SetMessageHeight(int height);
    bool GetGroupMessages() const { return m_messagePanel->GroupMessages(); }
    void SetGroupMessages(bool group) { m_messagePanel->SetGroupMessages(group); }
    TQvrMessageDblClickEvent OnMessageDblClick;

    void ClearMessages() { m_messagePanel->ClearMessages(); }
    void AddMessage(int kind, const QString& caption, const QString& text, const QString& cellName, TQvrReport* report)
    {
        m_messagePanel->AddMessage(kind, caption, text, cellName, report);
    }
    int CountMessages(std::initializer_list<int> kinds) const { return m_messagePanel->CountMessages(kinds); }
    // Tells the host, then brings the message's cell into view and selects it
    // for the description, without marking it for editing.
    void MessageDblClick(QTreeWidgetItem* row);
    void LoadCellDescription(TQvrCustomCell* cell) { m_messagePanel->LoadCellDescription(cell); }
    TTorvanMessagesList* Messages() const { return m_messagePanel->Messages(); }
    QTextEdit* CellDescriptionPane() const { return m_messagePanel->CellDescriptionPane(); }
    QWidget* BottomPanel() const { return m_messagePanel; }

    // Text search over the prepared pages: from the first or the current page;
    // SearchText goes on after the last hit and tells whether it found one.
    void StartSearch(const QString& text, bool caseSensitive, bool fromTop);
    bool SearchText(bool first);
    // The page (0-based) and rectangle (page pixels at zoom 1) of the last hit.
    int SearchHitPage() const { return m_search.HitPage(); }
    QRectF SearchHitRect() const { return m_search.HitRect(); }

    // The prepared pages written to or read from a file (Ctrl+S and Ctrl+O
    // ask for one). A file that cannot be written or read is reported in a
    // warning, and the pages shown stay as they were; the answer tells
    // whether it worked.
    bool SavePreparedPages(const QString& path);
    bool LoadPreparedPages(const QString& path);
    // A warning in a message box over the view.
    void ShowWarning(const QString& text);

    // The page (1-based) a cell copy lies on, 0 for none.
    int PageOfCell(const TQvrCustomCell* cell) const { return PageSync().PageOfCell(cell); }
    // The copy of a cell on a page (1-based) by name, or nullptr.
    TQvrCustomCell* PageCell(int pageNo, const QString& name) const { return PageSync().PageCell(pageNo, name); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class TQvrPreviewWorkspace;
    friend class TQvrEditSession;

    // Who moves whom while the current page changes: the page scrolls the
    // workspaces to it, or a scrolled or clicked workspace sets the page.
    // Either way the other direction must not answer.
    enum class TPageMove { None, ScrollFollowsPage, PageFollowsScroll };
    // What the engine's page preparation is for: the first preparation fills
    // the workspaces page by page, a refresh keeps them as they are.
    enum class TPreparing { None, Preparing, Refreshing };

    void AlignControls();
    // Locks or unlocks the view and its workspaces, nothing more.
    void SetLockedState(bool locked);
    void SetWorkspaceColor(QColor TQvrPreviewWorkspace::*member, QColor& field, const QColor& c);
    void ShowLeftPanes(bool outline, bool thumbnails);
    void AttachReport();
    void DetachReport();
    void OutlineClick(QTreeWidgetItem* item);
    // The workspaces' hooks: scrolling, a page clicked, painting over the pages.
    void WorkspaceScrolled(TQvrPreviewWorkspace* ws, bool vertical);
    void PageFollowsWorkspace(int n);
    void PaintOverPages(QPainter& painter);
    void ScrollCellIntoView(int pageNo, TQvrCustomCell* copy);
    void RepaintWorkspaces();
    void SplitterMoved();
    void AddOutlineItems(QTreeWidgetItem* parent, const QList<TfrxOutlineItem>& items);
    void OpenSearch();
    void SavePreparedPages();
    void LoadPreparedPages();
    TfrxReport* EngineReport() const { return m_engineReport; }
    // The shown form and the pages the view shows.
    TQvrPageSync PageSync() const { return TQvrPageSync(m_report, m_engineReport); }

    QTreeWidget* m_outline;
    QMenu* m_outlineMenu;
    TQvrPreviewWorkspace* m_thumbnails;
    QWidget* m_leftSplitter;
    TQvrPreviewWorkspace* m_workspace;
    QFrame* m_progressPanel;
    QLabel* m_progressLabel;
    QPushButton* m_cancelButton;
    TQvrMessagePanel* m_messagePanel;
    QWidget* m_bottomSplitter;
    std::unique_ptr<TQvrEditSession> m_session;
    TQvrPageSearch m_search;

    QColor m_activeFrameColor = QColor(32, 64, 128);
    QColor m_backColor = QColor(128, 128, 128);
    QColor m_frameColor = QColor(Qt::black);
    QColor m_outlineColor;
    bool m_outlineVisible = false;
    int m_outlineWidth = 120;
    bool m_thumbnailVisible = false;
    TQvrBorderStyle m_borderStyle = bsSingle;
    int m_messageHeight = 48;

    int m_pageNo = 0;
    double m_zoom = 1;
    int m_zoomMode = zmDefault;
    bool m_locked = false;
    TPageMove m_pageMove = TPageMove::None;
    TPreparing m_preparing = TPreparing::None;
    qint64 m_firstPageTime = 0;
    int m_pageStep = 5;

    TQvrReport* m_report = nullptr;
    TfrxReport* m_engineReport = nullptr;
    // Set while the view lets go of its engine report itself, which the
    // engine reports like a report being freed: the form stays bound.
    bool m_detaching = false;
    bool m_readOnly = true;
};
