# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Sanitized builds (the sanitize and fuzz presets): SANITIZE names the sanitizers as -fsanitize=
# takes them, and the first report ends the program. FUZZING adds libFuzzer's coverage to every
# object and builds the fuzz targets.
set(SANITIZE "" CACHE STRING "Sanitizers to build with, as -fsanitize= takes them")
option(FUZZING "Build the libFuzzer targets (clang; see the fuzz preset)" OFF)

if(NOT SANITIZE STREQUAL "")
    add_compile_options(-fsanitize=${SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${SANITIZE})
endif()
if(FUZZING)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
