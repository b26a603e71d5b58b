# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# The 64-bit Windows programs (Debian: g++-mingw-w64-x86-64), run under wine64 (Debian: wine,
# wine64); see mingw-w64.cmake.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TARGET_TRIPLE x86_64-w64-mingw32)
set(WINE_LOADER wine64)
set(WINE_PACKAGE wine64)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake")
