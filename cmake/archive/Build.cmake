# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# The target archive (cmake/Packaging.cmake), run as a script: the build installed, stripped, into
# a staging folder, FOLDER/archive/<PACKAGE>/, then packed in one pass into FOLDER/<PACKAGE>.<KIND>
# (tar.gz or zip), its members sorted by name, owned by root, their modes made uniform and every
# time SOURCE_DATE_EPOCH (the environment's, else EPOCH, chosen when the build was configured).
# The files of a .zip go into a per-user .msi of the same name too
# (cmake/windows/BuildInstaller.cmake, with INSTALLER_SETTINGS), and, given WINGET_DOWNLOAD_URL,
# into winget manifests. Then the release files beside them (cmake/ReleaseFiles.cmake), with
# LINKED_IN, the components linked into the programs, separated by commas. TAR, GZIP and ZIP name
# the tools.
if(TOOLS_MISSING)
    message(FATAL_ERROR "cannot pack ${RELEASE_NAME} whole, for want of: ${TOOLS_MISSING}; "
        "install what is missing and configure again")
endif()
string(REPLACE "," ";" RELEASE_LINKED_IN "${LINKED_IN}")
include("${CMAKE_CURRENT_LIST_DIR}/../ReleaseFiles.cmake")
# Nothing is packed from a work tree that differs from the commit whose source archive goes with it.
release_require_committed()

# The one time of the archive, for the tools run here too: the strip of a Windows build stamps an
# .exe with SOURCE_DATE_EPOCH, and with the clock without it.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} "${EPOCH}")
endif()
set(epoch "$ENV{SOURCE_DATE_EPOCH}")
set(work "${FOLDER}/archive")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
unset(ENV{DESTDIR})
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${FOLDER}" --prefix "${work}/${PACKAGE}"
    --strip RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot install the build into ${work}/${PACKAGE} (${status})")
endif()

release_clear_folder("${FOLDER}")
set(package "${FOLDER}/${PACKAGE}.${KIND}")
if(KIND STREQUAL "tar.gz")
    execute_process(
        COMMAND "${TAR}" --sort=name --format=gnu --owner=0 --group=0 --numeric-owner
            "--mtime=@${epoch}" --mode=u+rw,go-w,go+rX -cf - "${PACKAGE}"
        COMMAND "${GZIP}" -9n
        WORKING_DIRECTORY "${work}" OUTPUT_FILE "${package}" RESULT_VARIABLE status)
elseif(KIND STREQUAL "zip")
    file(GLOB_RECURSE members RELATIVE "${work}" "${work}/*")
    list(SORT members)
    foreach(member IN LISTS members)
        set(mode OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
        if(member MATCHES "\\.exe$")
            list(APPEND mode OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
        endif()
        file(CHMOD "${work}/${member}" PERMISSIONS ${mode})
    endforeach()
    # zip takes each member's time from the file, in local time: the same moment, read in UTC.
    execute_process(COMMAND touch "--date=@${epoch}" ${members} WORKING_DIRECTORY "${work}")
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC "${ZIP}" -X -D -9 -q "${package}" ${members}
        WORKING_DIRECTORY "${work}" RESULT_VARIABLE status)
else()
    message(FATAL_ERROR "no archive of the kind \"${KIND}\": tar.gz or zip")
endif()
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot pack ${package} (${status})")
endif()
set(packages "${package}")

if(KIND STREQUAL "zip")
    set(installer "${FOLDER}/${PACKAGE}.msi")
    execute_process(
        COMMAND "${CMAKE_COMMAND}" "-DSETTINGS=${INSTALLER_SETTINGS}" "-DTREE=${work}/${PACKAGE}"
            "-DVERSION=${RELEASE_VERSION}" "-DOUTPUT=${installer}"
            -P "${RELEASE_SOURCE_DIR}/cmake/windows/BuildInstaller.cmake"
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "cannot write the installer of ${PACKAGE}.zip")
    endif()
    list(APPEND packages "${installer}")
endif()
file(REMOVE_RECURSE "${work}")

release_source_archive("${FOLDER}" source_archive)
release_manifest("${FOLDER}" "${source_archive}" ${packages})
# Given the address the files are downloaded from, the winget manifests of the .zip and its .msi.
if(KIND STREQUAL "zip" AND WINGET_DOWNLOAD_URL)
    execute_process(
        COMMAND "${CMAKE_COMMAND}" "-DSETTINGS=${INSTALLER_SETTINGS}" "-DFOLDER=${FOLDER}"
            "-DPACKAGE=${PACKAGE}" "-DVERSION=${RELEASE_VERSION}" "-DURL=${WINGET_DOWNLOAD_URL}"
            "-DOUTPUT=${FOLDER}" -P "${RELEASE_SOURCE_DIR}/cmake/windows/WingetManifests.cmake"
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "cannot write the winget manifests of ${PACKAGE}")
    endif()
endif()
