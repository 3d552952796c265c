#!/usr/bin/env bash
# Builds the template databases once per test run; every database test copies one.
set -euo pipefail
dir="$1"
mkdir -p "$dir"
# The tests' own lock folder and home: the same as the test programs use (support/testdb.cpp),
# never the user's settings.
export FIREBIRD_LOCK="$dir/lock"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data"
export XDG_STATE_HOME="$home/state" XDG_CACHE_HOME="$home/cache"
rm -f "$dir/new.fdb" "$dir/base.fdb" "$dir/dayone.fdb"
# The tests' new database without the day-one code lists; dayone.fdb is what an office gets.
"$ZB_MKDB" --new --bare "$dir/new.fdb"
"$ZB_MKDB" --new "$dir/dayone.fdb"
"$ZB_MKDB" --base "$dir/base.fdb"
