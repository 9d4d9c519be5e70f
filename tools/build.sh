#!/usr/bin/env bash
# Configures and builds Zenobar into ./build (or $ZEN_BUILD_DIR).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZEN_BUILD_DIR:-$here/build}"
jobs="${ZEN_JOBS:-$(nproc)}"
# ccache keys on the compiler's arguments, which carry absolute paths; with the
# source root as its base folder they become relative, so a clone in another
# folder (a CI checkout) finds what an earlier build put in the cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$here}"
# Once generated, the build itself reruns CMake when a CMake file changed, so
# a build with nothing changed skips the configure step (a configure that
# failed before generating leaves no Makefile and is run again).
if [ ! -f "$build/Makefile" ] && [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" -j "$jobs" "$@"
