#!/usr/bin/env bash
# The real program on a real X display: start it, wait for the window "5 POINT VARNEL", start
# a game with the keyboard, save a screenshot once the person's bid panel is up and check that
# it shows a drawn table, play on to where the game waits for the person, then close the
# program through "&Exit"; then start it again, see the hand taken up where it was closed, and
# close it again. Each step waits for the state it expects, read from the window's
# accessibility tree (e2e_driver.py), so that no key races a late message box.
# Usage: e2e_test.sh PROGRAM SCREENSHOT COLOUR_COUNTER
# Runs itself inside a D-Bus session of its own, which the accessibility bus needs.
set -u
if [[ -z "${VARNEL_E2E_SESSION:-}" ]]; then
    command -v dbus-run-session >/dev/null || { echo "FAIL: dbus-run-session is not installed"; exit 1; }
    VARNEL_E2E_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
program=$(realpath "$1")
screenshot=$(realpath "$2")
colours=$(realpath "$3")
driver=$(dirname "$(realpath "$0")")/e2e_driver.py

for tool in Xvfb xdotool scrot; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
    { echo "FAIL: python3-pyatspi is not installed"; exit 1; }

work=$(mktemp -d)
cleanup() {
    [[ -n "${game:-}" ]] && kill "$game" 2>/dev/null
    [[ -n "${xvfb:-}" ]] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number once the server is ready.
exec {ready}<> <(:)
Xvfb -screen 0 1024x768x24 -nolisten tcp -displayfd "$ready" >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 20 -u "$ready" number || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$number"
export QT_QPA_PLATFORM=xcb  # this test is about the real display, whatever the caller set
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# A fresh user: the location file is created where the pictures are found.
cd "$(dirname "$program")"
HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work" "$program" >"$work/varnel.log" 2>&1 &
game=$!

window=$(timeout 20 xdotool search --sync --limit 1 --name '^5 POINT VARNEL$')
[[ -n "$window" ]] || { echo "FAIL: no window '5 POINT VARNEL'"; cat "$work/varnel.log"; exit 1; }
if ! /usr/bin/python3 "$driver" "$screenshot" "$window"; then
    scrot --overwrite "${screenshot%.png}-failed.png"
    echo "FAIL: see ${screenshot%.png}-failed.png"
    cat "$work/varnel.log"
    exit 1
fi
count=$("$colours" "$screenshot" 0 0 745 520)
(( count >= 64 )) || { echo "FAIL: the window looks blank ($count colours) in $screenshot"; exit 1; }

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

# Started again, the program takes up the hand it was closed in, and closes again.
HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work" "$program" >"$work/varnel.log" 2>&1 &
game=$!
window=$(timeout 20 xdotool search --sync --limit 1 --name '^5 POINT VARNEL$')
[[ -n "$window" ]] || { echo "FAIL: no window '5 POINT VARNEL' at the second start"; cat "$work/varnel.log"; exit 1; }
if ! /usr/bin/python3 "$driver" --resumed "${screenshot%.png}-resumed.png" "$window"; then
    scrot --overwrite "${screenshot%.png}-failed.png"
    echo "FAIL: see ${screenshot%.png}-failed.png"
    cat "$work/varnel.log"
    exit 1
fi
if ! timeout 10 tail --pid="$game" -f /dev/null; then
    echo "FAIL: the program did not end after the second Exit"
    exit 1
fi
wait "$game"
code=$?
game=
[[ $code -eq 0 ]] || { echo "FAIL: the second run ended with $code"; cat "$work/varnel.log"; exit 1; }
[[ -z $(ls "$work"/.local/share/varnel/game.json.bad-* 2>/dev/null) ]] ||
    { echo "FAIL: the kept game was moved aside"; exit 1; }
echo "1 passed, 0 failed"
