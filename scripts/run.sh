#!/usr/bin/env bash
# Installs, builds, creates the user's database when there is none and starts the program.
# Every user of the machine gets a database and a zembolite.ini of their own, in
# ZEMBOLITE_HOME (default ~/.local/share/zembolite; the database in ZB_DATA_DIR when set).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZB_BUILD_DIR:-$root/build}"
if [ -w "$root" ] && { [ ! -e "$build" ] || [ -w "$build" ]; }; then
    # xdg-open hands the written letters and lists to the desktop's programs (the tests do
    # without it).
    bash "$root/scripts/install-deps.sh" xdg-utils
    bash "$root/scripts/build.sh"
elif [ ! -x "$build/app/zembolite" ]; then
    # Another user's checkout: its owner builds it.
    echo "A program nincs lefordítva ($build): a mappa tulajdonosa futtassa a" \
        "scripts/run.sh parancsot, vagy fordítsa le a saját példányát." >&2
    exit 1
fi
data="${ZB_DATA_DIR:-${ZEMBOLITE_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/zembolite}}"
export ZEMBOLITE_HOME="${ZEMBOLITE_HOME:-$data}"
mkdir -p "$data" "$ZEMBOLITE_HOME"
ini="$ZEMBOLITE_HOME/zembolite.ini"
old_ini="$build/app/zembolite.ini"
if [ ! -e "$ini" ] && [ -O "$old_ini" ]; then
    # Earlier this script kept the file beside the program: its settings go on.
    cp "$old_ini" "$ini"
fi
if [ ! -e "$ini" ]; then
    printf '[DATA]\nDBROOT=%s/\n\n[LOG]\nLEVEL=0\n' "$data" > "$ini"
fi
if grep -qxF "DBROOT=$data/" "$ini" && [ ! -e "$data/Haz.FDB" ]; then
    echo "Új adatbázis: $data/Haz.FDB"
    "$build/app/zembolite-mkdb" --new "$data/Haz.FDB"
fi
exec "$build/app/zembolite" "$@"
