# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# What the suites whose runners read tables of cases share (tests/common/case_table.py).
# list_cases(<var> <table> <runner>...): the names of the cases of the table that hold for the
# target, one a test, as the runner's --list gives them (told --windows for a Windows target). The
# table is read again when it changes, so that a case added to it becomes a test. What the runner
# says on standard error of the cases that it leaves out is shown.
function(list_cases var table)
    set(target "")
    if(WIN32)
        set(target --windows)
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${table}")
    execute_process(COMMAND ${ARGN} "${table}" --list ${target}
        OUTPUT_VARIABLE cases ERROR_VARIABLE error RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "the cases of ${table} cannot be listed (${status}):\n${error}")
    endif()
    if(error)
        string(STRIP "${error}" error)
        message(STATUS "${error}")
    endif()
    string(REGEX MATCHALL "[^\n]+" cases "${cases}")
    set(${var} ${cases} PARENT_SCOPE)
endfunction()

# launcher_options(<var> <word>...): the words of a launcher as the runners take them,
# --launcher=<word> each: a form that the cmake -P of a fixture passes on whole (it takes a -L, as
# qemu's is, for its own).
function(launcher_options var)
    set(options "")
    foreach(word IN LISTS ARGN)
        list(APPEND options "--launcher=${word}")
    endforeach()
    set(${var} ${options} PARENT_SCOPE)
endfunction()

# target_options(<var>): what a runner is told of the target: --windows for a Windows one, and the
# words of TEST_LAUNCHER.
function(target_options var)
    set(options "")
    if(WIN32)
        list(APPEND options --windows)
    endif()
    launcher_options(launcher ${TEST_LAUNCHER})
    set(${var} ${options} ${launcher} PARENT_SCOPE)
endfunction()

# add_refused_tables(<suite>.<runner> COMMAND <runner>... FIXTURES <name>|<message>...): for each
# fixture, the test <suite>.<runner>.rejects_<name>, in which the runner must refuse to list the
# cases of the suite's fixtures/<name>.toml, with the message (a regular expression).
function(add_refused_tables prefix)
    cmake_parse_arguments(PARSE_ARGV 1 R "" "" "COMMAND;FIXTURES")
    foreach(fixture IN LISTS R_FIXTURES)
        string(REGEX MATCH "^([^|]+)[|](.*)$" fixture "${fixture}")
        add_source_failure_test(${prefix}.rejects_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}"
            COMMAND ${R_COMMAND} "${CMAKE_CURRENT_SOURCE_DIR}/fixtures/${CMAKE_MATCH_1}.toml"
                --list)
    endforeach()
endfunction()
