#!/usr/bin/env bash
# Installs what is missing, builds the windowed game and its assets, and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
# The test script builds in the same directory with warnings as errors; a
# player's build never stops at a warning.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXMOOR_WERROR=OFF
cmake --build build -j"$(nproc)" --target vexmoor-window-1024x768 game-assets
cd build/game
exec ./vexmoor-window-1024x768
