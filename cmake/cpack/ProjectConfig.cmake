# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Read by CPack before it packs (CPACK_PROJECT_CONFIG_FILE), in its own process.

# No package goes out without a part: a tool that a step needs was not found when the build was
# configured.
if(CPACK_TOOLS_MISSING)
    list(JOIN CPACK_TOOLS_MISSING ", " missing)
    message(FATAL_ERROR "cannot pack ${CPACK_PACKAGE_NAME} whole, for want of: ${missing}; "
        "install what is missing and configure again")
endif()

# Every time that CPack and the tools it runs (strip among them) would take from the clock comes
# from SOURCE_DATE_EPOCH: the environment's, else the one chosen when the build was configured.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_SOURCE_DATE_EPOCH}")
endif()

# A cross-built .deb depends on the newest glibc symbol version its programs ask for.
if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_GLIBC_DEPENDS_FROM)
    set(newest "")
    foreach(program IN LISTS CPACK_GLIBC_DEPENDS_FROM)
        execute_process(COMMAND "${CPACK_OBJDUMP}" -T "${program}"
            OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "cannot read the dynamic symbols of ${program}")
        endif()
        string(REGEX MATCHALL "GLIBC_[0-9.]+" versions "${symbols}")
        foreach(version IN LISTS versions)
            string(REPLACE "GLIBC_" "" version "${version}")
            if(newest STREQUAL "" OR version VERSION_GREATER newest)
                set(newest "${version}")
            endif()
        endforeach()
    endforeach()
    if(newest STREQUAL "")
        message(FATAL_ERROR "the programs ask for no glibc version")
    endif()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= ${newest})")
endif()
