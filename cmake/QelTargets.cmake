# Shared compile settings and the helpers that turn a source folder into a target.
add_library(qel_options INTERFACE)
target_compile_options(qel_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
  -Woverloaded-virtual -Wformat=2 -Wimplicit-fallthrough)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports false overlaps and out-of-bounds copies inside std::string at -O2
  # (GCC bugs 105651 and 105329); the sanitizer build checks real bounds.
  target_compile_options(qel_options INTERFACE -Wno-restrict -Wno-array-bounds -Wno-stringop-overflow)
endif()
if(QEL_WERROR)
  target_compile_options(qel_options INTERFACE -Werror)
endif()
# Sanitizer instrumentation is compiled into the libraries (the code under test);
# every program links the runtime.
add_library(qel_instrument INTERFACE)
if(QEL_SANITIZE)
  target_compile_options(qel_instrument INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(qel_options INTERFACE -fsanitize=address,undefined)
endif()
if(QEL_BUILD_FUZZERS)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QEL_BUILD_FUZZERS needs clang (configure with CC=clang CXX=clang++)")
  endif()
  # Coverage for libFuzzer in every library, not only in the fuzz targets.
  target_compile_options(qel_options INTERFACE -fsanitize=fuzzer-no-link)
endif()
if(QEL_TSAN)
  target_compile_options(qel_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(qel_options INTERFACE -fsanitize=thread)
endif()

# Every include is rooted at the repository root, so that an include line shows
# the layer and folder of what it includes ("QelSDK/src/scene/Scene.h").
target_include_directories(qel_options INTERFACE ${PROJECT_SOURCE_DIR})

# qel_library(NAME DIR [DIR...] [DEPS lib...] [PRIVATE_DEPS lib...]): a static library
# of every .cpp below the folders, linked to the libraries its headers use (DEPS) and
# to those only its sources use (PRIVATE_DEPS). A folder of headers only gives an
# interface library.
function(qel_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "DEPS;PRIVATE_DEPS")
  set(srcs)
  set(headers)
  foreach(dir ${arg_UNPARSED_ARGUMENTS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    file(GLOB_RECURSE found_headers CONFIGURE_DEPENDS ${dir}/*.h)
    list(APPEND srcs ${found})
    list(APPEND headers ${found_headers})
  endforeach()
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  if(NOT srcs)
    add_library(${name} INTERFACE ${headers})
    target_link_libraries(${name} INTERFACE qel_options ${arg_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${srcs} ${headers})
  target_link_libraries(${name} PUBLIC qel_options ${arg_DEPS} PRIVATE qel_instrument ${arg_PRIVATE_DEPS})
  # The standard headers every file pulls in, parsed once per library.
  target_precompile_headers(${name} PRIVATE <algorithm> <cstdint> <cstring> <functional> <map> <memory>
    <string> <string_view> <vector>)
endfunction()

# qel_test_suite(NAME DIR LIBS...): one GoogleTest program of every test file below DIR.
function(qel_test_suite name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} qel_test_support GTest::gtest GTest::gtest_main GTest::gmock)
  # GoogleTest's headers dominate the compile time of a test file: parse them once.
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h>
    <cstdint> <cstring> <functional> <map> <memory> <string> <vector>)
  # In the Check build the code under test is optimised; the test bodies need not be.
  target_compile_options(${name} PRIVATE $<$<CONFIG:Check>:-O0>)
  # The time limit only catches a hang: the first test processes of a program
  # generate the game's data set, which takes minutes in the sanitizer build on a
  # busy machine.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS ${name} TIMEOUT 600
      ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp")
endfunction()
