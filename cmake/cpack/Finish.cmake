# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Run by CPack once it has written the packages (CPACK_POST_BUILD_SCRIPTS). CPack lists an archive's
# members in the order the file system gives them, and a .zip records its owner, so each .tar.gz
# and .zip is written again: members sorted by name, owned by root, with their modes made uniform
# and every time SOURCE_DATE_EPOCH. (The .deb generator sorts its members already.) Then SHA256SUMS
# beside the packages lists each of them, in the form sha256sum -c reads.
set(epoch "$ENV{SOURCE_DATE_EPOCH}")
set(sums "")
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
    file(REMOVE_RECURSE "${work}")

    file(SHA256 "${package}" hash)
    string(APPEND sums "${hash}  ${name}\n")
endforeach()
# Beside the packages: the source archive a packager starts from, reproducible as git archive
# makes it of one commit (every time that commit's) and gzip -9n compresses it.
set(release "${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}")
set(source_archive "${CPACK_PACKAGE_DIRECTORY}/${release}.tar.gz")
execute_process(
    COMMAND "${CPACK_GIT}" -C "${CPACK_RELEASE_SOURCE_DIR}" archive --format=tar
        "--prefix=${release}/" HEAD
    COMMAND "${CPACK_NORMALIZE_GZIP}" -9n
    OUTPUT_FILE "${source_archive}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot write the source archive ${release}.tar.gz from git")
endif()
file(SHA256 "${source_archive}" hash)
string(APPEND sums "${hash}  ${release}.tar.gz\n")

# The bill of materials, in SPDX: the licence of every source file as reuse finds it, made
# reproducible (a namespace from the name, the version and the kind of package, the release day as
# its time), then a package entry for each file shipped here and for each component linked into
# the programs.
execute_process(COMMAND "${CPACK_REUSE}" --root "${CPACK_RELEASE_SOURCE_DIR}" spdx
    OUTPUT_VARIABLE sbom RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "reuse spdx failed (${status})")
endif()
# The document takes the name of the package it describes, less the archive's ending.
list(GET CPACK_PACKAGE_FILES 0 package)
get_filename_component(document "${package}" NAME)
string(REGEX REPLACE "\\.(deb|tar\\.gz|zip)$" "" document "${document}")
string(REGEX REPLACE "\nDocumentName: [^\n]*" "\nDocumentName: ${document}" sbom "${sbom}")
string(REGEX REPLACE "\nDocumentNamespace: [^\n]*"
    "\nDocumentNamespace: https://spdx.org/spdxdocs/${document}" sbom "${sbom}")
string(REGEX REPLACE "\nCreated: [^\n]*" "\nCreated: ${CPACK_RELEASE_DATE_ISO8601}" sbom "${sbom}")
string(REGEX REPLACE "\nCreator: Person: Anonymous \\(\\)\nCreator: Organization: Anonymous \\(\\)"
    "\nCreator: Organization: ${CPACK_PACKAGE_VENDOR}" sbom "${sbom}")

# spdx_id(<name> <var>): an SPDX identifier made of a name.
function(spdx_id name var)
    string(REGEX REPLACE "[^A-Za-z0-9.-]" "-" id "${name}")
    set(${var} "SPDXRef-${id}" PARENT_SCOPE)
endfunction()
get_filename_component(name "${package}" NAME)
spdx_id("${name}" package_id)
foreach(package IN LISTS CPACK_PACKAGE_FILES source_archive)
    get_filename_component(name "${package}" NAME)
    spdx_id("${name}" id)
    file(SHA256 "${package}" hash)
    string(APPEND sbom "
PackageName: ${name}
SPDXID: ${id}
PackageVersion: ${CPACK_PACKAGE_VERSION}
PackageFileName: ${name}
PackageSupplier: Organization: ${CPACK_PACKAGE_VENDOR}
PackageDownloadLocation: NOASSERTION
FilesAnalyzed: false
PackageChecksum: SHA256: ${hash}
PackageLicenseConcluded: MIT
PackageLicenseDeclared: MIT
PackageCopyrightText: <text>2026 The decomment-extremum authors</text>
Relationship: SPDXRef-DOCUMENT DESCRIBES ${id}
")
endforeach()
foreach(component IN LISTS CPACK_LINKED_IN)
    set(name "${COMPONENT_${component}_NAME}")
    set(licence "${COMPONENT_${component}_LICENSE}")
    spdx_id("linked-${name}" id)
    string(APPEND sbom "
PackageName: ${name}
SPDXID: ${id}
PackageDownloadLocation: NOASSERTION
FilesAnalyzed: false
PackageLicenseConcluded: ${licence}
PackageLicenseDeclared: ${licence}
PackageCopyrightText: NOASSERTION
Relationship: ${package_id} CONTAINS ${id}
")
endforeach()
set(sbom_file "${CPACK_PACKAGE_DIRECTORY}/${document}.spdx")
file(WRITE "${sbom_file}" "${sbom}")
file(SHA256 "${sbom_file}" hash)
string(APPEND sums "${hash}  ${document}.spdx\n")

# The packages are still in CPack's own folder; they are copied to the package directory next.
file(WRITE "${CPACK_PACKAGE_DIRECTORY}/SHA256SUMS" "${sums}")
string(REGEX REPLACE "[0-9a-f]+  ([^\n]+)\n" "\\1, " written "${sums}")
message(STATUS "The release files, in ${CPACK_PACKAGE_DIRECTORY}/: ${written}SHA256SUMS")
