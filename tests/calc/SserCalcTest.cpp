// SSE-R: the aid received against the aid the permit allows, this year's
// exempt tax, the income the rules of 31 December 2000 would exempt (by a
// percentage or an amount), the tax base and the amount due to the zone's
// fund. The comments name the form's positions.
#include "AnnexSet.h"
#include "Cells_SSER.h"

#include <gtest/gtest.h>

using namespace zen::test;
using namespace cells::SSER;

namespace {

// Aid 10,000 (earlier years: 4,000 income tax, 6,000 property tax) and
// 20,000 (tax year: 15,000 + 5,000 other) on costs of 200,000 (150,000 +
// 50,000): intensity 30,000 * 100 / 200,000 = 15 %. A permit of 50 % allows
// 100,000, of which 70,000 is left. This year's tax of 12,000 fits: 58,000
// still allowed, nothing above it, all 12,000 exempt.
TEST(Sser, AidAgainstThePermit)
{
    AnnexSet set;
    TQvrReport& s = set.add(FormKind::SSER);
    TypeAmounts(s, { { kom_pitSSER_zezwolenie_i_preferencje_w_podatku_doch_od_2001, 4000 },
                     { kom_pitSSER_ulgi_w_podatku_od_nieruchomosci_od_2001, 6000 },
                     { kom_pitSSER_zezwolenie_i_preferencje_w_podatku_doch_w_roku_podatkowym, 15000 },
                     { kom_pitSSER_inne_w_roku_podatkowym, 5000 },
                     { kom_pitSSER_koszty1_w_roku_skladania, 150000 }, { kom_pitSSER_koszty3_w_roku_skladania, 50000 },
                     { kom_pitSSER_maksymalna_intensywnosc_pomocy, 50 },
                     { kom_pitSSER_dochod_w_roku_informacji, 80000 }, { kom_pitSSER_rownowartosc_strat, 5000 },
                     { kom_pitSSER_podatek_od_45, 12000 } });
    EXPECT_DOUBLE_EQ(Val(s, kom_pitSSER_razem_od_2001), 10000);        // 23
    EXPECT_DOUBLE_EQ(Val(s, kom_pitSSER_razem_w_roku_podatkowym), 20000); // 24
    EXPECT_DOUBLE_EQ(Val(s, kom_pitSSER_razem_w_roku_skladania), 0);   // 25
    EXPECT_DOUBLE_EQ(Val(s, kom_pitSSER_razem_koszty_w_roku_skladania), 200000); // 30
    EXPECT_DOUBLE_EQ(Val(s, kom_pitSSER_osiagnieta_intensywnosc_pomocy), 15);    // 31
    EXPECT_DOUBLE_EQ(Val(s, kom_pitSSER_maksymalna_wartosc_pomocy), 100000);     // 33
    EXPECT_DOUBLE_EQ(Val(s, kom_pitSSER_wartosc_pomocy), 70000);                 // 34
    EXPECT_DOUBLE_EQ(Val(s, kom_pitSSER_dochod_w_roku_informacji1), 75000);      // 37
    EXPECT_DOUBLE_EQ(Val(s, kom_pitSSER_dopuszczalna_kwota_pomocy), 58000);      // 39
    EXPECT_DOUBLE_EQ(Val(s, kom_pitSSER_kwota_podatku), 0);                      // 40
    EXPECT_DOUBLE_EQ(Val(s, kom_pitSSER_kwota_podatku_zwolnionego), 12000);      // 41
}

struct TaxCase {
    double allowed34; // reached through costs 100,000 at the given intensity, no aid
    double tax38;
    double left39;
    double above40;
    double exempt41;
};

void PrintTo(const TaxCase& c, std::ostream* os) { *os << "34 = " << c.allowed34 << ", 38 = " << c.tax38; }

class SserTax : public ::testing::TestWithParam<TaxCase> {};

TEST_P(SserTax, AgainstTheAidLeft)
{
    const TaxCase& c = GetParam();
    AnnexSet set;
    TQvrReport& s = set.add(FormKind::SSER);
    TypeAmounts(s, { { kom_pitSSER_koszty2_w_roku_skladania, 100000 },
                     { kom_pitSSER_maksymalna_intensywnosc_pomocy, c.allowed34 / 1000 },
                     { kom_pitSSER_podatek_od_45, c.tax38 } });
    EXPECT_DOUBLE_EQ(Val(s, kom_pitSSER_wartosc_pomocy), c.allowed34);
    EXPECT_DOUBLE_EQ(Val(s, kom_pitSSER_dopuszczalna_kwota_pomocy), c.left39);
    EXPECT_DOUBLE_EQ(Val(s, kom_pitSSER_kwota_podatku), c.above40);
    EXPECT_DOUBLE_EQ(Val(s, kom_pitSSER_kwota_podatku_zwolnionego), c.exempt41);
}

INSTANTIATE_TEST_SUITE_P(Cases, SserTax, ::testing::Values(
    TaxCase { 30000, 12000, 18000, 0, 12000 },
    // Equal: neither left nor above, the whole tax exempt.
    TaxCase { 30000, 30000, 0, 0, 30000 },
    // Above: 35,000 - 30,000 is not exempt.
    TaxCase { 30000, 35000, 0, 5000, 30000 }));

// Aid above the most the permit allows leaves no aid, never a negative one;
// no eligible costs give no intensity instead of a division by zero.
TEST(Sser, NoAidLeftAndNoCosts)
{
    AnnexSet set;
    TQvrReport& s = set.add(FormKind::SSER);
    TypeAmounts(s, { { kom_pitSSER_inne_od_2001, 60000 }, { kom_pitSSER_koszty4_w_roku_skladania, 100000 },
                     { kom_pitSSER_maksymalna_intensywnosc_pomocy, 50 } });
    EXPECT_DOUBLE_EQ(Val(s, kom_pitSSER_osiagnieta_intensywnosc_pomocy), 60);
    EXPECT_DOUBLE_EQ(Val(s, kom_pitSSER_wartosc_pomocy), 0);
    TypeAmount(s, kom_pitSSER_koszty4_w_roku_skladania, 0);
    EXPECT_DOUBLE_EQ(Val(s, kom_pitSSER_osiagnieta_intensywnosc_pomocy), 0);
    EXPECT_DOUBLE_EQ(Val(s, kom_pitSSER_maksymalna_wartosc_pomocy), 0);
}

struct OldRulesCase {
    double income35;
    double exempt42;
    double percent45;
    double amount46;
    double exempt47;
    double taxed48;
};

void PrintTo(const OldRulesCase& c, std::ostream* os)
{
    *os << "43 = " << c.income35 - c.exempt42 << ", 45 = " << c.percent45 << ", 46 = " << c.amount46;
}

class SserOldRules : public ::testing::TestWithParam<OldRulesCase> {};

// Position 43 is 35 - 42; the old rules exempt a percentage of it (as the
// caption says: 50 is half) or an amount, never more than it.
TEST_P(SserOldRules, ExemptPartOfTheIncome)
{
    const OldRulesCase& c = GetParam();
    AnnexSet set;
    TQvrReport& s = set.add(FormKind::SSER);
    TypeAmounts(s, { { kom_pitSSER_dochod_w_roku_informacji, c.income35 }, { kom_pitSSER_kwota_dochodu_zwolnionego, c.exempt42 },
                     { kom_pitSSER_zwolnienie_procent, c.percent45 }, { kom_pitSSER_zwolnienie_kwota, c.amount46 } });
    EXPECT_DOUBLE_EQ(Val(s, kom_pitSSER_dochod_rok_podatkowy), c.income35 - c.exempt42);
    EXPECT_DOUBLE_EQ(Val(s, kom_pitSSER_dochod), c.exempt47);
    EXPECT_DOUBLE_EQ(Val(s, kom_pitSSER_dochod_bez_zwolnien), c.taxed48);
}

INSTANTIATE_TEST_SUITE_P(Cases, SserOldRules, ::testing::Values(
    OldRulesCase { 15000, 5000, 50, 0, 5000, 5000 },
    OldRulesCase { 10000, 0, 100, 0, 10000, 0 },
    OldRulesCase { 10000, 0, 12.5, 0, 1250, 8750 },
    // The percentage wins over an amount.
    OldRulesCase { 10000, 0, 50, 3000, 5000, 5000 },
    OldRulesCase { 10000, 0, 0, 3000, 3000, 7000 },
    // An amount above the income exempts the income.
    OldRulesCase { 2000, 0, 0, 3000, 2000, 0 }));

struct BaseCase {
    double taxed48; // through 35 with nothing exempt
    double loss49;
    double otherIncome50;
    double otherLoss51;
    double reliefs54;
    double increases55;
    double income52;
    double loss53;
    double base56;
    double loss57;
};

void PrintTo(const BaseCase& c, std::ostream* os) { *os << "48 = " << c.taxed48 << ", 55 = " << c.increases55; }

class SserBase : public ::testing::TestWithParam<BaseCase> {};

TEST_P(SserBase, IncomeLossAndTaxBase)
{
    const BaseCase& c = GetParam();
    AnnexSet set;
    TQvrReport& s = set.add(FormKind::SSER);
    TypeAmounts(s, { { kom_pitSSER_dochod_w_roku_informacji, c.taxed48 }, { kom_pitSSER_strata, c.loss49 },
                     { kom_pitSSER_dochody_z_dzialanosci_innej, c.otherIncome50 },
                     { kom_pitSSER_straty_z_dzialanosci_innej, c.otherLoss51 },
                     { kom_pitSSER_ulgi_od_przychodu, c.reliefs54 }, { kom_pitSSER_kwota_zw_opodatkowanie, c.increases55 } });
    EXPECT_DOUBLE_EQ(Val(s, kom_pitSSER_dochod1), c.income52);
    EXPECT_DOUBLE_EQ(Val(s, kom_pitSSER_strata_przed_zm_i_zw), c.loss53);
    EXPECT_DOUBLE_EQ(Val(s, kom_pitSSER_podstawa_opodatkowania), c.base56);
    EXPECT_DOUBLE_EQ(Val(s, kom_pitSSER_strata1), c.loss57);
}

INSTANTIATE_TEST_SUITE_P(Cases, SserBase, ::testing::Values(
    // 20,000 + 5,000 - 3,000 - 2,000 = 20,000; less 1,000 of reliefs, plus 500.
    BaseCase { 20000, 3000, 5000, 2000, 1000, 500, 20000, 0, 19500, 0 },
    // A loss of 4,000 that the increases of 6,000 exceed: 6,000 - 4,000 - 1,000.
    BaseCase { 1000, 5000, 0, 0, 1000, 6000, 0, 4000, 1000, 0 },
    // Increases not above the loss: no base, the loss and the reliefs remain.
    BaseCase { 1000, 5000, 0, 0, 1000, 4000, 0, 4000, 0, 1000 },
    // Reliefs above the income: no base, the rest of them is a loss.
    BaseCase { 1000, 0, 0, 0, 3000, 0, 1000, 0, 0, 2000 }));

// Position 70: what the tax exceeds the tax of the old exemptions by.
TEST(Sser, TaxToTheZoneFund)
{
    AnnexSet set;
    TQvrReport& s = set.add(FormKind::SSER);
    TypeAmounts(s, { { kom_pitSSER_kwota_naleznego_podatku, 9000 }, { kom_pitSSER_kwota_podatku_art12, 2500 } });
    EXPECT_DOUBLE_EQ(Val(s, kom_pitSSER_kwota_podatku_FS), 6500);
    TypeAmount(s, kom_pitSSER_kwota_podatku_art12, 9500);
    EXPECT_DOUBLE_EQ(Val(s, kom_pitSSER_kwota_podatku_FS), 0);
}

// The taxpayer's NIP, on the spouse's annex too.
TEST(Sser, TaxpayersNip)
{
    AnnexSet set;
    set.store.GetGlobalNode()->SetString(QStringLiteral("pod_NIP"), QStringLiteral("5260250274"));
    EXPECT_EQ(Text(set.add(FormKind::SSER, 2), kom_pitSSER_NIP_podatnik), QStringLiteral("5260250274"));
}

} // namespace
