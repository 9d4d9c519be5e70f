/*
 * Registers the SPR/MT calculation; each load runs the base load first, then writes the owner's
 * NIP, surname, first name and birth date into the header cells.
 */
#include "QvrCalcDataSPRMT_U.h"

#include "CalcHelpers_U.h"
#include "Cells_SPRMT.h"

ZEN_REGISTER_CALC_CLASS(FormKind::SPRMT, TQvrCalcDataSPRMT);

void TQvrCalcDataSPRMT::LoadData(TQvrReport& report)
{
    TQvrCalcDataBaza::LoadData(report);
    using namespace cells::SPRMT;
    FillOwnerHeader(report, { kom_sprMT_NIP, kom_sprMT_nazwisko,
                              kom_sprMT_imie, kom_sprMT_data_ur });
}
