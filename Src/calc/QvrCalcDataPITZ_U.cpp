#include "QvrCalcDataPITZ_U.h"

#include "AnnexIdentity_U.h"
#include "CalcHelpers_U.h"
#include "Cells_PITB.h"
#include "Cells_PITZ.h"
#include "QvrReport.h"

ZEN_REGISTER_CALC_CLASS(FormKind::PITZ, TQvrCalcDataPITZ);

namespace {

using namespace cells::PITZ;

constexpr TAnnexIdentityCells Identity = { kom_pitZ_rok, kom_pitZ_NIP_podatnik, kom_pitZ_nazwisko_podatnik,
                                           kom_pitZ_imie_podatnik, kom_pitZ_data_ur_podatnik };

struct TRowCells {
    cells::TCellName Revenue, Costs, Income, Loss;
};

// Revenue less costs as an income or a loss, never both.
void settle(const TCalcForm& f, const TRowCells& row)
{
    const double difference = f.Val(row.Revenue) - f.Val(row.Costs);
    f.Set(row.Income, Max0(difference));
    f.Set(row.Loss, Max0(-difference));
}

} // namespace

void TQvrCalcDataPITZ::CalcData(TQvrReport& report, TQvrCustomCell* cell)
{
    TQvrCalcDataBaza::CalcData(report, cell);
    const TCalcForm f(report);
    auto v = [&](const QString& name) { return f.Val(name); };

    // The totals of the person's PIT/B annexes stand in B.1 and C.1 alike.
    const cells::TCellName bookTotals[] = { cells::PITB::kom_pitB_przychod, cells::PITB::kom_pitB_koszt,
                                            cells::PITB::kom_pitB_dochod, cells::PITB::kom_pitB_strata };
    const cells::TCellName fromBooks[2][4] = {
        { kom_pitZ_przych_b1, kom_pitZ_koszt_b1, kom_pitZ_dochod_b1, kom_pitZ_strata_b1 },
        { kom_pitZ_przych_c1, kom_pitZ_koszt_c1, kom_pitZ_dochod_c1, kom_pitZ_strata_c1 },
    };
    for (int i = 0; i < 4; ++i) {
        const double sum = report.ParentReport
                               ? TCalcForm(*report.ParentReport).SumAnnexes(FormKind::PITB, bookTotals[i], report.Person)
                               : 0;
        for (const auto& row : fromBooks)
            f.Set(row[i], sum);
    }

    settle(f, { kom_pitZ_przych_b2, kom_pitZ_koszt_b2, kom_pitZ_dochod_b2, kom_pitZ_strata_b2 });
    settle(f, { kom_pitZ_przych_b3, kom_pitZ_koszt_b3, kom_pitZ_dochod_b3, kom_pitZ_strata_b3 });

    // B.4: the totals with the exempt income kept apart from the taxed one.
    f.Set(kom_pitZ_przych_b4, v(kom_pitZ_przych_b1));
    f.Set(kom_pitZ_koszt_b4, v(kom_pitZ_koszt_b1));
    f.Set(kom_pitZ_dochod_b4, v(kom_pitZ_dochod_b2));
    f.Set(kom_pitZ_dochod_zwoln_b4, v(kom_pitZ_dochod_b3));
    f.Set(kom_pitZ_strata_b4, v(kom_pitZ_strata_b2) + v(kom_pitZ_strata_b3));

    // C.2: a fifth of the income of the exempt year is added back, after the
    // loss of this year has absorbed what it can.
    const double addBack = v(kom_pitZ_kwota_zwolnienia_art44_ust7a);
    const double loss = v(kom_pitZ_strata_c1);
    f.Set(kom_pitZ_strata, Max0(loss - addBack));
    f.Set(kom_pitZ_dochod_dolicz, Max0(addBack - loss));
    f.Set(kom_pitZ_dochod, v(kom_pitZ_dochod_c1) + v(kom_pitZ_dochod_dolicz));

    f.Set(kom_pitZ_przych_lacznie, v(kom_pitZ_przych_c1));
    f.Set(kom_pitZ_koszt_lacznie, v(kom_pitZ_koszt_c1));
    f.Set(kom_pitZ_dochod_lacznie, v(kom_pitZ_dochod));
    f.Set(kom_pitZ_strata_lacznie, v(kom_pitZ_strata));
}

void TQvrCalcDataPITZ::LoadData(TQvrReport& report)
{
    TQvrCalcDataBaza::LoadData(report);
    FillNipIdentity(report, Identity);
}
