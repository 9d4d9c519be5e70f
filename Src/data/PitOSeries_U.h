/*
 * Gathers the PIT/O annex's numbered cell constants into constexpr arrays, so a loop index picks
 * the cells of one donee, one child, one parent of that child or one month. Donees[i] and
 * Children[i] hold row i + 1 of the form, Parents[0] and Parents[1] the taxpayer's and the
 * spouse's columns, and Months[m] month m + 1. The tables hold only the constants, so reading them
 * is an array access with no look-up by name. std::array::at checks an index against 5, 6, 2 or
 * 12; operator[] does not.
 */
#pragma once
// The numbered series of the PIT/O annex's cells as tables of the form's cell
// constants, so the calculation and the builder walk the five donees, the six
// children and each child's months without building cell names from text.
#include "Cells_PITO.h"

#include <array>

namespace cells::PITO {

// One donee row (1 to 5) of the donations section.
struct TDoneeCells {
    // The member order must match the order of every initialiser row of Donees below: the rows are
    // aggregate initialisation by position, so moving a member without moving its cell in all five
    // rows pairs cells with the wrong fields.
    TCellName Name;
    TCellName Country;
    // Country and CountryCode are two separate cells of the same donee, kom_pitO_kraj_ and
    // kom_pitO_kod_kraju_.
    TCellName CountryCode;
    TCellName Town;
    TCellName Street;
    TCellName House;
    TCellName Flat;
    // PostalCode is the kod_poczt cell and PostOffice the poczta cell of the same donee.
    TCellName PostalCode;
    TCellName PostOffice;
    // The taxpayer's and the spouse's amounts are separate cells for each donee, so a loop over
    // both persons reads TaxpayerAmount and SpouseAmount of the same row.
    TCellName TaxpayerAmount;
    TCellName SpouseAmount;
};

inline constexpr std::array<TDoneeCells, 5> Donees = { {
    { kom_pitO_nazwa_darowizna1, kom_pitO_kraj_darowizna1, kom_pitO_kod_kraju_darowizna1, kom_pitO_miejscowosc_darowizna1,
      kom_pitO_ulica_darowizna1, kom_pitO_nr_domu_darowizna1, kom_pitO_nr_lokalu_darowizna1, kom_pitO_kod_poczt_darowizna1,
      kom_pitO_poczta_darowizna1, kom_pitO_kwota_podatnik_darowizna1, kom_pitO_kwota_malzonek_darowizna1 },
    { kom_pitO_nazwa_darowizna2, kom_pitO_kraj_darowizna2, kom_pitO_kod_kraju_darowizna2, kom_pitO_miejscowosc_darowizna2,
      kom_pitO_ulica_darowizna2, kom_pitO_nr_domu_darowizna2, kom_pitO_nr_lokalu_darowizna2, kom_pitO_kod_poczt_darowizna2,
      kom_pitO_poczta_darowizna2, kom_pitO_kwota_podatnik_darowizna2, kom_pitO_kwota_malzonek_darowizna2 },
    { kom_pitO_nazwa_darowizna3, kom_pitO_kraj_darowizna3, kom_pitO_kod_kraju_darowizna3, kom_pitO_miejscowosc_darowizna3,
      kom_pitO_ulica_darowizna3, kom_pitO_nr_domu_darowizna3, kom_pitO_nr_lokalu_darowizna3, kom_pitO_kod_poczt_darowizna3,
      kom_pitO_poczta_darowizna3, kom_pitO_kwota_podatnik_darowizna3, kom_pitO_kwota_malzonek_darowizna3 },
    { kom_pitO_nazwa_darowizna4, kom_pitO_kraj_darowizna4, kom_pitO_kod_kraju_darowizna4, kom_pitO_miejscowosc_darowizna4,
      kom_pitO_ulica_darowizna4, kom_pitO_nr_domu_darowizna4, kom_pitO_nr_lokalu_darowizna4, kom_pitO_kod_poczt_darowizna4,
      kom_pitO_poczta_darowizna4, kom_pitO_kwota_podatnik_darowizna4, kom_pitO_kwota_malzonek_darowizna4 },
    { kom_pitO_nazwa_darowizna5, kom_pitO_kraj_darowizna5, kom_pitO_kod_kraju_darowizna5, kom_pitO_miejscowosc_darowizna5,
      kom_pitO_ulica_darowizna5, kom_pitO_nr_domu_darowizna5, kom_pitO_nr_lokalu_darowizna5, kom_pitO_kod_poczt_darowizna5,
      kom_pitO_poczta_darowizna5, kom_pitO_kwota_podatnik_darowizna5, kom_pitO_kwota_malzonek_darowizna5 },
} };

// One parent's column of a child row: the whole year or the months (January
// first), the relief due and the wizard's own amount of it.
struct TChildParentCells {
    // WholeYear and every entry of Months are cb_ cells, while ReliefDue and ReliefHelper are
    // kom_pitO_ cells.
    TCellName WholeYear;
    // Months[0] is cb_mc_I and Months[11] cb_mc_XII, so a month number m (1 to 12) selects
    // Months[m - 1]; for example March, 3, is Months[2], cb_mc_III.
    std::array<TCellName, 12> Months;
    TCellName ReliefDue;
    // ReliefHelper is the _pomoc cell that stands beside ReliefDue's cell of the same parent and
    // child.
    TCellName ReliefHelper;
};

// One child row (1 to 6): the child and the taxpayer's and the spouse's columns.
struct TChildCells {
    // The child's four identifying cells belong to the row as a whole and are shared by both
    // parents; only the Parents columns are split.
    TCellName Pesel;
    TCellName FirstName;
    TCellName Surname;
    TCellName BirthDate;
    // With index 0 for the taxpayer and 1 for the spouse, a loop over both parents fills the
    // podatnik cells and then the malzonek cells of the same child.
    std::array<TChildParentCells, 2> Parents; // [0] the taxpayer's, [1] the spouse's
};

// Children[c] is child c + 1, and in each row both parents' columns use that child's number. The
// relief cells are kom_pitO_przyslugujace_odliczenie_podatnikN and _malzonekN, with N the child's
// number even though the name ends with the parent. Worked example:
// Children[2].Parents[1].Months[11] is cb_mc_XII_malzonek_dziecko3, and
// Children[2].Parents[0].ReliefDue is kom_pitO_przyslugujace_odliczenie_podatnik3. The triple
// braces open the outer std::array, its built-in array and one element; each Parents array opens
// with a doubled pair for the same reason.
inline constexpr std::array<TChildCells, 6> Children = { {
    { kom_pitO_pesel_dziecko1, kom_pitO_imie_dziecko1, kom_pitO_nazwisko_dziecko1, kom_pitO_data_ur_dziecko1,
      { {
        { cb_caly_rok_podatnik_dziecko1,
          { cb_mc_I_podatnik_dziecko1, cb_mc_II_podatnik_dziecko1, cb_mc_III_podatnik_dziecko1, cb_mc_IV_podatnik_dziecko1,
            cb_mc_V_podatnik_dziecko1, cb_mc_VI_podatnik_dziecko1, cb_mc_VII_podatnik_dziecko1, cb_mc_VIII_podatnik_dziecko1,
            cb_mc_IX_podatnik_dziecko1, cb_mc_X_podatnik_dziecko1, cb_mc_XI_podatnik_dziecko1, cb_mc_XII_podatnik_dziecko1 },
          kom_pitO_przyslugujace_odliczenie_podatnik1, kom_pitO_przyslugujace_odliczenie_podatnik1_pomoc },
        { cb_caly_rok_malzonek_dziecko1,
          { cb_mc_I_malzonek_dziecko1, cb_mc_II_malzonek_dziecko1, cb_mc_III_malzonek_dziecko1, cb_mc_IV_malzonek_dziecko1,
            cb_mc_V_malzonek_dziecko1, cb_mc_VI_malzonek_dziecko1, cb_mc_VII_malzonek_dziecko1, cb_mc_VIII_malzonek_dziecko1,
            cb_mc_IX_malzonek_dziecko1, cb_mc_X_malzonek_dziecko1, cb_mc_XI_malzonek_dziecko1, cb_mc_XII_malzonek_dziecko1 },
          kom_pitO_przyslugujace_odliczenie_malzonek1, kom_pitO_przyslugujace_odliczenie_malzonek1_pomoc } } } },
    { kom_pitO_pesel_dziecko2, kom_pitO_imie_dziecko2, kom_pitO_nazwisko_dziecko2, kom_pitO_data_ur_dziecko2,
      { {
        { cb_caly_rok_podatnik_dziecko2,
          { cb_mc_I_podatnik_dziecko2, cb_mc_II_podatnik_dziecko2, cb_mc_III_podatnik_dziecko2, cb_mc_IV_podatnik_dziecko2,
            cb_mc_V_podatnik_dziecko2, cb_mc_VI_podatnik_dziecko2, cb_mc_VII_podatnik_dziecko2, cb_mc_VIII_podatnik_dziecko2,
            cb_mc_IX_podatnik_dziecko2, cb_mc_X_podatnik_dziecko2, cb_mc_XI_podatnik_dziecko2, cb_mc_XII_podatnik_dziecko2 },
          kom_pitO_przyslugujace_odliczenie_podatnik2, kom_pitO_przyslugujace_odliczenie_podatnik2_pomoc },
        { cb_caly_rok_malzonek_dziecko2,
          { cb_mc_I_malzonek_dziecko2, cb_mc_II_malzonek_dziecko2, cb_mc_III_malzonek_dziecko2, cb_mc_IV_malzonek_dziecko2,
            cb_mc_V_malzonek_dziecko2, cb_mc_VI_malzonek_dziecko2, cb_mc_VII_malzonek_dziecko2, cb_mc_VIII_malzonek_dziecko2,
            cb_mc_IX_malzonek_dziecko2, cb_mc_X_malzonek_dziecko2, cb_mc_XI_malzonek_dziecko2, cb_mc_XII_malzonek_dziecko2 },
          kom_pitO_przyslugujace_odliczenie_malzonek2, kom_pitO_przyslugujace_odliczenie_malzonek2_pomoc } } } },
    { kom_pitO_pesel_dziecko3, kom_pitO_imie_dziecko3, kom_pitO_nazwisko_dziecko3, kom_pitO_data_ur_dziecko3,
      { {
        { cb_caly_rok_podatnik_dziecko3,
          { cb_mc_I_podatnik_dziecko3, cb_mc_II_podatnik_dziecko3, cb_mc_III_podatnik_dziecko3, cb_mc_IV_podatnik_dziecko3,
            cb_mc_V_podatnik_dziecko3, cb_mc_VI_podatnik_dziecko3, cb_mc_VII_podatnik_dziecko3, cb_mc_VIII_podatnik_dziecko3,
            cb_mc_IX_podatnik_dziecko3, cb_mc_X_podatnik_dziecko3, cb_mc_XI_podatnik_dziecko3, cb_mc_XII_podatnik_dziecko3 },
          kom_pitO_przyslugujace_odliczenie_podatnik3, kom_pitO_przyslugujace_odliczenie_podatnik3_pomoc },
        { cb_caly_rok_malzonek_dziecko3,
          { cb_mc_I_malzonek_dziecko3, cb_mc_II_malzonek_dziecko3, cb_mc_III_malzonek_dziecko3, cb_mc_IV_malzonek_dziecko3,
            cb_mc_V_malzonek_dziecko3, cb_mc_VI_malzonek_dziecko3, cb_mc_VII_malzonek_dziecko3, cb_mc_VIII_malzonek_dziecko3,
            cb_mc_IX_malzonek_dziecko3, cb_mc_X_malzonek_dziecko3, cb_mc_XI_malzonek_dziecko3, cb_mc_XII_malzonek_dziecko3 },
          kom_pitO_przyslugujace_odliczenie_malzonek3, kom_pitO_przyslugujace_odliczenie_malzonek3_pomoc } } } },
    { kom_pitO_pesel_dziecko4, kom_pitO_imie_dziecko4, kom_pitO_nazwisko_dziecko4, kom_pitO_data_ur_dziecko4,
      { {
        { cb_caly_rok_podatnik_dziecko4,
          { cb_mc_I_podatnik_dziecko4, cb_mc_II_podatnik_dziecko4, cb_mc_III_podatnik_dziecko4, cb_mc_IV_podatnik_dziecko4,
            cb_mc_V_podatnik_dziecko4, cb_mc_VI_podatnik_dziecko4, cb_mc_VII_podatnik_dziecko4, cb_mc_VIII_podatnik_dziecko4,
            cb_mc_IX_podatnik_dziecko4, cb_mc_X_podatnik_dziecko4, cb_mc_XI_podatnik_dziecko4, cb_mc_XII_podatnik_dziecko4 },
          kom_pitO_przyslugujace_odliczenie_podatnik4, kom_pitO_przyslugujace_odliczenie_podatnik4_pomoc },
        { cb_caly_rok_malzonek_dziecko4,
          { cb_mc_I_malzonek_dziecko4, cb_mc_II_malzonek_dziecko4, cb_mc_III_malzonek_dziecko4, cb_mc_IV_malzonek_dziecko4,
            cb_mc_V_malzonek_dziecko4, cb_mc_VI_malzonek_dziecko4, cb_mc_VII_malzonek_dziecko4, cb_mc_VIII_malzonek_dziecko4,
            cb_mc_IX_malzonek_dziecko4, cb_mc_X_malzonek_dziecko4, cb_mc_XI_malzonek_dziecko4, cb_mc_XII_malzonek_dziecko4 },
          kom_pitO_przyslugujace_odliczenie_malzonek4, kom_pitO_przyslugujace_odliczenie_malzonek4_pomoc } } } },
    { kom_pitO_pesel_dziecko5, kom_pitO_imie_dziecko5, kom_pitO_nazwisko_dziecko5, kom_pitO_data_ur_dziecko5,
      { {
        { cb_caly_rok_podatnik_dziecko5,
          { cb_mc_I_podatnik_dziecko5, cb_mc_II_podatnik_dziecko5, cb_mc_III_podatnik_dziecko5, cb_mc_IV_podatnik_dziecko5,
            cb_mc_V_podatnik_dziecko5, cb_mc_VI_podatnik_dziecko5, cb_mc_VII_podatnik_dziecko5, cb_mc_VIII_podatnik_dziecko5,
            cb_mc_IX_podatnik_dziecko5, cb_mc_X_podatnik_dziecko5, cb_mc_XI_podatnik_dziecko5, cb_mc_XII_podatnik_dziecko5 },
          kom_pitO_przyslugujace_odliczenie_podatnik5, kom_pitO_przyslugujace_odliczenie_podatnik5_pomoc },
        { cb_caly_rok_malzonek_dziecko5,
          { cb_mc_I_malzonek_dziecko5, cb_mc_II_malzonek_dziecko5, cb_mc_III_malzonek_dziecko5, cb_mc_IV_malzonek_dziecko5,
            cb_mc_V_malzonek_dziecko5, cb_mc_VI_malzonek_dziecko5, cb_mc_VII_malzonek_dziecko5, cb_mc_VIII_malzonek_dziecko5,
            cb_mc_IX_malzonek_dziecko5, cb_mc_X_malzonek_dziecko5, cb_mc_XI_malzonek_dziecko5, cb_mc_XII_malzonek_dziecko5 },
          kom_pitO_przyslugujace_odliczenie_malzonek5, kom_pitO_przyslugujace_odliczenie_malzonek5_pomoc } } } },
    { kom_pitO_pesel_dziecko6, kom_pitO_imie_dziecko6, kom_pitO_nazwisko_dziecko6, kom_pitO_data_ur_dziecko6,
      { {
        { cb_caly_rok_podatnik_dziecko6,
          { cb_mc_I_podatnik_dziecko6, cb_mc_II_podatnik_dziecko6, cb_mc_III_podatnik_dziecko6, cb_mc_IV_podatnik_dziecko6,
            cb_mc_V_podatnik_dziecko6, cb_mc_VI_podatnik_dziecko6, cb_mc_VII_podatnik_dziecko6, cb_mc_VIII_podatnik_dziecko6,
            cb_mc_IX_podatnik_dziecko6, cb_mc_X_podatnik_dziecko6, cb_mc_XI_podatnik_dziecko6, cb_mc_XII_podatnik_dziecko6 },
          kom_pitO_przyslugujace_odliczenie_podatnik6, kom_pitO_przyslugujace_odliczenie_podatnik6_pomoc },
        { cb_caly_rok_malzonek_dziecko6,
          { cb_mc_I_malzonek_dziecko6, cb_mc_II_malzonek_dziecko6, cb_mc_III_malzonek_dziecko6, cb_mc_IV_malzonek_dziecko6,
            cb_mc_V_malzonek_dziecko6, cb_mc_VI_malzonek_dziecko6, cb_mc_VII_malzonek_dziecko6, cb_mc_VIII_malzonek_dziecko6,
            cb_mc_IX_malzonek_dziecko6, cb_mc_X_malzonek_dziecko6, cb_mc_XI_malzonek_dziecko6, cb_mc_XII_malzonek_dziecko6 },
          kom_pitO_przyslugujace_odliczenie_malzonek6, kom_pitO_przyslugujace_odliczenie_malzonek6_pomoc } } } },
} };

} // namespace cells::PITO
