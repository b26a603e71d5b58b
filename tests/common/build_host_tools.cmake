# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Configures and builds the host tools (tests/host) afresh in BINARY with the configure command
# after --, in an environment whose compiler and linker flags no compiler takes, as a cross build's
# environment carries the target's flags (dpkg-buildpackage exports them):
#   cmake -DSOURCE=<tests/host> -DBINARY=<folder> -P build_host_tools.cmake -- <configure>...
# It fails, showing the configure's or the build's output, where either fails.
cmake_minimum_required(VERSION 3.25...4.4)
include("${CMAKE_CURRENT_LIST_DIR}/words_after_dashes.cmake")
set(configure "${words_after_dashes}")
if(configure STREQUAL "" OR NOT DEFINED SOURCE OR NOT DEFINED BINARY)
    message(FATAL_ERROR
        "usage: cmake -DSOURCE=<dir> -DBINARY=<dir> -P build_host_tools.cmake -- <configure>...")
endif()
set(flag -fno-such-flag-of-the-target)
foreach(variable CFLAGS CXXFLAGS CPPFLAGS)
    set(ENV{${variable}} ${flag})
endforeach()
set(ENV{LDFLAGS} -Wl,--no-such-option-of-the-target)
file(REMOVE_RECURSE "${BINARY}")
execute_process(COMMAND ${configure} -S "${SOURCE}" -B "${BINARY}"
    OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
if(NOT status STREQUAL "0")
    message(FATAL_ERROR "the host tools did not configure with CXXFLAGS=${flag} in the "
        "environment (${status}):\n${output}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BINARY}"
    OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
if(NOT status STREQUAL "0")
    message(FATAL_ERROR "the host tools did not build with CXXFLAGS=${flag} in the "
        "environment (${status}):\n${output}")
endif()
message(STATUS "the host tools built with the target's flags in the environment, and none of them")
