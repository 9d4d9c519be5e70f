/*
 * Lets the user choose, for the taxpayer's PIT-36 and each person's PIT-36L, whether the advances
 * paid equal the advances due or were some other amount. Three Pairs, built from the Pairs table,
 * each hold a due option with a read-only amount and a paid option with an editable amount.
 * PrepareControls shows a pair only when its return exists and reads the due amount from that
 * return's cells. RefreshPaidFields keeps the paid amount visible only while its option is chosen.
 * TransferToForms writes the chosen amount into the return's paid-advances cell.
 */
#include "fmKreatorKrok_SumaZaliczek_U.h"

#include "AmountSpinBox_U.h"
#include "Cells_PIT36.h"
#include "Cells_PIT36L.h"
#include "FormKinds_U.h"
#include "IncomeCards_U.h"
#include "StepBuild_U.h"
#include "TorvanCombo.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QRadioButton>

using namespace steps;

namespace {

const QString Prefix = QStringLiteral("fmKreatorKrok_SumaZaliczek_");

// One entry for each pair, in the same order as pairs and as ReturnOf's index.
struct PairDesign {
    const char* key;       // the part of the names after "pan_", "ster_", "kom_"
    const char* dueKey;    // the due option and amount
    const char* paidKey;   // the paid option
    const char* dueCaption;
    const char* paidCaption;
};

// Entry 0 is the PIT-36, entry 1 the taxpayer's PIT-36L and entry 2 the spouse's PIT-36L.
const PairDesign Pairs[3] = {
    {"pit36_suma_wp_zaliczek", "pit36_suma_zaliczek_z_deklaracji", "pit36_suma_wp_zaliczek",
     "Suma NALEŻNYCH zaliczek pobrana z deklaracji dla PIT-36: ", "Suma WPŁACONYCH zaliczek dla PIT-36:"},
    {"pit36L_suma_wp_zaliczek", "pit36L_suma_zaliczek_z_deklaracji", "pit36L_suma_wp_zaliczek",
     "Suma NALEŻNYCH zaliczek pobrana z deklaracji dla PIT-36L - podatnik: ",
     "Suma WPŁACONYCH zaliczek dla PIT-36L - podatnik:"},
    {"pit36L_suma_wp_zaliczek_malz", "pit36L_suma_zaliczek_z_deklaracji_malz", "pit36L_suma_wp_zaliczek_malz",
     "Suma NALEŻNYCH zaliczek pobrana z deklaracji dla PIT-36L - malżonek: ",
     "Suma WPŁACONYCH zaliczek dla PIT-36L - małżonek:"},
};

} // namespace

TfmKreatorKrok_SumaZaliczek::TfmKreatorKrok_SumaZaliczek()
{
    QFrame* header = QuestionPanel(*this, Prefix + QStringLiteral("pan_naglowek"),
                                   QStringLiteral("Podaj sumę wpłaconych zaliczek przez podatnika oraz pobranych przez "
                                                  "płatników"));
    PictureNote(header, QStringLiteral("fmKreatorKrok_SumaZaliczek_imginfo_1"),
                QStringLiteral("Jeżeli suma wpłaconych zaliczek odpowiada zaliczkom należnym wybierz sume NALEŻNYCH "
                               "zaliczek w przeciwnym wypadku wpisz faktyczną kwotę wpłaconych zaliczek."));

    for (int i = 0; i < 3; ++i) {
        const PairDesign& d = Pairs[i];
        Pair& p = pairs[i];
        p.panel = QuestionPanel(*this, Prefix + QStringLiteral("pan_") + QLatin1String(d.key));
        // Both options in one grid, so that they exclude each other and the
        // amounts stand in one column.
        auto* grid = new QWidget(p.panel);
        auto* layout = new QGridLayout(grid);
        layout->setContentsMargins(0, 0, 0, 0);
        p.panel->layout()->addWidget(grid);
        p.dueOption = new QRadioButton(QString::fromUtf8(d.dueCaption), grid);
        p.dueOption->setObjectName(Prefix + QStringLiteral("ster_") + QLatin1String(d.dueKey) + QStringLiteral("_czy"));
        // Read-only: it changes only when the step is prepared again.
        p.due = new TAmountSpinBox(grid);
        p.due->setObjectName(Prefix + QStringLiteral("ster_") + QLatin1String(d.dueKey));
        p.due->setRange(-1e12, 1e12);
        p.due->setDecimals(0);
        p.due->setButtonSymbols(QAbstractSpinBox::NoButtons);
        p.due->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        p.due->setFixedSize(160, 24);
        p.due->setEnabled(false);
        p.paidOption = new QRadioButton(QString::fromUtf8(d.paidCaption), grid);
        p.paidOption->setObjectName(Prefix + QStringLiteral("ster_") + QLatin1String(d.paidKey) + QStringLiteral("_czy"));
        p.paid = new TTorvanComboFloat(grid);
        p.paid->setObjectName(Prefix + QStringLiteral("kom_") + QLatin1String(d.paidKey));
        p.paid->SetDecimalPlaces(0);
        p.paid->setFixedSize(160, 24);
        // Each amount under its option.
        layout->addWidget(p.dueOption, 0, 0, 1, 2);
        layout->addWidget(p.due, 1, 1, Qt::AlignLeft);
        layout->addWidget(p.paidOption, 2, 0, 1, 2);
        layout->addWidget(p.paid, 3, 1, Qt::AlignLeft);
        layout->setColumnMinimumWidth(0, 20);
        layout->setColumnStretch(1, 1);
        for (QRadioButton* option : {p.dueOption, p.paidOption})
            connect(option, &QRadioButton::toggled, this, [this, option](bool on) {
                // Only the option being switched on acts, so one change is not handled twice, once
                // for each button.
                if (!on)
                    return;
                RefreshPaidFields();
                // A change made while the step is hidden, for example by SetDefaults, updates the
                // fields but reports nothing.
                if (isVisible())
                    ValueChanged(option);
            });
    }
}

TQvrReport* TfmKreatorKrok_SumaZaliczek::ReturnOf(int pair) const
{
    // Pair 0 is person 1's PIT-36; pairs 1 and 2 are the PIT-36L of persons 1 and 2. Each returns
    // nullptr when the form is absent.
    return pair == 0 ? FormOf(FormKind::PIT36, 1) : FormOf(FormKind::PIT36L, std::uint8_t(pair));
}

void TfmKreatorKrok_SumaZaliczek::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    for (int i = 0; i < 3; ++i) {
        TQvrReport* form = ReturnOf(i);
        pairs[i].panel->setVisible(form != nullptr);
        if (!form)
            continue;
        // The advances due as the return's calculation gives them now.
        const double due = i == 0 ? CellValue(form, cells::PIT36::kom_pit36_suma_zaliczek)
                                  : CellValue(form, cells::PIT36L::kom_pit36L_doch_dzialanosc_zaliczka)
                                        + CellValue(form, cells::PIT36L::kom_pit36L_doch_zaliczka_rolna);
        SetResult(pairs[i].due, due);
    }
    // Runs for every pair, including hidden ones, so the paid fields match their options.
    RefreshPaidFields();
}

void TfmKreatorKrok_SumaZaliczek::SetDefaults()
{
    TwzfmKreatorKrok::SetDefaults();
    // By default each pair takes the due amount as paid.
    for (Pair& p : pairs)
        p.dueOption->setChecked(true);
}

void TfmKreatorKrok_SumaZaliczek::RefreshPaidFields()
{
    for (Pair& p : pairs)
        p.paid->setVisible(p.paidOption->isChecked());
}

void TfmKreatorKrok_SumaZaliczek::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    for (int i = 0; i < 3; ++i) {
        TQvrReport* form = ReturnOf(i);
        if (!form)
            continue;
        const Pair& p = pairs[i];
        // With neither option checked the due amount is used, because only a checked paid option
        // selects the typed value.
        const double value = p.paidOption->isChecked() ? p.paid->Value() : p.due->value();
        // Both PIT-36L pairs write the same cell, each on its own person's form.
        WriteCell(form, i == 0 ? cells::PIT36::kom_pit36_suma_wp_zaliczek : cells::PIT36L::kom_pit36L_suma_wp_zaliczek,
                  value);
    }
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_SumaZaliczek);
