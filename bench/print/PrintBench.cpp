// A PIT-37 with its PIT/O written to a PDF file as the PDF export commands
// do it (copies of the forms, their pages prepared, every page drawn into the
// file), and the two halves of it. Target: the whole export under 300 ms.
#include "Cells_PIT37.h"
#include "Cells_PITO.h"
#include "DeklaracjeLista_U.h"
#include "DrukExportPDF_U.h"
#include "DrukZadanie_U.h"
#include "KreatorDane_U.h"
#include "QvrReport.h"
#include "TestServices.h"
#include "Typing.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Fills one PIT-37 with a PIT/O annex and times three things over it: the whole PDF export,
// building the print job's copies and prepared pages alone, and drawing pages already prepared
// into the file alone. Set() builds that form at its first call. If a benchmark makes that call
// inside its timed loop, that one iteration also pays for filling the set. Each PDF benchmark
// writes to the same path in a temporary folder on every iteration.
struct FilledSet {
    zen::test::TestServices services;
    TKreatorDane store{ services.services };
    TQvrReport* pit = nullptr;

    FilledSet()
    {
        store.SetMethod(TFillMethod::ActiveDeclarations);
        TKreatorDaneNode& g = *store.GetGlobalNode();
        g.SetInt(QStringLiteral("rok_deklaracyjny"), 2017);
        g.SetString(QStringLiteral("pod_Imie1"), QStringLiteral("Jan"));
        g.SetString(QStringLiteral("pod_Nazwisko"), QStringLiteral("Kowalski"));
        g.SetString(QStringLiteral("pod_PESEL_NIP"), QStringLiteral("80010112345"));
        g.SetString(QStringLiteral("urzad_skarbowy"), QStringLiteral("URZĄD SKARBOWY WARSZAWA-MOKOTÓW"));
        // AddForm returns the form's index. The same index finds the form and hangs the annex on
        // it below.
        const int index = store.Forms().AddForm(FormKind::PIT37, 1, nullptr);
        pit = store.Forms().GetForm(index);
        // The form's data is loaded before any amount is typed into its cells.
        pit->LoadData();
        using namespace cells::PIT37;
        for (const auto& [name, value] : { std::pair{ kom_pit37_doch_przych_praca, 84000.0 },
                                           { kom_pit37_doch_koszt_praca, 1335.0 },
                                           { kom_pit37_doch_zaliczka_praca, 9000.0 },
                                           { kom_pit37_ub_spol, 7000.0 }, { kom_pit37_ub_zdr, 1200.0 } })
            zen::test::TypeAmount(*pit, name, value);
        const int annex = store.Forms().AddAnnex(index, FormKind::PITO, 1, nullptr, 0);
        zen::test::TypeAmount(*pit->Annexes()->GetItem(annex), cells::PITO::kom_pitO_internet_podatnik, 760);
        // Runs after every amount, the annex's included, is typed, so the calculated cells take
        // all of them into account.
        pit->Calculate(nullptr);
    }
};

FilledSet& Set()
{
    // A function-local static, built once at its first call and then shared by every benchmark in
    // this file.
    static FilledSet set;
    return set;
}

void BM_PdfOfPit37WithPitO(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("PIT-37.pdf"));
    for (auto _ : state) {
        TDrukZadanie job;
        // Only the whole export sets this hook, so neither of the two halves below includes its
        // work.
        job.AfterReportHook = ShowDeclarationName;
        job.AddFormWithAnnexes(*Set().pit);
        if (!ExportPrintJobToPdf(job, file))
            state.SkipWithError("the PDF file was not written");
    }
}
BENCHMARK(BM_PdfOfPit37WithPitO)->Unit(benchmark::kMillisecond);

// The copies and their prepared pages alone.
void BM_PrintJobOfPit37WithPitO(benchmark::State& state)
{
    for (auto _ : state) {
        TDrukZadanie job;
        job.AddFormWithAnnexes(*Set().pit);
        job.Build(false);
        benchmark::DoNotOptimize(job.Pages().Count());
    }
}
BENCHMARK(BM_PrintJobOfPit37WithPitO)->Unit(benchmark::kMillisecond);

// Drawing the prepared pages into the file alone.
void BM_PdfOfPreparedPages(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("PIT-37.pdf"));
    // The job is built once, before the loop, so each iteration times only the drawing into the
    // file.
    TDrukZadanie job;
    job.AddFormWithAnnexes(*Set().pit);
    job.Build(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(ExportReportToPdf(job.Pages(), file, job.OutputDrawing(), job.Title()));
}
BENCHMARK(BM_PdfOfPreparedPages)->Unit(benchmark::kMillisecond);

} // namespace
