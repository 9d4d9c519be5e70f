/*
 * Registers the NIP-2 calculator. Its load writes the tax office from the set's global node and
 * the NIP from the form's owner.
 */
#include "QvrCalcDataNIP2_U.h"

#include "CalcHelpers_U.h"
#include "Cells_NIP2.h"
#include "KreatorDane_U.h"

ZEN_REGISTER_CALC_CLASS(FormKind::NIP2, TQvrCalcDataNIP2);

void TQvrCalcDataNIP2::LoadData(TQvrReport& report)
{
    TQvrCalcDataBaza::LoadData(report);
    const TFormOwner owner(report);
    // A form outside a set leaves both cells as they were stored.
    if (!owner.InSet())
        return;
    using namespace cells::NIP2;
    const TCalcForm f(report);
    f.SetText(kom_nip2_urzad, CalcStore(report)->GetGlobalNode()->GetString(QStringLiteral("urzad_skarbowy")));
    f.SetText(kom_nip2_NIP_PODATNIK, owner.Text(u"NIP"));
}
