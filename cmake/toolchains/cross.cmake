# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# What the cross toolchain files (mingw-w64.cmake, musl.cmake) share.

# cross_find_root(<folder>): libraries, headers and packages come from the target's folder alone,
# programs from the build machine.
macro(cross_find_root folder)
    set(CMAKE_FIND_ROOT_PATH "${folder}")
    set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
    set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
    set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
    set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
endmacro()

# cross_compiler(<language> <program> <Debian package>): the target's compiler for the language,
# found on the build machine; without it the configuration stops here, naming the package, before
# CMake's own probes fail less clearly.
macro(cross_compiler language program package)
    string(MAKE_C_IDENTIFIER "COMPILER_${program}" found)
    find_program(${found} ${program} NO_CMAKE_FIND_ROOT_PATH)
    if(NOT ${found})
        message(FATAL_ERROR "${program} not found (Debian: ${package}): it compiles the programs "
            "for ${CMAKE_SYSTEM_NAME} on ${CMAKE_SYSTEM_PROCESSOR}")
    endif()
    set(CMAKE_${language}_COMPILER "${${found}}")
endmacro()

# cross_emulator(<program> <Debian package> <command words>...): the command that starts the
# target's programs and tests, <program> (a name on PATH, or a full path) being found on the build
# machine and standing for @PROGRAM@ among the words. Without it the tests (developer mode) are
# refused: a test that cannot start its program must not pass for having run nothing.
macro(cross_emulator program package)
    string(MAKE_C_IDENTIFIER "EMULATOR_${program}" found)
    find_program(${found} ${program} NO_CMAKE_FIND_ROOT_PATH)
    if(${found})
        string(REPLACE "@PROGRAM@" "${${found}}" CMAKE_CROSSCOMPILING_EMULATOR "${ARGN}")
    elseif(decomment-extremum_DEVELOPER_MODE AND (NOT DEFINED BUILD_TESTING OR BUILD_TESTING))
        message(FATAL_ERROR "${program} not found (Debian: ${package}): it runs the tests; "
            "configure with -DBUILD_TESTING=OFF to build without them")
    endif()
endmacro()

# cross_binutils(<triple> <Debian package>): the target's strip and objdump, and the Debian package
# that brings them (TARGET_BINUTILS_PACKAGE), for the packaging steps and the checks that need them.
macro(cross_binutils triple package)
    set(CMAKE_STRIP ${triple}-strip CACHE FILEPATH "strip for the target")
    set(CMAKE_OBJDUMP ${triple}-objdump CACHE FILEPATH "objdump for the target")
    set(TARGET_BINUTILS_PACKAGE ${package})
endmacro()
