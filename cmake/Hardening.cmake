# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Hardened builds of the programs: fortified C library calls, stack protection, position-independent
# executables and read-only relocations on ELF targets; ASLR and DEP flags on MinGW-w64. Sanitizer
# and fuzzing builds turn it off (HARDENING=OFF): fortified calls would hide errors from them.
option(HARDENING "Build hardened executables" ON)

add_library(project_hardening INTERFACE)
if(NOT HARDENING)
    return()
endif()

include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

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
