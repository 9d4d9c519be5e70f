/*
 * Builds and drives the card for one pension return: a header with a remove button, a choice
 * between the PIT-40A and PIT-11A versions, a table of amounts, and a note about which advance to
 * copy. The amount fields are kept in m_fields under their name after the prefix. Leaving the
 * stated advance, the tax to pay or the overpayment recomputes the derived advance. VersionChosen
 * ties the radio buttons to what is visible, PrepareControls replays it together with
 * ComputeAdvance, and TransferToForms runs the base transfer before the transfer helpers.
 */
#include "fmKreatorKrok_Pit40A_11A_U.h"

#include "IncomeCards_U.h"
#include "StepBuild_U.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QRadioButton>

#include <algorithm>

using namespace steps;

namespace {

// Every control of the card except the remove button and the panels is named with this prefix, so
// the keys in m_fields are the names without it.
const QString Prefix = QStringLiteral("kre_Pit40A_11A_");

} // namespace

TfmKreatorKrok_Pit40A_11A::TfmKreatorKrok_Pit40A_11A()
{
    QFrame* header = QuestionPanel(*this, QStringLiteral("kre_Pit40A_11A_pan_naglowek"));
    QWidget* buttons = Row(header);
    kre_DaneDotyczaceDzialalnGosp_ster_usun_karte = Add<TTorvanButton>(
        buttons, QStringLiteral("kre_DaneDotyczaceDzialalnGosp_ster_usun_karte"), QStringLiteral("Usuń kartę"));
    // The stretch after the button keeps the remove button at the left edge of its row.
    static_cast<QHBoxLayout*>(buttons->layout())->addStretch();

    QFrame* version = QuestionPanel(*this, QStringLiteral("kre_Pit40A_11A_pan_wersja"));
    kre_Koniec_lab_info1 = Label(version,
                                 QStringLiteral("Aby wprowadzić dane z deklaracji PIT-40A/11A wybierz właściwą, w "
                                                "zależnosci którą posiadasz."),
                                 QStringLiteral("kre_Koniec_lab_info1"));
    QWidget* radios = new QWidget(version);
    radios->setLayout(new QVBoxLayout);
    radios->layout()->setContentsMargins(0, 0, 0, 0);
    version->layout()->addWidget(radios);
    kre_Pit40A_11A_ster_czy_pit40A = Add<QRadioButton>(radios, Prefix + QStringLiteral("ster_czy_pit40A"),
                                                       QStringLiteral("posiadam deklarację w wersji PIT-40A"));
    kre_Pit40A_11A_ster_czy_pit11A = Add<QRadioButton>(radios, Prefix + QStringLiteral("ster_czy_pit11A"),
                                                       QStringLiteral("posiadam deklarację w wersji PIT-11A"));

    fmKreatorKrok_Pit40A_11A_D =
        QuestionPanel(*this, QStringLiteral("fmKreatorKrok_Pit40A_11A_D"), QStringLiteral("Dane z PIT-40A/11A"));
    // Each pair gives a field name after the prefix and its caption; the order of the array is the
    // order of the rows in the table.
    const std::pair<const char*, const char*> amounts[] = {
        {"kom_pit36_37_emerytury_przychod", "Przychód z emerytur i rent:"},
        {"kom_pit36_37_emerytury_zaliczka", "Zaliczka na podatek od emerytur i rent:"},
        {"kom_pit36_37_zasilki_przychod", "Przychód z zasiłków:"},
        {"kom_pit36_37_zasilki_zaliczka", "Zaliczka na podatek od zasiłków:"},
        {"kom_pit36_37_zwrot_art34_ust10_10b", "Zwrot świadczeń (art. 34 ust. 10 i 10b):"},
        {"kom_pit36_37_skladka_zdrowotna_art27b", "Składka na ubezpieczenie zdrowotne (art. 27b):"},
        {"kom_pit36_37_zwrot_skladki_zdrowotnej_organ_rentowy",
         "Składka na ubezpieczenie zdrowotne zwrócona przez organ rentowy:"},
        {"ster_pit36_37_DO_ZAPLATY", "Podatek do zapłaty według PIT-40A:"},
        {"ster_pit36_37_NADPLATA", "Nadpłata według PIT-40A:"},
    };
    // The UTF-8 captions are decoded explicitly because they hold Polish letters, while field
    // names are plain Latin-1.
    for (const auto& [field, caption] : amounts) {
        const QString name = QString::fromLatin1(field);
        TTorvanComboFloat* combo = CardAmount(fmKreatorKrok_Pit40A_11A_D, Prefix + name, QString::fromUtf8(caption));
        m_fields.insert(name, combo);
    }
    kre_Pit40A_11A_kom_pit36_37_emerytury_zaliczka_art_34_ust_7 =
        Result(fmKreatorKrok_Pit40A_11A_D, Prefix + QStringLiteral("kom_pit36_37_emerytury_zaliczka_art_34_ust_7"),
               QStringLiteral("Zaliczka na podatek (art. 34 ust. 7) przeniesiona do zeznania:"));
    // The parent widget is kept so that VersionChosen can hide the whole row holding the derived
    // advance, not only the spin box.
    m_advanceRow = kre_Pit40A_11A_kom_pit36_37_emerytury_zaliczka_art_34_ust_7->parentWidget();

    kre_Pit40A_11A_pan_info_2 = QuestionPanel(*this, QStringLiteral("kre_Pit40A_11A_pan_info_2"));
    QWidget* note = Row(kre_Pit40A_11A_pan_info_2);
    Add<TTorvanButton>(note, Prefix + QStringLiteral("imginfo_2"), QStringLiteral("i"))->setFixedSize(22, 22);
    Label(note, QStringLiteral("Należy wpisać kwotę zaliczki na podatek z pola 50. Kwota z pola 39 nie jest brana pod "
                               "uwagę podczas wypełniania zeznania."));

    // Only these three fields feed ComputeAdvance, so only leaving one of them recomputes the
    // derived advance; the result is set to zero and then recomputed.
    for (const char* field : {"kom_pit36_37_emerytury_zaliczka", "ster_pit36_37_DO_ZAPLATY", "ster_pit36_37_NADPLATA"})
        Field(QString::fromLatin1(field))->OnExitControl = [this](TTorvanCombo*) {
            SetResult(kre_Pit40A_11A_kom_pit36_37_emerytury_zaliczka_art_34_ust_7, 0);
            ComputeAdvance();
        };
    // Both radio buttons share one handler, which updates the visible panels and then calls
    // ValueChanged with no particular control.
    for (QRadioButton* r : {kre_Pit40A_11A_ster_czy_pit40A, kre_Pit40A_11A_ster_czy_pit11A})
        connect(r, &QRadioButton::clicked, this, [this] {
            VersionChosen();
            ValueChanged(nullptr);
        });
    connect(kre_DaneDotyczaceDzialalnGosp_ster_usun_karte, &QPushButton::clicked, this,
            [this] { RemoveIncomeCard(*this, QStringLiteral("pit11A")); });
}

QString TfmKreatorKrok_Pit40A_11A::GetStepCaption() const
{
    // The first card gets no number, and later cards are numbered from two, e.g. CardNumber 2
    // gives "Przepisz PIT-40A/11A (3) " followed by the person prefix; trimmed drops the trailing
    // space when the prefix is empty.
    const QString number = CardNumber == 0 ? QString() : QStringLiteral("(%1) ").arg(CardNumber + 1);
    return (QStringLiteral("Przepisz PIT-40A/11A ") + number + PersonPrefix(*this)).trimmed();
}

bool TfmKreatorKrok_Pit40A_11A::IsComplete()
{
    // The step counts as complete as soon as either version is chosen; the amounts are not
    // checked.
    return kre_Pit40A_11A_ster_czy_pit40A->isChecked() || kre_Pit40A_11A_ster_czy_pit11A->isChecked();
}

void TfmKreatorKrok_Pit40A_11A::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    // The table starts hidden, and VersionChosen shows it again when a radio button is already
    // checked.
    fmKreatorKrok_Pit40A_11A_D->hide();
    VersionChosen();
    // The derived advance is read-only, because only ComputeAdvance writes it.
    kre_Pit40A_11A_kom_pit36_37_emerytury_zaliczka_art_34_ust_7->setEnabled(false);
    ComputeAdvance();
}

void TfmKreatorKrok_Pit40A_11A::SetDefaults() { TwzfmKreatorKrok::SetDefaults(); }

void TfmKreatorKrok_Pit40A_11A::VersionChosen()
{
    // Either version shows the table, while the derived advance row is hidden only when PIT-11A is
    // chosen, so a PIT-40A still shows it.
    fmKreatorKrok_Pit40A_11A_D->setVisible(IsComplete());
    m_advanceRow->setVisible(!kre_Pit40A_11A_ster_czy_pit11A->isChecked());
    ArrangePanels();
}

void TfmKreatorKrok_Pit40A_11A::ComputeAdvance()
{
    const double advance = Field(QStringLiteral("kom_pit36_37_emerytury_zaliczka"))->Value();
    const double toPay = Field(QStringLiteral("ster_pit36_37_DO_ZAPLATY"))->Value();
    const double overpaid = Field(QStringLiteral("ster_pit36_37_NADPLATA"))->Value();
    // The tax to pay takes precedence over the overpayment. With an advance of 1000, a tax to pay
    // of 200 gives 1200. With no tax to pay, an overpayment of 300 gives 700, and an overpayment
    // of 1500 gives 0 because the result is clamped.
    double result = advance;
    if (toPay > 0)
        result = advance + toPay;
    else if (overpaid > 0)
        result = std::max(0.0, advance - overpaid);
    SetResult(kre_Pit40A_11A_kom_pit36_37_emerytury_zaliczka_art_34_ust_7, result);
}

void TfmKreatorKrok_Pit40A_11A::TransferToForms()
{
    // The base transfer runs first, followed by the pension revenue and advances, other income,
    // health contributions and tax surcharges, in that order.
    TwzfmKreatorKrok::TransferToForms();
    TransferPensionRevenueAndAdvances();
    TransferOtherIncome();
    TransferHealthContributions();
    TransferTaxSurcharges();
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_Pit40A_11A);
