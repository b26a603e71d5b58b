# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Static programs need no shared library, not even the C library's loader, so one build runs on any
# Linux of its architecture: the tarballs ship them. Hardened, they are static-pie and still load at
# a random address. A toolchain that links statically by itself (cmake/musl-x86_64.cmake) sets the
# same link flag, so this changes nothing there.
option(LINK_STATIC "Link every program statically" OFF)
if(LINK_STATIC AND NOT WIN32)
    if(HARDENING)
        # CMake's own link flag for position-independent executables (-pie) would undo -static-pie,
        # so the code is compiled position-independent and linked with -static-pie alone.
        unset(CMAKE_POSITION_INDEPENDENT_CODE)
        add_compile_options(-fPIE)
        add_link_options(-static-pie)
    else()
        add_link_options(-static)
    endif()
endif()
