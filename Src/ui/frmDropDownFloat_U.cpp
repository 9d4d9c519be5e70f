/*
 * Builds the money drop-down. Each row is a frame with an amount combo and a description field.
 * The row list keeps the rows in order inside the window's list area, stacks them 32 pixels apart
 * and sums them. A user edit in a row goes through the list's RowChanged to OnChange, which the
 * window ties to Recalculate to refresh the sum field and the served combo. Focus entering a row
 * makes it the current row, the one DeleteCurrentRow removes. On opening, a combo's value becomes
 * the single row; on an accepted close, the sum goes back to the combo.
 */
#include "frmDropDownFloat_U.h"

#include "TorvanCombo.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

const QColor Highlight{0x37, 0x82, 0xBF};

} // namespace

// ---------------------------------------------------------------- row

TfrmDropDownFloatItem::TfrmDropDownFloatItem(TfrmDropDownFloatItems& list, QWidget* parent)
    : QFrame(parent), m_list(list)
{
    setObjectName(QStringLiteral("frmDropDownFloatItem"));
    setAutoFillBackground(true);
    // Without a parent the row is 394 wide; its height is always RowHeight, which matches the
    // 32-pixel steps Pack uses.
    resize(parent ? parent->width() : 394, TfrmDropDownBase::RowHeight);
    Amount = new TTorvanComboFloat(this);
    Amount->setObjectName(QStringLiteral("edtKwota"));
    Amount->SetButtonVisible(false);
    Amount->SetEnterAsTab(true);
    // A row built directly, as in AddEmptyRow, starts with the list's current decimal places; Add
    // sets them again anyway.
    Amount->SetDecimalPlaces(list.DecimalPlaces());
    QPalette pal = Amount->palette();
    pal.setColor(QPalette::Base, Qt::white);
    Amount->setPalette(pal);
    Amount->SpinEdit()->setPalette(pal);
    Description = new QLineEdit(this);
    Description->setObjectName(QStringLiteral("edtOpis"));
    // The amount reports a change only when focus leaves it, so the sum is refreshed once per
    // amount, not on every keystroke.
    Amount->OnExitControl = [this](TTorvanCombo*) {
        Changed = true;
        m_list.RowChanged();
    };
    // textEdited fires for typing only, not for setText, so SetDescription never marks the row
    // changed.
    QObject::connect(Description, &QLineEdit::textEdited, this, [this] {
        Changed = true;
        m_list.RowChanged();
    });
    QObject::connect(Description, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    // The filter goes on the inner spin edit, the widget that actually takes focus.
    Amount->SpinEdit()->installEventFilter(this);
    Description->installEventFilter(this);
    resizeEvent(nullptr);
}

void TfrmDropDownFloatItem::resizeEvent(QResizeEvent*)
{
    Amount->setGeometry(8, 4, 120, 24);
    Description->setGeometry(136, 4, 248, 24);
}

// Focus entering either field makes this row current and repaints the highlight; the event is
// always passed on, never consumed.
bool TfrmDropDownFloatItem::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        m_list.CurrentIndex = m_list.IndexOf(this);
        m_list.HighlightCurrent();
    }
    return QFrame::eventFilter(watched, e);
}

double TfrmDropDownFloatItem::GetAmount() const { return Amount->Value(); }
QString TfrmDropDownFloatItem::GetDescription() const { return Description->text(); }
void TfrmDropDownFloatItem::SetDescription(const QString& text) { Description->setText(text); }

void TfrmDropDownFloatItem::SetAmount(double x)
{
    Amount->SetRestrictedValue(x);
    Amount->SetValue(x);
    // Only this row's flag is cleared; the list's ListChanged is left as it is.
    Changed = false;
}

// ---------------------------------------------------------------- rows

int TfrmDropDownFloatItems::Add(TfrmDropDownFloatItem* row)
{
    // The list area becomes the row's parent and owns it; the row gets the list's decimal places
    // whatever it had before.
    m_rows.push_back(row);
    row->setParent(m_area);
    row->setFrameShape(QFrame::NoFrame);
    row->Amount->SetDecimalPlaces(m_decimals);
    Pack();
    row->show();
    return Count() - 1;
}

int TfrmDropDownFloatItems::AddItem(double amount, const QString& description)
{
    auto* row = new TfrmDropDownFloatItem(*this, m_area);
    const int index = Add(row);
    row->SetAmount(amount);
    row->SetDescription(description);
    // A loaded row starts unchanged, so only the user's later edits count.
    row->Changed = false;
    return index;
}

void TfrmDropDownFloatItems::Delete(int index)
{
    // GetItem uses at(), so an index out of range throws before anything is removed.
    TfrmDropDownFloatItem* row = GetItem(index);
    m_rows.erase(m_rows.begin() + index);
    row->hide();
    // hide makes the row vanish at once, and deleteLater frees it from the event loop, so a row
    // whose own handler is running is not destroyed under it.
    row->deleteLater();
    ListChanged = true;
    Pack();
}

void TfrmDropDownFloatItems::Clear()
{
    while (Count() > 0)
        Delete(0);
    // Delete never calls OnChange, so the sum is refreshed once here, after all rows are gone, to
    // 0.
    if (OnChange)
        OnChange();
}

int TfrmDropDownFloatItems::IndexOf(const TfrmDropDownFloatItem* row) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_rows[std::size_t(i)] == row)
            return i;
    return -1;
}

double TfrmDropDownFloatItems::Sum() const
{
    double sum = 0;
    for (const TfrmDropDownFloatItem* row : m_rows)
        sum += row->GetAmount();
    return sum;
}

// A deletion, recorded in ListChanged, or any row edited by the user counts as a change.
bool TfrmDropDownFloatItems::IsChanged() const
{
    if (ListChanged)
        return true;
    for (const TfrmDropDownFloatItem* row : m_rows)
        if (row->Changed)
            return true;
    return false;
}

void TfrmDropDownFloatItems::SetDecimalPlaces(int n)
{
    m_decimals = n;
    for (TfrmDropDownFloatItem* row : m_rows)
        row->Amount->SetDecimalPlaces(n);
}

void TfrmDropDownFloatItems::HighlightCurrent()
{
    for (int i = 0; i < Count(); ++i) {
        TfrmDropDownFloatItem* row = m_rows[std::size_t(i)];
        QPalette pal = row->palette();
        // With CurrentIndex -1 no row is highlighted; every other row takes the list area's own
        // background.
        pal.setColor(QPalette::Window, i == CurrentIndex ? Highlight : m_area->palette().color(QPalette::Window));
        row->setPalette(pal);
    }
}

void TfrmDropDownFloatItems::FocusRow(int index)
{
    // Clamps to the last row: after row 3 of 4 is deleted, index 3 becomes 2. On an empty list or
    // with a negative index nothing gets focus.
    index = std::min(index, Count() - 1);
    if (index >= 0)
        GetItem(index)->Amount->setFocus();
}

void TfrmDropDownFloatItems::RowChanged()
{
    if (OnChange)
        OnChange();
}

void TfrmDropDownFloatItems::Pack()
{
    // Row i sits at y = i x 32 across the area's full width, so the third row (i = 2) starts at
    // 64.
    for (int i = 0; i < Count(); ++i)
        m_rows[std::size_t(i)]->setGeometry(0, i * TfrmDropDownBase::RowHeight, m_area->width(),
                                            TfrmDropDownBase::RowHeight);
}

// ---------------------------------------------------------------- window

TfrmDropDownFloat::TfrmDropDownFloat(TModalWindows* modal, TMessageBox& messages, QWidget* parent)
    : TfrmDropDownBase(modal, messages, QStringLiteral("Suma wpisanych kwot"), parent)
{
    setObjectName(QStringLiteral("frmDropDownFloat"));
    // The rows live in the base window's list area, and every user edit there reaches Recalculate
    // through OnChange.
    m_items = std::make_unique<TfrmDropDownFloatItems>(RowArea());
    m_items->OnChange = [this] { Recalculate(); };
    edtSuma = new TTorvanComboFloat(pnlSuma);
    edtSuma->setObjectName(QStringLiteral("edtSuma"));
    edtSuma->SetButtonVisible(false);
    edtSuma->SetDecimalPlaces(2);
    edtSuma->SetEditReadOnly(true);
    edtSuma->setGeometry(8, 8, 120, 24);
    PlaceActionBar(0);
}

// The callback captures this, so it is cleared before the window's destruction goes further.
TfrmDropDownFloat::~TfrmDropDownFloat() { m_items->OnChange = nullptr; }

// Null when the window serves no combo, or serves one that is not a float combo.
TTorvanComboFloat* TfrmDropDownFloat::ServedCombo() const { return qobject_cast<TTorvanComboFloat*>(DropDownCombo()); }

void TfrmDropDownFloat::SetDecimalPlaces(int n)
{
    m_items->SetDecimalPlaces(n);
    edtSuma->SetDecimalPlaces(n);
}

void TfrmDropDownFloat::Recalculate()
{
    // The sum field always follows the rows. A served combo that paints plainly shows the running
    // sum as well, and its OnCheckRestrictions handler, if set, is called.
    const double sum = m_items->Sum();
    edtSuma->SetRestrictedValue(sum);
    edtSuma->SetValue(sum);
    if (TTorvanComboFloat* combo = ServedCombo()) {
        if (combo->PlainPainting())
            combo->SetValue(sum);
        if (combo->OnCheckRestrictions)
            combo->OnCheckRestrictions(combo);
    }
}

void TfrmDropDownFloat::DropDownOpening()
{
    TTorvanComboFloat* combo = ServedCombo();
    // With no rows or one row, the combo's current value becomes the only row: a combo holding
    // 150.00 opens as one row of 150.00. Two or more loaded rows are kept as they are.
    if (combo && m_items->Count() <= 1) {
        if (m_items->Count() == 0)
            m_items->Add(new TfrmDropDownFloatItem(*m_items, RowArea()));
        m_items->GetItem(0)->SetAmount(combo->Value());
    }
    // Only changes made after opening count toward ItemsChanged.
    m_items->ListChanged = false;
    PlaceActionBar(m_items->Count());
}

void TfrmDropDownFloat::DropDownClosing(bool accepted)
{
    // A cancelled drop-down leaves the combo's value as it was.
    if (accepted)
        if (TTorvanComboFloat* combo = ServedCombo())
            combo->SetValue(m_items->Sum());
}

void TfrmDropDownFloat::showEvent(QShowEvent* e)
{
    TfrmDropDownBase::showEvent(e);
    // Recalculate runs after the base show, so the sum matches the rows each time the window
    // appears.
    Recalculate();
}

bool TfrmDropDownFloat::ItemsChanged() const { return m_items->IsChanged(); }

void TfrmDropDownFloat::AddEmptyRow()
{
    auto* row = new TfrmDropDownFloatItem(*m_items, RowArea());
    m_items->Add(row);
    row->Amount->setFocus();
    // With three rows the action bar's top moves to (3 + 2) x 32 = 160.
    PlaceActionBar(m_items->Count());
}

void TfrmDropDownFloat::DeleteCurrentRow()
{
    // The last remaining row can never be deleted, and nothing is deleted when no row is current.
    if (m_items->Count() < 2 || m_items->CurrentIndex < 0 || m_items->CurrentIndex >= m_items->Count())
        return;
    m_items->Delete(m_items->CurrentIndex);
    // Delete does not call OnChange, so the sum is refreshed here.
    Recalculate();
    // The old index now points at the row that moved up into its place, or past the end, where
    // FocusRow clamps it to the new last row.
    m_items->FocusRow(m_items->CurrentIndex);
    m_items->ListChanged = true;
    PlaceActionBar(m_items->Count());
}
