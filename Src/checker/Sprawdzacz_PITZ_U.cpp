// The rules of the PIT/Z annex (income per activity): the taxpayer's
// identity and the year of the five-year exemption.
#include "Cells_PITZ.h"
#include "SprawdzaczEDeklaracja_U.h"
#include "SprawdzaczReguly_U.h"

namespace {

using namespace cells::PITZ;

struct TSprawdzacz_PITZ {
    static void Check(TAnnexCheck& c);
};

void TSprawdzacz_PITZ::Check(TAnnexCheck& c)
{
    RequireFilled(c, u"%s poz. 1", kom_pitZ_NIP_podatnik, NipFieldText);
    constexpr TPositionedCell cells[] = {
        { u"%s poz. 3", kom_pitZ_nazwisko_podatnik },
        { u"%s poz. 4", kom_pitZ_imie_podatnik },
        { u"%s poz. 5", kom_pitZ_data_ur_podatnik },
    };
    RequireFilled(c, cells);
    if (c.ForEDeclaration()) {
        CheckIdentifierForEDeclaration(c, kom_pitZ_NIP_podatnik);
        CheckBirthDateForEDeclaration(c, kom_pitZ_data_ur_podatnik);
    }
    // No year given is no exemption.
    if (c.Integer(kom_pitZ_rok_zwolnienia_art44_ust7a) != 0)
        RequireYearNotBefore(c, u"%s poz. 27", kom_pitZ_rok_zwolnienia_art44_ust7a, 27, 2012);
}

} // namespace

ZEN_REGISTER_CHECKER_RULES(FormKind::PITZ, TSprawdzacz_PITZ);
