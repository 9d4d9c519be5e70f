#!/usr/bin/env bash
# Installs what is missing, builds Zenobar with its tests and runs every test;
# then, with clang there, builds the fuzz targets and runs each for a short
# while (ZEN_FUZZ_SECONDS each, 10 by default; 0 leaves them out).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZEN_BUILD_DIR:-$here/build}"
bash "$here/tools/install-deps.sh"
bash "$here/tools/build.sh"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j "${ZEN_JOBS:-$(nproc)}" --timeout 600 "$@"

seconds="${ZEN_FUZZ_SECONDS:-10}"
if [ "$seconds" -gt 0 ] && command -v clang++-14 >/dev/null; then
  bash "$here/tools/fuzz.sh" "$seconds"
fi
