# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Static programs for any Linux of a processor, linked against musl rather than glibc: the part of
# the toolchain files musl-x86_64.cmake and musl-aarch64.cmake that they share. Each sets
# CMAKE_SYSTEM_PROCESSOR, MUSL_GNU_TRIPLE (the triple of its g++) and MUSL_PACKAGE (the Debian
# package that brings musl for it), then includes this file.
#
# Debian's musl-gcc is a wrapper for C alone, and the C++ library's headers build only against
# glibc. The programs use nothing of C++'s library, so g++ compiles them against musl's C headers
# alone, and links them with musl's start files and C library into static position-independent
# executables (static-pie: rcrt1.o relocates the program itself, so it has no program interpreter
# and still loads at a random address). The flags are spelt out here rather than taken from
# musl-gcc.specs, whose link rule always asks for musl's dynamic linker.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_CXX_COMPILER ${MUSL_GNU_TRIPLE}-g++)

set(MUSL_INCLUDE_DIR /usr/include/${CMAKE_SYSTEM_PROCESSOR}-linux-musl)
set(MUSL_LIBRARY_DIR /usr/lib/${CMAKE_SYSTEM_PROCESSOR}-linux-musl)
if(NOT EXISTS "${MUSL_LIBRARY_DIR}/rcrt1.o")
    message(FATAL_ERROR "musl not found in ${MUSL_LIBRARY_DIR} (Debian: ${MUSL_PACKAGE})")
endif()
# The compiler's own start and end files for position-independent code, which frame the program.
execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=crtbeginS.o
    OUTPUT_VARIABLE crt_begin OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=crtendS.o
    OUTPUT_VARIABLE crt_end OUTPUT_STRIP_TRAILING_WHITESPACE)

# No exceptions and no run-time type information: both would need the C++ library.
set(CMAKE_CXX_FLAGS_INIT "-nostdinc -isystem ${MUSL_INCLUDE_DIR} -fno-exceptions -fno-rtti")
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-static-pie -nostdlib -nostartfiles ${MUSL_LIBRARY_DIR}/rcrt1.o ${MUSL_LIBRARY_DIR}/crti.o ${crt_begin}")
set(CMAKE_CXX_STANDARD_LIBRARIES
    "-L${MUSL_LIBRARY_DIR} -lc -lgcc ${crt_end} ${MUSL_LIBRARY_DIR}/crtn.o" CACHE STRING
    "Libraries and end files linked into every program")

# Nothing from the build machine's own libraries or headers.
set(CMAKE_FIND_ROOT_PATH "${MUSL_LIBRARY_DIR}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# musl has no fortified functions; the programs run on the build machine as they are.
set(TARGET_LIBC musl)
