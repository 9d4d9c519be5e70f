/*
 * Builds the part E card of one PIT-8C: the amount paid, its tax and the withheld advance, this
 * card's paid amount less tax, and a summary over the person's part E cards. Leaving the paid
 * amount or the tax field updates the card's own difference and then the summary. The summary sums
 * both fields across the cards, caps the summed tax at TaxConstants::TaxFreeAmountCap, and shows
 * the paid sum less the capped tax. PrepareControls recomputes the summary so the card reflects
 * the other cards, and TransferToForms hands the amounts to the transfer of other income.
 */
#include "fmKreatorKrok_Pit8C_czE_U.h"

#include "IncomeCards_U.h"
#include "StepBuild_U.h"
#include "TaxScale_U.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"

#include <QDoubleSpinBox>

#include <algorithm>

using namespace steps;

namespace {

const QString Prefix = QStringLiteral("kre_Pit8C_czE_");

} // namespace

TfmKreatorKrok_Pit8C_czE::TfmKreatorKrok_Pit8C_czE()
{
    QFrame* header = QuestionPanel(*this, QStringLiteral("kre_Pit8C_czE_pan_naglowek"));
    QWidget* buttons = Row(header);
    kre_DaneDotyczaceDzialalnGosp_ster_usun_karte = Add<TTorvanButton>(
        buttons, QStringLiteral("kre_DaneDotyczaceDzialalnGosp_ster_usun_karte"), QStringLiteral("Usuń kartę"));
    static_cast<QHBoxLayout*>(buttons->layout())->addStretch();

    QFrame* card = QuestionPanel(*this, QStringLiteral("kre_Pit8C_czE_pan_tabela"),
                                 QStringLiteral("E. Przychody, od których pobrano podatek"));
    // The amount paid, its tax and the advance are input fields. The advance takes part in neither
    // the difference nor the summary.
    kre_Pit8C_czE_kom_pit38_kwota_wyplacona =
        CardAmount(card, Prefix + QStringLiteral("kom_pit38_kwota_wyplacona"), QStringLiteral("Kwota wypłacona (poz. 41):"));
    kre_Pit8C_czE_kom_pit38_kwota_wolna_od_podatku = CardAmount(
        card, Prefix + QStringLiteral("kom_pit38_kwota_wolna_od_podatku"), QStringLiteral("Podatek dochodowy (poz. 42):"));
    kre_Pit8C_czE_kom_pit38_zaliczka =
        CardAmount(card, Prefix + QStringLiteral("kom_pit38_zaliczka"), QStringLiteral("Pobrana zaliczka:"));
    kre_Pit8C_czE_kom_pit38_kwota_pod_odliczeniu =
        Result(card, Prefix + QStringLiteral("kom_pit38_kwota_pod_odliczeniu"),
               QStringLiteral("Kwota wypłacona pomniejszona o podatek:"));

    QFrame* note = QuestionPanel(*this, QStringLiteral("kre_Pit8C_czE_pan_uwaga"));
    QWidget* noteRow = Row(note);
    Add<TTorvanButton>(noteRow, Prefix + QStringLiteral("imgwykrzyknik_1"), QStringLiteral("!"))->setFixedSize(22, 22);
    Label(noteRow, QStringLiteral("Kwota z poz. 42 zostanie zsumowana ze wszystkich deklaracji PIT-8C i ograniczona do "
                                  "kwoty 3800 zł. Następnie zostanie uwzględniona przy obliczeniu przychodu "
                                  "przeniesionego do głównej deklaracji."));

    QFrame* summary = QuestionPanel(*this, QStringLiteral("kre_Pit8C_czE_pan_podsumowanie"));
    kre_Pit8C_czE_ster_pit38_kwota_przychodu_suma = Result(
        summary, Prefix + QStringLiteral("ster_pit38_kwota_przychodu_suma"), QStringLiteral("Suma kwot wpłaconych z poz. 41:"));
    kre_Pit8C_czE_kom_pit38_kwota_wolna_od_podatku_suma =
        Result(summary, Prefix + QStringLiteral("kom_pit38_kwota_wolna_od_podatku_suma"),
               QStringLiteral("Suma kwot podatku dochodowego z poz. 42:"));
    kre_Pit8C_czE_kom_pit38_kwota_wolna_od_podatku_suma_ogr = Result(
        summary, Prefix + QStringLiteral("kom_pit38_kwota_wolna_od_podatku_suma_ogr"), QStringLiteral("ograniczona do:"));
    kre_Pit8C_czE_ster_pit38_kwota_przychodu_po_obliczeniach =
        Result(summary, Prefix + QStringLiteral("ster_pit38_kwota_przychodu_po_obliczeniach"),
               QStringLiteral("Kwota przychodu przeniesiona do deklaracji głównej:\n(suma kwot z poz. 41 minus kwota "
                              "podatku po ograniczeniu)"));

    // Both handlers refresh the card's difference first and then the summary, which depends only
    // on the two field values.
    for (TTorvanComboFloat* c : {kre_Pit8C_czE_kom_pit38_kwota_wyplacona, kre_Pit8C_czE_kom_pit38_kwota_wolna_od_podatku})
        c->OnExitControl = [this](TTorvanCombo*) {
            UpdateDifference();
            UpdateSummary();
        };
    connect(kre_DaneDotyczaceDzialalnGosp_ster_usun_karte, &QPushButton::clicked, this,
            [this] { RemoveIncomeCard(*this, QStringLiteral("pit8C_czE")); });
}

QString TfmKreatorKrok_Pit8C_czE::GetStepCaption() const
{
    const QString title = QStringLiteral("PIT-8C cz.E ");
    const QString head = CardNumber == 0 ? title : title.trimmed() + QStringLiteral(" (%1) ").arg(CardNumber + 1);
    return (head + PersonPrefix(*this)).trimmed();
}

void TfmKreatorKrok_Pit8C_czE::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    kre_Pit8C_czE_kom_pit38_kwota_pod_odliczeniu->setEnabled(false);
    // Other part E cards of the same person may have changed since this card was last shown, so
    // the summary is recomputed whenever the card is prepared.
    UpdateSummary();
}

void TfmKreatorKrok_Pit8C_czE::UpdateDifference()
{
    // The result is not clamped, so a tax above the paid amount gives a negative figure, e.g. 500
    // - 700 = -200.
    SetResult(kre_Pit8C_czE_kom_pit38_kwota_pod_odliczeniu,
              kre_Pit8C_czE_kom_pit38_kwota_wyplacona->Value() - kre_Pit8C_czE_kom_pit38_kwota_wolna_od_podatku->Value());
}

void TfmKreatorKrok_Pit8C_czE::UpdateSummary()
{
    const QString cls = QStringLiteral("TfmKreatorKrok_Pit8C_czE");
    // The sums are looked up by this class name and the field's full object name, and the same
    // names are used by every part E card.
    const double paid = PersonCardSum(*this, cls, Prefix + QStringLiteral("kom_pit38_kwota_wyplacona"));
    const double tax = PersonCardSum(*this, cls, Prefix + QStringLiteral("kom_pit38_kwota_wolna_od_podatku"));
    // The cap applies to the summed tax of all cards, not to each card. For example, paid amounts
    // of 1000 and 2000 with taxes of 300 and 200 give a tax sum of 500; if the cap is higher, the
    // capped value stays 500 and 2500 is transferred.
    const double capped = std::min(tax, TaxConstants::TaxFreeAmountCap);
    SetResult(kre_Pit8C_czE_ster_pit38_kwota_przychodu_suma, paid);
    SetResult(kre_Pit8C_czE_kom_pit38_kwota_wolna_od_podatku_suma, tax);
    SetResult(kre_Pit8C_czE_kom_pit38_kwota_wolna_od_podatku_suma_ogr, capped);
    // The transferred revenue is the sum paid minus the capped tax, so any tax above the cap does
    // not reduce the revenue.
    SetResult(kre_Pit8C_czE_ster_pit38_kwota_przychodu_po_obliczeniach, paid - capped);
}

void TfmKreatorKrok_Pit8C_czE::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    TransferOtherIncome();
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_Pit8C_czE);
