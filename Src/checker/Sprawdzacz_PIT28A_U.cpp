// The rules of the PIT-28A annex (lump-sum revenue of an activity carried on
// alone): the taxpayer's identity and the kind of activity.
#include "Cells_PIT28A.h"
#include "SprawdzaczEDeklaracja_U.h"
#include "SprawdzaczReguly_U.h"

namespace {

using namespace cells::PIT28A;

struct TSprawdzacz_PIT28A {
    static void Check(TAnnexCheck& c);
};

void TSprawdzacz_PIT28A::Check(TAnnexCheck& c)
{
    constexpr TPositionedCell cells[] = {
        { u"%s poz. 1", kom_pit28A_NIP_PESEL_podatnik }, { u"%s poz. 3", kom_pit28A_nazwisko_podatnik },
        { u"%s poz. 4", kom_pit28A_imie_podatnik },      { u"%s poz. 5", kom_pit28A_data_ur_podatnik },
        { u"%s poz. 6", kom_pit28A_dzial_rodzaj },
    };
    RequireFilled(c, cells);
    if (c.ForEDeclaration()) {
        CheckIdentifierForEDeclaration(c, kom_pit28A_NIP_PESEL_podatnik);
        CheckBirthDateForEDeclaration(c, kom_pit28A_data_ur_podatnik);
    }
}

} // namespace

ZEN_REGISTER_CHECKER_RULES(FormKind::PIT28A, TSprawdzacz_PIT28A);
