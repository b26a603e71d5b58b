# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Fails when a file names a version other than the project's:
#   cmake -DVERSION=<x.y.z> "-DFILES=<file>;..." -P check_version.cmake
cmake_minimum_required(VERSION 3.25)

set(failures "")
foreach(file IN LISTS FILES)
    file(STRINGS "${file}" lines REGEX "[0-9]+\\.[0-9]+\\.[0-9]+")
    foreach(line IN LISTS lines)
        string(REGEX MATCHALL "[0-9]+\\.[0-9]+\\.[0-9]+" versions "${line}")
        foreach(version IN LISTS versions)
            if(NOT version STREQUAL VERSION)
                string(APPEND failures "${file}: ${version}, in: ${line}\n")
            endif()
        endforeach()
    endforeach()
endforeach()
if(NOT failures STREQUAL "")
    message(FATAL_ERROR "these texts name a version other than ${VERSION}:\n${failures}")
endif()
