# Cross-building for 64-bit Windows with Debian's mingw-w64, in its POSIX-thread variant
# (the one that has std::thread). The libraries are those of mingw-w64 and of the SDL2
# that scripts/windows.sh builds (ZUMBRAK_WINDOWS_SDL2, its install prefix).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 $ENV{ZUMBRAK_WINDOWS_SDL2} ${ZUMBRAK_WINDOWS_SDL2})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Each program carries the C++ runtime and the thread library in itself: no DLL beside it
# but the system's. The link time is left out of the program's header, so that the same
# source links the same program.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
