// PIT/D under a PIT-37: the interest relief against the income left, the
// splits of each relief and the housing savings limit.
#include "CalcSet.h"
#include "Cells_PIT37.h"
#include "Cells_PITD.h"
#include "Cells_PITO.h"
#include "QvrCalcDataPITD_U.h"
#include "QvrCalcDataPITO_U.h"
#include "QvrCustomCell.h"

#include <gtest/gtest.h>

using namespace zen::test;

using namespace cells::PIT37;
using namespace cells::PITD;
using namespace cells::PITO;

namespace {

double cellVal(TQvrReport& r, const QString& name) { return r.FindCell(name)->GetValueAsFloat(); }

// Incomes after contributions of 30,000 (taxpayer) and 0 (spouse) and 1,000
// of PIT/O part B leave 29,000 for the interest: 40,000 is allowed 29,000.
TEST(PitD, InterestCappedByTheIncomeLeft)
{
    CalcSet set;
    set.addPit37();
    set.tickFilingMethod(1);
    TypeAmounts(set.pit37(), { { kom_pit37_doch_przych_praca, 31335 }, { kom_pit37_doch_koszt_praca, 1335 } });
    TQvrReport& o = set.addAnnex(FormKind::PITO);
    TypeAmount(o, kom_pitO_rehabilitacja_podatnik, 1000);
    TQvrReport& d = set.addAnnex(FormKind::PITD);
    TypeAmounts(d, { { kom_pitD_kwota_odsetek, 40000 }, { kom_pitD_odliczenie_przychodu_podatnik_pit36_37, 40000 } });
    EXPECT_NEAR(cellVal(d, kom_pitD_kwota_odsetek), 29000, 0.001);
    EXPECT_NEAR(cellVal(d, kom_pitD_kwota_odsetek_pit36_37), 29000, 0.001);
    EXPECT_NEAR(cellVal(d, kom_pitD_odliczenie_przychodu_podatnik_pit36_37), 29000, 0.001);
    EXPECT_NEAR(set.val(kom_pit37_ulga_odsetkowa_pitd), 29000, 0.001);
    EXPECT_NEAR(set.val(kom_pit37_dochod_po_odliczeniach), 0, 0.001);
    EXPECT_EQ(set.val(kom_pit37_obliczenie_podatku), 0);
}

struct SavingsCase {
    double claimed;
    double allowed;
    double deducted; // position 124
    double later;    // position 125
    double due;      // position 126
};

void PrintTo(const SavingsCase& c, std::ostream* os) { *os << "claimed " << c.claimed; }

class HousingSavings : public ::testing::TestWithParam<SavingsCase> {};

// 50,439 taxed individually: 8,523.00 less 4,000 health = 4,523 of tax.
TEST_P(HousingSavings, DeductedFromTheTax)
{
    const SavingsCase& c = GetParam();
    CalcSet set;
    set.addPit37();
    set.tickFilingMethod(1);
    TypeAmounts(set.pit37(), { { kom_pit37_doch_przych_praca, 60000 }, { kom_pit37_doch_koszt_praca, 1335 },
                               { kom_pit37_ub_spol, 8226 }, { kom_pit37_ub_zdr, 4000 } });
    TQvrReport& d = set.addAnnex(FormKind::PITD);
    TypeAmounts(d, { { kom_pitD_oszczednosci_kwota, c.claimed },
                     { kom_pitD_odliczenie_podatku_podatnik_pit36_37, c.claimed } });
    EXPECT_NEAR(cellVal(d, kom_pitD_oszczednosci_kwota), c.allowed, 0.001);
    EXPECT_NEAR(cellVal(d, kom_pitD_razem_odliczenia_od_podatku_pit36_37), c.allowed, 0.001);
    EXPECT_NEAR(set.val(kom_pit37_odliczenia_od_podatku_wydatkow_mieszkaniowych_pitd), c.allowed, 0.001);
    EXPECT_NEAR(set.val(kom_pit37_ulgi_ieszkaniowe), c.deducted, 0.001);
    EXPECT_NEAR(set.val(kom_pit37_ulgi_mieszkaniowe_do_odliczenia_w_latach_nastepnych), c.later, 0.001);
    EXPECT_NEAR(set.val(kom_pit37_podatek_nalezny), c.due, 0.001);
}

INSTANTIATE_TEST_SUITE_P(Limit, HousingSavings, ::testing::Values(
    // 15,000 is held to 11,340; 4,523 of it fits in the tax, 6,817 waits.
    SavingsCase { 15000, 11340, 4523, 6817, 0 },
    // 11,340 is not restricted.
    SavingsCase { 11340, 11340, 4523, 6817, 0 },
    // 3,000 fits whole: 4,523 - 3,000 = 1,523 due.
    SavingsCase { 3000, 3000, 3000, 0, 1523 }));

TEST(PitD, PartsHeldToTheirWholes)
{
    CalcSet set;
    set.addPit37();
    TQvrReport& d = set.addAnnex(FormKind::PITD);
    // No income in the return: the interest itself is held to 0, so use the
    // acquired-rights amounts, which no income limits.
    TypeAmounts(d, { { kom_pitD_prawa_nabyte_kwota1, 1000 }, { kom_pitD_prawa_nabyte_kwota2, 500 },
                     { kom_pitD_ogolem_odliczenia_pit28, 2000 } });
    EXPECT_NEAR(cellVal(d, kom_pitD_ogolem_odliczenia), 1500, 0.001);
    EXPECT_NEAR(cellVal(d, kom_pitD_ogolem_odliczenia_pit28), 1500, 0.001);
    EXPECT_NEAR(cellVal(d, kom_pitD_ogolem_odliczenia_pit36_37), 0, 0.001);
    TypeAmount(d, kom_pitD_ogolem_odliczenia_pit28, 600);
    EXPECT_NEAR(cellVal(d, kom_pitD_ogolem_odliczenia_pit36_37), 900, 0.001);
    // The split of the PIT-36/37 part between the spouses: the taxpayer first.
    TypeAmounts(d, { { kom_pitD_odliczenie_przychodu_podatnik_pit36_37_1, 700 },
                     { kom_pitD_odliczenie_przychodu_malzonek_pit36_37_1, 700 } });
    EXPECT_NEAR(cellVal(d, kom_pitD_odliczenie_przychodu_podatnik_pit36_37_1)
                    + cellVal(d, kom_pitD_odliczenie_przychodu_malzonek_pit36_37_1),
                900, 0.001);
}

// In one pass with an edited cell, the edited cell of a pair is the target:
// it keeps its claim up to the whole and the other gets the rest.
TEST(PitD, EditedCellServedFirstInItsPass)
{
    CalcSet set;
    set.addPit37();
    TQvrReport& d = set.addAnnex(FormKind::PITD);
    TypeAmounts(d, { { kom_pitD_prawa_nabyte_kwota1, 3000 }, { kom_pitD_ogolem_odliczenia_pit28, 3000 },
                     { kom_pitD_odliczenie_przychodu_podatnik_pit28_1, 2000 } });
    TQvrCustomCell* spouse = d.FindCell(kom_pitD_odliczenie_przychodu_malzonek_pit28_1);
    spouse->SetValueAsFloat(2500);
    TQvrCalcDataPITD::CalcData(d, spouse);
    EXPECT_NEAR(spouse->GetValueAsFloat(), 2500, 0.001);
    EXPECT_NEAR(cellVal(d, kom_pitD_odliczenie_przychodu_podatnik_pit28_1), 500, 0.001);
}

// Only the PIT/D annexes of the return's own person count in the PIT-37.
TEST(PitD, OtherPersonsAnnexIgnored)
{
    CalcSet set;
    set.addPit37();
    set.tickFilingMethod(1);
    TypeAmounts(set.pit37(), { { kom_pit37_doch_przych_praca, 60000 }, { kom_pit37_doch_koszt_praca, 1335 } });
    TQvrReport& d = set.addAnnex(FormKind::PITD, 2);
    TypeAmounts(d, { { kom_pitD_oszczednosci_kwota, 1000 }, { kom_pitD_odliczenie_podatku_podatnik_pit36_37, 1000 } });
    EXPECT_EQ(set.val(kom_pit37_odliczenia_od_podatku_wydatkow_mieszkaniowych_pitd), 0);
    EXPECT_EQ(set.val(kom_pit37_zal_pitd), 1);
}

// The wizard's amounts take precedence over every PIT/D sum.
TEST(PitD, WizardAmountsWin)
{
    CalcSet set;
    set.addPit37();
    set.tickFilingMethod(1);
    TypeAmounts(set.pit37(), { { kom_pit37_doch_przych_praca, 60000 }, { kom_pit37_doch_koszt_praca, 1335 },
                               { kom_pit37_doliczneia_od_dochodu_wydatkow_mieszkaniowych_pid_POMOC, 1000 },
                               { kom_pit37_odliczenia_od_podatku_wydatkow_mieszkaniowych_pitd_POMOC, 200 } });
    TQvrReport& d = set.addAnnex(FormKind::PITD);
    TypeAmounts(d, { { kom_pitD_oszczednosci_kwota, 5000 }, { kom_pitD_odliczenie_podatku_podatnik_pit36_37, 5000 } });
    EXPECT_EQ(set.val(kom_pit37_doliczneia_od_dochodu_wydatkow_mieszkaniowych_pid), 1000);
    EXPECT_EQ(set.val(kom_pit37_wydatki_mieszkoaniowe_do_odliczenia_w_roku_podatkowym), 1000);
    EXPECT_EQ(set.val(kom_pit37_odliczenia_od_podatku_wydatkow_mieszkaniowych_pitd), 200);
}

} // namespace

namespace {

// Annexes standing alone (no main form to limit them): no interest cap and
// no deduction caps, but every other step still runs.
TEST(Annexes, WithoutMainFormNothingLimitsThem)
{
    CalcSet set;
    TQvrReport d;
    d.Host = &set.store;
    d.ReportName = FormDisplayNames[FormKind::PITD];
    ASSERT_TRUE(TDeklaracjeLista::LoadTemplate(d, FormKind::PITD));
    BindCalcClass<TQvrCalcDataPITD>(d);
    TypeAmounts(d, { { kom_pitD_kwota_odsetek, 40000 }, { kom_pitD_kwota_odsetek_pit28, 45000 },
                     { kom_pitD_oszczednosci_kwota, 15000 } });
    EXPECT_EQ(cellVal(d, kom_pitD_kwota_odsetek), 40000);
    EXPECT_EQ(cellVal(d, kom_pitD_kwota_odsetek_pit28), 40000);
    EXPECT_EQ(cellVal(d, kom_pitD_kwota_odsetek_pit36_37), 0);
    EXPECT_EQ(cellVal(d, kom_pitD_oszczednosci_kwota), 11340);

    TQvrReport o;
    o.Host = &set.store;
    o.ReportName = FormDisplayNames[FormKind::PITO];
    ASSERT_TRUE(TDeklaracjeLista::LoadTemplate(o, FormKind::PITO));
    BindCalcClass<TQvrCalcDataPITO>(o);
    TypeAmounts(o, { { kom_pitO_IKZE_podatnik, 90000 }, { kom_pitO_uczniowie_podatnik, 5000 } });
    EXPECT_EQ(cellVal(o, kom_pitO_razem_od_dochodu_podatnik), 90000);
    EXPECT_EQ(cellVal(o, kom_pitO_rzaem_od_podatku_podatnik), 5000);
}

} // namespace
