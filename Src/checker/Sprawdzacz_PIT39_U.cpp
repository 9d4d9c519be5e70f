// The rules of the PIT-39, one person's return of income from the sale of
// real estate: identification, purpose and address, and the 1 % fields; then
// the annexes.
#include "Cells_PIT39.h"
#include "SprawdzaczEDeklaracja_U.h"
#include "SprawdzaczReguly_U.h"

namespace {

using namespace cells::PIT39;

struct TSprawdzacz_PIT39 {
    static void Check(TFormCheck& c);
};

constexpr TAddressCells Address = {
    { u"%s poz. 10", kom_pit39_kraj_podatnik },   { u"%s poz. 11", kom_pit39_wojew_podatnik },
    { u"%s poz. 12", kom_pit39_powiat_podatnik }, { u"%s poz. 13", kom_pit39_gmina_podatnik },
    { u"%s poz. 17", kom_pit39_miasto_podatnik }, { u"%s poz. 18", kom_pit39_kod_poczt_podatnik },
    { u"%s poz. 19", kom_pit39_poczta_podatnik },
};

void TSprawdzacz_PIT39::Check(TFormCheck& c)
{
    RequireFilled(c, u"%s poz. 1", kom_pit39_NIP_PESEL_podatnik);
    RequireFilled(c, u"%s poz. 5", kom_pit39_urzad);
    RequirePurpose(c, u"%s poz. 6", kom_pit39_cel_1, kom_pit39_cel_2);
    constexpr TPositionedCell taxpayer[] = {
        { u"%s poz. 7", kom_pit39_nazwisko_podatnik },
        { u"%s poz. 8", kom_pit39_imie_podatnik },
        { u"%s poz. 9", kom_pit39_data_ur_podatnik },
    };
    RequireFilled(c, taxpayer);
    RequireAddress(c, Address);
    if (c.ForEDeclaration()) {
        CheckIdentifierForEDeclaration(c, kom_pit39_NIP_PESEL_podatnik);
        CheckBirthDateForEDeclaration(c, kom_pit39_data_ur_podatnik);
        CheckAddressForEDeclaration(c, kom_pit39_kraj_podatnik, kom_pit39_dom_podatnik);
        CheckTaxOfficeForEDeclaration(c, kom_pit39_urzad);
    }
    // The purpose of the 1 % lies in the detailed purpose cell.
    RequireNoOnePercentWithoutKrs(c, kom_pit39_krs, { u"%s poz. 50", kom_pit39_cel_szczegolowy },
                                  { u"%s poz. 51", cb_pit39_zgoda }, 48);
    CheckAnnexes(c, false, 0);
}

} // namespace

ZEN_REGISTER_CHECKER_RULES(FormKind::PIT39, TSprawdzacz_PIT39);
