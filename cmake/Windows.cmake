# The Windows build (scripts/windows.sh, cross-built with cmake/mingw-w64.cmake): the window's
# program zumbrak.exe and the runner zumbrak-headless.exe, and nothing else. The native build
# (ZUMBRAK_NATIVE_BUILD) runs the tools: the fonts' table (ZUMBRAK_FONTGEN), the icons and
# the game's data.
if(NOT ZUMBRAK_NATIVE_BUILD)
  message(FATAL_ERROR "the Windows build needs ZUMBRAK_NATIVE_BUILD, a native build's folder")
endif()
add_executable(mkicon IMPORTED)
set_target_properties(mkicon PROPERTIES
                      IMPORTED_LOCATION ${ZUMBRAK_NATIVE_BUILD}/tools/mkicon/mkicon)

add_subdirectory(src/host/sdl)

# The program's icon for Explorer, the title bar and the taskbar, drawn by mkicon from the
# player figure like the window's own; SDL gives its windows the program's first icon.
enable_language(RC)
set(ZUMBRAK_ICO ${CMAKE_BINARY_DIR}/zumbrak.ico)
file(GLOB ZUMBRAK_ICO_PALETTES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/palettes/*.txt)
add_custom_command(
  OUTPUT ${ZUMBRAK_ICO}
  COMMAND mkicon --data ${PROJECT_SOURCE_DIR}/data --ico ${ZUMBRAK_ICO} 16 24 32 48 64 128
  DEPENDS ${PROJECT_SOURCE_DIR}/data/sprites/man_r.txt ${ZUMBRAK_ICO_PALETTES}
  COMMENT "Drawing the program's icon"
  VERBATIM)
set(ZUMBRAK_RC ${CMAKE_BINARY_DIR}/zumbrak.rc)
file(WRITE ${ZUMBRAK_RC} "1 ICON \"${ZUMBRAK_ICO}\"\n")
add_custom_target(zumbrak_ico DEPENDS ${ZUMBRAK_ICO})
target_sources(zumbrak PRIVATE ${ZUMBRAK_RC})
set_source_files_properties(${ZUMBRAK_RC} DIRECTORY src/host/sdl PROPERTIES
                            OBJECT_DEPENDS ${ZUMBRAK_ICO})
add_dependencies(zumbrak zumbrak_ico)
set_target_properties(zumbrak-sdl-demo PROPERTIES EXCLUDE_FROM_ALL ON)
