// The rules of the PIT-2K annex (housing investment details): the identity
// data of the taxpayer and, filed with the spouse, of the spouse, and before
// an e-declaration the identity data its document writes; the kind of
// investment; and the three years of the investment.
#include "Cells_PIT2K.h"
#include "SprawdzaczEDeklaracja_U.h"
#include "SprawdzaczReguly_U.h"

namespace {

using namespace cells::PIT2K;
using cells::TCellName;

struct TSprawdzacz_PIT2K {
    static void Check(TAnnexCheck& c);
};

constexpr TPositionedCell Taxpayer[] = {
    { u"%s poz. 1", kom_pit2K_NIP_PESEL_podatnik },
    { u"%s poz. 3", kom_pit2K_nazwisko_podatnik },
    { u"%s poz. 4", kom_pit2K_imie_podatnik },
    { u"%s poz. 5", kom_pit2K_data_ur_podatnik },
};

constexpr TPositionedCell Spouse[] = {
    { u"%s poz. 2", kom_pit2K_NIP_PESEL_malzonek },
    { u"%s poz. 6", kom_pit2K_nazwisko_malzonek },
    { u"%s poz. 7", kom_pit2K_imie_malzonek },
    { u"%s poz. 8", kom_pit2K_data_ur_malzonek },
};

constexpr TCellName InvestmentKinds[] = {
    kom_pit2K_rodz_inwest_budowa,
    kom_pit2K_rodz_inwest_wniesienie,
    kom_pit2K_rodz_inwest_zakup,
    kom_pit2K_rodz_inwest_nadbudowa,
};

// The years of the third position's range.
constexpr int ThirdYearFirst = 2002;
constexpr int ThirdYearLast = 2006;

// Before an e-declaration: the persons the annex's document names.
void checkEDeclarationIdentity(TAnnexCheck& c)
{
    CheckAnnexPersonsForEDeclaration(c, { kom_pit2K_NIP_PESEL_podatnik, kom_pit2K_data_ur_podatnik,
                                          kom_pit2K_NIP_PESEL_malzonek, kom_pit2K_imie_malzonek,
                                          kom_pit2K_nazwisko_malzonek, kom_pit2K_data_ur_malzonek });
}

void TSprawdzacz_PIT2K::Check(TAnnexCheck& c)
{
    RequireFilled(c, Taxpayer);
    if (c.SpouseChosen())
        RequireFilled(c, Spouse);
    RequireDifferentIdentifiers(c, u"%s poz. 2", kom_pit2K_NIP_PESEL_malzonek, kom_pit2K_NIP_PESEL_podatnik);
    if (c.ForEDeclaration())
        checkEDeclarationIdentity(c);
    RequireOneTicked(c, u"%s poz. 9", InvestmentKinds, u"Proszę zaznaczyć rodzaj inwestycji.");
    RequireYearNotBefore(c, u"%s poz. 12", kom_pit2K_rok1, 12, 1990);
    RequireYearNotBefore(c, u"%s poz. 13", kom_pit2K_rok2, 13, 2002);
    const int third = c.Integer(kom_pit2K_rok3);
    if (third < ThirdYearFirst || third > ThirdYearLast)
        c.Error(u"%s poz. 14",
                QStringLiteral("Rok w polu 14 musi się mieścić w przedziale od %1 do %2 włącznie.")
                    .arg(ThirdYearFirst)
                    .arg(ThirdYearLast),
                kom_pit2K_rok3);
}

} // namespace

ZEN_REGISTER_CHECKER_RULES(FormKind::PIT2K, TSprawdzacz_PIT2K);
