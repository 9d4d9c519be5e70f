// The cells the annexes' calculations, loading and e-declarations rely on, as
// the templates of PIT/B, PIT/Z, PIT/ZG, PIT/M, SSE-R, PIT/BR and PIT/DS state
// them: value kind, cell type, decimals and the position number of the form.
#include "CellFacts.h"

#include <gtest/gtest.h>

namespace {

using Kind = cells::TValueKind;
using Type = cells::TCellType;

// One expected row of a template's cell table: the form code and cell name to look up, and the
// facts FindCellFact must return for them.
struct FactCase {
    const char* code;
    const char* name;
    Kind kind;
    Type type;
    // Compared exactly, so a -1 row also requires a non-amount cell to report -1. Float cells
    // carry decimals too: 6 for the partnership share, 0 for kom_pitDS_rozmiar_dspr_sam_2.
    int decimals; // -1 for all but amounts
    // Position number within its own form; separate forms reuse the same numbers, e.g. 1 for both
    // kom_pitB_NIP_podatnik and kom_pitZG_NIP_PESEL_podatnik.
    int number;
};

// Names a case in gtest output by its code and cell, e.g. "PITB kom_pitB_strata", instead of a
// dump of the struct's bytes.
void PrintTo(const FactCase& c, std::ostream* os) { *os << c.code << " " << c.name; }

// Fixture with no state of its own; each FactCase in the list below becomes one test case.
class AnnexCellFact : public ::testing::TestWithParam<FactCase> {};

TEST_P(AnnexCellFact, IsAsTheFormStatesIt)
{
    const FactCase& c = GetParam();
    // Looked up by form code and cell name; a null result ends only this case, before any field is
    // read.
    const cells::TCellFact* fact = cells::FindCellFact(QLatin1String(c.code), QLatin1String(c.name));
    ASSERT_NE(fact, nullptr);
    // Compares the stored name with the one asked for, so the table must hold exactly the spelling
    // the code uses, including kom_pitBR_ile_zalocznikow.
    EXPECT_EQ(fact->name.toString(), QLatin1String(c.name)) << "spelt as the code names it";
    EXPECT_EQ(fact->kind, c.kind);
    EXPECT_EQ(fact->type, c.type);
    // Money cells expect 2, or 0 for the whole-zloty advances, e.g. kom_pitM_renty_zaliczka and
    // kom_pitM_suma_zaliczka_2_pol.
    EXPECT_EQ(fact->decimals, c.decimals);
    EXPECT_EQ(fact->number, c.number);
}

// Each value is run as a separate case, so one wrong fact fails only its own row and the others
// still report.
INSTANTIATE_TEST_SUITE_P(Annexes, AnnexCellFact, ::testing::Values(
    FactCase { "PITB", "kom_pitB_NIP_podatnik", Kind::String, Type::Const, -1, 1 },
    FactCase { "PITB", "kom_pitB_ile_zalacznikow", Kind::Integer, Type::Const, -1, 3 },
    FactCase { "PITB", "kom_pitB_dzial2_regon", Kind::String, Type::Editable, -1, 14 },
    FactCase { "PITB", "kom_pitB_dzial_2_dochod", Kind::Money, Type::Calculated, 2, 18 },
    // A share in a partnership to six places.
    FactCase { "PITB", "kom_pitB_spolka_3_udzial", Kind::Float, Type::Editable, 6, 42 },
    FactCase { "PITB", "kom_pitB_spolka_2_koszt_podatnik_POMOC", Kind::Money, Type::Calculated, 2, 38 },
    FactCase { "PITB", "kom_pitB_strata", Kind::Money, Type::Calculated, 2, 55 },
    FactCase { "PITB", "kom_pitB_oswiadczenie_2b_2", Kind::CheckBox, Type::Editable, -1, 2 },
    FactCase { "PITZ", "kom_pitZ_dochod_zwoln_b4", Kind::Money, Type::Calculated, 2, 22 },
    // The year of the exemption, read as a whole number by PIT-36 and PIT-36L.
    FactCase { "PITZ", "kom_pitZ_rok_zwolnienia_art44_ust7a", Kind::Integer, Type::Editable, -1, 27 },
    FactCase { "PITZ", "kom_pitZ_kwota_zwolnienia_art44_ust7a", Kind::Money, Type::Editable, 2, 28 },
    FactCase { "PITZ", "kom_pitZ_strata_lacznie", Kind::Money, Type::Calculated, 2, 35 },
    FactCase { "PITZG", "kom_pitZG_NIP_PESEL_podatnik", Kind::String, Type::Const, -1, 1 },
    FactCase { "PITZG", "kom_pitZG_kraj", Kind::String, Type::Editable, -1, 6 },
    FactCase { "PITZG", "kom_pitZG_kod_kraju", Kind::String, Type::Const, -1, 7 },
    FactCase { "PITZG", "kom_pitZG_pozarolnicza_art27_ust9", Kind::Money, Type::Editable, 2, 12 },
    FactCase { "PITZG", "kom_pitZG_razem_podatek", Kind::Money, Type::Calculated, 2, 28 },
    FactCase { "PITZG", "kom_pitZG_podatek_pit39", Kind::Money, Type::Editable, 2, 34 },
    // Advances in whole zloty, but the final one.
    FactCase { "PITM", "kom_pitM_renty_zaliczka", Kind::Money, Type::Editable, 0, 8 },
    FactCase { "PITM", "kom_pitM_inne_strata_2", Kind::Money, Type::Calculated, 2, 44 },
    FactCase { "PITM", "kom_pitM_suma_zaliczka_2_pol", Kind::Money, Type::Calculated, 0, 51 },
    FactCase { "PITM", "kom_pitM_zaliczka", Kind::Money, Type::Calculated, 2, 53 },
    FactCase { "SSER", "kom_pitSSER_osiagnieta_intensywnosc_pomocy", Kind::Float, Type::Calculated, 2, 31 },
    FactCase { "SSER", "kom_pitSSER_maksymalna_intensywnosc_pomocy", Kind::Float, Type::Editable, 2, 32 },
    FactCase { "SSER", "kom_pitSSER_zwolnienie_procent", Kind::Float, Type::Editable, 2, 45 },
    FactCase { "SSER", "kom_pitSSER_kwota_podatku_FS", Kind::Money, Type::Calculated, 2, 70 },
    FactCase { "SSER", "cb_pitSSER_motoryzacja_nie", Kind::CheckBox, Type::Editable, -1, 2 },
    FactCase { "PITBR", "kom_pitBR_ile_zalocznikow", Kind::Integer, Type::Const, -1, 3 },
    FactCase { "PITBR", "kom_pitBR_koszty_kwa_26eus7pkt1", Kind::Money, Type::Editable, 2, 9 },
    FactCase { "PITBR", "kom_pitBR_koszty_kwa_kwota_do_odliczenia_ograniczona", Kind::Money, Type::Calculated, 2, 21 },
    FactCase { "PITBR", "kom_pitbr_rodzaj_badan_3", Kind::CheckBox, Type::Editable, -1, 27 },
    FactCase { "PITBR", "kom_pitbr_kod_poczt_jn_3", Kind::String, Type::Editable, -1, 37 },
    FactCase { "PITDS", "kom_pitDS_rozmiar_dspr_sam_2", Kind::Float, Type::Editable, 0, 10 },
    FactCase { "PITDS", "kom_pitDS_dochodstrata_l_dspr_spo_3", Kind::Money, Type::Calculated, 2, 23 },
    FactCase { "PITDS", "kom_pitDS_strata_lacznie", Kind::Money, Type::Calculated, 2, 28 },
    FactCase { "PITDS", "kom_pitds_dok_art25aust2b_tak", Kind::CheckBox, Type::Editable, -1, 1 }));

// The editable amounts of PIT/BR may not fall below zero.
TEST(AnnexCellFacts, ResearchReliefAmountsAreNeverNegative)
{
    // Counts the cells checked, so that a filter matching fewer or more cells than expected is
    // caught below.
    int amounts = 0;
    // Walks every fact of the PIT/BR template; only the editable Money cells are counted and
    // checked.
    for (const cells::TCellFact& fact : cells::CellFacts(QStringLiteral("PITBR"))) {
        if (fact.kind != Kind::Money || fact.type != Type::Editable)
            continue;
        ++amounts;
        // Streams the cell name so a failure names the cell whose minZero is unset.
        EXPECT_TRUE(fact.minZero) << fact.name.toString().toStdString();
    }
    // Pins the set at 11: adding, removing or retyping one editable amount fails here even when
    // every minZero holds.
    EXPECT_EQ(amounts, 11);
}

} // namespace
