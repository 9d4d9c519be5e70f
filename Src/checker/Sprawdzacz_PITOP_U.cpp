// The rules of the PIT-OP, a pensioner's statement of the 1 % allocation:
// identification and the 1 % fields. It has no purpose of filing, no address
// and no annexes to check.
#include "Cells_PITOP.h"
#include "SprawdzaczEDeklaracja_U.h"
#include "SprawdzaczReguly_U.h"

namespace {

using namespace cells::PITOP;

struct TSprawdzacz_PITOP {
    static void Check(TFormCheck& c);
};

void TSprawdzacz_PITOP::Check(TFormCheck& c)
{
    constexpr TPositionedCell taxpayer[] = {
        { u"%s poz. 1", kom_pitOP_NIP_PESEL_podatnik }, { u"%s poz. 5", kom_pitOP_urzad },
        { u"%s poz. 6", kom_pitOP_nazwisko_podatnik },  { u"%s poz. 7", kom_pitOP_imie_podatnik },
        { u"%s poz. 8", kom_pitOP_data_ur_podatnik },
    };
    RequireFilled(c, taxpayer);
    if (c.ForEDeclaration()) {
        CheckIdentifierForEDeclaration(c, kom_pitOP_NIP_PESEL_podatnik);
        CheckBirthDateForEDeclaration(c, kom_pitOP_data_ur_podatnik);
        CheckTaxOfficeForEDeclaration(c, kom_pitOP_urzad);
    }
    RequireNoOnePercentWithoutKrs(c, kom_pitOP_krs, { u"%s poz. 10", kom_pitOP_cel },
                                  { u"%s poz. 11", cb_pitOP_zgoda }, 9);
}

} // namespace

ZEN_REGISTER_CHECKER_RULES(FormKind::PITOP, TSprawdzacz_PITOP);
