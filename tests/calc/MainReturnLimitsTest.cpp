// PIT/O and PIT/D under a PIT-36: the limits the return sets for its
// annexes. The program carries no template of the return yet, so it is a
// small stand-in form holding the cells the limits read, with no calculation
// of its own: the amounts the test puts there stay. (The limits under a
// PIT-28 are tested on its real template with the PIT-28 calculation.)
#include "CalcSet.h"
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

// A main return of the kind with a money cell per amount and, given their
// prefix, the four filing-method boxes, unticked.
std::unique_ptr<TQvrReport> standInReturn(TFormKind kind, const QString& methodPrefix, std::initializer_list<MainCell> cells)
{
    QStringList amounts;
    for (const MainCell& c : cells)
        amounts << QLatin1String(c.name);
    QStringList boxes;
    for (int m = 1; m <= 4 && !methodPrefix.isEmpty(); ++m)
        boxes << methodPrefix + QString::number(m);
    auto report = zen::test::StandInForm(kind, amounts, boxes);
    for (const MainCell& c : cells)
        report->FindCell(QLatin1String(c.name))->SetValueAsFloat(c.value);
    return report;
}

double val(TQvrReport& r, const QString& name) { return r.FindCell(name)->GetValueAsFloat(); }

// Incomes after deductions of 20,000 and 10,000; 1,000 of interest relief,
// 500 of housing expenses and 500 of the taxpayer's exempt income come off
// both columns' limits where the formulas take them.
std::unique_ptr<TQvrReport> pit36()
{
    return standInReturn(FormKind::PIT36, QStringLiteral("kom_pit36_sposob_"),
                         { { "kom_pit36_dochod_po_odliczeniach_podatnik", 20000 },
                           { "kom_pit36_dochod_po_odliczeniach_malzonek", 10000 },
                           { "kom_pit36_ulga_odsetkowa_pitd", 1000 },
                           { "kom_pit36_dodatkowa_obnizka_podatnik", 0 },
                           { "kom_pit36_dodatkowa_obnizka_malzonek", 0 },
                           { "kom_pit36_wydatki_meszkaniowe_do_odliczenia_w_roku_podatkowym", 500 },
                           { "kom_pit36_dochod_zw_podatnik", 500 },
                           { "kom_pit36_dochod_zw_malzonek", 0 },
                           { "kom_pit36_doch_1_suma_dochod", 20000 },
                           { "kom_pit36_doch_2_suma_dochod", 10000 },
                           { "kom_pit36_dochod_dzieci_podatnik", 0 },
                           { "kom_pit36_dochod_dzieci_malzonek", 0 },
                           { "kom_pit36_odliczenia_czescb_pito_podatnik", 1000 },
                           { "kom_pit36_odliczenia_czescb_pito_malzonek", 0 },
                           { "kom_pit36_podatek", 3000 },
                           { "kom_pit36_ub_zdr", 1000 },
                           { "kom_pit36_ub_zdr_malz", 500 } });
}

struct Return {
    CalcSet set;
    int index = -1;

    explicit Return(std::unique_ptr<TQvrReport> main) { index = set.store.Forms().AddReport(std::move(main)); }
    TQvrReport& main() const { return *set.store.Forms().GetForm(index); }
    TQvrReport& annex(TFormKind kind, int number = 0)
    {
        const int i = set.store.Forms().AddAnnex(index, kind, 1, nullptr, number);
        EXPECT_GE(i, 0);
        return *main().Annexes()->GetItem(i);
    }
    void method(int chosen) { main().FindCell(QStringLiteral("kom_pit36_sposob_%1").arg(chosen))->SetValueAsBoolean(true); }
};

// PIT-36, taxpayer: 20,000 - 1,000 - 0 - 500 - 500 = 18,000 for the group,
// 6 % of (0 + 20,000) = 1,200 for the donations, which come first in the
// group: 16,800 is left for the IKZE. Spouse: 10,000 - 1,000 - 0 - 500 - 0 =
// 8,500.
TEST(UnderPit36, DeductionsFromIncomeOfEachColumn)
{
    Return r(pit36());
    TQvrReport& o = r.annex(FormKind::PITO);
    TypeAmounts(o, { { kom_pitO_darowizny_art26_podatnik, 1500 }, { kom_pitO_IKZE_malzonek, 9000 },
                     { kom_pitO_IKZE_podatnik, 20000 } });
    EXPECT_EQ(val(o, kom_pitO_darowizny_art26_podatnik), 1200);
    EXPECT_EQ(val(o, kom_pitO_IKZE_podatnik), 16800);
    EXPECT_EQ(val(o, kom_pitO_IKZE_malzonek), 8500);
}

// Individually (method 1) the taxpayer's deductions from tax are held to the
// tax less the taxpayer's health contribution (3,000 - 1,000); the spouse's
// are not capped, but still summed.
TEST(UnderPit36, DeductionsFromTaxIndividually)
{
    Return r(pit36());
    r.method(1);
    TQvrReport& o = r.annex(FormKind::PITO);
    TypeAmounts(o, { { kom_pitO_uczniowie_podatnik, 2500 }, { kom_pitO_uczniowie_malzonek, 2500 } });
    EXPECT_EQ(val(o, kom_pitO_rzaem_od_podatku_podatnik), 2000);
    EXPECT_EQ(val(o, kom_pitO_rzaem_od_podatku_malzonek), 2500);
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

// 20,000 + 10,000 - 1,000 - 0 - 0 - 0 - 500 - 500 - 0 = 28,000 for the interest.
TEST(UnderPit36, InterestAgainstTheIncomeLeft)
{
    Return r(pit36());
    TQvrReport& d = r.annex(FormKind::PITD);
    TypeAmount(d, kom_pitD_kwota_odsetek, 40000);
    EXPECT_EQ(val(d, kom_pitD_kwota_odsetek), 28000);
}

} // namespace
