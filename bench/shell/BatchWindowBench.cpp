// The batch filing window over 10 and 10,000 stored e-declarations, each
// with a signed document of about 24 kB, half of them marked, in the
// program's database: from the window made (its rows read) to the window
// shown. Target: under 200 ms with 10,000 rows. The documents are read only
// for the row the user is on.
#include "BenchDatabase.h"
#include "BenchRuns.h"
#include "ProgramEnvironment_U.h"
#include "TestModalWindows.h"
#include "TestServices.h"
#include "frmEdeklaracjeMasowe_U.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString signedDocument(int n)
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Deklaracja><Naglowek><KodFormularza>PIT-37"
                                  "</KodFormularza></Naglowek><Pozycje>");
    for (int p = 0; text.size() < 22000; ++p)
        text += QStringLiteral("<P_%1>%2</P_%1>").arg(p).arg((n + p) * 13.75, 0, 'f', 2);
    return text + QStringLiteral("</Pozycje><Zalaczniki><Zalacznik_PIT-O/></Zalaczniki><ds:Signature>")
        + QString(2000, QLatin1Char('A')) + QStringLiteral("</ds:Signature></Deklaracja>");
}

class StoredRows {
public:
    explicit StoredRows(int rows)
    {
        SetProgramFolder(m_dir.path());
        db = zen::bench::OpenDatabaseCopy(m_dir.path());
        if (!db)
            return;
        QSqlDatabase c = db->Database();
        QSqlQuery q(c);
        c.transaction();
        q.prepare(QStringLiteral("INSERT INTO E_DEKLARACJA (IMIE1, NAZWISKO, DATA_UR, PESEL_NIP, DEKL_GL, DATA, DATA_WYS, "
                                 "NR_REF, TRESC_PODPISANA, DANE, KWOTA_1PROC, KWOTA_AUT, CZY_KOREKTA, CZY_ZAZNACZONO) "
                                 "VALUES ('Jan', ?, '1980-01-01', ?, 'PIT-37', '2018-03-01 10:00', ?, ?, ?, '', 0, ?, 0, ?)"));
        for (int n = 0; n < rows; ++n) {
            const bool sent = n % 3 == 0;
            q.addBindValue(QStringLiteral("Kowalski %1").arg(n));
            q.addBindValue(QStringLiteral("8%1").arg(n, 10, 10, QLatin1Char('0')));
            q.addBindValue(sent ? QVariant(QStringLiteral("2018-03-01T10:05:00")) : QVariant());
            q.addBindValue(sent ? QVariant(QStringLiteral("%1").arg(n, 32, 16, QLatin1Char('0'))) : QVariant());
            q.addBindValue(signedDocument(n));
            q.addBindValue(40000.0 + n);
            q.addBindValue(n % 2);
            q.exec();
        }
        ready = c.commit();
        services = std::make_unique<zen::test::TestServices>(db.get());
        services->services.Modal = &modal;
    }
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

void BM_BatchWindowOpens(benchmark::State& state)
{
    // The test command's single run does not wait for 10,000 documents.
    const int rows = zen::bench::RunOnce() && state.range(0) > 1000 ? 1000 : int(state.range(0));
    StoredRows stored(rows);
    if (!stored.ready) {
        state.SkipWithError("the rows could not be stored");
        return;
    }
    for (auto _ : state) {
        {
            TfrmEdeklaracjeMasowe window(stored.services->services);
            // Shown as the program shows it: its controls restored, the
            // marked rows counted.
            stored.modal.defaultAnswer = [](QDialog&) {};
            window.ShowModal();
            state.PauseTiming();
        }
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetLabel(QStringLiteral("%1 e-declarations").arg(rows).toStdString());
}
BENCHMARK(BM_BatchWindowOpens)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Iterations(zen::bench::Iterations(5));

} // namespace
