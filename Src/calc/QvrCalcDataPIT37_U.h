#pragma once
// PIT-37: the annual return of income received through payers, taxed by the
// scale individually, jointly with the spouse or as a single parent.
#include "MainReturnCalc_U.h"
#include "QvrCalcDataBaza_U.h"

struct TQvrCalcDataPIT37 : TQvrCalcDataBaza {
    static void Print(TQvrReport& report);
    static void CalcData(TQvrReport& report, TQvrCustomCell* cell);
    static void LoadData(TQvrReport& report);
    static void SaveData(TQvrReport& report);
};

// The limits the return sets for its PIT/O and PIT/D annexes.
class TMainReturnCalcPIT37 : public TMainReturnCalc {
public:
    std::vector<TDeductionLimit> IncomeDeductionLimits(TQvrReport& mainForm) const override;
    std::vector<TDeductionLimit> TaxDeductionLimits(TQvrReport& mainForm, TQvrReport& annex) const override;
    std::optional<double> InterestDeductionLimit(TQvrReport& mainForm) const override;
};

// Initial-values key of a form: kind, person and annex number in decimal,
// one after another ("310" for the taxpayer's PIT-37).
QString InitialValuesKey(const TQvrReport& report);
