# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Renders a manual page as HTML for Windows, after mandoc's lint has found nothing to warn about:
#   cmake -DMANDOC=<mandoc> -DPAGE=<page.1> -DHTML=<page.html> -P RenderManPage.cmake
cmake_minimum_required(VERSION 3.25...4.4)

execute_process(COMMAND "${MANDOC}" -T lint -W warning "${PAGE}"
    OUTPUT_VARIABLE findings ERROR_VARIABLE errors RESULT_VARIABLE status)
# A release is built and tested before its day, which the page carries: mandoc's warning of a date
# in the future is no fault of the page, and on its own it does not fail the lint.
string(REGEX REPLACE "[^\n]*: WARNING: date in the future, using it anyway: [^\n]*\n?" ""
    findings "${findings}")
if(findings STREQUAL "" AND errors STREQUAL "")
    set(status 0)
endif()
if(NOT status EQUAL 0 OR NOT "${findings}${errors}" STREQUAL "")
    message(FATAL_ERROR "mandoc warns about ${PAGE}:\n${findings}${errors}")
endif()
execute_process(COMMAND "${MANDOC}" -T html "${PAGE}"
    OUTPUT_FILE "${HTML}" ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
    file(REMOVE "${HTML}")
    message(FATAL_ERROR "mandoc could not render ${PAGE}:\n${errors}")
endif()
