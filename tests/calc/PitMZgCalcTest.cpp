// PIT/M and PIT/ZG: the children's income a parent adds to his or her own
// (B.1 whole, B.2 half), the foreign income totals by column and the
// country's code, and the identifier caption of either annex.
#include "AnnexSet.h"
#include "../edeklaracje/EDekTestDb.h"
#include "Cells_PITM.h"
#include "Cells_PITZG.h"

#include <gtest/gtest.h>

using namespace zen::test;
using namespace cells::PITM;
using namespace cells::PITZG;

namespace {

// B.1: pension 12,000 (advance 1,200); rental 5,000 - 1,000 = 4,000 (advance
// 400); property rights 1,000 - 1,500 = a loss of 500, which lowers nothing.
// Income 16,000, advances 1,600. B.2: other sources 3,000 - 1,000 = 2,000,
// advance 101; the parent takes 1,000 and 50.5, rounded to 51 whole zloty.
// Added to the parent: 17,000 of income and 1,651 of advances.
TEST(PitM, ChildrensIncomeAddedToTheParent)
{
    AnnexSet set;
    TQvrReport& m = set.add(FormKind::PITM);
    TypeAmounts(m, { { kom_pitM_renty_przychod, 12000 }, { kom_pitM_renty_zaliczka, 1200 },
                     { kom_pitM_najem_przychod, 5000 }, { kom_pitM_najem_koszt, 1000 }, { kom_pitM_najem_zaliczka, 400 },
                     { kom_pitM_prawa_przychod, 1000 }, { kom_pitM_prawa_koszt, 1500 },
                     { kom_pitM_inne_przychod_2, 3000 }, { kom_pitM_inne_koszt_2, 1000 },
                     { kom_pitM_inne_zaliczka_2, 101 } });
    EXPECT_DOUBLE_EQ(Val(m, kom_pitM_renty_dochod), 12000);
    EXPECT_DOUBLE_EQ(Val(m, kom_pitM_prawa_dochod), 0);
    EXPECT_DOUBLE_EQ(Val(m, kom_pitM_prawa_strata), 500);
    EXPECT_DOUBLE_EQ(Val(m, kom_pitM_suma_przychod), 18000);
    EXPECT_DOUBLE_EQ(Val(m, kom_pitM_suma_koszt), 2500);
    EXPECT_DOUBLE_EQ(Val(m, kom_pitM_suma_dochod), 16000);
    EXPECT_DOUBLE_EQ(Val(m, kom_pitM_suma_zaliczka), 1600);
    EXPECT_DOUBLE_EQ(Val(m, kom_pitM_suma_dochod_2), 2000);
    EXPECT_DOUBLE_EQ(Val(m, kom_pitM_suma_dochod_2_pol), 1000);
    EXPECT_DOUBLE_EQ(Val(m, kom_pitM_suma_zaliczka_2_pol), 51);
    EXPECT_DOUBLE_EQ(Val(m, kom_pitM_dochod), 17000);
    EXPECT_DOUBLE_EQ(Val(m, kom_pitM_zaliczka), 1651);
}

struct HalfCase {
    double income;
    double advance;
    double halfIncome;
    double halfAdvance;
};

void PrintTo(const HalfCase& c, std::ostream* os) { *os << c.income << " / " << c.advance; }

class BothParentsHalf : public ::testing::TestWithParam<HalfCase> {};

TEST_P(BothParentsHalf, RoundedByItsCell)
{
    const HalfCase& c = GetParam();
    AnnexSet set;
    TQvrReport& m = set.add(FormKind::PITM);
    TypeAmounts(m, { { kom_pitM_renty_przychod_2, c.income }, { kom_pitM_renty_zaliczka_2, c.advance } });
    EXPECT_DOUBLE_EQ(Val(m, kom_pitM_suma_dochod_2_pol), c.halfIncome);
    EXPECT_DOUBLE_EQ(Val(m, kom_pitM_suma_zaliczka_2_pol), c.halfAdvance);
}

INSTANTIATE_TEST_SUITE_P(Cases, BothParentsHalf, ::testing::Values(
    // Grosze kept to the grosz; the advance to whole zloty, half away from 0.
    HalfCase { 1000.02, 101, 500.01, 51 },
    HalfCase { 2000.5, 99, 1000.25, 50 },
    HalfCase { 0, 1, 0, 1 }));

// Proportional deduction: the income goes to the art. 27 sec. 9 column with
// the tax paid abroad; 40,000 of pay (6,000 of tax) and 10,000 of rent (1,500)
// total 50,000 and 7,500, the exemption column stays empty.
TEST(PitZG, ColumnsTotalled)
{
    AnnexSet set;
    TQvrReport& zg = set.add(FormKind::PITZG);
    TypeAmounts(zg, { { kom_pitZG_praca_art27_ust9, 40000 }, { kom_pitZG_praca_podatek, 6000 },
                      { kom_pitZG_najem_art27_ust9, 10000 }, { kom_pitZG_najem_podatek, 1500 } });
    EXPECT_DOUBLE_EQ(Val(zg, kom_pitZG_razem_art27_ust9), 50000);
    EXPECT_DOUBLE_EQ(Val(zg, kom_pitZG_razem_podatek), 7500);
    EXPECT_DOUBLE_EQ(Val(zg, kom_pitZG_razem_art27_ust8), 0);
    // Exemption with progression, in another country's annex: the employment
    // row alone is copied into the totals.
    TQvrReport& other = set.add(FormKind::PITZG, 1, 1);
    TypeAmount(other, kom_pitZG_praca_art27_ust8, 3210.55);
    EXPECT_DOUBLE_EQ(Val(other, kom_pitZG_razem_art27_ust8), 3210.55);
    EXPECT_DOUBLE_EQ(Val(other, kom_pitZG_razem_art27_ust9), 0);
}

// The country's code comes from the dictionary; a name it lacks and a set
// without a database give none.
TEST(PitZG, CountryCodeFromTheDictionary)
{
    TEDekTestDb db;
    AnnexSet set(FormKind::PIT36, &db.services());
    TQvrReport& zg = set.add(FormKind::PITZG);
    const std::pair<const char*, const char*> cases[] = { { "NIEMCY", "DE" }, { "niemcy ", "DE" }, { "ATLANTYDA", "" }, { "", "" } };
    for (const auto& [name, code] : cases) {
        TypeText(zg, kom_pitZG_kraj, QString::fromUtf8(name));
        EXPECT_EQ(Text(zg, kom_pitZG_kod_kraju), QLatin1String(code)) << name;
    }
    AnnexSet noDatabase;
    TQvrReport& away = noDatabase.add(FormKind::PITZG);
    TypeText(away, kom_pitZG_kraj, QStringLiteral("NIEMCY"));
    EXPECT_EQ(Text(away, kom_pitZG_kod_kraju), QString());
}

// The identifier of the annex's person, with the kind not used struck out.
TEST(PitMZg, IdentifierCaptionStrikesOutTheOtherKind)
{
    AnnexSet set;
    set.setPerson("pod_", QStringLiteral("80051712345"), QStringLiteral("NOWAK"), QStringLiteral("ANNA"), QDate(1980, 5, 17));
    set.setPerson("mal_", QStringLiteral("5260250274"), QStringLiteral("NOWAK"), QStringLiteral("JAN"), QDate(1979, 1, 2));
    TQvrReport& m = set.add(FormKind::PITM, 1);
    TQvrReport& zg = set.add(FormKind::PITZG, 2);
    EXPECT_EQ(Text(m, kom_pitM_NIP_PESEL_podatnik), QStringLiteral("80051712345"));
    EXPECT_EQ(m.FindCell(kom_pitM_NIP_PESEL_podatnik)->CellText,
              QStringLiteral("</sS>Identyfikator podatkowy NIP</s> / numer PESEL </s>(niepot. skreślić) podatnika"));
    EXPECT_EQ(Text(zg, kom_pitZG_NIP_PESEL_podatnik), QStringLiteral("5260250274"));
    EXPECT_EQ(zg.FindCell(kom_pitZG_NIP_PESEL_podatnik)->CellText,
              QStringLiteral("Identyfikator podatkowy NIP / </sS>numer PESEL</s> (niepot. skreślić) podatnika"));
    EXPECT_EQ(Text(zg, kom_pitZG_imie_podatnik), QStringLiteral("JAN"));
    EXPECT_EQ(zg.FindCell(kom_pitZG_rok)->GetValueAsInteger(), 2017);
}

} // namespace
