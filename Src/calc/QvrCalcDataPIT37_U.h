#pragma once
// PIT-37: the annual return of income received through payers, taxed by the
// scale individually, jointly with the spouse or as a single parent.
#include "QvrCalcDataBaza_U.h"

struct TQvrCalcDataPIT37 : TQvrCalcDataBaza {
    static void Print(TQvrReport& report);
    static void CalcData(TQvrReport& report, TQvrCustomCell* cell);
    static void LoadData(TQvrReport& report);
    static void SaveData(TQvrReport& report);
};

// Initial-values key of a form: kind, person and annex number in decimal,
// one after another ("310" for the taxpayer's PIT-37).
QString InitialValuesKey(const TQvrReport& report);
