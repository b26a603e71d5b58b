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

# Nothing is packed from a work tree that differs from the commit whose source archive goes with it.
set(RELEASE_SOURCE_DIR "${CPACK_RELEASE_SOURCE_DIR}")
set(RELEASE_GIT "${CPACK_GIT}")
include("${CMAKE_CURRENT_LIST_DIR}/../ReleaseFiles.cmake")
release_require_committed()

# Every time that CPack and the tools it runs (strip among them) would take from the clock comes
# from SOURCE_DATE_EPOCH: the environment's, else the one chosen when the build was configured.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_SOURCE_DATE_EPOCH}")
endif()
