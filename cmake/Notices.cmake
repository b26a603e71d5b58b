# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# What the static Linux programs and the Windows programs link in besides their own code, and the
# notice that travels with each in THIRD-PARTY-NOTICES.txt beside LICENSE. Each entry of
# LINKED_COMPONENTS is "<name>|<SPDX licence>|<regular expression of the files it links in>", and
# NOTICE_<n> (for entry n, from 0) lists where Debian keeps its notice, the first found taken.
# Each program's link map (<program>.map beside it) shows what was linked in; the test
# <program>.notices fails on a file of no component, or of one whose notice the package lacks.
set(LINKED_COMPONENTS
    "musl libc|MIT|/usr/lib/[a-z0-9_]+-linux-musl(eabihf)?/"
    "MinGW-w64 runtime|ZPL-2.1 AND MIT AND LicenseRef-Public-Domain|/[a-z0-9_]+-w64-mingw32/lib/"
    "GCC runtime libraries|GPL-3.0-or-later WITH GCC-exception-3.1|/usr/lib/gcc(-cross)?/")
set(NOTICE_0 /usr/share/doc/musl-dev/copyright)
set(NOTICE_1 /usr/share/doc/mingw-w64-x86-64-dev/copyright
    /usr/share/doc/mingw-w64-i686-dev/copyright)
set(NOTICE_2 /usr/share/doc/gcc-mingw-w64-base/copyright /usr/share/doc/libgcc-12-dev/copyright
    /usr/share/doc/gcc-12-base/copyright)

# The notices file of this build, written when it links anything in.
set(THIRD_PARTY_NOTICES "${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt")

# The components that this kind of build links in: LINKED_IN by index, LINKED_IN_COMPONENTS their
# entries.
set(LINKED_IN "")
if(WIN32 AND NOT MSVC)
    set(LINKED_IN 1 2)
elseif(LINK_STATIC AND TARGET_LIBC STREQUAL "musl")
    set(LINKED_IN 0 2)
endif()
set(LINKED_IN_COMPONENTS "")
foreach(index IN LISTS LINKED_IN)
    list(GET LINKED_COMPONENTS ${index} entry)
    list(APPEND LINKED_IN_COMPONENTS "${entry}")
endforeach()

# write_notices(): THIRD_PARTY_NOTICES, the notices of the components linked in, one after the
# other, with line ends as the texts of the package have them (CR LF on Windows).
function(write_notices)
    set(text "The programs of this package contain code of the following components, each under its
own licence; the notice of each follows in full.\n")
    foreach(index IN LISTS LINKED_IN)
        list(GET LINKED_COMPONENTS ${index} entry)
        string(REPLACE "|" ";" entry "${entry}")
        list(GET entry 0 name)
        list(GET entry 1 licence)
        set(found "")
        foreach(candidate IN LISTS NOTICE_${index})
            if(found STREQUAL "" AND EXISTS "${candidate}")
                set(found "${candidate}")
            endif()
        endforeach()
        if(found STREQUAL "")
            message(FATAL_ERROR "no notice of ${name} found in: ${NOTICE_${index}}")
        endif()
        file(READ "${found}" notice)
        string(APPEND text "\n\n== ${name} (${licence})\n\n${notice}")
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${found}")
    endforeach()
    if(WIN32)
        string(REPLACE "\n" "\r\n" text "${text}")
    endif()
    file(WRITE "${THIRD_PARTY_NOTICES}" "${text}")
endfunction()
if(LINKED_IN)
    write_notices()
endif()

# A link map beside each program that links components in.
function(add_link_map target)
    if(LINKED_IN)
        target_link_options(${target} PRIVATE "-Wl,-Map=$<TARGET_FILE:${target}>.map")
    endif()
endfunction()
