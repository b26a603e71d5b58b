# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Static programs for any 64-bit RISC-V Linux (riscv64, RV64GC: VisionFive 2, Milk-V, SiFive
# boards), cross-built with g++ (Debian: g++-riscv64-linux-gnu) against musl (Debian:
# musl-dev:riscv64, after dpkg --add-architecture riscv64), which Debian has from Debian 13 on; see
# musl.cmake. They and their tests run under qemu's user-mode emulator (Debian: qemu-user-static,
# which on Debian 13 brings qemu-user).
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(TARGET_TRIPLE riscv64-linux-gnu)
set(MUSL_MULTIARCH riscv64-linux-musl)
set(MUSL_PACKAGE musl-dev:riscv64)
set(MUSL_SINCE trixie)
set(PACKAGE_PROCESSOR riscv64)
set(MUSL_QEMU qemu-riscv64-static)
include("${CMAKE_CURRENT_LIST_DIR}/musl.cmake")
