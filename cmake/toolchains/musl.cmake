# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Static programs for any Linux of a processor, linked against musl rather than glibc: the part of
# the toolchain files musl-<processor>.cmake that they share. Each sets CMAKE_SYSTEM_PROCESSOR,
# TARGET_TRIPLE (the triple of its g++, whose binutils it also takes), MUSL_MULTIARCH (Debian's
# folder of musl for it, /usr/lib/<MUSL_MULTIARCH>), MUSL_PACKAGE (the Debian package that brings that
# musl), PACKAGE_PROCESSOR (the word for it in the tarball's name) and, when the build machine
# cannot run its programs itself, MUSL_QEMU (the qemu user-mode emulator that runs them, Debian:
# qemu-user-static) with MUSL_QEMU_OPTIONS (its options, such as the processor it emulates, where
# its default would run instructions the target lacks); MUSL_SINCE names the suite of the first
# Debian release that has that musl, where Debian 12 does not. Then it includes this file.
#
# Debian's musl-gcc is a wrapper for C alone, and the C++ library's headers build only against
# glibc. The programs use nothing of C++'s library, so g++ compiles them against musl's C headers
# alone, and links them with musl's start files and C library into static position-independent
# executables (static-pie: rcrt1.o relocates the program itself, so it has no program interpreter
# and still loads at a random address). The flags are spelt out here rather than taken from
# musl-gcc.specs, whose link rule always asks for musl's dynamic linker.
include("${CMAKE_CURRENT_LIST_DIR}/cross.cmake")
set(CMAKE_SYSTEM_NAME Linux)
set(MUSL_INCLUDE_DIR /usr/include/${MUSL_MULTIARCH})
set(MUSL_LIBRARY_DIR /usr/lib/${MUSL_MULTIARCH})
if(NOT EXISTS "${MUSL_LIBRARY_DIR}/rcrt1.o")
    if(MUSL_SINCE)
        message(FATAL_ERROR "musl not found in ${MUSL_LIBRARY_DIR} (Debian: ${MUSL_PACKAGE}, from "
            "Debian ${MUSL_SINCE} on). On an older release, build the tarball in a fresh "
            "${MUSL_SINCE} root, as root: tests/packaging/check_fresh_root.sh --suite "
            "${MUSL_SINCE} --workflow linux-${PACKAGE_PROCESSOR}")
    endif()
    message(FATAL_ERROR "musl not found in ${MUSL_LIBRARY_DIR} (Debian: ${MUSL_PACKAGE})")
endif()
# The build machine's own g++ where the triple is its own, else the cross compiler.
string(REPLACE "_" "-" package "g++-${TARGET_TRIPLE}")
if(TARGET_TRIPLE STREQUAL "${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu")
    set(package g++)
endif()
cross_compiler(CXX ${TARGET_TRIPLE}-g++ ${package})

string(REPLACE "_" "-" binutils "binutils-${TARGET_TRIPLE}")
cross_binutils(${TARGET_TRIPLE} ${binutils})

# The compiler's own start and end files for position-independent code, which frame the program.
execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=crtbeginS.o
    OUTPUT_VARIABLE crt_begin OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=crtendS.o
    OUTPUT_VARIABLE crt_end OUTPUT_STRIP_TRAILING_WHITESPACE)

# No exceptions and no run-time type information: both would need the C++ library. Some of
# Debian's compilers (armhf's) still name glibc's loader for -static-pie, so the link says that
# there is none; libgcc needs raise from the C library, so the two are searched as a group.
set(CMAKE_CXX_FLAGS_INIT "-nostdinc -isystem ${MUSL_INCLUDE_DIR} -fno-exceptions -fno-rtti")
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-static-pie -Wl,-Bstatic,--no-dynamic-linker -nostdlib -nostartfiles ${MUSL_LIBRARY_DIR}/rcrt1.o ${MUSL_LIBRARY_DIR}/crti.o ${crt_begin}")
set(CMAKE_CXX_STANDARD_LIBRARIES
    "-L${MUSL_LIBRARY_DIR} -Wl,--start-group -lc -lgcc -Wl,--end-group ${crt_end} ${MUSL_LIBRARY_DIR}/crtn.o"
    CACHE STRING "Libraries and end files linked into every program")
# CMake's compiler probes link the same way, or it cannot tell the pointer size and library folder.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CMAKE_CXX_STANDARD_LIBRARIES)

# Nothing from the build machine's own libraries or headers.
cross_find_root("${MUSL_LIBRARY_DIR}")

# musl has no fortified functions.
set(TARGET_LIBC musl)

# A static program needs nothing from the build machine but the emulator, where it needs one.
if(MUSL_QEMU)
    cross_emulator(${MUSL_QEMU} qemu-user-static @PROGRAM@ ${MUSL_QEMU_OPTIONS})
endif()
