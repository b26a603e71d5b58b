# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# add_windows_resources(<target> <description>) embeds in a Windows executable its two resources:
# the application manifest (run as the invoking user, no UI access) and the version resource (what
# the program does, the product, its version and copyright). Elsewhere it does nothing. The target
# keeps its description in the property WINDOWS_DESCRIPTION, and the global property
# VERSION_RESOURCES lists the resource scripts made, for the checks.
set(WINDOWS_MANIFEST "${CMAKE_CURRENT_LIST_DIR}/windows/app.manifest")
set(VERSION_COMPANY "${PROJECT_AUTHORS}")
set(VERSION_COPYRIGHT "Copyright ${PROJECT_COPYRIGHT}, MIT License")

function(add_windows_resources target description)
    if(NOT WIN32)
        return()
    endif()
    set(VERSION_NAME "${target}")
    set(VERSION_DESCRIPTION "${description}")
    set(MANIFEST_RESOURCE "")
    if(MSVC)
        # The linker embeds the listed manifest; without its own UAC fragment, the one in the file
        # is the only trust information the executable carries.
        target_sources(${target} PRIVATE "${WINDOWS_MANIFEST}")
        target_link_options(${target} PRIVATE /MANIFESTUAC:NO)
    else()
        set(MANIFEST_RESOURCE "1 24 \"${WINDOWS_MANIFEST}\"")
    endif()
    set(rc "${CMAKE_CURRENT_BINARY_DIR}/${target}.rc")
    configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/windows/resources.rc.in" "${rc}" @ONLY)
    target_sources(${target} PRIVATE "${rc}")
    set_property(SOURCE "${rc}" APPEND PROPERTY OBJECT_DEPENDS "${WINDOWS_MANIFEST}")
    set_target_properties(${target} PROPERTIES WINDOWS_DESCRIPTION "${description}")
    set_property(GLOBAL APPEND PROPERTY VERSION_RESOURCES "${rc}")
endfunction()
