#pragma once
// PIT-8AR: the payer's annual declaration of the flat-rate tax it collected,
// one column per month. The payer comes from the set on every load; each
// month's sum and payment follow the amounts the payer types.
#include "QvrCalcDataBaza_U.h"

struct TQvrCalcDataPIT8AR : TQvrCalcDataBaza {
    static void CalcData(TQvrReport& report, TQvrCustomCell* cell);
    static void LoadData(TQvrReport& report);
};
