# The layers of the program, as cmake/layers.table writes them down, and the one check of
# them: every include of src/ is looked up in the table, and one that reaches a part its
# file may not see, or climbs with "..", is refused with the rule it breaks. The check runs
# when the build is configured, again by the build before anything of src/ compiles
# whenever a source of src/ has changed, and as the tests layers.* (tests/CMakeLists.txt).
# Every library of src/ compiles against the whole of src/: the check, not the include
# path, keeps the order. Tests, tools, fuzz targets and benchmarks are not checked.
#
# As a script, it checks a tree laid out like src/ against the table (or another table):
#   cmake -DSOURCES=<folder> [-DTABLE=<file>] [-DSTAMP=<file>] -P cmake/Layers.cmake

set(ZUMBRAK_LAYER_TABLE ${CMAKE_CURRENT_LIST_DIR}/layers.table)

# zumbrak_read_layers(): ZUMBRAK_PARTS, the parts from the bottom up, and for the part at
# place N of that list ZUMBRAK_PART_<N>_LIBRARIES and ZUMBRAK_PART_<N>_SEES (as written,
# with "up:").
function(zumbrak_read_layers)
  file(STRINGS ${ZUMBRAK_LAYER_TABLE} lines REGEX "^[^#]")
  set(parts "")
  set(n 0)
  foreach(line ${lines})
    string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
    list(POP_FRONT fields part libraries)
    string(REPLACE "," ";" libraries "${libraries}")
    list(REMOVE_ITEM fields "-")
    set(ZUMBRAK_PART_${n}_LIBRARIES ${libraries} PARENT_SCOPE)
    set(ZUMBRAK_PART_${n}_SEES ${fields} PARENT_SCOPE)
    list(APPEND parts ${part})
    math(EXPR n "${n} + 1")
  endforeach()
  set(ZUMBRAK_PARTS ${parts} PARENT_SCOPE)
endfunction()

# zumbrak_part_of(<path> <out>): the place in ZUMBRAK_PARTS of the part that holds <path>
# (relative to src/: "graphics/text.cpp", "main.h", "host/render"), or -1.
function(zumbrak_part_of path out)
  string(REGEX REPLACE "\\.[^./]*$" "" stem "${path}")
  set(found -1)
  set(longest 0)
  set(n 0)
  foreach(part ${ZUMBRAK_PARTS})
    string(LENGTH "${part}" length)
    string(FIND "${path}" "${part}/" at)
    if((at EQUAL 0 OR stem STREQUAL part) AND length GREATER longest)
      set(found ${n})
      set(longest ${length})
    endif()
    math(EXPR n "${n} + 1")
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# zumbrak_check_table([<src>]): stops when a line of the table names a part that is not in
# it (or not in <src>, when given), sees a part on a later line without "up:", or marks
# "up:" what is not one header of a later part.
function(zumbrak_check_table)
  set(src "${ARGV0}")
  get_filename_component(table ${ZUMBRAK_LAYER_TABLE} NAME)
  set(wrong "")
  set(n 0)
  foreach(part ${ZUMBRAK_PARTS})
    foreach(entry ${ZUMBRAK_PART_${n}_SEES})
      string(REGEX REPLACE "^up:" "" seen "${entry}")
      zumbrak_part_of("${seen}" at)
      if(at LESS 0 OR at EQUAL n OR (src AND NOT EXISTS ${src}/${seen}))
        list(APPEND wrong "${table}: ${part} sees ${seen}, which is no other part of the table")
      elseif(entry MATCHES "^up:" AND (at LESS n OR NOT seen MATCHES "\\.h$"))
        string(CONCAT line "${table}: ${part} marks ${seen} up:, but only one header of a part "
                          "on a later line goes upwards")
        list(APPEND wrong "${line}")
      elseif(NOT entry MATCHES "^up:" AND at GREATER n)
        list(GET ZUMBRAK_PARTS ${at} above)
        string(CONCAT line "${table}: ${part} sees ${seen}, but ${part} sits below ${above}: a "
                          "call upwards is marked up:")
        list(APPEND wrong "${line}")
      endif()
    endforeach()
    math(EXPR n "${n} + 1")
  endforeach()
  if(wrong)
    foreach(line ${wrong})
      message(NOTICE "${line}")
    endforeach()
    message(FATAL_ERROR "${table} does not hold together")
  endif()
endfunction()

# zumbrak_include_verdict(<file> <own> <include> <quoted> <out>): empty when <file>, of the
# part at place <own>, may include <include>; else why not.
function(zumbrak_include_verdict file own include quoted out)
  list(JOIN ZUMBRAK_PARTS ", " order)
  list(GET ZUMBRAK_PARTS ${own} part)
  set(verdict "")
  if(include MATCHES "(^|/)\\.\\.(/|$)")
    string(CONCAT verdict "an include names its header from the top of src/ and never climbs "
                          "out of its folder with \"..\"")
  else()
    zumbrak_part_of("${include}" at)
    if(at LESS 0)
      if(quoted)
        set(verdict "it lies in no part of cmake/layers.table")
      endif()
    elseif(NOT at EQUAL own)
      set(allowed FALSE)
      set(headers "")
      foreach(entry ${ZUMBRAK_PART_${own}_SEES})
        string(REGEX REPLACE "^up:" "" seen "${entry}")
        zumbrak_part_of("${seen}" seen_at)
        if(seen MATCHES "\\.h$")
          if(seen STREQUAL include)
            set(allowed TRUE)
          elseif(seen_at EQUAL at)
            list(APPEND headers ${seen})
          endif()
        elseif(seen_at EQUAL at)
          set(allowed TRUE)
        endif()
      endforeach()
      list(GET ZUMBRAK_PARTS ${at} target)
      if(NOT allowed AND at GREATER own)
        set(verdict "${part} sits below ${target}")
      elseif(NOT allowed AND headers)
        list(JOIN headers ", " headers)
        set(verdict "${part} sees only ${headers} of ${target}")
      elseif(NOT allowed)
        string(REPLACE "up:" "" sees "${ZUMBRAK_PART_${own}_SEES}")
        list(JOIN sees ", " sees)
        set(verdict "${part} does not see ${target}, only ${sees}")
      endif()
    endif()
  endif()
  if(verdict)
    set(verdict "src/${file} includes ${include}: ${verdict} (order: ${order})")
  endif()
  set(${out} "${verdict}" PARENT_SCOPE)
endfunction()

# zumbrak_check_includes(<folder>): stops, naming every refused include and every file in
# no part, when the sources under <folder> (laid out like src/) break the table.
function(zumbrak_check_includes folder)
  file(GLOB_RECURSE sources RELATIVE ${folder} ${folder}/*.h ${folder}/*.hpp ${folder}/*.c
       ${folder}/*.cpp ${folder}/*.inc)
  list(SORT sources)
  set(refused "")
  foreach(file ${sources})
    zumbrak_part_of("${file}" own)
    if(own LESS 0)
      list(APPEND refused "src/${file} lies in no part of cmake/layers.table")
      continue()
    endif()
    file(STRINGS ${folder}/${file} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^\">]*)[\">]")
        continue()
      endif()
      set(include "${CMAKE_MATCH_2}")
      set(quoted FALSE)
      if(CMAKE_MATCH_1 STREQUAL "\"")
        set(quoted TRUE)
      endif()
      zumbrak_include_verdict("${file}" ${own} "${include}" ${quoted} verdict)
      if(verdict)
        list(APPEND refused "${verdict}")
      endif()
    endforeach()
  endforeach()
  if(refused)
    foreach(line ${refused})
      message(NOTICE "${line}")
    endforeach()
    list(LENGTH refused count)
    message(FATAL_ERROR "${count} includes or files of src/ break the layers of "
                        "cmake/layers.table")
  endif()
endfunction()

# Run as a script, it checks; included by another script, it only gives its functions.
if(CMAKE_SCRIPT_MODE_FILE)
  if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    if(TABLE)
      set(ZUMBRAK_LAYER_TABLE ${TABLE})
    endif()
    if(NOT SOURCES)
      message(FATAL_ERROR "cmake/Layers.cmake checks the folder -DSOURCES=<folder> names")
    endif()
    # A folder named from the working directory is checked as the same folder named in full.
    get_filename_component(SOURCES "${SOURCES}" ABSOLUTE)
    zumbrak_read_layers()
    zumbrak_check_table()
    zumbrak_check_includes(${SOURCES})
    if(STAMP)
      file(TOUCH ${STAMP})
    endif()
  endif()
  return()
endif()

zumbrak_read_layers()
zumbrak_check_table(${PROJECT_SOURCE_DIR}/src)
zumbrak_check_includes(${PROJECT_SOURCE_DIR}/src)

# The build checks again whenever a source of src/ or the table changes, before anything of
# src/ compiles.
file(GLOB_RECURSE ZUMBRAK_ALL_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.h
     ${PROJECT_SOURCE_DIR}/src/*.hpp ${PROJECT_SOURCE_DIR}/src/*.c
     ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.inc)
set(ZUMBRAK_LAYERS_STAMP ${CMAKE_BINARY_DIR}/layers.stamp)
add_custom_command(OUTPUT ${ZUMBRAK_LAYERS_STAMP}
                   COMMAND ${CMAKE_COMMAND} -DSOURCES=${PROJECT_SOURCE_DIR}/src
                           -DSTAMP=${ZUMBRAK_LAYERS_STAMP} -P ${CMAKE_CURRENT_LIST_FILE}
                   DEPENDS ${ZUMBRAK_ALL_SOURCES} ${ZUMBRAK_LAYER_TABLE}
                           ${CMAKE_CURRENT_LIST_FILE}
                   COMMENT "Checking the includes of src/ against the layers")
add_custom_target(zumbrak_layers DEPENDS ${ZUMBRAK_LAYERS_STAMP})

# zumbrak_layer_library(<target>): a library of src/. It compiles against the whole of src/
# and gives it to whoever links it, once the includes have been checked.
function(zumbrak_layer_library target)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  add_dependencies(${target} zumbrak_layers)
endfunction()

# zumbrak_game_layer(<part>): the library of a part of the game, named in the table, built
# of src/<part>/*.cpp (or src/<part>.cpp) and linked to the libraries of what it sees.
function(zumbrak_game_layer part)
  list(FIND ZUMBRAK_PARTS ${part} own)
  list(GET ZUMBRAK_PART_${own}_LIBRARIES 0 target)
  if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/src/${part})
    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${part}/*.cpp)
  else()
    set(sources ${PROJECT_SOURCE_DIR}/src/${part}.cpp)
  endif()
  add_library(${target} STATIC ${sources})
  zumbrak_layer_library(${target})
  foreach(entry ${ZUMBRAK_PART_${own}_SEES})
    string(REGEX REPLACE "^up:" "" seen "${entry}")
    zumbrak_part_of("${seen}" at)
    list(GET ZUMBRAK_PART_${at}_LIBRARIES 0 library)
    target_link_libraries(${target} PUBLIC ${library})
  endforeach()
  # The calls upwards close a loop of static libraries: the linker goes round it three times.
  set_target_properties(${target} PROPERTIES LINK_INTERFACE_MULTIPLICITY 3)
  set_property(GLOBAL APPEND PROPERTY ZUMBRAK_GAME_LAYERS ${target})
endfunction()

# zumbrak_host_library(<name> <folder> SOURCES <file>... LINKS <library>... [TEST <program>]):
# a library of src/host/<folder> for the hosts, linked to the libraries named. The unit test
# program named is linked to it where the test programs are made (tests/CMakeLists.txt).
function(zumbrak_host_library name folder)
  cmake_parse_arguments(PARSE_ARGV 2 HOST "" "TEST" "SOURCES;LINKS")
  add_library(${name} STATIC ${HOST_SOURCES})
  zumbrak_layer_library(${name})
  target_link_libraries(${name} PUBLIC ${HOST_LINKS})
  if(HOST_TEST)
    set_property(GLOBAL APPEND PROPERTY ZUMBRAK_TESTED_LIBRARIES "${HOST_TEST}:${name}")
  endif()
endfunction()
