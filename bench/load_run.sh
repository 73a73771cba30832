#!/usr/bin/env bash
# The table server's load run, all on 127.0.0.1: one varnel-server pinned to core 0, the load
# driver (bench/varnel-load, many tables of bots in one process) pinned to core 1. Prints the
# driver's figures (latency from a move to the table that shows it, hands, the server's memory
# and CPU read from /proc) and the server's own /proc figures at the end. Not part of the tests.
#
#   bench/load_run.sh [driver flags such as --expert or --expert-seat]
#   TABLES=1000 HANDS=3 SPEED=1 OPEN_RATE=20 LIMIT=600 BUILD=build PORT=47311 bench/load_run.sh
#
# With --expert-seat every table has three bots and the server's expert computer player in its
# fourth seat, and the run ends with the expert decisions' times from the server's log: from the
# table asking to the answer taken, and the thinking alone. WORKERS=N gives the server
# --workers N (0: the decisions on its event loop); SERVER=path runs another build's server.
#
# The tables are opened over about one hand's time (OPEN_RATE a second), so that their pauses
# fall at scattered times as real tables' do, not all in the same instant.
set -euo pipefail

build=${BUILD:-build}
port=${PORT:-47311}
tables=${TABLES:-1000}
hands=${HANDS:-3}
speed=${SPEED:-1}
limit=${LIMIT:-600}
rate=${OPEN_RATE:-20}
server=${SERVER:-$build/net/qt/varnel-server}
workers=()
[[ -n ${WORKERS:-} ]] && workers=(--workers "$WORKERS")
load=$build/bench/varnel-load
for program in "$server" "$load"; do
    [[ -x $program ]] || { echo "load_run: build $program first" >&2; exit 2; }
done

# Four connections a table on each side, and the server's listening socket.
ulimit -n "$(ulimit -Hn)" 2>/dev/null || true
if (($(ulimit -n) < 4 * tables + 100)); then
    echo "load_run: the open-file limit $(ulimit -n) is too low for $tables tables" >&2
    exit 2
fi

# The server logs a line per table event, kept in memory (tmpfs): the run times the server,
# not the disk under its log.
log=$(mktemp -p /dev/shm 2>/dev/null || mktemp)
taskset -c 0 "$server" --port "$port" --max-tables $((tables + 100)) --speed "$speed" \
    "${workers[@]}" 2>"$log" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -f "$log"' EXIT
for ((i = 0; i < 100; ++i)); do
    grep -q "^listening on" "$log" && break
    kill -0 "$pid" 2>/dev/null || { cat "$log" >&2; exit 1; }
    sleep 0.1
done
grep -q "^listening on" "$log" || { echo "load_run: the server did not start" >&2; exit 1; }

echo "server pid $pid, speed $speed, $tables tables of $hands hands; load average $(cut -d' ' -f1-3 /proc/loadavg)"
status=0
timeout $((limit + 120)) taskset -c 1 "$load" --server "ws://127.0.0.1:$port" --tables "$tables" \
    --hands "$hands" --seconds "$limit" --open-rate "$rate" --server-pid "$pid" "$@" || status=$?
echo "load average after $(cut -d' ' -f1-3 /proc/loadavg)"
# The server's own figures, read again here: its peak resident memory and its CPU time.
grep -E '^(VmRSS|VmHWM)' "/proc/$pid/status" | tr -s ' \t' ' ' | sed 's/^/server /'
awk '{ printf "server cpu %.2f s (user %.2f, system %.2f)\n", ($14 + $15) / 100, $14 / 100, $15 / 100 }' \
    "/proc/$pid/stat"
# The expert's decisions, "asked/worked" milliseconds each, from the lines the server logs after
# each hand: median, p99 and max of both.
if grep -q ': expert decisions of hand' "$log"; then
    for field in 1 2; do
        grep ': expert decisions of hand' "$log" | sed 's/.*worked://' | tr ' ' '\n' |
            awk -F/ -v f=$field 'NF == 2 { print $f }' | sort -g |
            awk -v name="$([[ $field == 1 ]] && echo 'asked to answered' || echo 'worked')" '
                { v[NR] = $1 }
                END {
                    if (NR == 0) exit
                    i50 = int(0.5 * (NR - 1) + 1.5); i99 = int(0.99 * (NR - 1) + 1.5)
                    printf "expert decisions %d, %s: median %.1f ms, p99 %.1f ms, max %.1f ms\n",
                        NR, name, v[i50], v[i99], v[NR]
                }'
    done
fi
exit "$status"
