#!/usr/bin/env bash
# Whole frames of the heaviest scenes: CPU a frame on the null renderer (with allocations), then
# draw calls a texture on the GL renderer; then a whole level played by the bot against real time;
# then the time from the process start to the first frame of the main menu, headless on GL and on
# the null renderer, and in a window on a virtual X server.
# Run by hand after a build: bench/frames.sh [BUILD]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
sniper="$build/sniper"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# Silent audio: the headless default, the recorder, keeps a log line of every call, which is test
# machinery and not the game's cost.
common=(--headless --seed 7 --date 2026-12-24 --res "$build/res" --audio silent)

# scene name, save lines (comma-separated), game options
scenes=(
  "menu||"
  "wheel||"
  "map|int continue 1|"
  "scope|int continue 1|--level 16 --difficulty 0"
)
for renderer in --no-gl ""; do
  for entry in "${scenes[@]}"; do
    IFS='|' read -r scene save game <<<"$entry"
    data="$scratch/$scene$RANDOM"
    mkdir -p "$data"
    [ -n "$save" ] && tr ',' '\n' <<<"$save" > "$data/settings.txt"
    # shellcheck disable=SC2086
    "$sniper" "${common[@]}" $renderer --data-dir "$data" --bench "$scene" $game | grep '^bench' |
      sed "s/^/${renderer:-gl} /"
  done
done

# Level 1 played whole by the bot on the null renderer: game time over wall time.
data="$scratch/bot"
mkdir -p "$data"
start=$(date +%s.%N)
"$sniper" "${common[@]}" --no-gl --data-dir "$data" --level 1 --difficulty 0 --autoplay-levels 1 --record "$scratch/bot.txt" >/dev/null
end=$(date +%s.%N)
frames="$(sed -n 's/^# frames //p' "$scratch/bot.txt")"
awk -v f="$frames" -v s="$start" -v e="$end" \
  'BEGIN { printf "bot level 1: %d frames = %.1f s of game in %.3f s of wall time = %.0f x real time\n", f, f / 60, e - s, (f / 60) / (e - s) }'

# The first frame of the main menu, five runs each: the host prints the range the kernel's start
# tick allows; the median of the upper ends is the figure.
first_frame() {
  local what="$1"; shift
  local latest=() ranges=""
  for run in 1 2 3 4 5; do
    data="$scratch/first$run$RANDOM"
    mkdir -p "$data"
    line="$("$@" --seed 7 --date 2026-12-24 --res "$build/res" --data-dir "$data" --frames 1 --time-first-frame 2>/dev/null |
      grep '^first frame')" || { echo "first frame, $what: no figure"; return; }
    latest+=("$(sed 's/.* to \([0-9.]*\) ms.*/\1/' <<<"$line")")
    ranges+="$(sed 's/.*presented \([0-9.]* to [0-9.]*\) ms.*/\1/' <<<"$line"), "
  done
  printf '%s\n' "${latest[@]}" | sort -n | awk -v w="$what" -v r="${ranges%, }" \
    '{ v[NR] = $1 } END { printf "first frame, %s: median %.1f ms after the process start (at most; runs: %s ms)\n", w, v[3], r }'
}
first_frame "headless GL" "$sniper" --headless
first_frame "null renderer" "$sniper" --headless --no-gl
if command -v Xvfb >/dev/null; then
  first_frame "window" "$root/tests/hosts/render/in_virtual_window.sh" "$sniper"
  [ -x "$build/bench/first_window" ] &&
    first_frame "trivial SDL2 window" "$root/tests/hosts/render/in_virtual_window.sh" "$build/bench/first_window"
else
  echo "first frame, window: no Xvfb to run a virtual X server"
fi
