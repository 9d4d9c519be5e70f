#pragma once
// NIP-7: nothing to compute. Each time the form is loaded its header shows
// the current NIP, names and birth date of the person it belongs to; what the
// user enters is stored with the set.
#include "QvrCalcDataBaza_U.h"

struct TQvrCalcDataNIP7 : TQvrCalcDataBaza {
    static void LoadData(TQvrReport& report);
};
