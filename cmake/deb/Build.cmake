# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# The target deb (cmake/DebianPackage.cmake), run as a script: the source archive of the commit
# checked out, unpacked in FOLDER/dpkg/ beside a copy of it as the .orig.tar.gz, and built there by
# dpkg-buildpackage for DEB_ARCHITECTURE: the Debian source package and the binary packages, with
# their .changes, which lintian, the install check and the autopkgtest take as they are
# (tests/packaging/check_debian_package.sh); then the .deb beside the source archive in FOLDER,
# with the bill of materials and SHA256SUMS. The programs link nothing in: glibc and the GCC
# runtime are the packages that the .deb depends on, as dpkg-shlibdeps names them.
if(TOOLS_MISSING)
    message(FATAL_ERROR "cannot build the ${DEB_ARCHITECTURE} .deb, for want of: ${TOOLS_MISSING}; "
        "install what is missing and configure again")
endif()
set(RELEASE_LINKED_IN "")
include("${CMAKE_CURRENT_LIST_DIR}/../ReleaseFiles.cmake")

release_require_committed()

set(work "${FOLDER}/dpkg")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
release_clear_folder("${FOLDER}")
release_source_archive("${FOLDER}" source_archive)
file(ARCHIVE_EXTRACT INPUT "${source_archive}" DESTINATION "${work}")
file(COPY_FILE "${source_archive}" "${work}/${RELEASE_NAME}_${RELEASE_VERSION}.orig.tar.gz")

# A cross build (DEB_CROSS) adds the cross profile to those of the caller's DEB_BUILD_PROFILES,
# which -P would otherwise replace.
set(profiles "$ENV{DEB_BUILD_PROFILES}")
separate_arguments(profiles UNIX_COMMAND "${profiles}")
if(DEB_CROSS)
    list(APPEND profiles cross)
endif()
set(options -a "${DEB_ARCHITECTURE}")
if(profiles)
    list(JOIN profiles "," profiles)
    list(APPEND options "-P${profiles}")
endif()
execute_process(COMMAND "${DPKG_BUILDPACKAGE}" ${options} -us -uc
    WORKING_DIRECTORY "${work}/${RELEASE_NAME}-${RELEASE_VERSION}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    list(JOIN options " " options)
    message(FATAL_ERROR "dpkg-buildpackage ${options} failed (${status})")
endif()
file(GLOB deb "${work}/${RELEASE_NAME}_*_${DEB_ARCHITECTURE}.deb")
list(LENGTH deb count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "dpkg-buildpackage made ${count} packages named ${RELEASE_NAME}_*: ${deb}")
endif()
file(COPY ${deb} DESTINATION "${FOLDER}")
get_filename_component(name "${deb}" NAME)
release_manifest("${FOLDER}" "${source_archive}" "${FOLDER}/${name}")
