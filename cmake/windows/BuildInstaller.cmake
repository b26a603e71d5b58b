# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Writes the per-user .msi of a Windows build from its installed tree, with Debian's msitools:
#   cmake -DSETTINGS=<file> -DTREE=<folder> -DVERSION=<x.y.z> -DOUTPUT=<file.msi>
#       -P BuildInstaller.cmake
# TREE holds what the .zip holds: bin/ with the programs, and beside it the manual pages, the
# README, the LICENSE and the notices. SETTINGS, written when the build was configured
# (cmake/Packaging.cmake), names the tools, the width's architecture and upgrade code, the name and
# the manufacturer.
#
# The same tree and version give the same bytes: the product and package codes come from the
# version (InstallerCodes.cmake), and every time is SOURCE_DATE_EPOCH's (the environment's, else
# the settings').
cmake_minimum_required(VERSION 3.25...4.4)
foreach(input SETTINGS TREE VERSION OUTPUT)
    if(NOT DEFINED ${input})
        message(FATAL_ERROR "BuildInstaller.cmake needs -D${input}=")
    endif()
endforeach()
include("${SETTINGS}")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch "$ENV{SOURCE_DATE_EPOCH}")
else()
    set(epoch "${INSTALLER_EPOCH}")
endif()

include("${CMAKE_CURRENT_LIST_DIR}/InstallerCodes.cmake")
installer_codes("${VERSION}" PRODUCT_CODE package_code)

# A File element for each file of the tree, the programs apart; wixl takes sources relative to the
# folder it runs in, so it runs in TREE.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${TREE}" "${TREE}/*")
list(SORT files)
set(PROGRAM_FILES "")
set(DOCUMENT_FILES "")
foreach(file IN LISTS files)
    # An identifier of the table holds letters, digits, _ and . alone.
    string(MAKE_C_IDENTIFIER "${file}" id)
    set(element "        <File Id=\"${id}\" Source=\"${file}\"/>\n")
    if(file MATCHES "^bin/[^/]+$")
        string(APPEND PROGRAM_FILES "${element}")
    elseif(file MATCHES "/")
        message(FATAL_ERROR "the installer has no folder for ${file}")
    else()
        string(APPEND DOCUMENT_FILES "${element}")
    endif()
endforeach()
get_filename_component(OUTPUT "${OUTPUT}" ABSOLUTE)
set(source "${OUTPUT}.wxs")
configure_file("${CMAKE_CURRENT_LIST_DIR}/installer.wxs.in" "${source}" @ONLY)

# wixl stamps the summary's Created, Last saved and Last printed times with the clock, and no tool
# of msitools sets them, so it runs under faketime (Debian: faketime) with the clock stopped at
# SOURCE_DATE_EPOCH (a date without "@"): a running clock differs by milliseconds from one build to
# the next, which wixl 0.106 (Debian 13) records.
set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
string(TIMESTAMP time "%Y-%m-%d %H:%M:%S" UTC)
file(REMOVE "${OUTPUT}")
execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC "${INSTALLER_FAKETIME}" -f "${time}"
        "${INSTALLER_WIXL}" -a "${INSTALLER_ARCH}" -o "${OUTPUT}" "${source}"
    WORKING_DIRECTORY "${TREE}" RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "wixl could not write ${OUTPUT}:\n${errors}")
endif()

# wixl of Debian 12 (0.101) has no Environment element: it stops at "unhandled child Component
# node Environment". That of Debian 13 (0.106) has one, but writes no flag that takes the entry out
# at removal ("-"). So msibuild imports the table whole, which replaces the one wixl may have
# written: bin appended to the user's Path at install ("="), taken out at removal ("-"); and it
# puts the two standard actions that write and remove it in the sequence once. wixl also gives
# every package a random package code, 0.106 too, which msibuild -s replaces with the derived one.
set(table "${OUTPUT}.Environment.idt")
file(WRITE "${table}" "Environment\tName\tValue\tComponent_\ns72\tl255\tL255\ts72\n"
    "Environment\tEnvironment\nUserPath\t=-Path\t[~];[INSTALLDIR]bin\tPrograms\n")
set(sequence "`InstallExecuteSequence`")
set(delete "DELETE FROM ${sequence} WHERE `Action` =")
set(insert "INSERT INTO ${sequence} (`Action`, `Sequence`) VALUES")
execute_process(
    COMMAND "${INSTALLER_MSIBUILD}" "${OUTPUT}" -i "${table}"
        -q "${delete} 'RemoveEnvironmentStrings'" -q "${delete} 'WriteEnvironmentStrings'"
        -q "${insert} ('RemoveEnvironmentStrings', 3300)"
        -q "${insert} ('WriteEnvironmentStrings', 5200)"
        -s "${INSTALLER_NAME}" "${INSTALLER_MANUFACTURER}" "${INSTALLER_PLATFORM};1033"
            "{${package_code}}"
    RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "msibuild could not finish ${OUTPUT}:\n${errors}")
endif()
file(REMOVE "${source}" "${table}")
