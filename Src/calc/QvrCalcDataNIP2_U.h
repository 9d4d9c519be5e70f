#pragma once
// NIP-2: nothing to compute. Each time the form is loaded it shows the set's
// tax office and the current NIP of the person it belongs to, which replaces
// whatever NIP was stored with the form.
#include "QvrCalcDataBaza_U.h"

struct TQvrCalcDataNIP2 : TQvrCalcDataBaza {
    static void LoadData(TQvrReport& report);
};
