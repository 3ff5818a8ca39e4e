#!/usr/bin/env bash
# Checks the sources' layout, builds everything and runs every test: the normal build, the
# page, the Windows build under wine, the Debian package, then the same tests under the
# address and undefined-behaviour sanitizers, then every fuzz target for a bounded time.
#
#   FUZZ_SECONDS=60   how long each fuzz target runs
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
source scripts/packages.sh
scripts/deps.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
jobs="$(nproc)"
fuzz_seconds="${FUZZ_SECONDS:-60}"

# The sources as clang-format lays them out, before anything is built.
scripts/format.sh --check

# Each ctest run's summary is kept for the closing line.
passed=0
count_passed() {
  local line
  line="$(grep -E '^[0-9]+% tests passed, 0 tests failed out of [0-9]+' "$1" | tail -n 1)"
  passed=$((passed + ${line##* }))
}
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT

cmake --preset default -DZUMBRAK_TESTS=ON >/dev/null
cmake --build --preset default -j"$jobs"
# The window's tests each start an X server of their own and play in real time: on a loaded
# machine one that meets a server slow to answer is tried once more (a test that fails twice
# fails the run).
retry=(--repeat until-pass:2)
ctest --preset default -j"$jobs" "${retry[@]}" | tee "$logs/default.txt"
count_passed "$logs/default.txt"

# The web page: compiled with emscripten and played in headless Chromium, Firefox and WebKit.
scripts/web.sh test | tee "$logs/web.txt"
passed=$((passed + $(sed -n 's/^web: \([0-9]*\) passed.*/\1/p' "$logs/web.txt")))
passed=$((passed + $(sed -n 's/^engines: \([0-9]*\) passed.*/\1/p' "$logs/web.txt")))

# The game for Windows: cross-built in build-win, its runner and its window run under wine.
scripts/windows.sh test | tee "$logs/windows.txt"
passed=$((passed + $(sed -n 's/^windows: \([0-9]*\) passed.*/\1/p' "$logs/windows.txt")))

# The Debian package, built in build-deb, checked and started from its unpacked tree.
tests/scenario/package/package_test.sh "$(scripts/package.sh)"
passed=$((passed + 1))

cmake --preset sanitize -DZUMBRAK_TESTS=ON >/dev/null
cmake --build --preset sanitize -j"$jobs"
# The window libraries leak a little inside the system's own D-Bus library; nothing else
# is suppressed.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$root/tests/system_leaks.supp" ctest --preset sanitize -j"$jobs" "${retry[@]}" |
  tee "$logs/sanitize.txt"
count_passed "$logs/sanitize.txt"

# The fuzz targets: clang, their own build folder, each run for a bounded time. Any
# crash, leak, hang or sanitizer report ends the run with a failure and leaves the input
# that caused it in build-fuzz/fuzz/artifacts.
fuzz_build="$root/build-fuzz"
cmake -S . -B "$fuzz_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DZUMBRAK_FUZZ=ON -DZUMBRAK_TESTS=OFF >/dev/null
cmake --build "$fuzz_build" --target fuzz_all -j"$jobs"
fuzz_dir="$fuzz_build/fuzz"
fuzz/make_seeds.sh "$fuzz_build/game" "$fuzz_dir/seeds"
mkdir -p "$fuzz_dir/artifacts"
: >"$fuzz_dir/report.txt"
for target in animations map scores settings music console script record_head; do
  corpus="$fuzz_dir/corpus/$target"
  mkdir -p "$corpus"
  echo "fuzz_$target: ${fuzz_seconds}s"
  if ! "$fuzz_dir/fuzz_$target" "$corpus" "$root/fuzz/seeds/$target" "$fuzz_dir/seeds/$target" \
    -max_total_time="$fuzz_seconds" -timeout=30 -rss_limit_mb=3072 -print_final_stats=1 \
    -artifact_prefix="$fuzz_dir/artifacts/$target-" >"$fuzz_dir/$target.log" 2>&1; then
    tail -n 60 "$fuzz_dir/$target.log"
    echo "fuzz_$target failed; see $fuzz_dir/$target.log" >&2
    exit 1
  fi
  done_line="$(grep -E '^#[0-9]+.*DONE' "$fuzz_dir/$target.log" | tail -n 1)"
  echo "fuzz_$target: $done_line" | tee -a "$fuzz_dir/report.txt"
done

echo "fuzz: $(wc -l <"$fuzz_dir/report.txt") targets ran clean"
echo "tests: $passed passed, 0 failed"
