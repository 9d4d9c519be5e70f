#pragma once
// PIT/TP: nothing to compute. Each time the annex is loaded it shows the
// set's tax year and the current NIP, names and birth date of the person it
// belongs to; the answers come from the wizard's step or the user.
#include "QvrCalcDataBaza_U.h"

struct TQvrCalcDataPITTP : TQvrCalcDataBaza {
    static void LoadData(TQvrReport& report);
};
