# The Debian packages the build and the tests need.
BUILD_PACKAGES=(cmake make g++ pkg-config libpng-dev zlib1g-dev libstb-dev libsdl2-dev console-setup-linux)
TEST_PACKAGES=(libgtest-dev libbenchmark-dev xvfb xauth xdotool imagemagick openbox
               clang libclang-rt-14-dev desktop-file-utils man-db)
# What building and checking the Debian package needs besides the build.
PACKAGE_PACKAGES=(dpkg-dev fakeroot file lintian)
# The web page: emscripten and its JavaScript optimiser's parser; its tests drive Debian's
# Chromium.
WEB_PACKAGES=(emscripten node-acorn python3)
WEB_TEST_PACKAGES=(chromium nodejs)
