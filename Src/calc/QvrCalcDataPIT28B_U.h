#pragma once
// PIT-28B: the person's shares in the revenue of up to two partnerships per
// lump-sum rate and the annex's totals, which the PIT-28 sums over the
// person's annexes.
#include "QvrCalcDataBaza_U.h"

struct TQvrCalcDataPIT28B : TQvrCalcDataBaza {
    static void CalcData(TQvrReport& report, TQvrCustomCell* cell);
    static void LoadData(TQvrReport& report);
};
