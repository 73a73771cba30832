#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the optimised build first, then
# the build under AddressSanitizer and UndefinedBehaviorSanitizer, then a Release build
# configured without the presets, as a packager or a new contributor configures it.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh

cmake --preset default
cmake --build --preset default
ctest --preset default -j "$(nproc)"

cmake --preset asan
cmake --build --preset asan
ctest --preset asan -j "$(nproc)"

# Without the presets warnings are not errors (VARNEL_WERROR is off): this build shows that
# the plain configuration builds and passes its tests. Its files are compiled in batches (a
# unity build), which builds it in about half the time; the default build compiles each file
# of the libraries and programs on its own, so one that does not stand alone still fails there.
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON
cmake --build build-release
ctest --test-dir build-release --output-on-failure -j "$(nproc)"
