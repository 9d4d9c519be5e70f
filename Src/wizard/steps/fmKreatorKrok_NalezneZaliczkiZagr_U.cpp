/*
 * Builds the step for the monthly advances due on income from abroad or earned without a payer,
 * for the taxpayer and spouse of a joint PIT-36. These are laid out as two month blocks in one
 * row. Both blocks and the question panel depend on the taxpayer having a PIT-36, and the spouse's
 * block also needs a chosen spouse. TransferToForms writes the months of each shown block into the
 * taxpayer's PIT-36.
 */
#include "fmKreatorKrok_NalezneZaliczkiZagr_U.h"

#include "FormKinds_U.h"
#include "MonthlyAmounts_U.h"
#include "StepBuild_U.h"
#include "TorvanCombo.h"

#include <QHBoxLayout>

using namespace steps;

namespace {

const QString Prefix = QStringLiteral("kre_NalezneZaliczkiZagr_");

} // namespace

TfmKreatorKrok_NalezneZaliczkiZagr::TfmKreatorKrok_NalezneZaliczkiZagr()
{
    kre_NalezneZaliczkiZagr_pan_pit36_podatek_art44_ust1_1a_7 =
        QuestionPanel(*this, Prefix + QStringLiteral("pan_pit36_podatek_art44_ust1_1a_7"),
                      QStringLiteral("Podaj kwoty należnych zaliczek od przychodów z zagranicy lub bez udziału płatnika "
                                     "w rozbiciu na poszczególne miesiące"));
    QWidget* row = Row(kre_NalezneZaliczkiZagr_pan_pit36_podatek_art44_ust1_1a_7);
    for (int p = 0; p < 2; ++p) {
        const QString person = p == 0 ? QString() : QStringLiteral("_malz");
        // The taxpayer's panel ends in _pod but his fields carry no suffix, while the spouse's
        // panel and fields both end in _malz; month 3 of the spouse is
        // kre_NalezneZaliczkiZagr_kom_pit36_podatek_art44_ust1a_7_3_malz.
        months[p] = MonthBlock(
            row, Prefix + QStringLiteral("pan_pit36_podatek_art44_ust1a_7") + (p == 0 ? QStringLiteral("_pod") : person),
            p == 0 ? QStringLiteral("Podatnik") : QStringLiteral("Małżonek"),
            [&](int m) {
                return Prefix + QStringLiteral("kom_pit36_podatek_art44_ust1a_7_") + QString::number(m) + person;
            },
            0, true);
        // Each block is reached through the field of its first month.
        block[p] = BlockOf(months[p][0]);
    }
    static_cast<QHBoxLayout*>(row->layout())->addStretch();
}

bool TfmKreatorKrok_NalezneZaliczkiZagr::BlockShown(int p) const
{
    return HasForm(*this, FormKind::PIT36, 1) && (p == 0 || steps::SpouseChosen(*this));
}

void TfmKreatorKrok_NalezneZaliczkiZagr::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    for (int p = 0; p < 2; ++p)
        block[p]->setVisible(BlockShown(p));
    // When BlockShown(0) is false, BlockShown(1) is false too, so the whole question panel is
    // hidden with both blocks.
    kre_NalezneZaliczkiZagr_pan_pit36_podatek_art44_ust1_1a_7->setVisible(BlockShown(0));
}

void TfmKreatorKrok_NalezneZaliczkiZagr::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    // The advances due at home ("..._art44_ust1_1a_7_<n>") are the step
    // base's monthly advances; these are the ones from abroad.
    for (int p = 0; p < 2; ++p) {
        if (!BlockShown(p))
            continue;
        // Month m reads months[p][m - 1] and goes to the cell ending in m, plus _malz for the
        // spouse; both persons' months go into person 1's PIT-36.
        for (int m = 1; m <= 12; ++m)
            WriteCell(FormOf(FormKind::PIT36, 1),
                      QStringLiteral("kom_pit36_podatek_art44_ust1a_7_") + QString::number(m)
                          + (p == 1 ? QStringLiteral("_malz") : QString()),
                      months[p][std::size_t(m - 1)]->Value());
    }
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_NalezneZaliczkiZagr);
