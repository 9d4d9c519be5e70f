#pragma once
// PIT-2K: nothing to compute. Each time the form is loaded its header shows
// the set's current taxpayer and spouse (or partner), never a stored copy;
// the investment the user enters is stored with the set.
#include "QvrCalcDataBaza_U.h"

struct TQvrCalcDataPIT2K : TQvrCalcDataBaza {
    static void CalcData(TQvrReport& report, TQvrCustomCell* cell);
    static void LoadData(TQvrReport& report);
    static void SaveData(TQvrReport& report);
};
