#include "QvrCalcDataPITZG_U.h"

#include "AnnexIdentity_U.h"
#include "CalcHelpers_U.h"
#include "Cells_PITZG.h"
#include "KreatorDane_U.h"
#include "ProgramServices_U.h"
#include "Validators_U.h"

ZEN_REGISTER_CALC_CLASS(FormKind::PITZG, TQvrCalcDataPITZG);

namespace {

using namespace cells::PITZG;

constexpr TAnnexIdentityCells Identity = { kom_pitZG_rok, kom_pitZG_NIP_PESEL_podatnik, kom_pitZG_nazwisko_podatnik,
                                           kom_pitZG_imie_podatnik, kom_pitZG_data_ur_podatnik };

// Rows employment, business, personal activity, rental, author's rights and
// other sources, then the totals; one column per kind of amount.
struct TColumn {
    cells::TCellName Rows[6];
    cells::TCellName Total;
};

constexpr TColumn Columns[] = {
    { { kom_pitZG_praca_art27_ust8, kom_pitZG_pozarolnicza_art27_ust8, kom_pitZG_osobista_art27_ust8,
        kom_pitZG_najem_art27_ust8, kom_pitZG_prawa_autorskie_art27_ust8, kom_pitZG_inne_art27_ust8 },
      kom_pitZG_razem_art27_ust8 },
    { { kom_pitZG_praca_art27_ust9, kom_pitZG_pozarolnicza_art27_ust9, kom_pitZG_osobista_art27_ust9,
        kom_pitZG_najem_art27_ust9, kom_pitZG_prawa_autorskie_art27_ust9, kom_pitZG_inne_art27_ust9 },
      kom_pitZG_razem_art27_ust9 },
    { { kom_pitZG_praca_podatek, kom_pitZG_pozarolnicza_podatek, kom_pitZG_osobista_podatek, kom_pitZG_najem_podatek,
        kom_pitZG_prawa_autorskie_podatek, kom_pitZG_inne_podatek },
      kom_pitZG_razem_podatek },
};

} // namespace

void TQvrCalcDataPITZG::CalcData(TQvrReport& report, TQvrCustomCell* cell)
{
    TQvrCalcDataBaza::CalcData(report, cell);
    const TCalcForm f(report);
    // The country's code from the dictionary of the set's database; none
    // outside a set or for a name the dictionary lacks.
    TKreatorDane* store = CalcStore(report);
    f.SetText(kom_pitZG_kod_kraju,
              CountryNameToCode(f.Text(kom_pitZG_kraj), store ? store->Services().Database : nullptr));
    for (const TColumn& column : Columns) {
        double total = 0;
        for (const cells::TCellName& row : column.Rows)
            total += f.Val(row);
        f.Set(column.Total, total);
    }
}

void TQvrCalcDataPITZG::LoadData(TQvrReport& report)
{
    TQvrCalcDataBaza::LoadData(report);
    FillNipOrPeselIdentity(report, Identity);
}
