# Shared compile settings and the helpers that turn a source folder into a target.
include(QelTestSuites)
add_library(qel_options INTERFACE)
target_compile_options(qel_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
  -Woverloaded-virtual -Wformat=2 -Wimplicit-fallthrough)
# Threads everywhere (the audio library's workers, the loaders); it also gives every
# file the same _REENTRANT, so that all can share one precompiled header.
target_compile_options(qel_options INTERFACE -pthread)
target_link_options(qel_options INTERFACE -pthread)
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
  # float-cast-overflow: a float or double converted to an integer type that
  # cannot hold it; -fsanitize=undefined leaves it out in GCC.
  set(QEL_SANITIZERS address,undefined,float-cast-overflow)
  target_compile_options(qel_instrument INTERFACE -fsanitize=${QEL_SANITIZERS} -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined,float-cast-overflow)
  target_link_options(qel_options INTERFACE -fsanitize=${QEL_SANITIZERS})
  # Line tables, so that the sanitizers' reports name files and lines.
  target_compile_options(qel_options INTERFACE -g1)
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
  target_compile_options(qel_options INTERFACE -g1)
endif()

# Every include is rooted at the repository root, so that an include line shows
# the layer and folder of what it includes ("QelSDK/src/scene/Scene.h").
target_include_directories(qel_options INTERFACE ${PROJECT_SOURCE_DIR})

# Precompiled headers: the standard headers nearly every file pulls in (about 80,000
# lines of them behind one room), parsed once for the whole tree rather than once per
# file or per library: every library reuses the one of `qel_pch`, every test program
# the one of `qel_test_pch`, which adds GoogleTest's. A file compiled with other
# options than its target's cannot use it (GCC checks, -Winvalid-pch).
set(QEL_PCH_HEADERS <algorithm> <array> <atomic> <chrono> <cmath> <condition_variable> <cstddef> <cstdint>
  <cstdio> <cstdlib> <cstring> <functional> <list> <map> <memory> <mutex> <optional> <ostream> <span>
  <string> <string_view> <thread> <unordered_map> <utility> <vector>)
file(WRITE ${PROJECT_BINARY_DIR}/qel_pch.cpp "// Owner of the shared precompiled header.\n")
add_library(qel_pch OBJECT ${PROJECT_BINARY_DIR}/qel_pch.cpp)
target_link_libraries(qel_pch PRIVATE qel_options qel_instrument)
target_precompile_headers(qel_pch PRIVATE ${QEL_PCH_HEADERS})
# In the Check build the code under test is optimised; the test bodies need not be.
set(QEL_TEST_OPTIONS $<$<CONFIG:Check>:-O0>)
if(QEL_BUILD_TESTS)
  add_library(qel_test_pch OBJECT ${PROJECT_BINARY_DIR}/qel_pch.cpp)
  target_link_libraries(qel_test_pch PRIVATE qel_options GTest::gtest GTest::gmock)
  target_compile_options(qel_test_pch PRIVATE ${QEL_TEST_OPTIONS})
  target_precompile_headers(qel_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h> ${QEL_PCH_HEADERS})
endif()

# Unity builds (CMAKE_UNITY_BUILD, as the test command configures): a library's or a test program's
# sources are compiled in batches. Files whose file-local names repeat in another
# file of their target are compiled alone: every node table of the data generator
# (each names its own database) and the files listed. Rooms and mini-games keep
# their facts as class members or owner-named tables, so they batch like the rest.
set(QEL_UNITY_ALONE_PATTERN "/tools/datagen/nodes/")
set(QEL_UNITY_ALONE_FILES
  QelSDK/src/d3ddisplay/D3DTexture.cpp
  QelSDK/src/resources/ResourceManager.cpp
  config/IniFile.cpp
  game/framework/services/MusicManager.cpp
  game/screens/SignInScreen.cpp
  platform/sound/Sound3DListener.cpp
  platform/text/FontResolver.cpp
  tools/qel/SpriteCommand.cpp
)

function(qel_unity_exclusions srcs)
  foreach(src ${srcs})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${src})
    if(src MATCHES "${QEL_UNITY_ALONE_PATTERN}" OR rel IN_LIST QEL_UNITY_ALONE_FILES)
      set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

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
  qel_unity_exclusions("${srcs}")
  add_library(${name} STATIC ${srcs} ${headers})
  target_link_libraries(${name} PUBLIC qel_options ${arg_DEPS} PRIVATE qel_instrument ${arg_PRIVATE_DEPS})
  # The platform's libraries compile with their system libraries' feature macros
  # (_REENTRANT, _GNU_SOURCE...), which change the standard headers, so they cannot
  # use the shared header; they are a batch or two each, and parse them once anyway.
  string(FIND "${arg_UNPARSED_ARGUMENTS}" "${PROJECT_SOURCE_DIR}/platform/" platform_at)
  if(NOT platform_at EQUAL 0)
    target_precompile_headers(${name} REUSE_FROM qel_pch)
  endif()
endfunction()

# qel_test_suite(NAME DIR LIBS...): one GoogleTest program of every test file below DIR
# (its helper headers listed with it, as a library lists its own).
function(qel_test_suite name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${dir}/*.h)
  add_executable(${name} ${srcs} ${headers})
  target_link_libraries(${name} PRIVATE ${ARGN} qel_test_support GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_options(${name} PRIVATE ${QEL_TEST_OPTIONS})
  target_precompile_headers(${name} REUSE_FROM qel_test_pch)
  # One CTest test per suite (see QelTestSuites.cmake). The time limit only catches a
  # hang: a suite's first test may generate the game's data set, which takes minutes
  # in the sanitizer build on a busy machine.
  qel_add_test_suites(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} TIMEOUT 900 LABEL ${name}
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp")
endfunction()
