/*
 * Registers the NIP-B calculator; its load writes the owner's NIP into the annex's NIP cell, but
 * only when the annex is in a set.
 */
#include "QvrCalcDataNIPB_U.h"

#include "CalcHelpers_U.h"
#include "Cells_NIPB.h"

ZEN_REGISTER_CALC_CLASS(FormKind::NIPB, TQvrCalcDataNIPB);

void TQvrCalcDataNIPB::LoadData(TQvrReport& report)
{
    TQvrCalcDataBaza::LoadData(report);
    const TFormOwner owner(report);
    if (!owner.InSet())
        return;
    using namespace cells::NIPB;
    const TCalcForm f(report);
    f.SetText(kom_nipB_NIP_podatnik, owner.Text(u"NIP"));
}
