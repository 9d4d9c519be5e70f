// Next on a step of a PIT-37 set in the wizard host: from the PIT-11 card
// the user leaves (its values saved, the re-planning check, the next card
// shown with its transfer into the PIT-37 and the recalculation of the set)
// to the navigation tree rebuilt. The set holds a PIT-37 with a PIT/O and two
// PIT-11 cards with amounts; Back (not timed) returns to the first card.
#include "BenchRuns.h"
#include "TorvanCombo.h"
#include "WizardFixture.h"

#include <benchmark/benchmark.h>

using namespace wizardtest;

namespace {

void BM_NextOnAPit11Card(benchmark::State& state)
{
    WizardFixture f;
    f.startWizard(1, 2);
    f.steps().Next();
    const int pit37 = f.set().Forms().IndexOfForm(FormKind::PIT37, 1);
    f.set().Forms().AddAnnex(pit37, FormKind::PITO, 1, f.host.get(), 0);
    for (int card = 0; card < 2; ++card) {
        auto* c = f.current<teststeps::TfmKreatorKrok_Pit11>();
        c->revenue->SetValue(52000 + card * 1000);
        c->advance->SetValue(4100);
        c->social->SetValue(7000);
        f.steps().Next();
    }
    f.steps().GoToStep(2);
    for (auto _ : state) {
        f.steps().Next();
        state.PauseTiming();
        f.steps().Back();
        state.ResumeTiming();
    }
    state.SetLabel("target < 50 ms");
}
BENCHMARK(BM_NextOnAPit11Card)->Unit(benchmark::kMillisecond)->MinTime(zen::bench::MinTime(2.0));

} // namespace
