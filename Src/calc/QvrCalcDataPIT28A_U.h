#pragma once
// PIT-28A: the revenue of one business activity of the person per lump-sum
// rate, entered as it stands; the PIT-28 sums it over the person's annexes.
// Only the header is filled here, from the set's data of the annex's person.
#include "QvrCalcDataBaza_U.h"

struct TQvrCalcDataPIT28A : TQvrCalcDataBaza {
    static void LoadData(TQvrReport& report);
};
