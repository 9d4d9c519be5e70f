#pragma once
// PIT-40: the payer's annual tax calculation for an employee. The payer and
// the employee come from the set on every load; the incomes, the tax by the
// scale with its reducing amount, the tax due and the amount to pay or the
// overpayment follow whatever the payer types.
#include "QvrCalcDataBaza_U.h"

struct TQvrCalcDataPIT40 : TQvrCalcDataBaza {
    static void CalcData(TQvrReport& report, TQvrCustomCell* cell);
    static void LoadData(TQvrReport& report);
};
