#!/usr/bin/env bash
# Builds Zenobar with all its tests under AddressSanitizer (with the leak
# checker) and UndefinedBehaviorSanitizer into build-sanitize/ (or
# $ZEN_SANITIZE_DIR) and runs every test there; any sanitizer report fails
# its test. Leaks that libraries keep on purpose are suppressed in
# tools/lsan-suppressions.txt, each with its reason. Arguments go to ctest
# (for example -R Dictionar).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZEN_SANITIZE_DIR:-$here/build-sanitize}"
jobs="${ZEN_JOBS:-$(nproc)}"
source "$here/tools/ccache-env.sh"

bash "$here/tools/install-deps.sh"
# Tools that run during the build are instrumented too; their leaks at exit
# are not what this checks.
export ASAN_OPTIONS=detect_leaks=0
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZEN_SANITIZE=ON >/dev/null
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export LSAN_OPTIONS="suppressions=$here/tools/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j "$jobs" --timeout 1800 "$@"
