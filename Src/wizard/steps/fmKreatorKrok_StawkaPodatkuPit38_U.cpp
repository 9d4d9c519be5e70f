/*
 * Collects the PIT-38 tax rate of the taxpayer and of the spouse, each in its own panel. A panel
 * is shown only when that person has a PIT-38. Both fields start at 19 in the constructor and
 * return to it in SetDefaults. TransferToForms writes each field into the rate cell of that
 * person's PIT-38, if there is one.
 */
#include "fmKreatorKrok_StawkaPodatkuPit38_U.h"

#include "Cells_PIT38.h"
#include "FormKinds_U.h"
#include "IncomeCards_U.h"
#include "StepBuild_U.h"
#include "TorvanCombo.h"

#include <QHBoxLayout>

using namespace steps;

namespace {

const QString Prefix = QStringLiteral("kre_StawkaPodatkuPit38_");
constexpr double DefaultRate = 19;

// The rate both kept and shown.
void setRate(TTorvanComboFloat* field, double rate)
{
    field->SetValue(rate);
    field->SetRestrictedValue(rate);
}

} // namespace

TfmKreatorKrok_StawkaPodatkuPit38::TfmKreatorKrok_StawkaPodatkuPit38()
{
    kre_StawkaPodatkuPit38_pan_pit38_wysokosc_stawki = QuestionPanel(*this, Prefix + QStringLiteral("pan_pit38_wysokosc_stawki"));
    QLabel* question = TextRow(kre_StawkaPodatkuPit38_pan_pit38_wysokosc_stawki,
                               QStringLiteral("Podaj stawkę podatku od dochodów, o których mowa w art 30b ustawy (PIT-38)"),
                               true);
    // The help button goes into the row that holds the question label, beside the text.
    HelpButton(question->parentWidget(), Prefix + QStringLiteral("par_Art_30b"));

    // Index 0 of pan_stawka and kom_stawka is never filled; p is 1 for the taxpayer and 2 for the
    // spouse.
    for (int p = 1; p <= 2; ++p) {
        // The suffix ends every widget name of the person's panel and field.
        const QString suffix = p == 1 ? QStringLiteral("pod") : QStringLiteral("malz");
        pan_stawka[p] = QuestionPanel(*this, Prefix + QStringLiteral("pan_pit38_wysokosc_stawki_") + suffix);
        QWidget* line = Row(pan_stawka[p]);
        QLabel* caption = Label(line, p == 1 ? QStringLiteral("Wysokość stawki podatnika:")
                                             : QStringLiteral("Wysokość stawki małżonka:"));
        caption->setFixedWidth(CaptionWidth);
        kom_stawka[p] = Add<TTorvanComboFloat>(line, Prefix + QStringLiteral("kom_pit38_wysokosc_stawki_") + suffix);
        kom_stawka[p]->SetDecimalPlaces(2);
        kom_stawka[p]->setFixedSize(90, 24);
        // A step the user never opened still carries the usual rate.
        setRate(kom_stawka[p], DefaultRate);
        Label(line, QStringLiteral("%"));
        static_cast<QHBoxLayout*>(line->layout())->addStretch();
    }
}

void TfmKreatorKrok_StawkaPodatkuPit38::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    for (std::uint8_t p = 1; p <= 2; ++p)
        pan_stawka[p]->setVisible(HasForm(*this, FormKind::PIT38, p));
}

void TfmKreatorKrok_StawkaPodatkuPit38::SetDefaults()
{
    TwzfmKreatorKrok::SetDefaults();
    for (int p = 1; p <= 2; ++p)
        setRate(kom_stawka[p], DefaultRate);
}

void TfmKreatorKrok_StawkaPodatkuPit38::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    // A person without a PIT-38 gets no write, so the rate of a hidden field never reaches a form.
    for (std::uint8_t p = 1; p <= 2; ++p)
        if (TQvrReport* pit38 = FormOf(FormKind::PIT38, p))
            WriteCell(pit38, cells::PIT38::kom_pit38_stawka_podatku, kom_stawka[p]->Value());
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_StawkaPodatkuPit38);
