# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# How every executable is compiled and linked: hardened or not, dynamic or static.
#
# Hardened builds have fortified C library calls, stack protection, position-independent
# executables and read-only relocations on ELF targets, and ASLR and DEP flags on MinGW-w64.
# Sanitizer and fuzzing builds turn it off (HARDENING=OFF): fortified calls would hide errors from
# them.
#
# Static programs (LINK_STATIC) need no shared library, not even the C library's loader, so one
# build runs on any Linux of its architecture: the tarballs ship them. Hardened, they are static-pie
# and still load at a random address. A toolchain that links statically by itself
# (cmake/musl-x86_64.cmake) sets the same link flag, so this changes nothing there.
option(HARDENING "Build hardened executables" ON)
option(LINK_STATIC "Link every program statically" OFF)

add_library(project_hardening INTERFACE)

# Position independence: CMake's own link flag for it (-pie) would undo -static-pie, so a static
# hardened build compiles with -fPIE and links with -static-pie alone.
if(LINK_STATIC AND NOT WIN32)
    if(HARDENING)
        add_compile_options(-fPIE)
        add_link_options(-static-pie)
    else()
        add_link_options(-static)
    endif()
elseif(HARDENING)
    include(CheckPIESupported)
    check_pie_supported(LANGUAGES CXX)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()

if(NOT HARDENING)
    return()
endif()
if(MSVC)
    # /GS, /DYNAMICBASE and /NXCOMPAT are MSVC's defaults; control-flow guard comes on top.
    target_compile_options(project_hardening INTERFACE /guard:cf)
    target_link_options(project_hardening INTERFACE /guard:cf)
elseif(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(project_hardening INTERFACE -fstack-protector-strong)
    if(WIN32)
        # MinGW-w64 takes its stack protector from libssp, linked in statically like the rest.
        target_link_options(project_hardening INTERFACE
            -fstack-protector-strong -Wl,--dynamicbase,--nxcompat,--high-entropy-va)
    else()
        # Fortification needs an optimized build; glibc falls back to level 2 where 3 is unknown.
        target_compile_options(project_hardening INTERFACE
            $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=3>)
        target_link_options(project_hardening INTERFACE -Wl,-z,relro,-z,now)
    endif()
endif()
