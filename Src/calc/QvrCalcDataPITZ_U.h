#pragma once
// PIT/Z: the business income of a person who used the exemption of art. 44
// sec. 7a, split into the exempt and the taxed activity, and the income added
// back under art. 44 sec. 7f. Its totals are those of the person's PIT/B
// annexes under the same main return.
#include "QvrCalcDataBaza_U.h"

struct TQvrCalcDataPITZ : TQvrCalcDataBaza {
    static void CalcData(TQvrReport& report, TQvrCustomCell* cell);
    static void LoadData(TQvrReport& report);
};
