// A reload of the postal codes from the main window's menu, under the
// program's progress window: how long the window goes without processing
// its events (target: under 50 ms at any point), and the reload's length.
#include "BenchRuns.h"
#include "DataUi_U.h"
#include "dmBazaDanych_U.h"
#include "frmOtwieranieBazyU.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

void BM_PostalCodeReloadLongestStall(benchmark::State& state)
{
    QTemporaryDir dir;
    TdmBazaDanych db(dir.path());
    if (!db.Open().ok) {
        state.SkipWithError("the database did not open");
        return;
    }
    TDataUiHooks hooks;
    hooks.CreateProgress = []() -> std::unique_ptr<TDatabaseProgress> {
        auto window = std::make_unique<TfrmOtwieranieBazy>();
        window->show();
        return window;
    };
    db.SetUiHooks(&hooks);

    // The reload is started from the main window, so a window is on screen
    // before it: the one-off cost of a process's first window (the window
    // system's and the fonts' set-up) is not the reload's.
    QLabel mainWindow(QStringLiteral("Zenobar"));
    mainWindow.show();
    QApplication::processEvents();

    // A timer due at every pass of the event loop: the gap between two of
    // its calls is a stretch in which the window took no events.
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    double longestMs = 0;
    for (auto _ : state) {
        tick.start();
        clock.start();
        last = 0;
        longest = 0;
        if (!db.ReloadDictionaries(DictionaryKind::PostalCodes))
            state.SkipWithError(qPrintable(db.LastError()));
        longest = std::max(longest, clock.nsecsElapsed() - last);
        tick.stop();
        longestMs = std::max(longestMs, double(longest) / 1e6);
    }
    state.counters["longest_stall_ms"] = longestMs;
}
BENCHMARK(BM_PostalCodeReloadLongestStall)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(zen::bench::Iterations(3));

} // namespace
