#pragma once
// SSE-R: the state aid used by a taxpayer running a business in a special
// economic zone under a permit: the aid received, the intensity reached and
// the aid still allowed, the exempt income and tax, the tax base and the
// amount due to the zone's fund, by the rules printed on the form.
#include "QvrCalcDataBaza_U.h"

struct TQvrCalcDataSSER : TQvrCalcDataBaza {
    static void CalcData(TQvrReport& report, TQvrCustomCell* cell);
    static void LoadData(TQvrReport& report);
};
