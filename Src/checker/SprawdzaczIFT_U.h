#pragma once
// The rules IFT-1 and IFT-1R share (both forms name their cells alike):
// the period, the office, the payer's seat, the recipient, the tax rates
// and the dates of the information. The date of filing the taxpayer's
// information stands on IFT-1 only.
class TFormCheck;

void CheckIftRules(TFormCheck& c, bool withFilingDate);
