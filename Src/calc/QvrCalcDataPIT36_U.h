#pragma once
// PIT-36: the annual return of income taxed by the scale, business income
// included, of one person or of spouses filing together.
#include "MainReturnCalc_U.h"
#include "QvrCalcDataBaza_U.h"

struct TQvrCalcDataPIT36 : TQvrCalcDataBaza {
    static void Print(TQvrReport& report);
    static void CalcData(TQvrReport& report, TQvrCustomCell* cell);
    static void LoadData(TQvrReport& report);
    static void SaveData(TQvrReport& report);
};

// The limits the return sets for its PIT/O and PIT/D annexes. Within one
// recalculation the deductions of the PIT/O part B come first, the PIT/D
// interest relief next and the housing expenses last, each limited by what
// the ones before it leave, so no limit reads a value that depends on it.
class TMainReturnCalcPIT36 : public TMainReturnCalc {
public:
    std::vector<TDeductionLimit> IncomeDeductionLimits(TQvrReport& mainForm) const override;
    std::vector<TDeductionLimit> TaxDeductionLimits(TQvrReport& mainForm, TQvrReport& annex) const override;
    std::optional<double> InterestDeductionLimit(TQvrReport& mainForm) const override;
};
