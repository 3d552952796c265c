#!/usr/bin/env bash
# Builds the template databases once per test run; every database test copies one.
set -euo pipefail
dir="$1"
mkdir -p "$dir"
rm -f "$dir/new.fdb" "$dir/base.fdb"
"$ZB_MKDB" --new "$dir/new.fdb"
"$ZB_MKDB" --base "$dir/base.fdb"
