#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
cmake --preset default
cmake --build --preset default

# Started from its own directory, the game finds the card pictures beside it at once.
cd build/ui
exec ./varnel
