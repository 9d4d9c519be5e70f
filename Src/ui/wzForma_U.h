#pragma once
// The base of the program's dialog windows: a borderless window that can
// serve one of the program's combos as its drop-down window, the keys under
// which windows keep their settings, the frame of the dialog bases (title bar,
// 2-pixel frame, close button), and modal showing through the program's
// modal-window service.
#include <QDialog>
#include <QPointer>
#include <QString>

class QFrame;
class QHBoxLayout;
class QLabel;
class TModalWindows;
class TTorvanButton;
class TTorvanCombo;

// The three notifications a combo gives its drop-down window (the drop-down
// protocol), numbered as the platform's messages of the original design.
namespace DropDownMessage {
enum : int { Opening = 1040, Closing = 1041, TextChanged = 1042 };
}

// Modal results of the program's windows.
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2 };

class TwzForma : public QDialog {
    Q_OBJECT
public:
    // The ordinary window: it serves no combo. `modal` shows it modally (it
    // may be missing for a window that is never shown modally).
    explicit TwzForma(TModalWindows* modal, QWidget* parent = nullptr);

    // A window that serves `combo` as its drop-down window: borderless,
    // placed by the combo, given `text` through InitDropDown. The caller then
    // attaches it to the combo (TTorvanCombo::SetDropDownForm).
    template <class TWindow, class... TArgs>
    static TWindow* CreateDropDown(QWidget* owner, const QString& text, TTorvanCombo* combo, TArgs&&... args)
    {
        auto* window = new TWindow(std::forward<TArgs>(args)..., owner);
        window->BecomeDropDown(text, combo);
        return window;
    }

    // The combo this window serves; nullptr for an ordinary window.
    TTorvanCombo* DropDownCombo() const;
    // The combo the window serves from now on (drop-downs shared by many
    // combos are handed to each before it opens them).
    void SetDropDownCombo(TTorvanCombo* combo);

    // A notification of the drop-down protocol: handed to the window's hook
    // only while it serves a combo; ignored otherwise. For Closing, wParam
    // is 1 when the window's modal result was OK.
    void DropDownNotify(int message, int wParam);

    // Settings keys: the given key when it is not empty, else the window's
    // name, "_" and the control's name; the window's name, "_" and the name.
    QString ControlSettingKey(const QWidget* control, const QString& key) const;
    QString SettingKey(const QString& name) const;

    // Shows the window modally through the modal-window service and gives
    // its modal result (mrCancel when it was closed without one).
    int ShowModal();
    TModalResult ModalResult() const { return m_modalResult; }
    // Setting a result other than mrNone ends the modal showing.
    void SetModalResult(TModalResult result);
    // The result the window will end with, without ending it yet (a
    // drop-down window is closed by its combo, which reads the result).
    void PrepareModalResult(TModalResult result) { m_modalResult = result; }
    TModalWindows* ModalWindows() const { return m_modal; }
    // While above 0, a drop-down window that loses the activation to a
    // window of its own (an editor it opened) stays open.
    int DropDownHold = 0;

    // The window's title bar, frame and content panel (the dialog bases).
    QFrame* panTop = nullptr;
    QLabel* labTytulOkna = nullptr;
    TTorvanButton* btnClose = nullptr;
    QFrame* panLeft = nullptr;
    QFrame* panRight = nullptr;
    QFrame* panBottom = nullptr;
    QFrame* panCenter = nullptr;

protected:
    // The drop-down hooks: the combo is about to show the window, closes it
    // (accepted: it was closed with OK), or its text changed while the window
    // is open. InitDropDown receives the text given at creation.
    virtual void DropDownOpening() {}
    virtual void DropDownClosing(bool accepted) { Q_UNUSED(accepted); }
    virtual void DropDownTextChanged() {}
    virtual void InitDropDown(const QString& text) { Q_UNUSED(text); }
    // Runs each time the window is shown modally, before it appears (the
    // dialog bases take their snapshot or open their data here).
    virtual void FormShow() {}

    // Builds the frame of the dialog bases with the title; a left press on
    // the title bar moves the window, the close button and Escape run CloseRequested.
    void BuildFrame(const QString& title);
    // The frame with a content panel above a 40-pixel button bar, sized as
    // the record editors and information windows are. Returns the bar's
    // layout, which holds a leading stretch: the caller adds its buttons and
    // the closing stretch.
    QHBoxLayout* BuildContentFrame(const QString& title, QFrame*& content, QFrame*& buttons);
    // The close button, 6 pixels from the right edge.
    void PlaceCloseButton();
    // What the close button and Escape do: cancel by default.
    virtual void CloseRequested() { SetModalResult(mrCancel); }

    void reject() override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BecomeDropDown(const QString& text, TTorvanCombo* combo);

    TModalWindows* m_modal;
    QPointer<TTorvanCombo> m_dropDownCombo;
    TModalResult m_modalResult = mrNone;
};
