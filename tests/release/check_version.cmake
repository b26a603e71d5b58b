# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Fails when a file names a version other than the project's, or when the newest entry of the Debian
# changelog is not of that version or not of the release day (the older entries are history), or
# when the copyright's last year is not the release day's, or a file of COPYRIGHT_FILES does not
# carry the copyright:
#   cmake -DVERSION=<x.y.z> "-DFILES=<file>;..." -DCHANGELOG=<debian/changelog>
#         "-DRELEASE_DATE=<day, as RFC 2822>" "-DCOPYRIGHT=<years> <authors>"
#         "-DCOPYRIGHT_FILES=<file>;..." -P check_version.cmake
cmake_minimum_required(VERSION 3.25...4.4)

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

# The newest entry: its first line, "<package> (<upstream version>-<revision>) ...", and its
# trailer, " -- <maintainer>  <date>".
file(STRINGS "${CHANGELOG}" heads REGEX "^[a-z0-9][a-z0-9+.-]* \\(")
file(STRINGS "${CHANGELOG}" trailers REGEX "^ -- ")
if(heads STREQUAL "" OR trailers STREQUAL "")
    message(FATAL_ERROR "${CHANGELOG} holds no changelog entry")
endif()
list(GET heads 0 head)
list(GET trailers 0 trailer)
string(REGEX MATCH "\\(([^)]*)-[^-)]*\\)" entry "${head}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    string(APPEND failures "${CHANGELOG}: the newest entry is of ${CMAKE_MATCH_1}: ${head}\n")
endif()
string(REGEX MATCH ">  (.+)$" date "${trailer}")
if(NOT CMAKE_MATCH_1 STREQUAL RELEASE_DATE)
    string(APPEND failures "${CHANGELOG}: the newest entry is not of ${RELEASE_DATE}: ${trailer}\n")
endif()
string(REGEX MATCH " ([0-9][0-9][0-9][0-9]) " year " ${RELEASE_DATE}")
set(year "${CMAKE_MATCH_1}")
string(REGEX MATCH "^([0-9, -]*[-, ])?([0-9][0-9][0-9][0-9]) " last "${COPYRIGHT}")
if(NOT CMAKE_MATCH_2 STREQUAL year)
    string(APPEND failures
        "the copyright \"${COPYRIGHT}\" does not end with the release year ${year}\n")
endif()
foreach(file IN LISTS COPYRIGHT_FILES)
    file(READ "${file}" text)
    string(FIND "${text}" "${COPYRIGHT}" at)
    if(at EQUAL -1)
        string(APPEND failures "${file}: does not carry the copyright \"${COPYRIGHT}\"\n")
    endif()
endforeach()
if(NOT failures STREQUAL "")
    message(FATAL_ERROR "these texts disagree with the release ${VERSION}:\n${failures}")
endif()
