#!/usr/bin/env bash
# varnel-sim and varnel-probe on bad arguments, bad input and failed writes: each row gives the exit code
# and, for a failure, a piece of the one line expected on stderr (it names the argument or the
# write error). A failure prints nothing on stdout.
set -u
sim=$1
probe=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# expect CODE STDERR-PIECE [STDIN] -- COMMAND...
expect() {
    local code=$1 piece=$2 input=$3
    shift 4
    local out err status
    out=$(printf '%s' "$input" | "$@" 2>"$scratch/err")
    status=$?
    err=$(cat "$scratch/err")
    local lines
    lines=$(printf '%s' "$err" | grep -c '')
    if [[ $status -ne $code ]]; then
        echo "FAIL: $* gave exit $status, not $code (stderr: $err)"
        failures=$((failures + 1))
    elif [[ $code -eq 2 && ( $lines -ne 1 || $err != *"$piece"* || -n $out ) ]]; then
        echo "FAIL: $* wrote '$err' on stderr (wanted one line with '$piece') and '${out:0:60}' on stdout"
        failures=$((failures + 1))
    fi
}

# expect_full_stdout STDERR-PIECE [STDIN] -- COMMAND...: with stdout on a full disk, exit code 2
# and the piece on stderr.
expect_full_stdout() {
    local piece=$1 input=$2
    shift 3
    printf '%s' "$input" | "$@" >/dev/full 2>"$scratch/err"
    local status=$?
    if [[ $status -ne 2 || $(cat "$scratch/err") != *"$piece"* ]]; then
        echo "FAIL: $* with stdout on a full disk: exit $status, $(cat "$scratch/err")"
        failures=$((failures + 1))
    fi
}

# The simulator's arguments.
expect 2 '--hands needs a value'            '' -- "$sim" --hands
expect 2 '--hands must be a whole number'   '' -- "$sim" --hands -5
expect 2 '--hands must be a whole number'   '' -- "$sim" --hands 99999999999999999999
expect 2 '--hands must be a whole number'   '' -- "$sim" --hands ten
expect 2 '--hands must be a whole number'   '' -- "$sim" --hands 12abc
expect 2 '--hands must be a whole number'   '' -- "$sim" --hands ' 5'
expect 2 '--hands must be a whole number'   '' -- "$sim" --hands +5
expect 2 '--seed must be a whole number'    '' -- "$sim" --seed -1
expect 2 '--seed must be a whole number'    '' -- "$sim" --seed 18446744073709551616
expect 0 ''                                 '' -- "$sim" --seed 18446744073709551615 --hands 2
expect 2 '--samples must be a whole number' '' -- "$sim" --samples 0
expect 2 '--samples must be a whole number' '' -- "$sim" --samples 5000000000
expect 2 '--team1 must be "standard", "expert", "expert-bidding" or "expert-cards"' '' -- "$sim" --team1 experts
expect 2 'unknown argument "--hand"'        '' -- "$sim" --hand 5
expect 2 '--trace given twice'              '' -- "$sim" --trace "$scratch/a" --trace "$scratch/b"
# A refused argument after --trace leaves an earlier trace of that name as it was.
echo kept >"$scratch/keep.jsonl"
expect 2 '--team1 must be "standard", "expert", "expert-bidding" or "expert-cards"' '' -- \
    "$sim" --trace "$scratch/keep.jsonl" --team1 bogus
[[ $(cat "$scratch/keep.jsonl") == kept ]] ||
    { echo "FAIL: a refused run emptied its trace file"; failures=$((failures + 1)); }
expect 0 ''                                 '' -- "$sim" --help
[[ $("$sim" --help) == "usage: varnel-sim"* ]] ||
    { echo "FAIL: varnel-sim --help printed no usage"; failures=$((failures + 1)); }
expect 0 ''                                 '' -- "$sim" --hands 200 --check
# Zero hands is a run of nothing: exit 0, an empty trace, a report of no hands.
expect 0 ''                                 '' -- "$sim" --hands 0 --trace "$scratch/zero.jsonl"
[[ -f $scratch/zero.jsonl && ! -s $scratch/zero.jsonl ]] ||
    { echo "FAIL: zero hands left a trace that is not empty"; failures=$((failures + 1)); }
[[ $("$sim" --hands 0) == "hands: 0 in"* ]] ||
    { echo "FAIL: zero hands not reported as such"; failures=$((failures + 1)); }

# The simulator's writes: a trace that cannot be opened, one on a full disk, a full stdout.
expect 2 "cannot write the trace \"$scratch\": Is a directory" '' -- "$sim" --hands 1 --trace "$scratch"
expect 2 'Not a directory'                  '' -- "$sim" --hands 1 --trace /dev/null/trace.jsonl
expect 2 'cannot write the trace "/dev/full": No space left on device' '' -- \
    "$sim" --hands 50 --trace /dev/full
expect 2 'cannot write the trace "/dev/full": No space left on device' '' -- \
    "$sim" --hands 1 --trace /dev/full
expect_full_stdout 'cannot write the report: No space left on device' '' -- "$sim" --hands 1

# The probe's input and arguments.
expect 2 'bad JSON'                                        '{' -- "$probe" ScoreHand
expect 2 'unknown key "Nope"'                              '{"Nope": 1}' -- "$probe" ScoreHand
expect 2 'key "Deals": expected an integer'                '{"Deals": "3"}' -- "$probe" ScoreHand
expect 2 'unknown operation "NoSuchOperation"'             '{}' -- "$probe" NoSuchOperation
expect 2 'ValueHand needs a player argument'               '{}' -- "$probe" ValueHand
expect 2 'player must be a whole number from 1 to 4, not "-1"' '{}' -- "$probe" ValueHand -1
expect 2 'player must be a whole number from 1 to 4, not "0"'  '{}' -- "$probe" ValueHand 0
expect 2 'player must be a whole number from 1 to 4'        '{}' -- "$probe" ValueHand 99999999999999999999
expect 2 'player must be a whole number from 1 to 4'        '{}' -- "$probe" ValueHand two
expect 2 '--seed needs a number'                           '{}' -- "$probe" ScoreHand --seed
expect 2 '--seed must be a whole number from 0 to'         '{}' -- "$probe" ScoreHand --seed -3
expect 2 '--seed must be a whole number from 0 to'         '{}' -- "$probe" ScoreHand --seed 3000000000
expect 2 '--seed must be a whole number from 0 to'         '{}' -- "$probe" ScoreHand --seed x
expect 0 ''                                                '{}' -- "$probe" ScoreHand --seed 0
[[ $(printf '{}' | "$probe" ScoreHand) == *'"result"'* ]] ||
    { echo "FAIL: a good probe call printed no result"; failures=$((failures + 1)); }
expect_full_stdout 'cannot write the result: No space left on device' '{}' -- "$probe" ScoreHand
# --help: the usage and every operation, exit 0, whatever else is given.
expect 0 ''                                                '' -- "$probe" --help
help=$("$probe" --help)
[[ $help == "usage: varnel-probe"* && $help == *"ValueHand player (1..4)"* &&
   $help == *"ScoreHand"* ]] ||
    { echo "FAIL: varnel-probe --help printed '$help'"; failures=$((failures + 1)); }
# A document past 1 MB is refused without being read whole: the endless input stops at once.
expect 2 'larger than 1 MB'                                '' -- \
    bash -c '{ printf "{\"List2\":{\"2\":["; yes "1," 2>/dev/null; } | "$0" ScoreHand' "$probe"

exit $failures
