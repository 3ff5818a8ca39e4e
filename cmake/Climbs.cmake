# No include in src/ climbs: a quoted include looks first in the including file's own
# folder, and ".." in a path walks up out of it (or out of a folder linked into an include
# root), past the layer order. Every "#include" of src/ with a ".." in its path is refused.
#
# zumbrak_find_climbs(<folder> <out>): <out> lists "file: #include ..." for each climbing
# include of the sources under <folder>.
function(zumbrak_find_climbs folder out)
  file(GLOB_RECURSE sources ${folder}/*.h ${folder}/*.hpp ${folder}/*.c ${folder}/*.cpp
       ${folder}/*.inc)
  list(SORT sources)
  set(found "")
  foreach(source ${sources})
    file(STRINGS ${source} includes
         REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]([^\">]*/)?\\.\\.([/\">]|$)")
    foreach(line ${includes})
      string(STRIP "${line}" line)
      file(RELATIVE_PATH name ${folder} ${source})
      list(APPEND found "${name}: ${line}")
    endforeach()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# zumbrak_refuse_climbs(<folder>): stops with every climbing include under <folder> named.
function(zumbrak_refuse_climbs folder)
  zumbrak_find_climbs(${folder} found)
  if(found)
    list(JOIN found "\n  " lines)
    message(FATAL_ERROR "includes that climb out of their folder:\n  ${lines}\n"
                        "Name a header from the include root of the file's layer (\"screens/"
                        "menu.h\", not \"../screens/menu.h\"); the layer order says what each "
                        "layer sees (cmake/Layers.cmake).")
  endif()
endfunction()

# As a script, run by the build before anything of src/ compiles:
#   cmake -DFOLDER=<folder> [-DSTAMP=<file>] -P cmake/Climbs.cmake
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  zumbrak_refuse_climbs(${FOLDER})
  if(STAMP)
    file(TOUCH ${STAMP})
  endif()
endif()
