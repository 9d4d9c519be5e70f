#pragma once
// PIT-11: the payer's information on an employee's income. The payer and the
// employee come from the set on every load; the income of each source is
// worked out from its revenue and costs as the payer types them.
#include "QvrCalcDataBaza_U.h"

struct TQvrCalcDataPIT11 : TQvrCalcDataBaza {
    static void CalcData(TQvrReport& report, TQvrCustomCell* cell);
    static void LoadData(TQvrReport& report);
};
