# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# How every executable is compiled and linked: hardened or not, dynamic or static.
#
# Hardened builds follow the OpenSSF compiler options hardening guide for C and C++: fortified C
# library calls, stack protection and stack clash protection, control-flow protection (CET on
# x86-64, pointer authentication and BTI on arm64), position-independent executables, read-only
# relocations bound at start-up, a stack that is not executable and no dlopen on ELF targets; ASLR,
# DEP and terminal server awareness on MinGW-w64; C++ library assertions where the tests use it.
# Each compiler flag is passed only where the compiler takes it for the target. Sanitizer and
# fuzzing builds turn it off (HARDENING=OFF): fortified calls would hide errors from them; so does a
# packager who brings the distribution's own flags, and then none of these is added.
#
# Static programs (LINK_STATIC) need no shared library, not even the C library's loader, so one
# build runs on any Linux of its architecture: the tarballs ship them. Hardened, they are static-pie
# and still load at a random address. A toolchain that links statically by itself
# (cmake/toolchains/musl.cmake, under each musl-<processor>.cmake) sets the same link flag, so this
# changes nothing there.
option(HARDENING "Build hardened executables" ON)
option(LINK_STATIC "Link every program statically" OFF)
# The static programs link musl, whose notices their tarball carries; glibc is not made for static
# programs. So LINK_STATIC takes a musl toolchain file, as the static presets give.
if(LINK_STATIC AND NOT WIN32 AND NOT TARGET_LIBC STREQUAL "musl")
    message(FATAL_ERROR "LINK_STATIC links against musl: configure with a musl toolchain file, "
        "cmake/toolchains/musl-<processor>.cmake, as the linux-x86_64 preset does (Debian: "
        "musl-tools, or musl-dev:<architecture> for another processor)")
endif()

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
# The hardening check (tests/hardening) reads how each source was compiled.
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
if(MSVC)
    # /GS, /DYNAMICBASE and /NXCOMPAT are MSVC's defaults; control-flow guard comes on top.
    target_compile_options(project_hardening INTERFACE /guard:cf)
    target_link_options(project_hardening INTERFACE /guard:cf)
elseif(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    # A flag counts as taken only when it compiles without a word: clang merely warns about a
    # flag for another processor.
    # Control-flow protection is x86's and branch protection arm64's: each is probed only there.
    include(CheckCXXCompilerFlag)
    set(CMAKE_REQUIRED_FLAGS -Werror)
    set(flags -fstack-protector-strong -fstack-clash-protection)
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86)$")
        list(APPEND flags -fcf-protection=full)
    elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64|ARM64)$")
        list(APPEND flags -mbranch-protection=standard)
    endif()
    # HARDENING_CONTROL_FLOW names the control-flow flag taken, for the hardening check.
    set(HARDENING_CONTROL_FLOW "")
    foreach(flag IN LISTS flags)
        string(MAKE_C_IDENTIFIER "HAVE${flag}" have)
        check_cxx_compiler_flag("${flag}" ${have})
        if(${have})
            target_compile_options(project_hardening INTERFACE ${flag})
            if(flag MATCHES "^-(fcf|mbranch)-protection=")
                set(HARDENING_CONTROL_FLOW "${flag}")
            endif()
        endif()
    endforeach()
    unset(CMAKE_REQUIRED_FLAGS)
    if(WIN32)
        # MinGW-w64 takes its stack protector from libssp, linked in statically like the rest.
        # Only a 64-bit image has room for high-entropy address randomization.
        target_link_options(project_hardening INTERFACE -fstack-protector-strong
            -Wl,--dynamicbase,--nxcompat,--tsaware)
        if(CMAKE_SIZEOF_VOID_P EQUAL 8)
            target_link_options(project_hardening INTERFACE -Wl,--high-entropy-va)
        endif()
    else()
        # Fortification needs an optimized build; glibc falls back to level 2 where 3 is unknown.
        target_compile_options(project_hardening INTERFACE
            $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=3>)
        target_link_options(project_hardening INTERFACE
            -Wl,-z,relro,-z,now,-z,noexecstack,-z,nodlopen)
    endif()
    # The tests' own code uses the C++ library: its assertions check their bounds.
    set(TEST_HARDENING_DEFINITIONS _GLIBCXX_ASSERTIONS)
endif()
