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

# cppcheck 2.11 and later follow only so many branches of a function unless told to follow all, and
# say so in a line that fails the lint; cppcheck 2.10 follows all and knows no such option.
if(CMAKE_CXX_CPPCHECK)
    list(GET CMAKE_CXX_CPPCHECK 0 cppcheck)
    execute_process(COMMAND "${cppcheck}" --version OUTPUT_VARIABLE cppcheck_version
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(REGEX REPLACE "^Cppcheck " "" cppcheck_version "${cppcheck_version}")
    if(cppcheck_version VERSION_GREATER_EQUAL 2.11)
        list(APPEND CMAKE_CXX_CPPCHECK --check-level=exhaustive)
    endif()
endif()
