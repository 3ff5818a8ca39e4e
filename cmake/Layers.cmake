# The layers of the program, as the build enforces them.
#
# Every library compiles against an include root of its own in the build tree, which
# holds links to just the parts of src/ that the library may see: whole folders, or single
# headers. An include of anything else is not found, so a file that reaches across the
# order does not compile.
#
# What is checked, and where:
# - every library and program whose sources are in src/ (and the top folder's) takes its
#   includes from an include root, never from the whole of src/ (at configure time, once
#   every folder is read; an include root given a folder such as src/screens directly is
#   a deliberate edit and not caught);
# - no include in src/ climbs with ".." past its include root (cmake/Climbs.cmake: at
#   configure time, and again by the build whenever a source of src/ changes, before
#   anything of src/ compiles).
# Tests, tools, fuzz targets and benchmarks see the whole of src/ and are not checked.

# zumbrak_include_root(<name> <part>...): build/include/<name>, holding a link to each
# part of src/ named (a folder such as "machine", or a header such as "pc/pc.h"). Sets
# <name>_ROOT to its path.
function(zumbrak_include_root name)
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(part ${ARGN})
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/src/${part})
      message(FATAL_ERROR "${name} is to see src/${part}, which does not exist")
    endif()
    get_filename_component(parent ${root}/${part} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${part} ${root}/${part} SYMBOLIC)
  endforeach()
  set(${name}_ROOT ${root} PARENT_SCOPE)
endfunction()

# zumbrak_game_layer(<folder> [TARGET <name>] SEES <part>... LINKS <library>...): the
# library of src/<folder>/*.cpp (zumbrak_<folder> unless TARGET names it). It sees its own
# folder, pc/pc.h (the only face of the emulated PC that game code gets) and the parts
# named; it links the emulated PC and the libraries named.
function(zumbrak_game_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "TARGET" "SEES;LINKS")
  set(target zumbrak_${folder})
  if(LAYER_TARGET)
    set(target ${LAYER_TARGET})
  endif()
  zumbrak_include_root(${target} ${folder} pc/pc.h ${LAYER_SEES})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PRIVATE ${${target}_ROOT})
  # Linked only: the emulated PC's own headers are the hosts', not the game's.
  target_link_libraries(${target} PUBLIC ${LAYER_LINKS} $<LINK_ONLY:zumbrak_pc>)
  set_property(GLOBAL APPEND PROPERTY ZUMBRAK_GAME_LAYERS ${target})
endfunction()

# zumbrak_host_library(<name> <folder> SOURCES <file>... LINKS <library>... [TEST <program>]):
# a library of src/host/<folder> for the hosts. It sees its own folder, and gives it to
# whoever links it, with the libraries named; the unit test program named is linked to it
# once the test programs exist.
function(zumbrak_host_library name folder)
  cmake_parse_arguments(PARSE_ARGV 2 HOST "" "TEST" "SOURCES;LINKS")
  add_library(${name} STATIC ${HOST_SOURCES})
  zumbrak_include_root(${name} host/${folder})
  target_include_directories(${name} PUBLIC ${${name}_ROOT})
  target_link_libraries(${name} PUBLIC ${HOST_LINKS})
  if(HOST_TEST)
    # A deferred call reads its arguments when it runs: they are written in now.
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL \
                   zumbrak_link_test [[${HOST_TEST}]] [[${name}]])")
  endif()
endfunction()

# Links a test program to a library, when the tests are built.
function(zumbrak_link_test program library)
  if(TARGET ${program})
    target_link_libraries(${program} PRIVATE ${library})
  endif()
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/Climbs.cmake)
zumbrak_refuse_climbs(${PROJECT_SOURCE_DIR}/src)
file(GLOB_RECURSE ZUMBRAK_ALL_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.h
     ${PROJECT_SOURCE_DIR}/src/*.hpp ${PROJECT_SOURCE_DIR}/src/*.c
     ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.inc)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/include/no_climbs.stamp
                   COMMAND ${CMAKE_COMMAND} -DFOLDER=${PROJECT_SOURCE_DIR}/src
                           -DSTAMP=${CMAKE_BINARY_DIR}/include/no_climbs.stamp
                           -P ${CMAKE_CURRENT_LIST_DIR}/Climbs.cmake
                   DEPENDS ${ZUMBRAK_ALL_SOURCES} ${CMAKE_CURRENT_LIST_DIR}/Climbs.cmake
                   COMMENT "Checking that no include of src/ climbs out of its folder")
add_custom_target(zumbrak_no_climbs DEPENDS ${CMAKE_BINARY_DIR}/include/no_climbs.stamp)

# Every library and program of src/ takes its includes from an include root: one that is
# given the whole of src/ would see every layer. Checked once every folder is read; each
# of them also waits for the climbing-include check.
function(zumbrak_check_include_roots)
  set(folders ${PROJECT_SOURCE_DIR})
  set(checked "")
  while(folders)
    list(POP_FRONT folders folder)
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(source_dir ${target} SOURCE_DIR)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "UTILITY" OR NOT (source_dir STREQUAL PROJECT_SOURCE_DIR OR
                                        source_dir MATCHES "^${PROJECT_SOURCE_DIR}/src(/|$)"))
        continue()
      endif()
      add_dependencies(${target} zumbrak_no_climbs)
      get_target_property(own ${target} INCLUDE_DIRECTORIES)
      get_target_property(given ${target} INTERFACE_INCLUDE_DIRECTORIES)
      foreach(dir ${own} ${given})
        if(dir MATCHES "^${PROJECT_SOURCE_DIR}/src/?$")
          message(FATAL_ERROR "${target} includes from the whole of src/: give it an include "
                              "root of the folders it may use (zumbrak_include_root, "
                              "cmake/Layers.cmake)")
        endif()
      endforeach()
    endforeach()
  endwhile()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL zumbrak_check_include_roots)
