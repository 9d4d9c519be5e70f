#!/usr/bin/env bash
# Installs what is missing, builds Zenobar with its tests and runs every test;
# runs each benchmark once; then, with clang there, builds the fuzz targets and
# runs each for a short while (ZEN_FUZZ_SECONDS each, 10 by default; 0 leaves
# them out).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZEN_BUILD_DIR:-$here/build}"
bash "$here/tools/install-deps.sh"
bash "$here/tools/build.sh"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j "${ZEN_JOBS:-$(nproc)}" --timeout 600 "$@"

# ---- Benchmarks: each run once, with the least time, only so that one that no
# longer builds or crashes is noticed. Nothing about their timing is checked.
echo "Running each benchmark once"
logs="$build/bench-once"
mkdir -p "$logs"
for bench in "$build"/bench/*; do
  [ -f "$bench" ] && [ -x "$bench" ] || continue
  name="$(basename "$bench")"
  if ! ZEN_BENCH_ONCE=1 "$bench" --benchmark_min_time=0 >"$logs/$name.log" 2>&1; then
    cat "$logs/$name.log"
    echo "Benchmark $name failed" >&2
    exit 1
  fi
  echo "  $name: ran"
done

# ---- Fuzz targets, briefly.
seconds="${ZEN_FUZZ_SECONDS:-10}"
if [ "$seconds" -gt 0 ] && command -v clang++-14 >/dev/null; then
  bash "$here/tools/fuzz.sh" "$seconds"
fi
