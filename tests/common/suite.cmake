# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# finish_suite(), called last in a suite's CMakeLists.txt: labels each test of the folder with the
# suite, the folder's name, and stops the configuration at a test whose name does not start with
# "<suite>.". Tests that GoogleTest discovers at build time take their prefix and label where they
# are discovered.
function(finish_suite)
    get_filename_component(suite "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    get_property(tests DIRECTORY PROPERTY TESTS)
    foreach(test IN LISTS tests)
        if(NOT test MATCHES "^${suite}\\.")
            message(FATAL_ERROR "test ${test} of tests/${suite} must be named ${suite}.<...>")
        endif()
    endforeach()
    if(tests)
        set_tests_properties(${tests} PROPERTIES LABELS ${suite})
    endif()
endfunction()
