// One recalculation of a fully filled PIT-37 with a PIT/O and a PIT/D after a
// single typed cell, as the form editor triggers it on every change.
#include "Cells_PIT37.h"
#include "Cells_PITD.h"
#include "Cells_PITO.h"
#include "DeklaracjeLista_U.h"
#include "KreatorDane_U.h"
#include "PitOSeries_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "TestServices.h"

#include <benchmark/benchmark.h>

using namespace cells::PIT37;
using namespace cells::PITD;
using namespace cells::PITO;

namespace {

void type(TQvrReport& r, const QString& name, double value)
{
    TQvrCustomCell* c = r.FindCell(name);
    c->SetValueAsFloat(value);
    r.Calculate(c);
}

void tick(TQvrReport& r, const QString& name)
{
    TQvrCustomCell* c = r.FindCell(name);
    c->SetValueAsBoolean(true);
    r.Calculate(c);
}

struct FilledSet {
    zen::test::TestServices services;
    TKreatorDane store{services.services};
    TQvrReport* pit = nullptr;

    FilledSet()
    {
        services.options.oppRodzajKRS = QStringLiteral("wiele");
        store.SetMethod(2);
        TDeklaracjeLista& forms = store.Forms();
        const int index = forms.AddForm(FormKind::PIT37, 1, nullptr);
        pit = forms.GetForm(index);
        pit->LoadData();
        for (const auto& [name, value] : { std::pair { kom_pit37_doch_przych_praca, 84000.0 },
                                           { kom_pit37_doch_koszt_praca, 1335.0 }, { kom_pit37_doch_zaliczka_praca, 9000.0 },
                                           { kom_pit37_doch_przych_emerytury, 12000.0 }, { kom_pit37_doch_zaliczka_emerytury, 900.0 },
                                           { kom_pit37_doch_przych_dzielo, 10000.0 }, { kom_pit37_doch_koszt_dzielo, 2000.0 },
                                           { kom_pit37_doch_przych_prawa, 8000.0 }, { kom_pit37_doch_koszt_prawa, 4000.0 },
                                           { kom_pit37_doch_przych_inne, 1500.0 }, { kom_pit37_doch_przych_praca_malz, 30000.0 },
                                           { kom_pit37_doch_koszt_praca_malz, 1335.0 }, { kom_pit37_doch_zaliczka_praca_malz, 2500.0 },
                                           { kom_pit37_ub_spol, 11516.0 }, { kom_pit37_ub_spol_malz, 4113.0 },
                                           { kom_pit37_ub_zdr, 5600.0 }, { kom_pit37_ub_zdr_malz, 2000.0 },
                                           { kom_pit37_skladki_na_ub_sp_i_zdr, 17116.0 } })
            type(*pit, name, value);
        pit->FindCell(kom_pit37_sposob_1)->SetValueAsBoolean(false);
        tick(*pit, kom_pit37_sposob_2);
        pit->FindCell(kom_pit37_krs)->SetValueAsString(QStringLiteral("0000270809"));

        forms.AddAnnex(index, FormKind::PITO, 1, nullptr, 0);
        forms.AddAnnex(index, FormKind::PITD, 1, nullptr, 0);
        TQvrReport& o = *pit->Annexes()->GetItem(0);
        TQvrReport& d = *pit->Annexes()->GetItem(1);
        for (const cells::TCellName& name : { kom_pitO_internet_podatnik, kom_pitO_IKZE_podatnik, kom_pitO_darowizny_art26_podatnik,
                                  kom_pitO_rehabilitacja_malzonek, kom_pitO_internet_malzonek })
            type(o, name, 700);
        for (int n = 1; n <= 6; ++n) {
            const TChildCells& child = Children[size_t(n - 1)];
            o.FindCell(child.Pesel)->SetValueAsString(QStringLiteral("1021011234%1").arg(n));
            tick(o, child.Parents[0].WholeYear);
        }
        type(d, kom_pitD_oszczednosci_kwota, 2000);
        type(d, kom_pitD_odliczenie_podatku_podatnik_pit36_37, 2000);
    }
};

void BM_RecalculateAfterOneCell(benchmark::State& state)
{
    FilledSet set;
    TQvrCustomCell* cell = set.pit->FindCell(kom_pit37_doch_przych_praca);
    double value = 84000;
    for (auto _ : state) {
        value = value == 84000 ? 84100 : 84000;
        cell->SetValueAsFloat(value);
        set.pit->Calculate(cell);
        benchmark::DoNotOptimize(set.pit->FindCell(kom_pit37_podatek_nalezny)->GetValueAsFloat());
    }
    state.SetLabel("PIT-37 with PIT/O and PIT/D");
}
BENCHMARK(BM_RecalculateAfterOneCell)->Unit(benchmark::kMicrosecond);

void BM_RecalculateAfterAnnexCell(benchmark::State& state)
{
    FilledSet set;
    TQvrReport& o = *set.pit->Annexes()->GetItem(0);
    TQvrCustomCell* cell = o.FindCell(kom_pitO_IKZE_podatnik);
    double value = 700;
    for (auto _ : state) {
        value = value == 700 ? 800 : 700;
        cell->SetValueAsFloat(value);
        o.Calculate(cell);
    }
}
BENCHMARK(BM_RecalculateAfterAnnexCell)->Unit(benchmark::kMicrosecond);

} // namespace
