# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Checks that an ELF executable is hardened: cmake -DEXE=<file> -DREADELF=<readelf> [-DFORTIFIED=ON]
# -P check_elf.cmake. It must be position-independent and bind every symbol at start-up behind
# read-only relocations; FORTIFIED, it must also call the fortified C library.
cmake_minimum_required(VERSION 3.25)

# A static program calls the C library through its own symbol table, not the dynamic one.
execute_process(
    COMMAND "${READELF}" -W --file-header --program-headers --dynamic --syms --dyn-syms "${EXE}"
    OUTPUT_VARIABLE elf RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${READELF} failed on ${EXE}: ${rc}")
endif()

set(failures "")
if(NOT elf MATCHES "Type:[ \t]+DYN " OR NOT elf MATCHES "FLAGS_1\\)[^\n]*PIE")
    string(APPEND failures "not a position-independent executable\n")
endif()
if(NOT elf MATCHES "GNU_RELRO")
    string(APPEND failures "no read-only relocations (GNU_RELRO)\n")
endif()
if(NOT elf MATCHES "\\(FLAGS\\)[^\n]*BIND_NOW")
    string(APPEND failures "symbols are bound lazily (no BIND_NOW)\n")
endif()
if(FORTIFIED AND NOT elf MATCHES " __[a-z]+_chk(@|\n)")
    string(APPEND failures "no fortified C library call (__*_chk)\n")
endif()
if(NOT failures STREQUAL "")
    message(FATAL_ERROR "${EXE} is not hardened:\n${failures}")
endif()
