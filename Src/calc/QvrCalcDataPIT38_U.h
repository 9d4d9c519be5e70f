#pragma once
// PIT-38: the annual return of capital gains (securities, derivatives,
// shares), taxed at the rate the form states. Each person files their own.
#include "QvrCalcDataBaza_U.h"

struct TQvrCalcDataPIT38 : TQvrCalcDataBaza {
    static void Print(TQvrReport& report);
    static void CalcData(TQvrReport& report, TQvrCustomCell* cell);
    static void LoadData(TQvrReport& report);
    static void SaveData(TQvrReport& report);
};
