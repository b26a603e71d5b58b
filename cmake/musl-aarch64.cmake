# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Static programs for any arm64 Linux, cross-built with g++ (Debian: g++-aarch64-linux-gnu) against
# musl (Debian: musl-dev:arm64, after dpkg --add-architecture arm64); see musl.cmake. They and
# their tests run under qemu's user-mode emulator (Debian: qemu-user-static), which a static
# program needs nothing more for.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(MUSL_GNU_TRIPLE aarch64-linux-gnu)
set(MUSL_PACKAGE musl-dev:arm64)
include("${CMAKE_CURRENT_LIST_DIR}/musl.cmake")
set(CMAKE_STRIP ${MUSL_GNU_TRIPLE}-strip CACHE FILEPATH "strip for the target")
set(CMAKE_OBJDUMP ${MUSL_GNU_TRIPLE}-objdump CACHE FILEPATH "objdump for the target")
find_program(QEMU_AARCH64 qemu-aarch64-static NO_CMAKE_FIND_ROOT_PATH)
if(QEMU_AARCH64)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${QEMU_AARCH64}")
endif()
