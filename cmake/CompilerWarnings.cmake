# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Warning flags for every target of the project. Presets turn them into errors through
# CMAKE_COMPILE_WARNING_AS_ERROR (-Werror, /WX), so a plain build by a packager does not break on a
# newer compiler's new warning.
add_library(project_warnings INTERFACE)

if(MSVC)
    target_compile_options(project_warnings INTERFACE /W4 /permissive-)
elseif(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(project_warnings INTERFACE
        -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow -Wformat=2 -Wcast-qual
        -Wundef -Werror=format-security $<$<CXX_COMPILER_ID:Clang>:-Wimplicit-fallthrough>)
endif()
