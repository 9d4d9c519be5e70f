/*
 * Manages one in-place edit on the form view at a time: which cell is edited, which cells are
 * marked as selected, and how keys and focus end an edit. StartEdit closes any open edit, asks the
 * view for the cell's editor widget and wraps it in an adapter. It reparents the widget onto the
 * view and filters its events, then draws the cell once so it can place the editor over it. The
 * event filter turns Tab, Enter and Escape into EditorKeyPress, and a real focus loss into
 * EditorExit; both end in CloseEditor. Committing runs the host's value setter, then the report's
 * single-cell calculation, then the page sync that stores the value in every copy. Selection is
 * the Marked flag on cells of all pages, found again by scanning the pages.
 */
#include "QvrEditSession.h"

#include "QvrPageSync.h"
#include "QvrPreview.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>
#include <algorithm>

// ---------------------------------------------------------------- editor adapter

// The cells' face of the host's editor widget.
class TQvrEditSession::EditControlAdapter : public TQvrEditControl {
public:
    // The widget is held by QPointer, so once the host destroys it every method of the adapter
    // does nothing.
    EditControlAdapter(TQvrPreview& view, QWidget* widget) : m_view(view), m_widget(widget) {}
    QWidget* Widget() const { return m_widget; }

    void SetBounds(int left, int top, int width, int height) override
    {
        if (!m_widget)
            return;
        // Cells know their place in the workspace's viewport; the editor lies
        // on the view, so the viewport's place is added here.
        const QPoint origin = m_view.Workspace()->viewport()->mapTo(&m_view, QPoint(0, 0));
        // Only the vertical offset of the viewport is added. The editor is never smaller than 8 by
        // 8 pixels, so even a tiny cell gets a usable field.
        m_widget->setGeometry(left, top + origin.y(), std::max(8, width), std::max(8, height));
    }
    void SetColor(const QColor& color) override
    {
        if (!m_widget || !color.isValid())
            return;
        QPalette pal = m_widget->palette();
        // Both roles are set: a line edit paints with Base, while the date editor fills its
        // background from Window.
        pal.setColor(QPalette::Base, color);
        pal.setColor(QPalette::Window, color);
        m_widget->setPalette(pal);
    }
    void SetFont(const QFont& font) override
    {
        if (m_widget)
            m_widget->setFont(font);
    }
    // isHidden tells whether the widget was shown, even while the view itself is not on screen.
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
    TQvrPreview& m_view;
    QPointer<QWidget> m_widget;
};

// ---------------------------------------------------------------- session

TQvrEditSession::TQvrEditSession(TQvrPreview& view) : m_view(view) {}

TQvrEditSession::~TQvrEditSession() = default;

const TfrxPreviewPages* TQvrEditSession::Pages() const
{
    // Without an engine report there are no pages, and every method that scans pages stops early.
    TfrxReport* engine = m_view.EngineReport();
    return engine ? &engine->PreviewPages() : nullptr;
}

void TQvrEditSession::RepaintPages()
{
    m_view.Workspace()->viewport()->update();
}

QWidget* TQvrEditSession::EditorWidget() const
{
    if (!m_editCell || !m_editCell->EditControl)
        return nullptr;
    // The cast holds because every EditControl this session gives a cell comes from AdapterFor.
    return static_cast<EditControlAdapter*>(m_editCell->EditControl)->Widget();
}

TQvrEditSession::EditControlAdapter* TQvrEditSession::AdapterFor(QWidget* control)
{
    // One adapter per widget lives as long as the session. Adapters are never removed, so the
    // pointer a cell keeps in EditControl stays valid.
    for (const auto& a : m_adapters)
        if (a->Widget() == control)
            return a.get();
    m_adapters.push_back(std::make_unique<EditControlAdapter>(m_view, control));
    return m_adapters.back().get();
}

void TQvrEditSession::SetEditorHandlers(QWidget* control)
{
    if (control->parentWidget() != &m_view) {
        // setParent hides a widget, so its shown or hidden state is restored afterwards.
        const bool hidden = control->isHidden();
        control->setParent(&m_view);
        control->setVisible(!hidden);
    }
    // Removing the filter before installing it leaves one registration, however often the same
    // editor is reused.
    control->removeEventFilter(this);
    control->installEventFilter(this);
    // Children are filtered too, such as the date editor's tick box and date field, so their keys
    // and focus losses also reach the session.
    for (QWidget* child : control->findChildren<QWidget*>()) {
        child->removeEventFilter(this);
        child->installEventFilter(this);
    }
}

void TQvrEditSession::ObjectClick(TfrxView* object)
{
    if (m_view.ReadOnly())
        return;
    if (auto* cell = dynamic_cast<TQvrCustomCell*>(object)) {
        StartEdit(cell, true);
        return;
    }
    // A click outside any cell commits and closes the open edit and leaves the selection as found.
    CloseEditor(GetSelectedCell(), true);
    m_view.update();
    RepaintPages();
}

void TQvrEditSession::StartEdit(TQvrCustomCell* cell, bool open)
{
    if (m_view.ReadOnly() || !cell)
        return;
    CloseEditor(GetSelectedCell(), true);
    if (cell->CellType == etEditable && open) {
        if (QWidget* control = m_view.GetEditControl(cell)) {
            // The state is Opening while the editor is being set up. It becomes Open only after
            // m_editCell is set, at the end of this branch.
            m_state = TState::Opening;
            // The editor stays hidden until the cell has been placed, so it never flashes at a
            // stale position.
            control->hide();
            SetEditorHandlers(control);
            cell->EditControl = AdapterFor(control);
            if (cell->CanEdit) {
                SelectCell(cell);
                // A cell on several pages is edited on the copy clicked.
                const int page = m_view.PageOfCell(cell);
                if (page > 0)
                    m_view.ScrollCellIntoView(page, cell);
            }
            // The cell's place comes from its last drawing: draw it alone
            // where the view stands now.
            PlaceCell(cell);
            cell->SetEditBounds(m_view.GetEditOffsetX(), m_view.GetEditOffsetY());
            m_editCell = cell;
            cell->Editing = true;
            m_state = TState::Open;
        } else if (cell->ValueKind == TQvrValueKind::CheckBox) {
            cell->SetValueAsBoolean(!cell->GetValueAsBoolean());
            if (cell->CanEdit)
                SelectCell(cell);
            CommitCellValue(cell);
            m_view.RefreshReport();
        }
    }
    m_view.update();
    RepaintPages();
    // Drawing the cell would show and focus its editor; it is shown at once so
    // that typed keys reach it before the next painting.
    if (IsOpen() && m_view.isVisible() && m_editCell && m_editCell->EditControl
        && !m_editCell->EditControl->IsVisible()) {
        m_editCell->EditControl->Show();
        if (m_editCell->EditControl->CanFocus())
            m_editCell->EditControl->SetFocus();
    }
}

void TQvrEditSession::PlaceCell(TQvrCustomCell* cell)
{
    const int page = m_view.PageOfCell(cell);
    // PageOfCell is 1-based, and a result below 1 means the cell is on no page, so it is not
    // placed.
    if (page < 1)
        return;
    TQvrPreviewWorkspace* workspace = m_view.Workspace();
    const QPoint origin = workspace->PageOrigin(page - 1);
    const double zoom = workspace->Zoom();
    // The one-pixel image only gives the painter a target. The drawing is done so the cell
    // computes its bounds at the current zoom and page origin.
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    const bool editing = cell->Editing;
    // Editing is cleared for the drawing and restored afterwards, so the draw only computes the
    // cell's bounds while the editor stays hidden.
    cell->Editing = false;
    cell->Draw(painter, TfrxDrawArgs{ zoom, zoom, double(origin.x()), double(origin.y()) },
               TfrxPreviewPages::ViewOrigin(cell));
    cell->Editing = editing;
}

void TQvrEditSession::FollowCell()
{
    // This re-applies the edit bounds from the view's current offsets, keeping the editor over the
    // cell while the view moves.
    if (IsOpen() && m_editCell && m_editCell->EditControl)
        m_editCell->SetEditBounds(m_view.GetEditOffsetX(), m_view.GetEditOffsetY());
}

void TQvrEditSession::CloseEditor(TQvrCustomCell* cell, bool commit)
{
    // A cell standing on several pages is edited on one of them.
    if (cell && m_editCell && cell != m_editCell && TQvrPageSync::SameName(cell->Name(), m_editCell->Name()))
        cell = m_editCell;
    if (cell && cell->EditControl && cell->EditControl->IsVisible()) {
        // Hiding the editor moves the focus away from it; the focus-out that
        // follows finds the session closing and stores nothing twice.
        m_state = TState::Closing;
        if (QWidget* w = static_cast<EditControlAdapter*>(cell->EditControl)->Widget()) {
            // When the focus is in the editor it goes to the view first, so hiding the editor does
            // not pass the focus to some other widget of the window.
            if (w->isAncestorOf(QApplication::focusWidget()) || w == QApplication::focusWidget())
                m_view.setFocus(Qt::OtherFocusReason);
            w->hide();
        }
        if (commit)
            CommitCellValue(cell);
    }
    if (cell)
        cell->Editing = false;
    // A null cell, or the edited one, ends the edit. Closing any other cell keeps m_editCell.
    if (cell == m_editCell || !cell)
        m_editCell = nullptr;
    m_state = TState::Closed;
    if (m_view.focusPolicy() != Qt::NoFocus && m_view.isVisible() && m_view.isEnabled())
        m_view.setFocus(Qt::OtherFocusReason);
}

void TQvrEditSession::Abandon()
{
    // This hides the editor without committing and leaves the cell's Editing flag as it is. It is
    // for dropping an edit whose value must not be stored.
    if (IsOpen()) {
        m_state = TState::Closing;
        if (QWidget* w = EditorWidget())
            w->hide();
        m_state = TState::Closed;
    }
    m_editCell = nullptr;
}

void TQvrEditSession::CommitCellValue(TQvrCustomCell* cell)
{
    if (!cell)
        return;
    // The host first writes the editor's value into this copy. The report then recalculates from
    // that cell, and only then is the value spread to the other copies and drawn.
    if (m_view.OnSetCellValue)
        m_view.OnSetCellValue(cell);
    TQvrReport* report = m_view.QvrReport();
    if (report && report->OnCalcSingleCell)
        report->OnCalcSingleCell(report, cell);
    StoreCellValue(cell);
}

void TQvrEditSession::StoreCellValue(TQvrCustomCell* copy)
{
    m_view.PageSync().Store(copy);
    RepaintPages();
}

// ---------------------------------------------------------------- selection

void TQvrEditSession::MarkCopies(const QString& name, bool scroll)
{
    const TfrxPreviewPages* pages = Pages();
    if (!pages)
        return;
    TQvrReport* report = m_view.QvrReport();
    // Page numbers for the view are 1-based and the page list is 0-based, hence p - 1.
    for (int p = 1; p <= pages->Count(); ++p) {
        for (TQvrCustomCell* c : TQvrPageSync::PageCells(pages->Page(p - 1))) {
            if (!c->CanEdit || !c->Visible)
                continue;
            // Every editable, visible cell of the name is marked on every page, and every other
            // such cell is unmarked, so one name is selected at a time.
            c->Marked = c->Name() == name;
            if (!c->Marked)
                continue;
            // With scroll, each marked copy in turn is scrolled into view, so the copy on the last
            // page ends up shown. Without scroll, only the view's page number is moved.
            if (scroll)
                m_view.ScrollCellIntoView(p, c);
            else if (p != m_view.PageNo())
                m_view.SetPageNo(p);
            m_view.LoadCellDescription(c);
            if (report)
                report->DoCellSelect(c);
        }
    }
    RepaintPages();
}

void TQvrEditSession::SelectCell(TQvrCustomCell* cell)
{
    if (cell && m_view.GetPageCount() > 0)
        MarkCopies(cell->Name(), true);
}

void TQvrEditSession::MarkCellByName(const QString& name)
{
    if (!name.isEmpty())
        MarkCopies(name, false);
}

TQvrCustomCell* TQvrEditSession::FindMarked(bool editableOnly) const
{
    const TfrxPreviewPages* pages = Pages();
    if (!pages)
        return nullptr;
    // The scan runs from the last page backwards, so with several marked copies the one on the
    // highest page is returned.
    for (int p = pages->Count() - 1; p >= 0; --p)
        for (TQvrCustomCell* c : TQvrPageSync::PageCells(pages->Page(p)))
            if (c->Marked && (!editableOnly || c->CellType == etEditable))
                return c;
    return nullptr;
}

TQvrCustomCell* TQvrEditSession::GetSelectedCell() const
{
    return FindMarked(false);
}

QString TQvrEditSession::GetSelectedCellName() const
{
    // Only an editable marked cell gives a name; a marked cell of another type gives an empty
    // name.
    const TQvrCustomCell* c = FindMarked(true);
    return c ? c->Name() : QString();
}

bool TQvrEditSession::SelectNextCell(bool forward, bool open)
{
    const TfrxPreviewPages* pages = Pages();
    if (m_view.ReadOnly() || !pages || m_view.GetPageCount() == 0)
        return false;
    auto candidates = [&](int p) {
        QList<TQvrCustomCell*> list;
        // Candidates are taken in the order CollectCells returns them for each page, limited to
        // editable cells that can be edited and are visible.
        for (TQvrCustomCell* c : CollectCells(pages->Page(p)->AllObjects(), QvrCellTypeBit(etEditable), true))
            if (c->CanEdit && c->Visible)
                list.append(c);
        return list;
    };
    TQvrCustomCell* selected = GetSelectedCell();
    TQvrCustomCell* next = nullptr;
    if (!selected) {
        // Without a selection the first cell is selected, without an editor.
        for (int p = 0; p < pages->Count() && !next; ++p) {
            const auto list = candidates(p);
            if (!list.isEmpty())
                next = list.first();
        }
        if (next)
            SelectCell(next);
        RepaintPages();
        return next != nullptr;
    }
    // Going forward, the first candidate in page and list order whose TabOrder is greater is
    // taken, not the smallest greater one. From TabOrder 5 over a page listing 3, 7, 6, the cell
    // with 7 is taken.
    const int order = selected->TabOrder;
    if (forward) {
        for (int p = 0; p < pages->Count() && !next; ++p)
            for (TQvrCustomCell* c : candidates(p))
                if (c->TabOrder > order) {
                    next = c;
                    break;
                }
    } else {
        // Going back, pages and lists are walked in reverse and the first TabOrder below the
        // current one is taken.
        for (int p = pages->Count() - 1; p >= 0 && !next; --p) {
            const auto list = candidates(p);
            for (auto it = list.rbegin(); it != list.rend(); ++it)
                if ((*it)->TabOrder < order) {
                    next = *it;
                    break;
                }
        }
    }
    // On the last cell (the first going back) the selection stays.
    if (next) {
        SelectCell(next);
        if (open)
            StartEdit(next, true);
    }
    RepaintPages();
    return next != nullptr;
}

// ---------------------------------------------------------------- keys

void TQvrEditSession::KeyOnSelectedCell(int key)
{
    if (m_view.ReadOnly())
        return;
    TQvrCustomCell* cell = GetSelectedCell();
    if (!cell)
        return;
    const bool enterOrSpace = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    // Only Enter, Return or Space on an editable cell acts; any other key or cell is left to the
    // view.
    if (!enterOrSpace || cell->CellType != etEditable)
        return;
    if (cell->ValueKind == TQvrValueKind::CheckBox) {
        cell->SetValueAsBoolean(!cell->GetValueAsBoolean());
        CommitCellValue(cell);
        m_view.RefreshReport();
    } else {
        StartEdit(cell, true);
    }
    RepaintPages();
}

void TQvrEditSession::EditorExit()
{
    // Without an open edit there is nothing to store, which makes a second focus loss harmless.
    if (m_view.ReadOnly() || !IsOpen())
        return;
    CloseEditor(GetSelectedCell(), true);
    RepaintPages();
}

void TQvrEditSession::EditorKeyPress(QChar& key, bool shift)
{
    if (m_view.ReadOnly())
        return;
    if (key == QLatin1Char('\t')) {
        CloseEditor(GetSelectedCell(), true);
        // Tab commits before moving, and Shift+Tab moves back. The next cell's editor is opened at
        // once.
        SelectNextCell(!shift, true);
    } else if (key == QLatin1Char('\r')) {
        // Enter stores the value and leaves the selection where it is; Tab moves on.
        CloseEditor(GetSelectedCell(), true);
    } else if (key == QChar(0x1b)) {
        CloseEditor(GetSelectedCell(), false);
    }
    // The host sees every key after the session has handled it. Because key is passed by
    // reference, the host may replace the character or clear it to swallow it.
    if (m_view.OnKeyPressControl)
        m_view.OnKeyPressControl(GetSelectedCell(), key);
}

bool TQvrEditSession::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* editor = EditorWidget();
    auto* w = qobject_cast<QWidget*>(watched);
    // Only events of the edited cell's editor or its children are handled, and only while the edit
    // is open; all others pass untouched.
    const bool inEditor = editor && w && (w == editor || editor->isAncestorOf(w));
    if (!inEditor || !IsOpen())
        return false;
    if (event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        // The replacement key sent below comes back through this filter and must reach the editor
        // unchanged.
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
            // Keys without text, such as arrows or Home, go to the editor without being offered to
            // the host.
            if (ke->text().isEmpty())
                return false;
            key = ke->text().at(0);
        }
        const QChar typed = key;
        const bool control = typed == QLatin1Char('\t') || typed == QLatin1Char('\r') || typed == QChar(0x1b);
        EditorKeyPress(key, shift);
        // Tab, Enter and Escape never reach the editor, and neither does a character the host
        // cleared.
        if (control || key.isNull())
            return true;
        if (key != typed) {
            // The host replaced the character: the editor gets the new one.
            QKeyEvent replaced(QEvent::KeyPress, 0, ke->modifiers(), QString(key));
            const QScopedValueRollback replaying(m_replayingKey, true);
            QCoreApplication::sendEvent(watched, &replaced);
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Opening a popup or switching windows takes the focus only for a while, so the edit stays
        // open.
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            return false;
        QWidget* now = QApplication::focusWidget();
        // Focus moving inside the editor, for example from the tick box to the date field, does
        // not end the edit.
        if (now && (now == editor || editor->isAncestorOf(now)))
            return false;
        EditorExit();
    }
    return false;
}
