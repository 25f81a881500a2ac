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

# qel_library(NAME DIR [DIR...]): a static library of every .cpp below the folders;
# the folders themselves are the include paths (class name = file name).
function(qel_library name)
  set(srcs)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    list(APPEND srcs ${found})
  endforeach()
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${ARGN})
  target_link_libraries(${name} PUBLIC qel_options PRIVATE qel_instrument)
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
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS ${name} TIMEOUT 120
      ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp")
endfunction()
