/*
 * Shows one person's employment costs from the PIT-11 steps and works out the costs to be used.
 * For a joint return, PrepareControls sums the employment and author's-rights costs from every
 * PIT-11 step of the same person and from that person's pre-filled return. It shows the
 * author's-rights panels only when that sum is positive. The click handlers enable or hide the
 * dependent fields and then recompute. ComputeEmploymentCosts picks its result from the person's
 * situation, an own amount or ticket costs, and ComputeAuthorsCosts picks the own or the summed
 * author's-rights amount. TransferToForms then passes both results on.
 */
#include "fmKreatorKrok_KontrolaKosztowUP_U.h"

#include "AmountSpinBox_U.h"
#include "StepBuild_U.h"
#include "TaxScale_U.h"
#include "TorvanCombo.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

using namespace steps;

namespace {

// Cap shown in the author's-rights text and written into the own field by the MAKS. button.
constexpr double AuthorsCostLimit = 42764;

// Adds a disabled amount field in its own row, with a caption label before it only when a caption
// is given. The field has a range of ±1e12, two decimals and no buttons.
QDoubleSpinBox* readOnlyAmount(QWidget* parent, const QString& name, const QString& caption)
{
    QWidget* row = Row(parent);
    if (!caption.isEmpty())
        Label(row, caption);
    auto* field = Add<TAmountSpinBox>(row, name);
    field->setRange(-1e12, 1e12);
    field->setDecimals(2);
    field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    field->setFixedSize(140, 24);
    field->setEnabled(false);
    return field;
}

// Writes a result field, which the user cannot edit.
void setResult(QDoubleSpinBox* field, double value)
{
    // The field is enabled only for the moment of setValue and then disabled again, so results
    // keep their read-only state.
    field->setEnabled(true);
    field->setValue(value);
    field->setEnabled(false);
}

// Class name that StepIsOfClass matches to pick the PIT-11 steps out of the wizard's step list.
const QString Pit11Class = QStringLiteral("TfmKreatorKrok_Pit11");

} // namespace

// Builds four areas: the PIT-11 costs sum, the situation questions, the own-amount choice with its
// result, and the author's-rights sum with its result. The two author's-rights panels are hidden
// or shown in PrepareControls.
TfmKreatorKrok_KontrolaKosztowUP::TfmKreatorKrok_KontrolaKosztowUP()
{
    QFrame* sum = QuestionPanel(*this, QStringLiteral("kre_KontrolaKosztowUP_pan_suma_kosztow"));
    kre_KontrolaKosztowUP_ster_suma_kosztow = readOnlyAmount(
        sum, QStringLiteral("kre_KontrolaKosztowUP_ster_suma_kosztow"),
        QStringLiteral("Suma kosztów uzyskania przychodu ze stosunku pracy z deklaracji PIT-11:"));

    QFrame* situation = QuestionPanel(*this, QStringLiteral("kre_KontrolaKosztowUP_pan_sytuacja"),
                              QStringLiteral("Zaznacz, czy masz prawo do kosztów z tytułu:"));
    QWidget* radios = Row(situation);
    kre_KontrolaKosztowUP_ster_z_jednego_stosunku = Add<QRadioButton>(
        radios, QStringLiteral("kre_KontrolaKosztowUP_ster_z_jednego_stosunku"), QStringLiteral("z jednego stosunku pracy"));
    kre_KontrolaKosztowUP_ster_z_wielu_stosunkow
        = Add<QRadioButton>(radios, QStringLiteral("kre_KontrolaKosztowUP_ster_z_wielu_stosunkow"),
                            QStringLiteral("więcej niż z jednego stosunku pracy"));
    Label(situation, QStringLiteral("Koszty możesz zwiększyć, jeśli masz prawo do kosztów z tytułu:"));
    kre_KontrolaKosztowUP_ster_dojazdy = Add<QCheckBox>(situation, QStringLiteral("kre_KontrolaKosztowUP_ster_dojazdy"),
                                                        QStringLiteral("dojazdów do pracy z innej miejscowości"));
    kre_KontrolaKosztowUP_ster_pobrano_za_rozlake = Add<QCheckBox>(
        situation, QStringLiteral("kre_KontrolaKosztowUP_ster_pobrano_za_rozlake"), QStringLiteral("pobrano dodatek za rozłąkę"));
    QWidget* tickets = Row(situation);
    kre_KontrolaKosztowUP_ster_koszty_bilety_kwota
        = Add<TTorvanComboFloat>(tickets, QStringLiteral("kre_KontrolaKosztowUP_ster_koszty_bilety_kwota"));
    kre_KontrolaKosztowUP_ster_koszty_bilety_kwota->SetDecimalPlaces(2);
    kre_KontrolaKosztowUP_ster_koszty_bilety_kwota->setFixedSize(150, 24);
    kre_KontrolaKosztowUP_lab_koszty_bilety_kwota
        = Label(tickets, QStringLiteral("(koszt biletów imiennych)"), QStringLiteral("kre_KontrolaKosztowUP_lab_koszty_bilety_kwota"));

    QFrame* own = QuestionPanel(*this, QStringLiteral("kre_KontrolaKosztowUP_pan_koszty_wlasne"));
    Label(own, QStringLiteral("Kwota kosztów uzyskania przychodu może ulec zmianie np. w przypadku wielu pit-11 lub "
                              "nieprzepracowania pełnego roku u jednego pracodawcy."));
    kre_KontrolaKosztowUP_ster_stosuj_inna_kwote
        = Add<QCheckBox>(own, QStringLiteral("kre_KontrolaKosztowUP_ster_stosuj_inna_kwote"),
                         QStringLiteral("zastosuj inną kwotę kosztów uzyskania przychodu"));
    kre_KontrolaKosztowUP_ster_koszty_wlasne = Amount(own, QStringLiteral("kre_KontrolaKosztowUP_ster_koszty_wlasne"));
    kre_KontrolaKosztowUP_ster_koszty_wynikowe
        = readOnlyAmount(own, QStringLiteral("kre_KontrolaKosztowUP_ster_koszty_wynikowe"),
                         QStringLiteral("Otrzymana kwota kosztów uzyskania przychodu ze stosunku pracy:"));

    kre_KontrolaKosztowUP_pan_suma_kosztow_prawa = QuestionPanel(*this, QStringLiteral("kre_KontrolaKosztowUP_pan_suma_kosztow_prawa"));
    kre_KontrolaKosztowUP_ster_suma_kosztow_prawa
        = readOnlyAmount(kre_KontrolaKosztowUP_pan_suma_kosztow_prawa, QStringLiteral("kre_KontrolaKosztowUP_ster_suma_kosztow_prawa"),
                         QStringLiteral("Suma kosztów uzyskania przychodu ze stosunku pracy - prawa autorskie - poz. 35 z "
                                        "deklaracji PIT-11:"));
    kre_KontrolaKosztowUP_lbl_suma_kosztow_prawa = Label(kre_KontrolaKosztowUP_pan_suma_kosztow_prawa, QString(),
                                                         QStringLiteral("kre_KontrolaKosztowUP_lbl_suma_kosztow_prawa"));
    Label(kre_KontrolaKosztowUP_pan_suma_kosztow_prawa,
          QStringLiteral("W przypadku innej kwoty kosztów uzyskania przychodów ze stosunku pracy - prawa autorskie - podaj "
                         "własną kwotę poniżej."),
          QStringLiteral("kre_KontrolaKosztowUP_lbl_koszty_wlasne_prawa"));
    kre_KontrolaKosztowUP_ster_stosuj_inna_kwote_prawa
        = Add<QCheckBox>(kre_KontrolaKosztowUP_pan_suma_kosztow_prawa, QStringLiteral("kre_KontrolaKosztowUP_ster_stosuj_inna_kwote_prawa"),
                         QStringLiteral("zastosuj inną kwotę kosztów uzyskania przychodu"));
    QWidget* ownAuthors = Row(kre_KontrolaKosztowUP_pan_suma_kosztow_prawa);
    kre_KontrolaKosztowUP_ster_koszty_wlasne_prawa
        = Add<TTorvanComboFloat>(ownAuthors, QStringLiteral("kre_KontrolaKosztowUP_ster_koszty_wlasne_prawa"));
    kre_KontrolaKosztowUP_ster_koszty_wlasne_prawa->SetDecimalPlaces(2);
    kre_KontrolaKosztowUP_ster_koszty_wlasne_prawa->setFixedSize(150, 24);
    kre_KontrolaKosztowUP_btn_koszty_wlasne_prawa
        = Add<QPushButton>(ownAuthors, QStringLiteral("kre_KontrolaKosztowUP_btn_koszty_wlasne_prawa"), QStringLiteral("MAKS."));
    kre_KontrolaKosztowUP_pan_suma_kosztow_prawa_wynik
        = QuestionPanel(*this, QStringLiteral("kre_KontrolaKosztowUP_pan_suma_kosztow_prawa_wynik"));
    kre_KontrolaKosztowUP_ster_koszty_wynikowe_autorskie = readOnlyAmount(
        kre_KontrolaKosztowUP_pan_suma_kosztow_prawa_wynik, QStringLiteral("kre_KontrolaKosztowUP_ster_koszty_wynikowe_autorskie"),
        QStringLiteral("Otrzymana kwota kosztów uzyskania przychodu ze stosunku pracy - prawa autorskie:"));

    // A click on any situation radio or box runs SituationClick, which ends in
    // ComputeEmploymentCosts, so the result follows the current choice.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             kre_KontrolaKosztowUP_ster_z_jednego_stosunku, kre_KontrolaKosztowUP_ster_z_wielu_stosunkow,
             kre_KontrolaKosztowUP_ster_dojazdy, kre_KontrolaKosztowUP_ster_pobrano_za_rozlake})
        connect(b, &QAbstractButton::clicked, this, [this] { SituationClick(); });
    connect(kre_KontrolaKosztowUP_ster_stosuj_inna_kwote, &QCheckBox::clicked, this, [this] { OwnAmountClick(); });
    connect(kre_KontrolaKosztowUP_ster_stosuj_inna_kwote_prawa, &QCheckBox::clicked, this, [this] { OwnAuthorsAmountClick(); });
    // Leaving an amount field recomputes the result that depends on it. The tickets field and the
    // own employment amount feed ComputeEmploymentCosts, and the own author's-rights amount feeds
    // ComputeAuthorsCosts.
    kre_KontrolaKosztowUP_ster_koszty_bilety_kwota->OnExitControl = [this](TTorvanCombo*) { ComputeEmploymentCosts(); };
    kre_KontrolaKosztowUP_ster_koszty_wlasne->OnExitControl = [this](TTorvanCombo*) { ComputeEmploymentCosts(); };
    kre_KontrolaKosztowUP_ster_koszty_wlasne_prawa->OnExitControl = [this](TTorvanCombo*) { ComputeAuthorsCosts(); };
    // MAKS. sets both the value and the restricted value of the own author's-rights field to
    // AuthorsCostLimit.
    connect(kre_KontrolaKosztowUP_btn_koszty_wlasne_prawa, &QPushButton::clicked, this, [this] {
        kre_KontrolaKosztowUP_ster_koszty_wlasne_prawa->SetValue(AuthorsCostLimit);
        kre_KontrolaKosztowUP_ster_koszty_wlasne_prawa->SetRestrictedValue(AuthorsCostLimit);
    });
}

QString TfmKreatorKrok_KontrolaKosztowUP::GetStepCaption() const
{
    // Trimmed so that an empty PersonWord leaves no trailing space.
    return (QStringLiteral("Kontrola kosztów ") + PersonWord(*this)).trimmed();
}

void TfmKreatorKrok_KontrolaKosztowUP::SetDefaults()
{
    TwzfmKreatorKrok::SetDefaults();
    // The default situation is a single employment, and the result is computed at once so its
    // field holds a value from the start.
    kre_KontrolaKosztowUP_ster_z_jednego_stosunku->setChecked(true);
    ComputeEmploymentCosts();
}

void TfmKreatorKrok_KontrolaKosztowUP::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    // Both author's-rights panels start hidden and are shown below only when a joint return has a
    // positive author's-rights sum. Outside a joint return, the sum fields are not rewritten here.
    kre_KontrolaKosztowUP_pan_suma_kosztow_prawa->hide();
    kre_KontrolaKosztowUP_pan_suma_kosztow_prawa_wynik->hide();
    if (JointReturn()) {
        double costs = 0;
        double authors = 0;
        // Only PIT-11 steps of this step's Person are summed; a person with three PIT-11 steps
        // gets the total of all three cost cells.
        for (const TwzfmKreatorKrok* s : List->Steps()) {
            if (s->Person != Person || !StepIsOfClass(s, Pit11Class))
                continue;
            costs += ControlAmount(s, QStringLiteral("kre_Pit11_kom_pit36_37_praca_koszty"));
            authors += ControlAmount(s, QStringLiteral("kre_Pit11_kom_pit36_37_praca_art_22_ust9_koszty"));
        }
        // The person's pre-filled return adds its employment costs.
        const TwzfmKreatorKrok* pfr = steps::FindStep(*this, QStringLiteral("fmKreatorKrok_PFR"), Person);
        // The pre-filled return holds each person's costs in different cells, chosen by whether
        // Person is 1.
        costs += ControlAmount(pfr, Person == 1 ? QStringLiteral("kre_PFR_kom_p_38") : QStringLiteral("kre_PFR_kom_p_69"));
        authors += ControlAmount(pfr, Person == 1 ? QStringLiteral("kre_PFR_kom_p_43") : QStringLiteral("kre_PFR_kom_p_74"));
        setResult(kre_KontrolaKosztowUP_ster_suma_kosztow, costs);
        setResult(kre_KontrolaKosztowUP_ster_suma_kosztow_prawa, authors);
        if (authors > 0) {
            kre_KontrolaKosztowUP_pan_suma_kosztow_prawa->show();
            kre_KontrolaKosztowUP_pan_suma_kosztow_prawa_wynik->show();
        }
    }
    kre_KontrolaKosztowUP_lbl_suma_kosztow_prawa->setText(
        QStringLiteral("Łączna kwota kosztów uzyskania przychodu z tytułu praw autorskich jest limitowana i nie może "
                       "przekroczyć kwoty ")
        + FormatAmount(AuthorsCostLimit, 2, true) + QStringLiteral(" zł."));
    // Re-runs the three handlers so the enabled and visible state of the dependent fields, and
    // both results, match the loaded choices.
    SituationClick();
    OwnAmountClick();
    OwnAuthorsAmountClick();
}

void TfmKreatorKrok_KontrolaKosztowUP::SituationClick()
{
    const bool commuting = kre_KontrolaKosztowUP_ster_dojazdy->isChecked();
    SetUsable(kre_KontrolaKosztowUP_ster_koszty_bilety_kwota, commuting);
    // Unticking commuting also clears the separation-allowance box, which is then hidden, so a
    // hidden tick cannot keep the ticket cost out of the result.
    if (!commuting)
        kre_KontrolaKosztowUP_ster_pobrano_za_rozlake->setChecked(false);
    kre_KontrolaKosztowUP_ster_pobrano_za_rozlake->setVisible(commuting);
    kre_KontrolaKosztowUP_lab_koszty_bilety_kwota->setVisible(commuting);
    ComputeEmploymentCosts();
}

void TfmKreatorKrok_KontrolaKosztowUP::OwnAmountClick()
{
    SetUsable(kre_KontrolaKosztowUP_ster_koszty_wlasne, kre_KontrolaKosztowUP_ster_stosuj_inna_kwote->isChecked());
    ComputeEmploymentCosts();
}

void TfmKreatorKrok_KontrolaKosztowUP::OwnAuthorsAmountClick()
{
    const bool own = kre_KontrolaKosztowUP_ster_stosuj_inna_kwote_prawa->isChecked();
    SetUsable(kre_KontrolaKosztowUP_ster_koszty_wlasne_prawa, own);
    kre_KontrolaKosztowUP_btn_koszty_wlasne_prawa->setEnabled(own);
    kre_KontrolaKosztowUP_btn_koszty_wlasne_prawa->setVisible(own);
    ComputeAuthorsCosts();
}

void TfmKreatorKrok_KontrolaKosztowUP::ComputeEmploymentCosts()
{
    const bool many = kre_KontrolaKosztowUP_ster_z_wielu_stosunkow->isChecked();
    const bool commuting = kre_KontrolaKosztowUP_ster_dojazdy->isChecked();
    const auto& limits = TaxConstants::EmployeeCostLimits;
    // Limit index: 0 for one employment, 1 for one employment with commuting, 2 for many, 3 for
    // many with commuting. For example, many employments without commuting picks limits[2].
    const double limit = limits[(many ? 2 : 0) + (commuting ? 1 : 0)];
    // The ticket cost counts only while commuting and when no separation allowance was paid;
    // otherwise it is 0 and ignored below.
    const double tickets = commuting && !kre_KontrolaKosztowUP_ster_pobrano_za_rozlake->isChecked()
                               ? kre_KontrolaKosztowUP_ster_koszty_bilety_kwota->Value()
                               : 0;
    // The share of the year's basic limit that the PIT-11 cards used; the
    // divisor is the basic limit whatever the situation.
    const double share = std::min(1.0, kre_KontrolaKosztowUP_ster_suma_kosztow->value() / limits[0]);
    // Scales the situation's limit by the share. Cards summing to half of limits[0], with many
    // employments, give half of limits[2], rounded to two decimals. The min keeps the rounded
    // value from going over the limit.
    const double derived = RoundTo(2, share * limit);
    double result = std::min(derived, limit);
    // Order of precedence: an own amount wins, then a positive ticket cost, then the derived
    // amount.
    if (kre_KontrolaKosztowUP_ster_stosuj_inna_kwote->isChecked())
        result = kre_KontrolaKosztowUP_ster_koszty_wlasne->Value();
    else if (tickets > 0)
        result = tickets;
    setResult(kre_KontrolaKosztowUP_ster_koszty_wynikowe, result);
}

void TfmKreatorKrok_KontrolaKosztowUP::ComputeAuthorsCosts()
{
    // When the box is ticked, the own amount replaces the PIT-11 author's-rights sum unchanged.
    setResult(kre_KontrolaKosztowUP_ster_koszty_wynikowe_autorskie,
              kre_KontrolaKosztowUP_ster_stosuj_inna_kwote_prawa->isChecked()
                  ? kre_KontrolaKosztowUP_ster_koszty_wlasne_prawa->Value()
                  : kre_KontrolaKosztowUP_ster_suma_kosztow_prawa->value());
}

void TfmKreatorKrok_KontrolaKosztowUP::TransferToForms()
{
    // Runs the base transfer first, then the employment costs, then the author's-rights costs, in
    // this order.
    TwzfmKreatorKrok::TransferToForms();
    TransferEmploymentCosts();
    TransferEmploymentCostsArt22Ust9();
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_KontrolaKosztowUP);
