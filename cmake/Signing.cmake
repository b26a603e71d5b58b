# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# The release key, for the scripts that sign what a release publishes (cmake/ReleaseFiles.cmake,
# cmake/apt/Build.cmake): RELEASE_SIGNING_KEY of the environment names an OpenPGP key (its
# fingerprint) of the caller's GnuPG home (GNUPGHOME, or gpg's own). No key or passphrase ever
# comes from the sources or a build tree.

# signing_key(<var> <what>): the key in <var>, or empty, after a line that says <what> is unsigned;
# stops where a key is named and gpg is not found.
function(signing_key var what)
    set(key "$ENV{RELEASE_SIGNING_KEY}")
    if(key STREQUAL "")
        message(STATUS "${what} is unsigned: RELEASE_SIGNING_KEY names no key")
    else()
        find_program(SIGNING_GPG gpg)
        if(NOT SIGNING_GPG)
            message(FATAL_ERROR "RELEASE_SIGNING_KEY is set, but gpg is not found (Debian: gnupg)")
        endif()
        # A script has no cache: the caller, which signs, takes gpg's path from here.
        set(SIGNING_GPG "${SIGNING_GPG}" PARENT_SCOPE)
    endif()
    set(${var} "${key}" PARENT_SCOPE)
endfunction()

# sign_with_key(<key> <file> <output> <how>...): <output>, gpg's signature of <file> with the key
# itself (!, not a subkey that gpg would choose) and SHA-512, in the form that the gpg options <how>
# ask for (--clearsign, or --armor --detach-sign).
function(sign_with_key key file output)
    execute_process(COMMAND "${SIGNING_GPG}" --batch --no-tty --yes --local-user "${key}!"
            --digest-algo SHA512 ${ARGN} --output "${output}" "${file}"
        RESULT_VARIABLE status ERROR_VARIABLE error)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "gpg cannot sign ${file} with the key ${key} of RELEASE_SIGNING_KEY "
            "(${status}):\n${error}")
    endif()
endfunction()
