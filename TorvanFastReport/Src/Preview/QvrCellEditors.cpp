#include "QvrCellEditors.h"

#include "QvrCell.h"
#include "QvrPreview.h"
#include "QvrZUSCell.h"
#include "XmlDom.h"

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
        QString digits = input;
        digits.remove(QLatin1Char(' ')).remove(QvrThousandSeparator);
        if (digits.isEmpty())
            return Intermediate;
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
        input = input.toUpper();
        return Acceptable;
    }
};

bool upperCaseCell(const TQvrCustomCell* cell)
{
    if (auto* s = dynamic_cast<const TQvrCellString*>(cell))
        return s->ValueUpperCase;
    if (auto* z = dynamic_cast<const TQvrZUSCellString*>(cell))
        return z->ValueUpperCase;
    return false;
}

double storedFloat(const TQvrCustomCell* cell)
{
    if (dynamic_cast<const TQvrLimitedCell<double>*>(cell))
        return cell->GetRealAsFloat();
    return cell->GetValueAsFloat();
}

int storedInteger(const TQvrCustomCell* cell)
{
    if (dynamic_cast<const TQvrLimitedCell<int>*>(cell))
        return cell->GetRealAsInteger();
    return cell->GetValueAsInteger();
}

double storedDate(const TQvrCustomCell* cell)
{
    if (dynamic_cast<const TQvrLimitedCell<double>*>(cell))
        return cell->GetRealAsDate();
    return cell->GetValueAsDate();
}

QStringList numbered(const QString& pattern, int from, int to)
{
    QStringList names;
    for (int i = from; i <= to; ++i)
        names << pattern.arg(i);
    return names;
}

struct MaskRule {
    QStringList names;
    QString mask;
};

// The identifier and account cells and their masks; every digit is optional.
const QList<MaskRule>& maskRules()
{
    static const QList<MaskRule> rules = [] {
        QList<MaskRule> r;
        r.append({ QStringList{ "kom_pitB_dzial_1_regon", "kom_pitB_dzial2_regon", "kom_pitB_spolka_1_regon",
                                "kom_pitB_spolka_2_regon", "kom_pitB_spolka_3_regon", "kom_pit28B_spolka_2_regon",
                                "kom_nip2_regon", "kom_nip7_regon", "kom_NIPD_b1_regon", "kom_NIPD_b2_regon",
                                "kom_NIPD_b3_regon" }
                       + numbered(QStringLiteral("kom_NIP2A_b%1_regon"), 1, 4),
                   QStringLiteral("00000000000000") });
        r.append({ QStringList{ "kom_pitB_spolka_1_nip", "kom_pitB_spolka_2_nip", "kom_pitB_spolka_3_nip",
                                "kom_pitSSER_nip_sp1", "kom_pitSSER_nip_sp2", "kom_pit28B_spolka_1_nip",
                                "kom_pit28B_spolka_2_nip", "kom_nip2_biuro_rach_NIP",
                                "kom_nip2_adresy_prow_dzial_macierzysta_NIP" }
                       + numbered(QStringLiteral("kom_NIP2A_b%1_nip"), 1, 4)
                       + QStringList{ "kom_NIP2A_nip_jednostki_mac", "kom_NIPD_nip_spolki_grupy", "kom_sprMT_podmiot_NIP" },
                   QStringLiteral("0000000000") });
        r.append({ numbered(QStringLiteral("kom_pitO_pesel_dziecko%1"), 1, 5)
                       + QStringList{ "kom_cfr1_nip", "kom_nip7_biuro_nip", "kom_nip7_podpis_nip",
                                      "kom_zap3_peselskladajacego", "kom_nip2_dane_osob_repr_NIP",
                                      "kom_nip2_dane_osob_repr_NIP2", "kom_NIPD_b1_nip", "kom_NIPD_b2_nip",
                                      "kom_NIPD_b3_nip" }
                       + numbered(QStringLiteral("kom_pitOWZ_pesel_dziecko%1"), 1, 4),
                   QStringLiteral("00000000000") });
        r.append({ QStringList{ "kom_nip2_rachunek_zwrot_numer_rach", "kom_nip2_rachunek_zwrot_numer_rach_poprzedni",
                                "kom_nip2_rachunki_dzialalnosc_numer_rach", "kom_nip7_numer_rach_bank",
                                "kom_nip7_zwrot_numer_rachunku", "kom_nip7_zwrot_numer_rachunku_poprzedniego",
                                "kom_nip7_rachunek_dzialanosc1_numer", "kom_nip7_rachunek_dzialanosc2_numer",
                                "kom_zap3_numerrach" }
                       + numbered(QStringLiteral("kom_nipB_rach%1_numer"), 1, 10),
                   QStringLiteral("00 0000 0000 0000 0000 0000 0000; ") });
        return r;
    }();
    return rules;
}

} // namespace

int TQvrCellEditors::StoredPartCount(const TQvrCustomCell* cell)
{
    const QString ext = cell->CellValueExt.join(QStringLiteral("\r\n")).trimmed();
    if (ext.isEmpty())
        return 0;
    const zen::xml::XmlDocument doc = zen::xml::XmlDocument::parse(ext.toUtf8());
    return doc.isNull() || doc.root().isNull() ? 0 : doc.root().childCount();
}

namespace {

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
    m_date->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    m_date->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_date->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_tick);
    layout->addWidget(m_date, 1);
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
    const QSignalBlocker block(m_date);
    m_date->setDate(date);
}

// ---------------------------------------------------------------- editors

TQvrCellEditors::TQvrCellEditors(TQvrPreview* preview) : QObject(preview), m_preview(preview)
{
    edtMoney = new QLineEdit(preview);
    edtMoney->setObjectName(QStringLiteral("edtMoney"));
    edtMoney->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtMoney->setValidator(new AmountValidator(edtMoney));
    edtMoney->hide();

    edtInteger = new QSpinBox(preview);
    edtInteger->setObjectName(QStringLiteral("edtInteger"));
    edtInteger->setAlignment(Qt::AlignCenter);
    edtInteger->setButtonSymbols(QAbstractSpinBox::NoButtons);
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
    m_upperCase = new UpperCaseValidator(edtString);

    preview->OnGetEditControl = [this](TQvrCustomCell* cell, QWidget*& control) { control = EditControlFor(cell); };
    preview->OnSetCellValue = [this](TQvrCustomCell* cell) { SetCellValue(cell); };
}

int TQvrCellEditors::CellDecimalPlaces(const TQvrCustomCell* cell)
{
    auto* c = dynamic_cast<const TQvrCell*>(cell);
    const QString format = c ? c->ValueFormat() : QString();
    if (format.isEmpty())
        return -1;
    const int dot = int(format.indexOf(QLatin1Char('.')));
    if (dot < 0)
        return 0;
    return int(format.size()) - dot - 1;
}

QString TQvrCellEditors::CellInputMask(const QString& cellName)
{
    const QString name = frxAsciiLower(cellName);
    for (const MaskRule& rule : maskRules())
        for (const QString& n : rule.names)
            if (frxAsciiLower(n) == name)
                return rule.mask;
    return QString();
}

QString TQvrCellEditors::NumberText(double value, int decimals)
{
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
    case 2: {
        const double serial = storedDate(cell);
        // An empty date opens at today's date with the box unticked, so that
        // passing through the cell leaves it empty.
        const bool empty = std::trunc(serial) == 0;
        edtDate->SetDate(empty ? QDate::currentDate() : QvrSerialToDate(serial));
        edtDate->SetChecked(!empty);
        return edtDate;
    }
    case 3:
    case 5: {
        const int decimals = CellDecimalPlaces(cell);
        SetMoneyDecimals(decimals);
        edtMoney->setText(NumberText(storedFloat(cell), decimals));
        // An amount made of several itemised parts changes only through its
        // parts, never by typing over their sum.
        edtMoney->setReadOnly(StoredPartCount(cell) > 1);
        return edtMoney;
    }
    case 4:
        edtInteger->setValue(std::max(0, storedInteger(cell)));
        return edtInteger;
    case 6: {
        const QString mask = CellInputMask(cell->Name());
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
    case 2:
        cell->SetValueAsDate(edtDate->Checked() ? QvrDateToSerial(edtDate->Date()) : 0.0);
        break;
    case 3:
    case 5: {
        if (edtMoney->isReadOnly())
            break;
        double value = DisplayTextToFloat(edtMoney->text().trimmed());
        value = std::clamp(value, 0.0, 3.4e38);
        cell->SetValueAsFloat(value);
        break;
    }
    case 4:
        cell->SetValueAsInteger(edtInteger->value());
        break;
    case 6: {
        QString text = edtString->text().trimmed();
        if (isAccountMask(edtString->inputMask()))
            text.remove(QLatin1Char(' '));
        cell->SetValueAsString(text);
        break;
    }
    default:
        break;
    }
}
