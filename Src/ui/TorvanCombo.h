#pragma once
// The program's edit controls with a drop-down button: a text kind and two
// number kinds. A combo carries no list of its own: its button shows an
// attached window of the program (TwzForma: a picker or an itemised-amount
// window) modally beside it and tells that window when it opens, closes and
// when the text changes (the drop-down protocol). The number kinds keep two
// amounts, the claimed one (Value) and the allowed one (RestrictedValue):
// when the allowed amount is lower the field shows it and draws the claimed
// amount beside it in grey.
#include "wzForma_U.h"

#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>

class QToolButton;

// Amount texts as the program shows them: "," before the decimals, a
// no-break space between thousands.
QString FormatAmount(double value, int decimals, bool thousands);
// The number of an amount text ("1 234,50", "1234.5"); 0 for an empty text.
double ParseAmount(const QString& text, bool* ok = nullptr);

class TTorvanCombo : public QWidget {
    Q_OBJECT
public:
    // Where the drop-down window is placed (and the corner of the marker).
    enum TControlPosition { cpBottomRight = 0, cpBottomLeft = 1, cpTopRight = 2, cpTopLeft = 3 };
    using TNotifyEvent = std::function<void(TTorvanCombo* sender)>;

    ~TTorvanCombo() override;

    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;
    TNotifyEvent OnCalculateValue;
    TNotifyEvent OnCheckRestrictions;
    TNotifyEvent OnExitControl;

    // Attaches the window (nullptr detaches); a text combo's window closes
    // when it loses activation.
    virtual void SetDropDownForm(TwzForma* window);
    TwzForma* DropDownForm() const { return m_window; }

    void ShowDropDown();
    void CloseDropDown();
    void ToggleDropDown(bool show);
    void PlaceDropDown();
    // Fires OnCalculateValue when a window is attached.
    void CalculateValue();

    // While set, a number kind paints its number as it is (no cap, no
    // marker): the field shows the running sum of an itemised window.
    virtual void BeginPlainPaint();
    virtual void EndPlainPaint();
    bool PlainPainting() const { return m_plain; }
    // Sets the shown number to 0 (number kinds; Value stays).
    virtual void ClearSpinValue() {}
    // The corner marker of the number kinds: nothing for a text combo.
    virtual void SetAdditionalShow(bool show) { Q_UNUSED(show); }
    virtual bool AdditionalShow() const { return false; }
    virtual void SetAdditionalPosition(TControlPosition position) { Q_UNUSED(position); }
    virtual TControlPosition AdditionalPosition() const { return cpTopLeft; }
    virtual void SetAdditionalBmp(const QPixmap& picture) { Q_UNUSED(picture); }
    virtual QPixmap AdditionalBmp() const { return {}; }

    TControlPosition ControlPosition() const { return m_position; }
    void SetControlPosition(TControlPosition p) { m_position = p; }
    QString ButtonCaption() const;
    void SetButtonCaption(const QString& caption);
    bool ButtonVisible() const;
    void SetButtonVisible(bool visible);
    virtual bool EditReadOnly() const = 0;
    virtual void SetEditReadOnly(bool readOnly) = 0;

    QToolButton* Button() const { return m_button; }
    QWidget* Edit() const { return m_edit; }

    // The picture of the drop-down button and of the corner marker.
    static QPixmap DropDownGlyph();
    static QPixmap AdditionalGlyph();

protected:
    explicit TTorvanCombo(QWidget* parent);
    // The kind's constructor gives its inner edit (which the combo places
    // left of the button and watches).
    void SetEdit(QWidget* edit);
    // Every change of the inner edit's text: the open window is told.
    void EditTextChanged();
    // Alt+Down toggles the window; true when the key was taken.
    bool ComboKeyDown(QKeyEvent* e);
    void DropDownDeactivate();

    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

    bool m_closing = false;

private:
    void ButtonMouseDown();
    void DoExit();
    void LayOut();

    QToolButton* m_button = nullptr;
    QWidget* m_edit = nullptr;
    QPointer<TwzForma> m_window;
    TControlPosition m_position = cpBottomRight;
    bool m_exiting = false;
    bool m_plain = false;
};

// The inner edit of the number kinds: the claimed and the allowed amount,
// the capped drawing, the marker and the plain painting.
class TTorvanNumberEdit : public QLineEdit {
    Q_OBJECT
public:
    TTorvanNumberEdit(bool integer, TTorvanCombo* combo);

    double Value() const { return m_value; }
    void SetValue(double v);
    double RestrictedValue() const { return m_restricted; }
    void SetRestrictedValue(double v);
    // The number typed or shown in the edit.
    double Number() const;
    void SetNumber(double v);

    int DecimalPlaces = -1; // -1: as typed; integers have none
    bool UseThousandsSeparator = true;
    bool AllowMouseScroll = false;
    bool EnterAsTab = false;
    double MinValue = 0;
    double MaxValue = 0; // 0 and 0: no bounds
    double Increment = 1;
    double LargeIncrement = 10;

    bool m_plain = false;
    bool m_markerShown = false;
    TTorvanCombo::TControlPosition m_markerPosition = TTorvanCombo::cpBottomRight;
    QPixmap m_marker;

    // The text the edit shows when it has no focus.
    void RefreshText();

protected:
    void paintEvent(QPaintEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    QString Text(double v) const;
    void Step(double by);

    bool m_integer;
    TTorvanCombo* m_combo;
    double m_value = 0;
    double m_restricted = 0;
};

class TTorvanComboString : public TTorvanCombo {
    Q_OBJECT
public:
    explicit TTorvanComboString(QWidget* parent = nullptr);

    QString Value() const;
    void SetValue(const QString& value);
    QString EditMask() const;
    void SetEditMask(const QString& mask);
    bool EnterAsTab = false;
    bool AutoDropDown = false;

    bool EditReadOnly() const override;
    void SetEditReadOnly(bool readOnly) override;
    void SetDropDownForm(TwzForma* window) override;
    QLineEdit* LineEdit() const { return m_line; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void EditKeyUp(QKeyEvent* e);
    QLineEdit* m_line;
};

// The common part of the two number kinds.
class TTorvanComboNumber : public TTorvanCombo {
    Q_OBJECT
public:
    bool EditReadOnly() const override;
    void SetEditReadOnly(bool readOnly) override;
    void BeginPlainPaint() override;
    void EndPlainPaint() override;
    void ClearSpinValue() override;
    void SetAdditionalShow(bool show) override;
    bool AdditionalShow() const override;
    void SetAdditionalPosition(TControlPosition position) override;
    TControlPosition AdditionalPosition() const override;
    void SetAdditionalBmp(const QPixmap& picture) override;
    QPixmap AdditionalBmp() const override;

    TTorvanNumberEdit* SpinEdit() const { return m_spin; }
    void SetMinValue(double v) { m_spin->MinValue = v; }
    void SetMaxValue(double v) { m_spin->MaxValue = v; }
    void SetEnterAsTab(bool on) { m_spin->EnterAsTab = on; }
    void SetAllowMouseScroll(bool on) { m_spin->AllowMouseScroll = on; }
    void SetAlignment(Qt::Alignment a) { m_spin->setAlignment(a); }

protected:
    TTorvanComboNumber(bool integer, QWidget* parent);
    TTorvanNumberEdit* m_spin;
};

class TTorvanComboFloat : public TTorvanComboNumber {
    Q_OBJECT
public:
    explicit TTorvanComboFloat(QWidget* parent = nullptr);
    double Value() const { return m_spin->Value(); }
    void SetValue(double v) { m_spin->SetValue(v); }
    double RestrictedValue() const { return m_spin->RestrictedValue(); }
    void SetRestrictedValue(double v) { m_spin->SetRestrictedValue(v); }
    int DecimalPlaces() const { return m_spin->DecimalPlaces; }
    void SetDecimalPlaces(int n);
};

class TTorvanComboInteger : public TTorvanComboNumber {
    Q_OBJECT
public:
    explicit TTorvanComboInteger(QWidget* parent = nullptr);
    int Value() const { return int(m_spin->Value()); }
    void SetValue(int v) { m_spin->SetValue(v); }
    int RestrictedValue() const { return int(m_spin->RestrictedValue()); }
    void SetRestrictedValue(int v) { m_spin->SetRestrictedValue(v); }
};
