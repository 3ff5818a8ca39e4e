#!/usr/bin/env bash
# Builds the game as a web page into build-web/site/ and serves it on
# http://127.0.0.1:8000/.
#
#   ./scripts/web.sh          builds, then serves until Ctrl+C
#   ./scripts/web.sh build    builds only
#   ./scripts/web.sh test     builds, then runs the page's tests in headless Chromium
#   ./scripts/web.sh figures  builds, then measures the site's size, its start and CPU
#
# The native build (build/) makes the fonts' table and the game's data; the page is
# compiled with emscripten in a build tree of its own (build-web/).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
source scripts/packages.sh
action="${1:-serve}"
case "$action" in
  serve | build | test | figures) ;;
  *) echo "usage: scripts/web.sh [build|test|figures]" >&2; exit 2 ;;
esac

packages=("${BUILD_PACKAGES[@]}" "${WEB_PACKAGES[@]}")
testing=false
[ "$action" = test ] || [ "$action" = figures ] && testing=true
$testing && packages+=("${WEB_TEST_PACKAGES[@]}")
# Debian's npm, unless the node already installed brings its own.
$testing && ! command -v npm >/dev/null && packages+=(npm)
scripts/deps.sh "${packages[@]}"

jobs="$(nproc)"
[ "$jobs" -gt 6 ] && jobs=6
native_targets=(fontgen game_data)
[ "$action" = test ] && native_targets+=(zumbrak-headless)
cmake --preset default >/dev/null
cmake --build --preset default -j"$jobs" --target "${native_targets[@]}"

# emscripten's optimiser finds Debian's acorn through NODE_PATH; its cache of system
# libraries is Debian's own, prebuilt and read only.
export NODE_PATH=/usr/share/nodejs
web="$root/build-web"
emcmake cmake -S . -B "$web" -DCMAKE_BUILD_TYPE=Release -DZUMBRAK_TESTS=OFF \
  -DZUMBRAK_NATIVE_BUILD="$root/build" -DZUMBRAK_FONTGEN="$root/build/tools/fontgen/fontgen" \
  >/dev/null
cmake --build "$web" -j"$jobs" --target site
echo "site: $web/site"

case "$action" in
  build) ;;
  serve)
    echo "serving on http://127.0.0.1:8000/ (Ctrl+C ends)"
    exec python3 -m http.server 8000 --bind 127.0.0.1 --directory "$web/site"
    ;;
  test | figures)
    # puppeteer-core, for the tests only, into the build tree.
    npm_dir="$web/npm"
    if ! cmp -s tests/web/package.json "$npm_dir/package.json" ||
      [ ! -f "$npm_dir/node_modules/puppeteer-core/package.json" ]; then
      mkdir -p "$npm_dir"
      cp tests/web/package.json "$npm_dir/"
      (cd "$npm_dir" && npm install --no-audit --no-fund --loglevel=error)
    fi
    export NODE_PATH="$npm_dir/node_modules"
    if [ "$action" = test ]; then
      node tests/web/page_test.js "$web/site" "$root/build/game"
    else
      node tests/web/figures.js "$web/site"
    fi
    ;;
esac
