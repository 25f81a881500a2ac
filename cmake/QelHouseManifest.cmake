# The house manifest: every target of the tree with its files and its link
# dependencies, written into the build folder at the end of the configure step
# ("house-manifest.txt"). tools/house-check.sh reads it to find which library owns
# a file and which libraries a file may include from, so that the allowed include
# directions are the ones the CMake dependency lists state, not a second list.
#
# The built files it names let the check read what each target's code calls (nm)
# once the build has run.
#
# One tab-separated record per line, targets in the order the CMake files define them:
#   root    SOURCE_DIR               the source tree the paths below are relative to
#   target  NAME  TYPE               a target defined in the tree
#   dir     NAME  PATH               the folder whose CMakeLists.txt defines NAME
#   file    NAME  PATH               a source or header of NAME
#   dep     NAME  OTHER              NAME links OTHER (any scope)
#   iface   NAME  OTHER              NAME passes OTHER on to its users (PUBLIC or INTERFACE)
#   archive NAME  FILE               the static library NAME builds
#   objects NAME  FILE...            the object files of a program or an object library
# Only targets of the tree appear as OTHER; outside libraries and flags are left out.

function(qel_house_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    qel_house_collect_targets(${sub} sub_targets)
    list(APPEND targets ${sub_targets})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The targets of the tree that a link list names. With USAGE, entries that pass
# on only linking ($<LINK_ONLY:...>, a static library's private dependencies) are
# left out.
function(qel_house_linked_targets out)
  cmake_parse_arguments(PARSE_ARGV 1 arg "USAGE" "" "")
  set(result)
  foreach(entry ${arg_UNPARSED_ARGUMENTS})
    if(entry MATCHES "^::@")
      # target_link_libraries() called from another folder marks its entries so.
      continue()
    endif()
    if(entry MATCHES "^\\$<LINK_ONLY:(.*)>$")
      if(arg_USAGE)
        continue()
      endif()
      set(entry "${CMAKE_MATCH_1}")
    endif()
    if(entry MATCHES "^\\$<BUILD_INTERFACE:(.*)>$")
      set(entry "${CMAKE_MATCH_1}")
    endif()
    string(REGEX REPLACE "::@.*$" "" entry "${entry}")
    if(NOT entry OR entry MATCHES "\\$<" OR NOT TARGET ${entry})
      continue()
    endif()
    get_target_property(aliased ${entry} ALIASED_TARGET)
    if(aliased)
      set(entry ${aliased})
    endif()
    get_target_property(imported ${entry} IMPORTED)
    if(NOT imported)
      list(APPEND result ${entry})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(qel_write_house_manifest)
  set(root ${CMAKE_SOURCE_DIR})
  set(lines "root\t${root}\n")
  qel_house_collect_targets(${root} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "UTILITY")
      continue()
    endif()
    string(APPEND lines "target\t${target}\t${type}\n")
    get_target_property(target_dir ${target} SOURCE_DIR)
    cmake_path(RELATIVE_PATH target_dir BASE_DIRECTORY ${root} OUTPUT_VARIABLE defined_in)
    string(APPEND lines "dir\t${target}\t${defined_in}\n")
    get_target_property(sources ${target} SOURCES)
    if(sources)
      foreach(src ${sources})
        if(src MATCHES "\\$<")
          continue()
        endif()
        cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${target_dir} NORMALIZE)
        cmake_path(IS_PREFIX root ${src} NORMALIZE inside)
        if(inside)
          cmake_path(RELATIVE_PATH src BASE_DIRECTORY ${root})
          string(APPEND lines "file\t${target}\t${src}\n")
        endif()
      endforeach()
    endif()
    get_target_property(links ${target} LINK_LIBRARIES)
    get_target_property(interface_links ${target} INTERFACE_LINK_LIBRARIES)
    if(NOT links)
      set(links)
    endif()
    if(NOT interface_links)
      set(interface_links)
    endif()
    qel_house_linked_targets(used ${links})
    qel_house_linked_targets(passed USAGE ${interface_links})
    set(all ${used} ${passed})
    list(REMOVE_DUPLICATES all)
    foreach(dep ${all})
      string(APPEND lines "dep\t${target}\t${dep}\n")
    endforeach()
    foreach(dep ${passed})
      string(APPEND lines "iface\t${target}\t${dep}\n")
    endforeach()
    # The paths of built files are known only when the build system is generated.
    if(type STREQUAL "STATIC_LIBRARY")
      string(APPEND lines "archive\t${target}\t$<TARGET_FILE:${target}>\n")
    elseif(type STREQUAL "EXECUTABLE" OR type STREQUAL "OBJECT_LIBRARY")
      string(APPEND lines "objects\t${target}\t$<JOIN:$<TARGET_OBJECTS:${target}>,\t>\n")
    endif()
  endforeach()
  # Written at generation (only when its text changes), so that the generator
  # expressions above name the built files.
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/house-manifest.txt CONTENT "${lines}")
endfunction()

# Written once every folder has defined its targets: at the end of the top folder.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL qel_write_house_manifest)
