// Building and storing PIT-37 e-declarations with a PIT/O annex, one new row
// per taxpayer, as the bulk creation of returns does (target: under 5 ms and
// under 30 kB a row). The return is the golden test's saved
// set on the program's templates.
#include "BenchRuns.h"
#include "CalcSet.h"
#include "Cells_PIT37.h"
#include "EDeklaracjeFabryka_U.h"
#include "EDeklaracjeMagazyn_U.h"
#include "EDeklaracjeRaporty_U.h"
#include "KreatorDane_U.h"
#include "PitO_XML_U.h"
#include "QvrReport.h"
#include "TestServices.h"
#include "dmBazaDanych_U.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <optional>

using namespace cells::PIT37;
using zen::test::CalcSet;
using zen::test::OpenGoldenSet;
using zen::test::TestServices;

namespace {

void BM_CreatePit37WithPitO(benchmark::State& state)
{
    QTemporaryDir dir;
    TdmBazaDanych db(dir.path());
    db.CreateDatabase();
    db.SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
    db.Open();
    QSqlQuery(db.Database()).exec(QStringLiteral("INSERT INTO SLOW_US (NAZWA, ODSUN, NACZELNIK, EDEKL_NAZWA, EDEKL_NUMER) "
                                                 "VALUES ('URZĄD SKARBOWY WARSZAWA-MOKOTÓW', 0, '', 'US', '1433')"));
    TestServices services(&db);
    CalcSet set(services);
    OpenGoldenSet(set);
    TQvrReport* report = &set.pit37();
    QStringList results;
    qint64 n = 0;
    // Argument 1: in one batch, as the bulk creation writes; 0: each row
    // committed by itself, as a single creation writes.
    std::optional<TEDeklaracjeMagazyn::TBatch> batch;
    if (state.range(0) == 1)
        batch.emplace(db.Database());
    for (auto _ : state) {
        // A new taxpayer each time, so every document becomes a new row.
        const QString pesel = QStringLiteral("8001%1").arg(n++, 7, 10, QLatin1Char('0'));
        report->FindCell(kom_pit37_NIP_PESEL_podatnik)->SetValueAsString(pesel);
        set.store.GetGlobalNode()->SetString(QStringLiteral("pod_PESEL_NIP"), pesel);
        CreateEDeklaracja(report, &set.store, &results);
    }
    batch.reset();
    if (results.count(QStringLiteral("ADD")) != results.size())
        state.SkipWithError("a document was not added");
    // What a row keeps, in UTF-8 as the database holds it.
    QSqlQuery size(db.Database());
    size.exec(QStringLiteral("SELECT AVG(LENGTH(CAST(TRESC_PODPISANA AS BLOB)) + LENGTH(CAST(DANE AS BLOB)) "
                             "+ LENGTH(CAST(DANE_ZAL AS BLOB))) FROM E_DEKLARACJA"));
    if (size.next())
        state.counters["row_kB"] = size.value(0).toDouble() / 1000;
}
BENCHMARK(BM_CreatePit37WithPitO)->Arg(0)->Arg(1)->Iterations(zen::bench::Iterations(300))->Unit(benchmark::kMillisecond);

// The parts of one creation, to see where the time goes.

// The PIT/O document alone (the builder's own work on the annex).
void BM_PitODocumentOnly(benchmark::State& state)
{
    CalcSet set;
    OpenGoldenSet(set);
    TQvrReport* annex = set.pit37().Annexes()->GetItem(0);
    for (auto _ : state) {
        zen::xml::XmlDocument doc = zen::xml::XmlDocument::create(QStringLiteral("Zalaczniki"));
        for (const char* p : { "etd", "zo3x" })
            doc.root().declareNamespace(QString::fromLatin1(p),
                                        EDeklaracjaNamespace(set.services.services.TemplateRepositoryAddress(),
                                                             QString::fromLatin1(p)));
        auto builder = MakeBuilder<TPit_O_XML>(annex, &set.store, doc.root());
        builder->Build();
        benchmark::DoNotOptimize(doc.toUtf8(true));
    }
}
BENCHMARK(BM_PitODocumentOnly)->Iterations(zen::bench::Iterations(1000))->Unit(benchmark::kMillisecond);

// The filled reports' texts kept beside the document.
void BM_ReportTextsOnly(benchmark::State& state)
{
    CalcSet set;
    OpenGoldenSet(set);
    TQvrReport& report = set.pit37();
    for (auto _ : state) {
        benchmark::DoNotOptimize(StoredReportText(report));
        benchmark::DoNotOptimize(StoredReportText(*report.Annexes()->GetItem(0)));
    }
}
BENCHMARK(BM_ReportTextsOnly)->Iterations(zen::bench::Iterations(200))->Unit(benchmark::kMillisecond);

// The same texts of reports written for the first time (a form read and
// kept once, as a single creation from a form just opened does): the
// engine's own property lists are made at the first write, and the check
// that lets later writes skip unchanged objects starts with the second.
void BM_ReportTextsFirstWrite(benchmark::State& state)
{
    CalcSet set;
    OpenGoldenSet(set);
    TQvrReport& filled = set.pit37();
    TQvrReport& filledAnnex = *filled.Annexes()->GetItem(0);
    const QString mainText = filled.SaveScript();
    const QString annexText = filledAnnex.SaveScript();
    for (auto _ : state) {
        state.PauseTiming();
        auto main = std::make_unique<TQvrReport>();
        auto annex = std::make_unique<TQvrReport>();
        main->SetScript(mainText);
        main->TemplateCode = filled.TemplateCode;
        annex->SetScript(annexText);
        annex->TemplateCode = filledAnnex.TemplateCode;
        state.ResumeTiming();
        benchmark::DoNotOptimize(StoredReportText(*main));
        benchmark::DoNotOptimize(StoredReportText(*annex));
        state.PauseTiming();
        main.reset();
        annex.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReportTextsFirstWrite)->Iterations(zen::bench::Iterations(100))->Unit(benchmark::kMillisecond);

// For reference: the whole report texts, as rows kept them before.
void BM_WholeReportTexts(benchmark::State& state)
{
    CalcSet set;
    OpenGoldenSet(set);
    TQvrReport& report = set.pit37();
    for (auto _ : state) {
        benchmark::DoNotOptimize(report.SaveScript());
        benchmark::DoNotOptimize(report.Annexes()->GetItem(0)->SaveScript());
    }
}
BENCHMARK(BM_WholeReportTexts)->Iterations(zen::bench::Iterations(200))->Unit(benchmark::kMillisecond);

// Appending one row with texts of the real size (the database's work).
void BM_StoreRowOnly(benchmark::State& state)
{
    QTemporaryDir dir;
    TdmBazaDanych db(dir.path());
    db.CreateDatabase();
    db.SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
    db.Open();
    CalcSet set;
    OpenGoldenSet(set);
    TEDeklaracjaDocumentColumns columns;
    columns.FormName = QStringLiteral("PIT-37");
    columns.Document = QString(8000, QLatin1Char('x'));
    columns.Report = StoredReportText(set.pit37());
    columns.Annexes = StoredReportText(*set.pit37().Annexes()->GetItem(0));
    TEDeklaracjeMagazyn store(db.Database());
    qint64 n = 0;
    for (auto _ : state) {
        TEDeklaracjaKey key;
        key.PeselNip = QStringLiteral("8001%1").arg(n++, 7, 10, QLatin1Char('0'));
        key.FormName = columns.FormName;
        TEDeklaracjaPersonColumns person;
        person.PeselNip = key.PeselNip;
        benchmark::DoNotOptimize(store.Store(key, person, false, columns, true));
    }
}
BENCHMARK(BM_StoreRowOnly)->Iterations(zen::bench::Iterations(200))->Unit(benchmark::kMillisecond);

} // namespace
