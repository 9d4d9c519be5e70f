#include "QvrCalcDataPIT2K_U.h"

#include "CalcHelpers_U.h"

ZEN_REGISTER_CALC_CLASS(FormKind::PIT2K, TQvrCalcDataPIT2K);

void TQvrCalcDataPIT2K::CalcData(TQvrReport& report, TQvrCustomCell* cell) { TQvrCalcDataBaza::CalcData(report, cell); }

void TQvrCalcDataPIT2K::LoadData(TQvrReport& report)
{
    TQvrCalcDataBaza::LoadData(report);
    // The taxpayer is always the first person, whoever the form belongs to.
    FillPersonsHeader(report, QStringLiteral("kom_pit2K_"));
}

void TQvrCalcDataPIT2K::SaveData(TQvrReport& report) { TQvrCalcDataBaza::SaveData(report); }
