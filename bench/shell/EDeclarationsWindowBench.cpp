// The e-declarations window over 10 and 10,000 stored e-declarations, each
// with a signed document of about 24 kB, in the program's database: from the
// window made (its rows read) to the window shown, with the memory the
// process took on the way ("RSS MB"). Beside it, the store's look-up of an
// e-declaration by its key and the look-up of a saved set by name, over as
// many rows. Targets: the window under 150 ms and 80 MB with 10,000 rows.
#include "BenchDatabase.h"
#include "BenchRuns.h"
#include "EDeklaracjeMagazyn_U.h"
#include "EDeklaracje_okno_U.h"
#include "ProgramEnvironment_U.h"
#include "TestModalWindows.h"
#include "TestServices.h"

#include <QApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <unistd.h>

namespace {

// Reads the second field of /proc/self/statm, the resident page count, and converts it to
// megabytes. For example, 20000 pages × 4096 bytes / 1048576 ≈ 78.1 MB. It returns 0 when the file
// cannot be opened.
double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // If the second field is missing, value(1) gives an empty array, which converts to 0.
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A signed document of the usual size: the declaration, its attachments
// and the signature.
QString signedDocument(int n)
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Deklaracja><Naglowek><KodFormularza>PIT-37"
                                  "</KodFormularza></Naglowek><Pozycje>");
    // Position elements are appended until the text reaches 22000 characters. Adding the
    // 2000-character signature and the closing tags brings it to about 24 kB. Values are (n + p) *
    // 13.75 with two decimals; for example, n = 0 and p = 2 give 27.50.
    for (int p = 0; text.size() < 22000; ++p)
        text += QStringLiteral("<P_%1>%2</P_%1>").arg(p).arg((n + p) * 13.75, 0, 'f', 2);
    return text + QStringLiteral("</Pozycje><Zalaczniki><Zalacznik_PIT-O/></Zalaczniki><ds:Signature>")
        + QString(2000, QLatin1Char('A')) + QStringLiteral("</ds:Signature></Deklaracja>");
}

// A program database with `rows` e-declarations (sent, with receipts), or
// as many saved sets of about 90 kB.
class StoredRows {
public:
    // `sets` decides which table is filled: false fills E_DEKLARACJA, true fills DEKLARACJA. The
    // other table's loop runs zero times. `ready` stays false if the copy fails to open or the
    // commit fails.
    StoredRows(int rows, bool sets)
    {
        SetProgramFolder(m_dir.path());
        db = zen::bench::OpenDatabaseCopy(m_dir.path());
        if (!db)
            return;
        QSqlDatabase c = db->Database();
        QSqlQuery q(c);
        // These two rows are inserted outside the transaction. The set rows below refer to
        // ID_PODATNIK 1, and this taxpayer refers to ID_ADRES 1.
        q.exec(QStringLiteral("INSERT INTO ADRES (MIEJSCOWOSC) VALUES ('Kraków')"));
        q.exec(QStringLiteral("INSERT INTO PODATNIK (NAZWISKO, ID_ADRES) VALUES ('Kowalski', 1)"));
        // All the bulk inserts share one transaction, so 10,000 rows are committed once.
        c.transaction();
        q.prepare(QStringLiteral("INSERT INTO E_DEKLARACJA (IMIE1, NAZWISKO, PESEL_NIP, DEKL_GL, DATA, DATA_WYS, NR_REF, "
                                 "NR_REF_UPO, KOD_BLEDU, TRESC_PODPISANA, DANE, KWOTA_1PROC, KWOTA_AUT, CZY_KOREKTA) "
                                 "VALUES ('Jan', ?, ?, 'PIT-37', '2018-03-01 10:00', '2018-03-01T10:05:00', ?, ?, '200', "
                                 "?, '', 0, 0, 0)"));
        for (int n = 0; n < (sets ? 0 : rows); ++n) {
            q.addBindValue(QStringLiteral("Kowalski %1").arg(n));
            // The PESEL is "8" followed by n padded to ten digits; for example, n = 42 gives
            // 80000000042. The look-up benchmark rebuilds exactly this value and the surname.
            q.addBindValue(QStringLiteral("8%1").arg(n, 10, 10, QLatin1Char('0')));
            q.addBindValue(QStringLiteral("%1").arg(n, 32, 16, QLatin1Char('0')));
            q.addBindValue(QStringLiteral("UPO%1").arg(n));
            q.addBindValue(signedDocument(n));
            q.exec();
        }
        q.prepare(QStringLiteral("INSERT INTO DEKLARACJA (ID_PODATNIK, NAZWA, METODA, DANE) VALUES (1, ?, 2, ?)"));
        // A single 90000-character string serves as the data of every set.
        const QString set = QString(90000, QLatin1Char('x'));
        for (int n = 0; n < (sets ? rows : 0); ++n) {
            q.addBindValue(QStringLiteral("Zestaw %1").arg(n));
            q.addBindValue(set);
            q.exec();
        }
        ready = c.commit();
        services = std::make_unique<zen::test::TestServices>(db.get());
        services->services.Modal = &modal;
    }
    // The services are released before the database is closed. The program folder is cleared last,
    // and m_dir then removes the folder that held the copy.
    ~StoredRows()
    {
        services.reset();
        if (db)
            db->Close();
        SetProgramFolder(QString());
    }

    bool ready = false;
    std::unique_ptr<TdmBazaDanych> db;
    std::unique_ptr<zen::test::TestServices> services;
    zen::test::AnsweringModalWindows modal;

private:
    QTemporaryDir m_dir;
};

// In a single test run the row count is capped: 10000 becomes 1000, while 10 is left unchanged.
int rowCount(const benchmark::State& state)
{
    // The test command's single run does not wait for 10,000 documents.
    return zen::bench::RunOnce() && state.range(0) > 1000 ? 1000 : int(state.range(0));
}

void BM_EDeclarationsWindowOpens(benchmark::State& state)
{
    const int rows = rowCount(state);
    StoredRows stored(rows, false);
    if (!stored.ready) {
        state.SkipWithError("the rows could not be stored");
        return;
    }
    double grown = 0;
    for (auto _ : state) {
        // Memory is sampled before the window is built and after it is shown. `grown` keeps the
        // largest increase over all iterations.
        const double before = residentMegabytes();
        {
            TfrmEDeklaracje_okno window(stored.services->services, nullptr, [] { return true; });
            window.show();
            // Processing events here lets the show and its painting happen inside the timed part.
            QApplication::processEvents();
            grown = std::max(grown, residentMegabytes() - before);
            // Timing is paused before the closing brace, so the window's destruction and the event
            // processing that follows are not measured.
            state.PauseTiming();
        }
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["RSS MB"] = grown;
    state.SetLabel(QStringLiteral("%1 e-declarations").arg(rows).toStdString());
}
BENCHMARK(BM_EDeclarationsWindowOpens)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Iterations(zen::bench::Iterations(5));

void BM_StoreFindsAnEDeclarationByKey(benchmark::State& state)
{
    const int rows = rowCount(state);
    StoredRows stored(rows, false);
    if (!stored.ready) {
        state.SkipWithError("the rows could not be stored");
        return;
    }
    TEDeklaracjeMagazyn store(stored.db->Database());
    TEDeklaracjaKey key;
    key.FirstName = QStringLiteral("Jan");
    key.FormName = QStringLiteral("PIT-37");
    int n = 0;
    for (auto _ : state) {
        // Stepping by 7919 scatters the keys. For example, with rows = 10000, n = 1 gives 7919 and
        // n = 2 gives 5838.
        const int wanted = (n++ * 7919) % rows;
        key.Surname = QStringLiteral("Kowalski %1").arg(wanted);
        key.PeselNip = QStringLiteral("8%1").arg(wanted, 10, 10, QLatin1Char('0'));
        // A negative result means the key was not found, and a single miss ends the benchmark with
        // an error.
        if (store.Find(key) < 0) {
            state.SkipWithError("the e-declaration was not found");
            return;
        }
    }
    state.SetLabel(QStringLiteral("%1 e-declarations").arg(rows).toStdString());
}
BENCHMARK(BM_StoreFindsAnEDeclarationByKey)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond)
    ->MinTime(zen::bench::MinTime(0.5));

void BM_FindASavedSetByName(benchmark::State& state)
{
    const int rows = rowCount(state);
    StoredRows stored(rows, true);
    if (!stored.ready) {
        state.SkipWithError("the rows could not be stored");
        return;
    }
    int n = 0;
    for (auto _ : state)
        if (stored.db->FindDeclarationSet(QStringLiteral("zestaw %1").arg((n++ * 7919) % rows)) < 0) {
            state.SkipWithError("the set was not found");
            return;
        }
    state.SetLabel(QStringLiteral("%1 saved sets").arg(rows).toStdString());
}
BENCHMARK(BM_FindASavedSetByName)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond)->MinTime(zen::bench::MinTime(0.5));

} // namespace
