#!/usr/bin/env bash
# Checks that the folder map in README.md matches the tree: every top-level source folder is
# listed, every listed folder exists, and no folder includes one its row does not allow (a folder
# may also use what the folders it names may use).
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

rows=$(awk '/^### Folder map/{on=1; next} on && /^### /{exit} on && /^\| `/' README.md)
mapfile -t folders < <(sed -E 's/^\| `([^`/]+)\/`.*/\1/' <<<"$rows")
fail=0

declare -A allowed
for ((i = 0; i < ${#folders[@]}; i++)); do
    row=$(sed -n "$((i + 1))p" <<<"$rows")
    uses=$(awk -F'|' '{print $4}' <<<"$row")
    list=" ${folders[$i]} "
    if [[ $uses == *everything* || $uses == *"what it tests"* ]]; then
        list=" * "
    else
        for f in $(grep -oE '`[a-z]+/`' <<<"$uses" | tr -d '`/'); do
            list+="$f ${allowed[$f]:-} "
            if [[ $uses == *"and above"* ]]; then
                for ((j = 0; j < ${#folders[@]}; j++)); do
                    [[ ${folders[$j]} == "$f" ]] && break
                    list+="${folders[$j]} ${allowed[${folders[$j]}]} "
                done
            fi
        done
    fi
    allowed[${folders[$i]}]=$list
done

for d in */; do
    d=${d%/}
    [[ $d == build* ]] && continue
    if [[ -z ${allowed[$d]+x} ]] && [[ -n $(git ls-files "$d" | head -1) ]]; then
        echo "folder $d/ is missing from the folder map in README.md"
        fail=1
    fi
done
for f in "${folders[@]}"; do
    [[ -d $f ]] || { echo "README.md maps $f/, which is not in the tree"; fail=1; }
done

for f in "${folders[@]}"; do
    [[ ${allowed[$f]} == " * " || ! -d $f ]] && continue
    while IFS=: read -r file inc; do
        used=${inc#\#include \"}
        used=${used%%/*}
        [[ -n ${allowed[$used]+x} ]] || continue
        if [[ ${allowed[$f]} != *" $used "* ]]; then
            echo "$file includes $used/, which $f/ may not use"
            fail=1
        fi
    done < <(grep -roE '^#include "[a-z]+/' "$f" --include='*.cpp' --include='*.h' | sort -u || true)
done
exit $fail
