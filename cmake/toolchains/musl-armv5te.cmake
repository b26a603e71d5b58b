# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Static programs for any 32-bit Arm Linux of ARMv5TE or later with soft float (a Raspberry Pi 1,
# Zero or Zero W, ARMv6, and older Arm boards), cross-built with g++ (Debian:
# g++-arm-linux-gnueabi, whose default is ARMv5TE) against musl (Debian: musl-dev:armel, after dpkg
# --add-architecture armel); see musl.cmake. They and their tests run under qemu's user-mode
# emulator as the Pi 1 and Zero's core, the ARM1176, so that an instruction it lacks fails them.
set(CMAKE_SYSTEM_PROCESSOR armv5te)
set(TARGET_TRIPLE arm-linux-gnueabi)
set(MUSL_MULTIARCH arm-linux-musleabi)
set(MUSL_PACKAGE musl-dev:armel)
set(PACKAGE_PROCESSOR armv5te)
set(MUSL_QEMU qemu-arm-static)
set(MUSL_QEMU_OPTIONS -cpu arm1176)
include("${CMAKE_CURRENT_LIST_DIR}/musl.cmake")
