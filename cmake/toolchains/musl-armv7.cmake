# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Static programs for any 32-bit Arm Linux with hard float (armv7: a Raspberry Pi 2 or later on a
# 32-bit system), cross-built with g++ (Debian: g++-arm-linux-gnueabihf) against musl (Debian:
# musl-dev:armhf, after dpkg --add-architecture armhf); see musl.cmake. They and their tests run
# under qemu's user-mode emulator.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(TARGET_TRIPLE arm-linux-gnueabihf)
set(MUSL_MULTIARCH arm-linux-musleabihf)
set(MUSL_PACKAGE musl-dev:armhf)
set(PACKAGE_PROCESSOR armv7)
set(MUSL_QEMU qemu-arm-static)
include("${CMAKE_CURRENT_LIST_DIR}/musl.cmake")
