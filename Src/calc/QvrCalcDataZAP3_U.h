#pragma once
// ZAP-3: nothing to compute. Each time the form is loaded its header shows
// the current PESEL, names and address of residence of the person it belongs
// to; the changes the user reports are stored with the set.
#include "QvrCalcDataBaza_U.h"

struct TQvrCalcDataZAP3 : TQvrCalcDataBaza {
    static void LoadData(TQvrReport& report);
};
