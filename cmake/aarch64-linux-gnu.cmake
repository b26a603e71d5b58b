# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Cross-builds the programs for 64-bit Arm Linux (Debian: g++-aarch64-linux-gnu) and runs them, and
# their tests, under qemu's user-mode emulator (Debian: qemu-user-static).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(triple aarch64-linux-gnu)
set(CMAKE_CXX_COMPILER ${triple}-g++)
set(CMAKE_STRIP ${triple}-strip CACHE FILEPATH "strip for the target")
set(CMAKE_OBJDUMP ${triple}-objdump CACHE FILEPATH "objdump for the target")

set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# A dynamically linked program finds the target's loader and C library in the cross sysroot; a
# static one needs neither.
find_program(QEMU_AARCH64 qemu-aarch64-static NO_CMAKE_FIND_ROOT_PATH)
if(QEMU_AARCH64)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${QEMU_AARCH64};-L;/usr/${triple}")
endif()
