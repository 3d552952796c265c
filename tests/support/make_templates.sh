#!/usr/bin/env bash
# Builds the template databases once per test run; every database test copies one.
set -euo pipefail
dir="$1"
mkdir -p "$dir"
rm -f "$dir/new.fdb" "$dir/base.fdb" "$dir/dayone.fdb"
# The tests' new database without the day-one code lists; dayone.fdb is what an office gets.
"$ZB_MKDB" --new --bare "$dir/new.fdb"
"$ZB_MKDB" --new "$dir/dayone.fdb"
"$ZB_MKDB" --base "$dir/base.fdb"
