# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# The programs of the arm64 .deb, cross-built with g++ (Debian: g++-aarch64-linux-gnu) and run under
# qemu; see glibc-cross.cmake.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(TARGET_TRIPLE aarch64-linux-gnu)
set(DEB_ARCHITECTURE arm64)
set(GLIBC_QEMU qemu-aarch64-static)
include("${CMAKE_CURRENT_LIST_DIR}/glibc-cross.cmake")
