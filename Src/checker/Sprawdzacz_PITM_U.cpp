// The rules of the PIT/M annex (children's income): the taxpayer's identity.
#include "Cells_PITM.h"
#include "SprawdzaczEDeklaracja_U.h"
#include "SprawdzaczReguly_U.h"

namespace {

using namespace cells::PITM;

struct TSprawdzacz_PITM {
    static void Check(TAnnexCheck& c);
};

// Always requires positions 1, 3, 4 and 5 (identifier, surname, first name, birth date) to be
// filled. Only for an e-declaration does it then check the identifier and the birth date as the
// e-declaration needs them.
void TSprawdzacz_PITM::Check(TAnnexCheck& c)
{
    constexpr TPositionedCell cells[] = {
        { u"%s poz. 1", kom_pitM_NIP_PESEL_podatnik },
        { u"%s poz. 3", kom_pitM_nazwisko_podatnik },
        { u"%s poz. 4", kom_pitM_imie_podatnik },
        { u"%s poz. 5", kom_pitM_data_ur_podatnik },
    };
    RequireFilled(c, cells);
    if (c.ForEDeclaration()) {
        CheckIdentifierForEDeclaration(c, kom_pitM_NIP_PESEL_podatnik);
        CheckBirthDateForEDeclaration(c, kom_pitM_data_ur_podatnik);
    }
}

} // namespace

ZEN_REGISTER_CHECKER_RULES(FormKind::PITM, TSprawdzacz_PITM);
