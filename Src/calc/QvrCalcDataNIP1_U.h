#pragma once
// NIP-1: each time the form is loaded its header shows the current NIP,
// names and birth date of the person it belongs to; every recalculation counts
// the NIP-B and NIP-C annexes it carries.
#include "QvrCalcDataBaza_U.h"

struct TQvrCalcDataNIP1 : TQvrCalcDataBaza {
    static void CalcData(TQvrReport& report, TQvrCustomCell* cell);
    static void LoadData(TQvrReport& report);
};
