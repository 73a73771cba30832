#!/usr/bin/env bash
# A long monkey session at the table: random events from a seed, checked after every event.
# Usage: scripts/monkey.sh [EVENTS (1000000)] [SEED (random)] [BUILD_DIR (build)]
# A failure prints the seed and the event; the same two numbers replay it exactly.
set -euo pipefail
cd "$(dirname "$0")/.."
events=${1:-1000000}
seed=${2:-$((RANDOM * 32768 + RANDOM))}
build=${3:-build}
cmake --build "$build" --target monkey_test
# Qt Test stops a test function after five minutes unless told otherwise.
VARNEL_MONKEY_SEED=$seed VARNEL_MONKEY_EVENTS=$events QT_QPA_PLATFORM=offscreen \
    QTEST_FUNCTION_TIMEOUT=$((1000 * 86400)) \
    "$build/tests/ui/monkey_test" -maxwarnings 0 2>&1 | grep -v '^QWARN'
