#pragma once
// PIT-4R: the payer's annual declaration of the advances it collected, one
// column per month. The payer comes from the set on every load; each month's
// sum, the tax payable to the office and the amount paid follow the amounts
// the payer types.
#include "QvrCalcDataBaza_U.h"

struct TQvrCalcDataPIT4R : TQvrCalcDataBaza {
    static void CalcData(TQvrReport& report, TQvrCustomCell* cell);
    static void LoadData(TQvrReport& report);
};
