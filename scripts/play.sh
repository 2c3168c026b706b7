#!/usr/bin/env bash
# Installs what is missing, builds the windowed game and its assets, and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target vexmoor-window-1024x768 game-assets
cd build/game
exec ./vexmoor-window-1024x768
