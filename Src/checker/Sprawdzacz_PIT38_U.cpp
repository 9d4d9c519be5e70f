// The rules of the PIT-38, one person's return of capital gains:
// identification, purpose and address, the tax rate beside a tax base, and
// the 1 % fields; then the annexes.
#include "Cells_PIT38.h"
#include "SprawdzaczEDeklaracja_U.h"
#include "SprawdzaczReguly_U.h"

namespace {

using namespace cells::PIT38;

struct TSprawdzacz_PIT38 {
    static void Check(TFormCheck& c);
};

// The rate of the tax on capital gains, as the text suggests it.
constexpr int CapitalGainsRate = 19;

constexpr TAddressCells Address = {
    { u"%s poz. 10", kom_pit38_kraj_podatnik },   { u"%s poz. 11", kom_pit38_wojew_podatnik },
    { u"%s poz. 12", kom_pit38_powiat_podatnik }, { u"%s poz. 13", kom_pit38_gmina_podatnik },
    { u"%s poz. 17", kom_pit38_miasto_podatnik }, { u"%s poz. 18", kom_pit38_kod_poczt_podatnik },
    { u"%s poz. 19", kom_pit38_poczta_podatnik },
};

void TSprawdzacz_PIT38::Check(TFormCheck& c)
{
    RequireFilled(c, u"%s poz. 1", kom_pit38_NIP_PESEL_podatnik);
    RequireFilled(c, u"%s poz. 5", kom_pit38_urzad);
    RequirePurpose(c, u"%s poz. 6", kom_pit38_cel1, kom_pit38_cel2);
    constexpr TPositionedCell taxpayer[] = {
        { u"%s poz. 7", kom_pit38_nazwisko_podatnik },
        { u"%s poz. 8", kom_pit38_imie_podatnik },
        { u"%s poz. 9", kom_pit38_data_ur_podatnik },
    };
    RequireFilled(c, taxpayer);
    RequireAddress(c, Address);
    if (c.ForEDeclaration()) {
        CheckIdentifierForEDeclaration(c, kom_pit38_NIP_PESEL_podatnik);
        CheckBirthDateForEDeclaration(c, kom_pit38_data_ur_podatnik);
        CheckAddressForEDeclaration(c, kom_pit38_kraj_podatnik, kom_pit38_dom_podatnik);
        CheckTaxOfficeForEDeclaration(c, kom_pit38_urzad);
    }
    if (c.Amount(kom_pit38_podstawa_ob_podatku) > 0 && c.Amount(kom_pit38_stawka_podatku) == 0)
        c.Error(u"%s poz. 30", QStringLiteral("Wpisz stawkę podatku np. %1").arg(CapitalGainsRate),
                kom_pit38_stawka_podatku);
    RequireNoOnePercentWithoutKrs(c, kom_pit38_krs, { u"%s poz. 54", kom_pit38_cel },
                                  { u"%s poz. 55", cb_pit38_zgoda }, 52);
    CheckAnnexes(c, false, 0);
}

} // namespace

ZEN_REGISTER_CHECKER_RULES(FormKind::PIT38, TSprawdzacz_PIT38);
