# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# list_cases(<var> <table> <runner>...): the names of the cases of the table that hold for the
# target, one a test, as the runner's --list gives them (told --windows for a Windows target). The
# table is read again when it changes, so that a case added to it becomes a test.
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
    string(REGEX MATCHALL "[^\n]+" cases "${cases}")
    set(${var} ${cases} PARENT_SCOPE)
endfunction()
