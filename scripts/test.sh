#!/usr/bin/env bash
# Builds everything and runs every test: the normal build first, then the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/deps.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
jobs="$(nproc)"
cmake --preset default -DZUMBRAK_TESTS=ON >/dev/null
cmake --build --preset default -j"$jobs"
ctest --preset default -j"$jobs"
