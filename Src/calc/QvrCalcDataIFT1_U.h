#pragma once
// IFT-1 and IFT-1R: the payer's information on the income of a person with
// limited tax liability. Both forms name their cells alike and behave alike:
// the payer, its seat and the recipient come from the set on every load; the
// period, the office and the amounts are the payer's own.
#include "QvrCalcDataBaza_U.h"

struct TQvrCalcDataIFT1 : TQvrCalcDataBaza {
    static void CalcData(TQvrReport& report, TQvrCustomCell* cell);
    static void LoadData(TQvrReport& report);
};

struct TQvrCalcDataIFT1R : TQvrCalcDataIFT1 {};
