#pragma once
// PIT-WZ/O: the child relief claimed with a PIT-WZ request, four children per
// annex. The persons come from the set on every load; each child's relief
// for the taxpayer and the spouse follows the months ticked in its grid.
#include "QvrCalcDataBaza_U.h"

struct TQvrCalcDataPITWZO : TQvrCalcDataBaza {
    static void CalcData(TQvrReport& report, TQvrCustomCell* cell);
    static void LoadData(TQvrReport& report);
};
