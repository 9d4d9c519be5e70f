/*
 * Computes the PIT/M annex in two sections of the same shape, OneParent and BothParents. In each
 * section a pension row and three costed rows are settled into totals. Half of the second
 * section's income and advance is then added to the first section's to give the annex's income and
 * advance. LoadData fills the identity by NIP or PESEL.
 */
#include "QvrCalcDataPITM_U.h"

#include "AnnexIdentity_U.h"
#include "CalcHelpers_U.h"
#include "Cells_PITM.h"

ZEN_REGISTER_CALC_CLASS(FormKind::PITM, TQvrCalcDataPITM);

namespace {

using namespace cells::PITM;

// Identity cells in the order of TAnnexIdentityCells' members.
constexpr TAnnexIdentityCells Identity = { kom_pitM_rok, kom_pitM_NIP_PESEL_podatnik, kom_pitM_nazwisko_podatnik,
                                           kom_pitM_imie_podatnik, kom_pitM_data_ur_podatnik };

// A source of income with costs: rental, property rights, other sources.
struct TCostedRow {
    // Revenue, Costs and Advance are read; Income and Loss are written.
    cells::TCellName Revenue, Costs, Income, Loss, Advance;
};

struct TSection {
    cells::TCellName PensionRevenue, PensionIncome, PensionAdvance;
    TCostedRow Costed[3];
    cells::TCellName TotalRevenue, TotalCosts, TotalIncome, TotalAdvance;
};

constexpr TSection OneParent = {
    kom_pitM_renty_przychod, kom_pitM_renty_dochod, kom_pitM_renty_zaliczka,
    { { kom_pitM_najem_przychod, kom_pitM_najem_koszt, kom_pitM_najem_dochod, kom_pitM_najem_strata, kom_pitM_najem_zaliczka },
      { kom_pitM_prawa_przychod, kom_pitM_prawa_koszt, kom_pitM_prawa_dochod, kom_pitM_prawa_strata, kom_pitM_prawa_zaliczka },
      { kom_pitM_inne_przychod, kom_pitM_inne_koszt, kom_pitM_inne_dochod, kom_pitM_inne_strata, kom_pitM_inne_zaliczka } },
    kom_pitM_suma_przychod, kom_pitM_suma_koszt, kom_pitM_suma_dochod, kom_pitM_suma_zaliczka,
};

constexpr TSection BothParents = {
    kom_pitM_renty_przychod_2, kom_pitM_renty_dochod_2, kom_pitM_renty_zaliczka_2,
    { { kom_pitM_najem_przychod_2, kom_pitM_najem_koszt_2, kom_pitM_najem_dochod_2, kom_pitM_najem_strata_2,
        kom_pitM_najem_zaliczka_2 },
      { kom_pitM_prawa_przychod_2, kom_pitM_prawa_koszt_2, kom_pitM_prawa_dochod_2, kom_pitM_prawa_strata_2,
        kom_pitM_prawa_zaliczka_2 },
      { kom_pitM_inne_przychod_2, kom_pitM_inne_koszt_2, kom_pitM_inne_dochod_2, kom_pitM_inne_strata_2,
        kom_pitM_inne_zaliczka_2 } },
    kom_pitM_suma_przychod_2, kom_pitM_suma_koszt_2, kom_pitM_suma_dochod_2, kom_pitM_suma_zaliczka_2,
};

// Income and loss of each source and the section's totals. A loss of one
// source does not lower the income of another.
void settle(const TCalcForm& f, const TSection& s)
{
    auto v = [&](const QString& name) { return f.Val(name); };
    // The pension income equals its revenue, with no costs.
    f.Set(s.PensionIncome, v(s.PensionRevenue));
    // The totals start from the pension row.
    double revenue = v(s.PensionRevenue), costs = 0, income = v(s.PensionIncome), advance = v(s.PensionAdvance);
    for (const TCostedRow& row : s.Costed) {
        const double difference = v(row.Revenue) - v(row.Costs);
        // In each row, only one of income and loss is above 0.
        f.Set(row.Income, Max0(difference));
        f.Set(row.Loss, Max0(-difference));
        revenue += v(row.Revenue);
        costs += v(row.Costs);
        // Only row incomes of 0 or more are summed. Example: rental of 10000 against 12000 gives
        // loss 2000 and income 0, and rights of 5000 against 1000 give 4000. The total income is
        // 4000 plus the pension; the 2000 loss is not subtracted.
        income += v(row.Income);
        advance += v(row.Advance);
    }
    f.Set(s.TotalRevenue, revenue);
    f.Set(s.TotalCosts, costs);
    f.Set(s.TotalIncome, income);
    f.Set(s.TotalAdvance, advance);
}

} // namespace

void TQvrCalcDataPITM::CalcData(TQvrReport& report, TQvrCustomCell* cell)
{
    TQvrCalcDataBaza::CalcData(report, cell);
    const TCalcForm f(report);
    // The two sections are independent, but both must be settled before the halves below read
    // their totals.
    settle(f, OneParent);
    settle(f, BothParents);
    // Each parent takes half of what belongs to both; the advance half is
    // rounded to whole zloty by its cell.
    f.Set(kom_pitM_suma_dochod_2_pol, f.Val(kom_pitM_suma_dochod_2) / 2);
    f.Set(kom_pitM_suma_zaliczka_2_pol, f.Val(kom_pitM_suma_zaliczka_2) / 2);
    // Example: own income 6000 and shared income 9000 give 6000 + 4500 = 10500.
    f.Set(kom_pitM_dochod, f.Val(kom_pitM_suma_dochod) + f.Val(kom_pitM_suma_dochod_2_pol));
    f.Set(kom_pitM_zaliczka, f.Val(kom_pitM_suma_zaliczka) + f.Val(kom_pitM_suma_zaliczka_2_pol));
}

void TQvrCalcDataPITM::LoadData(TQvrReport& report)
{
    TQvrCalcDataBaza::LoadData(report);
    FillNipOrPeselIdentity(report, Identity);
}
