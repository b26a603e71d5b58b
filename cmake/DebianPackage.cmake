# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# The .deb of one Debian architecture (DEB_ARCHITECTURE, which the deb-<architecture> presets set),
# made as a distribution makes it: dpkg-buildpackage, natively or cross (-a), from the source
# archive of the commit checked out, with the whole test suite run inside the build (under qemu in
# a cross build: debian/rules) unless DEB_BUILD_OPTIONS holds nocheck. The target deb writes the
# release folder, this build tree: the .deb, the source archive, the bill of materials and
# SHA256SUMS (cmake/deb/Build.cmake). The build itself, and its -dbgsym package, stay in dpkg/.
set(DEB_ARCHITECTURE "" CACHE STRING "Debian architecture of the .deb that the target deb makes")
if(NOT DEB_ARCHITECTURE)
    return()
endif()

find_program(DPKG_BUILDPACKAGE dpkg-buildpackage)
find_program(DPKG_ARCHITECTURE dpkg-architecture)
find_program(DPKG_QUERY dpkg-query)
find_program(DEBHELPER dh)
need_package_tool("${DPKG_BUILDPACKAGE}" dpkg-buildpackage dpkg-dev)
need_package_tool("${DPKG_ARCHITECTURE}" dpkg-architecture dpkg-dev)
need_package_tool("${DEBHELPER}" dh debhelper)
# A cross build needs the target's compilers and C library, which dpkg-checkbuilddeps does not ask
# for: crossbuild-essential-<architecture>, and libc6:<architecture> (after dpkg --add-architecture),
# whose libraries dpkg-shlibdeps reads for the dependencies. It is built with the cross profile,
# which neither dpkg-buildpackage nor apt-get build-dep turns on by itself: it brings in the
# emulator that runs the tests (debian/control).
set(cross OFF)
if(DPKG_ARCHITECTURE AND DPKG_QUERY)
    execute_process(COMMAND "${DPKG_ARCHITECTURE}" -a "${DEB_ARCHITECTURE}" -qDEB_BUILD_ARCH
        OUTPUT_VARIABLE build_architecture OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT build_architecture STREQUAL DEB_ARCHITECTURE)
        set(cross ON)
        foreach(package crossbuild-essential-${DEB_ARCHITECTURE} libc6:${DEB_ARCHITECTURE})
            execute_process(COMMAND "${DPKG_QUERY}" -W "-f=\${Status}" "${package}"
                OUTPUT_VARIABLE status ERROR_QUIET)
            if(NOT status MATCHES "install ok installed")
                list(APPEND package_tools_missing "${package} (the cross build's own)")
            endif()
        endforeach()
    endif()
endif()

list(JOIN package_tools_missing ", " missing)
add_custom_target(deb
    COMMAND "${CMAKE_COMMAND}"
        "-DFOLDER=${PROJECT_BINARY_DIR}"
        "-DDEB_ARCHITECTURE=${DEB_ARCHITECTURE}"
        "-DDEB_CROSS=${cross}"
        "-DDPKG_BUILDPACKAGE=${DPKG_BUILDPACKAGE}"
        "-DTOOLS_MISSING=${missing}"
        ${release_options}
        -P "${PROJECT_SOURCE_DIR}/cmake/deb/Build.cmake"
    COMMENT "Building the ${DEB_ARCHITECTURE} .deb with dpkg-buildpackage"
    USES_TERMINAL
    VERBATIM)
