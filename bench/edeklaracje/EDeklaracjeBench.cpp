// Building and storing PIT-37 e-declarations with a PIT/O annex, one new row
// per taxpayer, as the bulk creation of returns does (target: under 5 ms each).
#include "EDeklaracjeFabryka_U.h"
#include "EDeklaracjeUslugi_U.h"
#include "KreatorDane_U.h"
#include "SyntheticForms.h"
#include "dmBazaDanych_U.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace synth;

namespace {

void FillPit37(TQvrReport* r)
{
    Set(r, QStringLiteral("kom_pit37_rok"), 2017.0);
    Set(r, QStringLiteral("kom_pit37_urzad"), QStringLiteral("URZĄD SKARBOWY WARSZAWA-MOKOTÓW"));
    Set(r, QStringLiteral("kom_pit37_imie_podatnik"), QStringLiteral("Jan"));
    Set(r, QStringLiteral("kom_pit37_nazwisko_podatnik"), QStringLiteral("Kowalski"));
    Set(r, QStringLiteral("kom_pit37_kraj_podatnik"), QStringLiteral("POLSKA"));
    Set(r, QStringLiteral("kom_pit37_doch_przych_praca"), 52345.67);
    Set(r, QStringLiteral("kom_pit37_doch_koszt_praca"), 1335.0);
    Set(r, QStringLiteral("kom_pit37_podatek_nalezny"), 6789.0);
    Set(r, QStringLiteral("kom_pit37_krs"), QStringLiteral("0000270809"));
    Set(r, QStringLiteral("kom_pit37_kwta_1_procent"), 67.8);
}

void BM_CreatePit37WithPitO(benchmark::State& state)
{
    QTemporaryDir dir;
    TdmBazaDanych db(dir.path());
    db.CreateDatabase();
    db.Open();
    QSqlQuery(db.Database()).exec(QStringLiteral("INSERT INTO SLOW_US (NAZWA, ODSUN, NACZELNIK, EDEKL_NAZWA, EDEKL_NUMER) "
                                      "VALUES ('URZĄD SKARBOWY WARSZAWA-MOKOTÓW', 0, '', 'US', '1433')"));
    SetEDeklaracjeDatabaseProvider([&db] { return db.Database(); });

    auto report = Report(FormKind::PIT37, 1, 0, Pit37Cells());
    FillPit37(report.get());
    auto annex = Report(FormKind::PITO, 1, 0, PitOCells());
    Set(annex.get(), QStringLiteral("kom_pitO_IKZE_podatnik"), 4000.0);
    Set(annex.get(), QStringLiteral("kom_pitO_pesel_dziecko1"), QStringLiteral("15210112345"));
    Tick(annex.get(), QStringLiteral("cb_caly_rok_podatnik_dziecko1"));
    report->Annexes()->Add(std::move(annex));

    TKreatorDane data;
    QStringList results;
    qint64 n = 0;
    for (auto _ : state) {
        // A new taxpayer each time, so every document becomes a new row.
        const QString pesel = QStringLiteral("8001%1").arg(n++, 7, 10, QLatin1Char('0'));
        report->FindCell(QStringLiteral("kom_pit37_NIP_PESEL_podatnik"))->SetValueAsString(pesel);
        data.GetGlobalNode()->SetString(QStringLiteral("pod_PESEL_NIP"), pesel);
        CreateEDeklaracja(report.get(), &data, &results);
    }
    if (results.count(QStringLiteral("ADD")) != results.size())
        state.SkipWithError("a document was not added");
    SetEDeklaracjeDatabaseProvider({});
}
BENCHMARK(BM_CreatePit37WithPitO)->Iterations(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
