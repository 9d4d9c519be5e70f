#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) into build-fuzz/ (or $ZEN_FUZZ_DIR) and runs
# each for a while, from its seeds and from what earlier runs kept in
# build-fuzz/fuzz/corpus/. Fails when a target crashes, a sanitizer reports
# an error or a property of the target breaks; the input that did it is kept
# in build-fuzz/fuzz/findings/<target>/ and the log beside it.
#
#   bash tools/fuzz.sh [seconds per target]      (default 20)
#   ZEN_FUZZ_JOBS=n      targets run at the same time (default: the processors)
#   ZEN_FUZZ_TARGETS="saved_set template"       only those targets
#   bash tools/fuzz.sh 0 builds without running.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZEN_FUZZ_DIR:-$here/build-fuzz}"
seconds="${1:-20}"
jobs="${ZEN_JOBS:-$(nproc)}"
parallel="${ZEN_FUZZ_JOBS:-$(nproc)}"
source "$here/tools/ccache-env.sh"

# The longest input of each target: a little more than its longest seed.
declare -A max_len=(
  [saved_set]=131072 [template]=65536 [stored_report]=65536 [dictionary]=20000
  [option_conditions]=4096 [gateway_answer]=16384 [receipt]=16384 [scrambled_ini]=8192
  [update_reply]=4096 [sign_verify]=16384 [xml_limits]=65536
)
targets=(${ZEN_FUZZ_TARGETS:-${!max_len[@]}})

command -v clang++-14 >/dev/null || { echo "fuzz.sh: clang++-14 is not installed" >&2; exit 2; }
# Tools that run during the build are instrumented too; their leaks at exit
# are no finding.
export ASAN_OPTIONS=detect_leaks=0
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang-14 \
  -DCMAKE_CXX_COMPILER=clang++-14 -DZEN_FUZZ=ON >/dev/null
cmake --build "$build" --target zen_fuzz_targets -j "$jobs"
[ "$seconds" -gt 0 ] || exit 0

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS="suppressions=$here/tools/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
# A unit counts as hung after a minute: the largest seeds take a few seconds
# under the sanitizers, and many more on a busy machine.
run() {
  local name="$1" length="$2" dir="$build/fuzz"
  mkdir -p "$dir/corpus/$name" "$dir/findings/$name"
  if "$dir/fuzz_$name" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2560 -max_len="$length" \
      -print_final_stats=1 -artifact_prefix="$dir/findings/$name/" \
      "$dir/corpus/$name" "$dir/seeds/$name" >"$dir/findings/$name/log.txt" 2>&1; then
    echo "fuzz $name: $(grep -o 'number_of_executed_units: *[0-9]*' "$dir/findings/$name/log.txt" | grep -o '[0-9]*$') inputs in ${seconds} s, clean"
  else
    echo "fuzz $name: FAILED, see $dir/findings/$name/log.txt"
    tail -n 40 "$dir/findings/$name/log.txt"
    return 1
  fi
}
export -f run
export build seconds
for t in "${targets[@]}"; do echo "$t ${max_len[$t]}"; done | xargs -P "$parallel" -L 1 bash -c 'run "$0" "$1"'
