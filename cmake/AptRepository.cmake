# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# The apt repository of the .deb files that the deb-* workflows wrote (APT_REPOSITORY, the folder
# to write, which the apt-repository preset sets): the target apt-repository writes pool/ and
# dists/stable/ with Debian's apt-ftparchive, signed by the key that RELEASE_SIGNING_KEY names
# when the target runs, with that key's public half beside them (cmake/apt/Build.cmake).
set(APT_REPOSITORY "" CACHE PATH "The folder that the target apt-repository writes")
if(NOT APT_REPOSITORY)
    return()
endif()

# The architectures: one for each deb-* workflow preset, whose folder holds its .deb.
file(READ "${PROJECT_SOURCE_DIR}/CMakePresets.json" presets)
string(JSON count LENGTH "${presets}" workflowPresets)
math(EXPR last "${count} - 1")
set(folders "")
foreach(index RANGE ${last})
    string(JSON name GET "${presets}" workflowPresets ${index} name)
    if(name MATCHES "^deb-")
        list(APPEND folders "${PROJECT_SOURCE_DIR}/build/${name}")
    endif()
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/CMakePresets.json")

find_program(APT_FTPARCHIVE apt-ftparchive)
set(missing "")
if(NOT APT_FTPARCHIVE)
    set(missing "apt-ftparchive (Debian: apt-utils)")
endif()
list(JOIN folders "," folders)
add_custom_target(apt-repository
    COMMAND "${CMAKE_COMMAND}"
        "-DFOLDER=${APT_REPOSITORY}"
        "-DDEB_FOLDERS=${folders}"
        "-DNAME=${PROJECT_NAME}"
        "-DEPOCH=${SOURCE_DATE_EPOCH}"
        "-DAPT_FTPARCHIVE=${APT_FTPARCHIVE}"
        "-DGZIP=${GZIP}"
        "-DTOOLS_MISSING=${missing}"
        -P "${PROJECT_SOURCE_DIR}/cmake/apt/Build.cmake"
    COMMENT "Writing the apt repository ${APT_REPOSITORY}"
    USES_TERMINAL
    VERBATIM)
