# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# finish_suite(), called last in a suite's CMakeLists.txt: labels each test of the folder with the
# suite, the folder's name (besides any label of its own), and stops the configuration at a test
# whose name does not start with "<suite>.". In a build whose programs run under a launcher
# (TEST_LAUNCHER: an emulator, or valgrind), every test waits for the launcher's setup, the
# fixture "launcher" (Wine's prefix, tests/windows), and may run LAUNCHED_TEST_TIMEOUT seconds
# where a test without its own limit runs a minute (time_limit.cmake). Tests that GoogleTest
# discovers at build time take their prefix, label, fixture and limit where they are discovered.
set(LAUNCHED_TEST_TIMEOUT 300)
function(finish_suite)
    get_filename_component(suite "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    get_property(tests DIRECTORY PROPERTY TESTS)
    foreach(test IN LISTS tests)
        if(NOT test MATCHES "^${suite}\\.")
            message(FATAL_ERROR "test ${test} of tests/${suite} must be named ${suite}.<...>")
        endif()
    endforeach()
    if(tests)
        set_property(TEST ${tests} APPEND PROPERTY LABELS ${suite})
    endif()
    if(NOT TEST_LAUNCHER)
        return()
    endif()
    foreach(test IN LISTS tests)
        get_test_property(${test} FIXTURES_SETUP setup)
        if(NOT setup STREQUAL "launcher")
            set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED launcher)
        endif()
        get_test_property(${test} TIMEOUT limit)
        if(NOT limit)
            set_tests_properties(${test} PROPERTIES TIMEOUT ${LAUNCHED_TEST_TIMEOUT})
        endif()
    endforeach()
endfunction()
