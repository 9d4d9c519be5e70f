/*
 * Registers the NIP-7 calculator; its load passes the four header cells to FillOwnerHeader, NIP
 * first.
 */
#include "QvrCalcDataNIP7_U.h"

#include "CalcHelpers_U.h"
#include "Cells_NIP7.h"

ZEN_REGISTER_CALC_CLASS(FormKind::NIP7, TQvrCalcDataNIP7);

void TQvrCalcDataNIP7::LoadData(TQvrReport& report)
{
    TQvrCalcDataBaza::LoadData(report);
    using namespace cells::NIP7;
    FillOwnerHeader(report, { kom_nip7_nip, kom_nip7_nazwisko_podatnik,
                              kom_nip7_imie_podatnik, kom_nip7_data_ur_podatnik });
}
