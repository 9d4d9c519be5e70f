/*
 * Runs the registration-forms step: a warning that CFR-1, SSE-R and SPR/MT are filled outside the
 * wizard, and three check boxes, each shown only for the main returns it concerns. PrepareControls
 * sets the visibility from the returns found in the list, InsertFollowUpSteps adds the
 * annex-information step when the boxes or the returns call for it, and TransferToForms writes the
 * boxes into the attachment cells of the first matching main return.
 */
#include "fmKreatorKrok_FormularzeZgloszeniowe_U.h"

#include "Cells_PIT36L.h"
#include "FormKinds_U.h"
#include "QvrReport.h"
#include "StepBuild_U.h"
#include "TorvanButton.h"
#include "fmKreatorKrok_InformacjeOZalacznikach_U.h"

#include <QCheckBox>
#include <QHBoxLayout>

using namespace steps;

namespace {

// Prefix of every object name the step creates.
const QString Prefix = QStringLiteral("kre_FormularzeZgloszeniowe_");

// A panel with a single check box whose text runs over two lines.
QCheckBox* boxPanel(TwzfmKreatorKrok& step, QFrame*& panel, const QString& rest, const QString& text)
{
    panel = QuestionPanel(step, Prefix + QStringLiteral("pan_") + rest);
    QWidget* row = Row(panel);
    auto* box = Add<QCheckBox>(row, Prefix + QStringLiteral("kom_") + rest, text);
    // The stretch goes last, so any widget inserted later at position 1 sits between the box and
    // the stretch.
    static_cast<QHBoxLayout*>(row->layout())->addStretch();
    return box;
}

} // namespace

TfmKreatorKrok_FormularzeZgloszeniowe::TfmKreatorKrok_FormularzeZgloszeniowe()
{
    // The warning row is shown together with the heading whenever any of the four main returns
    // exists.
    pan_uwaga = QuestionPanel(*this, Prefix + QStringLiteral("pan_pit36_36L_37_28_pozostale_uwaga"));
    QWidget* warning = Row(pan_uwaga);
    Add<TTorvanButton>(warning, Prefix + QStringLiteral("imgwykrzyknik_1"), QStringLiteral("!"))->setFixedSize(22, 22);
    Label(warning, QStringLiteral("Formularze zgłoszeniowe CFR-1, SSE-R lub SPR/MT należy wypełnić poza Kreatorem\r\n"
                                  "korzystając z Aktywnych deklaracji."));
    pan_naglowek = QuestionPanel(*this, Prefix + QStringLiteral("pan_pit36_36L_37_28_pozostale"),
                                 QStringLiteral("Zaznacz, w przypadku chęci dołączenia do deklaracji"));
    // Under the heading: the certificate, the zone settlement, the report.
    kom_certyfikat = boxPanel(*this, pan_certyfikat, QStringLiteral("pit36_37_zal_certyfikat"),
                              QStringLiteral("CFR-1\r\nZaświadczenie o miejscu zamieszkania lub siedzibie dla celów "
                                             "podatkowych (certyfikat rezydencji)"));
    // The box's parent is the row built by boxPanel; the help button goes at position 1, right
    // after the box.
    QWidget* certificateRow = kom_certyfikat->parentWidget();
    auto* help = new TTorvanButton(QStringLiteral("?"), certificateRow);
    help->setObjectName(Prefix + QStringLiteral("par_certyfikat_rezydencji"));
    help->setFixedSize(22, 22);
    static_cast<QHBoxLayout*>(certificateRow->layout())->insertWidget(1, help);
    kom_SSER = boxPanel(*this, pan_SSER, QStringLiteral("pit36_zal_SSER"),
                        QStringLiteral("SSE-R\r\nRozliczenie podatku dochodowego od dochodów osiągnietych z tytułu "
                                       "prowadzonej działalności na terenie specjalnej strefy ekonomicznej na "
                                       "podstawie zezwolenia"));
    kom_sprawozdanie = boxPanel(*this, pan_sprawozdanie, QStringLiteral("pit36_36L_28_zal_sprawozdanie_transakcyjne"),
                                QStringLiteral("SPR/MT\r\nSprawozdanie o realizacji uznanej metody ustalania ceny "
                                               "transakcyjnej"));
}

void TfmKreatorKrok_FormularzeZgloszeniowe::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    // Everything starts hidden, so with none of PIT-36, PIT-37, PIT-36L or PIT-28 present the step
    // shows nothing.
    for (QFrame* panel : {pan_uwaga, pan_sprawozdanie, pan_SSER, pan_certyfikat, pan_naglowek})
        panel->hide();
    auto has = [this](TFormKind kind, std::uint8_t person) { return HasForm(*this, kind, person); };
    const bool pit36 = has(FormKind::PIT36, 1), pit37 = has(FormKind::PIT37, 1);
    // PIT-36L and PIT-28 count for either person; PIT-36 and PIT-37 only for person 1.
    const bool pit36L = has(FormKind::PIT36L, 1) || has(FormKind::PIT36L, 2);
    const bool pit28 = has(FormKind::PIT28, 1) || has(FormKind::PIT28, 2);
    if (pit36 || pit37 || pit36L || pit28) {
        pan_naglowek->show();
        pan_uwaga->show();
    }
    pan_certyfikat->setVisible(pit36 || pit37);
    pan_SSER->setVisible(pit36);
    pan_sprawozdanie->setVisible(pit36 || pit36L || pit28);
}

void TfmKreatorKrok_FormularzeZgloszeniowe::RemoveFollowUpSteps()
{
    TwzfmKreatorKrok::RemoveFollowUpSteps();
    List->RemoveStepsByName(QStringLiteral("fmKreatorKrok_InformacjeOZalacznikach"));
}

int TfmKreatorKrok_FormularzeZgloszeniowe::InsertFollowUpSteps(bool passThrough)
{
    Q_UNUSED(passThrough);
    // The SSE-R box is not tested: its panel shows only with a PIT-36, which already makes the
    // condition true.
    const bool wanted = kom_certyfikat->isChecked() || kom_sprawozdanie->isChecked() || HasForm(*this, FormKind::PIT36, 1)
                        || HasForm(*this, FormKind::PIT37, 1) || HasForm(*this, FormKind::PIT28, 1)
                        || HasForm(*this, FormKind::PIT28, 2);
    if (!wanted)
        return 0;
    // The annex-information step goes right after this one, with -1 and zeros for the remaining
    // InsertStep arguments; one step is counted.
    List->InsertStep(IndexInList() + 1, StepClassOf<TfmKreatorKrok_InformacjeOZalacznikach>(), -1, 0, 0, 0);
    return 1;
}

void TfmKreatorKrok_FormularzeZgloszeniowe::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    // Only the first main return of the list takes the boxes.
    if (TQvrReport* form = steps::FormOf(*this, FormKind::PIT36, 1)) {
        // Cells get 1 or 0, so an unticked box also clears a cell set by an earlier pass.
        WriteCell(form, QStringLiteral("kom_pit36_zal_certyfikat"), kom_certyfikat->isChecked() ? 1 : 0);
        WriteCell(form, QStringLiteral("kom_pit36_zal_SSER"), kom_SSER->isChecked() ? 1 : 0);
        WriteCell(form, QStringLiteral("kom_pit36_zal_sprawozdanie_transakcyjne"), kom_sprawozdanie->isChecked() ? 1 : 0);
        return;
    }
    for (std::uint8_t person : {std::uint8_t(1), std::uint8_t(2)})
        if (TQvrReport* form = steps::FormOf(*this, FormKind::PIT36L, person)) {
            // PIT-36L takes only the transfer-pricing report box.
            WriteCell(form, cells::PIT36L::kom_pit36L_zal_sprawozdanie_transakcyjne, kom_sprawozdanie->isChecked() ? 1 : 0);
            return;
        }
    if (TQvrReport* form = steps::FormOf(*this, FormKind::PIT37, 1)) {
        // PIT-37 takes only the certificate box.
        WriteCell(form, QStringLiteral("kom_pit37_zal_certyfikat"), kom_certyfikat->isChecked() ? 1 : 0);
        return;
    }
    for (std::uint8_t person : {std::uint8_t(1), std::uint8_t(2)})
        if (TQvrReport* form = steps::FormOf(*this, FormKind::PIT28, person)) {
            // PIT-28 takes only the transfer-pricing report box.
            WriteCell(form, QStringLiteral("kom_pit28_zal_sprawozdanie_transakcyjne"), kom_sprawozdanie->isChecked() ? 1 : 0);
            return;
        }
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_FormularzeZgloszeniowe);
