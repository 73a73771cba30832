#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program. Until the game's window exists
# this shows the game library at work: the probe values a hand for bidding.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
cmake --preset default
cmake --build --preset default

echo "Player 4 holds 14h 13h 11d 3c 4s 6s and player 1 has bid 3; the hand valuation gives:"
echo '{"List2": {"4": ["14h", "13h", "11d", "3c", "4s", "6s"]}, "Bids": {"1": "3"}}' |
    ./build/tools/probe/varnel-probe ValueHand 4 | grep -A4 '"result"'
