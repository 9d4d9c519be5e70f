/*
 * Builds two sections of twelve monthly amounts, one for the PIT-36 and one for the PIT-36L, each
 * with a taxpayer block and a spouse block. BlockShown decides from the set which blocks apply.
 * PrepareControls shows only those blocks, and hides a section when neither of its blocks applies.
 * TransferToForms writes the shown blocks month by month into the matching return, so what is
 * written always matches what is visible.
 */
#include "fmKreatorKrok_OdsetkiNaliczone_U.h"

#include "FormKinds_U.h"
#include "MonthlyAmounts_U.h"
#include "StepBuild_U.h"
#include "TorvanCombo.h"

#include <QHBoxLayout>

using namespace steps;

namespace {

const QString Prefix = QStringLiteral("kre_OdsetkiNaliczone_");
const char* const Forms[2] = {"pit36", "pit36L"};
const char* const Headings[2] = {
    "Podaj kwoty naliczonych odsetek w rozbiciu na poszczególne miesiące dla PIT-36",
    "Podaj kwoty naliczonych odsetek w rozbiciu na poszczególne miesiące dla PIT-36L",
};

} // namespace

// Loops run over sections s (0 PIT-36, 1 PIT-36L) and persons p (0 taxpayer, 1 spouse). This gives
// four month blocks that share one naming scheme.
TfmKreatorKrok_OdsetkiNaliczone::TfmKreatorKrok_OdsetkiNaliczone()
{
    for (int s = 0; s < 2; ++s) {
        const QString form = QLatin1String(Forms[s]);
        const QString stem = form + QStringLiteral("_podatek_art22e");
        section[s] = QuestionPanel(*this, Prefix + QStringLiteral("pan_") + stem, QString::fromUtf8(Headings[s]));
        QWidget* row = Row(section[s]);
        for (int p = 0; p < 2; ++p) {
            const QString person = p == 0 ? QString() : QStringLiteral("_malz");
            // Month controls are named by section, month and person. For example, s=1, p=1, m=3
            // gives "kre_OdsetkiNaliczone_kom_pit36L_podatek_art22e_3_malz", and its block panel
            // is "kre_OdsetkiNaliczone_pan_pit36L_podatek_art22e_malz".
            months[s][p] = MonthBlock(
                row, Prefix + QStringLiteral("pan_") + stem + (p == 0 ? QStringLiteral("_pod") : QStringLiteral("_malz")),
                p == 0 ? QStringLiteral("Podatnik") : QStringLiteral("Małżonek"),
                [&](int m) { return Prefix + QStringLiteral("kom_") + stem + u'_' + QString::number(m) + person; }, 2,
                false);
            // The block frame is reached through its first month's control. PrepareControls
            // toggles the whole block through this frame.
            block[s][p] = BlockOf(months[s][p][0]);
        }
        // The cast relies on Row giving the row an HBox layout. The stretch keeps the two blocks
        // packed to the left.
        static_cast<QHBoxLayout*>(row->layout())->addStretch();
    }
}

bool TfmKreatorKrok_OdsetkiNaliczone::BlockShown(int s, int p) const
{
    const bool spouse = steps::SpouseChosen(*this);
    // For the joint PIT-36, the taxpayer's block needs only person 1's PIT-36, and the spouse's
    // block also needs a spouse chosen.
    if (s == 0)
        return HasForm(*this, FormKind::PIT36, 1) && (p == 0 || spouse);
    // A PIT-36L block needs the person's flat-rate business income.
    if (p == 0)
        return HasForm(*this, FormKind::PIT36L, 1)
               && ControlChecked(FindStep(*this, QStringLiteral("fmKreatorKrok_ZrodlaPrzychodow"), 1),
                                 QStringLiteral("kre_ZrodlaPrzychodow_ster_pit36L_pozarolnicza_liniowa"));
    return spouse && HasForm(*this, FormKind::PIT36L, 2)
           && ControlChecked(FindStep(*this, QStringLiteral("fmKreatorKrok_ZrodlaPrzychodowMalzonka"), 2),
                             QStringLiteral("kre_ZrodlaPrzychodowMalzonka_ster_pit36L_pozarolnicza_liniowa_malz"));
}

void TfmKreatorKrok_OdsetkiNaliczone::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    for (int s = 0; s < 2; ++s) {
        bool any = false;
        for (int p = 0; p < 2; ++p) {
            const bool shown = BlockShown(s, p);
            block[s][p]->setVisible(shown);
            any = any || shown;
        }
        // A section is hidden when both of its blocks are hidden. A PIT-36L section with no
        // flat-rate business income for either person therefore disappears entirely.
        section[s]->setVisible(any);
    }
}

void TfmKreatorKrok_OdsetkiNaliczone::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    for (int s = 0; s < 2; ++s)
        for (int p = 0; p < 2; ++p) {
            if (!BlockShown(s, p))
                continue;
            // The PIT-36 is joint (the spouse's cells carry "_malz"); each
            // person has a PIT-36L of their own under the same names.
            TQvrReport* form = s == 0 ? FormOf(FormKind::PIT36, 1) : FormOf(FormKind::PIT36L, std::uint8_t(p + 1));
            // Example: the spouse's May on the PIT-36 goes to "kom_pit36_podatek_art22e_5_malz" on
            // person 1's return. The spouse's May on the PIT-36L goes to
            // "kom_pit36L_podatek_art22e_5" on person 2's return.
            const QString suffix = s == 0 && p == 1 ? QStringLiteral("_malz") : QString();
            for (int m = 1; m <= 12; ++m)
                WriteCell(form,
                          QStringLiteral("kom_") + QLatin1String(Forms[s]) + QStringLiteral("_podatek_art22e_")
                              + QString::number(m) + suffix,
                          months[s][p][std::size_t(m - 1)]->Value());
        }
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_OdsetkiNaliczone);
