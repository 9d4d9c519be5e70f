// The rules of the PIT-36, the joint return with business activity, special
// agricultural production, rental and other income: the rules of the PIT-37
// on its own cells and positions, and the year of the five-year exemption,
// the list of losses of earlier years and the sum of advances paid.
#include "Cells_PIT36.h"
#include "SprawdzaczEDeklaracja_U.h"
#include "SprawdzaczReguly_U.h"

namespace {

using namespace cells::PIT36;
using cells::TCellName;

// Checks the PIT-36 in a fixed order. First come the taxation method, then the identification and
// addresses of the taxpayer and, when a spouse is chosen, of the spouse, then the e-declaration
// identity checks, then the whole-form rules on exemption years, author's-rights limits and
// losses. After these come the spouse-only cells through RequireNoSpouseValues, the 1 % fields,
// the PIT/D data and the annexes. The identification block runs only when CheckTaxationMethod
// returns true, while every later step runs either way. The tables of positioned cells pair each
// position's message format with its cell. checkInformation runs last, and only when
// AnnexErrorFound reports no annex error, so an annex error suppresses every hint of this form.
struct TSprawdzacz_PIT36 {
    static void Check(TFormCheck& c);
};

// ---- A. Taxation method ------------------------------------------------------------

constexpr TCellName MethodBoxes[4] = { kom_pit36_sposob_1, kom_pit36_sposob_2, kom_pit36_sposob_3,
                                       kom_pit36_sposob_4 };

// ---- B. Identification and address ---------------------------------------------------

constexpr TAddressCells TaxpayerAddress = {
    { u"%s poz. 14", kom_pit36_kraj_podatnik },     { u"%s poz. 15", kom_pit36_wojew_podatnik },
    { u"%s poz. 16", kom_pit36_powiat_podatnik },   { u"%s poz. 17", kom_pit36_gmina_podatnik },
    { u"%s poz. 21", kom_pit36_miasto_podatnik },   { u"%s poz. 22", kom_pit36_kod_poczt_podatnik },
    { u"%s poz. 23", kom_pit36_poczta_podatnik },
};
// Same layout as TaxpayerAddress, with the spouse's positions 27 to 36; it is used only when a
// spouse is chosen.
constexpr TAddressCells SpouseAddress = {
    { u"%s poz. 27", kom_pit36_kraj_malzonek },   { u"%s poz. 28", kom_pit36_wojew_malzonek },
    { u"%s poz. 29", kom_pit36_powiat_malzonek }, { u"%s poz. 30", kom_pit36_gmina_malzonek },
    { u"%s poz. 34", kom_pit36_miasto_malzonek }, { u"%s poz. 35", kom_pit36_kod_poczt_malzonek },
    { u"%s poz. 36", kom_pit36_poczta_malzonek },
};

// Requires the taxpayer's identity and address in every case, and then stops unless SpouseChosen
// is true, so the spouse's cells are required only in a joint filing.
void checkIdentification(TCheck& c)
{
    RequireFilled(c, u"%s poz. 1", kom_pit36_NIP_PESEL_podatnik);
    RequireFilled(c, u"%s poz. 9", kom_pit36_urzad);
    RequirePurpose(c, u"%s poz. 10", kom_pit36_cel_1, kom_pit36_cel_2);
    constexpr TPositionedCell taxpayer[] = {
        { u"%s poz. 11", kom_pit36_nazwisko_podatnik },
        { u"%s poz. 12", kom_pit36_imie_podatnik },
        { u"%s poz. 13", kom_pit36_data_ur_podatnik },
    };
    RequireFilled(c, taxpayer);
    RequireAddress(c, TaxpayerAddress);
    // The early return keeps the spouse's identity and address rules out of a return filed alone.
    if (!c.SpouseChosen())
        return;
    constexpr TPositionedCell spouse[] = {
        { u"%s poz. 2", kom_pit36_NIP_PESEL_malzonek },
        { u"%s poz. 24", kom_pit36_nazwisko_malzonek },
        { u"%s poz. 25", kom_pit36_imie_malzonek },
        { u"%s poz. 26", kom_pit36_data_ur_malzonek },
    };
    RequireFilled(c, spouse);
    RequireAddress(c, SpouseAddress);
}

// Before an e-declaration: the identity data the document writes. The
// spouse is written only with an identifier and both names.
void checkEDeclarationIdentity(TCheck& c)
{
    CheckIdentifierForEDeclaration(c, kom_pit36_NIP_PESEL_podatnik);
    CheckBirthDateForEDeclaration(c, kom_pit36_data_ur_podatnik);
    CheckAddressForEDeclaration(c, kom_pit36_kraj_podatnik, kom_pit36_dom_podatnik);
    CheckTaxOfficeForEDeclaration(c, kom_pit36_urzad);
    // Text is not trimmed, and the spouse is checked only when the identifier, the first name and
    // the surname are all non-empty; if any one of them is empty, none of the spouse's
    // e-declaration checks run.
    if (c.Text(kom_pit36_NIP_PESEL_malzonek).isEmpty() || c.Text(kom_pit36_imie_malzonek).isEmpty()
        || c.Text(kom_pit36_nazwisko_malzonek).isEmpty())
        return;
    // The spouse's birth date and address are checked here even when SpouseChosen is false, as
    // long as the three cells above are filled.
    CheckIdentifierForEDeclaration(c, kom_pit36_NIP_PESEL_malzonek);
    CheckBirthDateForEDeclaration(c, kom_pit36_data_ur_malzonek);
    CheckAddressForEDeclaration(c, kom_pit36_kraj_malzonek, kom_pit36_dom_malzonek);
}

// ---- C. Data of the whole form ----------------------------------------------------------

void checkWholeForm(TCheck& c)
{
    // The year of the five-year exemption comes from the person's PIT/Z.
    if (c.Ticked(kom_pit36_5lat_zwolnienie_art44_ust7f) && c.Integer(kom_pit36_rok_zwolnienia_art44_ust7a) == 0)
        c.Error(u"%s poz. 41",
                QStringLiteral("W przypadku wypełnienia poz. 40, pole nie może być puste. Rok podajemy wypełniając "
                               "załącznik PIT/Z"),
                kom_pit36_5lat_zwolnienie_art44_ust7f);
    // The spouse's exemption year is checked like the taxpayer's: ticking the box with a year of 0
    // gives the error, which is attached to the box and not to the year. Unlike the PIT-36L, which
    // treats any year before 2000 as missing, any nonzero year passes here.
    if (c.Ticked(kom_pit36_5lat_zwolnienie_art44_ust7f_malz)
        && c.Integer(kom_pit36_rok_zwolnienia_art44_ust7a_malz) == 0)
        c.Error(u"%s poz. 42",
                QStringLiteral("W przypadku wypełnienia poz. 40a, pole nie może być puste. Rok podajemy wypełniając "
                               "załącznik PIT/Z"),
                kom_pit36_5lat_zwolnienie_art44_ust7f_malz);
    // The taxpayer's two art. 22 ust. 9 cost cells, from employment and from rights, are checked
    // together under one message naming positions 49 and 80.
    RequireAuthorsRightsWithinLimit(c, u"%s poz. 49 i 80", kom_pit36_doch_koszt_praca_art22_ust9,
                                    kom_pit36_doch_koszt_prawa_art22_ust9);
    // The same rule is applied to the spouse's two cost cells, positions 100 and 131; it runs
    // whether or not a spouse is chosen.
    RequireAuthorsRightsWithinLimit(c, u"%s poz. 100 i 131", kom_pit36_doch_koszt_praca_art22_ust9_malz,
                                    kom_pit36_doch_koszt_prawa_art22_ust9_malz);
    // One list serves both persons: a positive loss of either person needs the list filled, so a
    // loss of 500.00 for the spouse alone still raises the error on the list cell.
    if ((c.Amount(kom_pit36_straty_lata_ub) > 0 || c.Amount(kom_pit36_straty_lata_ub_malz) > 0)
        && c.Text(kom_pit36_straty_lata_ub_zrodla).isEmpty())
        c.Error(u"%s poz. Straty z lat ubiegłych, 151 i 152", QStringLiteral("Należy wymienić straty"),
                kom_pit36_straty_lata_ub_zrodla);
}

// ---- D. Spouse-only entries ---------------------------------------------------------------

constexpr TPositionedCell SpouseOnlyCells[] = {
    { u"%s poz. 8", kom_pit36_sposob_art29_malz },
    { u"%s poz. 94", kom_pit36_doch_przych_praca_malz },
    { u"%s poz. 95", kom_pit36_doch_koszt_praca_malz },
    { u"%s poz. 98", kom_pit36_doch_zaliczka_praca_malz },
    { u"%s poz. 99", kom_pit36_doch_przych_praca_art22_ust9_malz },
    { u"%s poz. 100", kom_pit36_doch_koszt_praca_art22_ust9_malz },
    { u"%s poz. 101", kom_pit36_doch_przych_emerytury_malz },
    { u"%s poz. 103", kom_pit36_doch_zaliczka_emerytury_malz },
    { u"%s poz. 108", kom_pit36_doch_dzialanosc_zaliczka_malz },
    { u"%s poz. 110", kom_pit36_doch_przych_rolna_malz },
    { u"%s poz. 111", kom_pit36_doch_koszt_rolna_malz },
    { u"%s poz. 114", kom_pit36_doch_zaliczka_rolna_malz },
    { u"%s poz. 115", kom_pit36_doch_przych_dzielo_malz },
    { u"%s poz. 116", kom_pit36_doch_koszt_dzielo_malz },
    { u"%s poz. 119", kom_pit36_doch_zaliczka_dzielo_malz },
    { u"%s poz. 120", kom_pit36_doch_przych_najem_malz },
    { u"%s poz. 121", kom_pit36_doch_koszt_najem_malz },
    { u"%s poz. 124", kom_pit36_doch_zaliczka_najem_malz },
    { u"%s poz. 125", kom_pit36_doch_przych_prawa_malz },
    { u"%s poz. 126", kom_pit36_doch_koszt_prawa_malz },
    { u"%s poz. 129", kom_pit36_doch_zaliczka_prawa_malz },
    { u"%s poz. 130", kom_pit36_doch_przych_prawa_art22_ust9_malz },
    { u"%s poz. 131", kom_pit36_doch_koszt_prawa_art22_ust9_malz },
    { u"%s poz. 132", kom_pit36_doch_przych_odplatne_zbycie_malz },
    { u"%s poz. 133", kom_pit36_doch_koszt_odplatne_zbycie_malz },
    { u"%s poz. 136", kom_pit36_doch_przych_inne_malz },
    { u"%s poz. 137", kom_pit36_doch_koszt_inne_malz },
    { u"%s poz. 140", kom_pit36_doch_zaliczka_inne_malz },
    { u"%s poz. 150", kom_pit36_dochod_zw_art21_ust1_pkt63a_malzonek },
    { u"%s poz. 152", kom_pit36_straty_lata_ub_malz },
    { u"%s poz. 154", kom_pit36_ub_spol_malz },
    { u"%s poz. 156", kom_pit36_ub_spol_wtym_malz },
    { u"%s poz. 169", kom_pit36_dodatkowa_obnizka_malzonek },
    { u"%s poz. 174", kom_pit36_dochod_zw_malzonek },
    { u"%s poz. 176", kom_pit36_utrata_prawa_malzonek },
    { u"%s poz. 178", kom_pit36_kwoty_zwiekszajace_malz },
    { u"%s poz. 180", kom_pit36_kwoty_wplywajace_na_zmniejszenie_straty_dzialanosci_malzonek },
    { u"%s poz. 182", kom_pit36_kwoty_wplywajace_na_zmniejszenie_straty_rolnicze_malzonek },
    { u"%s poz. 184", kom_pit36_strata_dzialnosc_po_zmniejszeniach_malzonek },
    { u"%s poz. 186", kom_pit36_strata_rolnicza_po_zmniejszeniach_malzonek },
    { u"%s poz. 197", kom_pit36_ub_zdr_malz },
    { u"%s poz. 199", kom_pit36_ub_zdr_wtym_malz },
    { u"%s poz. 211", kom_pit36_skladki_na_ub_sp_i_zdr_malz },
    { u"%s poz. 217", kom_pit36_podatek_art29_30_30a_malzonek },
    { u"%s poz. 219", kom_pit36_podatek_art30a_ust1_malzonek },
    { u"%s poz. 221", kom_pit36_podatek_art30a_ust9_malzonek },
    { u"%s poz. 240", kom_pit36_podatek_art44_ust1b_1_malzonek },
    { u"%s poz. 241", kom_pit36_podatek_art44_ust1b_2_malzonek },
    { u"%s poz. 242", kom_pit36_podatek_art44_ust1b_3_malzonek },
    { u"%s poz. 243", kom_pit36_podatek_art44_ust1b_4_malzonek },
    { u"%s poz. 244", kom_pit36_podatek_art44_ust1b_5_malzonek },
    { u"%s poz. 245", kom_pit36_podatek_art44_ust1b_6_malzonek },
    { u"%s poz. 246", kom_pit36_podatek_art44_ust1b_7_malzonek },
    { u"%s poz. 247", kom_pit36_podatek_art44_ust1b_8_malzonek },
    { u"%s poz. 248", kom_pit36_podatek_art44_ust1b_9_malzonek },
    { u"%s poz. 249", kom_pit36_podatek_art44_ust1b_10_malzonek },
    { u"%s poz. 250", kom_pit36_podatek_art44_ust1b_11_malzonek },
    { u"%s poz. 251", kom_pit36_podatek_art44_ust1b_12_malzonek },
    { u"%s poz. 264", kom_pit36_podatek_art22e_1_malz },
    { u"%s poz. 265", kom_pit36_podatek_art22e_2_malz },
    { u"%s poz. 266", kom_pit36_podatek_art22e_3_malz },
    { u"%s poz. 267", kom_pit36_podatek_art22e_4_malz },
    { u"%s poz. 268", kom_pit36_podatek_art22e_5_malz },
    { u"%s poz. 269", kom_pit36_podatek_art22e_6_malz },
    { u"%s poz. 270", kom_pit36_podatek_art22e_7_malz },
    { u"%s poz. 271", kom_pit36_podatek_art22e_8_malz },
    { u"%s poz. 272", kom_pit36_podatek_art22e_9_malz },
    { u"%s poz. 273", kom_pit36_podatek_art22e_10_malz },
    { u"%s poz. 274", kom_pit36_podatek_art22e_11_malz },
    { u"%s poz. 275", kom_pit36_podatek_art22e_12_malz },
    { u"%s poz. 288", kom_pit36_podatek_art44_ust1_1a_7_1_malz },
    { u"%s poz. 289", kom_pit36_podatek_art44_ust1_1a_7_2_malz },
    { u"%s poz. 290", kom_pit36_podatek_art44_ust1_1a_7_3_malz },
    { u"%s poz. 291", kom_pit36_podatek_art44_ust1_1a_7_4_malz },
    { u"%s poz. 292", kom_pit36_podatek_art44_ust1_1a_7_5_malz },
    { u"%s poz. 293", kom_pit36_podatek_art44_ust1_1a_7_6_malz },
    { u"%s poz. 294", kom_pit36_podatek_art44_ust1_1a_7_7_malz },
    { u"%s poz. 295", kom_pit36_podatek_art44_ust1_1a_7_8_malz },
    { u"%s poz. 296", kom_pit36_podatek_art44_ust1_1a_7_9_malz },
    { u"%s poz. 297", kom_pit36_podatek_art44_ust1_1a_7_10_malz },
    { u"%s poz. 298", kom_pit36_podatek_art44_ust1_1a_7_11_malz },
    { u"%s poz. 299", kom_pit36_podatek_art44_ust1_1a_7_12_malz },
    { u"%s poz. 312", kom_pit36_podatek_art44_ust1a_7_1_malz },
    { u"%s poz. 313", kom_pit36_podatek_art44_ust1a_7_2_malz },
    { u"%s poz. 314", kom_pit36_podatek_art44_ust1a_7_3_malz },
    { u"%s poz. 315", kom_pit36_podatek_art44_ust1a_7_4_malz },
    { u"%s poz. 316", kom_pit36_podatek_art44_ust1a_7_5_malz },
    { u"%s poz. 317", kom_pit36_podatek_art44_ust1a_7_6_malz },
    { u"%s poz. 318", kom_pit36_podatek_art44_ust1a_7_7_malz },
    { u"%s poz. 319", kom_pit36_podatek_art44_ust1a_7_8_malz },
    { u"%s poz. 320", kom_pit36_podatek_art44_ust1a_7_9_malz },
    { u"%s poz. 321", kom_pit36_podatek_art44_ust1a_7_10_malz },
    { u"%s poz. 322", kom_pit36_podatek_art44_ust1a_7_11_malz },
    { u"%s poz. 323", kom_pit36_podatek_art44_ust1a_7_12_malz },
};

// ---- F. PIT/D data ------------------------------------------------------------------------

constexpr TPitDDataCells PitDData = {
    cb_pit36_pitd_podatnik, cb_pit36_pitd_malzonek,
    { cb_pit36_pitd_pit28, cb_pit36_pitd_pit36, cb_pit36_pitd_pit37 }, kom_pit36_nip_nazwiski_pitd,
    kom_pit36_zal_pitD, u"%s poz. 343, 344, 345", u"%s poz. 343, 344", u"%s poz. 331, 343",
    u"Przy dodaniu załącznika PIT-D nie wypełniamy danych w poz. 343, 344, 345",
};

// ---- H. Information rules -----------------------------------------------------------------

void checkInformation(TCheck& c)
{
    // Unlike the PIT-37's, the PIT-36 text allows costs shown by personal
    // tickets.
    const QString employeeCosts =
        EmployeeCostText()
        + QStringLiteral(" WYJĄTEK: Gdy te koszty są udokumentowane biletami imiennymi można wpisać całą kwotę.");
    // AnyAbove0 is asked about the whole employment row of the taxpayer, so a positive revenue,
    // cost, income, loss or advance each brings up the cost text at poz. 44.
    if (AnyAbove0(c, { kom_pit36_doch_przych_praca, kom_pit36_doch_koszt_praca, kom_pit36_doch_1_praca_dochod,
                       kom_pit36_doch_1_praca_strata, kom_pit36_doch_zaliczka_praca }))
        c.Info(u"%s poz. 44", employeeCosts, kom_pit36_doch_koszt_praca);
    // The same hint for the spouse's employment row, attached to the spouse's cost cell at poz.
    // 95.
    if (AnyAbove0(c, { kom_pit36_doch_przych_praca_malz, kom_pit36_doch_koszt_praca_malz,
                       kom_pit36_doch_2_praca_dochod, kom_pit36_doch_2_praca_strata,
                       kom_pit36_doch_zaliczka_praca_malz }))
        c.Info(u"%s poz. 95", employeeCosts, kom_pit36_doch_koszt_praca_malz);
    // The contract rows use ContractCostText with no exception added, for the taxpayer at poz. 65
    // and, below, for the spouse at poz. 116.
    if (AnyAbove0(c, { kom_pit36_doch_przych_dzielo, kom_pit36_doch_koszt_dzielo, kom_pit36_doch_1_dzielo_dochod,
                       kom_pit36_doch_1_dzielo_strata, kom_pit36_doch_zaliczka_dzielo }))
        c.Info(u"%s poz. 65", ContractCostText(), kom_pit36_doch_koszt_dzielo);
    if (AnyAbove0(c, { kom_pit36_doch_przych_dzielo_malz, kom_pit36_doch_koszt_dzielo_malz,
                       kom_pit36_doch_2_dzielo_dochod, kom_pit36_doch_2_dzielo_strata,
                       kom_pit36_doch_zaliczka_dzielo_malz }))
        c.Info(u"%s poz. 116", ContractCostText(), kom_pit36_doch_koszt_dzielo_malz);

    // The five employment cells are passed in the order the format names their positions: revenue
    // 43, art. 22 revenue 48, cost 44, art. 22 cost 49 and advance 47.
    InformIncompleteRow(c, { u"%s poz. 43, 48, 44, 49 i 47", kom_pit36_doch_przych_praca,
                             kom_pit36_doch_przych_praca_art22_ust9, kom_pit36_doch_koszt_praca,
                             kom_pit36_doch_koszt_praca_art22_ust9, kom_pit36_doch_zaliczka_praca });
    // The contract row has no art. 22 ust. 9 cells, so the three-cell form of InformIncompleteRow
    // is used.
    InformIncompleteRow(c, u"%s poz. 64, 65, 68", kom_pit36_doch_przych_dzielo, kom_pit36_doch_koszt_dzielo,
                        kom_pit36_doch_zaliczka_dzielo);
    // The rights row follows the employment layout: revenue 74, art. 22 revenue 79, cost 75, art.
    // 22 cost 80 and advance 78.
    InformIncompleteRow(c, { u"%s poz. 74, 79, 75, 80 i 78", kom_pit36_doch_przych_prawa,
                             kom_pit36_doch_przych_prawa_art22_ust9, kom_pit36_doch_koszt_prawa,
                             kom_pit36_doch_koszt_prawa_art22_ust9, kom_pit36_doch_zaliczka_prawa });

    // Shown when either person's contribution sum is positive; the hint is attached to the
    // taxpayer's cell even when only the spouse's sum is filled.
    if (AnyAbove0(c, { kom_pit36_skladki_na_ub_sp_i_zdr, kom_pit36_skladki_na_ub_sp_i_zdr_malz }))
        c.Info(u"%s poz. 210, 211",
               QStringLiteral("Do sumy składek społecznych i zdrowotnych pobranych z deklaracji z PIT-36 dodaj sumę "
                              "innych składek, dodatkowo zapłaconych i podlegających odliczeniu, pomniejszoną o "
                              "składki odliczone w PIT 36L, PIT 28 lub wykazanych jako odliczone w PIT-16A lub "
                              "PIT-19A"),
               kom_pit36_skladki_na_ub_sp_i_zdr);
    // Uses <= 0, so both an empty sum and a negative sum of advances bring up the hint.
    if (c.Amount(kom_pit36_suma_wp_zaliczek) <= 0)
        c.Info(u"%s poz. 215", QStringLiteral("Proszę sprawdzić sumę wpłaconych zaliczek."),
               kom_pit36_suma_wp_zaliczek);
}

void TSprawdzacz_PIT36::Check(TFormCheck& c)
{
    // The identification rules run only when CheckTaxationMethod returns true.
    if (CheckTaxationMethod(c, u"%s poz. 6", MethodBoxes))
        checkIdentification(c);
    // Runs whatever CheckTaxationMethod returned, so the e-declaration checks still apply when
    // identification was skipped.
    if (c.ForEDeclaration())
        checkEDeclarationIdentity(c);
    checkWholeForm(c);
    // Runs for every return, with SpouseOnlyCells naming each spouse-only position and its cell.
    RequireNoSpouseValues(c, SpouseOnlyCells);
    RequireNoOnePercentWithoutKrs(c, kom_pit36_krs, { u"%s poz. 327", kom_pit36_cel },
                                  { u"%s poz. 328", kom_pit36_zgoda }, 325);
    // Checks the PIT/D cells through the PitDData table, whose messages name positions 331 and 343
    // to 345.
    CheckPitDData(c, PitDData);

    // The child relief's limit: a single person's when taxed alone and not
    // married.
    const bool single = c.Ticked(kom_pit36_sposob_1) && !c.GlobalBool(QStringLiteral("czy_pozostaje_w_zwiazku"));
    // Unlike the PIT-11 and the PIT-28, which pass false and 0, this form passes the single flag
    // and TotalIncome to the annex checks.
    CheckAnnexes(c, single, c.TotalIncome());

    // Read after CheckAnnexes, so an error in any annex suppresses all of the information hints
    // above.
    if (!c.AnnexErrorFound())
        checkInformation(c);
}

} // namespace

ZEN_REGISTER_CHECKER_RULES(FormKind::PIT36, TSprawdzacz_PIT36);
