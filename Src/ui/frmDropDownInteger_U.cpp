/*
 * Builds the whole-number drop-down, the twin of the money window. Its rows hold a spin box and a
 * description field, stacked 32 pixels apart in the list area; the list tracks the current row and
 * sums the values, and the window shows the sum. Programmatic writes go through SetValue or
 * SetDescription, which raise m_filling so the fields' change signals ignore them. User edits mark
 * the row and call the list's OnChange, which the window ties to Recalculate. On opening, a
 * combo's value becomes the single row; on an accepted close, the sum goes back to the combo.
 */
#include "frmDropDownInteger_U.h"

#include "TorvanCombo.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <limits>

namespace {

QSpinBox* numberField(QWidget* parent, const char* name)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // The full int range keeps the spin box from clamping any value taken from the combo, and lets
    // the sum field show any int.
    s->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    s->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return s;
}

} // namespace

// ---------------------------------------------------------------- row

TfrmDropDownIntegerItem::TfrmDropDownIntegerItem(TfrmDropDownIntegerItems& list, QWidget* parent)
    : QFrame(parent), m_list(list)
{
    setObjectName(QStringLiteral("frmDropDownIntegerItem"));
    setAutoFillBackground(true);
    // Without a parent the row is 394 wide; its height matches Pack's 32-pixel steps.
    resize(parent ? parent->width() : 394, TfrmDropDownBase::RowHeight);
    Amount = numberField(this, "edtKwota");
    Amount->setFrame(true);
    Description = new QLineEdit(this);
    Description->setObjectName(QStringLiteral("edtOpis"));
    // valueChanged fires for programmatic changes too, hence the m_filling check. A user change
    // marks the row and refreshes the sum on every step, not only when focus leaves.
    QObject::connect(Amount, &QSpinBox::valueChanged, this, [this] {
        if (m_filling)
            return;
        Changed = true;
        m_list.RowChanged();
    });
    // textChanged also fires on setText, so the same guard applies here.
    QObject::connect(Description, &QLineEdit::textChanged, this, [this] {
        if (m_filling)
            return;
        Changed = true;
        m_list.RowChanged();
    });
    QObject::connect(Description, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    Amount->installEventFilter(this);
    Description->installEventFilter(this);
    resizeEvent(nullptr);
}

void TfrmDropDownIntegerItem::resizeEvent(QResizeEvent*)
{
    Amount->setGeometry(8, 4, 120, 24);
    Description->setGeometry(136, 4, 248, 24);
}

bool TfrmDropDownIntegerItem::eventFilter(QObject* watched, QEvent* e)
{
    // Focus entering either field makes this row current and repaints the highlight for all rows.
    if (e->type() == QEvent::FocusIn) {
        m_list.CurrentIndex = m_list.IndexOf(this);
        m_list.HighlightCurrent();
    }
    if (watched == Amount && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Enter in the amount moves focus on and is consumed, so the spin box itself never handles
        // it.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QFrame::eventFilter(watched, e);
}

int TfrmDropDownIntegerItem::GetValue() const { return Amount->value(); }
QString TfrmDropDownIntegerItem::GetDescription() const { return Description->text(); }

void TfrmDropDownIntegerItem::SetDescription(const QString& text)
{
    // While m_filling is set the textChanged handler returns early, so loading text neither marks
    // the row nor recalculates.
    m_filling = true;
    Description->setText(text);
    m_filling = false;
}

void TfrmDropDownIntegerItem::SetValue(int v)
{
    // As with the description, the valueChanged handler ignores this write.
    m_filling = true;
    Amount->setValue(v);
    m_filling = false;
}

// ---------------------------------------------------------------- rows

int TfrmDropDownIntegerItems::Add(TfrmDropDownIntegerItem* row)
{
    m_rows.push_back(row);
    row->setParent(m_area);
    row->setFrameShape(QFrame::NoFrame);
    Pack();
    row->show();
    return Count() - 1;
}

int TfrmDropDownIntegerItems::AddItem(int value, const QString& description)
{
    auto* row = new TfrmDropDownIntegerItem(*this, m_area);
    const int index = Add(row);
    row->SetValue(value);
    row->SetDescription(description);
    // The setters already leave Changed alone; this marks the row unchanged whatever it held
    // before.
    row->Changed = false;
    return index;
}

void TfrmDropDownIntegerItems::Delete(int index)
{
    TfrmDropDownIntegerItem* row = GetItem(index);
    m_rows.erase(m_rows.begin() + index);
    row->hide();
    // hide removes the row from view at once; deleteLater frees it from the event loop.
    row->deleteLater();
    Pack();
}

void TfrmDropDownIntegerItems::Clear()
{
    while (Count() > 0)
        Delete(0);
    // A single OnChange after all rows are gone refreshes the sum to 0.
    if (OnChange)
        OnChange();
}

int TfrmDropDownIntegerItems::IndexOf(const TfrmDropDownIntegerItem* row) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_rows[std::size_t(i)] == row)
            return i;
    return -1;
}

int TfrmDropDownIntegerItems::Sum() const
{
    int sum = 0;
    for (const TfrmDropDownIntegerItem* row : m_rows)
        sum += row->GetValue();
    return sum;
}

bool TfrmDropDownIntegerItems::IsChanged() const
{
    // Only the rows' own flags are looked at.
    for (const TfrmDropDownIntegerItem* row : m_rows)
        if (row->Changed)
            return true;
    return false;
}

void TfrmDropDownIntegerItems::HighlightCurrent()
{
    for (int i = 0; i < Count(); ++i) {
        TfrmDropDownIntegerItem* row = m_rows[std::size_t(i)];
        QPalette pal = row->palette();
        // The current row takes its palette's Dark colour and the others take the list area's
        // background; CurrentIndex -1 highlights none.
        pal.setColor(QPalette::Window, i == CurrentIndex ? pal.color(QPalette::Dark) : m_area->palette().color(QPalette::Window));
        row->setPalette(pal);
    }
}

void TfrmDropDownIntegerItems::FocusRow(int index)
{
    // Clamps to the last row; on an empty list or with a negative index nothing gets focus.
    index = std::min(index, Count() - 1);
    if (index >= 0)
        GetItem(index)->Amount->setFocus();
}

void TfrmDropDownIntegerItems::RowChanged()
{
    if (OnChange)
        OnChange();
}

void TfrmDropDownIntegerItems::Pack()
{
    // Row i sits at y = i x 32 across the area's full width.
    for (int i = 0; i < Count(); ++i)
        m_rows[std::size_t(i)]->setGeometry(0, i * TfrmDropDownBase::RowHeight, m_area->width(),
                                            TfrmDropDownBase::RowHeight);
}

// ---------------------------------------------------------------- window

TfrmDropDownInteger::TfrmDropDownInteger(TModalWindows* modal, TMessageBox& messages, QWidget* parent)
    : TfrmDropDownBase(modal, messages, QStringLiteral("Suma wpisanych liczb"), parent)
{
    setObjectName(QStringLiteral("frmDropDownInteger"));
    m_items = std::make_unique<TfrmDropDownIntegerItems>(RowArea());
    m_items->OnChange = [this] { Recalculate(); };
    // Two read-only fields stack in the sum panel: the sum at y 6 with lblSuma beside it, and
    // edtOgraniczenie at y 34 with its own caption.
    edtSuma = numberField(pnlSuma, "edtSuma");
    edtSuma->setReadOnly(true);
    edtSuma->setGeometry(8, 6, 120, 24);
    lblSuma->setGeometry(136, 10, 260, 18);
    edtOgraniczenie = numberField(pnlSuma, "edtOgraniczenie");
    edtOgraniczenie->setReadOnly(true);
    edtOgraniczenie->setGeometry(8, 34, 120, 24);
    auto* limit = new QLabel(QStringLiteral("Kwota, która będzie ujęta w deklaracji"), pnlSuma);
    limit->setObjectName(QStringLiteral("lblOgraniczenie"));
    limit->setGeometry(136, 38, 270, 18);
    PlaceActionBar(0);
}

// The callback captures this, so it is cleared before destruction goes further.
TfrmDropDownInteger::~TfrmDropDownInteger() { m_items->OnChange = nullptr; }

// Only the sum field follows the rows; the combo changes only on an accepted close.
void TfrmDropDownInteger::Recalculate() { edtSuma->setValue(m_items->Sum()); }

void TfrmDropDownInteger::DropDownOpening()
{
    auto* combo = qobject_cast<TTorvanComboInteger*>(DropDownCombo());
    // With no integer combo, or with two or more rows already loaded, the rows stay as they are.
    if (!combo || m_items->Count() > 1)
        return;
    if (m_items->Count() == 0) {
        m_items->Add(new TfrmDropDownIntegerItem(*m_items, RowArea()));
        // The action bar moves only when the row is created here; one row puts its top at (1 + 2)
        // x 32 = 96.
        PlaceActionBar(m_items->Count());
    }
    m_items->GetItem(0)->SetValue(combo->Value());
    m_items->GetItem(0)->Changed = false;
    // SetValue fires no OnChange, so the sum is refreshed here by hand.
    Recalculate();
}

void TfrmDropDownInteger::DropDownClosing(bool accepted)
{
    if (!accepted)
        return;
    if (auto* combo = qobject_cast<TTorvanComboInteger*>(DropDownCombo()))
        combo->SetValue(m_items->Sum());
}

bool TfrmDropDownInteger::ItemsChanged() const { return m_items->IsChanged(); }

void TfrmDropDownInteger::AddEmptyRow()
{
    auto* row = new TfrmDropDownIntegerItem(*m_items, RowArea());
    m_items->Add(row);
    row->Amount->setFocus();
    PlaceActionBar(m_items->Count());
}

void TfrmDropDownInteger::DeleteCurrentRow()
{
    // At least two rows and a valid current row are needed, so the last row always stays.
    if (m_items->Count() < 2 || m_items->CurrentIndex < 0 || m_items->CurrentIndex >= m_items->Count())
        return;
    m_items->Delete(m_items->CurrentIndex);
    // Delete fires no OnChange, so the sum is refreshed here.
    Recalculate();
    // The old index now names the row that moved up, or FocusRow clamps it to the new last row.
    m_items->FocusRow(m_items->CurrentIndex);
    PlaceActionBar(m_items->Count());
}
