# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Packages of both programs, one kind for each kind of build:
#   - a static Linux build (LINK_STATIC): a .tar.gz for any Linux of its architecture,
#     decomment-extremum-<version>-linux-<processor>.tar.gz (the word its toolchain file names),
#     with bin/, the manual pages, the README, the LICENSE and the notices of what the programs
#     link in (cmake/Notices.cmake);
#   - a Windows build: a .zip of the .exe files, the manual pages as HTML, and the README,
#     the LICENSE and the notices with CR LF line ends; beside it the per-user .msi of the same
#     files (cmake/windows/BuildInstaller.cmake);
#   - any other Linux build installs the README and the LICENSE with the programs and their pages;
#     its .deb is Debian's own build of debian/ (cmake/DebianPackage.cmake, the deb-* presets),
#     and the apt repository holds the .deb of each (cmake/AptRepository.cmake).
# The target archive packs the .tar.gz or the .zip (cmake/archive/Build.cmake), as the target deb
# makes the .deb. Every package is reproducible (cmake/Reproducible.cmake). Beside it lie the
# source archive, the bill of materials and SHA256SUMS (cmake/ReleaseFiles.cmake).
include(GNUInstallDirs)

# Every tool that a package step needs. Building and testing go on without them, but packing fails
# and names the Debian package of each one missing, so that no package goes out without a part.
set(package_tools_missing "")
function(need_package_tool found tool debian)
    if(NOT found)
        list(APPEND package_tools_missing "${tool} (Debian: ${debian})")
        set(package_tools_missing "${package_tools_missing}" PARENT_SCOPE)
    endif()
endfunction()

# The target's strip: the build machine's, or the one its toolchain file names.
set(binutils binutils)
if(TARGET_BINUTILS_PACKAGE)
    set(binutils "${TARGET_BINUTILS_PACKAGE}")
endif()
need_package_tool("${CMAKE_STRIP}" strip "${binutils}")
if(NOT WIN32)
    need_package_tool("${GZIP}" gzip gzip)
endif()
# Every release folder holds the source archive (git) and the bill of materials (reuse).
find_package(Git QUIET)
# reuse also checks the licences in the lint preset (tests/release).
find_program(REUSE reuse)
need_package_tool("${GIT_EXECUTABLE}" git git)
need_package_tool("${REUSE}" reuse reuse)
if(NOT EXISTS "${PROJECT_SOURCE_DIR}/.git")
    list(APPEND package_tools_missing "a git checkout of the sources, for the source archive")
endif()
# What cmake/ReleaseFiles.cmake takes, for the scripts of the targets archive and deb.
set(release_options
    "-DRELEASE_NAME=${PROJECT_NAME}"
    "-DRELEASE_VERSION=${PROJECT_VERSION}"
    "-DRELEASE_VENDOR=${PROJECT_AUTHORS}"
    "-DRELEASE_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    "-DRELEASE_GIT=${GIT_EXECUTABLE}"
    "-DRELEASE_GZIP=${GZIP}"
    "-DRELEASE_REUSE=${REUSE}"
    "-DRELEASE_DATE_ISO8601=${RELEASE_DATE_ISO8601}"
    "-DRELEASE_COPYRIGHT=${PROJECT_COPYRIGHT}")

if(WIN32)
    need_package_tool("${MANDOC}" mandoc mandoc)
    set(archive_kind zip)
    # Each width keeps its upgrade code for good: an installer of a later version replaces the one
    # installed of the same code.
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
        set(package_system win64)
        set(installer_arch x64)
        set(installer_platform x64)
        set(installer_upgrade_code A2A0E5E8-91F1-49E8-B5D6-6DAABAF3CB7D)
    else()
        set(package_system win32)
        set(installer_arch x86)
        set(installer_platform Intel)
        set(installer_upgrade_code 2E5B2F09-4BEA-4809-9709-8221E1AEC211)
    endif()
    find_program(WIXL wixl)
    find_program(MSIBUILD msibuild)
    find_program(FAKETIME faketime)
    need_package_tool("${WIXL}" wixl wixl)
    need_package_tool("${MSIBUILD}" msibuild msitools)
    need_package_tool("${FAKETIME}" faketime faketime)
    set(WINGET_DOWNLOAD_URL "" CACHE STRING "The address that the release files of a Windows build \
are downloaded from; where set, the package step writes their winget manifests beside SHA256SUMS")
    # What BuildInstaller.cmake reads, at package time and in the installer tests.
    set(INSTALLER_SETTINGS "${PROJECT_BINARY_DIR}/installer-settings.cmake")
    file(WRITE "${INSTALLER_SETTINGS}" "set(INSTALLER_NAME [==[${PROJECT_NAME}]==])
set(INSTALLER_MANUFACTURER [==[${PROJECT_AUTHORS}]==])
set(INSTALLER_ARCH ${installer_arch})
set(INSTALLER_PLATFORM ${installer_platform})
set(INSTALLER_UPGRADE_CODE ${installer_upgrade_code})
set(INSTALLER_EPOCH ${SOURCE_DATE_EPOCH})
set(INSTALLER_WIXL [==[${WIXL}]==])
set(INSTALLER_MSIBUILD [==[${MSIBUILD}]==])
set(INSTALLER_FAKETIME [==[${FAKETIME}]==])
")
    # Every Windows editor shows CR LF line ends as lines.
    foreach(text README.md LICENSE)
        file(READ "${text}" content)
        string(REPLACE "\n" "\r\n" content "${content}")
        file(WRITE "${PROJECT_BINARY_DIR}/crlf/${text}" "${content}")
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${text}")
        install(FILES "${PROJECT_BINARY_DIR}/crlf/${text}" DESTINATION .)
    endforeach()
    install(FILES "${THIRD_PARTY_NOTICES}" DESTINATION .)
elseif(LINK_STATIC)
    set(archive_kind tar.gz)
    set(package_system linux-${PACKAGE_PROCESSOR})
    install(FILES README.md LICENSE "${THIRD_PARTY_NOTICES}" DESTINATION .)
else()
    install(FILES README.md LICENSE DESTINATION "${CMAKE_INSTALL_DOCDIR}")
    include(cmake/DebianPackage.cmake)
    include(cmake/AptRepository.cmake)
    return()
endif()

# The packing tools: GNU tar for a tarball (gzip is found with the manual pages), zip for a .zip.
find_program(TAR_COMMAND NAMES gtar tar)
find_program(ZIP_COMMAND zip)
if(WIN32)
    need_package_tool("${ZIP_COMMAND}" zip zip)
else()
    need_package_tool("${TAR_COMMAND}" "GNU tar" tar)
endif()

# The package's path less its ending, read by the installer tests too.
set(package_name "${PROJECT_NAME}-${PROJECT_VERSION}-${package_system}")
set(RELEASE_PACKAGE "${PROJECT_BINARY_DIR}/${package_name}")
list(JOIN package_tools_missing ", " missing)
# A list in a custom command's argument would split it into words.
list(JOIN LINKED_IN "," linked_in)
add_custom_target(archive
    COMMAND "${CMAKE_COMMAND}"
        "-DFOLDER=${PROJECT_BINARY_DIR}"
        "-DPACKAGE=${package_name}"
        "-DKIND=${archive_kind}"
        "-DEPOCH=${SOURCE_DATE_EPOCH}"
        "-DTOOLS_MISSING=${missing}"
        "-DTAR=${TAR_COMMAND}"
        "-DGZIP=${GZIP}"
        "-DZIP=${ZIP_COMMAND}"
        "-DINSTALLER_SETTINGS=${INSTALLER_SETTINGS}"
        "-DWINGET_DOWNLOAD_URL=${WINGET_DOWNLOAD_URL}"
        ${release_options}
        "-DLINKED_IN=${linked_in}"
        -P "${PROJECT_SOURCE_DIR}/cmake/archive/Build.cmake"
    COMMENT "Packing ${package_name}.${archive_kind}"
    USES_TERMINAL
    VERBATIM)
# What the archive holds is built first: the programs and their manual pages.
foreach(folder decomment extremum)
    get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
    add_dependencies(archive ${targets})
endforeach()
