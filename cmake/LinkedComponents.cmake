# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# The components that the static Linux programs and the Windows programs link in besides their own
# code, each by its id: its name, its SPDX licence, and a regular expression of its files as a link
# map shows them. A component's notice is the copyright file of the Debian package that owns its
# files. Read when the build is configured (cmake/Notices.cmake), by the notices check
# (tests/release/check_notices.cmake) and by the bill of materials (cmake/ReleaseFiles.cmake).
set(LINKED_COMPONENT_IDS musl mingw-w64 gcc-runtime)

set(COMPONENT_musl_NAME "musl libc")
set(COMPONENT_musl_LICENSE MIT)
set(COMPONENT_musl_FILES "/usr/lib/[a-z0-9_]+-linux-musl[a-z]*/")

set(COMPONENT_mingw-w64_NAME "MinGW-w64 runtime")
set(COMPONENT_mingw-w64_LICENSE "ZPL-2.1 AND MIT AND LicenseRef-Public-Domain")
set(COMPONENT_mingw-w64_FILES "/[a-z0-9_]+-w64-mingw32/lib/")

set(COMPONENT_gcc-runtime_NAME "GCC runtime libraries")
set(COMPONENT_gcc-runtime_LICENSE "GPL-3.0-or-later WITH GCC-exception-3.1")
set(COMPONENT_gcc-runtime_FILES "/usr/lib/gcc(-cross)?/")

# debian_notices(<var> <file>...): the copyright file of the Debian package that owns each file
# (dpkg-query -S), each once, in <var>. Fails on a file that no package owns.
function(debian_notices var)
    set(paths "")
    foreach(file IN LISTS ARGN)
        file(REAL_PATH "${file}" path)
        list(APPEND paths "${path}")
    endforeach()
    find_program(DPKG_QUERY dpkg-query)
    if(NOT DPKG_QUERY)
        message(FATAL_ERROR "dpkg-query not found (Debian: dpkg): it names the package of each "
            "file linked in, whose notice goes with the programs")
    endif()
    execute_process(COMMAND "${DPKG_QUERY}" -S ${paths} RESULT_VARIABLE rc
        OUTPUT_VARIABLE owners ERROR_VARIABLE error)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "no Debian package owns a file linked in, so its notice is not known:\n"
            "${error}")
    endif()
    # Each line: "package[:architecture][, package...]: path", or a diversion's.
    string(REPLACE "\n" ";" owners "${owners}")
    set(notices "")
    foreach(line IN LISTS owners)
        if(line MATCHES "^([a-z0-9][a-z0-9+.-]*)(:[a-z0-9]+)?: /")
            list(APPEND notices "/usr/share/doc/${CMAKE_MATCH_1}/copyright")
        endif()
    endforeach()
    list(REMOVE_DUPLICATES notices)
    foreach(notice IN LISTS notices)
        if(NOT EXISTS "${notice}")
            message(FATAL_ERROR "${notice} is missing: the package's notice is not installed")
        endif()
    endforeach()
    set(${var} "${notices}" PARENT_SCOPE)
endfunction()
