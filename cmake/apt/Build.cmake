# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# The target apt-repository (cmake/AptRepository.cmake), run as a script: FOLDER made anew as an
# apt repository of one suite, stable, and one component, main, of the .deb that each of
# DEB_FOLDERS (a deb-* workflow's folder, the list joined by commas) holds and lists in its
# SHA256SUMS:
#   pool/main/<letter>/<name>/     the .deb files;
#   dists/stable/main/binary-<architecture>/Packages(.gz)  apt-ftparchive's index of each;
#   dists/stable/Release           apt-ftparchive's, dated EPOCH, with the indexes' checksums;
#   dists/stable/InRelease, Release.gpg, <name>.asc  where RELEASE_SIGNING_KEY names a key of the
#                                  caller's GnuPG home: Release signed inline and apart, with
#                                  SHA-512, and the key's public half, for signed-by=.
if(TOOLS_MISSING)
    message(FATAL_ERROR "cannot write the apt repository, for want of: ${TOOLS_MISSING}")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/../Signing.cmake")

string(REPLACE "," ";" folders "${DEB_FOLDERS}")
set(debs "")
set(architectures "")
foreach(folder IN LISTS folders)
    get_filename_component(workflow "${folder}" NAME)
    set(run "run cmake --workflow --preset ${workflow} first")
    if(NOT EXISTS "${folder}/SHA256SUMS")
        message(FATAL_ERROR "no ${folder}/SHA256SUMS: ${run}")
    endif()
    file(STRINGS "${folder}/SHA256SUMS" lines REGEX "  ${NAME}_[^ ]+[.]deb$")
    list(LENGTH lines count)
    if(NOT count EQUAL 1)
        message(FATAL_ERROR "${folder}/SHA256SUMS lists ${count} .deb files, not one: ${run}")
    endif()
    string(REGEX MATCH "^([0-9a-f]+)  (.+_([a-z0-9]+)[.]deb)$" matched "${lines}")
    set(name "${CMAKE_MATCH_2}")
    set(architecture "${CMAKE_MATCH_3}")
    file(SHA256 "${folder}/${name}" hash)
    if(NOT hash STREQUAL CMAKE_MATCH_1)
        message(FATAL_ERROR "${folder}/${name} differs from its SHA256SUMS: ${run}")
    endif()
    list(APPEND debs "${folder}/${name}")
    list(APPEND architectures "${architecture}")
endforeach()
if(NOT debs)
    message(FATAL_ERROR "no deb-* workflow names a .deb for the apt repository")
endif()

file(REMOVE_RECURSE "${FOLDER}")
string(SUBSTRING "${NAME}" 0 1 letter)
file(COPY ${debs} DESTINATION "${FOLDER}/pool/main/${letter}/${NAME}")
set(dists "${FOLDER}/dists/stable")
foreach(architecture IN LISTS architectures)
    set(index "${dists}/main/binary-${architecture}")
    file(MAKE_DIRECTORY "${index}")
    execute_process(COMMAND "${APT_FTPARCHIVE}" --arch "${architecture}" packages pool
        WORKING_DIRECTORY "${FOLDER}" OUTPUT_FILE "${index}/Packages" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "apt-ftparchive packages failed for ${architecture} (${status})")
    endif()
    execute_process(COMMAND "${GZIP}" -9n --keep "${index}/Packages" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "gzip failed on ${index}/Packages (${status})")
    endif()
endforeach()

# string(TIMESTAMP) reads the time from SOURCE_DATE_EPOCH.
set(ENV{SOURCE_DATE_EPOCH} "${EPOCH}")
string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S UTC" UTC)
list(JOIN architectures " " architectures)
set(field "APT::FTPArchive::Release")
# apt-ftparchive writes to a file outside the tree it reads, or Release would list itself.
execute_process(COMMAND "${APT_FTPARCHIVE}" -o "${field}::Origin=${NAME}"
        -o "${field}::Label=${NAME}" -o "${field}::Suite=stable" -o "${field}::Codename=stable"
        -o "${field}::Architectures=${architectures}" -o "${field}::Components=main"
        -o "${field}::Date=${date}" -o "${field}::Description=The releases of ${NAME}"
        release "${dists}"
    OUTPUT_FILE "${FOLDER}/Release" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "apt-ftparchive release failed (${status})")
endif()
file(RENAME "${FOLDER}/Release" "${dists}/Release")

signing_key(key "The apt repository ${FOLDER}")
if(key STREQUAL "")
    message(STATUS "apt refuses a repository without a signature")
    return()
endif()
sign_with_key("${key}" "${dists}/Release" "${dists}/InRelease" --clearsign)
sign_with_key("${key}" "${dists}/Release" "${dists}/Release.gpg" --armor --detach-sign)
execute_process(COMMAND "${SIGNING_GPG}" --batch --armor --export "${key}"
    OUTPUT_FILE "${FOLDER}/${NAME}.asc" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "gpg cannot export the key ${key} (${status})")
endif()
message(STATUS "The apt repository ${FOLDER}, signed by ${key}: ${architectures}")
