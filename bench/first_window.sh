#!/bin/sh
# The first window frame against its floor, in turns: build/bench/first_window (a trivial SDL2
# program opening the game's window) and the game, each on a virtual X server of its own, ROUNDS
# times. Prints the upper ends of both ranges a round and their ratio, then the median ratio and
# its spread. Any further arguments go to the game (for instance another --res).
#   bench/first_window.sh [ROUNDS [GAME [GAME ARGS...]]]
set -u
cd "$(dirname "$0")/.." || exit 1
rounds=${1:-11}
[ $# -gt 0 ] && shift
game=${1:-build/sniper}
[ $# -gt 0 ] && shift
upper() { "$@" 2>/dev/null | sed -n 's/^first frame presented .* to \([0-9.]*\) ms.*/\1/p'; }
ratios=$(mktemp) || exit 1
i=0
while [ "$i" -lt "$rounds" ]; do
    i=$((i + 1))
    floor=$(upper tests/hosts/render/in_virtual_window.sh build/bench/first_window)
    data=$(mktemp -d) || exit 1
    frame=$(upper tests/hosts/render/in_virtual_window.sh "$game" "$@" --data-dir "$data" --frames 1 --time-first-frame)
    rm -rf "$data"
    if [ -z "$floor" ] || [ -z "$frame" ]; then
        echo "first_window: round $i gave no figure" >&2
        continue
    fi
    echo "$frame $floor" | awk '{ printf "game %6.1f ms  floor %6.1f ms  ratio %.2f\n", $1, $2, $1 / $2 }'
    echo "$frame $floor" | awk '{ print $1 / $2 }' >>"$ratios"
done
sort -n "$ratios" | awk '{ r[NR] = $1 } END { if (NR) printf "median %.2f (%.2f-%.2f, %d rounds)  budget 1.15  %s\n", r[int((NR + 1) / 2)], r[1], r[NR], NR, r[int((NR + 1) / 2)] <= 1.15 ? "met" : "NOT met" }'
rm -f "$ratios"
