#pragma once
// PIT-28: the annual return of a person taxed by the lump sum on recorded
// revenue, one form per person. The revenue per rate comes from the person's
// PIT-28A and PIT-28B annexes, the deductions from PIT/O and PIT/D; the
// deductions are shared out to the rates by revenue share.
#include "MainReturnCalc_U.h"
#include "QvrCalcDataBaza_U.h"

struct TQvrCalcDataPIT28 : TQvrCalcDataBaza {
    static void Print(TQvrReport& report);
    static void CalcData(TQvrReport& report, TQvrCustomCell* cell);
    static void LoadData(TQvrReport& report);
};

// The limits the return sets for its PIT/O and PIT/D annexes. The return has
// no spouse column.
class TMainReturnCalcPIT28 : public TMainReturnCalc {
public:
    std::vector<TDeductionLimit> IncomeDeductionLimits(TQvrReport& mainForm) const override;
    std::vector<TDeductionLimit> TaxDeductionLimits(TQvrReport& mainForm, TQvrReport& annex) const override;
    std::optional<double> InterestDeductionLimit(TQvrReport& mainForm) const override;
};
