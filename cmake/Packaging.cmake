# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Packages of both programs with CPack, one kind for each kind of build:
#   - a static Linux build (LINK_STATIC): a .tar.gz for any Linux of its architecture,
#     decomment-extremum-<version>-linux-<processor>.tar.gz (the word its toolchain file names),
#     with bin/, the manual pages, the README, the LICENSE and the notices of what the programs
#     link in (cmake/Notices.cmake);
#   - any other Linux build: a .deb, dynamically linked against glibc as Debian wants, whose
#     copyright file carries the licence;
#   - a Windows build: a .zip of the .exe files, the manual pages as HTML, and the README, the
#     LICENSE and the notices with CR LF line ends.
# Every package is reproducible (cmake/Reproducible.cmake). Beside it lie the source archive, the
# bill of materials and SHA256SUMS (cmake/cpack/Finish.cmake).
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

# The package's name, section, maintainer and description are those of the Debian source package
# (debian/control), and its version is the newest of debian/changelog: one text for both .deb files.
file(READ debian/control debian_control)
file(STRINGS debian/changelog debian_changelog_top LIMIT_COUNT 1)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS debian/control debian/changelog)
function(debian_field out field)
    if(NOT debian_control MATCHES "\n${field}: ([^\n]*)")
        message(FATAL_ERROR "debian/control has no ${field} field")
    endif()
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
debian_field(debian_maintainer Maintainer)
debian_field(CPACK_DEBIAN_PACKAGE_SECTION Section)
debian_field(CPACK_DEBIAN_PACKAGE_PRIORITY Priority)
debian_field(CPACK_PACKAGE_DESCRIPTION_SUMMARY Description)
# The paragraph under the summary: each line after it that starts with a space, less that space;
# a line of a lone dot stands for an empty one.
string(REGEX MATCH "\nDescription: [^\n]*\n(( [^\n]*\n?)*)" description "${debian_control}")
string(REGEX REPLACE "(^|\n) " "\\1" description "${CMAKE_MATCH_1}")
string(REGEX REPLACE "(^|\n)\\.(\n|$)" "\\1\\2" description "${description}")
string(STRIP "${description}" CPACK_PACKAGE_DESCRIPTION)
if(NOT debian_changelog_top MATCHES "^${PROJECT_NAME} \\([^)]+-([^-)]+)\\) ")
    message(FATAL_ERROR "debian/changelog does not start with an entry of ${PROJECT_NAME} "
        "<version>-<revision>: ${debian_changelog_top}")
endif()
set(CPACK_DEBIAN_PACKAGE_RELEASE "${CMAKE_MATCH_1}")

set(PACKAGE_MAINTAINER "${debian_maintainer}" CACHE STRING
    "Name and address of the packages' maintainer")

set(CPACK_PACKAGE_NAME "${PROJECT_NAME}")
set(CPACK_PACKAGE_VENDOR "The decomment-extremum authors")
set(CPACK_PACKAGE_CONTACT "${PACKAGE_MAINTAINER}")
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")

# The target's strip and objdump: the build machine's, or those its toolchain file names.
set(binutils binutils)
if(TARGET_BINUTILS_PACKAGE)
    set(binutils "${TARGET_BINUTILS_PACKAGE}")
endif()
need_package_tool("${CMAKE_STRIP}" strip "${binutils}")
if(NOT WIN32)
    need_package_tool("${GZIP}" gzip gzip)
endif()

if(WIN32)
    need_package_tool("${MANDOC}" mandoc mandoc)
    set(CPACK_GENERATOR ZIP)
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
        set(CPACK_SYSTEM_NAME win64)
    else()
        set(CPACK_SYSTEM_NAME win32)
    endif()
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
    set(CPACK_GENERATOR TGZ)
    set(CPACK_SYSTEM_NAME linux-${PACKAGE_PROCESSOR})
    install(FILES README.md LICENSE "${THIRD_PARTY_NOTICES}" DESTINATION .)
else()
    # The .deb installs under /usr, CPack's default for it.
    set(CPACK_GENERATOR DEB)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PACKAGE_MAINTAINER}")
    if(CMAKE_CROSSCOMPILING)
        # dpkg-shlibdeps knows only the build machine's libraries, so a cross build states the one
        # dependency itself (cmake/cpack/ProjectConfig.cmake reads it from the programs).
        set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "${DEB_ARCHITECTURE}")
        set(glibc_programs "$<TARGET_FILE:decomment>;$<TARGET_FILE:extremum>")
        need_package_tool("${CMAKE_OBJDUMP}" objdump "${binutils}")
    else()
        set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
        find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
        need_package_tool("${DPKG_SHLIBDEPS}" dpkg-shlibdeps dpkg-dev)
        # CPack asks file which of the package's files are programs, for dpkg-shlibdeps.
        find_program(FILE_COMMAND file)
        need_package_tool("${FILE_COMMAND}" file file)
    endif()

    # What the .deb that CPack makes (the package presets) must carry in its documentation folder:
    # the copyright file (with the licence) and the Debian changelog, compressed the way the
    # manual pages are, and the README; and lintian's overrides of the package, each with its
    # reason. Any other install has the README and the LICENSE there, and nothing of Debian's.
    option(INSTALL_DEB_DOCS
        "Install the copyright file, the changelog, the README and lintian's overrides" OFF)
    if(INSTALL_DEB_DOCS)
        install(FILES debian/copyright DESTINATION "${CMAKE_INSTALL_DOCDIR}")
        install_gzipped(debian/changelog "${CMAKE_INSTALL_DOCDIR}" RENAME changelog.Debian)
        install_gzipped(README.md "${CMAKE_INSTALL_DOCDIR}")
        install(FILES debian/decomment-extremum.lintian-overrides
            DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides" RENAME decomment-extremum)
    else()
        install(FILES README.md LICENSE DESTINATION "${CMAKE_INSTALL_DOCDIR}")
    endif()
endif()

# Read by CPack before it packs: the time stamp, and the dependency of a cross-built .deb.
set(CPACK_SOURCE_DATE_EPOCH "${SOURCE_DATE_EPOCH}")
set(CPACK_OBJDUMP "${CMAKE_OBJDUMP}")
set(cpack_config "${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake")
# The tools of what CPack runs after it packs (below): archives in a fixed order, their checksums,
# the source archive (git) and the bill of materials (reuse).
find_program(TAR_COMMAND NAMES gtar tar)
find_program(ZIP_COMMAND zip)
if(WIN32)
    need_package_tool("${ZIP_COMMAND}" zip zip)
elseif(LINK_STATIC)
    need_package_tool("${TAR_COMMAND}" "GNU tar" tar)
endif()
find_package(Git QUIET)
# reuse also checks the licences in the lint preset (tests/release).
find_program(REUSE reuse)
need_package_tool("${GIT_EXECUTABLE}" git git)
need_package_tool("${REUSE}" reuse reuse)
if(NOT EXISTS "${PROJECT_SOURCE_DIR}/.git")
    list(APPEND package_tools_missing "a git checkout of the sources, for the source archive")
endif()

file(GENERATE OUTPUT "${cpack_config}" CONTENT
    "set(CPACK_GLIBC_DEPENDS_FROM [==[${glibc_programs}]==])
set(CPACK_TOOLS_MISSING [==[${package_tools_missing}]==])
set(CPACK_GIT [==[${GIT_EXECUTABLE}]==])
set(CPACK_REUSE [==[${REUSE}]==])
set(CPACK_RELEASE_SOURCE_DIR [==[${PROJECT_SOURCE_DIR}]==])
set(CPACK_RELEASE_DATE_ISO8601 [==[${RELEASE_DATE_ISO8601}]==])
set(CPACK_LINKED_IN [==[${LINKED_IN}]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/LinkedComponents.cmake]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/cpack/ProjectConfig.cmake]==])
")
set(CPACK_PROJECT_CONFIG_FILE "${cpack_config}")

# Run by CPack after it packs: archives in a fixed order, and their checksums.
set(CPACK_NORMALIZE_TAR "${TAR_COMMAND}")
set(CPACK_NORMALIZE_GZIP "${GZIP}")
set(CPACK_NORMALIZE_ZIP "${ZIP_COMMAND}")
set(CPACK_POST_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/cpack/Finish.cmake")

include(CPack)
