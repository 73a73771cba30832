#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz": clang, libFuzzer, ASan+UBSan) and runs each for the
# given number of seconds (default 60) from its seed corpus in fuzz/corpus with its
# dictionary in fuzz/dict, as many side by side as there are cores. The corpus grows in a
# temporary directory, so the repository's seeds stay as they are. Fails on a crash, a
# sanitizer report or a broken property in any target; the input that failed is kept in
# build-fuzz/artifacts. Then the launcher texts of the paths the launcher target found, and of
# a few hundred more, go through desktop-file-validate.
#   scripts/fuzz.sh [seconds-per-target]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
if [[ ! $seconds =~ ^[0-9]+$ ]] || ((seconds == 0)); then
    echo "usage: scripts/fuzz.sh [seconds-per-target]" >&2
    exit 2
fi

cmake --preset fuzz
cmake --build --preset fuzz

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
artifacts=build-fuzz/artifacts
mkdir -p "$artifacts"

# Runs one target for the given time; its log, and the line to report, are in $work.
fuzz_one() {
    local target=$1 corpus="$work/$1"
    mkdir -p "$corpus"
    cp fuzz/corpus/"$target"/* "$corpus"/
    local options=(-max_total_time="$seconds" -dict=fuzz/dict/"$target".dict
        -artifact_prefix="$artifacts/$target-" -print_final_stats=1)
    # A whole table state is longer than libFuzzer's default of 4096 bytes.
    [[ $target == fuzz_probe ]] && options+=(-max_len=8192)
    build-fuzz/fuzz/"$target" "${options[@]}" "$corpus" >"$work/$target.log" 2>&1
}

# The targets run side by side, one per core: each still has its full time.
targets=(fuzz_probe fuzz_cards fuzz_location fuzz_launcher fuzz_kept_game fuzz_net_message
    fuzz_table_server)
cores=$(nproc)
declare -A pids
for target in "${targets[@]}"; do
    while (($(jobs -rp | wc -l) >= cores)); do wait -n || true; done
    echo "== $target: $seconds s"
    fuzz_one "$target" &
    pids[$target]=$!
done
failed=0
for target in "${targets[@]}"; do
    if ! wait "${pids[$target]}"; then
        tail -n 80 "$work/$target.log"
        echo "fuzz.sh: $target failed; the input is in $artifacts" >&2
        failed=1
        continue
    fi
    echo -n "$target: "
    grep -E 'stat::number_of_executed_units|Done' "$work/$target.log" | tr '\n' ' '
    echo "(corpus $(find "$work/$target" -type f | wc -l) inputs)"
done
((failed == 0)) || exit 1

# The launcher target writes the text of each input it runs when asked to: its corpus and
# 600 more paths mutated from it (those it can name) go through the real validator.
launchers="$work/launchers"
mkdir -p "$launchers"
found=$(find "$work/fuzz_launcher" -type f | wc -l)
VARNEL_FUZZ_LAUNCHER_OUT="$launchers" build-fuzz/fuzz/fuzz_launcher -runs=$((found + 600)) \
    -dict=fuzz/dict/fuzz_launcher.dict "$work/fuzz_launcher" >/dev/null 2>&1
written=("$launchers"/*.desktop)
echo "== desktop-file-validate: ${#written[@]} launcher texts"
desktop-file-validate --no-hints "${written[@]}"
