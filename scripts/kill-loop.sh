#!/usr/bin/env bash
# The game kept through kills: the window playing on by itself (a scripted person, then the
# demo) is killed with SIGKILL at random instants and started again, KILLS times each. Every
# start must take up a whole game (never refuse the file kept) and open the record whole, and
# every hand, the part played again from the journal included, must pass the hand checker.
# Prints how many starts resumed mid-hand.
# Usage: scripts/kill-loop.sh [KILLS (1000)] [BUILD_DIR (build)] [LONGEST_RUN_SECONDS (3)]
set -uo pipefail
cd "$(dirname "$0")/.."
kills=${1:-1000}
build=${2:-build}
longest=${3:-3}
cmake --build "$build" --target kept_game_runner >/dev/null || exit 1
runner="$build/tests/ui/kept_game_runner"
export QT_QPA_PLATFORM=offscreen
failed=0
for mode in person demo; do
    data=$(mktemp -d)
    resumed=0 fresh=0 refused=0 broken=0 early=0
    for ((i = 1; i <= kills; i++)); do
        # The files this start and the one before it take up, kept for a refusal to be looked
        # into: the one before played on from its file to the file this start refuses.
        mv -f "$data/taken-up.json" "$data/taken-up-before.json" 2>/dev/null
        cp -f "$data/game.json" "$data/taken-up.json" 2>/dev/null
        "$runner" "$data" "$build/ui" "$i" "$mode" 100000 >"$data/out" 2>/dev/null &
        pid=$!
        sleep "$(awk -v r="$RANDOM" -v most="$longest" 'BEGIN { printf "%.3f", 0.1 + r / 32768 * most }')"
        kill -9 "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        case "$(head -n 1 "$data/out")" in
            "start: resumed") resumed=$((resumed + 1)) ;;
            "start: fresh") fresh=$((fresh + 1)) ;;
            "") early=$((early + 1)) ;;  # killed before its start had ended: the next one tells
            *)
                refused=$((refused + 1))
                # The file it took up, and what it made of it, stay for a look.
                kept=$(mktemp -d "${TMPDIR:-/tmp}/kill-loop-refused-XXXX")
                cp -p "$data"/taken-up*.json "$data"/game.json* "$kept"/ 2>/dev/null
                echo "start $i: $(head -n 1 "$data/out"); its files are in $kept"
                ;;
        esac
        if grep -q '^broken' "$data/out"; then
            broken=$((broken + 1))
            echo "start $i: $(grep '^broken' "$data/out")"
        fi
    done
    # A last start takes up what the last kill left and plays two hands to their end, checked.
    timeout 300 "$runner" "$data" "$build/ui" 0 "$mode" 2 >"$data/out" 2>/dev/null
    last=$?
    echo "$mode: $kills kills; the starts after them: resumed mid-hand $resumed, fresh $fresh," \
        "killed before the start had ended $early, refused $refused, a hand broken $broken;" \
        "the last start: $(head -n 1 "$data/out"), exit $last"
    if ((refused + broken > 0 || last != 0)); then failed=1; fi
    rm -rf "$data"
done
exit "$failed"
