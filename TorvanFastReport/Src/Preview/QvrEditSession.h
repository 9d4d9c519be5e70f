#pragma once
// In-place editing on the form editor's pages. A click or Enter on an editable
// cell copy selects the cell (every copy of its name) and opens the host's
// editor over the copy; what is typed reaches the form only when committed:
// Enter stores and keeps the selection, Tab stores and opens the next cell in
// tab order (Shift+Tab the previous one), Esc drops the typing, and a click
// elsewhere, scrolling or the focus leaving the editor store too. A committed
// value goes into the form's cell, the form computes, and every page shows
// the results. Check boxes have no editor: a click, Enter or Space inverts them.
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class QWidget;
class TfrxPreviewPages;
class TfrxView;
class TQvrCustomCell;
class TQvrPreview;

class TQvrEditSession : public QObject {
    Q_OBJECT
public:
    // Where the session stands. Opening and closing an editor move the
    // keyboard focus and may scroll the pages; the events that causes come
    // back here and are told apart by the state alone.
    enum class TState {
        Closed,  // no editor open
        Opening, // choosing, selecting and placing the editor
        Open,    // the editor takes the typing
        Closing, // hiding the editor and committing its value
    };

    explicit TQvrEditSession(TQvrPreview& view);
    ~TQvrEditSession() override;

    TState State() const { return m_state; }
    bool IsOpen() const { return m_state == TState::Open; }
    // The widget of the open editor, or nullptr.
    QWidget* EditorWidget() const;

    void ObjectClick(TfrxView* object);
    void StartEdit(TQvrCustomCell* cell, bool open);
    void CloseEditor(TQvrCustomCell* cell, bool commit);
    void CommitCellValue(TQvrCustomCell* cell);
    void StoreCellValue(TQvrCustomCell* copy);

    void SelectCell(TQvrCustomCell* cell);
    void MarkCellByName(const QString& name);
    TQvrCustomCell* GetSelectedCell() const;
    QString GetSelectedCellName() const;
    bool SelectNextCell(bool forward, bool open);
    void KeyOnSelectedCell(int key);
    void EditorExit();
    void EditorKeyPress(QChar& key, bool shift);

    // The pages were prepared again or cleared: the copy being edited is gone.
    void ForgetCell() { m_editCell = nullptr; }
    // The form goes away with its pages: the editor is hidden, nothing stored.
    void Abandon();
    // An open editor follows its cell when the pages were laid out again.
    void FollowCell();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class EditControlAdapter;
    EditControlAdapter* AdapterFor(QWidget* control);
    // Puts the editor on the view and routes its keys and focus here.
    void SetEditorHandlers(QWidget* control);
    // Draws a cell copy alone so that it knows its place in the workspace.
    void PlaceCell(TQvrCustomCell* cell);
    // Marks the editable copies of a name on every page and brings them up.
    void MarkCopies(const QString& name, bool scroll);
    // The first marked copy of the last page that has one.
    TQvrCustomCell* FindMarked(bool editableOnly) const;
    const TfrxPreviewPages* Pages() const;
    void RepaintPages();

    TQvrPreview& m_view;
    TState m_state = TState::Closed;
    // Set while a key the host replaced is sent on to the editor.
    bool m_replayingKey = false;
    TQvrCustomCell* m_editCell = nullptr; // the page copy whose editor is open
    std::vector<std::unique_ptr<EditControlAdapter>> m_adapters;
};
