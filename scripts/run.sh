#!/usr/bin/env bash
# Installs, builds, creates the database when there is none and starts the program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZB_BUILD_DIR:-$root/build}"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
data="${ZB_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/zembolite}"
mkdir -p "$data"
if [ ! -e "$data/Haz.FDB" ]; then
    echo "Új adatbázis: $data/Haz.FDB"
    "$build/app/zembolite-mkdb" --new "$data/Haz.FDB"
fi
ini="$build/app/zembolite.ini"
if [ ! -e "$ini" ]; then
    printf '[DATA]\nDBROOT=%s/\n' "$data" > "$ini"
fi
exec "$build/app/zembolite" "$@"
