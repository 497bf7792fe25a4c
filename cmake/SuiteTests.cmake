# Read by CTest through a suite directory's TEST_INCLUDE_FILES: registers one test per GoogleTest
# suite of an executable, each running that suite's tests in turn in one process. A process per
# test paid the executable's start-up and the leak checker's pass at exit for every test, which
# was most of the sanitizer run's time.
# Set by the including file (suite_include): suite_exe, suite_dir (working folder), suite_list (written
# here, and read again while neither the executable nor the including file is newer), suite_props
# (test properties, a list), suite_costs (Name=seconds items, cmake/SuiteCosts.cmake).
if(NOT EXISTS "${suite_exe}")
  get_filename_component(suite_missing "${suite_exe}" NAME)
  add_test("${suite_missing}_NOT_BUILT" "${suite_missing}_NOT_BUILT")
  return()
endif()
if(NOT EXISTS "${suite_list}" OR "${suite_exe}" IS_NEWER_THAN "${suite_list}"
   OR "${suite_include}" IS_NEWER_THAN "${suite_list}" OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${suite_list}")
  execute_process(COMMAND "${suite_exe}" --gtest_list_tests WORKING_DIRECTORY "${suite_dir}" TIMEOUT 60
                  OUTPUT_VARIABLE suite_out ERROR_VARIABLE suite_err RESULT_VARIABLE suite_rc)
  if(NOT suite_rc EQUAL 0)
    message(FATAL_ERROR "listing the tests of ${suite_exe} failed (${suite_rc}):\n${suite_out}\n${suite_err}")
  endif()
  set(suite_quoted "")
  foreach(p IN LISTS suite_props)
    string(APPEND suite_quoted " [==[${p}]==]")
  endforeach()
  macro(_suite_add test filter)
    string(APPEND suite_content
           "add_test([==[${test}]==] [==[${suite_exe}]==] [==[--gtest_filter=${filter}]==])\n"
           "set_tests_properties([==[${test}]==] PROPERTIES WORKING_DIRECTORY [==[${suite_dir}]==]${suite_quoted})\n")
    foreach(suite_cost IN LISTS suite_costs)
      # Above every executable's own cost (at most a few hundred), in the order of their seconds.
      if(suite_cost MATCHES "^(.+)=([0-9]+)$" AND CMAKE_MATCH_1 STREQUAL "${test}")
        math(EXPR suite_cost_value "1000 + ${CMAKE_MATCH_2}")
        string(APPEND suite_content "set_tests_properties([==[${test}]==] PROPERTIES COST ${suite_cost_value})\n")
      endif()
    endforeach()
  endmacro()
  string(REPLACE "\n" ";" suite_lines "${suite_out}")
  set(suite_content "")
  set(suite "")
  set(suite_tests "")
  # The last line is an empty one, which closes the last suite.
  list(APPEND suite_lines "")
  foreach(line IN LISTS suite_lines)
    set(suite_next "")
    set(suite_closes OFF)
    if(line MATCHES "^([^ ]+)\\.( .*)?$")
      set(suite_next "${CMAKE_MATCH_1}")
      set(suite_closes ON)
    elseif(line MATCHES "^  ([^ ]+)")
      # Disabled tests and suites are left out, as a run without a filter leaves them.
      set(suite_test "${CMAKE_MATCH_1}")
      if(NOT suite_test MATCHES "^DISABLED_" AND NOT suite MATCHES "(^|/)DISABLED_")
        list(APPEND suite_tests "${suite}.${suite_test}")
      endif()
    elseif(line STREQUAL "")
      set(suite_closes ON)
    endif()
    if(suite_closes)
      list(LENGTH suite_tests suite_count)
      if(suite_count GREATER 0)
        # A long suite would run on alone at the end: one of more than suite_size tests goes in parts
        # of up to suite_size, named Suite:1, Suite:2, ... (a part of one test by the test's name).
        if(suite_count GREATER suite_size)
          math(EXPR suite_last "${suite_count} - 1")
          foreach(suite_first RANGE 0 ${suite_last} ${suite_size})
            math(EXPR suite_part "${suite_first} / ${suite_size} + 1")
            list(SUBLIST suite_tests ${suite_first} ${suite_size} suite_chunk)
            string(REPLACE ";" ":" suite_filter "${suite_chunk}")
            if(suite_size EQUAL 1)
              _suite_add("${suite_filter}" "${suite_filter}")
            else()
              _suite_add("${suite}:${suite_part}" "${suite_filter}")
            endif()
          endforeach()
        else()
          _suite_add("${suite}" "${suite}.*")
        endif()
      endif()
      set(suite "${suite_next}")
      set(suite_tests "")
    endif()
  endforeach()
  file(WRITE "${suite_list}" "${suite_content}")
endif()
include("${suite_list}")
