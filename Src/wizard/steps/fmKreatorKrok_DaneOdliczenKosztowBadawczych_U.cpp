/*
 * Builds and runs the wizard page for research and development deductions: an answer on whether
 * the taxpayer is a micro, small or medium business, and twelve amount blocks generated from the
 * Blocks table. Three rules keep the deduction fields within bounds. The salary deduction is held
 * to half its costs. The patent deduction is held to half its costs for such a business and to
 * zero otherwise. The general deduction is held to 50 or 30 percent of the computed sum of costs.
 * The rules run when a field that feeds them is left, when the answer switches and on every
 * PrepareControls, and each stores its bound on the field through Bound. TransferToForms writes
 * the answer and eleven amounts into the first PIT/BR business annex.
 */
#include "fmKreatorKrok_DaneOdliczenKosztowBadawczych_U.h"

#include "Cells_PITBR.h"
#include "FormKinds_U.h"
#include "IncomeCards_U.h"
#include "QvrReport.h"
#include "StepBuild_U.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "fmKreatorKrok_OdliczenieKosztowBadawczych_U.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QRadioButton>

#include <algorithm>
#include <map>

using namespace steps;

namespace {

// Prefix of the object names; panel and field names are built from it and from the Blocks cell
// names.
const QString P = QStringLiteral("kre_DaneOdliczenKosztowBadawczych_");
// Limit captions: Half or Thirty follows the business-size answer, and NoDeduction replaces Half
// for the patent deduction when the answer is no.
const QString Half = QStringLiteral("Kwota odliczenia nie może przekroczyć 50% kwoty z pozycji powyżej");
const QString Thirty = QStringLiteral("Kwota odliczenia nie może przekroczyć 30% kwoty z pozycji powyżej");
const QString NoDeduction = QStringLiteral("Odliczenie nie przysługuje.");
// Name of the dynamic Qt property in which Bound keeps each field's current upper limit.
const char* const LimitProperty = "Limit";

// One block of the page: its question, its field with the field's label and
// the law-help button beside it.
struct Block {
    // Form cell name. With the prefix it also names the field, and with its "kom_" start dropped
    // it names the panel.
    const char* cell;
    const char* question;
    const char* fieldLabel;
    // Object-name suffix of the "?" button; null means the block has no button.
    const char* help;
};

// Blocks in page order. Every name looked up after the constructor's loop must appear here. The
// two near-identical names 26eus7pkt1 (salary deduction) and 26eust7pkt1 (patent deduction) are
// separate fields.
const Block Blocks[] = {
    {"kom_pitBR_koszty_kwa_26eust2pkt1",
     "Koszty kwalifikowane dotyczące należności i składek, o których mowa w art. 26e ust. 2 pkt 1 ustawy",
     "Kwota kosztów:", "par_Art_26e_ust_2_pkt_1"},
    {"kom_pitBR_koszty_kwa_26eus7pkt1", "Kwota podlegająca odliczeniu na podstawie art. 26e ust. 7 pkt 1 ustawy",
     "Kwota odliczenia:", "par_Art_26e_ust_7_pkt_1"},
    {"kom_pitBR_koszty_kwa_26eust2pkt2",
     "Koszty kwalifikowane dotyczące nabycia materiałów i surowców, o których mowa w art. 26e ust. 2 pkt 2 ustawy",
     "Kwota kosztów:", "par_Art_26e_ust_2_pkt_2"},
    {"kom_pitBR_koszty_kwa_26eust2pkt3",
     "Koszty kwalifikowane dotyczące m.in. ekspertyz, opinii, usług doradczych, o których mowa w art. 26e ust. 2 pkt 3 "
     "ustawy",
     "Kwota kosztów:", "par_Art_26e_ust_2_pkt_3"},
    {"kom_pitBR_koszty_kwa_26eust2pkt4",
     "Koszty kwalifikowane dotyczące odpłatnego korzystania z aparatury naukowo-badawczej, o których mowa w art. 26e "
     "ust. 2 pkt 4 ustawy",
     "Kwota kosztów:", "par_Art_26e_ust_2_pkt_4"},
    {"kom_pitBR_koszty_kwa_26eust2pkt5",
     "Koszty kwalifikowane dotyczące uzyskania i utrzymania patentu, prawa ochronnego na wzór użytkowy, prawa z "
     "rejestracji wzoru przemysłowego, o których mowa w art. 26e ust. 2 pkt 5 ustawy ",
     "Kwota kosztów:", "par_Art_26_e_ust_2_pkt_5"},
    {"kom_pitBR_koszty_kwa_26eust7pkt1", "Kwota podlegająca odliczeniu na podstawie art. 26e ust. 7 pkt 1 ustawy",
     "Kwota odliczenia:", "par_Art_26e_ust_7_pkt_3"},
    {"kom_pitBR_koszty_kwa_26eust3",
     "Koszty kwalifikowane dotyczące odpisów amortyzacyjnych, o których mowa w art. 26e ust. 3 ustawy", "Kwota kosztów:",
     nullptr},
    {"kom_pitBR_koszty_kwa_razem",
     "Razem koszty kwalifikowane, o których mowa w art. 26e ust. 2 pkt 2–4 i ust. 3 ustawy", "Kwota kosztów:",
     "par_Art_26e_ust_7_pkt_2"},
    {"kom_pitBR_koszty_kwa_do_odliczenia", "Kwota podlegająca odliczeniu na podstawie art. 26e ust. 7 pkt 2 ustawy",
     "Kwota odliczenia:", "par_Art_26e_ust_7_pkt_2_numer_2"},
    {"kom_pitBR_koszty_kwa_26eust8",
     "Kwota kosztów kwalifikowanych pozostała do odliczenia z poprzednich lat, na podstawie art. 26e ust. 8 ustawy",
     "Kwota kosztów:", "par_Art_26e_ust_8"},
    {"kom_pitBR_koszty_kwa_dozwrotu", "Kwota do zwrotu na podstawie art. 26ea ustawy", "Kwota zwrotu:", nullptr},
};

} // namespace

TfmKreatorKrok_DaneOdliczenKosztowBadawczych::TfmKreatorKrok_DaneOdliczenKosztowBadawczych()
{
    // The size answer decides between the 50% and 30% limits on the general deduction, and whether
    // the patent deduction is allowed at all.
    QFrame* size = QuestionPanel(*this, P + QStringLiteral("pan_pitbr_micro"));
    Label(size, QStringLiteral("Podatnik jest mikroprzedsiębiorcą, małym lub średnim przedsiębiorcą w rozumieniu "
                               "przepisów o swobodzie działalności gospodarczej"));
    QWidget* answers = Row(size);
    kre_DaneOdliczenKosztowBadawczych_kom_pitbr_micro_1 = Add<QRadioButton>(answers, P + QStringLiteral("kom_pitbr_micro_1"), QStringLiteral("tak"));
    kre_DaneOdliczenKosztowBadawczych_kom_pitbr_micro_2 = Add<QRadioButton>(answers, P + QStringLiteral("kom_pitbr_micro_2"), QStringLiteral("nie"));
    static_cast<QHBoxLayout*>(answers->layout())->addStretch();

    std::map<QString, TTorvanComboFloat*> fields;
    for (const Block& b : Blocks) {
        const QString cell = QString::fromLatin1(b.cell);
        // The panel name drops the cell's first four characters, "kom_":
        // kom_pitBR_koszty_kwa_razem gives P + "pan_pitBR_koszty_kwa_razem".
        QFrame* panel = QuestionPanel(*this, P + QStringLiteral("pan_") + cell.mid(4));
        QLabel* question = Label(panel, QString::fromUtf8(b.question));
        QFont f = question->font();
        f.setBold(true);
        question->setFont(f);
        QWidget* row = Row(panel);
        QLabel* caption = Label(row, QString::fromUtf8(b.fieldLabel));
        caption->setWordWrap(false);
        caption->setFixedWidth(120);
        // The total is the only block with a plain spin box. It is left out of fields, so it has
        // no exit rule and is not transferred.
        if (cell == QLatin1String("kom_pitBR_koszty_kwa_razem")) {
            // The sum, shown and never typed.
            kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_razem = Add<QDoubleSpinBox>(row, P + cell);
            QDoubleSpinBox* total = kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_razem;
            // The range goes up to 1e12 with two decimals and no arrows. The box is disabled and
            // changes only through UpdateTotalAndOtherLimit.
            total->setRange(0, 1e12);
            total->setDecimals(2);
            total->setGroupSeparatorShown(true);
            total->setAlignment(Qt::AlignRight);
            total->setButtonSymbols(QAbstractSpinBox::NoButtons);
            total->setFixedSize(160, 24);
            total->setEnabled(false);
        } else {
            auto* field = Add<TTorvanComboFloat>(row, P + cell);
            field->SetDecimalPlaces(2);
            field->setFixedSize(160, 24);
            // Fields are kept by cell name so the members can be assigned after the loop, whatever
            // the order of Blocks.
            fields[cell] = field;
        }
        if (b.help)
            Add<TTorvanButton>(row, P + QString::fromLatin1(b.help), QStringLiteral("?"))->setFixedSize(22, 22);
        static_cast<QHBoxLayout*>(row->layout())->addStretch();
        // The salary deduction's caption never changes, so its label is not stored. The other two
        // limit labels start with "XX%" and get their real text from the rules.
        if (cell == QLatin1String("kom_pitBR_koszty_kwa_26eus7pkt1"))
            Label(panel, Half, P + QStringLiteral("lab_pitBR_koszty_kwa_26eus7pkt1_ogr"));
        if (cell == QLatin1String("kom_pitBR_koszty_kwa_26eust7pkt1"))
            kre_DaneOdliczenKosztowBadawczych_lab_pitBR_koszty_kwa_26eust7pkt1_ogr = Label(
                panel, QStringLiteral("Kwota odliczenia nie może przekroczyć XX% kwoty z pozycji powyżej"),
                P + QStringLiteral("lab_pitBR_koszty_kwa_26eust7pkt1_ogr"));
        if (cell == QLatin1String("kom_pitBR_koszty_kwa_do_odliczenia"))
            kre_DaneOdliczenKosztowBadawczych_lab_pitBR_koszty_kwa_do_odliczenia_ogr = Label(
                panel, QStringLiteral("Kwota odliczenia nie może przekroczyć XX% kwoty z pozycji powyżej"),
                P + QStringLiteral("lab_pitBR_koszty_kwa_do_odliczenia_ogr"));
    }
    // fields.at throws std::out_of_range for a name missing from Blocks, so a renamed block fails
    // at construction instead of leaving a member null.
    auto field = [&fields](const char* cell) { return fields.at(QString::fromLatin1(cell)); };
    kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust2pkt1 = field("kom_pitBR_koszty_kwa_26eust2pkt1");
    kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eus7pkt1 = field("kom_pitBR_koszty_kwa_26eus7pkt1");
    kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust2pkt2 = field("kom_pitBR_koszty_kwa_26eust2pkt2");
    kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust2pkt3 = field("kom_pitBR_koszty_kwa_26eust2pkt3");
    kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust2pkt4 = field("kom_pitBR_koszty_kwa_26eust2pkt4");
    kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust2pkt5 = field("kom_pitBR_koszty_kwa_26eust2pkt5");
    kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust7pkt1 = field("kom_pitBR_koszty_kwa_26eust7pkt1");
    kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust3 = field("kom_pitBR_koszty_kwa_26eust3");
    kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_do_odliczenia = field("kom_pitBR_koszty_kwa_do_odliczenia");
    kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust8 = field("kom_pitBR_koszty_kwa_26eust8");
    kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_dozwrotu = field("kom_pitBR_koszty_kwa_dozwrotu");

    // Leaving a field runs the rules it feeds, before the step's transfer.
    for (TTorvanComboFloat* f : {kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust2pkt1,
                                 kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eus7pkt1})
        f->OnExitControl = [this](TTorvanCombo*) { UpdateSalaryLimit(); };
    // The four cost fields of the sum, plus the deduction itself, so a typed deduction above its
    // bound is cut back when the field is left.
    for (TTorvanComboFloat* f : {kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust2pkt2,
                                 kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust2pkt3,
                                 kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust2pkt4,
                                 kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust3,
                                 kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_do_odliczenia})
        f->OnExitControl = [this](TTorvanCombo*) { UpdateTotalAndOtherLimit(); };
    // Patent costs and the patent deduction. 26eust8 and dozwrotu get no rule on this page.
    for (TTorvanComboFloat* f : {kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust2pkt5,
                                 kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust7pkt1})
        f->OnExitControl = [this](TTorvanCombo*) { UpdatePatentLimit(); };
    for (QRadioButton* b : {kre_DaneOdliczenKosztowBadawczych_kom_pitbr_micro_1, kre_DaneOdliczenKosztowBadawczych_kom_pitbr_micro_2})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            // A switch emits toggled from both buttons, one turning on and one turning off. Only
            // the one turning on runs the rules, so they run once per switch. The salary limit
            // does not depend on the answer and is not rerun.
            if (!on)
                return;
            UpdateTotalAndOtherLimit();
            UpdatePatentLimit();
        });
}

QString TfmKreatorKrok_DaneOdliczenKosztowBadawczych::GetStepCaption() const
{
    // The spouse's page (Person 2) reads "Dane bad-rozw. małż. (" + the form's display name + ")";
    // any other Person reads "pod.".
    return QStringLiteral("Dane bad-rozw. ") + (Person == 2 ? QStringLiteral("małż. ") : QStringLiteral("pod. "))
           + u'(' + FormDisplayNames[FormKind] + u')';
}

void TfmKreatorKrok_DaneOdliczenKosztowBadawczych::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    // Every rule at every showing: the amounts loaded from the set are held
    // to the limits their answers give.
    UpdateTotalAndOtherLimit();
    UpdateSalaryLimit();
    UpdatePatentLimit();
}

void TfmKreatorKrok_DaneOdliczenKosztowBadawczych::SetDefaults()
{
    TwzfmKreatorKrok::SetDefaults();
    // Base defaults come first. Ticking yes then toggles the answer, which reruns the
    // answer-dependent rules with the 50% limits.
    kre_DaneOdliczenKosztowBadawczych_kom_pitbr_micro_1->setChecked(true);
}

double TfmKreatorKrok_DaneOdliczenKosztowBadawczych::Limit(const TTorvanComboFloat* field) const
{
    // Returns the stored bound, or 0 when Bound has not yet run for the field, since an unset
    // property converts to 0.
    return field->property(LimitProperty).toDouble();
}

void TfmKreatorKrok_DaneOdliczenKosztowBadawczych::Bound(TTorvanComboFloat* field, double limit)
{
    // A negative bound, for example from negative costs, becomes 0.
    limit = std::max(0.0, limit);
    field->setProperty(LimitProperty, limit);
    // The arrows stop at the bound (a bound of 0 is kept by the amount
    // below: the field knows 0 as no bound at all).
    field->SetMinValue(0);
    field->SetMaxValue(limit);
    // Only values above the bound are cut; a value below it stays. A bound of 5000 turns 7000 into
    // 5000 and leaves 3000 unchanged.
    if (field->Value() > limit) {
        field->SetValue(limit);
        field->SetRestrictedValue(limit);
    }
}

void TfmKreatorKrok_DaneOdliczenKosztowBadawczych::UpdateTotalAndOtherLimit()
{
    // Only the costs of ust. 2 pkt 2–4 and ust. 3 are summed, because pkt 1 and pkt 5 have limits
    // of their own. For example, 4000 + 3000 + 2000 + 1000 = 10000.
    const double total = kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust2pkt2->Value()
                         + kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust2pkt3->Value()
                         + kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust2pkt4->Value()
                         + kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust3->Value();
    kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_razem->setValue(total);
    const bool small = kre_DaneOdliczenKosztowBadawczych_kom_pitbr_micro_1->isChecked();
    // With a sum of 10000, the deduction may reach 5000 when the answer is yes and 3000 otherwise.
    Bound(kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_do_odliczenia, total * (small ? 0.5 : 0.3));
    kre_DaneOdliczenKosztowBadawczych_lab_pitBR_koszty_kwa_do_odliczenia_ogr->setText(small ? Half : Thirty);
}

void TfmKreatorKrok_DaneOdliczenKosztowBadawczych::UpdateSalaryLimit()
{
    // Half the salary costs, whatever the answer: costs of 8000 allow a deduction of 4000.
    Bound(kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eus7pkt1,
          kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust2pkt1->Value() * 0.5);
}

void TfmKreatorKrok_DaneOdliczenKosztowBadawczych::UpdatePatentLimit()
{
    const bool small = kre_DaneOdliczenKosztowBadawczych_kom_pitbr_micro_1->isChecked();
    // A "no" answer gives a bound of 0, so Bound forces any patent deduction already entered down
    // to 0.
    Bound(kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust7pkt1,
          small ? kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust2pkt5->Value() * 0.5 : 0);
    kre_DaneOdliczenKosztowBadawczych_lab_pitBR_koszty_kwa_26eust7pkt1_ogr->setText(small ? Half : NoDeduction);
}

void TfmKreatorKrok_DaneOdliczenKosztowBadawczych::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    // The first PIT/BR business annex; without one, nothing is written.
    TQvrReport* annex = TfmKreatorKrok_OdliczenieKosztowBadawczych::BusinessAnnex(*this, FormKind::PITBR, 0);
    if (!annex)
        return;
    using namespace cells::PITBR;
    WriteFlag(annex, kom_pitbr_micro_1, kre_DaneOdliczenKosztowBadawczych_kom_pitbr_micro_1->isChecked());
    WriteFlag(annex, kom_pitbr_micro_2, kre_DaneOdliczenKosztowBadawczych_kom_pitbr_micro_2->isChecked());
    // Eleven amounts, each field paired with its form cell. The computed total is not among them,
    // so this step never writes its cell.
    const std::pair<const cells::TCellName*, TTorvanComboFloat*> amounts[] = {
        {&kom_pitBR_koszty_kwa_26eust2pkt1, kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust2pkt1},
        {&kom_pitBR_koszty_kwa_26eus7pkt1, kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eus7pkt1},
        {&kom_pitBR_koszty_kwa_26eust2pkt2, kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust2pkt2},
        {&kom_pitBR_koszty_kwa_26eust2pkt3, kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust2pkt3},
        {&kom_pitBR_koszty_kwa_26eust2pkt4, kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust2pkt4},
        {&kom_pitBR_koszty_kwa_26eust2pkt5, kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust2pkt5},
        {&kom_pitBR_koszty_kwa_26eust7pkt1, kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust7pkt1},
        {&kom_pitBR_koszty_kwa_26eust3, kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust3},
        {&kom_pitBR_koszty_kwa_do_odliczenia, kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_do_odliczenia},
        {&kom_pitBR_koszty_kwa_26eust8, kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust8},
        {&kom_pitBR_koszty_kwa_dozwrotu, kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_dozwrotu},
    };
    for (const auto& [cell, field] : amounts)
        WriteCell(annex, *cell, field->Value());
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_DaneOdliczenKosztowBadawczych);
