// PIT/O and PIT/D under a PIT-36: the limits the return sets for its
// annexes. The PIT-36 is the program's form without its calculation, so the
// amounts the test puts into the return stay. (The limits under a PIT-28 are
// tested on its real template with the PIT-28 calculation.)
#include "CalcSet.h"
#include "Cells_PIT36.h"
#include "Cells_PIT37.h"
#include "Cells_PITD.h"
#include "Cells_PITO.h"
#include "QvrCustomCell.h"
#include "TestForms.h"

#include <gtest/gtest.h>

#include <memory>

using namespace zen::test;

namespace {

using namespace cells::PITO;
using namespace cells::PITD;

struct MainCell {
    const char* name;
    double value;
};

double val(TQvrReport& r, const QString& name) { return r.FindCell(name)->GetValueAsFloat(); }

// Incomes after deductions of 20,000 and 10,000; 1,000 of interest relief,
// 500 of housing expenses and 500 of the taxpayer's exempt income, of which
// the limits take what comes before them.
std::unique_ptr<TQvrReport> pit36()
{
    auto report = TemplateForm(FormKind::PIT36);
    for (const MainCell& c : { MainCell { "kom_pit36_dochod_po_odliczeniach_podatnik", 20000 },
                               MainCell { "kom_pit36_dochod_po_odliczeniach_malzonek", 10000 },
                               MainCell { "kom_pit36_ulga_odsetkowa_pitd", 1000 },
                               MainCell { "kom_pit36_dodatkowa_obnizka_podatnik", 0 },
                               MainCell { "kom_pit36_dodatkowa_obnizka_malzonek", 0 },
                               MainCell { "kom_pit36_wydatki_meszkaniowe_do_odliczenia_w_roku_podatkowym", 500 },
                               MainCell { "kom_pit36_dochod_zw_podatnik", 500 },
                               MainCell { "kom_pit36_dochod_zw_malzonek", 0 },
                               MainCell { "kom_pit36_doch_1_suma_dochod", 20000 },
                               MainCell { "kom_pit36_doch_2_suma_dochod", 10000 },
                               MainCell { "kom_pit36_dochod_dzieci_podatnik", 0 },
                               MainCell { "kom_pit36_dochod_dzieci_malzonek", 0 },
                               MainCell { "kom_pit36_odliczenia_czescb_pito_podatnik", 1000 },
                               MainCell { "kom_pit36_odliczenia_czescb_pito_malzonek", 0 },
                               MainCell { "kom_pit36_podatek", 3000 },
                               MainCell { "kom_pit36_ub_zdr", 1000 },
                               MainCell { "kom_pit36_ub_zdr_malz", 500 } })
        report->FindCell(QLatin1String(c.name))->SetValueAsFloat(c.value);
    return report;
}

struct Return {
    CalcSet set;
    int index = -1;

    explicit Return(std::unique_ptr<TQvrReport> main) { index = set.store.Forms().AddReport(std::move(main)); }
    TQvrReport& main() const { return *set.store.Forms().GetForm(index); }
    TQvrReport& annex(TFormKind kind, int number = 0, std::uint8_t person = 1)
    {
        const int i = set.store.Forms().AddAnnex(index, kind, person, nullptr, number);
        EXPECT_GE(i, 0);
        return *main().Annexes()->GetItem(i);
    }
    void method(int chosen) { main().FindCell(QStringLiteral("kom_pit36_sposob_%1").arg(chosen))->SetValueAsBoolean(true); }
};

// PIT-36, taxpayer: the part B comes before the interest and the housing
// expenses, so 20,000 - 0 - 500 = 19,500 for the group, 6 % of (0 + 20,000)
// = 1,200 for the donations, which come first in the group: 18,300 is left
// for the IKZE. Spouse: 10,000 - 0 - 0 = 10,000.
TEST(UnderPit36, DeductionsFromIncomeOfEachColumn)
{
    Return r(pit36());
    TQvrReport& o = r.annex(FormKind::PITO);
    TypeAmounts(o, { { kom_pitO_darowizny_art26_podatnik, 1500 }, { kom_pitO_IKZE_malzonek, 12000 },
                     { kom_pitO_IKZE_podatnik, 20000 } });
    EXPECT_EQ(val(o, kom_pitO_darowizny_art26_podatnik), 1200);
    EXPECT_EQ(val(o, kom_pitO_IKZE_podatnik), 18300);
    EXPECT_EQ(val(o, kom_pitO_IKZE_malzonek), 10000);
}

// A person's deductions spread over two annexes share the person's limits:
// the second annex gets what the first leaves of the group (19,500 - 1,000
// - 15,000 = 3,500) and of the donations (1,200 - 1,000 = 200).
TEST(UnderPit36, DeductionsFromIncomeSharedByTheAnnexes)
{
    Return r(pit36());
    TQvrReport& first = r.annex(FormKind::PITO, 0);
    TQvrReport& second = r.annex(FormKind::PITO, 1);
    TypeAmounts(first, { { kom_pitO_darowizny_art26_podatnik, 1000 }, { kom_pitO_IKZE_podatnik, 15000 } });
    TypeAmounts(second, { { kom_pitO_darowizny_art26_podatnik, 1000 }, { kom_pitO_IKZE_podatnik, 15000 } });
    EXPECT_EQ(val(second, kom_pitO_darowizny_art26_podatnik), 200);
    EXPECT_EQ(val(second, kom_pitO_IKZE_podatnik), 3300);
    EXPECT_EQ(val(first, kom_pitO_razem_od_dochodu_podatnik) + val(second, kom_pitO_razem_od_dochodu_podatnik), 19500);
}

// The return takes the taxpayer's column of every PIT/O off the taxpayer's
// income, whichever person's annex it stands on: the spouse's annex comes
// after the taxpayer's and gets what it leaves of the 19,500 (4,500 of its
// 15,000).
TEST(UnderPit36, DeductionsFromIncomeSharedByBothPersonsAnnexes)
{
    Return r(pit36());
    TQvrReport& own = r.annex(FormKind::PITO, 0, 1);
    TQvrReport& spouse = r.annex(FormKind::PITO, 0, 2);
    TypeAmount(spouse, kom_pitO_IKZE_podatnik, 15000);
    TypeAmount(own, kom_pitO_IKZE_podatnik, 15000);
    EXPECT_EQ(val(own, kom_pitO_IKZE_podatnik), 15000);
    EXPECT_EQ(val(spouse, kom_pitO_IKZE_podatnik), 4500);
}

// The deductions from tax too: the tax less both health contributions
// (3,000 - 1,000 - 500 = 1,500), as the return takes them off, is all the
// annexes together may deduct, individually as jointly.
TEST(UnderPit36, DeductionsFromTaxSharedByTheAnnexes)
{
    for (const auto& [method, limit] : { std::pair { 1, 1500.0 }, { 2, 1500.0 } }) {
        Return r(pit36());
        r.method(method);
        TQvrReport& first = r.annex(FormKind::PITO, 0);
        TQvrReport& second = r.annex(FormKind::PITO, 1);
        TypeAmount(first, kom_pitO_ulga_art27_podatnik, 1200);
        TypeAmount(second, kom_pitO_ulga_art27_podatnik, 1200);
        EXPECT_EQ(val(first, kom_pitO_ulga_art27_podatnik), 1200) << method;
        EXPECT_EQ(val(second, kom_pitO_ulga_art27_podatnik), limit - 1200) << method;
    }
}

// Individually (method 1) the taxpayer's column is served first and a
// filled spouse's column gets what it leaves of the tax less both health
// contributions (3,000 - 1,000 - 500 = 1,500): the return, which takes both
// columns off its tax, never deducts more than the tax it has.
TEST(UnderPit36, DeductionsFromTaxIndividually)
{
    Return r(pit36());
    r.method(1);
    TQvrReport& o = r.annex(FormKind::PITO);
    TypeAmounts(o, { { kom_pitO_uczniowie_podatnik, 1000 }, { kom_pitO_uczniowie_malzonek, 1000 } });
    EXPECT_EQ(val(o, kom_pitO_rzaem_od_podatku_podatnik), 1000);
    EXPECT_EQ(val(o, kom_pitO_rzaem_od_podatku_malzonek), 500);
}

// Jointly (method 2) both columns share the tax less both health
// contributions (3,000 - 1,000 - 500), the taxpayer's first.
TEST(UnderPit36, DeductionsFromTaxJointly)
{
    Return r(pit36());
    r.method(2);
    TQvrReport& o = r.annex(FormKind::PITO);
    TypeAmounts(o, { { kom_pitO_uczniowie_podatnik, 1000 }, { kom_pitO_uczniowie_malzonek, 1000 } });
    EXPECT_EQ(val(o, kom_pitO_uczniowie_podatnik), 1000);
    EXPECT_EQ(val(o, kom_pitO_uczniowie_malzonek), 500);
}

// The interest comes before the housing expenses: 20,000 + 10,000 - 1,000
// - 0 - 0 - 500 - 0 = 28,500 for it.
TEST(UnderPit36, InterestAgainstTheIncomeLeft)
{
    Return r(pit36());
    TQvrReport& d = r.annex(FormKind::PITD);
    TypeAmount(d, kom_pitD_kwota_odsetek, 40000);
    EXPECT_EQ(val(d, kom_pitD_kwota_odsetek), 28500);
}

// A PIT-37 of 40,000 pay less 1,335 of costs: 38,665 * 0.18 - 556.02 =
// 6,403.68, less 1,893.17 of health insurance leaves 4,510.51. Two PIT/O
// annexes each claiming 5,000 of art. 27 relief deduct 4,510.51 together:
// the tax due is 0 and only the 3,000 withheld come back.
TEST(UnderPit37, TwoAnnexesDeductAtMostTheTax)
{
    using namespace cells::PIT37;
    CalcSet set;
    TQvrReport& pit = set.addPit37();
    set.tickFilingMethod(1);
    TypeAmounts(pit, { { kom_pit37_doch_przych_praca, 40000 }, { kom_pit37_doch_koszt_praca, 1335 },
                       { kom_pit37_doch_zaliczka_praca, 3000 }, { kom_pit37_ub_zdr, 1893.17 } });
    TQvrReport& first = set.addAnnex(FormKind::PITO, 1, 0);
    TQvrReport& second = set.addAnnex(FormKind::PITO, 1, 1);
    TypeAmount(first, kom_pitO_ulga_art27_podatnik, 5000);
    TypeAmount(second, kom_pitO_ulga_art27_podatnik, 5000);
    EXPECT_NEAR(set.val(kom_pit37_odliczenia_czescc_pito_podatnik), 4510.51, 0.001);
    EXPECT_EQ(val(second, kom_pitO_ulga_art27_podatnik), 0);
    EXPECT_EQ(set.val(kom_pit37_podatek_nalezny), 0);
    EXPECT_EQ(set.val(kom_pit37_do_zaplaty), 0);
    EXPECT_EQ(set.val(kom_pit37_nadplata), 3000);
}

// Pay of 51,335 less 1,335 of costs leaves 50,000. The interest comes
// before the housing expenses whichever is typed first: 45,000 of interest
// fit, and of the 30,000 of housing expenses 5,000 are deducted this year
// and 25,000 wait for the next.
TEST(UnderPit37, InterestBeforeHousingWhateverIsTypedFirst)
{
    using namespace cells::PIT37;
    for (const bool housingFirst : { false, true }) {
        CalcSet set;
        TQvrReport& pit = set.addPit37();
        set.tickFilingMethod(1);
        TypeAmounts(pit, { { kom_pit37_doch_przych_praca, 51335 }, { kom_pit37_doch_koszt_praca, 1335 } });
        TQvrReport& d = set.addAnnex(FormKind::PITD);
        const TypedAmounts interest = { { kom_pitD_kwota_odsetek, 45000 } };
        const TypedAmounts housing = { { kom_pitD_prawa_nabyte_kwota1, 30000 } };
        TypeAmounts(d, housingFirst ? housing : interest);
        TypeAmounts(d, housingFirst ? interest : housing);
        EXPECT_EQ(set.val(kom_pit37_ulga_odsetkowa_pitd), 45000) << housingFirst;
        EXPECT_EQ(set.val(kom_pit37_wydatki_mieszkoaniowe_do_odliczenia_w_roku_podatkowym), 5000) << housingFirst;
        EXPECT_EQ(set.val(kom_pit37_wydatki_mieszkaniowe_do_odliczenia_w_latach_nastepnych), 25000) << housingFirst;
        EXPECT_EQ(set.val(kom_pit37_dochod_po_odliczeniach), 0) << housingFirst;
    }
}

} // namespace
