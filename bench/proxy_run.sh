#!/usr/bin/env bash
# Two table servers behind HAProxy on 127.0.0.1, routed by the join code's first letter as the
# README's "A table server" shows: bots open tables through the proxy (a new table goes to
# either server) and others join them through it (a code goes to the server that made it).
# Needs haproxy (apt-get install haproxy); not part of the tests.
set -euo pipefail

build=${BUILD:-build}
server=$build/net/qt/varnel-server
bot=$build/net/qt/varnel-bot
command -v haproxy >/dev/null || { echo "proxy_run: haproxy is not installed" >&2; exit 2; }
for program in "$server" "$bot"; do
    [[ -x $program ]] || { echo "proxy_run: build $program first" >&2; exit 2; }
done

dir=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    [[ -n ${KEEP:-} ]] && echo "kept $dir" || rm -rf "$dir"
}
trap cleanup EXIT

"$server" --port 47121 --speed 50 --code-prefix ACDEFGHJK 2>"$dir/first.log" &
pids+=($!)
"$server" --port 47122 --speed 50 --code-prefix MNPQRTVWXY 2>"$dir/second.log" &
pids+=($!)

# The README's configuration, on the ports of this run.
cat >"$dir/haproxy.cfg" <<'CFG'
global
    maxconn 4000
defaults
    mode http
    timeout connect 5s
    timeout client 1m
    timeout server 1m
    timeout tunnel 1h
frontend varnel
    bind 127.0.0.1:47120
    use_backend first  if { url_param(code) -m beg -i A C D E F G H J K }
    use_backend second if { url_param(code) -m beg -i M N P Q R T V W X Y }
    default_backend any
backend any
    balance roundrobin
    server first 127.0.0.1:47121
    server second 127.0.0.1:47122
backend first
    server first 127.0.0.1:47121
backend second
    server second 127.0.0.1:47122
CFG
haproxy -f "$dir/haproxy.cfg" -db 2>"$dir/haproxy.log" &
pids+=($!)

for ((i = 0; i < 50; ++i)); do
    if grep -q "^listening" "$dir/first.log" && grep -q "^listening" "$dir/second.log" &&
        (exec 3<>/dev/tcp/127.0.0.1/47120) 2>/dev/null; then
        break
    fi
    sleep 0.1
done

# Four tables, each of a host and a guest through the proxy: round robin sends them to both.
failed=0
for table in 1 2 3 4; do
    timeout 60 "$bot" --server ws://127.0.0.1:47120 --new-table --people 2 --hands 1 \
        >"$dir/host$table.out" 2>"$dir/host$table.err" &
    host=$!
    code=
    for ((i = 0; i < 100; ++i)); do
        code=$(head -n1 "$dir/host$table.out")
        [[ -n $code ]] && break
        sleep 0.1
    done
    guest_status=0
    timeout 60 "$bot" --server ws://127.0.0.1:47120 --join "$code" --hands 1 \
        2>"$dir/guest$table.err" || guest_status=$?
    host_status=0
    wait "$host" || host_status=$?
    case ${code:0:1} in
        [ACDEFGHJK]) made_by=first ;;
        *) made_by=second ;;
    esac
    seated=$(grep -c "table $code: seat . taken" "$dir/$made_by.log" || true)
    echo "table $code: made by the $made_by server, $seated seats taken there;" \
        "host exit $host_status, guest exit $guest_status"
    if ((host_status != 0 || guest_status != 0 || seated != 2)); then
        failed=1
        cat "$dir/host$table.err" "$dir/guest$table.err" >&2
    fi
done
echo "tables opened: first server $(grep -c ': opened' "$dir/first.log" || true)," \
    "second server $(grep -c ': opened' "$dir/second.log" || true)"
((failed == 0)) && echo "proxy_run: every table was joined through the proxy"
exit "$failed"
