// The postal-code list filtered at every key typed into its filter field,
// over the whole shipped dictionary (about 117,000 rows): each keystroke
// runs the bound LIKE filter and reads the first screen of rows. Goal: under
// 50 ms per keystroke, also for a text that matches nothing (the whole table
// is searched).
#include "ProgramServices_U.h"
#include "TorvanDataSet.h"
#include "dmBazaDanych_U.h"
#include "frmKodyPocztBrow_U.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

class NoMessages : public TMessageBox {
public:
    int ShowMessageBox(TMessagePicture, const QString&, const QString&, const QString&, const QString&, const QString&,
                       const QString&, int, int, bool, const QString&) override
    {
        return 1;
    }
    QString ApplicationTitle() const override { return {}; }
    void Beep() override {}
};

// The database with every shipped dictionary, made once.
TdmBazaDanych& database()
{
    static QTemporaryDir dir;
    static TdmBazaDanych db(dir.path());
    static const bool opened = db.Open().ok;
    Q_UNUSED(opened);
    return db;
}

// Types the text key by key into a fresh filter; the time of each key counts.
void TypeIntoFilter(benchmark::State& state, const QString& text)
{
    NoMessages messages;
    TfrmKodyPocztBrow list(nullptr, messages, database());
    list.OpenData();
    const int rows = [] {
        QSqlQuery q(database().Database());
        return q.exec(QStringLiteral("SELECT COUNT(*) FROM SLOW_KODYPOCZT")) && q.next() ? q.value(0).toInt() : 0;
    }();
    if (rows < 100000)
        state.SkipWithError("the postal-code dictionary was not loaded");
    for (auto _ : state) {
        for (int i = 1; i <= text.size(); ++i) {
            list.edtFiltr->setText(text.left(i));
            benchmark::DoNotOptimize(list.DataSet()->rowCount());
        }
        state.PauseTiming();
        list.edtFiltr->clear();
        state.ResumeTiming();
    }
    // The time of one keystroke.
    state.counters["per_key"] = benchmark::Counter(double(text.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                                            benchmark::Counter::kInvert);
}

void BM_PostalCodeFilter_Code(benchmark::State& state) { TypeIntoFilter(state, QStringLiteral("30-001")); }
void BM_PostalCodeFilter_Town(benchmark::State& state) { TypeIntoFilter(state, QStringLiteral("Kraków")); }
void BM_PostalCodeFilter_NoMatch(benchmark::State& state) { TypeIntoFilter(state, QStringLiteral("qqxz'%")); }

} // namespace

BENCHMARK(BM_PostalCodeFilter_Code)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostalCodeFilter_Town)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostalCodeFilter_NoMatch)->Unit(benchmark::kMillisecond);
