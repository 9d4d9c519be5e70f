#pragma once
// PIT/BR: the research and development relief. The qualified costs of each
// kind are claimed up to their share of the costs they come from, summed, and
// the sum is held to the income of the person's PIT/B annexes.
#include "QvrCalcDataBaza_U.h"

struct TQvrCalcDataPITBR : TQvrCalcDataBaza {
    static void CalcData(TQvrReport& report, TQvrCustomCell* cell);
    static void LoadData(TQvrReport& report);
};
