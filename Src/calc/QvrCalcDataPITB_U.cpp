/*
 * Computes the PIT/B annex. Each of the two activities gets its income as revenue minus costs.
 * Each of the three partnerships gets its whole income and the taxpayer's part. All of these add
 * into the annex's revenue and costs and into a single income or loss. LoadData fills the identity
 * with FillNipIdentity, and CalcData also records how many annexes of this kind the report holds.
 */
#include "QvrCalcDataPITB_U.h"

#include "AnnexIdentity_U.h"
#include "CalcHelpers_U.h"
#include "Cells_PITB.h"

ZEN_REGISTER_CALC_CLASS(FormKind::PITB, TQvrCalcDataPITB);

namespace {

using namespace cells::PITB;

// The three cells of one activity row; only Income is written.
struct TActivityCells {
    cells::TCellName Revenue, Costs, Income;
};

constexpr TActivityCells Activities[] = {
    { kom_pitB_dzial_1_przychod, kom_pitB_dzial_1_koszt, kom_pitB_dzial_1_dochod },
    { kom_pitB_dzial_2_przychod, kom_pitB_dzial_2_koszt, kom_pitB_dzial_2_dochod },
};

struct TPartnershipCells {
    cells::TCellName Share;
    // RevenueOwnWritten and CostsOwnWritten are only read; the Own cells are the ones written.
    cells::TCellName Revenue, RevenueOwn, RevenueOwnWritten;
    cells::TCellName Costs, CostsOwn, CostsOwnWritten;
    cells::TCellName Income, IncomeOwn;
};

constexpr TPartnershipCells Partnerships[] = {
    { kom_pitB_spolka_1_udzial, kom_pitB_spolka_1_przychod, kom_pitB_spolka_1_przychod_podatnik,
      kom_pitB_spolka_1_przychod_podatnik_POMOC, kom_pitB_spolka_1_koszt, kom_pitB_spolka_1_koszt_podatnik,
      kom_pitB_spolka_1_koszt_podatnik_POMOC, kom_pitB_spolka_1_dochod, kom_pitB_spolka_1_dochod_podatnik },
    { kom_pitB_spolka_2_udzial, kom_pitB_spolka_2_przychod, kom_pitB_spolka_2_przychod_podatnik,
      kom_pitB_spolka_2_przychod_podatnik_POMOC, kom_pitB_spolka_2_koszt, kom_pitB_spolka_2_koszt_podatnik,
      kom_pitB_spolka_2_koszt_podatnik_POMOC, kom_pitB_spolka_2_dochod, kom_pitB_spolka_2_dochod_podatnik },
    { kom_pitB_spolka_3_udzial, kom_pitB_spolka_3_przychod, kom_pitB_spolka_3_przychod_podatnik,
      kom_pitB_spolka_3_przychod_podatnik_POMOC, kom_pitB_spolka_3_koszt, kom_pitB_spolka_3_koszt_podatnik,
      kom_pitB_spolka_3_koszt_podatnik_POMOC, kom_pitB_spolka_3_dochod, kom_pitB_spolka_3_dochod_podatnik },
};

constexpr TAnnexIdentityCells Identity = { kom_pitB_rok, kom_pitB_NIP_podatnik, kom_pitB_nazwisko_podatnik,
                                           kom_pitB_imie_podatnik, kom_pitB_data_ur_podatnik };

} // namespace

void TQvrCalcDataPITB::CalcData(TQvrReport& report, TQvrCustomCell* cell)
{
    TQvrCalcDataBaza::CalcData(report, cell);
    const TCalcForm f(report);
    auto v = [&](const QString& name) { return f.Val(name); };

    f.SetInt(kom_pitB_ile_zalacznikow, CountOwnKind(report));

    // Income is not held at 0 per source: a negative row income lowers the total, unlike PIT/M.
    double revenue = 0, costs = 0, income = 0;
    for (const TActivityCells& a : Activities) {
        f.Set(a.Income, v(a.Revenue) - v(a.Costs));
        revenue += v(a.Revenue);
        costs += v(a.Costs);
        // Reads back the income written just above.
        income += v(a.Income);
    }
    for (const TPartnershipCells& p : Partnerships) {
        // The wizard's business step may have written the taxpayer's part of
        // revenue and costs; otherwise the share gives it.
        const double share = v(p.Share) / 100;
        // A written part above 0 is used; 0 or a negative value falls back to the share. Example:
        // share 25 and revenue 80000, with nothing written, give 20000.
        f.Set(p.RevenueOwn, v(p.RevenueOwnWritten) > 0 ? v(p.RevenueOwnWritten) : share * v(p.Revenue));
        f.Set(p.CostsOwn, v(p.CostsOwnWritten) > 0 ? v(p.CostsOwnWritten) : share * v(p.Costs));
        f.Set(p.Income, v(p.Revenue) - v(p.Costs));
        // Built from the Own cells set just above, so it reflects a written part when there is
        // one.
        f.Set(p.IncomeOwn, v(p.RevenueOwn) - v(p.CostsOwn));
        revenue += v(p.RevenueOwn);
        costs += v(p.CostsOwn);
        income += v(p.IncomeOwn);
    }
    f.Set(kom_pitB_przychod, revenue);
    f.Set(kom_pitB_koszt, costs);
    // Only one of income and loss is above 0. Example: activities at -5000 and a partnership part
    // at 3000 give -2000, so income 0 and loss 2000.
    f.Set(kom_pitB_dochod, Max0(income));
    f.Set(kom_pitB_strata, Max0(-income));
}

void TQvrCalcDataPITB::LoadData(TQvrReport& report)
{
    TQvrCalcDataBaza::LoadData(report);
    FillNipIdentity(report, Identity);
}
