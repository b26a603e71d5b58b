# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Static programs for any 32-bit x86 Linux, cross-built with g++ (Debian: g++-i686-linux-gnu)
# against musl (Debian: musl-dev:i386, after dpkg --add-architecture i386); see musl.cmake. An
# x86-64 Linux runs them as they are.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TARGET_TRIPLE i686-linux-gnu)
set(MUSL_MULTIARCH i386-linux-musl)
set(MUSL_PACKAGE musl-dev:i386)
set(PACKAGE_PROCESSOR i686)
include("${CMAKE_CURRENT_LIST_DIR}/musl.cmake")
