# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# Checks a Windows executable: cmake -DEXE=<file.exe> -DOBJDUMP=<target objdump> [-DHARDENED=ON]
# -P check_pe.cmake. It fails unless the only resource is the application manifest (type
# RT_MANIFEST, 24, id 1), that manifest asks to run as the invoking user without UI access, and
# every imported DLL ships with Windows itself; hardened, the image must also allow address space
# randomization with 64-bit entropy and mark its data not executable.
cmake_minimum_required(VERSION 3.25)

function(objdump out)
    execute_process(COMMAND "${OBJDUMP}" ${ARGN} "${EXE}" OUTPUT_VARIABLE text RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${OBJDUMP} ${ARGN} ${EXE} failed: ${rc}")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

objdump(headers -p)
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
    foreach(flag DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT)
        if(NOT headers MATCHES "\n[ \t]+${flag}\n")
            string(APPEND failures "the image lacks ${flag}\n")
        endif()
    endforeach()
endif()

# Resources: the directory must hold one leaf, the manifest.
string(REGEX MATCH "ImageBase[ \t]+([0-9a-fA-F]+)" _ "${headers}")
set(image_base "0x${CMAKE_MATCH_1}")
string(FIND "${headers}" "The .rsrc Resource Directory section:" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${EXE}: no resources, so no manifest\n${failures}")
endif()
string(SUBSTRING "${headers}" ${at} -1 resources)
string(REGEX MATCHALL "Entry: ID: 0x[0-9a-fA-F]+" ids "${resources}")
string(REGEX MATCHALL "Leaf: Addr: 0x[0-9a-fA-F]+, Size: 0x[0-9a-fA-F]+" leaves "${resources}")
list(LENGTH leaves leaf_count)
list(GET ids 0 type)
list(GET ids 1 name)
if(NOT leaf_count EQUAL 1 OR NOT type MATCHES "0x0*18$" OR NOT name MATCHES "0x0*1$")
    message(FATAL_ERROR "${EXE}: the resources are not exactly one manifest (type 24, id 1):\n"
        "${resources}\n${failures}")
endif()
string(REGEX MATCH "Addr: (0x[0-9a-fA-F]+), Size: (0x[0-9a-fA-F]+)" _ "${leaves}")
set(leaf_rva "${CMAKE_MATCH_1}")
set(leaf_size "${CMAKE_MATCH_2}")

# The bytes of the resource section, from its hex dump: an address, then up to 16 bytes in words.
objdump(dump -s -j .rsrc)
string(REGEX MATCHALL "\n [0-9a-f]+ [^\n]*" lines "${dump}")
set(section "")
set(section_va "")
foreach(line IN LISTS lines)
    string(REGEX MATCH "^\n ([0-9a-f]+) (.*)$" _ "${line}")
    if(section_va STREQUAL "")
        set(section_va "0x${CMAKE_MATCH_1}")
    endif()
    string(SUBSTRING "${CMAKE_MATCH_2}" 0 35 words)
    string(REPLACE " " "" words "${words}")
    string(APPEND section "${words}")
endforeach()
math(EXPR offset "(${leaf_rva} + ${image_base} - ${section_va}) * 2")
math(EXPR length "${leaf_size} * 2")
string(SUBSTRING "${section}" ${offset} ${length} manifest_hex)

set(manifest "")
string(LENGTH "${manifest_hex}" hex_length)
set(i 0)
while(i LESS hex_length)
    string(SUBSTRING "${manifest_hex}" ${i} 2 digits)
    math(EXPR code "0x${digits}")
    if(code GREATER 0)
        string(ASCII ${code} byte)
        string(APPEND manifest "${byte}")
    endif()
    math(EXPR i "${i} + 2")
endwhile()

string(REGEX MATCHALL "<requestedExecutionLevel[^>]*>" levels "${manifest}")
list(LENGTH levels level_count)
if(NOT level_count EQUAL 1)
    string(APPEND failures "the manifest has ${level_count} requestedExecutionLevel elements\n")
elseif(NOT levels MATCHES "[ \t\r\n]level=[\"']asInvoker[\"']"
       OR NOT levels MATCHES "[ \t\r\n]uiAccess=[\"']false[\"']")
    string(APPEND failures "the manifest asks for ${levels}\n")
endif()

if(NOT failures STREQUAL "")
    message(FATAL_ERROR "${EXE}:\n${failures}manifest:\n${manifest}")
endif()
message(STATUS "${EXE}: imports ${imports}; manifest asks for ${levels}")
