#!/usr/bin/env bash
# Builds the game as a web page into build-web/site/ and serves it on
# http://127.0.0.1:8000/.
#
#   ./scripts/web.sh          builds, then serves until Ctrl+C
#   ./scripts/web.sh build    builds only
#   ./scripts/web.sh test     builds, then runs the page's tests in Chromium, Firefox ESR
#                             and WebKit, headless
#   ./scripts/web.sh figures  builds, then measures the site's size, its start and CPU
#                             beside the window's
#
# --port N (or PORT=N in the environment) serves on port N instead of 8000.
#
# The native build (build/) makes the fonts' table and the game's data; the page is
# compiled with emscripten in a build tree of its own (build-web/).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
source scripts/packages.sh
usage() {
  echo "usage: scripts/web.sh [--port N] [build|test|figures]" >&2
  exit 2
}
port="${PORT:-8000}"
action=serve
while [ $# -gt 0 ]; do
  case "$1" in
    --port) [ $# -ge 2 ] || usage; port="$2"; shift 2 ;;
    --port=*) port="${1#--port=}"; shift ;;
    serve | build | test | figures) action="$1"; shift ;;
    *) usage ;;
  esac
done
if ! [[ "$port" =~ ^[0-9]{1,5}$ ]] || [ "$((10#$port))" -lt 1 ] || [ "$((10#$port))" -gt 65535 ]; then
  echo "scripts/web.sh: the port must be a number from 1 to 65535, not '$port'" >&2
  exit 2
fi
port="$((10#$port))"

packages=("${BUILD_PACKAGES[@]}" "${WEB_PACKAGES[@]}")
testing=false
[ "$action" = test ] || [ "$action" = figures ] && testing=true
$testing && packages+=("${WEB_TEST_PACKAGES[@]}")
# bench/cpu.sh, which measures the window for the figures.
[ "$action" = figures ] && packages+=(xdotool imagemagick)
# Debian's npm, unless the node already installed brings its own.
$testing && ! command -v npm >/dev/null && packages+=(npm)
scripts/deps.sh "${packages[@]}"

jobs="$(nproc)"
[ "$jobs" -gt 6 ] && jobs=6
native_targets=(fontgen game_data mkicon)
[ "$action" = test ] && native_targets+=(zumbrak-headless)
# The figures measure the window beside the page.
[ "$action" = figures ] && native_targets+=(zumbrak)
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
    # The port is tried before the server starts, so a port in use is told in one line.
    if ! python3 -c 'import socket, sys; socket.create_server(("127.0.0.1", int(sys.argv[1])))' \
      "$port" 2>/dev/null; then
      echo "scripts/web.sh: port $port on 127.0.0.1 is in use or not allowed; serve on another with --port N (or PORT=N)" >&2
      exit 1
    fi
    echo "serving on http://127.0.0.1:$port/ (Ctrl+C ends)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$web/site"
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
      status=0
      node tests/web/page_test.js "$web/site" "$root/build/game" || status=1
      # The same few tests in every engine; WebKit's MiniBrowser needs an X display.
      xvfb-run -a node tests/web/engines_test.js "$web/site" "$root/build/game" \
        chromium firefox webkit || status=1
      exit $status
    else
      node tests/web/figures.js "$web/site"
    fi
    ;;
esac
