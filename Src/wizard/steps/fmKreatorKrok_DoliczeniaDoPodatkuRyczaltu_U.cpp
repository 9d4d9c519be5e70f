/*
 * Builds and fills the surcharge page: one amount shared by the joint PIT-36 or PIT-37, one per
 * person for PIT-36L and for PIT-28, and for PIT-28 the tax paid abroad per person.
 * PrepareControls shows each panel only when the set holds that return for that person, and it
 * rewords the labels by how many return families the page shows. TransferToForms then writes the
 * amounts into those returns' cells. The per-person arrays are indexed by person, 1 for the
 * taxpayer and 2 for the spouse, so slot 0 stays null.
 */
#include "fmKreatorKrok_DoliczeniaDoPodatkuRyczaltu_U.h"

#include "Cells_PIT28.h"
#include "Cells_PIT36.h"
#include "Cells_PIT36L.h"
#include "Cells_PIT37.h"
#include "FormKinds_U.h"
#include "IncomeCards_U.h"
#include "StepBuild_U.h"
#include "TorvanCombo.h"

#include <QHBoxLayout>

using namespace steps;

namespace {

// Every object name this page builds starts with this prefix.
const QString Prefix = QStringLiteral("kre_DoliczeniaDoPodatkuRyczaltu_");

// A panel holding one labelled amount; the label's text is set when the
// step is shown.
QFrame* amountPanel(TwzfmKreatorKrok& step, const QString& key, QLabel*& label, TTorvanComboFloat*& amount)
{
    // The panel, label and amount share one key, so their names differ only by pan_, lab_ or kom_;
    // for key "pit28_doliczenie_do_ryczaltu" the amount is named
    // "kre_DoliczeniaDoPodatkuRyczaltu_kom_pit28_doliczenie_do_ryczaltu".
    QFrame* panel = QuestionPanel(step, Prefix + QStringLiteral("pan_") + key);
    QWidget* line = Row(panel);
    label = Label(line, QString(), Prefix + QStringLiteral("lab_") + key);
    // A fixed caption width keeps the amount fields of all panels in one column.
    label->setFixedWidth(CaptionWidth);
    amount = Add<TTorvanComboFloat>(line, Prefix + QStringLiteral("kom_") + key);
    amount->SetDecimalPlaces(2);
    amount->setFixedSize(160, 24);
    // The stretch after the amount pushes the label and the field to the left edge of the row.
    static_cast<QHBoxLayout*>(line->layout())->addStretch();
    return panel;
}

} // namespace

TfmKreatorKrok_DoliczeniaDoPodatkuRyczaltu::TfmKreatorKrok_DoliczeniaDoPodatkuRyczaltu()
{
    // The heading label starts empty; PrepareControls sets its text once it knows which returns
    // are on the page.
    QFrame* header = QuestionPanel(*this, Prefix + QStringLiteral("pan_naglowek"));
    QWidget* headerRow = Row(header);
    fmKreatorKrok_DoliczeniaDoPodatkuRyczaltu_lab_podaj_kwote_doliczen =
        Label(headerRow, QString(), QStringLiteral("fmKreatorKrok_DoliczeniaDoPodatkuRyczaltu_lab_podaj_kwote_doliczen"));
    // The maker's page about surcharges.
    MakerLinkButton(headerRow, Prefix + QStringLiteral("link_numer_1"), QStringLiteral("/doliczenia"));
    static_cast<QHBoxLayout*>(headerRow->layout())->addStretch();
    QFont f = fmKreatorKrok_DoliczeniaDoPodatkuRyczaltu_lab_podaj_kwote_doliczen->font();
    f.setBold(true);
    fmKreatorKrok_DoliczeniaDoPodatkuRyczaltu_lab_podaj_kwote_doliczen->setFont(f);

    // One panel serves both PIT-36 and PIT-37, because TransferToForms writes the same amount to
    // both; PIT-36L and PIT-28 get one panel per person, with slot 1 for the taxpayer and slot 2
    // for the spouse.
    pan_pit36_37 = amountPanel(*this, QStringLiteral("pit36_37_doliczenie_do_podatku"), lab_pit36_37, kom_pit36_37);
    pan_pit36L[1] = amountPanel(*this, QStringLiteral("pit36L_doliczenie_do_podatku"), lab_pit36L[1], kom_pit36L[1]);
    pan_pit36L[2] =
        amountPanel(*this, QStringLiteral("pit36L_doliczenie_do_podatku_malz"), lab_pit36L[2], kom_pit36L[2]);
    pan_pit28[1] = amountPanel(*this, QStringLiteral("pit28_doliczenie_do_ryczaltu"), lab_pit28[1], kom_pit28[1]);
    pan_pit28[2] = amountPanel(*this, QStringLiteral("pit28_doliczenie_do_ryczaltu_malz"), lab_pit28[2], kom_pit28[2]);

    pan_pit28_podatek_za_granica = QuestionPanel(*this, Prefix + QStringLiteral("pan_pit28_podatek_za_granica"));
    Label(pan_pit28_podatek_za_granica,
          QStringLiteral("Podaj kwotę podatku zapłaconego za granicą - zgodnie z art. 27 ust. 9 i 9a ustawy o podatku "
                         "dochodowym w związku z art. 12 ust. 12 ustawy"));
    // Each person's foreign-tax amount sits in its own subframe, so PrepareControls can hide the
    // spouse's part alone while the shared caption above stays.
    for (int p = 1; p <= 2; ++p) {
        auto* panel = new QFrame(pan_pit28_podatek_za_granica);
        panel->setObjectName(Prefix + (p == 1 ? QStringLiteral("pan_pit28_podatek_za_granica_pod")
                                              : QStringLiteral("pan_pit28_podatek_za_granica_malz")));
        panel->setLayout(new QVBoxLayout);
        panel->layout()->setContentsMargins(0, 0, 0, 0);
        pan_pit28_podatek_za_granica->layout()->addWidget(panel);
        pan_pit28_podatek_za_granica_osoba[p] = panel;
        kom_pit28_podatek_za_granica[p] =
            CardAmount(panel,
                   Prefix + (p == 1 ? QStringLiteral("kom_pit28_podatek_za_granica")
                                    : QStringLiteral("kom_pit28_podatek_za_granica_malz")),
                   p == 1 ? QStringLiteral("Kwota podatku - podatnik:") : QStringLiteral("Kwota podatku - małżonek:"));
    }

    QFrame* footer = QuestionPanel(*this, Prefix + QStringLiteral("pan_stopka"));
    QWidget* footerRow = Row(footer);
    Label(footerRow, QStringLiteral("Sprawdź kiedy musisz wykazać i doliczyć kwoty uprzednio odliczone od podatku."));
    PictureButton(footerRow, Prefix + QStringLiteral("imgpytanie_1"), QStringLiteral("Doliczenia_do_podatku"));
    static_cast<QHBoxLayout*>(footerRow->layout())->addStretch();
}

void TfmKreatorKrok_DoliczeniaDoPodatkuRyczaltu::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    // PIT-36 and PIT-37 are looked up only for person 1, the joint return; PIT-36L and PIT-28 are
    // looked up per person, with slot 0 unused to match the member arrays.
    const bool pit36 = HasForm(*this, FormKind::PIT36, 1);
    const bool joint = pit36 || HasForm(*this, FormKind::PIT37, 1);
    const bool pit36L[3] = {false, HasForm(*this, FormKind::PIT36L, 1), HasForm(*this, FormKind::PIT36L, 2)};
    const bool pit28[3] = {false, HasForm(*this, FormKind::PIT28, 1), HasForm(*this, FormKind::PIT28, 2)};
    pan_pit36_37->setVisible(joint);
    for (int p = 1; p <= 2; ++p) {
        pan_pit36L[p]->setVisible(pit36L[p]);
        pan_pit28[p]->setVisible(pit28[p]);
        pan_pit28_podatek_za_granica_osoba[p]->setVisible(pit28[p]);
    }
    const bool lumpSum = pit28[1] || pit28[2];
    pan_pit28_podatek_za_granica->setVisible(lumpSum);

    // Counts the return families on the page: the joint return, PIT-36L of either person and
    // PIT-28 of either person. For example, PIT-37 plus a taxpayer's PIT-28 gives 2, so the labels
    // read "Kwota doliczeń dla PIT-37:" and "Kwota doliczeń dla PIT-28 - podatnik:". With no
    // returns, groups is 0 and the long labels go on hidden panels.
    const int groups = (joint ? 1 : 0) + (pit36L[1] || pit36L[2] ? 1 : 0) + (lumpSum ? 1 : 0);
    const bool one = groups == 1;
    // The joint label names PIT-36 when that return exists, and PIT-37 otherwise.
    lab_pit36_37->setText(one ? QStringLiteral("Kwota doliczeń:")
                              : (pit36 ? QStringLiteral("Kwota doliczeń dla PIT-36:")
                                       : QStringLiteral("Kwota doliczeń dla PIT-37:")));
    lab_pit36L[1]->setText(one ? QStringLiteral("Kwota doliczeń - podatnik:")
                               : QStringLiteral("Kwota doliczeń dla PIT-36L - podatnik:"));
    lab_pit36L[2]->setText(one ? QStringLiteral("Kwota doliczeń - małżonek:")
                               : QStringLiteral("Kwota doliczeń dla PIT-36L - małżonek:"));
    lab_pit28[1]->setText(one ? QStringLiteral("Kwota doliczeń - podatnik:")
                              : QStringLiteral("Kwota doliczeń dla PIT-28 - podatnik:"));
    lab_pit28[2]->setText(one ? QStringLiteral("Kwota doliczeń - małżonek")
                              : QStringLiteral("Kwota doliczeń dla PIT-28 - małżonek"));
    // Without PIT-28 the heading speaks of tax only; with PIT-28 alone it speaks of the lump sum;
    // with PIT-28 and another return it speaks of both.
    QString heading = QStringLiteral("Podaj kwotę doliczeń do podatku");
    if (lumpSum)
        heading = one ? QStringLiteral("Podaj kwotę doliczeń do ryczałtu")
                      : QStringLiteral("Podaj kwotę doliczeń do podatku / ryczałtu");
    fmKreatorKrok_DoliczeniaDoPodatkuRyczaltu_lab_podaj_kwote_doliczen->setText(heading);
}

void TfmKreatorKrok_DoliczeniaDoPodatkuRyczaltu::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    // PIT-28 is written only for persons whose return exists, each with that person's own
    // surcharge and foreign tax.
    for (std::uint8_t p = 1; p <= 2; ++p) {
        if (TQvrReport* pit28 = FormOf(FormKind::PIT28, p)) {
            WriteCell(pit28, cells::PIT28::kom_pit28_doliczenie_do_ryczaltu, kom_pit28[p]->Value());
            WriteCell(pit28, cells::PIT28::kom_pit28_podatek_za_granica, kom_pit28_podatek_za_granica[p]->Value());
        }
    }
    // The one joint amount goes to the PIT-36 cell and the PIT-37 cell alike, and each person's
    // PIT-36L amount goes to that person's return.
    WriteCell(FormOf(FormKind::PIT36, 1), cells::PIT36::kom_pit36_doliczenie_do_podatku, kom_pit36_37->Value());
    WriteCell(FormOf(FormKind::PIT37, 1), cells::PIT37::kom_pit37_doliczenie_do_podatku, kom_pit36_37->Value());
    for (std::uint8_t p = 1; p <= 2; ++p)
        WriteCell(FormOf(FormKind::PIT36L, p), cells::PIT36L::kom_pit36L_doliczenia_do_podatku, kom_pit36L[p]->Value());
    // The joint return: this amount with the refunded health contributions.
    TransferTaxSurcharges();
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_DoliczeniaDoPodatkuRyczaltu);
