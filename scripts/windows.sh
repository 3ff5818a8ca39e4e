#!/usr/bin/env bash
# Cross-builds the game for 64-bit Windows and writes build-win/zumbrak-2.0-windows-x64.zip
# (zumbrak.exe, the data, README.txt and the copyright notice), then prints its path.
#
#   ./scripts/windows.sh         builds the zip
#   ./scripts/windows.sh test    builds, then runs the Windows programs' tests under wine
#
# SDL2 is built from Debian's own source package, fetched by apt through a source list and
# lists folder of this script's own in build-win/apt (nothing of the system's apt
# configuration changes) and kept in build-win/ for the next run. The native build
# (build/) makes the fonts' table, the window's icon and the game's data.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
source scripts/packages.sh
action="${1:-build}"
case "$action" in
  build | test) ;;
  *) echo "usage: scripts/windows.sh [test]" >&2; exit 2 ;;
esac

packages=("${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}")
[ "$action" = test ] && packages+=("${TEST_PACKAGES[@]}" "${WINDOWS_TEST_PACKAGES[@]}")
scripts/deps.sh "${packages[@]}"

jobs="$(nproc)"
[ "$jobs" -gt 6 ] && jobs=6
native_targets=(fontgen mkicon game_data)
[ "$action" = test ] && native_targets+=(zumbrak-headless zumbrak sound_figures)
cmake --preset default >/dev/null
cmake --build --preset default -j"$jobs" --target "${native_targets[@]}"

win="$root/build-win"
mkdir -p "$win"

# Debian's SDL2 source, from the archive the system's own SDL2 comes from.
sdl_prefix="$win/sdl2"
if [ ! -f "$sdl_prefix/lib/libSDL2.a" ]; then
  apt_dir="$win/apt"
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$win/sdl2-source"
  read -r uri place < <(apt-cache policy libsdl2-dev |
    awk '$1 ~ /^[0-9]+$/ && $2 ~ /^(https?|file):/ { print $2, $3; exit }')
  [ -n "${uri:-}" ] || { echo "windows.sh: no archive offers libsdl2-dev" >&2; exit 1; }
  echo "deb-src $uri ${place%%/*} ${place#*/}" >"$apt_dir/sources.list"
  apt=(apt-get -qq -o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts=-
       -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache")
  [ "$(id -u)" -eq 0 ] && apt+=(-o APT::Sandbox::User=root)
  "${apt[@]}" update
  rm -rf "$win/sdl2-source"/*
  (cd "$win/sdl2-source" && "${apt[@]}" source libsdl2 >/dev/null)
  sdl_source="$(find "$win/sdl2-source" -mindepth 1 -maxdepth 1 -type d -name 'libsdl2-*' | head -n 1)"
  [ -n "$sdl_source" ] || { echo "windows.sh: apt-get source libsdl2 unpacked nothing" >&2; exit 1; }
  rm -rf "$win/sdl2-build"
  # Its messages name its sources from the source package's top, wherever that was unpacked.
  cmake -S "$sdl_source" -B "$win/sdl2-build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$sdl_prefix" -DSDL_SHARED=OFF \
    -DSDL_STATIC=ON -DSDL_TEST=OFF -DCMAKE_C_FLAGS="-ffile-prefix-map=$sdl_source=libsdl2" \
    >"$win/sdl2-build.log" 2>&1 ||
    { tail -n 40 "$win/sdl2-build.log" >&2; exit 1; }
  cmake --build "$win/sdl2-build" -j"$jobs" >>"$win/sdl2-build.log" 2>&1 ||
    { tail -n 40 "$win/sdl2-build.log" >&2; exit 1; }
  cmake --install "$win/sdl2-build" >>"$win/sdl2-build.log" 2>&1
fi
echo "SDL2: $sdl_prefix"

# The game, cross-built against that SDL2 with the Linux build's optimisation. The intro
# screen's build stamp is the date of the package's changelog entry, as in the Debian
# package, so that the same source builds the same program.
SOURCE_DATE_EPOCH="$(dpkg-parsechangelog -l dist/debian/changelog -STimestamp)"
export SOURCE_DATE_EPOCH
game_build="$win/build"
ZUMBRAK_WINDOWS_SDL2="$sdl_prefix" PKG_CONFIG_LIBDIR="$sdl_prefix/lib/pkgconfig" \
  cmake -S . -B "$game_build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUMBRAK_TESTS=OFF -DZUMBRAK_NATIVE_BUILD="$root/build" \
  -DZUMBRAK_FONTGEN="$root/build/tools/fontgen/fontgen" >/dev/null
cmake --build "$game_build" -j"$jobs"

# The zip: one folder with the program, the data and the two texts, the texts with CR LF.
# Every file is dated by the package's changelog, so the same source makes the same zip.
stage="$win/zip/zumbrak-2.0"
rm -rf "$win/zip"
mkdir -p "$stage"
x86_64-w64-mingw32-strip -o "$stage/zumbrak.exe" "$game_build/game/zumbrak.exe"
cp build/game/zumbrak.bin build/game/sound.bin "$stage/"
cp dist/windows/README.txt "$stage/README.txt"
cp dist/debian/copyright "$stage/copyright.txt"
find "$win/zip" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
zip_file="$win/zumbrak-2.0-windows-x64.zip"
rm -f "$zip_file"
(cd "$win/zip" && TZ=UTC zip -q -X -D "$zip_file" zumbrak-2.0/zumbrak.exe zumbrak-2.0/zumbrak.bin \
  zumbrak-2.0/sound.bin && TZ=UTC zip -q -X -D -l "$zip_file" zumbrak-2.0/README.txt \
  zumbrak-2.0/copyright.txt)

if [ "$action" = test ]; then
  tests/windows/windows_test.sh "$zip_file" "$game_build/game" "$root/build" "$win/test-pictures"
fi
echo "$zip_file"
