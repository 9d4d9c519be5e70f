#!/usr/bin/env bash
# Configures and builds Zenobar into ./build (or $ZEN_BUILD_DIR).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZEN_BUILD_DIR:-$here/build}"
jobs="${ZEN_JOBS:-$(nproc)}"
# The compiler cache's settings that let a checkout use what another one put
# in the cache.
source "$here/tools/ccache-env.sh"
# Once generated, the build itself reruns CMake when a CMake file changed, so
# a build with nothing changed skips the configure step (a configure that
# failed before generating leaves no Makefile and is run again).
if [ ! -f "$build/Makefile" ] && [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" -j "$jobs" "$@"
