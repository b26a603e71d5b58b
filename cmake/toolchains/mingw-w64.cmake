# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Cross-builds the Windows programs on Linux with MinGW-w64 and runs them, and their tests, under
# Wine: the part of the toolchain files mingw-w64-<processor>.cmake that they share. Each sets
# CMAKE_SYSTEM_PROCESSOR, TARGET_TRIPLE (the triple of its compilers), WINE_LOADER (Wine's loader
# of that width, in /usr/lib/wine, not the launcher script of the same name on PATH) and
# WINE_PACKAGE (its Debian package); then it includes this file.
include("${CMAKE_CURRENT_LIST_DIR}/cross.cmake")
set(CMAKE_SYSTEM_NAME Windows)

# The POSIX thread model, whose C++ library has std::mutex and std::thread (GoogleTest needs them).
string(REPLACE "_" "-" package "g++-mingw-w64-${CMAKE_SYSTEM_PROCESSOR}")
cross_compiler(C ${TARGET_TRIPLE}-gcc-posix ${package})
cross_compiler(CXX ${TARGET_TRIPLE}-g++-posix ${package})
set(CMAKE_RC_COMPILER ${TARGET_TRIPLE}-windres)
string(REPLACE "_" "-" binutils "binutils-mingw-w64-${CMAKE_SYSTEM_PROCESSOR}")
cross_binutils(${TARGET_TRIPLE} ${binutils})

cross_find_root(/usr/${TARGET_TRIPLE})

# The runtime is linked in, so an .exe needs no DLL beyond Windows' own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Wine's loader of the programs' own width rather than the wine launcher script, which complains on
# standard error when the other half is not installed. Without the 32-bit loader, wine64 starts a
# 32-bit program, prints nothing and exits 0: a test would pass having run nothing, so the tests
# are refused instead. The build tree keeps a Wine prefix of its own, so no user's prefix changes a
# result; WINEDEBUG keeps Wine's diagnostics off standard error, and the overrides keep its first
# start from offering the Mono and Gecko installers. Wine 10 looks for a Wayland display in
# XDG_RUNTIME_DIR, and where a session has none (CI, a container, a chroot) every new wineserver
# says so on standard error: the tests give it a folder of the build tree (tests/windows makes it).
# Wine maps Windows' shared user data at the fixed address 0x7ffe0000, and Debian's Wine has no
# preloader to keep that address free: with the address space randomized, the loader's heap lands
# anywhere in the gigabyte above it (0x7d000000), now and then on that page, and the program exits
# 1 having printed nothing. setarch -R (util-linux) puts the heap right after the loader every time.
set(WINE_RUNTIME_DIR ${CMAKE_BINARY_DIR}/wine-runtime)
cross_emulator(/usr/lib/wine/${WINE_LOADER} ${WINE_PACKAGE} setarch -R env WINEPREFIX=${CMAKE_BINARY_DIR}/wine
    WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= XDG_RUNTIME_DIR=${WINE_RUNTIME_DIR} @PROGRAM@)
