#!/usr/bin/env bash
# Installs what is missing, builds Zenobar with its tests and runs every test.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZEN_BUILD_DIR:-$here/build}"
bash "$here/tools/install-deps.sh"
bash "$here/tools/build.sh"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j "${ZEN_JOBS:-$(nproc)}" --timeout 600 "$@"
