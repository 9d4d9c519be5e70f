// The rules of the SSE-R annex (activity in a special economic zone): the
// taxpayer's NIP, the period, the zone and its permit, the kind of taxpayer,
// the automotive statement, and the exemption given either as a percent or as
// an amount.
#include "Cells_SSER.h"
#include "SprawdzaczReguly_U.h"

namespace {

using namespace cells::SSER;
using cells::TCellName;

struct TSprawdzacz_SSER {
    static void Check(TAnnexCheck& c);
};

void TSprawdzacz_SSER::Check(TAnnexCheck& c)
{
    RequireFilled(c, u"%s poz. 1", kom_pitSSER_NIP_podatnik, NipFieldText);
    constexpr TPositionedCell period[] = {
        { u"%s poz. 4", kom_pitSSER_data_od },
        { u"%s poz. 5", kom_pitSSER_data_do },
        { u"%s poz. 6", kom_pitSSER_nazwa },
    };
    RequireFilled(c, period);
    constexpr TCellName kinds[] = { cb_pitSSER_fizycznych, cb_pitSSER_prawnych };
    RequireOneTicked(c, u"%s poz. 6a", kinds, u"Nie wybrano rodzaju podatnika");
    constexpr TPositionedCell zone[] = {
        { u"%s poz. 7", kom_pitSSER_kod_strefy },
        { u"%s poz. 8", kom_pitSSER_nr_zezwolenia },
        { u"%s poz. 9", kom_pitSSER_data_wydania_zezwolenia },
        { u"%s poz. 10", kom_pitSSER_data_rozpoczecia_dzialanosci },
    };
    RequireFilled(c, zone);
    RequireYesOrNo(c, u"%s poz. 12", cb_pitSSER_motoryzacja_tak, cb_pitSSER_motoryzacja_nie, EmptyFieldText);
    if (c.Amount(kom_pitSSER_zwolnienie_procent) != 0 && c.Amount(kom_pitSSER_zwolnienie_kwota) != 0)
        c.Error(u"%s poz. 53 i 54", QStringLiteral("Nie wypełnia się jednocześnie poz.53 i poz.54"),
                kom_pitSSER_zwolnienie_procent);
}

} // namespace

ZEN_REGISTER_CHECKER_RULES(FormKind::SSER, TSprawdzacz_SSER);
