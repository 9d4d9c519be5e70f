/*
 * Fills the PIT/TP header on each load. The tax year is written only when a store exists; the
 * owner's identifier, names and birth date then go in through FillOwnerHeader, which runs even
 * without a store.
 */
#include "QvrCalcDataPITTP_U.h"

#include "CalcHelpers_U.h"
#include "Cells_PITTP.h"
#include "KreatorDane_U.h"

ZEN_REGISTER_CALC_CLASS(FormKind::PITTP, TQvrCalcDataPITTP);

void TQvrCalcDataPITTP::LoadData(TQvrReport& report)
{
    TQvrCalcDataBaza::LoadData(report);
    using namespace cells::PITTP;
    if (TKreatorDane* store = CalcStore(report))
        TCalcForm(report).SetInt(kom_pitTP_rok, store->GetGlobalNode()->GetInt(QStringLiteral("rok_deklaracyjny")));
    FillOwnerHeader(report, { kom_pitTP_NIP_podatnik, kom_pitTP_nazwisko_podatnik,
                              kom_pitTP_imie_podatnik, kom_pitTP_data_ur_podatnik });
}
