# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Fails when a program links in a file of no known component, or of one whose notice the package
# lacks, or whose Debian package's own notice it lacks: cmake -DMAP=<link map>
# -DNOTICES=<THIRD-PARTY-NOTICES.txt>
# -DCOMPONENTS=<cmake/LinkedComponents.cmake> -P check_notices.cmake.
cmake_minimum_required(VERSION 3.25...4.4)
include("${COMPONENTS}")

# What was linked in: the archive members the linker took, and the object files it loaded by
# their full path (the start files); the program's own objects have relative paths.
file(STRINGS "${MAP}" lines)
set(files "")
foreach(line IN LISTS lines)
    if(line MATCHES "^(/[^ (]+\\.a)\\(")
        list(APPEND files "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^LOAD (/[^ ]+\\.o)$")
        list(APPEND files "${CMAKE_MATCH_1}")
    endif()
endforeach()
list(REMOVE_DUPLICATES files)
if(files STREQUAL "")
    message(FATAL_ERROR "${MAP} shows nothing linked in: is it a link map?")
endif()

file(READ "${NOTICES}" notices)
set(failures "")
set(named "")
foreach(file IN LISTS files)
    set(component "")
    foreach(id IN LISTS LINKED_COMPONENT_IDS)
        if(component STREQUAL "" AND file MATCHES "${COMPONENT_${id}_FILES}")
            set(component "${COMPONENT_${id}_NAME}")
        endif()
    endforeach()
    if(component STREQUAL "")
        string(APPEND failures "${file} belongs to no known component\n")
    else()
        string(FIND "${notices}" "\n== ${component} (" at)
        if(at EQUAL -1)
            string(APPEND failures "${file} is part of ${component}, whose notice is missing\n")
        endif()
        list(APPEND named "${component}")
    endif()
endforeach()
# The notice of each Debian package whose files were linked in, whatever line ends it was given.
if(failures STREQUAL "")
    string(REPLACE "\r\n" "\n" notices "${notices}")
    debian_notices(owned ${files})
    foreach(notice IN LISTS owned)
        file(READ "${notice}" text)
        string(FIND "${notices}" "${text}" at)
        if(at EQUAL -1)
            string(APPEND failures "the notice ${notice}, of a package whose files are linked in, "
                "is missing\n")
        endif()
    endforeach()
endif()
if(NOT failures STREQUAL "")
    message(FATAL_ERROR "${MAP}:\n${failures}")
endif()
list(REMOVE_DUPLICATES named)
message(STATUS "linked in, each with its notice: ${named}")
