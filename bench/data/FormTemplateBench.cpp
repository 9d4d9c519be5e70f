// A form made from its template, as the form list makes every form of a set
// (an opened PIT-37 with 5 PIT/O makes six): the PIT-37, PIT/O and PIT-36
// templates. Beside each, the same text read as a whole report text (a
// filled report read back, which is parsed every time), and the parse of the
// text alone.
#include "BenchRuns.h"
#include "DeklaracjeLista_U.h"
#include "FormKinds_U.h"
#include "QvrReport.h"
#include "TemplateResources.h"
#include "XmlDom.h"

#include <benchmark/benchmark.h>

namespace {

void formFromTemplate(benchmark::State& state, TFormKind kind)
{
    for (auto _ : state) {
        TQvrReport report;
        if (!TDeklaracjeLista::LoadTemplate(report, kind)) {
            state.SkipWithError("the template did not load");
            return;
        }
        benchmark::DoNotOptimize(report.EngineReport());
    }
    state.SetLabel(FormDisplayNames[kind].toStdString());
}

void wholeReportText(benchmark::State& state, TFormKind kind)
{
    const QString text = QString::fromUtf8(zen::templates::templateXml(FormTemplateCodes[kind]));
    for (auto _ : state) {
        TQvrReport report;
        report.SetScript(text);
        benchmark::DoNotOptimize(report.EngineReport());
    }
    state.SetLabel(FormDisplayNames[kind].toStdString() + " (reference: whole text read)");
}

void parseOnly(benchmark::State& state, TFormKind kind)
{
    const QByteArray text = zen::templates::templateXml(FormTemplateCodes[kind]);
    for (auto _ : state)
        benchmark::DoNotOptimize(zen::xml::XmlDocument::parse(text, nullptr, false).isNull());
    state.SetLabel(FormDisplayNames[kind].toStdString() + " (reference: parse alone)");
}

void BM_FormFromTemplate_PIT37(benchmark::State& s) { formFromTemplate(s, FormKind::PIT37); }
void BM_FormFromTemplate_PITO(benchmark::State& s) { formFromTemplate(s, FormKind::PITO); }
void BM_FormFromTemplate_PIT36(benchmark::State& s) { formFromTemplate(s, FormKind::PIT36); }
void BM_WholeReportText_PITO(benchmark::State& s) { wholeReportText(s, FormKind::PITO); }
void BM_ParseOnly_PITO(benchmark::State& s) { parseOnly(s, FormKind::PITO); }

BENCHMARK(BM_FormFromTemplate_PIT37)->Unit(benchmark::kMillisecond)->MinTime(zen::bench::MinTime(0.5));
BENCHMARK(BM_FormFromTemplate_PITO)->Unit(benchmark::kMillisecond)->MinTime(zen::bench::MinTime(0.5));
BENCHMARK(BM_FormFromTemplate_PIT36)->Unit(benchmark::kMillisecond)->MinTime(zen::bench::MinTime(0.5));
BENCHMARK(BM_WholeReportText_PITO)->Unit(benchmark::kMillisecond)->MinTime(zen::bench::MinTime(0.5));
BENCHMARK(BM_ParseOnly_PITO)->Unit(benchmark::kMillisecond)->MinTime(zen::bench::MinTime(0.5));

} // namespace
