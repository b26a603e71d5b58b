# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Makes the build tree's Wine prefix: runs the launcher's wineboot --init with what Wine reports
# kept in LOG, which is shown only when the start fails:
#   cmake -DLOG=<file> -P make_prefix.cmake -- <launcher>...
cmake_minimum_required(VERSION 3.25...4.4)
include("${CMAKE_CURRENT_LIST_DIR}/../common/words_after_dashes.cmake")
execute_process(COMMAND ${words_after_dashes} wineboot --init
    OUTPUT_FILE "${LOG}" ERROR_FILE "${LOG}" RESULT_VARIABLE status)
if(NOT status STREQUAL "0")
    file(READ "${LOG}" report)
    message(FATAL_ERROR "Wine could not make its prefix (${status}):\n${report}")
endif()
