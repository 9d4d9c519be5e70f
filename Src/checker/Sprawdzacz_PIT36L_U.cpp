// The rules of the PIT-36L, one person's return of business income taxed at
// the flat rate: identification and purpose, the year of the five-year
// exemption, the losses of earlier years and the 1 % fields; then the
// annexes; then, unless an annex gave an error, the sum of advances paid.
// The form has no address.
#include "Cells_PIT36L.h"
#include "SprawdzaczEDeklaracja_U.h"
#include "SprawdzaczReguly_U.h"

namespace {

using namespace cells::PIT36L;

struct TSprawdzacz_PIT36L {
    static void Check(TFormCheck& c);
};

// Any year before 2000 counts as none given.
constexpr int FirstExemptionYear = 2000;

void TSprawdzacz_PIT36L::Check(TFormCheck& c)
{
    RequireFilled(c, u"%s poz. 1", kom_pit36L_NIP_podatnik);
    RequireFilled(c, u"%s poz. 5", kom_pit36L_urzad);
    RequirePurpose(c, u"%s poz. 6", kom_pit36L_cel_1, kom_pit36L_cel_2);
    constexpr TPositionedCell taxpayer[] = {
        { u"%s poz. 7", kom_pit36L_nazwisko_podatnik },
        { u"%s poz. 8", kom_pit36L_imie_podatnik },
        { u"%s poz. 9", kom_pit36L_data_ur_podatnik },
    };
    RequireFilled(c, taxpayer);
    if (c.ForEDeclaration()) {
        CheckIdentifierForEDeclaration(c, kom_pit36L_NIP_podatnik);
        CheckBirthDateForEDeclaration(c, kom_pit36L_data_ur_podatnik);
        CheckTaxOfficeForEDeclaration(c, kom_pit36L_urzad);
    }

    if (c.Ticked(kom_pit36l_5lat_zwolnienie_art44_ust7f)
        && c.Integer(kom_pit36L_rok_zwolnienia_art44_ust7a) < FirstExemptionYear)
        c.Error(u"%s poz. 12", QStringLiteral("Pole nie może być puste. Rok podajemy wypełniając załącznik PIT/Z"),
                kom_pit36l_5lat_zwolnienie_art44_ust7f);
    // The list of losses and their amount: both or neither. A negative
    // amount beside no list is let pass.
    const bool listed = !c.Text(kom_pit36L_straty_lata_ub_zrodla).isEmpty();
    const double losses = c.Amount(kom_pit36L_straty_lata_ub);
    if ((listed && losses == 0) || (!listed && losses > 0))
        c.Error(u"%s poz. Straty z lat ubiegłych, 23", AllOrNoneText.toString(), kom_pit36L_straty_lata_ub_zrodla);

    RequireNoOnePercentWithoutKrs(c, kom_pit36L_krs, { u"%s poz. 97", kom_pit36L_cel },
                                  { u"%s poz. 98", cb_pit36L_zgoda }, 95);
    CheckAnnexes(c, false, 0);
    if (!c.AnnexErrorFound() && c.Amount(kom_pit36L_suma_wp_zaliczek) <= 0)
        c.Info(u"%s poz. 51", QStringLiteral("Proszę sprawdzić sumę wpłaconych zaliczek."),
               kom_pit36L_suma_wp_zaliczek);
}

} // namespace

ZEN_REGISTER_CHECKER_RULES(FormKind::PIT36L, TSprawdzacz_PIT36L);
