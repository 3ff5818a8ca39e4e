#!/usr/bin/env bash
# Builds the Debian package of the game in build-deb/ and prints its path:
# build-deb/zumbrak_2.0-1_amd64.deb (the architecture is the machine's).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/deps.sh "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
build="$PWD/build-deb"
# Debian's own compiler and linker flags, with every hardening feature. The intro screen's
# build stamp is the date of the package's changelog entry, so that the same source builds
# the same program; the compiler's warning about it is left out.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
SOURCE_DATE_EPOCH="$(dpkg-parsechangelog -l dist/debian/changelog -STimestamp)"
export SOURCE_DATE_EPOCH
cflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS | sed 's/-Wdate-time//')"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr -DZUMBRAK_DEBIAN=ON \
  -DZUMBRAK_TESTS=OFF -DCMAKE_CXX_FLAGS="$cflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
(cd "$build" && cpack -G DEB) >"$build/cpack.log" 2>&1 || { cat "$build/cpack.log" >&2; exit 1; }
package="$build/zumbrak_2.0-1_$(dpkg --print-architecture).deb"
[ -f "$package" ] || { cat "$build/cpack.log" >&2; echo "no $package" >&2; exit 1; }
echo "$package"
