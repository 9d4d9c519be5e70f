/*
 * Computes the PIT/DS annex. Three branches run alone give income as revenue minus costs. Three
 * branches run in a partnership give the whole income and the taxpayer's part by share. The
 * revenue and costs of all six add into totals, which become a single income or loss. LoadData
 * takes the identity from the main return, and CalcData also records the annex count.
 */
#include "QvrCalcDataPITDS_U.h"

#include "AnnexIdentity_U.h"
#include "CalcHelpers_U.h"
#include "Cells_PITDS.h"

ZEN_REGISTER_CALC_CLASS(FormKind::PITDS, TQvrCalcDataPITDS);

namespace {

using namespace cells::PITDS;

// Refers to the shared PitDsIdentity cell set instead of a local table.
const TAnnexIdentityCells& Identity = PitDsIdentity;

struct TOwnBranch {
    cells::TCellName Revenue, Costs, Income;
};

constexpr TOwnBranch OwnBranches[] = {
    { kom_pitDS_przychod_dspr_sam_1, kom_pitDS_koszt_dspr_sam_1, kom_pitDS_dochodstrata_dspr_sam_1 },
    { kom_pitDS_przychod_dspr_sam_2, kom_pitDS_koszt_dspr_sam_2, kom_pitDS_dochodstrata_dspr_sam_2 },
    { kom_pitDS_przychod_dspr_sam_3, kom_pitDS_koszt_dspr_sam_3, kom_pitDS_dochodstrata_dspr_sam_3 },
};

struct TSharedBranch {
    cells::TCellName Share, Revenue, RevenueOwn, Costs, CostsOwn, Income, IncomeOwn;
};

constexpr TSharedBranch SharedBranches[] = {
    { kom_pitDS_udzial_dspr_spo_1, kom_pitDS_przychod_l_dspr_spo_1, kom_pitDS_przychod_p_dspr_spo_1,
      kom_pitDS_koszt_l_dspr_spo_1, kom_pitDS_koszt_p_dspr_spo_1, kom_pitDS_dochodstrata_l_dspr_spo_1,
      kom_pitDS_dochodstrata_p_dspr_spo_1 },
    { kom_pitDS_udzial_dspr_spo_2, kom_pitDS_przychod_l_dspr_spo_2, kom_pitDS_przychod_p_dspr_spo_2,
      kom_pitDS_koszt_l_dspr_spo_2, kom_pitDS_koszt_p_dspr_spo_2, kom_pitDS_dochodstrata_l_dspr_spo_2,
      kom_pitDS_dochodstrata_p_dspr_spo_2 },
    { kom_pitDS_udzial_dspr_spo_3, kom_pitDS_przychod_l_dspr_spo_3, kom_pitDS_przychod_p_dspr_spo_3,
      kom_pitDS_koszt_l_dspr_spo_3, kom_pitDS_koszt_p_dspr_spo_3, kom_pitDS_dochodstrata_l_dspr_spo_3,
      kom_pitDS_dochodstrata_p_dspr_spo_3 },
};

} // namespace

void TQvrCalcDataPITDS::CalcData(TQvrReport& report, TQvrCustomCell* cell)
{
    TQvrCalcDataBaza::CalcData(report, cell);
    const TCalcForm f(report);
    auto v = [&](const QString& name) { return f.Val(name); };

    f.SetInt(kom_pitDS_ile_zalocznikow, CountOwnKind(report));

    // Only revenue and costs are summed; the total income or loss comes from their difference, not
    // from the row incomes.
    double revenue = 0, costs = 0;
    for (const TOwnBranch& b : OwnBranches) {
        // May be negative, and is not added into any total.
        f.Set(b.Income, v(b.Revenue) - v(b.Costs));
        revenue += v(b.Revenue);
        costs += v(b.Costs);
    }
    for (const TSharedBranch& b : SharedBranches) {
        // The share is a percentage, so 50 gives half. Unlike PIT/B, no written part overrides it.
        const double share = v(b.Share) / 100;
        f.Set(b.RevenueOwn, share * v(b.Revenue));
        f.Set(b.CostsOwn, share * v(b.Costs));
        f.Set(b.Income, v(b.Revenue) - v(b.Costs));
        // Reads back the two parts set just above.
        f.Set(b.IncomeOwn, v(b.RevenueOwn) - v(b.CostsOwn));
        revenue += v(b.RevenueOwn);
        costs += v(b.CostsOwn);
    }
    f.Set(kom_pitDS_przych_lacznie, revenue);
    f.Set(kom_pitDS_koszt_lacznie, costs);
    const double totalRevenue = v(kom_pitDS_przych_lacznie);
    const double totalCosts = v(kom_pitDS_koszt_lacznie);
    // Example: revenue 10000 and costs 12000 give income 0 and loss 2000; equal totals give 0 in
    // both.
    f.Set(kom_pitDS_dochod_lacznie, totalCosts > totalRevenue ? 0 : totalRevenue - totalCosts);
    f.Set(kom_pitDS_strata_lacznie, totalCosts > totalRevenue ? totalCosts - totalRevenue : 0);
}

void TQvrCalcDataPITDS::LoadData(TQvrReport& report)
{
    TQvrCalcDataBaza::LoadData(report);
    FillIdentityFromMainReturn(report, Identity);
}
