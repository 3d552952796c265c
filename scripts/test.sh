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
passed=0
failed=0
run() { # ctest over the tests the arguments select, when they select any
    local listed out summary
    listed=$(ctest -N "$@")
    if [[ $listed == *"Total Tests: "[1-9]* ]]; then
        out=$(mktemp)
        ctest --output-on-failure -j "$(nproc)" "$@" | tee "$out" || rc=$?
        # "100% tests passed, 0 tests failed out of 163"
        summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$out" | tail -n 1)
        rm -f "$out"
        if [[ $summary =~ ([0-9]+)\ tests?\ failed\ out\ of\ ([0-9]+) ]]; then
            failed=$((failed + BASH_REMATCH[1]))
            passed=$((passed + BASH_REMATCH[2] - BASH_REMATCH[1]))
        fi
    fi
}
run --label-exclude timing "$@"
run --label-regex timing --repeat until-pass:2 "$@"
# Both runs in one line.
echo "Tests: $passed passed, $failed failed"
exit "$rc"
