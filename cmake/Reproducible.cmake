# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Reproducible builds: two builds of one commit give the same bytes, with nothing set by hand.
#   - SOURCE_DATE_EPOCH is the one time that the packages carry: from the environment when it is
#     set, else the time of the last commit, else the release day (PROJECT_RELEASE_EPOCH; a source
#     tarball has no history). cmake/Packaging.cmake hands it to the steps that pack.
#   - The texts that carry the release day take it as RELEASE_DATE (YYYY-MM-DD),
#     RELEASE_DATE_RFC2822 (Www, DD Mmm YYYY 00:00:00 +0000, as RFC 2822 writes it, for the Debian
#     changelog) and RELEASE_DATE_ISO8601 (YYYY-MM-DDT00:00:00Z, for the bill of materials), read
#     from PROJECT_RELEASE_EPOCH as the clock.
#   - Nothing compiled records the path of the source or the build tree.
#   - MinGW-w64 links no time stamp into an .exe.

# string(TIMESTAMP) reads the time from SOURCE_DATE_EPOCH when the environment has it.
set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} "${PROJECT_RELEASE_EPOCH}")
string(TIMESTAMP RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP RELEASE_DATE_RFC2822 "%a, %d %b %Y %H:%M:%S +0000" UTC)
string(TIMESTAMP RELEASE_DATE_ISO8601 "%Y-%m-%dT%H:%M:%SZ" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")
if(saved_epoch STREQUAL "")
    unset(ENV{SOURCE_DATE_EPOCH})
endif()

if(NOT saved_epoch STREQUAL "")
    set(SOURCE_DATE_EPOCH "${saved_epoch}")
else()
    set(SOURCE_DATE_EPOCH "${PROJECT_RELEASE_EPOCH}")
    find_package(Git QUIET)
    if(GIT_FOUND AND EXISTS "${PROJECT_SOURCE_DIR}/.git")
        execute_process(COMMAND "${GIT_EXECUTABLE}" log -1 --format=%ct
            WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
            OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
            RESULT_VARIABLE status ERROR_QUIET)
        if(status EQUAL 0 AND commit_time MATCHES "^[0-9]+$")
            set(SOURCE_DATE_EPOCH "${commit_time}")
        endif()
    endif()
endif()
if(NOT SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH must be a count of seconds, not '${SOURCE_DATE_EPOCH}'")
endif()

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    # The build tree lies inside the source tree in every preset, so it is mapped first.
    add_compile_options("-ffile-prefix-map=${PROJECT_BINARY_DIR}/=build/"
        "-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=")
endif()
if(WIN32 AND NOT MSVC)
    add_link_options(-Wl,--no-insert-timestamp)
endif()
