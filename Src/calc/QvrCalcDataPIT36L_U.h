#pragma once
// PIT-36L: the annual return of business income and special agricultural
// production taxed at the flat 19 % rate. Each person files their own; the
// business comes from the form's PIT/B annexes, foreign income from PIT/ZG,
// agricultural production from PIT/DS, the research relief from PIT/BR.
#include "QvrCalcDataBaza_U.h"

struct TQvrCalcDataPIT36L : TQvrCalcDataBaza {
    static void Print(TQvrReport& report);
    static void CalcData(TQvrReport& report, TQvrCustomCell* cell);
    static void LoadData(TQvrReport& report);
    static void SaveData(TQvrReport& report);
};
