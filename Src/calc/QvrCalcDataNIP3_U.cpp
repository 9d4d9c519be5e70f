/*
 * Registers the NIP-3 calculator; its load passes the NIP, surname, first-name and birth-date
 * cells to FillOwnerHeader.
 */
#include "QvrCalcDataNIP3_U.h"

#include "CalcHelpers_U.h"
#include "Cells_NIP3.h"

ZEN_REGISTER_CALC_CLASS(FormKind::NIP3, TQvrCalcDataNIP3);

void TQvrCalcDataNIP3::LoadData(TQvrReport& report)
{
    TQvrCalcDataBaza::LoadData(report);
    using namespace cells::NIP3;
    FillOwnerHeader(report, { kom_nip3_NIP_podatnik, kom_nip3_nazwisko_podatnik,
                              kom_nip3_imie_podatnik, kom_nip3_data_ur_podatnik });
}
