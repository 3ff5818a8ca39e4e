# Runs while the install runs (see Install.cmake): writes the launcher, the menu entry and
# the manual page for the prefix being installed to, into ZUMBRAK_CONFIGURED.

function(absolute_place dir result)
  if(IS_ABSOLUTE "${dir}")
    set(${result} "${dir}" PARENT_SCOPE)
  else()
    set(${result} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

absolute_place("${ZUMBRAK_BINDIR}" BIN_DIR)
absolute_place("${ZUMBRAK_LIBEXECDIR}" PROGRAM_DIR)
absolute_place("${ZUMBRAK_DATADIR}" DATA_DIR)
file(RELATIVE_PATH LAUNCHER_TO_PROGRAM "${BIN_DIR}" "${PROGRAM_DIR}")
file(RELATIVE_PATH LAUNCHER_TO_DATA "${BIN_DIR}" "${DATA_DIR}")
set(LAUNCHER "${BIN_DIR}/zumbrak")

# The launcher quotes every place in single quotes.
foreach(name LAUNCHER_TO_PROGRAM LAUNCHER_TO_DATA PROGRAM_DIR DATA_DIR)
  string(REPLACE "'" "'\\''" ${name} "${${name}}")
endforeach()
configure_file("${ZUMBRAK_SOURCE_DIR}/src/host/launcher/zumbrak.in"
               "${ZUMBRAK_CONFIGURED}/zumbrak" @ONLY)

# A menu entry starts the launcher by its full path, so that a prefix missing from the
# desktop's PATH still works; a path that the entry would have to quote falls back to the
# name alone.
if(LAUNCHER MATCHES "^[A-Za-z0-9/._+-]+$")
  set(DESKTOP_EXEC "${LAUNCHER}")
else()
  set(DESKTOP_EXEC "zumbrak")
endif()
configure_file("${ZUMBRAK_SOURCE_DIR}/dist/zumbrak.desktop.in"
               "${ZUMBRAK_CONFIGURED}/zumbrak.desktop" @ONLY)

# In the manual page a plain hyphen is a typesetter's hyphen and a backslash an escape.
foreach(name LAUNCHER DATA_DIR)
  string(REPLACE "\\" "\\e" MAN_${name} "${${name}}")
  string(REPLACE "-" "\\-" MAN_${name} "${MAN_${name}}")
endforeach()
configure_file("${ZUMBRAK_SOURCE_DIR}/dist/zumbrak.6.in" "${ZUMBRAK_CONFIGURED}/zumbrak.6"
               @ONLY)
