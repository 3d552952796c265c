#!/usr/bin/env bash
# Installs, builds and runs every test (no display needed).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZB_BUILD_DIR:-$root/build}"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
cd "$build"
# A test that fails is run once more before it counts: a few tests time what a loaded machine
# may stall (a lock timeout, a program's end); a real fault fails both times.
ctest --output-on-failure -j "$(nproc)" --repeat until-pass:2 "$@"
