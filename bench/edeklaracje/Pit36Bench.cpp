// Building and storing the largest PIT-36 e-declaration: a joint return with
// every cell filled and every annex kind it carries, two PIT/B and two
// PIT/ZG among them, one new row per taxpayer (target: under 5 ms CPU).
// The templates' shapes are read before the timing, as a running program
// has them after its first document.
#include "BenchRuns.h"
#include "Cells_PIT36.h"
#include "EDeklaracjeFabryka_U.h"
#include "EDeklaracjeMagazyn_U.h"
#include "EDeklaracjeRaporty_U.h"
#include "FullForms.h"
#include "KreatorDane_U.h"
#include "QvrReport.h"
#include "TestServices.h"
#include "dmBazaDanych_U.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <optional>

using namespace zen::test;

namespace {

void BM_CreateLargestPit36(benchmark::State& state)
{
    QTemporaryDir dir;
    TdmBazaDanych db(dir.path());
    db.CreateDatabase();
    db.SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
    db.Open();
    QSqlQuery(db.Database()).exec(QStringLiteral("INSERT INTO SLOW_US (NAZWA, ODSUN, NACZELNIK, EDEKL_NAZWA, EDEKL_NUMER) "
                                                 "VALUES ('URZĄD SKARBOWY WARSZAWA-MOKOTÓW', 0, '', 'US', '1433')"));
    TestServices services(&db);
    TKreatorDane data(services.services);
    std::unique_ptr<TQvrReport> main = LargestPit36();
    // Argument 1: in one batch, as the bulk creation writes; 0: each row
    // committed by itself, as a single creation writes.
    std::optional<TEDeklaracjeMagazyn::TBatch> batch;
    if (state.range(0) == 1)
        batch.emplace(db.Database());
    QStringList results;
    // One document made before: the program reads each template's shape
    // once per run, not once per document.
    CreateEDeklaracja(main.get(), &data, &results);
    results.clear();
    qint64 n = 0;
    for (auto _ : state) {
        // A new taxpayer each time, so every document becomes a new row.
        const QString pesel = QStringLiteral("8001%1").arg(n++, 7, 10, QLatin1Char('0'));
        main->FindCell(cells::PIT36::kom_pit36_NIP_PESEL_podatnik)->SetValueAsString(pesel);
        data.GetGlobalNode()->SetString(QStringLiteral("pod_PESEL_NIP"), pesel);
        CreateEDeklaracja(main.get(), &data, &results);
    }
    batch.reset();
    if (results.count(QStringLiteral("ADD")) != results.size() || results.isEmpty())
        state.SkipWithError("a document was not added");
    QSqlQuery size(db.Database());
    size.exec(QStringLiteral("SELECT AVG(LENGTH(CAST(TRESC_PODPISANA AS BLOB))) FROM E_DEKLARACJA"));
    if (size.next())
        state.counters["document_kB"] = size.value(0).toDouble() / 1000;
}
BENCHMARK(BM_CreateLargestPit36)->Arg(0)->Arg(1)->Iterations(zen::bench::Iterations(200))->Unit(benchmark::kMillisecond);

// The parts of one creation, to see where the time goes: the filled
// reports' texts kept beside the document (the main form and its annexes).
void BM_LargestPit36ReportTexts(benchmark::State& state)
{
    std::unique_ptr<TQvrReport> main = LargestPit36();
    benchmark::DoNotOptimize(StoredReportText(*main));
    qint64 n = 0;
    for (auto _ : state) {
        main->FindCell(cells::PIT36::kom_pit36_NIP_PESEL_podatnik)
            ->SetValueAsString(QStringLiteral("8001%1").arg(n++, 7, 10, QLatin1Char('0')));
        benchmark::DoNotOptimize(StoredReportText(*main));
        for (int i = 0; i < main->Annexes()->Count(); ++i)
            benchmark::DoNotOptimize(StoredReportText(*main->Annexes()->GetItem(i)));
    }
}
BENCHMARK(BM_LargestPit36ReportTexts)->Iterations(zen::bench::Iterations(200))->Unit(benchmark::kMillisecond);

} // namespace
