#!/usr/bin/env bash
# Builds the game and its data, then starts it in the build's game directory.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/deps.sh "${BUILD_PACKAGES[@]}"
cmake --preset default -DZUMBRAK_TESTS=OFF >/dev/null
cmake --build --preset default -j"$(nproc)" --target zumbrak game_data
cd build/game
exec ./zumbrak "$@"
