#pragma once
// PIT/D: the housing reliefs of a PIT-36, PIT-37 or PIT-28, split between the
// PIT-28 part and the PIT-36/PIT-37 part and between taxpayer and spouse.
#include "QvrCalcDataBaza_U.h"

struct TQvrCalcDataPITD : TQvrCalcDataBaza {
    static void CalcData(TQvrReport& report, TQvrCustomCell* cell);
    static void LoadData(TQvrReport& report);
    static void SaveData(TQvrReport& report);
};
