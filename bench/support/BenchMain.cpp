/*
 * Entry point of the benchmark programs: the Qt application the measured code needs exists before
 * Google Benchmark reads its flags and runs them.
 */
#include <benchmark/benchmark.h>
#ifdef ZEN_BENCH_GUI
#include <QApplication>
using BenchApp = QApplication;
#else
#include <QCoreApplication>
using BenchApp = QCoreApplication;
#endif

int main(int argc, char** argv)
{
#ifdef ZEN_BENCH_GUI
    // A platform chosen by the caller is kept; otherwise offscreen, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    BenchApp app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
