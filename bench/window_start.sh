#!/usr/bin/env bash
# Start-up of the game window beside a minimal Qt Widgets program showing 28 GIF pictures,
# measured in the same run under Xvfb: the time from launch to the mapped window (median of
# five starts each) and the resident memory two seconds after start.
# Usage: bench/window_start.sh [BUILD_DIR]
set -eu
build=$(realpath "${1:-build}")
work=$(mktemp -d)
display=":$((800 + RANDOM % 100))"
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY=$display HOME=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work

# measure NAME TITLE COMMAND...: prints "NAME: median start ms, rss kB".
measure() {
    local name=$1 title=$2
    shift 2
    local times=() rss=0
    for run in 1 2 3 4 5; do
        local t0 t1
        t0=$(date +%s%N)
        "$@" >/dev/null 2>&1 &
        local pid=$!
        timeout 20 xdotool search --sync --onlyvisible --name "$title" >/dev/null
        t1=$(date +%s%N)
        times+=($(((t1 - t0) / 1000000)))
        if [[ $run -eq 5 ]]; then
            sleep 2
            rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
        fi
        kill "$pid"
        wait "$pid" 2>/dev/null || true
    done
    local median
    median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 3p)
    echo "$name: start ${median} ms (runs: ${times[*]}), resident ${rss} kB"
}

cd "$build/ui"
measure "minimal Qt window, 28 GIFs" '^minimal window$' "$build/bench/minimal-window" "$build/ui/cards"
measure "varnel" '^5 POINT VARNEL$' "$build/ui/varnel"
