# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Writes the winget manifests of a Windows release, the version, default-locale and installer
# files of one manifest version, for the .zip (a portable nested installer with both programs as
# commands) and the per-user .msi of its folder:
#   cmake -DSETTINGS=<file> -DFOLDER=<release folder> -DPACKAGE=<name of the .zip, less .zip>
#       -DVERSION=<x.y.z> -DURL=<download address of the folder> -DOUTPUT=<folder>
#       -P WingetManifests.cmake
# Each installer's address is URL/<file>, and its sum is the file's.
cmake_minimum_required(VERSION 3.25...4.4)
foreach(input SETTINGS FOLDER PACKAGE VERSION URL OUTPUT)
    if(NOT DEFINED ${input} OR "${${input}}" STREQUAL "")
        message(FATAL_ERROR "WingetManifests.cmake needs -D${input}=")
    endif()
endforeach()
include("${SETTINGS}")
include("${CMAKE_CURRENT_LIST_DIR}/InstallerCodes.cmake")
installer_codes("${VERSION}" product_code package_code)
string(REGEX REPLACE "/+$" "" URL "${URL}")

set(manifest_version 1.12.0)
set(identifier "${INSTALLER_NAME}.${INSTALLER_NAME}")
set(head "PackageIdentifier: ${identifier}\nPackageVersion: ${VERSION}\n")
# write_manifest(<ending> <type> <body>): the manifest <identifier><ending>.yaml of the type, its
# first line naming the type's schema for editors.
function(write_manifest file type body)
    set(schema "https://aka.ms/winget-manifest.${type}.${manifest_version}.schema.json")
    file(WRITE "${OUTPUT}/${identifier}${file}.yaml"
        "# yaml-language-server: $schema=${schema}\n${head}${body}"
        "ManifestType: ${type}\nManifestVersion: ${manifest_version}\n")
endfunction()

file(SHA256 "${FOLDER}/${PACKAGE}.zip" zip_sum)
file(SHA256 "${FOLDER}/${PACKAGE}.msi" msi_sum)
string(TOUPPER "${zip_sum}" zip_sum)
string(TOUPPER "${msi_sum}" msi_sum)

set(description "decomment removes the block comments of a line, and extremum prints the largest")
string(APPEND description " or the smallest of its integers.")
file(MAKE_DIRECTORY "${OUTPUT}")
write_manifest("" version "DefaultLocale: en-US\n")
write_manifest(".locale.en-US" defaultLocale "PackageLocale: en-US
Publisher: ${INSTALLER_MANUFACTURER}
PackageName: ${INSTALLER_NAME}
License: MIT
ShortDescription: ${description}
")
write_manifest(".installer" installer "Installers:
- Architecture: ${INSTALLER_ARCH}
  InstallerType: zip
  NestedInstallerType: portable
  NestedInstallerFiles:
  - RelativeFilePath: ${PACKAGE}\\bin\\decomment.exe
    PortableCommandAlias: decomment
  - RelativeFilePath: ${PACKAGE}\\bin\\extremum.exe
    PortableCommandAlias: extremum
  InstallerUrl: ${URL}/${PACKAGE}.zip
  InstallerSha256: ${zip_sum}
- Architecture: ${INSTALLER_ARCH}
  InstallerType: msi
  Scope: user
  InstallerUrl: ${URL}/${PACKAGE}.msi
  InstallerSha256: ${msi_sum}
  ProductCode: '{${product_code}}'
")
