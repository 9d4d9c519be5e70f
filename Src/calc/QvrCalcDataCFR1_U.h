#pragma once
// CFR-1: nothing to compute and no header to fill; what the user enters is
// stored with the set.
#include "QvrCalcDataBaza_U.h"

struct TQvrCalcDataCFR1 : TQvrCalcDataBaza {};
