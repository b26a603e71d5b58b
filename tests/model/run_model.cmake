# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# The target run_model, for this project and for the host tools of a cross build alike.
add_executable(run_model "${CMAKE_CURRENT_LIST_DIR}/run_model.cpp")
target_include_directories(run_model PRIVATE
    "${CMAKE_CURRENT_LIST_DIR}/../reference" "${CMAKE_CURRENT_LIST_DIR}/../common")
