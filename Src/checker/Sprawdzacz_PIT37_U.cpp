// The rules of the PIT-37, the joint return of employees and pensioners: the
// taxation method against the set's spouse choice, the identification and
// address of both persons, the capped costs of authors' rights, the spouse's
// amounts on a return filed without the spouse, the 1 % fields and the PIT/D
// data; then the annexes; then, unless an annex gave an error, information
// rows on employee costs, incomplete income rows and contributions.
#include "Cells_PIT37.h"
#include "KreatorDane_U.h"
#include "QvrReport.h"
#include "SprawdzaczEDeklaracja_U.h"
#include "SprawdzaczReguly_U.h"

namespace {

using namespace cells::PIT37;
using cells::TCellName;

// Check takes one TFormCheck through the sections in a fixed order. Identification of both persons
// runs only when CheckTaxationMethod returns true. The e-declaration identity runs only for an
// e-declaration, whatever that result. The cost limit, the spouse-only cells, the 1 % fields and
// the PIT/D data always run. The annexes are then checked with a single-person flag and the total
// income, and the information rows come last, only when no annex error was found, so they depend
// on CheckAnnexes having run first. The constexpr tables pair each cell with the "%s poz. N" text
// reported with its message.
struct TSprawdzacz_PIT37 {
    static void Check(TFormCheck& c);
};

// ---- A. Taxation method --------------------------------------------------------

constexpr QStringView MethodPosition = u"%s poz. 6";
// The four boxes of position 6, in form order, handed with MethodPosition to CheckTaxationMethod;
// the first box is also read again in Check to derive the single-person flag.
constexpr TCellName MethodBoxes[4] = { kom_pit37_sposob_1, kom_pit37_sposob_2, kom_pit37_sposob_3,
                                       kom_pit37_sposob_4 };

// ---- B. Identification and address --------------------------------------------

constexpr TAddressCells TaxpayerAddress = {
    { u"%s poz. 14", kom_pit37_kraj_podatnik },     { u"%s poz. 15", kom_pit37_wojew_podatnik },
    { u"%s poz. 16", kom_pit37_powiat_podatnik },   { u"%s poz. 17", kom_pit37_gmina_podatnik },
    { u"%s poz. 21", kom_pit37_miasto_podatnik },   { u"%s poz. 22", kom_pit37_kod_poczt_podatnik },
    { u"%s poz. 23", kom_pit37_poczta_podatnik },
};
// Same cell order as TaxpayerAddress (country, voivodeship, county, commune, town, postcode, post
// office); positions 31 to 33 are not listed here, just as 18 to 20 are not listed for the
// taxpayer.
constexpr TAddressCells SpouseAddress = {
    { u"%s poz. 27", kom_pit37_kraj_malzonek },   { u"%s poz. 28", kom_pit37_wojew_malzonek },
    { u"%s poz. 29", kom_pit37_powiat_malzonek }, { u"%s poz. 30", kom_pit37_gmina_malzonek },
    { u"%s poz. 34", kom_pit37_miasto_malzonek }, { u"%s poz. 35", kom_pit37_kod_poczt_malzonek },
    { u"%s poz. 36", kom_pit37_poczta_malzonek },
};

// Runs only after CheckTaxationMethod returned true. The taxpayer's identifier, tax office,
// purpose, names, birth date and address are always required. The spouse's identifier, names,
// birth date and address are required only when SpouseChosen() is true, so a return without the
// spouse never asks for them.
void checkIdentification(TCheck& c)
{
    RequireFilled(c, u"%s poz. 1", kom_pit37_NIP_PESEL_podatnik);
    RequireFilled(c, u"%s poz. 9", kom_pit37_urzad);
    RequirePurpose(c, u"%s poz. 10", kom_pit37_cel_1, kom_pit37_cel_2);
    constexpr TPositionedCell taxpayer[] = {
        { u"%s poz. 11", kom_pit37_nazwisko_podatnik },
        { u"%s poz. 12", kom_pit37_imie_podatnik },
        { u"%s poz. 13", kom_pit37_data_ur_podatnik },
    };
    RequireFilled(c, taxpayer);
    RequireAddress(c, TaxpayerAddress);
    if (!c.SpouseChosen())
        return;
    constexpr TPositionedCell spouse[] = {
        { u"%s poz. 2", kom_pit37_NIP_PESEL_malzonek },
        { u"%s poz. 24", kom_pit37_nazwisko_malzonek },
        { u"%s poz. 25", kom_pit37_imie_malzonek },
        { u"%s poz. 26", kom_pit37_data_ur_malzonek },
    };
    RequireFilled(c, spouse);
    RequireAddress(c, SpouseAddress);
}

// Before an e-declaration: the identity data the document writes. The
// spouse is written only with an identifier and both names.
void checkEDeclarationIdentity(TCheck& c)
{
    CheckIdentifierForEDeclaration(c, kom_pit37_NIP_PESEL_podatnik);
    CheckBirthDateForEDeclaration(c, kom_pit37_data_ur_podatnik);
    CheckAddressForEDeclaration(c, kom_pit37_kraj_podatnik, kom_pit37_dom_podatnik);
    CheckTaxOfficeForEDeclaration(c, kom_pit37_urzad);
    // The spouse's e-declaration checks run only when identifier, first name and surname are all
    // non-empty; if any one is empty, even the spouse's birth date and address go unchecked here.
    if (c.Text(kom_pit37_NIP_PESEL_malzonek).isEmpty() || c.Text(kom_pit37_imie_malzonek).isEmpty()
        || c.Text(kom_pit37_nazwisko_malzonek).isEmpty())
        return;
    CheckIdentifierForEDeclaration(c, kom_pit37_NIP_PESEL_malzonek);
    CheckBirthDateForEDeclaration(c, kom_pit37_data_ur_malzonek);
    CheckAddressForEDeclaration(c, kom_pit37_kraj_malzonek, kom_pit37_dom_malzonek);
}

// ---- C. Authors'-rights cost limit ----------------------------------------------

void checkAuthorsRightsLimit(TCheck& c)
{
    // The taxpayer's two art. 22 ust. 9 cost cells, employment (position 43) and authors' rights
    // (position 58), are passed together so they are judged as one pair against the limit.
    RequireAuthorsRightsWithinLimit(c, u"%s poz. 43 i 58", kom_pit37_doch_koszt_praca_art22_ust9,
                                    kom_pit37_doch_koszt_prawa_art22_ust9);
    // The same pair check for the spouse, positions 74 and 89.
    RequireAuthorsRightsWithinLimit(c, u"%s poz. 74 i 89", kom_pit37_doch_koszt_praca_art22_ust9_malz,
                                    kom_pit37_doch_koszt_prawa_art22_ust9_malz);
}

// ---- D. Spouse-only entries -------------------------------------------------------

constexpr TPositionedCell SpouseOnlyCells[] = {
    { u"%s poz. 8", kom_pit37_sposob_art29_malz },
    { u"%s poz. 68", kom_pit37_doch_przych_praca_malz },
    { u"%s poz. 69", kom_pit37_doch_koszt_praca_malz },
    { u"%s poz. 72", kom_pit37_doch_zaliczka_praca_malz },
    { u"%s poz. 73", kom_pit37_doch_przych_praca_art22_ust9_malz },
    { u"%s poz. 74", kom_pit37_doch_koszt_praca_art22_ust9_malz },
    { u"%s poz. 75", kom_pit37_doch_przych_emerytury_malz },
    { u"%s poz. 77", kom_pit37_doch_zaliczka_emerytury_malz },
    { u"%s poz. 78", kom_pit37_doch_przych_dzielo_malz },
    { u"%s poz. 79", kom_pit37_doch_koszt_dzielo_malz },
    { u"%s poz. 82", kom_pit37_doch_zaliczka_dzielo_malz },
    { u"%s poz. 83", kom_pit37_doch_przych_prawa_malz },
    { u"%s poz. 84", kom_pit37_doch_koszt_prawa_malz },
    { u"%s poz. 87", kom_pit37_doch_zaliczka_prawa_malz },
    { u"%s poz. 88", kom_pit37_doch_przych_prawa_art22_ust9_malz },
    { u"%s poz. 89", kom_pit37_doch_koszt_prawa_art22_ust9_malz },
    { u"%s poz. 90", kom_pit37_doch_przych_inne_malz },
    { u"%s poz. 91", kom_pit37_doch_koszt_inne_malz },
    { u"%s poz. 94", kom_pit37_doch_zaliczka_inne_malz },
    { u"%s poz. 100", kom_pit37_ub_spol_malz },
    { u"%s poz. 102", kom_pit37_ub_spol_wtym_malz },
    { u"%s poz. 117", kom_pit37_ub_zdr_malz },
    { u"%s poz. 119", kom_pit37_ub_zdr_wtym_malz },
};

// ---- F. PIT/D data --------------------------------------------------------------------

// Who attaches the PIT/D to his own return, which return, and the spouse's
// identifier: all or none, where the identifier is needed only when the
// spouse attaches it; and none of it beside a PIT/D of this return.
constexpr TPitDDataCells PitDData = {
    cb_pit37_pitd_podatnik, cb_pit37_pitd_malzonek,
    { cb_pit37_pitd_pit28, cb_pit37_pitd_pit36, cb_pit37_pitd_pit37 }, kom_pit37_nip_naz_do_pitd,
    kom_pit37_zal_pitd, u"%s poz. 146, 147, 148", u"%s poz. 146, 147", u"%s poz. 143, 146",
    u"Przy dodaniu załącznika PIT-D nie wypełniamy danych w poz. 146, 147, 148",
};

// ---- H. Information rules ----------------------------------------------------------------

void checkInformation(TCheck& c)
{
    // If any of the taxpayer's five employment cells is above 0, an information note on employee
    // costs is attached to the cost cell, position 38.
    if (AnyAbove0(c, { kom_pit37_doch_przych_praca, kom_pit37_doch_koszt_praca, kom_pit37_praca_dochod_podatnik,
                       kom_pit37_praca_strata_podatnik, kom_pit37_doch_zaliczka_praca }))
        c.Info(u"%s poz. 38", EmployeeCostText(), kom_pit37_doch_koszt_praca);
    // The same note for the spouse's employment cells, attached to position 69.
    if (AnyAbove0(c, { kom_pit37_doch_przych_praca_malz, kom_pit37_doch_koszt_praca_malz,
                       kom_pit37_praca_dochod_malzonek, kom_pit37_praca_strata_malzonek,
                       kom_pit37_doch_zaliczka_praca_malz }))
        c.Info(u"%s poz. 69", EmployeeCostText(), kom_pit37_doch_koszt_praca_malz);
    // The contract note fires on the contract revenue, cost and advance, and also on the
    // dzialalnosc income and loss cells; it is attached to position 48.
    if (AnyAbove0(c, { kom_pit37_doch_przych_dzielo, kom_pit37_doch_koszt_dzielo, kom_pit37_dzialalnosc_dochod_podatnik,
                       kom_pit37_dzialalnosc_strata_podatnik, kom_pit37_doch_zaliczka_dzielo }))
        c.Info(u"%s poz. 48", ContractCostText(), kom_pit37_doch_koszt_dzielo);
    if (AnyAbove0(c, { kom_pit37_doch_przych_dzielo_malz, kom_pit37_doch_koszt_dzielo_malz,
                       kom_pit37_dzialalnosc_dochod_malzonek, kom_pit37_dzialalnosc_strata_malzonek,
                       kom_pit37_doch_zaliczka_dzielo_malz }))
        c.Info(u"%s poz. 79", ContractCostText(), kom_pit37_doch_koszt_dzielo_malz);

    // Five cells in the brace form: revenue, art. 22 ust. 9 revenue, cost, art. 22 ust. 9 cost and
    // advance; only the taxpayer's rows get this information, never the spouse's.
    InformIncompleteRow(c, { u"%s poz. 37, 42, 38, 43 i 41", kom_pit37_doch_przych_praca,
                            kom_pit37_doch_przych_praca_art22_ust9, kom_pit37_doch_koszt_praca,
                            kom_pit37_doch_koszt_praca_art22_ust9, kom_pit37_doch_zaliczka_praca });
    // The three-cell form for the contract row: revenue, cost and advance.
    InformIncompleteRow(c, u"%s poz. 47, 48, 51", kom_pit37_doch_przych_dzielo, kom_pit37_doch_koszt_dzielo,
                        kom_pit37_doch_zaliczka_dzielo);
    InformIncompleteRow(c, { u"%s poz. 52, 57, 53, 58 i 56", kom_pit37_doch_przych_prawa,
                            kom_pit37_doch_przych_prawa_art22_ust9, kom_pit37_doch_koszt_prawa,
                            kom_pit37_doch_koszt_prawa_art22_ust9, kom_pit37_doch_zaliczka_prawa });

    // Fires when either person's contribution sum is above 0, yet the note is always attached to
    // the taxpayer's cell, even if only the spouse's sum is set.
    if (AnyAbove0(c, { kom_pit37_skladki_na_ub_sp_i_zdr, kom_pit37_skladki_na_ub_sp_i_zdr_malz }))
        c.Info(u"%s poz. 130, 131",
               QStringLiteral("Do sumy składek społecznych i zdrowotnych pobranych z deklaracji z PIT-37 dodaj sumę "
                              "innych składek, dodatkowo zapłaconych i podlegających odliczeniu, pomniejszoną o "
                              "składki odliczone w PIT 36L, PIT 28 lub wykazanych jako odliczone w PIT-16A lub "
                              "PIT-19A"),
               kom_pit37_skladki_na_ub_sp_i_zdr);
}

void TSprawdzacz_PIT37::Check(TFormCheck& c)
{
    // Only identification depends on this bool; the e-declaration identity check below runs
    // whether or not the method check passed.
    if (CheckTaxationMethod(c, MethodPosition, MethodBoxes))
        checkIdentification(c);
    if (c.ForEDeclaration())
        checkEDeclarationIdentity(c);
    checkAuthorsRightsLimit(c);
    // Runs whatever the taxation method; SpouseOnlyCells holds position 8 and the spouse's income,
    // cost, advance and contribution cells.
    RequireNoSpouseValues(c, SpouseOnlyCells);
    RequireNoOnePercentWithoutKrs(c, kom_pit37_krs, { u"%s poz. 139", kom_pit37_cel }, { u"%s poz. 140", cb_pit37_zgoda },
                                  137);
    // One table supplies the three who/which-return boxes, the spouse-identifier cell, the annex
    // cell and the three message positions.
    CheckPitDData(c, PitDData);

    // The child relief's limit: a single person's when taxed alone and not
    // married.
    const bool single = c.Ticked(kom_pit37_sposob_1) && !c.GlobalBool(QStringLiteral("czy_pozostaje_w_zwiazku"));
    // Example: with box 1 ticked and the global czy_pozostaje_w_zwiazku false, single is true;
    // with box 1 ticked and the global true, or any other box ticked, single is false.
    CheckAnnexes(c, single, c.TotalIncome());

    // Information is skipped entirely once any annex error is found, so the user first sees the
    // errors.
    if (!c.AnnexErrorFound())
        checkInformation(c);
}

} // namespace

ZEN_REGISTER_CHECKER_RULES(FormKind::PIT37, TSprawdzacz_PIT37);
