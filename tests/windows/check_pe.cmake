# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Checks a Windows executable:
#   cmake -DEXE=<file.exe> -DEXPECT=<expectations> -P check_pe.cmake
# EXPECT is a CMake file that sets OBJDUMP and WINDRES (the target's), HARDENED, and the fields
# that the version resource must hold: FIELDS, a list of name=value, and VERSION_NUMBERS (as
# "1, 0, 0, 0"). It fails unless the resources are exactly the application manifest (type 24, id
# 1), asking to run as the invoking user without UI access, and the version resource (id 1) with
# exactly those fields; and every imported DLL ships with Windows itself. Hardened, the image must
# also allow address space randomization (with 64-bit entropy, for a 64-bit image), mark its data
# not executable and be aware of terminal servers.
cmake_minimum_required(VERSION 3.25...4.4)
include("${EXPECT}")

function(run out)
    execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE text ERROR_VARIABLE errors RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "${command} failed: ${rc}\n${errors}")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

run(headers "${OBJDUMP}" -p "${EXE}")
set(failures "")

# Imports: DLLs that every supported Windows has.
set(system_dlls kernel32.dll ntdll.dll msvcrt.dll ucrtbase.dll user32.dll advapi32.dll)
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
if(imports STREQUAL "")
    string(APPEND failures "no imported DLL found: is this a PE image?\n")
endif()
foreach(line IN LISTS imports)
    string(REGEX REPLACE "^DLL Name: (.*)$" "\\1" dll "${line}")
    string(TOLOWER "${dll}" dll)
    if(NOT dll IN_LIST system_dlls AND NOT dll MATCHES "^api-ms-win-.*\\.dll$")
        string(APPEND failures "imports ${dll}, which is not part of Windows\n")
    endif()
endforeach()

if(HARDENED)
    set(flags DYNAMIC_BASE NX_COMPAT TERMINAL_SERVICE_AWARE)
    # The magic of a 64-bit image (PE32+); a 32-bit one (PE32) has no high-entropy addresses.
    if(headers MATCHES "\nMagic[ \t]+020b")
        list(APPEND flags HIGH_ENTROPY_VA)
    endif()
    foreach(flag IN LISTS flags)
        if(NOT headers MATCHES "\n[ \t]+${flag}\n")
            string(APPEND failures "the image lacks ${flag}\n")
        endif()
    endforeach()
endif()

# The resources as the toolchain's own resource compiler reads them back: a comment naming the
# type and the name of each, then its text.
execute_process(COMMAND "${WINDRES}" -i "${EXE}" -O rc OUTPUT_VARIABLE resources
    ERROR_VARIABLE errors RESULT_VARIABLE rc)
if(errors MATCHES "no resource section")
    message(FATAL_ERROR "${EXE}: the image has no resources\n${failures}")
elseif(NOT rc EQUAL 0)
    message(FATAL_ERROR "${WINDRES} -i ${EXE} failed: ${rc}\n${errors}")
endif()
string(REGEX MATCHALL "/\\* Type: [^\n]*\n\n   Name: [^\n]*" kinds "${resources}")
list(TRANSFORM kinds REPLACE "/\\* Type: ([^\n]*)\n\n   Name: ([^.\n]*).*" "\\1 \\2")
list(SORT kinds)
if(NOT kinds STREQUAL "24 1;version 1")
    message(FATAL_ERROR "${EXE}: the resources are not exactly the manifest (24 1) and the "
        "version (version 1), but: ${kinds}\n${failures}")
endif()

# The manifest: the only resource written as quoted lines, with the quotes and the doubled quotes
# undone.
string(REGEX MATCHALL "\n  \"[^\n]*" manifest "${resources}")
string(REGEX REPLACE "(^|;)\n  \"" "\\1" manifest "${manifest}")
string(REGEX REPLACE "\\\\n\"(;|$)" "\n" manifest "${manifest}")
string(REPLACE "\"\"" "\"" manifest "${manifest}")
string(REGEX MATCHALL "<requestedExecutionLevel[^>]*>" levels "${manifest}")
list(LENGTH levels level_count)
if(NOT level_count EQUAL 1)
    string(APPEND failures "the manifest has ${level_count} requestedExecutionLevel elements\n")
elseif(NOT levels MATCHES "[ \t\r\n]level=[\"']asInvoker[\"']"
       OR NOT levels MATCHES "[ \t\r\n]uiAccess=[\"']false[\"']")
    string(APPEND failures "the manifest asks for ${levels}\n")
endif()

# The version resource: both version numbers, and exactly the expected fields.
foreach(number FILEVERSION PRODUCTVERSION)
    if(NOT resources MATCHES "\n ${number} ${VERSION_NUMBERS}\n")
        string(APPEND failures "${number} is not ${VERSION_NUMBERS}\n")
    endif()
endforeach()
string(REGEX MATCHALL "VALUE \"[A-Za-z]+\", \"[^\"]*\"" values "${resources}")
string(REGEX REPLACE "VALUE \"([A-Za-z]+)\", \"([^\"]*)\"" "\\1=\\2" values "${values}")
foreach(field IN LISTS FIELDS)
    if(NOT field IN_LIST values)
        string(APPEND failures "the version resource lacks ${field}\n")
    endif()
endforeach()
foreach(value IN LISTS values)
    if(NOT value IN_LIST FIELDS)
        string(APPEND failures "the version resource holds ${value}, which it should not\n")
    endif()
endforeach()

if(NOT failures STREQUAL "")
    message(FATAL_ERROR "${EXE}:\n${failures}resources:\n${resources}")
endif()
message(STATUS "${EXE}: imports ${imports}; manifest asks for ${levels}; version ${values}")
