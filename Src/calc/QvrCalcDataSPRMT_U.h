#pragma once
// SPR/MT: nothing to compute. Each time the annex is loaded its header shows
// the current NIP, names and birth date of the person it belongs to; what the
// user enters is stored with the set.
#include "QvrCalcDataBaza_U.h"

struct TQvrCalcDataSPRMT : TQvrCalcDataBaza {
    static void LoadData(TQvrReport& report);
};
