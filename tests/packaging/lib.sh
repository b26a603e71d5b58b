# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The decomment-extremum authors
# What the packaging scripts share. Each sources it: . "$(dirname "$0")/lib.sh"

# fail <what>: says what failed and counts it; finish then exits 1. die <what>: says it and stops.
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
die() {
    echo "FAIL: $*" >&2
    exit 1
}
# finish <what holds>: exits 1 after any failure, or says what holds.
finish() {
    if [ "$failures" -gt 0 ]; then
        echo "$failures checks failed" >&2
        exit 1
    fi
    echo "ok: $*"
}

# refuse_unless_ci <what the script does>: stops a script that changes this machine, unless it runs
# in CI (CI=true); a script given --yes shifts it and does not ask.
refuse_unless_ci() {
    [ "${CI:-}" != "true" ] || return 0
    echo "$1: it runs in CI (CI=true), or with --yes" >&2
    exit 2
}

# no_cmake_warning <log>: stops on a warning of CMake's in the log, which shows it; the presets
# make only the developer warnings errors, and debhelper's configure none.
no_cmake_warning() {
    if grep -n -A3 "^CMake [A-Za-z]* *Warning" "$1"; then
        die "CMake warned, in $1"
    fi
}

# The Debian packages of each workflow and check, as .ci/packages.txt gives them (it says how).
# package_line <source directory> <workflow|check> <name>: the line of that kind and name, less
# its kind; fails where there is none.
package_line() {
    awk -v kind="$2" -v name="$3" '$1 == kind { sub(/^[^ ]+ /, ""); word = $1; sub(/:$/, "", word) }
        $0 != "" && word == name && !found { print; found = 1 } { word = "" }
        END { exit !found }' "$1/.ci/packages.txt"
}
# packages_of <source directory> <workflow>: the workflow's packages ("-" when it is not for
# Debian).
packages_of() {
    package_line "$1" workflow "$2" | sed 's/^[^:]*: *//'
}
# check_packages_of <source directory> <check>: the packages of a check's line.
check_packages_of() {
    package_line "$1" check "$2" | sed 's/^[^:]*: *//'
}
# attribute_of <source directory> <workflow> <after|suite>: the value of the line's attribute.
attribute_of() {
    package_line "$1" workflow "$2" | sed 's/:.*//' | tr ' ' '\n' | sed -n "s/^$3=//p"
}
# workflows_of <source directory>: the workflows that .ci/packages.txt has a line for.
workflows_of() {
    awk '$1 == "workflow" { sub(/:$/, "", $2); print $2 }' "$1/.ci/packages.txt"
}
# suite_packages <source directory> <codename>: every package of every line that holds for that
# Debian release, one a line.
suite_packages() {
    awk -v suite="suite=$2" '$1 == "workflow" || $1 == "check" {
            split($0, parts, ":"); head = parts[1]; sub(/^[^:]*:/, "")
            if (head ~ / suite=/ && index(head " ", " " suite " ") == 0) next
            for (i = 1; i <= NF; i++) if ($i != "-") print $i }' "$1/.ci/packages.txt" | sort -u
}

# test_dependencies <source directory>: the build dependencies that debian/control keeps for the
# tests alone (<!nocheck>), one a line, without an architecture qualifier.
test_dependencies() {
    sed -n 's/^ *\([a-z0-9.+-]*\)\(:native\)\{0,1\} *<!nocheck>,$/\1/p' "$1/debian/control"
}

# presets_of <source directory> <kind>: the names of CMakePresets.json's presets of that kind
# (configure, build, test, workflow) that are not hidden, in their order.
presets_of() {
    python3 - "$1/CMakePresets.json" "$2Presets" <<'PYTHON'
import json, sys
with open(sys.argv[1], encoding="utf-8") as presets:
    for preset in json.load(presets).get(sys.argv[2], []):
        if not preset.get("hidden"):
            print(preset["name"])
PYTHON
}

# release_presets <source directory>: the presets that make release files, each in its own folder
# build/<preset>/: those of a tarball or a .zip (each with the build preset <preset>-archive) and
# dpkg-buildpackage's (the deb-* workflows).
release_presets() {
    presets_of "$1" build | sed -n 's/-archive$//p'
    presets_of "$1" workflow | grep '^deb-' || true
}

# build_dep_options <deb-* workflow>: the options of apt-get build-dep and dpkg-checkbuilddeps for
# the workflow's .deb, one a line: its architecture, and for another than this machine's the cross
# profile, which the deb target builds with (cmake/DebianPackage.cmake).
build_dep_options() {
    local architecture=${1#deb-}
    printf '%s\n' -a "$architecture"
    [ "$architecture" = "$(dpkg --print-architecture)" ] || echo -Pcross
}

# throwaway_key <user id>: a new Ed25519 signing key of no passphrase, for a check, in the GnuPG
# home GNUPGHOME (the caller's, on a short path: gpg-agent's socket lies in it); prints its
# fingerprint.
throwaway_key() {
    gpg --batch --quiet --passphrase '' --quick-generate-key "$1" ed25519 sign never
    gpg --batch --with-colons --list-secret-keys "=$1" | awk -F: '$1 == "fpr" { print $10; exit }'
}

# build_trees <source directory>: the folder that holds each preset's build tree, <preset>/ in it
# (CMakePresets.json's binaryDir).
build_trees() {
    echo "$1/build"
}

# native_deb <source directory>: the folder of the .deb of this machine's own architecture, which
# cmake --workflow --preset deb-<architecture> writes.
native_deb() {
    echo "$(build_trees "$1")/deb-$(dpkg --print-architecture)"
}

# package_file <source directory> <name, as a sed pattern> <what>: the file of that name that the
# workflow of this machine's .deb recorded in its SHA256SUMS; stops, naming that workflow, without
# it.
package_file() {
    local folder name
    folder=$(native_deb "$1")
    name=$(sed -n "s/^[0-9a-f]*  \\($2\\)\$/\\1/p" "$folder/SHA256SUMS" 2>/dev/null) ||
        die "no $folder/SHA256SUMS: run cmake --workflow --preset $(basename "$folder") first"
    [ -n "$name" ] || die "$folder/SHA256SUMS names no $3"
    echo "$folder/$name"
}

# build_version <build tree>: the project's version, as that tree was configured.
build_version() {
    sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt" 2>/dev/null
}

# check_programs <folder> <what> [launcher...]: the two programs of the folder, or of PATH where
# the folder is empty, run once on the typical examples (through the launcher's words, an
# emulator), their output compared byte for byte.
check_programs() {
    local bin=${1:+$1/} what=$2 got
    shift 2
    got=$(printf 'x = 1; /* note */ y = 2;\n' | "$@" "${bin}decomment" | od -An -c)
    [ "$got" = "$(printf 'Input: Output: x = 1;  y = 2;\n' | od -An -c)" ] ||
        fail "$what: decomment printed$got"
    got=$("$@" "${bin}extremum" -s 4 -2 9 | od -An -c)
    [ "$got" = "$(printf 'The smallest number is -2\n' | od -An -c)" ] ||
        fail "$what: extremum printed$got"
}
