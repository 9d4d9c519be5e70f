#pragma once
// PIT-OP: a pensioner's statement naming the organisation that gets 1 % of
// the tax. The person comes from the set on every load; a new form gets the
// installation's organisation once.
#include "QvrCalcDataBaza_U.h"

struct TQvrCalcDataPITOP : TQvrCalcDataBaza {
    static void Print(TQvrReport& report);
    static void CalcData(TQvrReport& report, TQvrCustomCell* cell);
    static void LoadData(TQvrReport& report);
};
