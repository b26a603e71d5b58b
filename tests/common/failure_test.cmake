# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# add_failure_test(<name> <message> COMMAND <command>... [PROPERTIES <property> <value>...]): the
# test <name> passes only when <command> fails with output that matches the regular expression
# <message> (expect_failure.cmake beside this file).
function(add_failure_test name message)
    cmake_parse_arguments(PARSE_ARGV 2 F "" "" "COMMAND;PROPERTIES")
    add_test(NAME ${name}
        COMMAND "${CMAKE_COMMAND}" "-DMESSAGE=${message}"
            -P "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/expect_failure.cmake" -- ${F_COMMAND})
    set_tests_properties(${name} PROPERTIES ${F_PROPERTIES}
        PASS_REGULAR_EXPRESSION "failed as it must")
endfunction()

# add_source_failure_test(<name> <message> COMMAND <command>... [PROPERTIES ...]): the same, for a
# fixture of a runner or checker that reads only the sources and runs only programs of the host:
# it runs once, in the sources preset (SOURCE_TESTS), labelled "sources" for its test preset.
function(add_source_failure_test name message)
    if(SOURCE_TESTS)
        add_failure_test(${name} "${message}" ${ARGN})
        set_property(TEST ${name} APPEND PROPERTY LABELS sources)
    endif()
endfunction()
