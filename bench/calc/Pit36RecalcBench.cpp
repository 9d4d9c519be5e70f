// One recalculation of a filled PIT-36 with a PIT/B, a PIT/ZG, a PIT/O and a
// PIT/D after a single typed cell, as the form editor triggers it on every
// change (target: under 2 ms).
#include "CalcSet.h"
#include "Cells_PIT36.h"
#include "Cells_PITB.h"
#include "Cells_PITD.h"
#include "Cells_PITO.h"
#include "Cells_PITZG.h"
#include "PitOSeries_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"

#include <benchmark/benchmark.h>

using namespace cells::PIT36;
using namespace zen::test;

namespace {

namespace B = cells::PITB;
namespace D = cells::PITD;
namespace O = cells::PITO;
namespace ZG = cells::PITZG;

// A joint return: the taxpayer's business and pay, the spouse's pay, foreign
// income, reliefs on a PIT/O with three children and interest on a PIT/D.
struct FilledPit36 : CalcSet {
    // Stays -1 until the constructor has added the PIT-36.
    int index = -1;

    FilledPit36() : CalcSet({ .taxYear = std::nullopt })
    {
        options.oppRodzajKRS = QStringLiteral("wiele");
        index = store.Forms().AddForm(FormKind::PIT36, 1, nullptr);
        TQvrReport& pit = main();
        // The form's data is loaded before any cell is typed into it.
        pit.LoadData();
        // The first choice is cleared before the second is ticked.
        pit.FindCell(kom_pit36_sposob_1)->SetValueAsBoolean(false);
        TypeTick(pit, kom_pit36_sposob_2);
        pit.FindCell(kom_pit36_krs)->SetValueAsString(QStringLiteral("0000270809"));
        TypeAmounts(pit, { { kom_pit36_doch_przych_praca, 48000 }, { kom_pit36_doch_koszt_praca, 1335 },
                           { kom_pit36_doch_zaliczka_praca, 4000 }, { kom_pit36_doch_przych_praca_malz, 36000 },
                           { kom_pit36_doch_koszt_praca_malz, 1335 }, { kom_pit36_doch_zaliczka_praca_malz, 2500 },
                           { kom_pit36_ub_spol, 9000 }, { kom_pit36_ub_zdr, 4000 }, { kom_pit36_ub_zdr_malz, 2500 },
                           { kom_pit36_doch_dzialanosc_zaliczka, 6000 }, { kom_pit36_suma_wp_zaliczek, 12500 } });

        TypeAmounts(annex(FormKind::PITB), { { B::kom_pitB_dzial_1_przychod, 150000 }, { B::kom_pitB_dzial_1_koszt, 90000 },
                                             { B::kom_pitB_przychod, 150000 }, { B::kom_pitB_koszt, 90000 },
                                             { B::kom_pitB_dochod, 60000 } });
        TypeAmounts(annex(FormKind::PITZG), { { ZG::kom_pitZG_pozarolnicza_art27_ust9, 12000 },
                                              { ZG::kom_pitZG_pozarolnicza_podatek, 1500 },
                                              { ZG::kom_pitZG_razem_art27_ust9, 12000 },
                                              { ZG::kom_pitZG_razem_podatek, 1500 } });
        // The PIT/O is kept in a reference because every call of annex adds another annex of that
        // kind.
        TQvrReport& o = annex(FormKind::PITO);
        TypeAmounts(o, { { O::kom_pitO_IKZE_podatnik, 4000 }, { O::kom_pitO_internet_podatnik, 760 },
                         { O::kom_pitO_rehabilitacja_malzonek, 2280 }, { O::kom_pitO_darowizny_art26_podatnik, 500 } });
        for (int n = 1; n <= 3; ++n) {
            const O::TChildCells& child = O::Children[size_t(n - 1)];
            // Each child gets its own identifier by appending n to a common prefix, and the first
            // parent's whole-year box is ticked.
            o.FindCell(child.Pesel)->SetValueAsString(QStringLiteral("1021011234%1").arg(n));
            TypeTick(o, child.Parents[0].WholeYear);
        }
        TypeAmount(annex(FormKind::PITD), D::kom_pitD_kwota_odsetek, 3000);
    }
    TQvrReport& main() const { return *store.Forms().GetForm(index); }
    TQvrReport& annex(TFormKind kind)
    {
        // AddAnnex adds the annex to the form at index and returns its position among the main
        // form's annexes, which GetItem resolves.
        return *main().Annexes()->GetItem(store.Forms().AddAnnex(index, kind, 1, nullptr, 0));
    }
};

void BM_Pit36RecalculateAfterOneCell(benchmark::State& state)
{
    FilledPit36 set;
    TQvrReport& pit = set.main();
    // The cell is looked up once, so the timed loop holds only the store and the recalculation.
    TQvrCustomCell* cell = pit.FindCell(kom_pit36_doch_przych_praca);
    double value = 48000;
    for (auto _ : state) {
        // Alternating between two values makes every iteration store a value different from the
        // one before.
        value = value == 48000 ? 48100 : 48000;
        cell->SetValueAsFloat(value);
        pit.Calculate(cell);
        // Reading the tax due keeps the result of the recalculation from being optimised away.
        benchmark::DoNotOptimize(pit.FindCell(kom_pit36_podatek_nalezny)->GetValueAsFloat());
    }
    state.SetLabel("PIT-36 with PIT/B, PIT/ZG, PIT/O and PIT/D");
}
BENCHMARK(BM_Pit36RecalculateAfterOneCell)->Unit(benchmark::kMicrosecond);

} // namespace
