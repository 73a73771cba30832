#!/usr/bin/env bash
# Start-up of the game window beside a minimal Qt Widgets program showing 28 GIF pictures,
# measured in the same run under Xvfb, the two programs started in turn: the time from the
# exec to the X server's MapNotify of the window (map-watch; the median of the warm starts
# of each), and the resident memory two seconds after start.
# Usage: bench/window_start.sh [BUILD_DIR] [STARTS]   (STARTS: 9 unless given)
set -eu
build=$(realpath "${1:-build}")
starts=${2:-9}
work=$(mktemp -d)
display=":$((800 + RANDOM % 100))"
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do
    xdpyinfo -display "$display" >/dev/null 2>&1 && break
    sleep 0.1
done
export DISPLAY=$display HOME=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work

watch="$build/bench/map-watch"
bare=("$build/bench/minimal-window" "$build/ui/cards")
game=("$build/ui/varnel")
cd "$build/ui"

# One start of each first, not counted: the files the programs read are then in the cache.
"$watch" 'minimal window' "${bare[@]}" >/dev/null
"$watch" '5 POINT VARNEL' "${game[@]}" >/dev/null

bare_ms=() game_ms=()
for ((run = 1; run <= starts; ++run)); do
    bare_ms+=("$("$watch" 'minimal window' "${bare[@]}")")
    game_ms+=("$("$watch" '5 POINT VARNEL' "${game[@]}")")
done

median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# resident NAME COMMAND...: the resident memory two seconds after start, in kB.
resident() {
    "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep 2
    awk '/VmRSS/ {print $2}' "/proc/$pid/status"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

bare_median=$(median "${bare_ms[@]}")
game_median=$(median "${game_ms[@]}")
echo "minimal Qt window, 28 GIFs: start ${bare_median} ms (runs: ${bare_ms[*]}), resident $(resident "${bare[@]}") kB"
echo "varnel: start ${game_median} ms (runs: ${game_ms[*]}), resident $(resident "${game[@]}") kB"
awk -v g="$game_median" -v b="$bare_median" 'BEGIN {printf "ratio: %.2f\n", g / b}'
