# Registers a GoogleTest program with CTest as one test per test suite (fixture):
# each suite runs in its own process with "--gtest_filter=Suite.*". One process per
# suite rather than per test keeps the process start-ups (large with the sanitizers)
# from dominating the run, while a failure still names its suite, and the program's
# own output names the failing test.
#
# The suites are listed when CTest loads the tests, so that the list follows the
# program as it was last built.
set(QEL_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/QelTestSuitesAdd.cmake)

# qel_add_test_suites(TARGET WORKING_DIRECTORY DIR TIMEOUT SECONDS LABEL NAME ENVIRONMENT VALUE)
function(qel_add_test_suites target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "WORKING_DIRECTORY;TIMEOUT;LABEL;ENVIRONMENT" "")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(qel_program \"$<TARGET_FILE:${target}>\")
set(qel_target \"${target}\")
set(qel_working_directory \"${arg_WORKING_DIRECTORY}\")
set(qel_timeout \"${arg_TIMEOUT}\")
set(qel_label \"${arg_LABEL}\")
set(qel_environment \"${arg_ENVIRONMENT}\")
set(qel_cmake \"${CMAKE_COMMAND}\")
include(\"${QEL_TEST_SUITES_SCRIPT}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
