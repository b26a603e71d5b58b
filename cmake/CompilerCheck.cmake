# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Stops the configuration when CMake could not link its compiler probe: a toolchain whose probe does
# not link the way the programs do leaves the pointer size and the library folder unknown, which
# CMake only reports in passing. Also run as a script, with CMAKE_CXX_ABI_COMPILED given, by the
# test that shows that it stops.
if(NOT CMAKE_CXX_ABI_COMPILED)
    message(FATAL_ERROR "Detecting CXX compiler ABI info failed: the toolchain's probe program did "
        "not link as the programs do (its output is in CMakeFiles/CMakeError.log; CMake keeps the "
        "result, so configure a fresh build tree once the toolchain links)")
endif()
