# The Debian packages the build and the tests need.
BUILD_PACKAGES=(cmake make g++ pkg-config libpng-dev zlib1g-dev libstb-dev libsdl2-dev console-setup-linux)
TEST_PACKAGES=(clang-format libgtest-dev libbenchmark-dev xvfb xauth xdotool imagemagick openbox
               clang libclang-rt-14-dev desktop-file-utils man-db)
# What building and checking the Debian package needs besides the build.
PACKAGE_PACKAGES=(dpkg-dev fakeroot file lintian)
# The web page: emscripten and its JavaScript optimiser's parser; its tests drive Debian's
# Chromium, Firefox ESR and WebKit (its WebDriver and MiniBrowser, under Xvfb).
WEB_PACKAGES=(emscripten node-acorn python3)
WEB_TEST_PACKAGES=(chromium firefox-esr webkit2gtk-driver xvfb xauth nodejs)
# The game for Windows, cross-built with mingw-w64 (its POSIX-thread compiler), with SDL2
# built from Debian's own source package (dpkg-dev unpacks it), zipped, and tested under
# wine (xprop reads the window's icon, unzip opens the zip).
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix dpkg-dev zip)
WINDOWS_TEST_PACKAGES=(wine wine64 x11-utils unzip)
