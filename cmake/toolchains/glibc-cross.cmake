# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Cross-built programs for another processor's Debian, dynamically linked against its glibc, for
# its .deb: the part of the toolchain files glibc-<processor>.cmake that they share. Each sets
# CMAKE_SYSTEM_PROCESSOR, TARGET_TRIPLE (the triple of its g++, whose binutils and cross
# sysroot /usr/<triple> it also takes), DEB_ARCHITECTURE (Debian's name for the processor) and
# GLIBC_QEMU (the qemu user-mode emulator that runs the programs and their tests, Debian:
# qemu-user-static); then it includes this file.
include("${CMAKE_CURRENT_LIST_DIR}/cross.cmake")
set(CMAKE_SYSTEM_NAME Linux)
string(REPLACE "_" "-" package "g++-${TARGET_TRIPLE}")
cross_compiler(CXX ${TARGET_TRIPLE}-g++ ${package})
string(REPLACE "_" "-" binutils "binutils-${TARGET_TRIPLE}")
cross_binutils(${TARGET_TRIPLE} ${binutils})

cross_find_root(/usr/${TARGET_TRIPLE})

# A dynamically linked program finds the target's loader and C library in the cross sysroot.
cross_emulator(${GLIBC_QEMU} qemu-user-static @PROGRAM@ -L /usr/${TARGET_TRIPLE})
