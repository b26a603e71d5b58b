# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# The programs of the armhf .deb (32-bit Arm with hard float: Raspberry Pi OS 32-bit on a Pi 2 or
# later), cross-built with g++ (Debian: g++-arm-linux-gnueabihf) and run under qemu; see
# glibc-cross.cmake.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(TARGET_TRIPLE arm-linux-gnueabihf)
set(DEB_ARCHITECTURE armhf)
set(GLIBC_QEMU qemu-arm-static)
include("${CMAKE_CURRENT_LIST_DIR}/glibc-cross.cmake")
