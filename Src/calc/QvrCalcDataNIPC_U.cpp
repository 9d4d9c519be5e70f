/*
 * Registers the NIP-C calculator; its load writes the owner's NIP into the annex's NIP cell, but
 * only when the annex is in a set.
 */
#include "QvrCalcDataNIPC_U.h"

#include "CalcHelpers_U.h"
#include "Cells_NIPC.h"

ZEN_REGISTER_CALC_CLASS(FormKind::NIPC, TQvrCalcDataNIPC);

void TQvrCalcDataNIPC::LoadData(TQvrReport& report)
{
    TQvrCalcDataBaza::LoadData(report);
    const TFormOwner owner(report);
    if (!owner.InSet())
        return;
    using namespace cells::NIPC;
    const TCalcForm f(report);
    f.SetText(kom_nipC_nip_podatnik, owner.Text(u"NIP"));
}
