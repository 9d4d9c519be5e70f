#pragma once
// NIP-B: nothing to compute. Each time the annex is loaded it shows the
// current NIP of the person it belongs to.
#include "QvrCalcDataBaza_U.h"

struct TQvrCalcDataNIPB : TQvrCalcDataBaza {
    static void LoadData(TQvrReport& report);
};
