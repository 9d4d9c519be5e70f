// The rules of the PIT/D annex (housing relief deductions): the identity data
// of the taxpayer and, filed with the spouse, of the spouse, and before an
// e-declaration the identity data its document writes; the acquired rights
// row; and the spouse's amounts, which need joint filing.
#include "Cells_PITD.h"
#include "SprawdzaczEDeklaracja_U.h"
#include "SprawdzaczReguly_U.h"

namespace {

using namespace cells::PITD;
using cells::TCellName;

struct TSprawdzacz_PITD {
    static void Check(TAnnexCheck& c);
};

constexpr TPositionedCell Taxpayer[] = {
    { u"%s poz. 1", kom_pitD_NIP_PESEL_podatnik },
    { u"%s poz. 4", kom_pitD_nazwisko_podatnik },
    { u"%s poz. 5", kom_pitD_imie_podatnik },
    { u"%s poz. 6", kom_pitD_data_ur_podatnik },
};

constexpr TPositionedCell Spouse[] = {
    { u"%s poz. 2", kom_pitD_NIP_PESEL_malzonek },
    { u"%s poz. 7", kom_pitD_nazwisko_malzonek },
    { u"%s poz. 8", kom_pitD_imie_malzonek },
    { u"%s poz. 9", kom_pitD_data_ur_malzonek },
};

constexpr TPositionedCell SpouseAmounts[] = {
    { u"%s poz. 14", kom_pitD_odliczenie_przychodu_malzonek_pit28 },
    { u"%s poz. 16", kom_pitD_odliczenie_przychodu_malzonek_pit36_37 },
    { u"%s poz. 24", kom_pitD_odliczenie_przychodu_malzonek_pit28_1 },
    { u"%s poz. 26", kom_pitD_odliczenie_przychodu_malzonek_pit36_37_1 },
    { u"%s poz. 33", kom_pitD_odliczenie_podatku_malzonek_pit28 },
    { u"%s poz. 35", kom_pitD_odliczenie_podatku_malzonek_pit36_37 },
};

// Before an e-declaration: the persons the annex's document names.
void checkEDeclarationIdentity(TAnnexCheck& c)
{
    CheckAnnexPersonsForEDeclaration(c, { kom_pitD_NIP_PESEL_podatnik, kom_pitD_data_ur_podatnik,
                                          kom_pitD_NIP_PESEL_malzonek, kom_pitD_imie_malzonek,
                                          kom_pitD_nazwisko_malzonek, kom_pitD_data_ur_malzonek });
}

void TSprawdzacz_PITD::Check(TAnnexCheck& c)
{
    RequireFilled(c, Taxpayer);
    if (c.SpouseChosen())
        RequireFilled(c, Spouse);
    RequireDifferentIdentifiers(c, u"%s poz. 2", kom_pitD_NIP_PESEL_malzonek, kom_pitD_NIP_PESEL_podatnik);
    if (c.ForEDeclaration())
        checkEDeclarationIdentity(c);
    const TCellName rightsKind[] = { kom_pitD_prawa_nabyte_rodzaj };
    const TCellName rightsAmount[] = { kom_pitD_prawa_nabyte_kwota1 };
    RequireAllOrNone(c, u"%s poz. 17 i 18", rightsKind, rightsAmount, {}, AllOrNoneTextMusza);
    RequireNoSpouseValues(c, SpouseAmounts);
}

} // namespace

ZEN_REGISTER_CHECKER_RULES(FormKind::PITD, TSprawdzacz_PITD);
