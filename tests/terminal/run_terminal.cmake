# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# The target run_terminal, for this project and for the host tools of a cross build alike.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VTERM REQUIRED IMPORTED_TARGET vterm)
add_executable(run_terminal "${CMAKE_CURRENT_LIST_DIR}/run_terminal.cpp")
target_include_directories(run_terminal PRIVATE "${CMAKE_CURRENT_LIST_DIR}/../common")
target_link_libraries(run_terminal PRIVATE PkgConfig::VTERM)
