# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# What a release folder holds beside its package, whoever made the package (the tarballs and .zip
# files with the .msi of each, cmake/archive/Build.cmake; dpkg-buildpackage's .deb,
# cmake/deb/Build.cmake): the source archive, the bill of materials, SHA256SUMS, and where
# RELEASE_SIGNING_KEY names a key, SHA256SUMS.asc. Both callers set, before they include it:
#   RELEASE_NAME, RELEASE_VERSION, RELEASE_VENDOR  the project's name, version and authors;
#   RELEASE_SOURCE_DIR                             the git checkout of the sources;
#   RELEASE_GIT, RELEASE_GZIP, RELEASE_REUSE       the tools;
#   RELEASE_DATE_ISO8601                           the release day, the bill of materials' time;
#   RELEASE_COPYRIGHT                              the years and the authors of the copyright;
#   RELEASE_LINKED_IN                              the ids of the components linked into the
#                                                  programs (cmake/LinkedComponents.cmake).
include("${CMAKE_CURRENT_LIST_DIR}/LinkedComponents.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/Signing.cmake")

# release_require_committed(): stops a release when a tracked file differs from HEAD, naming the
# files: the source archive is HEAD's, so the packages built from the work tree would not match it.
function(release_require_committed)
    execute_process(
        COMMAND "${RELEASE_GIT}" -C "${RELEASE_SOURCE_DIR}" status --porcelain=v1
            --untracked-files=no --no-renames
        OUTPUT_VARIABLE changes RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "git status failed in ${RELEASE_SOURCE_DIR} (${status})")
    endif()
    if(NOT changes STREQUAL "")
        # Each line is "XY <path>", X and Y saying how the index and the work tree differ.
        string(REGEX REPLACE "\n$" "" changes "${changes}")
        string(REPLACE "\n" ";" changes "${changes}")
        set(files "")
        foreach(change IN LISTS changes)
            string(SUBSTRING "${change}" 3 -1 file)
            string(APPEND files "  ${file}\n")
        endforeach()
        message(FATAL_ERROR "these tracked files differ from the last commit:\n${files}"
            "A release is made of what is committed (its source archive is git archive HEAD): "
            "commit them, or put them back (git restore), and run the workflow again.")
    endif()
endfunction()

# release_clear_folder(<folder>): removes the release files that an earlier release left in the
# folder, so that it holds this release's files alone.
function(release_clear_folder folder)
    file(GLOB earlier "${folder}/SHA256SUMS" "${folder}/SHA256SUMS.asc"
        "${folder}/${RELEASE_NAME}[-_]*.deb" "${folder}/${RELEASE_NAME}-*.tar.gz"
        "${folder}/${RELEASE_NAME}-*.zip" "${folder}/${RELEASE_NAME}-*.msi"
        "${folder}/${RELEASE_NAME}.*.yaml" "${folder}/${RELEASE_NAME}[-_]*.spdx")
    if(earlier)
        file(REMOVE ${earlier})
    endif()
endfunction()

# release_source_archive(<folder> <var>): the source archive a packager starts from, in the folder,
# reproducible as git archive makes it of one commit (every time that commit's) and gzip -9n
# compresses it; its path in <var>.
function(release_source_archive folder var)
    set(release "${RELEASE_NAME}-${RELEASE_VERSION}")
    set(archive "${folder}/${release}.tar.gz")
    execute_process(
        COMMAND "${RELEASE_GIT}" -C "${RELEASE_SOURCE_DIR}" archive --format=tar
            "--prefix=${release}/" HEAD
        COMMAND "${RELEASE_GZIP}" -9n
        OUTPUT_FILE "${archive}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "cannot write the source archive ${release}.tar.gz from git")
    endif()
    set(${var} "${archive}" PARENT_SCOPE)
endfunction()

# spdx_id(<name> <var>): an SPDX identifier made of a name.
function(spdx_id name var)
    string(REGEX REPLACE "[^A-Za-z0-9.-]" "-" id "${name}")
    set(${var} "SPDXRef-${id}" PARENT_SCOPE)
endfunction()

# release_manifest(<folder> <source archive> <package>...): the bill of materials and SHA256SUMS,
# in the folder, of the packages (wherever they lie yet) and the source archive.
#
# The bill of materials, in SPDX: the licence of every source file as reuse finds it, made
# reproducible (a namespace from the name, the version and the kind of package, the release day as
# its time), then a package entry for each file shipped here and for each component linked into
# the programs. SHA256SUMS lists every file, in the form sha256sum -c reads; release_sign signs it.
function(release_manifest folder source_archive)
    set(packages ${ARGN})
    execute_process(COMMAND "${RELEASE_REUSE}" --root "${RELEASE_SOURCE_DIR}" spdx
        OUTPUT_VARIABLE sbom RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "reuse spdx failed (${status})")
    endif()
    # The document takes the name of the package it describes, less the archive's ending.
    list(GET packages 0 package)
    get_filename_component(document "${package}" NAME)
    string(REGEX REPLACE "\\.(deb|tar\\.gz|zip)$" "" document "${document}")
    string(REGEX REPLACE "\nDocumentName: [^\n]*" "\nDocumentName: ${document}" sbom "${sbom}")
    string(REGEX REPLACE "\nDocumentNamespace: [^\n]*"
        "\nDocumentNamespace: https://spdx.org/spdxdocs/${document}" sbom "${sbom}")
    string(REGEX REPLACE "\nCreated: [^\n]*" "\nCreated: ${RELEASE_DATE_ISO8601}" sbom "${sbom}")
    string(REGEX REPLACE "\nCreator: Person: Anonymous \\(\\)\nCreator: Organization: Anonymous \\(\\)"
        "\nCreator: Organization: ${RELEASE_VENDOR}" sbom "${sbom}")

    get_filename_component(name "${package}" NAME)
    spdx_id("${name}" package_id)
    set(sums "")
    foreach(file IN LISTS packages source_archive)
        get_filename_component(name "${file}" NAME)
        spdx_id("${name}" id)
        file(SHA256 "${file}" hash)
        string(APPEND sums "${hash}  ${name}\n")
        string(APPEND sbom "
PackageName: ${name}
SPDXID: ${id}
PackageVersion: ${RELEASE_VERSION}
PackageFileName: ${name}
PackageSupplier: Organization: ${RELEASE_VENDOR}
PackageDownloadLocation: NOASSERTION
FilesAnalyzed: false
PackageChecksum: SHA256: ${hash}
PackageLicenseConcluded: MIT
PackageLicenseDeclared: MIT
PackageCopyrightText: <text>${RELEASE_COPYRIGHT}</text>
Relationship: SPDXRef-DOCUMENT DESCRIBES ${id}
")
    endforeach()
    foreach(component IN LISTS RELEASE_LINKED_IN)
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
    # The signature is made of SHA256SUMS, which lists this document: it is named here, without a
    # checksum.
    signing_key(key "The release in ${folder}")
    set(signed "")
    if(NOT key STREQUAL "")
        set(signed ", SHA256SUMS.asc")
        string(APPEND sbom "
PackageName: SHA256SUMS.asc
SPDXID: SPDXRef-SHA256SUMS.asc
PackageVersion: ${RELEASE_VERSION}
PackageFileName: SHA256SUMS.asc
PackageSupplier: Organization: ${RELEASE_VENDOR}
PackageDownloadLocation: NOASSERTION
FilesAnalyzed: false
PackageLicenseConcluded: NOASSERTION
PackageLicenseDeclared: NOASSERTION
PackageCopyrightText: NOASSERTION
PackageComment: <text>The OpenPGP signature of SHA256SUMS, which lists this document.</text>
Relationship: SPDXRef-DOCUMENT DESCRIBES SPDXRef-SHA256SUMS.asc
")
    endif()
    set(sbom_file "${folder}/${document}.spdx")
    file(WRITE "${sbom_file}" "${sbom}")
    file(SHA256 "${sbom_file}" hash)
    string(APPEND sums "${hash}  ${document}.spdx\n")
    file(WRITE "${folder}/SHA256SUMS" "${sums}")
    if(NOT key STREQUAL "")
        release_sign("${folder}/SHA256SUMS" "${key}")
    endif()
    string(REGEX REPLACE "[0-9a-f]+  ([^\n]+)\n" "\\1, " written "${sums}")
    message(STATUS "The release files, in ${folder}/: ${written}SHA256SUMS${signed}")
endfunction()

# release_sign(<file> <key>): a detached, ASCII-armoured signature of the file with the release
# key (signing_key, cmake/Signing.cmake), beside it as <file>.asc.
function(release_sign file key)
    sign_with_key("${key}" "${file}" "${file}.asc" --armor --detach-sign)
endfunction()
