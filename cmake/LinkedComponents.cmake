# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# The components that the static Linux programs and the Windows programs link in besides their own
# code, each by its id: its name, its SPDX licence, a regular expression of its files as a link map
# shows them, and where Debian keeps its notice (the first found is taken). Read when the build is
# configured (cmake/Notices.cmake), by the notices check (tests/release/check_notices.cmake) and
# by CPack for the bill of materials.
set(LINKED_COMPONENT_IDS musl mingw-w64 gcc-runtime)

set(COMPONENT_musl_NAME "musl libc")
set(COMPONENT_musl_LICENSE MIT)
set(COMPONENT_musl_FILES "/usr/lib/[a-z0-9_]+-linux-musl(eabihf)?/")
set(COMPONENT_musl_NOTICES /usr/share/doc/musl-dev/copyright)

set(COMPONENT_mingw-w64_NAME "MinGW-w64 runtime")
set(COMPONENT_mingw-w64_LICENSE "ZPL-2.1 AND MIT AND LicenseRef-Public-Domain")
set(COMPONENT_mingw-w64_FILES "/[a-z0-9_]+-w64-mingw32/lib/")
set(COMPONENT_mingw-w64_NOTICES /usr/share/doc/mingw-w64-x86-64-dev/copyright
    /usr/share/doc/mingw-w64-i686-dev/copyright)

set(COMPONENT_gcc-runtime_NAME "GCC runtime libraries")
set(COMPONENT_gcc-runtime_LICENSE "GPL-3.0-or-later WITH GCC-exception-3.1")
set(COMPONENT_gcc-runtime_FILES "/usr/lib/gcc(-cross)?/")
set(COMPONENT_gcc-runtime_NOTICES /usr/share/doc/gcc-mingw-w64-base/copyright
    /usr/share/doc/libgcc-12-dev/copyright /usr/share/doc/gcc-12-base/copyright)
