#pragma once
#include "QvrReport.h"

template <class C>
void BindCalcClass(TQvrReport& report)
{
    report.OnPrint = [](TQvrReport* r) { C::Print(*r); };
    report.OnCalcData = [](TQvrReport* r, TQvrCustomCell* c) { C::CalcData(*r, c); };
    report.OnCalcDataExtended = [](TQvrReport* r, TQvrCustomCell* c) { C::CalcDataExtended(*r, c); };
    report.OnLoadData = [](TQvrReport* r) { C::LoadData(*r); };
    report.OnSaveData = [](TQvrReport* r) { C::SaveData(*r); };
}
