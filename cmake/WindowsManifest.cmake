# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# add_windows_manifest(<target>) embeds the application manifest (run as the invoking user, no UI
# access) in a Windows executable; elsewhere it does nothing.
set(WINDOWS_MANIFEST "${CMAKE_CURRENT_LIST_DIR}/windows/app.manifest")

function(add_windows_manifest target)
    if(NOT WIN32)
        return()
    endif()
    if(MSVC)
        # The linker embeds the listed manifest; without its own UAC fragment, the one in the file
        # is the only trust information the executable carries.
        target_sources(${target} PRIVATE "${WINDOWS_MANIFEST}")
        target_link_options(${target} PRIVATE /MANIFESTUAC:NO)
    else()
        set(rc "${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest.rc")
        configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/windows/manifest.rc.in" "${rc}" @ONLY)
        target_sources(${target} PRIVATE "${rc}")
        set_property(SOURCE "${rc}" APPEND PROPERTY OBJECT_DEPENDS "${WINDOWS_MANIFEST}")
    endif()
endfunction()
