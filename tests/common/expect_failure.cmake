# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Runs a check on a fixture that must fail it, for its own fault and no other:
#   cmake -DMESSAGE=<regular expression> -P expect_failure.cmake -- <command>...
# (after --, cmake leaves the command's words alone).
# It prints "failed as it must" and exits 0 only when the command exits non-zero and what it
# printed (standard output and error together, its white space folded) matches MESSAGE; else it
# shows what the command printed and exits 1, so that a check that skipped shows its reason to a
# SKIP_REGULAR_EXPRESSION. A crashed checker or a missing tool thus fails the fixture instead of
# passing it.
cmake_minimum_required(VERSION 3.25...4.4)
include("${CMAKE_CURRENT_LIST_DIR}/words_after_dashes.cmake")
set(command "${words_after_dashes}")
if(command STREQUAL "" OR NOT DEFINED MESSAGE)
    message(FATAL_ERROR "usage: cmake -DMESSAGE=<regex> -P expect_failure.cmake -- <command>...")
endif()
execute_process(COMMAND ${command} OUTPUT_VARIABLE output ERROR_VARIABLE output
    RESULT_VARIABLE status)
if(status STREQUAL "0")
    string(REPLACE "\n" "\n  | " shown "${output}")
    message(FATAL_ERROR "the check passed, but this fixture must fail it with \"${MESSAGE}\":\n"
        "  | ${shown}")
endif()
# CMake wraps the lines of its messages, so white space of any kind and length counts as a blank.
string(REGEX REPLACE "[ \t\r\n]+" " " flat "${output}")
if(NOT flat MATCHES "${MESSAGE}")
    # The output is shown with its lines indented, so that the expected message cannot be read
    # from it as a pass.
    string(REPLACE "\n" "\n  | " shown "${output}")
    message(FATAL_ERROR "the check failed (${status}), but not with \"${MESSAGE}\":\n  | ${shown}")
endif()
message(STATUS "failed as it must (${status}), with \"${MESSAGE}\"")
