#pragma once
// ORD-ZU: nothing to compute. Each time the justification is loaded its two
// subjects show the current data: on the employer path the employer, else the
// person the form belongs to and, under a joint PIT-36 or PIT-37, the spouse.
// The justification the user types is stored with the set.
#include "QvrCalcDataBaza_U.h"

struct TQvrCalcDataORDZU : TQvrCalcDataBaza {
    static void LoadData(TQvrReport& report);
};
