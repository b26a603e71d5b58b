# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Lints a manual page: cmake -DGROFF=<groff> -DPAGE=<page> -P lint_man_page.cmake. groff formats it
# with every warning on; the page passes only if groff succeeds and says nothing.
cmake_minimum_required(VERSION 3.25...4.4)

execute_process(COMMAND "${GROFF}" -man -t -ww -z "${PAGE}"
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
    message(FATAL_ERROR "groff finds fault with ${PAGE} (status ${rc}):\n${out}${err}")
endif()
