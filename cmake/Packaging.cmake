# Packages of both programs with CPack, one kind for each kind of build:
#   - a static Linux build (LINK_STATIC): a .tar.gz for any Linux of its architecture,
#     decomment-extremum-<version>-linux-<processor>.tar.gz, with bin/, the manual pages and README;
#   - any other Linux build: a .deb, dynamically linked against glibc as Debian wants;
#   - a Windows build: a .zip of the .exe files and the README.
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
elseif(LINK_STATIC)
    set(CPACK_GENERATOR TGZ)
    set(CPACK_SYSTEM_NAME linux-${CMAKE_SYSTEM_PROCESSOR})
    install(FILES README.md DESTINATION .)
else()
    # The .deb installs under /usr, CPack's default for it.
    set(CPACK_GENERATOR DEB)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PACKAGE_MAINTAINER}")
    set(CPACK_DEBIAN_PACKAGE_SECTION utils)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    if(CMAKE_CROSSCOMPILING)
        # dpkg-shlibdeps knows only the build machine's libraries, so a cross build states the one
        # dependency itself: the newest glibc symbol version the programs ask for.
        set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "${CMAKE_SYSTEM_PROCESSOR}")
        if(CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
            set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
        endif()
        set(depends_script "${PROJECT_BINARY_DIR}/CPackGlibcDepends.cmake")
        file(GENERATE OUTPUT "${depends_script}" CONTENT
"set(CPACK_DEBIAN_PACKAGE_DEPENDS \"\")
foreach(program [==[$<TARGET_FILE:decomment>]==] [==[$<TARGET_FILE:extremum>]==])
    execute_process(COMMAND [==[${CMAKE_OBJDUMP}]==] -T \"\${program}\"
        OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR \"cannot read the dynamic symbols of \${program}\")
    endif()
    string(REGEX MATCHALL \"GLIBC_[0-9.]+\" versions \"\${symbols}\")
    foreach(version IN LISTS versions)
        string(REPLACE GLIBC_ \"\" version \"\${version}\")
        if(NOT newest OR version VERSION_GREATER newest)
            set(newest \"\${version}\")
        endif()
    endforeach()
endforeach()
if(NOT newest)
    message(FATAL_ERROR \"the programs ask for no glibc version\")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS \"libc6 (>= \${newest})\")
")
        set(CPACK_PROJECT_CONFIG_FILE "${depends_script}")
    else()
        set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    endif()

    # What a Debian package must carry in its documentation folder: the copyright notice and a
    # changelog, compressed the way the manual pages are.
    set(debian_changelog "${PROJECT_BINARY_DIR}/debian/changelog")
    configure_file(cmake/debian/changelog.in "${debian_changelog}" @ONLY)
    install(FILES README.md cmake/debian/copyright DESTINATION "${CMAKE_INSTALL_DOCDIR}")
    install_gzipped("${debian_changelog}" "${CMAKE_INSTALL_DOCDIR}")
endif()

include(CPack)
