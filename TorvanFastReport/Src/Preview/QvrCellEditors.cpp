/*
 * Gives the form view one in-place editor per value kind and carries a cell's value into it and
 * back. The constructor creates the editors hidden on the view and binds the view's two editor
 * events. The OnGetEditControl event calls EditControlFor, which fills the matching editor from
 * the cell: it reads a limited cell's entered value, sets the amount validator's decimals, and
 * picks the mask or capital-letter validator for text. The OnSetCellValue event calls
 * SetCellValue, which writes the editor's text back through the cell's typed setter. Validators
 * and the mask are switched per cell on the same shared editors, so each edit start resets them.
 */
#include "QvrCellEditors.h"

#include "QvrCell.h"
#include "QvrPreview.h"
#include "QvrZUSCell.h"
#include "XmlDom.h"
#include "XmlText.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QValidator>
#include <cmath>
#include <limits>

namespace {

// Amounts: digits with at most one decimal separator ("," or ".") and at most
// the cell's decimals after it; blanks and thousand separators are ignored.
class AmountValidator : public QValidator {
public:
    explicit AmountValidator(QObject* parent) : QValidator(parent) {}
    int Decimals = 2; // -1: any number of decimals

    State validate(QString& input, int&) const override
    {
        // The check runs on a copy, so blanks and thousand separators stay in what the user sees.
        QString digits = input;
        digits.remove(QLatin1Char(' ')).remove(QvrThousandSeparator);
        // An empty field counts as unfinished, so it can be left empty or typed into.
        if (digits.isEmpty())
            return Intermediate;
        // With Decimals 2 the pattern is ^\d*([,.]\d{0,2})?$. It accepts "12,3" and "12." and
        // refuses "12,345" and "1,2,3". A lone separator also passes.
        const QString pattern = Decimals < 0   ? QStringLiteral("^\\d*([,.]\\d*)?$")
                                : Decimals == 0 ? QStringLiteral("^\\d*$")
                                                : QStringLiteral("^\\d*([,.]\\d{0,%1})?$").arg(Decimals);
        return QRegularExpression(pattern).match(digits).hasMatch() ? Acceptable : Invalid;
    }
};

// Text cells printed in capitals take capitals as they are typed.
class UpperCaseValidator : public QValidator {
public:
    explicit UpperCaseValidator(QObject* parent) : QValidator(parent) {}
    State validate(QString& input, int&) const override
    {
        // Upper-casing in place makes every typed or pasted character a capital before the line
        // edit takes it.
        input = input.toUpper();
        return Acceptable;
    }
};

// The input mask the template gives a text cell; none for other cells.
QString editMask(const TQvrCustomCell* cell)
{
    if (auto* s = dynamic_cast<const TQvrCellString*>(cell))
        return s->EditMask;
    if (auto* z = dynamic_cast<const TQvrZUSCellString*>(cell))
        return z->EditMask;
    return QString();
}

bool upperCaseCell(const TQvrCustomCell* cell)
{
    if (auto* s = dynamic_cast<const TQvrCellString*>(cell))
        return s->ValueUpperCase;
    if (auto* z = dynamic_cast<const TQvrZUSCellString*>(cell))
        return z->ValueUpperCase;
    return false;
}

} // namespace

double TQvrCellEditors::StoredFloat(const TQvrCustomCell* cell)
{
    // A limited cell keeps what was entered apart from its shown value, and the editor starts from
    // the entered one.
    if (dynamic_cast<const TQvrLimitedCell<double>*>(cell))
        return cell->GetRealAsFloat();
    return cell->GetValueAsFloat();
}

int TQvrCellEditors::StoredInteger(const TQvrCustomCell* cell)
{
    if (dynamic_cast<const TQvrLimitedCell<int>*>(cell))
        return cell->GetRealAsInteger();
    return cell->GetValueAsInteger();
}

double TQvrCellEditors::StoredDate(const TQvrCustomCell* cell)
{
    if (dynamic_cast<const TQvrLimitedCell<double>*>(cell))
        return cell->GetRealAsDate();
    return cell->GetValueAsDate();
}

int TQvrCellEditors::StoredPartCount(const TQvrCustomCell* cell)
{
    // The itemised parts are stored as lines of one XML text; it is joined and trimmed before
    // parsing.
    const QString ext = cell->CellValueExt.join(QStringLiteral("\r\n")).trimmed();
    if (ext.isEmpty())
        return 0;
    const zen::xml::XmlDocument doc = zen::xml::XmlDocument::parse(ext.toUtf8());
    // Each child of the root counts as one part. An empty, unparsable or rootless text counts as
    // none.
    return doc.isNull() || doc.root().isNull() ? 0 : doc.root().childCount();
}

namespace {

// A mask with blanks groups the digits of an account number on screen; the
// blanks are not part of the value.
bool isAccountMask(const QString& mask)
{
    return mask.contains(QLatin1Char(' '));
}

} // namespace

// ---------------------------------------------------------------- date editor

TQvrDateEditor::TQvrDateEditor(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_tick = new QCheckBox(this);
    m_tick->setObjectName(QStringLiteral("chkData"));
    m_date = new QDateEdit(this);
    m_date->setObjectName(QStringLiteral("edtDataWartosc"));
    // The format matches the day-month-year order used for display elsewhere in the view.
    m_date->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    m_date->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_date->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_tick);
    layout->addWidget(m_date, 1);
    // Focus given to the whole editor goes to the date field, so typing reaches the date at once.
    setFocusProxy(m_date);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    // Typing a date ticks the box.
    connect(m_date, &QDateEdit::dateChanged, this, [this] { m_tick->setChecked(true); });
}

bool TQvrDateEditor::Checked() const { return m_tick->isChecked(); }
void TQvrDateEditor::SetChecked(bool checked) { m_tick->setChecked(checked); }
QDate TQvrDateEditor::Date() const { return m_date->date(); }

void TQvrDateEditor::SetDate(const QDate& date)
{
    // Blocking the date field's signals keeps a date set from code from ticking the box; only
    // dates the user types or picks tick it.
    const QSignalBlocker block(m_date);
    m_date->setDate(date);
}

// ---------------------------------------------------------------- editors

TQvrCellEditors::TQvrCellEditors(TQvrPreview* preview) : QObject(preview), m_preview(preview)
{
    // All four editors are children of the view and start hidden; the edit session places, shows
    // and hides them.
    edtMoney = new QLineEdit(preview);
    edtMoney->setObjectName(QStringLiteral("edtMoney"));
    edtMoney->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // SetMoneyDecimals casts this validator back to AmountValidator, so edtMoney must keep it.
    edtMoney->setValidator(new AmountValidator(edtMoney));
    edtMoney->hide();

    edtInteger = new QSpinBox(preview);
    edtInteger->setObjectName(QStringLiteral("edtInteger"));
    edtInteger->setAlignment(Qt::AlignCenter);
    edtInteger->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // The spin box takes no negative numbers, which is why EditControlFor raises a negative stored
    // integer to 0.
    edtInteger->setRange(0, std::numeric_limits<int>::max());
    edtInteger->setGroupSeparatorShown(false);
    edtInteger->hide();

    edtString = new QLineEdit(preview);
    edtString->setObjectName(QStringLiteral("edtString"));
    edtString->hide();

    edtDate = new TQvrDateEditor(preview);
    edtDate->setObjectName(QStringLiteral("edtDate"));
    edtDate->hide();

    edtMoney->setFrame(false);
    edtInteger->setFrame(false);
    edtString->setFrame(false);
    // The capital-letter validator is owned by the text editor and attached only for cells that
    // ask for it.
    m_upperCase = new UpperCaseValidator(edtString);

    preview->OnGetEditControl = [this](TQvrCustomCell* cell, QWidget*& control) { control = EditControlFor(cell); };
    preview->OnSetCellValue = [this](TQvrCustomCell* cell) { SetCellValue(cell); };
}

int TQvrCellEditors::CellDecimalPlaces(const TQvrCustomCell* cell)
{
    // Only a TQvrCell has a value format. Any other cell, or an empty format, gives -1, meaning
    // any number of decimals.
    auto* c = dynamic_cast<const TQvrCell*>(cell);
    const QString format = c ? c->ValueFormat() : QString();
    if (format.isEmpty())
        return -1;
    const int dot = int(format.indexOf(QLatin1Char('.')));
    if (dot < 0)
        return 0;
    // The count is the characters after the first dot. For "0.00": size 4, dot at 1, so 4 - 1 - 1
    // = 2. "0" has no dot and gives 0.
    return int(format.size()) - dot - 1;
}

QString TQvrCellEditors::NumberText(double value, int decimals)
{
    // With decimals 2, 1234.5 becomes "1234.50" and then takes the display decimal separator in
    // place of the dot. With -1 the value's own display text is used.
    QString text = decimals < 0 ? FloatToDisplayText(value) : QString::number(value, 'f', decimals);
    text.replace(QLatin1Char('.'), QvrDecimalSeparator);
    return text;
}

void TQvrCellEditors::SetMoneyDecimals(int decimals)
{
    static_cast<AmountValidator*>(const_cast<QValidator*>(edtMoney->validator()))->Decimals = decimals;
}

QWidget* TQvrCellEditors::EditControlFor(TQvrCustomCell* cell)
{
    if (!cell)
        return nullptr;
    switch (cell->ValueKind) {
    case TQvrValueKind::Date: {
        // A date serial's whole part is the day, so any value below one day counts as no date.
        const double serial = StoredDate(cell);
        // An empty date opens at today's date with the box unticked, so that
        // passing through the cell leaves it empty.
        const bool empty = std::trunc(serial) == 0;
        // The date is set before the tick, because setting it from code does not tick the box and
        // the explicit tick then decides.
        edtDate->SetDate(empty ? QDate::currentDate() : QvrSerialToDate(serial));
        edtDate->SetChecked(!empty);
        return edtDate;
    }
    case TQvrValueKind::Float:
    case TQvrValueKind::Money: {
        const int decimals = CellDecimalPlaces(cell);
        SetMoneyDecimals(decimals);
        // The validator's decimals are set before the text, so the filled text is checked against
        // this cell's format and not the last cell's.
        edtMoney->setText(NumberText(StoredFloat(cell), decimals));
        // An amount made of several itemised parts changes only through its
        // parts, never by typing over their sum.
        edtMoney->setReadOnly(StoredPartCount(cell) > 1);
        return edtMoney;
    }
    case TQvrValueKind::Integer:
        edtInteger->setValue(std::max(0, StoredInteger(cell)));
        return edtInteger;
    case TQvrValueKind::String: {
        const QString mask = editMask(cell);
        // The previous cell's validator is dropped before the mask is set, so no capitals carry
        // over from one text cell to the next. A cell with a mask never gets the capital-letter
        // validator.
        edtString->setValidator(nullptr);
        edtString->setInputMask(mask);
        if (mask.isEmpty() && upperCaseCell(cell))
            edtString->setValidator(m_upperCase);
        edtString->setText(cell->GetRealAsString());
        return edtString;
    }
    default:
        return nullptr;
    }
}

void TQvrCellEditors::SetCellValue(TQvrCustomCell* cell)
{
    if (!cell)
        return;
    switch (cell->ValueKind) {
    case TQvrValueKind::Date:
        // An unticked box stores 0, the empty date.
        cell->SetValueAsDate(edtDate->Checked() ? QvrDateToSerial(edtDate->Date()) : 0.0);
        break;
    case TQvrValueKind::Float:
    case TQvrValueKind::Money: {
        // The read-only state set by EditControlFor marks an amount of several parts, which is
        // left as it is.
        if (edtMoney->isReadOnly())
            break;
        double value = DisplayTextToFloat(edtMoney->text().trimmed());
        // A typed amount is kept between 0 and 3.4e38, so a minus sign or a huge number cannot
        // reach the cell.
        value = std::clamp(value, 0.0, 3.4e38);
        cell->SetValueAsFloat(value);
        break;
    }
    case TQvrValueKind::Integer:
        cell->SetValueAsInteger(edtInteger->value());
        break;
    case TQvrValueKind::String: {
        QString text = edtString->text().trimmed();
        // A mask containing blanks is the account-number grouping, so the blanks are removed
        // before storing and the digits are kept together.
        if (isAccountMask(edtString->inputMask()))
            text.remove(QLatin1Char(' '));
        // A pasted control character would make the set unreadable: the cell
        // refuses it and keeps its value, and the user is told why.
        try {
            cell->SetValueAsString(text);
        } catch (const zen::xml::XmlTextError& refused) {
            // The editor shows the kept value again first, so that a commit
            // while the warning is up (the editor losing the focus) stores
            // nothing either.
            edtString->setText(cell->GetRealAsString());
            m_preview->ShowWarning(refused.message());
        }
        break;
    }
    default:
        break;
    }
}
