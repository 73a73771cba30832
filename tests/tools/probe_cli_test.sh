#!/usr/bin/env bash
# The real varnel-probe program on bad input: exit code 2, one line on stderr, no stdout.
set -u
probe=$1
failures=0
check() {
    local input=$1; shift
    local out err code
    out=$(printf '%s' "$input" | "$probe" "$@" 2>/tmp/probe-err.$$)
    code=$?
    err=$(cat /tmp/probe-err.$$)
    if [[ $code -ne 2 || -n "$out" || $(printf '%s\n' "$err" | wc -l) -ne 1 || -z "$err" ]]; then
        echo "FAIL: $* <<< $input (exit $code, stdout '$out', stderr '$err')"
        failures=$((failures + 1))
    fi
}
check '{' ScoreHand
check '{"Nope": 1}' ScoreHand
check '{"Deals": "3"}' ScoreHand
check '{}' NoSuchOperation
check '{}' ValueHand
out=$(printf '{}' | "$probe" ScoreHand) || { echo "FAIL: a good call failed"; failures=$((failures + 1)); }
[[ $out == *'"result"'* ]] || { echo "FAIL: no result printed"; failures=$((failures + 1)); }
rm -f /tmp/probe-err.$$
exit $failures
