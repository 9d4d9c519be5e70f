// The cells of the payer's forms, of PIT-OP, PIT-WZ and PIT-WZ/O that the
// calculations, the e-declarations and the checks read: each with the value
// kind, cell type, decimals and position number of the official form.
#include "CellFacts.h"

#include <gtest/gtest.h>

namespace {

using cells::TCellType;
using cells::TValueKind;

// Expected facts for one cell: looked up by form code and cell name, then compared for kind, type,
// decimals and position number.
struct Fact {
    const char* code;
    // Cell name exactly as the code spells it; the stored name must equal it too.
    const char* cell;
    TValueKind kind;
    TCellType type;
    // Unlike the annex test, -1 here skips the decimals check rather than requiring -1, so the
    // PIT-4R and PIT-8AR amounts given -1 pass whatever decimals they hold.
    int decimals; // -1: not an amount
    // Several rows expect 0, e.g. kom_pit11_nazwa and cb_pitOP_zgoda, and are compared like any
    // other number.
    int number;
};

// Prints a case as code and cell, e.g. "PIT40 kom_pit40_nadplata", in failure messages and
// parameter listings.
void PrintTo(const Fact& f, std::ostream* os) { *os << f.code << ' ' << f.cell; }

// One-letter aliases for the value kinds keep each row short enough for two to fit on a line.
constexpr auto S = TValueKind::String;
constexpr auto D = TValueKind::Date;
constexpr auto I = TValueKind::Integer;
// F is the kind expected for the PIT-11, PIT-40, PIT-4R, PIT-8AR and IFT amounts; only the PIT-WZ
// and PIT-WZ/O rows use M.
constexpr auto F = TValueKind::Float;
constexpr auto M = TValueKind::Money;
constexpr auto C = TValueKind::CheckBox;
// Short names for the three cell types used in the rows below.
constexpr auto Const = TCellType::Const;
constexpr auto Edit = TCellType::Editable;
constexpr auto Calc = TCellType::Calculated;

// Value-parameterised fixture with no state of its own; each Fact becomes one case.
class EmployerFormFacts : public ::testing::TestWithParam<Fact> {};

// Each case checks one row; the field checks use EXPECT, so wrong kind, type, decimals and number
// are all reported together.
TEST_P(EmployerFormFacts, AsOnTheOfficialForm)
{
    const Fact& f = GetParam();
    // fromLatin1 suffices because every code and cell name in the table is plain ASCII.
    const cells::TCellFact* fact = cells::FindCellFact(QString::fromLatin1(f.code), QString::fromLatin1(f.cell));
    // A missing cell aborts only this case, so the dereferences below never see null.
    ASSERT_NE(fact, nullptr);
    // The stored spelling must match exactly, including names such as kom_ift__pelna_nazwa with
    // its double underscore and kom_pitWZ_ulga_dzieci_mlzonek.
    EXPECT_EQ(fact->name.view(), QString::fromLatin1(f.cell)) << "spelt as the code names it";
    EXPECT_EQ(fact->kind, f.kind);
    EXPECT_EQ(fact->type, f.type);
    // Rows with -1 leave decimals unchecked; on PIT-11, kom_pit11_zaliczka_praca expects 0 and
    // kom_pit11_przy_praca1 expects 2.
    if (f.decimals >= 0)
        EXPECT_EQ(fact->decimals, f.decimals);
    // Numbers are per form and may repeat within one: kom_pit11_nip and kom_pit11_cel_1 both
    // expect 1.
    EXPECT_EQ(fact->number, f.number);
}

// Cases take default index names, and PrintTo shows the code and cell behind each. The same cell
// name may be listed under two codes, as kom_ift_nip under IFT1 and IFT1R, and each is looked up
// separately. Using the PIT-8AR rule from the comment below, kom_pit8ar_pod_inne_12 at 176 puts
// that row's first month at 176 - 11 = 165, and kom_pit8ar_pod_suma_01 follows at 177. PIT-WZ/O
// child cells expect small numbers, e.g. 1 for kom_pitOWZ_pesel_dziecko4, because they are counted
// within their block.
INSTANTIATE_TEST_SUITE_P(
    Cells, EmployerFormFacts,
    ::testing::Values(
        // PIT-11: purpose, payer, employee, incomes, contributions, annex.
        Fact{ "PIT11", "kom_pit11_cel_1", C, Calc, -1, 1 }, Fact{ "PIT11", "kom_pit11_cel_2", C, Calc, -1, 2 },
        Fact{ "PIT11", "kom_pit11_rok", S, Const, -1, 4 }, Fact{ "PIT11", "kom_pit11_nip", S, Const, -1, 1 },
        Fact{ "PIT11", "kom_pit11_rodzaj_2", C, Const, -1, 2 }, Fact{ "PIT11", "kom_pit11_nazwa", S, Const, -1, 0 },
        Fact{ "PIT11", "kom_pit11_data_ur", D, Const, -1, 0 }, Fact{ "PIT11", "kom_pit11_urzad", S, Const, -1, 5 },
        Fact{ "PIT11", "kom_pit11_ograniczony_obowiazek_podatnik", C, Const, -1, 2 },
        Fact{ "PIT11", "kom_pit11_zagraniczny_numer_identyfikacyjny_podatnik", S, Const, -1, 12 },
        Fact{ "PIT11", "kom_pit11_zagraniczny_rodzaj_dok_kraj", S, Const, -1, 14 },
        Fact{ "PIT11", "kom_pit11_nip_pesel_podatnik", S, Const, -1, 11 },
        Fact{ "PIT11", "kom_pit11_data_ur_podatnik", D, Const, -1, 17 },
        Fact{ "PIT11", "kom_pit11_kraj_podatnik", S, Const, -1, 18 },
        Fact{ "PIT11", "kom_pit11_poczta_podatnik", S, Const, -1, 27 },
        Fact{ "PIT11", "kom_pit11_kup_4", C, Edit, -1, 4 },
        Fact{ "PIT11", "kom_pit11_przy_praca1", F, Edit, 2, 29 }, Fact{ "PIT11", "kom_pit11_dochod_praca", F, Calc, 2, 31 },
        Fact{ "PIT11", "kom_pit11_zaliczka_praca", F, Edit, 0, 33 }, Fact{ "PIT11", "kom_pit11_koszt_praca2", F, Edit, 2, 35 },
        Fact{ "PIT11", "kom_pit11_dochod_zw_emerytury", F, Edit, 2, 41 },
        Fact{ "PIT11", "kom_pit11_dochod_fgsp", F, Calc, 2, 47 }, Fact{ "PIT11", "kom_pit11_dochod_prawa", F, Calc, 2, 58 },
        Fact{ "PIT11", "kom_pit11_przy_prawa2", F, Edit, 2, 60 }, Fact{ "PIT11", "kom_pit11_koszt_prawa", F, Edit, 2, 61 },
        Fact{ "PIT11", "kom_pit11_dochod_aktywizacja", F, Calc, 2, 64 },
        Fact{ "PIT11", "kom_pit11_dochod_inne", F, Calc, 2, 67 }, Fact{ "PIT11", "kom_pit11_zaliczka_inne", F, Edit, 0, 69 },
        Fact{ "PIT11", "kom_pit11_skl_zdr_wtym", F, Edit, 2, 73 },
        Fact{ "PIT11", "kom_pit11_przy_bezzwrot_zagr", F, Edit, 2, 75 },
        Fact{ "PIT11", "kom_pit11_zal_pitr1", C, Edit, -1, 76 },
        // PIT-40: employee numbers one lower than on PIT-11; whole zloty for
        // the advances, the base, the tax due and its difference.
        Fact{ "PIT40", "kom_pit40_nip_pesel_podatnik", S, Const, -1, 10 },
        Fact{ "PIT40", "kom_pit40_zagraniczny_rodzaj_dok", S, Const, -1, 12 },
        Fact{ "PIT40", "kom_pit40_nazwisko_podatnik", S, Const, -1, 14 },
        Fact{ "PIT40", "kom_pit40_poczta_podatnik", S, Const, -1, 26 },
        Fact{ "PIT40", "kom_pit40_zal_pitr", C, Edit, -1, 27 }, Fact{ "PIT40", "kom_pit40_kup_5", C, Edit, -1, 5 },
        Fact{ "PIT40", "kom_pit40_przy_praca2", F, Edit, 2, 33 }, Fact{ "PIT40", "kom_pit40_zaliczka_praca", F, Edit, 0, 32 },
        Fact{ "PIT40", "kom_pit40_dochod_prawa", F, Calc, 2, 49 }, Fact{ "PIT40", "kom_pit40_koszt_inne", F, Edit, 2, 54 },
        Fact{ "PIT40", "kom_pit40_przy_razem", F, Calc, 2, 57 }, Fact{ "PIT40", "kom_pit40_zaliczka_razem", F, Calc, 0, 60 },
        Fact{ "PIT40", "kom_pit40_odl_od_dochodu_inne_rodzaj", S, Edit, -1, 64 },
        Fact{ "PIT40", "kom_pit40_podst_obl_podatku", F, Calc, 0, 66 },
        Fact{ "PIT40", "kom_pit40_obl_podatek", F, Calc, 2, 67 },
        Fact{ "PIT40", "kom_pit40_doliczenie_do_pod", F, Edit, 2, 68 },
        Fact{ "PIT40", "kom_pit40_skl_zdr_mozl_do_odl", F, Calc, 2, 72 },
        Fact{ "PIT40", "kom_pit40_odl_od_podatku_inne_kwota", F, Edit, 2, 74 },
        Fact{ "PIT40", "kom_pit40_podatek_nalezny", F, Calc, 0, 75 }, Fact{ "PIT40", "kom_pit40_do_zaplaty", F, Calc, 0, 76 },
        Fact{ "PIT40", "kom_pit40_nadplata", F, Calc, 0, 77 },
        // PIT-4R: two half-years of the first rows, then one position a month.
        Fact{ "PIT4R", "kom_pit4r_nal_zal_art31_liczba_06", I, Edit, -1, 14 },
        Fact{ "PIT4R", "kom_pit4r_nal_zal_art31_liczba_07", I, Edit, -1, 21 },
        Fact{ "PIT4R", "kom_pit4r_nal_zal_art31_kwota_01", F, Edit, -1, 15 },
        Fact{ "PIT4R", "kom_pit4r_nal_zal_art31_kwota_12", F, Edit, -1, 32 },
        Fact{ "PIT4R", "kom_pit4r_nal_zal_art33_01", F, Edit, -1, 33 },
        Fact{ "PIT4R", "kom_pit4r_suma_zal_12", F, Calc, -1, 56 },
        Fact{ "PIT4R", "kom_pit4r_zal_poprz_rok_04", F, Edit, -1, 84 },
        Fact{ "PIT4R", "kom_pit4r_pod_do_urzedu_01", F, Calc, -1, 133 },
        Fact{ "PIT4R", "kom_pit4r_wplata_12", F, Calc, -1, 168 },
        Fact{ "PIT4R", "kom_pit4r_wyjasnienie_tresc", S, Edit, -1, 169 },
        Fact{ "PIT4R", "kom_pit4r_rodzaj_1", C, Const, -1, 1 },
        // PIT-8AR: month m of a row at its first position + m - 1.
        Fact{ "PIT8AR", "kom_pit8ar_pod_wygrane_01", F, Edit, -1, 9 },
        Fact{ "PIT8AR", "kom_pit8ar_pod_emeryt_03", F, Edit, -1, 23 },
        Fact{ "PIT8AR", "kom_pit8ar_pod_inne_12", F, Edit, -1, 176 },
        Fact{ "PIT8AR", "kom_pit8ar_pod_suma_01", F, Calc, -1, 177 },
        Fact{ "PIT8AR", "kom_pit8ar_nagroda_12", F, Edit, -1, 200 },
        Fact{ "PIT8AR", "kom_pit8ar_wplata_12", F, Calc, -1, 212 },
        // IFT-1 and IFT-1R alike.
        Fact{ "IFT1", "kom_ift_nip", S, Const, -1, 1 }, Fact{ "IFT1R", "kom_ift_nip", S, Const, -1, 1 },
        Fact{ "IFT1", "kom_ift__pelna_nazwa", S, Const, -1, 9 }, Fact{ "IFT1R", "kom_ift__nazwisko", S, Const, -1, 9 },
        Fact{ "IFT1", "kom_ift_kraj_siedziby", S, Const, -1, 10 },
        Fact{ "IFT1R", "kom_ift_poczta_siedziby", S, Const, -1, 19 },
        Fact{ "IFT1", "kom_ift_dataurodzenia_odbiorcy", D, Const, -1, 24 },
        Fact{ "IFT1R", "kom_ift_nip_odbiorcyk", S, Const, -1, 26 },
        Fact{ "IFT1", "kom_ift_nrlokalu_odbiorcy", S, Const, -1, 34 },
        Fact{ "IFT1", "kom_ift_od", D, Edit, -1, 4 }, Fact{ "IFT1R", "kom_ift_do", D, Edit, -1, 5 },
        Fact{ "IFT1", "kom_ift_przychod_odsetkii_zw", F, Edit, 2, 43 },
        Fact{ "IFT1R", "kom_ift_przychod_innei_podatek", F, Edit, 2, 69 },
        Fact{ "IFT1", "kom_ift_przychod_art29_30a_pobranypodatek", F, Edit, 2, 74 },
        Fact{ "IFT1R", "kom_ift_informacje_dataprzekazania", D, Edit, -1, 76 },
        // PIT-OP and PIT-WZ.
        Fact{ "PITOP", "kom_pitOP_NIP_PESEL_podatnik", S, Const, -1, 1 },
        Fact{ "PITOP", "kom_pitOP_rok", I, Const, -1, 4 }, Fact{ "PITOP", "kom_pitOP_data_ur_podatnik", D, Const, -1, 8 },
        Fact{ "PITOP", "kom_pitOP_krs", S, Edit, -1, 9 }, Fact{ "PITOP", "kom_pitOP_cel", S, Edit, -1, 10 },
        Fact{ "PITOP", "cb_pitOP_zgoda", C, Edit, -1, 0 }, Fact{ "PITOP", "kom_pitOP_inf_dodatkowe", S, Edit, -1, 12 },
        Fact{ "PITWZ", "kom_pitWZ_NIP_PESEL_malzonek", S, Const, -1, 2 }, Fact{ "PITWZ", "kom_pitWZ_rok", I, Const, -1, 3 },
        Fact{ "PITWZ", "kom_pitWZ_sposob_4", C, Edit, -1, 4 }, Fact{ "PITWZ", "kom_pitWZ_kraj_podatnik", S, Const, -1, 9 },
        Fact{ "PITWZ", "kom_pitWZ_poczta_podatnik", S, Const, -1, 18 },
        Fact{ "PITWZ", "kom_pitWZ_poczta_malzonek", S, Const, -1, 0 },
        Fact{ "PITWZ", "kom_pitWZ_ulga_dzieci_liczba", I, Calc, -1, 37 },
        Fact{ "PITWZ", "kom_pitWZ_ulga_dzieci_mlzonek", M, Calc, 2, 0 },
        Fact{ "PITWZ", "kom_pitWZ_krs", S, Edit, -1, 38 }, Fact{ "PITWZ", "kom_pitWZ_cel", S, Edit, -1, 39 },
        Fact{ "PITWZ", "kom_pitWZ_zal_pitO", I, Calc, -1, 0 }, Fact{ "PITWZ", "kom_pitWZ_email", S, Edit, -1, 41 },
        // PIT-WZ/O: the header, then four child blocks numbered within the block.
        Fact{ "PITWZO", "kom_pitOWZ_rok", I, Const, -1, 3 },
        Fact{ "PITWZO", "kom_pitOWZ_ile_zalocznikow", I, Calc, -1, 4 },
        Fact{ "PITWZO", "kom_pitOWZ_data_ur_malzonek", D, Const, -1, 10 },
        Fact{ "PITWZO", "kom_pitWZ_dzieci_ile_pomoc", I, Calc, -1, 40 },
        Fact{ "PITWZO", "kom_pitOWZ_pesel_dziecko4", S, Edit, -1, 1 },
        Fact{ "PITWZO", "kom_pitOWZ_data_ur_dziecko1", D, Edit, -1, 4 },
        Fact{ "PITWZO", "cb_mc_XII_malzonek_dziecko4", C, Edit, -1, 0 },
        Fact{ "PITWZO", "kom_pitOWZ_przyslugujace_odliczenie_podatnik1", M, Calc, 2, 7 },
        Fact{ "PITWZO", "kom_pitOWZ_przyslugujace_odliczenie_malzonek4", M, Calc, 2, 8 }));

} // namespace
