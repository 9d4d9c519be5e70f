#pragma once
// PIT/DS: income or loss from special branches of agricultural production,
// run alone or in a partnership (the taxpayer's share of it).
#include "QvrCalcDataBaza_U.h"

struct TQvrCalcDataPITDS : TQvrCalcDataBaza {
    static void CalcData(TQvrReport& report, TQvrCustomCell* cell);
    static void LoadData(TQvrReport& report);
};
