# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# The notices of what the static Linux programs and the Windows programs link in besides their
# own code (cmake/LinkedComponents.cmake names each component), in THIRD-PARTY-NOTICES.txt beside
# LICENSE. Each program's link map (add_link_map) shows what was linked in; the test
# release.<program>.notices fails on a file of no component, or of one whose notice the package
# lacks.
include("${CMAKE_CURRENT_LIST_DIR}/LinkedComponents.cmake")

# The notices file of this build, written when it links anything in.
set(THIRD_PARTY_NOTICES "${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt")

# The ids of the components that this kind of build links in.
set(LINKED_IN "")
if(WIN32 AND NOT MSVC)
    set(LINKED_IN mingw-w64 gcc-runtime)
elseif(LINK_STATIC AND TARGET_LIBC STREQUAL "musl")
    set(LINKED_IN musl gcc-runtime)
endif()

# component_file(<id> <var>): a file that every program linking the component takes, where the
# compiler of this build finds it, or in musl's folder of the toolchain.
function(component_file id var)
    if(id STREQUAL "musl")
        set(${var} "${MUSL_LIBRARY_DIR}/libc.a" PARENT_SCOPE)
        return()
    endif()
    set(option -print-libgcc-file-name)
    if(id STREQUAL "mingw-w64")
        set(option -print-file-name=libmingw32.a)
    endif()
    execute_process(COMMAND "${CMAKE_CXX_COMPILER}" ${option}
        OUTPUT_VARIABLE file OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${file}" OR NOT EXISTS "${file}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} ${option} found no file of ${id}")
    endif()
    set(${var} "${file}" PARENT_SCOPE)
endfunction()

# write_notices(): THIRD_PARTY_NOTICES, the notices of the components linked in, each the copyright
# file of the Debian package that holds its files for this build, one after the other, with line
# ends as the texts of the package have them (CR LF on Windows).
function(write_notices)
    set(text "The programs of this package contain code of the following components, each under its
own licence; the notice of each follows in full.\n")
    foreach(id IN LISTS LINKED_IN)
        component_file(${id} file)
        debian_notices(notices "${file}")
        foreach(notice IN LISTS notices)
            file(READ "${notice}" notice_text)
            string(APPEND text "\n\n== ${COMPONENT_${id}_NAME} (${COMPONENT_${id}_LICENSE})\n\n"
                "${notice_text}")
            set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${notice}")
        endforeach()
    endforeach()
    if(WIN32)
        string(REPLACE "\n" "\r\n" text "${text}")
    endif()
    file(WRITE "${THIRD_PARTY_NOTICES}" "${text}")
endfunction()
if(LINKED_IN)
    write_notices()
endif()

# A link map of each program that links components in, in link-maps/ of the build tree (bin/ holds
# only what ships); the target's property LINK_MAP names it.
function(add_link_map target)
    if(LINKED_IN)
        set(map "${PROJECT_BINARY_DIR}/link-maps/${target}.map")
        file(MAKE_DIRECTORY "${PROJECT_BINARY_DIR}/link-maps")
        target_link_options(${target} PRIVATE "-Wl,-Map=${map}")
        set_target_properties(${target} PROPERTIES LINK_MAP "${map}")
    endif()
endfunction()
