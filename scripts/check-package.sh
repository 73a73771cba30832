#!/usr/bin/env bash
# Checks the package that scripts/package.sh built (out/varnel_*.deb):
#   1. lintian finds no error and no warning;
#   2. its file list holds the programs, the window's parts, the card pictures, the desktop
#      files, the icons, the manual pages and the varnel-server service, all under /usr but
#      the service's unit and its configuration file (a conffile);
#   3. in a clean Debian 12 root made by debootstrap, `apt-get install ./varnel_*.deb`
#      installs it with the dependencies it declares, every library of the window's parts
#      among them; the "varnel" command, typed in another
#      directory, opens the window under Xvfb and finds the installed card pictures at once;
#      the "varnel-desklink" command, typed in another directory, starts Desklink, which puts
#      a launcher for the installed game on the desktop; the varnel-server service is not
#      enabled; "varnel-server" with the installed configuration file listens on loopback,
#      a "varnel-bot" plays a hand at its table, and SIGTERM ends it with exit code 0;
#      `apt-get remove` leaves none of the package's files behind but the conffile, and
#      `apt-get purge` takes that too.
# Needs root (debootstrap, chroot) and the Debian archive. A screenshot of the installed game
# is left in out/package-window.png.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh --package

debs=(out/varnel_*.deb)
[[ -f "${debs[0]}" && ${#debs[@]} -eq 1 ]] || { echo "FAIL: not one out/varnel_*.deb; run scripts/package.sh"; exit 1; }
deb=${debs[0]}
changes=(out/varnel_*.changes)

passed=0
failed=0
pass() { passed=$((passed + 1)); echo "ok: $1"; }
fail() { failed=$((failed + 1)); echo "FAIL: $1"; }

echo "== lintian"
if lintian --fail-on error,warning --info "${changes[0]}"; then
    pass "lintian: no error, no warning"
else
    fail "lintian"
fi

echo "== file list"
listing=$(dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\.||')
app_dir=$(grep -m1 '/varnel/varnel$' <<<"$listing" | sed 's|/varnel$||')
id=$(grep -m1 '^/usr/share/metainfo/.*\.metainfo\.xml$' <<<"$listing" | sed 's|.*/||; s|\.metainfo\.xml$||')
# debhelper places the unit: in /lib on Debian 12, in /usr/lib from Debian 13 on.
unit=$(grep -m1 -E '^(/usr)?/lib/systemd/system/varnel-server\.service$' <<<"$listing" || true)
conffile=/etc/varnel/server.conf
expected=(
    /usr/games/varnel /usr/games/varnel-desklink "$app_dir/varnel" "$app_dir/desklink"
    "$app_dir/varnel.png" "$app_dir/varnel-statistics.so" "$app_dir/varnel-network.so"
    "/usr/share/applications/$id.desktop" "/usr/share/metainfo/$id.metainfo.xml"
    "/usr/share/icons/hicolor/scalable/apps/$id.svg" /usr/share/man/man6/varnel.6.gz
    /usr/share/man/man6/varnel-desklink.6.gz
    /usr/games/varnel-server /usr/games/varnel-bot /usr/share/man/man6/varnel-server.6.gz
    /usr/share/man/man6/varnel-bot.6.gz "$conffile"
    /usr/share/doc/varnel/copyright
)
for size in 48 64 128 256; do expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"); done
missing=()
for file in "${expected[@]}"; do grep -qx -- "$file" <<<"$listing" || missing+=("$file"); done
if [[ -n "$app_dir" && -n "$id" && -n "$unit" && ${#missing[@]} -eq 0 ]]; then
    pass "the programs, the desktop files, the icons, the manual pages and the service are in the package"
else
    fail "missing from the package: ${missing[*]:-the app directory, the metainfo or the varnel-server unit}"
fi
if dpkg-deb -I "$deb" conffiles 2>/dev/null | grep -qx "$conffile"; then
    pass "$conffile is a conffile"
else
    fail "$conffile is not a conffile"
fi
cards=$(grep -c "^$app_dir/cards/[a-z0-9]*\.gif$" <<<"$listing" || true)
if ((cards == 58)); then pass "58 card pictures"; else fail "$cards card pictures, not 58"; fi
# Everything lives under /usr but two files and their directories: the service's unit, which
# debhelper on Debian 12 puts in /lib/systemd/system (the /usr merge makes it /usr/lib), and
# the server's configuration file in /etc, which dpkg keeps as a conffile for the host's owner
# to edit.
allowed=(/ /etc/ /etc/varnel/ "$conffile")
if [[ "$unit" == /lib/* ]]; then allowed+=(/lib/ /lib/systemd/ /lib/systemd/system/ "$unit"); fi
outside=$(grep -v '^/usr/' <<<"$listing" | grep -vxF -f <(printf '%s\n' "${allowed[@]}") || true)
if [[ -z "$outside" ]]; then
    pass "every file is under /usr but the service's unit and $conffile"
else
    fail "files outside /usr: $outside"
fi

echo "== a clean root"
work=$(mktemp -d)
root=$work/root
mounted=()
cleanup() {
    [[ -n "${game:-}" ]] && kill "$game" 2>/dev/null
    [[ -n "${desklink:-}" ]] && kill "$desklink" 2>/dev/null
    [[ -n "${xvfb:-}" ]] && kill "$xvfb" 2>/dev/null
    [[ -n "${server:-}" ]] && kill "$server" 2>/dev/null
    wait 2>/dev/null
    local mount
    for mount in "${mounted[@]}"; do umount -l "$mount" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# The same mirror as the machine's own sources.
mirror=$({ grep -rhoE '^[^#]*https?://[^ ]+/debian/?( |$)' /etc/apt/sources.list \
    /etc/apt/sources.list.d/ 2>/dev/null || true; } | sed -n '1s/.*\(https\{0,1\}:[^ ]*\).*/\1/p')
mirror=${mirror:-http://deb.debian.org/debian}
if ! debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1; then
    tail -n 20 "$work/debootstrap.log"
    fail "debootstrap"
    echo "$passed passed, $failed failed"
    exit 1
fi
for fs in proc sys dev; do
    mount --rbind "/$fs" "$root/$fs"
    mount --make-rslave "$root/$fs"
    mounted=("$root/$fs" "${mounted[@]}")
done
# A command in the root: root's PATH and /usr/games, which an ordinary user's PATH holds too.
in_root=(chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin:/usr/games
    DEBIAN_FRONTEND=noninteractive)

# Every path of the root apart from the package manager's own records, caches and logs.
snapshot() {
    (cd "$root" && find . -xdev \
        \( -path ./proc -o -path ./sys -o -path ./dev -o -path ./tmp -o -path ./run \
           -o -path ./var/lib/apt -o -path ./var/lib/dpkg -o -path ./var/cache \
           -o -path ./var/log \) -prune -o -print) | sort
}
snapshot >"$work/before"

cp "$deb" "$root/tmp/"
if "${in_root[@]}" apt-get -q -o Acquire::Check-Valid-Until=false update >"$work/apt.log" 2>&1 &&
    "${in_root[@]}" sh -c "cd /tmp && apt-get install -y -q --no-install-recommends ./$(basename "$deb")" \
        >>"$work/apt.log" 2>&1; then
    pass "apt-get install ./$(basename "$deb") in a clean Debian 12 root"
else
    tail -n 30 "$work/apt.log"
    fail "apt-get install"
fi

# The window's parts loaded on demand (File > Statistics, the tables over the network): every
# library they link came with the package's dependencies.
unfound=$("${in_root[@]}" sh -c "ldd $app_dir/varnel-statistics.so $app_dir/varnel-network.so" 2>&1 |
    grep 'not found' || true)
if [[ -n "$app_dir" && -z "$unfound" ]]; then
    pass "every library of the window's parts is installed"
else
    fail "libraries of the window's parts not installed: $unfound"
fi

display=":$((90 + RANDOM % 400))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do xdotool getmouselocation --display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY=$display
# X clients in the root reach the server through its abstract socket; a fresh user of their own.
mkdir -p "$root/tmp/home"
# Each program is started through exec, so that the process started here is the program.
as_user=("${in_root[@]}" HOME=/tmp/home XDG_RUNTIME_DIR=/tmp/home DISPLAY="$display")

"${as_user[@]}" sh -c 'cd /tmp && exec varnel' >"$work/varnel.log" 2>&1 &
game=$!
window=$(timeout 30 xdotool search --sync --name '^5 POINT VARNEL$' 2>/dev/null | head -n 1 || true)
if [[ -n "$window" ]] && kill -0 "$game" 2>/dev/null; then
    pass "the varnel command opens the window '5 POINT VARNEL'"
    sleep 1
    scrot --overwrite out/package-window.png >/dev/null 2>&1 || true
else
    cat "$work/varnel.log"
    fail "no window '5 POINT VARNEL'"
fi
# The location file is written at start; naming the app directory, whose "cards" holds the
# pictures, means the remembered location was proper and no prompt is on the table.
location=$(cat "$root/tmp/home/.config/varnel/CardLoc.dir" 2>/dev/null || true)
if [[ "$location" == "$app_dir" && -f "$root$app_dir/cards/b.gif" ]]; then
    pass "the installed card pictures are found at once"
else
    fail "the location file says '$location', not $app_dir"
fi
kill "$game" 2>/dev/null
wait "$game" 2>/dev/null || true
game=

"${as_user[@]}" sh -c 'cd /tmp && exec varnel-desklink' >"$work/desklink.log" 2>&1 &
desklink=$!
form=$(timeout 30 xdotool search --sync --name '^Form1$' 2>/dev/null | head -n 1 || true)
if [[ -n "$form" ]]; then
    xdotool windowfocus --sync "$form" 2>/dev/null || true
    xdotool key space
fi
for _ in $(seq 50); do [[ -f "$root/tmp/home/Desktop/Varnel.desktop" ]] && break; sleep 0.1; done
if grep -qx "Exec=$app_dir/varnel" "$root/tmp/home/Desktop/Varnel.desktop" 2>/dev/null; then
    pass "varnel-desklink, started in /tmp, puts a launcher for the installed game on the desktop"
else
    cat "$work/desklink.log"
    fail "no launcher from Desklink"
fi
kill "$desklink" 2>/dev/null
wait "$desklink" 2>/dev/null || true
desklink=
rm -rf "$root/tmp/home"

# The service is installed, not enabled: no link to its unit under /etc/systemd/system (the
# root runs no systemd to ask).
links=$(find "$root/etc/systemd" -name 'varnel-server*' 2>/dev/null || true)
if [[ -n "$unit" && -f "$root$unit" && -z "$links" ]]; then
    pass "the varnel-server service is installed and not enabled"
else
    fail "the varnel-server service: unit '$unit', links: ${links:-none}"
fi

# The server as the service starts it, on a free port of the loopback and with the game's
# pauses 1000 times as fast; a bot plays a hand alone with three computer players at a table
# of it. The timeouts bound every step; `timeout` hands the SIGTERM on to the server and
# returns its exit code.
timeout 60 "${in_root[@]}" varnel-server --config "$conffile" --port 0 --speed 1000 \
    2>"$work/server.log" &
server=$!
address=
for _ in $(seq 100); do
    address=$(sed -n '1s|^listening on \(ws://127\.0\.0\.1:[0-9]*\)$|\1|p' "$work/server.log")
    [[ -n "$address" ]] || ! kill -0 "$server" 2>/dev/null && break
    sleep 0.1
done
if [[ -n "$address" ]]; then
    pass "varnel-server --config $conffile listens on $address"
    if timeout 60 "${in_root[@]}" varnel-bot --server "$address" --new-table --people 1 \
        --hands 1 >"$work/bot.log" 2>&1; then
        pass "varnel-bot plays a hand at a table of the server"
    else
        cat "$work/bot.log"
        fail "varnel-bot at $address"
    fi
else
    cat "$work/server.log"
    fail "varnel-server says no 'listening on ws://127.0.0.1:PORT'"
fi
kill -TERM "$server" 2>/dev/null || true
status=0
wait "$server" || status=$?
server=
if ((status == 0)) && grep -qx stopped "$work/server.log"; then
    pass "SIGTERM stops varnel-server with exit code 0"
else
    cat "$work/server.log"
    fail "varnel-server ended with exit code $status on SIGTERM"
fi

if "${in_root[@]}" apt-get remove -y -q varnel >>"$work/apt.log" 2>&1; then
    pass "apt-get remove varnel"
else
    tail -n 20 "$work/apt.log"
    fail "apt-get remove"
fi
# Removal keeps the conffile, as Debian's policy has it; purging takes it.
left=()
while read -r path; do
    [[ -n "$path" && "$path" != "$conffile" && -e "$root$path" && ! -d "$root$path" ]] && left+=("$path")
done <<<"$listing"
[[ -d "$root$app_dir" ]] && left+=("$app_dir")
[[ -f "$root$conffile" ]] || left+=("(the conffile $conffile is gone)")
if ((${#left[@]} == 0)); then
    pass "no file of the package but $conffile is left after removal"
else
    fail "left after removal: ${left[*]}"
fi
if "${in_root[@]}" apt-get purge -y -q varnel >>"$work/apt.log" 2>&1 && [[ ! -e "$root/etc/varnel" ]]; then
    pass "apt-get purge varnel takes $conffile"
else
    tail -n 20 "$work/apt.log"
    fail "apt-get purge: /etc/varnel is left"
fi
# Removing the dependencies too brings the root back to what it was before the install.
"${in_root[@]}" apt-get autoremove --purge -y -q >>"$work/apt.log" 2>&1 || true
snapshot >"$work/after"
if diff "$work/before" "$work/after" >"$work/diff"; then
    pass "the root is as before the install once the dependencies are gone too"
else
    cat "$work/diff"
    fail "the root differs from before the install"
fi

echo "Checked in $SECONDS s"
echo "$passed passed, $failed failed"
((failed == 0))
