#!/usr/bin/env bash
# Configures and builds Zenobar into ./build (or $ZEN_BUILD_DIR).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZEN_BUILD_DIR:-$here/build}"
jobs="${ZEN_JOBS:-$(nproc)}"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$jobs" "$@"
