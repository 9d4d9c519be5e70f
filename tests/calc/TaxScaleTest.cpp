/*
 * Checks the tax helpers against hand-worked numbers: RoundTo's rounding, TaxByScale on both sides
 * of each band edge, TaxByEffectiveRate for joint and single filing, ProportionalShare, FlatTax19
 * and the year constants. Each parameterised suite keeps a case's inputs and expected result in a
 * struct, and a PrintTo gives each case a readable name in the test output. The scale cases also
 * carry their working, which is printed when a check fails.
 */
#include "TaxScale_U.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace {

struct RoundCase {
    int decimals;
    double value;
    double expected;
};

// gtest shows a case through this, e.g. "2_2.345".
void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.decimals << "_" << c.value; }

class RoundToTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundToTest, RoundsHalfAwayFromZero)
{
    const RoundCase& c = GetParam();
    // EXPECT_DOUBLE_EQ allows only a few ULPs, so 2.35 must come out as the double nearest to
    // 2.35.
    EXPECT_DOUBLE_EQ(RoundTo(c.decimals, c.value), c.expected) << c.decimals << " " << c.value;
}

// For example, -3 acts as 0, so 2.6 gives 3; 12 acts as 9, so 0.5 stays 0.5.
INSTANTIATE_TEST_SUITE_P(Cases, RoundToTest,
    ::testing::Values(
        // 2.345 is stored just below the half; the bias still rounds it up.
        RoundCase { 2, 2.345, 2.35 }, RoundCase { 2, -2.345, -2.35 }, RoundCase { 0, 0.5, 1 },
        RoundCase { 0, -0.5, -1 }, RoundCase { 2, 0, 0 }, RoundCase { 0, 0.4999, 0 },
        RoundCase { 0, 6600.49, 6600 }, RoundCase { 0, 100000.5, 100001 }, RoundCase { 2, 1.005, 1.01 },
        RoundCase { 1, 12.34, 12.3 }, RoundCase { 9, 0.1234567891, 0.123456789 },
        // Out-of-range decimals are held to 0..9 instead of reading past the table.
        RoundCase { -3, 2.6, 3 }, RoundCase { 12, 0.5, 0.5 }));

struct ScaleCase {
    double income;
    double expected;
    // Hand working of the expected tax, printed when the check fails.
    const char* working;
};

// std::fixed makes incomes such as 999999999 print in full rather than in exponent form.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << std::fixed << c.income; }

class TaxByScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(TaxByScaleTest, Scale2017)
{
    const ScaleCase& c = GetParam();
    // The 0.0001 tolerance absorbs floating-point error only; every expected value is given to the
    // grosz.
    EXPECT_NEAR(TaxByScale(c.income), c.expected, 0.0001) << c.working;
}

// The cases come in pairs on both sides of each edge (6600/6601, 11000/11001, 85528/85529,
// 127000/127001), so a band that wrongly takes or drops its edge shows up.
INSTANTIATE_TEST_SUITE_P(Bands, TaxByScaleTest,
    ::testing::Values(
        ScaleCase { 0, 0, "0 * 0.18 - 1188 < 0, clamped" },
        ScaleCase { -5000, 0, "a negative income owes nothing" },
        ScaleCase { 6600, 0, "6600 * 0.18 = 1188, minus the full 1188" },
        ScaleCase { 6600.49, 0, "rounds to 6600" },
        ScaleCase { 6601, 0.32, "R = 1188 - round2(1 * 631.98 / 4400 = 0.1436) = 1187.86; 1188.18 - 1187.86" },
        ScaleCase { 8800, 711.99,
            "R = 1188 - round2(2200 * 631.98 / 4400 = 315.99) = 872.01; 8800 * 0.18 = 1584; 1584 - 872.01" },
        ScaleCase { 11000, 1423.98, "R = 556.02 (the band ends at 11000 inclusive); 1980 - 556.02" },
        ScaleCase { 11001, 1424.16, "1980.18 - 556.02" },
        ScaleCase { 85528, 14839.02, "15395.04 - 556.02, still the first bracket" },
        ScaleCase { 85529, 14839.35,
            "R = 556.02 - round2(556.02 / 41472 = 0.0134) = 556.01; 0.32 + 15395.04 - 556.01 = 14839.35" },
        ScaleCase { 100000, 19664.09,
            "R = 556.02 - round2(14472 * 556.02 / 41472 = 194.026) = 361.99; 4631.04 + 15395.04 - 361.99" },
        ScaleCase { 127000, 28666.08, "R = 556.02 - 556.02 = 0; 41472 * 0.32 + 15395.04" },
        ScaleCase { 127001, 28666.40, "every zloty above 127000 adds 0.32" },
        ScaleCase { 999999999, 319988025.76, "999914471 * 0.32 = 319972630.72, + 15395.04" },
        ScaleCase { 1000000999, 319988345.76, "beyond the top the second bracket goes on: + 1000 * 0.32" }));

TEST(TaxByEffectiveRate, JointHalvesTheIncomeAndDoublesTheTax)
{
    // T = 50000; tax 8443.98; rate round2(16.88796) = 16.89 %; 1000 * 16.89 % * 2.
    EXPECT_NEAR(TaxByEffectiveRate(true, 60000, 40000, 1000), 337.8, 1e-9);
    // Individually T = 100000; tax 19664.09; rate 19.66 %.
    EXPECT_NEAR(TaxByEffectiveRate(false, 60000, 40000, 1000), 196.6, 1e-9);
}

// A total of nothing (or a loss) has no effective rate: no tax instead of a
// division by zero that would leave NaN or an infinity in the form.
TEST(TaxByEffectiveRate, NoPositiveTotalGivesNoTax)
{
    // Each pair of amounts, totalling 0, -50 or -1, is tried both jointly and singly.
    for (const auto& [a, b] : { std::pair { 0.0, 0.0 }, std::pair { -100.0, 50.0 }, std::pair { -1.0, 0.0 } }) {
        for (const bool joint : { false, true }) {
            const double tax = TaxByEffectiveRate(joint, a, b, 1000);
            // EXPECT_EQ against 0 also fails on NaN, since NaN compares equal to nothing.
            EXPECT_EQ(tax, 0) << a << " " << b << " " << joint;
        }
    }
}

TEST(TaxHelpers, ProportionalShareAndFlatTax)
{
    // A zero or negative last argument gives 0; otherwise 100 * 50 / 200 = 25.
    EXPECT_EQ(ProportionalShare(100, 50, 0), 0);
    EXPECT_EQ(ProportionalShare(100, 50, -10), 0);
    EXPECT_DOUBLE_EQ(ProportionalShare(100, 50, 200), 25);
    // 19 % of 1000 is 190; a negative base owes nothing.
    EXPECT_EQ(FlatTax19(-10), 0);
    EXPECT_DOUBLE_EQ(FlatTax19(1000), 190);
}

TEST(TaxConstants, YearTable)
{
    EXPECT_EQ(TaxYear, 2017);
    // The short year is the last two digits of TaxYear.
    EXPECT_EQ(TaxConstants::TaxYearShort, 17);
    // Twelve months of relief come to the yearly amount (to the grosz).
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(TaxConstants::ChildReliefPerMonth[i] * 12, TaxConstants::ChildReliefPerYear[i], 0.005) << i;
}

} // namespace
