#!/usr/bin/env bash
# Installs what is missing, builds Zenobar and starts it.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/tools/install-deps.sh"
bash "$here/tools/build.sh" --target zenobar
exec "${ZEN_BUILD_DIR:-$here/build}/bin/zenobar" "$@"
