#pragma once
// NIP-3: nothing to compute. Each time the form is loaded its header shows
// the current NIP, names and birth date of the person it belongs to.
#include "QvrCalcDataBaza_U.h"

struct TQvrCalcDataNIP3 : TQvrCalcDataBaza {
    static void LoadData(TQvrReport& report);
};
