// The rules of PIT-8AR (the payer's annual return of the flat-rate tax
// collected, month by month): the payer's identifier and no negative amount
// in the monthly blocks the payer types; then the annexes.
#include "Cells_PIT8AR.h"
#include "MonthCells_U.h"
#include "SprawdzaczEDeklaracja_U.h"
#include "SprawdzaczReguly_U.h"

namespace {

using namespace cells::PIT8AR;
using cells::TCellName;

struct TSprawdzacz_PIT8AR {
    static void Check(TFormCheck& c);
};

// A block of the monthly table with the position of its January.
struct TMonthBlock {
    TMonthCells cells;
    int first;
};

void TSprawdzacz_PIT8AR::Check(TFormCheck& c)
{
    RequireFilled(c, u"%s poz. 1", kom_pit8ar_nip);
    // The individual-account block (57 to 68) and the sums (177 to 188) are
    // not checked.
    const TMonthBlock blocks[] = {
        { MONTH_CELLS(kom_pit8ar_pod_wygrane_), 9 },         { MONTH_CELLS(kom_pit8ar_pod_emeryt_), 21 },
        { MONTH_CELLS(kom_pit8ar_pod_mundur_), 33 },         { MONTH_CELLS(kom_pit8ar_pod_odszkod_), 45 },
        { MONTH_CELLS(kom_pit8ar_pod_zagran_), 69 },         { MONTH_CELLS(kom_pit8ar_pod_ods_pozyczka_), 81 },
        { MONTH_CELLS(kom_pit8ar_pod_ods_rachunek_), 93 },   { MONTH_CELLS(kom_pit8ar_dywidendy_), 105 },
        { MONTH_CELLS(kom_pit8ar_pod_fundusze_), 117 },      { MONTH_CELLS(kom_pit8ar_pod_smierc_), 129 },
        { MONTH_CELLS(kom_pit8ar_pod_akcje_), 141 },         { MONTH_CELLS(kom_pit8ar_pod_zbycie_akcji_), 153 },
        { MONTH_CELLS(kom_pit8ar_pod_inne_), 165 },          { MONTH_CELLS(kom_pit8ar_nagroda_), 189 },
    };
    for (const TMonthBlock& b : blocks)
        for (int m = 0; m < 12; ++m)
            if (c.Amount(b.cells[m]) < 0)
                c.Error(QStringLiteral("%s poz. %1").arg(b.first + m), QStringLiteral("Pole nie może być mniejsze od zera"),
                        b.cells[m]);

    if (c.ForEDeclaration()) {
        CheckIdentifierForEDeclaration(c, kom_pit8ar_nip);
        if (c.Ticked(kom_pit8ar_rodzaj_2))
            CheckBirthDateForEDeclaration(c, kom_pit8ar_data_ur);
        CheckTaxOfficeForEDeclaration(c, kom_pit8ar_urzad);
    }
    CheckAnnexes(c, false, 0);
}

} // namespace

ZEN_REGISTER_CHECKER_RULES(FormKind::PIT8AR, TSprawdzacz_PIT8AR);
