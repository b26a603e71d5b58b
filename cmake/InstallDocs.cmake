# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Installing documentation. Where gzip is found, manual pages are installed compressed, as Debian
# expects: gzip -9n, so the archive carries no name or time stamp.
include(GNUInstallDirs)
find_program(GZIP gzip)

# install_gzipped(<file> <destination>) installs file compressed, as <file>.gz (as is, without
# gzip).
function(install_gzipped file destination)
    get_filename_component(source "${file}" ABSOLUTE)
    get_filename_component(name "${source}" NAME)
    if(NOT GZIP)
        install(FILES "${source}" DESTINATION "${destination}")
        return()
    endif()
    set(copy "${CMAKE_CURRENT_BINARY_DIR}/gzipped/${name}")
    add_custom_command(OUTPUT "${copy}.gz"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/gzipped"
        COMMAND "${CMAKE_COMMAND}" -E copy "${source}" "${copy}"
        COMMAND "${GZIP}" -9nf "${copy}"
        DEPENDS "${source}"
        COMMENT "Compressing ${name}"
        VERBATIM)
    add_custom_target(gzip_${name} ALL DEPENDS "${copy}.gz")
    install(FILES "${copy}.gz" DESTINATION "${destination}")
endfunction()

# install_man_page(<page.1.in>) makes a section 1 manual page from its source, with the version and
# the release day filled in, and installs it. Windows has no man, so a Windows build installs the
# page rendered as HTML instead, beside the README, where mandoc is found. The global property
# MAN_PAGES lists the pages made, for the checks that read them.
if(WIN32)
    find_program(MANDOC mandoc)
    if(NOT MANDOC)
        message(WARNING "mandoc not found (Debian: mandoc): the manual pages are not made, and the "
            "Windows package cannot be packed")
    endif()
endif()
function(install_man_page source)
    get_filename_component(name "${source}" NAME_WLE)
    set(page "${CMAKE_CURRENT_BINARY_DIR}/${name}")
    configure_file("${source}" "${page}" @ONLY)
    set_property(GLOBAL APPEND PROPERTY MAN_PAGES "${page}")
    if(NOT WIN32)
        install_gzipped("${page}" "${CMAKE_INSTALL_MANDIR}/man1")
        return()
    endif()
    if(NOT MANDOC)
        return()
    endif()
    get_filename_component(name "${page}" NAME_WE)
    set(html "${CMAKE_CURRENT_BINARY_DIR}/${name}.html")
    add_custom_command(OUTPUT "${html}"
        COMMAND "${CMAKE_COMMAND}" "-DMANDOC=${MANDOC}" "-DPAGE=${page}" "-DHTML=${html}"
            -P "${PROJECT_SOURCE_DIR}/cmake/RenderManPage.cmake"
        DEPENDS "${page}" "${PROJECT_SOURCE_DIR}/cmake/RenderManPage.cmake"
        COMMENT "Rendering ${name}.1 as HTML"
        VERBATIM)
    add_custom_target(html_${name} ALL DEPENDS "${html}")
    install(FILES "${html}" DESTINATION .)
endfunction()
