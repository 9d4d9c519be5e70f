// Start-up of the program in a program folder, measured from the first step
// of the start (the database) to the main window shown with the message loop
// running. Run: build/bench/bench_shell_startup
#include "Application_U.h"
#include "BenchRuns.h"
#include "frmGlowna_U.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {

// The program folder of the build, beside the benchmarks' folder.
QString programDir() { return QCoreApplication::applicationDirPath() + QStringLiteral("/../bin"); }

void installOptions(const QString& folder)
{
    QFile::copy(programDir() + QStringLiteral("/opcje.ini"), QDir(folder).filePath(QStringLiteral("opcje.ini")));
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
BENCHMARK(BM_FirstStartInAnEmptyFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(zen::bench::Iterations(5));

void BM_SecondStart(benchmark::State& state)
{
    QTemporaryDir dir;
    installOptions(dir.path());
    startOnce(dir.path());
    for (auto _ : state)
        startOnce(dir.path());
}
BENCHMARK(BM_SecondStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(zen::bench::Iterations(10));

// The whole program file as a process in a fresh folder, until its main
// window exists (the window leaves the season's marker when it is made, just
// before it is shown). The process is ended afterwards.
void BM_ProcessStartToMainWindowInAnEmptyFolder(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        installOptions(dir.path());
        const QString exe = dir.filePath(QStringLiteral("zenobar"));
        QFile::copy(programDir() + QStringLiteral("/zenobar"), exe);
        QFile::setPermissions(exe, QFileDevice::ExeOwner | QFileDevice::ReadOwner);
        const QString marker = dir.filePath(QStringLiteral("zenobar_2017.cfg"));
        QProcess proc;
        state.ResumeTiming();
        proc.start(exe, {});
        proc.waitForStarted();
        while (!QFile::exists(marker) && proc.state() == QProcess::Running)
            QThread::msleep(2);
        state.PauseTiming();
        proc.kill();
        proc.waitForFinished();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProcessStartToMainWindowInAnEmptyFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(zen::bench::Iterations(3));

} // namespace
