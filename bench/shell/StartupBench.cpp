// Start-up of the program in a program folder, measured from the first step
// of the start (the database) to the main window shown with the message loop
// running. Run: build/bench/bench_shell_startup
#include "Application_U.h"
#include "frmGlowna_U.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

void installOptions(const QString& folder)
{
    QFile::copy(QStringLiteral(ZEN_PROGRAM_DIR "/opcje.ini"), QDir(folder).filePath(QStringLiteral("opcje.ini")));
}

void startOnce(const QString& folder)
{
    StartProgram(folder, [](TfrmGlowna&) { QCoreApplication::exit(0); });
}

void BM_FirstStartInAnEmptyFolder(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        installOptions(dir.path());
        state.ResumeTiming();
        startOnce(dir.path());
    }
}
BENCHMARK(BM_FirstStartInAnEmptyFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_SecondStart(benchmark::State& state)
{
    QTemporaryDir dir;
    installOptions(dir.path());
    startOnce(dir.path());
    for (auto _ : state)
        startOnce(dir.path());
}
BENCHMARK(BM_SecondStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
