#pragma once
// PIT/ZG: the income earned in one country abroad and the tax paid there,
// by source, with the country's code and the totals the main return reads.
#include "QvrCalcDataBaza_U.h"

struct TQvrCalcDataPITZG : TQvrCalcDataBaza {
    static void CalcData(TQvrReport& report, TQvrCustomCell* cell);
    static void LoadData(TQvrReport& report);
};
