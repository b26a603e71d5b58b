# Packages of both programs with CPack: a .tar.gz and a .deb on Linux, a .zip for Windows.
# cmake --workflow --preset package builds the Linux ones; the windows workflow ends with the .zip.
include(GNUInstallDirs)

set(PACKAGE_MAINTAINER
    "decomment-extremum maintainers <maintainers@users.noreply.c-seed-3f3094ee.example>"
    CACHE STRING "Name and address of the packages' maintainer")

set(CPACK_PACKAGE_NAME "${PROJECT_NAME}")
set(CPACK_PACKAGE_VENDOR "the decomment-extremum developers")
set(CPACK_PACKAGE_CONTACT "${PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "block-comment stripper and integer extremum finder")
# The paragraph under the summary, broken into lines that fit the 80 columns Debian allows.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "decomment reads one line from standard input, removes every block comment\n"
    "(from /* to the next */, with no nesting) and prints what is left. extremum\n"
    "prints the largest or the smallest of the integers on its command line. Both\n"
    "are exact to the byte and use nothing but the standard streams, the command\n"
    "line and the exit status.")
set(CPACK_RESOURCE_FILE_README "${PROJECT_SOURCE_DIR}/README.md")
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")

if(WIN32)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_SYSTEM_NAME win64)
    install(FILES README.md DESTINATION .)
else()
    # The .deb installs under /usr (CPack's default for it); the .tar.gz unpacks to bin/ and share/.
    set(CPACK_GENERATOR TGZ DEB)

    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PACKAGE_MAINTAINER}")
    set(CPACK_DEBIAN_PACKAGE_SECTION utils)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

    # What a Debian package must carry in its documentation folder: the copyright notice and a
    # changelog, compressed the way the manual pages are.
    set(debian_changelog "${PROJECT_BINARY_DIR}/debian/changelog")
    configure_file(cmake/debian/changelog.in "${debian_changelog}" @ONLY)
    install(FILES README.md cmake/debian/copyright DESTINATION "${CMAKE_INSTALL_DOCDIR}")
    install_gzipped("${debian_changelog}" "${CMAKE_INSTALL_DOCDIR}")
endif()

include(CPack)
