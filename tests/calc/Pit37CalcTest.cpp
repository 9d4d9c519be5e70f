// PIT-37 computed from typed cells, each expected amount worked out by hand
// from the 2017 scale: 18 % up to 85,528 less the reducing amount (1,188 up
// to 6,600, falling to 556.02 at 11,000, 556.02 up to 85,528, falling to 0 at
// 127,000), 32 % above 85,528.
#include "CalcSet.h"
#include "Cells_PIT37.h"
#include "QvrCustomCell.h"

#include <gtest/gtest.h>

using namespace zen::test;

using namespace cells::PIT37;

namespace {

using Values = std::vector<std::pair<QString, double>>;

struct Pit37Case {
    const char* what;
    int method; // 0: no box ticked
    Values typed;
    Values expected;
};

void PrintTo(const Pit37Case& c, std::ostream* os) { *os << c.what; }

class Pit37Table : public ::testing::TestWithParam<Pit37Case> {};

TEST_P(Pit37Table, ComputesTheReturn)
{
    const Pit37Case& c = GetParam();
    CalcSet set;
    TQvrReport& pit = set.addPit37();
    TypeText(pit, kom_pit37_krs, QStringLiteral("0000012345"));
    set.tickFilingMethod(c.method);
    for (const auto& [cell, value] : c.typed)
        TypeAmount(pit, cell, value);
    for (const auto& [cell, value] : c.expected)
        EXPECT_NEAR(set.val(cell), value, 0.001) << cell.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Scale2017, Pit37Table, ::testing::Values(
    // 8,000 - 1,335 = 6,665; less 1,000 social = 5,665 (below 6,600).
    // 5,665 * 0.18 = 1,019.70 - 1,188 < 0: no tax; the 300 of health
    // insurance is allowed 0; the 500 withheld comes back.
    Pit37Case { "below 6600", 1,
        { { kom_pit37_doch_przych_praca, 8000 }, { kom_pit37_doch_koszt_praca, 1335 },
          { kom_pit37_doch_zaliczka_praca, 500 }, { kom_pit37_ub_spol, 1000 }, { kom_pit37_ub_zdr, 300 } },
        { { kom_pit37_praca_dochod_podatnik, 6665 }, { kom_pit37_dochod_po_odl_spolecz_podatnik, 5665 },
          { kom_pit37_podstawa_obl_podatku, 5665 }, { kom_pit37_obliczenie_podatku, 0 },
          { kom_pit37_ub_zdr, 0 }, { kom_pit37_podatek_nalezny, 0 }, { kom_pit37_nadplata, 500 },
          { kom_pit37_do_zaplaty, 0 }, { kom_pit37_kwta_1_procent, 0 } } },
    // 12,000 - 1,335 - 1,645 = 9,020. R = 1,188 - round2(2,420 * 631.98 / 4,400
    // = 347.589) = 840.41; 9,020 * 0.18 = 1,623.60 - 840.41 = 783.19.
    // Less 700 health = 83.19 -> 83 due; 200 withheld: 117 back; 1 % = 0.80.
    Pit37Case { "slope 6600 to 11000", 1,
        { { kom_pit37_doch_przych_praca, 12000 }, { kom_pit37_doch_koszt_praca, 1335 },
          { kom_pit37_doch_zaliczka_praca, 200 }, { kom_pit37_ub_spol, 1645 }, { kom_pit37_ub_zdr, 700 } },
        { { kom_pit37_podstawa_obl_podatku, 9020 }, { kom_pit37_obliczenie_podatku, 783.19 },
          { kom_pit37_podatek_po_odliczeniach, 83.19 }, { kom_pit37_podatek_nalezny, 83 },
          { kom_pit37_nadplata, 117 }, { kom_pit37_kwta_1_procent, 0.8 } } },
    // 60,000 - 1,335 - 8,226 = 50,439; 50,439 * 0.18 = 9,079.02 - 556.02 =
    // 8,523.00; less 4,000 health = 4,523; 5,000 withheld: 477 back; 1 % of
    // 4,523 = 45.23 -> 45.20.
    Pit37Case { "band 11000 to 85528", 1,
        { { kom_pit37_doch_przych_praca, 60000 }, { kom_pit37_doch_koszt_praca, 1335 },
          { kom_pit37_doch_zaliczka_praca, 5000 }, { kom_pit37_ub_spol, 8226 }, { kom_pit37_ub_zdr, 4000 } },
        { { kom_pit37_podstawa_obl_podatku, 50439 }, { kom_pit37_obliczenie_podatku, 8523 },
          { kom_pit37_podatek_nalezny, 4523 }, { kom_pit37_nadplata, 477 }, { kom_pit37_do_zaplaty, 0 },
          { kom_pit37_laczna_kwota_zwrotu, 477 }, { kom_pit37_kwta_1_procent, 45.2 } } },
    // The same income with only 3,000 withheld: 1,523 to pay.
    Pit37Case { "amount to pay", 1,
        { { kom_pit37_doch_przych_praca, 60000 }, { kom_pit37_doch_koszt_praca, 1335 },
          { kom_pit37_doch_zaliczka_praca, 3000 }, { kom_pit37_ub_spol, 8226 }, { kom_pit37_ub_zdr, 4000 } },
        { { kom_pit37_podatek_nalezny, 4523 }, { kom_pit37_do_zaplaty, 1523 }, { kom_pit37_nadplata, 0 } } },
    // 110,000 - 1,335 - 8,665 = 100,000 (32 %, inside the slope to 127,000).
    // R = 556.02 - round2(14,472 * 556.02 / 41,472 = 194.026) = 361.99;
    // 14,472 * 0.32 = 4,631.04 + 15,395.04 - 361.99 = 19,664.09; less 7,000
    // health = 12,664.09 -> 12,664; 15,000 withheld: 2,336 back; 1 % 126.60.
    Pit37Case { "32 % inside the slope", 1,
        { { kom_pit37_doch_przych_praca, 110000 }, { kom_pit37_doch_koszt_praca, 1335 },
          { kom_pit37_doch_zaliczka_praca, 15000 }, { kom_pit37_ub_spol, 8665 }, { kom_pit37_ub_zdr, 7000 } },
        { { kom_pit37_podstawa_obl_podatku, 100000 }, { kom_pit37_obliczenie_podatku, 19664.09 },
          { kom_pit37_podatek_nalezny, 12664 }, { kom_pit37_nadplata, 2336 },
          { kom_pit37_kwta_1_procent, 126.6 } } },
    // 200,000 - 1,335 - 10,000 = 188,665: no reducing amount.
    // (188,665 - 85,528) * 0.32 = 33,003.84 + 15,395.04 = 48,398.88; less 8,000
    // health = 40,398.88 -> 40,399; 45,000 withheld: 4,601 back; 1 % 403.90.
    Pit37Case { "above 127000", 1,
        { { kom_pit37_doch_przych_praca, 200000 }, { kom_pit37_doch_koszt_praca, 1335 },
          { kom_pit37_doch_zaliczka_praca, 45000 }, { kom_pit37_ub_spol, 10000 }, { kom_pit37_ub_zdr, 8000 } },
        { { kom_pit37_podstawa_obl_podatku, 188665 }, { kom_pit37_obliczenie_podatku, 48398.88 },
          { kom_pit37_podatek_nalezny, 40399 }, { kom_pit37_nadplata, 4601 },
          { kom_pit37_kwta_1_procent, 403.9 } } },
    // Jointly: 98,665 + 18,665 = 117,330, half 58,665; 58,665 * 0.18 =
    // 10,559.70 - 556.02 = 10,003.68, doubled 20,007.36 -> 20,007 due;
    // 15,000 + 1,500 withheld: 3,507 to pay.
    Pit37Case { "jointly with the spouse", 2,
        { { kom_pit37_doch_przych_praca, 100000 }, { kom_pit37_doch_koszt_praca, 1335 },
          { kom_pit37_doch_zaliczka_praca, 15000 }, { kom_pit37_doch_przych_praca_malz, 20000 },
          { kom_pit37_doch_koszt_praca_malz, 1335 }, { kom_pit37_doch_zaliczka_praca_malz, 1500 } },
        { { kom_pit37_razem_dochod_podatnik, 98665 }, { kom_pit37_razem_dochod_malzonek, 18665 },
          { kom_pit37_dochod_po_odliczeniach, 117330 }, { kom_pit37_podstawa_obl_podatku, 58665 },
          { kom_pit37_obliczenie_podatku, 20007.36 }, { kom_pit37_suma_zaliczek, 16500 },
          { kom_pit37_do_zaplaty, 3507 } } },
    // Single parent: 50,000 - 1,335 - 5,000 = 43,665, half 21,832.5 -> 21,833
    // (half away from zero); 21,833 * 0.18 = 3,929.94 - 556.02 = 3,373.92,
    // doubled 6,747.84 -> 6,748 due.
    Pit37Case { "single parent", 4,
        { { kom_pit37_doch_przych_praca, 50000 }, { kom_pit37_doch_koszt_praca, 1335 },
          { kom_pit37_ub_spol, 5000 } },
        { { kom_pit37_podstawa_obl_podatku, 21833 }, { kom_pit37_obliczenie_podatku, 6747.84 },
          { kom_pit37_podatek_nalezny, 6748 } } },
    // No method ticked is individual taxation: 50,439 gives 8,523.00 as with
    // box 1 (halving would give 2 * (25,220 * 0.18 - 556.02) = 7,967.16).
    Pit37Case { "no method ticked", 0,
        { { kom_pit37_doch_przych_praca, 60000 }, { kom_pit37_doch_koszt_praca, 1335 },
          { kom_pit37_ub_spol, 8226 } },
        { { kom_pit37_podstawa_obl_podatku, 50439 }, { kom_pit37_obliczenie_podatku, 8523 } } },
    // Rows and losses: contract costs above revenue give a loss and no
    // income; pensions have no costs; authors' rights add both revenues.
    // Income 2,000 + 30,000 + 0 + (5,000 + 3,000 - 2,500 - 1,500 = 4,000) +
    // 500 = 36,500; 36,500 * 0.18 = 6,570 - 556.02 = 6,013.98.
    Pit37Case { "several sources", 1,
        { { kom_pit37_doch_przych_praca, 3335 }, { kom_pit37_doch_koszt_praca, 1335 },
          { kom_pit37_doch_przych_emerytury, 30000 }, { kom_pit37_doch_przych_dzielo, 1000 },
          { kom_pit37_doch_koszt_dzielo, 1200 }, { kom_pit37_doch_przych_prawa, 5000 },
          { kom_pit37_doch_koszt_prawa, 2500 }, { kom_pit37_doch_przych_prawa_art22_ust9, 3000 },
          { kom_pit37_doch_koszt_prawa_art22_ust9, 1500 }, { kom_pit37_doch_przych_inne, 500 } },
        { { kom_pit37_dzialalnosc_dochod_podatnik, 0 }, { kom_pit37_dzialalnosc_strata_podatnik, 200 },
          { kom_pit37_emerytura_dochod_podatnik, 30000 }, { kom_pit37_prawa_dochod_podatnik, 4000 },
          { kom_pit37_razem_przy_podatnik, 42835 }, { kom_pit37_razem_koszt_podatnik, 6535 },
          { kom_pit37_razem_dochod_podatnik, 36500 }, { kom_pit37_obliczenie_podatku, 6013.98 } } },
    // Social contributions above the income: allowed the income, so nothing
    // is left (5,000 - 1,335 = 3,665 of income, 4,000 claimed).
    Pit37Case { "social contributions above income", 1,
        { { kom_pit37_doch_przych_praca, 5000 }, { kom_pit37_doch_koszt_praca, 1335 },
          { kom_pit37_ub_spol, 4000 } },
        { { kom_pit37_ub_spol, 3665 }, { kom_pit37_dochod_po_odl_spolecz_podatnik, 0 } } },
    // 1 %: 11,000 gives 1,423.98; the health contribution sets the tax due.
    // 1,423.98 - 189.98 = 1,234 -> 12.30.
    Pit37Case { "1 % of 1234", 1,
        { { kom_pit37_doch_przych_praca, 11000 }, { kom_pit37_ub_zdr, 189.98 } },
        { { kom_pit37_podatek_nalezny, 1234 }, { kom_pit37_kwta_1_procent, 12.3 } } },
    Pit37Case { "1 % of 1230", 1,
        { { kom_pit37_doch_przych_praca, 11000 }, { kom_pit37_ub_zdr, 193.98 } },
        { { kom_pit37_podatek_nalezny, 1230 }, { kom_pit37_kwta_1_procent, 12.3 } } },
    Pit37Case { "1 % of 9", 1,
        { { kom_pit37_doch_przych_praca, 11000 }, { kom_pit37_ub_zdr, 1414.98 } },
        { { kom_pit37_podatek_nalezny, 9 }, { kom_pit37_kwta_1_procent, 0 } } }));

TEST(Pit37, OnePercentNeedsAnOrganisation)
{
    CalcSet set;
    TQvrReport& pit = set.addPit37();
    set.tickFilingMethod(1);
    TypeAmounts(pit, { { kom_pit37_doch_przych_praca, 11000 }, { kom_pit37_ub_zdr, 189.98 } });
    EXPECT_EQ(set.val(kom_pit37_podatek_nalezny), 1234);
    EXPECT_EQ(set.val(kom_pit37_kwta_1_procent), 0);
}

// The health contribution is held to the tax of the previous pass first and
// settles on the new tax in the second pass of the same recalculation.
TEST(Pit37, HealthContributionFollowsTheTax)
{
    CalcSet set;
    TQvrReport& pit = set.addPit37();
    set.tickFilingMethod(1);
    TypeAmounts(pit, { { kom_pit37_doch_przych_praca, 11000 }, { kom_pit37_ub_zdr, 5000 } });
    EXPECT_NEAR(set.val(kom_pit37_ub_zdr), 1423.98, 0.001);
    TypeAmount(pit, kom_pit37_doch_przych_praca, 12000);
    // 12,000 * 0.18 - 556.02 = 1,603.98
    EXPECT_NEAR(set.val(kom_pit37_ub_zdr), 1603.98, 0.001);
    EXPECT_EQ(pit.FindCell(kom_pit37_ub_zdr)->GetRealAsFloat(), 5000);
    EXPECT_EQ(set.val(kom_pit37_podatek_nalezny), 0);
}

// The spouse's health contribution is allowed first in a joint return, the
// taxpayer's gets what is left of the tax.
TEST(Pit37, SpouseHealthContributionServedFirst)
{
    CalcSet set;
    TQvrReport& pit = set.addPit37();
    set.tickFilingMethod(2);
    // 22,000 jointly: half 11,000 -> 1,423.98 doubled = 2,847.96.
    TypeAmounts(pit, { { kom_pit37_doch_przych_praca, 22000 }, { kom_pit37_ub_zdr, 2000 },
                       { kom_pit37_ub_zdr_malz, 1500 } });
    EXPECT_NEAR(set.val(kom_pit37_obliczenie_podatku), 2847.96, 0.001);
    EXPECT_NEAR(set.val(kom_pit37_ub_zdr_malz), 1500, 0.001);
    EXPECT_NEAR(set.val(kom_pit37_ub_zdr), 1347.96, 0.001);
    EXPECT_EQ(set.val(kom_pit37_podatek_nalezny), 0);
}

} // namespace
