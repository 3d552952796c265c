#!/usr/bin/env bash
# Installs, builds and runs every test (no display needed).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZB_BUILD_DIR:-$root/build}"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
cd "$build"
# A failing test counts at once, except the tests labelled "timing" (tests/CMakeLists.txt):
# they time what a loaded machine may stall (a lock timeout, a program's end), so they run
# apart, after the others, and once more when they fail; a real fault fails both times.
rc=0
run() { # ctest over the tests the arguments select, when they select any
    local listed
    listed=$(ctest -N "$@")
    if [[ $listed == *"Total Tests: "[1-9]* ]]; then
        ctest --output-on-failure -j "$(nproc)" "$@" || rc=$?
    fi
}
run --label-exclude timing "$@"
run --label-regex timing --repeat until-pass:2 "$@"
exit "$rc"
