# Installing the game like a Linux program (cmake --install, any prefix, DESTDIR honoured):
#
#   <bindir>/zumbrak                    the launcher (src/host/launcher)
#   <libexecdir>/zumbrak                the game program itself
#   <datadir>/zumbrak.bin, sound.bin    the read-only data
#   share/applications/zumbrak.desktop  the menu entry
#   share/icons/hicolor/NxN/apps/zumbrak.png
#   share/man/man6/zumbrak.6            the manual page
#
# The launcher, the menu entry and the manual page name the installed places; they are
# written when the install runs, so that `cmake --install --prefix DIR` gets them right.
include(GNUInstallDirs)

set(ZUMBRAK_BINDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING
    "Where the zumbrak command is installed (Debian: games)")
set(ZUMBRAK_LIBEXECDIR ${CMAKE_INSTALL_LIBEXECDIR}/zumbrak CACHE STRING
    "Where the game program behind the command is installed")
set(ZUMBRAK_DATADIR ${CMAKE_INSTALL_DATADIR}/games/zumbrak CACHE STRING
    "Where the game's data is installed")

# The sizes of the icon theme's usual fixed-size folders.
set(ZUMBRAK_ICON_SIZES 16 22 24 32 48 64 128 256)
set(ZUMBRAK_ICON_DIR ${CMAKE_BINARY_DIR}/dist/icons)
set(ZUMBRAK_ICONS)
foreach(size ${ZUMBRAK_ICON_SIZES})
  list(APPEND ZUMBRAK_ICONS ${ZUMBRAK_ICON_DIR}/zumbrak-${size}.png)
endforeach()
file(GLOB ZUMBRAK_PALETTE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/palettes/*.txt)
add_custom_command(
  OUTPUT ${ZUMBRAK_ICONS}
  COMMAND mkicon --data ${PROJECT_SOURCE_DIR}/data --out ${ZUMBRAK_ICON_DIR} ${ZUMBRAK_ICON_SIZES}
  DEPENDS mkicon ${PROJECT_SOURCE_DIR}/data/sprites/man_r.txt ${ZUMBRAK_PALETTE_SOURCES}
  COMMENT "Drawing the icon"
  VERBATIM)
add_custom_target(icons ALL DEPENDS ${ZUMBRAK_ICONS})

if(TARGET zumbrak)
  install(TARGETS zumbrak RUNTIME DESTINATION ${ZUMBRAK_LIBEXECDIR})
endif()
install(FILES ${ZUMBRAK_GAME_DIR}/zumbrak.bin ${ZUMBRAK_GAME_DIR}/sound.bin
        DESTINATION ${ZUMBRAK_DATADIR})

set(ZUMBRAK_CONFIGURED ${CMAKE_BINARY_DIR}/dist/installed)
install(CODE "
  set(ZUMBRAK_BINDIR [[${ZUMBRAK_BINDIR}]])
  set(ZUMBRAK_LIBEXECDIR [[${ZUMBRAK_LIBEXECDIR}]])
  set(ZUMBRAK_DATADIR [[${ZUMBRAK_DATADIR}]])
  set(ZUMBRAK_SOURCE_DIR [[${PROJECT_SOURCE_DIR}]])
  set(ZUMBRAK_CONFIGURED [[${ZUMBRAK_CONFIGURED}]])
  include([[${PROJECT_SOURCE_DIR}/cmake/InstallConfigure.cmake]])
")
install(PROGRAMS ${ZUMBRAK_CONFIGURED}/zumbrak DESTINATION ${ZUMBRAK_BINDIR})
install(FILES ${ZUMBRAK_CONFIGURED}/zumbrak.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ZUMBRAK_CONFIGURED}/zumbrak.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(size ${ZUMBRAK_ICON_SIZES})
  install(FILES ${ZUMBRAK_ICON_DIR}/zumbrak-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME zumbrak.png)
endforeach()
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# An install run as root leaves nothing in the build tree that a later one could not replace.
install(CODE "file(REMOVE_RECURSE [[${ZUMBRAK_CONFIGURED}]])")

# The install tests (tests/scenario/install): "stage" installs into a scratch folder with
# DESTDIR, the other cases use that install.
if(ZUMBRAK_TESTS)
  set(INSTALL_TEST ${PROJECT_SOURCE_DIR}/tests/scenario/install/install_test.sh)
  set(INSTALL_TEST_ENVIRONMENT BUILD=${CMAKE_BINARY_DIR} SOURCE=${PROJECT_SOURCE_DIR}
      ROOT=${CMAKE_BINARY_DIR}/tests/install CMAKE=${CMAKE_COMMAND})
  if(TARGET zumbrak-headless)
    list(APPEND INSTALL_TEST_ENVIRONMENT HEADLESS=$<TARGET_FILE:zumbrak-headless>)
  endif()
  if(TARGET zumbrak)
    list(APPEND INSTALL_TEST_ENVIRONMENT WINDOWED=1)
  endif()
  set(INSTALL_TEST_CASES first_run moved_data missing_data games_bindir desktop_entry
      manual_page window read_only_home)
  foreach(case stage ${INSTALL_TEST_CASES})
    add_test(NAME install.${case} COMMAND bash ${INSTALL_TEST} ${case})
    set_tests_properties(install.${case} PROPERTIES ENVIRONMENT "${INSTALL_TEST_ENVIRONMENT}")
  endforeach()
  set_tests_properties(install.stage PROPERTIES FIXTURES_SETUP zumbrak_install)
  foreach(case ${INSTALL_TEST_CASES})
    set_tests_properties(install.${case} PROPERTIES FIXTURES_REQUIRED zumbrak_install)
  endforeach()
endif()
