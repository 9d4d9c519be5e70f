/*
 * Builds a step that shows, per person, three amounts: the contribution sum read from the joint
 * return, the extra contributions the user types, and the total passed on, which is always that
 * sum plus the extra amount. PrepareControls first sets which spouse panels are visible, then
 * loads the sums, then computes the totals. Both later steps test whether the spouse panels are
 * hidden, so that order matters. Leaving an extra-amount field recomputes the totals.
 * TransferToForms writes the totals into the joint return's cells for PIT-36 or PIT-37. The
 * read-only boxes are briefly enabled around each write and then put back as they were.
 */
#include "fmKreatorKrok_UlgaProrodzinnaUzupelnienieKwoty_U.h"

#include "AmountSpinBox_U.h"
#include "FormKinds_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "StepBuild_U.h"
#include "fmKreatorKrok_ZrodlaUlgOdliczen_U.h"
#include "TorvanCombo.h"

using namespace steps;

namespace {

// Prefix of every control's object name in this step.
const QString P = QStringLiteral("fmKreatorKrok_UlgaProrodzinnaUzupelnienieKwoty_");

// Adds one labelled amount row to the panel. The caption is 160 px wide and the box 140 px wide.
// The box takes values from -1e12 to 1e12 with two decimals, is right-aligned and has no spin
// buttons.
TAmountSpinBox* calculator(QWidget* panel, const QString& name, const QString& caption)
{
    QWidget* row = Row(panel);
    Label(row, caption)->setFixedWidth(160);
    auto* c = Add<TAmountSpinBox>(row, name);
    c->setRange(-1e12, 1e12);
    c->setDecimals(2);
    c->setAlignment(Qt::AlignRight);
    c->setButtonSymbols(QAbstractSpinBox::NoButtons);
    c->setFixedWidth(140);
    // The cast takes Row's layout to be horizontal. The stretch after the box keeps the caption
    // and the box at the row's left.
    static_cast<QHBoxLayout*>(row->layout())->addStretch();
    return c;
}

} // namespace

TfmKreatorKrok_UlgaProrodzinnaUzupelnienieKwoty::TfmKreatorKrok_UlgaProrodzinnaUzupelnienieKwoty()
{
    // who[w] ends the object names of the first two groups: index 0 belongs to the taxpayer, 1 to
    // the spouse. For example, the taxpayer's sum box is named P + "ster_suma_skladek_pod".
    const char* const who[2] = {"pod", "mal"};
    for (int w = 0; w < 2; ++w) {
        const QString s = QString::fromLatin1(who[w]);
        const QString person = w == 0 ? QStringLiteral("Podatnik:") : QStringLiteral("Małżonek:");
        sumPanel[w] = QuestionPanel(*this, P + QStringLiteral("pan_suma_skladek_") + s);
        // Only one heading label exists, in the taxpayer's panel. Its text is set in
        // PrepareControls.
        if (w == 0)
            lab_suma_skladek = Label(sumPanel[w], QString(), P + QStringLiteral("lab_suma_skladek"));
        sum[w] = calculator(sumPanel[w], P + QStringLiteral("ster_suma_skladek_") + s, person);
    }
    for (int w = 0; w < 2; ++w) {
        const QString s = QString::fromLatin1(who[w]);
        additionalPanel[w] = QuestionPanel(*this, P + QStringLiteral("pan_dodatkowe_skladki_") + s);
        if (w == 0)
            Label(additionalPanel[w], QStringLiteral("Podaj sumę innych składek, dodatkowo zapłaconych i podlegających "
                                                     "odliczeniu, pomniejszoną\r\no składki odliczone w PIT 36L, PIT 28 "
                                                     "lub wykazanych jako odliczone w PIT-16A lub PIT-19A:"));
        additional[w] = relief::AmountRow(additionalPanel[w], P + QStringLiteral("ster_dodatkowe_skladki_") + s,
                               w == 0 ? QStringLiteral("Podaj kwotę dla podatnika:") : QStringLiteral("Podaj kwotę dla małżonka:"));
        // Leaving either person's extra-amount field recomputes both totals, so the passed amounts
        // follow the entry at once.
        additional[w]->OnExitControl = [this](TTorvanCombo*) { UpdateTransferredSums(); };
    }
    // This group ends its names with "podatnik"/"malzonek" instead of the who[] suffixes.
    for (int w = 0; w < 2; ++w) {
        const QString person = w == 0 ? QStringLiteral("podatnik") : QStringLiteral("malzonek");
        passedPanel[w] = QuestionPanel(*this, P + QStringLiteral("pan_pituz_skladki_spoleczne_zdrowotne_") + person);
        if (w == 0)
            lab_skladki_spoleczne_zdrowotne = Label(
                passedPanel[w], QString(), P + QStringLiteral("pan_pituz_lab_skladki_spoleczne_zdrowotne_podatnik"));
        passed[w] = calculator(passedPanel[w], P + QStringLiteral("kom_pituz_skladki_spoleczne_zdrowotne_") + person,
                               w == 0 ? QStringLiteral("Podatnik:") : QStringLiteral("Małżonek:"));
    }
}

QString TfmKreatorKrok_UlgaProrodzinnaUzupelnienieKwoty::GetStepCaption() const
{
    return QStringLiteral("Kwoty dodatkowej ulgi prorodzinnej");
}

void TfmKreatorKrok_UlgaProrodzinnaUzupelnienieKwoty::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    // The boxes are enabled here and disabled again at the end, so they show their new values but
    // cannot be edited.
    for (int w = 0; w < 2; ++w) {
        sum[w]->setEnabled(true);
        passed[w]->setEnabled(true);
    }
    // The spouse panels start hidden and are shown again only for a chosen spouse. This must
    // happen before LoadContributionSums and UpdateTransferredSums, which skip the spouse while
    // its panels are hidden.
    sumPanel[1]->hide();
    additionalPanel[1]->hide();
    passedPanel[1]->hide();
    // The PIT-37 texts win when the set holds both returns.
    for (const auto& [kind, code] : {std::pair{FormKind::PIT36, "PIT-36"}, std::pair{FormKind::PIT37, "PIT-37"}})
        if (HasForm(*this, kind, 1)) {
            lab_suma_skladek->setText(
                QStringLiteral("Suma pobranych składek społecznych i zdrowotnych pobrana z deklaracji dla %1:")
                    .arg(QLatin1String(code)));
            lab_skladki_spoleczne_zdrowotne->setText(QStringLiteral("Suma przekazywana do %1:").arg(QLatin1String(code)));
        }
    if (steps::SpouseChosen(*this)) {
        sumPanel[1]->show();
        additionalPanel[1]->show();
        passedPanel[1]->show();
    }
    // The sums are loaded before the totals are computed, because each total adds to its sum box.
    LoadContributionSums();
    UpdateTransferredSums();
    for (int w = 0; w < 2; ++w) {
        sum[w]->setEnabled(false);
        passed[w]->setEnabled(false);
    }
}

void TfmKreatorKrok_UlgaProrodzinnaUzupelnienieKwoty::LoadContributionSums()
{
    TQvrReport* joint = JointReturn();
    // Any tag other than PIT36, and a missing joint return, selects the kom_pit37 cells.
    const QString form = joint && joint->Tag == FormKind::PIT36 ? QStringLiteral("kom_pit36") : QStringLiteral("kom_pit37");
    // Without a joint return every stored value counts as 0, so the sum boxes show 0.
    auto stored = [&](const QString& cell) { return joint ? joint->FindCell(cell)->GetRealAsFloat() : 0.0; };
    // The taxpayer box's enabled state is remembered and, at the end, given back to both boxes.
    const bool enabled = sum[0]->isEnabled();
    sum[0]->setEnabled(true);
    // The box shows the two cells added: 1200.50 and 300.00 show as 1500.50.
    sum[0]->setValue(stored(form + QStringLiteral("_ub_spol")) + stored(form + QStringLiteral("_ub_zdr")));
    // A hidden spouse panel leaves the spouse's box with whatever value it held before.
    if (!sumPanel[1]->isHidden()) {
        sum[1]->setEnabled(true);
        sum[1]->setValue(stored(form + QStringLiteral("_ub_spol_malz")) + stored(form + QStringLiteral("_ub_zdr_malz")));
    }
    sum[0]->setEnabled(enabled);
    sum[1]->setEnabled(enabled);
}

// Each total is the sum box plus the extra amount. For example, 1500.50 + 200.00 shows as 1700.50.
// The spouse is skipped while their panel is hidden.
void TfmKreatorKrok_UlgaProrodzinnaUzupelnienieKwoty::UpdateTransferredSums()
{
    for (int w = 0; w < 2; ++w) {
        if (w == 1 && passedPanel[1]->isHidden())
            break;
        const bool enabled = passed[w]->isEnabled();
        passed[w]->setEnabled(true);
        passed[w]->setValue(sum[w]->value() + additional[w]->Value());
        passed[w]->setEnabled(enabled);
    }
}

void TfmKreatorKrok_UlgaProrodzinnaUzupelnienieKwoty::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    TQvrReport* joint = JointReturn();
    // Without a joint return nothing is written.
    if (!joint)
        return;
    const QString form = joint->Tag == FormKind::PIT36 ? QStringLiteral("kom_pit36") : QStringLiteral("kom_pit37");
    WriteCell(joint, form + QStringLiteral("_skladki_na_ub_sp_i_zdr"), passed[0]->value());
    // A hidden spouse panel writes 0, so the spouse cell does not keep an amount from an earlier
    // pass.
    WriteCell(joint, form + QStringLiteral("_skladki_na_ub_sp_i_zdr_malz"),
              passedPanel[1]->isHidden() ? 0 : passed[1]->value());
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_UlgaProrodzinnaUzupelnienieKwoty);
