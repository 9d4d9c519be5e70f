#pragma once
// PIT-39: the annual return of income from the paid sale of real estate and
// property rights, taxed at 19 %. Each person files their own.
#include "QvrCalcDataBaza_U.h"

struct TQvrCalcDataPIT39 : TQvrCalcDataBaza {
    static void Print(TQvrReport& report);
    static void CalcData(TQvrReport& report, TQvrCustomCell* cell);
    static void LoadData(TQvrReport& report);
    static void SaveData(TQvrReport& report);
};
