#!/usr/bin/env bash
# The real program on a real X display: start it, wait for the window "5 POINT VARNEL",
# start a game with the keyboard, save a screenshot once the bidding has begun and check
# that it shows a drawn table, then close the program through "&Exit".
# Usage: e2e_test.sh PROGRAM SCREENSHOT COLOUR_COUNTER
set -u
program=$(realpath "$1")
screenshot=$(realpath "$2")
colours=$(realpath "$3")

for tool in Xvfb xdotool scrot; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

work=$(mktemp -d)
display=":$((90 + RANDOM % 400))"
cleanup() {
    [[ -n "${game:-}" ]] && kill "$game" 2>/dev/null
    [[ -n "${xvfb:-}" ]] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# The display is ready once the server has made its socket; -displayfd tells exactly when.
exec {ready}<> <(:)
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -displayfd "$ready" >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 20 -u "$ready" _ || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=$display
export QT_QPA_PLATFORM=xcb  # this test is about the real display, whatever the caller set

# A fresh user: the location file is created where the pictures are found.
cd "$(dirname "$program")"
HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work" "$program" >"$work/varnel.log" 2>&1 &
game=$!

window=$(timeout 20 xdotool search --sync --limit 1 --name '^5 POINT VARNEL$')
[[ -n "$window" ]] || { echo "FAIL: no window '5 POINT VARNEL'"; cat "$work/varnel.log"; exit 1; }
xdotool windowfocus --sync "$window" 2>/dev/null || true

# Waits until `condition` holds, testing it five times a second, for at most `seconds`.
wait_for() {
    local seconds=$1
    shift
    for _ in $(seq $((seconds * 5))); do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}
windows() { xdotool search --onlyvisible --name '^5 POINT VARNEL$' 2>/dev/null | wc -l; }
box_open() { (($(windows) > 1)); }
box_closed() { (($(windows) == 1)); }
# The person's own bid may be asked for before any message box: P and Enter pass (both keys
# do nothing while the bid panel is not up).
box_or_pass() { box_open || { xdotool key p Return; false; }; }

xdotool key Return            # "Start Game"
wait_for 30 box_or_pass || { echo "FAIL: no bid message after the deal"; exit 1; }
scrot --overwrite "$screenshot" || { echo "FAIL: no screenshot"; exit 1; }
count=$("$colours" "$screenshot" 0 0 745 520)
(( count >= 64 )) || { echo "FAIL: the window looks blank ($count colours) in $screenshot"; exit 1; }

# Acknowledge the bid messages until none is left, then give the table its focus back
# (without a window manager nobody else does).
for _ in $(seq 8); do
    box_open || break
    xdotool key Return
    wait_for 5 box_closed
    sleep 0.5  # the next bid's message follows half a second later
done
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key alt+f e            # "&Exit"
wait_for 10 box_open || { echo "FAIL: no question after Exit"; exit 1; }
xdotool key y                  # "Do You Want to Close?" - &Yes (No is the default)

# The program ends by itself: wait for its exit, at most ten seconds.
if ! timeout 10 tail --pid="$game" -f /dev/null; then
    scrot --overwrite "${screenshot%.png}-failed.png"
    echo "FAIL: the program did not end after Exit (see ${screenshot%.png}-failed.png)"
    exit 1
fi
wait "$game"
code=$?
game=
[[ $code -eq 0 ]] || { echo "FAIL: the program ended with $code"; cat "$work/varnel.log"; exit 1; }
[[ -f "$work/config/varnel/CardLoc.dir" ]] || { echo "FAIL: no location file"; exit 1; }
echo "1 passed, 0 failed"
