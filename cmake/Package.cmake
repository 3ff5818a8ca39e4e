# The Debian package, made by CPack's DEB generator from the install (scripts/package.sh):
#
#   /usr/games/zumbrak                  the launcher
#   /usr/lib/games/zumbrak/zumbrak      the game program
#   /usr/share/games/zumbrak/           zumbrak.bin, sound.bin
#   /usr/share/applications/, /usr/share/icons/hicolor/, /usr/share/man/man6/zumbrak.6.gz
#   /usr/share/doc/zumbrak/             README.md, copyright, changelog.Debian.gz
#
# The dependencies are what dpkg-shlibdeps finds the game program linked against.
# Included before Install.cmake, whose places it sets for the Debian layout.
option(ZUMBRAK_DEBIAN "Configure the build for the Debian package" OFF)
if(NOT ZUMBRAK_DEBIAN)
  return()
endif()
if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  message(FATAL_ERROR "The Debian package installs under /usr: configure with "
                      "-DCMAKE_INSTALL_PREFIX=/usr")
endif()

set(ZUMBRAK_BINDIR games)
set(ZUMBRAK_LIBEXECDIR lib/games/zumbrak)
set(ZUMBRAK_DATADIR share/games/zumbrak)

install(FILES ${PROJECT_SOURCE_DIR}/dist/debian/copyright DESTINATION share/doc/zumbrak)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zumbrak)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Jozef Mrkvicka <jm@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "arcade maze game: collect the disks, dodge the monsters, beat the clock")
set(CPACK_PACKAGE_DESCRIPTION
    "ZuMbRaK is an arcade maze game from 1997, made for DOS and rebuilt to run on
Linux just as it ran on a PC: a picture of 320x200 pixels in 256 colours at
4:3 in a window, and music and sound effects from the PC speaker.

You steer a round figure through five sectors of a maze, collect the disks,
dodge the monsters, race the countdown clock, take the key and leave by the
exit. The best ten scores are kept for each player.")
# The installed tree as it stands: the launcher names its places from /usr.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Debian keeps manual pages and the package's changelog compressed, reproducibly.
set(CPACK_ZUMBRAK_CHANGELOG ${PROJECT_SOURCE_DIR}/dist/debian/changelog)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/PackageCompress.cmake)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR})
include(CPack)
