# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Static programs for any x86-64 Linux, linked against musl (Debian: musl-tools); see musl.cmake.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TARGET_TRIPLE x86_64-linux-gnu)
set(MUSL_MULTIARCH x86_64-linux-musl)
set(MUSL_PACKAGE musl-tools)
set(PACKAGE_PROCESSOR x86_64)
include("${CMAKE_CURRENT_LIST_DIR}/musl.cmake")
