# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Static programs for any little-endian 64-bit Power Linux (ppc64le: IBM Power, POWER8 or later),
# cross-built with g++ (Debian: g++-powerpc64le-linux-gnu) against musl (Debian: musl-dev:ppc64el,
# after dpkg --add-architecture ppc64el); see musl.cmake. They and their tests run under qemu's
# user-mode emulator.
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(TARGET_TRIPLE powerpc64le-linux-gnu)
set(MUSL_MULTIARCH powerpc64le-linux-musl)
set(MUSL_PACKAGE musl-dev:ppc64el)
set(PACKAGE_PROCESSOR ppc64le)
set(MUSL_QEMU qemu-ppc64le-static)
include("${CMAKE_CURRENT_LIST_DIR}/musl.cmake")
