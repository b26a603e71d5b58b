# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Renders a manual page as HTML for Windows (groff lints the page in every Linux build, the
# release.<page>.man_page tests):
#   cmake -DMANDOC=<mandoc> -DPAGE=<page.1> -DHTML=<page.html> -P RenderManPage.cmake
cmake_minimum_required(VERSION 3.25...4.4)

execute_process(COMMAND "${MANDOC}" -T html "${PAGE}"
    OUTPUT_FILE "${HTML}" ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
    file(REMOVE "${HTML}")
    message(FATAL_ERROR "mandoc could not render ${PAGE}:\n${errors}")
endif()
