# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# The 32-bit Windows programs, which 64-bit Windows and Windows 10 on Arm run too (Debian:
# g++-mingw-w64-i686), run under 32-bit Wine (Debian: wine32:i386, after dpkg --add-architecture
# i386); see mingw-w64.cmake.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TARGET_TRIPLE i686-w64-mingw32)
set(WINE_LOADER wine)
set(WINE_PACKAGE wine32:i386)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake")
