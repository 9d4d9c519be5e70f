// The first start in an empty folder: creating "Dane.mdb" and loading every
// dictionary, beside a plain sqlite3 bulk insert of the same rows (the floor
// any loader can reach). Goal: under 3 s, and within 3 times the plain insert.
// Both are timed on the wall clock: the loader reads its documents and
// writes its rows on threads of its own.
#include "BazaStruktura_U.h"
#include "BenchRuns.h"
#include "TorvanADOWrapper_U.h"
#include "XmlDom.h"
#include "dmBazaDanych_U.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

struct Dictionary {
    QString resource;
    QString table;
    QStringList elements;
    QStringList columns;
    // UTF-8 field texts of every row, kept in one buffer so that the copy
    // does not litter the heap the timed loader then works in.
    std::string text;
    std::vector<std::pair<std::size_t, int>> fields; // offset, length; columns.size() per row
    std::size_t rowCount = 0;
};

// The rows of every shipped dictionary, read once outside the timings.
const std::vector<Dictionary>& dictionaries()
{
    static const std::vector<Dictionary> all = [] {
        std::vector<Dictionary> out{
            { "INITSYSTEMSKARBOWKI", "SLOW_US",
              { "Nazwa", "PelnaNazwa1", "PelnaNazwa2", "KodPoczt", "Miasto", "Adres", "Bank", "K1", "K2", "K3", "K4",
                "K5", "Naczelnik", "EDeklNazwa", "EdeklNumer" },
              { "NAZWA", "PELNA_NAZ1", "PELNA_NAZ2", "KOD_POCZT", "MIASTO", "ADRES", "BANK", "K1", "K2", "K3", "K4",
                "K5", "NACZELNIK", "EDEKL_NAZWA", "EDEKL_NUMER" } },
            { "INITSYSTEMOPP", "SLOW_OPP", { "Nazwa", "KRS", "KodPoczt", "Miasto", "Powiat", "Adres" },
              { "NAZWA", "KRS", "KOD_POCZT", "MIASTO", "POWIAT", "ADRES" } },
            { "INITSYSTEMKRAJE", "SLOW_KRAJE", { "Nazwa", "Skrot" }, { "NAZWA", "SKROT" } },
            { "INITSYSTEMKODYEKD", "SLOW_KODYEKD", { "Kod", "Nazwa" }, { "KOD", "NAZWA" } },
            { "INITSYSTEMNACZELNICY", "SLOW_NACZUS", { "Nazwa", "Kod" }, { "NAZWA", "KOD" } },
            { "INITSYSTEMDZIALYROLNE", "SLOW_DZIAROL", { "Nazwa", "Numer", "Jednostka" }, { "NAZWA", "NUMER", "JEDNOSTKA" } },
            { "INITSYSTEMKODYPOCZT", "SLOW_KODYPOCZT",
              { "PNA", "Miejscowosc", "Ulica", "Numery", "Gmina", "Powiat", "Wojewodztwo" },
              { "PNA", "MIEJSCOWOSC", "ULICA", "NUMERY", "GMINA", "POWIAT", "WOJEWODZTWO" } },
        };
        for (Dictionary& d : out) {
            const auto doc = zen::xml::XmlDocument::parse(TdmBazaDanych::ReadDictionaryResource(d.resource), nullptr, false);
            for (zen::xml::XmlElement row = doc.root().firstChild(); row; row = row.nextSibling()) {
                for (const QString& e : d.elements) {
                    const QByteArray t = row.firstChild(e).text().toUtf8();
                    d.fields.emplace_back(d.text.size(), int(t.size()));
                    d.text.append(t.constData(), std::size_t(t.size()));
                }
                ++d.rowCount;
            }
        }
        return out;
    }();
    return all;
}

void check(int rc, sqlite3* db, benchmark::State& state)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE)
        state.SkipWithError(sqlite3_errmsg(db));
}

void BM_FirstStart(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        state.ResumeTiming();
        TdmBazaDanych module(dir.path());
        const TDatabaseOpenResult r = module.Open();
        if (!r.ok || !r.message.isEmpty())
            state.SkipWithError(qPrintable(r.message));
        state.PauseTiming();
        module.Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(zen::bench::Iterations(5));

void BM_PlainSqliteInsert(benchmark::State& state)
{
    const auto& dicts = dictionaries(); // before the first timing starts
    const auto schema = BuildDatabaseSchema(QString());
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        state.ResumeTiming();
        sqlite3* db = nullptr;
        check(sqlite3_open(qPrintable(DatabaseFilePath(dir.path())), &db), db, state);
        check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, state);
        for (int i = 0; i < schema->Tables.Count(); ++i)
            check(sqlite3_exec(db, qPrintable(CreateTableSql(*schema->Tables.Get(i))), nullptr, nullptr, nullptr), db, state);
        check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, state);
        for (const Dictionary& d : dicts) {
            check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, state);
            QStringList marks;
            for (qsizetype c = 0; c < d.columns.size(); ++c)
                marks << "?";
            const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(d.table, d.columns.join(", "), marks.join(", "))
                                       .toUtf8();
            sqlite3_stmt* st = nullptr;
            check(sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr), db, state);
            const std::size_t width = std::size_t(d.columns.size());
            for (std::size_t r = 0; r < d.rowCount; ++r) {
                for (std::size_t c = 0; c < width; ++c) {
                    const auto& [offset, length] = d.fields[r * width + c];
                    sqlite3_bind_text(st, int(c + 1), d.text.data() + offset, length, SQLITE_STATIC);
                }
                check(sqlite3_step(st), db, state);
                sqlite3_reset(st);
            }
            sqlite3_finalize(st);
            check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, state);
        }
        sqlite3_close(db);
    }
}
BENCHMARK(BM_PlainSqliteInsert)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(zen::bench::Iterations(5));

} // namespace
