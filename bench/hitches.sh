#!/usr/bin/env bash
# The wall time of every frame, headless on GL, drawn to the end: the walks of tools/screens (every
# screen by touches) and 16 levels played by the bot. Each run prints its distribution (median,
# p99, max, frames over 16.7 and 33 ms) and the worst frame within 30 frames of a change of the
# running scene. Run by hand after a build: bench/hitches.sh [BUILD] [LEVELS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
levels="${2:-16}"
sniper="$build/sniper"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
common=(--headless --seed 7 --date 2026-12-24 --res "$build/res" --audio silent --lang en)

# A fresh data folder holding the given save lines.
data() {
  local dir="$scratch/data$RANDOM$RANDOM"
  mkdir -p "$dir"
  [ $# -gt 0 ] && printf '%s\n' "$@" > "$dir/settings.txt"
  echo "$dir"
}

walk() {   # walk TOUR [save lines...] [-- game options]
  local tour="$1"; shift
  local save=() game=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do save+=("$1"); shift; done
  [ $# -gt 0 ] && shift && game=("$@")
  "$sniper" "${common[@]}" --data-dir "$(data "${save[@]}")" --tour-shots "$scratch" \
    --bench "$root/tools/screens/$tour" "${game[@]}" | grep ' wall: ' | sed "s|$root/tools/screens/||"
}
walk front.tour
walk campaign.tour "int continue 1"
walk slots.tour "int continue 1"
walk lost.tour "int GameMoney 0" "int gun_zd0 0" "int GameHpNum 0" -- --level 1 --difficulty 2
"$sniper" "${common[@]}" --data-dir "$(data)" --autoplay-levels "$levels" --bench "bot-$levels-levels" |
  grep -E ' wall: |^level '
