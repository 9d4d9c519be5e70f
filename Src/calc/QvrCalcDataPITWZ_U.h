#pragma once
// PIT-WZ: the taxpayer's request that the tax office prepare the return. The
// persons and their addresses come from the set on every load; a new form
// gets its way of taxation and the installation's organisation once; the
// child relief is the sum of the request's PIT-WZ/O annexes.
#include "QvrCalcDataBaza_U.h"

struct TQvrCalcDataPITWZ : TQvrCalcDataBaza {
    static void Print(TQvrReport& report);
    static void CalcData(TQvrReport& report, TQvrCustomCell* cell);
    static void LoadData(TQvrReport& report);
};
