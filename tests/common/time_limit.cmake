# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Every test has a time limit, so a hang fails within a minute and says "Timeout" rather than after
# CTest's 1,500 seconds; a test that needs longer (under valgrind, qemu or Wine) sets its own
# TIMEOUT. Included in place of include(CTest), by the project and by the fixture that proves it.
set(DART_TESTING_TIMEOUT 60 CACHE STRING "Seconds a test may run unless it sets its own TIMEOUT")
include(CTest)
