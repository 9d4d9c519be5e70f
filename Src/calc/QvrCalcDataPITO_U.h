#pragma once
// PIT/O: deductions from income and from tax, donees and the child relief of
// one person, under a PIT-36, PIT-37 or PIT-28.
#include "QvrCalcDataBaza_U.h"

struct TQvrCalcDataPITO : TQvrCalcDataBaza {
    static void CalcData(TQvrReport& report, TQvrCustomCell* cell);
    static void LoadData(TQvrReport& report);
    static void SaveData(TQvrReport& report);
    static void CalcDataExtended(TQvrReport& report, TQvrCustomCell* cell);
};

// Child relief of one annex: the relief due per child row and column from
// its month grid. Children are numbered across the PIT/O annexes of the same
// person under one main form, so each child gets the relief of its order.
void CalcChildReliefO(TQvrReport& report);

// Sum of a cell's allowed amount over the other PIT/O annexes of the same
// main form and person that come before this one.
double SumSiblingPitOCell(TQvrReport& report, const QString& cellName);

// Sum of a cell's allowed amount over the PIT/O annexes of the same main form,
// of both persons, that come before this one in the order the main form
// calculates them (`AnnexComesBefore`).
double SumEarlierPitOCell(TQvrReport& report, const QString& cellName);
