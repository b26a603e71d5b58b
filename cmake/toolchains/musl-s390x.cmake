# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Static programs for any IBM Z Linux (s390x, big-endian), cross-built with g++ (Debian:
# g++-s390x-linux-gnu) against musl (Debian: musl-dev:s390x, after dpkg --add-architecture s390x);
# see musl.cmake. They and their tests run under qemu's user-mode emulator.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(TARGET_TRIPLE s390x-linux-gnu)
set(MUSL_MULTIARCH s390x-linux-musl)
set(MUSL_PACKAGE musl-dev:s390x)
set(PACKAGE_PROCESSOR s390x)
set(MUSL_QEMU qemu-s390x-static)
include("${CMAKE_CURRENT_LIST_DIR}/musl.cmake")
