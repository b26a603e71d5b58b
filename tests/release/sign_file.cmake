# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Signs one file as a release signs its SHA256SUMS (release_sign, cmake/ReleaseFiles.cmake):
#   cmake -DFILE=<file> -P sign_file.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/ReleaseFiles.cmake")
signing_key(key "${FILE}")
if(key STREQUAL "")
    message(FATAL_ERROR "RELEASE_SIGNING_KEY names no key to sign ${FILE} with")
endif()
release_sign("${FILE}" "${key}")
