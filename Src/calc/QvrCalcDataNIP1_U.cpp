/*
 * Registers the NIP-1 calculator. Recalculation writes the NIP-B and NIP-C annex counts into their
 * cells, and each load passes the four header cells to FillOwnerHeader.
 */
#include "QvrCalcDataNIP1_U.h"

#include "CalcHelpers_U.h"
#include "Cells_NIP1.h"

ZEN_REGISTER_CALC_CLASS(FormKind::NIP1, TQvrCalcDataNIP1);

void TQvrCalcDataNIP1::CalcData(TQvrReport& report, TQvrCustomCell* cell)
{
    TQvrCalcDataBaza::CalcData(report, cell);
    using namespace cells::NIP1;
    // Annexes of either person count.
    const TCalcForm f(report);
    f.SetInt(kom_nip1_zal_nipb, f.CountAnnexes(FormKind::NIPB, 0));
    f.SetInt(kom_nip1_zal_nipc, f.CountAnnexes(FormKind::NIPC, 0));
}

void TQvrCalcDataNIP1::LoadData(TQvrReport& report)
{
    TQvrCalcDataBaza::LoadData(report);
    using namespace cells::NIP1;
    // The header cells go in the order NIP, surname, first name and birth date, the same order the
    // other forms here use.
    FillOwnerHeader(report, { kom_nip1_NIP_PODATNIK, kom_nip1_nazwisko_podatnik,
                              kom_nip1_imie_podatnik, kom_nip1_data_ur_podatnik });
}
