#pragma once
// PIT/B: income or loss from business activity run alone (two places) or in
// up to three partnerships, and the totals the main return reads.
#include "QvrCalcDataBaza_U.h"

struct TQvrCalcDataPITB : TQvrCalcDataBaza {
    static void CalcData(TQvrReport& report, TQvrCustomCell* cell);
    static void LoadData(TQvrReport& report);
};
