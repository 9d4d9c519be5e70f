// Before an e-declaration, the identifier of every form its document
// writes is checked: each main form and annex whose kind has a builder
// reports an identifier the schemas would refuse, as the PIT-37 does. Kinds
// without a builder are not made into documents and report nothing.
#include "Cells_PIT2K.h"
#include "Cells_PITD.h"
#include "Cells_PITM.h"
#include "Cells_PITO.h"
#include "Cells_PITOP.h"
#include "RuleSets.h"

using namespace zen::test;

namespace {

const QString WrongNip = QStringLiteral("1234563219");
const QString WrongNipText = QStringLiteral(
    "Nieprawidłowy identyfikator podatkowy NIP. Z takim numerem nie można utworzyć e-Deklaracji.");

// The taxpayer's identifier cell of each form whose rules check it.
const std::vector<std::pair<TFormKind, QString>>& identifierCells()
{
    static const std::vector<std::pair<TFormKind, QString>> cells = {
        { FormKind::PIT37, cells::PIT37::kom_pit37_NIP_PESEL_podatnik },
        { FormKind::PIT36, cells::PIT36::kom_pit36_NIP_PESEL_podatnik },
        { FormKind::PIT36L, cells::PIT36L::kom_pit36L_NIP_podatnik },
        { FormKind::PIT38, cells::PIT38::kom_pit38_NIP_PESEL_podatnik },
        { FormKind::PIT39, cells::PIT39::kom_pit39_NIP_PESEL_podatnik },
        { FormKind::PIT28, cells::PIT28::kom_pit28_NIP_PESEL_podatnik },
        { FormKind::PITOP, cells::PITOP::kom_pitOP_NIP_PESEL_podatnik },
        { FormKind::PITO, cells::PITO::kom_pitO_NIP_PESEL_podatnik },
        { FormKind::PITD, cells::PITD::kom_pitD_NIP_PESEL_podatnik },
        { FormKind::PIT2K, cells::PIT2K::kom_pit2K_NIP_PESEL_podatnik },
        { FormKind::PITB, cells::PITB::kom_pitB_NIP_podatnik },
        { FormKind::PITZ, cells::PITZ::kom_pitZ_NIP_podatnik },
        { FormKind::PITZG, cells::PITZG::kom_pitZG_NIP_PESEL_podatnik },
        { FormKind::PITM, cells::PITM::kom_pitM_NIP_PESEL_podatnik },
        { FormKind::PITDS, cells::PITDS::kom_pitDS_NIP_podatnik },
        { FormKind::PITBR, cells::PITBR::kom_pitBR_NIP_podatnik },
        { FormKind::PITTP, cells::PITTP::kom_pitTP_NIP_podatnik },
        { FormKind::SPRMT, cells::SPRMT::kom_sprMT_NIP },
        { FormKind::PIT28A, cells::PIT28A::kom_pit28A_NIP_PESEL_podatnik },
        { FormKind::PIT28B, cells::PIT28B::kom_pit28B_nip_podatnik },
        { FormKind::ORDZU, cells::ORDZU::kom_ordzu_NIP_PESEL_podatnik },
    };
    return cells;
}

bool written(TFormKind kind) { return !FormKindInfo(kind).Builder.isEmpty(); }

// Whether the run gave the identifier row on the cell of the report.
bool reported(const CheckerSet& s, const TQvrReport& report, const QString& cell)
{
    for (const CheckerRow& r : s.view.rows)
        if (r.report == &report && r.text == WrongNipText && r.cellName.compare(cell, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

TEST(EDeclarationIdentityOfKinds, EveryWrittenFormReportsItsIdentifier)
{
    int checkedForms = 0;
    for (const auto& [kind, cell] : identifierCells()) {
        // Under each main return that carries it, or alone for a main form.
        std::vector<TFormKind> mains;
        for (int main = 1; main < FormKindCount; ++main)
            if (FindAnnexKind(main, kind))
                mains.push_back(TFormKind(main));
        const bool annex = !mains.empty();
        if (!annex)
            mains.push_back(kind);
        for (const TFormKind main : mains) {
            SCOPED_TRACE(FormDisplayNames[main].toStdString() + " / " + FormDisplayNames[kind].toStdString());
            RuleSet s;
            TQvrReport& form = CorrectSetOf(s, main, annex ? kind : FormKind::None);
            CheckerSet::text(form, cell, WrongNip);
            s.run(true, TCheckMode::Output);
            EXPECT_FALSE(reported(s, form, cell)) << "only before an e-declaration";
            s.run(true, TCheckMode::EDeclaration);
            const bool expected = written(main) && written(kind);
            EXPECT_EQ(reported(s, form, cell), expected) << ::testing::PrintToString(s.view.rows);
            checkedForms += expected;
        }
    }
    // The PIT-37 and its PIT/O, PIT/D and PIT-2K at least.
    EXPECT_GE(checkedForms, 4);
}

} // namespace
