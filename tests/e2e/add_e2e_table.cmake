# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# add_e2e_table(<target> <table> [SUBJECT <subject>]) registers one CTest test,
# e2e.<subject>.<name> (the subject is the target unless given), for each check() of a table of
# end-to-end cases. The row of each test is written at configure time as JSON, for run_case.py to
# read: it starts the built program (through TEST_LAUNCHER) and compares its output byte for byte.
#
# A table is a CMake file of one-line checks:
#
#   check(<name> [IN <stdin>] [REPEAT <count>] [OUT <stdout>] [EXIT <status>]
#         [ARGS <arg>...] [SEQUENCE <first> <last>]
#         [REST <rest> | AGAIN <stdout>] [FROM file|pipe] [SKIP <count>]
#         [SEEK_FAILS <when> [SEEK_ERROR <errno>]] [STDIN_DEVICE <path>]
#         [STDIN_DIRECTORY] [STDIN_CLOSED] [STDOUT_FULL] [READER_GONE]
#         [ONLY_WINDOWS] [NOT_WINDOWS])
#
# IN, OUT and ARGS take C-style escapes (\n \r \t \v \f \\ \0 \xHH; no \0 in ARGS), best written
# as bracket arguments so that CMake leaves the backslashes alone. IN defaults to empty input, OUT
# to no output, EXIT to 0, and standard error must stay empty. When the target is Windows, each
# line feed of OUT is expected as a carriage return and a line feed, as text-mode output writes it.
#   REPEAT           standard input is IN this many times over
#   SEQUENCE         the integers from first to last, in order, follow ARGS on the command line
#   STDIN_DEVICE     standard input is this device of the host, such as /dev/zero, instead of IN
#   STDIN_DIRECTORY  standard input is a directory, so reading from it fails (not on a Windows host)
#   STDIN_CLOSED     the program starts with standard input closed (POSIX hosts and targets only)
#   STDOUT_FULL      standard output is /dev/full, so writing to it fails (never on Windows)
#   READER_GONE      standard output is a pipe whose reader takes the bytes of OUT and goes away
#                    before the program reads its input; SIGPIPE is ignored, so the next write
#                    fails with EPIPE (POSIX hosts and targets only)
#   REST             a second reader, cat, reads on from the same standard input after the
#                    program, and must get these bytes
#   AGAIN            the program runs a second time on the same standard input, and must write this
#   SKIP             standard input starts with this many zero bytes (in a file, a hole), which an
#                    earlier reader of the same input, dd, takes before the program starts, so that
#                    the program reads from there on (POSIX hosts only)
#   SEEK_FAILS       the program's seeks that strace's "when" names (3 for the third, 2+ for the
#                    second and every one after it) fail, through strace's fault injection; a build
#                    whose program strace cannot reach (not Linux, or run under an emulator or a
#                    checker) runs the case as a skip that says why
#   SEEK_ERROR       the error of those seeks, EIO unless given
#   ONLY_WINDOWS, NOT_WINDOWS  the case holds for that kind of target alone
#   REFUSED          the runner must refuse the case with a message that matches this regular
#                    expression (a fixture of the runner itself)
# REST and AGAIN take escapes as OUT does; AGAIN, like OUT, is text-mode output on Windows. A case
# with either is two tests, e2e.<subject>.<name>.file and .pipe: standard input is a file in one
# and a pipe in the other; FROM keeps only the one named, so that two rows of one name may each
# hold for one kind.

# The keywords of check().
set(E2E_FLAGS STDIN_DIRECTORY STDIN_CLOSED STDOUT_FULL READER_GONE ONLY_WINDOWS NOT_WINDOWS)
set(E2E_ONE_VALUE IN OUT EXIT REPEAT REST AGAIN FROM SKIP SEEK_FAILS SEEK_ERROR STDIN_DEVICE REFUSED)
set(E2E_MULTI_VALUE ARGS SEQUENCE)
set(E2E_RUNNER "${Python3_EXECUTABLE}" "${CMAKE_CURRENT_LIST_DIR}/run_case.py")

# strace injects the faults of SEEK_FAILS into a Linux program that runs natively: not under an
# emulator or a checker, which make seeks of their own, nor with LeakSanitizer, which cannot run
# under a tracer. E2E_NO_STRACE says why a build skips such cases.
set(E2E_STRACE "")
set(E2E_NO_STRACE "")
if(WIN32 OR NOT CMAKE_HOST_SYSTEM_NAME STREQUAL "Linux")
    set(E2E_NO_STRACE "faults are injected only into Linux programs")
elseif(NOT TEST_LAUNCHER STREQUAL "")
    list(JOIN TEST_LAUNCHER " " launcher)
    set(E2E_NO_STRACE "strace cannot inject a fault into the program's own seeks under ${launcher},")
    string(APPEND E2E_NO_STRACE " which makes system calls of its own")
elseif(SANITIZE)
    set(E2E_NO_STRACE "LeakSanitizer cannot run under strace")
else()
    find_program(STRACE strace)
    if(NOT STRACE)
        message(FATAL_ERROR "strace not found (Debian: strace): it injects the faults of the "
            "end-to-end cases")
    endif()
    set(E2E_STRACE "${STRACE}")
endif()

# e2e_json(<value> <var>): value as a JSON string. The tables' values are text: escapes, and the
# line ends and tabs that a quoted CMake argument makes (the runner refuses any other control
# character, as JSON does).
function(e2e_json value var)
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    string(REPLACE "\n" "\\n" value "${value}")
    string(REPLACE "\r" "\\r" value "${value}")
    string(REPLACE "\t" "\\t" value "${value}")
    set(${var} "\"${value}\"" PARENT_SCOPE)
endfunction()

# add_e2e_case(<test> <config> <stdin is a pipe>): one test that runs the case whose keywords the
# caller parsed into C_*; its row, those keywords, goes to <test>.json for the runner. With
# REFUSED, the runner must refuse the case with that message.
function(add_e2e_case test config pipe)
    set(stdin_pipe false)
    if(pipe)
        set(stdin_pipe true)
    endif()
    set(row "{\"case\": \"${test}\", \"pipe\": ${stdin_pipe}")
    foreach(keyword IN LISTS E2E_FLAGS)
        if(C_${keyword})
            string(APPEND row ", \"${keyword}\": true")
        endif()
    endforeach()
    foreach(keyword IN LISTS E2E_ONE_VALUE)
        if(DEFINED C_${keyword})
            e2e_json("${C_${keyword}}" value)
            string(APPEND row ", \"${keyword}\": ${value}")
        endif()
    endforeach()
    foreach(keyword IN LISTS E2E_MULTI_VALUE)
        if(DEFINED C_${keyword})
            set(values "")
            foreach(word IN LISTS C_${keyword})
                e2e_json("${word}" value)
                list(APPEND values "${value}")
            endforeach()
            list(JOIN values ", " values)
            string(APPEND row ", \"${keyword}\": [${values}]")
        endif()
    endforeach()
    set(row_file "${CMAKE_CURRENT_BINARY_DIR}/rows/${test}.json")
    file(WRITE "${row_file}" "${row}}\n")
    set(command ${E2E_RUNNER} "${config}" "${row_file}" "${CMAKE_CURRENT_BINARY_DIR}/work/${test}")
    if(DEFINED C_REFUSED)
        add_failure_test(${test} "${C_REFUSED}" COMMAND ${command})
    else()
        add_test(NAME ${test} COMMAND ${command})
        set_tests_properties(${test} PROPERTIES SKIP_REGULAR_EXPRESSION "^skipped: ")
    endif()
endfunction()

# e2e_config(<file> <program> <launcher>...): writes what the runner needs of a program: its file
# (a generator expression may name it), the launcher's words, whether it is a Windows program, and
# strace (or why there is none).
function(e2e_config file program)
    set(words "")
    foreach(word IN LISTS ARGN)
        e2e_json("${word}" value)
        list(APPEND words "${value}")
    endforeach()
    list(JOIN words ", " words)
    set(windows false)
    if(WIN32)
        set(windows true)
    endif()
    e2e_json("${E2E_STRACE}" strace)
    e2e_json("${E2E_NO_STRACE}" no_strace)
    e2e_json("${program}" program)
    string(CONCAT content "{\"program\": ${program}, "
        "\"launcher\": [${words}], \"windows\": ${windows}, "
        "\"strace\": ${strace}, \"no_strace\": ${no_strace}}\n")
    file(GENERATE OUTPUT "${file}" CONTENT "${content}")
endfunction()

function(add_e2e_table target table)
    cmake_parse_arguments(PARSE_ARGV 2 T "" SUBJECT "")
    set(subject ${target})
    if(T_SUBJECT)
        set(subject ${T_SUBJECT})
    endif()
    get_filename_component(table "${table}" ABSOLUTE)
    get_filename_component(table_name "${table}" NAME_WE)
    set(config "${CMAKE_CURRENT_BINARY_DIR}/${table_name}.$<CONFIG>.json")
    e2e_config("${config}" "$<TARGET_FILE:${target}>" ${TEST_LAUNCHER})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${table}")

    # While the table is read here, check() registers its case and writes its row.
    function(check name)
        cmake_parse_arguments(PARSE_ARGV 1 C "${E2E_FLAGS}" "${E2E_ONE_VALUE}" "${E2E_MULTI_VALUE}")
        set(test e2e.${subject}.${name})
        if(C_UNPARSED_ARGUMENTS)
            message(FATAL_ERROR "${test}: check() does not know ${C_UNPARSED_ARGUMENTS}")
        endif()
        # A value may be empty, as the input or the rest can be, but CMake before 3.31 then leaves
        # its variable unset as if the keyword were not there: such a keyword is found here.
        set(skip FALSE)
        math(EXPR last "${ARGC} - 1")
        foreach(i RANGE 1 ${last})
            if(NOT skip AND "${ARGV${i}}" IN_LIST E2E_ONE_VALUE)
                math(EXPR next "${i} + 1")
                if(next LESS ARGC AND "${ARGV${next}}" STREQUAL "")
                    set(C_${ARGV${i}} "")
                endif()
                set(skip TRUE)
            else()
                set(skip FALSE)
            endif()
        endforeach()
        # A Windows host cannot open a directory as standard input, nor offer a full device, and
        # closing standard input or a reader that goes away takes a POSIX shell and program.
        if((C_ONLY_WINDOWS AND NOT WIN32) OR (C_NOT_WINDOWS AND WIN32)
           OR (C_STDOUT_FULL AND WIN32) OR (C_STDIN_DIRECTORY AND CMAKE_HOST_WIN32)
           OR ((C_STDIN_CLOSED OR C_READER_GONE) AND (WIN32 OR CMAKE_HOST_WIN32))
           OR ((DEFINED C_SKIP OR DEFINED C_STDIN_DEVICE) AND CMAKE_HOST_WIN32))
            return()
        endif()
        # A case with a second reader runs once from each kind of standard input, or from FROM's.
        if(NOT DEFINED C_REST AND NOT DEFINED C_AGAIN)
            add_e2e_case(${test} "${config}" OFF)
            return()
        endif()
        set(kinds file pipe)
        if(C_FROM MATCHES "^(file|pipe)$")
            set(kinds ${C_FROM})
        elseif(DEFINED C_FROM)
            message(FATAL_ERROR "${test}: FROM takes file or pipe, not ${C_FROM}")
        endif()
        foreach(kind IN LISTS kinds)
            set(pipe OFF)
            if(kind STREQUAL "pipe")
                set(pipe ON)
            endif()
            add_e2e_case(${test}.${kind} "${config}" ${pipe})
        endforeach()
    endfunction()

    include("${table}")
endfunction()
