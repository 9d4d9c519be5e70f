// Building and storing PIT-37 e-declarations with a PIT/O annex, one new row
// per taxpayer, as the bulk creation of returns does (target: under 5 ms each).
// The return is the golden test's saved set on the program's templates.
#include "Cells_PIT37.h"
#include "EDeklaracjeFabryka_U.h"
#include "EDeklaracjeMagazyn_U.h"
#include "PitO_XML_U.h"
#include "TestServices.h"
#include "KreatorDane_U.h"
#include "dmBazaDanych_U.h"

#include "DeklaracjeLista_U.h"
#include "QvrReport.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace cells::PIT37;

namespace {

// The form and its set, made once, over the given services.
struct TReturn {
    explicit TReturn(zen::test::TestServices& services) : data(services.services)
    {
        services.options.oppRodzajKRS = QStringLiteral("wiele");
        QFile f(QStringLiteral(ZEN_SOURCE_DIR_FALLBACK "/tests/edeklaracje/golden/pit37_pito_set.xml"));
        f.open(QIODevice::ReadOnly);
        data.LoadFromText(QString::fromUtf8(f.readAll()));
        services.openSet.MarkEveryFormInitialised();
        const int index = data.Forms().AddForm(FormKind::PIT37, 1, nullptr);
        report = data.Forms().GetForm(index);
        report->LoadData();
        data.Forms().AddAnnex(index, FormKind::PITO, 1, nullptr, 0);
    }

    TKreatorDane data;
    TQvrReport* report = nullptr;
};

void BM_CreatePit37WithPitO(benchmark::State& state)
{
    QTemporaryDir dir;
    TdmBazaDanych db(dir.path());
    db.CreateDatabase();
    db.SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
    db.Open();
    QSqlQuery(db.Database()).exec(QStringLiteral("INSERT INTO SLOW_US (NAZWA, ODSUN, NACZELNIK, EDEKL_NAZWA, EDEKL_NUMER) "
                                                 "VALUES ('URZĄD SKARBOWY WARSZAWA-MOKOTÓW', 0, '', 'US', '1433')"));
    zen::test::TestServices services(&db);
    TReturn r(services);
    QStringList results;
    qint64 n = 0;
    for (auto _ : state) {
        // A new taxpayer each time, so every document becomes a new row.
        const QString pesel = QStringLiteral("8001%1").arg(n++, 7, 10, QLatin1Char('0'));
        r.report->FindCell(kom_pit37_NIP_PESEL_podatnik)->SetValueAsString(pesel);
        r.data.GetGlobalNode()->SetString(QStringLiteral("pod_PESEL_NIP"), pesel);
        CreateEDeklaracja(r.report, &r.data, &results);
    }
    if (results.count(QStringLiteral("ADD")) != results.size())
        state.SkipWithError("a document was not added");
}
BENCHMARK(BM_CreatePit37WithPitO)->Iterations(1000)->Unit(benchmark::kMillisecond);

// The parts of one creation, to see where the time goes.

// The PIT/O document alone (the builder's own work on the annex).
void BM_PitODocumentOnly(benchmark::State& state)
{
    zen::test::TestServices services;
    TReturn r(services);
    TQvrReport* annex = r.report->Annexes()->GetItem(0);
    for (auto _ : state) {
        zen::xml::XmlDocument doc = zen::xml::XmlDocument::create(QStringLiteral("Zalaczniki"));
        for (const char* p : { "etd", "zo3x" })
            doc.root().declareNamespace(QString::fromLatin1(p),
                                        EDeklaracjaNamespace(services.services.TemplateRepositoryAddress(),
                                                             QString::fromLatin1(p)));
        auto builder = MakeBuilder<TPit_O_XML>(annex, &r.data, doc.root());
        builder->Build();
        benchmark::DoNotOptimize(doc.toUtf8(true));
    }
}
BENCHMARK(BM_PitODocumentOnly)->Iterations(1000)->Unit(benchmark::kMillisecond);

// The filled reports' texts kept beside the document (the report engine's work).
void BM_ReportTextsOnly(benchmark::State& state)
{
    zen::test::TestServices services;
    TReturn r(services);
    for (auto _ : state) {
        benchmark::DoNotOptimize(r.report->SaveScript());
        benchmark::DoNotOptimize(r.report->Annexes()->GetItem(0)->SaveScript());
    }
}
BENCHMARK(BM_ReportTextsOnly)->Iterations(200)->Unit(benchmark::kMillisecond);

// Appending one row with texts of the real size (the database's work).
void BM_StoreRowOnly(benchmark::State& state)
{
    QTemporaryDir dir;
    TdmBazaDanych db(dir.path());
    db.CreateDatabase();
    db.SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
    db.Open();
    zen::test::TestServices services;
    TReturn r(services);
    TEDeklaracjaDocumentColumns columns;
    columns.FormName = QStringLiteral("PIT-37");
    columns.Document = QString(8000, QLatin1Char('x'));
    columns.Report = r.report->SaveScript();
    columns.Annexes = r.report->Annexes()->GetItem(0)->SaveScript();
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
BENCHMARK(BM_StoreRowOnly)->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace
