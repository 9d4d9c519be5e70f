// A start over a database that holds saved sets, each as large as a saved
// joint PIT-37 with a PIT/O (about 107 kB): opening the module as the program opens it at a start,
// after a run that was closed in order and, for reference in the same run,
// after one that was not (the whole file is then checked). 10 and 10,000
// sets (1,000 when the test command runs each benchmark once). Target: under
// 0.5 s with 10,000 sets.
#include "BenchDatabase.h"
#include "BenchRuns.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A document of a saved set's size and make.
QString savedSetDocument()
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><C_XMLKreatorDeklaracji C_XMLMetoda=\"2\"><C_XMLKroki>");
    for (int n = 0; text.size() < 107000; ++n)
        text += QStringLiteral("<kom_%1><C_XMLWartosc>%2</C_XMLWartosc></kom_%1>").arg(n).arg(n * 37.5, 0, 'f', 2);
    return text + QStringLiteral("</C_XMLKroki></C_XMLKreatorDeklaracji>");
}

int setCount(const benchmark::State& state)
{
    return zen::bench::RunOnce() && state.range(0) > 1000 ? 1000 : int(state.range(0));
}

// A database with the dictionaries, one taxpayer and the sets, closed in order.
bool fill(const QString& folder, int sets)
{
    std::unique_ptr<TdmBazaDanych> db = zen::bench::OpenDatabaseCopy(folder);
    if (!db)
        return false;
    QSqlDatabase c = db->Database();
    QSqlQuery q(c);
    if (!q.exec(QStringLiteral("INSERT INTO ADRES (MIEJSCOWOSC) VALUES ('Kraków')"))
        || !q.exec(QStringLiteral("INSERT INTO PODATNIK (NAZWISKO, ID_ADRES) VALUES ('Kowalski', 1)")))
        return false;
    const QString document = savedSetDocument();
    c.transaction();
    q.prepare(QStringLiteral("INSERT INTO DEKLARACJA (ID_PODATNIK, NAZWA, METODA, DANE) VALUES (1, ?, 2, ?)"));
    for (int n = 0; n < sets; ++n) {
        q.addBindValue(QStringLiteral("Zestaw %1").arg(n));
        q.addBindValue(document);
        if (!q.exec())
            return false;
    }
    return c.commit();
}

void start(benchmark::State& state, bool closedInOrder)
{
    QTemporaryDir folder;
    const int sets = setCount(state);
    if (!fill(folder.path(), sets)) {
        state.SkipWithError("the database could not be filled");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        TdmBazaDanych db(folder.path());
        if (!closedInOrder) // the note Close leaves (TdmBazaDanych::ClosedMarkerPath)
            QFile::remove(DatabaseFilePath(folder.path()) + QStringLiteral("-zamkniety"));
        state.ResumeTiming();
        const TDatabaseOpenResult r = db.Open();
        if (!r.ok || !r.message.isEmpty()) {
            state.SkipWithError(qPrintable(r.message));
            return;
        }
        state.PauseTiming();
        db.Close();
        state.ResumeTiming();
    }
    state.SetLabel(QStringLiteral("%1 saved sets").arg(sets).toStdString());
}

void BM_StartAfterARunClosedInOrder(benchmark::State& state) { start(state, true); }
BENCHMARK(BM_StartAfterARunClosedInOrder)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Iterations(zen::bench::Iterations(5));

void BM_StartAfterARunNotClosed(benchmark::State& state) { start(state, false); }
BENCHMARK(BM_StartAfterARunNotClosed)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Iterations(zen::bench::Iterations(5));

} // namespace
