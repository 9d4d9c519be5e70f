#pragma once
// Fixed run lengths of benchmarks that set their own. The test command runs
// every benchmark once with ZEN_BENCH_ONCE set, only to see that each still
// builds and runs; a benchmark's own iteration count or minimum time would
// override the command line's, so they go through these.
#include <QtGlobal>
#include <benchmark/benchmark.h>

namespace zen::bench {

inline bool RunOnce() { return qEnvironmentVariableIsSet("ZEN_BENCH_ONCE"); }

inline benchmark::IterationCount Iterations(benchmark::IterationCount n) { return RunOnce() ? 1 : n; }

// Seconds; the least a benchmark accepts when run once.
inline double MinTime(double seconds) { return RunOnce() ? 1e-9 : seconds; }

} // namespace zen::bench
