// The rules of the PIT/ZG annex (income from abroad): the taxpayer's
// identity and the country code.
#include "Cells_PITZG.h"
#include "SprawdzaczEDeklaracja_U.h"
#include "SprawdzaczReguly_U.h"

namespace {

using namespace cells::PITZG;

struct TSprawdzacz_PITZG {
    static void Check(TAnnexCheck& c);
};

void TSprawdzacz_PITZG::Check(TAnnexCheck& c)
{
    constexpr TPositionedCell cells[] = {
        { u"%s poz. 1", kom_pitZG_NIP_PESEL_podatnik }, { u"%s poz. 3", kom_pitZG_nazwisko_podatnik },
        { u"%s poz. 4", kom_pitZG_imie_podatnik },      { u"%s poz. 5", kom_pitZG_data_ur_podatnik },
        { u"%s poz. 6", kom_pitZG_kod_kraju },
    };
    RequireFilled(c, cells);
    if (c.ForEDeclaration()) {
        CheckIdentifierForEDeclaration(c, kom_pitZG_NIP_PESEL_podatnik);
        CheckBirthDateForEDeclaration(c, kom_pitZG_data_ur_podatnik);
    }
}

} // namespace

ZEN_REGISTER_CHECKER_RULES(FormKind::PITZG, TSprawdzacz_PITZG);
