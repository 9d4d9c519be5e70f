#pragma once
// NIP-C: nothing to compute. Each time the annex is loaded it shows the
// current NIP of the person it belongs to.
#include "QvrCalcDataBaza_U.h"

struct TQvrCalcDataNIPC : TQvrCalcDataBaza {
    static void LoadData(TQvrReport& report);
};
