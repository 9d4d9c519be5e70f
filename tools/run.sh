#!/usr/bin/env bash
# Installs what is missing, builds Zenobar and starts it.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZEN_BUILD_DIR:-$here/build}"
program="$build/bin/zenobar"
# The package list is checked again only when it changed since the last
# check that went through; a start with nothing changed skips it.
checked="$build/.packages-checked"

if [ ! -x "$program" ]; then
  echo "First run: installing the missing packages and building Zenobar. This takes several minutes;"
  echo "later runs start the program within seconds."
fi
if [ ! -f "$checked" ] || [ "$here/tools/install-deps.sh" -nt "$checked" ]; then
  echo "Checking the packages Zenobar needs..."
  bash "$here/tools/install-deps.sh"
  mkdir -p "$build"
  touch "$checked"
fi
# With no file of the sources changed since the last build that went
# through, there is nothing to build; even a build that finds nothing to do
# takes many seconds. The mark takes the time the build started, so that a
# file saved during the build counts as changed next time.
built="$build/.built-for-run"
if [ ! -x "$program" ] || [ ! -f "$built" ] || [ -n "$(find "$here" \( -path "$build" -o -path "$here/build" -o -path "$here/.git" \) \
                                                        -prune -o -newer "$built" -print -quit)" ]; then
  [ -x "$program" ] && echo "Bringing the build up to date..." || echo "Building Zenobar..."
  mkdir -p "$build"
  touch "$built.new"
  bash "$here/tools/build.sh" --target zenobar
  mv "$built.new" "$built"
fi
exec "$program" "$@"
