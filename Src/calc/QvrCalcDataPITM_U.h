#pragma once
// PIT/M: the income of minor children added to a parent's income, of the
// children whose income belongs to this parent alone (B.1) and, half of it,
// of those whose income belongs to both parents (B.2).
#include "QvrCalcDataBaza_U.h"

struct TQvrCalcDataPITM : TQvrCalcDataBaza {
    static void CalcData(TQvrReport& report, TQvrCustomCell* cell);
    static void LoadData(TQvrReport& report);
};
