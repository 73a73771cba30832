#!/usr/bin/env bash
# The real program on a real X display: start it, wait for the window "5 POINT VARNEL",
# start a game with the keyboard, save a screenshot after the deal, and close the program
# through "&Exit". Usage: e2e_test.sh PROGRAM SCREENSHOT
set -u
program=$1
screenshot=$2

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

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do xdotool getmouselocation --display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY=$display

# A fresh user: the location file is created with the working directory, which holds "cards".
cd "$(dirname "$program")"
HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work" "$program" >"$work/varnel.log" 2>&1 &
game=$!

window=$(timeout 20 xdotool search --sync --name '^5 POINT VARNEL$' | head -n 1)
[[ -n "$window" ]] || { echo "FAIL: no window '5 POINT VARNEL'"; cat "$work/varnel.log"; exit 1; }
xdotool windowfocus --sync "$window" 2>/dev/null || true

xdotool key Return            # "Start Game"
sleep 5.5                      # twelve pairs of cards, 0.4 s apart
scrot --overwrite "$screenshot" || { echo "FAIL: no screenshot"; exit 1; }

# Acknowledge the bid messages (at most three) so that the menu can be used.
for _ in 1 2 3 4; do xdotool key Return; sleep 0.4; done
# Without a window manager nobody hands the focus back to the table once a box has closed.
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 0.3
xdotool key alt+f
sleep 0.5
xdotool key e                  # "&Exit"
sleep 0.5
xdotool key y                  # "Do You Want to Close?" - &Yes (No is the default)

for _ in $(seq 100); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$game" 2>/dev/null; then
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
