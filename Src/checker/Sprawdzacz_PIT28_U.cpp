// The rules of the PIT-28, one person's return of registered revenue taxed
// with the lump sum: identification, purpose and address, the exemption
// option and its year, the 1 % fields and the PIT/D data; then the annexes.
#include "Cells_PIT28.h"
#include "SprawdzaczEDeklaracja_U.h"
#include "SprawdzaczReguly_U.h"

namespace {

using namespace cells::PIT28;
using cells::TCellName;

// Checks the PIT-28 in a fixed order: the identifier, tax office and purpose; the taxpayer's name,
// birth date and address; before an e-declaration the identifier, birth date, address and office
// again; exactly the exemption options of poz. 117; the 1 % fields; the PIT/D data; and the
// exemption year. The annexes are checked last. The tables above Check pair each position's
// message format with its cell, and the helpers take them as whole arrays.
struct TSprawdzacz_PIT28 {
    static void Check(TFormCheck& c);
};

// Each entry pairs a position's message format with its address cell, in the form RequireAddress
// takes them.
constexpr TAddressCells Address = {
    { u"%s poz. 10", kom_pit28_kraj_podatnik },   { u"%s poz. 11", kom_pit28_wojew_podatnik },
    { u"%s poz. 12", kom_pit28_powiat_podatnik }, { u"%s poz. 13", kom_pit28_gmina_podatnik },
    { u"%s poz. 17", kom_pit28_miasto_podatnik }, { u"%s poz. 18", kom_pit28_kod_poczt_podatnik },
    { u"%s poz. 19", kom_pit28_poczta_podatnik },
};

constexpr TCellName ExemptionOptions[] = { kom_pit28_zwolnieni_art21_ust613_1, kom_pit28_zwolnieni_art21_ust613_2,
                                           kom_pit28_zwolnieni_art21_ust613_3 };

// The first year from which the exemption's year may be given.
constexpr int FirstExemptionYear = 2012;

// An aggregate initialised by position, so its entries must follow the member order of
// TPitDDataCells; its three format strings and its text name positions 140 and 144 to 146 for the
// PIT/D messages.
constexpr TPitDDataCells PitDData = {
    kom_pit28_zal_pitD_1, kom_pit28_zal_pitD_2,
    { kom_pit28_zal_pitD__1, kom_pit28_zal_pitD__2, kom_pit28_zal_pitD__3 }, kom_pit28_zal_pitD___,
    kom_pit28_zal_pitD, u"%s poz. 144, 145, 146", u"%s poz. 144, 145", u"%s poz. 140, 144",
    u"Przy dodaniu załącznika PIT-D nie wypełniamy danych w poz. 144, 145, 146.",
};

void TSprawdzacz_PIT28::Check(TFormCheck& c)
{
    RequireFilled(c, u"%s poz. 1", kom_pit28_NIP_PESEL_podatnik);
    RequireFilled(c, u"%s poz. 5", kom_pit28_urzad);
    RequirePurpose(c, u"%s poz. 6", kom_pit28_cel_1, kom_pit28_cel_2);
    constexpr TPositionedCell taxpayer[] = {
        { u"%s poz. 7", kom_pit28_nazwisko_podatnik },
        { u"%s poz. 8", kom_pit28_imie_podatnik },
        { u"%s poz. 9", kom_pit28_data_ur_podatnik },
    };
    RequireFilled(c, taxpayer);
    RequireAddress(c, Address);
    if (c.ForEDeclaration()) {
        CheckIdentifierForEDeclaration(c, kom_pit28_NIP_PESEL_podatnik);
        CheckBirthDateForEDeclaration(c, kom_pit28_data_ur_podatnik);
        CheckAddressForEDeclaration(c, kom_pit28_kraj_podatnik, kom_pit28_dom_podatnik);
        CheckTaxOfficeForEDeclaration(c, kom_pit28_urzad);
    }
    RequireOneTicked(c, u"%s poz. 117", ExemptionOptions, u"Należy wybrać jedną z opcji");
    RequireNoOnePercentWithoutKrs(c, kom_pit28_krs, { u"%s poz. 136", kom_pit28_cel_szczegolowy },
                                  { u"%s poz. 137", kom_pit28_zgoda }, 134);
    CheckPitDData(c, PitDData);
    const int year = c.Integer(kom_pit28_art21_rok);
    // A year of 0, meaning none given, passes; 2011 gives the error and 2012 passes. The message
    // puts FirstExemptionYear in place of %1.
    if (year > 0 && year < FirstExemptionYear)
        c.Error(u"%s poz. 115", QStringLiteral("Rok nie może być wczesniejszy niż %1.").arg(FirstExemptionYear),
                kom_pit28_art21_rok);
    // Runs after every rule of the form itself, so the form's errors are raised before any annex's
    // errors.
    CheckAnnexes(c, false, 0);
}

} // namespace

ZEN_REGISTER_CHECKER_RULES(FormKind::PIT28, TSprawdzacz_PIT28);
