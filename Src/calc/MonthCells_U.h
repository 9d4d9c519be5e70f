#pragma once
// The twelve cells of one row of a monthly table, named by the row's stem and
// the two-digit month: MONTH_CELLS(kom_pit4r_wplata_) lists
// kom_pit4r_wplata_01 ... kom_pit4r_wplata_12 of the form's generated names.
#include "CellFacts.h"

#include <array>

using TMonthCells = std::array<cells::TCellName, 12>;

#define MONTH_CELLS(stem)                                                                                               \
    TMonthCells                                                                                                         \
    {                                                                                                                   \
        stem##01, stem##02, stem##03, stem##04, stem##05, stem##06, stem##07, stem##08, stem##09, stem##10, stem##11, \
            stem##12                                                                                                    \
    }
