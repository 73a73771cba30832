#!/usr/bin/env bash
# CPU time of the game window over whole hands under Xvfb: starts the demo (the computer
# plays all four seats, with every pause of a real hand) and compares the process's CPU time
# with the wall time. Usage: bench/window_cpu.sh [PROGRAM] [SECONDS]
# ANIMATE=off measures with "Animate Cards" turned off (kept in the settings file).
set -eu
program=${1:-build/ui/varnel}
seconds=${2:-90}
program=$(realpath "$program")
work=$(mktemp -d)
display=":$((500 + RANDOM % 300))"
trap 'kill $game $xvfb 2>/dev/null; rm -rf "$work"' EXIT

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY=$display
if [[ "${ANIMATE:-on}" == off ]]; then
    mkdir -p "$work/config/varnel"
    printf '[view]\nanimateCards=false\n' >"$work/config/varnel/settings.ini"
fi
cd "$(dirname "$program")"
HOME=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work "$program" >/dev/null 2>&1 &
game=$!
window=$(timeout 20 xdotool search --sync --name '^5 POINT VARNEL$' | head -n 1)
xdotool windowfocus --sync "$window"
xdotool key alt+o Down Return   # Options > Game Demo
sleep 1

ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
hz=$(getconf CLK_TCK)
start_ticks=$(ticks)
start=$(date +%s.%N)
sleep "$seconds"
[[ -n "${SHOT:-}" ]] && scrot --overwrite "$SHOT"
end_ticks=$(ticks)
end=$(date +%s.%N)
awk -v t0="$start_ticks" -v t1="$end_ticks" -v s0="$start" -v s1="$end" -v hz="$hz" 'BEGIN {
    cpu = (t1 - t0) / hz; wall = s1 - s0;
    printf "wall %.1f s, cpu %.2f s, %.2f %% of the wall time\n", wall, cpu, 100 * cpu / wall }'
