#!/usr/bin/env bash
# Writes the golden records under tests/golden/ anew from this tree's code: the simulator's
# traces (golden_game_test) and what each seat is sent and a kept game holds
# (golden_wire_test). Run it after a change meant to change them, then review and commit the
# changed files: `git diff --stat tests/golden` shows which records moved.
#
#   ./scripts/renew-golden.sh            # every record
#   ./scripts/renew-golden.sh Expert     # only the golden tests whose name holds this
#
# It builds the two tests in the default build (build/), the one that plays every hand of each
# record, and runs them through ctest with VARNEL_RENEW_GOLDEN=1.
set -euo pipefail
cd "$(dirname "$0")/.."

filter="${1:-}"
if [ ! -f build/CMakeCache.txt ]; then
    cmake --preset default
fi
cmake --build --preset default --target golden_game_test golden_wire_test
VARNEL_RENEW_GOLDEN=1 ctest --preset default -R "Golden.*${filter}" -j "$(nproc)"
git status --short tests/golden
