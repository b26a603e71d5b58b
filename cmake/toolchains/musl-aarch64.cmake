# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Static programs for any arm64 Linux, cross-built with g++ (Debian: g++-aarch64-linux-gnu) against
# musl (Debian: musl-dev:arm64, after dpkg --add-architecture arm64); see musl.cmake. They and
# their tests run under qemu's user-mode emulator, which a static program needs nothing more for.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(TARGET_TRIPLE aarch64-linux-gnu)
set(MUSL_MULTIARCH aarch64-linux-musl)
set(MUSL_PACKAGE musl-dev:arm64)
set(PACKAGE_PROCESSOR aarch64)
set(MUSL_QEMU qemu-aarch64-static)
include("${CMAKE_CURRENT_LIST_DIR}/musl.cmake")
