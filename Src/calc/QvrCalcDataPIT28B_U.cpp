/*
 * Registers the PIT-28B calculator. Two static tables drive CalcData: rateCells() holds, for each
 * of six rates, both partnerships' revenue and share cells, ordinary and determined by the tax
 * authority, plus the annex totals; partnerships() holds each partnership's share, revenue total
 * and the person's revenue. CalcData counts the return's PIT-28B annexes, computes the person's
 * shares rate by rate for each partnership, and then sums the two partnerships per rate. LoadData
 * writes the year and the owner header.
 */
#include "QvrCalcDataPIT28B_U.h"

#include "CalcHelpers_U.h"
#include "Cells_PIT28B.h"
#include "KreatorDane_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"

#include <array>

ZEN_REGISTER_CALC_CLASS(FormKind::PIT28B, TQvrCalcDataPIT28B);

namespace {

using namespace cells::PIT28B;

// The cells of one rate: the partnerships' revenue and the person's shares
// of it, ordinary and determined by the tax authority, and the annex totals.
struct RateCells {
    // Index n of each array is partnership n+1 and lines up with partnerships()[n].
    std::array<QString, 2> revenue, revenueArt17, share, shareArt17;
    QString total, totalArt17;
};

// Built once on the first call and then shared; the six entries follow the rate suffixes in the
// cell names, from _3 up to _20.
const std::array<RateCells, 6>& rateCells()
{
    static const std::array<RateCells, 6> table = { {
        { { kom_pit28B_spolka_1_przychod_3, kom_pit28B_spolka_2_przychod_3 },
          { kom_pit28B_spolka_1_przychod_art17_3, kom_pit28B_spolka_2_przychod_art17_3 },
          { kom_pit28B_przychod_udzial_3_sp1, kom_pit28B_przychod_udzial_3_sp2 },
          { kom_pit28B_przychod_udzial_3_art17_sp1, kom_pit28B_przychod_udzial_3_art17_sp2 },
          kom_pit28B_przychod_razem_3, kom_pit28B_przychod_razem_art17_3 },
        { { kom_pit28B_spolka_1_przychod_55, kom_pit28B_spolka_2_przychod_55 },
          { kom_pit28B_spolka_1_przychod_art17_55, kom_pit28B_spolka_2_przychod_art17_55 },
          { kom_pit28B_przychod_udzial_55_sp1, kom_pit28B_przychod_udzial_55_sp2 },
          { kom_pit28B_przychod_udzial_55_art17_sp1, kom_pit28B_przychod_udzial_55_art17_sp2 },
          kom_pit28B_przychod_razem_55, kom_pit28B_przychod_razem_art17_55 },
        { { kom_pit28B_spolka_1_przychod_85, kom_pit28B_spolka_2_przychod_85 },
          { kom_pit28B_spolka_1_przychod_art17_85, kom_pit28B_spolka_2_przychod_art17_85 },
          { kom_pit28B_przychod_udzial_85_sp1, kom_pit28B_przychod_udzial_85_sp2 },
          { kom_pit28B_przychod_udzial_85_art17_sp1, kom_pit28B_przychod_udzial_85_art17_sp2 },
          kom_pit28B_przychod_razem_85, kom_pit28B_przychod_razem_art17_85 },
        { { kom_pit28B_spolka_1_przychod_10, kom_pit28B_spolka_2_przychod_10 },
          { kom_pit28B_spolka_1_przychod_art17_10, kom_pit28B_spolka_2_przychod_art17_10 },
          { kom_pit28B_przychod_udzial_10_sp1, kom_pit28B_przychod_udzial_10_sp2 },
          { kom_pit28B_przychod_udzial_10_art17_sp1, kom_pit28B_przychod_udzial_10_art17_sp2 },
          kom_pit28B_przychod_razem_10, kom_pit28B_przychod_razem_art17_10 },
        { { kom_pit28B_spolka_1_przychod_17, kom_pit28B_spolka_2_przychod_17 },
          { kom_pit28B_spolka_1_przychod_art17_17, kom_pit28B_spolka_2_przychod_art17_17 },
          { kom_pit28B_przychod_udzial_17_sp1, kom_pit28B_przychod_udzial_17_sp2 },
          { kom_pit28B_przychod_udzial_17_art17_sp1, kom_pit28B_przychod_udzial_17_art17_sp2 },
          kom_pit28B_przychod_razem_17, kom_pit28B_przychod_razem_art17_17 },
        { { kom_pit28B_spolka_1_przychod_20, kom_pit28B_spolka_2_przychod_20 },
          { kom_pit28B_spolka_1_przychod_art17_20, kom_pit28B_spolka_2_przychod_art17_20 },
          { kom_pit28B_przychod_udzial_20_sp1, kom_pit28B_przychod_udzial_20_sp2 },
          { kom_pit28B_przychod_udzial_20_art17_sp1, kom_pit28B_przychod_udzial_20_art17_sp2 },
          kom_pit28B_przychod_razem_20, kom_pit28B_przychod_razem_art17_20 },
    } };
    return table;
}

// share is the percentage cell, revenue is the partnership's revenue over all rates, and
// personsRevenue is the person's part of that revenue.
struct PartnershipCells {
    QString share, revenue, personsRevenue;
};

// Entries 0 and 1 must match the [0] and [1] cells of every RateCells entry.
const std::array<PartnershipCells, 2>& partnerships()
{
    static const std::array<PartnershipCells, 2> table = { {
        { kom_pit28B_spolka_1_udzial, kom_pit28B_spolka_1_przychod, kom_pit28B_spolka_1_przychod_podatnika },
        { kom_pit28B_spolka_2_udzial, kom_pit28B_spolka_2_przychod, kom_pit28B_spolka_2_przychod_podatnika },
    } };
    return table;
}

} // namespace

void TQvrCalcDataPIT28B::CalcData(TQvrReport& report, TQvrCustomCell* cell)
{
    TQvrCalcDataBaza::CalcData(report, cell);
    const TCalcForm f(report);
    auto v = [&](const QString& name) { return f.Val(name); };
    auto set = [&](const QString& name, double value) { f.Set(name, value); };

    // Counted over the whole return, whoever's annex it is.
    const int filed = report.ParentReport
        ? report.ParentReport->Annexes()->CountByName(FormDisplayNames[FormKind::PIT28B], 0)
        : 0;
    // With no parent report the annex-count cell gets 0.
    f.SetInt(kom_pit28B_liczba_zal, filed);

    // The person's share, in per cent, of each partnership's revenue; the
    // share is taken as entered, above 100 too.
    for (size_t n = 0; n < partnerships().size(); ++n) {
        // The revenue cell is written once all six rates have been added up, and personsRevenue
        // then reads it back, so those two steps cannot swap places.
        const PartnershipCells& p = partnerships()[n];
        // The share is a percentage, hence the 0.01 factor: a share of 40 on a rate revenue of
        // 1000 gives 400.
        const double share = v(p.share);
        double revenue = 0;
        for (const RateCells& r : rateCells()) {
            set(r.share[n], share * v(r.revenue[n]) * 0.01);
            set(r.shareArt17[n], share * v(r.revenueArt17[n]) * 0.01);
            // The sum adds the revenue cells, not the shares, so it is the partnership's whole
            // revenue: 1000 ordinary at one rate and 500 at another give 1500.
            revenue += v(r.revenue[n]) + v(r.revenueArt17[n]);
        }
        set(p.revenue, revenue);
        set(p.personsRevenue, share * v(p.revenue) * 0.01);
    }
    // The totals run only after both partnerships are done, because each one adds the [0] and [1]
    // share cells written above: 400 + 150 gives 550.
    for (const RateCells& r : rateCells()) {
        set(r.total, v(r.share[0]) + v(r.share[1]));
        set(r.totalArt17, v(r.shareArt17[0]) + v(r.shareArt17[1]));
    }
}

void TQvrCalcDataPIT28B::LoadData(TQvrReport& report)
{
    TQvrCalcDataBaza::LoadData(report);
    TKreatorDane* store = CalcStore(report);
    // Without a calc store neither the year nor the header is filled.
    if (!store)
        return;
    TCalcForm(report).SetInt(kom_pit28B_rok, store->GetGlobalNode()->GetInt(QStringLiteral("rok_deklaracyjny")));
    // The annex asks for a NIP: a PESEL leaves the cell as it was.
    FillOwnerHeader(report, { kom_pit28B_nip_podatnik, kom_pit28B_nazwisko_podatnik, kom_pit28B_imie_podatnik,
                              kom_pit28B_data_ur_podatnik });
}
