#pragma once
// PIT-36: the limits the return sets for its PIT/O and PIT/D annexes.
#include "MainReturnCalc_U.h"

class TMainReturnCalcPIT36 : public TMainReturnCalc {
public:
    std::vector<TDeductionLimit> IncomeDeductionLimits(TQvrReport& mainForm) const override;
    std::vector<TDeductionLimit> TaxDeductionLimits(TQvrReport& mainForm, TQvrReport& annex) const override;
    std::optional<double> InterestDeductionLimit(TQvrReport& mainForm) const override;
};
