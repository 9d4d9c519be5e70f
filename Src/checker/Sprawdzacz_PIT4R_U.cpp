// The rules of PIT-4R (the payer's annual return of the advances collected,
// month by month): the payer's identifier, the advances of art. 31 with the
// number of taxpayers, and no negative amount in the monthly table; then the
// annexes.
#include "Cells_PIT4R.h"
#include "MonthCells_U.h"
#include "SprawdzaczEDeklaracja_U.h"
#include "SprawdzaczReguly_U.h"

namespace {

using namespace cells::PIT4R;
using cells::TCellName;

struct TSprawdzacz_PIT4R {
    static void Check(TFormCheck& c);
};

const QString BelowZero = QStringLiteral("Pole nie może być mniejsze od zera");

QString position(int number) { return QStringLiteral("%s poz. %1").arg(number); }

// A block of the monthly table whose amounts may not be negative, with the
// position of its January.
struct TMonthBlock {
    TMonthCells cells;
    int first;
};

void TSprawdzacz_PIT4R::Check(TFormCheck& c)
{
    RequireFilled(c, u"%s poz. 1", kom_pit4r_nip);

    // The advances of art. 31 and how many taxpayers they were collected
    // from: the counts of January to June stand at 9 to 14 and their amounts
    // at 15 to 20; July to December at 21 to 26 and 27 to 32.
    const TMonthCells amounts = MONTH_CELLS(kom_pit4r_nal_zal_art31_kwota_);
    const TMonthCells counts = MONTH_CELLS(kom_pit4r_nal_zal_art31_liczba_);
    for (int m = 1; m <= 12; ++m) {
        const int countPosition = m <= 6 ? 8 + m : 14 + m;
        const int amountPosition = m <= 6 ? 14 + m : 20 + m;
        const TCellName& amount = amounts[m - 1];
        const TCellName& count = counts[m - 1];
        if (c.Amount(amount) < 0)
            c.Error(position(amountPosition), BelowZero, amount);
        else if (c.Amount(amount) > 0 && c.Integer(count) < 1)
            c.Error(QStringLiteral("%s poz. %1 i %2").arg(countPosition).arg(amountPosition),
                    AllOrNoneText.toString(), count);
    }

    const TCellName previousYear[] = { kom_pit4r_zal_poprz_rok_01, kom_pit4r_zal_poprz_rok_02, kom_pit4r_zal_poprz_rok_03,
                                       kom_pit4r_zal_poprz_rok_04 };
    for (int i = 0; i < 4; ++i)
        if (c.Amount(previousYear[i]) < 0)
            c.Error(position(81 + i), BelowZero, previousYear[i]);

    const TMonthBlock blocks[] = {
        { MONTH_CELLS(kom_pit4r_nal_zal_art33_), 33 },  { MONTH_CELLS(kom_pit4r_zal_ogran_), 57 },
        { MONTH_CELLS(kom_pit4r_zal_poprz_mies_), 69 }, { MONTH_CELLS(kom_pit4r_nadplata_), 85 },
        { MONTH_CELLS(kom_pit4r_pod_pfron_), 97 },      { MONTH_CELLS(kom_pit4r_zal_pobr_art13_), 109 },
        { MONTH_CELLS(kom_pit4r_zal_pobr_inne_), 121 }, { MONTH_CELLS(kom_pit4r_nagroda_), 145 },
    };
    for (const TMonthBlock& b : blocks)
        for (int m = 0; m < 12; ++m)
            if (c.Amount(b.cells[m]) < 0)
                c.Error(position(b.first + m), BelowZero, b.cells[m]);

    if (c.ForEDeclaration()) {
        CheckIdentifierForEDeclaration(c, kom_pit4r_nip);
        if (c.Ticked(kom_pit4r_rodzaj_2))
            CheckBirthDateForEDeclaration(c, kom_pit4r_data_ur);
        CheckTaxOfficeForEDeclaration(c, kom_pit4r_urzad);
    }
    CheckAnnexes(c, false, 0);
}

} // namespace

ZEN_REGISTER_CHECKER_RULES(FormKind::PIT4R, TSprawdzacz_PIT4R);
