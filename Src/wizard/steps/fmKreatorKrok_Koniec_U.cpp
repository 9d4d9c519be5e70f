/*
 * Builds the wizard's closing step and fills it from the wizard's data each time it is shown. The
 * constructor lays out a heading, a label for the list of generated forms, four read-only total
 * fields and rows of advice; their texts stay empty until PrepareControls runs. PrepareControls
 * lists every form in Data->Forms() with its annexes. It then walks the Totals table, looks up
 * each main return by kind and person through FormOf, and adds that return's cells into the four
 * totals. The advice texts take their years from TaxConstants::TaxYear.
 */
#include "fmKreatorKrok_Koniec_U.h"

#include "DeklaracjeLista_U.h"
#include "FormKinds_U.h"
#include "KreatorDane_U.h"
#include "QvrReport.h"
#include "AmountSpinBox_U.h"
#include "StepBuild_U.h"
#include "TaxScale_U.h"
#include "TorvanButton.h"

#include <QDoubleSpinBox>

using namespace steps;

namespace {

// The cells of the totals per main return; an empty name adds nothing.
struct TotalCells {
    // Kind and person number of a main return, passed to FormOf; person 2 marks the spouse, as
    // PrepareControls shows, so the same cell names appear once per person for PIT-36L, PIT-28,
    // PIT-38 and PIT-39.
    TFormKind kind;
    std::uint8_t person;
    // Names of the cells that CellValue reads, one per total in the order income, to pay, refund,
    // 1%. The refund name is empty for PIT-38 and PIT-39, so those returns add nothing to the
    // refund total.
    const char* income;
    const char* toPay;
    const char* refund;
    const char* onePercent;
};

// One row per return that feeds the totals. PIT-36 and PIT-37 are listed only for person 1, so a
// spouse's PIT-36 or PIT-37 is not summed here.
const TotalCells Totals[] = {
    {FormKind::PIT36, 1, "kom_pit36_dochod_do_opodatkownia", "kom_pit36_kwota_do_zaplaty", "kom_pit36_nadplata", "kom_pit36_jeden_procent"},
    {FormKind::PIT37, 1, "kom_pit37_dochod_po_odliczeniach", "kom_pit37_do_zaplaty", "kom_pit37_nadplata", "kom_pit37_kwta_1_procent"},
    {FormKind::PIT36L, 1, "kom_pit36L_dochod_do_opodatowania", "kom_pit36L_kwota_do_zaplaty", "kom_pit36L_nadplata", "kom_pit36L_jeden_procent"},
    {FormKind::PIT36L, 2, "kom_pit36L_dochod_do_opodatowania", "kom_pit36L_kwota_do_zaplaty", "kom_pit36L_nadplata", "kom_pit36L_jeden_procent"},
    {FormKind::PIT28, 1, "kom_pit28_kwota_przy_po_odliczeniach", "kom_pit28_kwota_do_zaplaty", "kom_pit28_kwota_nadplaty", "kom_pit28_kwota_1procent"},
    {FormKind::PIT28, 2, "kom_pit28_kwota_przy_po_odliczeniach", "kom_pit28_kwota_do_zaplaty", "kom_pit28_kwota_nadplaty", "kom_pit28_kwota_1procent"},
    {FormKind::PIT38, 1, "kom_pit38_podstawa_ob_podatku", "kom_pit38_do_zaplaty", "", "kom_pit38_jeden_procent"},
    {FormKind::PIT38, 2, "kom_pit38_podstawa_ob_podatku", "kom_pit38_do_zaplaty", "", "kom_pit38_jeden_procent"},
    {FormKind::PIT39, 1, "kom_pit39_podstawa_obl_podatku", "kom_pit39_kwota_do_zaplaty", "", "kom_pit39_jeden_procent"},
    {FormKind::PIT39, 2, "kom_pit39_podstawa_obl_podatku", "kom_pit39_kwota_do_zaplaty", "", "kom_pit39_jeden_procent"},
};

// Adds one labelled, read-only amount row to a totals panel and returns its spin box. The range of
// ±1e12 with two decimals holds any sum of the returns. No buttons and a disabled state keep the
// user from changing the value, and the trailing stretch keeps the label and field at the left.
// The static_cast relies on Row giving the row a QHBoxLayout.
QDoubleSpinBox* total(QWidget* panel, const QString& name, const QString& caption)
{
    QWidget* row = Row(panel);
    Label(row, caption)->setFixedWidth(160);
    auto* field = Add<TAmountSpinBox>(row, name);
    field->setRange(-1e12, 1e12);
    field->setDecimals(2);
    field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    field->setFixedSize(140, 24);
    field->setEnabled(false);
    static_cast<QHBoxLayout*>(row->layout())->addStretch();
    return field;
}

// Reads one cell of a return as a number, or gives 0 when the cell name is empty, so an empty
// column in Totals adds nothing to its sum.
double add(TQvrReport* form, const char* cell)
{
    return *cell ? CellValue(form, QString::fromLatin1(cell)) : 0;
}

} // namespace

// Only the layout is built here; the form list, the totals and the two year-dependent advice
// labels are written in PrepareControls.
TfmKreatorKrok_Koniec::TfmKreatorKrok_Koniec()
{
    QFrame* heading = QuestionPanel(*this, QStringLiteral("kre_Koniec_pan_naglowek"),
                            QStringLiteral("Kreator ukończył generowanie deklaracji. Oto najważniejsze informacje:"));
    Label(heading, QStringLiteral("(wartości stanowią sumę kwot ze wszystkich wybranych deklaracji)"));

    kre_Koniec_pan_lista_deklaracji = QuestionPanel(*this, QStringLiteral("kre_Koniec_pan_lista_deklaracji"));
    Label(kre_Koniec_pan_lista_deklaracji, QStringLiteral("Wygenerowane deklaracje:"));
    kre_Koniec_ster_lista_deklaracji = Label(kre_Koniec_pan_lista_deklaracji, QString(), QStringLiteral("kre_Koniec_ster_lista_deklaracji"));

    QFrame* totals = QuestionPanel(*this, QStringLiteral("kre_Koniec_pan_sumy"));
    kre_Koniec_ster_suma_dochodu = total(totals, QStringLiteral("kre_Koniec_ster_suma_dochodu"), QStringLiteral("Kwota dochodu:"));
    kre_Koniec_ster_suma_do_zaplaty = total(totals, QStringLiteral("kre_Koniec_ster_suma_do_zaplaty"), QStringLiteral("Kwota do zapłaty:"));
    kre_Koniec_ster_suma_do_zwrotu = total(totals, QStringLiteral("kre_Koniec_ster_suma_do_zwrotu"), QStringLiteral("Kwota do zwrotu:"));
    kre_Koniec_ster_suma_1_procent = total(totals, QStringLiteral("kre_Koniec_ster_suma_1_procent"), QStringLiteral("1% podatku:"));

    QFrame* advice = QuestionPanel(*this, QStringLiteral("kre_Koniec_pan_porady"));
    kre_Koniec_lab_info1 = Label(advice, QString(), QStringLiteral("kre_Koniec_lab_info1"));
    QWidget* look = Row(advice);
    Add<TTorvanButton>(look, QStringLiteral("kre_Koniec_imginfo_1"), QStringLiteral("i"))->setFixedSize(22, 22);
    Label(look, QStringLiteral("Aby obejrzeć deklaracje kliknij na zakładkę deklaracji na górze ekranu lub na przycisk\r\n"
                               "ZŁÓŻ DEKLARACJĘ."));
    QWidget* efile = Row(advice);
    Add<TTorvanButton>(efile, QStringLiteral("kre_Koniec_imginfo_2"), QStringLiteral("i"))->setFixedSize(22, 22);
    Label(efile, QStringLiteral("Istnieje również możliwość wysłania zeznań podatkowych do urzędu drogą elektroniczną w "
                                "postaci e-deklaracji. Dotyczy to formularzy PIT-36, PIT-36L, PIT-37, PIT-28, PIT-38 i "
                                "PIT-39 wraz z załącznikami. "));
    QWidget* income = Row(advice);
    Add<TTorvanButton>(income, QStringLiteral("kre_Koniec_imgwykrzyknik_1"), QStringLiteral("!"))->setFixedSize(22, 22);
    kre_Koniec_lab_wotaPrzychodu = Label(income, QString(), QStringLiteral("kre_Koniec_lab_wotaPrzychodu"));
}

void TfmKreatorKrok_Koniec::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    const TDeklaracjeLista& forms = Data->Forms();
    QStringList lines;
    // Each line is the form's display name taken from its Tag, with " małżonek" added for person 2
    // and its annexes in parentheses. A spouse's form with two annexes reads "<name> małżonek
    // (<annex>, <annex>)". Lines are joined with CR LF, and a fixed text replaces the list when
    // there are no forms.
    for (int i = 0; i < forms.Count(); ++i) {
        TQvrReport* form = forms.GetForm(i);
        QString line = FormDisplayNames[TFormKind(form->Tag)];
        if (form->Person == 2)
            line += QStringLiteral(" małżonek");
        QStringList annexes;
        for (int a = 0; a < form->Annexes()->Count(); ++a)
            annexes << FormDisplayNames[TFormKind(form->Annexes()->GetItem(a)->Tag)];
        if (!annexes.isEmpty())
            line += QStringLiteral("  (") + annexes.join(QStringLiteral(", ")) + u')';
        lines << line;
    }
    kre_Koniec_ster_lista_deklaracji->setFixedWidth(370);
    kre_Koniec_ster_lista_deklaracji->setText(lines.isEmpty() ? QStringLiteral("brak wybranych deklaracji")
                                                              : lines.join(QStringLiteral("\r\n")));

    // Indexes 0 to 3 match the fields array below: income, to pay, refund, 1%.
    double sums[4] = {};
    for (const TotalCells& t : Totals) {
        TQvrReport* form = steps::FormOf(*this, t.kind, t.person);
        // A return that was not chosen is skipped, so the totals cover only the selected forms.
        if (!form)
            continue;
        sums[0] += add(form, t.income);
        sums[1] += add(form, t.toPay);
        sums[2] += add(form, t.refund);
        sums[3] += add(form, t.onePercent);
    }
    QDoubleSpinBox* fields[4] = {kre_Koniec_ster_suma_dochodu, kre_Koniec_ster_suma_do_zaplaty,
                                 kre_Koniec_ster_suma_do_zwrotu, kre_Koniec_ster_suma_1_procent};
    // Each field is enabled just for the write and disabled again, so it stays read-only.
    for (int k = 0; k < 4; ++k) {
        fields[k]->setEnabled(true);
        fields[k]->setValue(sums[k]);
        fields[k]->setEnabled(false);
    }
    // The deadline year is the one after TaxConstants::TaxYear; for tax year N the text ends with
    // N+1.
    kre_Koniec_lab_info1->setText(
        QStringLiteral("Należy formularze sprawdzić, wydrukować i podpisać. Następnie wystarczy wysłać je do właściwego "
                       "Urzędu Skarbowego lub złożyć osobiście do końca stycznia / kwietnia ")
        + QString::number(TaxConstants::TaxYear + 1) + u'.');
    // The identity check asks for the income of the year before TaxYear, that is N-1 for tax year
    // N.
    kre_Koniec_lab_wotaPrzychodu->setText(
        QStringLiteral("Do wysłania dokumentu do urzędu bez podpisu elektronicznego niezbędna będzie kwota przychodu z "
                       "roku podatkowego ")
        + QString::number(TaxConstants::TaxYear - 1)
        + QStringLiteral(" z odpowiedniej deklaracji. Służy to do potwierdzenia tożsamości podatnika."));
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_Koniec);
