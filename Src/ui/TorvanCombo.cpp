/*
 * Builds drop-down combos from a plain widget: an edit on the left, set by the subclasses through
 * SetEdit, and a tool button on the right. The drop-down is a TwzForma window placed beside the
 * combo and shown modally; OnCalculateValue runs when it ends with mrOk. The edit's focus-out and
 * the window's deactivation reach the combo through eventFilter, which closes the window and runs
 * the exit callbacks. The m_closing and m_exiting flags keep these paths from re-entering each
 * other. The number edit keeps a claimed amount and a cap: when not focused it shows the smaller
 * of the two, with the claimed one in grey.
 */
#include "TorvanCombo.h"

#include "QvrCommon.h"
#include "wzForma_U.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QToolButton>
#include <QValidator>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// The space kept free on the right for the tool button, also used as an offset when placing the
// window.
constexpr int ButtonWidth = 24;
constexpr QChar DecimalSeparator = QvrDecimalSeparator;
constexpr QChar ThousandSeparator = QvrThousandSeparator;

// Digits with at most one decimal separator and at most `decimals` digits
// after it (any number for -1, none for 0); blanks and thousand separators
// are ignored.
class AmountValidator : public QValidator {
public:
    // The edit is kept so that MinValue, MaxValue and DecimalPlaces are read at each check;
    // changing them needs no new validator.
    AmountValidator(const TTorvanNumberEdit* edit, bool integer) : QValidator(nullptr), m_edit(edit), m_integer(integer)
    {
    }

    State validate(QString& input, int&) const override
    {
        QString digits = input;
        digits.remove(QLatin1Char(' ')).remove(ThousandSeparator);
        // An empty text or a lone minus is Intermediate, so the user can start typing a number.
        if (digits.isEmpty() || digits == QLatin1String("-"))
            return Intermediate;
        const bool minus = digits.startsWith(QLatin1Char('-'));
        // A minus is refused when MinValue is not negative, unless both bounds are 0, which here
        // means no range.
        if (minus && m_edit->MinValue >= 0 && !(m_edit->MinValue == 0 && m_edit->MaxValue == 0))
            return Invalid;
        if (minus)
            digits.remove(0, 1);
        const int decimals = m_integer ? 0 : m_edit->DecimalPlaces;
        int separators = 0;
        int after = 0;
        for (QChar c : digits) {
            if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
                // Both comma and dot count as the decimal mark. None is allowed with 0 decimals,
                // and at most one otherwise.
                if (decimals == 0 || ++separators > 1)
                    return Invalid;
            } else if (!c.isDigit()) {
                return Invalid;
            } else if (separators > 0 && ++after > decimals && decimals > 0) {
                return Invalid;
            }
        }
        return Acceptable;
    }

private:
    const TTorvanNumberEdit* m_edit;
    bool m_integer;
};

} // namespace

QString FormatAmount(double value, int decimals, bool thousands)
{
    // For example, 2 decimals with thousands gives "#,##0.00", and 0 decimals without thousands
    // gives "0".
    if (decimals >= 0) {
        // The form's number patterns: "#,##0.00", "0.00", "#,##0" ...
        QString pattern = thousands ? QStringLiteral("#,##0") : QStringLiteral("0");
        if (decimals > 0)
            pattern += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
        return FormatFloatPattern(pattern, value);
    }
    // Every significant digit, grouped like the patterns.
    QString text = FloatToDisplayText(value);
    // Text in exponent form is left ungrouped, because inserting separators would split the
    // exponent.
    if (!thousands || text.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return text;
    const bool minus = text.startsWith(QLatin1Char('-'));
    const int wholeEnd = int(text.indexOf(DecimalSeparator) < 0 ? text.size() : text.indexOf(DecimalSeparator));
    // Separators are inserted from the right, so earlier positions stay valid. For example,
    // "-1234567.5" gets them at 5 and then 2, giving "-1,234,567.5" with the program's separator.
    // The loop stops before the sign or the first digit.
    for (int i = wholeEnd - 3; i > (minus ? 1 : 0); i -= 3)
        text.insert(i, ThousandSeparator);
    return text;
}

double ParseAmount(const QString& text, bool* ok)
{
    QString t = text.trimmed();
    // Thousand separators are removed before a comma becomes a dot, so both decimal marks parse.
    t.remove(QLatin1Char(' ')).remove(ThousandSeparator);
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // Empty text counts as a valid 0. Text that does not parse gives 0 with ok set to false.
    if (t.isEmpty()) {
        if (ok)
            *ok = true;
        return 0;
    }
    bool good = false;
    const double v = t.toDouble(&good);
    if (ok)
        *ok = good;
    return good ? v : 0;
}

// ---------------------------------------------------------------- combo base

TTorvanCombo::TTorvanCombo(QWidget* parent) : QWidget(parent)
{
    resize(120, 21);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette pal = palette();
    // The background takes the edit's base colour, so the area behind the button matches the edit.
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    setPalette(pal);
    m_button = new QToolButton(this);
    m_button->setObjectName(QStringLiteral("btnRozwin"));
    m_button->setAutoRaise(true);
    // The button never takes focus, so clicking it leaves the focus in the edit.
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setIcon(QIcon(DropDownGlyph()));
    // The button acts on pressed, not clicked, so the window opens on mouse down.
    connect(m_button, &QToolButton::pressed, this, &TTorvanCombo::ButtonMouseDown);
}

TTorvanCombo::~TTorvanCombo()
{
    // Destroying the window takes the focus from the edit, which then tidies
    // its text; what it signals must not reach this combo, whose own parts
    // are gone by then.
    if (m_edit)
        disconnect(m_edit, nullptr, this, nullptr);
}

QPixmap TTorvanCombo::DropDownGlyph()
{
    // A green arrow pointing down, 9 x 10.
    QPixmap pm(9, 10);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2E, 0x9A, 0x3C));
    p.drawRect(QRectF(3, 0, 3, 5));
    p.drawPolygon(QPolygonF({QPointF(0, 4.5), QPointF(9, 4.5), QPointF(4.5, 10)}));
    return pm;
}

QPixmap TTorvanCombo::AdditionalGlyph()
{
    // A green disc with a white plus sign, 7 x 7.
    QPixmap pm(7, 7);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2E, 0x9A, 0x3C));
    p.drawEllipse(QRectF(0, 0, 7, 7));
    p.setPen(QPen(Qt::white, 1));
    p.drawLine(QPointF(3.5, 1.5), QPointF(3.5, 5.5));
    p.drawLine(QPointF(1.5, 3.5), QPointF(5.5, 3.5));
    return pm;
}

// SetEdit makes the edit the combo's focus proxy, so setFocus on the combo reaches the edit. It
// also filters the edit's focus-out and key events. LayOut needs m_edit, so subclasses call this
// in their constructors.
void TTorvanCombo::SetEdit(QWidget* edit)
{
    m_edit = edit;
    m_edit->setParent(this);
    m_edit->installEventFilter(this);
    setFocusProxy(m_edit);
    LayOut();
}

void TTorvanCombo::LayOut()
{
    // The button is always placed at the right. When it is hidden, the edit takes the whole width.
    const int b = m_button->isVisibleTo(this) ? ButtonWidth : 0;
    m_button->setGeometry(width() - ButtonWidth, 0, ButtonWidth, height());
    if (m_edit)
        m_edit->setGeometry(0, 0, width() - b, height());
}

void TTorvanCombo::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    LayOut();
}

QString TTorvanCombo::ButtonCaption() const { return m_button->text(); }

void TTorvanCombo::SetButtonCaption(const QString& caption)
{
    m_button->setText(caption);
    // A text caption replaces the arrow icon; an empty caption brings the icon back.
    m_button->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
}

bool TTorvanCombo::ButtonVisible() const { return m_button->isVisibleTo(this); }

void TTorvanCombo::SetButtonVisible(bool visible)
{
    m_button->setVisible(visible);
    LayOut();
}

void TTorvanCombo::SetDropDownForm(TwzForma* window) { m_window = window; }

void TTorvanCombo::ShowDropDown()
{
    // OnDropDown runs even without a window. A window set during this callback is then used.
    if (OnDropDown)
        OnDropDown(this);
    if (!m_window)
        return;
    PlaceDropDown();
    m_window->DropDownNotify(DropDownMessage::Opening, 0);
    // ShowModal blocks until the window closes; after that, the combo releases its button and
    // takes the focus back.
    if (m_window->ShowModal() == mrOk)
        CalculateValue();
    if (OnCloseUp)
        OnCloseUp(this);
    m_button->setDown(false);
    update();
    if (isEnabled() && isVisible())
        setFocus();
}

void TTorvanCombo::CloseDropDown()
{
    // While this is set, ButtonMouseDown, ComboKeyDown, DropDownDeactivate and DoExit do not
    // toggle the window again.
    m_closing = true;
    if (m_window) {
        if (OnCloseUp)
            OnCloseUp(this);
        const bool ok = m_window->ModalResult() == mrOk;
        // The window is told whether it is closing with OK (1) or not (0).
        m_window->DropDownNotify(DropDownMessage::Closing, ok ? 1 : 0);
        // A window with no result yet gets mrCancel; one that already has a result is just hidden.
        if (m_window->ModalResult() == mrNone)
            m_window->SetModalResult(mrCancel);
        else
            m_window->hide();
        if (m_window->ModalResult() == mrOk)
            CalculateValue();
        update();
        if (isEnabled() && isVisible())
            setFocus();
    }
    m_closing = false;
}

void TTorvanCombo::ToggleDropDown(bool show)
{
    if (show)
        ShowDropDown();
    else
        CloseDropDown();
}

void TTorvanCombo::PlaceDropDown()
{
    if (!m_window)
        return;
    const QPoint o = mapToGlobal(QPoint(0, 0));
    const int W = width();
    const int H = height();
    const int w = m_window->width();
    const int h = m_window->height();
    const int b = ButtonWidth;
    const int k = 0; // the combos are drawn flat
    int left = 0;
    int top = 0;
    switch (m_position) {
    case cpBottomRight:
        // For example, a combo at x 300 and 120 wide, with a window 200 wide, gives max(0, 300 +
        // 120 - 200 - 24 - 2) + 4 = 198. The top is the combo's bottom minus 2.
        left = std::max(0, o.x() + W - w - b + 2 * k - 2) + 4;
        top = std::max(0, o.y() + H + 2 * k - 2);
        break;
    case cpBottomLeft:
        left = std::max(0, o.x());
        top = std::max(0, o.y() + H + 2 * k - 2);
        break;
    case cpTopRight:
        left = std::max(0, o.x() + W - w - b + 2 * k - 2) + 4;
        // The top placements start 4 pixels below the combo's own top, so the window covers the
        // combo.
        top = std::max(0, o.y() + 2 * k) + 4;
        break;
    case cpTopLeft:
        left = std::max(0, o.x());
        top = std::max(0, o.y() + 2 * k) + 4;
        break;
    }
    // Only the bottom edge is brought back into the work area.
    if (const QScreen* s = screen()) {
        // The window moves up just far enough that its bottom meets the bottom of the screen's
        // available area.
        const int bottom = s->availableGeometry().bottom() + 1;
        if (top + h > bottom)
            top = bottom - h;
    }
    m_window->move(left, top);
}

void TTorvanCombo::CalculateValue()
{
    // The callback runs only when a drop-down window is set.
    if (m_window && OnCalculateValue)
        OnCalculateValue(this);
}

void TTorvanCombo::BeginPlainPaint() { m_plain = true; }
void TTorvanCombo::EndPlainPaint() { m_plain = false; }

void TTorvanCombo::EditTextChanged()
{
    if (m_window)
        m_window->DropDownNotify(DropDownMessage::TextChanged, 0);
}

void TTorvanCombo::ButtonMouseDown()
{
    // Focus comes first, so any exit handling for another control runs before the window opens.
    if (isEnabled())
        setFocus();
    if (m_closing)
        return;
    // With no window, this still goes to ShowDropDown, so OnDropDown runs.
    ToggleDropDown(!m_window || !m_window->isVisible());
}

bool TTorvanCombo::ComboKeyDown(QKeyEvent* e)
{
    // Only Alt+Down is handled. It is reported as handled even while closing, so the key is
    // consumed either way.
    if (e->key() != Qt::Key_Down || !(e->modifiers() & Qt::AltModifier))
        return false;
    if (!m_closing)
        ToggleDropDown(!m_window || !m_window->isVisible());
    return true;
}

void TTorvanCombo::keyPressEvent(QKeyEvent* e)
{
    if (!ComboKeyDown(e))
        QWidget::keyPressEvent(e);
}

void TTorvanCombo::DropDownDeactivate()
{
    // A nonzero DropDownHold keeps the window open when it loses the activation.
    if (!m_closing && m_window && m_window->isVisible() && m_window->DropDownHold == 0)
        ToggleDropDown(false);
}

void TTorvanCombo::DoExit()
{
    // m_exiting stops eventFilter from running OnExitControl again if a focus-out arrives while
    // the window closes or the restriction check runs.
    m_exiting = true;
    if (!m_closing && m_window && m_window->isVisible())
        CloseDropDown();
    if (OnCheckRestrictions)
        OnCheckRestrictions(this);
    m_exiting = false;
}

bool TTorvanCombo::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_edit && e->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // A window taking the activation (the drop-down itself, a message)
        // is no exit: the focus comes back with the window.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (!m_exiting && OnExitControl)
                OnExitControl(this);
            DoExit();
        }
    }
    // This reaches the combo only from a window it filters, as TTorvanComboString installs.
    if (m_window && watched == m_window && e->type() == QEvent::WindowDeactivate)
        DropDownDeactivate();
    return QWidget::eventFilter(watched, e);
}

// ---------------------------------------------------------------- number edit

TTorvanNumberEdit::TTorvanNumberEdit(bool integer, TTorvanCombo* combo)
    : QLineEdit(combo), m_integer(integer), m_combo(combo)
{
    // The object name depends on the kind: integer or float.
    setObjectName(integer ? QStringLiteral("TorvanSCIntSpinEdit") : QStringLiteral("TorvanSCFloatSpinEdit"));
    setFrame(false);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for the corner marker beside the number.
    setTextMargins(0, 0, 8, 0);
    auto* v = new AmountValidator(this, integer);
    v->setParent(this);
    // The validator is parented to the edit, which owns it.
    setValidator(v);
    // textEdited fires only for user edits, so setText in SetNumber never clears the cap.
    connect(this, &QLineEdit::textEdited, this, [this] {
        // Typing removes any cap: what is typed is both amounts.
        m_value = m_restricted = Number();
    });
    RefreshText();
}

QString TTorvanNumberEdit::Text(double v) const
{
    return FormatAmount(v, m_integer ? 0 : DecimalPlaces, UseThousandsSeparator);
}

double TTorvanNumberEdit::Number() const
{
    const double v = ParseAmount(text());
    // Whole numbers are cut toward zero, so "-3.7" gives -3.
    return m_integer ? std::trunc(v) : v;
}

void TTorvanNumberEdit::SetNumber(double v) { setText(Text(v)); }

void TTorvanNumberEdit::SetValue(double v)
{
    if (m_integer)
        v = std::trunc(v);
    m_value = v;
    // Only a positive cap is lowered, and only down to the new value. For example, with a cap of
    // 80, SetValue(50) lowers the cap to 50, while SetValue(90) keeps 80 and shows 80, with 90 in
    // grey.
    if (m_restricted > 0 && m_restricted >= v)
        m_restricted = v;
    if (hasFocus() || m_plain)
        SetNumber(v);
    else
        RefreshText();
    update();
}

void TTorvanNumberEdit::SetRestrictedValue(double v)
{
    m_restricted = m_integer ? std::trunc(v) : v;
    RefreshText();
    update();
}

void TTorvanNumberEdit::RefreshText()
{
    // A focused edit keeps what the user is typing, and plain painting keeps the text as it is.
    if (hasFocus() || m_plain)
        return;
    // Shows the smaller of the claimed amount and the cap.
    SetNumber(m_value > m_restricted ? m_restricted : m_value);
}

void TTorvanNumberEdit::focusInEvent(QFocusEvent* e)
{
    // Getting the focus back from another window or a popup changes nothing, so a half-typed text
    // survives a message box.
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason) {
        // The claimed amount goes into the edit; a float amount of 0 leaves
        // it empty for typing afresh.
        m_restricted = m_value;
        if (!m_integer && m_value == 0) {
            clear();
        } else {
            SetNumber(m_value);
        }
    }
    QLineEdit::focusInEvent(e);
}

void TTorvanNumberEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason)
        RefreshText();
}

void TTorvanNumberEdit::Step(double by)
{
    double v = Number() + by;
    // The bounds apply only when at least one is nonzero. For example, with 0 to 10, stepping 9.5
    // by 1 gives 10.
    if (MinValue != 0 || MaxValue != 0)
        v = std::clamp(v, MinValue, MaxValue);
    SetNumber(v);
    // Stepping sets both amounts, removing any cap.
    m_value = m_restricted = v;
}

void TTorvanNumberEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier)) {
        // A copy goes to the combo, whose keyPressEvent toggles the drop-down through
        // ComboKeyDown.
        QKeyEvent copy(e->type(), e->key(), e->modifiers());
        QCoreApplication::sendEvent(m_combo, &copy);
        return;
    }
    switch (e->key()) {
    case Qt::Key_Up:
        Step(Increment);
        return;
    case Qt::Key_Down:
        Step(-Increment);
        return;
    case Qt::Key_PageUp:
        Step(LargeIncrement);
        return;
    case Qt::Key_PageDown:
        Step(-LargeIncrement);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (EnterAsTab) {
            focusNextChild();
            return;
        }
        break;
    default:
        break;
    }
    QLineEdit::keyPressEvent(e);
}

void TTorvanNumberEdit::wheelEvent(QWheelEvent* e)
{
    // An ignored wheel event passes to the parent. Integer edits and edits without
    // AllowMouseScroll never change on the wheel.
    if (!AllowMouseScroll || m_integer) {
        e->ignore();
        return;
    }
    // Wheel up adds Increment; wheel down takes it away.
    Step(e->angleDelta().y() > 0 ? Increment : -Increment);
}

void TTorvanNumberEdit::paintEvent(QPaintEvent* e)
{
    QLineEdit::paintEvent(e);
    // Plain painting skips both the grey amount and the marker.
    if (m_plain)
        return;
    QPainter p(this);
    if (!hasFocus() && m_value > m_restricted) {
        // The claimed amount in grey at the end opposite the allowed one.
        QFont f = font();
        f.setBold(true);
        f.setItalic(true);
        if (f.pointSizeF() > 1)
            f.setPointSizeF(f.pointSizeF() - 1);
        else if (f.pixelSize() > 1)
            f.setPixelSize(f.pixelSize() - 1);
        p.setFont(f);
        p.setPen(QColor(0x80, 0x80, 0x80));
        const QRect r = rect().adjusted(2, 0, -4, 0);
        const Qt::Alignment side = (alignment() & Qt::AlignRight) ? Qt::AlignLeft : Qt::AlignRight;
        // Here decimals of -1 become 0, while Text shows every digit for -1.
        p.drawText(r, side | Qt::AlignTop,
                   FormatAmount(m_value, m_integer ? 0 : std::max(0, DecimalPlaces), UseThousandsSeparator));
    }
    if (m_markerShown) {
        // Without its own picture, the marker is the green plus disc. It sits 1 pixel from the
        // chosen corner, inside the 8-pixel right text margin.
        const QPixmap pm = m_marker.isNull() ? TTorvanCombo::AdditionalGlyph() : m_marker;
        const int w = width();
        const int h = height();
        QPoint at;
        switch (m_markerPosition) {
        case TTorvanCombo::cpBottomRight:
            at = QPoint(w - pm.width() - 1, h - pm.height() - 1);
            break;
        case TTorvanCombo::cpBottomLeft:
            at = QPoint(1, h - pm.height() - 1);
            break;
        case TTorvanCombo::cpTopRight:
            at = QPoint(w - pm.width() - 1, 1);
            break;
        case TTorvanCombo::cpTopLeft:
            at = QPoint(1, 1);
            break;
        }
        p.drawPixmap(at, pm);
    }
}

// ---------------------------------------------------------------- text kind

TTorvanComboString::TTorvanComboString(QWidget* parent) : TTorvanCombo(parent)
{
    m_line = new QLineEdit(this);
    m_line->setObjectName(QStringLiteral("edtTekst"));
    m_line->setFrame(false);
    // textChanged also fires for text set by the program, so the window hears of every change.
    connect(m_line, &QLineEdit::textChanged, this, [this] { EditTextChanged(); });
    SetEdit(m_line);
}

QString TTorvanComboString::Value() const { return m_line->text(); }
void TTorvanComboString::SetValue(const QString& value) { m_line->setText(value); }
QString TTorvanComboString::EditMask() const { return m_line->inputMask(); }
void TTorvanComboString::SetEditMask(const QString& mask) { m_line->setInputMask(mask); }
bool TTorvanComboString::EditReadOnly() const { return m_line->isReadOnly(); }
void TTorvanComboString::SetEditReadOnly(bool readOnly) { m_line->setReadOnly(readOnly); }

void TTorvanComboString::SetDropDownForm(TwzForma* window)
{
    // The filter moves from the old window to the new one, so only the current window's
    // deactivation reaches eventFilter.
    if (TwzForma* old = DropDownForm())
        old->removeEventFilter(this);
    TTorvanCombo::SetDropDownForm(window);
    // The window closes when it loses the activation.
    if (window)
        window->installEventFilter(this);
}

void TTorvanComboString::EditKeyUp(QKeyEvent* e)
{
    if (!AutoDropDown || !ButtonVisible() || m_closing || !DropDownForm() || e->key() == Qt::Key_Escape)
        return;
    TwzForma* w = DropDownForm();
    // A result of OK or Cancel means this release belongs to the key that closed the window. The
    // result is reset, so the window does not reopen.
    if (w->ModalResult() == mrOk || w->ModalResult() == mrCancel) {
        // The key-up of the key that closed the window.
        w->SetModalResult(mrNone);
        return;
    }
    // Otherwise any key release except Escape toggles the window.
    ToggleDropDown(!w->isVisible());
}

bool TTorvanComboString::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_line) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // Alt+Down is checked before Enter-as-Tab. Keys handled here never reach the edit.
            if (ComboKeyDown(k))
                return true;
            if (EnterAsTab && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
                focusNextChild();
                return true;
            }
        } else if (e->type() == QEvent::KeyRelease) {
            EditKeyUp(static_cast<QKeyEvent*>(e));
        }
    }
    // Every event, handled or not, also goes to the base filter, which handles focus-out and
    // window deactivation.
    return TTorvanCombo::eventFilter(watched, e);
}

// ---------------------------------------------------------------- number kinds

TTorvanComboNumber::TTorvanComboNumber(bool integer, QWidget* parent) : TTorvanCombo(parent)
{
    m_spin = new TTorvanNumberEdit(integer, this);
    connect(m_spin, &QLineEdit::textChanged, this, [this] { EditTextChanged(); });
    SetEdit(m_spin);
}

bool TTorvanComboNumber::EditReadOnly() const { return m_spin->isReadOnly(); }
void TTorvanComboNumber::SetEditReadOnly(bool readOnly) { m_spin->setReadOnly(readOnly); }

void TTorvanComboNumber::BeginPlainPaint()
{
    TTorvanCombo::BeginPlainPaint();
    // The edit keeps its text and skips its grey amount and marker while this is set.
    m_spin->m_plain = true;
    m_spin->update();
}

void TTorvanComboNumber::EndPlainPaint()
{
    TTorvanCombo::EndPlainPaint();
    m_spin->m_plain = false;
    // The capped amount is shown again now that plain painting has ended.
    m_spin->RefreshText();
    m_spin->update();
}

// Only the text becomes 0; the kept amounts stay, so the next RefreshText shows them again.
void TTorvanComboNumber::ClearSpinValue() { m_spin->SetNumber(0); }

void TTorvanComboNumber::SetAdditionalShow(bool show)
{
    m_spin->m_markerShown = show;
    m_spin->update();
}

bool TTorvanComboNumber::AdditionalShow() const { return m_spin->m_markerShown; }

void TTorvanComboNumber::SetAdditionalPosition(TControlPosition position)
{
    m_spin->m_markerPosition = position;
    m_spin->update();
}

TTorvanCombo::TControlPosition TTorvanComboNumber::AdditionalPosition() const { return m_spin->m_markerPosition; }

void TTorvanComboNumber::SetAdditionalBmp(const QPixmap& picture)
{
    // Fuchsia is the picture's transparent colour.
    QPixmap pm = picture;
    // Pixels in pure fuchsia become transparent; a null picture is kept as null, so the default
    // disc is drawn.
    if (!pm.isNull())
        pm.setMask(pm.createMaskFromColor(QColor(0xFF, 0x00, 0xFF)));
    m_spin->m_marker = pm;
    m_spin->update();
}

QPixmap TTorvanComboNumber::AdditionalBmp() const { return m_spin->m_marker; }

TTorvanComboFloat::TTorvanComboFloat(QWidget* parent) : TTorvanComboNumber(false, parent) {}

void TTorvanComboFloat::SetDecimalPlaces(int n)
{
    m_spin->DecimalPlaces = n;
    // RefreshText formats the text again with the new count, unless the edit has focus or is in
    // plain painting.
    m_spin->RefreshText();
}

TTorvanComboInteger::TTorvanComboInteger(QWidget* parent) : TTorvanComboNumber(true, parent)
{
    // The grey claimed amount is drawn top-aligned at the left, so the number sits at the bottom
    // right, away from it.
    m_spin->setAlignment(Qt::AlignRight | Qt::AlignBottom);
}
