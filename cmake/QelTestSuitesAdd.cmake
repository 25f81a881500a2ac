# Run by CTest when it loads the tests (see QelTestSuites.cmake): lists the program's
# suites and adds one test for each. The variables qel_* come from the including file.
if(NOT EXISTS "${qel_program}")
  # Not built yet: a test that fails and says so, rather than silently nothing.
  add_test("${qel_target}_NOT_BUILT" "${qel_target}_NOT_BUILT")
  return()
endif()
# Listing runs none of the tests; the leak checker has nothing to say about it.
execute_process(
  COMMAND "${qel_cmake}" -E env ASAN_OPTIONS=detect_leaks=0 "${qel_program}" --gtest_list_tests
  WORKING_DIRECTORY "${qel_working_directory}"
  OUTPUT_VARIABLE qel_listing
  RESULT_VARIABLE qel_result
  ERROR_VARIABLE qel_errors)
if(NOT qel_result EQUAL 0)
  add_test("${qel_target}_LIST_FAILED" "${qel_program}" --gtest_list_tests)
  return()
endif()
# Suites that read what a window shows from the display: another test's window
# opened over theirs would cover it, so they run with no other test beside them.
# So do those that type into the focused window, which another test's window
# could take.
set(qel_alone_suites WindowPresentTest ErrorBoxWindowTest)
string(REPLACE "\n" ";" qel_lines "${qel_listing}")
foreach(qel_line IN LISTS qel_lines)
  # A suite line starts in the first column ("Suite." or "Prefix/Suite.  # TypeParam = ...");
  # its tests follow indented.
  if(qel_line MATCHES "^([^ .#]+)\\.")
    set(qel_suite "${CMAKE_MATCH_1}")
    if(qel_suite MATCHES "^DISABLED_" OR qel_suite MATCHES "/DISABLED_")
      continue()
    endif()
    add_test("${qel_suite}" "${qel_program}" "--gtest_filter=${qel_suite}.*" --gtest_brief=1)
    set_tests_properties("${qel_suite}" PROPERTIES
      WORKING_DIRECTORY "${qel_working_directory}"
      TIMEOUT "${qel_timeout}"
      LABELS "${qel_label}"
      ENVIRONMENT "${qel_environment}")
    list(FIND qel_alone_suites "${qel_suite}" qel_alone)
    if(qel_alone GREATER -1)
      set_tests_properties("${qel_suite}" PROPERTIES RUN_SERIAL TRUE)
    endif()
  endif()
endforeach()
