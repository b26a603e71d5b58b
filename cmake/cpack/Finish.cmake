# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Run by CPack once it has written the packages (CPACK_POST_BUILD_SCRIPTS). CPack lists an archive's
# members in the order the file system gives them, and a .zip records its owner, so each .tar.gz
# and .zip is written again: members sorted by name, owned by root, with their modes made uniform
# and every time SOURCE_DATE_EPOCH. The files of a .zip go into a per-user .msi of the same name
# too (cmake/windows/BuildInstaller.cmake). Then the files of the release folder beside them
# (cmake/ReleaseFiles.cmake).
set(epoch "$ENV{SOURCE_DATE_EPOCH}")
set(installers "")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    get_filename_component(directory "${package}" DIRECTORY)
    get_filename_component(name "${package}" NAME)
    set(work "${directory}/_CPack_Normalize")
    file(REMOVE_RECURSE "${work}")
    file(MAKE_DIRECTORY "${work}/tree")

    if(name MATCHES "\\.(tar\\.gz|zip)$")
        execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${package}"
            WORKING_DIRECTORY "${work}/tree" RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "cannot unpack ${package}")
        endif()
        file(GLOB top RELATIVE "${work}/tree" "${work}/tree/*")
    endif()
    if(name MATCHES "\\.tar\\.gz$")
        if(NOT CPACK_NORMALIZE_TAR OR NOT CPACK_NORMALIZE_GZIP)
            message(FATAL_ERROR "GNU tar and gzip are needed to write ${name} reproducibly")
        endif()
        execute_process(
            COMMAND "${CPACK_NORMALIZE_TAR}" --sort=name --format=gnu --owner=0 --group=0
                --numeric-owner "--mtime=@${epoch}" --mode=u+rw,go-w,go+rX -cf - ${top}
            COMMAND "${CPACK_NORMALIZE_GZIP}" -9n
            WORKING_DIRECTORY "${work}/tree" OUTPUT_FILE "${work}/${name}"
            RESULT_VARIABLE status)
    elseif(name MATCHES "\\.zip$")
        if(NOT CPACK_NORMALIZE_ZIP)
            message(FATAL_ERROR "zip is needed to write ${name} reproducibly (Debian: zip)")
        endif()
        file(GLOB_RECURSE members RELATIVE "${work}/tree" "${work}/tree/*")
        list(SORT members)
        foreach(member IN LISTS members)
            set(mode OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
            if(member MATCHES "\\.exe$")
                list(APPEND mode OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
            endif()
            file(CHMOD "${work}/tree/${member}" PERMISSIONS ${mode})
        endforeach()
        # zip takes each member's time from the file, in local time: the same moment, read in UTC.
        execute_process(COMMAND touch "--date=@${epoch}" ${members}
            WORKING_DIRECTORY "${work}/tree")
        execute_process(
            COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC "${CPACK_NORMALIZE_ZIP}" -X -D -9 -q
                "${work}/${name}" ${members}
            WORKING_DIRECTORY "${work}/tree" RESULT_VARIABLE status)
    else()
        set(status 0)
    endif()
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "cannot write ${name} again in a fixed order")
    endif()
    if(EXISTS "${work}/${name}")
        file(RENAME "${work}/${name}" "${package}")
    endif()
    if(name MATCHES "\\.zip$")
        string(REGEX REPLACE "\\.zip$" ".msi" installer "${package}")
        execute_process(
            COMMAND "${CMAKE_COMMAND}" "-DSETTINGS=${CPACK_INSTALLER_SETTINGS}"
                "-DTREE=${work}/tree/${top}" "-DVERSION=${CPACK_PACKAGE_VERSION}"
                "-DOUTPUT=${installer}"
                -P "${CPACK_RELEASE_SOURCE_DIR}/cmake/windows/BuildInstaller.cmake"
            RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "cannot write the installer of ${name}")
        endif()
        list(APPEND installers "${installer}")
    endif()
    file(REMOVE_RECURSE "${work}")
endforeach()
# Beside the packages (still in CPack's own folder; they are copied to the package directory next):
# the source archive, the bill of materials and SHA256SUMS.
set(RELEASE_NAME "${CPACK_PACKAGE_NAME}")
set(RELEASE_VERSION "${CPACK_PACKAGE_VERSION}")
set(RELEASE_VENDOR "${CPACK_PACKAGE_VENDOR}")
set(RELEASE_SOURCE_DIR "${CPACK_RELEASE_SOURCE_DIR}")
set(RELEASE_GIT "${CPACK_GIT}")
set(RELEASE_GZIP "${CPACK_NORMALIZE_GZIP}")
set(RELEASE_REUSE "${CPACK_REUSE}")
set(RELEASE_DATE_ISO8601 "${CPACK_RELEASE_DATE_ISO8601}")
set(RELEASE_COPYRIGHT "${CPACK_RELEASE_COPYRIGHT}")
set(RELEASE_LINKED_IN "${CPACK_LINKED_IN}")
include("${CPACK_RELEASE_SOURCE_DIR}/cmake/ReleaseFiles.cmake")
release_clear_folder("${CPACK_PACKAGE_DIRECTORY}")
# CPack copies its own packages to the package directory; the installers go there here.
if(installers)
    file(COPY ${installers} DESTINATION "${CPACK_PACKAGE_DIRECTORY}")
endif()
release_source_archive("${CPACK_PACKAGE_DIRECTORY}" source_archive)
release_manifest("${CPACK_PACKAGE_DIRECTORY}" "${source_archive}" ${CPACK_PACKAGE_FILES}
    ${installers})
# Given the address the files are downloaded from, the winget manifests of the .zip and its .msi.
if(CPACK_WINGET_DOWNLOAD_URL)
    foreach(installer IN LISTS installers)
        # The .zip is still in CPack's folder, beside the .msi written there.
        get_filename_component(package "${installer}" NAME_WLE)
        get_filename_component(folder "${installer}" DIRECTORY)
        execute_process(
            COMMAND "${CMAKE_COMMAND}" "-DSETTINGS=${CPACK_INSTALLER_SETTINGS}"
                "-DFOLDER=${folder}" "-DPACKAGE=${package}"
                "-DVERSION=${CPACK_PACKAGE_VERSION}" "-DURL=${CPACK_WINGET_DOWNLOAD_URL}"
                "-DOUTPUT=${CPACK_PACKAGE_DIRECTORY}"
                -P "${CPACK_RELEASE_SOURCE_DIR}/cmake/windows/WingetManifests.cmake"
            RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "cannot write the winget manifests of ${package}")
        endif()
    endforeach()
endif()
