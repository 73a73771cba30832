#!/usr/bin/env bash
# Start-up of the game window beside a bare Qt Widgets window showing 28 GIF pictures, in one
# run under Xvfb. Round after round every program is started once, in turn (the order turned
# by one place each round, so that no program always follows the same one), and each start is
# timed from the exec to the X server's MapNotify of its window (map-watch); its resident
# memory is read 2 s after the exec. Prints each program's median time and memory, and its
# ratio to the bare window's medians of the same run.
#
# Usage: bench/window_start.sh [BUILD_DIR] [ROUNDS] [PROGRAM...]
#   BUILD_DIR  where map-watch, minimal-window and the card pictures are (default: build)
#   ROUNDS     rounds of starts (default: 15)
#   PROGRAM    the game programs to time (default: BUILD_DIR/ui/varnel); name two, another
#              build's and this one's, to compare them in the same run. Each starts in its own
#              directory with a home of its own.
set -eu
build=$(realpath "${1:-build}")
rounds=${2:-15}
shift $(($# > 2 ? 2 : $#))
programs=("$@")
[[ ${#programs[@]} -gt 0 ]] || programs=("$build/ui/varnel")
work=$(mktemp -d)
display=":$((800 + RANDOM % 100))"
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do
    xdpyinfo -display "$display" >/dev/null 2>&1 && break
    sleep 0.1
done
export DISPLAY=$display

watch="$build/bench/map-watch"
names=("bare Qt window, 28 GIFs")
titles=("minimal window")
for program in "${programs[@]}"; do
    names+=("$(realpath "$program")")
    titles+=("5 POINT VARNEL")
done
count=${#names[@]}

# start I: one start of program I (0: the bare window), printing "MILLISECONDS RESIDENT_KB".
start() {
    local i=$1 home="$work/home$1"
    mkdir -p -m 700 "$home"
    if ((i == 0)); then
        (cd "$home" && HOME=$home XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home \
            "$watch" --resident-at 2000 "${titles[0]}" "$build/bench/minimal-window" \
            "$build/ui/cards")
    else
        (cd "$(dirname "${names[i]}")" && HOME=$home XDG_CONFIG_HOME=$home/config \
            XDG_RUNTIME_DIR=$home "$watch" --resident-at 2000 "${titles[i]}" "${names[i]}")
    fi
}

# One start of each first, not counted: the files the programs read are then in the cache,
# and each game has found its card pictures and made its record.
for ((i = 0; i < count; ++i)); do start "$i" >/dev/null; done

declare -a times memory
for ((round = 0; round < rounds; ++round)); do
    for ((k = 0; k < count; ++k)); do
        i=$(((k + round) % count))
        read -r ms kb < <(start "$i")
        times[i]="${times[i]:-} $ms"
        memory[i]="${memory[i]:-} $kb"
    done
done

median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

echo "$rounds rounds, each program started once a round, in turn; map: exec to MapNotify," \
    "resident: VmRSS 2 s after the exec"
bare_ms=$(median ${times[0]})
bare_kb=$(median ${memory[0]})
for ((i = 0; i < count; ++i)); do
    ms=$(median ${times[i]})
    kb=$(median ${memory[i]})
    awk -v n="${names[i]}" -v ms="$ms" -v kb="$kb" -v bms="$bare_ms" -v bkb="$bare_kb" \
        -v runs="${times[i]}" 'BEGIN {
            printf "%s\n    map %.1f ms, resident %.1f MiB", n, ms, kb / 1024
            if (n !~ /^bare/) printf "; ratio to the bare window: time %.2f, memory %.2f", ms / bms, kb / bkb
            printf "\n    starts (ms):%s\n", runs
        }'
done
