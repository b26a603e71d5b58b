# install_man_page(<page>) installs a section 1 manual page. Where gzip is found the page is
# installed compressed, as Debian expects: gzip -9n, so the archive carries no name or time stamp.
# Windows builds have no manual pages.
include(GNUInstallDirs)
find_program(GZIP gzip)

function(install_man_page page)
    if(WIN32)
        return()
    endif()
    get_filename_component(source "${page}" ABSOLUTE)
    get_filename_component(name "${page}" NAME)
    if(NOT GZIP)
        install(FILES "${source}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
        return()
    endif()
    set(copy "${CMAKE_CURRENT_BINARY_DIR}/man/${name}")
    add_custom_command(OUTPUT "${copy}.gz"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/man"
        COMMAND "${CMAKE_COMMAND}" -E copy "${source}" "${copy}"
        COMMAND "${GZIP}" -9nf "${copy}"
        DEPENDS "${source}"
        COMMENT "Compressing ${name}"
        VERBATIM)
    add_custom_target(man_${name} ALL DEPENDS "${copy}.gz")
    install(FILES "${copy}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
endfunction()
