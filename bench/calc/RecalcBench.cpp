// One recalculation of a fully filled PIT-37 with a PIT/O and a PIT/D after a
// single typed cell, as the form editor triggers it on every change; with
// 1, 5 and 10 PIT/O also with the program's database behind the set.
#include "CalcSet.h"
#include "Cells_PIT37.h"
#include "Cells_PITD.h"
#include "Cells_PITO.h"
#include "PitOSeries_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "TestServices.h"
#include "dmBazaDanych_U.h"
#include "BenchDatabase.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace cells::PIT37;
using namespace cells::PITD;
using namespace cells::PITO;
using namespace zen::test;

namespace {

// The set as it stands after the user has filled it, without a tax year.
struct FilledSet : CalcSet {
    FilledSet() : CalcSet({ .taxYear = std::nullopt })
    {
        options.oppRodzajKRS = QStringLiteral("wiele");
        TQvrReport& pit = addPit37();
        TypeFilledPit37(pit, FilledSpouse::PayAdvanceAndContributions);
        pit.FindCell(kom_pit37_sposob_1)->SetValueAsBoolean(false);
        TypeTick(pit, kom_pit37_sposob_2);
        pit.FindCell(kom_pit37_krs)->SetValueAsString(QStringLiteral("0000270809"));

        TQvrReport& o = addAnnex(FormKind::PITO);
        TQvrReport& d = addAnnex(FormKind::PITD);
        for (const cells::TCellName& name : { kom_pitO_internet_podatnik, kom_pitO_IKZE_podatnik, kom_pitO_darowizny_art26_podatnik,
                                              kom_pitO_rehabilitacja_malzonek, kom_pitO_internet_malzonek })
            TypeAmount(o, name, 700);
        for (int n = 1; n <= 6; ++n) {
            const TChildCells& child = Children[size_t(n - 1)];
            o.FindCell(child.Pesel)->SetValueAsString(QStringLiteral("1021011234%1").arg(n));
            TypeTick(o, child.Parents[0].WholeYear);
        }
        TypeAmount(d, kom_pitD_oszczednosci_kwota, 2000);
        TypeAmount(d, kom_pitD_odliczenie_podatku_podatnik_pit36_37, 2000);
    }
};

void BM_RecalculateAfterOneCell(benchmark::State& state)
{
    FilledSet set;
    TQvrReport& pit = set.pit37();
    TQvrCustomCell* cell = pit.FindCell(kom_pit37_doch_przych_praca);
    double value = 84000;
    for (auto _ : state) {
        value = value == 84000 ? 84100 : 84000;
        cell->SetValueAsFloat(value);
        pit.Calculate(cell);
        benchmark::DoNotOptimize(pit.FindCell(kom_pit37_podatek_nalezny)->GetValueAsFloat());
    }
    state.SetLabel("PIT-37 with PIT/O and PIT/D");
}
BENCHMARK(BM_RecalculateAfterOneCell)->Unit(benchmark::kMicrosecond);

void BM_RecalculateAfterAnnexCell(benchmark::State& state)
{
    FilledSet set;
    TQvrReport& o = *set.pit37().Annexes()->GetItem(0);
    TQvrCustomCell* cell = o.FindCell(kom_pitO_IKZE_podatnik);
    double value = 700;
    for (auto _ : state) {
        value = value == 700 ? 800 : 700;
        cell->SetValueAsFloat(value);
        o.Calculate(cell);
    }
}
BENCHMARK(BM_RecalculateAfterAnnexCell)->Unit(benchmark::kMicrosecond);

// The same change of the PIT-37 with 1, 5 or 10 PIT/O annexes, each with
// reliefs and six children (target: under 1 ms for any of them).
struct SetWithPitOAnnexes : CalcSet {
    explicit SetWithPitOAnnexes(int annexes) : CalcSet({ .taxYear = std::nullopt }) { fill(annexes); }
    SetWithPitOAnnexes(TestServices& services, int annexes) : CalcSet(services, { .taxYear = std::nullopt })
    {
        fill(annexes);
    }
    void fill(int annexes)
    {
        TQvrReport& pit = addPit37();
        TypeFilledPit37(pit, FilledSpouse::PayAdvanceAndContributions);
        for (int a = 0; a < annexes; ++a) {
            TQvrReport& o = addAnnex(FormKind::PITO, 1, a);
            TypeAmount(o, kom_pitO_internet_podatnik, 300);
            TypeAmount(o, kom_pitO_IKZE_podatnik, 200);
            for (int n = 1; n <= 6; ++n) {
                const TChildCells& child = Children[size_t(n - 1)];
                o.FindCell(child.Pesel)->SetValueAsString(QStringLiteral("1021011%1%2").arg(a, 2, 10, QLatin1Char('0')).arg(n, 2, 10, QLatin1Char('0')));
                TypeTick(o, child.Parents[0].WholeYear);
            }
        }
    }
};

void BM_RecalculateWithPitOAnnexes(benchmark::State& state)
{
    SetWithPitOAnnexes set(int(state.range(0)));
    TQvrReport& pit = set.pit37();
    TQvrCustomCell* cell = pit.FindCell(kom_pit37_doch_przych_praca);
    double value = 84000;
    for (auto _ : state) {
        value = value == 84000 ? 84100 : 84000;
        cell->SetValueAsFloat(value);
        pit.Calculate(cell);
        benchmark::DoNotOptimize(pit.FindCell(kom_pit37_podatek_nalezny)->GetValueAsFloat());
    }
    state.SetLabel(QStringLiteral("PIT-37 with %1 PIT/O").arg(state.range(0)).toStdString());
}
BENCHMARK(BM_RecalculateWithPitOAnnexes)->Arg(1)->Arg(5)->Arg(10)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// The same with the program's database behind the set, as in the program:
// each PIT/O looks up the countries of its donees in the dictionary (the
// benchmark above, without a database, is the reference).
void BM_RecalculateWithPitOAnnexesAndDatabase(benchmark::State& state)
{
    QTemporaryDir folder;
    std::unique_ptr<TdmBazaDanych> db = zen::bench::OpenDatabaseCopy(folder.path());
    if (!db) {
        state.SkipWithError("the database did not open");
        return;
    }
    TestServices services(db.get());
    SetWithPitOAnnexes set(services, int(state.range(0)));
    TQvrReport& pit = set.pit37();
    TQvrCustomCell* cell = pit.FindCell(kom_pit37_doch_przych_praca);
    double value = 84000;
    for (auto _ : state) {
        value = value == 84000 ? 84100 : 84000;
        cell->SetValueAsFloat(value);
        pit.Calculate(cell);
        benchmark::DoNotOptimize(pit.FindCell(kom_pit37_podatek_nalezny)->GetValueAsFloat());
    }
    state.SetLabel(QStringLiteral("PIT-37 with %1 PIT/O, database").arg(state.range(0)).toStdString());
}
BENCHMARK(BM_RecalculateWithPitOAnnexesAndDatabase)->Arg(1)->Arg(5)->Arg(10)->Unit(benchmark::kMicrosecond);

} // namespace
